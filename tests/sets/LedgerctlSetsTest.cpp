/*
 * Drives the ledgerctl program as a separate process against a fresh installation in a temporary
 * folder, and checks what each command leaves on disk. The fixture runs "init" before every test.
 * It reads set databases directly to count postings and accounts, and it writes postings without
 * the program through post(). Two tests go further and break runs part way. One kills the program
 * at a chosen rename under strace. The other fills a small tmpfs inside a private mount namespace.
 * Each of these skips itself when its tool cannot run here.
 */
#include "ledger/Posting.h"
#include "store/SetDatabase.h"
#include "tests/support/LedgerctlRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace kolbrix;
using kolbrix::testing::CtlRun;

namespace
{

// Every test gets its own temporary directory, so installations never share state across tests.
class LedgerctlSets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        home_ = dir_.filePath(QStringLiteral("home"));
        // home_ is only a path inside the temporary directory; init is what builds the
        // installation there, and every helper below relies on it having succeeded.
        ASSERT_EQ(ctl({QStringLiteral("init")}).exitCode, 0);
    }

    // args is taken by value so the two prepends change only this copy; prepending in reverse
    // order makes the final command line start "--home <home_>" followed by the caller's
    // arguments.
    CtlRun ctl(QStringList args) const
    {
        args.prepend(home_);
        args.prepend(QStringLiteral("--home"));
        return kolbrix::testing::runProgram(QStringLiteral(LEDGERCTL), args);
    }

    // The folder the set tests treat as the active set; post(), postings() and the reset test open
    // its database directly rather than through the program.
    QString activeFolder() const { return home_ + QStringLiteral("/Dbase/Kolbrix"); }

    // Counts Bogtab rows with an empty Art through a read-only connection; the kill test compares
    // this count before and after a run to tell the old state of a set from the new one.
    static qint64 postings(const QString& folder)
    {
        auto conn = store::setdb::open(folder, store::setdb::Access::ReadOnly);
        return store::Sql(*conn, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = ''"))
            .scalar()
            .toLongLong();
    }

    // What a killed run may leave: hidden folders beside a target, journals of swaps.
    QStringList leftovers(const QStringList& folders) const
    {
        // Collects every dot-entry directly inside each given folder, with its full path; an empty
        // result is what the kill test requires after each run.
        QStringList found;
        for (const QString& f : folders)
            for (const QString& e :
                 QDir(f).entryList({QStringLiteral(".*")},
                                   QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                found << f + u'/' + e;
        // Swap journals are matched by "Ombytning" in the file name under Dbase/AccFont and added
        // by bare name, not full path.
        for (const QString& e :
             QDir(home_ + QStringLiteral("/Dbase/AccFont"))
                 .entryList({QStringLiteral("*Ombytning*")}, QDir::Files | QDir::Hidden))
            found << e;
        return found;
    }

    // Runs ledgerctl under strace, killed at the n-th call of the syscall; whether it ran to
    // its end instead. Nothing when strace cannot trace here.
    std::optional<bool> ctlKilledAt(const QString& syscall, int n, QStringList args) const
    {
        // strace writes its trace to /dev/null, follows child processes (-f), traces only the
        // named syscall and sends SIGKILL at its n-th call; any call count the run never reaches
        // leaves it to finish normally.
        args = QStringList{QStringLiteral("-o"),
                           QStringLiteral("/dev/null"),
                           QStringLiteral("-f"),
                           QStringLiteral("-e"),
                           QStringLiteral("trace=") + syscall,
                           QStringLiteral("-e"),
                           QStringLiteral("inject=%1:signal=KILL:when=%2").arg(syscall).arg(n),
                           QStringLiteral(LEDGERCTL),
                           QStringLiteral("--home"),
                           home_} +
               args;
        QProcess p;
        p.start(QStringLiteral("strace"), args);
        // Waits at most 120000 ms, two minutes; a run still going after that counts as
        // untraceable, not as killed.
        if (!p.waitForFinished(120000))
            return std::nullopt;
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        // strace's own complaints on stderr, such as a refused ptrace, mean the kill point was
        // never set, so the result is discarded rather than read as a crash.
        if (err.contains(QStringLiteral("ptrace")) || err.contains(QStringLiteral("strace:")))
            return std::nullopt;
        // A SIGKILL gives a crash exit, so this is false for a killed run and true only for one
        // that exited normally with code 0.
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // Writes one credit posting straight through PostingWriter, bypassing ledgerctl; it is dated
    // 2026-03-01, inside the range trialBalance() reports, so every call shifts the balance.
    void post(double amount) const
    {
        auto conn = store::setdb::open(activeFolder());
        ledger::PostingWriter writer(*conn, NumberFormat::DK);
        ledger::PostingRow row;
        row.account = 1100;
        row.accountName = QStringLiteral("Salg");
        row.date = QDate(2026, 3, 1);
        row.side = ledger::Side::Credit;
        row.amount = Amount::fromDouble(amount);
        writer.write(row);
    }

    // The CSV trial balance for 2026 is returned as one string, so two states of the books compare
    // with a single equality.
    QString trialBalance() const
    {
        const CtlRun r =
            ctl({QStringLiteral("beregn"), QStringLiteral("--from"), QStringLiteral("2026-01-01"),
                 QStringLiteral("--to"), QStringLiteral("2026-12-31"), QStringLiteral("--csv")});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out;
    }

    QTemporaryDir dir_;
    QString home_;
};

// Each backup option writes the kind of copy it names: --to a set folder, --removable one
// zip archive.
TEST_F(LedgerctlSets, EachBackupOptionWritesItsOwnKindOfCopy)
{
    const QString folder = dir_.filePath(QStringLiteral("copy"));
    CtlRun r = ctl({QStringLiteral("backup"), QStringLiteral("--to"), folder});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir()) << r.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(store::setdb::databaseFile(folder)));

    const QString medium = dir_.filePath(QStringLiteral("usb"));
    r = ctl({QStringLiteral("backup"), QStringLiteral("--removable"), medium});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(medium).entryList({QStringLiteral("*.zip")}, QDir::Files).size(), 1)
        << r.out.toStdString();

    // The two backup targets exclude each other: asking for both is refused.
    EXPECT_NE(ctl({QStringLiteral("backup"), QStringLiteral("--to"), folder,
                   QStringLiteral("--removable"), medium})
                  .exitCode,
              0);
}

