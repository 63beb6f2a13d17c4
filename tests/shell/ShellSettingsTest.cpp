/*
 * Tests how the main window's start state is loaded from a started set: broken collective account
 * files are repaired and announced, the empty calculation flag counts as Netto, and the number
 * format choice is stored in a file that outweighs the locale's region.
 */
#include "shell/ShellSettings.h"
#include "store/ActiveSet.h"
#include "store/ProgramFiles.h"
#include "store/SettingsFile.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::store;
using namespace kolbrix::testing;

TEST(ShellSettings, BrokenCollectiveAccountFilesAreRepaired)
{
    TempInstall install;
    ScriptedPrompter prompter;
    ActiveSet set(install.paths, prompter, Language::DK);
    set.start(false);
    const QString debtor = set.dataFolder() + QStringLiteral("/debitorsum.inf");
    const QString creditor = set.dataFolder() + QStringLiteral("/kreditorsum.inf");
    // One account file holds something that is no number and the other is missing entirely. Both
    // cases must lead to a repair.
    settings::writeLine(debtor, QStringLiteral("abc"));
    QFile::remove(creditor);

    // The repairs are announced in this order, debtor before creditor, and each is announced with
    // the number it writes.
    prompter.expect(QString(), QStringLiteral("Debitor samlekonto er ikke korrekt! Nu indsættes "
                                              "nummer: 5600 automatisk"));
    prompter.expect(QString(), QStringLiteral("Kreditor samlekonto er ikke korrekt! Nu indsættes "
                                              "nummer: 6800 automatisk"));
    Session session;
    const MainWindowState st = loadMainWindowState(set, session, prompter);
    prompter.verifyDone();
    EXPECT_EQ(st.debtorAccount, 5600);
    EXPECT_EQ(st.creditorAccount, 6800);
    // The repaired numbers are also written back to the files, not only returned.
    EXPECT_EQ(settings::readLine(debtor), QStringLiteral("5600"));
    EXPECT_EQ(settings::readLine(creditor), QStringLiteral("6800"));

    // A set keeping other numbers keeps them, silently.
    settings::writeLine(debtor, QStringLiteral("5610"));
    EXPECT_EQ(loadMainWindowState(set, session, prompter).debtorAccount, 5610);
    // The remaining fields are the defaults a new standard set starts with.
    EXPECT_TRUE(st.chartPresent);
    EXPECT_TRUE(session.netto);
    EXPECT_EQ(st.design, QStringLiteral("Design1"));
    EXPECT_FALSE(st.openOffice.has_value());
}

// The window and ledgerctl read the calculation method by one rule: an empty flag is Netto,
// the method a new settings record starts with.
TEST(ShellSettings, AnEmptyCalculationMethodIsNetto)
{
    TempInstall install;
    ScriptedPrompter prompter;
    ActiveSet set(install.paths, prompter, Language::DK);
    set.start(false);
    struct Row {
        QVariant boolean2;
        bool netto;
    };
    // The rows cover 1, 0, a null value, an empty string and a single space. Only 0 gives false,
    // so a blank flag of either kind counts as Netto.
    for (const Row& r : {Row{1, true}, Row{0, false}, Row{QVariant(), true}, Row{QString(), true},
                         Row{QStringLiteral(" "), true}}) {
        SCOPED_TRACE(r.boolean2.toString().toStdString());
        set.initialisation().setValue(QStringLiteral("Boolean2"), r.boolean2);
        Session session;
        // The session starts with the opposite value, so the check below proves that
        // loadMainWindowState wrote it.
        session.netto = !r.netto;
        loadMainWindowState(set, session, prompter);
        EXPECT_EQ(session.netto, r.netto);
        // nettoOf must give the same answer as the window, which keeps the two readers in step.
        EXPECT_EQ(Initialisation::nettoOf(r.boolean2), r.netto);
    }
}

TEST(ShellSettings, TheChosenNumberFormatWinsOverTheRegionAtTheNextStart)
{
    TempInstall install;
    // The folder for the choice file is made before anything is saved into it.
    QDir().mkpath(install.paths.accFont());
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // Nothing chosen yet: the region decides, and a locale without region gives DK.
    EXPECT_EQ(startNumberFormat(install.paths, us), NumberFormat::US);
    EXPECT_EQ(startNumberFormat(install.paths, QLocale::c()), NumberFormat::DK);

    // The choice is written as its code, "NO", to Talformat.inf.
    ASSERT_TRUE(saveNumberFormatChoice(install.paths, NumberFormat::NO));
    EXPECT_EQ(settings::readLine(install.paths.accFontFile(QStringLiteral("Talformat.inf"))),
              QStringLiteral("NO"));
    EXPECT_EQ(startNumberFormat(install.paths, us), NumberFormat::NO);
    ASSERT_TRUE(saveNumberFormatChoice(install.paths, NumberFormat::DK));
    EXPECT_EQ(startNumberFormat(install.paths, us), NumberFormat::DK);

    // A broken file is no choice.
    settings::writeLine(install.paths.accFontFile(QStringLiteral("Talformat.inf")),
                        QStringLiteral("xx"));
    // "xx" names no format, so the region of the US locale decides again.
    EXPECT_EQ(startNumberFormat(install.paths, us), NumberFormat::US);
}
