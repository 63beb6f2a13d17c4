/*
 * Turns the stock table into spreadsheet rows and writes them into a stock-list template.
 * stockListRows reads Varelager once and builds one row of cells per item. writeStockList picks
 * the template by variant and passes the rows, with the translated price heading for a cell above
 * the list, to writeInto. writeInto loads or builds the template, replaces every row from
 * kFirstListRow on and writes the package to the output path.
 */
#include "merge/SheetExports.h"

#include "core/MessageCatalog.h"
#include "merge/Templates.h"
#include "store/Connection.h"

namespace kolbrix::merge
{

using store::Sql;

namespace
{

// Null and blank values become empty cells rather than empty strings; other text is trimmed.
Cell textCell(const QVariant& v)
{
    const QString s = v.isNull() ? QString() : v.toString().trimmed();
    return s.isEmpty() ? Cell::empty() : Cell::text(s);
}

Cell numberCell(const QVariant& v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return Cell::empty();
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? Cell::number(d) : Cell::text(v.toString());
}

void writeInto(const store::Paths& paths, Language lang, const QString& templateName,
               OfficeFormat format, const std::vector<std::pair<std::pair<int, int>, Cell>>& heads,
               const std::vector<std::vector<Cell>>& rows, const QString& outPath)
{
    Package pkg = Package::readFile(ensureTemplate(paths, lang, templateName, format));
    Sheet sheet(pkg, format, templateName);
    for (const auto& [at, cell] : heads)
        sheet.setCell(at.first, at.second, cell);
    sheet.replaceRowsFrom(kFirstListRow, rows);
    // The sheet must be saved into the package before the package is written, or the file gets the
    // template unchanged.
    sheet.save();
    pkg.writeFile(outPath);
}

} // namespace

std::vector<std::vector<Cell>> stockListRows(store::Connection& conn, const StockListChoice& choice)
{
    Sql q(conn, QStringLiteral("SELECT Varenummer, Varebeskrivelse, Nr1, StkPris, Nr3, Nr8, Nr7, "
                               "A1 FROM Varelager ORDER BY Varenummer, ID"));
    q.exec();
    std::vector<std::vector<Cell>> rows;
    // The list stops at 200 000 items, as a sheet of its time did.
    while (q.next() && rows.size() < 200000) {
        // The row number as the user sees it, for the formulas: the first item gets 0 + 2 + 1 = 3.
        const int sheetRow = int(rows.size()) + kFirstListRow + 1;
        std::vector<Cell> r{textCell(q.value(0)), textCell(q.value(1)),
                            numberCell(q.value(choice.purchasePrice ? 2 : 3)),
                            numberCell(q.value(4)), numberCell(q.value(5))};
        if (choice.value) {
            r.push_back(textCell(q.value(7)));
            // Column G shows the value the sheet works out in column N (price × in stock).
            r.push_back(Cell::formula(QStringLiteral("N%1").arg(sheetRow)));
            // Pads columns H to M with empty cells so the next cell lands in column N; e.g. row 3
            // gets G3 = N3 and N3 = C3*E3.
            while (r.size() < 13)
                r.push_back(Cell::empty());
            r.push_back(Cell::formula(QStringLiteral("C%1*E%1").arg(sheetRow)));
        } else {
            r.push_back(numberCell(q.value(6)));
            r.push_back(textCell(q.value(7)));
            // Marks the item when stock (Nr8) is at or below Nr7, e.g. 3 ≤ 5; a null in either
            // leaves no mark.
            const bool low = !q.value(5).isNull() && !q.value(6).isNull() &&
                             q.value(5).toDouble() <= q.value(6).toDouble();
            r.push_back(low ? Cell::text(QStringLiteral("Lav beholdning")) : Cell::empty());
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

void writeStockList(store::Connection& conn, const store::Paths& paths, Language lang,
                    const StockListChoice& choice, OfficeFormat format, const QString& outPath)
{
    const QString heading =
        tr(choice.purchasePrice ? msg::StockListPurchasePrice : msg::StockListNetPrice, lang);
    // The heading goes to row 1, column 2 counted from 0, which is the cell C2.
    writeInto(paths, lang,
              choice.value ? QStringLiteral("Moradel-Basic-LagerV")
                           : QStringLiteral("Moradel-Basic-Lager"),
              format, {{{1, 2}, Cell::text(heading)}}, stockListRows(conn, choice), outPath);
}

} // namespace kolbrix::merge
