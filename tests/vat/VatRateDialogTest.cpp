/*
 * Drives the VAT rate dialog through Qt Test the way a user would. Each slot builds a fresh
 * Fixture, which starts a temporary install's active set, opens the dialog with a frozen clock and
 * shows it. The tests then click buttons by object name and type into the two rate fields. Answers
 * to the dialog's questions are queued on the recording prompter before the click that asks them.
 * The tests treat an empty verdict as success and print it otherwise.
 */
#include "vat/VatRateDialog.h"

#include "core/MessageCatalog.h"
#include "store/ActiveSet.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"
#include "tests/support/WindowTestKit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::vat;
using namespace kolbrix::testing;

class VatRateDialogTest : public QObject
{
    Q_OBJECT

    struct Fixture {
        TempInstall install;
        RecordingPrompter prompter;
        Session session;
        std::unique_ptr<store::ActiveSet> set;
        std::unique_ptr<VatRateDialog> dialog;
        // The fixed moment the dialog's clock returns, so the "last saved" text written after a
        // save can be compared exactly.
        const QDateTime when{QDate(2026, 3, 14), QTime(9, 30, 12)};

        explicit Fixture(Language lang = Language::DK)
        {
            session.language = lang;
            set = std::make_unique<store::ActiveSet>(install.paths, prompter, lang);
            set->start(false);
            dialog = std::make_unique<VatRateDialog>(*set, session, prompter);
            // Replaces the wall clock, so a save stamps the moment held in when.
            dialog->setClock([this] { return when; });
            dialog->show();
            // Focus checks and mouse clicks need a visible window; if it never appears, this only
            // warns and does not fail.
            if (!QTest::qWaitForWindowExposed(dialog.get()))
                qWarning("dialog not exposed");
        }
        // Finds the dialog's child of type T by its object name; button(), sales() and purchase()
        // are all built on it.
        template <class T> T* child(const char* name) { return named<T>(dialog.get(), name); }
        QPushButton* button(const char* name) { return child<QPushButton>(name); }
        QLineEdit* sales() { return child<QLineEdit>("DBEdit1"); }
        QLineEdit* purchase() { return child<QLineEdit>("DBEdit2"); }
        void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
        // Selecting all first makes the typed text replace the rate already shown instead of being
        // added to it.
        void type(QLineEdit* e, const QString& text)
        {
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, text);
        }
        QString said() const { return prompter.verdict(); }
    };

