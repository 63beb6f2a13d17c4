#pragma once

#include "core/Amount.h"
#include "core/Language.h"
#include "inventory/StockItem.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
class Paths;
} // namespace store
} // namespace kolbrix

namespace kolbrix::inventory
{

// Whether an item shows nothing in the grid's first six columns (number, description, net
// price, price incl. VAT, in stock, low at): such a row is nothing to edit or delete.
bool isBlank(const StockItem& item);

// "&Slet": "Der er ikke mere at slette!" for a blank item (or none); otherwise, after
// "Skal posten slettes ?" (warning, Yes/No), the row is deleted in one transaction. A row
// that another workstation deleted meanwhile says "Der er ikke mere at slette!" too.
// Returns whether the row was deleted.
bool deleteItem(store::Connection& conn, const std::optional<StockItem>& item, Prompter& prompter,
                Language lang);

// "Slet hele varelageret": after "Skal HELE varelageret slettes ?" and "Er du sikker på at
// HELE varelageret skal slettes ?" (warning), every item is deleted in one transaction;
// refused, naming them, while documents not yet posted have lines with items of the stock.
// Returns the number of items deleted, or nothing when nothing was done.
std::optional<int> deleteAllItems(store::Connection& conn, Prompter& prompter, Language lang);

// --- the bulk updates ---------------------------------------------------------------------
// Each asks its question first (No changes nothing), then changes the given items in one
// transaction, each row read again inside it; rows deleted meanwhile are passed over. A
// value no field can hold undoes the whole update after "Fejl i indtastning eller varen
// eksisterer allerede!". Each returns the number of rows changed, or nothing when nothing was
// done.

// "Udfør" beside "Procentændring:": purchase price × (1 + percent / 100) to whole cents, then
// the derived prices (a filled net price stays; price incl. VAT and change are recomputed).
std::optional<int> adjustPurchasePrices(store::Connection& conn, const std::vector<qint64>& ids,
                                        Amount percent, Amount salesVat, Prompter& prompter,
                                        Language lang);
// "Udfør" on "Fortjeneste": the markup becomes `markup`, then every item's derived prices
// are refreshed as "Opdatér Import" does (in the same transaction; the one question covers
// both).
std::optional<int> setMarkup(store::Connection& conn, const std::vector<qint64>& ids, Amount markup,
                             Amount salesVat, Prompter& prompter, Language lang);
// "Udfør" on "Enhed": the unit becomes `unit`.
std::optional<int> setUnit(store::Connection& conn, const std::vector<qint64>& ids,
                           const QString& unit, Prompter& prompter, Language lang);
// "Opdatér Import": every item's purchase price to whole cents and its derived prices.
std::optional<int> refreshDerivedPrices(store::Connection& conn, Amount salesVat,
                                        Prompter& prompter, Language lang);

// The standard sales VAT percentage (0 when the set has none yet).
Amount standardSalesVat(store::Connection& conn);

// --- settings -----------------------------------------------------------------------------

// The markup-default button: "Skal den nuværende markup bruges som standard?"; Yes writes
// the markup text to "avance.inf", No an empty line. Returns whether the file was written.
bool storeDefaultMarkup(const store::Paths& paths, const QString& markupText, Prompter& prompter,
                        Language lang);

// "Brug automatisk lagerstyring": `B1` of `FlagVarer` (off when the row is missing).
bool automaticStockControl(store::Connection& conn);
void setAutomaticStockControl(store::Connection& conn, bool on);

// The sort order of the stock window and the item pick list: `L5` of the layout rows (the
// first row by Id is read; the choice is written to every row, so that whichever layout a
// document uses, the list sorts the same way).
StockOrder stockOrder(store::Connection& conn);
void setStockOrder(store::Connection& conn, StockOrder order);

// --- pick lists ---------------------------------------------------------------------------

struct AccountChoice {
    QString number;
    QString name;
};
// The drop-down of `A3` and `A4`: the register accounts (leaving out 80000 and 1000000) and
// the chart accounts (leaving out nameless rows and headings), by number.
std::vector<AccountChoice> accountChoices(store::Connection& conn);
// The drop-down of `A1`: the names of the supplier accounts, in Danish order.
QStringList supplierNames(store::Connection& conn);

} // namespace kolbrix::inventory
