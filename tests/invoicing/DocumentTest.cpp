/*
 * Tests the invoice document store against a bare database in a temporary directory. It covers
 * encoding lines into per-column memos and back, saving new documents and edits, listing with
 * payment status, and deleting. The fixture adds two accounts and advances the register ID
 * counter, and sample builds a full document for either account. A HookPrompter answers as the
 * user and can also change the database while an OK/Cancel question is open, acting as a second
 * workstation between confirmation and write. The stateful tests end with verifyDone so that every
 * scripted message must have been shown.
 */
#include "invoicing/Document.h"

#include "core/MessageCatalog.h"
#include "store/Counters.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"
#include "tests/support/FailingCommit.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestSets.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;

namespace
{

QString dk(const MessageText& m)
{
    return tr(m, Language::DK);
}

// A line with only the columns the memo tests need; the others stay empty.
InvoiceLine line(QString text, QString quantity = {}, QString price = {}, QString amount = {})
{
    InvoiceLine l;
    l.text = std::move(text);
    l.quantity = std::move(quantity);
    l.price = std::move(price);
    l.amount = std::move(amount);
    return l;
}

// LineMemos is indexed by column number, so the enum is cast to size_t.
QString memo(const LineMemos& m, LineColumn c)
{
    return m[size_t(c)];
}

struct RoundTripCase {
    const char* name;
    std::vector<InvoiceLine> lines;
    // Floor passed to encodeLines: trailing empty lines are kept up to this count, and with 0 they
    // are all dropped.
    int minimumLines;
    QString textMemo;     // Fakturatekst as stored
    QString quantityMemo; // Antal as stored
    // What decodeLines gives back, which may be shorter than the lines after trimming.
    std::vector<InvoiceLine> readBack;
};

TEST(LineMemos, RoundTrip)
{
    InvoiceLine full = line("Kaffe", "2", "10,00", "20,00");
    full.unit = "kg";
    full.discount = "5";
    full.account = "1010";
    full.vatRate = "25";
    full.item = "V-1";
    InvoiceLine odd = line(QStringLiteral("Æble; \"rød\"\t'x' €½ \\r\\n"), "1");
    // A new document's empty lines; with floor 20 each memo keeps 20 lines, that is 19 line
    // breaks, and reads back as 20 empty lines.
    const std::vector<InvoiceLine> startLines(kNewDocumentLines);

    const std::vector<RoundTripCase> cases{
        {"empty document", {}, 20, "", "", {}},
        {"a line with only a text",
         {line("Tekst alene")},
         20,
         "Tekst alene",
         "",
         {line("Tekst alene")}},
        {"every column",
         {full, line("To", "3")},
         20,
         "Kaffe\r\nTo",
         "2\r\n3",
         {full, line("To", "3")}},
        // The 21 empty lines of a new document keep the 20 lines of the page setting.
        {"start lines", startLines, 20, QString(19, u'x').replace(u'x', QStringLiteral("\r\n")),
         QString(19, u'x').replace(u'x', QStringLiteral("\r\n")), std::vector<InvoiceLine>(20)},
        // Each column is trimmed on its own; the shorter one reads back as empty values.
        {"trailing empties trimmed",
         {line("a", "1"), line("b"), InvoiceLine{}, InvoiceLine{}},
         0,
         "a\r\nb",
         "1",
         {line("a", "1"), line("b")}},
        {"floor keeps trailing empties",
         {line("a", "1"), line("b"), InvoiceLine{}},
         20,
         "a\r\nb\r\n",
         "1\r\n\r\n",
         {line("a", "1"), line("b"), InvoiceLine{}}},
        {"empty lines inside stay",
         {line("a"), InvoiceLine{}, line("c")},
         0,
         "a\r\n\r\nc",
         "",
         {line("a"), InvoiceLine{}, line("c")}},
        {"odd characters kept", {odd}, 0, odd.text, "1", {odd}},
        // A value cannot carry a line break: it becomes a blank.
        {"line breaks replaced",
         {line("to\r\nlinjer\nog\rmere", "1")},
         0,
         "to linjer og mere",
         "1",
         {line("to linjer og mere", "1")}},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Encodes, then checks the stored text and quantity memos and the lines decoded from them.
        const LineMemos memos = encodeLines(c.lines, c.minimumLines);
        EXPECT_EQ(memo(memos, LineColumn::Text), c.textMemo);
        EXPECT_EQ(memo(memos, LineColumn::Quantity), c.quantityMemo);
        EXPECT_EQ(decodeLines(memos), c.readBack);
    }
}

// Memos written elsewhere: lone line feeds and a final line break.
TEST(LineMemos, ReadsOtherLineEnds)
{
    // Only two columns are set. The text column splits on "\n", "\r" and "\r\n" into a, b, c and
    // an empty fourth line, and the item column puts V9 in that fourth line, so the longest column
    // sets the line count.
    LineMemos m;
    m[size_t(LineColumn::Text)] = "a\nb\rc\r\n";
    m[size_t(LineColumn::Item)] = "\r\n\r\n\r\nV9";
    const std::vector<InvoiceLine> lines = decodeLines(m);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].text, "b");
    EXPECT_EQ(lines[2].text, "c");
    EXPECT_EQ(lines[3].text, "");
    EXPECT_EQ(lines[3].item, "V9");
}

