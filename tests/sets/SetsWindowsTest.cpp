/*
 * Qt Test slots for the windows around sets: ResetWindow's choices and its equity field, and the
 * refusals of SwitcherWindow and MigratorWindow while the set is held open. Each slot builds its
 * own TempInstall and ActiveSet. RecordingPrompter takes the expected dialogs, and an empty
 * problems list or verdict means every dialog came as scripted. Running the window once the hold
 * is gone shows that the refusal depends only on it.
 */
#include "sets/SetsWindows.h"
#include "migrator/MigratorWindow.h"
#include "sets/Periods.h"
#include "setswitcher/SwitcherWindow.h"
#include "store/ActiveSet.h"
#include "store/Initialisation.h"
#include "store/SetDatabase.h"
#include "store/SetLock.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"
#include "tests/support/TestSets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::store;
using namespace kolbrix::testing;

class SetsWindowsTest : public QObject
{
    Q_OBJECT

    static QString openElsewhere(const QString& folder)
    {
        // The refusal text both windows show, and the switcher's status line, for a set that is
        // open elsewhere.
        return QStringLiteral("Regnskabet i mappen \"%1\" er åbent i Moradel på denne eller en "
                              "anden arbejdsplads. Luk Moradel alle steder og prøv igen.")
            .arg(folder);
    }

private Q_SLOTS:
    // Neither reset kind starts ticked, and ticking one unticks the other. Carrying is enabled
    // once partly is ticked, the equity field only once carry is ticked, and a click on keepChart
    // disables carry again.
    void resetChoicesArePairedAndCarryNeedsThePartlyResetWithItsChart()
    {
        TempInstall install;
        RecordingPrompter prompter;
        ActiveSet set(install.paths, prompter, Language::DK);
        set.start(false);
        Session session;
        sets::ResetWindow w(set, session, prompter);
        QVERIFY(!w.totally()->isChecked() && !w.partly()->isChecked());
        w.totally()->click();
        w.partly()->click();
        QVERIFY(w.partly()->isChecked() && !w.totally()->isChecked());
        w.partly()->click(); // ticking it again leaves it ticked
        QVERIFY(w.partly()->isChecked());
        QVERIFY(w.carry()->isEnabled());
        QVERIFY(!w.equity()->isEnabled());
        w.carry()->click();
        QVERIFY(w.equity()->isEnabled());
        w.keepChart()->click();
        QVERIFY(!w.carry()->isEnabled());

        // "Slet kontoplan" opens it ready to empty the chart.
        sets::ResetWindow chart(set, session, prompter, true);
        // With the fourth argument true, the window opens with partly ticked, keepChart unticked
        // and keepStock ticked.
        QVERIFY(chart.partly()->isChecked() && !chart.keepChart()->isChecked());
        QVERIFY(chart.keepStock()->isChecked());

        // Saying no to the restart question changes nothing and keeps the window open.
        prompter.expect(QStringLiteral("Nulstilling"),
                        QStringLiteral("Programmet skal genstartes efter nulstilling. Fortsæt?"),
                        Answer::No);
        // Answering No to the restart question leaves the window without a reset, any problem, any
        // recorded step or any movement of the gauge.
        chart.proceed()->click();
        QVERIFY(!chart.resetDone());
        QVERIFY(prompter.problems.isEmpty());
        QVERIFY(prompter.steps.empty());
        QCOMPARE(chart.gauge()->value(), 0);
    }

    void resetWindowHoldsTheEquityAccountAndNamesItWhenRefused()
    {
        TempInstall install;
        RecordingPrompter prompter;
        ActiveSet set(install.paths, prompter, Language::DK);
        set.start(false);
        Session session;
        sets::ResetWindow w(set, session, prompter);
        // A value, not a grey hint: what the field shows is what the reset uses.
        QCOMPARE(w.equity()->text(), QStringLiteral("6110"));
        QVERIFY(w.equity()->placeholderText().isEmpty());
        w.partly()->click();
        w.carry()->click();
        const QString notStatus =
            QStringLiteral("Konto %1 er ikke en statuskonto i kontoplanen og kan ikke modtage "
                           "årets resultat. Intet er nulstillet.");
        // An empty field and "abc" are refused before the restart question. " 5999 " is trimmed to
        // 5999 in the message and refused only after the question is answered Yes.
        const struct {
            const char* typed;
            bool asked; // the restart question comes before the refusal
            QString said;
        } cases[] = {
            {"", false,
             QStringLiteral("Skriv nummeret på den statuskonto, der skal modtage årets resultat.")},
            {"abc", false, notStatus.arg(QStringLiteral("abc"))},
            {" 5999 ", true, notStatus.arg(QStringLiteral("5999"))},
        };
        for (const auto& c : cases) {
            w.equity()->setText(QString::fromUtf8(c.typed));
            if (c.asked)
                prompter.expect(
                    QStringLiteral("Nulstilling"),
                    QStringLiteral("Programmet skal genstartes efter nulstilling. Fortsæt?"),
                    Answer::Yes);
            prompter.expect(QString(), c.said);
            w.proceed()->click();
            QVERIFY(!w.resetDone());
            // An empty verdict means exactly the scripted dialogs were shown for this input.
            QVERIFY2(prompter.verdict().isEmpty(), qPrintable(c.typed + prompter.verdict()));
        }
    }

