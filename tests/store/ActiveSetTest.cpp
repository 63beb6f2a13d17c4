/*
 * Checks how the active set of books is chosen and opened at start. The folder line recorded in
 * the initialisation store and the settings file is used when it can be opened. Otherwise start
 * falls back to the standard set, with a message. Damaged databases, unwritable folders, network
 * folders, missing tables and a missing counter table are also covered. Each fixture test starts
 * from a fresh TempInstall and a ScriptedPrompter that is told beforehand which caption and text
 * must be shown, and verifyDone then checks that the expected messages were used. Tests call start
 * on an ActiveSet before reading its folder or connection.
 */
#include "store/ActiveSet.h"
#include "store/Counters.h"
#include "store/ServerCaptions.h"
#include "store/SetDatabase.h"
#include "store/SettingsFile.h"
#include "store/StandardSet.h"
#include "store/StoreError.h"
#include "tests/support/ReadOnlyMount.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace kolbrix;
using namespace kolbrix::store;
using namespace kolbrix::testing;

namespace
{

// Expected whenever a recorded set cannot be used and start falls back to the standard set.
const QString kMovedCaption = QStringLiteral("Automatisk regnskabsskift");
const QString kMovedText = QString::fromUtf8(
    "Regnskabet er flyttet eller slettet. Moradel vælger standard regnskabet. Brug \"Skift "
    "regnskab\" til at finde regnskabet eller skift til andet regnskab.");

} // namespace

class ActiveSetTest : public ::testing::Test
{
protected:
    TempInstall install;
    const Paths& paths = install.paths;
    ScriptedPrompter prompter;

    // Makes sure the standard set exists, then stores the line in the initialisation store, where
    // a later ActiveSet start reads the recorded folder.
    void recordLine(const QString& line)
    {
        standardset::ensure(paths);
        Initialisation::open(paths)->setDataFolderLine(line);
    }
};

// A line is "PATH=" plus the folder; reading it drops those five characters and a trailing slash,
// e.g. "PATH=/srv/regnskab/Firma/" gives "/srv/regnskab/Firma".
TEST(DataFolderLine, FolderIsTheLineWithoutItsFirstFiveCharacters)
{
    EXPECT_EQ(folderOfLine(QStringLiteral("PATH=D:\\Data\\Firma")),
              QStringLiteral("D:\\Data\\Firma"));
    EXPECT_EQ(folderOfLine(QStringLiteral("PATH=/srv/regnskab/Firma/")),
              QStringLiteral("/srv/regnskab/Firma"));
    EXPECT_EQ(dataFolderLine(QStringLiteral("/srv/x")), QStringLiteral("PATH=/srv/x"));
}

// With nothing recorded, start uses the standard set without a fallback and writes its line to the
// settings file, and the opened database has the Kartotek table.
TEST_F(ActiveSetTest, FreshRootStartsInTheStandardSet)
{
    ActiveSet set(paths, prompter, Language::DK);
    const auto r = set.start(false);
    EXPECT_FALSE(r.fellBack);
    EXPECT_EQ(set.dataFolderLine(), paths.standardLine());
    EXPECT_EQ(set.dataFolder(), paths.standardSet());
    EXPECT_EQ(settings::readLine(paths.inipath()), paths.standardLine());
    EXPECT_TRUE(set.connection().tableExists(QStringLiteral("Kartotek")));
}

TEST_F(ActiveSetTest, RecordedSetIsOpened)
{
    const QString other = paths.setsParent() + QStringLiteral("/Firma 2026");
    recordLine(dataFolderLine(other));
    standardset::create(other);
    ActiveSet set(paths, prompter, Language::DK);
    EXPECT_FALSE(set.start(false).fellBack);
    EXPECT_EQ(set.dataFolder(), other);
    EXPECT_EQ(settings::readLine(paths.inipath()), dataFolderLine(other));
}

