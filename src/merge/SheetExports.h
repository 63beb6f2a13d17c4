#pragma once

#include "core/Language.h"
#include "merge/Sheet.h"

#include <QString>
#include <vector>

namespace kolbrix::store
{
class Connection;
class Paths;
} // namespace kolbrix::store

namespace kolbrix::merge
{

// The first row the lists write; the rows above are the template's titles.
inline constexpr int kFirstListRow = 2; // row 3 as the user counts

// The stock list as the sheet shows it: with the value variant the chosen price, the stock,
// the supplier and the value (price × stock) per item; otherwise the low-stock mark.
struct StockListChoice {
    bool value = false;         // "Skal værdien af varer beregnes?"
    bool purchasePrice = false; // the value of the purchase price (`Nr1`), else the net price
};
std::vector<std::vector<Cell>> stockListRows(store::Connection& conn,
                                             const StockListChoice& choice);

// The stock list written into the template "Moradel-Basic-Lager" (or "-LagerV" with the value
// variant) of the office choice's format and saved in `outPath`. Throws MergeError.
void writeStockList(store::Connection& conn, const store::Paths& paths, Language lang,
                    const StockListChoice& choice, OfficeFormat format, const QString& outPath);

} // namespace kolbrix::merge
