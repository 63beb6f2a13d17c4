/*
 * Tests the posting of cash journal lines into the books, on SQLite and on PostgreSQL. A table of
 * scenarios, crossed with both engines, puts one line (and sometimes a second leg) through
 * CashPoster's single-line calls and compares the journal rows written, the posting-number counter
 * and the voucher's balance. A second fixture drives whole runs through post() and postVatOnly(),
 * with scripted or listening prompters standing in for the user's answers. Those tests cover the
 * question asked before writing, the checks that refuse a run before anything is written, and
 * failures inside a line's transaction. They also cover changes made by another connection between
 * question and writing, and several stations posting the same journal at once. Every fixture
 * starts the posting-number counter at 50, so the first row written is number 51.
 */
#include "cash/CashPosting.h"
#include "core/MessageCatalog.h"
#include "store/Counters.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/FailingCommit.h"
#include "tests/support/ListeningPrompter.h"
#include "tests/support/ScriptedPrompter.h"

#include <gtest/gtest.h>
#include <latch>
#include <thread>

using namespace kolbrix;
using namespace kolbrix::cash;
using namespace kolbrix::testing;

namespace
{

using B = CashBooks;
const QString kYes = QString();

// Renders a catalog message in Danish, the language every poster here is built with, so expected
// prompts compare as the exact text shown.
QString dk(const MessageText& m)
{
    return tr(m, Language::DK);
}

// The other leg of a multi-leg voucher: a transfer of the same amount, posted after the line.
struct OtherLeg {
    // Account numbers of the second leg; 0 leaves that side without an account, as the multi-leg
    // scenario's from-account does.
    qint64 to, from;
    // Side choices for the second leg, in the same Danish words the line's own side fields take.
    const char* toSide;
    const char* fromSide;
};

// One posting scenario: a line, the calculation method, and the journal rows it must give.
struct Scenario {
    // Used as the test name suffix and by PrintTo, so it must be unique and a valid identifier.
    const char* name;
    // True reads the posting setup in net mode, false in gross mode; the same line gives different
    // amount columns in each.
    bool netto;
    Kind kind;
    qint64 to, from;
    // Amounts are Danish-formatted text, as typed on a line: "1.000,00" is one thousand.
    const char* gross;
    const char* net;
    const char* vat;
    // "Ja" marks the to-account as VAT-free, "Nej" as not; an empty value leaves the flag to the
    // fixture's line builder.
    const char* vatFree;
    const char* toSide;
    const char* fromSide;
    bool vatFirst; // "Kun moms" on the line, then "Bogf&ør"
    // Each string is one row as books.journal() renders it, in the order it returns them.
    std::vector<const char*> rows;
    // When set, a second transfer line on the same voucher is posted after the scenario's line,
    // and its rows join the expected list.
    std::optional<OtherLeg> otherLeg = std::nullopt;
};

// Columns: account, amount column with its text twin, net columns (nD, nK), Div3 (net on the
// to-row), Nr (net on the from-row), #Bogpostnr (the counter starts at 50), P Posteringsnr,
// S: Sag. Holding accounts: bank 5720 (first), giro 5730, cash 5710.
const Scenario kScenarios[] = {
    {"NettoExpenseFromBankToCostWithVat",
     true,
     Kind::Expense,
     B::Adverts,
     B::Bank,
     "125,00",
     "100,00",
     "25,00",
     "Nej",
     "",
     "",
     false,
     {"6920 Bdebet 25,00 nD 25,00 #51", "1410 Bdebet 100,00 nD 100,00 Div3 100,00 #52 P7 S:Projekt",
      "5720 Bkredit 125,00 nK 125,00 Nr 100,00 #53 P7"}},
    {"BruttoExpenseFromBankToCostWithVat",
     false,
     Kind::Expense,
     B::Adverts,
     B::Bank,
     "125,00",
     "100,00",
     "25,00",
     "Nej",
     "",
     "",
     false,
     {"6920 Bdebet 25,00 nD 25,00 #51", "1410 Bdebet 125,00 nD 100,00 Div3 100,00 #52 P7 S:Projekt",
      "5720 Bdebet 125,00 nK 125,00 Nr 100,00 #53 P7"}},
    {"NettoIncomeIntoBankFromRevenue",
     true,
     Kind::Income,
     B::Bank,
     B::Sales,
     "125,00",
     "100,00",
     "25,00",
     "Nej",
     "",
     "",
     false,
     {"6910 Bkredit 25,00 nK 25,00 #51", "5720 Bdebet 125,00 nD 125,00 Div3 100,00 #52 P7",
      "1100 Bkredit 100,00 nK 100,00 Nr 100,00 #53 P7 S:Projekt"}},
    {"BruttoIncomeIntoBankFromRevenue",
     false,
     Kind::Income,
     B::Bank,
     B::Sales,
     "125,00",
     "100,00",
     "25,00",
     "Nej",
     "",
     "",
     false,
     {"6910 Bkredit 25,00 nK 25,00 #51", "5720 Bkredit 125,00 nD 125,00 Div3 100,00 #52 P7",
      "1100 Bkredit 125,00 nK 100,00 Nr 100,00 #53 P7 S:Projekt"}},
    {"VatPaymentToSettlementHasNoVatRow",
     true,
     Kind::Expense,
     B::Settlement,
     B::Bank,
     "1.000,00",
     "1.000,00",
     "0,00",
     "Nej",
     "",
     "",
     false,
     {"6940 Bdebet 1.000,00 nD 1.000,00 Div3 1.000,00 #51 P7 S:Projekt",
      "5720 Bkredit 1.000,00 nK 1.000,00 Nr 1.000,00 #52 P7"}},
    {"VatRefundFromSettlementHasNoVatRow",
     true,
     Kind::Income,
     B::Bank,
     B::Settlement,
     "500,00",
     "500,00",
     "0,00",
     "Nej",
     "",
     "",
     false,
     {"5720 Bdebet 500,00 nD 500,00 Div3 500,00 #51 P7",
      "6940 Bkredit 500,00 nK 500,00 Nr 500,00 #52 P7 S:Projekt"}},
    {"VatFreeAccountPostsGrossWithoutVatRow",
     true,
     Kind::Expense,
     B::Meals,
     B::Bank,
     "125,00",
     "125,00",
     "0,00",
     "Ja",
     "",
     "",
     false,
     {"1430 Bdebet 125,00 nD 125,00 Div3 125,00 #51 P7 S:Projekt",
      "5720 Bkredit 125,00 nK 125,00 Nr 125,00 #52 P7"}},
    {"BruttoVatFreeExpenseKeepsNetOfHoldingInCredit",
     false,
     Kind::Expense,
     B::Meals,
     B::Bank,
     "125,00",
     "125,00",
     "0,00",
     "Ja",
     "",
     "",
     false,
     {"1430 Bdebet 125,00 nD 125,00 Div3 125,00 #51 P7 S:Projekt",
      "5720 Bdebet 125,00 nK 125,00 Nr 125,00 #52 P7"}},
    {"TransferWithoutToSideWritesOnlyTheFromRow",
     true,
     Kind::Transfer,
     B::Giro,
     B::Bank,
     "500,00",
     "500,00",
     "0,00",
     "",
     "Ingen modkonto",
     "Kredit",
     false,
     {"5720 Bkredit 500,00 nK 500,00 Nr 500,00 #52 P7",
      "5730 Bdebet 500,00 nD 500,00 Div3 500,00 #53 P7"},
     OtherLeg{B::Giro, 0, "Debet", "Ingen modkonto"}},
    {"TransferWithoutSideChoicesMovesFromCreditToDebit",
     true,
     Kind::Transfer,
     B::Giro,
     B::Bank,
     "500,00",
     "500,00",
     "0,00",
     "",
     "",
     "",
     false,
     {"5730 Bdebet 500,00 nD 500,00 Div3 500,00 #51 P7",
      "5720 Bkredit 500,00 nK 500,00 Nr 500,00 #52 P7"}},
    {"MultiLegDebitLegWritesOnlyTheToRow",
     false,
     Kind::Transfer,
     B::Equity,
     0,
     "300,00",
     "300,00",
     "0,00",
     "",
     "Debet",
     "Ingen modkonto",
     false,
     {"6110 Bdebet 300,00 nD 300,00 Div3 300,00 #51 P7 S:Projekt",
      "5720 Bkredit 300,00 nK 300,00 Nr 300,00 #54 P7"},
     OtherLeg{0, B::Bank, "Ingen modkonto", "Kredit"}},
    {"RefundToCustomerIsNegativeCreditOnTheCustomer",
     true,
     Kind::RefundToCustomer,
     B::Customer,
     B::Bank,
     "100,00",
     "80,00",
     "20,00",
     "",
     "",
     "",
     false,
     {"100001 Bkredit -100,00 Div3 80,00 #51 P7 S:Projekt", "5720 Bkredit 100,00 Nr 80,00 #52 P7"}},
    // The mirror of a refund to a customer: the supplier's balance goes down by what came
    // back, the purchase VAT with it.
    {"RefundFromSupplierIsANegativeDebitOnTheSupplier",
     true,
     Kind::RefundFromSupplier,
     B::Bank,
     B::Supplier,
     "100,00",
     "80,00",
     "20,00",
     "",
     "",
     "",
     false,
     {"6920 Bdebet -20,00 nD -20,00 #51", "5720 Bdebet 100,00 Div3 80,00 #52 P7",
      "80001 Bdebet -80,00 Nr 80,00 #53 P7 S:Projekt"}},
    {"RefundFromSupplierVatAloneThenPosted",
     false,
     Kind::RefundFromSupplier,
     B::Bank,
     B::Supplier,
     "100,00",
     "80,00",
     "20,00",
     "",
     "",
     "",
     true,
     {"6920 Bdebet -20,00 nD -20,00 #51", "5720 Bdebet 100,00 Div3 80,00 #54 P7",
      "80001 Bdebet -80,00 Nr 80,00 #55 P7 S:Projekt"}},
    {"CustomerPaymentHasNoVatRowAndCreditsGross",
     true,
     Kind::Income,
     B::Bank,
     B::Customer,
     "125,00",
     "100,00",
     "25,00",
     "",
     "",
     "",
     false,
     {"5720 Bdebet 125,00 nD 125,00 Div3 100,00 #51 P7",
      "100001 Bkredit 125,00 nK 100,00 Nr 100,00 #52 P7 S:Projekt"}},
    {"OtherAccountExpenseCreditsTheFromAccount",
     true,
     Kind::Expense,
     B::Adverts,
     B::Equity,
     "125,00",
     "100,00",
     "25,00",
     "Nej",
     "Debet",
     "Kredit",
     false,
     {"6920 Bdebet 25,00 nD 25,00 #51", "1410 Bdebet 100,00 nD 100,00 Div3 100,00 #52 P7 S:Projekt",
      "6110 Bkredit 125,00 nK 100,00 Nr 100,00 #53 P7 S:Projekt"}},
    {"OtherAccountIncomeDebitsTheToAccount",
     true,
     Kind::Income,
     B::Equity,
     B::Sales,
     "125,00",
     "100,00",
     "25,00",
     "Nej",
     "Debet",
     "Kredit",
     false,
     {"6910 Bkredit 25,00 nK 25,00 #51",
      "6110 Bdebet 125,00 nD 125,00 Div3 100,00 #52 P7 S:Projekt",
      "1100 Bkredit 100,00 nK 100,00 Nr 100,00 #53 P7 S:Projekt"}},
    {"LineWithVatPostedAloneWritesNoSecondVatRow",
     true,
     Kind::Expense,
     B::Adverts,
     B::Bank,
     "125,00",
     "100,00",
     "25,00",
     "Nej",
     "",
     "",
     true,
     {"6920 Bdebet 25,00 nD 25,00 #51", "1410 Bdebet 100,00 nD 100,00 Div3 100,00 #54 P7 S:Projekt",
      "5720 Bkredit 125,00 nK 125,00 Nr 100,00 #55 P7"}},
    {"IncomeWithVatPostedAloneWritesNoSecondVatRow",
     true,
     Kind::Income,
     B::Bank,
     B::Sales,
     "125,00",
     "100,00",
     "25,00",
     "Nej",
     "",
     "",
     true,
     {"6910 Bkredit 25,00 nK 25,00 #51", "5720 Bdebet 125,00 nD 125,00 Div3 100,00 #54 P7",
      "1100 Bkredit 100,00 nK 100,00 Nr 100,00 #55 P7 S:Projekt"}},
    // An amount that does not divide evenly: the parts are the cents of the split.
    {"NettoExpenseOfAnOddAmount",
     true,
     Kind::Expense,
     B::Adverts,
     B::Bank,
     "12,34",
     "9,87",
     "2,47",
     "Nej",
     "",
     "",
     false,
     {"6920 Bdebet 2,47 nD 2,47 #51", "1410 Bdebet 9,87 nD 9,87 Div3 9,87 #52 P7 S:Projekt",
      "5720 Bkredit 12,34 nK 12,34 Nr 9,87 #53 P7"}},
};

// Lets googletest print a scenario by its name in failure messages instead of dumping its raw
// bytes.
void PrintTo(const Scenario& s, std::ostream* os)
{
    *os << s.name;
}

class PostingScenario : public ::testing::TestWithParam<std::tuple<Scenario, TestEngine>>
{
protected:
    // Runs the engine check for the instance's engine before the test body opens any books.
    void SetUp() override { KOLBRIX_SKIP_WITHOUT_SERVER(std::get<1>(GetParam())); }
};

TEST_P(PostingScenario, WritesTheRowsOfTheTables)
{
    const Scenario& s = std::get<0>(GetParam());
    // A fresh set of books per instance, so row numbers and counters start from the same state
    // every time.
    CashBooks books(std::get<1>(GetParam()));
    CashLine l = books.line(s.kind, s.to, s.from, s.gross, s.net, s.vat, s.vatFree);
    l.toSide = QString::fromUtf8(s.toSide);
    l.fromSide = QString::fromUtf8(s.fromSide);
    // The poster works on stored lines, so the line is inserted first and takes the id the store
    // gives it.
    l.id = insertLine(*books.conn, l);

    // No prompts are scripted: postLine and postVatOnlyLine are called directly, outside the
    // run-level question that post() asks.
    ScriptedPrompter prompter;
    // The netto flag picks the calculation method when the setup is read; the poster keeps that
    // setup for every line it posts.
    CashPoster poster(*books.conn, PostingSetup::read(*books.conn, s.netto), NumberFormat::DK,
                      prompter, Language::DK);
    qint64 numbersUsed = 0;
    if (s.vatFirst) {
        const std::optional<PostedLine> vat = poster.postVatOnlyLine(l);
        ASSERT_TRUE(vat);
        // The VAT-only step uses two more numbers than the rows it writes: one VAT row #51 leaves
        // the counter at 53, so the line's rows start at #54.
        numbersUsed += qint64(vat->rows.size()) + 2;
        // Reloads the line so postLine sees the vatPosted mark and writes no second VAT row.
        l = *loadLine(*books.conn, l.id);
        ASSERT_TRUE(l.vatPosted);
    }
    const std::optional<PostedLine> posted = poster.postLine(l);
    ASSERT_TRUE(posted);
    numbersUsed += qint64(posted->rows.size());
    if (s.otherLeg) {
        // The second leg moves the gross amount with net equal to gross and no VAT, so it adds
        // nothing to the split.
        CashLine leg = books.line(Kind::Transfer, s.otherLeg->to, s.otherLeg->from, s.gross,
                                  s.gross, "0,00", "");
        leg.toSide = QString::fromUtf8(s.otherLeg->toSide);
        leg.fromSide = QString::fromUtf8(s.otherLeg->fromSide);
        // With the case name cleared, the second leg's rows carry no "S:" tag, as the expected
        // rows for that leg show.
        leg.caseName.clear();
        leg.id = insertLine(*books.conn, leg);
        const std::optional<PostedLine> other = poster.postLine(leg);
        ASSERT_TRUE(other);
        numbersUsed += qint64(other->rows.size());
    }

    QStringList expected;
    for (const char* r : s.rows)
        expected << QString::fromUtf8(r);
    // Joining into one string makes a mismatch show every row side by side rather than only the
    // first difference.
    EXPECT_EQ(books.journal().join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    // Posting removes the line from the journal, even when its VAT was posted alone first.
    EXPECT_EQ(books.cashLines(), 0);
    // Each number handed out, row or not, moves the counter; the sum gathered above must match it
    // exactly.
    EXPECT_EQ(store::Counters(*books.conn).read().bogpostnr, 50 + numbersUsed);
    // Every voucher balances: as much debit as credit. Brutto mode writes income and
    // expenses as "Ud" and "Ind" in the amount columns; their debit and credit stand in the
    // net columns.
    const bool cashBook = !s.netto && (s.kind == Kind::Income || s.kind == Kind::Expense);
    // Groups by Infonr, so every voucher's debit and credit totals are compared on their own.
    store::Sql q(*books.conn,
                 QStringLiteral("SELECT Infonr, SUM(COALESCE(%1, 0)), "
                                "SUM(COALESCE(%2, 0)) FROM Bogtab GROUP BY Infonr")
                     .arg(cashBook ? QStringLiteral("BdebetNetto") : QStringLiteral("Bdebet"),
                          cashBook ? QStringLiteral("BkreditNetto") : QStringLiteral("Bkredit")));
    q.exec();
    int vouchers = 0;
    while (q.next()) {
        ++vouchers;
        // Compared as Amount rather than double, so sums that differ only by floating rounding
        // still count as equal.
        EXPECT_EQ(Amount::fromDouble(q.value(1).toDouble()),
                  Amount::fromDouble(q.value(2).toDouble()))
            << q.value(0).toString().toStdString();
    }
    // Exactly one voucher per scenario, even when two legs are posted, so both legs land under the
    // same Infonr.
    EXPECT_EQ(vouchers, 1);
}

// Crosses every scenario with both engines; each instance is named from the scenario name and the
// engine name.
INSTANTIATE_TEST_SUITE_P(Cash, PostingScenario,
                         ::testing::Combine(::testing::ValuesIn(kScenarios),
                                            ::testing::Values(TestEngine::SQLite,
                                                              TestEngine::PostgreSQL)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + '_' +
                                    engineName({std::get<1>(info.param), info.index});
                         });

// --- the fields every row shares, and what posting does around the rows -----------------

class CashPostingTest : public ::testing::TestWithParam<TestEngine>
{
protected:
    // The books member is built before this check runs, so the engine check only guards the test
    // body.
    void SetUp() override { KOLBRIX_SKIP_WITHOUT_SERVER(GetParam()); }

    // One set of books per test; tests that loop over cases build their own fresh set so each case
    // starts at counter 50.
    CashBooks books{GetParam()};
    ScriptedPrompter prompter;

    // Reads the posting setup again on every call, so a change made to the setup tables before the
    // call is seen.
    CashPoster poster(bool netto = true)
    {
        return CashPoster(*books.conn, PostingSetup::read(*books.conn, netto), NumberFormat::DK,
                          prompter, Language::DK);
    }
    qint64 add(CashLine l) { return insertLine(*books.conn, l); }
    // The standard line: 125 gross from the bank to adverts, split into 100 net and 25 VAT, with a
    // voucher number of the caller's choice.
    CashLine expense(const char* voucher = "7")
    {
        CashLine l = books.line(Kind::Expense, B::Adverts, B::Bank, "125,00", "100,00", "25,00");
        l.voucher = QString::fromLatin1(voucher);
        return l;
    }
    // Debit minus credit over every posting row.
    double imbalance()
    {
        return store::Sql(*books.conn, QStringLiteral("SELECT SUM(COALESCE(Bdebet, 0)) - "
                                                      "SUM(COALESCE(Bkredit, 0)) FROM Bogtab"))
            .scalar()
            .toDouble();
    }
};

TEST_P(CashPostingTest, RowsCarryNameDateVoucherAndTextOfTheLine)
{
    // A voucher number with leading zeros (an older line) is posted as it is checked: 7.
    const qint64 id = add(expense("007"));
    // post() asks one question before writing anything; answering Yes lets the run go on.
    prompter.expect(kYes, dk(msg::CashPostOneQuestion), Answer::Yes);
    const CashPoster::Outcome out = poster().post({id});
    ASSERT_TRUE(out.ran);
    ASSERT_EQ(out.posted.size(), 1u);
    EXPECT_EQ(out.posted[0].voucher, QStringLiteral("7"));
    // The voucher is stored with the "Bil." prefix on every one of the three rows.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Infonr = 'Bil.7'")), 3);
    store::Sql q(*books.conn, QStringLiteral("SELECT Kontonavn, Bdato, Infonr, Infotekst, Art "
                                             "FROM Bogtab WHERE Kontonummer = 1410"));
    q.exec();
    ASSERT_TRUE(q.next());
    // The account name is compared with its leading spaces, exactly as the row stores it.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("         Annoncer"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("2026-03-14"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Bil.7"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("Annonce i avisen"));
    EXPECT_EQ(q.value(4).toString(), QString());
    EXPECT_DOUBLE_EQ(imbalance(), 0.0);
    // The accounts that received rows are marked posted; the others are not.
    EXPECT_TRUE(books.posted(B::Adverts));
    EXPECT_TRUE(books.posted(B::Bank));
    EXPECT_TRUE(books.posted(B::PurchaseVat));
    EXPECT_FALSE(books.posted(B::Sales));
}

TEST_P(CashPostingTest, AnsweringNoWritesNothing)
{
    const qint64 id = add(expense());
    // The No answer is the only difference from the previous test; the run must stop before any
    // row or removal.
    prompter.expect(kYes, dk(msg::CashPostOneQuestion), Answer::No);
    const CashPoster::Outcome out = poster().post({id});
    EXPECT_FALSE(out.ran);
    EXPECT_EQ(books.postingRows(), 0);
    // The line remains in the journal after the refusal.
    EXPECT_EQ(books.cashLines(), 1);
}

TEST_P(CashPostingTest, OnlyThePostedLineLeavesTheJournal)
{
    // Two lines that share a posting number (an old set, an import): posting one must not
    // take the other away unposted.
    const qint64 a = add(expense("7"));
    const qint64 b = add(expense("8"));
    prompter.expect(kYes, dk(msg::CashPostOneQuestion), Answer::Yes);
    poster().post({a});
    // Only the posted line's id is gone; the other line keeps its place.
    EXPECT_FALSE(loadLine(*books.conn, a));
    EXPECT_TRUE(loadLine(*books.conn, b));
}

TEST_P(CashPostingTest, ManyLinesArePostedInListOrderAfterOneQuestion)
{
    const qint64 a = add(expense("7"));
    const qint64 b = add(expense("8"));
    // Two lines get the many-lines question once, not one question per line.
    prompter.expect(kYes, dk(msg::CashPostManyQuestion), Answer::Yes);
    // Ids are given in reverse order of insertion; the run follows the list and not the order of
    // insertion.
    const CashPoster::Outcome out = poster().post({b, a});
    ASSERT_EQ(out.posted.size(), 2u);
    EXPECT_EQ(out.posted[0].voucher, QStringLiteral("8"));
    // Voucher 8 takes rows 51 to 53 and voucher 7 follows at 54, so numbers continue across lines
    // within one run.
    EXPECT_EQ(out.posted[0].rows.front().runNumber, 51);
    EXPECT_EQ(out.posted[1].voucher, QStringLiteral("7"));
    EXPECT_EQ(out.posted[1].rows.front().runNumber, 54);
    EXPECT_EQ(books.cashLines(), 0);
    EXPECT_EQ(books.postingRows(), 6);
}

TEST_P(CashPostingTest, AnIncompleteLineStopsTheRunBeforeAnythingIsWritten)
{
    // Each case spoils one field of the second line; the first line is complete, so it shows that
    // the check covers the whole list before anything is written.
    struct Case {
        const char* what;
        std::function<void(CashLine&)> spoil;
        const MessageText& message;
    };
    const Case cases[] = {
        {"no voucher", [](CashLine& l) { l.voucher.clear(); }, msg::CashPostMissingData},
        {"no date", [](CashLine& l) { l.date = QDate(); }, msg::CashPostMissingData},
        {"no amount", [](CashLine& l) { l.gross.reset(); }, msg::CashPostMissingData},
        {"no to-number", [](CashLine& l) { l.toNo = 0; }, msg::CashPostMissingData},
        {"no from-name", [](CashLine& l) { l.fromName.clear(); }, msg::CashPostMissingData},
        {"no accounts at all",
         [](CashLine& l) {
             l.fromName.clear();
             l.toName.clear();
         },
         msg::CashSelectLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the journal between cases so the count of two lines below holds for every case.
        store::Sql(*books.conn, QStringLiteral("DELETE FROM Kasse")).exec();
        const qint64 good = add(expense("7"));
        CashLine bad = expense("8");
        c.spoil(bad);
        const qint64 badId = add(bad);
        // The refusal is a notice with no answer scripted; no posting question is expected at all.
        prompter.expect(kYes, dk(c.message));
        const CashPoster::Outcome out = poster().post({good, badId});
        // Checks that the refusal was the only prompt, so no question came before or after it.
        prompter.verifyDone();
        EXPECT_FALSE(out.ran);
        // The run reports the spoiled line's id, not the good line's before it.
        EXPECT_EQ(out.refusedLine, badId);
        EXPECT_EQ(books.postingRows(), 0);
        EXPECT_EQ(books.cashLines(), 2);
    }
}

TEST_P(CashPostingTest, NothingSelectedAsksForALine)
{
    prompter.expect(kYes, dk(msg::CashSelectLine));
    // An empty selection stops at once with a prompt and no question.
    EXPECT_FALSE(poster().post({}).ran);
}

TEST_P(CashPostingTest, VatOnlyPostsTheVatAsPostingWouldAndKeepsTheLine)
{
    const qint64 id = add(expense());
    // VAT-only has its own question text, different from the one for posting.
    prompter.expect(kYes, dk(msg::CashVatOnlyOneQuestion), Answer::Yes);
    poster().postVatOnly({id});
    // The VAT stands where "Bogf&ør" puts it, so that the line posted later completes a
    // balanced voucher.
    EXPECT_EQ(books.journal(), QStringList{QStringLiteral("6920 Bdebet 25,00 nD 25,00 #51")});
    const std::optional<CashLine> kept = loadLine(*books.conn, id);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->vatPosted);
    // One row was written but the counter moved from 50 to 53.
    EXPECT_EQ(store::Counters(*books.conn).read().bogpostnr, 53);
    // Both accounts of the line are marked posted, not only the VAT account that got the row.
    EXPECT_TRUE(books.posted(B::Adverts));
    EXPECT_TRUE(books.posted(B::Bank));

    prompter.expect(kYes, dk(msg::CashPostOneQuestion), Answer::Yes);
    poster().post({id});
    // The later post adds the cost and bank rows at #54 and #55 and no VAT row; with the earlier
    // VAT row the voucher balances.
    EXPECT_EQ(
        books.journal(),
        (QStringList{QStringLiteral("6920 Bdebet 25,00 nD 25,00 #51"),
                     QStringLiteral("1410 Bdebet 100,00 nD 100,00 Div3 100,00 #54 P7 S:Projekt"),
                     QStringLiteral("5720 Bkredit 125,00 nK 125,00 Nr 100,00 #55 P7")}));
    EXPECT_DOUBLE_EQ(imbalance(), 0.0);
}

TEST_P(CashPostingTest, VatOnlyPassesOverLinesWhoseVatIsPostedAlready)
{
    CashLine done = expense("7");
    done.vatPosted = true;
    const qint64 a = add(done);
    const qint64 b = add(expense("8"));
    // Two ids give the many-lines question even though one of them will be passed over.
    prompter.expect(kYes, dk(msg::CashVatOnlyManyQuestion), Answer::Yes);
    const CashPoster::Outcome out = poster().postVatOnly({a, b});
    ASSERT_EQ(out.posted.size(), 1u);
    // The line already marked vatPosted does not appear in the outcome; only the other line's VAT
    // row is written.
    EXPECT_EQ(out.posted[0].lineId, b);
    EXPECT_EQ(books.postingRows(), 1);
}

TEST_P(CashPostingTest, PostingAllTakesTheLinesOfThePeriodOnly)
{
    CashLine march = expense("7");
    CashLine april = expense("8");
    // A date in April, outside the March period loaded below.
    april.date = QDate(2026, 4, 2);
    add(march);
    const qint64 aprilId = add(april);
    std::vector<qint64> shown;
    // The ids come from the period's load, as a "post all" over the shown journal would give them.
    for (const CashLine& l : loadLines(*books.conn, QDate(2026, 3, 1), QDate(2026, 3, 31)))
        shown.push_back(l.id);
    // Only one line is in the list, so the single-line question is expected.
    prompter.expect(kYes, dk(msg::CashPostOneQuestion), Answer::Yes);
    poster().post(shown);
    EXPECT_EQ(books.cashLines(), 1);
    // The April line was never in the list and stays in the journal.
    EXPECT_TRUE(loadLine(*books.conn, aprilId));
}

// The store refuses the third row of the second line (a unique index meets a row already
// there): that line must leave no rows, no marks, no used numbers and keep its journal
// line; the line before it stays posted, and the run stops.
TEST_P(CashPostingTest, AFailureInTheMiddleOfALineLeavesNeitherRowsNorAChangedLine)
{
    const qint64 first = add(expense("7"));
    // Posted from giro 5730, so its holding row hits the row inserted below, which has the same
    // account and voucher.
    CashLine second = books.line(Kind::Expense, B::Adverts, B::Giro, "250,00", "200,00", "50,00");
    second.voucher = QStringLiteral("8");
    const qint64 secondId = add(second);
    const qint64 third = add(expense("9"));
    // The blocking row has Art 'Oskr', which keeps it apart from the rows posting writes, whose
    // Art is empty.
    store::Sql(*books.conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Infonr, Art) VALUES "
                                           "(5730, 'Bil.8', 'Oskr')"))
        .exec();
    store::Sql(*books.conn, QStringLiteral("CREATE UNIQUE INDEX TestOneVoucherPerAccount ON "
                                           "Bogtab (Kontonummer, Infonr)"))
        .exec();
    // Kept to compare the whole line after the failure, field by field.
    const CashLine before = *loadLine(*books.conn, secondId);

