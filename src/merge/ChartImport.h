#pragma once

#include "core/Language.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
}
} // namespace kolbrix

namespace kolbrix::merge
{

// The import sheet: row 1 is the title row, accounts from row 2 on, columns A-G (number,
// name, VAT code, kind code, formula, balance key, VAT rate).
inline constexpr int kChartColumns = 7;
inline constexpr int kLastImportRow = 2001;

// The first sheet of a .csv, .xlsx or .ods file as texts, row 1 first, up to kLastImportRow
// and one row beyond it (to tell whether rows are left out). A .csv file may separate by ";", ","
// or tab (the title row decides) and be UTF-8 or Latin-1. Throws MergeError.
std::vector<QStringList> readChartSheet(const QString& path);

// True when cell A1 reads "KONTONR" or "ACCOUNT NO.".
bool hasChartTitle(const std::vector<QStringList>& rows);

struct ImportedAccount {
    int row = 0; // the sheet's row number
    qint64 number = 0;
    QString name;
};
struct RefusedRow {
    int row = 0;
    QString reason;
};
struct ChartImportReport {
    int rows = 0; // account rows read
    std::vector<ImportedAccount> made;
    std::vector<RefusedRow> refused;
    bool stored = false;      // false: nothing was kept (stopped, dry run, or nothing to make)
    bool rowsLeftOut = false; // the sheet goes on with accounts after the last row read
};

enum class OnRefusal { Stop, GoOn, Ask };

// Makes one account per row from row 2 up to the first row with an empty column A, each
// through the chart's own editor (the same cascade as typing it into the grid), all in one
// transaction. A row the editor refuses is left out with the editor's reason. Then, when rows
// were refused: Stop keeps nothing, GoOn keeps the others, Ask asks through the prompter.
// A dry run keeps nothing but reports what would be made. The chart must be empty: otherwise
// nothing is made and the report is empty (the caller says ChartExistsAlready).
ChartImportReport importChart(store::Connection& conn, const std::vector<QStringList>& rows,
                              OnRefusal onRefusal, bool dryRun, Prompter& prompter, Language lang);

// True when the set's chart holds an account.
bool chartExists(store::Connection& conn);

// "ekaccount.inf": rewritten with the file's name only when it exists already.
void noteImportedFile(const QString& dataFolder, const QString& path);

} // namespace kolbrix::merge
