#pragma once

#include "core/Session.h"
#include "dataferry/TextFile.h"

#include <QString>
#include <QStringList>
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

namespace kolbrix::dataferry
{

enum class Kind { Stock, Chart, Customers, Suppliers, Journal };
// "stock", "chart", "customers", "suppliers", "journal"; nothing for another word.
std::optional<Kind> kindFromWord(const QString& word);

// The target fields of a kind in the order of the column map, by their labels. The journal
// has the 15 fields of its first page and the 12 of its second.
QStringList targetLabels(Kind kind);

// What to do with the records that cannot be read.
enum class BadRecords {
    Ask,  // ask the user whether to import the rest (the window)
    Stop, // import nothing
    GoOn, // import the rest (--skip-bad)
};

struct ImportOptions {
    Kind kind = Kind::Stock;
    // For each target, the 1-based field of a record that feeds it; 0 (or a target beyond
    // the list) is not imported.
    std::vector<int> columns;
    int priceDivisor = 1; // stock purchase prices: 1, 10 or 100
    BadRecords badRecords = BadRecords::Ask;
};

struct Refusal {
    int line = 0;
    QString reason;
};

struct ImportResult {
    int read = 0;
    int imported = 0; // records stored (0 when the import stopped)
    std::vector<Refusal> refused;
    bool stopped = false; // records were refused and nothing was stored
};

// Imports the records in one transaction: every record is made by the same code as a
// record typed into the program (the register's save, the chart's own changes, the stock
// save, the posting-row writer), and numbers are drawn inside the transaction. A record
// that cannot be read is passed over and reported with its line; when some are, the rest
// are stored or nothing, as `badRecords` says. Store errors are thrown with nothing stored.
ImportResult importRecords(store::Connection& conn, const store::Paths& paths,
                           const Session& session, Prompter& prompter,
                           const std::vector<Record>& records, const ImportOptions& options);

// "Linie 7: ..." lines of the refusals, in the session's language.
QStringList refusalLines(const ImportResult& result, Language lang);
// The same, a screenful at most: the first `atMost` lines and "… (+n)" for the rest.
QStringList refusalLines(const ImportResult& result, Language lang, int atMost);

} // namespace kolbrix::dataferry
