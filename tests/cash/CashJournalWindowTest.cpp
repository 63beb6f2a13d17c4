/*
 * Drives the cash journal window through Qt Test the way a user would: clicking named buttons,
 * typing into named fields and answering the prompter's questions. It then checks the window's
 * state, its fields and the rows left in Kasse and Bogtab. Fixture opens the window directly on a
 * freshly started standard set. FromMainWindow opens it through the main window's button, so the
 * number format is whatever the main window chose for the run. Each expected question is queued on
 * the RecordingPrompter before the action that asks it, and a test fails whenever the prompter's
 * verdict text is not empty.
 */
#include "cash/CashJournalWindow.h"

#include "cash/CashEntry.h"
#include "core/MessageCatalog.h"
#include "core/NumberInput.h"
#include "ledger/Vouchers.h"
#include "shell/MainWindow.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"
#include "tests/support/TestSets.h"
#include "tests/support/WindowTestKit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::cash;
using namespace kolbrix::testing;

// Each private slot is one test run by QTEST_MAIN. Each slot builds its own fixture, so no set,
// window or prompter state carries over between tests.
class CashJournalWindowTest : public QObject
{
    Q_OBJECT

    // The standard set, its advertising account carrying 25 % of its own, and the journal.
    struct Fixture {
        // Members are destroyed in reverse order, so the window goes first, before the set,
        // session and prompter it was given, and the temporary install goes last.
        TempInstall install;
        RecordingPrompter prompter;
        Session session;
        std::unique_ptr<store::ActiveSet> set;
        std::unique_ptr<CashJournalWindow> window;

        // Order matters here. The set must be started before the rate update. The rate must be in
        // place before the window is built. The window must be shown and active before open()
        // loads the journal.
        explicit Fixture(Language lang = Language::DK)
        {
            session.language = lang;
            set = std::make_unique<store::ActiveSet>(install.paths, prompter, lang);
            set->start(false);
            // Run before the window exists, so anything the window reads at construction or on
            // open already sees the rate "25".
            exec("UPDATE Finans SET Moms = '25' WHERE Kontonummer = 1410");
            window = std::make_unique<CashJournalWindow>(*set, session, prompter);
            window->show();
            // Active, so that leaving a field takes what was typed into it.
            window->activateWindow();
            // A window that does not become active only logs a warning, so a focus-dependent step
            // may fail later rather than here.
            if (!QTest::qWaitForWindowActive(window.get()))
                qWarning("journal not active");
            window->open();
        }
        void exec(const char* sql) { store::Sql(set->connection(), QString::fromUtf8(sql)).exec(); }
        QVariant value(const QString& sql) { return store::Sql(set->connection(), sql).scalar(); }
        template <class T> T* child(const char* name) { return named<T>(window.get(), name); }
        bool enabled(const char* name) { return child<QPushButton>(name)->isEnabled(); }
        // QVERIFY2 in a void helper returns from the helper only. The failure is still recorded,
        // but the calling test carries on past the click.
        void click(const char* name)
        {
            QPushButton* b = child<QPushButton>(name);
            QVERIFY2(b->isEnabled(), name);
            QTest::mouseClick(b, Qt::LeftButton);
        }
        // Focus goes to the field first, and the keys are appended at the caret without clearing.
        // Tests that replace a value clear or select the text beforehand.
        void type(const char* field, const QString& text)
        {
            QLineEdit* e = child<QLineEdit>(field);
            e->setFocus();
            QTest::keyClicks(e, text);
        }
        // A label of that name wins; otherwise the name must belong to a line edit, since child()
        // is used for that case.
        QString text(const char* name)
        {
            if (auto* l = window->findChild<QLabel*>(QString::fromLatin1(name)))
                return l->text();
            return child<QLineEdit>(name)->text();
        }
        // Each row reads as account, D debit text, K credit text, P posting number and Infonr.
        // Empty columns leave double spaces, as in "1410 D 100,00 K  P 1 Bil.1".
        QStringList journal()
        {
            store::Sql q(
                set->connection(),
                QStringLiteral("SELECT Kontonummer, BdebetA, BkreditA, Posteringsnr, Infonr "
                               "FROM Bogtab WHERE Art = '' ORDER BY BogID"));
            q.exec();
            QStringList rows;
            while (q.next())
                rows << QStringLiteral("%1 D %2 K %3 P %4 %5")
                            .arg(q.value(0).toString(), q.value(1).toString(),
                                 q.value(2).toString(), q.value(3).toString(),
                                 q.value(4).toString());
            return rows;
        }
        void checkConversation()
        {
            // A non-empty verdict fails the test and is printed as its message.
            QVERIFY2(prompter.verdict().isEmpty(), qPrintable(prompter.verdict()));
        }
    };

