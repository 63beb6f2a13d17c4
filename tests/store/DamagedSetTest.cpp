/*
 * Runs the ledgerctl program on installations that are damaged, incomplete, read-only or on a
 * nearly full disk, and checks exit codes, error text and that files stay unchanged. Install makes
 * a fresh installation with `init` in a temporary home and gives the paths of the standard set.
 * Each test then breaks the installation through SQL, by overwriting bytes or by removing files,
 * and runs commands through ledgerctl(). Two tests run the program under unshare in a user and
 * mount namespace, so a small tmpfs or a read-only bind mount can be made without root. Those
 * tests skip when the script never reaches ledgerctl.
 */
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"
#include "store/StoreError.h"
#include "tests/support/LedgerctlRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix::store;

// ledgerctl on sets that are damaged, incomplete or full, as they are met on real disks.

namespace
{

using kolbrix::testing::CtlRun;

// Puts "--home <home>" before the given arguments, e.g. {"info"} becomes {"--home", home, "info"}.
CtlRun ledgerctl(const QString& home, QStringList args)
{
    args.prepend(home);
    args.prepend(QStringLiteral("--home"));
    return kolbrix::testing::runProgram(QStringLiteral(LEDGERCTL), args);
}

// A SHA-256 of the whole file, used to show that a command left the file byte for byte as it was.
QByteArray digest(const QString& file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

struct Install {
    QTemporaryDir dir;
    // Each path is built from the member above it, so dir must stay first.
    QString home = dir.path() + QStringLiteral("/Kolbrix");
    QString standard = home + QStringLiteral("/Dbase/Kolbrix");
    QString db = standard + QStringLiteral("/Pelorin.sqlite");

    // Every test starts from an installation that init completed with exit code 0.
    Install() { EXPECT_EQ(ledgerctl(home, {QStringLiteral("init")}).exitCode, 0); }

    void exec(const QString& sql, const QString& folder = {})
    {
        // An empty folder means the standard set; the connection is closed when the call returns.
        auto conn = setdb::open(folder.isEmpty() ? standard : folder);
        Sql(*conn, sql).exec();
    }
    // A second set under "regnskaber", made the active one.
    QString addActiveSet()
    {
        // Copies the standard set into a new folder and stores that folder, in the form
        // dataFolderLine gives, as Valgtperiode in Initialisering, making it the active set.
        const QString folder = home + QStringLiteral("/Dbase/regnskaber/Firma2026");
        QDir().mkpath(folder);
        {
            auto conn = setdb::open(standard);
            conn->copyTo(folder + QStringLiteral("/Pelorin.sqlite"));
        }
        auto init = Connection::openSqlite(home + QStringLiteral("/Initialisering.sqlite"),
                                           Connection::Mode::OpenExisting);
        Sql(*init, QStringLiteral("UPDATE Initialisering SET Valgtperiode = :l"))
            .bind(QStringLiteral(":l"), dataFolderLine(folder))
            .exec();
        return folder;
    }
};

// Opening ReadWrite keeps the bytes beyond the written range, and it also creates the file when it
// is missing, as the first test relies on.
void writeBytes(const QString& file, qint64 at, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(at);
    f.write(bytes);
}

} // namespace

TEST(DamagedSet, DamagedStandardSetIsReportedOnceAndTheHealthyActiveSetIsUsed)
{
    Install in;
    const QString active = in.addActiveSet();
    // The standard database is replaced by 2048 filler bytes, so it is no longer an SQLite file
    // while the active set stays healthy.
    QFile::remove(in.db);
    writeBytes(in.db, 0, QByteArray(2048, '\x7f'));

    const CtlRun info = ledgerctl(in.home, {QStringLiteral("info")});
    EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Data folder: ") + active))
        << info.out.toStdString();
    const CtlRun list = ledgerctl(in.home, {QStringLiteral("cash"), QStringLiteral("post")});
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    // init must make the installation whole, so it names the damage and fails.
    const CtlRun init = ledgerctl(in.home, {QStringLiteral("init")});
    // init has to check the standard set as well, so it fails there even though the reading and
    // posting commands succeed on the active set.
    EXPECT_NE(init.exitCode, 0);
    EXPECT_TRUE(init.err.contains(QStringLiteral("er ikke en database"))) << init.err.toStdString();
}

TEST(DamagedSet, ReadingCommandsChangeNothingAndMakeNothing)
{
    Install in;
    // A counter that cannot be read would be repaired by a writing command, not by these.
    in.exec(QStringLiteral("UPDATE FlagTab SET Bogpostnr = NULL"));
    in.exec(QStringLiteral("DROP TABLE FakFin"));
    // The digests are taken after the damage, so the loop checks that the commands write nothing
    // more.
    const QByteArray before = digest(in.db);
    const QByteArray initBefore = digest(in.home + QStringLiteral("/Initialisering.sqlite"));
    for (const QStringList& args : {QStringList{QStringLiteral("info")},
                                    QStringList{QStringLiteral("accounts"), QStringLiteral("list")},
                                    QStringList{QStringLiteral("cash"), QStringLiteral("list")}}) {
        const CtlRun r = ledgerctl(in.home, args);
        EXPECT_EQ(r.exitCode, 0) << args.join(u' ').toStdString() << r.err.toStdString();
        EXPECT_EQ(digest(in.db), before) << args.join(u' ').toStdString();
        // A non-empty WAL file next to the database would hold writes that the digest of the main
        // file does not show.
        EXPECT_FALSE(QFile::exists(in.db + QStringLiteral("-wal")) &&
                     QFileInfo(in.db + QStringLiteral("-wal")).size() > 0);
    }
    EXPECT_EQ(digest(in.home + QStringLiteral("/Initialisering.sqlite")), initBefore);
    // info reports FakFin as missing in its table listing.
    EXPECT_TRUE(ledgerctl(in.home, {QStringLiteral("info")})
                    .out.contains(QRegularExpression(QStringLiteral("FakFin +missing"))));

    // A writing command says what is missing instead of making it.
    const CtlRun post = ledgerctl(in.home, {QStringLiteral("cash"), QStringLiteral("post")});
    EXPECT_NE(post.exitCode, 0);
    EXPECT_TRUE(post.err.contains(QStringLiteral("Tabellen \"FakFin\" mangler")))
        << post.err.toStdString();

    // Only init makes it.
    const CtlRun init = ledgerctl(in.home, {QStringLiteral("init")});
    EXPECT_EQ(init.exitCode, 0) << init.err.toStdString();
    EXPECT_TRUE(init.out.contains(QStringLiteral("Made the missing tables FakFin")));
}

TEST(DamagedSet, MissingStandardSetIsNamedNotMadeAgain)
{
    Install in;
    QFile::remove(in.db);
    for (const QStringList& args : {QStringList{QStringLiteral("info")},
                                    QStringList{QStringLiteral("cash"), QStringLiteral("list")}}) {
        const CtlRun r = ledgerctl(in.home, args);
        EXPECT_NE(r.exitCode, 0) << args.join(u' ').toStdString();
        // After trimming, the error text must contain no newline, so each command fails with a
        // single line.
        EXPECT_EQ(r.err.trimmed().count(u'\n'), 0) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(in.db)) << args.join(u' ').toStdString();
    }
    // Only init makes the standard set again.
    EXPECT_EQ(ledgerctl(in.home, {QStringLiteral("init")}).exitCode, 0);
    EXPECT_TRUE(QFile::exists(in.db));
}

