#include "invoicing/InvoicePosting.h"
#include "invoicing/Conversion.h"
#include "invoicing/InvoiceEditor.h"
#include "invoicing/Payment.h"
#include "vat/EuSalesCaptions.h"

#include "cash/CashLine.h"
#include "cash/CashPosting.h"
#include "core/MessageCatalog.h"
#include "inventory/StockMovement.h"
#include "ledger/PeriodCalculation.h"
#include "store/Counters.h"
#include "tests/register/RegisterFixture.h"
#include "tests/support/FailingCommit.h"
#include "tests/support/FailingStatement.h"
#include "tests/support/NumberTexts.h"

#include <QStringList>
#include <cmath>
#include <functional>
#include <map>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;

namespace
{

QString dk(const MessageText& m)
{
    return tr(m, Language::DK);
}

// One line as typed: quantity, price, account, item.
struct TypedLine {
    const char* quantity;
    const char* price;
    const char* account = "";
    const char* item = "";
};

struct DocPlan {
    DocumentKind kind = DocumentKind::SalesInvoice;
    std::vector<TypedLine> lines;
    const char* fee = "";
    const char* surcharge = "";
    double rate = 100;
    bool vat = true;
    const char* caseName = "";
};

class InvoicePostingTest : public RegisterFixture, public ::testing::WithParamInterface<TestEngine>
{
protected:
    InvoicePostingTest() : RegisterFixture(GetParam()) {}

    InvoiceEditor invoices{*conn, install.paths, folder, prompter, session};
    InvoicePoster poster{*conn, folder, prompter, session};
    qint64 customer = 0;
    qint64 supplier = 0;
    const QDate today{2026, 3, 15};

    void SetUp() override
    {
        KOLBRIX_SKIP_WITHOUT_SERVER(GetParam());
        customer = newCustomer("Hansen ApS", "Hansen");
        reg::AccountRow row = editor.beginNew();
        row.status = reg::kSupplier;
        row.number = QString::number(*editor.proposeNumber(row.status));
        row.companyName = "Grossisten A/S";
        row.accountName = "Grossisten";
        prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes?"), Answer::Yes);
        supplier = editor.save(row).id;
    }

    qint64 accountNumber(qint64 id)
    {
        return count("SELECT KontonummerN FROM Kartotek WHERE ID = :id", {{":id", id}});
    }

    // A document saved through the editor, as the window saves it.
    Document save(const DocPlan& plan, QDate date = {})
    {
        const bool purchase = !isSalesKind(plan.kind);
        const QDate day = date.isValid() ? date : today;
        std::optional<Draft> d = invoices.create(plan.kind, purchase ? supplier : customer, day);
        EXPECT_TRUE(d);
        for (size_t i = 0; i < plan.lines.size(); ++i) {
            InvoiceLine& l = d->doc.lines[i];
            l.text = QStringLiteral("Linje %1").arg(i + 1);
            l.quantity = plan.lines[i].quantity;
            l.price = plan.lines[i].price;
            l.account = plan.lines[i].account;
            l.item = plan.lines[i].item;
        }
        if (*plan.fee)
            d->doc.vatFee = parseAmount(plan.fee, NumberFormat::DK);
        if (*plan.surcharge)
            d->doc.vatFreeFee = parseAmount(plan.surcharge, NumberFormat::DK);
        d->doc.calculateVat = plan.vat;
        d->doc.caseName = plan.caseName;
        d->layoutRate = plan.rate;
        d->doc.infoText = "Tak";
        EXPECT_EQ(invoices.save(*d, day).status, SaveStatus::Saved);
        prompter.verifyDone();
        return d->doc;
    }

    void postYes(qint64 id)
    {
        prompter.expect(QString(), dk(msg::PostDocumentQuestion), Answer::Yes);
        ASSERT_TRUE(poster.post(id).posted);
        prompter.verifyDone();
    }

