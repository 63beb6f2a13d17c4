#pragma once

#include "core/Amount.h"
#include "core/NumberFormat.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kolbrix::inventory
{

struct StockItem;

// The prices the stock window derives while an item is edited. Each is rounded to whole
// cents, as the window writes them with two decimals.

// Net sales price from purchase price and markup: purchase × (1 + markup / 100).
Amount netFromMarkup(Amount purchase, Amount markupPercent);
// Sales price including VAT: net × (1 + vat / 100).
Amount priceWithVat(Amount net, Amount vatPercent);
// Change of the purchase price against the first one, in percent: (purchase / first − 1) ×
// 100. Nothing for a first purchase price of 0.
std::optional<Amount> purchaseChangePercent(Amount purchase, Amount firstPurchase);

// The three derivation steps on a whole item, with the set's standard sales VAT rate:
// 1. an empty net price is filled from purchase price and markup (either empty counts as 0)
//    when at least one of them is filled; a filled net price is never recomputed;
// 2. the price incl. VAT from the net price, when there is one;
// 3. the change in percent when the first purchase price is not 0; else it stays.
void derivePrices(StockItem& item, Amount salesVatPercent);

// The price fields of the stock window in which a key can be released.
enum class PriceField { Purchase, Markup, Net, InclVat, FirstPurchase };
// The derivation after a key in one field, on the values the fields hold: from purchase
// price or markup (when that field is filled) an empty net price is filled; from those or
// the net price the price incl. VAT follows a filled net price; from those or the first
// purchase price the change follows a first purchase price that is not 0. A key in the
// price incl. VAT derives nothing.
void deriveAfterKey(StockItem& item, PriceField field, Amount salesVatPercent);

// "Tilføj antal": adds the quantity to the quantity bought and to the quantity in stock
// (empty counts as 0). Text that is not a whole number is ignored; returns whether added.
bool addQuantity(StockItem& item, const QString& typed);
// The arrows beside "Antal nu": one more (1) or one less (-1) in stock; empty counts as 0.
void stepInStock(StockItem& item, int by);

// The low-stock label: shown (true) when threshold ≥ quantity in stock, hidden (false) when
// below; nothing, so the label keeps its state, when either is empty or not whole.
std::optional<bool> lowStock(const StockItem& item);

// A figure of an item as the stock window shows it: a price with two decimals; a quantity,
// percentage or quick number as short as it is ("3", "2,5", "12,125"). Empty for none.
QString stockNumberText(const std::optional<Amount>& a, bool price, NumberFormat fmt);
// The stock list's row of an item: number, description, net price and price incl. VAT (with
// thousands separators), in stock, low at, supplier, then each tier's threshold and percent.
QStringList stockListCells(const StockItem& item, NumberFormat fmt);

} // namespace kolbrix::inventory