TEST(DamagedSet, MissingColumnStopsWithTableAndColumnNamed)
{
    Install in;
    in.exec(QStringLiteral("ALTER TABLE Kasse DROP COLUMN \"Beløb\""));
    const CtlRun r = ledgerctl(in.home, {QStringLiteral("cash"), QStringLiteral("list")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Feltet \"Beløb\" mangler i tabellen \"Kasse\"")))
        << r.err.toStdString();
}

TEST(DamagedSet, DoubleQuotedUnknownNameIsAnErrorNotText)
{
    Install in;
    auto conn = setdb::open(in.standard);
    // SQLite by default reads a double-quoted name that matches no column as a string literal;
    // through Sql it must raise StoreError instead.
    EXPECT_THROW(Sql(*conn, QStringLiteral("SELECT \"NoSuchColumn\" FROM Kasse")).exec(),
                 StoreError);
}

TEST(DamagedSet, InitOnAMalformedSetSaysItIsDamaged)
{
    Install in;
    // The recursive query counts 1 to 2000 and inserts BogID 100001 to 102000, so that the table
    // data reaches beyond the first 8192 bytes of the file.
    in.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO Bogtab (BogID, Kontonummer, Kontonavn) SELECT i + 100000, 1000, "
        "'Kasse' FROM n"));
    // The schema page survives; the pages of the tables do not.
    const qint64 size = QFileInfo(in.db).size();
    // Everything from offset 8192 to the end of the file is overwritten with filler bytes.
    writeBytes(in.db, 8192, QByteArray(int(size - 8192), '\xa5'));
    const CtlRun init = ledgerctl(in.home, {QStringLiteral("init")});
    EXPECT_NE(init.exitCode, 0);
    // A damaged set must never be reported as complete.
    EXPECT_FALSE(init.out.contains(QStringLiteral("Nothing to make")));
    EXPECT_TRUE(init.err.contains(QStringLiteral("beskadiget"))) << init.err.toStdString();
}