    struct Row {
        qint64 account;
        bool debit;
        Amount amount;
        QString infonr, sag;
        qint64 run, postingNo;
        QString name;
    };
    std::vector<Row> rows(const QString& infonr)
    {
        store::Sql q(*conn, "SELECT Kontonummer, Bdebet, Bkredit, Infonr, Sag, Bogpostnr, "
                            "Posteringsnr, Kontonavn FROM Bogtab WHERE Infonr = :i ORDER BY BogID");
        q.bind(":i", infonr).exec();
        std::vector<Row> out;
        while (q.next()) {
            const bool debit = !q.value(1).isNull();
            out.push_back({q.value(0).toLongLong(), debit,
                           Amount::fromDouble(q.value(debit ? 1 : 2).toDouble()),
                           q.value(3).toString(), q.value(4).toString(), q.value(5).toLongLong(),
                           q.value(6).toLongLong(), q.value(7).toString()});
        }
        return out;
    }
    Amount inStock(const char* item, const char* column = "Nr8")
    {
        return Amount::fromDouble(
            scalar(QStringLiteral("SELECT %1 FROM Varelager WHERE Varenummer = :n").arg(column),
                   {{":n", item}})
                .toDouble());
    }
    void addItem(const char* number, double stock, double bought)
    {
        store::Sql(*conn, "INSERT INTO Varelager (Varenummer, Varebeskrivelse, Nr8, Nr6) VALUES "
                          "(:n, 'Vare', :s, :b)")
            .bind(":n", number)
            .bind(":s", stock)
            .bind(":b", bought)
            .exec();
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, InvoicePostingTest,
                         ::testing::Values(TestEngine::SQLite, TestEngine::PostgreSQL), engineName);

// Every kind of document posts its counterpart rows, its VAT row, its fee rows and one row per
// line account, in four run numbers; the chart's rows balance and the counterpart's own row
// mirrors the collective account.
TEST_P(InvoicePostingTest, PostsEveryKindRowByRow)
{
    using K = DocumentKind;
    struct Case {
        const char* name;
        DocPlan doc;
        // "account side amount run sag", C for the counterpart, runs counted from the first.
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"sales invoice, one account",
         {K::SalesInvoice, {{"1", "1000,00"}}},
         {"5600 D 1250,00 0 ", "C D 1250,00 0 ", "6910 K 250,00 1 ", "1100 K 1000,00 3 "}},
        {"sales invoice, several accounts and lines on the default one",
         {K::SalesInvoice, {{"1", "400,00", "1110"}, {"1", "100,00"}, {"1", "200,00", "1100"}}},
         {"5600 D 875,00 0 ", "C D 875,00 0 ", "6910 K 175,00 1 ", "1110 K 400,00 3 ",
          "1100 K 300,00 3 "}},
        {"sales invoice with fees and a case",
         {K::SalesInvoice, {{"2", "100,00"}}, "50,00", "20,00", 100, true, "S1"},
         {"5600 D 332,50 0 ", "C D 332,50 0 ", "6910 K 62,50 1 ", "1150 K 50,00 2 S1",
          "1160 K 20,00 3 S1", "1100 K 200,00 3 S1"}},
        {"credit note with fees",
         {K::CreditNote, {{"2", "100,00"}}, "50,00", "20,00"},
         {"5600 K 332,50 0 ", "C K 332,50 0 ", "6910 D 62,50 1 ", "1150 D 50,00 2 ",
          "1160 D 20,00 3 ", "1100 D 200,00 3 "}},
        {"purchase invoice with fees",
         {K::PurchaseInvoice, {{"4", "100,00"}}, "40,00", "10,00"},
         {"6800 K 560,00 0 ", "C K 560,00 0 ", "6920 D 110,00 1 ", "1150 D 40,00 2 ",
          "1160 D 10,00 3 ", "1210 D 400,00 3 "}},
        {"purchase credit note with fees",
         {K::PurchaseCreditNote, {{"1", "80,00"}}, "20,00", "5,00"},
         {"6800 D 130,00 0 ", "C D 130,00 0 ", "6920 K 25,00 1 ", "1150 K 20,00 2 ",
          "1160 K 5,00 3 ", "1210 K 80,00 3 "}},
        {"foreign layout, rate 745",
         {K::SalesInvoice, {{"1", "100,00"}, {"1", "0,33"}}, "", "", 745},
         {"5600 D 934,31 0 ", "C D 934,31 0 ", "6910 K 186,85 1 ", "1100 K 747,46 3 "}},
        {"no VAT",
         {K::SalesInvoice, {{"3", "10,00"}}, "", "", 100, false},
         {"5600 D 30,00 0 ", "C D 30,00 0 ", "6910 K 0,00 1 ", "1100 K 30,00 3 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Document doc = save(c.doc);
        const qint64 postingNo =
            count("SELECT Posteringsnr FROM Kartotek WHERE ID = :id", {{":id", doc.id}});
        const qint64 counterpart = accountNumber(doc.parentId);
        const qint64 runBefore = counters().bogpostnr;
        postYes(doc.id);
        EXPECT_EQ(counters().bogpostnr, runBefore + 4);

        const QString infonr = voucherPrefix(doc.kind) + QString::number(doc.number);
        QStringList got;
        Amount debit, credit;
        for (const Row& r : rows(infonr)) {
            got << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r.account == counterpart ? QStringLiteral("C")
                                                     : QString::number(r.account))
                       .arg(r.debit ? QStringLiteral("D") : QStringLiteral("K"))
                       .arg(formatAmount(r.amount, NumberFormat::DK, false))
                       .arg(r.run - runBefore - 1)
                       .arg(r.sag);
            EXPECT_EQ(r.postingNo, postingNo);
            // The posting accounts' rows carry their own names, the others the counterpart's.
            const bool own =
                r.account == 6910 || r.account == 6920 || r.account == 1150 || r.account == 1160;
            EXPECT_TRUE(r.name.startsWith(QString(9, u' ')));
            if (!own) {
                EXPECT_EQ(r.name.mid(9), doc.accountName);
            }
            if (r.account != counterpart)
                (r.debit ? debit : credit) += r.amount;
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(debit, credit) << "the document does not balance";
        EXPECT_EQ(count("SELECT Bogfoert FROM Kartotek WHERE ID = :id", {{":id", doc.id}}), 1);
        EXPECT_EQ(count("SELECT Bogfoert FROM Kartotek WHERE ID = :id", {{":id", doc.parentId}}),
                  1);
    }
    // The customer's header row: its own rows' sums, and the balance moved by each posting
    // (credit less debit): -1250 -875 -332,50 +332,50 -30 -934,31.
    store::Sql h(*conn, "SELECT Bdebet, Bkredit, Bsaldo, BsaldoA FROM Bogtab WHERE Kontonummer "
                        "= :nr AND Art = 'Oskr'");
    h.bind(":nr", accountNumber(customer)).exec();
    ASSERT_TRUE(h.next());
    EXPECT_DOUBLE_EQ(h.value(0).toDouble(), 3421.81);
    EXPECT_DOUBLE_EQ(h.value(1).toDouble(), 332.50);
    EXPECT_DOUBLE_EQ(h.value(2).toDouble(), -3089.31);
    EXPECT_EQ(h.value(3).toString(), "-3.089,31");
}

// The number reader's table through the save and the posting: a quantity the save takes is
// posted as the same value; one it cannot read is refused naming its line and column, and
// nothing is saved that posting would read otherwise.
TEST_P(InvoicePostingTest, SaveAndPostingReadNumbersAlike)
{
    for (const NumberTextCase& c : kNumberTexts) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString() + " " + numberFormatCode(c.format).toStdString());
        session.numberFormat = c.format;
        std::optional<Draft> d = invoices.create(DocumentKind::SalesInvoice, customer, today);
        ASSERT_TRUE(d);
        d->doc.lines[0].text = "Vare";
        d->doc.lines[0].quantity = text;
        d->doc.lines[0].price = "10";
        d->doc.infoText = "Tak";
        const qint64 saved = count("SELECT count(*) FROM Kartotek WHERE FakturaKopi = 1");
        if (!c.tenThousandths) {
            prompter.expect(QString(), QStringLiteral("Linje 1, kolonne \"Stk/meter\": \"%1\" "
                                                      "kan ikke læses som et tal.")
                                           .arg(text.trimmed()));
            EXPECT_EQ(invoices.save(*d, today).status, SaveStatus::Refused);
            prompter.verifyDone();
            EXPECT_EQ(count("SELECT count(*) FROM Kartotek WHERE FakturaKopi = 1"), saved);
            continue;
        }
        const Amount amount = (Amount::fromTenThousandths(*c.tenThousandths) * 10).roundedToCents();
        if (amount.isNegative()) {
            prompter.expect(QString(), dk(msg::DocumentTotalNegative));
            EXPECT_EQ(invoices.save(*d, today).status, SaveStatus::Refused);
            prompter.verifyDone();
            continue;
        }
        ASSERT_EQ(invoices.save(*d, today).status, SaveStatus::Saved);
        prompter.verifyDone();
        postYes(d->doc.id);
        std::vector<Amount> lineRows;
        for (const Row& r :
             rows(voucherPrefix(DocumentKind::SalesInvoice) + QString::number(d->doc.number)))
            if (r.account == 1100)
                lineRows.push_back(r.amount);
        ASSERT_EQ(lineRows.size(), 1u);
        EXPECT_EQ(lineRows[0], amount);
    }
    session.numberFormat = NumberFormat::DK;
}

// A stored amount that no longer reads as a number (written by an older version) is named
// with its document when the document is opened and when it is posted, and nothing is posted.
TEST_P(InvoicePostingTest, UnreadableStoredTextIsNamedNeverMisread)
{
    const Document doc = save({DocumentKind::SalesInvoice, {{"1", "10,00"}}});
    store::Sql(*conn, "UPDATE Kartotek SET Fakturabelb = '1.5' WHERE ID = :id")
        .bind(":id", doc.id)
        .exec();
    const qint64 journal = count("SELECT count(*) FROM Bogtab");
    try {
        poster.postDocument(doc.id);
        ADD_FAILURE() << "posted";
    } catch (const PostingRefusal& r) {
        EXPECT_EQ(r.text, QStringLiteral("Fak.%1: ").arg(doc.number) +
                              dk(msg::PostLineAmountUnreadable).arg("1.5").arg(1));
    }
    EXPECT_EQ(count("SELECT count(*) FROM Bogtab"), journal);
    prompter.expect(QString(), QStringLiteral("Salgsfaktura %1: Linje 1, kolonne \"Nettobeløb\": "
                                              "\"1.5\" kan ikke læses som et tal.")
                                   .arg(doc.number));
    EXPECT_TRUE(invoices.edit(doc.id));
    prompter.verifyDone();
}

// What cannot be posted says why and writes nothing.
TEST_P(InvoicePostingTest, RefusesWhatCannotBePosted)
{
    const Document offer = save({DocumentKind::Offer, {{"1", "10,00"}}});
    const Document order = save({DocumentKind::Order, {{"1", "10,00"}}});
    const Document invoice = save({DocumentKind::SalesInvoice, {{"1", "10,00"}}});
    postYes(invoice.id);
    const qint64 journal = count("SELECT count(*) FROM Bogtab");
    const std::vector<std::pair<std::optional<qint64>, QString>> cases{
        {offer.id, "Omdan tilbuddet til faktura før bogføring."},
        {order.id, "Omdan ordren til faktura før bogføring."},
        {invoice.id, "Vælg en faktura der ikke er bogført."},
        {std::nullopt, "Der er intet at bogføre!"},
        {customer, "Der er intet at bogføre!"}, // the account row is no document
    };
    for (const auto& [id, text] : cases) {
        prompter.expect(QString(), text);
        EXPECT_FALSE(poster.post(id).posted);
        prompter.verifyDone();
    }
    // Answering No to the question writes nothing either.
    const Document other = save({DocumentKind::SalesInvoice, {{"1", "10,00"}}});
    prompter.expect(QString(), dk(msg::PostDocumentQuestion), Answer::No);
    EXPECT_FALSE(poster.post(other.id).posted);
    EXPECT_EQ(count("SELECT count(*) FROM Bogtab"), journal);
    // A document default account that is not in the chart leaves its lines nowhere.
    store::Sql(*conn, "UPDATE Kartotek SET Momskonto = '4711' WHERE ID = :id")
        .bind(":id", other.id)
        .exec();
    EXPECT_THROW(poster.postDocument(other.id), PostingRefusal);
    EXPECT_EQ(count("SELECT count(*) FROM Bogtab"), journal);
}

// A sale with Danish VAT to a customer with another EU country's VAT number is asked about
// first; without VAT, or to a Danish customer, it is not.
TEST_P(InvoicePostingTest, DanishVatToAnEuBusinessIsAskedAboutFirst)
{
    const auto setVatNumber = [&](const char* number, const char* country) {
        store::Sql(*conn, "UPDATE Kartotek SET \"Se-nummer\" = :n, Landhovedadresse = :c "
                          "WHERE ID = :id")
            .bind(":n", number)
            .bind(":c", country)
            .bind(":id", customer)
            .exec();
    };
    setVatNumber("811234567", "DE");
    const QString question =
        tr(caption::eusales::DanskMomsTilEuKunde, Language::DK).arg("Hansen ApS", "811234567");
    const Document withVat = save({DocumentKind::SalesInvoice, {{"1", "100,00"}}});
    const qint64 journal = count("SELECT count(*) FROM Bogtab");
    prompter.expect(QString(), question, Answer::No);
    EXPECT_FALSE(poster.post(withVat.id).posted);
    prompter.verifyDone();
    EXPECT_EQ(count("SELECT count(*) FROM Bogtab"), journal);
    prompter.expect(QString(), question, Answer::Yes);
    postYes(withVat.id);

    DocPlan noVat{DocumentKind::SalesInvoice, {{"1", "100,00"}}};
    noVat.vat = false;
    postYes(save(noVat).id);
    setVatNumber("DK12345678", "");
    postYes(save({DocumentKind::SalesInvoice, {{"1", "100,00"}}}).id);
}

// A failure anywhere inside the posting leaves no rows, no marks, the counters and the stock
// as they were.
TEST_P(InvoicePostingTest, FailureLeavesNothingBehind)
{
    addItem("K1", 10, 0);
    const Document doc =
        save({DocumentKind::SalesInvoice, {{"3", "10,00", "", "K1"}, {"1", "1,00", "", "K1"}}});
    // The second line's quantity is unreadable: the stock movement throws after the rows.
    store::Sql(*conn, "UPDATE Kartotek SET Antal = :a WHERE ID = :id")
        .bind(":a", "3\r\nx")
        .bind(":id", doc.id)
        .exec();
    const store::Counters::Values before = counters();
    const qint64 journal = count("SELECT count(*) FROM Bogtab");
    const auto nothingChanged = [&] {
        EXPECT_EQ(count("SELECT count(*) FROM Bogtab"), journal);
        EXPECT_EQ(counters().bogpostnr, before.bogpostnr);
        EXPECT_EQ(count("SELECT Bogfoert FROM Kartotek WHERE ID = :id", {{":id", doc.id}}), 0);
        EXPECT_EQ(count("SELECT COALESCE(Bogfoert, 0) FROM Kartotek WHERE ID = :id",
                        {{":id", doc.parentId}}),
                  0);
        EXPECT_EQ(inStock("K1"), Amount::fromCents(10 * 100));
    };

    poster.setStockMover(inventory::stockMover(*conn, session.numberFormat, session.language));
    prompter.expect(QString(), dk(msg::PostDocumentQuestion), Answer::Yes);
    prompter.expect(QString(),
                    dk(msg::PostFailed).arg(dk(msg::StockQuantityUnreadable).arg("x").arg(2)));
    EXPECT_FALSE(poster.post(doc.id).posted);
    prompter.verifyDone();
    nothingChanged();

    // The commit itself fails (a full disk): the same. A failing COMMIT is only made up on
    // SQLite so far.
    store::Sql(*conn, "UPDATE Kartotek SET Antal = '3' WHERE ID = :id").bind(":id", doc.id).exec();
    if (GetParam() == TestEngine::SQLite) {
        failCommits(*conn, 1);
        EXPECT_ANY_THROW(poster.postDocument(doc.id));
        nothingChanged();
    }

    // And then it goes through whole.
    postYes(doc.id);
    EXPECT_EQ(inStock("K1"), Amount::fromCents(7 * 100));
}

// Two workstations on one set: the second to post or pay a document the first has just
// posted or paid is refused inside its own transaction and writes nothing.
TEST_P(InvoicePostingTest, ASecondWorkstationPostsAndPaysNothingTwice)
{
    const Document doc = save({DocumentKind::SalesInvoice, {{"2", "10,00"}}});
    auto otherConn = store::setdb::open(folder);
    InvoicePoster other(*otherConn, folder, prompter, session);
    ASSERT_FALSE(other.refusal(doc.id)); // both see it unposted
    postYes(doc.id);
    const qint64 journal = count("SELECT count(*) FROM Bogtab");
    const store::Counters::Values before = counters();
    EXPECT_THROW(other.postDocument(doc.id), PostingRefusal);
    EXPECT_EQ(count("SELECT count(*) FROM Bogtab"), journal);
    EXPECT_EQ(counters().bogpostnr, before.bogpostnr);

    const QDate today(2026, 3, 20);
    PaymentRegistration mine(*conn, poster, prompter, session);
    PaymentRegistration theirs(*otherConn, other, prompter, session);
    qint64 voucher = 0;
    ASSERT_TRUE(mine.registerPayment(doc.id, today, voucher));
    const qint64 cashLines = count("SELECT count(*) FROM Kasse");
    EXPECT_FALSE(theirs.registerPayment(doc.id, today, voucher));
    EXPECT_EQ(count("SELECT count(*) FROM Kasse"), cashLines);
}

// Automatic stock control moves each line's quantity by the kind; unknown items and text
// lines move nothing.
TEST_P(InvoicePostingTest, StockFollowsThePostedKinds)
{
    addItem("K1", 10, 0);
    addItem("K2", 0, 0);
    poster.setStockMover(inventory::stockMover(*conn, session.numberFormat, session.language));
    using K = DocumentKind;
    struct Step {
        DocPlan doc;
        double k1, k1Bought, k2;
    };
    const std::vector<Step> steps{
        {{K::SalesInvoice, {{"3", "10,00", "", "K1"}, {"1", "5,00", "", "GONE"}, {"", "1,00"}}},
         7,
         0,
         0},
        {{K::CreditNote, {{"3", "10,00", "", "k1"}}}, 10, 0, 0}, // letter case aside
        {{K::PurchaseInvoice, {{"5", "4,00", "", "K1"}, {"2,5", "4,00", "", "K2"}}}, 15, 5, 2.5},
        {{K::PurchaseCreditNote, {{"2", "4,00", "", "K1"}}}, 13, 3, 2.5},
        // Two lines of one item move it twice; a negative quantity moves it back.
        {{K::SalesInvoice,
          {{"1", "10,00", "", "K1"}, {"1", "10,00", "", "K1"}, {"-4", "1,00", "", "K2"}}},
         11,
         3,
         6.5},
    };
    for (const Step& s : steps) {
        postYes(save(s.doc).id);
        EXPECT_EQ(inStock("K1"), Amount::fromDouble(s.k1));
        EXPECT_EQ(inStock("K1", "Nr6"), Amount::fromDouble(s.k1Bought));
        EXPECT_EQ(inStock("K2"), Amount::fromDouble(s.k2));
    }
}

// Paying a posted sales invoice marks it, writes the cash line and settles its open item by
// rows of its own on the payment's day: the collective account and the customer's row are
// credited against the payment clearing account, the posting's rows stay as they were. The
// cash line moves the amount from the clearing account to the bank.
TEST_P(InvoicePostingTest, PaymentSettlesTheOpenItemByRowsOfItsOwn)
{
    const Document doc = save({DocumentKind::SalesInvoice, {{"1", "1000,00"}}});
    const QString infonr = QStringLiteral("Fak.") + QString::number(doc.number);
    const qint64 customerNo = accountNumber(customer);
    const store::Counters::Values before = counters();
    PaymentRegistration payment(*conn, poster, prompter, session);
    EXPECT_EQ(
        count("SELECT count(*) FROM Finans WHERE Kontonavn = :n", {{":n", kPaymentClearingName}}),
        0);

    // Not posted yet: posted first on the way.
    prompter.expect(QString(), dk(msg::PayPostFirstQuestion), Answer::Yes);
    prompter.expect(QString(), dk(msg::PostDocumentQuestion), Answer::Yes);
    prompter.expect(QString(), dk(msg::PayPostedContinues));
    prompter.expect(QString(), dk(msg::PayMarkQuestion), Answer::Yes);
    prompter.expect(QString(),
                    QStringLiteral("Overført som bilag nr.: %1").arg(before.bilagsnrauto));
    prompter.expect(QString(), dk(msg::PayPostCashQuestion), Answer::No);
    const QDate payday(2026, 4, 2);
    const PaymentRegistration::Outcome out = payment.pay(doc.id, payday);
    prompter.verifyDone();
    ASSERT_TRUE(out.paid);
    EXPECT_TRUE(out.postedFirst);
    EXPECT_EQ(count("SELECT B1 FROM Kartotek WHERE ID = :id", {{":id", doc.id}}), 1);

    // The clearing account was made beside the debtors, as a balance account.
    const qint64 clearing = count("SELECT Kontonummer FROM Finans WHERE Kontonavn = :n",
                                  {{":n", kPaymentClearingName}});
    EXPECT_EQ(clearing, 5601);
    EXPECT_EQ(scalar("SELECT Type FROM Finans WHERE Kontonummer = 5601").toString(), "Status");

    // The posting's four rows and the settlement's three, each with its own date.
    QStringList got;
    for (const Row& r : rows(infonr))
        got << QStringLiteral("%1 %2 %3 %4")
                   .arg(r.account == customerNo ? QStringLiteral("C") : QString::number(r.account))
                   .arg(r.debit ? "D" : "K")
                   .arg(formatAmount(r.amount, NumberFormat::DK, false))
                   .arg(r.postingNo == count("SELECT Posteringsnr FROM Kartotek WHERE ID = :id",
                                             {{":id", doc.id}}));
    EXPECT_EQ(got, (QStringList{"5600 D 1250,00 1", "C D 1250,00 1", "6910 K 250,00 1",
                                "1100 K 1000,00 1", "5600 K 1250,00 1", "C K 1250,00 1",
                                "5601 D 1250,00 1"}));
    EXPECT_EQ(count("SELECT count(*) FROM Bogtab WHERE Infonr = :i AND Bdato = :d",
                    {{":i", infonr}, {":d", payday.toString(Qt::ISODate)}}),
              3);
    EXPECT_EQ(count("SELECT count(*) FROM Bogtab WHERE Infonr = :i AND Bdato = :d",
                    {{":i", infonr}, {":d", today.toString(Qt::ISODate)}}),
              4);
    EXPECT_EQ(count("SELECT count(DISTINCT Bogpostnr) FROM Bogtab WHERE Infonr = :i AND Bdato "
                    "= :d",
                    {{":i", infonr}, {":d", payday.toString(Qt::ISODate)}}),
              1);
    // The customer's header row follows its rows: nothing owed.
    EXPECT_DOUBLE_EQ(scalar("SELECT Bsaldo FROM Bogtab WHERE Kontonummer = :nr AND Art = 'Oskr'",
                            {{":nr", customerNo}})
                         .toDouble(),
                     0.0);

    const std::optional<cash::CashLine> line = cash::loadLine(*conn, out.cashLineId);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->voucher, QString::number(before.bilagsnrauto));
    EXPECT_EQ(line->kind, cash::Kind::Income);
    EXPECT_EQ(line->toNo, 5720);
    EXPECT_EQ(line->fromNo, clearing);
    EXPECT_EQ(line->fromName, kPaymentClearingName);
    EXPECT_EQ(line->gross, Amount::fromCents(1250 * 100));
    EXPECT_EQ(line->text, QStringLiteral("Faktura nr.: %1").arg(doc.number));
    EXPECT_EQ(line->date, payday);
    const store::Counters::Values after = counters();
    EXPECT_EQ(after.bilagsnrauto, before.bilagsnrauto + 1);
    EXPECT_EQ(line->postingNo, after.sidstePosteringsnr);
    EXPECT_EQ(line->toUnique, before.kasseTilFraUnikNr + 1);
    EXPECT_EQ(after.kasseTilFraUnikNr, before.kasseTilFraUnikNr + 2);

