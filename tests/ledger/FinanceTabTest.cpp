/*
 * Drives the finance tab as a user would, through its grid, buttons, radio buttons and actions,
 * and checks the results in the set's Finans and Bogtab tables, in the tab's edit state and in the
 * prompter's record of questions. Each test builds a fresh Fixture holding a temporary install, a
 * recording prompter, a session, an active set started on that install, and the shown tab. A test
 * queues the prompts it expects with expect before the step that raises them, then calls
 * checkConversation, which fails with the prompter's verdict when that verdict is not empty. The
 * last test builds its own objects to show the tab hosted in the main window.
 */
#include "ledger/FinanceTab.h"
#include "shell/MainWindow.h"
#include "store/ActiveSet.h"
#include "store/SettingsFile.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"
#include "tests/support/WindowTestKit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::ledger;
using namespace kolbrix::store;
using namespace kolbrix::testing;

// Qt Test case class: under QTEST_MAIN each private slot runs as one test function, in declaration
// order.
class FinanceTabTest : public QObject
{
    Q_OBJECT

    // The standard set with its chart, and the tab on it.
    struct Fixture {
        // Declared first so its paths exist when the set is built; members are destroyed in
        // reverse order, so the tab and set go before the install and prompter.
        TempInstall install;
        RecordingPrompter prompter;
        Session session;
        // Held by pointer so the set and tab can be built in the constructor body, after the
        // install and prompter they are given.
        std::unique_ptr<ActiveSet> set;
        std::unique_ptr<FinanceTab> tab;

        Fixture()
        {
            // Danish is chosen because every expected prompt in these tests is compared as Danish
            // text.
            set = std::make_unique<ActiveSet>(install.paths, prompter, Language::DK);
            set->start(false);
            tab = std::make_unique<FinanceTab>(*set, session, prompter);
            tab->show();
            // Key clicks need a visible widget; a tab that is not exposed only logs a warning, and
            // the test goes on.
            if (!QTest::qWaitForWindowExposed(tab.get()))
                qWarning("finance tab not exposed");
        }
        QTableView* grid() { return tab->grid(); }
        // Runs a one-value query with :nr bound to the account number; the helpers below all go
        // through it.
        QVariant scalar(const QString& sql, qint64 nr)
        {
            return Sql(set->connection(), sql).bind(QStringLiteral(":nr"), nr).scalar();
        }
        qint64 chartRows(qint64 nr)
        {
            return scalar(QStringLiteral("SELECT count(*) FROM Finans WHERE Kontonummer = :nr"), nr)
                .toLongLong();
        }
        qint64 journalRows(qint64 nr)
        {
            return scalar(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Kontonummer = :nr"), nr)
                .toLongLong();
        }
        QVariant chart(qint64 nr, const char* field)
        {
            // The field name is spliced into the SQL text with arg, so callers pass only fixed
            // column names.
            return scalar(QStringLiteral("SELECT %1 FROM Finans WHERE Kontonummer = :nr")
                              .arg(QString::fromLatin1(field)),
                          nr);
        }
        QVariant header(qint64 nr, const char* field)
        {
            // Picks the account's Bogtab row whose Bdato is NULL, which these tests treat as the
            // account's header row.
            return scalar(QStringLiteral("SELECT %1 FROM Bogtab WHERE Kontonummer = :nr AND "
                                         "Bdato IS NULL")
                              .arg(QString::fromLatin1(field)),
                          nr);
        }
        // Linear search for the first row whose column-0 text is the decimal number; it returns -1
        // when the account is absent, for example after a delete.
        int rowOf(qint64 nr)
        {
            QAbstractItemModel* m = grid()->model();
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 0).data().toString() == QString::number(nr))
                    return r;
            return -1;
        }
        // What a user does: F2 on the cell, select what is there, type, Enter.
        void type(int row, int column, const QString& text)
        {
            grid()->setCurrentIndex(grid()->model()->index(row, column));
            QTest::keyClick(grid(), Qt::Key_F2);
            // F2 opens the delegate's editor, which the view exposes as the index widget of the
            // current cell.
            QWidget* editor = grid()->indexWidget(grid()->currentIndex());
            // A failed QVERIFY2 returns from this helper only, so the calling test goes on after
            // the failure is recorded.
            QVERIFY2(editor, "no cell editor opened");
            // Ctrl+A selects the existing text so the typed text replaces it rather than being
            // appended.
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            // The delegate commits after the key, and a new order follows after the commit.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        }
        void checkConversation()
        {
            // Fails with the verdict text as the message whenever the prompter reports anything.
            QVERIFY2(prompter.verdict().isEmpty(), qPrintable(prompter.verdict()));
        }
    };

