/*
 * Lists stock items as a fixed-width table, or creates one item from command-line options. For
 * new, every typed value (number, description, price, discount tiers) is checked in the chosen
 * number format before the installation is looked at, so bad input never opens the set. The new
 * item starts from newItem's defaults and takes the typed fields. Its derived prices come from the
 * general sales VAT rate, it is saved through saveItem with an answering prompter, and it is then
 * printed as a list line.
 */
#include "cli/StockCommands.h"
#include "cli/CliOutput.h"

#include "core/NumberFormat.h"
#include "core/Prompter.h"
#include "inventory/StockItem.h"
#include "inventory/StockPrices.h"
#include "store/ActiveSet.h"
#include "store/Paths.h"
#include "store/ProgramFiles.h"
#include "vat/VatRates.h"

#include <QFileInfo>
#include <QLocale>

#include <cstdio>

using namespace kolbrix;
using namespace kolbrix::inventory;
using namespace kolbrix::store;

namespace
{

using cli::cell;
using cli::fail;
using cli::out;

// Returns exit code 2 for wrong usage.
int usage()
{
    std::fprintf(stderr,
                 "usage: ledgerctl [--home DIR] stock list [--by-description] [--format DK|US|NO]\n"
                 "       ledgerctl [--home DIR] stock new --number N --name TEXT --price P\n"
                 "                 [--discount-tier QUANTITY:PERCENT ...] [--format DK|US|NO]\n");
    return 2;
}

// Quantities are whole in the stock window; a fraction (moved by a document) is shown as is.
QString quantityText(const std::optional<Amount>& a, NumberFormat fmt)
{
    // A missing quantity prints as an empty cell.
    if (!a)
        return QString();
    // A value that is a whole multiple of Amount::Scale prints as the plain integer quotient, with
    // no separators or decimals. Any other value goes through formatAmount in the chosen format.
    if (a->tenThousandths() % Amount::Scale == 0)
        return QString::number(a->tenThousandths() / Amount::Scale);
    return formatAmount(*a, fmt, false);
}

QString priceText(const std::optional<Amount>& a, NumberFormat fmt)
{
    return a ? formatAmount(*a, fmt, false) : QString();
}

QString tiersText(const StockItem& item, NumberFormat fmt)
{
    QStringList parts;
    // Tier slots where both threshold and percent are empty are skipped. Each remaining tier
    // prints as QUANTITY:PERCENT%, the same shape that --discount-tier accepts.
    for (const QuantityDiscount& t : item.tiers)
        if (t.threshold || t.percent)
            parts << quantityText(t.threshold, fmt) + u':' + priceText(t.percent, fmt) + u'%';
    return parts.join(u' ');
}

QString itemLine(const StockItem& item, NumberFormat fmt)
{
    // The numeric columns are right-aligned by arg's field widths, matching the header widths in
    // list. trimmed drops trailing padding when there are no tiers.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
        .arg(cell(item.number, 20), cell(item.description, 30))
        .arg(priceText(item.netPrice, fmt), 12)
        .arg(priceText(item.priceInclVat, fmt), 14)
        .arg(quantityText(item.inStock, fmt), 8)
        .arg(quantityText(item.lowThreshold, fmt), 8)
        .arg(cell(item.supplier, 20), tiersText(item, fmt))
        .trimmed();
}

int list(Connection& conn, StockOrder order, NumberFormat fmt)
{
    out(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
            .arg(cell(QStringLiteral("Varenummer"), 20),
                 cell(QStringLiteral("Varebeskrivelse"), 30))
            .arg(QStringLiteral("Nettopris"), 12)
            .arg(QStringLiteral("Pris incl.moms"), 14)
            .arg(QStringLiteral("Antal nu"), 8)
            .arg(QStringLiteral("Lav ved"), 8)
            .arg(cell(QStringLiteral("Leverandør"), 20), QStringLiteral("Mængderabat")));
    // loadItems returns the items in the requested order, by number or by description.
    for (const StockItem& item : loadItems(conn, order))
        out(itemLine(item, fmt));
    return 0;
}

// A typed number of the format, or nothing; the largest stored amount bounds it.
std::optional<Amount> readNumber(const QString& text, NumberFormat fmt)
{
    // Text that does not read in fmt, or that reads to an amount too large for the stored column,
    // gives no value.
    const std::optional<Amount> a = readNumberValue(text, fmt);
    if (!a || !fitsAmountColumn(*a))
        return std::nullopt;
    return a;
}

} // namespace

