// Posting the cash journal: 10 000 expense lines with VAT, each paid from the bank to a
// cost account, posted as one "Bogfør alle" run. Reports lines per second and the holdings
// afterwards.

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
    setdb::create(folder, [](Connection& conn) {
        Counters(conn).create(Counters::resetValues());
        seedStandardSetRows(conn);
    });
    auto conn = setdb::open(folder);
    Transaction tx(*conn);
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

void BM_PostAllCashLines(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const bool netto = state.range(1) != 0;
    double bank = 0, afterPosting = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto conn = journalOf(dir.path(), lines);
        std::vector<qint64> ids;
        for (const cash::CashLine& l : cash::loadLines(*conn))
            ids.push_back(l.id);
        YesPrompter yes;
        cash::CashPoster poster(*conn, cash::PostingSetup::read(*conn, netto), NumberFormat::DK,
                                yes, Language::DK);
        state.ResumeTiming();

        const cash::CashPoster::Outcome out = poster.post(ids);

        state.PauseTiming();
        if (out.posted.size() != size_t(lines))
            state.SkipWithError("not every line was posted");
        const cash::PostingSetup setup = cash::PostingSetup::read(*conn, netto);
        const cash::HoldingFigures f = cash::holdingFigures(
            *conn, cash::Holdings::read(*conn, setup), setup, cash::loadLines(*conn));
        bank = f.holdings[0].toDouble();
        afterPosting = f.afterPosting.toDouble();
        rows = Sql(*conn, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = ''"))
                   .scalar()
                   .toLongLong();
        conn.reset();
        state.ResumeTiming();
    }
    state.counters["lines_per_s"] =
        benchmark::Counter(double(lines) * double(state.iterations()), benchmark::Counter::kIsRate);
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
    ->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
