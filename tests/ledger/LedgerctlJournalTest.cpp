/*
 * Drives the ledgerctl command line through the run helper of LedgerctlInstall to check the period
 * lock against the journal. The fixture creates one customer before each test, and invoice() makes
 * a one-line invoice on account 100001 and returns its number. The test posts that number, locks
 * around it and finds it again in the journal's CSV rows as the voucher Fak.<number>.
 */
#include "tests/support/LedgerctlRun.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix::testing;

namespace
{

struct LedgerctlJournal : LedgerctlInstall {
    void SetUp() override
    {
        LedgerctlInstall::SetUp();
        // invoice() always bills account 100001, so a customer must exist before any test runs; a
        // failure here stops the test.
        ASSERT_EQ(run({"accounts", "new", "--customer", "--name", "Hansen ApS"}).exitCode, 0);
    }
    QString invoice(const char* date)
    {
        const CtlRun r = run({"invoice", "new", "--account", "100001", "--date", date, "--line",
                              "Kaffe;2;100,00", "--format", "DK"});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // "Faktura 1 ..." : the number is the second word.
        return r.out.section(u' ', 1, 1);
    }
};

} // namespace

// Posting into a closed month is refused with the dates named and leaves the journal as it
// was; the journal lists every posting row with who registered it when.
TEST_F(LedgerctlJournal, ClosedMonthRefusesPostingAndTheJournalShowsTimeAndUser)
{
    EXPECT_EQ(run({"lock"}).out.trimmed(), QStringLiteral("No closed period"));
    const QString march = invoice("2026-03-20");
    const QString april = invoice("2026-04-02");
    ASSERT_EQ(run({"lock", "--until", "2026-03-31"}).out.trimmed(),
              QStringLiteral("Closed up to and including 2026-03-31"));

    // Snapshot of the whole year's journal, compared exactly after the refused posting to show
    // nothing was written.
    const QString before = run({"journal", "--from", "2026-01-01", "--to", "2026-12-31"}).out;
    const CtlRun refused = run({"invoice", "post", march});
    EXPECT_EQ(refused.exitCode, 1);
    // The refusal names both the lock date and the invoice date as DD-MM-YYYY, although the
    // commands were given ISO dates.
    EXPECT_TRUE(refused.err.contains(QStringLiteral("bogført til og med 31-03-2026")))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("20-03-2026")));
    EXPECT_EQ(run({"journal", "--from", "2026-01-01", "--to", "2026-12-31"}).out, before);

    ASSERT_EQ(run({"invoice", "post", april}).exitCode, 0);
    const CtlRun csv = run({"journal", "--from", "2026-04-01", "--to", "2026-04-30", "--csv"});
    ASSERT_EQ(csv.exitCode, 0);
    const QStringList lines = csv.out.trimmed().split(u'\n');
    ASSERT_EQ(lines.first(), QStringLiteral("voucher,date,account,debit,credit,registered,user"));
    // The header plus at least three posting rows from the April invoice.
    ASSERT_GE(lines.size(), 4);
    // Every row must carry the invoice's voucher, the invoice date, a numeric account, a UTC
    // timestamp ending in Z and a non-empty user; the amounts between them are not checked.
    const QRegularExpression row(
        QStringLiteral(
            "^Fak\\.%1,2026-04-02,\\d+,.*,\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ,.+$")
            .arg(april));
    for (const QString& l : lines.mid(1))
        EXPECT_TRUE(row.match(l).hasMatch()) << l.toStdString();

    // Moving the lock to an earlier date is refused, and the lock state afterwards still shows the
    // March date.
    const CtlRun back = run({"lock", "--until", "2026-02-28"});
    EXPECT_EQ(back.exitCode, 1);
    EXPECT_EQ(run({"lock"}).out.trimmed(), QStringLiteral("Closed up to and including 2026-03-31"));
}
