/*
 * Tests start::openActiveSet, the opening of the active set at program start, on a fresh temporary
 * installation for each test. A scripted prompter stands in for the user and fails on any message
 * it was not told to expect. SplashRecord collects the progress percentages and whether the splash
 * was hidden. Each case checks the resulting SetOpening, its exit status, the splash and which set
 * ended up connected. The cases are a first start, an installation folder that cannot be made, a
 * damaged database, a set locked by another program, the network drive notice, a register repair
 * and the last monitor used.
 */
#include "shell/StartSequence.h"

#include "store/ActiveSet.h"
#include "store/Initialisation.h"
#include "store/ProgramFiles.h"
#include "store/ServerCaptions.h"
#include "store/SetDatabase.h"
#include "store/SetLock.h"
#include "store/StandardSet.h"
#include "store/Upgrades.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::store;
using namespace kolbrix::testing;

namespace
{

// Records what the splash was told.
struct SplashRecord {
    // Percentages are kept in the order they were reported.
    std::vector<int> percents;
    bool hidden = false;
    start::StartProgress progress()
    {
        // StartProgress is built from two callbacks: one for each percentage and one for hiding
        // the splash. Both capture this, so the record must outlive the progress object.
        return {[this](int p) { percents.push_back(p); }, [this] { hidden = true; }};
    }
};

// %1 is filled with the folder of the locked set.
const QString kLockedByTool =
    QString::fromUtf8("Regnskabet i mappen \"%1\" bliver lige nu skiftet eller hentet af et andet "
                      "program. Prøv igen om lidt.");

} // namespace

class StartSequenceTest : public ::testing::Test
{
protected:
    TempInstall install;
    const Paths& paths = install.paths;
    ScriptedPrompter prompter;
    SplashRecord splash;

    start::SetOpening open(ActiveSet& set)
    {
        // Runs the opening with the fixture's prompter and splash, so the expectations set in a
        // test apply to it.
        return start::openActiveSet(set, prompter, Language::DK, splash.progress());
    }
};

TEST_F(StartSequenceTest, FirstStartMakesTheInstallationAndOpensTheStandardSet)
{
    // A fresh temporary installation counts as a first start until an opening marks it as started.
    ASSERT_TRUE(isFirstStart(paths));
    ActiveSet set(paths, prompter, Language::DK);
    EXPECT_EQ(open(set), start::SetOpening::Opened);
    EXPECT_TRUE(set.connected());
    EXPECT_EQ(set.dataFolder(), paths.standardSet());
    EXPECT_FALSE(isFirstStart(paths));
    // A successful start reports five steps, 10 to 50, and never hides the splash.
    EXPECT_EQ(splash.percents, (std::vector<int>{10, 20, 30, 40, 50}));
    EXPECT_FALSE(splash.hidden);
    prompter.verifyDone();
}

// Where the installation's folder cannot be made, the start says so and ends with status 1.
TEST_F(StartSequenceTest, NoInstallationIsRefused)
{
    // A plain file is made where a folder is needed, so no root can be created below it.
    const QString blocker = install.dir.path() + QStringLiteral("/file");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const Paths unmakeable(blocker + QStringLiteral("/Kolbrix"));
    prompter.expect(QString(), QString::fromUtf8("Mappen \"%1\" kan ikke oprettes. Kontrollér "
                                                 "rettighederne og den ledige plads på disken.")
                                   .arg(unmakeable.root()));
    ActiveSet set(unmakeable, prompter, Language::DK);
    const start::SetOpening opening =
        start::openActiveSet(set, prompter, Language::DK, splash.progress());
    EXPECT_EQ(opening, start::SetOpening::Refused);
    // Refused maps to exit status 1.
    EXPECT_EQ(start::exitStatus(opening), 1);
    EXPECT_TRUE(splash.hidden);
    // The refusal comes before any progress is reported, and the splash is hidden for the message.
    EXPECT_TRUE(splash.percents.empty());
    EXPECT_FALSE(set.connected());
    prompter.verifyDone();
}