    void switcherRefusesWhileTheMainProgramHoldsTheSet()
    {
        TempInstall install;
        RecordingPrompter prompter;
        ActiveSet set(install.paths, prompter, Language::DK);
        set.start(false);
        // The active period is "Firma 2026", with a second period row "Firma 2025" whose folder
        // holds a bare set, so the switcher has a period to switch to.
        set.initialisation().setDataFolderLine(QStringLiteral("Firma 2026"));
        Sql(set.initialisation().connection(),
            QStringLiteral("INSERT INTO Initialisering (ID, Regnskabsperioder) VALUES (2, "
                           "'Firma 2025')"))
            .exec();
        makeBareSet(sets::periodFolder(install.paths, QStringLiteral("Firma 2025")));

        int started = 0;
        // Counts how often the switcher starts the main program.
        SwitcherWindow w(install.paths, prompter, Language::DK, [&] { ++started; });
        // Run is disabled until load.
        QVERIFY(!w.run()->isEnabled());
        w.load();
        QCOMPARE(w.current()->text(), QStringLiteral("Firma 2026"));
        // `set` still holds the standard set, so the status line already shows the refusal.
        QCOMPARE(w.status()->text(), openElsewhere(install.paths.standardSet()));
        w.periods()->setCurrentText(QStringLiteral("Firma 2025"));
        prompter.expect(QString(), openElsewhere(install.paths.standardSet()));
        // The click gives the same refusal, starts nothing and leaves the other period's folder as
        // a set.
        w.run()->click();
        QCOMPARE(started, 0);
        QVERIFY(setdb::isSet(sets::periodFolder(install.paths, QStringLiteral("Firma 2025"))));

        // Once the main program has closed the set, the switch goes through and starts it.
        set.disconnect();
        // After the disconnect, the switch starts the program once, and the "Firma 2025" period
        // folder no longer exists.
        w.run()->click();
        QCOMPARE(started, 1);
        QVERIFY(
            !QFileInfo::exists(sets::periodFolder(install.paths, QStringLiteral("Firma 2025"))));
        QVERIFY(prompter.problems.isEmpty());
    }

    void migratorRefusesWhileTheMainProgramHoldsTheSet()
    {
        TempInstall install;
        RecordingPrompter prompter;
        {
            // Started and destroyed within the block, so only its files remain.
            ActiveSet made(install.paths, prompter, Language::DK);
            made.start(false);
        }
        const QString old = install.paths.dataRoot() + QStringLiteral("/Initialisering.sqlite");
        // Moving the initialisation database to its old place and name gives the migrator a file
        // to move.
        QVERIFY(QFile::rename(install.paths.initialisation(), old));
        int started = 0;
        {
            // A shared lock on the standard set is held until the end of the block, which makes
            // the move refused and leaves the old file in place.
            auto holder = SetLock::tryAcquire(install.paths.standardSet(), SetLock::Mode::Shared);
            MigratorWindow w(install.paths, prompter, Language::DK, [&] { ++started; });
            prompter.expect(QString(), openElsewhere(install.paths.standardSet()));
            w.move();
            QVERIFY(w.refused());
            QCOMPARE(started, 0);
            QVERIFY(QFileInfo::exists(old));
        }
        // With the lock released, the move goes through, finish starts the program once, and the
        // database is in its new place.
        MigratorWindow again(install.paths, prompter, Language::DK, [&] { ++started; });
        again.move();
        QVERIFY(!again.refused());
        again.finish();
        QCOMPARE(started, 1);
        QVERIFY(!QFileInfo::exists(old));
        QVERIFY(QFileInfo::exists(install.paths.initialisation()));
        QVERIFY(prompter.problems.isEmpty());
    }
};

QTEST_MAIN(SetsWindowsTest)
#include "SetsWindowsTest.moc"
