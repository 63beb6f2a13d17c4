// Writing the SAF-T file of a year of 1 000 000 journal rows: the file is streamed from a
// forward-only read, so time grows with the rows and memory does not (target: under 30 s
// and 200 MB).

#include "BenchSets.h"
#include "merge/SaftExport.h"
#include "store/Connection.h"
#include "store/SetDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>

using namespace kolbrix;

namespace
{

// KOLBRIX_BENCH_DIR if set, else kolbrix-bench in the temporary folder, created if missing.
QString benchFolder()
{
    const QString env = qEnvironmentVariable("KOLBRIX_BENCH_DIR");
    const QString dir = env.isEmpty() ? QDir::tempPath() + QStringLiteral("/kolbrix-bench") : env;
    QDir().mkpath(dir);
    return dir;
}

void BM_SaftYear(benchmark::State& state)
{
    // Generating the set and completing its indexes happen outside the loop and are not timed.
    auto conn = bench::generatedSet(benchFolder(), int(state.range(0)));
    store::setdb::completeIndexes(*conn);
    const QString path = benchFolder() + QStringLiteral("/saft-bench.xml");
    // Any file left over from an earlier run is removed first.
    QFile::remove(path);
    merge::SaftRequest request;
    request.from = QDate(2026, 1, 1);
    request.to = QDate(2026, 12, 31);
    request.softwareVersion = QStringLiteral("bench");
    merge::SaftSummary summary;
    qint64 bytes = 0;
    // Only writeSaft is timed; reading the size and removing the file run paused.
    for (auto _ : state) {
        summary = merge::writeSaft(*conn, request, path);
        state.PauseTiming();
        bytes = QFileInfo(path).size();
        QFile::remove(path);
        state.ResumeTiming();
    }
    // The counters come from the last iteration's summary and file; peak_MB is taken after the
    // loop.
    state.counters["lines"] = double(summary.lines);
    state.counters["vouchers"] = double(summary.transactions);
    state.counters["file_MB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = bench::peakMemoryMb();
}

} // namespace

// 100 000 and 1 000 000 rows, one iteration each.
BENCHMARK(BM_SaftYear)->Arg(100000)->Arg(1000000)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
