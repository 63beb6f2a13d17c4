/*
 * Tests the operations that act on the stock as a whole or on a set of marked items. These are
 * single delete, bulk purchase price, markup and unit changes, rollback of an overflowing update,
 * the window's settings, the account and supplier pick lists, and deleting the entire stock. Each
 * operation is called directly with a ScriptedPrompter that holds the expected questions and their
 * answers. The fixture's add() saves through saveItem and returns the row as loadItem reads it, so
 * comparing reload() with that value proves the row did not change.
 */
#include "inventory/StockRegister.h"

#include "core/MessageCatalog.h"
#include "inventory/StockCaptions.h"
#include "store/Connection.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempInstall.h"
#include "tests/support/TestSets.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::inventory;
using namespace kolbrix::testing;

namespace
{

// Danish text of a catalog message, for matching scripted prompts.
QString dk(const MessageText& m)
{
    return tr(m, Language::DK);
}

// Short builder for optional amounts used in the cases.
std::optional<Amount> a(double v)
{
    return Amount::fromDouble(v);
}

// dir is declared before conn so the temporary directory exists when the set is made in it.
struct StockRegister : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<store::Connection> conn = makeBareSet(dir.path() + QStringLiteral("/set"));

    void exec(const QString& sql) { store::Sql(*conn, sql).exec(); }
    // The item is returned as loadItem reads it, not as typed, so later equality checks compare
    // stored forms. An empty net is saved as 1 first, because saveItem refuses an empty net price.
    StockItem add(const char* number, std::optional<Amount> purchase, std::optional<Amount> markup,
                  std::optional<Amount> net, std::optional<Amount> first = std::nullopt)
    {
        StockItem i;
        i.number = QString::fromLatin1(number);
        i.description = QStringLiteral("Vare ") + i.number;
        i.purchasePrice = purchase;
        i.markup = markup;
        i.netPrice = net ? net : a(1);
        i.firstPurchasePrice = first;
        ScriptedPrompter p;
        p.expect(QString(), dk(msg::StockSaveQuestion), Answer::Yes);
        EXPECT_EQ(saveItem(*conn, i, p, Language::DK), SaveOutcome::Saved);
        if (!net) // saved with a net price; the bulk update is to see it empty
            exec(QStringLiteral("UPDATE Varelager SET StkPris = NULL WHERE ID = %1").arg(i.id));
        return *loadItem(*conn, i.id);
    }
    StockItem reload(const StockItem& i) { return *loadItem(*conn, i.id); }
};

// Call order: no current item gives a message and no question. An item with an id but no number
// counts as blank. No keeps the row and Yes removes it. Once the row is gone, the question is
// still asked, and then "nothing to delete" follows.
TEST_F(StockRegister, DeletesAfterTheQuestionAndOnlyWhatIsThere)
{
    const StockItem item = add("1", a(10), std::nullopt, a(12));
    auto count = [&] {
        return store::Sql(*conn, QStringLiteral("SELECT count(*) FROM Varelager")).scalar().toInt();
    };

    ScriptedPrompter p;
    p.expect(QString(), dk(msg::StockNothingToDelete)); // no current item
    p.expect(QString(), dk(msg::StockNothingToDelete)); // a blank row
    p.expect(QString(), dk(msg::StockDeleteQuestion), Answer::No);
    p.expect(QString(), dk(msg::StockDeleteQuestion), Answer::Yes);
    p.expect(QString(), dk(msg::StockDeleteQuestion), Answer::Yes); // gone meanwhile
    p.expect(QString(), dk(msg::StockNothingToDelete));
    EXPECT_FALSE(deleteItem(*conn, std::nullopt, p, Language::DK));
    StockItem blank;
    blank.id = item.id;
    EXPECT_FALSE(deleteItem(*conn, blank, p, Language::DK));
    EXPECT_FALSE(deleteItem(*conn, item, p, Language::DK));
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(deleteItem(*conn, item, p, Language::DK));
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(deleteItem(*conn, item, p, Language::DK));
    p.verifyDone();
    // The final message of the conversation is shown with the information icon.
    EXPECT_EQ(p.lastIcon, MessageIcon::Information);
}

