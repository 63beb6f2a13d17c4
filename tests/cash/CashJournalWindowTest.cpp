#include "cash/CashJournalWindow.h"

#include "cash/CashEntry.h"
#include "core/MessageCatalog.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"
#include "tests/support/TestSets.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::cash;
using namespace kolbrix::testing;

class CashJournalWindowTest : public QObject
{
    Q_OBJECT

    // The standard set, its advertising account carrying 25 % of its own, and the journal.
    struct Fixture {
        TempInstall install;
        RecordingPrompter prompter;
        Session session;
        std::unique_ptr<store::ActiveSet> set;
        std::unique_ptr<CashJournalWindow> window;

        Fixture()
        {
            set = std::make_unique<store::ActiveSet>(install.paths, prompter, Language::DK);
            set->start(false);
            exec("UPDATE Finans SET Moms = '25' WHERE Kontonummer = 1410");
            window = std::make_unique<CashJournalWindow>(*set, session, prompter);
            window->show();
            if (!QTest::qWaitForWindowExposed(window.get()))
                qWarning("journal not exposed");
            window->open();
        }
        void exec(const char* sql) { store::Sql(set->connection(), QString::fromUtf8(sql)).exec(); }
        QVariant value(const QString& sql) { return store::Sql(set->connection(), sql).scalar(); }
        template <class T> T* child(const char* name)
        {
            T* w = window->findChild<T*>(QString::fromLatin1(name));
            if (!w)
                qWarning("no widget %s", name);
            return w;
        }
        bool enabled(const char* name) { return child<QPushButton>(name)->isEnabled(); }
        void click(const char* name)
        {
            QPushButton* b = child<QPushButton>(name);
            QVERIFY2(b->isEnabled(), name);
            QTest::mouseClick(b, Qt::LeftButton);
        }
        void type(const char* field, const QString& text)
        {
            QLineEdit* e = child<QLineEdit>(field);
            e->setFocus();
            QTest::keyClicks(e, text);
        }
        QString text(const char* name)
        {
            if (auto* l = window->findChild<QLabel*>(QString::fromLatin1(name)))
                return l->text();
            return child<QLineEdit>(name)->text();
        }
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
            QVERIFY2(prompter.verdict().isEmpty(), qPrintable(prompter.verdict()));
        }
    };

