// The import tool's two loads: 1 000 000 journal rows from a tab-separated file, beside the
// sqlite3 command-line ".import" of the same file into a bare table with the journal's
// indexes on those columns, measured in the same run; and 10 000 customers, each made as
// the register makes it. Reports rows per second, the seconds of each, and the ratio.

#include "core/Prompter.h"
#include "core/Session.h"
#include "dataferry/Import.h"
#include "dataferry/TextFile.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"
#include "store/StandardSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace kolbrix;
using namespace kolbrix::dataferry;

namespace
{

// Prints every message to stderr and answers No, so an import that wants to ask stops instead of
// going on.
class SilentPrompter : public Prompter
{
public:
    Answer ask(const QString&, const QString& text, MessageIcon, Buttons) override
    {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return Answer::No;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

// Operating and balance accounts of the standard chart.
const qint64 kAccounts[] = {1100, 1110, 1150, 1210, 1230, 5610, 5710, 5720, 5730, 5600, 6800};

// Writes six tab-separated columns per row: account, date, voucher, debit, credit and text.
// Returns an empty path when the file cannot be opened.
QString journalFile(const QString& dir, int rows)
{
    const QString file = dir + QStringLiteral("/journal.txt");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    QByteArray chunk;
    const QDate first(2026, 1, 1);
    for (int i = 0; i < rows; ++i) {
        // Rows cycle through the eleven accounts, so row 11 is on 1100 again.
        const qint64 account = kAccounts[i % std::size(kAccounts)];
        // Both rows of a voucher carry the same amount, so every voucher balances.
        const int v = i / 2;
        // For v = 0 the amount is "100,00"; for v = 123 it is 100 + 123 with decimals 23, giving
        // "223,23".
        const QString amount =
            QStringLiteral("%1,%2").arg(100 + v % 9000).arg(v % 100, 2, 10, QLatin1Char('0'));
        const bool debit = i % 2 == 0;
        // %3 is used twice and is filled by one argument, so the voucher and the text share the
        // number: row 0 is on 1100, dated 2026-01-01, Bil. 1, debit 100,00, text Åbningspost 1.
        chunk += QStringLiteral("%1\t%2\tBil. %3\t%4\t%5\tÅbningspost %3\n")
                     .arg(account)
                     .arg(first.addDays(i % 365).toString(Qt::ISODate))
                     .arg(i / 2 + 1)
                     .arg(debit ? amount : QString(), debit ? QString() : amount)
                     .toUtf8();
        // Output is flushed once the buffer passes 1 MiB, so memory stays bounded no matter how
        // many rows are written.
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    // Writes whatever is left after the last full buffer.
    f.write(chunk);
    return file;
}

// The sqlite3 command line's own import of the file into a bare table with the journal's
// indexes over these columns; seconds, or a negative number when sqlite3 is missing.
double sqliteImportSeconds(const QString& dir, const QString& file)
{
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    // A missing sqlite3 returns -1, and the caller then reports a ratio of 0.
    if (sqlite.isEmpty())
        return -1;
    const QString db = dir + QStringLiteral("/bare.sqlite");
    // Removing the old database makes every call import into an empty table with freshly built
    // indexes.
    QFile::remove(db);
    // The bare table has the same WAL and FULL synchronous settings and the same index names and
    // columns as the journal, so both loads maintain comparable indexes.
    const QString script =
        QStringLiteral(
            "PRAGMA journal_mode=WAL;\n"
            "PRAGMA synchronous=FULL;\n"
            "CREATE TABLE Bogtab (Kontonummer INTEGER, Bdato TEXT, Infonr TEXT, Bdebet REAL, "
            "Bkredit "
            "REAL, Infotekst TEXT);\n"
            "CREATE INDEX BogfoerTabIndex1 ON Bogtab (Kontonummer, Bdato, Infonr);\n"
            "CREATE INDEX IndeksInfoNr ON Bogtab (Infonr);\n"
            "CREATE INDEX IndeksPeriodeSum ON Bogtab (Kontonummer, Bdato, Bdebet, Bkredit);\n"
            "CREATE INDEX IndeksKortDato ON Bogtab (Kontonummer, Bdato);\n"
            "CREATE INDEX IndeksDato ON Bogtab (Bdato);\n"
            ".mode tabs\n"
            ".import '%1' Bogtab\n")
            .arg(file);
    // The timer includes starting the sqlite3 process, just as the import's time includes loading
    // the file.
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.start(sqlite, {db});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    // -1 waits with no time limit, because a million-row import can take longer than the default
    // timeout.
    p.waitForFinished(-1);
    const double seconds = timer.nsecsElapsed() / 1e9;
    // A failing sqlite3 only prints its error here; the time is still returned.
    if (p.exitCode() != 0)
        std::fprintf(stderr, "sqlite3: %s\n", p.readAllStandardError().constData());
    return seconds;
}

std::unique_ptr<store::Connection> freshSet(const QString& folder)
{
    store::standardset::create(folder);
    return store::setdb::open(folder);
}

void BM_ImportJournal(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QTemporaryDir dir;
    // The file is written once before the loop, so generating it is never timed.
    const QString file = journalFile(dir.path(), rows);
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = dir.path() + QStringLiteral("/set");
        // Each pass deletes the previous set, so every import starts from a fresh standard set.
        QDir(folder).removeRecursively();
        auto conn = freshSet(folder);
        store::Paths paths(dir.path() + QStringLiteral("/Kolbrix"));
        Session session;
        SilentPrompter prompter;
        ImportOptions o;
        o.kind = Kind::Journal;
        // The six entries that are set point, in order, at the file's six columns written by
        // journalFile.
        o.columns.assign(27, 0);
        o.columns[0] = 1;  // Kontonummer
        o.columns[2] = 2;  // Bdato
        o.columns[3] = 3;  // Infonr
        o.columns[9] = 4;  // Bdebet
        o.columns[10] = 5; // Bkredit
        o.columns[15] = 6; // Infotekst
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        QString error;
        // Reading and splitting the file is timed together with the import itself.
        const std::optional<LoadedFile> loaded = loadTextFile(file, &error);
        const ImportResult r =
            importRecords(*conn, paths, session, prompter, recordsFromLines(loaded->lines, 1), o);
        const double ours = timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        // Up to five refusal lines are printed before the run is marked failed and the loop ends.
        if (r.imported != rows) {
            for (const QString& line : refusalLines(r, Language::DK, 5))
                std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
            state.SkipWithError("not every row was imported");
            break;
        }

        // The set is closed before sqlite3 runs, so the two loads are not open at the same time.
        conn.reset();
        const double bare = sqliteImportSeconds(dir.path(), file);
        state.counters["import_s"] = ours;
        state.counters["sqlite3_s"] = bare;
        // 1 000 000 rows in 20 s against 5 s for sqlite3 gives a ratio of 4 and 50 000 rows per
        // second.
        state.counters["ratio"] = bare > 0 ? ours / bare : 0;
        state.counters["rows_per_s"] = rows / ours;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportJournal)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ImportCustomers(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QTemporaryDir dir;
    QStringList lines;
    // Row 0 is "Kunde 1 ApS", Vestergade 1, 8000. Street numbers repeat every 200 rows and postal
    // codes every 300, so row 299 has Vestergade 100 and 8299.
    for (int i = 0; i < rows; ++i)
        lines << QStringLiteral(
                     "Kunde %1 ApS\tKunde %1\tVestergade %2\t%3\tAarhus C\t14 dage netto")
                     .arg(i + 1)
                     .arg(i % 200 + 1)
                     .arg(8000 + i % 300);
    // The records are built once and reused unchanged, so only importRecords is timed.
    const std::vector<Record> records = recordsFromLines(lines, 1);
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = dir.path() + QStringLiteral("/set");
        QDir(folder).removeRecursively();
        auto conn = freshSet(folder);
        store::Paths paths(dir.path() + QStringLiteral("/Kolbrix"));
        Session session;
        SilentPrompter prompter;
        ImportOptions o;
        o.kind = Kind::Customers;
        // The customer mapping has 24 entries; the six that are set point at the six tab-separated
        // columns of each line.
        o.columns.assign(24, 0);
        o.columns[0] = 1;  // Firma/Navn
        o.columns[1] = 2;  // Kontonummer/Navn
        o.columns[7] = 3;  // Adresse
        o.columns[8] = 4;  // Postnr.
        o.columns[9] = 5;  // By
        o.columns[14] = 6; // Betalingsbet.
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const ImportResult r = importRecords(*conn, paths, session, prompter, records, o);
        // Only the elapsed seconds are reported; a count other than `rows` marks the run as
        // failed.
        state.counters["import_s"] = timer.nsecsElapsed() / 1e9;
        if (r.imported != rows)
            state.SkipWithError("not every customer was imported");
    }
}
BENCHMARK(BM_ImportCustomers)->Arg(10'000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // The application object must exist before any set is opened, because Qt loads its SQL drivers
    // as plugins.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