TEST_F(StockRegister, BulkPercentageChangesOnlyMarkedItemsAndDerivesTheirPrices)
{
    // The Moms row supplies the standard sales VAT that standardSalesVat reads back as 25.
    exec(QStringLiteral("INSERT INTO Moms (Salgsmomsprocent) VALUES (25)"));
    const Amount vat = standardSalesVat(*conn);
    ASSERT_EQ(vat, Amount(25, 0));
    const StockItem emptyNet = add("1", a(100), a(25), std::nullopt, a(80));
    const StockItem filledNet = add("2", a(100), a(25), a(200));
    const StockItem noPurchase = add("3", std::nullopt, a(10), std::nullopt);
    const StockItem unmarked = add("4", a(50), std::nullopt, a(60));

    ScriptedPrompter p;
    p.expect(QString(), dk(msg::StockBulkPriceQuestion), Answer::No);
    // Answering No returns false before anything is written.
    EXPECT_FALSE(adjustPurchasePrices(*conn, {emptyNet.id, filledNet.id}, Amount(10, 0), vat, p,
                                      Language::DK));
    EXPECT_EQ(reload(emptyNet), emptyNet);

    p.expect(QString(), dk(msg::StockBulkPriceQuestion), Answer::Yes);
    // The result is the number of rows changed: id 999 has no row and is not counted. Traced at
    // +10 %: purchase 100 becomes 110. The empty net becomes 110 × 1.25 = 137.5, and incl. VAT is
    // 137.5 × 1.25 = 171.875, rounded to 171.88. The change is (110 − 80) / 80 = 37.5 %.
    EXPECT_EQ(adjustPurchasePrices(*conn, {emptyNet.id, filledNet.id, noPurchase.id, 999},
                                   Amount(10, 0), vat, p, Language::DK),
              3);
    p.verifyDone();

    StockItem e = reload(emptyNet);
    EXPECT_EQ(e.purchasePrice, a(110));
    EXPECT_EQ(e.netPrice, a(137.5)); // filled from 110 × 1,25
    EXPECT_EQ(e.priceInclVat, a(171.88));
    EXPECT_EQ(e.purchaseChange, a(37.5)); // against the first price 80
    StockItem f = reload(filledNet);
    EXPECT_EQ(f.purchasePrice, a(110));
    EXPECT_EQ(f.netPrice, a(200)); // a filled net price stays
    EXPECT_EQ(f.priceInclVat, a(250));
    StockItem n = reload(noPurchase);
    EXPECT_FALSE(n.purchasePrice);
    EXPECT_EQ(n.netPrice, a(0)); // empty purchase price counts as 0
    EXPECT_EQ(reload(unmarked), unmarked);

    // Markup on the marked, then every item refreshed; unit on the marked.
    p.expect(QString(), dk(msg::StockBulkMarkupQuestion), Answer::Yes);
    // With its net price emptied, the unmarked item shows that the refresh after setMarkup reaches
    // items outside the marked set: purchase 50 with empty markup gives net 50.
    exec(QStringLiteral("UPDATE Varelager SET StkPris = NULL WHERE ID = %1").arg(unmarked.id));
    EXPECT_EQ(setMarkup(*conn, {filledNet.id}, Amount(50, 0), vat, p, Language::DK), 1);
    EXPECT_EQ(reload(filledNet).markup, a(50));
    EXPECT_EQ(reload(filledNet).netPrice, a(200));
    EXPECT_EQ(reload(unmarked).netPrice, a(50)); // refreshed although not marked
    EXPECT_EQ(reload(unmarked).markup, std::nullopt);
    p.expect(QString(), dk(msg::StockBulkUnitQuestion), Answer::Yes);
    // setUnit touches only the ids given, and returns 2 for the two rows it changed.
    EXPECT_EQ(setUnit(*conn, {e.id, unmarked.id}, QStringLiteral("m"), p, Language::DK), 2);
    EXPECT_EQ(reload(emptyNet).unit, QStringLiteral("m"));
    EXPECT_EQ(reload(filledNet).unit, QString());
    p.verifyDone();
}

