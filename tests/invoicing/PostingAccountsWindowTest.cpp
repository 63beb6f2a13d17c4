/*
 * QtTest tests of PostingAccountsWindow on a set started from a temporary install. Each Fixture
 * starts the active set first and opens the window later with open(), so a test can change files
 * before the window loads them. Widgets are looked up by object names that match the stored column
 * names. Accounts are chosen by activating a combo entry or typing a number and pressing Return.
 * Saving goes through the GemSB and KartotekSB buttons, after which the tests check the database,
 * the files and the messages the RecordingPrompter collected; an empty verdict counts as a pass.
 */
#include "invoicing/PostingAccountsWindow.h"

#include "core/MessageCatalog.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"
#include "tests/support/WindowTestKit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;

class PostingAccountsWindowTest : public QObject
{
    Q_OBJECT

    struct Fixture {
        TempInstall install;
        RecordingPrompter prompter;
        Session session;
        std::unique_ptr<store::ActiveSet> set;
        std::unique_ptr<PostingAccountsWindow> window;

        Fixture()
        {
            set = std::make_unique<store::ActiveSet>(install.paths, prompter, Language::DK);
            set->start(false);
        }
        void open()
        {
            window = std::make_unique<PostingAccountsWindow>(*set, session, prompter);
            window->show();
            if (!QTest::qWaitForWindowExposed(window.get()))
                qWarning("window not exposed");
        }
        template <class T> T* child(const char* name) { return named<T>(window.get(), name); }
        // The entry is found by its account number as item data, and index 0 is not accepted as a
        // match. setCurrentIndex alone does not emit activated, so the signal is sent by hand as a
        // user's choice would send it. The QVERIFY ends only this helper.
        void choose(const char* field, qint64 number)
        {
            QComboBox* box = child<QComboBox>(field);
            const int index = box->findData(number);
            QVERIFY(index > 0);
            box->setCurrentIndex(index);
            Q_EMIT box->activated(index);
        }
        QString file(const char* name)
        {
            return store::Paths::child(set->dataFolder(), QString::fromLatin1(name));
        }
        QVariant value(const char* sql)
        {
            return store::Sql(set->connection(), QString::fromUtf8(sql)).scalar();
        }
    };

private Q_SLOTS:
    // A freshly started set shows the standard accounts, each with its chart name, and opening it
    // shows no message.
    void showsTheStandardAccountsWithTheirNames()
    {
        Fixture f;
        f.open();
        QCOMPARE(f.window->windowTitle(), QStringLiteral("   Finansopsætning for system"));
        QCOMPARE(f.child<QComboBox>("Konto1Nr")->currentData().toLongLong(), 5720);
        QCOMPARE(f.child<QLineEdit>("Konto1Navn")->text(), QStringLiteral("Bank"));
        QCOMPARE(f.child<QLineEdit>("Fakturamomsnavn")->text(), QStringLiteral("Salgsmoms"));
        QCOMPARE(f.child<QLineEdit>("Debitorsum")->text(), QStringLiteral("5600"));
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
    }

    // The file is removed before open, so the repair message is expected while the window loads
    // and the standard 5600 is written back.
    void aNewSetWithoutTheDebtorFileSaysSoAndMakesIt()
    {
        Fixture f;
        QFile::remove(f.file("debitorsum.inf"));
        f.prompter.expect(QString(), kolbrix::tr(msg::DebtorAccountRepaired, Language::DK));
        f.open();
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
        QCOMPARE(store::settings::readLine(f.file("debitorsum.inf")), QStringLiteral("5600"));
    }

    void choosingAndSavingStoresRowFlagAndFiles()
    {
        Fixture f;
        f.open();
        // Choosing an account fills its name field at once, before any save.
        f.choose("Konto1Nr", 5710);
        QCOMPARE(f.child<QLineEdit>("Konto1Navn")->text(), QStringLiteral("Kasse"));
        f.child<QLineEdit>("Kreditorsum")->setText(QStringLiteral("6810"));
        f.prompter.expect(QStringLiteral("Gem"), QStringLiteral("Oplysningerne er nu gemt! "));
        // The save writes the row, the flags and the edited creditor file together.
        QTest::mouseClick(f.child<QPushButton>("GemSB"), Qt::LeftButton);
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
        QCOMPARE(f.value("SELECT Konto1Nr FROM FakFin").toInt(), 5710);
        QCOMPARE(f.value("SELECT A1 FROM Flag").toString(), QStringLiteral("Kasse"));
        QCOMPARE(store::settings::readLine(f.file("kreditorsum.inf")), QStringLiteral("6810"));
    }