    // Paid once only.
    prompter.expect(QString(), dk(msg::PayAlreadyPaid));
    EXPECT_FALSE(payment.pay(doc.id, today).paid);
    prompter.verifyDone();

    // A purchase invoice, its cash line posted at once: money out from the bank.
    const Document bill = save({DocumentKind::PurchaseInvoice, {{"1", "100,00"}}});
    postYes(bill.id);
    const qint64 voucher = counters().bilagsnrauto;
    prompter.expect(QString(), dk(msg::PayMarkQuestion), Answer::Yes);
    prompter.expect(QString(), QStringLiteral("Overført som bilag nr.: %1").arg(voucher));
    prompter.expect(QString(), dk(msg::PayPostCashQuestion), Answer::Yes);
    const PaymentRegistration::Outcome paid = payment.pay(bill.id, today);
    prompter.verifyDone();
    EXPECT_TRUE(paid.cashPosted);
    EXPECT_EQ(paid.label, "Bogført som bilag nr.:");
    EXPECT_FALSE(cash::loadLine(*conn, paid.cashLineId));
    QStringList cash;
    for (const Row& r : rows(QStringLiteral("Bil.%1").arg(voucher)))
        cash << QStringLiteral("%1 %2 %3")
                    .arg(r.account)
                    .arg(r.debit ? "D" : "K")
                    .arg(formatAmount(r.amount, NumberFormat::DK, false));
    EXPECT_EQ(cash, (QStringList{"5601 D 125,00", "5720 K 125,00"}));
    const QString billInfo = QStringLiteral("KFak.%1").arg(bill.number);
    EXPECT_EQ(count("SELECT count(*) FROM Bogtab WHERE Kontonummer = 6800 AND Infonr = :i",
                    {{":i", billInfo}}),
              2);
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(COALESCE(Bkredit, 0) - COALESCE(Bdebet, 0)) FROM Bogtab "
                            "WHERE Kontonummer = 6800 AND Infonr = :i",
                            {{":i", billInfo}})
                         .toDouble(),
                     0.0);
    // The clearing account holds the sale's payment until its cash line is posted.
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(COALESCE(Bdebet, 0) - COALESCE(Bkredit, 0)) FROM Bogtab "
                            "WHERE Kontonummer = 5601")
                         .toDouble(),
                     1250.0);

    // Offers are no invoices.
    const Document offer = save({DocumentKind::Offer, {{"1", "10,00"}}});
    prompter.expect(QString(), dk(msg::PayInvoicesOnly));
    EXPECT_FALSE(payment.pay(offer.id, today).paid);
}

