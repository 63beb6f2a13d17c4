/*
 * Runs the `ledgerctl stock` command end to end against a fresh install, then reads the set
 * database with `loadItems` to see what was really stored. The `stock` helper prepends the
 * subcommand and appends `--format DK`, so prices are typed and printed with Danish decimal
 * commas. One test creates and lists items. The other checks that each refused call prints nothing
 * on stdout, gives the expected stderr and exit code, and leaves the stored items unchanged.
 */
#include "inventory/StockItem.h"

#include "store/Connection.h"
#include "store/SetDatabase.h"
#include "tests/support/LedgerctlRun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::inventory;
using namespace kolbrix::testing;

namespace
{

struct LedgerctlStock : LedgerctlInstall {
    CtlRun stock(QStringList args)
    {
        args.prepend(QStringLiteral("stock"));
        return run(args + QStringList{QStringLiteral("--format"), QStringLiteral("DK")});
    }
    // Opens the install's own set under `home` and loads items in number order.
    std::vector<StockItem> items()
    {
        auto conn = store::setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
        return loadItems(*conn, StockOrder::ByNumber);
    }
};

// Splits output into lines, dropping the trailing empty one.
QStringList lines(const QString& out)
{
    return out.split(u'\n', Qt::SkipEmptyParts);
}

TEST_F(LedgerctlStock, SavesNewItemsAndListsThem)
{
    // Each `--discount-tier` is QUANTITY:PERCENT in DK format, so "7,5" is seven and a half
    // percent.
    const CtlRun made = stock({"new", "--number", "100", "--name", "Skruer", "--price", "12,5",
                               "--discount-tier", "10:5", "--discount-tier", "50:7,5"});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_EQ(made.err, QString());
    ASSERT_EQ(lines(made.out).size(), 1);
    // 12,50 with the standard set's 25 % sales VAT.
    EXPECT_EQ(lines(made.out)[0].simplified(),
              QStringLiteral("100 Skruer 12,50 15,63 10:5,00% 50:7,50%"));
    ASSERT_EQ(stock({"new", "--number", "20", "--name", "Æble", "--price", "1"}).exitCode, 0);

    // In number order "100" comes before "20", so items are ordered as text, not as numbers.
    const std::vector<StockItem> stored = items();
    ASSERT_EQ(stored.size(), 2u);
    const StockItem& screws = stored[0];
    EXPECT_EQ(screws.number, QStringLiteral("100"));
    EXPECT_EQ(screws.netPrice, Amount(12, 5000));
    // 12,50 × 1,25 = 15,625, stored as 15,63, so the price including VAT is rounded to two
    // decimals before it is saved.
    EXPECT_EQ(screws.priceInclVat, Amount(15, 6300));
    EXPECT_EQ(screws.tiers[1].threshold, Amount(50, 0));
    EXPECT_EQ(screws.tiers[1].percent, Amount(7, 5000));
    // Only two tiers were given, so the third has no threshold.
    EXPECT_FALSE(screws.tiers[2].threshold);

    const CtlRun list = stock({"list"});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    const QStringList rows = lines(list.out);
    ASSERT_EQ(rows.size(), 3) << list.out.toStdString();
    // Row 0 is the column header; the items follow in number order.
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Varenummer ")));
    EXPECT_EQ(rows[1].simplified(), lines(made.out)[0].simplified());
    EXPECT_EQ(rows[2].simplified(), QStringLiteral("20 Æble 1,00 1,25"));
    // The same run twice says the same.
    EXPECT_EQ(stock({"list"}).out, list.out);
    // By description, "Skruer" sorts before "Æble", so item 100 is first after the header.
    const QStringList byName = lines(stock({"list", "--by-description"}).out);
    ASSERT_EQ(byName.size(), 3);
    EXPECT_TRUE(byName[1].startsWith(QStringLiteral("100 ")));
}

TEST_F(LedgerctlStock, RefusesInOneLineAndWritesNothing)
{
    ASSERT_EQ(stock({"new", "--number", "A1", "--name", "Stored", "--price", "5"}).exitCode, 0);
    struct Case {
        QStringList args;
        int code;
        const char* err; // the whole of stderr; nullptr: any usage text
    };
    // Validation failures exit with 1 and one Danish or English line on stderr. A duplicate is
    // found regardless of case ("a1" against "A1"). A missing price, an unknown option, an option
    // `list` does not take, or `delete` with no arguments are usage errors that exit with 2.
    const Case cases[] = {
        {{"new", "--number", "a1", "--name", "Other", "--price", "5"},
         1,
         "ledgerctl: Fejl i indtastning eller varen eksisterer allerede!\n"},
        {{"new", "--number", "B1", "--name", "", "--price", "5"},
         1,
         "ledgerctl: Varen skal beskrives!\n"},
        {{"new", "--number", "B1", "--name", "", "--price", ""},
         1,
         "ledgerctl: Nettopris må ikke være tom!\n"},
        {{"new", "--number", "B1", "--name", "X", "--price", "-10"},
         1,
         "ledgerctl: Priserne må ikke være negative!\n"},
        {{"new", "--number", "B1", "--name", "X", "--price", "5.000,5,0"},
         1,
         "ledgerctl: \"5.000,5,0\" is no price in the number format DK\n"},
        {{"new", "--number", "B1", "--name", "X", "--price", "5", "--discount-tier", "10"},
         1,
         "ledgerctl: \"10\" is no discount tier: write QUANTITY:PERCENT, a quantity above 0 and "
         "a percent above 0 up to 100\n"},
        {{"new", "--number", "B1", "--name", "X", "--price", "5", "--discount-tier", "10:101"},
         1,
         "ledgerctl: \"10:101\" is no discount tier: write QUANTITY:PERCENT, a quantity above 0 "
         "and a percent above 0 up to 100\n"},
        {{"new", "--number", "B1", "--name", "X", "--price", "5", "--discount-tier", "1:1",
          "--discount-tier", "2:2", "--discount-tier", "3:3", "--discount-tier", "4:4",
          "--discount-tier", "5:5", "--discount-tier", "6:6"},
         1,
         "ledgerctl: an item has at most 5 discount tiers\n"},
        {{"new", "--number", "123456789012345678901", "--name", "X", "--price", "5"},
         1,
         "ledgerctl: the item number must be 1 to 20 characters\n"},
        {{"new", "--number", "B1", "--name", "X"}, 2, nullptr},
        {{"new", "--number", "B1", "--name", "X", "--price", "5", "--bogus"}, 2, nullptr},
        {{"list", "--number", "B1"}, 2, nullptr},
        {{"delete"}, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CtlRun r = stock(c.args);
        EXPECT_EQ(r.exitCode, c.code);
        EXPECT_EQ(r.out, QString());
        if (c.err)
            EXPECT_EQ(r.err, QString::fromUtf8(c.err));
        else
            EXPECT_TRUE(r.err.startsWith(QStringLiteral("usage: "))) << r.err.toStdString();
        // Only the "A1" item from the start remains, so no refused call wrote anything.
        EXPECT_EQ(items().size(), 1u);
    }
}

} // namespace
