/*
 * Drives the main window through Qt Test, each test slot on a fresh temporary install whose active
 * set is started before the window is built. A recording prompter stands in for every message box:
 * a test scripts the expected title, text and answer with expect() before the action that asks,
 * and an empty verdict() afterwards shows that every prompt matched and none was left over. Modal
 * dialogs block the triggering call, so onDialog arms a polling timer first and acts on the dialog
 * from inside its event loop. Tests that leave the window open end with endWithoutQuestion() so no
 * quit prompt is pending.
 */
#include "shell/MainWindow.h"
#include "sets/Backup.h"
#include "sets/SetsWindows.h"
#include "store/ActiveSet.h"
#include "store/SetDatabase.h"
#include "store/SettingsFile.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::store;
using namespace kolbrix::testing;

namespace
{
// Danish quit question that closing through "Afslut" must raise; each test that closes the window
// scripts it with its answer.
const QString kQuit = QStringLiteral("Skal Moradel afsluttes?");
}

// One test class whose private slots QTest runs in order, each building its own Fixture, so no
// state carries between slots.
class MainWindowTest : public QObject
{
    Q_OBJECT

    struct Fixture {
        TempInstall install;
        RecordingPrompter prompter;
        Session session;
        std::unique_ptr<ActiveSet> set;
        std::unique_ptr<MainWindow> window;

        // The language goes into the session before the set and window read it. The set is started
        // here, so file() and the set's connection are usable before open().
        explicit Fixture(Language lang = Language::DK)
        {
            session.language = lang;
            set = std::make_unique<ActiveSet>(install.paths, prompter, lang);
            set->start(false);
        }
        // Names handed to the program starter, in the order they were asked for.
        QStringList started;
        // Builds the window only on demand, so a test can first write settings or edit tables that
        // the window reads while it is built. Waiting for exposure lets visibility and geometry
        // checks see the shown state; if the wait fails the test goes on with a warning.
        MainWindow& open()
        {
            window = std::make_unique<MainWindow>(*set, session, prompter);
            // The programs beside ledgerdesk are built beside this test too; none is started.
            window->setProgramStarter([this](const QString& name) {
                started << name;
                return true;
            });
            window->show();
            if (!QTest::qWaitForWindowExposed(window.get()))
                qWarning("main window not exposed");
            return *window;
        }
        // Resolves against the set's data folder at call time, so after a set switch it points
        // into the new set.
        QString file(const char* name) const
        {
            return set->dataFolder() + u'/' + QString::fromLatin1(name);
        }
    };

    // Returns captions in the order of the fixed name list, not in child order. A name with no
    // button adds nothing, and a name shared by several buttons adds each caption.
    static QStringList toolbarTexts(MainWindow& w)
    {
        QStringList texts;
        const QList<QToolButton*> buttons = w.findChildren<QToolButton*>();
        for (const char* name :
             {"HovedAfslutTB", "SoegTB", "RevisorTB", "SikkerhedskopiTB", "ToolButton12",
              "FirmaProfilTB", "RegnskabTB", "Finans", "AboutTB"})
            for (QToolButton* b : buttons)
                if (b->objectName() == QLatin1String(name))
                    texts << b->text();
        return texts;
    }

    // Acts on a modal dialog of this kind once it shows (within two seconds).
    template <class D> static void onDialog(std::function<void(D*)> act)
    {
        auto* timer = new QTimer;
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // Only a visible top-level widget of the exact dialog type counts, and the first
                // one found wins.
                if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
                    timer->stop();
                    timer->deleteLater();
                    act(d);
                    return;
                }
            }
            if (++*tries > 100) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start(20);
    }

    // A missing action reads as disabled, so a false result alone does not prove the action
    // exists.
    static bool enabled(MainWindow& w, const char* action)
    {
        QAction* a = w.findChild<QAction*>(QString::fromLatin1(action));
        return a && a->isEnabled();
    }

