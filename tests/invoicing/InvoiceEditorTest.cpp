/*
 * Tests of InvoiceEditor against the register fixture's database. Each test makes a draft through
 * create, edit or copyInvoice, fills or changes it, then calls save and checks the reply's status,
 * the stored Kartotek columns and the number counters. Sales invoice numbers come from FlagTab's
 * SidsteSalgsFakNr, and offer numbers from a counter file in the folder; tests set these directly
 * to force the next number. Expected prompts and their answers are queued on the prompter before
 * the call that raises them, and verifyDone is called after that call.
 */
#include "invoicing/InvoiceEditor.h"

#include "core/MessageCatalog.h"
#include "store/SettingsFile.h"
#include "tests/invoicing/DocumentRows.h"
#include "tests/register/RegisterFixture.h"
#include "tests/support/FailingCommit.h"

#include <QFile>
#include <functional>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;

namespace
{

// Renders a catalogue message in Danish, so that expectations compare with the text the prompter
// is given.
QString dk(const MessageText& m)
{
    return tr(m, Language::DK);
}

// Written out literally rather than taken from the catalogue; the "information text wanted" case
// expects it when infoText is empty.
const QString kInfoQuestion =
    QStringLiteral("Det anbefales at udfylde \"Info tekst\", vil du det ?");

// Each test gets a fresh editor bound to the fixture's connection, paths, folder, prompter and
// session, plus one customer account made in SetUp.
class InvoiceEditorTest : public RegisterFixture
{
protected:
    // Member initialisers run after the RegisterFixture base is built, so conn, install, folder,
    // prompter and session already exist here.
    InvoiceEditor invoices{*conn, install.paths, folder, prompter, session};
    qint64 customer = 0;
    // A fixed day keeps due dates reproducible: with 14 days net, 2026-03-15 gives 2026-03-29.
    const QDate today{2026, 3, 15};

    void SetUp() override { customer = newCustomer("Hansen ApS", "Hansen"); }