    // The failure text carries the store's own words, so this conversation is read back
    // rather than scripted.
    kolbrix::testing::ListeningPrompter capture;
    CashPoster run(*books.conn, PostingSetup::read(*books.conn, true), NumberFormat::DK, capture,
                   Language::DK);
    // Three lines: the first posts, the second fails on its third row, and the third must not be
    // tried.
    const CashPoster::Outcome out = run.post({first, secondId, third});

    ASSERT_EQ(capture.said.size(), 2);
    EXPECT_EQ(capture.said[0], dk(msg::CashPostManyQuestion));
    // The failure text starts with the voucher and ends with how many vouchers were posted before
    // it, here 1.
    EXPECT_TRUE(capture.said[1].startsWith(QStringLiteral("Bilag 8 kunne ikke bogføres:")))
        << capture.said[1].toStdString();
    EXPECT_TRUE(capture.said[1].endsWith(QStringLiteral("1 bilag blev bogført før det.")));
    ASSERT_EQ(out.posted.size(), 1u);
    EXPECT_EQ(out.failedLine, secondId);
    // The first line is posted; the second left nothing; the third was not tried.
    EXPECT_EQ(books.postingRows(), 3);
    // Counts only rows posting would have written for voucher 8; the blocking row is left out by
    // its Art.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Infonr = 'Bil.8' "
                                         "AND Art = ''")),
              0);
    EXPECT_EQ(*loadLine(*books.conn, secondId), before);
    EXPECT_TRUE(loadLine(*books.conn, third));
    // Giro got no marks, because the failed line's transaction undid them.
    EXPECT_FALSE(books.posted(B::Giro));
    // 53 is the first line's three numbers; the failed line's numbers were undone with its rows.
    EXPECT_EQ(store::Counters(*books.conn).read().bogpostnr, 53);
}

