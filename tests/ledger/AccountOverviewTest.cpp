/*
 * Checks the ledger's account overviews: account and case cards with running balances, posting
 * lists and card lists in Danish order, and the VAT section. It also covers the rows behind a sum
 * account, month periods, the stored standard period and the sign shown on header rows.
 * AccountOverviewTest builds on LedgerFixture for SQLite and PostgreSQL, and its SetUp adds five
 * accounts. Each test posts rows, calls beregn() where stored totals are needed, and reads results
 * page by page through readAll. Several tests compare reads of page size 1, 2 or 3 with one large
 * read, so paging must neither lose nor repeat a row.
 */
#include "ledger/AccountOverview.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "tests/ledger/LedgerFixture.h"

using namespace kolbrix;
using namespace kolbrix::ledger;
using kolbrix::testing::LedgerFixture;

namespace
{

// Calls next() with the same page size and joins the batches, stopping at the first empty batch.
// The pager must therefore signal its end with an empty batch.
std::vector<JournalRow> readAll(store::Connection& conn, const JournalFilter& f, int page)
{
    JournalPager pager(conn, f);
    std::vector<JournalRow> all;
    for (auto rows = pager.next(page); !rows.empty(); rows = pager.next(page))
        all.insert(all.end(), rows.begin(), rows.end());
    return all;
}

class AccountOverviewTest : public LedgerFixture,
                            public ::testing::WithParamInterface<kolbrix::testing::TestEngine>
{
protected:
    // The engine comes from the test parameter, so the fixture is built with it before SetUp runs.
    AccountOverviewTest() : LedgerFixture(GetParam()) {}
    void SetUp() override
    {
        // Without a server, the PostgreSQL run is skipped before any account is written.
        KOLBRIX_SKIP_WITHOUT_SERVER(GetParam());
        account(1000, QStringLiteral("Omsætning"), 2);
        account(1100, QStringLiteral("Salg"), 0, {}, QStringLiteral("2"));
        account(1400, QStringLiteral("Annoncer"), 0);
        account(5720, QStringLiteral("Bank"), 1);
        account(6910, QStringLiteral("Salgsmoms"), 1);
        debitAccounts(5720, 5730, 5710, 6910, 6920);
    }

    // Posts one row on account nr with a case name. A nonzero debit makes a debit row of that
    // amount; otherwise it is a credit row of credit. The voucher is "Bil." plus the day of the
    // month, so 2 May gives "Bil.2".
    qint64 postCase(qint64 nr, double debit, double credit, const QString& caseName, QDate date)
    {
        PostingRow row;
        row.account = nr;
        row.accountName = QStringLiteral("Konto %1").arg(nr);
        row.date = date;
        row.side = debit != 0 ? Side::Debit : Side::Credit;
        row.amount = Amount::fromDouble(debit != 0 ? debit : credit);
        row.voucher = QStringLiteral("Bil.%1").arg(date.day());
        row.caseName = caseName;
        return writer.write(row);
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, AccountOverviewTest,
                         ::testing::Values(kolbrix::testing::TestEngine::SQLite,
                                           kolbrix::testing::TestEngine::PostgreSQL),
                         kolbrix::testing::engineName);

TEST_P(AccountOverviewTest, AnAccountCardsRunningBalanceEndsAtItsTotalOfBeregn)
{
    // Salg shows credit less debit although its Saldokode is 2; the bank and the output VAT
    // account show debit less credit. Rows outside the period stay off the card.
    for (int day = 1; day <= 9; ++day) {
        // Day d posts 100.25 × d on Salg and on the bank, and 25 × d on output VAT; day 9, for
        // example, posts 902.25 and 225.
        post(1100, 0, 100.25 * day, QDate(2026, 3, day));
        post(5720, 100.25 * day, 0, QDate(2026, 3, day));
        post(6910, 0, 25 * day, QDate(2026, 3, day));
    }
    // Dated 2 April 2026, this row is counted on Salg's card. The next two rows, in 2025 and 2027,
    // stay off it.
    post(1100, 40, 0, QDate(2026, 4, 2));
    post(1100, 0, 999, QDate(2025, 12, 31));
    post(5720, 0, 500, QDate(2027, 1, 1));
    beregn();
    for (const qint64 nr : {1100, 5720, 6910}) {
        SCOPED_TRACE(nr);
        // Page size 4 spreads each card over several reads. The first row must be the header, and
        // the rest must lie within from..to in date order.
        const std::vector<JournalRow> card = readAll(*conn, accountCardFilter(nr, {from, to}), 4);
        ASSERT_GE(card.size(), 2u);
        EXPECT_TRUE(card.front().isHeader());
        QDate last;
        for (size_t i = 1; i < card.size(); ++i) {
            EXPECT_FALSE(card[i].isHeader());
            EXPECT_TRUE(card[i].date >= from && card[i].date <= to);
            EXPECT_TRUE(!last.isValid() || last <= card[i].date);
            last = card[i].date;
        }
        ASSERT_TRUE(card.back().running);
        // The last running value equals the balance that Beregn stored, and accountBalance over
        // the card's posting sums gives the same figure.
        EXPECT_EQ(card.back().running->toDouble(), figures(nr).s);
        const PostingSums sums = postingSums(*conn, accountCardFilter(nr, {from, to}));
        EXPECT_EQ(accountBalance(*conn, nr, sums).toDouble(), figures(nr).s);
    }
    // Salg's card holds the header, nine March rows and the April row: 11 rows in all.
    EXPECT_EQ(readAll(*conn, accountCardFilter(1100, {from, to}), 100).size(), 11u);
    EXPECT_LT(figures(6910).s, 0); // output VAT shows as a negative balance
}

TEST_P(AccountOverviewTest, ACaseCardGathersTheRowsOfItsCaseAcrossAccounts)
{
    postCase(1100, 0, 1000, QStringLiteral("Byggeri"), QDate(2026, 5, 2));
    postCase(1400, 500, 0, QStringLiteral("Byggeri"), QDate(2026, 5, 1));
    postCase(5720, 300, 0, QStringLiteral("Byggeri"), QDate(2026, 5, 3));
    postCase(1400, 70, 0, QStringLiteral("Andet"), QDate(2026, 5, 1));
    postCase(1400, 10, 0, QString(), QDate(2026, 5, 1));
    const JournalFilter f = caseCardFilter(QStringLiteral("Byggeri"), {from, to});
    // Page size 2 puts the third row on a page of its own.
    const std::vector<JournalRow> card = readAll(*conn, f, 2);
    ASSERT_EQ(card.size(), 3u);
    // Rows are ordered by date: 1400 on 1 May, 1100 on 2 May, 5720 on 3 May. The 1400 rows of case
    // Andet and of no case stay out.
    EXPECT_EQ(card[0].account, 1400); // by date
    EXPECT_EQ(card[1].account, 1100);
    EXPECT_EQ(card[2].account, 5720);
    // The final running value is the credit of 1000 less the debits of 500 and 300, which is 200.
    EXPECT_EQ(card[2].running->toDouble(), 200.0);

    // Income 1 000,00 and costs 800,00.
    const ledger::Figures fig = figuresOf(postingSums(*conn, f));
    // The numbers give coverage as 200 over costs of 800 (25,00) and margin as 200 over income of
    // 1000 (20,00).
    EXPECT_EQ(formatAmount(fig.saldo, NumberFormat::DK, true), QStringLiteral("200,00"));
    EXPECT_EQ(percentText(fig.coverage, NumberFormat::DK), QStringLiteral("25,00"));
    EXPECT_EQ(percentText(fig.margin, NumberFormat::DK), QStringLiteral("20,00"));
    // Costs only: no margin.
    const ledger::Figures costs =
        figuresOf(postingSums(*conn, caseCardFilter(QStringLiteral("Andet"), {from, to})));
    // With costs but no income the margin shows as "-max.". A case with no rows at all shows
    // coverage 0,00.
    EXPECT_EQ(percentText(costs.margin, NumberFormat::DK), QStringLiteral("-max."));
    const ledger::Figures none =
        figuresOf(postingSums(*conn, caseCardFilter(QStringLiteral("Intet"), {from, to})));
    EXPECT_EQ(percentText(none.coverage, NumberFormat::DK), QStringLiteral("0,00"));
}

// The posting list by name is in Danish order, letter case aside, page after page.
TEST_P(AccountOverviewTest, ThePostingListByNameIsInDanishOrder)
{
    const QStringList names{QStringLiteral("Øl"), QStringLiteral("Åben"), QStringLiteral("Zink"),
                            QStringLiteral("æg"), QStringLiteral("Æble")};
    for (const QString& name : names) {
        PostingRow row;
        row.account = 1400;
        row.accountName = name;
        row.date = QDate(2026, 2, 1);
        row.side = Side::Debit;
        row.amount = Amount(1, 0);
        row.voucher = QStringLiteral("Bil.1");
        writer.write(row);
    }
    beregn();
    const JournalFilter f = overviewFilter(*conn, Overview::PosteringslisteB, {from, to});
    // Page sizes 1 and 2 cut between neighbouring names, and every size must give the same order
    // as one large read.
    for (const int page : {1, 2, 100}) {
        QStringList order;
        for (const JournalRow& r : readAll(*conn, f, page))
            order << r.accountName.trimmed();
        // Case is ignored, so "Æble" precedes "æg" because b comes before g; Z comes before Æ, Ø
        // and Å.
        EXPECT_EQ(order,
                  (QStringList{QStringLiteral("Zink"), QStringLiteral("Æble"), QStringLiteral("æg"),
                               QStringLiteral("Øl"), QStringLiteral("Åben")}))
            << "page " << page << ": " << order.join(u' ').toStdString();
    }
}

TEST_P(AccountOverviewTest, PagesOfAnySizeGiveTheSameRowsInTheSameOrder)
{
    // Rows without a name, a voucher or a date lie where the paging key is empty; they must
    // neither be lost nor read twice at a page boundary.
    for (int i = 0; i < 7; ++i) {
        // Seven credits of 10 to 16 on Salg over 1 to 3 February and seven debits of 5 to 11 on
        // 1400 over 1 to 2 February: fourteen postings with repeated dates.
        post(1100, 0, 10 + i, QDate(2026, 2, 1 + i % 3));
        post(1400, 5 + i, 0, QDate(2026, 2, 1 + i % 2));
    }
    // The 1400 debit of 7 loses both its name and its voucher, and the Salg credits of 11 and 12
    // lose their voucher.
    store::Sql(*conn, QStringLiteral("UPDATE Bogtab SET Kontonavn = NULL, Infonr = NULL WHERE "
                                     "Art = '' AND Bdebet = 7"))
        .exec();
    store::Sql(*conn, QStringLiteral("UPDATE Bogtab SET Infonr = NULL WHERE Art = '' AND "
                                     "Bkredit IN (11, 12)"))
        .exec();
    header(1100, QStringLiteral("Salg (dobbelt)")); // a second header row of one account
    beregn();
    for (const Overview o : {Overview::AlleSumKonti, Overview::AlleKontoKort, Overview::Finans,
                             Overview::PosteringslisteA, Overview::PosteringslisteB,
                             Overview::PosteringslisteC, Overview::PosteringslisteD}) {
        SCOPED_TRACE(overviewName(o).toStdString());
        const JournalFilter f = overviewFilter(*conn, o, {from, to});
        // One read with page size 1000 is the reference. Reads with pages of 1, 2 and 3 must give
        // the same bogId sequence, row for row.
        const std::vector<JournalRow> whole = readAll(*conn, f, 1000);
        EXPECT_FALSE(whole.empty());
        for (const int page : {1, 2, 3}) {
            const std::vector<JournalRow> paged = readAll(*conn, f, page);
            ASSERT_EQ(paged.size(), whole.size()) << "page " << page;
            for (size_t i = 0; i < whole.size(); ++i)
                EXPECT_EQ(paged[i].bogId, whole[i].bogId) << "page " << page << " row " << i;
        }
    }
    // Header rows never appear in a posting list; the list by date is in date order.
    const auto byDate =
        readAll(*conn, overviewFilter(*conn, Overview::PosteringslisteC, {from, to}), 2);
    // All fourteen postings, and nothing else.
    EXPECT_EQ(byDate.size(), 14u);
    for (size_t i = 1; i < byDate.size(); ++i) {
        EXPECT_FALSE(byDate[i].isHeader());
        EXPECT_LE(byDate[i - 1].date, byDate[i].date);
    }
    // The account cards hold the 14 postings plus 6 other rows.
    EXPECT_EQ(readAll(*conn, overviewFilter(*conn, Overview::AlleKontoKort, {from, to}), 5).size(),
              14u + 6u);
}

TEST_P(AccountOverviewTest, TheVatOverviewShowsTheVatSectionOfThePeriod)
{
    post(6910, 0, 25, QDate(2026, 3, 1));
    post(6910, 0, 50, QDate(2025, 3, 1)); // outside the period: only the header shows
    post(1100, 0, 100, QDate(2026, 3, 1));
    // The VAT section covers accounts 6900 to 6999, which takes in 6910 but not Salg.
    store::Sql(*conn, QStringLiteral("UPDATE FakFin SET MomsStartNr = 6900, MomsbalanceNr = 6999"))
        .exec();
    beregn();
    auto rows = readAll(*conn, overviewFilter(*conn, Overview::Momsoversigt, {from, to}), 10);
    // The expected rows are the 6910 header and its one posting within the period, a credit of 25.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].isHeader());
    EXPECT_EQ(rows[1].credit.toDouble(), 25.0);
    // A section that starts after it ends is empty.
    store::Sql(*conn, QStringLiteral("UPDATE FakFin SET MomsStartNr = 7000, MomsbalanceNr = 6000"))
        .exec();
    EXPECT_TRUE(
        readAll(*conn, overviewFilter(*conn, Overview::Momsoversigt, {from, to}), 10).empty());
}

TEST_P(AccountOverviewTest, ASumAccountsTotalLeadsToThePostingsOfItsRange)
{
    // Account 1999 gets kind 3 and the text "1000". The rows behind it are those of accounts from
    // 1000 up to, but not including, 1999.
    account(1999, QStringLiteral("Resultat"), 3, QStringLiteral("1000"));
    post(1100, 0, 100, QDate(2026, 3, 1));
    post(1400, 30, 0, QDate(2026, 3, 2));
    post(5720, 70, 0, QDate(2026, 3, 2));
    beregn();
    const auto behind = rowsBehind(*conn, 1999, {from, to});
    ASSERT_TRUE(behind);
    int postings = 0;
    for (const JournalRow& r : readAll(*conn, *behind, 10)) {
        EXPECT_TRUE(r.account >= 1000 && r.account < 1999);
        postings += r.isHeader() ? 0 : 1;
    }
    // Two postings count, on 1100 and 1400; the 5720 posting lies outside the range.
    EXPECT_EQ(postings, 2);
    EXPECT_FALSE(rowsBehind(*conn, 1000, {from, to})); // a heading has no rows behind it
    const auto card = rowsBehind(*conn, 5720, {from, to});
    ASSERT_TRUE(card);
    // A plain account leads to its own card: its header and its one posting.
    EXPECT_EQ(readAll(*conn, *card, 10).size(), 2u);
}

TEST(OverviewPeriod, MonthChoicesGiveTheirFirstAndLastDayOfThisYear)
{
    const QDate today(2028, 5, 17); // a leap year
    const struct {
        int choice;
        QDate from, to;
    } cases[] = {
        {0, {2028, 1, 1}, {2028, 12, 31}}, {2, {2028, 2, 1}, {2028, 2, 29}},
        {4, {2028, 4, 1}, {2028, 4, 30}},  {12, {2028, 12, 1}, {2028, 12, 31}},
        {-1, {2028, 5, 1}, {2028, 5, 31}}, // no item: the current month
    };
    // Choice 0 gives the whole of today's year, and 1 to 12 give that month of today's year.
    for (const auto& c : cases) {
        const Period p = monthPeriod(c.choice, today);
        EXPECT_EQ(p.from, c.from) << c.choice;
        EXPECT_EQ(p.to, c.to) << c.choice;
    }
    // 2026 is no leap year, so February ends on the 28th.
    EXPECT_EQ(monthPeriod(2, QDate(2026, 1, 9)).to, QDate(2026, 2, 28));
}

TEST(OverviewPeriod, TheStandardPeriodIsKeptInItsTwoFiles)
{
    QTemporaryDir dir;
    const store::Paths paths(dir.path());
    // The directory exists here so the save can succeed. Later, a file put in its place makes
    // writing fail.
    QDir().mkpath(paths.accFont());
    EXPECT_FALSE(standardPeriod(paths)); // no end date: the caller takes the whole year
    // saveStandardPeriod gives an empty result on success and a true one when a file cannot be
    // written. The end date is stored as day.month.year text in endp.inf.
    EXPECT_FALSE(saveStandardPeriod(paths, {QDate(2026, 4, 1), QDate(2027, 3, 31)}, Language::DK));
    EXPECT_EQ(store::settings::readLine(paths.accFontFile(QStringLiteral("endp.inf"))),
              QStringLiteral("31.03.2027"));
    const auto p = standardPeriod(paths);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->from, QDate(2026, 4, 1));
    EXPECT_EQ(p->to, QDate(2027, 3, 31));
    // A start file that reads as no date starts the end date's year.
    store::settings::writeLine(paths.accFontFile(QStringLiteral("startp.inf")),
                               QStringLiteral("xx"));
    // The saved start of 1 April 2026 no longer counts, so the period starts on 1 January 2027.
    EXPECT_EQ(standardPeriod(paths)->from, QDate(2027, 1, 1));
    // The files cannot be written: the caller hears which one.
    QDir(paths.accFont()).removeRecursively();
    // A plain file now stands where the directory should be.
    QFile blocker(paths.accFont());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(saveStandardPeriod(paths, {QDate(2026, 1, 1), QDate(2026, 12, 31)}, Language::DK));
}

} // namespace

