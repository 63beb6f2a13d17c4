/*
 * Tests the invoice window's print paths through a real main window, using a page output that
 * records pages instead of printing them. The Fixture builds a temporary install and active set
 * and saves a customer through the account editor. It then inserts a company profile and one
 * invoice row straight into the tables. After that it installs invoicing into the main window and
 * swaps in the recording output before opening the invoice. The tests print in each mode and then
 * check the recorded pages, the PDF's size and the questions the prompter expects.
 */
#include "invoicing/InvoiceWindow.h"

#include "core/MessageCatalog.h"
#include "printing/PageOutput.h"
#include "printing/PrintSettings.h"
#include "register/Accounts.h"
#include "register/RegisterCursor.h"
#include "shell/MainWindow.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"

#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;

namespace
{
// Keeps what would have gone to the printer; a PDF goes to the file it names.
struct RecordingOutput : printing::PageOutput {
    // This points at the fixture's page list, where every printed or previewed page is appended.
    std::vector<printing::Page>* printed;
    QString pdf;
    // A test clears this to act as if no printer is attached; print then returns false and records
    // nothing.
    bool printerPresent = true;
    RecordingOutput(std::vector<printing::Page>* sink, QString file)
        : printed(sink), pdf(std::move(file))
    {
    }
    bool hasPrinter() const override { return printerPresent; }
    bool print(QWidget*, const std::vector<printing::Page>& pages, const QString&, bool) override
    {
        if (!printerPresent)
            return false;
        printed->insert(printed->end(), pages.begin(), pages.end());
        return true;
    }
    // Preview records pages as print does but makes no printer check.
    void preview(QWidget*, const std::vector<printing::Page>& pages) override
    {
        printed->insert(printed->end(), pages.begin(), pages.end());
    }
    // This always answers with the fixed path, as though the user had chosen it; the caller writes
    // the PDF to that path.
    std::optional<QString> pdfFile(QWidget*, const QString&) override { return pdf; }
};
} // namespace

class InvoicePrintWindowTest : public QObject
{
    Q_OBJECT

    struct Fixture {
        TempInstall install;
        RecordingPrompter prompter;
        Session session;
        std::unique_ptr<store::ActiveSet> set;
        std::unique_ptr<reg::RegisterCursor> cursor;
        std::unique_ptr<MainWindow> main;
        InvoiceWindow* window = nullptr;
        // The constructor fills in the saved customer's id and the inserted invoice's ID, 70000.
        qint64 customer = 0, invoice = 0;
        std::vector<printing::Page> printed;
        RecordingOutput* output = nullptr;

        Fixture()
        {
            set = std::make_unique<store::ActiveSet>(install.paths, prompter, Language::DK);
            set->start(false);
            cursor = std::make_unique<reg::RegisterCursor>(set->connection(), session);
            reg::AccountEditor editor(set->connection(), install.paths, *cursor, prompter, session);
            reg::AccountRow row = editor.beginNew();
            row.status = reg::kCustomer;
            row.number = QString::number(*editor.proposeNumber(reg::kCustomer));
            row.companyName = row.accountName = QStringLiteral("Bager Hansen");
            // Saving asks this question, so the Yes answer has to be queued before save is called.
            prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes?"),
                            Answer::Yes);
            customer = editor.save(row).id;
            cursor->reload();
            // The profile has a name, SE number and address, so the first prints meet no draft
            // question.
            store::Sql(set->connection(),
                       "INSERT INTO Firma (Firmanavn, SEnr, Adresse) VALUES ('Moradel Kaffe "
                       "ApS', 'DK12345678', 'Havnegade 1')")
                .exec();
            invoice = 70000;
            // The invoice line is inserted with its amounts already worked out: 3 at 20,00 makes
            // 60 net, 15 VAT and 75 total, and ParentID ties it to the customer.
            store::Sql(
                set->connection(),
                "INSERT INTO Kartotek (ID, Original, FakturaKopi, ParentID, N3, "
                "\"Fakturanr-A\", Kontonavn, \"Kontonummer-A\", Bogfoert, B1, Fakturatekst, "
                "Antal, StkPris, Fakturabelb, NettoN, MomsN, TotalN, BeregnMoms, Momskonto) VALUES "
                "(70000, 0, 1, "
                ":p, 5, '5', 'Bager Hansen', '100001', 0, 0, 'Rugbrød', '3', '20,00', "
                "'60,00', 60, 15, 75, 1, '1100')")
                .bind(":p", customer)
                .exec();
            main = std::make_unique<MainWindow>(*set, session, prompter);
            // The lambda hands invoicing the fixture's cursor each time it is asked.
            window =
                installInvoicing(*main, *set, session, prompter, [this] { return cursor.get(); });
            auto out = std::make_unique<RecordingOutput>(
                &printed, install.dir.path() + QStringLiteral("/faktura.pdf"));
            // A raw pointer is kept before ownership moves to the window, so tests can still
            // switch printerPresent and read pdf.
            output = out.get();
            window->setPageOutput(std::move(out));
            main->show();
            // Opens the invoice by customer, kind and ID, so every print below works on the shown
            // document.
            QVERIFY(window->openDocument(customer, DocumentKind::SalesInvoice, invoice));
        }
        // Ends the main window without its closing question, so teardown raises no prompt.
        ~Fixture() { main->endWithoutQuestion(); }
    };