    // Headings and sum accounts hold no postings: not offered, and refused when typed, for
    // the fields posted to. The bounds of the VAT section take its heading and its total.
    void headingsAndSumAccountsAreNeitherOfferedNorTaken()
    {
        Fixture f;
        f.open();
        // The VAT field is offered neither the heading nor the sum account, while the VAT
        // section's bounds show them as their current values.
        auto* vat = f.child<QComboBox>("Fakturamomsnr");
        QCOMPARE(vat->findData(6900), -1);
        QCOMPARE(vat->findData(6990), -1);
        QCOMPARE(f.child<QComboBox>("MomsStartNr")->currentData().toLongLong(), 6900);
        QCOMPARE(f.child<QComboBox>("MomsbalanceNr")->currentData().toLongLong(), 6990);

        const QString vatName = f.child<QLineEdit>("Fakturamomsnavn")->text();
        // selectAll makes the typed number replace the combo's text, and Return commits it as a
        // typed choice.
        auto type = [&](QComboBox* box, const QString& text) {
            QLineEdit* line = box->lineEdit();
            line->setFocus();
            line->selectAll();
            QTest::keyClicks(line, text);
            QTest::keyClick(line, Qt::Key_Return);
        };
        // The sum account's name is read from the chart, so the expected refusal matches whatever
        // name the set holds.
        const QString sum =
            f.value("SELECT Kontonavn FROM Finans WHERE Kontonummer = 6990").toString();
        f.prompter.expect(QString(), QStringLiteral("Konto 6990 \"%1\" er en overskrift eller en "
                                                    "sumkonto og kan ikke bogføres på.")
                                         .arg(sum));
        type(vat, QStringLiteral("6990"));
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
        // The refused number leaves both the choice and the name field as they were.
        QCOMPARE(vat->currentData().toLongLong(), 6910);
        QCOMPARE(f.child<QLineEdit>("Fakturamomsnavn")->text(), vatName);

        // A posting account typed by its number is taken.
        type(f.child<QComboBox>("Konto1Nr"), QStringLiteral("5710"));
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
        QCOMPARE(f.child<QComboBox>("Konto1Nr")->currentData().toLongLong(), 5710);
        QCOMPARE(f.child<QLineEdit>("Konto1Navn")->text(),
                 f.value("SELECT Kontonavn FROM Finans WHERE Kontonummer = 5710").toString());
    }

    void aBrokenDebtorNumberIsRefused()
    {
        Fixture f;
        f.open();
        // Konto1 is changed so that a save would have something to write; the broken debtor number
        // must stop all of it.
        f.choose("Konto1Nr", 5710);
        f.child<QLineEdit>("Debitorsum")->setText(QStringLiteral("56a0"));
        f.prompter.expect(
            QString(),
            QStringLiteral("Debitor samlekonto er ikke korrekt! Brug eventuelt standard: 5600"));
        QTest::mouseClick(f.child<QPushButton>("GemSB"), Qt::LeftButton);
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
        QCOMPARE(f.value("SELECT Konto1Nr FROM FakFin").toInt(), 5720);
        // The register button checks the same and keeps the window open.
        f.prompter.expect(
            QString(),
            QStringLiteral("Debitor samlekonto er ikke korrekt! Brug eventuelt standard: 5600"));
        // The register button runs the same check: after a refusal the window stays open, and
        // after a valid number it hides and writes the debtor file.
        QTest::mouseClick(f.child<QPushButton>("KartotekSB"), Qt::LeftButton);
        QVERIFY(f.window->isVisible());
        f.child<QLineEdit>("Debitorsum")->setText(QStringLiteral("5610"));
        QTest::mouseClick(f.child<QPushButton>("KartotekSB"), Qt::LeftButton);
        QVERIFY(!f.window->isVisible());
        QCOMPARE(store::settings::readLine(f.file("debitorsum.inf")), QStringLiteral("5610"));
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
    }
};

QTEST_MAIN(PostingAccountsWindowTest)
#include "PostingAccountsWindowTest.moc"