    // A document of two lines, ready to save.
    Draft twoLines(DocumentKind kind = DocumentKind::SalesInvoice)
    {
        // create returns an empty optional when it refuses the kind for the account, as
        // KindMustFitTheAccount shows.
        std::optional<Draft> d = invoices.create(kind, customer, today);
        EXPECT_TRUE(d);
        // Uses the first two of the kNewDocumentLines blank lines: 2 × 60,00 = 120,00 and 1 ×
        // 10,50 = 10,50, so the net is 130,50.
        d->doc.lines[0].text = "Kaffe";
        d->doc.lines[0].quantity = "2";
        d->doc.lines[0].price = "60,00";
        d->doc.lines[1].text = "Te";
        d->doc.lines[1].quantity = "1";
        d->doc.lines[1].price = "10,50";
        // A non-empty info text keeps save from asking kInfoQuestion.
        d->doc.infoText = "Tak for handlen";
        return *d;
    }
    qint64 documents()
    {
        // Counts only Kartotek rows with FakturaKopi = 1, the rows these tests treat as saved
        // documents, so the customer's own account row in the same table is not counted.
        return count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE FakturaKopi = 1"));
    }
    QVariant field(qint64 id, const char* column)
    {
        // The column name goes through Connection::quote because names such as "Fakturanr-A" hold
        // a hyphen; only the id is bound.
        return scalar(QStringLiteral("SELECT %1 FROM Kartotek WHERE ID = :id")
                          .arg(store::Connection::quote(QString::fromLatin1(column))),
                      {{":id", id}});
    }
    QString customerNumber()
    {
        return scalar("SELECT KontonummerN FROM Kartotek WHERE ID = :id", {{":id", customer}})
            .toString();
    }
    QString counterFile(const char* name) { return folder + u'/' + QString::fromLatin1(name); }
    QStringList counterFiles()
    {
        // A snapshot of the first line of each kind's counter file, compared before and after a
        // refused save to show no file moved.
        QStringList values;
        for (DocumentKind kind : kDocumentKinds)
            if (!counterFileName(kind).isEmpty())
                values << store::settings::readLine(folder + u'/' + counterFileName(kind));
        return values;
    }
};

// "&Opret ny" + "&Gem": the account's copy with its defaults, calculated and stored under the
// counter's next number in one go.
TEST_F(InvoiceEditorTest, CreatesAndSavesAnInvoice)
{
    // Gives the account a contact, payment terms and invoice address, so create has defaults to
    // copy into the draft.
    store::Sql(*conn, "UPDATE Kartotek SET Att = 'Ole', Betalingsbetingelser = '14 dage netto', "
                      "\"Adresse-faktura\" = 'Vej 1' WHERE ID = :id")
        .bind(":id", customer)
        .exec();
    Draft d = twoLines();
    // The counter starts at 0, so the draft shows 1 before anything is stored.
    EXPECT_EQ(d.numberText, "1");
    EXPECT_EQ(d.doc.date, today);
    EXPECT_EQ(d.doc.dueDate, QDate(2026, 3, 29)); // 14 days net
    EXPECT_EQ(d.doc.customerRef, "Ole");
    EXPECT_EQ(d.doc.invoiceAddress, "Vej 1");
    EXPECT_EQ(d.doc.vatAccount, "1100"); // the sales account of the posting accounts
    EXPECT_EQ(d.doc.lines.size(), size_t(kNewDocumentLines));
    EXPECT_EQ(d.layoutName, "Dansk faktura");
    EXPECT_EQ(d.doc.giroType, "+71<");
    EXPECT_EQ(d.doc.giroReference.size(), 15);
    EXPECT_EQ(documents(), 0); // nothing written before the save

    // The save calculates the line amounts and totals, writes the row and advances the counter.
    const SaveReply r = invoices.save(d, today);
    prompter.verifyDone();
    ASSERT_EQ(r.status, SaveStatus::Saved);
    EXPECT_EQ(d.doc.number, 1);
    EXPECT_EQ(d.doc.lines[0].amount, "120,00");
    EXPECT_EQ(d.doc.netText, "130,50");
    EXPECT_EQ(d.doc.vatText, "32,63"); // 30,00 + 2,625 rounded per line
    // Total is net plus VAT: 130,50 + 32,63 = 163,13.
    EXPECT_EQ(d.doc.totalText, "163,13");
    EXPECT_EQ(field(d.doc.id, "TotalN").toDouble(), 163.13);
    EXPECT_EQ(field(d.doc.id, "Fakturanr-A").toString(), "1");
    EXPECT_EQ(field(d.doc.id, "FakType").toString(), "Dansk faktura");
    // The counter only reaches 1 through the save; it was still 0 while the draft was open.
    EXPECT_EQ(counters().sidsteSalgsFakNr, 1);
    // Reads the saved document back through the document list, which must show the same total.
    const std::vector<DocumentListEntry> list =
        invoices.documents().list(DocumentKind::SalesInvoice, customer);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].totalText, "163,13");
}