private Q_SLOTS:
    // The print button's menu offers every way out, and works on the document shown.
    void printMenuOnTheShownDocument()
    {
        Fixture f;
        auto* print = f.main->findChild<QPushButton*>(QStringLiteral("UdskrivFakturaSB"));
        QVERIFY(print && print->isEnabled());
        QVERIFY(print->menu());
        QCOMPARE(print->menu()->actions().size(), 5);

        // "Gem som PDF": the file the user names is written.
        QVERIFY(f.window->printCurrent(InvoiceWindow::PrintMode::Pdf));
        // Only the size is checked; more than 1000 bytes shows that a real document was written to
        // the chosen path.
        QVERIFY(QFileInfo(f.output->pdf).size() > 1000);

        // Quick print: one original, two copies and a delivery note.
        printing::saveQuickPrintCounts(f.set->connection(), {1, 2, 1});
        QVERIFY(f.window->printCurrent(InvoiceWindow::PrintMode::Quick));
        // The counts 1 + 2 + 1 give four pages in order: the original, the two copies and then the
        // delivery note.
        QCOMPARE(int(f.printed.size()), 4);
        QVERIFY(f.printed[0].text().contains(QStringLiteral("Faktura\n")));
        QVERIFY(f.printed[1].text().contains(QStringLiteral("Faktura - KOPI")));
        QVERIFY(f.printed[2].text().contains(QStringLiteral("Faktura - KOPI")));
        QVERIFY(f.printed[0].text().contains(QStringLiteral("Rugbrød")));
        QVERIFY2(f.printed[0].text().contains(QStringLiteral("75,00")),
                 qPrintable(f.printed[0].text()));
        QVERIFY(f.printed[3].text().contains(QStringLiteral("Følgeseddel")));
        QVERIFY(f.printed[3].text().contains(QStringLiteral("Rugbrød")));
        // The delivery note lists the line but not its 60,00 amount.
        QVERIFY(!f.printed[3].text().contains(QStringLiteral("60,00")));

        // No printer: said, nothing printed.
        f.printed.clear();
        f.output->printerPresent = false;
        // Without a printer the window shows the Danish no-printer message and reports failure.
        f.prompter.expect(QString(), kolbrix::tr(msg::PrintNoPrinter, Language::DK));
        QVERIFY(!f.window->printCurrent(InvoiceWindow::PrintMode::Quick));
        QVERIFY(f.printed.empty());

        // A profile without its CVR/SE number: asked whether to print a draft.
        f.output->printerPresent = true;
        // Clearing both SEnr and CVRnr leaves the profile without a CVR/SE number, which brings up
        // the draft question.
        store::Sql(f.set->connection(), "UPDATE Firma SET SEnr = '', CVRnr = NULL").exec();
        const QString question =
            kolbrix::tr(msg::PrintAsDraftQuestion, Language::DK).arg(QStringLiteral("CVR/SE-nummer"));
        f.prompter.expect(QString(), question, Answer::No);
        // Answering No stops the print before any page is produced.
        QVERIFY(!f.window->printCurrent(InvoiceWindow::PrintMode::Preview));
        QVERIFY(f.printed.empty());
        f.prompter.expect(QString(), question, Answer::Yes);
        // Answering Yes previews one page, marked as a draft.
        QVERIFY(f.window->printCurrent(InvoiceWindow::PrintMode::Preview));
        QCOMPARE(int(f.printed.size()), 1);
        QVERIFY(f.printed[0].text().contains(QStringLiteral("Faktura - KLADDE")));
        QCOMPARE(f.prompter.verdict(), QString());
    }

    // While a document is being edited there is nothing to print yet.
    void notWhileEditing()
    {
        Fixture f;
        auto* edit = f.main->findChild<QPushButton*>(QStringLiteral("FakRedigerSB"));
        QVERIFY(edit && edit->isEnabled());
        // Clicking edit puts the window in Edit state, and while it stays there the print button
        // is disabled.
        edit->click();
        QCOMPARE(f.window->state(), WindowState::Edit);
        auto* print = f.main->findChild<QPushButton*>(QStringLiteral("UdskrivFakturaSB"));
        QVERIFY(!print->isEnabled());
    }
};

QTEST_MAIN(InvoicePrintWindowTest)
#include "InvoicePrintWindowTest.moc"