    // The journal as the program opens it: from the main window, whose first show sets the
    // number format of the run.
    struct FromMainWindow {
        TempInstall install;
        RecordingPrompter prompter;
        Session session;
        std::unique_ptr<store::ActiveSet> set;
        std::unique_ptr<MainWindow> main;
        CashJournalWindow* journal = nullptr;

        FromMainWindow()
        {
            // Built like Fixture, with the same rate update on 1410, but the window is neither
            // created nor activated here directly.
            set = std::make_unique<store::ActiveSet>(install.paths, prompter, Language::DK);
            set->start(false);
            store::Sql(set->connection(),
                       QStringLiteral("UPDATE Finans SET Moms = '25' WHERE Kontonummer = 1410"))
                .exec();
            main = std::make_unique<MainWindow>(*set, session, prompter);
            // The journal must be installed before the main window is shown and its button is
            // clicked, or the click would find no journal to open.
            installCashJournal(*main, *set, session, prompter);
            main->show();
            if (!QTest::qWaitForWindowExposed(main.get()))
                qWarning("main window not exposed");
            QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("KasserapportSB")),
                              Qt::LeftButton);
            // Null when the click opened no journal; the first test checks this before using it.
            journal = main->findChild<CashJournalWindow*>();
        }
        // Lets the main window end without asking anything before the members are destroyed.
        ~FromMainWindow() { main->endWithoutQuestion(); }
        template <class T> T* child(const char* name) { return named<T>(journal, name); }
        void click(const char* name)
        {
            // Unlike Fixture::click, this does not check that the button is enabled.
            QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton);
        }
        void type(const char* field, const QString& text)
        {
            QLineEdit* e = child<QLineEdit>(field);
            e->setFocus();
            QTest::keyClicks(e, text);
        }
        QString text(const char* name) { return child<QLineEdit>(name)->text(); }
    };