// A prompter that runs something when a question comes, as another workstation would.
struct HookPrompter : ScriptedPrompter {
    // Run before the question is answered, when set.
    std::function<void()> onOkCancel;
    Answer ask(const QString& caption, const QString& text, MessageIcon icon,
               Buttons buttons) override
    {
        // Only OK/Cancel questions fire the hook; the answer still comes from the script.
        if (buttons == Buttons::OkCancel && onOkCancel)
            onOkCancel();
        return ScriptedPrompter::ask(caption, text, icon, buttons);
    }
};

class DocumentTest : public ::testing::Test
{
protected:
    // Declared first because members are initialised in declaration order: the directory must
    // exist before the connection and the store are built from its path.
    QTemporaryDir dir;
    std::unique_ptr<store::Connection> conn = makeBareSet(dir.path());
    HookPrompter prompter;
    // Uses the fixture's connection, directory and prompter, with Danish messages.
    DocumentStore docs{*conn, dir.path(), prompter, Language::DK};

    // Register IDs of the two account rows added in SetUp.
    static constexpr qint64 kCustomer = 5;
    static constexpr qint64 kOther = 6;

    void SetUp() override
    {
        addAccountRow(*conn, kCustomer, 100001, "Hansen");
        addAccountRow(*conn, kOther, 100002, "Jensen");
        // No WHERE clause: every register row, both accounts included, gets the customer status,
        // company name, text account number and email that a saved document copies.
        store::Sql(*conn, "UPDATE Kartotek SET Dkstatus = 'Debitor', Firmanavn = 'Hansen ApS', "
                          "\"Kontonummer-A\" = CAST(CAST(KontonummerN AS INTEGER) AS TEXT), Email "
                          "= 'h@example.dk'")
            .exec();
        store::Counters(*conn).nextRegisterId(); // past the fixture's own IDs
        for (int i = 0; i < 10; ++i)
            store::Counters(*conn).nextRegisterId();
    }

    Document sample(DocumentKind kind, qint64 account = kCustomer) const
    {
        Document d;
        d.kind = kind;
        d.parentId = account;
        d.number = 7;
        d.accountName = account == kCustomer ? "Hansen" : "Jensen";
        d.accountNumber = account == kCustomer ? "100001" : "100002";
        d.date = QDate(2026, 3, 15);
        d.dueDate = QDate(2026, 5, 1);
        d.terms = "Lb. måned + antal dage";
        d.days = "30";
        d.customerRef = "Ole";
        d.invoiceName = "Hansen ApS";
        d.invoiceAddress = "Vej 1\r\n2. sal";
        d.invoicePostCode = "8000";
        d.invoiceCity = "Aarhus";
        d.invoiceCountry = "Danmark";
        d.phone = "12345678";
        d.infoText = "Tak for handlen";
        d.internalRemark = "ring først";
        d.discountAgreement = true;
        d.vatFee = Amount::fromCents(5000);
        d.netText = "120,00";
        d.vatText = "30,00";
        d.totalText = "200,00";
        d.net = Amount::fromCents(12000);
        d.vat = Amount::fromCents(3000);
        d.total = Amount::fromCents(20000);
        d.vatAccount = "1010";
        d.layout = "Dansk faktura";
        d.exchangeRate = 100.0;
        d.caseName = "S1";
        d.requisition = "R2";
        d.text1 = "t1";
        d.text2 = "t2";
        d.giroType = "+71";
        d.lines = std::vector<InvoiceLine>(kNewDocumentLines);
        d.lines[0] = line("Kaffe", "2", "60,00", "120,00");
        d.lines[0].account = "1010";
        d.lines[2] = line("Kun tekst");
        return d;
    }
    // Counts document rows only: copies carry FakturaKopi = 1, while the account rows do not.
    qint64 documentRows() const
    {
        return store::Sql(*conn, "SELECT count(*) FROM Kartotek WHERE FakturaKopi = 1")
            .scalar()
            .toLongLong();
    }
    // Reads one column of one row, with the name quoted because columns such as Fakturanr-A
    // contain a hyphen; a missing row gives an invalid QVariant.
    QVariant field(qint64 id, const QString& column) const
    {
        return store::Sql(*conn, QStringLiteral("SELECT %1 FROM Kartotek WHERE ID = :id")
                                     .arg(store::Connection::quote(column)))
            .bind(":id", id)
            .scalar();
    }
    // Marks a row as posted directly in SQL, as another workstation would.
    void post(qint64 id)
    {
        store::Sql(*conn, "UPDATE Kartotek SET Bogfoert = 1 WHERE ID = :id").bind(":id", id).exec();
    }
};

