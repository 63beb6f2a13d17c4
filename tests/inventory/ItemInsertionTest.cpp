/*
 * Tests how a stock item gets into invoice lines and how items are found in a set database.
 * `insertItem` picks a target line at or after the caret, may add lines, and writes the item's
 * price, text, account, VAT and discount into that line. It takes an `InsertContext` whose calc
 * tuple points at a `ScriptedPrompter`. Any message the code must show is queued with `expect`
 * beforehand, and `verifyDone` afterwards checks it was consumed. The `ItemSearch` fixture builds
 * a bare set in a temporary directory and inserts `Varelager` rows directly for `searchItem` and
 * `chartVatText` to query.
 */
#include "inventory/ItemInsertion.h"

#include "core/MessageCatalog.h"
#include "store/Connection.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestSets.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::inventory;
using namespace kolbrix::testing;
using invoicing::InvoiceLine;

namespace
{

// Renders a message in Danish, matching the `Language::DK` given in every calc tuple, so expected
// prompter texts compare equal.
QString dk(const MessageText& m)
{
    return tr(m, Language::DK);
}

// Wraps `Amount::fromDouble` so test values fit the item's optional amount fields such as
// `netPrice` and tier percents.
std::optional<Amount> a(double v)
{
    return Amount::fromDouble(v);
}

// The cases below rely on these fixed values: sales lines take net price 125 and account 1100, and
// purchase lines take 80 and account 1300.
StockItem screws()
{
    StockItem i;
    i.number = QStringLiteral("A-100");
    i.description = QStringLiteral("Skruer");
    i.netPrice = a(125);
    i.purchasePrice = a(80);
    i.unit = QStringLiteral("Pk");
    i.salesAccount = QStringLiteral("1100");
    i.purchaseAccount = QStringLiteral("1300");
    return i;
}

// A line counts as in use by having text; its item stays empty, so the check after insertion can
// tell typed lines from the inserted one.
InvoiceLine used(const char* text)
{
    InvoiceLine l;
    l.text = QString::fromLatin1(text);
    return l;
}

TEST(ItemInsertion, WritesPriceTextAccountVatAndDiscountIntoTheLine)
{
    struct Case {
        const char* name;
        bool purchase;
        NumberPlacement placement;
        std::optional<double> rate;
        double discount;
        bool rateMessage;
        InvoiceLine want;
    };
    // Builds an expected line; unit and item are always "Pk" and "A-100", as `screws()` sets them.
    auto line = [](const char* text, const char* price, const char* account, const char* vat,
                   const char* discount) {
        InvoiceLine l;
        l.text = QString::fromUtf8(text);
        l.price = QString::fromLatin1(price);
        l.unit = QStringLiteral("Pk");
        l.item = QStringLiteral("A-100");
        l.account = QString::fromLatin1(account);
        l.vatRate = QString::fromLatin1(vat);
        l.discount = QString::fromLatin1(discount);
        return l;
    };
    // A foreign rate divides the price per 100 units: 125 × 100 / 745.5 = 16.767, shown as
    // "16,77". A rate of 0 or none prices as 100 and shows `StockRateNotValid`. Purchase lines get
    // empty VAT because the stub below knows only account 1100. The placements give "Skruer,
    // A-100" or "A-100,  Skruer", with a comma and two spaces.
    const Case cases[] = {
        {"sales, number after the text", false, NumberPlacement::AfterText, 100.0, 0, false,
         line("Skruer,  A-100", "125,00", "1100", "25", "")},
        {"purchase, number before the text", true, NumberPlacement::BeforeText, 100.0, 0, false,
         line("A-100,  Skruer", "80,00", "1300", "", "")},
        {"number left out, a foreign currency", false, NumberPlacement::LeftOut, 745.5, 0, false,
         line("Skruer", "16,77", "1100", "25", "")},
        {"a rate of 0 counts as 100", false, NumberPlacement::LeftOut, 0.0, 0, true,
         line("Skruer", "125,00", "1100", "25", "")},
        {"a rate that is no number too", false, NumberPlacement::LeftOut, std::nullopt, 0, true,
         line("Skruer", "125,00", "1100", "25", "")},
        {"the item's discount", false, NumberPlacement::LeftOut, 100.0, 5, false,
         line("Skruer", "125,00", "1100", "25", "5,00")},
        // The tier's percent is a sales term: a purchase line takes none.
        {"no sales discount on a purchase", true, NumberPlacement::LeftOut, 100.0, 5, false,
         line("Skruer", "80,00", "1300", "", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter p;
        // Only the invalid-rate cases queue a message; `verifyDone` then checks that it was shown.
        if (c.rateMessage)
            p.expect(QString(), dk(msg::StockRateNotValid));
        InsertContext ctx;
        ctx.placement = c.placement;
        ctx.purchase = c.purchase;
        ctx.exchangeRate = c.rate;
        // Stub chart lookup: account 1100 has VAT "25", and every other account has none.
        ctx.accountVat = [](const QString& account) {
            return account == u"1100" ? QStringLiteral("25") : QString();
        };
        ctx.calc = {NumberFormat::DK, Language::DK, &p};
        StockItem item = screws();
        // A discount of 0 leaves the first tier's percent unset, so the expected line has an empty
        // discount.
        if (c.discount)
            item.tiers[0].percent = a(c.discount);
        std::vector<InvoiceLine> lines(3);
        // `true` marks the match as exact, so nothing is asked; the false case is tested further
        // down.
        ASSERT_EQ(insertItem(lines, 0, item, true, ctx), 0);
        p.verifyDone();
        EXPECT_EQ(lines[0], c.want);
        EXPECT_EQ(lines.size(), 3u);
    }
}

TEST(ItemInsertion, FindsTheTargetLineAmongTheNextTen)
{
    struct Case {
        const char* name;
        int lineCount;
        std::vector<int> inUse;
        int caret;
        int target;
        int wantCount; // lines afterwards
    };
    // The search looks at the caret's line and the lines after it, never before. If all ten from
    // the caret are in use (4 to 13), a new line is inserted at the tenth place, 13, and the old
    // 13 moves down, giving 22 lines. An empty last line still gets one more line appended. An
    // empty vector grows to 2, and a caret of 9 with 3 lines lands on index 3, with 5 lines
    // afterwards.
    const Case cases[] = {
        {"the caret's line is empty", 21, {}, 4, 4, 21},
        {"the next empty one", 21, {4, 5, 6}, 4, 7, 21},
        {"an empty line before the caret is not looked at", 21, {4}, 4, 5, 21},
        {"ten in use: a new tenth line, the old one moves down",
         21,
         {4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
         4,
         13,
         22},
        {"the last line: one appended", 21, {}, 20, 20, 22},
        {"ten in use near the end: the new line goes in before the last",
         5,
         {0, 1, 2, 3, 4},
         0,
         4,
         6},
        {"no lines at all", 0, {}, 0, 0, 2},
        {"a caret past the end", 3, {0, 1, 2}, 9, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter p;
        InsertContext ctx;
        ctx.exchangeRate = 100.0;
        ctx.calc = {NumberFormat::DK, Language::DK, &p};
        std::vector<InvoiceLine> lines(c.lineCount);
        // Gives each in-use line distinct text, so a lost or reordered line shows in the
        // comparison below.
        for (int i : c.inUse)
            lines[i] = used(("line " + std::to_string(i)).c_str());
        // Snapshot taken before insertion, for the check that typed lines survive.
        const std::vector<InvoiceLine> before = lines;
        ASSERT_EQ(insertItem(lines, c.caret, screws(), true, ctx), c.target);
        EXPECT_EQ(int(lines.size()), c.wantCount);
        EXPECT_EQ(lines[c.target].item, QStringLiteral("A-100"));
        // Nothing that was typed is lost: every line in use is still there, in order.
        QStringList was, now;
        for (const InvoiceLine& l : before)
            if (!l.text.isEmpty())
                was << l.text;
        // The inserted line is left out by its item number; typed lines have none.
        for (const InvoiceLine& l : lines)
            if (!l.text.isEmpty() && l.item.isEmpty())
                now << l.text;
        EXPECT_EQ(now, was);
    }
}

TEST(ItemInsertion, AMatchThatWasNotExactAsksFirst)
{
    for (Answer answer : {Answer::No, Answer::Yes}) {
        ScriptedPrompter p;
        p.expect(QString(), dk(msg::StockInsertUnknownQuestion), answer);
        InsertContext ctx;
        ctx.exchangeRate = 100.0;
        ctx.calc = {NumberFormat::DK, Language::DK, &p};
        std::vector<InvoiceLine> lines(2);
        const auto target = insertItem(lines, 0, screws(), false, ctx);
        p.verifyDone();
        EXPECT_EQ(target.has_value(), answer == Answer::Yes);
        EXPECT_EQ(lines[0].item.isEmpty(), answer == Answer::No);
    }
}

// `dir` is declared before `conn`, so the directory exists when `makeBareSet` runs and outlives
// the connection it holds.
struct ItemSearch : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<store::Connection> conn = makeBareSet(dir.path() + QStringLiteral("/set"));

    // Inserts a `Varelager` row with price 1; `Nr10` holds the quick number, or NULL when none is
    // given.
    void add(const char* number, const char* description, std::optional<int> quick = {})
    {
        store::Sql(*conn, QStringLiteral("INSERT INTO Varelager (Varenummer, Varebeskrivelse, "
                                         "StkPris, Nr10) VALUES (:n, :d, 1, :q)"))
            .bind(QStringLiteral(":n"), QString::fromUtf8(number))
            .bind(QStringLiteral(":d"), QString::fromUtf8(description))
            .bind(QStringLiteral(":q"), quick ? QVariant(*quick) : QVariant())
            .exec();
    }
};

TEST_F(ItemSearch, FindsByQuickNumberOrNumberPrefix)
{
    add("123", "Æbler");
    add("12A", "Bananer");
    add("ab-7", "Citroner", 12);
    add("9", "Appelsiner", 55);
    struct Case {
        const char* text;
        StockOrder order;
        bool quick, check;
        const char* found; // nullptr: nothing
        bool exact;
    };
    const StockOrder byNr = StockOrder::ByNumber, byText = StockOrder::ByDescription;
    // Quick search first matches `Nr10`: "12" finds "ab-7" and "55" finds "9". If no quick number
    // matches, it falls back to a number prefix, as "9" shows. With the check on, a prefix-only
    // find such as "12" → "123" is not exact. Number matching ignores letter case, and blank text
    // finds nothing.
    const Case cases[] = {
        {"12", byNr, false, true, "123", false},   // no item "12": not exact with the check on
        {"12", byNr, false, false, "123", true},   // the same find is exact without the check
        {"12", byText, false, true, "12A", false}, // first in description order
        {"123", byNr, false, true, "123", true},
        {"AB-7", byNr, false, true, "ab-7", true}, // letter case aside
        {"12", byNr, true, true, "ab-7", true},    // the quick number first
        {"55", byNr, true, true, "9", true},
        {"55", byNr, false, true, nullptr, false}, // quick search off: no number begins "55"
        {"9", byNr, true, true, "9", true},        // no quick number 9: the number itself
        {"x", byNr, false, false, nullptr, false},
        {"  ", byNr, true, true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.quick ? " quick" : "") + (c.check ? " check" : ""));
        // The options braces give the sort order, quick search and the exactness check, in that
        // order.
        const std::optional<ItemMatch> m =
            searchItem(*conn, QString::fromLatin1(c.text), {c.order, c.quick, c.check});
        ASSERT_EQ(m.has_value(), c.found != nullptr);
        if (!m)
            continue;
        EXPECT_EQ(m->item.number, QString::fromLatin1(c.found));
        EXPECT_EQ(m->exact, c.exact);
    }
}

// The VAT text is trimmed (' 25 ' gives "25"). A NULL VAT, an unknown account and a non-numeric
// account all give an empty string.
TEST_F(ItemSearch, ChartVatTextOfTheItemsAccount)
{
    store::Sql(*conn, QStringLiteral("INSERT INTO Finans (Kontonummer, Kontonavn, Moms) VALUES "
                                     "(1100, 'Salg', ' 25 '), (1300, 'Køb', NULL)"))
        .exec();
    EXPECT_EQ(chartVatText(*conn, QStringLiteral("1100")), QStringLiteral("25"));
    EXPECT_EQ(chartVatText(*conn, QStringLiteral("1300")), QString());
    EXPECT_EQ(chartVatText(*conn, QStringLiteral("4711")), QString());
    EXPECT_EQ(chartVatText(*conn, QStringLiteral("konto")), QString());
}

} // namespace
