// moc cannot parse what the posting writer's header pulls in; only the compiler needs it.
#ifndef Q_MOC_RUN
#include "ledger/Posting.h"
#endif
#include "core/MessageCatalog.h"
#include "register/DueInvoices.h"
#include "register/RegisterPages.h"
#include "shell/MainWindow.h"
#include "store/ActiveSet.h"
#include "store/SetDatabase.h"
#include "store/SettingsFile.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::reg;
using namespace kolbrix::store;
using namespace kolbrix::testing;

namespace
{
// The exact save question; tests that save expect it with a Yes answer.
const QString kSave = QStringLiteral("Skal de nye oplysninger gemmes?");
// Nine spaces: postings carry the account name behind this indent, as the rename check at the end
// of the first test shows.
const QString kIndent(9, u' ');
} // namespace

// A fresh standard set with both register pages in a tab widget, as the main window
// holds them. The busy flag does not wait.
struct Fixture {
    TempInstall install;
    RecordingPrompter prompter;
    Session session;
    std::unique_ptr<ActiveSet> set;
    std::unique_ptr<RegisterPages> pages;
    QTabWidget host;

    Fixture()
    {
        // The set speaks Danish, which is why prompts and combo items are matched in Danish.
        set = std::make_unique<ActiveSet>(install.paths, prompter, Language::DK);
        set->start(false);
        // The busy-wait callback ignores its milliseconds, so a save that meets a busy flag gives
        // up without waiting.
        pages = std::make_unique<RegisterPages>(*set, session, prompter, [](int) {});
        host.addTab(pages->page1(), QStringLiteral("1"));
        host.addTab(pages->page2(), QStringLiteral("2"));
        host.show();
        // The pages must be on screen for isVisible, focus and key clicks to behave as for a user.
        // A failed exposure only warns, and the checks after it report the failure.
        if (!QTest::qWaitForWindowExposed(&host))
            qWarning("register pages not exposed");
    }
    // Finds a widget by object name anywhere under the tab host. A missing name warns and returns
    // null, and callers dereference it at once.
    template <class T> T* w(const char* name)
    {
        T* widget = host.findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no widget %s", name);
        return widget;
    }
    QPushButton* button(const char* name) { return w<QPushButton>(name); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Focuses the field, selects everything and deletes it with Backspace, then types key by key.
    // The page's edit handlers therefore see ordinary typing, which the company-name copy in
    // typingHelpersOfANewAccount depends on.
    void type(const char* name, const QString& text)
    {
        QLineEdit* e = w<QLineEdit>(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // :nr is bound only when the SQL names it; otherwise nr is ignored.
    QVariant scalar(const QString& sql, qint64 nr = 0)
    {
        Sql q(set->connection(), sql);
        if (sql.contains(QStringLiteral(":nr")))
            q.bind(QStringLiteral(":nr"), nr);
        return q.scalar();
    }
    // The customer of the first conversation: new, status, names, save.
    void createCustomer(const QString& company, const QString& account)
    {
        // Each call runs a whole insert and save, so on a fresh set the customers get numbers
        // 100001, 100002 and onward.
        click("KartotekInsertSB");
        w<QComboBox>("DBComboBox2")->setCurrentText(QStringLiteral("Kunde"));
        type("DBEdit7", company);
        type("DBEdit9", account);
        prompter.expect(QString(), kSave, Answer::Yes);
        click("KartotekPostSB");
    }
};

class RegisterPagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Walks one customer from a new row through the save, then renames it after two postings. It
    // checks that the rename reaches the ledger rows.
    void createProposeSaveAndRename()
    {
        Fixture f;
        // While browsing, Save is off. Inserting reverses the buttons and locks the account list.
        QVERIFY(!f.button("KartotekPostSB")->isEnabled());
        f.click("KartotekInsertSB");
        QVERIFY(f.button("KartotekPostSB")->isEnabled());
        QVERIFY(f.button("KartotekCancelSB3")->isEnabled());
        QVERIFY(!f.button("KartotekInsertSB")->isEnabled());
        QVERIFY(!f.w<QComboBox>("DBLookupComboBox1")->isEnabled());
        QVERIFY(f.w<QComboBox>("DBComboBox2")->isEnabled());
        f.w<QComboBox>("DBComboBox2")->setCurrentText(QStringLiteral("Kunde"));
        // Choosing Kunde proposes the first customer number of a fresh set. A supplier gets 80001
        // instead (see the busy-flag test).
        QCOMPARE(f.w<QLineEdit>("DBEdit54")->text(), QStringLiteral("100001"));
        // The label shows the status in English, although the combo item is Danish.
        QCOMPARE(f.w<QLabel>("ComboBox1")->text(), QStringLiteral("Customer"));
        f.type("DBEdit7", QStringLiteral("Hansen & Søn ApS"));
        // The header follows the company name as it is typed.
        QCOMPARE(f.w<QLabel>("KartotekHeader1")->text(), QStringLiteral("Hansen & Søn ApS"));
        // Without "stdfir.inf" the company name is not copied.
        QVERIFY(f.w<QLineEdit>("DBEdit9")->text().isEmpty());
        f.type("DBEdit9", QStringLiteral("Hansen"));
        f.w<QComboBox>("DBComboBox3")->setCurrentText(QStringLiteral("30 dage netto"));
        QCOMPARE(f.w<QLabel>("ComboBox3")->text(), QStringLiteral("30 days nett"));
        f.prompter.expect(QString(), kSave, Answer::Yes);
        f.click("KartotekPostSB");
        QCOMPARE(f.prompter.verdict(), QString());

        // Exactly one original row carries the number, the account name, the Debitor status and
        // the chosen terms.
        QCOMPARE(f.scalar(QStringLiteral(
                              "SELECT count(*) FROM Kartotek WHERE Original = 1 AND "
                              "KontonummerN = 100001 AND Kontonavn = 'Hansen' AND "
                              "Dkstatus = 'Debitor' AND Betalingsbetingelser = '30 dage netto'"))
                     .toInt(),
                 1);
        // Saving also writes the account's Bogtab row with Art 'Oskr' under the account name.
        QCOMPARE(
            f.scalar(QStringLiteral("SELECT Kontonavn FROM Bogtab WHERE Kontonummer = 100001 AND "
                                    "Art = 'Oskr'"))
                .toString(),
            QStringLiteral("Hansen"));
        // After the save the page is back to browsing: read-only fields, Edit on, and the list
        // showing the new account.
        QVERIFY(!f.button("KartotekPostSB")->isEnabled());
        QVERIFY(f.button("KartotekEditSB3")->isEnabled());
        QVERIFY(f.w<QLineEdit>("DBEdit7")->isReadOnly());
        QComboBox* list = f.w<QComboBox>("DBLookupComboBox1");
        QCOMPARE(list->currentText(), QStringLiteral("Hansen & Søn ApS"));
        QVERIFY(list->isEnabled());

        // Postings of the account, then a new name through the second page's toolbar.
        ledger::PostingWriter writer(f.set->connection(), NumberFormat::DK);
        // Two postings of 250,00 on 100001, so the rename can be checked on more than one ledger
        // row.
        for (int i = 0; i < 2; ++i) {
            ledger::PostingRow p;
            p.account = 100001;
            p.accountName = QStringLiteral("Hansen");
            p.date = QDate(2026, 4, 1);
            p.amount = Amount(250, 0);
            writer.write(p);
        }
        // The buttons with suffix 3 are on the second page. Editing an existing account locks its
        // status and number.
        f.host.setCurrentIndex(1);
        f.click("KartotekEditSB3");
        QVERIFY(!f.w<QComboBox>("DBComboBox2")->isEnabled());
        QVERIFY(f.w<QLineEdit>("DBEdit54")->isReadOnly());
        // The account name field is on the first page, so the test switches there to type and goes
        // back to save.
        f.host.setCurrentIndex(0);
        f.type("DBEdit9", QStringLiteral("Hansen og Søn"));
        f.prompter.expect(QString(), kSave, Answer::Yes);
        f.host.setCurrentIndex(1);
        f.click("KartotekPostSB3");
        QCOMPARE(f.prompter.verdict(), QString());

        // After the rename, the Oskr row and every posting row (Art empty) carry the new name; the
        // postings carry it behind the nine-space indent.
        QCOMPARE(
            f.scalar(QStringLiteral("SELECT Kontonavn FROM Bogtab WHERE Kontonummer = 100001 AND "
                                    "Art = 'Oskr'"))
                .toString(),
            QStringLiteral("Hansen og Søn"));
        Sql q(f.set->connection(),
              QStringLiteral("SELECT Kontonavn FROM Bogtab WHERE Kontonummer = "
                             "100001 AND Art = '' ORDER BY BogID"));
        q.exec();
        int postings = 0;
        while (q.next()) {
            QCOMPARE(q.value(0).toString(), kIndent + QStringLiteral("Hansen og Søn"));
            ++postings;
        }
        QCOMPARE(postings, 2);
        QCOMPARE(f.w<QLineEdit>("DBEdit9")->text(), QStringLiteral("Hansen og Søn"));
        QVERIFY(f.button("KartotekInsertSB")->isEnabled());
    }

    // A second customer gets 100002. Its account name "alfa" clashes with the existing "Alfa"
    // despite the case. The save is refused without the save question, and the row stays open for
    // correction.
    void refusedSaveKeepsTheRowForCorrection()
    {
        Fixture f;
        f.createCustomer(QStringLiteral("Alfa A/S"), QStringLiteral("Alfa"));
        QCOMPARE(f.prompter.verdict(), QString());

        f.click("KartotekInsertSB");
        f.w<QComboBox>("DBComboBox2")->setCurrentText(QStringLiteral("Kunde"));
        QCOMPARE(f.w<QLineEdit>("DBEdit54")->text(), QStringLiteral("100002"));
        f.type("DBEdit7", QStringLiteral("Beta"));
        f.type("DBEdit9", QStringLiteral("alfa"));
        f.prompter.expect(QStringLiteral("Eksisterer allerede som kunde/leverandørkontonavn !"),
                          kolbrix::tr(msg::AccountNamesMustDiffer, Language::DK));
        f.click("KartotekPostSB");
        QCOMPARE(f.prompter.verdict(), QString());
        // Still inserting, with what was typed.
        QVERIFY(f.button("KartotekPostSB")->isEnabled());
        QCOMPARE(f.w<QLineEdit>("DBEdit7")->text(), QStringLiteral("Beta"));
        // Focus returns to the account name field that caused the refusal.
        QVERIFY(f.w<QLineEdit>("DBEdit9")->hasFocus());

        // Corrected, it saves.
        f.type("DBEdit9", QStringLiteral("Beta"));
        f.prompter.expect(QString(), kSave, Answer::Yes);
        f.click("KartotekPostSB");
        QCOMPARE(f.prompter.verdict(), QString());
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM Kartotek WHERE Kontonavn = 'Beta'"))
                     .toInt(),
                 1);
    }

    // A second connection on the same data folder sets Farve.A6, the busy flag the test name
    // refers to. Because the fixture's wait does nothing, the save reports the network as busy and
    // stores nothing. The page stays in insert mode.
    void busyFlagOfAnotherProgramMakesTheSaveGiveUp()
    {
        Fixture f;
        auto other = setdb::open(f.set->dataFolder());
        Sql(*other, QStringLiteral("UPDATE Farve SET A6 = 1")).exec();
        f.click("KartotekInsertSB");
        f.w<QComboBox>("DBComboBox2")->setCurrentText(QStringLiteral("Leverandør"));
        // Choosing Leverandør on a fresh set proposes supplier number 80001.
        QCOMPARE(f.w<QLineEdit>("DBEdit54")->text(), QStringLiteral("80001"));
        f.type("DBEdit7", QStringLiteral("Travl"));
        f.type("DBEdit9", QStringLiteral("Travl"));
        f.prompter.expect(QString(), QStringLiteral("Netværket er optaget. Prøv igen!"));
        f.click("KartotekPostSB");
        QCOMPARE(f.prompter.verdict(), QString());
        QVERIFY(f.button("KartotekPostSB")->isEnabled());
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM Kartotek WHERE Kontonavn = 'Travl'"))
                     .toInt(),
                 0);

        // Cancelling asks, and returns to browsing.
        f.prompter.expect(QString(), QStringLiteral("Vil du annullere ?"), Answer::Yes);
        f.click("KartotekCancelSB");
        QCOMPARE(f.prompter.verdict(), QString());
        QVERIFY(!f.button("KartotekPostSB")->isEnabled());
        QVERIFY(f.button("KartotekInsertSB")->isEnabled());
    }

