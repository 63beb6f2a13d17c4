#pragma once

#include "core/NumberFormat.h"
#include "merge/Archive.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace kolbrix::merge
{

// The four package formats: Microsoft Office's and OpenDocument's, text and spreadsheet.
enum class OfficeFormat { Docx, Odt, Xlsx, Ods };
// By the file's extension, without regard to case; nothing for any other file.
std::optional<OfficeFormat> formatOfFile(const QString& path);
QString extensionOf(OfficeFormat f); // ".docx", ...
inline bool isSpreadsheet(OfficeFormat f)
{
    return f == OfficeFormat::Xlsx || f == OfficeFormat::Ods;
}

// What one merge puts into a template. Keys are whole placeholders ("#!FirmaNavn").
struct MergeData {
    std::map<QString, QString> fields;
    // The placeholders of the line table; a table row holding one of them is repeated once
    // per line, and each copy takes that line's values.
    QStringList lineKeys;
    std::vector<std::map<QString, QString>> lines;
    // Placeholders whose values go into spreadsheet cells as numbers, read in this format.
    std::set<QString> numeric;
    NumberFormat numberFormat = NumberFormat::DK;
    // A document line carries a discount: the merge takes the discount template.
    bool discount = false;
};

// Fills a word-processor package (.docx, .odt) in place: every known placeholder in the
// body, headers and footers, also where the word processor split it over several runs or
// spans; line rows repeated per line; line breaks in a value become line breaks. Unknown
// "#!" texts are left for the user to see. Throws MergeError.
void mergeText(Package& pkg, OfficeFormat format, const MergeData& data, const QString& shownName);

// Fills a spreadsheet package (.xlsx, .ods) of the first sheet: a cell whose whole text is a
// placeholder takes its value; each further cell of a line placeholder takes the next line,
// and is emptied when the lines run out. Throws MergeError.
void mergeSheet(Package& pkg, OfficeFormat format, const MergeData& data, const QString& shownName);

// Reads the template, fills it by its format and writes the result. Throws MergeError.
void mergeFile(const QString& templatePath, const QString& outPath, const MergeData& data);

// The "#!" placeholders still in a package's text, for checks and tests.
QStringList placeholdersIn(const Package& pkg, OfficeFormat format);

} // namespace kolbrix::merge