// "Balancekontrol, skal give 0" after every step of invoice, posting, payment and cash posting,
// month by month; the payment in December leaves November's figures as they were, and the
// debtors hold exactly the open items.
TEST_P(InvoicePostingTest, EveryMonthBalancesAtEveryStepAndClosedMonthsKeepTheirFigures)
{
    struct Figures {
        std::map<qint64, double> balances; // header rows' Bsaldo after "Beregn"
    };
    const auto compute = [&](int month) {
        const QDate from(2026, month, 1);
        ledger::PeriodCalculation(*conn, NumberFormat::DK).run(from, from.addMonths(1).addDays(-1));
        Figures f;
        store::Sql q(*conn, "SELECT Kontonummer, COALESCE(Bsaldo, 0) FROM Bogtab WHERE Art = "
                            "'Oskr' AND Kontonummer < 80000");
        q.exec();
        while (q.next())
            f.balances[q.value(0).toLongLong()] = q.value(1).toDouble();
        return f;
    };
    const auto everyMonthBalances = [&](const char* step) {
        SCOPED_TRACE(step);
        for (int month = 1; month <= 12; ++month)
            EXPECT_NEAR(compute(month).balances[7300], 0.0, 0.001) << "month " << month;
        // And the year: the debtors hold what is still owed.
        ledger::PeriodCalculation(*conn, NumberFormat::DK).run({2026, 1, 1}, {2026, 12, 31});
        EXPECT_NEAR(scalar("SELECT Bsaldo FROM Bogtab WHERE Kontonummer = 7300 AND Art = 'Oskr'")
                        .toDouble(),
                    0.0, 0.001);
    };
    // An account the chart did not have before (the clearing account) counts as 0 before.
    const auto sameFigures = [](const Figures& now, const Figures& then) {
        for (const auto& [account, balance] : now.balances) {
            const auto was = then.balances.find(account);
            EXPECT_NEAR(balance, was == then.balances.end() ? 0.0 : was->second, 0.001)
                << "account " << account;
        }
        EXPECT_GE(now.balances.size(), then.balances.size());
    };
    const auto debtors = [&] {
        return scalar("SELECT SUM(COALESCE(Bdebet, 0) - COALESCE(Bkredit, 0)) FROM Bogtab WHERE "
                      "Kontonummer = 5600 AND COALESCE(Art, '') = ''")
            .toDouble();
    };

    const Document doc = save({DocumentKind::SalesInvoice, {{"1", "1000,00"}}}, {2026, 11, 20});
    everyMonthBalances("saved");
    postYes(doc.id);
    everyMonthBalances("posted");
    EXPECT_DOUBLE_EQ(debtors(), 1250.0);
    const Figures november = compute(11);

    PaymentRegistration payment(*conn, poster, prompter, session);
    prompter.expect(QString(), dk(msg::PayMarkQuestion), Answer::Yes);
    prompter.expect(QString(),
                    QStringLiteral("Overført som bilag nr.: %1").arg(counters().bilagsnrauto));
    prompter.expect(QString(), dk(msg::PayPostCashQuestion), Answer::No);
    const PaymentRegistration::Outcome paid = payment.pay(doc.id, QDate(2026, 12, 3));
    prompter.verifyDone();
    ASSERT_TRUE(paid.paid);
    everyMonthBalances("paid");
    EXPECT_DOUBLE_EQ(debtors(), 0.0);
    sameFigures(compute(11), november);

    const std::optional<cash::CashLine> line = cash::loadLine(*conn, paid.cashLineId);
    ASSERT_TRUE(line);
    cash::CashPoster cashPoster(*conn, cash::PostingSetup::read(*conn, session.netto),
                                session.numberFormat, prompter, session.language);
    ASSERT_TRUE(cashPoster.postLine(*line));
    everyMonthBalances("cash line posted");
    sameFigures(compute(11), november);
    const Figures december = compute(12);
    EXPECT_DOUBLE_EQ(std::abs(december.balances.at(5720)), 1250.0);
    EXPECT_DOUBLE_EQ(december.balances.at(5601), 0.0);
}