// +900 % multiplies by 10. The small item alone would succeed, but the huge one overflows, so the
// whole update is undone, StockSaveFailed is shown, and both rows reload unchanged.
TEST_F(StockRegister, ABulkUpdateThatOverflowsChangesNothing)
{
    const StockItem small = add("1", a(100), std::nullopt, a(1));
    const StockItem huge = add("2", a(400000000000000.0), std::nullopt, a(1));
    ScriptedPrompter p;
    p.expect(QString(), dk(msg::StockBulkPriceQuestion), Answer::Yes)
        .expect(QString(), dk(msg::StockSaveFailed));
    EXPECT_FALSE(adjustPurchasePrices(*conn, {small.id, huge.id}, Amount(900, 0), Amount(25, 0), p,
                                      Language::DK));
    p.verifyDone();
    EXPECT_EQ(reload(small), small);
    EXPECT_EQ(reload(huge), huge);
}

TEST_F(StockRegister, SettingsOfTheStockWindow)
{
    TempInstall install;
    ASSERT_TRUE(QDir().mkpath(install.paths.accFont()));
    ScriptedPrompter p;
    p.expect(QString(), dk(msg::StockDefaultMarkupQuestion), Answer::Yes);
    // Yes stores 30 as the default that newItem then reads. Answering No still returns true, but
    // afterwards newItem finds no default markup.
    EXPECT_TRUE(storeDefaultMarkup(install.paths, QStringLiteral("30"), p, Language::DK));
    EXPECT_EQ(newItem(install.paths).markup, a(30));
    p.expect(QString(), dk(msg::StockDefaultMarkupQuestion), Answer::No);
    EXPECT_TRUE(storeDefaultMarkup(install.paths, QStringLiteral("30"), p, Language::DK));
    EXPECT_FALSE(newItem(install.paths).markup);
    p.verifyDone();

    // Automatic stock control: off without a row, then as set.
    EXPECT_FALSE(automaticStockControl(*conn));
    // Switching the flag on and off again keeps a single FlagVarer row, as the count below shows.
    setAutomaticStockControl(*conn, true);
    EXPECT_TRUE(automaticStockControl(*conn));
    setAutomaticStockControl(*conn, false);
    EXPECT_FALSE(automaticStockControl(*conn));
    EXPECT_EQ(store::Sql(*conn, QStringLiteral("SELECT count(*) FROM FlagVarer")).scalar().toInt(),
              1);

    // The sort order is written to every layout row.
    exec(QStringLiteral("INSERT INTO Langui (Navn, L5) VALUES ('Dansk faktura', 0), ('GB', 0)"));
    // With L5 at 0 in every Langui row, the order reads as by number. setStockOrder then writes 1
    // to both rows.
    EXPECT_EQ(stockOrder(*conn), StockOrder::ByNumber);
    setStockOrder(*conn, StockOrder::ByDescription);
    EXPECT_EQ(stockOrder(*conn), StockOrder::ByDescription);
    EXPECT_EQ(
        store::Sql(*conn, QStringLiteral("SELECT count(*) FROM Langui WHERE L5 = 1")).scalar(), 2);
}