    // After two customers are saved, the account list holds the collective rows KUNDER and
    // LEVERANDØRER followed by Zebra and Ærø in Danish order. The last saved account, Ærø, is
    // current. Being last in the order, it has Next disabled on the first page and Prior enabled
    // on the second.
    void steppingAndTheAccountList()
    {
        Fixture f;
        f.createCustomer(QStringLiteral("Zebra"), QStringLiteral("Zebra"));
        f.createCustomer(QStringLiteral("Ærø"), QStringLiteral("Ærø"));
        QCOMPARE(f.prompter.verdict(), QString());
        QComboBox* list = f.w<QComboBox>("DBLookupComboBox1");
        // Both collective rows and the two customers, in Danish order.
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        QCOMPARE(items, (QStringList{QStringLiteral("KUNDER"), QStringLiteral("LEVERANDØRER"),
                                     QStringLiteral("Zebra"), QStringLiteral("Ærø")}));
        QCOMPARE(list->currentText(), QStringLiteral("Ærø"));
        QVERIFY(!f.button("KartotekNextSB")->isEnabled());
        QVERIFY(f.button("KartotekPriorSB3")->isEnabled());
        // One step back from Ærø shows Zebra, and the list follows the cursor.
        f.click("KartotekPriorSB");
        QCOMPARE(f.w<QLineEdit>("DBEdit7")->text(), QStringLiteral("Zebra"));
        QCOMPARE(list->currentText(), QStringLiteral("Zebra"));
        QVERIFY(f.button("KartotekNextSB3")->isEnabled());
        // Picking in the list shows the account.
        list->setCurrentIndex(0);
        // Down from index 0 (KUNDER) picks LEVERANDØRER, and the page shows that row. Being
        // second, it has Prior enabled.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(f.w<QLineEdit>("DBEdit7")->text(), QStringLiteral("LEVERANDØRER"));
        QVERIFY(f.button("KartotekPriorSB")->isEnabled());
    }