// A header row's figure as debit minus credit: from the totals behind it, except where its
// balance is a formula's value, which "Beregn" gives as credit minus debit.
TEST(OverviewSign, AHeaderRowShowsDebitLessCreditWhateverSignItWasStoredWith)
{
    struct Case {
        const char* what;
        const char* formula;
        bool sumAccount;
        double debit, credit, saldo, shown;
    };
    // Rows without a formula show debit minus credit whatever saldo holds, for example 100 − 300 =
    // −200 and 20000 − 1062.5 = 18937.5. The formula rows on plain accounts show the stored saldo
    // negated: 70 shows as −70 and 95 as −95, although 0 − 40 would give −40.
    const Case cases[] = {
        {"plain account stored credit less debit", "", false, 100, 300, 200, -200},
        {"holding account stored debit less credit", "", false, 300, 100, 200, 200},
        {"sum account whose number is its range start", "5700", true, 20000, 1062.5, -18937.5,
         18937.5},
        {"\"Sum\" row", "Sum", false, 50, 20, -30, 30},
        {"one-number formula on a plain account", "1100", false, 0, 40, 70, -70},
        {"formula of several accounts", "1100 1400", false, 5, 0, 95, -95},
    };
    for (const Case& c : cases) {
        JournalRow r;
        r.art = QStringLiteral("Oskr");
        r.formula = QString::fromLatin1(c.formula);
        r.sumAccount = c.sumAccount;
        r.debit = Amount::fromDouble(c.debit);
        r.credit = Amount::fromDouble(c.credit);
        r.saldo = Amount::fromDouble(c.saldo);
        EXPECT_EQ(debitLessCredit(r).toDouble(), c.shown) << c.what;
    }
}

