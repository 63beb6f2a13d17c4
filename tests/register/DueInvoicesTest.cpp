/*
 * Checks the register functions that read documents and postings: the overdue-invoice query, the
 * blinking due notice, the start-option file, per-customer statistics, the account statement and
 * the hand-over to the cash journal. Every test runs once on SQLite and once on PostgreSQL through
 * the parameterised fixture. Each test builds its own rows with the doc helper, which writes one
 * Kartotek row per document with its kind flags, and then reads them back only through the
 * functions under test. Google Test builds a new fixture for each test, so rows from one test
 * never reach another.
 */
#include "register/DueInvoices.h"
#include "ledger/Posting.h"
#include "store/SettingsFile.h"
#include "tests/register/RegisterFixture.h"

using namespace kolbrix;
using namespace kolbrix::reg;
using namespace kolbrix::testing;

namespace
{

// The engine comes from GetParam() in the constructor, because the RegisterFixture base is built
// with it before SetUp runs.
class DueInvoicesTest : public RegisterFixture, public ::testing::WithParamInterface<TestEngine>
{
protected:
    DueInvoicesTest() : RegisterFixture(GetParam()) {}
    void SetUp() override { KOLBRIX_SKIP_WITHOUT_SERVER(GetParam()); }
    // A fixed day keeps the overdue comparison away from the clock; the due dates in the tests are
    // chosen around May 20, 2026.
    const QDate today{2026, 5, 20};

    // A document row with its kind flags; N6, the old counting field, is never written.
    struct Doc {
        qint64 n3;
        qint64 account = 100001;
        const char* due = nullptr;
        bool paid = false, offer = false, credit = false, order = false, purchase = false,
             purchaseCredit = false, posted = false;
        double net = 0;
        const char* name = "Kunde";
    };
    // Each flag is written as 0 or 1 into its own column: B1 paid, NytTilbud offer, B2 credit, B3
    // order, B4 purchase, B5 purchase credit, Bogfoert posted. A null due becomes an empty
    // QVariant, so Forfaldsdato is stored as NULL. The net amount is written twice, as a number in
    // NettoN and as text in Nettobelb.
    void doc(const Doc& d)
    {
        // Every inserted row takes its own ID from the fixture, so several documents in one test
        // never clash on the key.
        const qint64 id = takeRowId();
        store::Sql(*conn,
                   QStringLiteral(
                       "INSERT INTO Kartotek (ID, Original, FakturaKopi, KontonummerN, Kontonavn, "
                       "Firmanavn, N3, Forfaldsdato, B1, NytTilbud, B2, B3, B4, B5, Bogfoert, "
                       "NettoN, Nettobelb) VALUES (:id, 0, 1, :nr, :navn, :firma, :n3, :due, :b1, "
                       ":tilbud, :b2, :b3, :b4, :b5, :bogf, :netto, :nettoA)"))
            .bind(QStringLiteral(":id"), id)
            .bind(QStringLiteral(":nr"), d.account)
            .bind(QStringLiteral(":navn"), QString::fromUtf8(d.name))
            .bind(QStringLiteral(":firma"), QString::fromUtf8(d.name) + QStringLiteral(" A/S"))
            .bind(QStringLiteral(":n3"), d.n3)
            .bind(QStringLiteral(":due"), d.due ? QVariant(QString::fromLatin1(d.due)) : QVariant())
            .bind(QStringLiteral(":b1"), int(d.paid))
            .bind(QStringLiteral(":tilbud"), int(d.offer))
            .bind(QStringLiteral(":b2"), int(d.credit))
            .bind(QStringLiteral(":b3"), int(d.order))
            .bind(QStringLiteral(":b4"), int(d.purchase))
            .bind(QStringLiteral(":b5"), int(d.purchaseCredit))
            .bind(QStringLiteral(":bogf"), int(d.posted))
            .bind(QStringLiteral(":netto"), d.net)
            .bind(QStringLiteral(":nettoA"), QString::number(d.net))
            .exec();
    }
};

// Runs every TEST_P of the suite once per engine, with engineName giving each run its suffix.
INSTANTIATE_TEST_SUITE_P(Engines, DueInvoicesTest,
                         ::testing::Values(TestEngine::SQLite, TestEngine::PostgreSQL), engineName);

} // namespace