private Q_SLOTS:
    void opensInBrowseWithTheStoredRates()
    {
        Fixture f;
        QCOMPARE(f.dialog->windowTitle(), QStringLiteral("   Momsprocent"));
        QCOMPARE(f.sales()->text(), QStringLiteral("25"));
        QCOMPARE(f.purchase()->text(), QStringLiteral("25"));
        QVERIFY(f.sales()->isReadOnly());
        // In browse, close and edit are enabled while save and cancel are not.
        QVERIFY(f.button("AfslutSBmoms")->isEnabled());
        QVERIFY(f.button("RedigerSBmoms")->isEnabled());
        QVERIFY(!f.button("GemSBmoms")->isEnabled());
        QVERIFY(!f.button("AnnullerSBmoms")->isEnabled());
        QVERIFY(f.child<QLabel>("Panel1")->text().startsWith(QStringLiteral(" Sidst gemt d.  ")));
    }

    void englishCaptions()
    {
        Fixture f(Language::GB);
        QCOMPARE(f.dialog->windowTitle(), QStringLiteral("   VAT percent"));
        QCOMPARE(f.button("AfslutSBmoms")->text(), QStringLiteral("Close"));
        QCOMPARE(f.child<QLabel>("Label1")->text(),
                 QStringLiteral("The present VAT-percent for outgoing VAT (sales VAT) is:"));
        // The last save is told in Danish when the dialog opens.
        QVERIFY(f.child<QLabel>("Panel1")->text().startsWith(QStringLiteral(" Sidst gemt d.  ")));
    }

    // Both messages are queued sales first, the order the dialog asks them. Focus back on the
    // sales rate, save still enabled and close disabled show that the dialog stayed in edit.
    void bothEmptyGivesTwoMessagesAndFocusesTheSalesRate()
    {
        Fixture f;
        f.click("RedigerSBmoms");
        QCOMPARE(f.child<QLabel>("Panel0")->text(), QStringLiteral("Redigér"));
        QVERIFY(f.sales()->hasFocus());
        f.sales()->clear();
        f.purchase()->clear();
        f.prompter.expect(QString(), kolbrix::tr(msg::VatNoSalesRate, Language::DK));
        f.prompter.expect(QString(), kolbrix::tr(msg::VatNoPurchaseRate, Language::DK));
        f.click("GemSBmoms");
        QVERIFY2(f.said().isEmpty(), qPrintable(f.said()));
        QVERIFY(f.sales()->hasFocus());
        QVERIFY(f.button("GemSBmoms")->isEnabled());
        QVERIFY(!f.button("AfslutSBmoms")->isEnabled());
    }

    // Answering No to the save question keeps "22" and the edit state. Answering Yes to cancel
    // brings back the stored 25.
    void noKeepsTypedValuesAndCancelRestores()
    {
        Fixture f;
        f.click("RedigerSBmoms");
        f.type(f.sales(), QStringLiteral("22"));
        f.prompter.expect(QString(), kolbrix::tr(msg::VatSaveQuestion, Language::DK), Answer::No);
        f.click("GemSBmoms");
        QCOMPARE(f.sales()->text(), QStringLiteral("22"));
        QVERIFY(f.button("GemSBmoms")->isEnabled());
        f.prompter.expect(QString(), kolbrix::tr(msg::VatCancelQuestion, Language::DK),
                          Answer::Yes);
        f.click("AnnullerSBmoms");
        QCOMPARE(f.sales()->text(), QStringLiteral("25"));
        QVERIFY(f.button("RedigerSBmoms")->isEnabled());
        QVERIFY2(f.said().isEmpty(), qPrintable(f.said()));
    }

    void savingStoresAndShowsTheMomentOfTheSave()
    {
        Fixture f;
        f.click("RedigerSBmoms");
        f.type(f.sales(), QStringLiteral("22"));
        QTest::keyClick(f.sales(), Qt::Key_Return); // Enter moves on to the purchase rate
        QVERIFY(f.purchase()->hasFocus());
        // Return moved focus without selecting the text, so Ctrl+A selects the old 25 before "20"
        // is typed over it.
        QTest::keyClick(f.purchase(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.purchase(), QStringLiteral("20"));
        f.prompter.expect(QString(), kolbrix::tr(msg::VatSaveQuestion, Language::DK), Answer::Yes);
        f.click("GemSBmoms");
        QVERIFY2(f.said().isEmpty(), qPrintable(f.said()));
        // The rates are read back from the database, not from the widgets, to prove the save
        // reached the table.
        const GeneralRates r = *readRates(f.set->connection());
        QCOMPARE(r.sales, std::optional<Amount>(Amount(22, 0)));
        QCOMPARE(r.purchase, std::optional<Amount>(Amount(20, 0)));
        // The expected text uses the system locale's short formats, so the check holds on any
        // machine.
        const QLocale here = QLocale::system();
        QCOMPARE(f.child<QLabel>("Panel1")->text(),
                 QStringLiteral(" Sidst gemt d.  %1,    kl. %2")
                     .arg(here.toString(f.when.date(), QLocale::ShortFormat),
                          here.toString(f.when.time(), QLocale::ShortFormat)));
        QVERIFY(f.sales()->isReadOnly());
        // The saved rate is formatted back from the database in DK number format.
        QCOMPARE(salesRateText(f.set->connection(), NumberFormat::DK), QStringLiteral("22"));
    }
};

QTEST_MAIN(VatRateDialogTest)
#include "VatRateDialogTest.moc"