// A document marked paid before it is posted is settled by its posting; the marks of "Betalt
// OK" and "Betalt N-OK" move the open item of a posted document by new rows. A set paid by the
// older program, whose collective row was deleted, reads as settled.
TEST_P(InvoicePostingTest, TheOpenItemFollowsThePaidMark)
{
    const auto open = [&](const Document& d) {
        return scalar("SELECT SUM(COALESCE(Bdebet, 0) - COALESCE(Bkredit, 0)) FROM Bogtab WHERE "
                      "Kontonummer = 5600 AND Infonr = :i",
                      {{":i", QStringLiteral("Fak.%1").arg(d.number)}})
            .toDouble();
    };
    const auto journal = [&] { return count("SELECT count(*) FROM Bogtab"); };
    PaymentRegistration payment(*conn, poster, prompter, session);

    // Marked paid, then posted: settled at once, on the document's day.
    const Document marked = save({DocumentKind::SalesInvoice, {{"1", "100,00"}}});
    ASSERT_TRUE(poster.setPaidMark(marked.id, true, today));
    EXPECT_EQ(open(marked), 0.0);
    postYes(marked.id);
    EXPECT_DOUBLE_EQ(open(marked), 0.0);
    EXPECT_EQ(count("SELECT count(*) FROM Bogtab WHERE Infonr = :i",
                    {{":i", QStringLiteral("Fak.%1").arg(marked.number)}}),
              7);
    prompter.expect(QString(), dk(msg::PayAlreadyPaid));
    EXPECT_FALSE(payment.pay(marked.id, today).paid);
    prompter.verifyDone();

    // "Betalt N-OK" opens it again, "Betalt OK" settles it again, each by new rows.
    qint64 rowsBefore = journal();
    ASSERT_TRUE(poster.setPaidMark(marked.id, false, today));
    EXPECT_DOUBLE_EQ(open(marked), 125.0);
    EXPECT_EQ(journal(), rowsBefore + 3);
    ASSERT_TRUE(poster.setPaidMark(marked.id, false, today)); // already unpaid: nothing
    EXPECT_EQ(journal(), rowsBefore + 3);
    ASSERT_TRUE(poster.setPaidMark(marked.id, true, today));
    EXPECT_DOUBLE_EQ(open(marked), 0.0);
    EXPECT_EQ(journal(), rowsBefore + 6);

    // Paid through the cash journal before it was posted: the cash line moves the money from
    // the clearing account, the posting later settles the item against it.
    const Document early = save({DocumentKind::SalesInvoice, {{"2", "100,00"}}});
    prompter.expect(QString(), dk(msg::PayPostFirstQuestion), Answer::No);
    prompter.expect(QString(), dk(msg::PayMarkQuestion), Answer::Yes);
    prompter.expect(QString(),
                    QStringLiteral("Overført som bilag nr.: %1").arg(counters().bilagsnrauto));
    prompter.expect(QString(), dk(msg::PayPostCashQuestion), Answer::Yes);
    ASSERT_TRUE(payment.pay(early.id, today).cashPosted);
    prompter.verifyDone();
    EXPECT_EQ(open(early), 0.0);
    postYes(early.id);
    EXPECT_DOUBLE_EQ(open(early), 0.0);
    const qint64 clearing = count("SELECT Kontonummer FROM Finans WHERE Kontonavn = :n",
                                  {{":n", kPaymentClearingName}});
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(COALESCE(Bdebet, 0) - COALESCE(Bkredit, 0)) FROM Bogtab "
                            "WHERE Kontonummer = :nr",
                            {{":nr", clearing}})
                         .toDouble(),
                     125.0); // the marked invoice's payment, not yet in the cash journal

    // Paid by the older program: the paid mark set and the collective row deleted.
    const Document old = save({DocumentKind::SalesInvoice, {{"1", "40,00"}}});
    postYes(old.id);
    store::Sql(*conn, "UPDATE Kartotek SET B1 = 1 WHERE ID = :id").bind(":id", old.id).exec();
    store::Sql(*conn, "DELETE FROM Bogtab WHERE Kontonummer = 5600 AND Infonr = :i")
        .bind(":i", QStringLiteral("Fak.%1").arg(old.number))
        .exec();
    rowsBefore = journal();
    ASSERT_TRUE(poster.setPaidMark(old.id, true, today));
    EXPECT_EQ(journal(), rowsBefore);
    ASSERT_TRUE(poster.setPaidMark(old.id, false, today));
    EXPECT_DOUBLE_EQ(open(old), 50.0);
}