    // Finds a child by object name; it returns null when no such child exists, and callers
    // dereference the result directly.
    static QPushButton* button(FinanceTab& tab, const char* name)
    {
        return tab.findChild<QPushButton*>(QString::fromLatin1(name));
    }

private Q_SLOTS:
    void casesAreMadeRenamedAndDeletedInTheirGrid()
    {
        Fixture f;
        // The cases grid is found by its object name rather than through an accessor on the tab.
        QTableView* cases = named<QTableView>(f.tab.get(), "DBGrid3");
        // Reads the stored case names in Id order, so a new case appears at the end of the list.
        const auto stored = [&] {
            QStringList names;
            Sql q(f.set->connection(), QStringLiteral("SELECT Sag FROM Sag ORDER BY Id"));
            q.exec();
            while (q.next())
                names << q.value(0).toString();
            return names;
        };
        // Unlike Fixture::type this presses no F2: it expects an editor already open, as NySagSB
        // leaves one on the new row.
        const auto typeInCase = [&](const QString& text) {
            QWidget* editor = cases->indexWidget(cases->currentIndex());
            QVERIFY2(editor, "no cell editor opened");
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        };
        const QStringList before = stored();
        // The grid starts with exactly one row per stored case.
        QCOMPARE(cases->model()->rowCount(), before.size());

        clickNamed(f.tab.get(), "NySagSB");
        typeInCase(QStringLiteral("Byggeri"));
        QCOMPARE(stored(), before + QStringList{QStringLiteral("Byggeri")});
        QCOMPARE(cases->model()->rowCount(), before.size() + 1);

        // A new row left without a name is dropped by the delete, without a question.
        clickNamed(f.tab.get(), "NySagSB");
        // Escape closes the editor but leaves the blank new row in the model, hence two rows more
        // than at the start.
        QTest::keyClick(cases->indexWidget(cases->currentIndex()), Qt::Key_Escape);
        QCOMPARE(cases->model()->rowCount(), before.size() + 2);
        // No prompt is queued here, because a nameless new row is removed without a question.
        clickNamed(f.tab.get(), "SletSagSB1");
        QCOMPARE(cases->model()->rowCount(), before.size() + 1);
        QCOMPARE(stored(), before + QStringList{QStringLiteral("Byggeri")});

        // Row before.size() is the Byggeri row: with three stored names it is row 3, just after
        // them.
        cases->setCurrentIndex(cases->model()->index(int(before.size()), 0));
        QTest::keyClick(cases, Qt::Key_F2);
        typeInCase(QStringLiteral("Ombygning"));
        // The rename replaces Byggeri in place; no further case row is added.
        QCOMPARE(stored(), before + QStringList{QStringLiteral("Ombygning")});

        // Deleting a stored case asks first, and the queued Yes lets the delete go ahead.
        f.prompter.expect(QString(), QStringLiteral("Skal posten slettes ?"), Answer::Yes);
        clickNamed(f.tab.get(), "SletSagSB1");
        f.checkConversation();
        QCOMPARE(stored(), before);
        QCOMPARE(cases->model()->rowCount(), before.size());
    }