TEST_P(AccountOverviewTest, TheCardListsOfferOriginalAccountsOfTheKindAndTheFinanceGroups)
{
    // Writes a Kartotek row with the given Original flag, account number, name and KundeLevStatus.
    const auto card = [&](qint64 id, int original, qint64 nr, const QString& name,
                          const QString& status) {
        store::Sql(*conn, QStringLiteral("INSERT INTO Kartotek (ID, Original, KontonummerN, "
                                         "Kontonavn, KundeLevStatus) VALUES (:id, :orig, :nr, "
                                         ":navn, :status)"))
            .bind(QStringLiteral(":id"), id)
            .bind(QStringLiteral(":orig"), original)
            .bind(QStringLiteral(":nr"), nr)
            .bind(QStringLiteral(":navn"), name)
            .bind(QStringLiteral(":status"), status)
            .exec();
    };
    const QString kunde = QStringLiteral("Kunde"), lev = QStringLiteral("Leverandør");
    card(1, 1, 100001, QStringLiteral("Åbo Tømrer"), kunde);
    card(2, 1, 100002, QStringLiteral("Zenit"), kunde);
    card(3, 1, 100003, QStringLiteral("Ærø Fisk"), kunde);
    card(4, 0, 100001, QStringLiteral("Åbo Tømrer"), kunde); // a document's copy
    card(5, 1, 80001, QStringLiteral("Bager"), lev);
    store::Sql(*conn, QStringLiteral("UPDATE Finans SET Kontogruppe = 'Bank og kasse' WHERE "
                                     "Kontonummer = 5720"))
        .exec();

    // Shows each choice as its name and account number, joined by commas.
    const auto shown = [](const std::vector<CardChoice>& list) {
        QStringList s;
        for (const CardChoice& c : list)
            s << QStringLiteral("%1 %2").arg(c.name).arg(c.account);
        return s.join(QStringLiteral(", "));
    };
    // Danish order puts Æ before Å, both after Z.
    EXPECT_EQ(shown(cardChoices(*conn, CardList::Customers)),
              QStringLiteral("Zenit 100002, Ærø Fisk 100003, Åbo Tømrer 100001"));
    // Row 4, with Original 0, does not list Åbo Tømrer a second time among the customers, and
    // Suppliers takes only the row with status "Leverandør".
    EXPECT_EQ(shown(cardChoices(*conn, CardList::Suppliers)), QStringLiteral("Bager 80001"));
    // Finance groups come from Finans rows that carry a Kontogruppe, each shown with its account
    // number.
    EXPECT_EQ(shown(cardChoices(*conn, CardList::FinanceGroups)),
              QStringLiteral("Bank og kasse 5720"));
}