// Every refusal of the save leaves nothing written and every counter as it was, and keeps
// the user's input for another try.
TEST_F(InvoiceEditorTest, RefusedSavesWriteNothing)
{
    // Each case changes a fresh two-line draft, expects its prompts in the listed order with the
    // given answers, and expects the given status.
    struct Case {
        const char* name;
        DocumentKind kind;
        std::function<void(Draft&)> change;
        std::vector<std::pair<QString, Answer>> conversation;
        SaveStatus status;
    };
    const std::vector<Case> cases{
        {"account column not a number",
         DocumentKind::SalesInvoice,
         [](Draft& d) { d.doc.lines[1].account = "12a"; },
         {{dk(msg::LineAccountNotNumber), Answer::Ok}},
         SaveStatus::Refused},
        {"negative total",
         DocumentKind::CreditNote,
         [](Draft& d) { d.doc.lines[0].quantity = "-2"; },
         {{dk(msg::DocumentTotalNegative), Answer::Ok}},
         SaveStatus::Refused},
        {"no amount at all",
         DocumentKind::SalesInvoice,
         [](Draft& d) {
             // The comma operator clears both quantity and price on every line, so there is no net
             // at all and the reply is ShowLines instead of Refused.
             for (InvoiceLine& l : d.doc.lines)
                 l.quantity.clear(), l.price.clear();
         },
         {{dk(msg::DocumentNetMissing), Answer::Ok}},
         SaveStatus::ShowLines},
        {"net of 0,00 not meant",
         DocumentKind::Offer,
         [](Draft& d) {
             d.doc.lines[1].quantity = "-1";
             d.doc.lines[1].price = "120,00";
         },
         {{dk(msg::DocumentNetZeroQuestion), Answer::No}},
         SaveStatus::ShowLines},
        {"number not a whole number",
         DocumentKind::Order,
         [this](Draft& d) {
             // The number must be unlocked before a typed number counts; "1x" is not a whole
             // number.
             invoices.unlockNumber(d);
             d.numberText = "1x";
         },
         {{dk(msg::WrongEncoding), Answer::Ok}},
         SaveStatus::Refused},
        {"information text wanted",
         DocumentKind::SalesInvoice,
         [](Draft& d) { d.doc.infoText.clear(); },
         {{kInfoQuestion, Answer::Yes}},
         SaveStatus::ShowInfoText},
        {"quantity not a number",
         DocumentKind::SalesInvoice,
         [](Draft& d) { d.doc.lines[1].quantity = "2x5"; },
         {{"Linje 2, kolonne \"Stk/meter\": \"2x5\" kan ikke læses som et tal.", Answer::Ok}},
         SaveStatus::Refused},
        {"price with a misplaced thousands separator",
         DocumentKind::SalesInvoice,
         [](Draft& d) { d.doc.lines[0].price = "1.5"; },
         {{"Linje 1, kolonne \"á pris\": \"1.5\" kan ikke læses som et tal.", Answer::Ok}},
         SaveStatus::Refused},
        {"VAT rate above 100",
         DocumentKind::SalesInvoice,
         [](Draft& d) { d.doc.lines[0].vatRate = "150"; },
         {{"Linje 1, kolonne \"Moms\": 150 skal ligge mellem 0 og 100.", Answer::Ok}},
         SaveStatus::Refused},
        {"VAT rate below 0",
         DocumentKind::PurchaseInvoice,
         [](Draft& d) { d.doc.lines[1].vatRate = "-5"; },
         {{"Linje 2, kolonne \"Moms\": -5 skal ligge mellem 0 og 100.", Answer::Ok}},
         SaveStatus::Refused},
        {"negative discount raises the price",
         DocumentKind::SalesInvoice,
         [](Draft& d) { d.doc.lines[0].discount = "-50"; },
         {{"Linje 1, kolonne \"%\": -50 skal ligge mellem 0 og 100.", Answer::Ok}},
         SaveStatus::Refused},
        {"negative price",
         DocumentKind::CreditNote,
         [](Draft& d) { d.doc.lines[1].price = "-10,50"; },
         {{"Linje 2, kolonne \"á pris\": -10,50 må ikke være negativ. Brug en kreditnota.",
           Answer::Ok}},
         SaveStatus::Refused},
        {"negative fee",
         DocumentKind::SalesInvoice,
         [](Draft& d) { d.doc.vatFee = Amount(-5, 0); },
         {{"\"Fragt/Eksp\" må ikke være negativ: -5,00. Brug en kreditnota.", Answer::Ok}},
         SaveStatus::Refused},
        {"heading as line account",
         DocumentKind::SalesInvoice,
         [](Draft& d) { d.doc.lines[0].account = "1000"; },
         {{dk(msg::LineAccountNotPostable).arg("1000").arg(1), Answer::Ok}},
         SaveStatus::Refused},
        {"sum account as line account",
         DocumentKind::SalesInvoice,
         [](Draft& d) { d.doc.lines[1].account = "1199"; },
         {{dk(msg::LineAccountNotPostable).arg("1199").arg(2), Answer::Ok}},
         SaveStatus::Refused},
        {"register account as line account",
         DocumentKind::SalesInvoice,
         [this](Draft& d) { d.doc.lines[0].account = d.doc.accountNumber; },
         {{dk(msg::LineAccountNotPostable).arg(customerNumber()).arg(1), Answer::Ok}},
         SaveStatus::Refused},
        {"unknown line account not shown",
         DocumentKind::SalesInvoice,
         [](Draft& d) { d.doc.lines[0].account = "4711"; },
         {{dk(msg::LineAccountNotInChartShow), Answer::No},
          {dk(msg::LineAccountMissing).arg("4711").arg(1), Answer::Ok}},
         SaveStatus::Refused},
        {"due date before the document date",
         DocumentKind::SalesInvoice,
         [this](Draft& d) { d.doc.dueDate = today.addDays(-1); },
         {{dk(msg::DocumentDueBeforeDate), Answer::Ok}},
         SaveStatus::Refused},
        {"unknown line account shown",
         DocumentKind::PurchaseInvoice,
         [](Draft& d) { d.doc.lines[0].account = "4711"; },
         {{dk(msg::LineAccountNotInChartShow), Answer::Yes}},
         SaveStatus::ShowAccount},
    };
    store::Sql(*conn, "UPDATE Kartotek SET Dkstatus = 'Kreditor' WHERE ID = :id")
        .bind(":id", customer)
        .exec();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets the account's side to fit its kind, Debitor for sales kinds and Kreditor
        // otherwise, so create does not refuse the kind before save is reached.
        store::Sql(*conn, "UPDATE Kartotek SET Dkstatus = :s WHERE ID = :id")
            .bind(":s", isSalesKind(c.kind) ? "Debitor" : "Kreditor")
            .bind(":id", customer)
            .exec();
        // Counters and counter files are taken before the draft is made, so a number drawn at any
        // point would show as a difference.
        const store::Counters::Values before = counters();
        const QStringList filesBefore = counterFiles();
        Draft d = twoLines(c.kind);
        c.change(d);
        // A copy of the input as typed, to check that the refusal did not clear the info text or
        // the line texts.
        const Draft typed = d;
        // Each prompt is queued with an empty caption, in conversation order.
        for (const auto& [text, answer] : c.conversation)
            prompter.expect(QString(), text, answer);
        EXPECT_EQ(invoices.save(d, today).status, c.status);
        prompter.verifyDone();
        // Nothing may be written for any refused case, so the document count stays at 0 throughout
        // the loop.
        EXPECT_EQ(documents(), 0);
        EXPECT_EQ(counters().sidsteSalgsFakNr, before.sidsteSalgsFakNr);
        EXPECT_EQ(counters().sidstePosteringsnr, before.sidstePosteringsnr);
        EXPECT_EQ(counterFiles(), filesBefore);
        EXPECT_EQ(d.doc.infoText, typed.doc.infoText);
        EXPECT_EQ(d.doc.lines[0].text, typed.doc.lines[0].text);
    }
    // The case answered Yes for unknown account 4711 writes this text file under the fonts path,
    // and the file must name that account.
    const QString shown = install.paths.accFontFile("InvoiceAccountError.txt");
    QFile f(shown);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              "Kontonummeret findes ikke i kontoplanen!\nUndersøg dette nummer:\n\n4711\n\n\n\n");
}