    void newAccountNumberFirstThenName()
    {
        Fixture f;
        // Precondition: the standard chart has no account 1530.
        QVERIFY(f.chartRows(1530) == 0);
        const int before = f.grid()->model()->rowCount();
        // Insert puts the grid in insert mode, with save enabled, next disabled and the status
        // label set.
        QTest::keyClick(f.grid(), Qt::Key_Insert);
        QCOMPARE(f.tab->editState(), EditState::Insert);
        QVERIFY(button(*f.tab, "FinansPostSB")->isEnabled());
        QVERIFY(!button(*f.tab, "FinansNextSB")->isEnabled());
        QCOMPARE(f.tab->findChild<QLabel*>(QStringLiteral("FinansStatus"))->text(),
                 QStringLiteral("Opret ny"));

        // The number alone stores nothing; Enter goes on to the name in the same new row.
        f.type(before, 0, QStringLiteral("1530"));
        QCOMPARE(f.chartRows(1530), 0);
        QCOMPARE(f.tab->editState(), EditState::Insert);
        // After the number the caret sits in column 1 of the same new row, waiting for the name.
        QCOMPARE(f.grid()->currentIndex(), f.grid()->model()->index(before, 1));

        f.type(before, 1, QStringLiteral("Rengøring"));
        // The name completes the account: it adds one chart row and one journal header row, and
        // the header's Art stays NULL until a kind is set.
        QCOMPARE(f.chartRows(1530), 1);
        QCOMPARE(f.journalRows(1530), 1);
        QVERIFY(f.header(1530, "Art").isNull());
        QCOMPARE(f.chart(1530, "Kontonavn").toString(), QStringLiteral("Rengøring"));
        QCOMPARE(f.header(1530, "Kontonavn").toString(), QStringLiteral("Rengøring"));
        QCOMPARE(f.tab->editState(), EditState::Browse);
        // The account now stands in its place by number, and the caret went with it.
        const int row = f.rowOf(1530);
        // A row index below before shows the account sorted in among the existing rows rather than
        // left at the end.
        QVERIFY(row >= 0 && row < before);
        QCOMPARE(f.grid()->currentIndex().row(), row);
        // Column 5 holds the kind code: 0 gives Type Drift in the chart and Art Oskr in the
        // header.
        f.type(f.rowOf(1530), 5, QStringLiteral("0"));
        QCOMPARE(f.chart(1530, "Type").toString(), QStringLiteral("Drift"));
        QCOMPARE(f.header(1530, "Art").toString(), QStringLiteral("Oskr"));
        // The row count shows exactly one account added.
        QCOMPARE(f.grid()->model()->rowCount(), before + 1);
        f.checkConversation();
    }

    void aNewAccountIsNotSavedWithoutItsName()
    {
        Fixture f;
        const int before = f.grid()->model()->rowCount();
        QTest::keyClick(f.grid(), Qt::Key_Insert);
        f.type(before, 0, QStringLiteral("1530"));
        // Number, Tab, save: refused, and the caret waits in the name cell.
        f.prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes ?"),
                          Answer::Yes);
        f.prompter.expect(QString(), QStringLiteral("Kontonavn mangler !"));
        button(*f.tab, "FinansPostSB")->click();
        f.checkConversation();
        QCOMPARE(f.chartRows(1530), 0);
        QCOMPARE(f.journalRows(1530), 0);
        QCOMPARE(f.tab->editState(), EditState::Insert);
        // Insert mode stays on, so the same new row can still be finished.
        QCOMPARE(f.grid()->currentIndex(), f.grid()->model()->index(before, 1));