    // A fresh set has no current account, so the fields are empty and focus waits on Insert. Once
    // a customer exists, a new RegisterPages on the same set opens on it rather than on KUNDER.
    void opensOnTheFirstRealAccountOrEmptyReadyForOne()
    {
        // A new set holds only the collective rows: nothing is shown, "Opret ny" waits.
        Fixture f;
        QVERIFY(!f.pages->cursor().currentId());
        QCOMPARE(f.w<QLineEdit>("DBEdit7")->text(), QString());
        QCOMPARE(f.host.focusWidget(), f.button("KartotekInsertSB"));
        QVERIFY(f.button("KartotekInsertSB")->isEnabled());

        // With a customer, the register opens on it rather than on "KUNDER".
        f.createCustomer(QStringLiteral("Zebra"), QStringLiteral("Zebra"));
        QCOMPARE(f.prompter.verdict(), QString());
        RegisterPages again(*f.set, f.session, f.prompter, [](int) {});
        QVERIFY(again.cursor().current());
        QCOMPARE(again.cursor().current()->companyName, QStringLiteral("Zebra"));
    }

    // handOverToCashJournal switches the cursor to the "Periode" filter, and first() then moves it
    // off the customer. backFromOtherWindow restores the "Original" filter and the account current
    // before the handover, Zebra, and shows it on the page.
    void backFromTheCashJournalShowsTheRememberedAccount()
    {
        Fixture f;
        f.createCustomer(QStringLiteral("Zebra"), QStringLiteral("Zebra"));
        reg::RegisterCursor& cursor = f.pages->cursor();
        // The cash journal drove the cursor: its own filter, the customer remembered.
        const std::optional<qint64> zebra = cursor.currentId();
        QVERIFY(zebra);
        reg::handOverToCashJournal(cursor, QDate(2026, 3, 5));
        QCOMPARE(cursor.filterMode(), QStringLiteral("Periode"));
        cursor.first();
        f.pages->backFromOtherWindow();
        QCOMPARE(cursor.filterMode(), QStringLiteral("Original"));
        QCOMPARE(cursor.currentId(), zebra);
        QCOMPARE(f.w<QLineEdit>("DBEdit7")->text(), QStringLiteral("Zebra"));
    }