// Terms that give no date of their own never leave the due date before the document date;
// a sales number without room in the payment identifier is refused at the save.
TEST_F(InvoiceEditorTest, DueDateAndPaymentIdentifierRoom)
{
    Draft d = twoLines();
    // With no terms there are no days to add, so moving the date 10 days on must pull the due date
    // up to the new date.
    ASSERT_TRUE(d.doc.terms.trimmed().isEmpty());
    d.doc.date = today.addDays(10);
    EXPECT_TRUE(invoices.applyTerms(d));
    EXPECT_EQ(d.doc.dueDate, d.doc.date);
    ASSERT_EQ(invoices.save(d, today).status, SaveStatus::Saved);
    prompter.verifyDone();

    // The next sales number becomes 100000000; the draft still gets it, and only the save refuses
    // it for the payment identifier.
    store::Sql(*conn, "UPDATE FlagTab SET SidsteSalgsFakNr = 99999999").exec();
    Draft big = twoLines();
    ASSERT_EQ(big.doc.number, 100000000);
    prompter.expect(QString(), dk(msg::DocumentNumberTooLongForGiro).arg(100000000));
    EXPECT_EQ(invoices.save(big, today).status, SaveStatus::Refused);
    prompter.verifyDone();
    // Only the first invoice of this test was stored.
    EXPECT_EQ(documents(), 1);
}