// The COMMIT of a line fails (a full disk, a lost share): the engine rolls back, and the
// line, the journal, the counters and the marks are as before. The same connection posts
// the line afterwards.
TEST_P(CashPostingTest, AFailedCommitLeavesEverythingAsBeforeAndTheNextPostWorks)
{
    if (GetParam() == TestEngine::PostgreSQL)
        GTEST_SKIP() << "a failing COMMIT is only made up on SQLite so far";
    // Each mode runs on its own fresh books so the counters and marks of one mode do not carry
    // into the other.
    for (const bool vatOnly : {false, true}) {
        SCOPED_TRACE(vatOnly ? "VAT only" : "post");
        CashBooks fresh(GetParam());
        CashLine l = fresh.line(Kind::Expense, B::Adverts, B::Bank, "125,00", "100,00", "25,00");
        l.id = insertLine(*fresh.conn, l);
        const CashLine before = *loadLine(*fresh.conn, l.id);
        const qint64 counter = store::Counters(*fresh.conn).read().bogpostnr;
        kolbrix::testing::ListeningPrompter capture;
        CashPoster run(*fresh.conn, PostingSetup::read(*fresh.conn, true), NumberFormat::DK,
                       capture, Language::DK);
        auto post = [&] { return vatOnly ? run.postVatOnly({l.id}) : run.post({l.id}); };

        // Only the next commit fails, so the retry below runs on the same connection without
        // further set-up.
        failCommits(*fresh.conn, 1);
        const CashPoster::Outcome failed = post();
        EXPECT_EQ(failed.failedLine, l.id);
        EXPECT_TRUE(failed.posted.empty());
        ASSERT_EQ(capture.said.size(), 2);
        EXPECT_TRUE(capture.said[1].startsWith(QStringLiteral("Bilag 7 kunne ikke bogføres:")))
            << capture.said[1].toStdString();
        EXPECT_TRUE(capture.said[1].endsWith(QStringLiteral("0 bilag blev bogført før det.")));
        // No transaction is left open on the connection after the failure.
        EXPECT_EQ(fresh.conn->depth(), 0);
        EXPECT_EQ(*loadLine(*fresh.conn, l.id), before);
        EXPECT_EQ(fresh.count(QStringLiteral("SELECT count(*) FROM Bogtab")), 0);
        EXPECT_EQ(store::Counters(*fresh.conn).read().bogpostnr, counter);
        // No account in the chart is marked posted after the rollback.
        EXPECT_EQ(fresh.count(QStringLiteral("SELECT count(*) FROM Finans WHERE Bogfoert = 1")), 0);

        // The same poster and connection post again; the outcome must show no failed line.
        const CashPoster::Outcome again = post();
        ASSERT_EQ(again.posted.size(), 1u);
        EXPECT_FALSE(again.failedLine);
        EXPECT_EQ(fresh.postingRows(), vatOnly ? 1 : 3);
        // Both modes use three numbers: three rows for a full post, one row plus two more numbers
        // for VAT only.
        EXPECT_EQ(store::Counters(*fresh.conn).read().bogpostnr, counter + 3);
        // VAT only keeps the line in the journal; a full post removes it.
        EXPECT_EQ(fresh.cashLines(), vatOnly ? 1 : 0);
        EXPECT_TRUE(fresh.posted(B::Adverts));
    }
}

