#include "invoicing/DocumentBrowser.h"
#include "invoicing/SalesSums.h"

#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::invoicing;

namespace
{

std::vector<DocumentListEntry> entries(std::initializer_list<qint64> ids)
{
    std::vector<DocumentListEntry> list;
    for (qint64 id : ids) {
        DocumentListEntry e;
        e.id = id;
        list.push_back(e);
    }
    return list;
}

} // namespace

// The document shown after a reload: the one asked for when listed, else the last one.
TEST(DocumentBrowserTest, ShowsTheSelectedDocumentOrTheLast)
{
    struct Case {
        const char* name;
        std::vector<DocumentListEntry> list;
        std::optional<qint64> select;
        int position;
    };
    const Case cases[] = {
        {"selected", entries({7, 8, 9}), 8, 1},
        {"none asked", entries({7, 8, 9}), std::nullopt, 2},
        {"not listed", entries({7, 8, 9}), 42, 2},
        {"empty list", {}, 7, -1},
    };
    for (const Case& c : cases) {
        DocumentBrowser b;
        b.setList(c.list, c.select);
        EXPECT_EQ(b.position(), c.position) << c.name;
        EXPECT_EQ(b.current() != nullptr, c.position >= 0) << c.name;
    }
}

// Stepping stops at both ends; a row outside the list is not chosen.
TEST(DocumentBrowserTest, StepsWithinTheList)
{
    DocumentBrowser b;
    b.setList(entries({1, 2, 3}), 1);
    EXPECT_FALSE(b.hasPrior());
    EXPECT_FALSE(b.prior());
    EXPECT_TRUE(b.next());
    EXPECT_TRUE(b.next());
    EXPECT_EQ(b.current()->id, 3);
    EXPECT_FALSE(b.hasNext());
    EXPECT_FALSE(b.next());
    EXPECT_TRUE(b.prior());
    EXPECT_EQ(b.current()->id, 2);
    EXPECT_FALSE(b.choose(3));
    EXPECT_FALSE(b.choose(-1));
    EXPECT_EQ(b.position(), 1);
    EXPECT_TRUE(b.choose(0));
    EXPECT_EQ(b.current()->id, 1);

    DocumentBrowser empty;
    empty.setList({}, std::nullopt);
    EXPECT_FALSE(empty.next());
    EXPECT_FALSE(empty.prior());
}

// After a delete the row where the document stood is shown, or the new last one.
TEST(DocumentBrowserTest, StaysNearADeletedDocument)
{
    DocumentBrowser b;
    b.setList(entries({1, 3}), std::nullopt); // 2 was deleted from the middle
    b.stayNear(1);
    EXPECT_EQ(b.current()->id, 3);
    b.setList(entries({1, 2}), std::nullopt); // 3 was the last
    b.stayNear(2);
    EXPECT_EQ(b.current()->id, 2);
    b.setList({}, std::nullopt);
    b.stayNear(0);
    EXPECT_EQ(b.position(), -1);
}

// The overview's row: the stored amounts as the printouts show them, a text that is no
// number as it stands, the dates, and the marks of posted and paid.
TEST(DocumentBrowserTest, OverviewCells)
{
    DocumentListEntry e;
    e.accountNumber = "1001";
    e.numberText = "17";
    e.date = QDate(2026, 3, 5);
    e.netText = "1030";
    e.vatText = "257,5";
    e.totalText = "se note";
    e.posted = true;
    e.infoText = "Rådgivning";
    const OverviewCells cells = overviewCells(e, NumberFormat::DK, "Ja");
    const OverviewCells expected = {"1001",    "17", "05-03-2026", "1.030,00", "257,50",
                                    "se note", "",   "Ja",         "",         "Rådgivning"};
    EXPECT_EQ(cells, expected);

    e.dueDate = QDate(2026, 3, 13);
    e.paid = true;
    e.netText = "-1234.5"; // stored as the session writes numbers
    const OverviewCells paid = overviewCells(e, NumberFormat::US, "Yes");
    EXPECT_EQ(paid[3], "-1,234.50");
    EXPECT_EQ(paid[6], "13-03-2026");
    EXPECT_EQ(paid[8], "Yes");
}