// A statement that fails anywhere inside posting a document, paying it, posting its cash line
// or changing its paid mark leaves the set exactly as it was; the same action then goes through.
TEST_P(InvoicePostingTest, AFailingStatementAnywhereLeavesTheSetAsItWas)
{
    if (GetParam() == TestEngine::PostgreSQL)
        GTEST_SKIP() << "a failing statement is only made up on SQLite so far";
    const auto everyStatement = [&](const char* what, const std::function<bool()>& action) {
        SCOPED_TRACE(what);
        EXPECT_GT(failEveryStatement(*conn, folder, action), 2);
    };

    addItem("K1", 10, 0);
    poster.setStockMover(inventory::stockMover(*conn, session.numberFormat, session.language));
    const Document sale = save({DocumentKind::SalesInvoice, {{"2", "10,00", "", "K1"}}, "5,00"});
    everyStatement("posting", [&] { return !poster.postDocument(sale.id).empty(); });

    PaymentRegistration payment(*conn, poster, prompter, session);
    qint64 voucher = 0;
    std::optional<qint64> lineId;
    everyStatement("payment, making the clearing account", [&] {
        lineId = payment.registerPayment(sale.id, today, voucher);
        return lineId.has_value();
    });

    cash::CashPoster cashPoster(*conn, cash::PostingSetup::read(*conn, session.netto),
                                session.numberFormat, prompter, session.language);
    everyStatement("cash posting", [&] {
        const std::optional<cash::CashLine> line = cash::loadLine(*conn, *lineId);
        return line && cashPoster.postLine(*line).has_value();
    });

    everyStatement("paid mark taken back",
                   [&] { return poster.setPaidMark(sale.id, false, today); });

    // Marked paid before it is posted: the posting settles it.
    const Document early = save({DocumentKind::PurchaseInvoice, {{"1", "80,00"}}});
    ASSERT_TRUE(poster.setPaidMark(early.id, true, today));
    everyStatement("posting a paid document",
                   [&] { return !poster.postDocument(early.id).empty(); });
    EXPECT_EQ(count("SELECT count(*) FROM Bogtab WHERE Infonr = :i",
                    {{":i", QStringLiteral("KFak.%1").arg(early.number)}}),
              7);
}