    // Statistics, overdue notice and statement for a customer, then a supplier, which hides the
    // statistics panels.
    void statisticsOverdueNoticeAndStatement()
    {
        Fixture f;
        f.createCustomer(QStringLiteral("Kunde A/S"), QStringLiteral("Kunde A"));
        QCOMPARE(f.prompter.verdict(), QString());
        QVERIFY(f.w<QWidget>("Panel6")->isVisible());
        // A new customer has no invoices yet.
        QCOMPARE(f.w<QLabel>("AntalFakturaer1")->text(), QStringLiteral("0"));
        // An unpaid invoice of the customer, overdue since yesterday.
        Sql(f.set->connection(),
            QStringLiteral("INSERT INTO Kartotek (ID, Original, FakturaKopi, "
                           "KontonummerN, Kontonavn, Firmanavn, N3, Forfaldsdato, "
                           "NettoN, Nettobelb) VALUES (70000, 0, 1, 100001, 'Kunde A', "
                           "'Kunde A/S', 17, :due, 1500, '1.500,00')"))
            .bind(QStringLiteral(":due"), QDate::currentDate().addDays(-1).toString(Qt::ISODate))
            .exec();
        // The invoice copy (number 17, due yesterday, net 1500) was inserted behind the pages, so
        // refresh() is needed. The count, unpaid count and net total then read 1, 1 and 1.500,00.
        f.pages->refresh();
        QCOMPARE(f.w<QLabel>("AntalFakturaer1")->text(), QStringLiteral("1"));
        QCOMPARE(f.w<QLabel>("AntalUbe2")->text(), QStringLiteral("1"));
        QCOMPARE(f.w<QLabel>("NettoFak1")->text(), QStringLiteral("1.500,00"));

        // The overdue invoice sets the notice blinking. Image2 shows first and Label10 appears
        // within three seconds.
        f.pages->checkOverdue();
        QCOMPARE(f.pages->dueNotice().state(), DueNotice::State::Blinking);
        QVERIFY(f.w<QLabel>("Image2")->isVisible());
        QVERIFY(!f.w<QLabel>("Label10")->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(f.w<QLabel>("Label10")->isVisible(), 3000);
        // Hidden while an account is edited.
        f.click("KartotekEditSB");
        QVERIFY(!f.w<QLabel>("Label10")->isVisible() && !f.w<QLabel>("Image2")->isVisible());
        f.prompter.expect(QString(), QStringLiteral("Vil du annullere ?"), Answer::Yes);
        f.click("KartotekCancelSB");
        // Label166 opens Panel8. Its grid lists the one overdue invoice, with the invoice number
        // in column 0 and the account name in column 2. Closing it turns the notice off.
        f.click("Label166");
        QVERIFY(f.w<QWidget>("Panel8")->isVisible());
        auto* grid = f.w<QTableWidget>("ForfaldDBGrid14");
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("17"));
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("Kunde A"));
        f.click("LukForfaldsDatoSB");
        QVERIFY(!f.w<QWidget>("Panel8")->isVisible());
        QCOMPARE(f.pages->dueNotice().state(), DueNotice::State::Off);

