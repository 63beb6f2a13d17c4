// Moving a set between the engines and backing up a set on a server, on a set with 100 000
// journal rows and the test server named in KOLBRIX_TEST_PG (skipped without one).
//
// BM_MoveToServer: "sets move --to-server" (snapshot, tables, rows, counts and the trial
// balance on both sides, one transaction). BM_ServerBackup: a checked backup of the set on
// the server into a database file. BM_MoveToFile: "sets move --to-file" with its proof.

#include "BenchSets.h"

#include "core/Prompter.h"
#include "sets/Backup.h"
#include "sets/SetMove.h"
#include "store/ActiveSet.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace kolbrix;

namespace
{

constexpr int kRows = 100000;

using bench::workFolder;
using bench::YesPrompter;

QString sourceSet()
{
    static const QString folder = bench::generatedSetFolder(kRows);
    return folder;
}

// An empty database on the test server for the run.
QString freshDatabase(const QString& name)
{
    const QString server = qEnvironmentVariable("KOLBRIX_TEST_PG");
    auto admin = store::Connection::openPostgres(server);
    QSqlQuery q(admin->db());
    q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    q.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(name));
    return server + QStringLiteral(" dbname=") + name;
}

// An installation, the set moved onto the server once, for the benchmarks that read it.
struct Installed {
    YesPrompter prompter;
    store::Paths paths{QDir(workFolder()).filePath(QStringLiteral("server-install"))};
    std::unique_ptr<store::ActiveSet> set;
    Installed()
    {
        QDir(paths.root()).removeRecursively();
        paths.makeFolders();
        set = std::make_unique<store::ActiveSet>(paths, prompter, Language::DK);
        set->start(false);
    }
};

void BM_MoveToServer(benchmark::State& state)
{
    if (qEnvironmentVariable("KOLBRIX_TEST_PG").isEmpty()) {
        state.SkipWithError("KOLBRIX_TEST_PG is not set");
        return;
    }
    const QString src = sourceSet();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Installed install;
        const QString server = freshDatabase(QStringLiteral("kolbrix_bench_move"));
        state.ResumeTiming();
        const sets::MoveResult r =
            sets::moveToServer(*install.set, src, QStringLiteral("Flyttet%1").arg(++n), server);
        state.counters["rows"] = double(r.proof.sourceRows.value(QStringLiteral("Bogtab")));
    }
}
BENCHMARK(BM_MoveToServer)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ServerBackupAndMoveToFile(benchmark::State& state)
{
    if (qEnvironmentVariable("KOLBRIX_TEST_PG").isEmpty()) {
        state.SkipWithError("KOLBRIX_TEST_PG is not set");
        return;
    }
    Installed install;
    const QString server = freshDatabase(QStringLiteral("kolbrix_bench_backup"));
    const sets::MoveResult up =
        sets::moveToServer(*install.set, sourceSet(), QStringLiteral("Server"), server);
    auto conn = store::setdb::open(up.folder, store::setdb::Access::ReadOnly);
    const QString backup = QDir(workFolder()).filePath(QStringLiteral("server-backup"));
    const QString file = QDir(workFolder()).filePath(QStringLiteral("server-to-file"));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(backup).removeRecursively();
        QDir(file).removeRecursively();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const sets::BackupResult r = sets::copySetFolder(install.paths, *conn, up.folder, backup,
                                                         sets::CopyTarget::NewBackup);
        state.counters["backup_ms"] = double(t.restart());
        state.counters["MB"] = double(r.bytes) / (1024.0 * 1024.0);
        sets::moveToFile(*install.set, up.folder, file);
        state.counters["to_file_ms"] = double(t.elapsed());
    }
}
BENCHMARK(BM_ServerBackupAndMoveToFile)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