TEST_F(StockRegister, PickListsOfAccountsAndSuppliers)
{
    // Rows 80000 and 1000000, and the row with Original 0, are left out of the account list, even
    // though 80000 reappears among the suppliers.
    exec(QStringLiteral(
        "INSERT INTO Kartotek (KontonummerN, Kontonavn, Original, KundeLevStatus) VALUES "
        "(80000, 'Ny leverandør', 1, 'Leverandør'), (1000000, 'Ny kunde', 1, 'Kunde'), "
        "(80001, 'Østgård', 1, 'Leverandør'), (80002, 'Bager', 1, 'Leverandør'), "
        "(100001, 'Kunde A', 1, 'Kunde'), (100001, 'Faktura A', 0, 'Kunde')"));
    exec(QStringLiteral("INSERT INTO Finans (Kontonummer, Kontonavn, Type) VALUES "
                        "(1000, 'Omsætning', 'TopOskr'), (1100, 'Salg', 'Drift'), "
                        "(1200, '', 'Drift'), (1300, 'Køb', 'Drift')"));
    // Accounts come first: Finans rows of type Drift that have a name, so 1000 (TopOskr) and 1200
    // (empty name) drop out. Kartotek rows follow, all in number order.
    QStringList accounts;
    for (const AccountChoice& c : accountChoices(*conn))
        accounts << c.number + u' ' + c.name;
    EXPECT_EQ(accounts.join(u'|'),
              QStringLiteral("1100 Salg|1300 Køb|80001 Østgård|80002 Bager|100001 Kunde A"));
    // Supplier names come in Danish order, with Ø after the other letters.
    EXPECT_EQ(supplierNames(*conn).join(u'|'), QStringLiteral("Bager|Ny leverandør|Østgård"));
}

} // namespace

// "Slet hele varelageret": both questions, then every item in one go; refused while a
// document not yet posted has a line with an item, naming it, and allowed once it is posted.
TEST_F(StockRegister, DeletesTheWholeStockOnlyWhenNoOpenDocumentUsesIt)
{
    add("A-1", a(10), std::nullopt, a(12));
    add("B-2", a(20), std::nullopt, a(24));
    auto count = [&] {
        return store::Sql(*conn, QStringLiteral("SELECT count(*) FROM Varelager")).scalar().toInt();
    };
    // Row 500 is not posted (Bogfoert 0), and its item memo holds B-2 between line breaks, so it
    // blocks deletion. The refusal names it from N3 7 and account 100001.
    exec(QStringLiteral("INSERT INTO Kartotek (ID, FakturaKopi, NytTilbud, N3, \"Kontonummer-A\", "
                        "Varememokontonummer, Bogfoert) VALUES (500, 1, 1, 7, '100001', "
                        "'\r\nB-2\r\n', 0)"));
    // A line naming no item of the stock holds nothing back.
    exec(QStringLiteral("INSERT INTO Kartotek (ID, FakturaKopi, N3, \"Kontonummer-A\", "
                        "Varememokontonummer, Bogfoert) VALUES (501, 1, 3, '100002', 'Z-9', 0)"));

    // First call: No to the first question. Second call: Yes, then No. Third call: both Yes, then
    // the refusal naming the document. After row 500 is posted, the fourth call deletes both items
    // and reports 2. A call that deletes nothing returns nullopt.
    ScriptedPrompter p;
    p.expect(QString(), dk(caption::LagerSletHeleSpm1), Answer::No);
    p.expect(QString(), dk(caption::LagerSletHeleSpm1), Answer::Yes);
    p.expect(QString(), dk(caption::LagerSletHeleSpm2), Answer::No);
    p.expect(QString(), dk(caption::LagerSletHeleSpm1), Answer::Yes);
    p.expect(QString(), dk(caption::LagerSletHeleSpm2), Answer::Yes);
    p.expect(QString(),
             dk(caption::LagerSletHeleBrugt).arg(QStringLiteral("Tilbud 7 (konto 100001)")));
    p.expect(QString(), dk(caption::LagerSletHeleSpm1), Answer::Yes);
    p.expect(QString(), dk(caption::LagerSletHeleSpm2), Answer::Yes);
    p.expect(QString(), dk(caption::LagerSletHeleFaerdig).arg(2));
    EXPECT_EQ(deleteAllItems(*conn, p, Language::DK), std::nullopt);
    EXPECT_EQ(deleteAllItems(*conn, p, Language::DK), std::nullopt);
    EXPECT_EQ(deleteAllItems(*conn, p, Language::DK), std::nullopt);
    EXPECT_EQ(count(), 2);
    exec(QStringLiteral("UPDATE Kartotek SET Bogfoert = 1 WHERE ID = 500"));
    EXPECT_EQ(deleteAllItems(*conn, p, Language::DK), 2);
    EXPECT_EQ(count(), 0);
    p.verifyDone();
}