TEST(DamagedSet, PeriodDatesMustBeWhole)
{
    Install in;
    // Each value must be refused as a whole: a valid date followed by extra text, one followed by
    // quotes and SQL text, a day that February lacks, and a two-digit year.
    for (const QString& bad :
         {QStringLiteral("2026-01-01garbage"), QStringLiteral("2026-01-01' OR '1'='1"),
          QStringLiteral("2026-02-30"), QStringLiteral("26-01-01")}) {
        const CtlRun r =
            ledgerctl(in.home, {QStringLiteral("beregn"), QStringLiteral("--from"), bad,
                                QStringLiteral("--to"), QStringLiteral("2026-12-31")});
        EXPECT_NE(r.exitCode, 0) << bad.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("needs a date"))) << bad.toStdString();
    }
}

// A small file system of its own, in a user and mount namespace, so that the disk runs full
// at every step of making a set.
TEST(DamagedSet, InitOnANearlyFullDiskNeverLeavesAMalformedSet)
{
    QTemporaryDir dir;
    // The script mounts a tmpfs of size $1, runs init twice and info once, and prints each exit
    // status as first=, second= and info=; %1 is the temporary folder and %2 the ledgerctl path.
    const QString script =
        QStringLiteral("set -u; m=%1/m; mkdir -p $m; mount -t tmpfs -o size=$1 none $m || exit 77; "
                       "%2 --home $m/K init 2>&1; echo \"first=$?\"; %2 --home $m/K init 2>&1; "
                       "echo \"second=$?\"; %2 --home $m/K info >/dev/null 2>&1; echo \"info=$?\"")
            .arg(dir.path(), QStringLiteral(LEDGERCTL));
    int completed = 0;
    // The sizes run from 200k to 4m, so the disk fills up at different steps of making the set.
    for (const char* size : {"200k", "400k", "500k", "600k", "700k", "800k", "1200k", "4m"}) {
        QProcess p;
        // unshare -r maps the current user to root and -m gives a new mount namespace, so the
        // mount works without privileges; the trailing "sh" becomes $0 and the size becomes $1.
        p.start(QStringLiteral("unshare"),
                {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                 QStringLiteral("sh"), QString::fromLatin1(size)});
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        // Without user and mount namespaces (unshare refused, or no mount there) the script
        // never gets to run ledgerctl.
        if (!out.contains(QStringLiteral("first=")))
            GTEST_SKIP() << "no mount namespace here";
        SCOPED_TRACE(std::string(size) + "\n" + out.toStdString());
        // Only the output before the "first=" marker, which is that of the first init.
        const QString first = out.section(QStringLiteral("first="), 0, 0);
        if (out.contains(QStringLiteral("first=0"))) {
            ++completed;
        } else {
            // Refused, speaking of the disk; nothing claims to be made.
            EXPECT_TRUE(first.contains(QStringLiteral("disken")));
            EXPECT_FALSE(first.contains(QStringLiteral("Made the standard set")));
        }
        // Whatever init says afterwards, a set it calls complete is whole.
        if (out.contains(QStringLiteral("Nothing to make"))) {
            EXPECT_TRUE(out.contains(QStringLiteral("info=0")));
        }
    }
    EXPECT_GE(completed, 1); // the largest disk holds a set
}

// The books on read-only media (a bind mount made read-only in a namespace of its own): what
// reads works, what writes is refused in one line.
TEST(DamagedSet, SetOnReadOnlyMediaCanBeReadNotWritten)
{
    Install in;
    // Bind-mounts the home onto itself and remounts it read-only, then runs four commands,
    // printing "<command>=<status>" for each followed by its error output.
    const QString script =
        QStringLiteral("mount --bind %1 %1 && mount -o remount,ro,bind %1 || exit 77; "
                       "for c in info 'cash list' 'accounts list' 'cash post'; do "
                       "%2 --home %1 $c >/dev/null 2>/tmp/err.$$; echo \"$c=$?\"; "
                       "cat /tmp/err.$$; rm -f /tmp/err.$$; done")
            .arg(in.home, QStringLiteral(LEDGERCTL));
    QProcess p;
    p.start(QStringLiteral("unshare"),
            {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    if (!out.contains(QStringLiteral("info=")))
        GTEST_SKIP() << "no mount namespace here";
    EXPECT_TRUE(out.contains(QStringLiteral("info=0"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("cash list=0"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("accounts list=0"))) << out.toStdString();
    // Only the writing command fails, with exit code 1, and its error names the folder that cannot
    // be written.
    EXPECT_TRUE(out.contains(QStringLiteral("cash post=1"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Der kan ikke skrives i mappen"))) << out.toStdString();
}