// An offer converted to an invoice: kept, it stays as it was beside a new invoice with the
// same lines; not kept, the row itself becomes the invoice. Either way the save draws the
// invoice number and a posting sequence number.
TEST_P(InvoicePostingTest, ConvertsOffersKeepingThemOrNot)
{
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        const Document offer = save({DocumentKind::Offer, {{"2", "50,00"}, {"1", "7,00"}}});
        const store::Counters::Values before = counters();
        const QString caption = dk(msg::ConvertToInvoiceCaption);
        prompter.expect(caption, dk(msg::ConvertKeepOffer), keep ? Answer::Yes : Answer::No);
        if (keep)
            prompter.expect(QString(), dk(msg::ConvertAddChanges));
        std::optional<Draft> d = startConversion(invoices, Conversion::OfferToInvoice, offer.id,
                                                 today.addDays(3), prompter, Language::DK);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->doc.number, before.sidsteSalgsFakNr + 1);
        EXPECT_EQ(d->doc.date, today.addDays(3));
        ASSERT_EQ(invoices.save(*d, today).status, SaveStatus::Saved);
        prompter.verifyDone();

        const store::Counters::Values after = counters();
        EXPECT_EQ(after.sidsteSalgsFakNr, before.sidsteSalgsFakNr + 1);
        EXPECT_EQ(after.sidstePosteringsnr, before.sidstePosteringsnr + 1);
        const std::optional<Document> invoice = invoices.documents().load(d->doc.id);
        ASSERT_TRUE(invoice);
        EXPECT_EQ(invoice->kind, DocumentKind::SalesInvoice);
        EXPECT_EQ(invoice->number, after.sidsteSalgsFakNr);
        EXPECT_EQ(invoice->lines[0].amount, "100,00");
        EXPECT_EQ(invoice->totalText, offer.totalText);
        EXPECT_EQ(count("SELECT Posteringsnr FROM Kartotek WHERE ID = :id", {{":id", d->doc.id}}),
                  after.sidstePosteringsnr);
        const std::optional<Document> source = invoices.documents().load(offer.id);
        ASSERT_TRUE(source);
        EXPECT_EQ(keep, d->doc.id != offer.id);
        EXPECT_EQ(source->kind, keep ? DocumentKind::Offer : DocumentKind::SalesInvoice);
        if (keep) {
            EXPECT_EQ(source->number, offer.number);
            EXPECT_EQ(source->totalText, offer.totalText);
        }
    }
    // Only an offer converts as an offer.
    const Document invoice = save({DocumentKind::SalesInvoice, {{"1", "10,00"}}});
    prompter.expect(QString(), dk(msg::ConvertChooseOfferForInvoice));
    EXPECT_FALSE(startConversion(invoices, Conversion::OfferToInvoice, invoice.id, today, prompter,
                                 Language::DK));
    prompter.expect(QString(), dk(msg::ConvertChooseOrderForInvoice));
    EXPECT_FALSE(startConversion(invoices, Conversion::OrderToInvoice, invoice.id, today, prompter,
                                 Language::DK));
}

