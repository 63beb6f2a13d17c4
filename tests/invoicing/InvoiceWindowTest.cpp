/*
 * Drives the invoice window through its widgets as a user would, then checks what it shows, what
 * the prompter was asked and what the Kartotek and Bogtab rows hold. Each test builds its own
 * Fixture, which adds to the shared one: document rows written straight into the register, widget
 * lookup by object name, and typing into cells of the line grid. Each expected question is queued
 * on the prompter before the click that asks it, and checkConversation afterwards reports any
 * difference. Amounts are Danish texts with a comma decimal, and the expected figures follow from
 * a 25% VAT rate.
 */
#include "invoicing/InvoiceWindow.h"

#include "core/MessageCatalog.h"
#include "invoicing/EInvoiceCaptions.h"
#include "ledger/Vouchers.h"
#include "register/Accounts.h"
#include "register/RegisterCursor.h"
#include "register/RegisterPages.h"
#include "shell/MainWindow.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "tests/invoicing/InvoiceWindowFixture.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"
#include "tests/support/WindowTestKit.h"

#include "widgets/DateEdit.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;

// QTEST_MAIN runs each private slot as one test case, and every slot makes a fresh Fixture, so no
// rows or window state carry over from one test to the next.
class InvoiceWindowTest : public QObject
{
    Q_OBJECT