// A failed COMMIT keeps neither the row nor the number.
TEST_F(InvoiceEditorTest, FailedCommitKeepsNothing)
{
    Draft d = twoLines();
    // The next COMMIT fails, so save throws and the transaction holds neither the row nor the
    // advanced counter; the next draft then gets 1 again.
    failCommits(*conn, 1);
    EXPECT_THROW(invoices.save(d, today), store::StoreError);
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(counters().sidsteSalgsFakNr, 0);
    Draft again = twoLines();
    ASSERT_EQ(invoices.save(again, today).status, SaveStatus::Saved);
    EXPECT_EQ(again.doc.number, 1);
}

// A document for an account of the other side is refused with the kind's message.
TEST_F(InvoiceEditorTest, KindMustFitTheAccount)
{
    // The new customer is on the sales side, so each purchase kind is refused with its own
    // supplier message.
    const std::vector<std::pair<DocumentKind, const MessageText*>> cases{
        {DocumentKind::PurchaseInvoice, &msg::ChooseSupplierBeforePurchaseInvoice},
        {DocumentKind::PurchaseCreditNote, &msg::ChooseSupplierBeforePurchaseCredit},
    };
    for (const auto& [kind, message] : cases) {
        prompter.expect(QString(), dk(*message));
        EXPECT_FALSE(invoices.create(kind, customer, today));
    }
    // Once the account is a supplier, the sales kinds are refused instead, each naming its kind.
    store::Sql(*conn, "UPDATE Kartotek SET Dkstatus = 'Kreditor' WHERE ID = :id")
        .bind(":id", customer)
        .exec();
    prompter.expect(QString(), "Vælg en kunde, FØR faktura vælges !");
    EXPECT_FALSE(invoices.create(DocumentKind::SalesInvoice, customer, today));
    prompter.expect(QString(), "Vælg en kunde, FØR tilbud vælges !");
    EXPECT_FALSE(invoices.create(DocumentKind::Offer, customer, today));
    prompter.verifyDone();
}

// Which account a window may show a kind's documents for, and what it says otherwise: the
// command's message, or the kind list's.
TEST_F(InvoiceEditorTest, AccountRefusalNamesTheKind)
{
    const qint64 supplier = newCustomer("Papir ApS", "Papir");
    store::Sql(*conn, "UPDATE Kartotek SET Dkstatus = 'Kreditor' WHERE ID = :id")
        .bind(":id", supplier)
        .exec();
    struct Case {
        qint64 account;
        DocumentKind kind;
        bool fromKindList;
        const MessageText* refusal; // none: the account fits
    };
    // fromKindList picks between the command's "before" message and the kind list's "to see"
    // message; account 0 is refused on either path.
    const Case cases[] = {
        {customer, DocumentKind::SalesInvoice, false, nullptr},
        {customer, DocumentKind::Order, true, nullptr},
        {supplier, DocumentKind::PurchaseCreditNote, true, nullptr},
        {customer, DocumentKind::PurchaseInvoice, false, &msg::ChooseSupplierBeforePurchaseInvoice},
        {customer, DocumentKind::PurchaseInvoice, true, &msg::ChooseSupplierToSeePurchaseInvoices},
        {supplier, DocumentKind::Offer, false, &msg::ChooseCustomerBeforeOffer},
        {supplier, DocumentKind::CreditNote, true, &msg::ChooseCustomerToSeeCreditNotes},
        {0, DocumentKind::SalesInvoice, false, &msg::ChooseCustomerBeforeInvoice},
        {0, DocumentKind::PurchaseCreditNote, true, &msg::ChooseSupplierToSeePurchaseCreditNotes},
    };
    for (const Case& c : cases) {
        const std::optional<MessageText> r =
            accountRefusal(*conn, c.account, c.kind, c.fromKindList);
        const QString expected = c.refusal ? dk(*c.refusal) : QString();
        // An engaged optional is a refusal; the kind, account and path are streamed so a failing
        // row can be found.
        EXPECT_EQ(r ? dk(*r) : QString(), expected)
            << int(c.kind) << " account " << c.account << " list " << c.fromKindList;
    }
}

