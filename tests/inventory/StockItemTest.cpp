/*
 * Tests the stock item rules in two layers. Pure functions come first: price derivation with VAT,
 * typed quantities, the low-stock flag and the text the window shows, each run from a table of
 * cases against a fresh StockItem. The StockSet fixture then gives each test an empty bare set in
 * a temporary directory, where saveItem, loadItem, loadItems, newItem and tierLookup are
 * exercised. Every saveItem call runs against a ScriptedPrompter, which fails the test unless the
 * questions and messages come in exactly the scripted order. The tier test ends in
 * invoicing::calculateLine, so the stock tiers are checked all the way to an invoice amount.
 */
#include "inventory/StockItem.h"
#include "inventory/StockPrices.h"
#include "inventory/StockTiers.h"

#include "core/MessageCatalog.h"
#include "store/Connection.h"
#include "store/SettingsFile.h"
#include "tests/support/FailingCommit.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempInstall.h"
#include "tests/support/TestSets.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::inventory;
using namespace kolbrix::testing;

namespace
{

// Danish text of a catalog message, so a scripted prompt matches what the code shows when given
// Language::DK.
QString dk(const MessageText& m)
{
    return tr(m, Language::DK);
}

// Short builder for optional amounts, so the case tables stay on one line each.
std::optional<Amount> a(double v)
{
    return Amount::fromDouble(v);
}

TEST(StockPrices, DerivesNetPriceVatPriceAndChange)
{
    // Each case holds the fields that derivePrices reads, followed by the three results it is
    // expected to produce.
    struct Case {
        const char* name;
        std::optional<Amount> purchase, markup, net, first, change;
        std::optional<Amount> wantNet, wantInclVat, wantChange;
    };
    const std::optional<Amount> none;
    // Traced with 25 % VAT. Purchase 100 and markup 25 give net 125, then 125 × 1.25 = 156.25.
    // Change is purchase against first purchase price: (100 − 80) / 80 = 25 %, and (60 − 90) / 90
    // = −33.33 %. A first price of 0 or empty leaves the stored change as it was. For rounding,
    // 9.99 × 1.33333 = 13.3199… becomes 13.32, and 13.32 × 1.25 = 16.65.
    const Case cases[] = {
        {"net from purchase and markup", a(100), a(25), none, none, none, a(125), a(156.25), none},
        {"a filled net price is kept", a(100), a(40), a(125), none, none, a(125), a(156.25), none},
        {"empty markup counts as 0", a(80), none, none, none, none, a(80), a(100), none},
        {"empty purchase counts as 0", none, a(25), none, none, none, a(0), a(0), none},
        {"nothing to derive from", none, none, none, none, none, none, none, none},
        {"rounded to cents", a(9.99), a(33.333), none, none, none, a(13.32), a(16.65), none},
        {"change against the first price", a(100), none, a(120), a(80), a(3), a(120), a(150),
         a(25)},
        {"first price 0 leaves the change", a(100), none, a(120), a(0), a(3), a(120), a(150), a(3)},
        {"empty first price leaves it too", a(100), none, a(120), none, none, a(120), a(150), none},
        {"a price that fell", a(60), none, a(1), a(90), none, a(1), a(1.25), a(-33.33)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StockItem item;
        item.purchasePrice = c.purchase;
        item.markup = c.markup;
        item.netPrice = c.net;
        item.firstPurchasePrice = c.first;
        item.purchaseChange = c.change;
        // The second argument is the VAT percentage; every case in this table uses 25.
        derivePrices(item, Amount(25, 0));
        EXPECT_EQ(item.netPrice, c.wantNet);
        EXPECT_EQ(item.priceInclVat, c.wantInclVat);
        EXPECT_EQ(item.purchaseChange, c.wantChange);
    }
    // A half cent of VAT goes up, away from zero.
    EXPECT_EQ(priceWithVat(Amount(12, 5000), Amount(25, 0)), Amount(15, 6300));
    // The negative amount mirrors the positive one, so rounding is symmetric around zero rather
    // than always upward.
    EXPECT_EQ(priceWithVat(Amount(-12, -5000), Amount(25, 0)), Amount(-15, -6300));
}

TEST(StockPrices, AddsQuantityAndTellsLowStock)
{
    struct Add {
        const char* typed;
        std::optional<Amount> bought, inStock;
        bool added;
        std::optional<Amount> wantBought, wantInStock;
    };
    // Only whole numbers are taken, and surrounding spaces are trimmed. The same amount is added
    // to both bought and in stock, with empty fields counting as 0: " 3 " on two empty fields
    // gives 3 and 3. "-4" subtracts and may drive stock below zero (2 becomes −2). A decimal
    // comma, letters, an empty string, a lone minus and an eleven-digit number are all refused,
    // and both fields stay unchanged.
    const Add adds[] = {
        {"10", a(5), a(2), true, a(15), a(12)},
        {" 3 ", std::nullopt, std::nullopt, true, a(3), a(3)},
        {"-4", a(5), a(2), true, a(1), a(-2)},
        {"2,5", a(5), a(2), false, a(5), a(2)},
        {"ti", a(5), a(2), false, a(5), a(2)},
        {"", a(5), a(2), false, a(5), a(2)},
        {"-", a(5), a(2), false, a(5), a(2)},
        {"99999999999", a(5), a(2), false, a(5), a(2)},
    };
    for (const Add& c : adds) {
        SCOPED_TRACE(c.typed);
        StockItem item;
        item.bought = c.bought;
        item.inStock = c.inStock;
        EXPECT_EQ(addQuantity(item, QString::fromLatin1(c.typed)), c.added);
        EXPECT_EQ(item.bought, c.wantBought);
        EXPECT_EQ(item.inStock, c.wantInStock);
    }

    // The arrows step from what is in stock, or from 0 when nothing is.
    StockItem stepped;
    // An empty stock counts as 0, so stepping down gives −1. A fractional stock keeps its
    // fraction: 2.5 + 1 = 3.5.
    stepInStock(stepped, -1);
    EXPECT_EQ(stepped.inStock, a(-1));
    stepped.inStock = a(2.5);
    stepInStock(stepped, 1);
    EXPECT_EQ(stepped.inStock, a(3.5));

    struct Low {
        std::optional<Amount> threshold, inStock;
        std::optional<bool> shown;
    };
    // lowStock answers with an optional bool. Stock equal to the threshold counts as low (5
    // against 5), as does 0, while 6 does not. An empty threshold, an empty stock, or a fractional
    // stock such as 2.5 gives no answer at all, so the label is neither shown nor hidden on their
    // account.
    const Low lows[] = {
        {a(5), a(5), true},
        {a(5), a(6), false},
        {a(5), a(0), true},
        {std::nullopt, a(1), std::nullopt},
        {a(5), std::nullopt, std::nullopt},
        {a(5), a(2.5), std::nullopt},
    };
    for (const Low& c : lows) {
        StockItem item;
        item.lowThreshold = c.threshold;
        item.inStock = c.inStock;
        EXPECT_EQ(lowStock(item), c.shown);
    }
}

// The figures as the window shows them: prices with two decimals, other figures as short
// as they are, in the session's number format.
TEST(StockPrices, ShowsFiguresAsTheWindowDoes)
{
    struct Case {
        std::optional<Amount> value;
        bool price;
        NumberFormat fmt;
        const char* shown;
    };
    // An empty value gives an empty string. With the price flag set there are always two decimals
    // ("7.10"); otherwise the text is as short as the value allows ("3", "12,125"). The
    // NumberFormat decides between comma and point.
    const Case cases[] = {
        {std::nullopt, true, NumberFormat::DK, ""},
        {a(1250), true, NumberFormat::DK, "1250,00"},
        {a(3), false, NumberFormat::DK, "3"},
        {a(-2), false, NumberFormat::DK, "-2"},
        {a(2.5), false, NumberFormat::DK, "2,5"},
        {a(12.125), false, NumberFormat::DK, "12,125"},
        {a(0.0001), false, NumberFormat::DK, "0,0001"},
        {a(2.5), false, NumberFormat::US, "2.5"},
        {a(7.1), true, NumberFormat::US, "7.10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stockNumberText(c.value, c.price, c.fmt), QString::fromUtf8(c.shown)) << c.shown;

    StockItem item;
    item.number = "A-1";
    item.description = "Skruer";
    item.netPrice = a(1250);
    item.inStock = a(4);
    item.lowThreshold = a(1.5);
    item.supplier = "Jern ApS";
    item.tiers[0].threshold = a(10);
    item.tiers[0].percent = a(2.5);
    // The list has seven fixed columns followed by a threshold and a percent column for each tier.
    // Unlike stockNumberText, the net price here is grouped ("1.250,00"). Price incl. VAT was
    // never set, so its cell is empty. The final cell is empty because the last tier is empty.
    const QStringList cells = stockListCells(item, NumberFormat::DK);
    ASSERT_EQ(cells.size(), 7 + 2 * kTierCount);
    EXPECT_EQ(cells.mid(0, 9),
              (QStringList{"A-1", "Skruer", "1.250,00", "", "4", "1,5", "Jern ApS", "10", "2,5"}));
    EXPECT_EQ(cells.last(), QString());
}

// Members are initialised in declaration order, so dir exists before makeBareSet creates the set
// inside it. Each test gets its own empty set.
struct StockSet : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<store::Connection> conn = makeBareSet(dir.path() + QStringLiteral("/set"));

    // Counts the rows of Varelager, so a test can prove that a refused save wrote nothing.
    int rows()
    {
        return store::Sql(*conn, QStringLiteral("SELECT count(*) FROM Varelager")).scalar().toInt();
    }
    // Fills just the number, description and net price, which is all saveItem needs for its checks
    // to pass.
    StockItem item(const char* number, const char* description, double net)
    {
        StockItem i;
        i.number = QString::fromUtf8(number);
        i.description = QString::fromUtf8(description);
        i.netPrice = a(net);
        return i;
    }
    // Takes the item by value and returns the copy saveItem updated, so the caller gets the
    // assigned id. Exactly one Yes to the save question is scripted.
    StockItem saved(StockItem i)
    {
        ScriptedPrompter p;
        p.expect(QString(), dk(msg::StockSaveQuestion), Answer::Yes);
        EXPECT_EQ(saveItem(*conn, i, p, Language::DK), SaveOutcome::Saved);
        return i;
    }
};

TEST_F(StockSet, SavesEveryFieldAndReadsItBack)
{
    StockItem i = item("A-100", "Skruer 4×40", 125);
    i.purchasePrice = a(100);
    i.markup = a(25);
    i.priceInclVat = a(156.25);
    i.firstPurchasePrice = a(80);
    i.purchaseChange = a(25);
    i.bought = a(5);
    i.lowThreshold = a(3);
    i.inStock = a(2);
    i.quickNumber = a(42);
    i.supplier = QStringLiteral("Værktøj A/S");
    i.unit = QStringLiteral("Stk");
    i.salesAccount = QStringLiteral("1100");
    i.purchaseAccount = QStringLiteral("1300");
    // Tier k gets threshold 10·(k+1) and percent k+1.5 (tier 0: 10 and 1.5), so every tier column
    // holds a distinct value and a swapped column would show up after reloading.
    for (int k = 0; k < kTierCount; ++k)
        i.tiers[k] = {a(10 * (k + 1)), a(k + 1.5)};

    // A quantity still typed in "Tilføj antal" goes in with the save.
    ScriptedPrompter p;
    p.expect(QString(), dk(msg::StockSaveQuestion), Answer::Yes);
    // The trailing "10" is applied as addQuantity would apply it: bought 5 becomes 15 and in stock
    // 2 becomes 12, and those are the values stored.
    ASSERT_EQ(saveItem(*conn, i, p, Language::DK, QStringLiteral("10")), SaveOutcome::Saved);
    EXPECT_GT(i.id, 0);
    EXPECT_EQ(i.bought, a(15));
    EXPECT_EQ(i.inStock, a(12));
    // A full round trip: the item read back, id included, equals the one saved.
    EXPECT_EQ(loadItem(*conn, i.id), i);

    // Editing keeps its row and may keep its own number; a vanished field is stored empty.
    const qint64 id = i.id;
    i.description = QStringLiteral("Skruer 5×50");
    // Clearing quickNumber checks that an emptied field overwrites the stored value instead of
    // leaving the old one in place.
    i.quickNumber.reset();
    i = saved(i);
    EXPECT_EQ(i.id, id);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(loadItem(*conn, id), i);
}

TEST_F(StockSet, RefusalsSpeakInOrderAndWriteNothing)
{
    // "AB-1" is kept as the number the case-insensitive duplicate case collides with.
    const StockItem stored = saved(item("AB-1", "Stored", 10));
    // Saved and then removed directly with SQL, so its id points at no row; the last case edits
    // that id.
    StockItem gone = saved(item("GONE", "Deleted meanwhile", 10));
    store::Sql(*conn, QStringLiteral("DELETE FROM Varelager WHERE ID = :id"))
        .bind(QStringLiteral(":id"), gone.id)
        .exec();

    struct Case {
        const char* name;
        std::function<void(StockItem&)> change;
        bool asked;    // the save question comes before the post
        Answer answer; // to the save question
        const MessageText* said;
        SaveOutcome outcome;
    };
    // Ordering: an empty net price is reported before an empty description, and both come before
    // the save question. Every other failure appears only after Yes, as StockSaveFailed. " ab-1 "
    // is trimmed and compared without case, so it clashes with "AB-1".
    const Case cases[] = {
        {"no net price and no description: only the net price is named",
         [](StockItem& i) {
             i.netPrice.reset();
             i.description.clear();
         },
         false, Answer::Yes, &msg::StockNetPriceEmpty, SaveOutcome::Refused},
        {"a blank description", [](StockItem& i) { i.description = QStringLiteral("  "); }, false,
         Answer::Yes, &msg::StockDescriptionEmpty, SaveOutcome::Refused},
        {"no to the question", [](StockItem&) {}, true, Answer::No, nullptr, SaveOutcome::Declined},
        {"another item's number, other case",
         [](StockItem& i) { i.number = QStringLiteral(" ab-1 "); }, true, Answer::Yes,
         &msg::StockSaveFailed, SaveOutcome::Refused},
        {"no number", [](StockItem& i) { i.number = QStringLiteral(" "); }, true, Answer::Yes,
         &msg::StockSaveFailed, SaveOutcome::Refused},
        {"a number wider than the field",
         [](StockItem& i) { i.number = QString(kNumberWidth + 1, u'9'); }, true, Answer::Yes,
         &msg::StockSaveFailed, SaveOutcome::Refused},
        {"a description wider than the field",
         [](StockItem& i) { i.description = QString(kTextWidth + 1, u'x'); }, true, Answer::Yes,
         &msg::StockSaveFailed, SaveOutcome::Refused},
        {"the edited item was deleted meanwhile", [&](StockItem& i) { i.id = gone.id; }, true,
         Answer::Yes, &msg::StockSaveFailed, SaveOutcome::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StockItem i = item("NEW-1", "New", 20);
        c.change(i);
        // Kept so the test can check that a refusal leaves every field as the user typed it.
        const StockItem typed = i;
        ScriptedPrompter p;
        if (c.asked)
            p.expect(QString(), dk(msg::StockSaveQuestion), c.answer);
        if (c.said)
            p.expect(QString(), dk(*c.said));
        EXPECT_EQ(saveItem(*conn, i, p, Language::DK), c.outcome);
        p.verifyDone();
        EXPECT_EQ(i, typed); // the input stays for the user to mend
        // Only "AB-1" remains after each case, because "GONE" was deleted before the loop.
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(loadItem(*conn, stored.id), stored);
    }

    // A commit that fails (full disk) is a failed post too, and leaves the table as it was.
    StockItem i = item("NEW-2", "New", 20);
    // Makes the next commit fail. The id then stays 0, so the item still reads as new.
    failCommits(*conn, 1);
    ScriptedPrompter p;
    p.expect(QString(), dk(msg::StockSaveQuestion), Answer::Yes)
        .expect(QString(), dk(msg::StockSaveFailed));
    EXPECT_EQ(saveItem(*conn, i, p, Language::DK), SaveOutcome::Refused);
    EXPECT_EQ(i.id, 0);
    EXPECT_EQ(rows(), 1);
}

// As text, numbers sort "1 10 2 3". By description, Danish order puts Æ and Å after z and ignores
// case: Banan, zebra, Æble, ål, which gives numbers 1 2 10 3.
TEST_F(StockSet, ListsByNumberOrByDescriptionInDanishOrder)
{
    saved(item("3", "ål", 1));
    saved(item("10", "Æble", 1));
    saved(item("2", "zebra", 1));
    saved(item("1", "Banan", 1));
    auto numbers = [&](StockOrder order) {
        QStringList n;
        for (const StockItem& i : loadItems(*conn, order))
            n << i.number;
        return n.join(u' ');
    };
    EXPECT_EQ(numbers(StockOrder::ByNumber), QStringLiteral("1 10 2 3")); // text, as the index
    EXPECT_EQ(numbers(StockOrder::ByDescription), QStringLiteral("1 2 10 3"));
}

// The default markup comes from avance.inf in the accFont directory. A missing file, an empty line
// or an unreadable word gives no markup, while a comma or a point both work as the decimal mark.
TEST(StockNewItem, TakesTheDefaultMarkup)
{
    struct Case {
        const char* file; // nullptr: no file
        std::optional<Amount> markup;
    };
    const Case cases[] = {
        {nullptr, std::nullopt}, {"", std::nullopt}, {"25", a(25)},
        {"12,5", a(12.5)},       {"12.5", a(12.5)},  {"ingen", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        TempInstall install;
        const QString file = install.paths.accFontFile(QStringLiteral("avance.inf"));
        // writeLine needs the directory to exist. The directory is made even in the no-file case,
        // so only the missing file differs.
        ASSERT_TRUE(QDir().mkpath(install.paths.accFont()));
        if (c.file) {
            ASSERT_TRUE(store::settings::writeLine(file, QString::fromUtf8(c.file)));
        }
        // A new item also starts with id 0 and no net price, so saveItem will insert it and will
        // refuse it until a price is typed.
        const StockItem i = newItem(install.paths);
        EXPECT_EQ(i.markup, c.markup);
        EXPECT_EQ(i.id, 0);
        EXPECT_FALSE(i.netPrice);
    }
}

TEST_F(StockSet, TierLookupFeedsTheInvoiceCalculation)
{
    StockItem i = item("100", "Skruer", 80);
    i.tiers[0] = {a(10), a(5)};
    i.tiers[2] = {a(50), a(10)};
    // The threshold is still returned (see the checks on tier 4 below), but without a percent it
    // gives no discount.
    i.tiers[4] = {a(100), std::nullopt}; // half a tier takes no part
    i = saved(i);

    // The lookup queries the set on each call; the item saved further down, after this lookup was
    // made, is found by it.
    const invoicing::TierLookup lookup = tierLookup(*conn);
    EXPECT_FALSE(lookup(QStringLiteral("999")));
    EXPECT_FALSE(lookup(QString()));
    const std::optional<invoicing::DiscountTiers> t = lookup(QStringLiteral("100"));
    ASSERT_TRUE(t);
    EXPECT_EQ((*t)[0].threshold, a(10));
    EXPECT_EQ((*t)[0].percent, a(5));
    EXPECT_FALSE((*t)[1].threshold);
    EXPECT_EQ((*t)[2].percent, a(10));
    EXPECT_EQ((*t)[4].threshold, a(100));
    EXPECT_FALSE((*t)[4].percent);

    // An item saved after the lookup was made is found too.
    StockItem later = item("200", "Møtrikker", 2);
    later.tiers[1] = {a(20), a(15)};
    saved(later);

    ScriptedPrompter p;
    const invoicing::CalculationContext ctx{NumberFormat::DK, Language::DK, &p};
    struct Case {
        const char* item;
        const char* quantity;
        const char* amount;
    };
    // Item 100 at price 80: quantity 9 is below the first tier and gives 720. Quantity 10 takes 5
    // %: 10 × 80 × 0.95 = 760. Quantity 50 takes 10 %: 3600. Quantity 500 stays at 10 % because
    // tier 4 has no percent: 36000. Item 200 at price 2 with 15 % from 20 gives 20 × 2 × 0.85 =
    // 34. The unknown item 300 gets no discount: 40.
    const Case cases[] = {
        {"100", "9", "720,00"},     {"100", "10", "760,00"}, {"100", "50", "3600,00"},
        {"100", "500", "36000,00"}, {"200", "20", "34,00"},  {"300", "20", "40,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " x " + c.quantity);
        invoicing::InvoiceLine line;
        line.item = QString::fromLatin1(c.item);
        line.quantity = QString::fromLatin1(c.quantity);
        line.price = QString::fromLatin1(c.item == std::string("100") ? "80" : "2");
        ASSERT_TRUE(
            invoicing::calculateLine(line, true, invoicing::CaretColumn::Quantity, lookup, ctx));
        EXPECT_EQ(line.amount, QString::fromLatin1(c.amount));
    }
}

} // namespace