private Q_SLOTS:
    // Default Danish session on the standard set, with no prompts expected while the window opens.
    void opensOnTheStandardSetWithItsCaptionsAndEntries()
    {
        Fixture f;
        MainWindow& w = f.open();
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
        // The caption is a padded fixed text followed by the active data folder.
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("   Kolbrix - Moradel.   .   ") + f.set->dataFolder());
        QCOMPARE(toolbarTexts(w),
                 (QStringList{QStringLiteral("Afslut"), QString::fromUtf8("F&ind/Søg"),
                              QStringLiteral("Speciel"), QStringLiteral("Kopier"),
                              QStringLiteral("Udskrift"), QStringLiteral("Firmaprofil"),
                              QStringLiteral("Regnskab"), QStringLiteral("Finans"),
                              QString::fromUtf8("Hjælp")}));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("StaticText1"))->text(),
                 QStringLiteral("Kartotek-Menu"));
        QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("KasserapportSB"))->text(),
                 QStringLiteral("&Kasserapport"));

        // Built: language, number format, method, dated backup, code change.
        for (const char* a : {"Dansksprog1", "Englishlanguage1", "ChineselanguageBeta1",
                              "N123456890001", "N123456789001", "Format123456789001", "Netto1",
                              "Brutto1", "OpretsikkerhedskopiDagsDato1", "Skiftkode1"})
            QVERIFY2(enabled(w, a), a);
        // Not built yet: visible, disabled, with a tooltip.
        for (const char* a : {"Momsprocent1", "Nulstilling1", "AdvancedBackUp1", "Kontoplan1"}) {
            QVERIFY2(!enabled(w, a), a);
            QVERIFY(!w.findChild<QAction*>(QString::fromLatin1(a))->toolTip().isEmpty());
        }
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("KasserapportSB"))->isEnabled());
        QVERIFY(w.findChild<QAction*>(QStringLiteral("Dansksprog1"))->isChecked());
        QVERIFY(w.findChild<QAction*>(QStringLiteral("Netto1"))->isChecked());
        // Account numbers the window reads from the standard set when it opens.
        QCOMPARE(w.state().debtorAccount, 5600);
        QCOMPARE(w.state().creditorAccount, 6800);

        // A new set has no office choice yet: the panel asks, and the answer is kept.
        auto* office = w.findChild<QGroupBox*>(QStringLiteral("OfficeSelect"));
        // OfficeSystem.txt has no value yet, so the panel shows. The other tests write "0" into it
        // before open() so the panel never shows there.
        QVERIFY(office->isVisible());
        w.findChild<QRadioButton*>(QStringLiteral("OfficeSelectOpenOffice"))->click();
        QVERIFY(!office->isVisible());
        // Choosing the OpenOffice radio button hides the panel and stores "1" as the answer.
        QCOMPARE(settings::readLine(f.file("OfficeSystem.txt")), QStringLiteral("1"));

        // Screenshot only when the environment variable names a file; the short wait lets the
        // resized layout settle before grabbing.
        if (const QString shot = qEnvironmentVariable("KOLBRIX_SCREENSHOT"); !shot.isEmpty()) {
            w.resize(1100, 640);
            QTest::qWait(50);
            w.grab().save(shot);
        }
        // Closing asks first, so the answer must be scripted before close().
        f.prompter.expect(QStringLiteral("Afslut"), kQuit, Answer::Yes);
        w.close();
    }

    void englishCaptions()
    {
        Fixture f(Language::GB);
        MainWindow& w = f.open();
        // Only the first three captions are compared.
        QCOMPARE(toolbarTexts(w).mid(0, 3),
                 (QStringList{QStringLiteral("Exit"), QStringLiteral("F&ind/Search"),
                              QStringLiteral("Special")}));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("StaticText1"))->text(),
                 QStringLiteral("Book Menu"));
        QVERIFY(w.findChild<QAction*>(QStringLiteral("Englishlanguage1"))->isChecked());
        f.prompter.expect(QStringLiteral("Exit"), QStringLiteral("Quit Kolbrix now?"), Answer::Yes);
        w.close();
        // Checked after close so that the English quit prompt is also accounted for.
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
    }

    void endingAsksThenSavesGeometryAndBacksUp()
    {
        Fixture f;
        settings::writeLine(f.file("OfficeSystem.txt"), QStringLiteral("0"));
        MainWindow& w = f.open();
        // Answering No cancels the close and the window stays shown.
        f.prompter.expect(QStringLiteral("Afslut"), kQuit, Answer::No);
        w.close();
        QVERIFY(w.isVisible());

        f.prompter.expect(QStringLiteral("Afslut"), kQuit, Answer::Yes);
        // The spy is attached after the refused close, so a count of 1 means only the confirmed
        // close emitted ended.
        QSignalSpy ended(&w, &MainWindow::ended);
        w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(ended.count(), 1);
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));

        // The saved geometry file has 12 lines: index 3 holds the width, index 4 the window state
        // and index 9 the data folder.
        const QStringList lines = settings::readLines(f.file("ScreenDef.txt"));
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines.at(3).toInt(), w.width());
        QCOMPARE(lines.at(4), QStringLiteral("wsNormal"));
        QCOMPARE(lines.at(9), f.set->dataFolder());

        // The dated backup folder name ends in the day of the month, for example ".../BackUp
        // _date_7" on the 7th.
        const QString backup = f.install.paths.autoBackup() + QStringLiteral("/BackUp _date_") +
                               QString::number(QDate::currentDate().day());
        QCOMPARE(w.lastBackup(), backup);
        QVERIFY(setdb::isSet(backup));
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("Sikkerhedskopien er gemt i mappen ") + backup);
        // The backup carries the set's debtor account file with the same 5600 the window showed.
        QCOMPARE(settings::readLine(backup + QStringLiteral("/debitorsum.inf")),
                 QStringLiteral("5600"));
        QCOMPARE(settings::readLine(f.install.paths.accFontFile(QStringLiteral("tipcls.inf"))),
                 QStringLiteral("0"));
    }

    // A backup that cannot be made must not be recorded or announced in the status bar; the user
    // is told through the prompter.
    void aFailedBackupAtTheEndIsToldAndNotClaimed()
    {
        Fixture f;
        settings::writeLine(f.file("OfficeSystem.txt"), QStringLiteral("0"));
        // The backup folder would lie below a plain file.
        const QString blocker = f.install.dir.path() + QStringLiteral("/plain-file");
        settings::writeLine(blocker, QStringLiteral("x"));
        settings::writeLine(f.file("AdvBackup.txt"), blocker + QStringLiteral("/backups"));
        MainWindow& w = f.open();
        f.prompter.expect(QStringLiteral("Afslut"), kQuit, Answer::Yes);
        w.close();
        QVERIFY(!w.isVisible());
        QVERIFY(w.lastBackup().isEmpty());
        QVERIFY(w.statusBar()->currentMessage().isEmpty());
        // The failure text quotes the folder it tried, which starts with the blocker's path.
        QVERIFY2(f.prompter.shown.last().startsWith(
                     QStringLiteral("Sikkerhedskopien kunne ikke laves i mappen \"") + blocker),
                 qPrintable(f.prompter.shown.last()));
    }

    void languageSwitchRestartsWhereTheWindowWas()
    {
        Fixture f;
        settings::writeLine(f.file("OfficeSystem.txt"), QStringLiteral("0"));
        MainWindow& w = f.open();
        int restarts = 0;
        QStringList geometryAtRestart;
        // Replaces the real restart. It snapshots ScreenDef.txt when it is called, to prove the
        // geometry was already written by then.
        w.setRestarter([&] {
            ++restarts;
            geometryAtRestart = settings::readLines(f.file("ScreenDef.txt"));
            return true;
        });
        const QRect placed(QPoint(30, 20), QSize(640, 480));
        w.setGeometry(placed);
        // The window system may apply the geometry late, so the compare retries until it matches.
        QTRY_COMPARE(w.geometry(), placed);
        // The language prompt has no title. Answering No keeps the window open and Danish still
        // checked.
        f.prompter.expect(QString(),
                          QString::fromUtf8("Du skal genstarte programmet ved sprogskifte. Vil du "
                                            "fortsætte?"),
                          Answer::No);
        w.findChild<QAction*>(QStringLiteral("Englishlanguage1"))->trigger();
        QVERIFY(w.isVisible());
        QVERIFY(w.findChild<QAction*>(QStringLiteral("Dansksprog1"))->isChecked());

        f.prompter.expect(QString(),
                          QString::fromUtf8("Du skal genstarte programmet ved sprogskifte. Vil du "
                                            "fortsætte?"),
                          Answer::Yes);
        w.findChild<QAction*>(QStringLiteral("Englishlanguage1"))->trigger();
        QVERIFY(!w.isVisible());
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
        // Lingu.inf keeps the chosen language for the next start.
        QCOMPARE(settings::readLine(f.install.paths.accFontFile(QStringLiteral("Lingu.inf"))),
                 QStringLiteral("GB"));
        // Started again once, after the window's place and size were written.
        QCOMPARE(restarts, 1);
        QCOMPARE(geometryAtRestart.value(3).toInt(), placed.width());

        // The next start finds the window where it was.
        Session next;
        next.language = Language::GB;
        MainWindow again(*f.set, next, f.prompter);
        QList<ScreenDef::Screen> screens;
        for (QScreen* s : QGuiApplication::screens())
            screens.push_back(
                {s->geometry(), s->availableGeometry(), s == QGuiApplication::primaryScreen()});
        again.placeOn(screens);
        QCOMPARE(again.geometry(), placed);
    }

    void switchingSetsRebuildsThePages()
    {
        Fixture f;
        settings::writeLine(f.file("OfficeSystem.txt"), QStringLiteral("0"));
        MainWindow& w = f.open();
        int installs = 0;
        // Setting the installer runs it once at once, as installs == 1 shows, and again after each
        // set switch. Its label shows the data folder current when it ran.
        w.setPageInstaller([&] {
            ++installs;
            w.setPage(QStringLiteral("TabShFinans"), new QLabel(f.set->dataFolder()));
        });
        QCOMPARE(installs, 1);

        // "Opret regnskab...": a copy of the active set under the sets folder.
        f.prompter.expectInput(QString::fromUtf8("Indsæt tekst"),
                               QString::fromUtf8("Skriv navnet på det nye regnskab:"),
                               QStringLiteral("Andet"));
        f.prompter.expect(QString(), QStringLiteral("Regnskabet \"Andet\" er nu oprettet   "));
        w.setFolderChooser([](const QString&, const QString&) { return QString(); });
        w.findChild<QAction*>(QStringLiteral("Opretregnskabsperiode1"))->trigger();
        const QString other = f.install.paths.setsParent() + QStringLiteral("/Andet");
        QVERIFY(setdb::isSet(other));

        // "Skift regnskab..." lists the sets by name, the active one marked; Esc keeps the
        // set, the active one is refused, Enter switches to the chosen one.
        QVERIFY(!w.findChild<QAction*>(QStringLiteral("Vlgregnskabperiode1")));
        QStringList names;
        onDialog<sets::SetListDialog>([&](sets::SetListDialog* d) {
            for (int i = 0; i < d->list()->topLevelItemCount(); ++i)
                names << d->list()->topLevelItem(i)->text(0);
            QTest::keyClick(d->list(), Qt::Key_Escape);
        });
        w.findChild<QAction*>(QStringLiteral("Skiftregnskab1"))->trigger();
        // The active set is listed first with its "(aktivt)" suffix, and Esc leaves the data
        // folder unchanged.
        QCOMPARE(names, (QStringList{QStringLiteral("Kolbrix (aktivt)"), QStringLiteral("Andet")}));
        QCOMPARE(f.set->dataFolder(), f.install.paths.standardSet());
        QSignalSpy changed(&w, &MainWindow::activeSetChanged);
        // Clicking switch on the active set, which is selected when the list opens, is refused
        // with this message and the dialog stays open.
        f.prompter.expect(QStringLiteral("Ugyldig funktion"),
                          QStringLiteral("Regnskabet er allerede valgt !"));
        onDialog<sets::SetListDialog>([&](sets::SetListDialog* d) {
            d->switchButton()->click(); // the active one, chosen at first
            QVERIFY(d->isVisible());
            d->list()->setCurrentItem(d->list()->topLevelItem(1));
            QTest::keyClick(d->list(), Qt::Key_Return);
        });
        w.findChild<QAction*>(QStringLiteral("Skiftregnskab1"))->trigger();
        // After Enter the set has moved to "Andet". The signal fired once, the pages were rebuilt
        // once more, and the rebuilt page shows the new folder, so the installer ran after the
        // switch.
        QCOMPARE(f.set->dataFolder(), other);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(installs, 2);
        QVERIFY(w.windowTitle().endsWith(other));
        auto* page = w.findChild<QLabel*>(QStringLiteral("TabShFinans"));
        QVERIFY(page);
        QCOMPARE(page->text(), other);
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
        w.endWithoutQuestion();
    }

    void restoringFromTheBackupListAndWorkingInABackup()
    {
        Fixture f;
        settings::writeLine(f.file("OfficeSystem.txt"), QStringLiteral("0"));
        MainWindow& w = f.open();
        int installs = 0;
        w.setPageInstaller([&] { ++installs; });
        // Wires the set actions into the window. Every set replacement goes through replaceSet,
        // and the folder chooser again returns an empty path.
        sets::installSets(
            w, *f.set, f.session, f.prompter,
            [&w](const std::function<void()>& work) { w.replaceSet(work); },
            [](const QString&, const QString&) { return QString(); });
        QVERIFY(enabled(w, "Hentsikkerhedkopiniveau11"));
        const QString standard = f.set->dataFolder();
        auto* banner = w.findChild<QFrame*>(QStringLiteral("ArbejdskopiPanel"));
        QVERIFY(banner && banner->isHidden());

        // A dated backup an hour old, a newer one before a reset, then a change to the set.
        const QString dated = sets::makeDatedBackup(*f.set, false, QDate::currentDate());
        QFile mark(dated + QStringLiteral("/Sikkerhedskopi.inf"));
        QVERIFY(mark.open(QIODevice::ReadWrite));
        QVERIFY(mark.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
        mark.close();
        sets::makeResetBackup(*f.set, QDateTime::currentDateTime());
        // Counts a marker row inserted after both backups, so restoring either backup brings the
        // count back to 0.
        auto rows = [&] {
            return Sql(f.set->connection(),
                       QStringLiteral("SELECT count(*) FROM Kartotek WHERE Kontonavn = 'Efter'"))
                .scalar()
                .toInt();
        };
        Sql(f.set->connection(), QStringLiteral("INSERT INTO Kartotek (ID, KontonummerN, "
                                                "Kontonavn, Original) VALUES (900, 100900, "
                                                "'Efter', 1)"))
            .exec();
        QCOMPARE(rows(), 1);

        // "Hent sikkerhedkopi/backup": newest first; Enter restores the chosen one over the set.
        QStringList kinds;
        onDialog<sets::BackupListDialog>([&](sets::BackupListDialog* d) {
            for (int i = 0; i < d->list()->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = d->list()->topLevelItem(i);
                // Column 0 holds the set name and column 1 the backup kind; columns 2 and 3 must
                // be filled.
                kinds << item->text(0) + u'|' + item->text(1);
                QVERIFY(!item->text(2).isEmpty() && !item->text(3).isEmpty());
            }
            d->list()->setCurrentItem(d->list()->topLevelItem(1));
            QTest::keyClick(d->list(), Qt::Key_Return);
        });
        // The restore first confirms which folder is replaced by which backup, then reports, by
        // pattern, a "Før hentning" folder holding the replaced set.
        f.prompter.expect(QStringLiteral("Hent sikkerhedskopi"),
                          QStringLiteral("Regnskabet i mappen \"%1\" erstattes af "
                                         "sikkerhedskopien fra \"%2\". Der tages først en "
                                         "sikkerhedskopi af det nuværende regnskab. Fortsæt?")
                              .arg(standard, dated),
                          Answer::Yes);
        f.prompter.expectLike(QStringLiteral("Hent sikkerhedskopi"),
                              QStringLiteral("Sikkerhedskopien er hentet\\. Det regnskab, den "
                                             "erstattede, er gemt i mappen .*/Før hentning .*\\."));
        w.findChild<QAction*>(QStringLiteral("Hentsikkerhedkopiniveau11"))->trigger();
        QCOMPARE(kinds, (QStringList{QStringLiteral("Kolbrix|Før nulstilling"),
                                     QStringLiteral("Kolbrix|Dagens backup (automatisk)")}));
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
        QCOMPARE(f.set->dataFolder(), standard);
        QCOMPARE(rows(), 0);
        // The restore writes over the standard folder, so the set is not a backup and the banner
        // stays hidden.
        QVERIFY(banner->isHidden()); // the restored set is the set, not a backup

        // Esc closes the list and changes nothing.
        onDialog<sets::BackupListDialog>(
            [](sets::BackupListDialog* d) { QTest::keyClick(d->list(), Qt::Key_Escape); });
        // A second action opens the same list; Esc leaves the data folder as it was.
        w.findChild<QAction*>(QStringLiteral("StartHentBackUp1"))->trigger();
        QCOMPARE(f.set->dataFolder(), standard);

        // "Arbejd i sikkerhedskopien": the banner says so until the user goes back.
        onDialog<sets::BackupListDialog>([&](sets::BackupListDialog* d) {
            for (int i = 0; i < d->list()->topLevelItemCount(); ++i)
                if (d->list()->topLevelItem(i)->text(4) == QDir::toNativeSeparators(dated))
                    d->list()->setCurrentItem(d->list()->topLevelItem(i));
            d->workIn()->click();
        });
        const int before = installs;
        w.findChild<QAction*>(QStringLiteral("Hentautomatiskbackup1"))->trigger();
        QCOMPARE(f.set->dataFolder(), dated);
        // Working in a backup rebuilds the pages once and shows the banner with the backup's
        // folder name.
        QCOMPARE(installs, before + 1);
        QVERIFY(banner->isVisible());
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("ArbejdskopiLabel"))->text(),
                 QStringLiteral("Du arbejder i en sikkerhedskopi: ") + QFileInfo(dated).fileName());
        QVERIFY(w.windowTitle().endsWith(dated));
        // The back button returns to the standard folder and hides the banner, with no prompt.
        w.findChild<QPushButton*>(QStringLiteral("TilbageTilRegnskabSB"))->click();
        QCOMPARE(f.set->dataFolder(), standard);
        QVERIFY(banner->isHidden());
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
        w.endWithoutQuestion();
    }

    void resetRebuildsThePagesWhenTheProgramGoesOn()
    {
        Fixture f;
        settings::writeLine(f.file("OfficeSystem.txt"), QStringLiteral("0"));
        MainWindow& w = f.open();
        int installs = 0;
        w.setPageInstaller([&] { ++installs; });
        sets::installSets(
            w, *f.set, f.session, f.prompter,
            [&w](const std::function<void()>& work) { w.replaceSet(work); },
            [](const QString&, const QString&) { return QString(); });
        // Chooses a partial reset and proceeds. The confirmation, the done message and a quit
        // prompt follow in that order.
        onDialog<sets::ResetWindow>([](sets::ResetWindow* d) {
            d->partly()->click();
            d->proceed()->click();
        });
        f.prompter.expect(QStringLiteral("Nulstilling"),
                          QStringLiteral("Programmet skal genstartes efter nulstilling. Fortsæt?"),
                          Answer::Yes);
        f.prompter.expect(QStringLiteral("Nulstil Delvis"),
                          QStringLiteral("Delvis nulstillet, programmet skal genstartes!"));
        // Answering No to quitting keeps the program running, so the pages are rebuilt: installs
        // reaches 2, counting the call made when the installer was set.
        f.prompter.expect(QStringLiteral("Afslut"), kQuit, Answer::No);
        w.findChild<QAction*>(QStringLiteral("Nulstilling1"))->trigger();
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
        QCOMPARE(installs, 2);
        QVERIFY(w.isVisible());
        w.endWithoutQuestion();
    }

    void pagesVisitedAlone()
    {
        Fixture f;
        settings::writeLine(f.file("OfficeSystem.txt"), QStringLiteral("0"));
        MainWindow& w = f.open();
        auto* pages = w.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        // The page is added by its object name, and showOnlyPage then hides every other tab and
        // sets the header caption.
        w.setPage(QStringLiteral("TabShFirma"), new QLabel(QStringLiteral("profil")));
        w.showOnlyPage(QStringLiteral("TabShFirma"));
        int visible = 0;
        // Counts visible tabs; exactly one must remain.
        for (int i = 0; i < pages->count(); ++i)
            visible += pages->isTabVisible(i) ? 1 : 0;
        QCOMPARE(visible, 1);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabShFirma"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("StaticText1"))->text(),
                 QStringLiteral("Firmaprofil"));
        // showAllPages makes every tab visible again, including the added one.
        w.showAllPages();
        for (int i = 0; i < pages->count(); ++i)
            QVERIFY(pages->isTabVisible(i));
        w.endWithoutQuestion();
    }

    void missingChartIsToldAtOnce()
    {
        Fixture f;
        // Emptying the Finans table before the window is built makes opening it report the missing
        // chart at once and mark it absent in the state.
        Sql(f.set->connection(), QStringLiteral("DELETE FROM Finans")).exec();
        f.prompter.expect(QString(), QStringLiteral("Kontoplanen mangler!"));
        MainWindow& w = f.open();
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
        QVERIFY(!w.state().chartPresent);
        w.endWithoutQuestion();
    }
};

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