// A posting account the line needs that is unset or not in the chart, or a chart rate
// outside 0-100: the run is refused before its question, naming the account, and nothing
// is written.
TEST_P(CashPostingTest, ALineTheAccountsDoNotAllowIsRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* what;
        // Run after the line is inserted and before the setup is read, so the poster sees the
        // changed setup or chart.
        const char* meddle; // SQL run on the set before posting
        bool vatOnly;
        std::function<CashLine(CashBooks&)> line;
        // The Danish notice expected in place of the question, naming the account or rate at
        // fault.
        QString message;
    };
    auto expenseLine = [](CashBooks& b) {
        return b.line(Kind::Expense, B::Adverts, B::Bank, "125,00", "100,00", "25,00");
    };
    auto incomeLine = [](CashBooks& b) {
        return b.line(Kind::Income, B::Bank, B::Sales, "125,00", "100,00", "25,00");
    };
    // A VAT-free line uses no VAT account, so these cases reach the holding-account checks.
    auto vatFreeLine = [](CashBooks& b) {
        return b.line(Kind::Expense, B::Meals, B::Bank, "125,00", "125,00", "0,00", "Ja");
    };
    const QString unset = QStringLiteral("%1 er ikke angivet i \"Finansopsætning for system\".");
    const QString notInChart = QStringLiteral("%1, konto %2, findes ikke i kontoplanen. Opret "
                                              "kontoen eller ret \"Finansopsætning for system\".");
    const QString rate = QStringLiteral("Konto 1410 Annoncer har momsprocenten %1 i kontoplanen. "
                                        "En momsprocent skal ligge fra 0 til 100.");
    const Case cases[] = {
        {"posting accounts emptied", "DELETE FROM FakFin", false, expenseLine,
         unset.arg(QStringLiteral("Købsmomskontoen"))},
        {"posting accounts emptied, VAT only", "DELETE FROM FakFin", true, expenseLine,
         unset.arg(QStringLiteral("Købsmomskontoen"))},
        {"no sales VAT account", "UPDATE FakFin SET Fakturamomsnr = 0", false, incomeLine,
         unset.arg(QStringLiteral("Salgsmomskontoen"))},
        {"purchase VAT account not in the chart", "UPDATE FakFin SET KoebsmomsNr = 6921", false,
         expenseLine, notInChart.arg(QStringLiteral("Købsmomskontoen")).arg(6921)},
        {"no holding accounts", "UPDATE FakFin SET Konto1Nr = 0, Konto2Nr = 0, Konto3Nr = 0", false,
         vatFreeLine, unset.arg(QStringLiteral("Beholdningskontoen (Kasse, Bank eller Giro)"))},
        {"the line's holding is not a holding any more", "UPDATE FakFin SET Konto1Nr = 5711", false,
         vatFreeLine,
         QStringLiteral("Linjens konto 5720 er ikke en af beholdningskontiene (Kasse, Bank eller "
                        "Giro) i \"Finansopsætning for system\".")},
        {"holding not in the chart", "DELETE FROM Finans WHERE Kontonummer = 5720", false,
         vatFreeLine,
         notInChart.arg(QStringLiteral("Beholdningskontoen (Kasse, Bank eller Giro)")).arg(5720)},
        {"chart rate -100", "UPDATE Finans SET Moms = '-100' WHERE Kontonummer = 1410", false,
         expenseLine, rate.arg(QStringLiteral("-100"))},
        {"chart rate 200, VAT only", "UPDATE Finans SET Moms = '200' WHERE Kontonummer = 1410",
         true, expenseLine, rate.arg(QStringLiteral("200"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CashBooks fresh(GetParam());
        CashLine l = c.line(fresh);
        l.id = insertLine(*fresh.conn, l);
        fresh.exec(QString::fromUtf8(c.meddle));
        const CashLine before = *loadLine(*fresh.conn, l.id);
        ScriptedPrompter said;
        // Only the notice is scripted; a posting question would not match it.
        said.expect(kYes, c.message);
        CashPoster run(*fresh.conn, PostingSetup::read(*fresh.conn, true), NumberFormat::DK, said,
                       Language::DK);
        const CashPoster::Outcome out = c.vatOnly ? run.postVatOnly({l.id}) : run.post({l.id});
        said.verifyDone();
        // Not ran: the refusal comes before the question, so neither rows, numbers nor marks are
        // touched.
        EXPECT_FALSE(out.ran);
        EXPECT_EQ(out.refusedLine, l.id);
        EXPECT_EQ(fresh.count(QStringLiteral("SELECT count(*) FROM Bogtab")), 0);
        EXPECT_EQ(*loadLine(*fresh.conn, l.id), before);
        EXPECT_EQ(store::Counters(*fresh.conn).read().bogpostnr, 50);
        EXPECT_EQ(fresh.count(QStringLiteral("SELECT count(*) FROM Finans WHERE Bogfoert = 1")), 0);
    }
}

// Between the question and the writing another workstation posts or changes the line, or
// takes an account away: the line is read again in its transaction and left alone.
TEST_P(CashPostingTest, ALineChangedAfterTheQuestionIsLeftAsTheOtherLeftIt)
{
    struct Case {
        const char* what;
        bool vatOnly;
        const char* meddle;
        bool skipped; // else refused in the transaction
    };
    const Case cases[] = {
        {"posted elsewhere", false, "DELETE FROM Kasse", true},
        {"edited elsewhere", false, "UPDATE Kasse SET Beløb = 250", true},
        {"VAT posted alone elsewhere", false, "UPDATE Kasse SET L1 = 1", true},
        {"VAT only, posted elsewhere", true, "DELETE FROM Kasse", true},
        {"VAT only, VAT posted alone elsewhere", true, "UPDATE Kasse SET L1 = 1", true},
        {"purchase VAT account gone from the chart", false,
         "DELETE FROM Finans WHERE Kontonummer = 6920", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CashBooks fresh(GetParam());
        CashLine l = fresh.line(Kind::Expense, B::Adverts, B::Bank, "125,00", "100,00", "25,00");
        l.id = insertLine(*fresh.conn, l);
        // Runs its SQL when the yes/no question comes, that is after the poster has read the line
        // and before it writes.
        struct Meddler : Prompter {
            CashBooks& books;
            const char* sql;
            qint64 id;
            QStringList said;
            std::optional<CashLine> left; // the line as the other workstation left it
            Meddler(CashBooks& b, const char* s, qint64 i) : books(b), sql(s), id(i) {}
            Answer ask(const QString&, const QString& t, MessageIcon, Buttons b) override
            {
                said << t;
                // Notices after the run are answered Ok and only recorded, so the SQL runs once,
                // at the question.
                if (b != Buttons::YesNo)
                    return Answer::Ok;
                books.exec(QString::fromUtf8(sql));
                // Records the line as the other station left it: gone, changed, or marked as VAT
                // posted.
                left = loadLine(*books.conn, id);
                return Answer::Yes;
            }
            std::optional<QString> input(const QString&, const QString&, const QString&) override
            {
                return std::nullopt;
            }
        } other(fresh, c.meddle, l.id);
        CashPoster run(*fresh.conn, PostingSetup::read(*fresh.conn, true), NumberFormat::DK, other,
                       Language::DK);
        const CashPoster::Outcome out = c.vatOnly ? run.postVatOnly({l.id}) : run.post({l.id});
        // The run counts as ran because the question was answered; what changed is found when the
        // line is read again inside its transaction.
        EXPECT_TRUE(out.ran);
        EXPECT_TRUE(out.posted.empty());
        EXPECT_EQ(fresh.count(QStringLiteral("SELECT count(*) FROM Bogtab")), 0);
        EXPECT_EQ(store::Counters(*fresh.conn).read().bogpostnr, 50);
        EXPECT_FALSE(fresh.posted(B::Adverts));
        // For a deleted line both sides are empty; otherwise the stored line must match the other
        // station's copy exactly.
        EXPECT_EQ(loadLine(*fresh.conn, l.id), other.left);
        // Two prompts: the question and one notice about the skip or the failure.
        ASSERT_EQ(other.said.size(), 2);
        if (c.skipped) {
            EXPECT_EQ(out.skipped, std::vector<qint64>{l.id});
            EXPECT_EQ(other.said[1], QStringLiteral("1 poster var allerede bogført eller ændret "
                                                    "fra en anden arbejdsplads og blev sprunget "
                                                    "over."));
        } else {
            // A missing account found in the transaction is a failure of the line, not a skip; the
            // message gives voucher 7 and 0 posted before it.
            EXPECT_EQ(out.failedLine, l.id);
            EXPECT_EQ(other.said[1],
                      dk(msg::CashPostFailed)
                          .arg(QStringLiteral("7"),
                               QStringLiteral("Købsmomskontoen, konto 6920, findes ikke i "
                                              "kontoplanen. Opret kontoen eller ret "
                                              "\"Finansopsætning for system\"."),
                               QStringLiteral("0")));
        }
    }
}

// Workstations press "Bogfør alle" on the same journal at the same moment. All have read the
// whole list and answer their question together, so they meet on every line. Two on a
// folder; two and eight on a server.
TEST_P(CashPostingTest, RunsAtOncePostEveryLineExactlyOnce)
{
    // Enough lines that stations meet on many of them instead of one finishing before the others
    // start.
    constexpr int kLines = 800;
    const std::vector<int> counts =
        GetParam() == TestEngine::PostgreSQL ? std::vector<int>{2, 8} : std::vector<int>{2};
    for (const int stations : counts) {
        SCOPED_TRACE(stations);
        CashBooks shared(GetParam());
        std::vector<qint64> ids;
        {
            store::Transaction tx(*shared.conn);
            for (int i = 1; i <= kLines; ++i) {
                CashLine l =
                    shared.line(Kind::Expense, B::Adverts, B::Bank, "125,00", "100,00", "25,00");
                l.voucher = QString::number(i);
                l.postingNo = i;
                ids.push_back(insertLine(*shared.conn, l));
            }
            tx.commit();
        }

        // The latch holds each station at its question until all have arrived, so all start
        // writing at the same moment.
        std::latch atQuestion(stations);
        struct Workstation : Prompter {
            std::latch& together;
            QStringList said;
            explicit Workstation(std::latch& l) : together(l) {}
            Answer ask(const QString&, const QString& t, MessageIcon, Buttons b) override
            {
                said << t;
                if (b != Buttons::YesNo)
                    return Answer::Ok;
                // Blocks until every station has read the list and reached its question.
                together.arrive_and_wait();
                return Answer::Yes;
            }
            std::optional<QString> input(const QString&, const QString&, const QString&) override
            {
                return std::nullopt;
            }
        };
        std::vector<std::unique_ptr<Workstation>> ws;
        for (int i = 0; i < stations; ++i)
            ws.push_back(std::make_unique<Workstation>(atQuestion));
        std::vector<CashPoster::Outcome> outcome(static_cast<size_t>(stations));
        auto post = [&](int i) {
            // Each thread posts over its own connection to the shared set; the poster is built
            // inside the thread on that connection.
            auto conn = shared.set.another();
            CashPoster poster(*conn, PostingSetup::read(*conn, true), NumberFormat::DK, *ws[i],
                              Language::DK);
            // Each thread writes only its own slot of the outcome vector, and the vector is read
            // only after every join.
            outcome[size_t(i)] = poster.post(ids);
        };
        std::vector<std::thread> threads;
        for (int i = 0; i < stations; ++i)
            threads.emplace_back(post, i);
        for (std::thread& t : threads)
            t.join();

        size_t posted = 0;
        for (int i = 0; i < stations; ++i) {
            SCOPED_TRACE(i);
            const CashPoster::Outcome& o = outcome[size_t(i)];
            EXPECT_TRUE(o.ran);
            EXPECT_FALSE(o.failedLine);
            // Each station accounts for every line: posted by itself or skipped because another
            // station took it.
            EXPECT_EQ(o.posted.size() + o.skipped.size(), size_t(kLines));
            if (!o.skipped.empty()) {
                // A station that skipped lines ends with the skip notice carrying its skip count.
                EXPECT_EQ(ws[size_t(i)]->said.last(),
                          dk(msg::CashPostSkipped).arg(o.skipped.size()));
            }
            posted += o.posted.size();
        }
        // The posted counts summed over stations equal the line count, so no line was posted twice
        // or lost.
        EXPECT_EQ(posted, size_t(kLines));
        // Three rows per voucher, every voucher once, and the books balance.
        EXPECT_EQ(shared.count(QStringLiteral("SELECT count(DISTINCT Infonr) FROM Bogtab")),
                  kLines);
        // Any voucher with more or fewer than three rows would mean a half-written or doubled
        // line.
        EXPECT_EQ(shared.count(QStringLiteral("SELECT count(*) FROM (SELECT Infonr FROM Bogtab "
                                              "GROUP BY Infonr HAVING count(*) <> 3) AS v")),
                  0);
        // 2400 distinct row numbers for 800 lines: no number was handed out twice across stations.
        EXPECT_EQ(shared.count(QStringLiteral("SELECT count(DISTINCT Bogpostnr) FROM Bogtab")),
                  3 * kLines);
        // The counter ends exactly 2400 past its start of 50, so no skipped line used up numbers.
        EXPECT_EQ(store::Counters(*shared.conn).read().bogpostnr, 50 + 3 * kLines);
        EXPECT_EQ(shared.cashLines(), 0);
        EXPECT_EQ(
            Amount::fromDouble(
                store::Sql(*shared.conn, QStringLiteral("SELECT SUM(COALESCE(Bdebet, 0)) - "
                                                        "SUM(COALESCE(Bkredit, 0)) FROM Bogtab"))
                    .scalar()
                    .toDouble()),
            Amount());
    }
}

// Each test of the fixture runs once per engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, CashPostingTest,
                         ::testing::Values(TestEngine::SQLite, TestEngine::PostgreSQL), engineName);

} // namespace