        // "Kontoudtog" is the statement of the shown account.
        qint64 opened = -1;
        // Kontoudtog passes the shown account's number to the statement opener, here 100001.
        f.pages->setStatementOpener([&](qint64 nr, const QString&) { opened = nr; });
        f.click("KontoudtogSB");
        QCOMPARE(opened, qint64(100001));

        // A supplier shows no statistics.
        f.click("KartotekInsertSB");
        f.w<QComboBox>("DBComboBox2")->setCurrentText(QStringLiteral("Leverandør"));
        f.type("DBEdit7", QStringLiteral("Lev"));
        f.type("DBEdit9", QStringLiteral("Lev"));
        f.prompter.expect(QString(), kSave, Answer::Yes);
        f.click("KartotekPostSB");
        QCOMPARE(f.prompter.verdict(), QString());
        QVERIFY(!f.w<QWidget>("Panel6")->isVisible());
        QVERIFY(!f.w<QWidget>("Panel7")->isVisible());
    }

    // Checks the typing helpers of a new account, driven by two settings files in the install's
    // font folder.
    void typingHelpersOfANewAccount()
    {
        Fixture f;
        // A "1" in stdfir.inf turns on the copy of the company name into the account name.
        // stdkun.inf gives the status a new account starts with, here Leverandør, so the number
        // proposed is 80001.
        settings::writeLine(f.install.paths.accFontFile(QStringLiteral("stdfir.inf")),
                            QStringLiteral("1"));
        settings::writeLine(f.install.paths.accFontFile(QStringLiteral("stdkun.inf")),
                            QStringLiteral("Leverandør"));
        f.click("KartotekInsertSB");
        QCOMPARE(f.w<QComboBox>("DBComboBox2")->currentText(), QStringLiteral("Leverandør"));
        QCOMPARE(f.w<QLineEdit>("DBEdit54")->text(), QStringLiteral("80001"));
        // The company name is copied into the account name while typing.
        f.type("DBEdit7", QStringLiteral("Grossist"));
        QCOMPARE(f.w<QLineEdit>("DBEdit9")->text(), QStringLiteral("Grossist"));
        // Only the list's terms can be chosen.
        f.prompter.expect(QString(), kolbrix::tr(msg::TermsFromListOnly, Language::DK));
        QTest::keyClick(f.w<QComboBox>("DBComboBox3"), Qt::Key_X);
        QCOMPARE(f.w<QComboBox>("DBComboBox3")->currentText(), QString());
        // A days field that is not a whole number is emptied.
        f.prompter.expect(QString(), QStringLiteral("Forkert tegnsæt!"));
        f.type("DBEditA4", QStringLiteral("1,5"));
        QTest::keyClick(f.w<QLineEdit>("DBEditA4"), Qt::Key_Return);
        QCOMPARE(f.w<QLineEdit>("DBEditA4")->text(), QString());
        QCOMPARE(f.prompter.verdict(), QString());
    }

    // installRegister puts both pages into the main window's PageControl1 as tabs 0 and 1, with
    // the second tab enabled and titled.
    void installedIntoTheMainWindow()
    {
        TempInstall install;
        RecordingPrompter prompter;
        Session session;
        ActiveSet set(install.paths, prompter, Language::DK);
        set.start(false);
        MainWindow window(set, session, prompter);
        RegisterPages* pages = installRegister(window, set, session, prompter);
        QVERIFY(pages);
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QVERIFY(tabs);
        QCOMPARE(tabs->widget(0), pages->page1());
        QCOMPARE(tabs->widget(1), pages->page2());
        QVERIFY(tabs->isTabEnabled(1));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Kunde - Leverandør  2"));
        // Unticking "Tabulering ved kontaktperson" takes the contact fields out of the Tab order.
        auto* first = window.findChild<QLineEdit*>(QStringLiteral("DBEdit2"));
        QCOMPARE(first->focusPolicy(), Qt::StrongFocus);
        // The action is checked and then unchecked, so the untick is a real change. Afterwards the
        // first contact field takes focus only by click, while DBEdit16 keeps Tab focus.
        window.findChild<QAction*>(QStringLiteral("Tabuleringvedkontaktperson1"))->setChecked(true);
        window.findChild<QAction*>(QStringLiteral("Tabuleringvedkontaktperson1"))
            ->setChecked(false);
        QCOMPARE(first->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("DBEdit16"))->focusPolicy(),
                 Qt::StrongFocus);

        // "Vis ny information ved opstart" keeps "nyinfo.inf".
        QAction* news = window.findChild<QAction*>(QStringLiteral("Visnyinformation1"));
        QVERIFY(news->isEnabled());
        QVERIFY(!news->isChecked());
        // Each change of the news action is written straight to nyinfo.inf, as "1" when checked
        // and "0" when not.
        news->setChecked(true);
        QCOMPARE(settings::readLine(install.paths.accFontFile(QStringLiteral("nyinfo.inf"))),
                 QStringLiteral("1"));
        news->setChecked(false);
        QCOMPARE(settings::readLine(install.paths.accFontFile(QStringLiteral("nyinfo.inf"))),
                 QStringLiteral("0"));
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test.
QTEST_MAIN(RegisterPagesTest)
#include "RegisterPagesTest.moc"