// A recorded folder that does not exist gives the moved message with an error icon, and the
// standard line replaces it in both the store and the settings file.
TEST_F(ActiveSetTest, MovedSetFallsBackToTheStandardSetAndStoresIt)
{
    recordLine(QStringLiteral("PATH=") + install.dir.path() + QStringLiteral("/gone/Firma"));
    prompter.expect(kMovedCaption, kMovedText);
    ActiveSet set(paths, prompter, Language::DK);
    EXPECT_TRUE(set.start(false).fellBack);
    EXPECT_EQ(prompter.lastIcon, MessageIcon::Error);
    EXPECT_EQ(set.dataFolder(), paths.standardSet());
    EXPECT_EQ(Initialisation::open(paths)->dataFolderLine(), paths.standardLine());
    EXPECT_EQ(settings::readLine(paths.inipath()), paths.standardLine());
}

// On a first start, passed as true, the old recorded line comes back as firstStartSetName, the
// update message is expected, and the standard set is used.
TEST_F(ActiveSetTest, FirstStartKeepsTheOldNameForTheNewSet)
{
    const QString old = QStringLiteral("PATH=") + install.dir.path() + QStringLiteral("/gone");
    recordLine(old);
    prompter.expect(QStringLiteral("Automatisk Opdatering"),
                    QStringLiteral("Moradel bliver nu automatisk opdateret."));
    ActiveSet set(paths, prompter, Language::DK);
    const auto r = set.start(true);
    EXPECT_EQ(r.firstStartSetName, old);
    EXPECT_EQ(set.dataFolder(), paths.standardSet());
}