int runStockCommand(const Paths& paths, Language lang, const QStringList& args)
{
    if (args.isEmpty())
        return usage();
    const QString sub = args.first();
    if (sub != u"list" && sub != u"new")
        return usage();
    NumberFormat fmt = startNumberFormat(paths, QLocale::system());
    StockOrder order = StockOrder::ByNumber;
    std::optional<QString> number, name, price;
    QStringList tiers;
    // Options are accepted only for their own subcommand; for example, --by-description after new
    // is a usage error.
    for (int i = 1; i < args.size(); ++i) {
        const QString& o = args.at(i);
        const bool hasNext = i + 1 < args.size();
        const QString next = hasNext ? args.at(i + 1) : QString();
        // Numbers are read only after this loop, so the last --format applies to every value
        // whatever the word order. Any code other than DK, US or NO is a usage error.
        if (o == u"--format" && (next == u"DK" || next == u"US" || next == u"NO")) {
            fmt = *numberFormatFromCode(next);
            ++i;
        } else if (sub == u"list" && o == u"--by-description") {
            order = StockOrder::ByDescription;
        } else if (sub == u"new" && hasNext &&
                   (o == u"--number" || o == u"--name" || o == u"--price")) {
            (o == u"--number" ? number : o == u"--name" ? name : price) = next;
            ++i;
        } else if (sub == u"new" && o == u"--discount-tier" && hasNext) {
            tiers << next;
            ++i;
        } else {
            return usage();
        }
    }
    // new needs all three of number, name and price.
    if (sub == u"new" && (!number || !name || !price))
        return usage();

    // Outside input is read before the set is opened, so a refusal touches nothing.
    StockItem typed;
    if (sub == u"new") {
        typed.number = number->trimmed();
        typed.description = *name;
        // The number is trimmed before its length check; the description is not trimmed.
        if (typed.number.isEmpty() || typed.number.size() > kNumberWidth)
            return fail(
                QStringLiteral("the item number must be 1 to %1 characters").arg(kNumberWidth));
        if (typed.description.size() > kTextWidth)
            return fail(
                QStringLiteral("the description must be at most %1 characters").arg(kTextWidth));
        // An empty price is the window's empty net price; the save refuses it.
        if (!price->trimmed().isEmpty()) {
            typed.netPrice = readNumber(*price, fmt);
            if (!typed.netPrice)
                return fail(QStringLiteral("\"%1\" is no price in the number format %2")
                                .arg(*price, numberFormatCode(fmt)));
        }
        // The count is checked first so that k never exceeds kTierCount - 1 when filling
        // typed.tiers.
        if (tiers.size() > kTierCount)
            return fail(QStringLiteral("an item has at most %1 discount tiers").arg(kTierCount));
        for (int k = 0; k < tiers.size(); ++k) {
            const QStringList qp = tiers.at(k).split(u':');
            const std::optional<Amount> q = qp.size() == 2 ? readNumber(qp[0], fmt) : std::nullopt;
            const std::optional<Amount> p = qp.size() == 2 ? readNumber(qp[1], fmt) : std::nullopt;
            // "10:5" gives quantity 10 and 5 percent. "10:0", "0:5", "10:150" and a bare "10" all
            // fail, the last because it splits into one part.
            if (!q || !p || *q <= Amount() || *p <= Amount() || *p > Amount(100, 0))
                return fail(QStringLiteral("\"%1\" is no discount tier: write QUANTITY:PERCENT, "
                                           "a quantity above 0 and a percent above 0 up to 100")
                                .arg(tiers.at(k)));
            typed.tiers[k] = {q, p};
        }
    }

    // Checked only after all typed input has passed.
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1; run \"ledgerctl --home %1 init\" first")
                        .arg(paths.root()));
    ConsolePrompter console;
    ActiveSet set(paths, console, lang);
    // Listing reads; creating writes.
    set.open(sub == u"list" ? ActiveSet::Access::Read : ActiveSet::Access::Write);
    Connection& conn = set.connection();
    if (sub == u"list")
        return list(conn, order, fmt);

    // newItem supplies the defaults of a new item, and only the typed fields replace them.
    StockItem item = newItem(paths);
    item.number = typed.number;
    item.description = typed.description;
    item.netPrice = typed.netPrice;
    item.tiers = typed.tiers;
    const std::optional<vat::GeneralRates> rates = vat::readRates(conn);
    // Without stored rates or a sales rate, prices are derived with a zero rate.
    derivePrices(item, rates && rates->sales ? *rates->sales : Amount());
    cli::AnsweringPrompter prompter;
    // A refused save fails with the prompter's last notice.
    if (saveItem(conn, item, prompter, lang) != SaveOutcome::Saved)
        return fail(prompter.said);
    // Printed from the item as derived and saved here, so the line shows its derived price
    // including VAT.
    out(itemLine(item, fmt));
    return 0;
}