// Every kind is saved as a copy of its account with its flag, and reads back as saved.
TEST_F(DocumentTest, SaveNewAndLoadBack)
{
    // Saves each kind in turn on the same store, so each kind's counter moves once.
    for (DocumentKind kind : kDocumentKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        Document doc = sample(kind);
        const SaveResult r = docs.saveNew(doc);
        ASSERT_EQ(r.outcome, SaveOutcome::Saved);
        // A sales invoice takes its number from the sales counter, here 1; the other kinds keep
        // the 7 the sample carries.
        EXPECT_EQ(r.number, kind == DocumentKind::SalesInvoice ? 1 : 7);
        EXPECT_EQ(doc.number, r.number);
        EXPECT_EQ(doc.id, r.id);

        // Taken after saveNew has filled in the id and the number.
        Document expected = doc;
        expected.lines.resize(kDefaultMinimumLines); // the last empty line is trimmed
        const std::optional<Document> loaded = docs.load(r.id);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, expected);

        // Copied from the account, and what a save derives.
        EXPECT_EQ(field(r.id, "Firmanavn").toString(), "Hansen ApS");
        EXPECT_EQ(field(r.id, "Email").toString(), "h@example.dk");
        EXPECT_EQ(field(r.id, "Original").toInt(), 0);
        EXPECT_EQ(field(r.id, "Fakturanr-A").toString(), QString::number(r.number));
        EXPECT_EQ(field(r.id, "Fakturanr-N").toLongLong(), r.number);
        // The customer reference is stored with "Att.: " in front.
        EXPECT_EQ(field(r.id, "Samlefelt2").toString(), "Att.: Ole");
        EXPECT_EQ(field(r.id, "A5").toString(), doc.invoiceAddress);
        // The month of the date: 15 March gives 3.
        EXPECT_EQ(field(r.id, "FilterMd").toInt(), 3);
        EXPECT_EQ(field(r.id, "N2").toInt(), 20);
        // Three used lines plus 17 line breaks make the 20 lines of the floor.
        EXPECT_EQ(field(r.id, "Fakturatekst").toString(),
                  "Kaffe\r\n\r\nKun tekst" + QString(17, u'x').replace(u'x', "\r\n"));
        // The account row itself is untouched.
        EXPECT_EQ(field(kCustomer, "FakturaKopi").isNull(), true);
    }
    // A sales invoice moves the sales counter; the other kinds their files after the commit.
    EXPECT_EQ(store::Counters(*conn).read().sidsteSalgsFakNr, 1);
    // The offer file holds 8, the number after the saved offer's 7.
    EXPECT_EQ(store::settings::readLine(store::Paths::child(dir.path(), "tilbudnr.inf")), "8");
    // A new document number is moved past one in use, and the user is told.
    Document again = sample(DocumentKind::Offer);
    // Offer 7 is now taken, so the save moves to 8 and shows this message; skipped reports the
    // move.
    prompter.expect({}, dk(msg::DocumentNumberInUse));
    const SaveResult r = docs.saveNew(again);
    EXPECT_EQ(r.number, 8);
    EXPECT_TRUE(r.skipped);
    prompter.verifyDone();
}

