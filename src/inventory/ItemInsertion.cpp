/*
 * Finds the stock item a typed text names and puts it onto an invoice's lines. searchItem returns
 * an item and whether it matched exactly. insertItem asks about an inexact match, converts the
 * price with the exchange rate, fills the first empty line near the caret and has the line
 * calculated. It changes the caller's lines only when every step succeeds, and numberPlacement and
 * lineText build that line's text.
 */
#include "inventory/ItemInsertion.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "store/Connection.h"

#include <algorithm>
#include <stdexcept>

namespace kolbrix::inventory
{

using invoicing::InvoiceLine;
using store::Connection;
using store::Sql;

namespace
{

const QString kSeparator = QStringLiteral(",  ");
constexpr int kLinesLookedAt = 10;

// A line counts as empty only when all nine of these fields are blank after trimming.
bool isEmpty(const InvoiceLine& l)
{
    for (const QString* s : {&l.quantity, &l.price, &l.discount, &l.amount, &l.vatRate, &l.item,
                             &l.text, &l.unit, &l.account})
        if (!s->trimmed().isEmpty())
            return false;
    return true;
}

// The price in the layout's currency: price / rate × 100, a rate that is no number or 0
// taken as 100 after saying so.
std::optional<Amount> converted(const std::optional<Amount>& price, const InsertContext& ctx)
{
    std::optional<Amount> rate;
    if (ctx.exchangeRate) {
        try {
            rate = Amount::fromDouble(*ctx.exchangeRate);
        } catch (const std::exception&) {
            rate.reset();
        }
    }
    if (!rate || rate->isZero()) {
        ctx.calc.prompter->information(QString(), tr(msg::StockRateNotValid, ctx.calc.language));
        rate = Amount(100, 0);
    }
    if (!price)
        return std::nullopt;
    // Example: a price of 250.00 at rate 125 gives 250.00 × 100 / 125 = 200.00; with the fallback
    // rate of 100 the price is unchanged.
    return price->mulDiv(Amount(100, 0), *rate).roundedToCents();
}

} // namespace

NumberPlacement numberPlacement(bool l2, bool l3, bool l4)
{
    if (l2)
        return NumberPlacement::AfterText;
    if (l3)
        return NumberPlacement::BeforeText;
    (void)l4;
    return NumberPlacement::LeftOut;
}

QString lineText(const StockItem& item, NumberPlacement placement)
{
    switch (placement) {
    case NumberPlacement::AfterText:
        // With description "Skrue" and number "S-10" this gives "Skrue,  S-10"; BeforeText gives
        // "S-10,  Skrue".
        return item.description + kSeparator + item.number;
    case NumberPlacement::BeforeText:
        return item.number + kSeparator + item.description;
    case NumberPlacement::LeftOut:
        break;
    }
    return item.description;
}

QString chartVatText(Connection& conn, const QString& account)
{
    bool ok = false;
    // The account is matched as a number, so a text that does not parse returns empty without a
    // query; when several rows match, the one with the lowest Id is used.
    const double number = account.trimmed().toDouble(&ok);
    if (!ok)
        return {};
    Sql q(conn, QStringLiteral("SELECT Moms FROM Finans WHERE Kontonummer = :nr ORDER BY Id"));
    q.bind(QStringLiteral(":nr"), number).exec();
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

std::optional<int> insertItem(std::vector<InvoiceLine>& lines, int caret, const StockItem& item,
                              bool exactMatch, const InsertContext& ctx)
{
    Prompter& prompter = *ctx.calc.prompter;
    if (!exactMatch &&
        !prompter.yesNo(QString(), tr(msg::StockInsertUnknownQuestion, ctx.calc.language)))
        return std::nullopt;

    std::optional<Amount> price;
    try {
        // The conversion can throw; in that case the message is shown and the lines are left as
        // they were.
        price = converted(ctx.purchase ? item.purchasePrice : item.netPrice, ctx);
    } catch (const std::exception&) {
        prompter.information(QString(), tr(msg::StockSaveFailed, ctx.calc.language));
        return std::nullopt; // a price no line can hold
    }
    const QString account = (ctx.purchase ? item.purchaseAccount : item.salesAccount).trimmed();
    // The VAT text comes from the context's callback, and only for a non-blank account.
    const QString vat = account.isEmpty() || !ctx.accountVat ? QString() : ctx.accountVat(account);

    // The target: the first empty line of the ten from the caret on.
    std::vector<InvoiceLine> result = lines;
    caret = std::clamp(caret, 0, int(result.size()));
    if (caret == int(result.size()))
        result.emplace_back();
    const int last = std::min(caret + kLinesLookedAt, int(result.size())) - 1;
    int target = -1;
    for (int i = caret; i <= last && target < 0; ++i)
        if (isEmpty(result[i]))
            target = i;
    if (target < 0) {
        // Every line looked at is in use: the item goes in as a line of its own there.
        target = last;
        result.insert(result.begin() + target, InvoiceLine{});
    }

    InvoiceLine& line = result[target];
    line.text = lineText(item, ctx.placement);
    line.price = price ? invoicing::amountText(*price, ctx.calc.format) : QString();
    // Unit, account and VAT are set only when the item has them; otherwise the target line keeps
    // its own values.
    if (!item.unit.trimmed().isEmpty())
        line.unit = item.unit;
    line.item = item.number;
    if (!account.isEmpty())
        line.account = account;
    if (!vat.isEmpty())
        line.vatRate = vat;
    // The tier's percent is a sales term of the item; a purchase line takes none.
    const Amount discount = item.tiers[0].percent.value_or(Amount());
    if (!ctx.purchase && !discount.isZero())
        line.discount = invoicing::amountText(discount, ctx.calc.format);

    if (!invoicing::calculateLine(line, ctx.discountColumn, invoicing::CaretColumn::Other,
                                  ctx.tiers, ctx.calc))
        return std::nullopt;
    // Filling the last line adds a new empty one, so the list still ends in an empty line after
    // the insert.
    if (target == int(result.size()) - 1)
        result.emplace_back();
    // All the work was done on a copy; the caller's lines change only here, after the calculation
    // has succeeded.
    lines = std::move(result);
    return target;
}

std::optional<ItemMatch> searchItem(Connection& conn, const QString& text,
                                    const SearchOptions& options)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    const QString order =
        conn.nullsFirst(options.order == StockOrder::ByNumber
                            ? Connection::quote(QStringLiteral("Varenummer"))
                            : conn.danishOrder(QStringLiteral("Varebeskrivelse")));

    if (options.quickFirst) {
        bool whole = !typed.isEmpty();
        for (QChar c : typed)
            whole = whole && c.isDigit();
        // A text of up to 15 digits fits a double exactly, so it is looked up by equality in the
        // numeric Nr10 column.
        if (whole && typed.size() <= 15) {
            Sql q(conn, QStringLiteral("SELECT ID FROM Varelager WHERE Nr10 = :n ORDER BY ") +
                            order + QStringLiteral(", ID LIMIT 1"));
            q.bind(QStringLiteral(":n"), typed.toDouble()).exec();
            if (q.next())
                if (std::optional<StockItem> item = loadItem(conn, q.value(0).toLongLong()))
                    return ItemMatch{*item, true}; // located by equality: always exact
        }
    }

    // ID breaks ties so the scan order is stable; the first number that starts with the text,
    // ignoring case, and whose item loads is the one returned.
    Sql q(conn, QStringLiteral("SELECT ID, Varenummer FROM Varelager ORDER BY ") + order +
                    QStringLiteral(", ID"));
    q.exec();
    while (q.next()) {
        const QString number = q.value(1).toString();
        if (!number.startsWith(typed, Qt::CaseInsensitive))
            continue;
        std::optional<StockItem> item = loadItem(conn, q.value(0).toLongLong());
        if (!item)
            continue;
        const bool exact =
            !options.numberCheck || number.trimmed().compare(typed, Qt::CaseInsensitive) == 0;
        return ItemMatch{*item, exact};
    }
    return std::nullopt;
}

} // namespace kolbrix::inventory