// An order converted to an invoice keeps its date when the user says so; an offer converted
// to an order takes the order file's number and moves the file on.
TEST_P(InvoicePostingTest, ConvertsOrdersAndOffersToOrders)
{
    const Document order = save({DocumentKind::Order, {{"1", "10,00"}}});
    prompter.expect(dk(msg::ConvertToInvoiceCaption), dk(msg::ConvertKeepOrder), Answer::No);
    prompter.expect(dk(msg::ConvertToInvoiceCaption), dk(msg::ConvertDateToday), Answer::No);
    prompter.expect(QString(), dk(msg::ConvertAddChanges));
    std::optional<Draft> d = startConversion(invoices, Conversion::OrderToInvoice, order.id,
                                             today.addDays(9), prompter, Language::DK);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->doc.date, today);
    ASSERT_EQ(invoices.save(*d, today).status, SaveStatus::Saved);
    EXPECT_EQ(invoices.documents().load(order.id)->kind, DocumentKind::SalesInvoice);

    const Document offer = save({DocumentKind::Offer, {{"1", "10,00"}}});
    const qint64 sequence = counters().sidstePosteringsnr;
    const qint64 orderNumber = Numbering(*conn, folder).counterStart(DocumentKind::Order);
    prompter.expect(dk(msg::ConvertToOrderCaption), dk(msg::ConvertKeepOffer), Answer::No);
    d = startConversion(invoices, Conversion::OfferToOrder, offer.id, today, prompter,
                        Language::DK);
    ASSERT_TRUE(d);
    ASSERT_EQ(invoices.save(*d, today).status, SaveStatus::Saved);
    prompter.verifyDone();
    const std::optional<Document> converted = invoices.documents().load(offer.id);
    EXPECT_EQ(converted->kind, DocumentKind::Order);
    EXPECT_EQ(converted->number, orderNumber);
    EXPECT_EQ(Numbering(*conn, folder).counterStart(DocumentKind::Order), orderNumber + 1);
    EXPECT_EQ(counters().sidstePosteringsnr, sequence + 1);
}

} // namespace