// A file of 4096 'x' bytes under the database's name is reported with an empty caption, followed
// by the fallback message; reading it back after start shows its bytes unchanged.
TEST_F(ActiveSetTest, DatabaseThatIsNoDatabaseIsNamedAndLeftAlone)
{
    const QString broken = paths.setsParent() + QStringLiteral("/Broken");
    QDir().mkpath(broken);
    QFile f(broken + QStringLiteral("/Pelorin.sqlite"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    recordLine(dataFolderLine(broken));

    prompter.expect(QString(), QString::fromUtf8("Filen \"%1\" er ikke en database, som Moradel "
                                                 "kan læse. Filen er ikke ændret.")
                                   .arg(broken + QStringLiteral("/Pelorin.sqlite")));
    prompter.expect(kMovedCaption, kMovedText);
    ActiveSet set(paths, prompter, Language::DK);
    EXPECT_TRUE(set.start(false).fellBack);
    QFile again(broken + QStringLiteral("/Pelorin.sqlite"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray(4096, 'x'));
}

// netinfo.inf decides the network control folder: an empty line gives the install root and a
// folder line gives that folder; with the file removed, the standard set is used.
TEST_F(ActiveSetTest, NetInfoSetsTheNetworkControlFolder)
{
    standardset::ensure(paths);
    const QString netinfo = paths.accFontFile(QStringLiteral("netinfo.inf"));
    struct Case {
        QString line;
        QString expected;
    } cases[] = {{QString(), paths.root()},
                 {QStringLiteral("/srv/net"), QStringLiteral("/srv/net")}};
    for (const Case& c : cases) {
        settings::writeLine(netinfo, c.line);
        ActiveSet set(paths, prompter, Language::DK);
        set.start(false);
        EXPECT_EQ(set.networkControlFolder(), c.expected);
    }
    QFile::remove(netinfo);
    ActiveSet set(paths, prompter, Language::DK);
    set.start(false);
    EXPECT_EQ(set.networkControlFolder(), paths.standardSet());
}

TEST_F(ActiveSetTest, MissingCounterTableIsRestoredFromItsCopy)
{
    {
        ActiveSet set(paths, prompter, Language::DK);
        set.start(false);
        // One nextPostingId call is recorded before the copy is taken, and the copy is what the
        // next start restores, reading back 51.
        Counters(set.connection()).nextPostingId();
        Counters(set.connection()).makeCopy();
        set.connection().dropTable(QStringLiteral("FlagTab"));
    }
    ActiveSet set(paths, prompter, Language::DK);
    EXPECT_EQ(set.start(false).counterRepair, Counters::Repair::FromCopy);
    EXPECT_EQ(Counters(set.connection()).read().bogpostnr, 51);
}

// A set on a network drive is opened with the rollback journal, never WAL, and the start
// says once on this workstation that a server set is the safe way to share books.
TEST_F(ActiveSetTest, ASetOnANetworkDriveIsOpenedWithoutWalAndSaidOnce)
{
    const QString other = paths.setsParent() + QStringLiteral("/Delt");
    recordLine(dataFolderLine(other));
    standardset::create(other);
    // The variable makes this folder count as being on a network file system, so no real network
    // drive is needed.
    qputenv("KOLBRIX_NETWORK_FOLDERS", other.toLocal8Bit());
    const QString text = tr(caption::server::NetworkFolder, Language::DK).arg(other);
    prompter.expect(tr(caption::server::NetworkFolderCaption, Language::DK), text);
    {
        ActiveSet set(paths, prompter, Language::DK);
        set.start(false);
        EXPECT_EQ(set.dataFolder(), other);
        EXPECT_TRUE(set.connection().onNetworkFileSystem());
        // "delete" is SQLite's rollback-journal mode, the one used instead of wal.
        EXPECT_EQ(Sql(set.connection(), QStringLiteral("PRAGMA journal_mode")).scalar().toString(),
                  QStringLiteral("delete"));
        prompter.verifyDone();
    }
    {
        // The next start says nothing.
        ActiveSet set(paths, prompter, Language::DK);
        set.start(false);
        prompter.verifyDone();
    }
    // With the variable gone, the same folder counts as local again, and its journal mode returns
    // to wal.
    qunsetenv("KOLBRIX_NETWORK_FOLDERS");
    {
        // A set on a local disk is told nothing and keeps WAL.
        ActiveSet set(paths, prompter, Language::DK);
        set.start(false);
        EXPECT_FALSE(set.connection().onNetworkFileSystem());
        EXPECT_EQ(Sql(set.connection(), QStringLiteral("PRAGMA journal_mode")).scalar().toString(),
                  QStringLiteral("wal"));
        prompter.verifyDone();
    }
}

// Switching runs disconnect, pointAt and reconnectAndStore in that order; afterwards the new
// folder is active and its line is in both the store and the settings file.
TEST_F(ActiveSetTest, SwitchingSetsStoresTheNewFolder)
{
    const QString other = paths.setsParent() + QStringLiteral("/Anden");
    ActiveSet set(paths, prompter, Language::DK);
    set.start(false);
    standardset::create(other);
    set.disconnect();
    set.pointAt(other);
    set.reconnectAndStore();
    EXPECT_EQ(set.dataFolder(), other);
    EXPECT_EQ(Initialisation::open(paths)->dataFolderLine(), dataFolderLine(other));
    EXPECT_EQ(settings::readLine(paths.inipath()), dataFolderLine(other));
}

// A set whose folder cannot be written is not opened. Start falls back with a message naming the
// folder, while the recorded line and the folder's entries stay as they were.
TEST_F(ActiveSetTest, UnwritableSetIsLeftRecordedAndTheStandardSetUsed)
{
    const QString other = paths.setsParent() + QStringLiteral("/Låst");
    recordLine(dataFolderLine(other));
    standardset::create(other);
    // Hidden entries are included, so the comparison at the end shows that start created no file
    // in the folder.
    const QStringList before = QDir(other).entryList(QDir::AllEntries | QDir::Hidden);
    auto startInTheStandardSet = [&] {
        prompter.expect(QString(),
                        QString::fromUtf8("Der kan ikke skrives i mappen \"%1\". Kontrollér "
                                          "rettighederne og den ledige plads på disken. "
                                          "Intet er ændret.")
                            .arg(other));
        ActiveSet set(paths, prompter, Language::DK);
        EXPECT_TRUE(set.start(false).fellBack);
        EXPECT_EQ(set.dataFolder(), paths.standardSet());
        prompter.verifyDone();
    };
    // Under effective user id 0 the start runs inside a read-only mount, and the test is skipped
    // when the system offers no user namespace for it.
    if (geteuid() == 0) {
        // Root writes through any permission; a read-only mount stops it.
        const ReadOnlyRun run = runWithFolderReadOnly(other, startInTheStandardSet);
        if (run.outcome == ReadOnlyRun::NoNamespaces)
            GTEST_SKIP() << "running as root, and this system allows no user namespace to "
                            "mount the set read-only in: "
                         << run.reason;
        ASSERT_EQ(run.outcome, ReadOnlyRun::Passed) << run.reason;
    } else {
        // Owner read and execute only makes the folder unwritable; write is given back afterwards
        // so the temporary directory can be removed.
        QFile::setPermissions(other, QFile::ReadOwner | QFile::ExeOwner);
        startInTheStandardSet();
        QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    EXPECT_EQ(Initialisation::open(paths)->dataFolderLine(), dataFolderLine(other));
    EXPECT_EQ(QDir(other).entryList(QDir::AllEntries | QDir::Hidden), before);
}

// The program's start with a damaged standard set and a healthy recorded set: the damage is
// said once, and the work goes on in the recorded set.
TEST_F(ActiveSetTest, DamagedStandardSetIsSaidOnceAndTheRecordedSetIsOpened)
{
    const QString other = paths.setsParent() + QStringLiteral("/Firma 2026");
    recordLine(dataFolderLine(other));
    standardset::create(other);
    // The standard set's database is overwritten with 2048 bytes that no SQLite reader accepts.
    QFile db(setdb::databaseFile(paths.standardSet()));
    ASSERT_TRUE(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
    db.write(QByteArray(2048, '\x7f'));
    db.close();

    prompter.expect(QString(),
                    QStringLiteral("Standardregnskabet i \"%1\" kan ikke bruges: Filen \"%2\" er "
                                   "ikke en database, som Moradel kan læse. Filen er ikke ændret.")
                        .arg(paths.standardSet(), setdb::databaseFile(paths.standardSet())));
    ActiveSet set(paths, prompter, Language::DK);
    // This is not counted as a fallback, because the recorded set itself opened.
    EXPECT_FALSE(set.start(false).fellBack);
    EXPECT_EQ(set.dataFolder(), other);
    prompter.verifyDone();
}

// A table that is missing is made only when the user says yes; otherwise the start stops
// naming it.
TEST_F(ActiveSetTest, MissingTableIsMadeOnlyWhenTheUserAgrees)
{
    standardset::ensure(paths);
    setdb::open(paths.standardSet())->dropTable(QStringLiteral("FakFin"));
    // The question lists the missing table names, here only FakFin, and names the standard set's
    // folder.
    const QString question =
        QStringLiteral("Regnskabet i \"%1\" mangler tabellerne: FakFin.\nSkal de oprettes tomme?")
            .arg(paths.standardSet());
    {
        prompter.expect(QString(), question, Answer::No);
        ActiveSet set(paths, prompter, Language::DK);
        EXPECT_THROW(set.start(false), StoreError);
        prompter.verifyDone();
    }
    // The same question is answered Yes this time, so the table is created empty and start
    // completes.
    prompter.expect(QString(), question, Answer::Yes);
    ActiveSet set(paths, prompter, Language::DK);
    set.start(false);
    prompter.verifyDone();
    EXPECT_TRUE(set.connection().tableExists(QStringLiteral("FakFin")));
}