// The standard set in use is no database: the file, the fallback and the damage are named,
// then the start ends without writing over the file.
TEST_F(StartSequenceTest, StandardSetThatCannotBeOpenedIsRefused)
{
    standardset::ensure(paths);
    // Marking the installation as started makes this no first start, so opening does not rebuild
    // the standard set.
    markStarted(paths);
    const QString file = setdb::databaseFile(paths.standardSet());
    QFile db(file);
    // The database file is replaced by 2048 bytes that are no database.
    ASSERT_TRUE(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
    db.write(QByteArray(2048, '\x7f'));
    db.close();
    const QString notADatabase =
        QString::fromUtf8("Filen \"%1\" er ikke en database, som Moradel kan læse. Filen er ikke "
                          "ændret.")
            .arg(file);
    // The four messages must come in this order: the damage, the automatic switch to the standard
    // set, why the standard set cannot be used, and that it is missing.
    prompter.expect(QString(), notADatabase);
    prompter.expect(
        QStringLiteral("Automatisk regnskabsskift"),
        QString::fromUtf8("Regnskabet er flyttet eller slettet. Moradel vælger standard "
                          "regnskabet. Brug \"Skift regnskab\" til at finde "
                          "regnskabet eller skift til andet regnskab."));
    prompter.expect(QString(), QStringLiteral("Standardregnskabet i \"%1\" kan ikke bruges: %2")
                                   .arg(paths.standardSet(), notADatabase));
    prompter.expect(
        QString(), QStringLiteral("Standardregnskabet i \"%1\" mangler.").arg(paths.standardSet()));
    ActiveSet set(paths, prompter, Language::DK);
    EXPECT_EQ(open(set), start::SetOpening::Refused);
    EXPECT_EQ(prompter.lastIcon, MessageIcon::Error);
    EXPECT_TRUE(splash.hidden);
    EXPECT_FALSE(set.connected());
    // The unchanged size shows that the damaged file was not written over.
    EXPECT_EQ(QFileInfo(file).size(), 2048);
    prompter.verifyDone();
}

// A set another program is replacing: the standard set is refused outright, a recorded set
// gives way to the standard set for this run and stays recorded.
TEST_F(StartSequenceTest, BusySet)
{
    standardset::ensure(paths);
    markStarted(paths);
    {
        // The lock is held only until the end of this block, so it is released before the second
        // part begins.
        const auto tool = SetLock::tryAcquire(paths.standardSet(), SetLock::Mode::Exclusive);
        ASSERT_TRUE(tool);
        prompter.expect(QString(), kLockedByTool.arg(paths.standardSet()));
        ActiveSet set(paths, prompter, Language::DK);
        EXPECT_EQ(open(set), start::SetOpening::Refused);
        EXPECT_TRUE(splash.hidden);
        prompter.verifyDone();
    }
    const QString other = paths.setsParent() + QStringLiteral("/Firma");
    standardset::create(other);
    // Records the other set as the data folder in the initialisation, making it the set a start
    // tries first.
    Initialisation::open(paths)->setDataFolderLine(dataFolderLine(other));
    const auto tool = SetLock::tryAcquire(other, SetLock::Mode::Exclusive);
    ASSERT_TRUE(tool);
    ScriptedPrompter second;
    second.expect(QString(), kLockedByTool.arg(other));
    // A second prompter keeps this part's expectations apart from those already checked.
    ActiveSet set(paths, second, Language::DK);
    EXPECT_EQ(start::openActiveSet(set, second, Language::DK, splash.progress()),
              start::SetOpening::Opened);
    // This run falls back to the standard set, but the recorded folder still names the locked set.
    EXPECT_EQ(set.dataFolder(), paths.standardSet());
    EXPECT_EQ(Initialisation::open(paths)->dataFolderLine(), dataFolderLine(other));
    second.verifyDone();
}

// A set on a network drive is said at the first start on this workstation only.
TEST_F(StartSequenceTest, NetworkDriveIsSaidOnce)
{
    // The environment variable marks the standard set's folder as a network folder. It is removed
    // at the end so later tests are not affected.
    qputenv("KOLBRIX_NETWORK_FOLDERS", QFile::encodeName(paths.standardSet()));
    standardset::ensure(paths);
    // The notice is expected only once, yet two runs follow. The second run must open without any
    // message.
    prompter.expect(tr(caption::server::NetworkFolderCaption, Language::DK),
                    tr(caption::server::NetworkFolder, Language::DK).arg(paths.standardSet()));
    for (int run = 0; run < 2; ++run) {
        ActiveSet set(paths, prompter, Language::DK);
        EXPECT_EQ(open(set), start::SetOpening::Opened) << "run " << run;
    }
    qunsetenv("KOLBRIX_NETWORK_FOLDERS");
    prompter.verifyDone();
}

// The register repair runs once and asks for a restart; the next start goes on.
TEST_F(StartSequenceTest, RegisterRepairAsksForARestart)
{
    standardset::ensure(paths);
    markStarted(paths);
    // Removing the repair marker makes the register repair due again. The assert below checks
    // exactly that.
    ASSERT_TRUE(QFile::remove(Paths::child(paths.standardSet(), upgrades::kRepairMarker)));
    ASSERT_TRUE(upgrades::registerRepairDue(paths.standardSet()));
    prompter.expect(QString(), QStringLiteral("Dine databaser bliver nu opdateret! Klik på OK."));
    prompter.expect(QString(), QStringLiteral("Programmet skal genstartes!"));
    {
        ActiveSet set(paths, prompter, Language::DK);
        const start::SetOpening opening = open(set);
        EXPECT_EQ(opening, start::SetOpening::RestartNeeded);
        // A restart request ends with status 0, unlike a refusal.
        EXPECT_EQ(start::exitStatus(opening), 0);
        EXPECT_TRUE(splash.hidden);
    }
    prompter.verifyDone();
    // The repair has already been done, so the second start opens without any message.
    ActiveSet set(paths, prompter, Language::DK);
    EXPECT_EQ(open(set), start::SetOpening::Opened);
}

TEST_F(StartSequenceTest, LastMonitorIsWhereTheMainWindowWasLeft)
{
    const QList<ScreenDef::Screen> screens{
        {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), true},
        {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 990), false},
    };
    // With no installation and no stored window there is no monitor to return.
    EXPECT_FALSE(start::lastMonitor(paths, screens)) << "no installation yet";
    standardset::ensure(paths);
    ActiveSet set(paths, prompter, Language::DK);
    ASSERT_EQ(open(set), start::SetOpening::Opened);
    EXPECT_FALSE(start::lastMonitor(paths, screens)) << "no window placed yet";

    ScreenDef def;
    // The window at x = 2000 lies on the second monitor, so that monitor's available area is
    // returned.
    def.capture(QRect(2000, 100, 800, 600), ScreenDef::State::Normal, screens, set.dataFolder());
    ASSERT_TRUE(def.write(Paths::child(set.dataFolder(), QStringLiteral("ScreenDef.txt"))));
    EXPECT_EQ(start::lastMonitor(paths, screens), QRect(1920, 0, 1280, 990));
    // With the second monitor gone the window comes back onto the first.
    EXPECT_EQ(start::lastMonitor(paths, screens.mid(0, 1)), QRect(0, 0, 1920, 1040));
}