// The overview: the account's documents of one kind, with paid, posted or open.
TEST_F(DocumentTest, ListWithPaymentStatus)
{
    std::vector<qint64> ids;
    for (int i = 0; i < 3; ++i) {
        Document d = sample(DocumentKind::SalesInvoice);
        // Due dates of 10, 9 and 8 May, so due-date order reverses the save order.
        d.dueDate = QDate(2026, 5, 10 - i);
        ASSERT_EQ(docs.saveNew(d).outcome, SaveOutcome::Saved);
        ids.push_back(d.id);
    }
    Document other = sample(DocumentKind::SalesInvoice, kOther);
    ASSERT_EQ(docs.saveNew(other).outcome, SaveOutcome::Saved);
    Document offer = sample(DocumentKind::Offer);
    ASSERT_EQ(docs.saveNew(offer).outcome, SaveOutcome::Saved);
    ASSERT_TRUE(docs.setPaid(ids[1], true));
    post(ids[2]);
    EXPECT_FALSE(docs.setPaid(kCustomer, true)); // an account row is no document

    const auto list = docs.list(DocumentKind::SalesInvoice, kCustomer);
    ASSERT_EQ(list.size(), 3u);
    // The default order follows the save order.
    EXPECT_EQ(list[0].id, ids[0]);
    EXPECT_EQ(list[0].numberText, "1");
    EXPECT_EQ(list[0].accountNumber, "100001");
    EXPECT_EQ(list[0].totalText, "200,00");
    EXPECT_EQ(list[0].status(), PaymentStatus::Unpaid);
    EXPECT_EQ(list[1].status(), PaymentStatus::Paid);
    EXPECT_EQ(list[2].status(), PaymentStatus::Posted);

    const auto byDue = docs.list(DocumentKind::SalesInvoice, kCustomer, DocumentOrder::DueDate);
    ASSERT_EQ(byDue.size(), 3u);
    EXPECT_EQ(byDue[0].id, ids[2]);
    EXPECT_EQ(byDue[2].id, ids[0]);

    EXPECT_EQ(docs.list(DocumentKind::Offer, kCustomer).size(), 1u);
    EXPECT_EQ(docs.list(DocumentKind::CreditNote, kCustomer).size(), 0u);
    // With no account given, all four sales invoices are listed, the other account's included, but
    // not the offer.
    EXPECT_EQ(docs.list(DocumentKind::SalesInvoice, std::nullopt).size(), 4u);
}

TEST_F(DocumentTest, DeleteRefusedForPosted)
{
    Document a = sample(DocumentKind::SalesInvoice);
    Document b = sample(DocumentKind::SalesInvoice);
    ASSERT_EQ(docs.saveNew(a).outcome, SaveOutcome::Saved);
    ASSERT_EQ(docs.saveNew(b).outcome, SaveOutcome::Saved);
    post(a.id);

    prompter.expect({}, "Posten er bogført. Kan ikke slettes. Lav en kreditnota.");
    EXPECT_FALSE(docs.remove(a.id));
    prompter.expect({}, dk(msg::NothingToDelete));
    // No document chosen.
    EXPECT_FALSE(docs.remove(std::nullopt));
    prompter.expect({}, dk(msg::NothingToDelete));
    EXPECT_FALSE(docs.remove(kCustomer)); // an account is no document
    // No to the first question stops before the second one.
    prompter.expect({}, dk(msg::CaseDeleteQuestion), Answer::No);
    EXPECT_FALSE(docs.remove(b.id));
    EXPECT_EQ(documentRows(), 2);

    // Posted at another workstation while the confirmations were open.
    prompter.onOkCancel = [&] { post(b.id); };
    // The hook posts b while the OK/Cancel question is open; the store refuses after the answers,
    // so the state is checked after confirmation and not only before.
    prompter.expect({}, dk(msg::CaseDeleteQuestion), Answer::Yes)
        .expect({}, dk(msg::DeletePermanently), Answer::Ok)
        .expect({}, dk(msg::DocumentPostedNotDeletable));
    EXPECT_FALSE(docs.remove(b.id));
    EXPECT_EQ(documentRows(), 2);

    // Unposts b so the same two confirmations now delete it.
    store::Sql(*conn, "UPDATE Kartotek SET Bogfoert = 0 WHERE ID = :id").bind(":id", b.id).exec();
    prompter.onOkCancel = nullptr;
    prompter.expect({}, dk(msg::CaseDeleteQuestion), Answer::Yes)
        .expect({}, dk(msg::DeletePermanently), Answer::Ok);
    EXPECT_TRUE(docs.remove(b.id));
    EXPECT_EQ(documentRows(), 1);
    // Loading a deleted id gives an empty optional.
    EXPECT_FALSE(docs.load(b.id));
    prompter.verifyDone();
}

