/*
 * Checks the cash journal's entry rules in two layers. Pure functions for the VAT split, typed
 * rates and amounts, voucher text, periods and button states run without a database. The
 * parameterised CashEntryTest fixture runs the rest once against SQLite and once against
 * PostgreSQL, skipping an engine whose server is absent. The fixture builds a CashBooks set and
 * reads the posting setup and holdings from its connection; helpers then make a complete expense
 * entry and save it through a ScriptedPrompter. Each message the code shows must be announced
 * first with expect(), in the order it appears, and counters are read back from FlagTab to trace
 * the numbering.
 */
#include "cash/CashEntry.h"
#include "core/MessageCatalog.h"
#include "core/NumberInput.h"
#include "ledger/Vouchers.h"
#include "store/Counters.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::cash;
using namespace kolbrix::testing;

namespace
{

using B = CashBooks;
// Gives the Danish text of a catalogue message, which is the form the prompter script compares
// against.
QString dk(const MessageText& m)
{
    return tr(m, Language::DK);
}
// Parses a Danish-formatted amount such as "1.234,50".
Amount money(const char* danish)
{
    return CashBooks::amount(danish);
}

// --- the VAT split ----------------------------------------------------------------------

TEST(CashSplit, NetIsGrossOverRatePlusHundredAndVatTheRest)
{
    struct Case {
        const char* gross;
        std::optional<const char*> rate;
        const char* net;
        const char* vat;
    };
    // Net is gross·100/(100+rate), rounded to the cent, and VAT is the remainder. For example,
    // 10,01 at 25 gives 8,008, so 8,01 and 2,00. 10,00 at 12,5 gives 8,888…, so 8,89 and 1,11.
    // 0,01 at 25 gives 0,008, so 0,01 net and no VAT.
    const Case cases[] = {
        {"125,00", "25", "100,00", "25,00"},
        {"100,00", "25", "80,00", "20,00"},
        {"10,01", "25", "8,01", "2,00"},
        {"0,05", "25", "0,04", "0,01"},
        {"99,99", "12,5", "88,88", "11,11"},
        // Rounding of the net decides the VAT, so the parts always make the amount.
        {"0,03", "50", "0,02", "0,01"},
        {"125,00", "0", "125,00", "0,00"},
        {"125,00", std::nullopt, "125,00", "0,00"}, // VAT-free
        {"-125,00", "25", "-100,00", "-25,00"},
        // Amounts that do not divide evenly: the net is rounded to the cent.
        {"12,34", "25", "9,87", "2,47"},
        {"10,00", "12,5", "8,89", "1,11"},
        {"-12,34", "25", "-9,87", "-2,47"},
        {"0,01", "25", "0,01", "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gross);
        std::optional<Amount> rate;
        // A case without a rate passes nullopt to splitVat, which leaves the whole amount as net.
        if (c.rate)
            rate = vat::readRate(QString::fromLatin1(*c.rate), NumberFormat::DK);
        const VatSplit s = splitVat(money(c.gross), rate);
        // Compared as amounts: the text would round a net that was never rounded.
        EXPECT_EQ(s.net, money(c.net)) << formatAmount(s.net, NumberFormat::DK, true).toStdString();
        EXPECT_EQ(s.vat, money(c.vat)) << formatAmount(s.vat, NumberFormat::DK, true).toStdString();
        // This holds for every case, including the negative ones, whose net rounds like the
        // positive amount with the sign kept.
        EXPECT_EQ(s.net + s.vat, money(c.gross));
    }
}

TEST(CashSplit, ATypedRateOutside0To100IsRefused)
{
    struct Case {
        const char* typed;
        bool accepted;
    };
    // The bound 100 is inclusive and 100,01 is already refused; anything that is not yet a number
    // is accepted.
    const Case cases[] = {
        {"25", true},
        {"0", true},
        {"100", true},
        {"12,5", true},
        {"-100", false},
        {"-1", false},
        {"200", false},
        {"100,01", false},
        {"101", false},
        // Not a number yet while typing: left to the split, which passes over it.
        {"-", true},
        {"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(typedRateAccepted(QString::fromLatin1(c.typed), NumberFormat::DK), c.accepted);
    }
}

TEST(CashAmountField, ReadsTypedAmountsByTheNumberFormat)
{
    struct Case {
        const char* typed;
        NumberFormat fmt;
        std::optional<const char*> amount;
        const MessageText* message;
        bool keepTyped;
    };
    // keepTyped means the text stays in the field as typed; otherwise a read amount is rewritten
    // and an empty field gives empty text. "1.5" is kept without a message, "10,005" rounds up to
    // 10,01, and 999.999.999,99 is still read.
    const Case cases[] = {
        {"125,00", NumberFormat::DK, "125,00", nullptr, false},
        {"1.234,50", NumberFormat::DK, "1.234,50", nullptr, false},
        // What can never be a number is said and kept; what is on its way is kept unread.
        {"kr 1.234,50", NumberFormat::DK, std::nullopt, &NotANumberTyped, true},
        {"1 000", NumberFormat::DK, std::nullopt, &NotANumberTyped, true},
        {"1.5", NumberFormat::DK, std::nullopt, nullptr, true},
        {"1,2,3", NumberFormat::DK, std::nullopt, &msg::TooManyCommasDK, true},
        {"1,234.50", NumberFormat::US, "1.234,50", nullptr, false},
        {"10,005", NumberFormat::DK, "10,01", nullptr, false}, // to the cent
        {"", NumberFormat::DK, std::nullopt, nullptr, false},
        {"999999999,99", NumberFormat::DK, "999.999.999,99", nullptr, false},
        // A decimal comma in the US format is no number there: refused, never read as 125.000.
        {"1250,00", NumberFormat::US, std::nullopt, &NotANumberTyped, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const AmountField f = readAmountField(QString::fromUtf8(c.typed), c.fmt);
        EXPECT_EQ(f.amount.has_value(), c.amount.has_value());
        // Values are compared only when both sides have one, since the has_value check above
        // already reports a mismatch.
        if (c.amount && f.amount) {
            EXPECT_EQ(*f.amount, money(*c.amount));
        }
        EXPECT_EQ(f.message.has_value(), c.message != nullptr);
        if (c.message && f.message) {
            EXPECT_STREQ(f.message->dk, c.message->dk);
        }
        EXPECT_EQ(f.keepTyped, c.keepTyped);
        if (c.keepTyped) {
            EXPECT_EQ(f.text, QString::fromUtf8(c.typed));
        } else if (!f.amount) {
            EXPECT_TRUE(f.text.isEmpty());
        }
    }
}

TEST(CashAmountField, AmountsBeyondTheColumnAreRefused)
{
    for (const char* typed : {"1000000000", "99999999999", "-1000000000,00"}) {
        const AmountField f = readAmountField(QString::fromLatin1(typed), NumberFormat::DK);
        EXPECT_TRUE(f.tooLarge) << typed;
        EXPECT_FALSE(f.amount) << typed;
    }
    EXPECT_FALSE(readAmountField(QStringLiteral("-999999999,99"), NumberFormat::DK).tooLarge);
}

TEST(CashVoucher, DigitsOnly)
{
    // Leading zeros pass and an empty voucher is valid text. A sign or a letter fails, and eleven
    // digits are too many.
    EXPECT_TRUE(voucherTextValid(QStringLiteral("0017")));
    EXPECT_TRUE(voucherTextValid(QString()));
    EXPECT_FALSE(voucherTextValid(QStringLiteral("17a")));
    EXPECT_FALSE(voucherTextValid(QStringLiteral("-17")));
    EXPECT_FALSE(voucherTextValid(QStringLiteral("12345678901")));
}

TEST(CashPeriod, MonthsAndTheWholeYear)
{
    // Month 0 means the whole year. February follows the leap year: 29 days in 2024 and 28 in
    // 2026.
    EXPECT_EQ(periodOf(2, 2024), std::pair(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    EXPECT_EQ(periodOf(2, 2026), std::pair(QDate(2026, 2, 1), QDate(2026, 2, 28)));
    EXPECT_EQ(periodOf(4, 2026), std::pair(QDate(2026, 4, 1), QDate(2026, 4, 30)));
    EXPECT_EQ(periodOf(12, 2026), std::pair(QDate(2026, 12, 1), QDate(2026, 12, 31)));
    EXPECT_EQ(periodOf(0, 2026), std::pair(QDate(2026, 1, 1), QDate(2026, 12, 31)));
}

TEST(CashButtons, FollowTheLastAction)
{
    // JournalButtons is compared as a whole, so every flag not set here must be false in that
    // state.
    JournalButtons empty;
    empty.create = empty.browsing = true;
    EXPECT_EQ(journalButtons(JournalState::Empty, false), empty);

    JournalButtons entering;
    entering.save = entering.cancel = true;
    EXPECT_EQ(journalButtons(JournalState::Entering, false), entering);

    JournalButtons browse;
    browse.create = browse.edit = browse.remove = browse.prior = browse.next = browse.post =
        browse.vatOnly = browse.postAll = browse.browsing = true;
    EXPECT_EQ(journalButtons(JournalState::Browse, false), browse);
    // With the second argument true, browsing loses vat-only, edit and remove and keeps the rest.
    browse.vatOnly = browse.edit = browse.remove = false;
    EXPECT_EQ(journalButtons(JournalState::Browse, true), browse);
}

// --- with a set -----------------------------------------------------------------------------

class CashEntryTest : public ::testing::TestWithParam<TestEngine>
{
protected:
    // Skips the test when the engine's server is not available.
    void SetUp() override { KOLBRIX_SKIP_WITHOUT_SERVER(GetParam()); }

    // Members are built in declaration order. The books and their connection come first, then the
    // posting setup read from it, then the holdings, which need the setup.
    CashBooks books{GetParam()};
    ScriptedPrompter prompter;
    PostingSetup setup = PostingSetup::read(*books.conn, true);
    Holdings holdings = Holdings::read(*books.conn, setup);
    // General rates are 25 and 20 percent; a revenue account without its own rate gets 25 in the
    // rate test.
    vat::GeneralRates rates{Amount(25, 0), Amount(20, 0), {}, {}};
    // Fixed so that the dates in new entries can be predicted.
    const QDate today{2026, 3, 14};

    // Number and shown number are the same. The last field is true only for numbers below 80000;
    // in the account listing, the register accounts are 80001 and 100001.
    AccountChoice acct(qint64 nr) { return {nr, nr, books.nameOf(nr), nr < 80000}; }
    // Builds a complete expense from the first holding. The info text is filled so that a save
    // with questions does not ask for it, and the split is applied after the gross is set.
    Entry expenseTo(qint64 to, const char* amount)
    {
        Entry e = newEntry(*books.conn, today, holdings, false);
        chooseToAccount(e.line, acct(to));
        e.line.gross = money(amount);
        applySplit(*books.conn, e.line, rates, setup, false, NumberFormat::DK);
        e.line.text = QStringLiteral("Annonce");
        return e;
    }
    SaveResult save(Entry& e, bool ask = false)
    {
        // With ask false, no confirmation questions are put.
        return saveEntry(*books.conn, e, holdings, prompter, Language::DK, ask, NumberFormat::DK);
    }
    void journalVoucher(int n)
    {
        // A journal row whose Infonr is "Bil.n" makes voucher n count as used when a cash line is
        // saved.
        store::Sql(*books.conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Infonr, Art) "
                                               "VALUES (1, :i, '')"))
            .bind(QStringLiteral(":i"), QStringLiteral("Bil.%1").arg(n))
            .exec();
    }
    store::Counters::Values counters() { return store::Counters(*books.conn).read(); }
};

// Every TEST_P runs once per engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, CashEntryTest,
                         ::testing::Values(TestEngine::SQLite, TestEngine::PostgreSQL), engineName);

TEST_P(CashEntryTest, RateComesFromTheAccountOrTheGeneralRateOfTheKind)
{
    // Rates are stored as text, as the chart keeps them. The values 0, -100 and 200 try the edge
    // and both out-of-range sides.
    books.account(1510, QStringLiteral("Husleje"), QStringLiteral("0"), QStringLiteral("Nej"));
    books.account(1520, QStringLiteral("Minus"), QStringLiteral("-100"), QStringLiteral("Nej"));
    books.account(1530, QStringLiteral("Dobbelt"), QStringLiteral("200"), QStringLiteral("Nej"));
    struct Case {
        const char* what;
        Kind kind;
        qint64 to, from;
        std::optional<qint64> percent; // whole percent; nothing: VAT-free
        bool general;
        const char* typed = nullptr;
        qint64 outOfRange = 0; // the account whose own rate cannot be used
    };
    const Case cases[] = {
        {"cost account's own rate", Kind::Expense, B::Adverts, B::Bank, 25, false},
        {"revenue account without a rate: sales rate", Kind::Income, B::Bank, B::Sales, 25, true},
        {"rate 0 is not the general rate", Kind::Expense, 1510, B::Bank, 0, false},
        {"VAT-free account", Kind::Expense, B::Meals, B::Bank, std::nullopt, false},
        // Posting writes no VAT row for these, so there is no split to show.
        {"refund to a customer", Kind::RefundToCustomer, B::Customer, B::Bank, std::nullopt, false},
        {"customer payment", Kind::Income, B::Bank, B::Customer, std::nullopt, false},
        {"payment to a supplier", Kind::Expense, B::Supplier, B::Bank, std::nullopt, false},
        {"typed rate on a customer payment", Kind::Income, B::Bank, B::Customer, std::nullopt,
         false, "25"},
        {"transfer", Kind::Transfer, B::Giro, B::Bank, std::nullopt, false},
        {"VAT payment", Kind::Expense, B::Settlement, B::Bank, std::nullopt, false},
        {"typed rate wins", Kind::Expense, B::Adverts, B::Bank, 10, false, "10"},
        // Rates outside 0-100 are never used.
        {"typed -100 is passed over", Kind::Expense, B::Adverts, B::Bank, 25, false, "-100"},
        {"typed 200 is passed over", Kind::Expense, B::Adverts, B::Bank, 25, false, "200"},
        {"account's -100 leaves the line unsplit", Kind::Expense, 1520, B::Bank, std::nullopt,
         false, nullptr, 1520},
        {"account's 200 leaves the line unsplit", Kind::Income, B::Bank, 1530, std::nullopt, false,
         nullptr, 1530},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case uses a gross of 125,00 with no split yet, so only the rate lookup is under
        // test.
        CashLine l = books.line(c.kind, c.to, c.from, "125,00", "0,00", "0,00");
        l.rate = c.typed ? QString::fromLatin1(c.typed) : QString();
        // The flag passed is true only when the case types a rate; without it the rate comes from
        // the account or the general rate.
        const LineRate r =
            lineRate(*books.conn, l, rates, setup, c.typed != nullptr, NumberFormat::DK);
        ASSERT_EQ(r.percent.has_value(), c.percent.has_value());
        if (c.percent) {
            EXPECT_EQ(*r.percent, Amount(*c.percent, 0));
        }
        EXPECT_EQ(r.general, c.general);
        // rateOutOfRange is zero unless the account's own rate lies outside 0-100, in which case
        // it holds that account's number.
        EXPECT_EQ(r.rateOutOfRange, c.outOfRange);
    }
}

TEST_P(CashEntryTest, AnExpenseOf125ToAnAccountWith25PercentSplitsInto100And25)
{
    Entry e = expenseTo(B::Adverts, "125,00");
    EXPECT_EQ(e.line.net, money("100,00"));
    EXPECT_EQ(e.line.vat, money("25,00"));
    EXPECT_EQ(e.line.rate, QString()); // the account's own rate is not written into the line

    // A refund to a customer is posted without VAT: all of it is net, and no rate shows.
    Entry r = expenseTo(B::Customer, "120,00");
    EXPECT_EQ(r.line.kind, Kind::RefundToCustomer);
    EXPECT_EQ(r.line.rate, QString());
    EXPECT_EQ(r.line.net, money("120,00"));
    EXPECT_EQ(r.line.vat, money("0,00"));
}

TEST_P(CashEntryTest, AnExpenseToACustomerBecomesARefundToTheCustomer)
{
    CashLine l = books.line(Kind::Expense, 0, B::Bank, "1,00", "1,00", "0,00");
    // A supplier as to-account changes nothing and returns no message. A customer switches the
    // kind and returns the message to show.
    EXPECT_FALSE(chooseToAccount(l, acct(B::Supplier)));
    EXPECT_EQ(l.kind, Kind::Expense);
    const std::optional<MessageText> m = chooseToAccount(l, acct(B::Customer));
    ASSERT_TRUE(m);
    EXPECT_EQ(tr(*m, Language::DK), QStringLiteral("Kolbrix vælger nu \"Til kunde\" automatisk"));
    EXPECT_EQ(l.kind, Kind::RefundToCustomer);
    EXPECT_EQ(l.toNo, B::Customer);
    EXPECT_EQ(l.toName, QStringLiteral("Kunde A/S"));

    CashLine in = books.line(Kind::Income, B::Bank, 0, "1,00", "1,00", "0,00");
    // The from side mirrors this: a supplier turns income into a refund from the supplier, while a
    // customer does not.
    EXPECT_FALSE(chooseFromAccount(in, acct(B::Customer)));
    ASSERT_TRUE(chooseFromAccount(in, acct(B::Supplier)));
    EXPECT_EQ(in.kind, Kind::RefundFromSupplier);
}

TEST_P(CashEntryTest, ANewLineIsAnExpenseFromTheFirstHoldingWithTheProposedVoucher)
{
    // FlagTab's Bilagsnrauto is the proposed next voucher, so a new line proposes "17".
    store::Sql(*books.conn, QStringLiteral("UPDATE FlagTab SET Bilagsnrauto = 17")).exec();
    const Entry e = newEntry(*books.conn, today, holdings, false);
    EXPECT_EQ(e.line.kind, Kind::Expense);
    // Holding choice 0 is the bank, the first holding.
    EXPECT_EQ(e.holdingChoice, 0);
    EXPECT_EQ(e.line.fromNo, B::Bank);
    EXPECT_EQ(e.line.fromName, QStringLiteral("Bank"));
    EXPECT_EQ(e.line.date, today);
    EXPECT_EQ(e.line.voucher, QStringLiteral("17"));

    // The last argument makes it a multi-leg line: a transfer with a credit side and no
    // counter-account.
    const Entry m = newEntry(*books.conn, today, holdings, true);
    EXPECT_EQ(m.line.kind, Kind::Transfer);
    EXPECT_EQ(m.line.fromSide, QStringLiteral("Kredit"));
    EXPECT_EQ(m.line.toSide, QStringLiteral("Ingen modkonto"));

    // Income puts the holding into the to-account.
    Entry in = e;
    in.line.kind = Kind::Income;
    // Choice 2 is the cash holding. For income it fills the to-account instead of the
    // from-account.
    chooseHolding(in.line, 2, holdings);
    EXPECT_EQ(in.line.toNo, B::Cash);
}

TEST_P(CashEntryTest, MissingDataIsReportedInOrderAndStopsTheSave)
{
    Entry e = newEntry(*books.conn, today, holdings, false);
    e.line.fromName.clear();
    e.line.voucher.clear();
    // All four missing items are reported by one save, in this order (amount, to-account,
    // from-account, voucher), before it is refused.
    prompter.expect(QString(), dk(msg::CashEnterAmount));
    prompter.expect(QString(), dk(msg::CashSelectToAccount));
    prompter.expect(QString(), dk(msg::CashSelectFromAccount));
    prompter.expect(QString(), dk(msg::CashApplyVoucherNumber));
    EXPECT_EQ(save(e), SaveResult::Refused);
    prompter.verifyDone();

    // A multi-leg line names one account only; the account messages are not shown.
    Entry m = newEntry(*books.conn, today, holdings, true);
    prompter.expect(QString(), dk(msg::CashEnterAmount));
    EXPECT_EQ(save(m), SaveResult::Refused);
    // A refused save writes nothing.
    EXPECT_EQ(books.cashLines(), 0);
}

TEST_P(CashEntryTest, TheChecksAfterTheMissingDataStopTheSaveWithTheirMessage)
{
    struct Case {
        const char* what;
        std::function<void(Entry&)> change;
        QString message;
    };
    // Each case starts from a complete expense and breaks one thing, so only that check's message
    // is expected.
    const Case cases[] = {
        {"no holding chosen", [](Entry& e) { e.holdingChoice = -1; }, dk(msg::CashSelectHolding)},
        {"expense to the holding itself",
         [this](Entry& e) { chooseToAccount(e.line, acct(B::Bank)); },
         dk(msg::CashExpenseToHolding)},
        {"income from the holding itself",
         [this](Entry& e) {
             e.line.kind = Kind::Income;
             chooseHolding(e.line, 0, holdings);
             chooseFromAccount(e.line, acct(B::Bank));
         },
         dk(msg::CashIncomeFromHolding)},
        {"no kind", [](Entry& e) { e.line.kind = Kind::None; }, dk(msg::CashChooseKind)},
        {"a name without a number", [](Entry& e) { e.line.toNo = 0; },
         dk(msg::CashAccountNumberMissing)},
        {"letters in the voucher", [](Entry& e) { e.line.voucher = QStringLiteral("7b"); },
         dk(msg::CashVoucherWrongCharacters)},
        // The split meets the rate without a throw, and the save names the account.
        {"an account rate outside 0-100",
         [this](Entry& e) {
             books.exec(QStringLiteral("UPDATE Finans SET Moms = '-100' WHERE Kontonummer = 1410"));
             // The split is applied again so the line sees the new account rate.
             applySplit(*books.conn, e.line, rates, setup, false, NumberFormat::DK);
         },
         QStringLiteral("Konto 1410 Annoncer har momsprocenten -100 i kontoplanen. En "
                        "momsprocent skal ligge fra 0 til 100.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entry e = expenseTo(B::Adverts, "125,00");
        c.change(e);
        prompter.expect(QString(), c.message);
        EXPECT_EQ(save(e), SaveResult::Refused);
        prompter.verifyDone();
        EXPECT_EQ(books.cashLines(), 0);
    }
}

TEST_P(CashEntryTest, AVoucherNumberUsedInTheJournalMovesToTheNearestFreeOne)
{
    // Vouchers 7 and 8 are taken. So 7 moves past 8 to 9 after the message, and the counter
    // proposes 10 next.
    journalVoucher(7);
    journalVoucher(8);
    Entry e = expenseTo(B::Adverts, "125,00");
    e.line.voucher = QStringLiteral("7");
    prompter.expect(QString(), dk(msg::CashVoucherInUse));
    EXPECT_EQ(save(e), SaveResult::Saved);
    EXPECT_EQ(e.line.voucher, QStringLiteral("9"));
    // The moved number is what the stored line holds, not only what the entry in memory holds.
    EXPECT_EQ(loadLine(*books.conn, e.line.id)->voucher, QStringLiteral("9"));
    EXPECT_EQ(counters().bilagsnrauto, 10);
}

TEST_P(CashEntryTest, AVoucherNumberIsSavedInTheFormItIsCheckedIn)
{
    journalVoucher(7);
    // "007" is 7, which the journal has used.
    Entry e = expenseTo(B::Adverts, "125,00");
    e.line.voucher = QStringLiteral("007");
    prompter.expect(QString(), dk(msg::CashVoucherInUse));
    ASSERT_EQ(save(e), SaveResult::Saved);
    // The moved number is saved in plain form, 8, not padded like the typed "007".
    EXPECT_EQ(loadLine(*books.conn, e.line.id)->voucher, QStringLiteral("8"));

    // An edited line and a multi-leg leg keep the number they are given, plainly.
    e.line.voucher = QStringLiteral("0012");
    // This second save edits the same line, and only the leading zeros of "0012" go.
    ASSERT_EQ(save(e), SaveResult::Saved);
    EXPECT_EQ(e.line.voucher, QStringLiteral("12"));
    EXPECT_EQ(loadLine(*books.conn, e.line.id)->voucher, QStringLiteral("12"));
    Entry leg = newEntry(*books.conn, today, holdings, true);
    chooseFromAccount(leg.line, acct(B::Bank));
    leg.line.gross = money("500,00");
    leg.line.voucher = QStringLiteral("0030");
    ASSERT_EQ(save(leg), SaveResult::Saved);
    const std::vector<CashLine> legs = loadVoucher(*books.conn, QStringLiteral("30"));
    // Loading by voucher "30" finds the single leg saved under it, marked as a multi-leg voucher.
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_EQ(legs[0].multiLegVoucher, QStringLiteral("30"));
}

TEST_P(CashEntryTest, AThousandUsedNumbersAreSaidAndTheLastOneTriedIsKept)
{
    // 1001 numbers, 7 to 1007, are used in the journal.
    for (int n = 7; n <= 1007; ++n)
        journalVoucher(n);
    Entry e = expenseTo(B::Adverts, "125,00");
    e.line.voucher = QStringLiteral("7");
    prompter.expect(QString(), dk(msg::CashVoucherInUse));
    prompter.expect(QString(), dk(msg::CashVoucherThousandInUse));
    // After the second message the search stops, and the last number tried, 1007, is saved
    // although the journal holds it.
    EXPECT_EQ(save(e), SaveResult::Saved);
    EXPECT_EQ(e.line.voucher, QStringLiteral("1007"));
}

TEST_P(CashEntryTest, TheQuestionsComeUnlessRemoved)
{
    Entry e = expenseTo(B::Adverts, "125,00");
    e.line.text.clear();
    // Answering Yes to the info-text question stops the save so that the text can be filled in.
    prompter.expect(QString(), dk(msg::CashInfoTextQuestion), Answer::Yes);
    EXPECT_EQ(save(e, true), SaveResult::FillInfoText);
    prompter.expect(QString(), dk(msg::CashInfoTextQuestion), Answer::No);
    prompter.expect(QString(), dk(msg::CashSaveQuestion), Answer::No);
    EXPECT_EQ(save(e, true), SaveResult::NotConfirmed);
    EXPECT_EQ(books.cashLines(), 0);
    // A refused save draws no posting number.
    EXPECT_EQ(counters().sidstePosteringsnr, 0);

    // "Fjern kontrol dialog": saved without a word.
    EXPECT_EQ(save(e, false), SaveResult::Saved);
    // The same entry, still without text, is saved at once when no questions are asked.
    EXPECT_EQ(books.cashLines(), 1);
}

TEST_P(CashEntryTest, SavingNumbersTheLineAndCopiesTheAccountsVatFlag)
{
    // Counters start at posting 40, unique 100 and voucher 17, so each next value can be traced.
    store::Sql(*books.conn, QStringLiteral("UPDATE FlagTab SET Sidsteposteringsnr = 40, "
                                           "KasseTilFraUnikNr = 100, Bilagsnrauto = 17"))
        .exec();
    Entry e = expenseTo(B::Meals, "125,00");
    ASSERT_EQ(save(e), SaveResult::Saved);
    const CashLine first = *loadLine(*books.conn, e.line.id);
    // Each save draws the next posting number and two unique numbers, the to side first: 41, then
    // 101 and 102.
    EXPECT_EQ(first.postingNo, 41);
    EXPECT_EQ(first.toUnique, 101);
    EXPECT_EQ(first.fromUnique, 102);
    EXPECT_EQ(first.voucher, QStringLiteral("17"));
    // Meals is a VAT-free account, and the line copies the flag as "Ja" when it is saved.
    EXPECT_EQ(first.vatFree, QStringLiteral("Ja"));
    EXPECT_EQ(first.kind, Kind::Expense);
    EXPECT_EQ(first.gross, money("125,00"));
    EXPECT_EQ(first.net, money("125,00")); // a VAT-free account splits off nothing

    Entry second = expenseTo(B::Adverts, "10,00");
    ASSERT_EQ(save(second), SaveResult::Saved);
    EXPECT_EQ(loadLine(*books.conn, second.line.id)->vatFree, QStringLiteral("Nej"));
    // The second line took voucher 18 and uniques 103 and 104, so the proposal is now 19.
    EXPECT_EQ(counters().bilagsnrauto, 19);

    // Editing the first line draws a new posting number and keeps its unique numbers; the
    // unique counter does not go back to the older line's numbers.
    e.line.text = QStringLiteral("Frokost");
    ASSERT_EQ(save(e), SaveResult::Saved);
    const CashLine edited = *loadLine(*books.conn, e.line.id);
    // The edit draws 43, since the second line took 42.
    EXPECT_EQ(edited.postingNo, 43);
    EXPECT_EQ(edited.toUnique, 101);
    EXPECT_EQ(edited.fromUnique, 102);
    EXPECT_EQ(edited.text, QStringLiteral("Frokost"));
    EXPECT_EQ(counters().kasseTilFraUnikNr, 104);
    EXPECT_EQ(counters().bilagsnrauto, 19);
    EXPECT_EQ(books.cashLines(), 2);
}

TEST_P(CashEntryTest, TheNextProposalFollowsTheLastVoucherUsedNotTheHighest)
{
    // Saving 25 and then 17 leaves the proposal at 18, one past the last saved voucher.
    Entry high = expenseTo(B::Adverts, "1,00");
    high.line.voucher = QStringLiteral("25");
    ASSERT_EQ(save(high), SaveResult::Saved);
    Entry e = expenseTo(B::Adverts, "1,00");
    e.line.voucher = QStringLiteral("17");
    ASSERT_EQ(save(e), SaveResult::Saved);
    EXPECT_EQ(counters().bilagsnrauto, 18);
}

TEST_P(CashEntryTest, AMultiLegVoucherKeepsOneNumberOverItsLegs)
{
    store::Sql(*books.conn, QStringLiteral("UPDATE FlagTab SET Bilagsnrauto = 30")).exec();
    Entry leg = newEntry(*books.conn, today, holdings, true);
    chooseFromAccount(leg.line, acct(B::Bank));
    leg.line.gross = money("500,00");
    applySplit(*books.conn, leg.line, rates, setup, false, NumberFormat::DK);
    ASSERT_EQ(save(leg), SaveResult::Saved);
    EXPECT_EQ(counters().bilagsnrauto, 30); // not until the voucher is finished

    // nextLeg gives the following leg the debit side with no counter-account.
    Entry next = nextLeg(leg);
    EXPECT_EQ(next.line.toSide, QStringLiteral("Debet"));
    EXPECT_EQ(next.line.fromSide, QStringLiteral("Ingen modkonto"));
    chooseToAccount(next.line, acct(B::Equity));
    // The second leg balances the first, so the voucher posted below comes out even.
    next.line.gross = money("500,00");
    applySplit(*books.conn, next.line, rates, setup, false, NumberFormat::DK);
    ASSERT_EQ(save(next), SaveResult::Saved);
    finishMultiLeg(*books.conn, next);
    EXPECT_EQ(counters().bilagsnrauto, 31);

    const std::vector<CashLine> legs = loadVoucher(*books.conn, QStringLiteral("30"));
    ASSERT_EQ(legs.size(), 2u);
    for (const CashLine& l : legs)
        EXPECT_EQ(l.multiLegVoucher, QStringLiteral("30"));

    // Posted, the legs make one balanced voucher.
    prompter.expect(QString(), dk(msg::CashPostManyQuestion), Answer::Yes);
    // Posting both legs is confirmed once; the journal then holds the bank credit and the equity
    // debit of 500,00 each.
    CashPoster(*books.conn, setup, NumberFormat::DK, prompter, Language::DK)
        .post({legs[0].id, legs[1].id});
    EXPECT_EQ(books.journal(),
              (QStringList{QStringLiteral("5720 Bkredit 500,00 nK 500,00 Nr 500,00 #52 P1"),
                           QStringLiteral("6110 Bdebet 500,00 nD 500,00 Div3 500,00 #53 P2")}));
}

TEST_P(CashEntryTest, TheShortcutsFillTheirLines)
{
    Entry pay = newEntry(*books.conn, today, holdings, false);
    payVat(pay, holdings, setup);
    EXPECT_EQ(pay.line.kind, Kind::Expense);
    EXPECT_EQ(pay.line.fromNo, B::Bank);
    EXPECT_EQ(pay.line.toNo, B::Settlement);
    EXPECT_EQ(pay.line.toName, QStringLiteral("Momsafregning"));
    EXPECT_EQ(pay.line.text, QStringLiteral("Momsbetaling"));
    // With the line settling VAT, the VAT fields stay hidden even for a "Nej" account.
    EXPECT_FALSE(vatFieldsShown(pay.line, QStringLiteral("Nej"), setup.settlesVat(pay.line)));

    Entry get = newEntry(*books.conn, today, holdings, false);
    receiveVat(get, holdings, setup);
    EXPECT_EQ(get.line.kind, Kind::Income);
    EXPECT_EQ(get.line.toNo, B::Bank);
    EXPECT_EQ(get.line.fromNo, B::Settlement);
    EXPECT_EQ(get.line.text, QStringLiteral("Modtaget Moms"));

    Entry back = newEntry(*books.conn, today, holdings, false);
    // Each refund shortcut first shows its info message, which the script expects before the call.
    prompter.expect(QString(), dk(msg::CashRefundToCustomerInfo));
    refundToCustomer(back, holdings, prompter, Language::DK);
    EXPECT_EQ(back.line.kind, Kind::RefundToCustomer);
    EXPECT_EQ(back.line.fromNo, B::Bank);
    EXPECT_EQ(back.line.text, QStringLiteral("Retur til kunde (se Bil. ?)"));

    Entry in = newEntry(*books.conn, today, holdings, false);
    prompter.expect(QString(), dk(msg::CashRefundFromSupplierInfo));
    refundFromSupplier(in, holdings, prompter, Language::DK);
    EXPECT_EQ(in.line.kind, Kind::RefundFromSupplier);
    EXPECT_EQ(in.line.toNo, B::Bank);
    EXPECT_EQ(in.line.text, QStringLiteral("Retur fra leverandør (se Bil. ?)"));
}

TEST_P(CashEntryTest, LayoutFollowsTheKind)
{
    // The last argument takes a holding choice, as kOtherAccount below shows.
    const Layout income = layoutFor(Kind::Income, false, 0);
    EXPECT_STREQ(income.holdingCaption.dk, "Sæt beløb ind på");
    EXPECT_STREQ(income.fromLabel.dk, "Indtægten kommer fra:");
    EXPECT_TRUE(income.holdingIsTo);
    EXPECT_FALSE(income.sideChoices);
    const Layout expense = layoutFor(Kind::Expense, false, 0);
    EXPECT_STREQ(expense.holdingCaption.dk, "Hæv beløb fra");
    EXPECT_STREQ(expense.toLabel.dk, "Udgiften er til");
    EXPECT_TRUE(expense.vatFields);
    const Layout transfer = layoutFor(Kind::Transfer, false, 0);
    EXPECT_STREQ(transfer.holdingCaption.dk, "overførsel,beløb ind på:");
    EXPECT_STREQ(transfer.fromLabel.dk, "Momsfri overførsel fra konto");
    EXPECT_STREQ(transfer.toLabel.dk, "Momsfri overførsel til konto");
    EXPECT_TRUE(transfer.sideChoices);
    EXPECT_FALSE(transfer.vatFields);
    EXPECT_STREQ(layoutFor(Kind::RefundToCustomer, false, 0).holdingCaption.dk, "Hæv beløb fra");
    EXPECT_STREQ(layoutFor(Kind::RefundFromSupplier, false, 0).holdingCaption.dk,
                 "Sæt beløb ind på");
    // The other-account holding choice opens the side choices and drops the colon from the income
    // label.
    const Layout other = layoutFor(Kind::Income, false, kOtherAccount);
    EXPECT_TRUE(other.sideChoices);
    EXPECT_STREQ(other.fromLabel.dk, "Indtægten kommer fra");
    EXPECT_TRUE(layoutFor(Kind::Expense, true, 0).sideChoices);

    CashLine l = books.line(Kind::Expense, B::Adverts, B::Bank, "1,00", "1,00", "0,00");
    // Choosing it on an expense sets the to side to debit and the from side to credit.
    chooseHolding(l, kOtherAccount, holdings);
    EXPECT_EQ(l.toSide, QStringLiteral("Debet"));
    EXPECT_EQ(l.fromSide, QStringLiteral("Kredit"));
    // The VAT fields follow the flag text: "Ja" hides them and "Nej" shows them.
    EXPECT_FALSE(vatFieldsShown(l, QStringLiteral("Ja"), false));
    EXPECT_TRUE(vatFieldsShown(l, QStringLiteral("Nej"), false));
}

TEST_P(CashEntryTest, AccountListsHoldNamedAccountsOfChartAndRegister)
{
    const std::vector<AccountChoice> byNumber = accountList(*books.conn, false, false);
    QStringList names;
    for (const AccountChoice& a : byNumber)
        names << QStringLiteral("%1 %2").arg(a.shownNumber).arg(a.name);
    // By number, the chart accounts come first and the register accounts after, and only named
    // accounts are listed.
    EXPECT_EQ(names.join(u'|').toStdString(),
              "1100 Salg|1410 Annoncer|1430 Repræsentation|5710 Kasse|5720 Bank|5730 Giro|"
              "6110 Egenkapital|6910 Salgsmoms|6920 Købsmoms|6940 Momsafregning|"
              "80001 Leverandør ApS|100001 Kunde A/S");
    const std::vector<AccountChoice> byName = accountList(*books.conn, false, true);
    EXPECT_EQ(byName.front().name, QStringLiteral("Annoncer"));
    EXPECT_EQ(byName.back().name, QStringLiteral("Salgsmoms"));

    // Under number system 2 the lists show the alternative number; the line keeps the account.
    store::Sql(*books.conn,
               QStringLiteral("UPDATE Finans SET KontonrAlter = 3010 WHERE Kontonummer = 1410"))
        .exec();
    const std::vector<AccountChoice> alt = accountList(*books.conn, true, false);
    const auto adverts = std::find_if(
        alt.begin(), alt.end(), [](const AccountChoice& a) { return a.number == B::Adverts; });
    ASSERT_NE(adverts, alt.end());
    // The account is listed by the alternative number 3010, while number still identifies the
    // chart account 1410.
    EXPECT_EQ(adverts->shownNumber, 3010);

    struct Case {
        const char* typed;
        std::optional<qint64> found;
    };
    // Padded to four digits, then the first number from there within 15 000.
    for (const Case& c : {Case{"57", 5710}, Case{"5720", 5720}, Case{"6", 6110}, Case{"2", 5710},
                          Case{"9", std::nullopt}, Case{"8", std::nullopt}, Case{"80001", 80001}}) {
        SCOPED_TRACE(c.typed);
        const std::optional<AccountChoice> a =
            findTypedNumber(byNumber, QString::fromLatin1(c.typed));
        ASSERT_EQ(a.has_value(), c.found.has_value());
        if (a) {
            EXPECT_EQ(a->number, *c.found);
        }
    }
}

TEST_P(CashEntryTest, TheSumAfterPostingIsWhatTheHoldingsShowOncePosted)
{
    CashLine earlier = books.line(Kind::Income, B::Bank, B::Sales, "1.000,00", "800,00", "200,00");
    earlier.id = insertLine(*books.conn, earlier);
    const std::optional<PostedLine> posted =
        CashPoster(*books.conn, setup, NumberFormat::DK, prompter, Language::DK).postLine(earlier);
    ASSERT_TRUE(posted);
    // Income split into 800 net and 200 VAT posts three rows.
    ASSERT_EQ(posted->rows.size(), 3u);
    const qint64 income = insertLine(
        *books.conn, books.line(Kind::Income, B::Cash, B::Sales, "250,00", "200,00", "50,00"));
    const qint64 expense = insertLine(
        *books.conn, books.line(Kind::Expense, B::Adverts, B::Bank, "125,00", "100,00", "25,00"));
    const qint64 transfer = insertLine(
        *books.conn, books.line(Kind::Transfer, B::Giro, B::Bank, "300,00", "300,00", "0,00"));

    // Before the batch is posted, afterPosting adds the waiting lines. 1.000 + 250 into cash - 125
    // from bank gives 1.125, with the bank-to-giro transfer netting to zero.
    const HoldingFigures before =
        holdingFigures(*books.conn, holdings, setup, loadLines(*books.conn));
    EXPECT_EQ(before.holdings[0], money("1.000,00")); // bank
    EXPECT_EQ(before.total, money("1.000,00"));
    EXPECT_EQ(before.afterPosting, money("1.125,00"));

    prompter.expect(QString(), dk(msg::CashPostManyQuestion), Answer::Yes);
    CashPoster(*books.conn, setup, NumberFormat::DK, prompter, Language::DK)
        .post({income, expense, transfer});
    const HoldingFigures after =
        holdingFigures(*books.conn, holdings, setup, loadLines(*books.conn));
    // After posting, the holdings reach the earlier projection and nothing is left waiting.
    EXPECT_EQ(after.total, before.afterPosting);
    EXPECT_EQ(after.afterPosting, after.total);
    EXPECT_EQ(after.holdings[1], money("300,00")); // giro
}

TEST_P(CashEntryTest, DeletingAsksAndSparesALineWhoseVatIsPosted)
{
    const qint64 plain = insertLine(
        *books.conn, books.line(Kind::Expense, B::Adverts, B::Bank, "1,00", "1,00", "0,00"));
    CashLine vatDone = books.line(Kind::Expense, B::Adverts, B::Bank, "1,00", "1,00", "0,00");
    vatDone.vatPosted = true;
    const qint64 kept = insertLine(*books.conn, vatDone);
    // Files of both: the line that goes was never posted, so its file goes with it.
    namespace v = ledger::vouchers;
    // Each line gets a file whose bytes differ by the line id.
    for (const qint64 line : {plain, kept})
        v::attach(
            *books.conn, {line, 0, {}},
            v::checkVoucherFile(QStringLiteral("bon.pdf"), "%PDF-" + QByteArray::number(line)));
    // The question is compared with its exact text, trailing spaces included; answering No keeps
    // the line and its file.
    prompter.expect(QString(), QStringLiteral("Skal posteringen slettes?             "),
                    Answer::No);
    EXPECT_FALSE(deleteAsked(*books.conn, plain, prompter, Language::DK));
    EXPECT_EQ(v::ofCashLine(*books.conn, plain).size(), 1u);
    prompter.expect(QString(), dk(msg::CashDeleteQuestion), Answer::Yes);
    EXPECT_TRUE(deleteAsked(*books.conn, plain, prompter, Language::DK));
    // A line whose VAT is posted is refused with no question expected.
    EXPECT_FALSE(deleteAsked(*books.conn, kept, prompter, Language::DK));
    EXPECT_EQ(books.cashLines(), 1);
    EXPECT_TRUE(v::ofCashLine(*books.conn, plain).empty());
    // Only the kept line's attachment and its file row remain.
    EXPECT_EQ(v::attachments(*books.conn).size(), 1u);
    EXPECT_EQ(
        store::Sql(*books.conn, QStringLiteral("SELECT count(*) FROM Bilagsfil")).scalar().toInt(),
        1);
    EXPECT_EQ(books.postingRows(), 0); // the journal is untouched

    prompter.expect(QString(), dk(msg::CashCancelQuestion), Answer::Yes);
    EXPECT_TRUE(cancelAsked(false, prompter, Language::DK));
    EXPECT_TRUE(cancelAsked(true, prompter, Language::DK)); // multi-leg: without a question
}

TEST_P(CashEntryTest, SortChoiceIsRefusedWhileEntering)
{
    EXPECT_TRUE(readSortByNumber(*books.conn));
    // With the third argument true the change is refused with this message and the stored sort
    // stays; with false it flips off sorting by number.
    prompter.expect(QString(), QStringLiteral("Kan ikke ændres under \"Opret ny\" og \"Redigér\""));
    EXPECT_FALSE(chooseSort(*books.conn, false, true, prompter, Language::DK));
    EXPECT_TRUE(readSortByNumber(*books.conn));
    EXPECT_TRUE(chooseSort(*books.conn, false, false, prompter, Language::DK));
    EXPECT_FALSE(readSortByNumber(*books.conn));
}

TEST_P(CashEntryTest, SettingsFilesOfTheJournal)
{
    // A fresh temporary home, so no earlier settings file can be found.
    QTemporaryDir home;
    store::Paths paths(home.path());
    ASSERT_TRUE(paths.makeFolders());
    EXPECT_TRUE(questionsShown(paths)); // no file: the questions are shown
    EXPECT_TRUE(setQuestionsRemoved(paths, true, prompter, Language::DK));
    // Removing the questions writes "0" as the single line of kasdia.inf.
    EXPECT_EQ(store::settings::readLine(paths.accFontFile(QStringLiteral("kasdia.inf"))),
              QStringLiteral("0"));
    EXPECT_FALSE(questionsShown(paths));
    EXPECT_TRUE(setQuestionsRemoved(paths, false, prompter, Language::DK));
    EXPECT_TRUE(questionsShown(paths));

    // Answering No writes no period files; answering Yes writes the start and end as ISO dates.
    prompter.expect(QString(), dk(msg::CashStandardPeriodQuestion), Answer::No);
    EXPECT_FALSE(
        saveStandardPeriod(paths, QDate(2026, 2, 1), QDate(2026, 2, 28), prompter, Language::DK));
    // After No the period file is absent, not written empty.
    EXPECT_FALSE(store::settings::exists(paths.accFontFile(QStringLiteral("startpk.inf"))));
    prompter.expect(QString(), dk(msg::CashStandardPeriodQuestion), Answer::Yes);
    EXPECT_TRUE(
        saveStandardPeriod(paths, QDate(2026, 2, 1), QDate(2026, 2, 28), prompter, Language::DK));
    EXPECT_EQ(store::settings::readLine(paths.accFontFile(QStringLiteral("startpk.inf"))),
              QStringLiteral("2026-02-01"));
    EXPECT_EQ(store::settings::readLine(paths.accFontFile(QStringLiteral("endpk.inf"))),
              QStringLiteral("2026-02-28"));
}

} // namespace