// Numbers: skipped past numbers in use, the counter file of a kind, a typed number kept
// for an offer but replaced for a sales invoice.
TEST_F(InvoiceEditorTest, NumbersFollowTheirSeries)
{
    // With 100 as the last number and 101 and 102 already stored, create skips to 103 and says the
    // number was in use, so the prompt is queued before twoLines.
    store::Sql(*conn, "UPDATE FlagTab SET SidsteSalgsFakNr = 100").exec();
    insertDocument(*conn, DocumentKind::SalesInvoice, 101);
    insertDocument(*conn, DocumentKind::SalesInvoice, 102);
    prompter.expect(QString(), dk(msg::DocumentNumberInUse));
    Draft inv = twoLines();
    EXPECT_EQ(inv.numberText, "103");
    // A number typed without a new series does not stand for a sales invoice.
    invoices.unlockNumber(inv);
    // A typed 500 without "Brug som ny rækkefølge" does not stand; the save still draws 103.
    inv.numberText = "500";
    ASSERT_EQ(invoices.save(inv, today).status, SaveStatus::Saved);
    EXPECT_EQ(inv.doc.number, 103);
    EXPECT_EQ(counters().sidsteSalgsFakNr, 103);
    // The giro line carries the number saved.
    EXPECT_TRUE(field(inv.doc.id, "A2").toString().startsWith("00000103"));

    // No "tilbudnr.inf": the first offer is 1 and the file then holds 2.
    Draft offer = twoLines(DocumentKind::Offer);
    // With no offer counter file the first offer is 1, and the save writes the next number, 2, to
    // the file.
    EXPECT_EQ(offer.numberText, "1");
    ASSERT_EQ(invoices.save(offer, today).status, SaveStatus::Saved);
    EXPECT_EQ(store::settings::readLine(counterFile("tilbudnr.inf")), "2");
    // A typed offer number stands, and the series goes on from it.
    Draft typed = twoLines(DocumentKind::Offer);
    invoices.unlockNumber(typed);
    // A typed offer number is kept, and the file moves on to 41.
    typed.numberText = "40";
    ASSERT_EQ(invoices.save(typed, today).status, SaveStatus::Saved);
    EXPECT_EQ(typed.doc.number, 40);
    EXPECT_EQ(store::settings::readLine(counterFile("tilbudnr.inf")), "41");
    prompter.verifyDone();
}

// "Brug som ny rækkefølge" stores the series at once; the next invoice takes its number.
TEST_F(InvoiceEditorTest, NewSeriesStartsAtTheTypedNumber)
{
    Draft d = twoLines();
    invoices.unlockNumber(d);
    d.numberText = "2000";
    // startSeries stores the typed number less one, 2000 → 1999, so the next draw yields 2000; the
    // giro reference is rebuilt from it at once.
    ASSERT_TRUE(invoices.startSeries(d));
    EXPECT_EQ(counters().sidsteSalgsFakNr, 1999);
    EXPECT_TRUE(d.doc.giroReference.startsWith("00002000"));
    ASSERT_EQ(invoices.save(d, today).status, SaveStatus::Saved);
    EXPECT_EQ(d.doc.number, 2000);

    Draft bad = twoLines();
    invoices.unlockNumber(bad);
    // 0 is refused with WrongEncoding, and the draft returns to the number it would draw next,
    // 2001, since 2000 is stored.
    bad.numberText = "0";
    prompter.expect(QString(), dk(msg::WrongEncoding));
    EXPECT_FALSE(invoices.startSeries(bad));
    EXPECT_EQ(bad.numberText, "2001"); // the remembered number is back
    prompter.verifyDone();
}

