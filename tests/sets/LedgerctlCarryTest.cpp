#include "store/Connection.h"
#include "store/SetDatabase.h"
#include "tests/support/LedgerctlRun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::testing;

namespace
{

// A year of invoices carried into the next through the commands a user runs.
struct LedgerctlCarry : LedgerctlInstall {
    void ok(const QStringList& args)
    {
        const CtlRun r = run(args);
        ASSERT_EQ(r.exitCode, 0) << args.join(u' ').toStdString() << ": " << r.err.toStdString();
    }
    // The balance column of the trial balance, by account.
    QMap<QString, QString> balances(const char* from, const char* to)
    {
        const CtlRun r = run({"beregn", "--from", from, "--to", to, "--csv", "--format", "DK"});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QMap<QString, QString> b;
        for (const QString& line : r.out.split(u'\n', Qt::SkipEmptyParts).mid(1)) {
            const QStringList cells = line.split(u',');
            b.insert(cells.first(), line.section(u'"', -2, -2));
        }
        return b;
    }
    QString due(const char* from, const char* to)
    {
        const CtlRun r =
            run({"vat", "report", "--from", from, "--to", to, "--csv", "--format", "DK"});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        for (const QString& line : r.out.split(u'\n', Qt::SkipEmptyParts))
            if (line.startsWith(u"Momstilsvar"))
                return line;
        return {};
    }
};

TEST_F(LedgerctlCarry, TheNewYearOpensWithTheOldOnesOpenItemsAndNoVatToPay)
{
    const CtlRun customer = run({"accounts", "new", "--customer", "--name", "Hansen ApS"});
    ASSERT_EQ(customer.exitCode, 0) << customer.err.toStdString();
    const QString account = customer.out.trimmed();
    // Two invoices of 1.250,00; the second is paid within the year, the first is not.
    for (const char* number : {"1", "2"}) {
        ok({"invoice", "new", "--account", account, "--date", "2026-03-15", "--text", "Tak",
            "--line", "Kaffe;2;500", "--format", "DK"});
        ok({"invoice", "post", number});
    }
    ok({"invoice", "pay", "2"});
    ASSERT_EQ(due("2026-01-01", "2026-12-31"), QStringLiteral("Momstilsvar;500,00"));

    // The payment still waits in the cash journal: carrying now would lose it.
    const QStringList reset{"reset",    "--partly", "--keep-chart", "--carry-balances",
                            "--equity", "6110",     "--opening",    "2027-01-01"};
    const CtlRun refused = run(reset);
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("kassekladden har 1 linie(r)")))
        << refused.err.toStdString();
    ok({"cash", "post", "--all"});

    ok({"reset", "--partly", "--keep-chart", "--carry-balances", "--equity", "6110", "--opening",
        "2027-01-01"});

    // The VAT carried is last year's: the new year owes nothing before it posts anything.
    EXPECT_EQ(due("2027-01-01", "2027-12-31"), QStringLiteral("Momstilsvar;0,00"));
    QMap<QString, QString> b = balances("2027-01-01", "2027-12-31");
    EXPECT_EQ(b.value("5600"), QStringLiteral("-1.250,00"));
    EXPECT_EQ(b.value("999999"), b.value("5600")); // "Kunder i alt" agrees with the debtors
    EXPECT_EQ(b.value("6910"), QStringLiteral("-500,00"));

    // The unpaid invoice is still there to be paid, and paying it settles the open item.
    const CtlRun list = run({"invoice", "list", "--format", "DK"});
    const QStringList listed = list.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(listed.size(), 2) << list.out.toStdString();
    EXPECT_TRUE(listed[1].simplified().startsWith(QStringLiteral("100001 1 2026-03-15")));
    EXPECT_TRUE(listed[1].endsWith(QStringLiteral("Bogført"))) << list.out.toStdString();
    ok({"invoice", "pay", "1", "--post-cash"});
    b = balances("2026-01-01", "2027-12-31");
    EXPECT_EQ(b.value("5600"), QStringLiteral("0,00"));
    EXPECT_EQ(b.value("999999"), QStringLiteral("0,00"));
    EXPECT_EQ(b.value("5720"), QStringLiteral("2.500,00"));
}

} // namespace
