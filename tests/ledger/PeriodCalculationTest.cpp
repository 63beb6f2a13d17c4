#include "tests/ledger/LedgerFixture.h"

using namespace kolbrix;
using namespace kolbrix::testing;

// The period computation runs on a set in a database file and on one on the test server.
class PeriodCalculationTest : public LedgerFixture, public ::testing::WithParamInterface<TestEngine>
{
protected:
    PeriodCalculationTest() : LedgerFixture(GetParam()) {}
    void SetUp() override { KOLBRIX_SKIP_WITHOUT_SERVER(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Engines, PeriodCalculationTest,
                         ::testing::Values(TestEngine::SQLite, TestEngine::PostgreSQL), engineName);

TEST_P(PeriodCalculationTest, PlainAccountsByTheirSign)
{
    debitAccounts(5710, 5720, 5730, 6910, 6920);
    account(1100, QStringLiteral("Salg"), 0, {}, QStringLiteral("1"));
    account(1300, QStringLiteral("Husleje"), 0, {}, QStringLiteral("2"));
    account(1400, QStringLiteral("Diverse"), 0, {}, QString());
    account(5710, QStringLiteral("Kasse"), 1, {}, QStringLiteral("2"));
    account(6910, QStringLiteral("Salgsmoms"), 1, {}, QStringLiteral("1"));
    post(1100, 0, 1000);
    post(1300, 400, 0);
    post(1300, 0, 50);
    post(1400, 10, 0);
    post(5710, 1000, 0);
    post(5710, 0, 200);
    post(6910, 30, 0);
    post(6910, 0, 250);
    beregn();
    expectFigures(1100, 0, 1000, 1000);
    // Saldokode 2 gives debit minus credit in the totals, but the formula pass gives every
    // account credit minus debit unless it is one of the five debit-balance accounts.
    expectFigures(1300, 400, 50, -350);
    expectFigures(1400, 10, 0, -10);
    expectFigures(5710, 1000, 200, 800);
    expectFigures(6910, 30, 250, -220);
    const Figures f = figures(5710);
    EXPECT_EQ(f.dText, QStringLiteral("1.000,00"));
    EXPECT_EQ(f.kText, QStringLiteral("200,00"));
    EXPECT_EQ(f.sText, QStringLiteral("800,00"));
}

TEST_P(PeriodCalculationTest, SumAccountsOverTheirRanges)
{
    account(1000, QStringLiteral("Omsætning"), 2);
    account(1010, QStringLiteral("Salg"), 0);
    account(1020, QStringLiteral("Vareforbrug"), 0);
    account(1050, QStringLiteral("Dækningsbidrag"), 3, QStringLiteral("1000"));
    account(1060, QStringLiteral("Renter"), 0);
    account(1090, QStringLiteral("Alt i alt"), 3, QString());
    post(1010, 0, 500);
    post(1020, 120, 0);
    post(1060, 0, 7);
    beregn();
    expectFigures(1050, 120, 500, 380); // 1010 and 1020
    // An empty range start counts from account 1; the inner sum account's own (empty)
    // postings count, not its range, so nothing is counted twice.
    expectFigures(1090, 120, 507, 387);
}

TEST_P(PeriodCalculationTest, NestedSumAccountsCountEachAccountOnce)
{
    account(2000, QStringLiteral("Aktiver"), 2);
    account(2010, QStringLiteral("Bank"), 1, {}, QStringLiteral("2"));
    account(2020, QStringLiteral("Debitorer"), 1, {}, QStringLiteral("2"));
    account(2030, QStringLiteral("Omsætningsaktiver"), 3, QStringLiteral("2000"),
            QStringLiteral("2"));
    account(2040, QStringLiteral("Inventar"), 1, {}, QStringLiteral("2"));
    account(2050, QStringLiteral("Aktiver i alt"), 3, QStringLiteral("2000"), QStringLiteral("2"));
    post(2010, 300, 0);
    post(2020, 200, 50);
    post(2040, 1000, 0);
    beregn();
    expectFigures(2030, 500, 50, -450);
    expectFigures(2050, 1500, 50, -1450);
}

TEST_P(PeriodCalculationTest, FormulasAsTheyAreRead)
{
    account(1000, QStringLiteral("A"), 0);
    account(2000, QStringLiteral("B"), 0);
    account(3000, QStringLiteral("C"), 0);
    account(7000, QStringLiteral("Blank, minus"), 0, QStringLiteral("1000 2000-3000"));
    account(7100, QStringLiteral("Blank"), 0, QStringLiteral("1000 2000"));
    account(7200, QStringLiteral("Plus"), 0, QStringLiteral("1000+2000"));
    post(1000, 0, 300);
    post(2000, 50, 0);
    post(3000, 0, 20);
    post(7200, 0, 9);
    beregn();
    // value(1000) + |value(2000)| - value(3000); debit and credit of the last term.
    expectFigures(7000, 0, 20, 300 + 50 - 20);
    expectFigures(7100, 50, 0, 300 - 50);
    // "1000+2000" names the account 10002000, which has no rows: never ready, and the row
    // keeps the totals of its own postings.
    expectFigures(7200, 0, 9, 9);
}

TEST_P(PeriodCalculationTest, FormulaNamingALaterFormulaAccount)
{
    account(1000, QStringLiteral("A"), 0);
    account(7000, QStringLiteral("Før"), 0, QStringLiteral("7100"));
    account(7100, QStringLiteral("Efter"), 0, QStringLiteral("1000 1000"));
    post(1000, 0, 40);
    post(7100, 0, 7);
    ledger::PeriodCalculation calc(*conn, NumberFormat::DK);
    calc.run(from, to);
    expectFigures(7100, 0, 40, 80);
    // Evaluated in a further sweep once 7100 is done; a formula term reads the account's
    // own rows, which for 7100 are its postings.
    expectFigures(7000, 0, 7, 7);
    // The plain sweep, 7100's, 7000's, and one that finds nothing more to do.
    EXPECT_EQ(calc.stats().sweeps, 4);
}

TEST_P(PeriodCalculationTest, FormulaNamingALaterSumTotal)
{
    account(4000, QStringLiteral("Likvider som formel"), 0, QStringLiteral("5790"));
    account(5000, QStringLiteral("Likvider"), 2);
    account(5710, QStringLiteral("Kasse"), 1);
    account(5720, QStringLiteral("Bank"), 1);
    account(5790, QStringLiteral("Likvider i alt"), 3, QStringLiteral("Sum"));
    post(5710, 100, 0);
    post(5720, 250, 30);
    ledger::PeriodCalculation calc(*conn, NumberFormat::DK);
    calc.run(from, to);
    expectFigures(5790, 350, 30, -320);
    // Ready only once the total is made, after 4000 was passed in its sweep.
    expectFigures(4000, 350, 30, -320);
    // The plain sweep, the total's, 4000's, and one that finds nothing more to do.
    EXPECT_EQ(calc.stats().sweeps, 4);
}

TEST_P(PeriodCalculationTest, SumRowTotalsSinceThePrecedingHeading)
{
    debitAccounts(5710, 0, 0, 0, 0);
    account(5000, QStringLiteral("Likvider"), 2);
    account(5710, QStringLiteral("Kasse"), 1, {}, QStringLiteral("2"));
    account(5720, QStringLiteral("Bank"), 1, {}, QStringLiteral("2"));
    account(5790, QStringLiteral("Likvider i alt"), 3, QStringLiteral("Sum"), QStringLiteral("2"));
    account(5800, QStringLiteral("Ikke en overskrift"), 1, QStringLiteral("Sum"));
    post(5710, 100, 0);
    post(5720, 250, 30);
    post(5800, 0, 3);
    beregn();
    // The cash account lies inside the range: debit minus credit.
    expectFigures(5790, 350, 30, 320);
    // Not in the list of headings: there is nothing to total from, the row stays as it was.
    expectFigures(5800, 0, 3, 3);
}

TEST_P(PeriodCalculationTest, RegisterTotals)
{
    header(80000, QStringLiteral("LEVERANDØRER"));
    header(80001, QStringLiteral("Grossisten"));
    header(99999, QStringLiteral("Leverandører i alt"));
    header(100000, QStringLiteral("KUNDER"));
    header(100001, QStringLiteral("Hansen"));
    header(100002, QStringLiteral("Jensen"));
    header(999999, QStringLiteral("Kunder i alt"));
    post(80000, 0, 999);
    post(80001, 0, 100);
    post(100001, 250, 0);
    post(100002, 50, 10);
    beregn();
    expectFigures(99999, 0, 100, 100);
    expectFigures(999999, 300, 10, -290);
}

TEST_P(PeriodCalculationTest, PeriodIncludesItsEndDateAndStopsThere)
{
    account(1100, QStringLiteral("Salg"), 0);
    post(1100, 0, 1, QDate(2025, 12, 31));
    post(1100, 0, 10, QDate(2026, 1, 1));
    post(1100, 0, 100, QDate(2026, 12, 31));
    post(1100, 0, 1000, QDate(2027, 1, 1));
    beregn();
    expectFigures(1100, 0, 110, 110);
    beregn(QDate(2026, 12, 31), QDate(2027, 1, 1));
    expectFigures(1100, 0, 1100, 1100);
    const qint64 flagged = store::Sql(*conn, QStringLiteral("SELECT count(*) FROM Bogtab WHERE "
                                                            "Medtag = 1"))
                               .scalar()
                               .toLongLong();
    EXPECT_EQ(flagged, 2);

    // The same period again writes nothing.
    ledger::PeriodCalculation again(*conn, NumberFormat::DK);
    again.run(QDate(2026, 12, 31), QDate(2027, 1, 1));
    EXPECT_EQ(again.stats().headerRowsWritten, 0);
}

TEST_P(PeriodCalculationTest, UnreadableChartLeavesTheLastCompleteRun)
{
    account(1100, QStringLiteral("Salg"), 0);
    account(1200, QStringLiteral("Sum"), 3, QStringLiteral("1000"));
    post(1100, 0, 100);
    beregn();
    post(1100, 0, 5);
    store::Sql(*conn, QStringLiteral("UPDATE Finans SET DivA1 = 'x' WHERE Kontonummer = 1200"))
        .exec();
    try {
        beregn(QDate(2026, 6, 1), QDate(2026, 6, 30));
        FAIL() << "expected a chart error";
    } catch (const ledger::ChartError& e) {
        EXPECT_EQ(e.account, 1200);
        EXPECT_EQ(e.text(Language::DK),
                  QString::fromUtf8("Undersøg din kontoplan. Der er fejl i kontoplanen!\nKonto "
                                    "1200 \"Sum\": feltet Formel kan ikke læses som et helt tal."));
    }
    expectFigures(1100, 0, 100, 100);
    EXPECT_EQ(store::Sql(*conn, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Medtag = 1"))
                  .scalar()
                  .toInt(),
              1);
}

TEST_P(PeriodCalculationTest, Holdings)
{
    account(5710, QStringLiteral("Kasse"), 1);
    post(5710, 1000, 0);
    post(5710, 0, 200.5);
    EXPECT_EQ(ledger::holding(*conn, QStringLiteral("Kasse")), Amount::fromDouble(799.5));
    account(5720, QStringLiteral("Bank"), 1);
    EXPECT_EQ(ledger::holding(*conn, QStringLiteral("Bank")), Amount());
    // A name that is no account's sums account 0; header rows never count.
    header(0, QStringLiteral("Nul"));
    store::Sql(*conn, QStringLiteral("UPDATE Bogtab SET Bdebet = 5 WHERE Kontonummer = 0")).exec();
    post(0, 3, 0);
    EXPECT_EQ(ledger::holding(*conn, QStringLiteral("Ukendt")), Amount::fromDouble(3));
}
