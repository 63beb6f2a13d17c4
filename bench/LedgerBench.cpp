// The period computation ("Beregn") over a generated set, beside the bare SQL aggregate
// over the same period for scale: in this process along either index, and the plain
// statement as the sqlite3 command line runs it on the same file (its own plan, its own
// start and reads), which is the baseline "Beregn" is held to.

#include "BenchSets.h"
#include "ledger/PeriodCalculation.h"
#include "store/Connection.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

using namespace kolbrix;
using namespace kolbrix::store;

namespace
{

QString benchFolder()
{
    const QString env = qEnvironmentVariable("KOLBRIX_BENCH_DIR");
    const QString dir = env.isEmpty() ? QDir::tempPath() + QStringLiteral("/kolbrix-bench") : env;
    QDir().mkpath(dir);
    return dir;
}

// Closed before the application object goes, at the end of main.
std::map<int, std::unique_ptr<Connection>>& openSets()
{
    static std::map<int, std::unique_ptr<Connection>> sets;
    return sets;
}

Connection& setOf(int postings)
{
    auto& conn = openSets()[postings];
    if (!conn)
        conn = bench::generatedSet(benchFolder(), postings);
    return *conn;
}

// Seven months of the year: about 58 % of the rows carry the period flag.
const QDate kFrom(2026, 1, 1);
const QDate kTo(2026, 7, 31);

void BM_BeregnAgain(benchmark::State& state)
{
    Connection& conn = setOf(int(state.range(0)));
    ledger::PeriodCalculation calc(conn, NumberFormat::DK);
    calc.run(kFrom, kTo); // the period is set; what follows is "Beregn" once more
    for (auto _ : state)
        calc.run(kFrom, kTo);
    state.counters["peak_MB"] = bench::peakMemoryMb();
}

void BM_BeregnNewPeriod(benchmark::State& state)
{
    Connection& conn = setOf(int(state.range(0)));
    ledger::PeriodCalculation calc(conn, NumberFormat::DK);
    qint64 flagged = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Sql(conn, QStringLiteral("UPDATE Bogtab SET Medtag = 0 WHERE Medtag = 1")).exec();
        state.ResumeTiming();
        calc.run(kFrom, kTo);
        state.PauseTiming();
        flagged = Sql(conn, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Medtag = 1"))
                      .scalar()
                      .toLongLong();
        state.ResumeTiming();
    }
    state.counters["rows_flagged"] = double(flagged);
    state.counters["peak_MB"] = bench::peakMemoryMb();
}

// The statement a hand-written report would run: with the date index of the journal's
// own indexes, and with the covering index the computation reads.
void bareAggregate(benchmark::State& state, const char* index)
{
    Connection& conn = setOf(int(state.range(0)));
    for (auto _ : state) {
        Sql q(conn, QStringLiteral("SELECT Kontonummer, SUM(Bdebet), SUM(Bkredit) FROM Bogtab "
                                   "INDEXED BY Bogtab_%1 WHERE Bdato >= :a AND Bdato <= :b "
                                   "GROUP BY Kontonummer")
                        .arg(QString::fromLatin1(index)));
        q.bind(QStringLiteral(":a"), kFrom.toString(Qt::ISODate))
            .bind(QStringLiteral(":b"), kTo.toString(Qt::ISODate))
            .exec();
        int rows = 0;
        while (q.next())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}

void BM_BareAggregate(benchmark::State& state)
{
    bareAggregate(state, "IndeksOprDato");
}
void BM_BareAggregateCovering(benchmark::State& state)
{
    bareAggregate(state, "IndeksPeriodeSum");
}

void BM_BareAggregateCli(benchmark::State& state)
{
    Connection& conn = setOf(int(state.range(0)));
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite.isEmpty()) {
        state.SkipWithError("sqlite3 is not installed");
        return;
    }
    const QString sql = QStringLiteral("SELECT Kontonummer, SUM(Bdebet), SUM(Bkredit) FROM Bogtab "
                                       "WHERE Bdato >= '%1' AND Bdato <= '%2' GROUP BY "
                                       "Kontonummer;")
                            .arg(kFrom.toString(Qt::ISODate), kTo.toString(Qt::ISODate));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(sqlite, {QStringLiteral("-readonly"), conn.file(), sql});
        p.waitForFinished(-1);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (p.exitCode() != 0)
            state.SkipWithError("sqlite3 failed");
    }
}

} // namespace

BENCHMARK(BM_BareAggregateCli)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_BareAggregate)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareAggregateCovering)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeregnAgain)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeregnNewPeriod)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    openSets().clear();
    return 0;
}