TEST_P(DueInvoicesTest, OverdueMeansUnpaidInvoicesDueBeforeToday)
{
    // Each row below holds one rule of the query; only rows 1, 7 and the flagless row 9 pass it.
    doc({.n3 = 1, .due = "2026-05-19"});                   // due yesterday
    doc({.n3 = 2, .due = "2026-05-20"});                   // due today: not yet
    doc({.n3 = 3, .due = "2026-04-01", .paid = true});     // paid
    doc({.n3 = 4, .due = "2026-04-01", .offer = true});    // offer
    doc({.n3 = 5, .due = "2026-04-01", .credit = true});   // credit note
    doc({.n3 = 6, .due = "2026-04-01", .order = true});    // order
    doc({.n3 = 7, .due = "2026-04-02", .purchase = true}); // purchase invoice: shown
    doc({.n3 = 8});                                        // no due date
    // A row whose flags were never written counts as an unpaid invoice.
    store::Sql(*conn,
               QStringLiteral("INSERT INTO Kartotek (ID, Original, FakturaKopi, N3, Kontonavn, "
                              "Forfaldsdato) VALUES (900, 0, 1, 9, 'Gammel', '2026-01-10')"))
        .exec();
    // The numbers come back oldest due date first: 9 (January 10), 7 (April 2), 1 (May 19). Row 2
    // is due exactly today and is left out, so the test needs the due date to be strictly before
    // today.
    std::vector<qint64> numbers;
    for (const OverdueInvoice& i : overdueInvoices(*conn, today))
        numbers.push_back(i.number);
    EXPECT_EQ(numbers, (std::vector<qint64>{9, 7, 1}));
    const OverdueInvoice first = overdueInvoices(*conn, today).front();
    EXPECT_EQ(first.accountName, QStringLiteral("Gammel"));
    EXPECT_EQ(first.due, QDate(2026, 1, 10));
    // With January 10 as today, row 9 falls due that same day and every other row later, so
    // nothing is overdue.
    EXPECT_TRUE(overdueInvoices(*conn, QDate(2026, 1, 10)).empty());
}

TEST_P(DueInvoicesTest, NoticeBlinksOnlyWithAnAccountAndNotWhileEditing)
{
    // A new notice starts Off, and an empty list keeps it Off.
    DueNotice n;
    n.checked({});
    EXPECT_EQ(n.state(), DueNotice::State::Off);
    // The third field is empty here, and a notice for an invoice without it stays Off; only the
    // named one below starts blinking.
    n.checked({OverdueInvoice{1, QStringLiteral("F"), QString(), {}, {}}});
    EXPECT_EQ(n.state(), DueNotice::State::Off);
    n.checked({OverdueInvoice{1, QStringLiteral("F"), QStringLiteral("Konto"), {}, {}}});
    ASSERT_EQ(n.state(), DueNotice::State::Blinking);
    // Picture and label take turns.
    EXPECT_TRUE(n.pictureVisible(false));
    EXPECT_FALSE(n.labelVisible(false));
    // One tick swaps the picture and the label.
    n.tick();
    EXPECT_FALSE(n.pictureVisible(false));
    EXPECT_TRUE(n.labelVisible(false));
    // Passing true hides the label even on a tick where it would show.
    EXPECT_FALSE(n.labelVisible(true));
    // Once the list has been shown, neither part is visible, though the state is not yet Off.
    n.listShown();
    EXPECT_FALSE(n.pictureVisible(false) || n.labelVisible(false));
    n.close();
    EXPECT_EQ(n.state(), DueNotice::State::Off);
}

TEST_P(DueInvoicesTest, StartOptionFile)
{
    // Without a nyinfo.inf file the option reads as off.
    EXPECT_FALSE(showNewsAtStart(install.paths));
    // Both "1" and "ja" count as on; "0" counts as off.
    for (auto [content, on] :
         {std::pair{"1", true}, std::pair{"0", false}, std::pair{"ja", true}}) {
        store::settings::writeLine(install.paths.accFontFile(QStringLiteral("nyinfo.inf")),
                                   QString::fromLatin1(content));
        EXPECT_EQ(showNewsAtStart(install.paths), on) << content;
    }
    // Storing false reports success and leaves "0" as the file's line.
    EXPECT_TRUE(storeShowNewsAtStart(install.paths, false));
    EXPECT_EQ(store::settings::readLine(install.paths.accFontFile(QStringLiteral("nyinfo.inf"))),
              QStringLiteral("0"));
}

