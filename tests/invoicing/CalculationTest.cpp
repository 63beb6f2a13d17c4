/*
 * Checks the invoice calculation through its entry points. calculateAllLines and calculateLine
 * turn quantity, price and discount texts into a line amount, calculateDocument adds lines and
 * fees into net, VAT and total, and adjustPrices and offerFixedDiscount rescale prices. Each case
 * builds InvoiceLine values from texts, runs them with a CalculationContext carrying the number
 * format, the language and a ScriptedPrompter, and compares the texts written back. Refusal cases
 * check that an unreadable or oversized value raises the scripted message and leaves the lines as
 * they were. The table-driven suites name each case through PrintTo and the instantiation's name
 * lambda.
 */
#include "invoicing/Calculation.h"
#include "core/MessageCatalog.h"
#include "tests/support/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;

namespace
{

// Message text in Danish, the language every context in this file uses, so an expected message
// matches what the prompter is shown.
QString dk(const MessageText& m)
{
    return tr(m, Language::DK);
}

// Turns the UTF-8 literals of the tables into the QString columns the calculation reads.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// A line by the columns the calculation reads; text, unit and account stay empty.
InvoiceLine line(QString quantity, QString price, QString discount, QString amount, QString vatRate,
                 QString item = {})
{
    InvoiceLine l;
    l.quantity = std::move(quantity);
    l.price = std::move(price);
    l.discount = std::move(discount);
    l.amount = std::move(amount);
    l.vatRate = std::move(vatRate);
    l.item = std::move(item);
    return l;
}

// Compared as std::string so that a failing vector comparison prints the texts themselves.
std::vector<std::string> texts(const std::vector<QString>& v)
{
    std::vector<std::string> out;
    for (const QString& t : v)
        out.push_back(t.toStdString());
    return out;
}

// --- the document table: lines calculated, then the document ------------------------------

struct LineIn {
    // Each column is given as the text of the cell; an empty string is an empty cell.
    const char* quantity;
    const char* price;
    const char* discount;
    const char* amount; // as it stands before the line calculation
    const char* rate;
};

// The general rates are 25 (sales) and 20 (purchase).
struct DocCase {
    // Also the test's name suffix through the instantiation's name lambda, so it must stay a valid
    // gtest name with no spaces.
    const char* name;
    std::vector<LineIn> lines;
    // Taxed at the general rate, not at the account rate: in FeeTakesTheGeneralRate a 100,00 fee
    // gives 25,00 while the line with account rate 0 gets no VAT, so the total is 100,00 + 100,00
    // + 25,00 = 225,00.
    const char* vatFee = "";
    // Added to the total with no VAT: 50,00 beside a 50,00 VAT fee gives 50,00 + 50,00 + 12,50 =
    // 112,50.
    const char* vatFreeFee = "";
    // Off: no line or fee is taxed and the total is the net plus both fees, 100,00 + 50,00 + 10,00
    // = 160,00.
    bool calculateVat = true;
    // Passed both to calculateAllLines and to the document; on, 3 × 10,00 less 10 % gives 27,00,
    // while off the same line gives 30,00 because the discount text is not read.
    bool discountColumn = false;
    // Chooses the purchase rate (20) over the sales rate (25) for lines and fee alike: 100,00
    // gives 20,00 and a 10,00 fee 2,00, so VAT is 22,00.
    bool purchase = false;
    // The account's VAT text, used only where a line's rate is empty: "12,5" gives 12,50 on
    // 100,00, "0" gives none, and a text that is no number falls back to the general rate. A line
    // with rate "0" stays untaxed whatever the account says.
    const char* accountVat = "";
    // Governs both reading the texts and writing the expected amounts; in US format "1,000.50"
    // reads as 1000.50 and is written back as "1000.50" without the grouping comma.
    NumberFormat format = NumberFormat::DK;
    // Expected: each line's amount after the line calculation, each line's VAT, the totals.
    std::vector<const char*> amounts;
    // Each line's VAT is rounded on its own before summing: 0,02 at 25 % is 0,005 and becomes
    // 0,01, so two such lines give 0,02 rather than 25 % of 0,04. A credit mirrors it: -0,005
    // becomes -0,01, and -0,06 gives -0,015, then -0,02.
    std::vector<const char*> lineVat;
    // Sum of the line amounts only; fees stay out of it, so a document with no lines has net 0,00
    // whatever its fees.
    const char* net;
    const char* vat;
    const char* total;
};

// Line amounts round once to the cent, half away from zero: 1,5 × 0,33 = 0,495 gives 0,50 and its
// negative -0,50; 3 × 3,33 less 12,5 % = 8,74125 gives 8,74. A result below a cent (0,001 × 1,00)
// leaves the typed 5,00 standing, a full discount writes 0,00, an empty quantity beside a price
// clears the amount, and a line with no quantity, price or amount keeps its empty amount and adds
// no VAT. In US format 250,125 becomes 250.13.
const DocCase kDocCases[] = {
    {.name = "NetHundredAtRate25",
     .lines = {{"1", "100,00", "", "", "25"}},
     .amounts = {"100,00"},
     .lineVat = {"25,00"},
     .net = "100,00",
     .vat = "25,00",
     .total = "125,00"},
    {.name = "EachLineRoundsItsOwnVat",
     .lines = {{"", "", "", "0,02", "25"}, {"", "", "", "0,02", "25"}},
     .amounts = {"0,02", "0,02"},
     .lineVat = {"0,01", "0,01"},
     .net = "0,04",
     .vat = "0,02",
     .total = "0,06"},
    {.name = "CreditLineVatMirrorsItsSale",
     .lines = {{"-1", "0,02", "", "", "25"},
               {"", "", "", "0,02", "25"},
               {"", "", "", "-0,06", "25"}},
     .amounts = {"-0,02", "0,02", "-0,06"},
     .lineVat = {"-0,01", "0,01", "-0,02"},
     .net = "-0,06",
     .vat = "-0,02",
     .total = "-0,08"},
    {.name = "VatFeeIsTaxedVatFreeFeeIsNotNeitherIsNet",
     .lines = {},
     .vatFee = "50,00",
     .vatFreeFee = "50,00",
     .amounts = {},
     .lineVat = {},
     .net = "0,00",
     .vat = "12,50",
     .total = "112,50"},
    {.name = "FeeTakesTheGeneralRateLinesTheAccountRate",
     .lines = {{"", "", "", "100,00", ""}},
     .vatFee = "100,00",
     .accountVat = "0",
     .amounts = {"100,00"},
     .lineVat = {"0,00"},
     .net = "100,00",
     .vat = "25,00",
     .total = "225,00"},
    {.name = "RateZeroGetsNoVatEmptyRateTakesTheAccountRate",
     .lines = {{"", "", "", "100,00", "0"}, {"", "", "", "100,00", ""}},
     .accountVat = "12,5",
     .amounts = {"100,00", "100,00"},
     .lineVat = {"0,00", "12,50"},
     .net = "200,00",
     .vat = "12,50",
     .total = "212,50"},
    {.name = "EmptyRateWithAnAccountTextThatIsNoNumberTakesTheSalesRate",
     .lines = {{"", "", "", "100,00", ""}},
     .accountVat = "Momsfri",
     .amounts = {"100,00"},
     .lineVat = {"25,00"},
     .net = "100,00",
     .vat = "25,00",
     .total = "125,00"},
    {.name = "PurchaseTakesThePurchaseRate",
     .lines = {{"", "", "", "100,00", ""}},
     .vatFee = "10,00",
     .purchase = true,
     .amounts = {"100,00"},
     .lineVat = {"20,00"},
     .net = "100,00",
     .vat = "22,00",
     .total = "132,00"},
    {.name = "VatSwitchOffTotalsNetAndBothFees",
     .lines = {{"1", "100,00", "", "", "25"}},
     .vatFee = "50,00",
     .vatFreeFee = "10,00",
     .calculateVat = false,
     .amounts = {"100,00"},
     .lineVat = {"0,00"},
     .net = "100,00",
     .vat = "0,00",
     .total = "160,00"},
    {.name = "DiscountColumnOn",
     .lines = {{"3", "10,00", "10", "", "25"}},
     .discountColumn = true,
     .amounts = {"27,00"},
     .lineVat = {"6,75"},
     .net = "27,00",
     .vat = "6,75",
     .total = "33,75"},
    {.name = "DiscountColumnOffIgnoresTheDiscount",
     .lines = {{"3", "10,00", "10", "", "25"}},
     .amounts = {"30,00"},
     .lineVat = {"7,50"},
     .net = "30,00",
     .vat = "7,50",
     .total = "37,50"},
    {.name = "LineAmountRoundsOnceHalfAwayFromZero",
     .lines = {{"1,5", "0,33", "", "", "0"},
               {"-1,5", "0,33", "", "", "0"},
               {"3", "3,33", "12,5", "", "0"}},
     .discountColumn = true,
     .amounts = {"0,50", "-0,50", "8,74"},
     .lineVat = {"0,00", "0,00", "0,00"},
     .net = "8,74",
     .vat = "0,00",
     .total = "8,74"},
    {.name = "TextOnlyLineCountsNothing",
     .lines = {{"", "", "", "", "25"}, {"", "", "", "", ""}},
     .amounts = {"", ""},
     .lineVat = {"0,00", "0,00"},
     .net = "0,00",
     .vat = "0,00",
     .total = "0,00"},
    {.name = "AmountBelowACentKeepsTheAmountStanding",
     .lines = {{"0,001", "1,00", "", "5,00", "25"}},
     .amounts = {"5,00"},
     .lineVat = {"1,25"},
     .net = "5,00",
     .vat = "1,25",
     .total = "6,25"},
    {.name = "FullDiscountWritesZero",
     .lines = {{"2", "10,00", "100", "20,00", "25"}},
     .discountColumn = true,
     .amounts = {"0,00"},
     .lineVat = {"0,00"},
     .net = "0,00",
     .vat = "0,00",
     .total = "0,00"},
    {.name = "EmptyQuantityClearsTheAmount",
     .lines = {{"", "10,00", "", "20,00", "25"}},
     .amounts = {""},
     .lineVat = {"0,00"},
     .net = "0,00",
     .vat = "0,00",
     .total = "0,00"},
    {.name = "UsFormatReadsAndWritesPoints",
     .lines = {{"1", "1,000.50", "", "", "25"}},
     .vatFreeFee = "0.50",
     .format = NumberFormat::US,
     .amounts = {"1000.50"},
     .lineVat = {"250.13"},
     .net = "1000.50",
     .vat = "250.13",
     .total = "1251.13"},
};

// Lets gtest print a failing parameter by its name rather than as raw bytes.
void PrintTo(const DocCase& c, std::ostream* os)
{
    *os << c.name;
}

// Empty fixture; each instance reads one DocCase through GetParam.
class DocumentCalculation : public ::testing::TestWithParam<DocCase>
{
};

TEST_P(DocumentCalculation, GivesTheLineAmountsAndTotals)
{
    const DocCase& c = GetParam();
    ScriptedPrompter prompter;
    // No answer is scripted: every case in this table is meant to pass without a message.
    const CalculationContext ctx{c.format, Language::DK, &prompter};

    InvoiceDocument doc;
    for (const LineIn& l : c.lines)
        doc.lines.push_back(line(s(l.quantity), s(l.price), s(l.discount), s(l.amount), s(l.rate)));
    doc.vatFee = s(c.vatFee);
    doc.vatFreeFee = s(c.vatFreeFee);
    doc.calculateVat = c.calculateVat;
    doc.discountColumn = c.discountColumn;
    doc.purchase = c.purchase;
    // The general rates named above the table; a line with an empty rate and an account text that
    // is no number falls back to these.
    doc.salesRate = Amount(25, 0);
    doc.purchaseRate = Amount(20, 0);
    doc.accountVatText = s(c.accountVat);

    // The lines are calculated first because the document totals read the amounts they write; a
    // refusal here stops the case before the totals.
    ASSERT_TRUE(calculateAllLines(doc.lines, c.discountColumn, ctx));
    std::vector<QString> amounts;
    for (const InvoiceLine& l : doc.lines)
        amounts.push_back(l.amount);
    std::vector<QString> expectedAmounts;
    for (const char* a : c.amounts)
        expectedAmounts.push_back(s(a));
    EXPECT_EQ(texts(amounts), texts(expectedAmounts));

    // Reads the amounts just written together with the fees and rates; an empty optional would
    // mean a refusal.
    const std::optional<InvoiceTotals> t = calculateDocument(doc, ctx);
    ASSERT_TRUE(t);
    std::vector<QString> lineVat, expectedVat;
    // Line VAT is compared as text in the case's format, so the cent rounding shows as written.
    for (Amount v : t->lineVat)
        lineVat.push_back(amountText(v, c.format));
    for (const char* v : c.lineVat)
        expectedVat.push_back(s(v));
    EXPECT_EQ(texts(lineVat), texts(expectedVat));
    EXPECT_EQ(amountText(t->net, c.format).toStdString(), c.net);
    EXPECT_EQ(amountText(t->vat, c.format).toStdString(), c.vat);
    EXPECT_EQ(amountText(t->total, c.format).toStdString(), c.total);
    // The pieces add up to the total in every case.
    EXPECT_EQ(t->net + t->vatFee + t->vatFreeFee + t->vat, t->total);
}

// Names each instance after its case so a failure names the case.
INSTANTIATE_TEST_SUITE_P(Invoice, DocumentCalculation, ::testing::ValuesIn(kDocCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentCalculationSize, AThousandLinesEachRoundTheirVatAndAllTakePart)
{
    ScriptedPrompter prompter;
    const CalculationContext ctx{NumberFormat::DK, Language::DK, &prompter};
    InvoiceDocument doc;
    doc.salesRate = Amount(25, 0);
    // 999 lines of 0,02 each round 0,005 up to 0,01, 9,99 together, and the last line, set to
    // 1000,00, adds 250,00: net 19,98 + 1000,00 = 1019,98 and VAT 259,99. Taxing the whole net at
    // once would give 254,995, that is 255,00.
    doc.lines.assign(1000, line({}, {}, {}, s("0,02"), s("25")));
    doc.lines.back().amount = s("1000,00");
    const std::optional<InvoiceTotals> t = calculateDocument(doc, ctx);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->lineVat.size(), 1000u);
    EXPECT_EQ(t->lineVat.back(), Amount(250, 0));
    EXPECT_EQ(amountText(t->net, NumberFormat::DK).toStdString(), "1019,98");
    EXPECT_EQ(amountText(t->vat, NumberFormat::DK).toStdString(), "259,99");
}

// --- quantity-discount tiers -----------------------------------------------------------------

// Item "V1": 5 % from 10, 10 % from 20; a tier from 30 without a percent takes no part.
std::optional<DiscountTiers> tiersOf(const QString& item)
{
    // Only item "V1" has tiers; any other item gets nullopt and its discount is left as it stands.
    if (item != u"V1")
        return std::nullopt;
    DiscountTiers t;
    t[0] = {Amount(10, 0), Amount(5, 0)};
    t[1] = {Amount(20, 0), Amount(10, 0)};
    // A tier quantity without a percent: reaching 30 keeps the 10 % of the tier below.
    t[2] = {Amount(30, 0), std::nullopt};
    return t;
}

struct TierCase {
    const char* name;
    // Column the caret stands in when the line is calculated; with a quantity below the first tier
    // it decides whether the discount is cleared, asked about, or left alone.
    CaretColumn caret;
    const char* item;
    const char* quantity;
    const char* discountBefore;
    std::optional<Answer> question; // the answer to "Mængden ikke nået..."; none: not asked
    const char* discountAfter;
    const char* amount; // price 10,00
};

// At price 10,00: 12 less 5 % gives 114,00; 25 less 10 % gives 225,00; 40 reaches only the
// percentless tier, so 10 % gives 360,00; a typed 7 matches no tier and stays, giving 232,50; 15
// with 10 falls back to 5 %, giving 142,50; 5 with no discount gives 50,00, and with 5 kept it
// gives 47,50.
const TierCase kTierCases[] = {
    {"ReachedTierFillsAnEmptyDiscount", CaretColumn::Quantity, "V1", "12", "", {}, "5", "114,00"},
    {"HigherReachedTierReplacesTheLowerTiersPercent",
     CaretColumn::Quantity,
     "V1",
     "25",
     "5",
     {},
     "10",
     "225,00"},
    {"TierWithoutPercentTakesNoPart", CaretColumn::Quantity, "V1", "40", "", {}, "10", "360,00"},
    {"TypedDiscountStays", CaretColumn::Quantity, "V1", "25", "7", {}, "7", "232,50"},
    {"FallingBelowTheSecondTierFallsBackToTheFirst",
     CaretColumn::Quantity,
     "V1",
     "15",
     "10",
     {},
     "5",
     "142,50"},
    {"BelowTheFirstTierFromTheQuantityClearsWithoutAsking",
     CaretColumn::Quantity,
     "V1",
     "5",
     "5",
     {},
     "",
     "50,00"},
    {"BelowTheFirstTierFromTheDiscountAsksYesKeeps", CaretColumn::Discount, "V1", "5", "5",
     Answer::Yes, "5", "47,50"},
    {"BelowTheFirstTierFromTheDiscountAsksNoClears", CaretColumn::Discount, "V1", "5", "5",
     Answer::No, "", "50,00"},
    {"CaretInAnotherColumnLeavesTheTiersAlone",
     CaretColumn::Other,
     "V1",
     "5",
     "5",
     {},
     "5",
     "47,50"},
    {"UnknownItemHasNoTiers", CaretColumn::Quantity, "X9", "25", "", {}, "", "250,00"},
};

void PrintTo(const TierCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuantityDiscount : public ::testing::TestWithParam<TierCase>
{
};

TEST_P(QuantityDiscount, SetsKeepsOrClearsTheLinesDiscount)
{
    const TierCase& c = GetParam();
    ScriptedPrompter prompter;
    // Only the cases that reach the question script its answer.
    if (c.question)
        prompter.expect(QString(), dk(msg::InvoiceQuantityNotReached), *c.question);
    const CalculationContext ctx{NumberFormat::DK, Language::DK, &prompter};
    // Price 10,00 and rate 25 in every case; the amount starts empty, so what it holds afterwards
    // is what the line calculation wrote.
    InvoiceLine l = line(s(c.quantity), s("10,00"), s(c.discountBefore), {}, s("25"), s(c.item));
    // Discount column on, so the tier percent enters the amount; tiersOf supplies the tiers for
    // the line's item.
    ASSERT_TRUE(calculateLine(l, true, c.caret, tiersOf, ctx));
    EXPECT_EQ(l.discount.toStdString(), c.discountAfter);
    EXPECT_EQ(l.amount.toStdString(), c.amount);
}

INSTANTIATE_TEST_SUITE_P(Invoice, QuantityDiscount, ::testing::ValuesIn(kTierCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- refusals --------------------------------------------------------------------------------

TEST(CalculationRefusal, AnUnreadableLineColumnIsReportedAndTheLineStaysAsItWas)
{
    // Each line carries an amount of 9,00 to show that a refusal writes no new amount. In DK
    // format "1.5", "1 000" and "1e3" are refused just as "1,2,3", "1-0" and words are.
    const InvoiceLine cases[] = {
        line(s("1,2,3"), s("10,00"), {}, s("9,00"), {}),
        line(s("2"), s("ti kroner"), {}, s("9,00"), {}),
        line(s("2"), s("10,00"), s("1-0"), s("9,00"), {}),
        // Read whole or not at all: never the digits after the last odd character.
        line(s("2x5"), s("10,00"), {}, s("9,00"), {}),
        line(s("1 000"), s("10,00"), {}, s("9,00"), {}),
        line(s("2"), s("1e3"), {}, s("9,00"), {}),
        line(s("1.5"), s("10,00"), {}, s("9,00"), {}),
    };
    for (const InvoiceLine& before : cases) {
        // A fresh prompter per case, each scripted with the one error message.
        ScriptedPrompter prompter;
        prompter.expect(QString(), dk(msg::InvoiceEntryInvalid));
        const CalculationContext ctx{NumberFormat::DK, Language::DK, &prompter};
        InvoiceLine l = before;
        EXPECT_FALSE(calculateLine(l, true, CaretColumn::Quantity, tiersOf, ctx));
        // The whole line, amount included, must equal its copy taken before the call.
        EXPECT_EQ(l, before);
        EXPECT_EQ(prompter.lastIcon, MessageIcon::Error);
    }
}

TEST(CalculationRefusal, AnUnreadableAmountRateOrFeeStopsTheDocument)
{
    struct Case {
        const char* amount;
        const char* rate;
        const char* vatFee;
        const char* vatFreeFee;
    };
    // One unreadable text per case: a line amount, a line rate, the VAT fee and the VAT-free fee.
    // Each stops calculateDocument with the totals message rather than the line message.
    const Case cases[] = {{"abc", "25", "", ""},
                          {"10,00", "2-5", "", ""},
                          {"10,00", "25", "50,0,0", ""},
                          {"10,00", "25", "", "fragt"}};
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        prompter.expect(QString(), dk(msg::InvoiceTotalsEntryInvalid));
        InvoiceDocument doc;
        doc.lines = {line({}, {}, {}, s(c.amount), s(c.rate))};
        doc.vatFee = s(c.vatFee);
        doc.vatFreeFee = s(c.vatFreeFee);
        EXPECT_FALSE(calculateDocument(doc, {NumberFormat::DK, Language::DK, &prompter}));
    }
}

TEST(CalculationRefusal, AmountsBeyondTheLargestStoredAmountAreRefused)
{
    // The message carries the largest storable amount as its argument, written in DK format.
    const QString tooLarge = dk(msg::AmountTooLarge).arg(s("999.999.999,99"));
    {
        ScriptedPrompter prompter;
        prompter.expect(QString(), tooLarge);
        // 999999999 × 999999999 is far past that limit; with the discount column off and no tiers,
        // the product alone decides.
        InvoiceLine l = line(s("999999999"), s("999999999"), {}, s("1,00"), {});
        EXPECT_FALSE(calculateLine(l, false, CaretColumn::Other, {},
                                   {NumberFormat::DK, Language::DK, &prompter}));
        // The amount typed before the call stays.
        EXPECT_EQ(l.amount, s("1,00"));
    }
    {
        ScriptedPrompter prompter;
        prompter.expect(QString(), tooLarge);
        InvoiceDocument doc;
        doc.salesRate = Amount(25, 0);
        doc.lines.assign(2, line({}, {}, {}, s("999999999,99"), {}));
        EXPECT_FALSE(calculateDocument(doc, {NumberFormat::DK, Language::DK, &prompter}));
    }
}

// --- "Prisjustér %" and the fixed customer discount ---------------------------------------------

std::vector<InvoiceLine> priceLines()
{
    // Four lines covering what a price adjustment may and may not change.
    return {
        line(s("2"), s("10,00"), {}, s("20,00"), s("25")),
        line(s("1"), s("0,01"), {}, s("0,01"), s("25")), // 60 % off would be 0,00: stays
        line({}, {}, {}, s("7,50"), s("25")),            // an amount typed by hand stays
        line(s("3"), {}, {}, {}, {}),                    // no price: stays empty
    };
}

TEST(PriceAdjustment, AfterYesScalesEveryPriceAndRecalculatesEveryLine)
{
    ScriptedPrompter prompter;
    prompter.expect(QString(), dk(msg::InvoicePriceAdjustQuestion), Answer::Yes);
    std::vector<InvoiceLine> lines = priceLines();
    // -60 % turns 10,00 into 4,00, and the line amount is recalculated to 2 × 4,00 = 8,00.
    ASSERT_TRUE(adjustPrices(lines, s("-60"), false, {NumberFormat::DK, Language::DK, &prompter}));
    EXPECT_EQ(lines[0].price, s("4,00"));
    EXPECT_EQ(lines[0].amount, s("8,00"));
    EXPECT_EQ(lines[1].price, s("0,01"));
    EXPECT_EQ(lines[1].amount, s("0,01"));
    EXPECT_EQ(lines[2].amount, s("7,50"));
    // With no price there is nothing to scale, and the amount stays empty.
    EXPECT_EQ(lines[3].price, QString());
    EXPECT_EQ(lines[3].amount, QString());
}

TEST(PriceAdjustment, NoOrAnUnreadableEntryChangesNothing)
{
    const std::vector<InvoiceLine> before = priceLines();
    {
        ScriptedPrompter prompter;
        prompter.expect(QString(), dk(msg::InvoicePriceAdjustQuestion), Answer::No);
        std::vector<InvoiceLine> lines = before;
        EXPECT_FALSE(
            adjustPrices(lines, s("10"), false, {NumberFormat::DK, Language::DK, &prompter}));
        EXPECT_EQ(lines, before);
    }
    {
        ScriptedPrompter prompter; // the percentage is read before the question
        prompter.expect(QString(), dk(msg::InvoiceEntryInvalid));
        std::vector<InvoiceLine> lines = before;
        EXPECT_FALSE(
            adjustPrices(lines, s("ti"), false, {NumberFormat::DK, Language::DK, &prompter}));
        EXPECT_EQ(lines, before);
    }
    {
        ScriptedPrompter prompter;
        // Yes is answered before the broken price is met, yet the refusal leaves even the first
        // line's price unscaled.
        prompter.expect(QString(), dk(msg::InvoicePriceAdjustQuestion), Answer::Yes)
            .expect(QString(), dk(msg::InvoiceEntryInvalid));
        std::vector<InvoiceLine> lines = before;
        lines.back().price = s("1,2,3");
        const std::vector<InvoiceLine> broken = lines;
        EXPECT_FALSE(
            adjustPrices(lines, s("10"), false, {NumberFormat::DK, Language::DK, &prompter}));
        EXPECT_EQ(lines, broken);
    }
}

TEST(FixedCustomerDiscount, PresetIsMinusTheAccountsRate)
{
    // The preset is the account's rate negated and written in the format with trailing zeros cut:
    // Amount(7, 2500) gives "-7,25", and a zero rate or none gives "0".
    EXPECT_EQ(fixedDiscountPreset(Amount(10, 0), NumberFormat::DK), s("-10"));
    EXPECT_EQ(fixedDiscountPreset(Amount(7, 2500), NumberFormat::DK), s("-7,25"));
    EXPECT_EQ(fixedDiscountPreset(Amount(), NumberFormat::DK), s("0"));
    EXPECT_EQ(fixedDiscountPreset(std::nullopt, NumberFormat::DK), s("0"));
}

TEST(FixedCustomerDiscount, SaveAsksOncePerDocumentAndYesAdjustsThePrices)
{
    ScriptedPrompter prompter;
    prompter.expect(QString(), dk(msg::InvoiceFixedDiscountQuestion), Answer::Yes);
    const CalculationContext ctx{NumberFormat::DK, Language::DK, &prompter};
    std::vector<InvoiceLine> lines = priceLines();
    // The flag belongs to the document: offerFixedDiscount sets it once it has asked and does not
    // ask again while it is set.
    bool asked = false;
    // -10 % turns 10,00 into 9,00 and the amount into 2 × 9,00 = 18,00.
    ASSERT_TRUE(offerFixedDiscount(lines, s("-10"), false, asked, ctx));
    EXPECT_TRUE(asked);
    EXPECT_EQ(lines[0].price, s("9,00"));
    EXPECT_EQ(lines[0].amount, s("18,00"));
    // The second save of the same document asks no more and changes nothing.
    ASSERT_TRUE(offerFixedDiscount(lines, s("-10"), false, asked, ctx));
    // Only one answer was scripted, and the price is still 9,00 rather than 8,10.
    EXPECT_EQ(lines[0].price, s("9,00"));
}

TEST(FixedCustomerDiscount, NoKeepsThePricesAndAZeroFieldAsksNothing)
{
    ScriptedPrompter prompter;
    prompter.expect(QString(), dk(msg::InvoiceFixedDiscountQuestion), Answer::No);
    const CalculationContext ctx{NumberFormat::DK, Language::DK, &prompter};
    const std::vector<InvoiceLine> before = priceLines();
    std::vector<InvoiceLine> lines = before;
    bool asked = false;
    // No is still an answer: the flag becomes true and nothing changes.
    ASSERT_TRUE(offerFixedDiscount(lines, s("-10"), false, asked, ctx));
    EXPECT_TRUE(asked);
    EXPECT_EQ(lines, before);

    bool other = false;
    // A fresh flag shows that a field of 0 neither asks nor marks the document as asked.
    ASSERT_TRUE(offerFixedDiscount(lines, s("0"), false, other, ctx));
    EXPECT_FALSE(other);
    EXPECT_EQ(lines, before);
}

} // namespace
