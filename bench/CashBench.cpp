// Posting the cash journal: 10 000 expense lines with VAT, each paid from the bank to a
// cost account, posted as one "Bogfør alle" run. Beside it, in the same run, the bare cost of
// the same journal rows: one prepared SQLite insert per row, one transaction per line, into a
// copy of the same set taken before the run (same WAL and synchronous=FULL). Reports lines
// per second of wall time for both, their ratio, and the holdings afterwards.

#include "cash/CashEntry.h"
#include "cash/CashLine.h"
#include "cash/CashPosting.h"
#include "core/Prompter.h"
#include "ledger/PeriodCalculation.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/SetDatabase.h"
#include "store/StandardSetContent.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace kolbrix;
using namespace kolbrix::store;

namespace
{

// "Bogfør alle" asks once; the run answers yes and says nothing else.
class YesPrompter : public Prompter
{
public:
    // Any message that is not a yes/no question is printed to stderr, so an unexpected warning
    // during the timed run is still visible.
    Answer ask(const QString&, const QString& text, MessageIcon, Buttons buttons) override
    {
        if (buttons != Buttons::YesNo)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

// The standard set with `lines` saved expense lines of 125,00 (100,00 net, 25,00 VAT).
std::unique_ptr<Connection> journalOf(const QString& folder, int lines)
{
    // The new set gets fresh counters and the standard rows before any cash line is saved into it.
    setdb::create(folder, [](Connection& conn) {
        Counters(conn).create(Counters::resetValues());
        seedStandardSetRows(conn);
    });
    auto conn = setdb::open(folder);
    // All the lines are saved in one transaction, committed before the connection is handed back.
    Transaction tx(*conn);
    // One line object is reused; only the date, voucher and posting number change on each pass.
    cash::CashLine l;
    l.kind = cash::Kind::Expense;
    l.toNo = 1410;
    l.toName = QStringLiteral("Annoncer og reklame");
    l.fromNo = 5720;
    l.fromName = QStringLiteral("Bank");
    l.gross = Amount(125, 0);
    l.net = Amount(100, 0);
    l.vat = Amount(25, 0);
    l.vatFree = QStringLiteral("Nej");
    l.text = QStringLiteral("Annonce");
    l.caseName = QStringLiteral("Kampagne");
    for (int i = 0; i < lines; ++i) {
        l.date = QDate(2026, 1, 1).addDays(i % 365);
        l.voucher = QString::number(i + 1);
        l.postingNo = i + 1;
        cash::insertLine(*conn, l);
    }
    tx.commit();
    return conn;
}

// The posted lines' rows written bare into the copy: one prepared statement, one
// transaction per line, as the posting does. Seconds of wall time, negative on failure.
double bareSeconds(const QString& file, const std::vector<cash::PostedLine>& posted)
{
    // Opens the copy taken before posting, so these rows land in a set that holds the same data
    // the posting started from.
    auto conn = Connection::openSqlite(file, Connection::Mode::OpenExisting);
    QSqlQuery q(conn->db());
    q.prepare(QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Bdato, Infonr, "
                             "Bogpostnr, Posteringsnr, Art, Bdebet, BdebetA, Bkredit, BkreditA, "
                             "BdebetNetto, BkreditNetto, Div3, Nr, Infotekst, Sag, Medtag, "
                             "Hovedoverskrift, Div2) VALUES (:nr, :navn, :dato, :info, :run, "
                             ":post, '', :d, :da, :k, :ka, :nd, :nk, :div3, :nrn, :tekst, :sag, "
                             "0, 0, 1)"));
    // An absent amount is bound as SQL null rather than zero.
    auto opt = [](const std::optional<Amount>& a) {
        return a ? QVariant(a->toDouble()) : QVariant();
    };
    // The timer starts after prepare, so only the binds, inserts and commits are counted.
    QElapsedTimer timer;
    timer.start();
    for (const cash::PostedLine& p : posted) {
        // The date journalOf gave the line.
        const QString date =
            QDate(2026, 1, 1).addDays((p.voucher.toInt() - 1) % 365).toString(Qt::ISODate);
        // Each posted line gets its own begin and commit, the same transaction grain as the
        // posting itself.
        conn->begin();
        for (const cash::WrittenRow& w : p.rows) {
            // Rows the posting did not store are left out, so both runs write the same number of
            // rows.
            if (!w.row.stored)
                continue;
            const bool debit = w.row.side == ledger::Side::Debit;
            const QVariant amount(w.row.amount.toDouble());
            // The text amount uses a comma as the decimal mark, so 100.0 is written as "100,00".
            const QString text =
                QString::number(w.row.amount.toDouble(), 'f', 2).replace(u'.', u',');
            q.bindValue(QStringLiteral(":nr"), w.row.account);
            // The name is indented by nine spaces, as the generated sets write it.
            q.bindValue(QStringLiteral(":navn"), QString(9, u' ') + w.row.name);
            q.bindValue(QStringLiteral(":dato"), date);
            q.bindValue(QStringLiteral(":info"), QStringLiteral("Bil.") + p.voucher);
            q.bindValue(QStringLiteral(":run"), w.runNumber);
            q.bindValue(QStringLiteral(":post"),
                        w.row.postingNo ? QVariant(*w.row.postingNo) : QVariant());
            q.bindValue(QStringLiteral(":d"), debit ? amount : QVariant());
            q.bindValue(QStringLiteral(":da"), debit ? QVariant(text) : QVariant());
            q.bindValue(QStringLiteral(":k"), debit ? QVariant() : amount);
            q.bindValue(QStringLiteral(":ka"), debit ? QVariant() : QVariant(text));
            q.bindValue(QStringLiteral(":nd"), opt(w.row.netDebit));
            q.bindValue(QStringLiteral(":nk"), opt(w.row.netCredit));
            q.bindValue(QStringLiteral(":div3"), opt(w.row.netOfLineTo));
            q.bindValue(QStringLiteral(":nrn"), opt(w.row.netOfLineFrom));
            q.bindValue(QStringLiteral(":tekst"), QStringLiteral("Annonce"));
            q.bindValue(QStringLiteral(":sag"), w.row.caseName);
            if (!q.exec())
                return -1;
        }
        conn->commit();
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

// range(0) is the number of lines and range(1) chooses Netto (non-zero) or Brutto (zero).
void BM_PostAllCashLines(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const bool netto = state.range(1) != 0;
    double bank = 0, afterPosting = 0, postSeconds = 0, bare = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        // Building the journal, copying it and loading the IDs all stay outside the measured time.
        state.PauseTiming();
        QTemporaryDir dir;
        auto conn = journalOf(dir.path() + QStringLiteral("/set"), lines);
        const QString copy = dir.path() + QStringLiteral("/bare.sqlite");
        // The copy is taken before posting, so the bare run starts from the same unposted set.
        conn->copyTo(copy);
        std::vector<qint64> ids;
        for (const cash::CashLine& l : cash::loadLines(*conn))
            ids.push_back(l.id);
        YesPrompter yes;
        // The poster is built before timing resumes, so reading the posting setup is not measured.
        cash::CashPoster poster(*conn, cash::PostingSetup::read(*conn, netto), NumberFormat::DK,
                                yes, Language::DK);
        state.ResumeTiming();

        // A separate wall-clock timer covers only the posting call; the bare run is added to its
        // own total further down.
        QElapsedTimer timer;
        timer.start();
        const cash::CashPoster::Outcome out = poster.post(ids);
        postSeconds += double(timer.nsecsElapsed()) / 1e9;

        state.PauseTiming();
        // A line count that differs from the request marks the run as failed but still reports the
        // counters.
        if (out.posted.size() != size_t(lines))
            state.SkipWithError("not every line was posted");
        const cash::PostingSetup setup = cash::PostingSetup::read(*conn, netto);
        const cash::HoldingFigures f = cash::holdingFigures(
            *conn, cash::Holdings::read(*conn, setup), setup, cash::loadLines(*conn));
        // The first holding figure is the one reported as bank_holding.
        bank = f.holdings[0].toDouble();
        afterPosting = f.afterPosting.toDouble();
        // Rows with an empty Art are counted as the journal rows the posting wrote.
        rows = Sql(*conn, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = ''"))
                   .scalar()
                   .toLongLong();
        // The posted set is closed before the bare rows are timed.
        conn.reset();
        const double b = bareSeconds(copy, out.posted);
        if (b < 0)
            state.SkipWithError("the bare rows were not written");
        bare += b;
        state.ResumeTiming();
    }
    // With 10 000 lines, one iteration and 2 s of posting, lines_per_s is 5000. A posting time of
    // 4 s against 1 s bare gives a ratio of 4.
    const double n = double(lines) * double(state.iterations());
    state.counters["lines_per_s"] = n / postSeconds;
    state.counters["bare_lines_per_s"] = n / bare;
    state.counters["ratio_bare_to_posting"] = postSeconds / bare;
    state.counters["rows_written"] = double(rows);
    state.counters["bank_holding"] = bank;
    state.counters["sum_after_posting"] = afterPosting;
}

} // namespace

// range(1): 1 Netto, 0 Brutto.
BENCHMARK(BM_PostAllCashLines)
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char** argv)
{
    // Qt loads its SQL drivers as plugins, which needs an application object to exist before any
    // connection is opened.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
