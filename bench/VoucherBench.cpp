// Vouchers kept inside the set: 10 000 files of 200 KB attached to posted vouchers, one
// transaction each as the windows attach them, and a checked backup of the set that holds
// them (2 GB).
//
// BM_AttachVouchers attaches through the vouchers' own logic (content check, SHA-256, the target
// read again, the link with who and when); BM_BareAttachVouchers writes the same blobs and links
// with plain inserts, one transaction each, into a copy of the same set with the same durability,
// in the same run: the yardstick for it. BM_BackupWithVouchers copies the set with its files
// through the program's backup; BM_SqliteCliBackupWithVouchers is `sqlite3 SRC ".backup DST"` on
// the same file.
//
// Set KOLBRIX_BENCH_FILES to attach fewer files (a quick look); the default is 10 000.

#include "BenchSets.h"

#include "ledger/Vouchers.h"
#include "sets/Backup.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cstring>

using namespace kolbrix;

namespace
{

constexpr int kJournalRows = 30000; // 10 000 vouchers of three rows
constexpr int kFileBytes = 200 * 1024;

int fileCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("KOLBRIX_BENCH_FILES", &ok);
    return ok && n > 0 ? n : 10000;
}

QString workFolder()
{
    const QString dir = qEnvironmentVariable("KOLBRIX_BENCH_DIR",
                                             QDir::tempPath() + QStringLiteral("/kolbrix-bench")) +
                        QStringLiteral("/vouchers");
    QDir().mkpath(dir);
    return dir;
}

// A PDF-looking file of 200 KB whose content is its own (so every file is stored).
QByteArray pdf(int i)
{
    QByteArray b("%PDF-1.4\n% voucher ");
    b += QByteArray::number(i);
    b += '\n';
    QRandomGenerator rng(quint32(i) * 2654435761u + 1);
    const qsizetype head = b.size();
    b.resize(kFileBytes);
    for (qsizetype k = head; k + 4 <= b.size(); k += 4) {
        const quint32 v = rng.generate();
        std::memcpy(b.data() + k, &v, 4);
    }
    return b;
}

// A fresh copy of the generated set under `name` in the work folder.
std::unique_ptr<store::Connection> freshCopy(const store::Paths& paths, const QString& name)
{
    const QString source = QDir(workFolder()).filePath(QStringLiteral("set-%1").arg(kJournalRows));
    {
        auto conn = bench::generatedSet(workFolder(), kJournalRows);
    }
    const QString target = QDir(workFolder()).filePath(name);
    QDir(target).removeRecursively();
    {
        auto conn = store::setdb::open(source);
        sets::copySetFolder(paths, *conn, source, target, sets::CopyTarget::NewSet);
    }
    return store::setdb::open(target);
}

store::Paths installation()
{
    store::Paths paths(QDir(workFolder()).filePath(QStringLiteral("install")));
    paths.makeFolders();
    return paths;
}

void BM_AttachVouchers(benchmark::State& state)
{
    const store::Paths paths = installation();
    auto conn = freshCopy(paths, QStringLiteral("attached"));
    const int n = fileCount();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            state.PauseTiming();
            QByteArray content = pdf(i);
            state.ResumeTiming();
            const ledger::vouchers::VoucherFile file = ledger::vouchers::checkVoucherFile(
                QStringLiteral("bilag-%1.pdf").arg(i + 1), std::move(content));
            ledger::vouchers::Target target;
            target.voucher = QStringLiteral("Bil.%1").arg(i + 1);
            ledger::vouchers::attach(*conn, target, file);
        }
    }
    state.counters["files_per_s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
    // The database with what its write-ahead log still holds.
    state.counters["MB"] =
        double(QFile(conn->file()).size() + QFile(conn->file() + QStringLiteral("-wal")).size()) /
        (1024.0 * 1024.0);
    state.counters["peak_MB"] = bench::peakMemoryMb();
}
BENCHMARK(BM_AttachVouchers)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_BareAttachVouchers(benchmark::State& state)
{
    const store::Paths paths = installation();
    auto conn = freshCopy(paths, QStringLiteral("bare"));
    store::Sql(*conn,
               QStringLiteral("CREATE TABLE BareFil (Sha256 TEXT PRIMARY KEY, Indhold BLOB)"))
        .exec();
    store::Sql(*conn, QStringLiteral("CREATE TABLE BareLink (Id INTEGER PRIMARY KEY, Infonr TEXT, "
                                     "Filnavn TEXT, Sha256 TEXT, Tid TEXT)"))
        .exec();
    const int n = fileCount();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            state.PauseTiming();
            const QByteArray content = pdf(i);
            state.ResumeTiming();
            const QString sha = QString::fromLatin1(
                QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
            store::Transaction tx(*conn);
            store::Sql(*conn, QStringLiteral("INSERT INTO BareFil VALUES (:s, :c)"))
                .bind(QStringLiteral(":s"), sha)
                .bind(QStringLiteral(":c"), content)
                .exec();
            store::Sql(*conn, QStringLiteral("INSERT INTO BareLink (Infonr, Filnavn, Sha256, Tid) "
                                             "VALUES (:i, :f, :s, :t)"))
                .bind(QStringLiteral(":i"), QStringLiteral("Bil.%1").arg(i + 1))
                .bind(QStringLiteral(":f"), QStringLiteral("bilag-%1.pdf").arg(i + 1))
                .bind(QStringLiteral(":s"), sha)
                .bind(QStringLiteral(":t"), QStringLiteral("2026-12-13T12:00:00Z"))
                .exec();
            tx.commit();
        }
    }
    state.counters["files_per_s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareAttachVouchers)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_BackupWithVouchers(benchmark::State& state)
{
    const store::Paths paths = installation();
    const QString source = QDir(workFolder()).filePath(QStringLiteral("attached"));
    auto conn = store::setdb::open(source);
    const QString target = QDir(workFolder()).filePath(QStringLiteral("backup"));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
        const sets::BackupResult r =
            sets::copySetFolder(paths, *conn, source, target, sets::CopyTarget::NewBackup);
        state.counters["MB"] = double(r.bytes) / (1024.0 * 1024.0);
    }
    state.counters["peak_MB"] = bench::peakMemoryMb();
}
BENCHMARK(BM_BackupWithVouchers)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_SqliteCliBackupWithVouchers(benchmark::State& state)
{
    const QString db =
        store::setdb::databaseFile(QDir(workFolder()).filePath(QStringLiteral("attached")));
    const QString target = QDir(workFolder()).filePath(QStringLiteral("cli-backup.sqlite"));
    for (auto _ : state) {
        QFile::remove(target);
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {db, QStringLiteral(".backup '%1'").arg(target)});
        if (!p.waitForFinished(1800000) || p.exitCode() != 0)
            state.SkipWithError("sqlite3 .backup failed");
    }
    QFile::remove(target);
}
BENCHMARK(BM_SqliteCliBackupWithVouchers)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
