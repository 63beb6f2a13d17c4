#include "invoicing/Calculation.h"

#include "core/MessageCatalog.h"
#include "invoicing/InvoiceCaptions.h"
#include "core/Prompter.h"

#include <limits>
#include <stdexcept>

namespace kolbrix::invoicing
{

namespace
{

__extension__ using Wide = __int128;

constexpr Wide kWideMax = std::numeric_limits<Wide>::max();

// n / d to the nearest whole, a half away from zero (d > 0).
Wide divRound(Wide n, Wide d)
{
    Wide q = n / d;
    const Wide r = n % d;
    if (2 * (r < 0 ? -r : r) >= d)
        q += n < 0 ? -1 : 1;
    return q;
}

Amount centsToAmount(Wide cents)
{
    if (cents > INT64_MAX / 100 || cents < INT64_MIN / 100)
        throw std::overflow_error("invoice calculation: out of range");
    return Amount::fromCents(std::int64_t(cents));
}

using Number = NumberText;

// Every column, fee and rate is read by the one reader that saving and posting use too, so
// nothing is calculated from a text that posting would read otherwise.
Number readNumber(const QString& text, NumberFormat fmt)
{
    return readNumberText(text, fmt);
}

// quantity × price × (100 − discount) / 100 in whole cents, rounded once.
Amount lineAmount(Amount q, Amount p, Amount d)
{
    const Wide qp = Wide(q.tenThousandths()) * p.tenThousandths();
    const Wide rest = Wide(100) * Amount::Scale - d.tenThousandths(); // (100 − d) × 10⁴
    const Wide absRest = rest < 0 ? -rest : rest;
    if (absRest != 0 && (qp < 0 ? -qp : qp) > kWideMax / absRest)
        throw std::overflow_error("invoice calculation: out of range");
    // q·p·rest carries 10⁴ three times and the percent's 100: cents = that / 10¹².
    return centsToAmount(divRound(qp * rest, Wide(1'000'000'000'000)));
}

// amount × rate / 100 in whole cents, rounded once, a half away from zero: a credit line's
// VAT mirrors its sale (−0,02 at 25 % gives −0,01 as 0,02 gives 0,01).
Amount vatOf(Amount amount, Amount rate)
{
    const Wide product = Wide(amount.tenThousandths()) * rate.tenThousandths();
    return centsToAmount(divRound(product, Wide(100'000'000)));
}

// price × (100 + percent) / 100 in whole cents, rounded once.
Amount adjustedPrice(Amount price, Amount percent)
{
    const Wide factor = Wide(100) * Amount::Scale + percent.tenThousandths();
    return centsToAmount(divRound(Wide(price.tenThousandths()) * factor, Wide(100'000'000)));
}

// A percentage as a field shows it: "5", "12,5", "-7,25".
QString percentText(Amount a, NumberFormat fmt)
{
    const std::int64_t v = a.tenThousandths();
    const std::uint64_t abs = v < 0 ? 0 - std::uint64_t(v) : std::uint64_t(v);
    QString text = QString::number(abs / Amount::Scale);
    std::uint64_t frac = abs % Amount::Scale;
    if (frac != 0) {
        QString digits = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += decimalSeparator(fmt) + digits;
    }
    return v < 0 ? u'-' + text : text;
}

void showError(const CalculationContext& ctx, const MessageText& m)
{
    ctx.prompter->error(QString(), tr(m, ctx.language));
}

void showTooLarge(const CalculationContext& ctx)
{
    ctx.prompter->error(QString(), tr(msg::AmountTooLarge, ctx.language)
                                       .arg(formatAmount(kLargestStoredAmount, ctx.format, true)));
}

bool positive(const std::optional<Amount>& a)
{
    return a && !a->isZero() && !a->isNegative();
}

// The quantity-discount tiers on a line whose quantity is given. The discount column shows
// either what the tiers put there (empty or a tier's percent) or what the user typed, which
// always stays. Of the reached tiers the one with the highest threshold gives the discount;
// a tier's percent that the quantity no longer reaches is asked about from the discount
// column (yes keeps it) and replaced from the quantity column.
void applyTiers(InvoiceLine& line, Amount quantity, const DiscountTiers& tiers, CaretColumn caret,
                const CalculationContext& ctx)
{
    const DiscountTier* reached = nullptr;
    for (const DiscountTier& t : tiers) {
        if (!positive(t.threshold) || !positive(t.percent))
            continue;
        if (quantity >= *t.threshold && (!reached || *t.threshold > *reached->threshold))
            reached = &t;
    }
    const Number shown = readNumber(line.discount, ctx.format);
    if (shown.state == Number::Bad)
        return; // the amount step reports it
    const QString reachedText = reached ? percentText(*reached->percent, ctx.format) : QString();
    if (!shown.given()) {
        line.discount = reachedText;
        return;
    }
    if (reached && shown.value == *reached->percent)
        return;
    bool ofReachedTier = false;
    bool ofUnreachedTier = false;
    for (const DiscountTier& t : tiers) {
        if (!positive(t.threshold) || !positive(t.percent) || *t.percent != shown.value)
            continue;
        (quantity >= *t.threshold ? ofReachedTier : ofUnreachedTier) = true;
    }
    if (ofUnreachedTier) {
        const bool keep =
            caret == CaretColumn::Discount &&
            ctx.prompter->yesNo(QString(), tr(msg::InvoiceQuantityNotReached, ctx.language));
        if (!keep)
            line.discount = reachedText;
    } else if (ofReachedTier) {
        line.discount = reachedText; // a lower tier's percent gives way to the higher one
    }
}

} // namespace

std::optional<LineRefusal> checkLineNumbers(const std::vector<InvoiceLine>& lines,
                                            bool discountColumn, NumberFormat fmt)
{
    // Grid columns: 1 quantity, 3 price, 4 discount, 5 amount, 7 VAT rate.
    const Amount hundred(100, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const InvoiceLine& l = lines[i];
        const std::pair<int, const QString*> columns[] = {
            {1, &l.quantity}, {3, &l.price}, {4, &l.discount}, {5, &l.amount}, {7, &l.vatRate}};
        for (const auto& [column, text] : columns) {
            if (column == 4 && !discountColumn)
                continue;
            const Number n = readNumber(*text, fmt);
            const MessageText* refused = nullptr;
            if (n.bad())
                refused = &msg::LineNumberUnreadable;
            else if ((column == 4 || column == 7) && n.given() &&
                     (n.value.isNegative() || n.value > hundred))
                refused = &msg::LinePercentOutOfRange;
            else if (column == 3 && n.given() && n.value.isNegative())
                refused = &msg::LineNegativePrice;
            if (refused)
                return LineRefusal{int(i), column, text->trimmed(), refused};
        }
    }
    return std::nullopt;
}

QString lineRefusalText(const LineRefusal& r, Language lang)
{
    return tr(*r.message, lang)
        .arg(r.line + 1)
        .arg(tr(caption::inv::LineColumns[size_t(r.column)], lang))
        .arg(r.text);
}

QString amountText(Amount a, NumberFormat fmt)
{
    return formatAmount(a, fmt, false);
}

bool calculateLine(InvoiceLine& line, bool discountColumn, CaretColumn caret,
                   const TierLookup& tiers, const CalculationContext& ctx)
{
    InvoiceLine l = line;
    const Number q = readNumber(l.quantity, ctx.format);
    const Number p = readNumber(l.price, ctx.format);
    if (q.state == Number::Bad || p.state == Number::Bad) {
        showError(ctx, msg::InvoiceEntryInvalid);
        return false;
    }
    if (caret != CaretColumn::Other && q.given() && tiers && !l.item.trimmed().isEmpty()) {
        if (const std::optional<DiscountTiers> t = tiers(l.item.trimmed()))
            applyTiers(l, q.value, *t, caret, ctx);
    }
    Number d;
    if (discountColumn) {
        d = readNumber(l.discount, ctx.format);
        if (d.state == Number::Bad) {
            showError(ctx, msg::InvoiceEntryInvalid);
            return false;
        }
    }
    Amount amount;
    try {
        amount = lineAmount(q.value, p.value, d.value);
    } catch (const std::overflow_error&) {
        showTooLarge(ctx);
        return false;
    }
    if (!fitsAmountColumn(amount)) {
        showTooLarge(ctx);
        return false;
    }
    // A product too small to show a cent keeps the amount the line had.
    const bool vanished =
        amount.isZero() && !q.value.isZero() && !p.value.isZero() && d.value != Amount(100, 0);
    if (!vanished)
        l.amount = q.given() && p.given() ? amountText(amount, ctx.format) : QString();
    line = std::move(l);
    return true;
}

bool calculateAllLines(std::vector<InvoiceLine>& lines, bool discountColumn,
                       const CalculationContext& ctx)
{
    for (InvoiceLine& l : lines) {
        // A line without quantity or price has an amount typed by hand, or none: it stays.
        if (l.quantity.trimmed().isEmpty() && l.price.trimmed().isEmpty())
            continue;
        if (!calculateLine(l, discountColumn, CaretColumn::Other, {}, ctx))
            return false;
    }
    return true;
}

std::optional<InvoiceTotals> calculateDocument(const InvoiceDocument& doc,
                                               const CalculationContext& ctx)
{
    const std::optional<Amount>& general = doc.purchase ? doc.purchaseRate : doc.salesRate;
    const Amount standardRate = general.value_or(Amount());
    const Number accountRate = readNumber(doc.accountVatText, ctx.format);

    InvoiceTotals t;
    t.defaultRate = accountRate.given() ? accountRate.value : standardRate;

    const Number fee = readNumber(doc.vatFee, ctx.format);
    const Number freeFee = readNumber(doc.vatFreeFee, ctx.format);
    if (fee.state == Number::Bad || freeFee.state == Number::Bad) {
        showError(ctx, msg::InvoiceTotalsEntryInvalid);
        return std::nullopt;
    }
    try {
        // Every amount counts as the cents it is written with.
        t.vatFee = fee.value.roundedToCents();
        t.vatFreeFee = freeFee.value.roundedToCents();
        t.lineVat.reserve(doc.lines.size());
        Amount vat;
        if (doc.calculateVat) {
            t.feeVat = vatOf(t.vatFee, standardRate);
            vat = t.feeVat;
        }
        for (const InvoiceLine& l : doc.lines) {
            const Number a = readNumber(l.amount, ctx.format);
            const Number r = readNumber(l.vatRate, ctx.format);
            if (a.state == Number::Bad || r.state == Number::Bad) {
                showError(ctx, msg::InvoiceTotalsEntryInvalid);
                return std::nullopt;
            }
            const Amount amount = a.value.roundedToCents();
            t.net += amount;
            const Amount lineVat =
                doc.calculateVat ? vatOf(amount, r.given() ? r.value : t.defaultRate) : Amount();
            t.lineVat.push_back(lineVat);
            vat += lineVat;
        }
        t.vat = vat;
        t.total = t.net + t.vatFee + t.vatFreeFee + t.vat;
    } catch (const std::overflow_error&) {
        showTooLarge(ctx);
        return std::nullopt;
    }
    if (!fitsAmountColumn(t.net) || !fitsAmountColumn(t.total) || !fitsAmountColumn(t.vat)) {
        showTooLarge(ctx);
        return std::nullopt;
    }
    return t;
}

namespace
{

bool adjustWithoutAsking(std::vector<InvoiceLine>& lines, Amount percent, bool discountColumn,
                         const CalculationContext& ctx)
{
    std::vector<InvoiceLine> adjusted = lines;
    for (InvoiceLine& l : adjusted) {
        const Number p = readNumber(l.price, ctx.format);
        if (p.state == Number::Bad) {
            showError(ctx, msg::InvoiceEntryInvalid);
            return false;
        }
        if (!p.given())
            continue;
        Amount price;
        try {
            price = adjustedPrice(p.value, percent);
        } catch (const std::overflow_error&) {
            showTooLarge(ctx);
            return false;
        }
        if (!fitsAmountColumn(price)) {
            showTooLarge(ctx);
            return false;
        }
        if (!price.isZero())
            l.price = amountText(price, ctx.format);
    }
    if (!calculateAllLines(adjusted, discountColumn, ctx))
        return false;
    lines = std::move(adjusted);
    return true;
}

} // namespace

bool adjustPrices(std::vector<InvoiceLine>& lines, const QString& percentText, bool discountColumn,
                  const CalculationContext& ctx)
{
    const Number percent = readNumber(percentText, ctx.format);
    if (percent.state == Number::Bad) {
        showError(ctx, msg::InvoiceEntryInvalid);
        return false;
    }
    if (!ctx.prompter->yesNo(QString(), tr(msg::InvoicePriceAdjustQuestion, ctx.language)))
        return false;
    return adjustWithoutAsking(lines, percent.value, discountColumn, ctx);
}

QString fixedDiscountPreset(const std::optional<Amount>& accountDiscount, NumberFormat fmt)
{
    if (!accountDiscount || accountDiscount->isZero())
        return QStringLiteral("0");
    return percentText(-*accountDiscount, fmt);
}

bool offerFixedDiscount(std::vector<InvoiceLine>& lines, const QString& percentText,
                        bool discountColumn, bool& asked, const CalculationContext& ctx)
{
    if (asked)
        return true;
    const Number percent = readNumber(percentText, ctx.format);
    if (!percent.given() || percent.value.isZero())
        return true; // an unreadable field is "Prisjustér %"'s to report, not the save's
    asked = true;
    if (!ctx.prompter->yesNo(QString(), tr(msg::InvoiceFixedDiscountQuestion, ctx.language)))
        return true;
    return adjustWithoutAsking(lines, percent.value, discountColumn, ctx);
}

} // namespace kolbrix::invoicing
