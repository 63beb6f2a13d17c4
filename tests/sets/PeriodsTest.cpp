/*
 * Tests how sets are locked, how the periods of the older layout are switched and deleted, how
 * sets are listed and deleted, and how the settings table is moved to its newer place. PeriodsTest
 * records periods as rows of Initialisering and builds each period's folder as a bare set that
 * carries a marker name on account row 9. It then reads that marker back to see which data ended
 * up in which folder. Each test queues the dialogs it expects with prompter.expect before the call
 * that should show them, and it ends with verifyDone.
 */
#include "sets/Periods.h"
#include "sets/Backup.h"
#include "store/Initialisation.h"
#include "store/SetDatabase.h"
#include "store/SetLock.h"
#include "store/SettingsFile.h"
#include "tests/sets/SetsFixture.h"
#include "tests/support/TestEngines.h"
#include "tests/support/TestSets.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kolbrix;
using namespace kolbrix::store;
using namespace kolbrix::testing;

TEST(SetLockTest, SharedByWorkstationsExclusiveForTheTools)
{
    QTemporaryDir dir;
    auto a = SetLock::tryAcquire(dir.path(), SetLock::Mode::Shared);
    auto b = SetLock::tryAcquire(dir.path(), SetLock::Mode::Shared);
    ASSERT_TRUE(a && b);
    // This is true while the shared handles a and b are held, even though this same process holds
    // them.
    EXPECT_TRUE(SetLock::heldByOthers(dir.path()));
    EXPECT_EQ(SetLock::tryAcquire(dir.path(), SetLock::Mode::Exclusive), nullptr);
    // Both shared holders must be released first, because while either one is held the exclusive
    // request fails as it does just above.
    a.reset();
    b.reset();
    auto tool = SetLock::tryAcquire(dir.path(), SetLock::Mode::Exclusive);
    ASSERT_TRUE(tool);
    // While a tool works, the main program cannot open the set.
    EXPECT_EQ(SetLock::tryAcquire(dir.path(), SetLock::Mode::Shared), nullptr);
    tool.reset();

    // A program killed while it holds the set leaves no lock behind.
    const pid_t child = fork();
    if (child == 0) {
        auto held = SetLock::tryAcquire(dir.path(), SetLock::Mode::Shared);
        ::kill(::getpid(), SIGKILL);
        // This is reached only if the kill did not take effect, and it keeps the child from
        // running on inside the test runner.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_FALSE(SetLock::heldByOthers(dir.path()));
}

class PeriodsTest : public SetsFixture
{
protected:
    void addPeriod(const QString& name)
    {
        // The new ID is computed inside the insert as one more than the highest so far, so rows
        // with IDs 1 to 3 give the next period ID 4.
        Sql(set.initialisation().connection(),
            QStringLiteral("INSERT INTO Initialisering (ID, Regnskabsperioder) VALUES ((SELECT "
                           "MAX(ID) + 1 FROM Initialisering), :n)"))
            .bind(QStringLiteral(":n"), name)
            .exec();
    }
    // A period of the older layout: its own folder under Dbase, with a marker row.
    void makePeriodFolder(const QString& name, const QString& marker)
    {
        // The marker is written as the Kontonavn of the row with ID 9, which is the row that
        // markerIn reads.
        auto conn = makeBareSet(periodFolder(name));
        addAccountRow(*conn, 9, 100009, marker);
    }
    QString periodFolder(const QString& name) { return sets::periodFolder(install.paths, name); }
    QString markerIn(const QString& folder)
    {
        // The folder is opened read-only, so checking the marker cannot change the folder being
        // checked.
        auto conn = setdb::open(folder, setdb::Access::ReadOnly);
        return Sql(*conn, QStringLiteral("SELECT Kontonavn FROM Kartotek WHERE ID = 9"))
            .scalar()
            .toString();
    }
};

TEST_F(PeriodsTest, SwitchingRenamesTheTwoFoldersAndRecordsThePeriod)
{
    for (const char* n : {"Testregnskab", "Firma 2025", "Firma 2026"})
        addPeriod(QString::fromUtf8(n));
    makePeriodFolder(QStringLiteral("Firma 2025"), QStringLiteral("år 2025"));
    // The expected list is sorted by name, not by the order in which addPeriod inserted the rows.
    EXPECT_EQ(sets::listPeriods(set.initialisation()),
              (QStringList{QStringLiteral("Firma 2025"), QStringLiteral("Firma 2026"),
                           QStringLiteral("Testregnskab")}));
    // The standard folder holds Firma 2026, as the older layout recorded it.
    set.initialisation().setDataFolderLine(QStringLiteral("Firma 2026"));
    // Switching renames the standard folder, so the fixture's own connection is closed first. With
    // it still open the switch is refused, as the next test shows.
    set.disconnect();

    // After the switch, the standard folder holds Firma 2025's marker, and Firma 2026 has moved
    // out to its own period folder. Firma 2025's folder is gone because it became the standard
    // folder. Both the settings table and the ini file go back to the standard line, yet
    // currentPeriod still names Firma 2025.
    ASSERT_TRUE(
        sets::switchPeriod(install.paths, QStringLiteral("Firma 2025"), prompter, Language::DK));
    EXPECT_EQ(markerIn(install.paths.standardSet()), QStringLiteral("år 2025"));
    EXPECT_TRUE(setdb::isSet(periodFolder(QStringLiteral("Firma 2026"))));
    EXPECT_FALSE(QFileInfo::exists(periodFolder(QStringLiteral("Firma 2025"))));
    auto init = Initialisation::open(install.paths);
    EXPECT_EQ(init->dataFolderLine(), install.paths.standardLine());
    EXPECT_EQ(settings::readLine(install.paths.inipath()), install.paths.standardLine());
    EXPECT_EQ(sets::currentPeriod(install.paths, *init), QStringLiteral("Firma 2025"));

    // And back: the period kept in the standard folder is known although the line is a path.
    prompter.expect(QStringLiteral("Ugyldig funktion"),
                    QStringLiteral("Regnskabet er allerede valgt !"));
    // A name that differs from the current period only in letter case counts as the current period
    // and is refused.
    EXPECT_FALSE(
        sets::switchPeriod(install.paths, QStringLiteral("firma 2025"), prompter, Language::DK));
    // Switching back moves Firma 2025's data out to its period folder again with its marker
    // intact.
    ASSERT_TRUE(
        sets::switchPeriod(install.paths, QStringLiteral("Firma 2026"), prompter, Language::DK));
    EXPECT_EQ(markerIn(periodFolder(QStringLiteral("Firma 2025"))), QStringLiteral("år 2025"));
    prompter.verifyDone();
}

TEST_F(PeriodsTest, SwitchingIsRefusedWhileTheSetIsOpenOrWithoutAPeriod)
{
    addPeriod(QStringLiteral("Firma 2025"));
    makePeriodFolder(QStringLiteral("Firma 2025"), QStringLiteral("år 2025"));
    // The standard set of the newer layout is active: there is no period name to rename to.
    prompter.expect(QString(), QStringLiteral("Det aktive regnskab (%1) er ikke en periode med "
                                              "navn, så der skiftes ikke periode her. Brug "
                                              "\"Skift regnskab...\" i Moradel.")
                                   .arg(install.paths.standardSet()));
    // The data folder line still holds the standard path, so no period name is known and the
    // switch is refused.
    EXPECT_FALSE(
        sets::switchPeriod(install.paths, QStringLiteral("Firma 2025"), prompter, Language::DK));

    // Now the line names a period, but the fixture still holds the standard set open, so the
    // refusal changes to the busy message.
    set.initialisation().setDataFolderLine(QStringLiteral("Firma 2026"));
    // ledgerdesk still has the standard folder open.
    prompter.expect(QString(), QStringLiteral("Regnskabet i mappen \"%1\" er åbent i Moradel på "
                                              "denne eller en anden arbejdsplads. Luk Moradel "
                                              "alle steder og prøv igen.")
                                   .arg(install.paths.standardSet()));
    EXPECT_FALSE(
        sets::switchPeriod(install.paths, QStringLiteral("Firma 2025"), prompter, Language::DK));
    prompter.expect(QStringLiteral("Regnskabsnavn mangler"),
                    QStringLiteral("Vælg nyt regnskab eller klik på \"Fortryd\""));
    // An empty name gets a prompt of its own. The next line shows that none of these refusals
    // touched Firma 2025's folder.
    EXPECT_FALSE(sets::switchPeriod(install.paths, QString(), prompter, Language::DK));
    EXPECT_EQ(markerIn(periodFolder(QStringLiteral("Firma 2025"))), QStringLiteral("år 2025"));
    prompter.verifyDone();
}

TEST_F(PeriodsTest, DeletingAPeriodKeepsADatedCopyAndProtectsTheOnesInUse)
{
    for (const char* n : {"Testregnskab", "Firma 2024", "Firma 2026"})
        addPeriod(QString::fromUtf8(n));
    makePeriodFolder(QStringLiteral("Firma 2024"), QStringLiteral("år 2024"));
    set.initialisation().setDataFolderLine(QStringLiteral("Firma 2026"));
    // A fixed time makes the name of the kept copy predictable: 2026-12-13 at 10:00:00 gives
    // "Slettet Firma 2024 2026-12-13 100000".
    const QDateTime now(QDate(2026, 12, 13), QTime(10, 0));

    // Two refusals come before the confirmation: the system set, then the period the data folder
    // line names as in use.
    prompter.expect(QStringLiteral("Slet systemregnskabet"),
                    QStringLiteral("Systemregnskabet må ikke slettes !"));
    EXPECT_FALSE(
        sets::deletePeriod(set, QStringLiteral("Testregnskab"), prompter, Language::DK, now));
    prompter.expect(QStringLiteral("Kan ikke slette det valgte regnskab, da det anvendes nu"),
                    QStringLiteral("Skift regnskab/periode før det valgte kan slettes !"));
    EXPECT_FALSE(
        sets::deletePeriod(set, QStringLiteral("Firma 2026"), prompter, Language::DK, now));
    prompter.expect(QStringLiteral("Slet"), QStringLiteral("Skal regnskabet/perioden slettes ?"),
                    Answer::Yes);
    prompter.expect(QString(), QStringLiteral("Regnskabet/perioden \"Firma 2024\" er nu slettet "));
    EXPECT_TRUE(sets::deletePeriod(set, QStringLiteral("Firma 2024"), prompter, Language::DK, now));

    EXPECT_FALSE(QFileInfo::exists(periodFolder(QStringLiteral("Firma 2024"))));
    EXPECT_FALSE(sets::listPeriods(set.initialisation()).contains(QStringLiteral("Firma 2024")));
    // The dated copy under the automatic backup folder still carries the deleted period's marker.
    EXPECT_EQ(markerIn(install.paths.autoBackup() +
                       QStringLiteral("/Slettet Firma 2024 2026-12-13 100000")),
              QStringLiteral("år 2024"));
    prompter.verifyDone();
}

TEST_F(PeriodsTest, SetsAreListedAndTheActiveOneCannotBeDeleted)
{
    postTheYear();
    makeBareSet(install.paths.setsParent() + QStringLiteral("/Ærø Cykler"));
    makeBareSet(install.paths.setsParent() + QStringLiteral("/Bager Bo"));

    // The active set comes first, with the first and last dates of the postings made by
    // postTheYear. The other sets follow, sorted by name.
    const QList<sets::SetEntry> list = sets::listSets(install.paths, set.dataFolder());
    ASSERT_EQ(list.size(), 3);
    EXPECT_TRUE(list[0].active);
    EXPECT_EQ(list[0].firstPosting, QDate(2026, 3, 1));
    EXPECT_EQ(list[0].lastPosting, QDate(2026, 5, 1));
    EXPECT_EQ(list[1].name, QStringLiteral("Bager Bo"));
    EXPECT_EQ(list[2].name, QStringLiteral("Ærø Cykler")); // Æ after B in Danish order
    EXPECT_TRUE(list[2].lastChange.isValid());

    const QDateTime now(QDate(2026, 12, 13), QTime(11, 0));
    prompter.expect(QStringLiteral("Slet systemregnskabet"),
                    QStringLiteral("Systemregnskabet må ikke slettes !"));
    // A refused delete returns an empty string. The accepted one below returns the folder of the
    // saved copy, which is itself a set, while the original folder is removed.
    EXPECT_EQ(sets::deleteSet(set, set.dataFolder(), prompter, Language::DK, now), QString());
    prompter.expect(QStringLiteral("Slet"), QStringLiteral("Skal regnskabet/perioden slettes ?"),
                    Answer::Yes);
    prompter.expect(QString(), QStringLiteral("Regnskabet/perioden \"Bager Bo\" er nu slettet "));
    const QString saved = sets::deleteSet(set, list[1].folder, prompter, Language::DK, now);
    EXPECT_TRUE(setdb::isSet(saved));
    EXPECT_FALSE(QFileInfo::exists(list[1].folder));
    prompter.verifyDone();
}

// A set whose folder points at a server is listed with the dates of its postings there.
TEST_F(PeriodsTest, ASetOnAServerIsListedWithThePostingsItHoldsThere)
{
    // The test is skipped when no PostgreSQL server is at hand.
    KOLBRIX_SKIP_WITHOUT_SERVER(TestEngine::PostgreSQL);
    const QString folder = install.paths.setsParent() + QStringLiteral("/Havnen");
    QDir().mkpath(folder);
    EngineSet server(TestEngine::PostgreSQL, true, folder);
    // The dates are inserted latest first, so the listed first and last postings must come from
    // the dates themselves, not from insertion order.
    for (const char* date : {"2026-08-31", "2026-02-01"})
        Sql(*server.conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Bdato, Art) VALUES "
                                         "(1100, :d, '')"))
            .bind(QStringLiteral(":d"), QString::fromLatin1(date))
            .exec();

    const QList<sets::SetEntry> list = sets::listSets(install.paths, set.dataFolder());
    const auto it = std::find_if(list.begin(), list.end(), [](const sets::SetEntry& e) {
        return e.name == QStringLiteral("Havnen");
    });
    ASSERT_NE(it, list.end());
    EXPECT_FALSE(it->active);
    EXPECT_EQ(it->firstPosting, QDate(2026, 2, 1));
    EXPECT_EQ(it->lastPosting, QDate(2026, 8, 31));
}