// The customer's fixed discount is offered once, on the first save.
TEST_F(InvoiceEditorTest, FixedDiscountOfferedOnce)
{
    // A fixed discount of 10 on the account becomes the draft's price adjustment "-10".
    store::Sql(*conn, "UPDATE Kartotek SET Rabatsats = 10 WHERE ID = :id")
        .bind(":id", customer)
        .exec();
    Draft d = twoLines();
    EXPECT_EQ(d.priceAdjust, "-10");
    prompter.expect(QString(), dk(msg::InvoiceFixedDiscountQuestion), Answer::Yes);
    ASSERT_EQ(invoices.save(d, today).status, SaveStatus::Saved);
    EXPECT_EQ(d.doc.lines[0].price, "54,00");
    EXPECT_EQ(d.doc.netText, "117,45"); // 108,00 + 9,45

    // Reopening and saving again raises no question and cuts no price a second time.
    std::optional<Draft> again = invoices.edit(d.doc.id);
    ASSERT_TRUE(again);
    ASSERT_EQ(invoices.save(*again, today).status, SaveStatus::Saved);
    EXPECT_EQ(again->doc.lines[0].price, "54,00");
    prompter.verifyDone();
}

// With the number as case, the case is the number saved and joins the case list.
TEST_F(InvoiceEditorTest, NumberAsCase)
{
    // Writes the number-as-case setting before a second editor is built, so that editor is made
    // with the file present.
    store::settings::writeLine(install.paths.accFontFile("numsag.inf"), "1");
    InvoiceEditor withCase{*conn, install.paths, folder, prompter, session};
    std::optional<Draft> d = withCase.create(DocumentKind::SalesInvoice, customer, today);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->doc.caseName, "1");
    // Another workstation saves invoice 1 meanwhile.
    store::Sql(*conn, "UPDATE FlagTab SET SidsteSalgsFakNr = 1").exec();
    // Replaces the two-line content with one line of quantity 1, price 5,00 and text "Ting"; the
    // info text avoids the question.
    d->doc.lines[0] = InvoiceLine{"1", "5,00", {}, {}, {}, {}, "Ting", {}, {}};
    d->doc.infoText = "x";
    ASSERT_EQ(withCase.save(*d, today).status, SaveStatus::Saved);
    EXPECT_EQ(d->doc.number, 2);
    EXPECT_EQ(field(d->doc.id, "Sag").toString(), "2");
    EXPECT_EQ(count("SELECT count(*) FROM Sag WHERE Sag = '2'"), 1);
}

// "Opret kopi af faktura nr.": the lines and texts of the invoice, a number of its own.
TEST_F(InvoiceEditorTest, CopiesAnInvoice)
{
    Draft d = twoLines();
    d.doc.customerRef = "Ole";
    ASSERT_EQ(invoices.save(d, today).status, SaveStatus::Saved);
    const qint64 other = newCustomer("Jensen A/S", "Jensen");
    // The copy goes to another account on the next day; invoice 1 is stored, so the copy's number
    // is 2 and its totals are recalculated to the same 163,13.
    std::optional<Draft> copy = invoices.copyInvoice(d.doc.id, other, today.addDays(1));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->doc.parentId, other);
    EXPECT_EQ(copy->numberText, "2");
    EXPECT_EQ(copy->doc.lines[1].text, "Te");
    EXPECT_EQ(copy->doc.customerRef, "Ole");
    EXPECT_EQ(copy->doc.totalText, "163,13");
    EXPECT_EQ(documents(), 1); // not saved until the user saves it
}

// A posted document is not opened for editing.
TEST_F(InvoiceEditorTest, PostedDocumentIsNotEdited)
{
    Draft d = twoLines();
    ASSERT_EQ(invoices.save(d, today).status, SaveStatus::Saved);
    // Bogfoert = 1 marks the document as posted, so edit refuses it.
    store::Sql(*conn, "UPDATE Kartotek SET Bogfoert = 1 WHERE ID = :id")
        .bind(":id", d.doc.id)
        .exec();
    prompter.expect(QString(), dk(msg::DocumentPostedNotEditable));
    EXPECT_FALSE(invoices.edit(d.doc.id));
    prompter.expect(QString(), dk(msg::NothingToEdit));
    // With no document chosen, edit answers with NothingToEdit.
    EXPECT_FALSE(invoices.edit(std::nullopt));
    prompter.verifyDone();
}

} // namespace