TEST_P(DueInvoicesTest, StatisticsCountDocumentsOfTheCustomer)
{
    // A supplier gets no statistics view at all, whereas an empty status and number still give a
    // visible view without figures.
    EXPECT_FALSE(customerStatistics(*conn, kSupplier, QStringLiteral("80001")).visible);
    const StatisticsView empty = customerStatistics(*conn, QString(), QString());
    EXPECT_TRUE(empty.visible);
    EXPECT_FALSE(empty.figures);
    const StatisticsView none = customerStatistics(*conn, kCustomer, QStringLiteral("100001"));
    ASSERT_TRUE(none.figures);
    EXPECT_EQ(none.figures->invoices, 0);
    EXPECT_EQ(none.figures->posted, 0);
    EXPECT_EQ(formatAmount(none.figures->paidNet, NumberFormat::DK, true), QStringLiteral("0,00"));

    // For account 100001: rows 1 to 3 are invoices, rows 4 and 5 offers, row 6 an order, row 7 a
    // credit note; row 8 is a purchase credit and row 9 another account, and neither counts
    // anywhere below.
    doc({.n3 = 1, .due = "2026-05-01", .net = 1000.10});
    doc({.n3 = 2, .due = "2026-05-01", .posted = true, .net = 250.25});
    doc({.n3 = 3, .paid = true, .posted = true, .net = 1234.5});
    doc({.n3 = 4, .offer = true, .net = 99});
    doc({.n3 = 5, .offer = true});
    doc({.n3 = 6, .order = true});
    doc({.n3 = 7, .credit = true, .posted = true, .net = 100});
    doc({.n3 = 8, .paid = true, .purchaseCredit = true, .net = 7});
    doc({.n3 = 9, .account = 100002, .net = 5000, .name = "Anden"});
    // The number is passed with a leading blank and still matches account 100001.
    const StatisticsView v = customerStatistics(*conn, kCustomer, QStringLiteral(" 100001"));
    ASSERT_TRUE(v.figures);
    const CustomerFigures& f = *v.figures;
    EXPECT_EQ(f.offers, 2);
    EXPECT_EQ(f.invoices, 3);
    EXPECT_EQ(f.orders, 1);
    EXPECT_EQ(f.creditNotes, 1);
    EXPECT_EQ(f.posted, 3);
    // Unpaid are rows 1 and 2, 1000.10 + 250.25 = 1250.35; paid is row 3 alone with 1234.50, since
    // the paid row 8 is a purchase credit.
    EXPECT_EQ(f.unpaid, 2);
    EXPECT_EQ(f.paid, 1);
    EXPECT_EQ(formatAmount(f.unpaidNet, NumberFormat::DK, true), QStringLiteral("1.250,35"));
    EXPECT_EQ(formatAmount(f.paidNet, NumberFormat::DK, true), QStringLiteral("1.234,50"));
    // Without a number there is nothing to count.
    EXPECT_EQ(customerStatistics(*conn, kCustomer, QString()).figures->invoices, 0);
}

// Four postings go in, one of them on account 505; the statement of 100001 gets the other three,
// sorted by date, with a running balance.
TEST_P(DueInvoicesTest, StatementOfTheShownAccountWithItsBalance)
{
    const qint64 id = newCustomer(QStringLiteral("Udtog"), QStringLiteral("Udtog"));
    ASSERT_GT(id, 0);
    ledger::PostingWriter w(*conn, NumberFormat::DK);
    auto post = [&](qint64 nr, const char* date, ledger::Side side, qint64 kroner,
                    const char* voucher) {
        ledger::PostingRow p;
        p.account = nr;
        p.accountName = QStringLiteral("Udtog");
        p.date = QDate::fromString(QString::fromLatin1(date), Qt::ISODate);
        p.side = side;
        p.amount = Amount(kroner, 0);
        p.voucher = QString::fromLatin1(voucher);
        w.write(p);
    };
    post(100001, "2026-03-01", ledger::Side::Debit, 1000, "Fak.1");
    // Written after the March invoice but dated February 1, so it comes first in the statement:
    // balance 500, then 500 + 1000 = 1500, then 1500 − 800 = 700.
    post(100001, "2026-02-01", ledger::Side::Debit, 500, "Indsat");
    post(100001, "2026-03-10", ledger::Side::Credit, 800, "Bil.4");
    post(505, "2026-03-10", ledger::Side::Credit, 800, "Bil.4");
    const std::vector<StatementLine> lines = accountStatement(*conn, 100001);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].voucher, QStringLiteral("Indsat"));
    EXPECT_EQ(lines[1].balance, Amount(1500, 0));
    EXPECT_EQ(lines[2].credit, Amount(800, 0));
    EXPECT_EQ(lines[2].balance, Amount(700, 0));
}

TEST_P(DueInvoicesTest, CashJournalHandOver)
{
    const qint64 id = newCustomer(QStringLiteral("Kassekunde"), QStringLiteral("Kassekunde"));
    cursor.moveTo(id);
    // March 31 gives the month name Marts; the hand-over also marks the session window, sets the
    // cursor to period filtering and remembers the shown customer.
    EXPECT_EQ(handOverToCashJournal(cursor, QDate(2026, 3, 31)), QStringLiteral("Marts"));
    EXPECT_EQ(session.windowMarker, QStringLiteral("KasserapportUnit"));
    EXPECT_EQ(cursor.filterMode(), QStringLiteral("Periode"));
    EXPECT_EQ(cursor.rememberedId(), id);
    EXPECT_EQ(danishMonthName(1), QStringLiteral("Januar"));
    EXPECT_EQ(danishMonthName(12), QStringLiteral("December"));
    // Only months 1 to 12 have a name; 13 gives an empty string.
    EXPECT_EQ(danishMonthName(13), QString());
}