private Q_SLOTS:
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
        QCOMPARE(f.text("Behold1Real"), QStringLiteral("0,00"));
        QTRY_COMPARE_WITH_TIMEOUT(f.text("Behold1Real"), QStringLiteral("500,00"), 3000);
        QCOMPARE(f.text("BeholdbReal"), QStringLiteral("500,00"));
    }

    void entersAnExpenseOf125AgainstACostAccountAndPostsIt()
    {
        Fixture f;
        // An empty journal offers "&Opret ny" only.
        QVERIFY(f.enabled("KasseOpretSB"));
        for (const char* b : {"KasseRedigerSB", "KasseGemSB", "KasseSletSB", "BogfoerKasseSB",
                              "BogfoerAlleSB", "BogfoerKUNmomsSB"})
            QVERIFY2(!f.enabled(b), b);

        f.click("KasseOpretSB");
        QCOMPARE(f.window->state(), JournalState::Entering);
        QVERIFY(f.enabled("KasseGemSB") && f.enabled("KasseAnnullerSB"));
        QVERIFY(!f.enabled("KasseOpretSB") && !f.enabled("BogfoerKasseSB"));
        QVERIFY(!f.child<QTableView>("DBGrid1")->isEnabled());
        QVERIFY(f.child<QRadioButton>("Art1")->isChecked()); // Udgift
        QVERIFY(f.child<QRadioButton>("Beholdning0")->isChecked());
        QCOMPARE(f.child<QRadioButton>("Beholdning0")->text(), QStringLiteral("Bank"));
        QCOMPARE(f.text("BilagsNr"), QStringLiteral("1"));

        f.type("Edit1", QStringLiteral("1410"));
        QCOMPARE(f.child<QComboBox>("DBLookupComboBox3")->currentData().toLongLong(), 1410);
        f.type("Belb", QStringLiteral("125,00"));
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
        QCOMPARE(f.text("BeholdbReal"), QStringLiteral("-125,00"));
        QVERIFY(f.enabled("BogfoerKasseSB") && f.enabled("KasseRedigerSB"));

        f.prompter.expect(QString(),
                          QStringLiteral("Posten ændres nu til bogført data, Vil du fortsætte?"),
                          Answer::Yes);
        f.click("BogfoerKasseSB");
        f.checkConversation();
        QCOMPARE(f.journal(), (QStringList{QStringLiteral("6920 D 25,00 K  P  Bil.1"),
                                           QStringLiteral("1410 D 100,00 K  P 1 Bil.1"),
                                           QStringLiteral("5720 D  K 125,00 P 1 Bil.1")}));
        QCOMPARE(f.child<QTableView>("DBGrid1")->model()->rowCount(), 0);
        QCOMPARE(f.text("Behold1Real"), QStringLiteral("-125,00"));
        QCOMPARE(f.text("BeholdSumReal"), QStringLiteral("-125,00"));
        QCOMPARE(f.text("BeholdbReal"), QStringLiteral("-125,00"));
        QCOMPARE(f.window->state(), JournalState::Empty);
    }

    void missingDataIsToldAndTheLineStaysOpen()
    {
        Fixture f;
        f.click("KasseOpretSB");
        f.prompter.expect(QString(), kolbrix::tr(msg::CashEnterAmount, Language::DK));
        f.prompter.expect(QString(), kolbrix::tr(msg::CashSelectToAccount, Language::DK));
        f.click("KasseGemSB");
        f.checkConversation();
        QCOMPARE(f.window->state(), JournalState::Entering);
        QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM Kasse")).toInt(), 0);

        f.prompter.expect(QString(), kolbrix::tr(msg::CashCancelQuestion, Language::DK),
                          Answer::Yes);
        f.click("KasseAnnullerSB");
        f.checkConversation();
        QCOMPARE(f.window->state(), JournalState::Empty);
    }

    void anExpenseToACustomerTurnsIntoARefund()
    {
        Fixture f;
        addAccountRow(f.set->connection(), 50, 100001, QStringLiteral("Kunde A/S"));
        f.window->open();
        f.click("KasseOpretSB");
        f.prompter.expect(QString(), QStringLiteral("Kolbrix vælger nu \"Til kunde\" automatisk"));
        f.type("Edit1", QStringLiteral("100001"));
        f.checkConversation();
        QCOMPARE(f.window->entry().line.kind, Kind::RefundToCustomer);
        QCOMPARE(f.text("ReturArt"), QStringLiteral("Retur til kunde"));
        QVERIFY(!f.child<QRadioButton>("Art0")->isEnabled());
    }

    void aMultiLegVoucherIsSavedLegByLeg()
    {
        Fixture f;
        f.click("FlerbenetNyLinieSB");
        QVERIFY(f.child<QComboBox>("ComboBox3")->isVisible());
        QCOMPARE(f.child<QComboBox>("ComboBox3")->currentText(), QStringLiteral("Kredit"));
        QCOMPARE(f.child<QComboBox>("ComboBox2")->currentText(), QStringLiteral("Ingen modkonto"));
        f.type("Edit2", QStringLiteral("5720"));
        f.type("Belb", QStringLiteral("500"));
        f.type("Infotekst", QStringLiteral("Indskud"));
        const QString saveQuestion = QStringLiteral("      Skal de nye oplysninger gemmes ?");
        f.prompter.expect(QString(), saveQuestion, Answer::Yes);
        f.click("FlerbenetNyLinieAddSB");
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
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
        QCOMPARE(
            f.value(QStringLiteral("SELECT count(*) FROM Kasse WHERE BilagsNr = '1' AND A3 = '1'"))
                .toInt(),
            2);
        QCOMPARE(f.value(QStringLiteral("SELECT Bilagsnrauto FROM FlagTab")).toInt(), 2);

        f.prompter.expect(QString(),
                          QStringLiteral("Posterne ændres nu til bogført data, fortsæt ?"),
                          Answer::Yes);
        f.click("BogfoerAlleSB");
        f.checkConversation();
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
        f.child<QLineEdit>("MomsA")->clear();
        f.type("MomsA", QStringLiteral("200"));
        f.checkConversation();
        QCOMPARE(f.text("MomsA"), QStringLiteral("20"));
        QCOMPARE(f.text("NettoN"), QStringLiteral("104,17"));
        QCOMPARE(f.text("MomsN"), QStringLiteral("20,83"));
    }

    void aLetterInTheVoucherNumberIsRefused()
    {
        Fixture f;
        f.click("KasseOpretSB");
        f.prompter.expect(QString(), QStringLiteral("Forkert tegnsæt!"));
        f.type("BilagsNr", QStringLiteral("x"));
        f.checkConversation();
        QCOMPARE(f.text("BilagsNr"), QString());
    }
};

QTEST_MAIN(CashJournalWindowTest)
#include "CashJournalWindowTest.moc"