    // The shared fixture with what these tests add: documents written straight into the
    // register, the window's buttons and the line grid.
    struct Fixture : InvoiceWindowFixture {
        // A document row written straight into the register.
        qint64 addDocument(qint64 parent, qint64 number, bool posted, const QString& due,
                           const char* kindFlag = nullptr)
        {
            // Clear of the rows stored: the counter is lifted past them at each draw.
            const qint64 id = qMax<qint64>(
                60000, store::Sql(set->connection(), QStringLiteral("SELECT MAX(ID) + 1 "
                                                                    "FROM Kartotek"))
                           .scalar()
                           .toLongLong());
            // Each row gets the same fixed amounts: net '100,00' and VAT '25,00' as texts, and 100
            // and 25 as numbers. The number goes into both N3 and "Fakturanr-A". FakturaKopi is 1,
            // so the tests' counts of FakturaKopi = 1 include these rows.
            store::Sql q(set->connection(),
                         QStringLiteral("INSERT INTO Kartotek (ID, Original, FakturaKopi, "
                                        "ParentID, N3, \"Fakturanr-A\", Kontonavn, Bogfoert, B1, "
                                        "Forfaldsdato, Nettobelb, Moms, NettoN, MomsN) VALUES "
                                        "(:id, 0, 1, :p, :n, :a, :k, :b, 0, :due, '100,00', "
                                        "'25,00', 100, 25)"));
            q.bind(QStringLiteral(":id"), id)
                .bind(QStringLiteral(":p"), parent)
                .bind(QStringLiteral(":n"), number)
                .bind(QStringLiteral(":a"), QString::number(number))
                .bind(QStringLiteral(":k"), parent == customer ? QStringLiteral("Bager Hansen")
                                                               : QStringLiteral("Papir Grossisten"))
                .bind(QStringLiteral(":b"), posted ? 1 : 0)
                .bind(QStringLiteral(":due"), due)
                .exec();
            // A null kindFlag leaves the row as written. Otherwise the named column is set to 1 on
            // this row. The tests pass "B4" for supplier rows, and the window then shows those
            // rows as purchase invoices.
            if (kindFlag)
                store::Sql(set->connection(),
                           QStringLiteral("UPDATE Kartotek SET %1 = 1 WHERE ID = :id")
                               .arg(QString::fromLatin1(kindFlag)))
                    .bind(QStringLiteral(":id"), id)
                    .exec();
            return id;
        }
        // Widgets are looked up under the main window, so the invoice window's buttons and the
        // register's side panel buttons are reached in the same way.
        template <class T> T* child(const char* name) { return named<T>(main.get(), name); }
        bool enabled(const char* name) { return child<QPushButton>(name)->isEnabled(); }
        // QVERIFY2 on a disabled button returns from this helper only. The failure is recorded and
        // the calling test goes on.
        void click(const char* name)
        {
            QPushButton* b = child<QPushButton>(name);
            QVERIFY2(b->isEnabled(), name);
            b->click();
        }
        // Opens the side panel's command as the register's current account.
        void openFromPanel(qint64 account, const char* button)
        {
            QVERIFY(cursor->moveTo(account));
            click(button);
        }
        QTableWidget* grid() { return child<QTableWidget>("LinjeGrid"); }
        // Types into a cell as the user does and leaves it with Enter.
        void typeCell(int row, LineColumn column, const QString& text)
        {
            QTableWidget* g = grid();
            // The cell's editor: the one line edit of the grid that shows. Enter in the cell
            // before may have opened it already.
            auto openEditor = [g] {
                QLineEdit* editor = nullptr;
                for (QLineEdit* e : g->findChildren<QLineEdit*>())
                    if (e->isVisible())
                        editor = e;
                return editor;
            };
            QLineEdit* editor = openEditor();
            // The open editor is reused only when the grid's current cell is the target. Otherwise
            // the cell is made current and its editor is opened. Example: after Enter in row 0's
            // text cell, the current column is Quantity (see the assertion after it), so typing
            // the quantity goes into the editor that may already be open there.
            if (!editor || g->currentRow() != row || g->currentColumn() != int(column)) {
                g->setCurrentCell(row, int(column));
                g->editItem(g->item(row, int(column)));
                editor = openEditor();
            }
            QVERIFY(editor);
            // Keys go to the editor as typed text, so the grid's own handling of a committed edit
            // runs, including the amount and total recalculation.
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        void checkConversation()
        {
            QVERIFY2(prompter.verdict().isEmpty(), qPrintable(prompter.verdict()));
        }
    };

private Q_SLOTS:
    // An invoice keeps its delivery date; "Opret kreditnota" turns the window to the account's
    // credit notes with the invoice's lines, and the saved credit note names its invoice.
    void aCreditNoteIsMadeFromItsInvoice()
    {
        Fixture f;
        InvoiceLine line;
        line.text = QStringLiteral("Kage");
        line.quantity = QStringLiteral("4");
        line.price = QStringLiteral("25,00");
        f.openFromPanel(f.customer, "SalgEllerKoebsFaktura");
        // Disabled before any invoice exists, since there is nothing to credit yet.
        QVERIFY(!f.enabled("OpretKreditnotaSB"));
        f.click("FakOpretNySB");
        QVERIFY(f.window->setLine(0, line));
        f.child<QLineEdit>("Infotekst")->setText(QStringLiteral("Kager"));
        f.child<widgets::DateEdit>("LeveringsdatoEdit")->setDate(QDate(2026, 3, 2));
        f.click("FakGemSB");
        // The invoice's number is taken as N3 of the newest document row by ID.
        const qint64 invoice = f.count(QStringLiteral(
            "SELECT N3 FROM Kartotek WHERE FakturaKopi = 1 AND ID <> 1 ORDER BY ID DESC LIMIT 1"));
        // The delivery date is stored as ISO text, so the 2026-03-02 set in the date edit must
        // match exactly one row.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE Leveringsdato = "
                                        "'2026-03-02'")),
                 1);

        QVERIFY(f.enabled("OpretKreditnotaSB"));
        f.click("OpretKreditnotaSB");
        QCOMPARE(f.window->kind(), DocumentKind::CreditNote);
        QCOMPARE(f.window->state(), WindowState::Insert);
        f.child<QLineEdit>("Infotekst")->setText(QStringLiteral("Retur"));
        f.click("FakGemSB");
        f.checkConversation();
        // The one row with B2 set is expected to hold the invoice's number and the invoice's net
        // of 4 × 25,00 = 100, copied from its lines.
        QCOMPARE(f.count(QStringLiteral("SELECT KrediteretFaktura FROM Kartotek WHERE B2 = 1")),
                 invoice);
        QCOMPARE(f.count(QStringLiteral("SELECT round(NettoN) FROM Kartotek WHERE B2 = 1")), 100);
    }

    // "Bogf&ør" posts the shown invoice and is offered no more; an offer converted into an
    // invoice (not kept) is shown in the invoice list under the invoice counter's number.
    void postsAnInvoiceAndConvertsAnOffer()
    {
        Fixture f;
        InvoiceLine line;
        line.text = QStringLiteral("Kage");
        line.quantity = QStringLiteral("4");
        line.price = QStringLiteral("25,00");

        f.openFromPanel(f.customer, "SalgEllerKoebsFaktura");
        f.click("FakOpretNySB");
        QVERIFY(f.window->setLine(0, line));
        f.child<QLineEdit>("Infotekst")->setText(QStringLiteral("Kager"));
        f.click("FakGemSB");
        QVERIFY(f.enabled("BogfoerFakturaSB"));
        // Queued before the click, because posting asks this question first and posts only on Yes.
        f.prompter.expect(QString(),
                          QStringLiteral("Posten ændres nu til bogført data. Vil du fortsætte?"),
                          Answer::Yes);
        f.click("BogfoerFakturaSB");
        f.checkConversation();
        QVERIFY(f.window->documents().front().posted);
        QVERIFY(!f.enabled("BogfoerFakturaSB"));
        // The document's rows balance.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Infonr = 'Fak.1'")) > 0,
                 true);
        // Counted in hundredths so that count()'s integer conversion keeps the cents. A difference
        // of 0,01 would give 1 and fail the check.
        QCOMPARE(f.count(QStringLiteral("SELECT round(sum(COALESCE(Bdebet, 0)) - "
                                        "sum(COALESCE(Bkredit, 0)), 2) * 100 FROM Bogtab WHERE "
                                        "Infonr = 'Fak.1' AND Kontonummer < 100000")),
                 0);

        QVERIFY(f.cursor->moveTo(f.customer));
        f.click("KartotekMenuSB");
        f.openFromPanel(f.customer, "VisKundesTilbudSB");
        QCOMPARE(f.window->kind(), DocumentKind::Offer);
        f.click("FakOpretNySB");
        QVERIFY(f.window->setLine(0, line));
        f.child<QLineEdit>("Infotekst")->setText(QStringLiteral("Tilbud på kager"));
        f.click("FakGemSB");
        f.checkConversation();
        QVERIFY(f.child<QPushButton>("OmdanTilFakturaSB")->isVisible());
        // No means the offer is not kept, so it is converted instead of being copied. The count of
        // NytTilbud rows below then drops to 0.
        f.prompter.expect(QStringLiteral("Omdan til faktura"),
                          QStringLiteral("Skal tilbuddet gemmes til senere brug ?"), Answer::No);
        f.click("OmdanTilFakturaSB");
        // Converting leaves the window in Edit, so the document is only written as an invoice at
        // the next save.
        QCOMPARE(f.window->state(), WindowState::Edit);
        f.click("FakGemSB");
        f.checkConversation();
        QCOMPARE(f.window->kind(), DocumentKind::SalesInvoice);
        QCOMPARE(f.window->documents().size(), size_t(2));
        // The invoice counter goes on after invoice 1, so the converted offer becomes invoice 2
        // and not the offer's own number.
        QCOMPARE(f.window->documents().back().numberText, QStringLiteral("2"));
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE NytTilbud = 1")), 0);
    }

    // "Opret kopi af faktura nr.....": the copy is a new invoice in create mode with the
    // lines of the one copied, written only when saved.
    void aCopyOfAnInvoiceIsSavedAsANewOne()
    {
        Fixture f;
        f.openFromPanel(f.customer, "SalgEllerKoebsFaktura");
        f.click("FakOpretNySB");
        InvoiceLine bread;
        bread.text = QStringLiteral("Rugbrød");
        bread.quantity = QStringLiteral("3");
        bread.price = QStringLiteral("20,00");
        QVERIFY(f.window->setLine(0, bread));
        f.child<QLineEdit>("Infotekst")->setText(QStringLiteral("Levering"));
        f.click("FakGemSB");
        f.checkConversation();
        const std::optional<qint64> source = f.window->currentId();
        QVERIFY(source);

        // The copy is built from the stored document with this id, not from the widgets.
        QVERIFY(f.window->createCopy(*source));
        QCOMPARE(f.window->state(), WindowState::Insert);
        QCOMPARE(f.window->draft()->doc.lines[0].text, QStringLiteral("Rugbrød"));
        // Net 3 × 20,00 = 60,00, plus 25% VAT of 15,00, gives 75,00.
        QCOMPARE(f.window->draft()->doc.totalText, QStringLiteral("75,00"));
        // The next free invoice number, since the copied invoice holds 1.
        QCOMPARE(f.window->draft()->numberText, QStringLiteral("2"));
        // Only the source row exists so far; the copy lives in the draft until the save below.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE FakturaKopi = 1")), 1);
        f.click("FakGemSB");
        f.checkConversation();
        QCOMPARE(f.window->documents().size(), size_t(2));
        // Not while a document is being created.
        f.click("FakOpretNySB");
        // Refused while a new document is in Insert, so an unsaved draft is never replaced.
        QVERIFY(!f.window->createCopy(*source));
    }

    void aCustomerInvoiceOfTwoLinesIsSavedAndListed()
    {
        Fixture f;
        f.openFromPanel(f.customer, "SalgEllerKoebsFaktura");
        QVERIFY(f.window->isVisible());
        // Opening the invoices sets this session marker, which other parts of the program read to
        // tell which window is open.
        QCOMPARE(f.session.windowMarker, QStringLiteral("FakturaUnit"));
        QVERIFY(f.window->documents().empty());

        f.click("FakOpretNySB");
        QCOMPARE(f.window->state(), WindowState::Insert);
        const QString proposed = f.child<QLineEdit>("FakturanrEdit")->text();
        // Create mode proposes an invoice number at once; the saved document is later expected to
        // keep it.
        QVERIFY(!proposed.isEmpty());
        QVERIFY(f.child<QLabel>("KontoLabel")->text().endsWith(QStringLiteral("Bager Hansen")));
        // A new document starts with a fixed number of empty lines, not with one line per entry.
        QCOMPARE(f.grid()->rowCount(), kNewDocumentLines);

        // Page 1 holds the line grid; the cells are typed there so the editors are visible.
        f.child<QTabWidget>("FakturaPages")->setCurrentIndex(1);
        f.typeCell(0, LineColumn::Text, QStringLiteral("Konsulenttimer"));
        // Enter moved on to the next column.
        QCOMPARE(f.grid()->currentColumn(), int(LineColumn::Quantity));
        f.typeCell(0, LineColumn::Quantity, QStringLiteral("2"));
        f.typeCell(0, LineColumn::Price, QStringLiteral("500,00"));
        // 2 × 500,00 = 1000,00, computed when the price cell is left.
        QCOMPARE(f.grid()->item(0, int(LineColumn::Amount))->text(), QStringLiteral("1000,00"));
        f.typeCell(1, LineColumn::Text, QStringLiteral("Materialer"));
        // Price before quantity: 10,00 × 3 = 30,00 comes out the same in either order.
        f.typeCell(1, LineColumn::Price, QStringLiteral("10,00"));
        f.typeCell(1, LineColumn::Quantity, QStringLiteral("3"));
        QCOMPARE(f.grid()->item(1, int(LineColumn::Amount))->text(), QStringLiteral("30,00"));
        QCOMPARE(f.child<QLabel>("NettoLabel2")->text(), QStringLiteral("1030,00"));
        // VAT is 25% of the net 1030,00, which gives 257,50; the total is 1030,00 + 257,50 =
        // 1287,50.
        QCOMPARE(f.child<QLabel>("MomsLabel2")->text(), QStringLiteral("257,50"));
        QCOMPARE(f.child<QLabel>("TotalLabel2")->text(), QStringLiteral("1287,50"));

        auto* info = f.child<QLineEdit>("Infotekst");
        // Focus first, so the typed keys reach the field the way a user's would.
        info->setFocus();
        QTest::keyClicks(info, QStringLiteral("Rådgivning marts"));
        f.click("FakGemSB");
        f.checkConversation();
        QCOMPARE(f.window->state(), WindowState::Browse);

        // The account's list holds it, and it is the document shown.
        QCOMPARE(f.window->documents().size(), size_t(1));
        const DocumentListEntry& e = f.window->documents().front();
        QCOMPARE(e.numberText, proposed);
        QCOMPARE(e.netText, QStringLiteral("1030,00"));
        QCOMPARE(e.totalText, QStringLiteral("1287,50"));
        QCOMPARE(e.infoText, QStringLiteral("Rådgivning marts"));
        QCOMPARE(f.window->currentId(), std::optional<qint64>(e.id));
        // Column 1 of the list shows the document's number.
        auto* list = f.child<QTableWidget>("DBGrid1");
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->item(0, 1)->text(), proposed);

        // scripts/screenshot.sh takes the saved invoice's lines here.
        if (const QString shot = qEnvironmentVariable("KOLBRIX_SCREENSHOT_INVOICE");
            !shot.isEmpty()) {
            f.child<QTabWidget>("FakturaPages")->setCurrentIndex(1);
            f.window->resize(1100, 700);
            QTest::qWait(100);
            QVERIFY(f.window->grab().save(shot));
        }

        // What was stored are the two typed lines.
        DocumentStore store(f.set->connection(), f.set->dataFolder(), f.prompter, Language::DK);
        const std::optional<Document> doc = store.load(e.id);
        QVERIFY(doc);
        QCOMPARE(doc->parentId, f.customer);
        QCOMPARE(doc->lines.at(0).text, QStringLiteral("Konsulenttimer"));
        QCOMPARE(doc->lines.at(1).amount, QStringLiteral("30,00"));
        // The third of the new document's lines was never typed into and is stored empty.
        QVERIFY(doc->lines.at(2).text.isEmpty());
    }

    // "Bilag..." attaches to the shown document, which carries the voucher text its posting
    // will give; while the document is being edited there is nothing to attach to.
    void theShownDocumentTakesFilesUnderItsVoucherText()
    {
        Fixture f;
        // The only document of the customer, so the window opens on it.
        const qint64 id = f.addDocument(f.customer, 7, false, QStringLiteral("2030-01-01"));
        f.openFromPanel(f.customer, "SalgEllerKoebsFaktura");
        QCOMPARE(f.window->currentId(), std::optional<qint64>(id));
        QCOMPARE(f.window->shownFiles(), QStringList());

        QFile xml(f.install.dir.filePath(QStringLiteral("efaktura.xml")));
        QVERIFY(xml.open(QIODevice::WriteOnly));
        xml.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Invoice/>\n");
        xml.close();
        // The chooser is replaced so no file dialog opens; it hands back the file just written.
        f.window->setFileChooser([&] { return QStringList{xml.fileName()}; });
        f.click("FakBilagSB");
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
        QCOMPARE(f.window->shownFiles(), QStringList{QStringLiteral("efaktura.xml")});
        QCOMPARE(f.child<QLabel>("FakBilagLabel")->text(), QStringLiteral("Bilag: efaktura.xml"));
        // Number 7 gives the voucher text "Fak.7", so the file is stored under the text the
        // posting will carry, though the document is not posted.
        const auto files =
            ledger::vouchers::ofVoucher(f.set->connection(), QStringLiteral("Fak.7"));
        QCOMPARE(int(files.size()), 1);
        QCOMPARE(files.front().documentId, id);
        QCOMPARE(files.front().kind, ledger::vouchers::FileKind::Xml);

        // In Edit the attach button is disabled, since the shown document may still change.
        f.click("FakRedigerSB");
        QVERIFY(!f.enabled("FakBilagSB"));
    }

    // "Send som e-faktura" writes the shown invoice as a new file under the name it proposes
    // and attaches it as the document's voucher; a file that exists is refused, not replaced.
    void sendingAsEInvoiceWritesAndAttachesTheFile()
    {
        Fixture f;
        // The company and the customer's Se-nummer are filled in before sending, for the e-invoice
        // to use.
        store::Sql(f.set->connection(),
                   "INSERT INTO Firma (Firmanavn, CVRnr) VALUES ('Moradel ApS', '12345674')")
            .exec();
        store::Sql(f.set->connection(),
                   "UPDATE Kartotek SET \"Se-nummer\" = '11223344' WHERE ID = :id")
            .bind(QStringLiteral(":id"), f.customer)
            .exec();
        // A posted invoice with the fixed amounts of addDocument, net 100,00 and VAT 25,00.
        const qint64 id = f.addDocument(f.customer, 7, true, QStringLiteral("2030-01-01"));
        store::Sql(
            f.set->connection(),
            "UPDATE Kartotek SET Fakturatekst = 'Kage', Antal = '2', StkPris = '50,00', "
            "Fakturabelb = '100,00', BeregnMoms = 1, \"Dato for kasserapport\" = '2030-01-01' "
            "WHERE ID = :id")
            .bind(QStringLiteral(":id"), id)
            .exec();
        f.openFromPanel(f.customer, "SalgEllerKoebsFaktura");
        QCOMPARE(f.window->currentId(), std::optional<qint64>(id));

        QString proposed;
        // Records the proposed name and answers with a path in the install folder, so no save
        // dialog opens.
        f.window->setEInvoiceChooser([&](const QString& name) {
            proposed = name;
            return f.install.dir.filePath(name);
        });
        const QString path = f.install.dir.filePath(QStringLiteral("faktura-7.xml"));
        // The confirmation is expected with the native form of the path, so the comparison holds
        // on each platform.
        f.prompter.expect(QString(), kolbrix::tr(caption::einv::EFakturaGemt, Language::DK)
                                         .arg(QDir::toNativeSeparators(path)));
        f.click("SendEFakturaSB");
        f.checkConversation();
        QCOMPARE(proposed, QStringLiteral("faktura-7.xml"));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray xml = written.readAll();
        // Cuts the PayableAmount element from its start up to the end of its line.
        const qsizetype payable = xml.indexOf("<cbc:PayableAmount");
        QCOMPARE(xml.mid(payable, xml.indexOf('\n', payable) - payable),
                 QByteArray("<cbc:PayableAmount currencyID=\"DKK\">125.00</cbc:PayableAmount>"));
        QCOMPARE(f.window->shownFiles(), QStringList{QStringLiteral("faktura-7.xml")});
        const auto files =
            ledger::vouchers::ofVoucher(f.set->connection(), QStringLiteral("Fak.7"));
        QCOMPARE(int(files.size()), 1);
        QCOMPARE(files.front().documentId, id);
        QCOMPARE(files.front().kind, ledger::vouchers::FileKind::Xml);
        // The attached content must equal the bytes written to disk.
        QCOMPARE(ledger::vouchers::content(f.set->connection(), files.front()), xml);

        // Again under the same name: refused, the file and the attachment as they were.
        f.prompter.expect(QString(), kolbrix::tr(caption::einv::FilFindes, Language::DK)
                                         .arg(QDir::toNativeSeparators(path)));
        f.click("SendEFakturaSB");
        f.checkConversation();
        QCOMPARE(int(ledger::vouchers::ofDocument(f.set->connection(), id).size()), 1);
        // Closed and opened again so the file is read once more from its start.
        written.close();
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), xml);

        // Offers are no e-invoices: the button is not there for them.
        QVERIFY(!f.child<QPushButton>("SendEFakturaSB")->isHidden());
        // Index 2 of the kind list selects offers, as the next assertion shows.
        f.child<QComboBox>("VisComboBox")->activated(2);
        QCOMPARE(f.window->kind(), DocumentKind::Offer);
        QVERIFY(f.child<QPushButton>("SendEFakturaSB")->isHidden());
    }

    void editingDisablesWhatLeavesTheDocument()
    {
        Fixture f;
        f.addDocument(f.customer, 7, false, QStringLiteral("2030-01-01"));
        f.addDocument(f.customer, 8, false, QStringLiteral("2030-01-01"));
        f.openFromPanel(f.customer, "SalgEllerKoebsFaktura");
        auto* pages = f.child<QTabWidget>("FakturaPages");
        // Buttons that would leave or replace the shown document; each is enabled in Browse and
        // disabled in Edit.
        const char* leaving[] = {"FakOpretNySB", "FakRedigerSB", "FakSletSB", "FakForrigeSB",
                                 "KartotekMenuSB"};
        for (const char* name : leaving)
            QVERIFY2(f.enabled(name), name);
        QVERIFY(!f.enabled("FakNaesteSB")); // on the last one
        QVERIFY(!f.enabled("FakGemSB"));
        // Page 2 is shown in Browse and hidden while a document is edited.
        QVERIFY(pages->isTabVisible(2));

        f.click("FakRedigerSB");
        QCOMPARE(f.window->state(), WindowState::Edit);
        for (const char* name : leaving)
            QVERIFY2(!f.enabled(name), name);
        for (const char* name : {"FindSB", "BogfoerFakturaSB", "UdskrivFakturaSB"})
            QVERIFY2(!f.enabled(name), name);
        QVERIFY(!f.child<QComboBox>("VisComboBox")->isEnabled());
        QVERIFY(f.enabled("FakGemSB") && f.enabled("FakAnnullerSB"));
        QVERIFY(!pages->isTabVisible(2));
        // The window stays until the document is saved or cancelled.
        f.window->close();
        QVERIFY(f.window->isVisible());

        // Cancelling a new document writes nothing.
        f.click("FakAnnullerSB");
        f.click("FakOpretNySB");
        f.click("FakAnnullerSB");
        QCOMPARE(f.window->state(), WindowState::Browse);
        QVERIFY(pages->isTabVisible(2));
        // Still only the two rows addDocument wrote.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE FakturaKopi = 1")), 2);
        f.click("FakForrigeSB");
        // Previous from the last document lands on the list's first entry.
        QCOMPARE(f.window->documents().at(0).id, *f.window->currentId());
        f.checkConversation();
    }

    void aRefusedSaveKeepsTheDocumentOpenWhereItIsToBeMended()
    {
        Fixture f;
        f.openFromPanel(f.customer, "SalgEllerKoebsFaktura");
        f.click("FakOpretNySB");
        // Only a message, with no answer to choose; a new document with no lines has no net
        // amount.
        f.prompter.expect(QString(), QStringLiteral("Nettobeløb mangler"));
        f.click("FakGemSB");
        f.checkConversation();
        QCOMPARE(f.window->state(), WindowState::Insert);
        // After the refusal the window is left where the missing amount is entered: the lines
        // page, on the Amount column.
        QCOMPARE(f.child<QTabWidget>("FakturaPages")->currentIndex(), 1);
        QCOMPARE(f.grid()->currentColumn(), int(LineColumn::Amount));
        // Nothing is written for the refused document.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE FakturaKopi = 1")), 0);
    }

    void aPostedDocumentIsNotDeleted()
    {
        Fixture f;
        const qint64 open = f.addDocument(f.customer, 1, false, QStringLiteral("2030-01-01"));
        const qint64 posted = f.addDocument(f.customer, 2, true, QStringLiteral("2030-01-01"));
        f.openFromPanel(f.customer, "SalgEllerKoebsFaktura");
        // The window opens on the last document added, here the posted one.
        QCOMPARE(*f.window->currentId(), posted);
        f.prompter.expect(
            QString(), QStringLiteral("Posten er bogført. Kan ikke slettes. Lav en kreditnota."));
        f.click("FakSletSB");
        f.checkConversation();
        QCOMPARE(f.window->documents().size(), size_t(2));

        // The open one goes after both questions, and the window stays on what is left.
        f.click("FakForrigeSB");
        // The two questions come in this order. The first needs Yes to go on and the second is
        // only acknowledged.
        f.prompter.expect(QString(), QStringLiteral("Skal posten slettes ?"), Answer::Yes);
        f.prompter.expect(QString(), QStringLiteral("Posten bliver nu slettet permanent !"),
                          Answer::Ok);
        f.click("FakSletSB");
        f.checkConversation();
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE ID = %1").arg(open)),
                 0);
        // After the deletion the window shows the one document left.
        QCOMPARE(*f.window->currentId(), posted);
    }

    void theKindMustFitTheAccountsSide()
    {
        Fixture f;
        // A supplier with "&Faktura", and a customer with the purchase invoices.
        f.prompter.expect(QString(), QStringLiteral("Vælg en kunde, FØR faktura vælges !"));
        f.openFromPanel(f.supplier, "SalgEllerKoebsFaktura");
        f.prompter.expect(QString(),
                          QStringLiteral("Vælg en leverandør, FØR købsfaktura vælges !"));
        f.openFromPanel(f.customer, "KoebsFaktura");
        f.checkConversation();
        QVERIFY(!f.window->isVisible());

        f.openFromPanel(f.supplier, "KoebsFaktura");
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.child<QLabel>("KundeLabel")->text(), QStringLiteral("Leverandør:"));
        // The kind list refuses a sales kind for the supplier and keeps its choice.
        auto* kinds = f.child<QComboBox>("VisComboBox");
        // Index 2 is the offers, which a supplier may not see, so the message is shown and the
        // choice is undone.
        f.prompter.expect(QString(), QStringLiteral("Vælg en kunde for at se tilbud!"));
        kinds->activated(2);
        f.checkConversation();
        QCOMPARE(f.window->kind(), DocumentKind::PurchaseInvoice);
        // The list goes back to index 5, the purchase invoices shown before.
        QCOMPARE(kinds->currentIndex(), 5);
        kinds->activated(6);
        QCOMPARE(f.window->kind(), DocumentKind::PurchaseCreditNote);
    }

    void theOverdueListOpensTheChosenInvoice()
    {
        Fixture f;
        f.addDocument(f.customer, 40, false, QStringLiteral("2001-01-01"));
        const qint64 wanted = f.addDocument(f.customer, 41, false, QStringLiteral("2001-02-01"));
        f.addDocument(f.customer, 42, false, QStringLiteral("2001-03-01"));
        const qint64 purchase =
            f.addDocument(f.supplier, 41, false, QStringLiteral("2001-04-01"), "B4");
        // A register page of its own, whose opener passes each chosen row to the invoice window.
        reg::RegisterPages pages(*f.set, f.session, f.prompter);
        pages.setInvoiceOpener(
            [&](const reg::OverdueInvoice& i) { openOverdueInvoice(*f.window, i); });
        pages.showOverdueList();

        // With the due dates rising, row 1 is expected to be invoice 41, the customer's second.
        pages.openOverdue(1);
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.window->accountId(), std::optional<qint64>(f.customer));
        QCOMPARE(f.window->kind(), DocumentKind::SalesInvoice);
        QCOMPARE(*f.window->currentId(), wanted);
        QCOMPARE(f.child<QLineEdit>("FakturanrEdit")->text(), QStringLiteral("41"));
        // Opening the invoice also moves the page's own cursor onto the invoice's account.
        QCOMPARE(pages.cursor().currentId(), std::optional<qint64>(f.customer));

        // A purchase invoice of the list opens as one, on its supplier.
        pages.openOverdue(3);
        QCOMPARE(f.window->kind(), DocumentKind::PurchaseInvoice);
        QCOMPARE(*f.window->currentId(), purchase);
        f.checkConversation();
    }

    void paidMarksAndTheSumsOfTheOverview()
    {
        Fixture f;
        const qint64 first = f.addDocument(f.customer, 1, true, QStringLiteral("2030-01-01"));
        f.addDocument(f.customer, 2, false, QStringLiteral("2030-01-01"));
        f.addDocument(f.supplier, 3, false, QStringLiteral("2030-01-01"), "B4");
        // Another customer's invoice counts under "Alle kunder" only; a credit text with a
        // minus counts negative whatever the sign of its figure.
        const qint64 other = f.newAccount(reg::kCustomer, QStringLiteral("Cykel Jensen"));
        const qint64 credit = f.addDocument(other, 4, false, QStringLiteral("2030-01-01"));
        store::Sql(f.set->connection(),
                   QStringLiteral("UPDATE Kartotek SET Nettobelb = '-40,00', Moms = '-10,00', "
                                  "NettoN = 40, MomsN = 10 WHERE ID = :id"))
            .bind(QStringLiteral(":id"), credit)
            .exec();
        f.checkConversation();
        f.openFromPanel(f.customer, "SalgEllerKoebsFaktura");
        f.child<QTabWidget>("FakturaPages")->setCurrentIndex(2);
        // The customer's two documents of 100,00 each give 200,00, and 2 × 25,00 gives 50,00 of
        // VAT. The supplier's B4 row is left out.
        QCOMPARE(f.child<QLabel>("SalgDenneKunde")->text(), QStringLiteral("200,00"));
        QCOMPARE(f.child<QLabel>("SalgsmomsDenneKunde")->text(), QStringLiteral("50,00"));
        // 200,00 less the other customer's credit of 40,00 gives 160,00; the VAT is 50,00 − 10,00
        // = 40,00.
        QCOMPARE(f.child<QLabel>("SalgAlleKunder")->text(), QStringLiteral("160,00"));
        QCOMPARE(f.child<QLabel>("SalgsmomsAlleKunder")->text(), QStringLiteral("40,00"));
        // The first click lists the customers' invoices, three here, and hides the per-customer
        // label. The second click returns to this customer's list.
        f.click("AlleFakSB");
        QCOMPARE(f.window->documents().size(), size_t(3));
        QVERIFY(!f.child<QLabel>("DenneKundeLabel")->isVisible());
        f.click("AlleFakSB");

        // Clicking row 0 selects the first document in the list, the posted one.
        f.child<QTableWidget>("DBGrid1")->cellClicked(0, 0);
        QCOMPARE(*f.window->currentId(), first);
        // A No leaves the mark unchanged; the Yes that follows sets it.
        f.prompter.expect(QString(), QStringLiteral("Skal fakturaen markeres som betalt ?"),
                          Answer::No);
        f.click("BetaltOKSB");
        f.prompter.expect(QString(), QStringLiteral("Skal fakturaen markeres som betalt ?"),
                          Answer::Yes);
        f.click("BetaltOKSB");
        f.checkConversation();
        QVERIFY(f.window->documents().at(0).paid);
        // Column 8 of the list shows the paid mark as "Ja".
        QCOMPARE(f.child<QTableWidget>("DBGrid1")->item(0, 8)->text(), QStringLiteral("Ja"));
        f.prompter.expect(QString(), QStringLiteral("Skal fakturaen markeres som IKKE betalt ?"),
                          Answer::Yes);
        f.click("BetaltNOKSB");
        f.checkConversation();
        QVERIFY(!f.window->documents().at(0).paid);
    }
};

// Builds the application object and runs the slots. The .moc include below compiles the
// meta-object code for the Q_OBJECT class declared in this file.
QTEST_MAIN(InvoiceWindowTest)
#include "InvoiceWindowTest.moc"