TEST_F(DocumentTest, EditSavesAndIsRefusedWhenDeletedOrPostedMeanwhile)
{
    Document doc = sample(DocumentKind::Offer);
    Document taken = sample(DocumentKind::Offer);
    taken.number = 8;
    ASSERT_EQ(docs.saveNew(doc).outcome, SaveOutcome::Saved);
    ASSERT_EQ(docs.saveNew(taken).outcome, SaveOutcome::Saved);
    ASSERT_NE(doc.number, taken.number);

    Document edited = *docs.load(doc.id);
    edited.infoText = "ændret";
    edited.lines[1] = line("Ny linje", "1", "5,00", "5,00");
    // A free number may be changed on edit.
    edited.number = 40;
    ASSERT_EQ(docs.saveEdit(edited).outcome, SaveOutcome::Saved);
    EXPECT_EQ(*docs.load(doc.id), edited);

    // A number another offer carries.
    Document clash = edited;
    // Number 8 belongs to the offer saved as taken.
    clash.number = taken.number;
    clash.infoText = "ikke gemt";
    prompter.expect({}, dk(msg::DocumentNumberTaken));
    EXPECT_EQ(docs.saveEdit(clash).outcome, SaveOutcome::NumberTaken);

    // Posted elsewhere: nothing written.
    post(doc.id);
    prompter.expect({}, dk(msg::DocumentPostedMeanwhile));
    Document late = edited;
    late.infoText = "for sent";
    EXPECT_EQ(docs.saveEdit(late).outcome, SaveOutcome::Posted);
    // The column still holds the earlier edit's text.
    EXPECT_EQ(field(doc.id, "Infotekst").toString(), "ændret");

    // Deleted elsewhere: refused, and no row comes back.
    const qint64 rows = documentRows();
    // Removes taken's row behind the store's back, then saves a document under that ID.
    store::Sql(*conn, "DELETE FROM Kartotek WHERE ID = :id").bind(":id", taken.id).exec();
    Document gone = *docs.load(doc.id); // any content; the row is the point
    gone.id = taken.id;
    prompter.expect({}, dk(msg::RowDeletedElsewhere));
    EXPECT_EQ(docs.saveEdit(gone).outcome, SaveOutcome::RowGone);
    // Only the deleted row is missing from the count: the save did not write it again.
    EXPECT_EQ(documentRows(), rows - 1);
    EXPECT_FALSE(field(taken.id, "ID").isValid());
    prompter.verifyDone();
}

// The account deleted before the save: nothing written and no number used.
TEST_F(DocumentTest, NewDocumentOfDeletedAccountIsRefused)
{
    Document doc = sample(DocumentKind::SalesInvoice);
    // No account row has ID 99.
    doc.parentId = 99;
    prompter.expect({}, dk(msg::DocumentAccountGone));
    EXPECT_EQ(docs.saveNew(doc).outcome, SaveOutcome::AccountGone);
    EXPECT_EQ(documentRows(), 0);
    // The sales counter stays at 0, so no number was used.
    EXPECT_EQ(store::Counters(*conn).read().sidsteSalgsFakNr, 0);
    prompter.verifyDone();
}

// A failing COMMIT keeps neither the row nor a counter; the next save gets the same number.
TEST_F(DocumentTest, FailedCommitLeavesNothing)
{
    // A sales invoice, numbered by the counter in the database, and a credit note, numbered from
    // its counter file.
    for (DocumentKind kind : {DocumentKind::SalesInvoice, DocumentKind::CreditNote}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const store::Counters::Values before = store::Counters(*conn).read();
        const QString file = store::Paths::child(dir.path(), counterFileName(kind));
        Document doc = sample(kind);
        // Makes the next COMMIT fail, so saveNew throws after its writes were attempted.
        failCommits(*conn, 1);
        EXPECT_THROW(docs.saveNew(doc), store::StoreError);
        EXPECT_EQ(documentRows(), 0);
        const store::Counters::Values after = store::Counters(*conn).read();
        EXPECT_EQ(after.sidsteSalgsFakNr, before.sidsteSalgsFakNr);
        EXPECT_EQ(after.sidstePosteringsnr, before.sidstePosteringsnr);
        EXPECT_EQ(after.idnu, before.idnu);
        if (kind != DocumentKind::SalesInvoice) {
            // Read with a default so that an absent file shows as "(none)": the file is written
            // only after a commit.
            EXPECT_EQ(store::settings::readLine(file, "(none)"), "(none)");
        }
        // The document keeps id 0, so it can be saved again as new.
        EXPECT_EQ(doc.id, 0);

        ASSERT_EQ(docs.saveNew(doc).outcome, SaveOutcome::Saved);
        // Gets the same number the failed attempt would have had.
        EXPECT_EQ(doc.number, kind == DocumentKind::SalesInvoice ? 1 : 7);
        // Clears the saved copy so the next kind starts with no document rows.
        store::Sql(*conn, "DELETE FROM Kartotek WHERE FakturaKopi = 1").exec();
    }
}

} // namespace
