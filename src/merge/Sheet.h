#pragma once

#include "merge/Archive.h"
#include "merge/OfficeMerge.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kolbrix::merge
{

// What one spreadsheet cell is to hold.
struct Cell {
    enum class Kind { Empty, Text, Number, Formula };
    Kind kind = Kind::Empty;
    QString str;    // the text, or the formula without "=" ("N3")
    double num = 0; // the number

    static Cell text(QString s) { return {Kind::Text, std::move(s), 0}; }
    static Cell number(double d) { return {Kind::Number, {}, d}; }
    static Cell formula(QString f) { return {Kind::Formula, std::move(f), 0}; }
    static Cell empty() { return {}; }
};

// The first sheet of a spreadsheet package (.xlsx, .ods), read and changed in place. Rows
// and columns count from 0. Repeated rows and cells of the OpenDocument format are unfolded
// only where a cell is addressed, so a sheet that declares a million empty rows costs
// nothing. Throws MergeError.
class Sheet
{
public:
    Sheet(Package& pkg, OfficeFormat format, const QString& shownName);
    ~Sheet();

    // The texts of the first `maxRows` rows and `maxCols` columns, numbers as they are
    // stored ("1010", "25.5"); trailing empty rows left off.
    std::vector<QStringList> read(int maxRows, int maxCols);

    // Offers the text of every text cell; a returned cell replaces it.
    using CellEdit = std::function<std::optional<Cell>(const QString& text)>;
    void forEachTextCell(const CellEdit& edit);

    void setCell(int row, int col, const Cell& cell);
    // Rows from `firstRow` on are dropped and `rows` written in their place.
    void replaceRowsFrom(int firstRow, const std::vector<std::vector<Cell>>& rows);

    // Writes the changed sheet back into the package.
    void save();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// A number as a spreadsheet file stores it: a point, no exponent, no trailing zeros.
QString storedNumber(double d);

} // namespace kolbrix::merge
