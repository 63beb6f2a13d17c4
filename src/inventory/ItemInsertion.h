#pragma once

#include "inventory/StockItem.h"
#include "invoicing/Calculation.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::inventory
{

// Where the item number goes in a line's text (`L2`, `L3`, `L4` of the layout row).
enum class NumberPlacement { AfterText, BeforeText, LeftOut };
// The placement of the flags; with none of them set the number is left out.
NumberPlacement numberPlacement(bool l2, bool l3, bool l4);

// The line text of an item: "text,  number", "number,  text" or the text alone.
QString lineText(const StockItem& item, NumberPlacement placement);

// What the invoice window tells the insertion about the document being edited.
struct InsertContext {
    NumberPlacement placement = NumberPlacement::LeftOut;
    bool purchase = false;       // purchase kinds take the purchase price and account
    bool discountColumn = false; // RabatEnhed, for the line calculation
    // `Kurs` of the current layout row, in percent; nothing when it is not a number.
    std::optional<double> exchangeRate;
    // The chart's `Moms` text of an account number; empty when the account is not in the
    // chart or has no text.
    std::function<QString(const QString& account)> accountVat;
    invoicing::TierLookup tiers;
    invoicing::CalculationContext calc;
};

// The chart's `Moms` text of an account of the chart of accounts, for InsertContext.
QString chartVatText(store::Connection& conn, const QString& account);

// "Hent fra &varelager" and the item search's Enter: writes the item into the first line
// among the ten from the caret on whose columns are all empty, and calculates that line.
// When none of the ten is empty, a new line is put in at the tenth place, so that no line in
// use is written over. A match that was not exact asks "Varenummeret eksisterer ikke. Skal
// denne vare indsættes ?" first; No leaves the lines as they were. When the target is the
// last line an empty line is appended after it. Returns the line written, where the caret
// goes into the quantity column.
std::optional<int> insertItem(std::vector<invoicing::InvoiceLine>& lines, int caret,
                              const StockItem& item, bool exactMatch, const InsertContext& ctx);

// --- the item search of the invoice window ------------------------------------------------

struct SearchOptions {
    StockOrder order = StockOrder::ByNumber;
    bool quickFirst = false;  // "quickfind.inf"
    bool numberCheck = false; // "numkon.inf"
};
struct ItemMatch {
    StockItem item;
    bool exact = true; // false: inserting it asks first
};

// The search on every change of the field: by quick number first (when on and the text is
// a whole number), else the first item in the order whose number begins with the text,
// letter case aside. With the number check on, a number match is exact only when the whole
// number is the text (letter case aside, as numbers are unique regardless of case). Nothing
// for an empty text or no find.
std::optional<ItemMatch> searchItem(store::Connection& conn, const QString& text,
                                    const SearchOptions& options);

} // namespace kolbrix::inventory