TEST(UpdaterTest, MovesTheSettingsTableOnceAndOnlyWhileNoProgramHoldsTheSet)
{
    TempInstall install;
    ScriptedPrompter prompter;
    {
        // The set is created in its own scope, so ActiveSet is gone before its files are moved
        // below.
        ActiveSet made(install.paths, prompter, Language::DK);
        made.start(false);
    }
    const QString oldPlace = install.paths.dataRoot();
    // The older layout kept the settings table under Dbase.
    ASSERT_TRUE(QFile::rename(install.paths.initialisation(),
                              oldPlace + QStringLiteral("/Initialisering.sqlite")));
    // The old place holds the memo "m" and the root holds a stale "old". After the migration the
    // root must read "m", so the old-place file wins.
    settings::writeLine(oldPlace + QStringLiteral("/INITIALISERING.memo"), QStringLiteral("m"));
    settings::writeLine(install.paths.root() + QStringLiteral("/INITIALISERING.memo"),
                        QStringLiteral("old"));

    // Refused while the main program has the set open.
    {
        // A shared holder stands in for the main program having the set open. The migration is
        // refused, and the old settings table stays where it was.
        auto holder = SetLock::tryAcquire(install.paths.standardSet(), SetLock::Mode::Shared);
        prompter.expect(QString(), QStringLiteral("Regnskabet i mappen \"%1\" er åbent i Moradel "
                                                  "på denne eller en anden arbejdsplads. Luk "
                                                  "Moradel alle steder og prøv igen.")
                                       .arg(install.paths.standardSet()));
        EXPECT_FALSE(sets::migrateSettingsTable(install.paths, prompter, Language::DK));
        EXPECT_TRUE(QFileInfo::exists(oldPlace + QStringLiteral("/Initialisering.sqlite")));
    }

    auto report = sets::migrateSettingsTable(install.paths, prompter, Language::DK);
    ASSERT_TRUE(report);
    // The two moved files are the settings table and its memo, both placed under the old data root
    // above.
    EXPECT_EQ(report->moved.size(), 2);
    EXPECT_TRUE(report->failed.isEmpty());
    EXPECT_EQ(settings::readLine(install.paths.root() + QStringLiteral("/INITIALISERING.memo")),
              QStringLiteral("m"));
    EXPECT_TRUE(
        QDir(oldPlace).entryList({QStringLiteral("initialisering.*")}, QDir::Files).isEmpty());
    EXPECT_EQ(Initialisation::open(install.paths)->dataFolderLine(), install.paths.standardLine());

    // A second run finds nothing to move.
    report = sets::migrateSettingsTable(install.paths, prompter, Language::DK);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->moved.isEmpty());
    prompter.verifyDone();
}