private Q_SLOTS:
    void aDecimalCommaReadsDanishWithoutARegionOrOnADanishDesktop()
    {
        // The tests run under C.UTF-8 (no regional setting) and da_DK.UTF-8: the Danish
        // format either way.
        QVERIFY(QLocale::system().language() == QLocale::C ||
                QLocale::system().language() == QLocale::Danish);
        FromMainWindow f;
        QVERIFY(f.journal && f.journal->isVisible());
        // The main window's first show chose the Danish format, and the matching menu action is
        // checked.
        QCOMPARE(f.session.numberFormat, NumberFormat::DK);
        QVERIFY(f.main->findChild<QAction*>(QStringLiteral("N123456890001"))->isChecked());
        f.click("KasseOpretSB");
        // Typing into Belb moves focus off Edit1, which is how the account number typed there is
        // taken.
        f.type("Edit1", QStringLiteral("1410"));
        f.type("Belb", QStringLiteral("1250,00"));
        QCOMPARE(f.journal->entry().line.gross.value_or(Amount()), Amount(1250, 0));
        // At the 25 % rate on 1410, the gross 1250 divides by 1.25 into 1000,00 net and leaves
        // 250,00 VAT.
        QCOMPARE(f.text("NettoN"), QStringLiteral("1000,00"));
        QCOMPARE(f.text("MomsN"), QStringLiteral("250,00"));
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
    }

    void theUsFormatRefusesADecimalCommaAndIsKeptForTheNextStart()
    {
        FromMainWindow f;
        // Triggering the other format action switches the session to US at once.
        f.main->findChild<QAction*>(QStringLiteral("N123456789001"))->trigger();
        QCOMPARE(f.session.numberFormat, NumberFormat::US);
        f.click("KasseOpretSB");
        f.type("Edit1", QStringLiteral("1410"));
        // "1250," can never be a US number: said once, the text kept, nothing read.
        f.prompter.expect(QString(), kolbrix::tr(NotANumberTyped, Language::DK));
        f.type("Belb", QStringLiteral("1250,00"));
        // Moving to Infotekst leaves Belb, so any pending read of the amount happens before the
        // checks below.
        f.type("Infotekst", QStringLiteral("Annonce"));
        QVERIFY(!f.journal->entry().line.gross);
        QCOMPARE(f.text("Belb"), QStringLiteral("1250,00"));
        // Nothing was read, so the net stays at zero and is written the US way.
        QCOMPARE(f.text("NettoN"), QStringLiteral("0.00"));
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));

        // The US way of writing it is read.
        auto* amount = f.child<QLineEdit>("Belb");
        amount->clear();
        // The US grouping comma and decimal point give the same 1250 as before, so the net is
        // 1000.00.
        f.type("Belb", QStringLiteral("1,250.00"));
        QCOMPARE(f.journal->entry().line.gross.value_or(Amount()), Amount(1250, 0));
        QCOMPARE(f.text("NettoN"), QStringLiteral("1000.00"));
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));

        // The choice outlives the run.
        Session next;
        MainWindow again(*f.set, next, f.prompter);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(next.numberFormat, NumberFormat::US);
        QVERIFY(again.findChild<QAction*>(QStringLiteral("N123456789001"))->isChecked());
    }

    void aTypedDateStaysWhenTheAccountIsChosenAndIsSaved()
    {
        Fixture f;
        f.click("KasseOpretSB");
        auto* date = f.child<QLineEdit>("DateTimePicker3");
        QVERIFY(date->hasFocus()); // "Opret ny" puts the caret there
        QCOMPARE(date->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        date->selectAll();
        // The short form with dashes and a two-digit year is accepted and rewritten once the field
        // is left by typing into Edit1.
        QTest::keyClicks(date, QStringLiteral("05-12-26"));
        f.type("Edit1", QStringLiteral("1410"));
        QCOMPARE(f.child<QComboBox>("DBLookupComboBox3")->currentData().toLongLong(), 1410);
        QCOMPARE(date->text(), QStringLiteral("05.12.2026"));
        f.type("Belb", QStringLiteral("125"));
        f.type("Infotekst", QStringLiteral("Annonce"));
        f.prompter.expect(QString(), QStringLiteral("      Skal de nye oplysninger gemmes ?"),
                          Answer::Yes);
        f.click("KasseGemSB");
        f.checkConversation();
        // Stored in ISO form, whatever form was typed.
        QCOMPARE(f.value(QStringLiteral("SELECT OprDato FROM Kasse")).toString(),
                 QStringLiteral("2026-12-05"));
        // December's list shows the date in the Danish form under the C locale.
        f.window->open(QDate(2026, 12, 1));
        QCOMPARE(f.text("DateTimePicker2"), QStringLiteral("01.12.2026"));
        auto* grid = f.child<QTableView>("DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("05.12.2026"));
    }

    void anImpossibleDateIsRefusedAndTheFieldKeepsItsDate()
    {
        Fixture f;
        f.click("KasseOpretSB");
        auto* date = f.child<QLineEdit>("DateTimePicker3");
        const QString before = date->text();
        date->selectAll();
        // 31 February does not exist. The refusal comes when the field is left for Edit1, and both
        // the field and the entry keep today's date.
        QTest::keyClicks(date, QStringLiteral("31.02.2026"));
        f.prompter.expect(QString(), QStringLiteral("\"31.02.2026\" er ikke en gyldig dato. "
                                                    "Skriv datoen som dd.mm.åååå."));
        f.type("Edit1", QStringLiteral("1410"));
        f.checkConversation();
        QCOMPARE(date->text(), before);
        QCOMPARE(f.window->entry().line.date, QDate::currentDate());
    }

    void anAmountBeyondTheColumnIsRefusedWhereTyped()
    {
        Fixture f;
        f.click("KasseOpretSB");
        f.type("Edit1", QStringLiteral("1410"));
        f.prompter.expect(
            QString(),
            QStringLiteral("Beløbet er for stort. Det største beløb er 999.999.999,99."));
        // Ten nines are typed. The tenth keystroke would pass the largest amount and is refused,
        // so the field keeps nine nines and reads 999999999.
        f.type("Belb", QStringLiteral("9999999999"));
        f.checkConversation();
        QCOMPARE(f.text("Belb"), QStringLiteral("999999999"));
        QCOMPARE(f.window->entry().line.gross.value_or(Amount()), Amount(999999999, 0));
    }

    void sumComesUpToDateASecondAfterTheVoucherNumberChanges()
    {
        Fixture f;
        QCOMPARE(f.text("Behold1Real"), QStringLiteral("0,00"));
        // Another workstation posts 500,00 into the bank meanwhile.
        const qint64 bank = f.value(QStringLiteral("SELECT Konto1Nr FROM FakFin")).toLongLong();
        store::Sql(
            f.set->connection(),
            QStringLiteral("INSERT INTO Bogtab (Kontonummer, Art, Bdebet) VALUES (:nr, '', 500)"))
            .bind(QStringLiteral(":nr"), bank)
            .exec();
        // Outside an entry the voucher field changes as lines are selected in the list.
        f.child<QLineEdit>("BilagsNr")->setText(QStringLiteral("7"));
        // Right after the voucher number changes the sum is still stale. It must catch up within
        // three seconds, so the refresh is delayed rather than immediate.
        QCOMPARE(f.text("Behold1Real"), QStringLiteral("0,00"));
        QTRY_COMPARE_WITH_TIMEOUT(f.text("Behold1Real"), QStringLiteral("500,00"), 3000);
        QCOMPARE(f.text("BeholdbReal"), QStringLiteral("500,00"));
    }

    void entersAnExpenseOf125AgainstACostAccountAndPostsIt()
    {
        Fixture f;
        // An empty journal offers "&Opret ny" only.
        QVERIFY(f.enabled("KasseOpretSB"));
        // With no lines there is nothing to edit, save, delete or post.
        for (const char* b : {"KasseRedigerSB", "KasseGemSB", "KasseSletSB", "BogfoerKasseSB",
                              "BogfoerAlleSB", "BogfoerKUNmomsSB"})
            QVERIFY2(!f.enabled(b), b);

        f.click("KasseOpretSB");
        QCOMPARE(f.window->state(), JournalState::Entering);
        QVERIFY(f.enabled("KasseGemSB") && f.enabled("KasseAnnullerSB"));
        QVERIFY(!f.enabled("KasseOpretSB") && !f.enabled("BogfoerKasseSB"));
        // The list is disabled while a line is being entered, so the selection cannot move away
        // from it.
        QVERIFY(!f.child<QTableView>("DBGrid1")->isEnabled());
        QVERIFY(f.child<QRadioButton>("Art1")->isChecked()); // Udgift
        QVERIFY(f.child<QRadioButton>("Beholdning0")->isChecked());
        QCOMPARE(f.child<QRadioButton>("Beholdning0")->text(), QStringLiteral("Bank"));
        // The first voucher number on an empty set is 1.
        QCOMPARE(f.text("BilagsNr"), QStringLiteral("1"));

        f.type("Edit1", QStringLiteral("1410"));
        QCOMPARE(f.child<QComboBox>("DBLookupComboBox3")->currentData().toLongLong(), 1410);
        f.type("Belb", QStringLiteral("125,00"));
        // 125,00 at 25 % gives 125 / 1.25 = 100,00 net and 25,00 VAT.
        QCOMPARE(f.text("NettoN"), QStringLiteral("100,00"));
        QCOMPARE(f.text("MomsN"), QStringLiteral("25,00"));
        QVERIFY(f.child<QLineEdit>("NettoN")->isVisible());
        f.type("Infotekst", QStringLiteral("Annonce i avisen"));

        f.prompter.expect(QString(), QStringLiteral("      Skal de nye oplysninger gemmes ?"),
                          Answer::Yes);
        f.click("KasseGemSB");
        f.checkConversation();
        QCOMPARE(f.window->state(), JournalState::Browse);
        QCOMPARE(f.child<QTableView>("DBGrid1")->model()->rowCount(), 1);
        QCOMPARE(f.value(QStringLiteral("SELECT Posteringsnr FROM Kasse")).toInt(), 1);
        QCOMPARE(f.value(QStringLiteral("SELECT Momsfri FROM Kasse")).toString(),
                 QStringLiteral("Nej"));
        // The saved but unposted line already counts in the holding after lines.
        QCOMPARE(f.text("BeholdbReal"), QStringLiteral("-125,00"));
        QVERIFY(f.enabled("BogfoerKasseSB") && f.enabled("KasseRedigerSB"));
        // scripts/screenshot.sh takes the journal with its line here.
        if (const QString shot = qEnvironmentVariable("KOLBRIX_SCREENSHOT_CASH"); !shot.isEmpty()) {
            f.window->resize(1100, 700);
            QTest::qWait(100);
            QVERIFY(f.window->grab().save(shot));
        }

        f.prompter.expect(QString(),
                          QStringLiteral("Posten ændres nu til bogført data, Vil du fortsætte?"),
                          Answer::Yes);
        f.click("BogfoerKasseSB");
        f.checkConversation();
        // Posting writes the purchase VAT row first, without a posting number, then the cost debit
        // and the bank credit with posting number 1, all on voucher Bil.1.
        QCOMPARE(f.journal(), (QStringList{QStringLiteral("6920 D 25,00 K  P  Bil.1"),
                                           QStringLiteral("1410 D 100,00 K  P 1 Bil.1"),
                                           QStringLiteral("5720 D  K 125,00 P 1 Bil.1")}));
        // Posted lines leave the list, so the journal returns to Empty, and the bank holding now
        // carries the 125,00 credit.
        QCOMPARE(f.child<QTableView>("DBGrid1")->model()->rowCount(), 0);
        QCOMPARE(f.text("Behold1Real"), QStringLiteral("-125,00"));
        QCOMPARE(f.text("BeholdSumReal"), QStringLiteral("-125,00"));
        QCOMPARE(f.text("BeholdbReal"), QStringLiteral("-125,00"));
        QCOMPARE(f.window->state(), JournalState::Empty);
    }

    void typingOverTheSelectedAmountReplacesItAndTheListShowsThousands()
    {
        Fixture f;
        f.click("KasseOpretSB");
        f.type("Edit1", QStringLiteral("1410"));
        f.type("Belb", QStringLiteral("125,00"));
        // Reached by the keyboard, the field is selected whole and what is typed replaces it.
        f.child<QLineEdit>("Infotekst")->setFocus();
        // Focus by Tab selects the whole field, unlike the plain setFocus on Infotekst just
        // before.
        f.child<QLineEdit>("Belb")->setFocus(Qt::TabFocusReason);
        QVERIFY(f.child<QLineEdit>("Belb")->hasSelectedText());
        QTest::keyClicks(f.child<QLineEdit>("Belb"), QStringLiteral("1250"));
        QCOMPARE(f.text("Belb"), QStringLiteral("1250"));
        QCOMPARE(f.window->entry().line.gross.value_or(Amount()), Amount(1250, 0));
        QCOMPARE(f.text("NettoN"), QStringLiteral("1000,00"));
        // The same for the date.
        auto* date = f.child<QLineEdit>("DateTimePicker3");
        date->setFocus(Qt::TabFocusReason);
        QVERIFY(date->hasSelectedText());
        // The first of this month, inside the list's period.
        const QString first = QDate::currentDate()
                                  .addDays(1 - QDate::currentDate().day())
                                  .toString(QStringLiteral("dd.MM.yyyy"));
        QTest::keyClicks(date, first);
        QCOMPARE(date->text(), first);

        f.prompter.expect(QString(), QStringLiteral("      Skal de nye oplysninger gemmes ?"),
                          Answer::Yes);
        f.type("Infotekst", QStringLiteral("Annonce"));
        f.click("KasseGemSB");
        f.checkConversation();
        // The list of lines shows the amount as the printouts do.
        QAbstractItemModel* list = f.child<QTableView>("DBGrid1")->model();
        QCOMPARE(list->rowCount(), 1);
        // Column 6 groups thousands as "1.250,00", while the field itself shows the plain "1250".
        QCOMPARE(list->index(0, 6).data().toString(), QStringLiteral("1.250,00"));
    }

    void reopeningDuringAnEntryBrowsesTheLastLineAgain()
    {
        Fixture f;
        f.click("KasseOpretSB");
        f.type("Edit1", QStringLiteral("1410"));
        f.type("Belb", QStringLiteral("125,00"));
        f.type("Infotekst", QStringLiteral("Annonce"));
        f.prompter.expect(QString(), QStringLiteral("      Skal de nye oplysninger gemmes ?"),
                          Answer::Yes);
        f.click("KasseGemSB");
        f.checkConversation();
        // The id of the last line in the list, which reopening is expected to return to.
        const qint64 saved = f.window->lines().back().id;

        // Left through the side menu with a new line half typed, then opened again.
        f.click("KasseOpretSB");
        f.type("Belb", QStringLiteral("50,00"));
        // Opening again during an entry drops the half-typed 50,00 and browses the saved line,
        // with the entry panel disabled.
        f.window->open();
        QCOMPARE(f.window->state(), JournalState::Browse);
        QCOMPARE(f.window->entry().line.id, saved);
        QCOMPARE(f.text("Belb"), QStringLiteral("125,00"));
        QVERIFY(!f.child<QWidget>("KassePanel")->isEnabled());
        QVERIFY(f.enabled("KasseRedigerSB"));
    }

    void missingDataIsToldAndTheLineStaysOpen()
    {
        Fixture f;
        f.click("KasseOpretSB");
        // Both messages are queued in the order the window is expected to ask them, the amount
        // before the to-account.
        f.prompter.expect(QString(), kolbrix::tr(msg::CashEnterAmount, Language::DK));
        f.prompter.expect(QString(), kolbrix::tr(msg::CashSelectToAccount, Language::DK));
        f.click("KasseGemSB");
        f.checkConversation();
        QCOMPARE(f.window->state(), JournalState::Entering);
        QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM Kasse")).toInt(), 0);

        // After the Yes nothing is kept, and since no line was saved the journal is Empty again.
        f.prompter.expect(QString(), kolbrix::tr(msg::CashCancelQuestion, Language::DK),
                          Answer::Yes);
        f.click("KasseAnnullerSB");
        f.checkConversation();
        QCOMPARE(f.window->state(), JournalState::Empty);
    }

    void anExpenseToACustomerTurnsIntoARefund()
    {
        Fixture f;
        // The customer is added to the set after the window opened, so open() is called again to
        // load it.
        addAccountRow(f.set->connection(), 50, 100001, QStringLiteral("Kunde A/S"));
        f.window->open();
        f.click("KasseOpretSB");
        // Told once, when a customer is chosen as the to-account of an expense; the kind then
        // becomes a refund and income can no longer be picked.
        f.prompter.expect(QString(), QStringLiteral("Kolbrix vælger nu \"Til kunde\" automatisk"));
        f.type("Edit1", QStringLiteral("100001"));
        f.checkConversation();
        QCOMPARE(f.window->entry().line.kind, Kind::RefundToCustomer);
        QCOMPARE(f.text("ReturArt"), QStringLiteral("Retur til kunde"));
        QVERIFY(!f.child<QRadioButton>("Art0")->isEnabled());
    }

    void aCustomerPaymentShowsNoVatSplit()
    {
        Fixture f;
        addAccountRow(f.set->connection(), 50, 100001, QStringLiteral("Kunde A/S"));
        f.window->open();
        f.click("KasseOpretSB");
        QTest::mouseClick(f.child<QRadioButton>("Art0"), Qt::LeftButton); // Indtægt
        QVERIFY(f.child<QRadioButton>("Beholdning0")->isChecked());       // into the bank
        // Edit2 is the from-account, here the customer paying in.
        f.type("Edit2", QStringLiteral("100001"));
        f.type("Belb", QStringLiteral("2000"));
        f.checkConversation();
        QCOMPARE(f.window->entry().line.kind, Kind::Income);
        // A customer payment has no VAT: the net equals the gross, the VAT is zero and no rate is
        // shown.
        QCOMPARE(f.text("NettoN"), QStringLiteral("2000,00"));
        QCOMPARE(f.text("MomsN"), QStringLiteral("0,00"));
        QCOMPARE(f.text("MomsA"), QString());

        // Income from a revenue account does carry the sales VAT, which posting writes.
        f.child<QLineEdit>("Edit2")->clear();
        // 1100 takes the general 25 %, so the same 2000 splits into 1600 net and 400,00 VAT.
        f.type("Edit2", QStringLiteral("1100"));
        QCOMPARE(f.text("MomsN"), QStringLiteral("400,00"));
        QCOMPARE(f.text("MomsA"), QStringLiteral("25"));
    }

    void theEnglishJournalShowsEnglishHoldingsAndWholeHeadings()
    {
        Fixture f(Language::GB);
        // The third holding button and its label follow the language of the set.
        QCOMPARE(f.child<QRadioButton>("Beholdning2")->text(), QStringLiteral("Cash"));
        QCOMPARE(f.text("Behold3"), QStringLiteral("Cash"));
        auto* grid = f.child<QTableView>("DBGrid1");
        QHeaderView* header = grid->horizontalHeader();
        QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("From account no."));
        // Every column is at least as wide as its size hint, so no heading is cut short.
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                     qPrintable(grid->model()->headerData(c, Qt::Horizontal).toString()));
    }

    void aMultiLegVoucherIsSavedLegByLeg()
    {
        Fixture f;
        // A multi-leg voucher starts on the credit side with no counter-account.
        f.click("FlerbenetNyLinieSB");
        QVERIFY(f.child<QComboBox>("ComboBox3")->isVisible());
        QCOMPARE(f.child<QComboBox>("ComboBox3")->currentText(), QStringLiteral("Kredit"));
        QCOMPARE(f.child<QComboBox>("ComboBox2")->currentText(), QStringLiteral("Ingen modkonto"));
        // The first leg credits the bank with 500.
        f.type("Edit2", QStringLiteral("5720"));
        f.type("Belb", QStringLiteral("500"));
        f.type("Infotekst", QStringLiteral("Indskud"));
        const QString saveQuestion = QStringLiteral("      Skal de nye oplysninger gemmes ?");
        f.prompter.expect(QString(), saveQuestion, Answer::Yes);
        // Adding a leg asks to save the open one. A popup that may be open is then closed so that
        // the next key clicks reach the fields.
        f.click("FlerbenetNyLinieAddSB");
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // The next leg switches to debit and keeps voucher 1.
        QCOMPARE(f.child<QComboBox>("ComboBox2")->currentText(), QStringLiteral("Debet"));
        QCOMPARE(f.text("BilagsNr"), QStringLiteral("1"));
        f.type("Edit1", QStringLiteral("6110"));
        f.type("Belb", QStringLiteral("500"));
        f.type("Infotekst", QStringLiteral("Indskud"));
        // "Gem" of the panel keeps the open leg and ends the voucher.
        f.prompter.expect(QString(), saveQuestion, Answer::Yes);
        f.click("FlerbenetGemSB");
        f.checkConversation();
        QCOMPARE(f.window->state(), JournalState::Browse);
        // Both legs are stored on voucher 1, each with A3 set to '1'.
        QCOMPARE(
            f.value(QStringLiteral("SELECT count(*) FROM Kasse WHERE BilagsNr = '1' AND A3 = '1'"))
                .toInt(),
            2);
        // The automatic voucher counter has moved on to 2 for the next voucher.
        QCOMPARE(f.value(QStringLiteral("SELECT Bilagsnrauto FROM FlagTab")).toInt(), 2);

        f.prompter.expect(QString(),
                          QStringLiteral("Posterne ændres nu til bogført data, fortsæt ?"),
                          Answer::Yes);
        f.click("BogfoerAlleSB");
        f.checkConversation();
        // Each leg gets its own posting number, 1 and 2, on the same voucher; the bank and equity
        // accounts produce no VAT rows.
        QCOMPARE(f.journal(), (QStringList{QStringLiteral("5720 D  K 500,00 P 1 Bil.1"),
                                           QStringLiteral("6110 D 500,00 K  P 2 Bil.1")}));
    }

    void aRateOutside0To100IsRefusedWhereTyped()
    {
        Fixture f;
        f.click("KasseOpretSB");
        f.type("Edit1", QStringLiteral("1410"));
        f.type("Belb", QStringLiteral("125,00"));
        // "2" and "20" split the amount; "200" is refused and the field keeps "20".
        f.prompter.expect(QString(), QStringLiteral("En momsprocent skal ligge fra 0 til 100."));
        // The field is cleared and typed keystroke by keystroke. "2" and "20" are accepted and
        // recompute the split; the last "0" would make 200 and is refused.
        f.child<QLineEdit>("MomsA")->clear();
        f.type("MomsA", QStringLiteral("200"));
        f.checkConversation();
        QCOMPARE(f.text("MomsA"), QStringLiteral("20"));
        // At 20 %, 125 / 1.2 = 104,1666… rounds to 104,17 net, and 125 − 104,17 leaves 20,83 VAT.
        QCOMPARE(f.text("NettoN"), QStringLiteral("104,17"));
        QCOMPARE(f.text("MomsN"), QStringLiteral("20,83"));
    }

    // "Bilag..." and a drop attach to the current line and list its files beside it; a file
    // of another kind is refused, and posting takes the files onto the voucher.
    void filesChosenOrDroppedJoinTheCurrentLineAndFollowItsPosting()
    {
        Fixture f;
        // Two VAT-free lines of 80, on vouchers 5 and 6, are written straight into the set and
        // loaded by open().
        for (const char* number : {"5", "6"}) {
            CashLine l;
            l.voucher = QString::fromLatin1(number);
            l.kind = Kind::Expense;
            l.date = QDate::currentDate();
            l.toNo = 1410;
            l.toName = QStringLiteral("Annoncer og reklame");
            l.fromNo = 5720;
            l.fromName = QStringLiteral("Bank");
            l.gross = Amount(80, 0);
            l.net = Amount(80, 0);
            l.vatFree = QStringLiteral("Ja");
            insertLine(f.set->connection(), l);
        }
        f.window->open();
        auto* grid = f.child<QTableView>("DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 2);
        grid->selectRow(0);
        QCOMPARE(f.window->shownFiles(), QStringList());

        auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile file(f.install.dir.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            return file.fileName();
        };
        const QString pdf = write(QStringLiteral("kvittering.pdf"), "%PDF-1.5\nkvittering");
        // A .pdf name whose content is not a PDF, so the check on content rejects it.
        const QString exe = write(QStringLiteral("virus.pdf"), "MZ\x90");
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString png = f.install.dir.filePath(QStringLiteral("bon.png"));
        QVERIFY(picture.save(png));

        // The chooser stands in for the file dialog. The valid PDF is attached, and the other file
        // is refused with one message.
        f.window->setFileChooser([&] { return QStringList{pdf, exe}; });
        f.prompter.expect(QString(), QStringLiteral("Filen \"virus.pdf\" er hverken en PDF, et "
                                                    "JPEG- eller PNG-billede eller en e-faktura i "
                                                    "XML (både endelsen og indholdet er "
                                                    "kontrolleret); filen er ikke tilknyttet."));
        f.click("BilagSB");
        f.checkConversation();
        QCOMPARE(f.window->shownFiles(), QStringList{QStringLiteral("kvittering.pdf")});

        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(png)});
        // As a drag from a file manager arrives: entered, then dropped.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(f.window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.window.get(), &drop);
        f.checkConversation();
        QCOMPARE(f.window->shownFiles(),
                 (QStringList{QStringLiteral("kvittering.pdf"), QStringLiteral("bon.png")}));
        auto* list = f.child<QListWidget>("BilagListe");
        // Only pictures get a thumbnail; the PDF's item has no icon.
        QVERIFY(list->item(0)->icon().isNull());
        QVERIFY(!list->item(1)->icon().isNull()); // the picture's thumbnail

        // The other line has none; its own file can go again before posting.
        grid->selectRow(1);
        QCOMPARE(f.window->shownFiles(), QStringList());
        // Attached directly to the second line so that it can be removed again through the button.
        f.window->attachToCurrent({pdf});
        list->setCurrentRow(0);
        f.prompter.expect(QStringLiteral("Fjern bilag"),
                          QStringLiteral("Skal filen \"kvittering.pdf\" fjernes fra bilaget?"),
                          Answer::Yes);
        f.click("FjernBilagSB");
        f.checkConversation();
        QCOMPARE(f.window->shownFiles(), QStringList());

        f.prompter.expect(QString(),
                          QStringLiteral("Posterne ændres nu til bogført data, fortsæt ?"),
                          Answer::Yes);
        f.click("BogfoerAlleSB");
        f.checkConversation();
        QCOMPARE(grid->model()->rowCount(), 0);
        // Voucher 5 carries its two files after posting, the PDF first with its bytes unchanged.
        const auto posted =
            ledger::vouchers::ofVoucher(f.set->connection(), QStringLiteral("Bil.5"));
        QCOMPARE(int(posted.size()), 2);
        QCOMPARE(ledger::vouchers::content(f.set->connection(), posted.front()),
                 QByteArray("%PDF-1.5\nkvittering"));
        // Voucher 6 lost its only file before posting, so it is the one listed as missing.
        QCOMPARE(ledger::vouchers::missingVouchers(f.set->connection()),
                 QStringList{QStringLiteral("Bil.6")});
    }

    void aLetterInTheVoucherNumberIsRefused()
    {
        Fixture f;
        f.click("KasseOpretSB");
        f.prompter.expect(QString(), QStringLiteral("Forkert tegnsæt!"));
        // The letter is refused as it is typed, leaving the field empty.
        f.type("BilagsNr", QStringLiteral("x"));
        f.checkConversation();
        QCOMPARE(f.text("BilagsNr"), QString());
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(CashJournalWindowTest)
#include "CashJournalWindowTest.moc"
