// Backups and the year-end reset of a set with 1 000 000 journal rows.
//
// BM_Backup writes a whole checked backup (the database through the engine, the full
// integrity check, the other files, write beside and rename); BM_SqliteCliBackup is
// `sqlite3 SRC ".backup DST"` on the same file in the same run, the yardstick for it.
// BM_PartlyReset resets a fresh copy of the set each time, its dated backup included.

#include "BenchSets.h"

#include "core/Prompter.h"
#include "sets/Backup.h"
#include "sets/YearEnd.h"
#include "store/ActiveSet.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

using namespace kolbrix;

namespace
{

constexpr int kRows = 1000000;

using bench::workFolder;
using bench::YesPrompter;

QString sourceSet()
{
    static const QString folder = bench::generatedSetFolder(kRows);
    return folder;
}

void BM_Backup(benchmark::State& state)
{
    const QString src = sourceSet();
    auto conn = store::setdb::open(src);
    const QString target = QDir(workFolder()).filePath(QStringLiteral("backup"));
    store::Paths paths(QDir(workFolder()).filePath(QStringLiteral("backup-install")));
    paths.makeFolders();
    for (auto _ : state) {
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
        const sets::BackupResult r =
            sets::copySetFolder(paths, *conn, src, target, sets::CopyTarget::NewBackup);
        state.counters["MB"] = double(r.bytes) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SqliteCliBackup(benchmark::State& state)
{
    const QString db = store::setdb::databaseFile(sourceSet());
    const QString target = QDir(workFolder()).filePath(QStringLiteral("cli-backup.sqlite"));
    for (auto _ : state) {
        QFile::remove(target);
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {db, QStringLiteral(".backup '%1'").arg(target)});
        if (!p.waitForFinished(600000) || p.exitCode() != 0)
            state.SkipWithError("sqlite3 .backup failed");
    }
}
BENCHMARK(BM_SqliteCliBackup)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PartlyReset(benchmark::State& state)
{
    const QString src = sourceSet();
    const QString root = QDir(workFolder()).filePath(QStringLiteral("install"));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(root).removeRecursively();
        store::Paths paths(root);
        paths.makeFolders();
        {
            auto conn = store::setdb::open(src);
            // The empty folder makeFolders left is where the set goes.
            QDir(paths.standardSet()).removeRecursively();
            sets::copySetFolder(paths, *conn, src, paths.standardSet(), sets::CopyTarget::NewSet);
        }
        YesPrompter prompter;
        store::ActiveSet set(paths, prompter, Language::DK);
        set.start(false);
        state.ResumeTiming();
        sets::ResetOptions options;
        options.kind = sets::ResetKind::Partly;
        sets::resetSet(set, options, QDate(2027, 1, 4));
    }
}
BENCHMARK(BM_PartlyReset)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
