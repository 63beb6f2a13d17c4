/*
 * Holds the arithmetic and text rules for a stock item's prices and counts, with no database or
 * widgets. netFromMarkup, priceWithVat and purchaseChangePercent compute single values rounded to
 * cents; derivePrices and deriveAfterKey apply them to a StockItem, filling only what the rules
 * allow. addQuantity, stepInStock and lowStock handle the counts, and stockNumberText and
 * stockListCells turn values into text for the form and the stock list.
 */
#include "inventory/StockPrices.h"

#include "inventory/StockItem.h"

#include <QString>

namespace kolbrix::inventory
{

namespace
{

const Amount kHundred(100, 0);

// True when the amount has no fractional part, e.g. 5 but not 5.5.
bool whole(Amount a)
{
    return a.tenThousandths() % Amount::Scale == 0;
}

} // namespace

// E.g. purchase 80 with markup 25 gives 80 × 125 / 100 = 100.00.
Amount netFromMarkup(Amount purchase, Amount markupPercent)
{
    return purchase.mulDiv(kHundred + markupPercent, kHundred).roundedToCents();
}

Amount priceWithVat(Amount net, Amount vatPercent)
{
    return net.mulDiv(kHundred + vatPercent, kHundred).roundedToCents();
}

// E.g. 110 now against 100 first gives 110 × 100 / 100 − 100 = 10.00; a first price of zero or
// none gives nothing instead of dividing by zero.
std::optional<Amount> purchaseChangePercent(Amount purchase, Amount firstPurchase)
{
    if (firstPurchase.isZero())
        return std::nullopt;
    return (purchase.mulDiv(kHundred, firstPurchase) - kHundred).roundedToCents();
}

// A net price already present is kept; the price incl. VAT is recomputed whenever there is a net
// price, and the change only when the first purchase price is non-zero.
void derivePrices(StockItem& item, Amount salesVatPercent)
{
    if (!item.netPrice && (item.purchasePrice || item.markup))
        item.netPrice =
            netFromMarkup(item.purchasePrice.value_or(Amount()), item.markup.value_or(Amount()));
    if (item.netPrice)
        item.priceInclVat = priceWithVat(*item.netPrice, salesVatPercent);
    if (const auto change = purchaseChangePercent(item.purchasePrice.value_or(Amount()),
                                                  item.firstPurchasePrice.value_or(Amount())))
        item.purchaseChange = change;
}

// Unlike derivePrices, the net price is derived only after a key in purchase price or markup that
// leaves that field filled, and a first-purchase key recomputes only the change.
void deriveAfterKey(StockItem& item, PriceField field, Amount salesVatPercent)
{
    if (field == PriceField::InclVat)
        return;
    const bool fromCost = field == PriceField::Purchase || field == PriceField::Markup;
    const bool typedFilled =
        field == PriceField::Purchase ? item.purchasePrice.has_value() : item.markup.has_value();
    if (fromCost && typedFilled && !item.netPrice)
        item.netPrice =
            netFromMarkup(item.purchasePrice.value_or(Amount()), item.markup.value_or(Amount()));
    if (field != PriceField::FirstPurchase && item.netPrice)
        item.priceInclVat = priceWithVat(*item.netPrice, salesVatPercent);
    if (const auto change = purchaseChangePercent(item.purchasePrice.value_or(Amount()),
                                                  item.firstPurchasePrice.value_or(Amount())))
        item.purchaseChange = change;
}

bool addQuantity(StockItem& item, const QString& typed)
{
    const QString t = typed.trimmed();
    bool ok = !t.isEmpty();
    // Only digits, with one leading minus that must be followed by one, are accepted; "-" alone or
    // "1.5" is refused.
    for (int i = 0; i < t.size() && ok; ++i)
        ok = (t.at(i) >= u'0' && t.at(i) <= u'9') || (i == 0 && t.at(i) == u'-' && t.size() > 1);
    // Beyond nine digits it is no quantity anyone means; refused rather than overflowing.
    if (!ok || t.size() > 10)
        return false;
    const Amount n(t.toLongLong(), 0);
    // The quantity goes into both bought and in stock, missing values counting as 0; e.g. 10 and 4
    // plus "5" give 15 and 9.
    item.bought = item.bought.value_or(Amount()) + n;
    item.inStock = item.inStock.value_or(Amount()) + n;
    return true;
}

void stepInStock(StockItem& item, int by)
{
    item.inStock = item.inStock.value_or(Amount()) + Amount(by, 0);
}

std::optional<bool> lowStock(const StockItem& item)
{
    if (!item.lowThreshold || !item.inStock || !whole(*item.lowThreshold) || !whole(*item.inStock))
        return std::nullopt;
    // Low when the count has fallen to the threshold or below; e.g. threshold 5 with 5 in stock is
    // low.
    return *item.lowThreshold >= *item.inStock;
}

QString stockNumberText(const std::optional<Amount>& a, bool price, NumberFormat fmt)
{
    if (!a)
        return {};
    if (price)
        return formatAmount(*a, fmt, false);
    // Quantities, percentages and quick numbers as short as they are.
    QString s = formatAmount(*a, fmt, false);
    // A whole quantity loses the last three characters of formatAmount's text.
    if (whole(*a))
        return s.left(s.size() - 3);
    // A fraction is written with four decimals and its trailing zeros are dropped, e.g. 2.5
    // becomes "2.5000" then "2.5", with the format's decimal separator put in.
    const QString four = QString::number(a->toDouble(), 'f', 4);
    QString trimmed = four;
    while (trimmed.endsWith(u'0'))
        trimmed.chop(1);
    return trimmed.replace(u'.', decimalSeparator(fmt));
}

QStringList stockListCells(const StockItem& item, NumberFormat fmt)
{
    // The cells run number, description, net price, price incl. VAT, in stock, low threshold,
    // supplier, then threshold and percent for each tier: 17 in all.
    QStringList cells{item.number, item.description};
    // Prices as the stock list prints them, with thousands separators.
    for (const std::optional<Amount>& price : {item.netPrice, item.priceInclVat})
        cells << (price ? formatAmount(*price, fmt, true) : QString());
    cells << stockNumberText(item.inStock, false, fmt)
          << stockNumberText(item.lowThreshold, false, fmt) << item.supplier;
    for (const QuantityDiscount& tier : item.tiers)
        cells << stockNumberText(tier.threshold, false, fmt)
              << stockNumberText(tier.percent, false, fmt);
    return cells;
}

} // namespace kolbrix::inventory