// A backup restored over the active set gives back the books as they were when it was made;
// a folder that is not a set is refused and changes nothing.
TEST_F(LedgerctlSets, RestoreOverTheActiveSetGivesBackTheBackedUpBooks)
{
    post(1000);
    const QString before = trialBalance();
    const QString folder = dir_.filePath(QStringLiteral("copy"));
    ASSERT_EQ(ctl({QStringLiteral("backup"), QStringLiteral("--to"), folder}).exitCode, 0);
    post(250);
    // Guards the test itself: without the posting of 250 the later restore could pass while doing
    // nothing.
    ASSERT_NE(trialBalance(), before);

    const QString empty = dir_.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const CtlRun refused = ctl({QStringLiteral("restore"), empty, QStringLiteral("--over")});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_FALSE(refused.err.isEmpty());
    // The refused restore must leave the 250 in place, so the balance still differs from the
    // backed-up one.
    EXPECT_NE(trialBalance(), before);

    const CtlRun r = ctl({QStringLiteral("restore"), folder, QStringLiteral("--over")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(trialBalance(), before);
}

// A new set appears in the list; the active set cannot be deleted.
TEST_F(LedgerctlSets, NewSetsAreListedAndTheActiveSetIsNotDeleted)
{
    ASSERT_EQ(
        ctl({QStringLiteral("sets"), QStringLiteral("new"), QStringLiteral("Aar2027")}).exitCode,
        0);
    EXPECT_TRUE(ctl({QStringLiteral("sets"), QStringLiteral("list")})
                    .out.contains(QStringLiteral("Aar2027")));
    EXPECT_NE(
        ctl({QStringLiteral("sets"), QStringLiteral("delete"), QStringLiteral("Kolbrix")}).exitCode,
        0);
    // The refused delete must also leave the active set's database file on disk.
    EXPECT_TRUE(QFileInfo::exists(store::setdb::databaseFile(activeFolder())));
}

// A backup over an existing folder of the user's, or over the installation's data folder,
// is refused and leaves the folder as it was; so is a new set over an existing folder.
TEST_F(LedgerctlSets, NothingIsWrittenOverAFolderTheProgramDidNotMake)
{
    // Builds a sorted list of every path under a folder, files with their MD5, so any added,
    // removed or changed entry alters the list.
    auto sums = [](const QString& folder) {
        QStringList list;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The running set's own database and lock change as any command opens it.
            if (path.contains(QStringLiteral("/Dbase/Kolbrix")))
                continue;
            QString line = path;
            QFile f(path);
            if (it.fileInfo().isFile() && f.open(QIODevice::ReadOnly))
                line += u' ' +
                        QString::fromLatin1(
                            QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
            list << line;
        }
        list.sort();
        return list;
    };
    const QString dbase = home_ + QStringLiteral("/Dbase");
    const QStringList before = sums(dbase);
    CtlRun r = ctl({QStringLiteral("backup"), QStringLiteral("--to"), dbase});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("ikke en sikkerhedskopi"))) << r.err.toStdString();
    EXPECT_EQ(sums(dbase), before);

    // A folder the user made by hand under the sets folder, holding a file of their own, is the
    // target the next commands must refuse to touch.
    const QString foo = home_ + QStringLiteral("/Dbase/regnskaber/Foo");
    ASSERT_TRUE(QDir().mkpath(foo));
    QFile note(foo + QStringLiteral("/noter.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("mine noter\n");
    note.close();
    const QStringList fooBefore = sums(foo);
    // The lower-case "foo" must be refused as well as the exact name, so a name differing only in
    // case counts as taken.
    for (const char* name : {"Foo", "foo"})
        EXPECT_NE(ctl({QStringLiteral("sets"), QStringLiteral("new"), QString::fromLatin1(name)})
                      .exitCode,
                  0);
    EXPECT_NE(ctl({QStringLiteral("backup"), QStringLiteral("--to"), foo}).exitCode, 0);
    EXPECT_EQ(sums(foo), fooBefore);
    // A set name carrying a path part is refused, so "switch" cannot reach outside the sets
    // folder.
    EXPECT_NE(ctl({QStringLiteral("sets"), QStringLiteral("switch"), QStringLiteral("../Kolbrix")})
                  .exitCode,
              0);
}

// "reset --partly" keeps the chart of accounts unless told to drop it.
TEST_F(LedgerctlSets, APartialResetKeepsTheChartUnlessToldOtherwise)
{
    // Counts rows in Finans, the chart of accounts, read-only, so each reset's effect is read
    // straight from the database.
    auto accounts = [&] {
        auto conn = store::setdb::open(activeFolder(), store::setdb::Access::ReadOnly);
        return store::Sql(*conn, QStringLiteral("SELECT count(*) FROM Finans")).scalar().toInt();
    };
    const int chart = accounts();
    ASSERT_GT(chart, 0);
    CtlRun r = ctl({QStringLiteral("reset"), QStringLiteral("--partly")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(accounts(), chart);
    r = ctl({QStringLiteral("reset"), QStringLiteral("--partly"), QStringLiteral("--drop-chart")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(accounts(), 0);
}

// Killed at every rename of a backup over an earlier one and of a restore over the active
// set: the next start finds the old state or the new one, whole, and nothing left over.
TEST_F(LedgerctlSets, AKillAtAnyRenameLeavesTheOldOrTheNewState)
{
    // optional<bool> tests as true whenever it holds a value, so the probe skips only when strace
    // is unusable; call 1000 of rename is not expected in "info", so that run simply finishes.
    if (!ctlKilledAt(QStringLiteral("rename"), 1000, {QStringLiteral("info")}))
        GTEST_SKIP() << "strace cannot trace here";
    const QString copy = dir_.filePath(QStringLiteral("copy"));
    post(10);
    // Making the copy first means every backup in the loop below goes over an earlier one.
    ASSERT_EQ(ctl({QStringLiteral("backup"), QStringLiteral("--to"), copy}).exitCode, 0);
    const QStringList watched = {dir_.path(), home_ + QStringLiteral("/Dbase"),
                                 home_ + QStringLiteral("/Dbase/AutoBackUp")};
    int kills = 0;
    // Both syscall names are tried because the C library may carry out a rename as either one.
    for (const QString& syscall : {QStringLiteral("rename"), QStringLiteral("renameat2")}) {
        for (int n = 1; n < 60; ++n) {
            SCOPED_TRACE(QStringLiteral("backup, %1 #%2").arg(syscall).arg(n).toStdString());
            // One more posting puts the active set one ahead of the copy, so "before" and "now"
            // always differ and show which state the copy ended in.
            post(1);
            const qint64 before = postings(copy), now = postings(activeFolder());
            const std::optional<bool> done =
                ctlKilledAt(syscall, n, {QStringLiteral("backup"), QStringLiteral("--to"), copy});
            ASSERT_TRUE(done);
            // A fresh "init" is the next start that must find the old or the new state; it has to
            // succeed even after a kill.
            ASSERT_EQ(ctl({QStringLiteral("init")}).exitCode, 0);
            const qint64 after = postings(copy);
            EXPECT_TRUE(after == before || after == now) << after;
            EXPECT_EQ(leftovers(watched), QStringList());
            // A run that finished never reached the n-th rename, so every rename of this command
            // has already been killed once and larger n would repeat the finished case.
            if (*done)
                break;
            ++kills;
        }
    }
    for (const QString& syscall : {QStringLiteral("rename"), QStringLiteral("renameat2")}) {
        for (int n = 1; n < 60; ++n) {
            SCOPED_TRACE(QStringLiteral("restore, %1 #%2").arg(syscall).arg(n).toStdString());
            post(1);
            const qint64 backedUp = postings(copy), now = postings(activeFolder());
            const std::optional<bool> done = ctlKilledAt(
                syscall, n, {QStringLiteral("restore"), copy, QStringLiteral("--over")});
            ASSERT_TRUE(done);
            ASSERT_EQ(ctl({QStringLiteral("init")}).exitCode, 0);
            const CtlRun info = ctl({QStringLiteral("info")});
            EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
            const qint64 after = postings(activeFolder());
            EXPECT_TRUE(after == backedUp || after == now) << after;
            EXPECT_EQ(leftovers(watched), QStringList());
            // Each saved folder whose name starts "Før" in AutoBackUp must hold postings, so a
            // copy kept before a restore is never an empty set.
            for (const QString& saved : QDir(home_ + QStringLiteral("/Dbase/AutoBackUp"))
                                            .entryList({QStringLiteral("Før*")}, QDir::Dirs))
                EXPECT_EQ(postings(home_ + QStringLiteral("/Dbase/AutoBackUp/") + saved) > 0, true);
            if (*done)
                break;
            ++kills;
        }
    }
    // Requiring at least 4 real kills over both commands shows the injection actually broke runs
    // rather than every run finishing.
    EXPECT_GE(kills, 4);
}

// The disk runs full at every point of a full reset (a small file system in a namespace of
// its own): a reset that fails leaves every settings file as it was; one that goes through
// has rewritten the counter files.
TEST_F(LedgerctlSets, AFullDiskDuringAResetLeavesTheSettingsFiles)
{
    // The installation is made inside the small file system each time: its recorded folder
    // is absolute.
    const QString script = QStringLiteral(
        "set -u; ctl=$1; m=$2; mkdir -p $m; "
        "fresh() { mount -t tmpfs -o size=64m none $m || exit 77; $ctl --home $m/K init "
        ">/dev/null || exit 78; for f in tilbudnr ordrenr kreditnr koebsnr kokredit; do "
        "echo 17 > $m/K/Dbase/Kolbrix/$f.inf; done; }; "
        "fresh; kb=$(du -sk $m/K/Dbase/Kolbrix | cut -f1); umount $m; "
        "step=$((kb / 12 + 4)); free=0; "
        "while [ $free -le $((kb * 3)) ]; do "
        "  fresh; avail=$(df -k --output=avail $m | tail -1); "
        "  dd if=/dev/zero of=$m/fill bs=1k count=$((avail - free)) 2>/dev/null; "
        "  (cd $m/K/Dbase/Kolbrix && md5sum *.inf | sed 's/^/B /'); "
        "  $ctl --home $m/K reset --totally --keep-chart >/dev/null 2>&1; echo \"run $free $?\"; "
        "  (cd $m/K/Dbase/Kolbrix && md5sum *.inf | sed 's/^/A /'); "
        "  umount $m; free=$((free + step)); "
        "done");
    QProcess p;
    // unshare -r -m gives the shell a user namespace mapped to root and a mount namespace of its
    // own, so it may mount tmpfs; "sh" fills $0, LEDGERCTL becomes $1 and the mount point $2.
    p.start(QStringLiteral("unshare"),
            {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script,
             QStringLiteral("sh"), QStringLiteral(LEDGERCTL), dir_.filePath(QStringLiteral("m"))});
    // The script rebuilds the installation for every run, so the whole sweep gets 300000 ms, five
    // minutes.
    ASSERT_TRUE(p.waitForFinished(300000));
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    // No "run " line means the first mount or the first init failed (exit 77 or 78) before any
    // reset, so the test skips.
    if (!out.contains(QStringLiteral("run ")))
        GTEST_SKIP() << "no mount namespace here";
    // MD5 of "1\n", the text a successful reset must have written into every counter file.
    const QString one =
        QString::fromLatin1(QCryptographicHash::hash("1\n", QCryptographicHash::Md5).toHex());
    const QStringList counters = {QStringLiteral("tilbudnr.inf"), QStringLiteral("ordrenr.inf"),
                                  QStringLiteral("kreditnr.inf"), QStringLiteral("koebsnr.inf"),
                                  QStringLiteral("kokredit.inf")};
    // Example: a set of 120 KB gives a step of 120/12+4 = 14, so free space runs 0, 14, ..., 350
    // KB, 26 resets, each printing its "run free rc" line.
    int failed = 0, done = 0;
    // Run by run: the lines before "run" are the files before, after it the files after.
    const QStringList runs = out.split(QStringLiteral("run "));
    // runs[0] holds the first run's "B" lines; each runs[i] starts "free rc", then that run's "A"
    // lines, then the next run's "B" lines, so run i's before-lines sit in runs[i-1].
    for (int i = 1; i < runs.size(); ++i) {
        const QStringList head = runs[i].section(u'\n', 0, 0).split(u' ');
        const int rc = head.value(1).toInt();
        const QStringList beforeLines =
            runs[i - 1].split(u'\n').filter(QRegularExpression(QStringLiteral("^B ")));
        const QStringList afterLines =
            runs[i].split(u'\n').filter(QRegularExpression(QStringLiteral("^A ")));
        SCOPED_TRACE(runs[i].left(200).toStdString());
        ASSERT_EQ(beforeLines.size(), afterLines.size());
        for (int k = 0; k < beforeLines.size(); ++k) {
            // "A <md5> <name>" splits into three parts; md5sum reads the same glob in the same
            // order each time, so lines pair up by index and their names must match.
            const QStringList b = beforeLines[k].split(u' ', Qt::SkipEmptyParts);
            const QStringList a = afterLines[k].split(u' ', Qt::SkipEmptyParts);
            ASSERT_EQ(b.value(2), a.value(2));
            if (rc == 0 && counters.contains(a.value(2)))
                EXPECT_EQ(a.value(1), one) << a.value(2).toStdString();
            else
                EXPECT_EQ(a.value(1), b.value(1)) << a.value(2).toStdString();
        }
        (rc == 0 ? done : failed)++;
    }
    // Both counts must be at least 1, so the sweep covered a disk full enough to fail the reset
    // and one roomy enough for it to succeed.
    EXPECT_GE(failed, 1);
    EXPECT_GE(done, 1);
}

} // namespace
