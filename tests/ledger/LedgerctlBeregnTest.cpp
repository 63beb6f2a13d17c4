/*
 * Drives the built ledgerctl program as a child process. Each test runs init into a fresh home,
 * writes postings straight into the set database, runs beregn for 2026, and checks the exit code
 * and the printed table. Together the tests cover the CSV header and quoting, the number format
 * taken from --format or from the saved choice, account order, refusal of a bad date, the heading
 * language, and how names that start with formula signs are written.
 */
#include "ledger/Posting.h"
#include "store/ProgramFiles.h"
#include "store/SetDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::store;

namespace
{

// It waits up to 60 seconds. Standard output and error are joined so that a failing assertion
// shows any error text, and the exit code goes back through the pointer.
QString run(const QStringList& args, int* exitCode)
{
    QProcess p;
    p.start(QStringLiteral(LEDGERCTL), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput()) +
           QString::fromUtf8(p.readAllStandardError());
}

} // namespace

TEST(LedgerctlBeregn, PrintsTheTrialBalanceOfThePeriod)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/Kolbrix");
    int code = -1;
    // init creates the home with its set database at Dbase/Kolbrix, which the test then opens
    // directly.
    run({QStringLiteral("--home"), home, QStringLiteral("init")}, &code);
    ASSERT_EQ(code, 0);
    {
        // The connection lives only in this block, so it is released before ledgerctl opens the
        // same database.
        auto conn = setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
        ledger::PostingWriter writer(*conn, NumberFormat::DK);
        ledger::PostingRow row;
        row.account = 1100;
        row.accountName = QStringLiteral("Salg");
        row.date = QDate(2026, 3, 1);
        row.side = ledger::Side::Credit;
        row.amount = Amount::fromDouble(1234.5);
        writer.write(row);
        // The same credit dated 2027 falls outside the period, so the credit stays 1.234,50 and
        // not 2.469,00.
        row.date = QDate(2027, 1, 1); // outside the period
        writer.write(row);
    }
    const QString csv =
        run({QStringLiteral("--home"), home, QStringLiteral("beregn"), QStringLiteral("--from"),
             QStringLiteral("2026-01-01"), QStringLiteral("--to"), QStringLiteral("2026-12-31"),
             QStringLiteral("--csv"), QStringLiteral("--format"), QStringLiteral("DK")},
            &code);
    ASSERT_EQ(code, 0) << csv.toStdString();
    const QStringList lines = csv.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.first(), QStringLiteral("account,name,debit,credit,balance"));
    // The name comes from the chart that init created, not from the posting's accountName. The DK
    // amounts are quoted because they contain commas.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("1100,Salg af varer og ydelser,\"0,00\",\"1.234,50\",\"1.234,50\"")))
        << csv.toStdString();
    // Without --format, the format chosen in the program counts, as in the windows.
    ASSERT_TRUE(saveNumberFormatChoice(Paths(home), NumberFormat::US));
    const QString us =
        run({QStringLiteral("--home"), home, QStringLiteral("beregn"), QStringLiteral("--from"),
             QStringLiteral("2026-01-01"), QStringLiteral("--to"), QStringLiteral("2026-12-31"),
             QStringLiteral("--csv")},
            &code);
    EXPECT_TRUE(us.contains(QStringLiteral("\"1,234.50\""))) << us.toStdString();
    // Account order throughout.
    qint64 last = -1;
    // Account numbers must not decrease from one line to the next. The check uses the DK lines,
    // after their header line.
    for (const QString& l : lines.mid(1)) {
        const qint64 nr = l.section(u',', 0, 0).toLongLong();
        EXPECT_GE(nr, last);
        last = nr;
    }

    // Month 13 is not a valid date, so beregn must exit with a non-zero code.
    run({QStringLiteral("--home"), home, QStringLiteral("beregn"), QStringLiteral("--from"),
         QStringLiteral("2026-13-01"), QStringLiteral("--to"), QStringLiteral("2026-12-31")},
        &code);
    EXPECT_NE(code, 0);
}

TEST(LedgerctlBeregn, TheTableHasAHeadingLineInTheInterfaceLanguage)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/Kolbrix");
    int code = -1;
    run({QStringLiteral("--home"), home, QStringLiteral("init")}, &code);
    ASSERT_EQ(code, 0);
    const QStringList period = {QStringLiteral("--home"),     home,
                                QStringLiteral("beregn"),     QStringLiteral("--from"),
                                QStringLiteral("2026-01-01"), QStringLiteral("--to"),
                                QStringLiteral("2026-12-31")};
    const auto firstLine = [&] {
        const QString text = run(period, &code);
        EXPECT_EQ(code, 0) << text.toStdString();
        // simplified() collapses the padding between the columns, so only the words of the heading
        // are compared.
        return text.section(u'\n', 0, 0).simplified();
    };
    EXPECT_EQ(firstLine(), QStringLiteral("Konto Navn Debet Kredit Saldo"));
    // Saving GB switches the heading to English on the next run.
    ASSERT_TRUE(saveLanguage(Paths(home), Language::GB));
    EXPECT_EQ(firstLine(), QStringLiteral("Account Name Debit Credit Balance"));
}

// Account names that a spreadsheet would run as formulas are written as text; amounts with a
// minus stay numbers.
TEST(LedgerctlBeregn, CsvNeverHandsASpreadsheetAFormula)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/Kolbrix");
    int code = -1;
    run({QStringLiteral("--home"), home, QStringLiteral("init")}, &code);
    ASSERT_EQ(code, 0);
    {
        auto conn = setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
        // Both Finans and Bogtab get the names, so whichever table the report reads, the name
        // starts with '+' or '@'.
        for (const auto& [account, name] :
             {std::pair{1100, "+SUM(1+1)"}, std::pair{5720, "@cmd|' /C calc'!A0"}})
            for (const char* table : {"Finans", "Bogtab"})
                Sql(*conn, QStringLiteral("UPDATE %1 SET Kontonavn = :n WHERE Kontonummer = :k")
                               .arg(QString::fromLatin1(table)))
                    .bind(QStringLiteral(":n"), QString::fromLatin1(name))
                    .bind(QStringLiteral(":k"), account)
                    .exec();
        ledger::PostingWriter writer(*conn, NumberFormat::DK);
        ledger::PostingRow row;
        row.account = 1100;
        row.accountName = QStringLiteral("+SUM(1+1)");
        row.date = QDate(2026, 3, 1);
        row.side = ledger::Side::Debit;
        row.amount = Amount::fromDouble(1234.5);
        writer.write(row);
    }
    const QString csv =
        run({QStringLiteral("--home"), home, QStringLiteral("beregn"), QStringLiteral("--from"),
             QStringLiteral("2026-01-01"), QStringLiteral("--to"), QStringLiteral("2026-12-31"),
             QStringLiteral("--csv"), QStringLiteral("--format"), QStringLiteral("DK")},
            &code);
    ASSERT_EQ(code, 0) << csv.toStdString();
    // A name that starts with '+' or '@' is written with a leading apostrophe. A comma right
    // before '+' or '@' would mean that a field starts with one of them.
    EXPECT_TRUE(csv.contains(QStringLiteral("1100,'+SUM(1+1),"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("5720,'@cmd|' /C calc'!A0,"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QStringLiteral(",+SUM")));
    EXPECT_FALSE(csv.contains(QStringLiteral(",@cmd")));
}