        // A name another account has is refused too, and the row stays for another try.
        f.prompter.expect(QString(), QStringLiteral("Kontonavnet \"Husleje\" findes allerede i "
                                                    "kontoplanen. Kontonavne skal være "
                                                    "forskellige."));
        f.type(before, 1, QStringLiteral("Husleje"));
        f.checkConversation();
        QCOMPARE(f.chartRows(1530), 0);
        // The second try with a free name saves the account from the same row.
        f.type(before, 1, QStringLiteral("Rengøring"));
        QCOMPARE(f.chart(1530, "Kontonavn").toString(), QStringLiteral("Rengøring"));
        f.checkConversation();
    }

    void nameBeforeNumberDiscardsTheRow()
    {
        Fixture f;
        const int before = f.grid()->model()->rowCount();
        // Counts all chart accounts so the end of the test can show none were added.
        const qint64 accounts =
            Sql(f.set->connection(), QStringLiteral("SELECT count(*) FROM Finans"))
                .scalar()
                .toLongLong();
        // The prompt is queued before Insert because typing the name first is what raises it.
        f.prompter.expect(QString(), QStringLiteral("Start altid med Kontonummer"));
        QTest::keyClick(f.grid(), Qt::Key_Insert);
        f.type(before, 1, QStringLiteral("Porto"));
        f.checkConversation();
        // The new row is discarded and the grid returns to browse mode with its old row count.
        QCOMPARE(f.grid()->model()->rowCount(), before);
        QCOMPARE(f.tab->editState(), EditState::Browse);
        QCOMPARE(Sql(f.set->connection(), QStringLiteral("SELECT count(*) FROM Finans"))
                     .scalar()
                     .toLongLong(),
                 accounts);
    }

    void renameAndKindChangeReachTheJournal()
    {
        Fixture f;
        // Account 1510 comes from the standard chart, so its row must exist.
        const int row = f.rowOf(1510);
        QVERIFY(row >= 0);
        f.type(row, 1, QStringLiteral("Husleje og leje"));
        QCOMPARE(f.chart(1510, "Kontonavn").toString(), QStringLiteral("Husleje og leje"));
        // While the account has its original kind, Kontogruppe holds the name indented by nine
        // spaces.
        QCOMPARE(f.chart(1510, "Kontogruppe").toString(),
                 QString(9, u' ') + QStringLiteral("Husleje og leje"));
        QCOMPARE(f.header(1510, "Kontonavn").toString(), QStringLiteral("Husleje og leje"));

        // Kind code 2 stores TopOskr in both tables and drops the indent from Kontogruppe.
        f.type(f.rowOf(1510), 5, QStringLiteral("2"));
        QCOMPARE(f.chart(1510, "Type").toString(), QStringLiteral("TopOskr"));
        QCOMPARE(f.header(1510, "Art").toString(), QStringLiteral("TopOskr"));
        QCOMPARE(f.chart(1510, "Kontogruppe").toString(), QStringLiteral("Husleje og leje"));

        // A kind outside 0-3 is refused and the cell shows the stored kind again.
        f.prompter.expect(QString(), QStringLiteral("Typekode skal være 0, 1, 2 eller 3 (0=Drift, "
                                                    "1=Status, 2=Overskrift, 3=Sumkonto)."));
        // Code 7 is outside 0 to 3, so only the message is expected and nothing is stored.
        f.type(f.rowOf(1510), 5, QStringLiteral("7"));
        // The stored code and the cell text both still show 2.
        QCOMPARE(f.chart(1510, "Typekode").toInt(), 2);
        QCOMPARE(f.grid()->model()->index(f.rowOf(1510), 5).data().toString(), QStringLiteral("2"));
        f.checkConversation();
    }

    // The standard account is typed in its own column: digits only, posting accounts only;
    // a refused value leaves the cell and the table as they were.
    void theStandardAccountIsMappedInTheGrid()
    {
        Fixture f;
        // The column index comes from ChartColumn, and the header check confirms it is the
        // Standardkonto column.
        const int col = int(ChartColumn::Standardkonto);
        QCOMPARE(f.grid()->model()->headerData(col, Qt::Horizontal).toString(),
                 QStringLiteral("Standardkonto"));
        f.type(f.rowOf(1510), col, QStringLiteral("3300"));
        QCOMPARE(f.chart(1510, "Standardkonto").toString(), QStringLiteral("3300"));
        // standardAccount reads the same mapping the Finans column now holds.
        QCOMPARE(standardAccount(f.set->connection(), 1510), QStringLiteral("3300"));

        f.prompter.expect(QString(), QStringLiteral("Standardkontoen skrives med cifre (højst "
                                                    "20), ikke \"33A\"."));
        // A value with a letter is refused; the stored value and the cell keep 3300.
        f.type(f.rowOf(1510), col, QStringLiteral("33A"));
        QCOMPARE(f.chart(1510, "Standardkonto").toString(), QStringLiteral("3300"));
        QCOMPARE(f.grid()->model()->index(f.rowOf(1510), col).data().toString(),
                 QStringLiteral("3300"));

        // A heading takes no standard account.
        Sql(f.set->connection(), QStringLiteral("UPDATE Finans SET Typekode = 2 WHERE "
                                                "Kontonummer = 1520"))
            .exec();
        f.tab->refresh();
        f.prompter.expect(QString(), QStringLiteral("Kun konti der kan bogføres på (Drift og "
                                                    "Status) får en standardkonto."));
        f.type(f.rowOf(1520), col, QStringLiteral("3400"));
        // The refused value leaves 1520 with no mapping at all.
        QVERIFY(f.chart(1520, "Standardkonto").isNull());

        // Emptying the cell removes the mapping.
        f.type(f.rowOf(1510), col, QStringLiteral("\b"));
        QVERIFY(f.chart(1510, "Standardkonto").isNull());
        f.checkConversation();
    }

    void deleteByTheGridAndByTheToolbar()
    {
        Fixture f;
        // Precondition: 1510 has journal rows, so the delete must remove more than the chart row.
        QVERIFY(f.journalRows(1510) > 0);
        f.prompter.expect(QString(), QStringLiteral("Slet post?"), Answer::Yes);
        f.grid()->setCurrentIndex(f.grid()->model()->index(f.rowOf(1510), 0));
        // One confirmed Delete removes the account from the chart, from the journal and from the
        // grid.
        QTest::keyClick(f.grid(), Qt::Key_Delete);
        QCOMPARE(f.chartRows(1510), 0);
        QCOMPARE(f.journalRows(1510), 0);
        QCOMPARE(f.rowOf(1510), -1);

        // The Delete key never cuts an account away from its postings.
        Sql(f.set->connection(), QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, "
                                                "Bdato, Art, Bdebet) VALUES (1110, 'Salg', "
                                                "'2026-02-01', '', 100)"))
            .exec();
        f.prompter.expect(
            QString(),
            QStringLiteral("Må IKKE slettes, da der findes bogførte poster på kontoen !"));
        f.grid()->setCurrentIndex(f.grid()->model()->index(f.rowOf(1110), 0));
        QTest::keyClick(f.grid(), Qt::Key_Delete);
        QCOMPARE(f.chartRows(1110), 1);
        // Both tables are untouched: the chart row stays, and so do the journal row 1110 had
        // before and the inserted posting.
        QCOMPARE(f.journalRows(1110), 2);

        // Posted accounts stay; the others go after two questions.
        Sql(f.set->connection(),
            QStringLiteral("UPDATE Finans SET Bogfoert = 1 WHERE Kontonummer = :nr"))
            .bind(QStringLiteral(":nr"), 1520)
            .exec();
        f.tab->refresh();
        f.prompter.expect(
            QString(),
            QStringLiteral("Må IKKE slettes, da der findes bogførte poster på kontoen !"));
        f.grid()->setCurrentIndex(f.grid()->model()->index(f.rowOf(1520), 0));
        // The toolbar button refuses a posted account just as the Delete key refuses one with
        // postings.
        button(*f.tab, "FinansDeleteSB")->click();
        QCOMPARE(f.chartRows(1520), 1);

        // An account that is neither posted nor used needs two Yes answers before the toolbar
        // delete removes it from both tables.
        f.prompter.expect(QString(), QStringLiteral("Skal alle kontooplysningerne slettes ?"),
                          Answer::Yes);
        f.prompter.expect(QString(), QStringLiteral("Alle kontooplysningerne bliver nu slettet !"),
                          Answer::Yes);
        f.grid()->setCurrentIndex(f.grid()->model()->index(f.rowOf(1610), 0));
        button(*f.tab, "FinansDeleteSB")->click();
        QCOMPARE(f.chartRows(1610), 0);
        QCOMPARE(f.journalRows(1610), 0);
        f.checkConversation();
    }

    void toolbarSaveAndCancelAskFirst()
    {
        Fixture f;
        const int row = f.rowOf(1510);
        // Selecting the name cell first makes the Edit button open its editor there.
        f.grid()->setCurrentIndex(f.grid()->model()->index(row, 1));
        button(*f.tab, "FinansEditSB")->click();
        QCOMPARE(f.tab->editState(), EditState::Edit);
        // The editor must be a QLineEdit so its text can be set directly, without key clicks.
        auto* editor = qobject_cast<QLineEdit*>(f.grid()->indexWidget(f.grid()->currentIndex()));
        QVERIFY(editor);
        editor->setText(QStringLiteral("Leje"));
        // A confirmed cancel leaves browse mode and discards the edit; the stored name stays
        // Husleje.
        f.prompter.expect(QString(), QStringLiteral("Vil du annullére ?"), Answer::Yes);
        button(*f.tab, "FinansCancelSB")->click();
        QCOMPARE(f.tab->editState(), EditState::Browse);
        QCOMPARE(f.chart(1510, "Kontonavn").toString(), QStringLiteral("Husleje"));

        // The current cell is still 1510's name, so Edit opens the same editor again.
        button(*f.tab, "FinansEditSB")->click();
        editor = qobject_cast<QLineEdit*>(f.grid()->indexWidget(f.grid()->currentIndex()));
        QVERIFY(editor);
        editor->setText(QStringLiteral("Leje"));
        f.prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes ?"),
                          Answer::Yes);
        // A confirmed save writes the new name to both the chart and the journal header.
        button(*f.tab, "FinansPostSB")->click();
        QCOMPARE(f.chart(1510, "Kontonavn").toString(), QStringLiteral("Leje"));
        QCOMPARE(f.header(1510, "Kontonavn").toString(), QStringLiteral("Leje"));
        f.checkConversation();
    }

    void chartButtonsNumberSystemsAndZeroAccounts()
    {
        Fixture f;
        // Both buttons must exist, be disabled and carry the same tooltip.
        for (const char* later : {"FinansOpretSB", "FinansSletSB"}) {
            QPushButton* b = button(*f.tab, later);
            QVERIFY(b && !b->isEnabled());
            QCOMPARE(b->toolTip(), QStringLiteral("Kommer i en senere version"));
        }
        QUrl opened;
        // The injected opener records the URL and reports success, so no external program is
        // started.
        f.tab->setUrlOpener([&](const QUrl& url) {
            opened = url;
            return true;
        });
        button(*f.tab, "FinansRedigerSB")->click();
        // Clicking the button asks to open the local accounttxt.inf file from the install's paths.
        QCOMPARE(opened, QUrl::fromLocalFile(
                             f.install.paths.accFontFile(QStringLiteral("accounttxt.inf"))));

        // RadioButton1 is checked at start; clicking RadioButton2 stores IndeksKontonralter as the
        // Nummersystem setting.
        auto* system2 = f.tab->findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
        QVERIFY(f.tab->findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->isChecked());
        system2->click();
        QCOMPARE(f.set->initialisation().value(QStringLiteral("Nummersystem")).toString(),
                 QStringLiteral("IndeksKontonralter"));

        QAction* zero = f.tab->findChild<QAction*>(QStringLiteral("Fjernalle0konti1"));
        QVERIFY(zero && !zero->isChecked());
        // The first trigger writes 1 to okonti.inf and leaves some journal rows with Div2 set to
        // 0.
        zero->trigger();
        QCOMPARE(settings::readLine(f.install.paths.accFontFile(QStringLiteral("okonti.inf"))),
                 QStringLiteral("1"));
        QVERIFY(
            Sql(f.set->connection(), QStringLiteral("SELECT count(*) FROM Bogtab WHERE Div2 = 0"))
                .scalar()
                .toLongLong() > 0);
        // The second trigger leaves no journal row whose Div2 is other than 1; rows with NULL Div2
        // are not counted by <>.
        zero->trigger();
        QCOMPARE(
            Sql(f.set->connection(), QStringLiteral("SELECT count(*) FROM Bogtab WHERE Div2 <> 1"))
                .scalar()
                .toLongLong(),
            0);
        f.checkConversation();
    }

    void mainWindowHostsTheTab()
    {
        // Builds its own objects instead of a Fixture, because the tab here must go into a main
        // window.
        TempInstall install;
        RecordingPrompter prompter;
        Session session;
        ActiveSet set(install.paths, prompter, Language::DK);
        set.start(false);
        MainWindow window(set, session, prompter);
        auto* tab = new FinanceTab(set, session, prompter);
        // setPage gives the tab the page name, which the objectName check below confirms.
        window.setPage(QStringLiteral("TabShFinans"), tab);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        const int i = pages->indexOf(tab);
        QVERIFY(i >= 0);
        QCOMPARE(tab->objectName(), QStringLiteral("TabShFinans"));
        QVERIFY(pages->isTabEnabled(i));
        // The page must be present, enabled and titled FinansKonti.
        QCOMPARE(pages->tabText(i), QStringLiteral("FinansKonti"));
        QAction* entry = window.findChild<QAction*>(QStringLiteral("Kontoplan1"));
        QVERIFY(entry->isEnabled());
        // Triggering the Kontoplan1 action must bring the tab to the front with a loaded grid.
        entry->trigger();
        QCOMPARE(pages->currentWidget(), tab);
        QVERIFY(tab->grid()->model()->rowCount() > 0);
        QVERIFY2(prompter.verdict().isEmpty(), qPrintable(prompter.verdict()));
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs every test slot.
QTEST_MAIN(FinanceTabTest)
#include "FinanceTabTest.moc"
