/*
 * Drives the purchase-invoice window through importing a received e-invoice. The fixture points
 * the import chooser at a sample file. Each test opens an account's invoices in the main window
 * and clicks the import button, answering the prompter's questions. The database is then queried
 * for the stored document and supplier. The window's state, account, current document and shown
 * files are compared with them. A second test checks that the import button stays hidden on the
 * sales side.
 */
#include "invoicing/InvoiceWindow.h"

#include "register/Accounts.h"
#include "register/RegisterCursor.h"
#include "shell/MainWindow.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "tests/invoicing/EInvoiceFixtures.h"
#include "tests/invoicing/InvoiceWindowFixture.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"
#include "tests/support/WindowTestKit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;

class EInvoiceImportWindowTest : public QObject
{
    Q_OBJECT

    // The shared fixture, the file chooser answering with the received invoice, and the
    // side panel's commands.
    struct Fixture : InvoiceWindowFixture {
        Fixture()
        {
            const QString file =
                einvoiceFixtureFile(samples.path(), QStringLiteral("peppol-invoice.xml"));
            // The chooser lambda captures the path by value, so it outlives the constructor, and
            // every import in a test gets the same file.
            window->setEInvoiceImportChooser([file] { return file; });
        }
        QTemporaryDir samples;
        // Stands the register cursor on the account first, then presses the named main-window
        // button.
        void open(qint64 account, const char* button)
        {
            QVERIFY(cursor->moveTo(account));
            clickNamed(main.get(), button);
        }
    };

    const QString question = QStringLiteral(
        "Leverandøren \"Kontorgrossisten ApS\" med CVR-nummer 12345678 findes ikke i kartoteket. "
        "Skal den oprettes?");

private Q_SLOTS:
    // "Indlæs e-faktura..." among the purchase invoices: the supplier is asked for; no keeps
    // nothing, yes makes the supplier and the document, which the window then shows.
    void importsAndShowsTheDocument()
    {
        Fixture f;
        f.open(f.supplier, "KoebsFaktura");
        auto* button = named<QPushButton>(f.main.get(), "IndlaesEFakturaSB");
        QVERIFY(button->isVisible());

        // Both expected prompts are queued before the click, since they appear while it runs.
        // checkConversation afterwards compares them with what was shown.
        f.prompter.expect(QString(), question, Answer::No);
        f.prompter.expect(QString(),
                          QStringLiteral("Leverandøren \"Kontorgrossisten ApS\" med CVR-nummer "
                                         "12345678 findes ikke i kartoteket; intet er indlæst."));
        clickNamed(f.main.get(), "IndlaesEFakturaSB");
        f.checkConversation();
        // With No, no copy row is stored, and the window stays on the supplier it was opened for.
        QCOMPARE(f.count("SELECT count(*) FROM Kartotek WHERE FakturaKopi = 1"), 0);
        QCOMPARE(f.window->accountId(), std::optional<qint64>(f.supplier));

        f.prompter.expect(QString(), question, Answer::Yes);
        f.prompter.expect(
            QString(),
            QStringLiteral("E-fakturaen er indlæst som Købsfaktura 1. Kontrollér dokumentet, og "
                           "bogfør det.\nLeverandøren \"Kontorgrossisten ApS\" er oprettet i "
                           "kartoteket som konto 80002."));
        clickNamed(f.main.get(), "IndlaesEFakturaSB");
        f.checkConversation();
        // The imported purchase invoice is the copy row with B4 = 1. Its ID must match the
        // window's current document checked below.
        const qint64 made = f.count("SELECT ID FROM Kartotek WHERE FakturaKopi = 1 AND B4 = 1");
        QVERIFY(made > 0);
        QCOMPARE(f.window->state(), WindowState::Browse);
        QCOMPARE(f.window->kind(), DocumentKind::PurchaseInvoice);
        // The window has moved to the newly created supplier, found by the CVR number from the
        // sample, not to the fixture's supplier.
        QCOMPARE(f.window->accountId(),
                 std::optional<qint64>(f.count("SELECT ID FROM Kartotek WHERE Original = 1 AND "
                                               "\"Se-nummer\" = '12345678'")));
        QCOMPARE(f.window->currentId(), std::optional<qint64>(made));
        // The sample file is shown by its file name only, without the temporary directory.
        QCOMPARE(f.window->shownFiles(), QStringList{QStringLiteral("peppol-invoice.xml")});
        QCOMPARE(named<QLineEdit>(f.main.get(), "Infotekst")->text(),
                 QStringLiteral("Lev. faktura F-2026-0042"));
    }

    // The sales side has no such action.
    void notOnTheSalesSide()
    {
        Fixture f;
        f.open(f.customer, "SalgEllerKoebsFaktura");
        QVERIFY(f.window->isVisible());
        // The window is open here, so the hidden button is the side's own rule and not an unopened
        // window.
        QVERIFY(!named<QPushButton>(f.main.get(), "IndlaesEFakturaSB")->isVisible());
    }
};

QTEST_MAIN(EInvoiceImportWindowTest)
#include "EInvoiceImportWindowTest.moc"
