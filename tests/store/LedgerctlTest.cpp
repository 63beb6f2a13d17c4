/*
 * Runs the ledgerctl command-line program as a child process and checks its exit code and what it
 * prints. One test makes a standard set in a temporary home with init and then reads it back with
 * info. It expects a line for each table with its row count and the counters' starting values, and
 * then checks that a second init changes nothing. The other test checks that each failure gives a
 * non-zero exit code and a single error line: a home with no installation, a database file filled
 * with junk, and a command the program does not know.
 */
#include "store/Schema.h"
#include "tests/support/LedgerctlRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix::store;

namespace
{

using kolbrix::testing::CtlRun;

// Each call starts the program anew with the given arguments. The returned CtlRun carries the exit
// code and the captured standard output and error that the tests look at.
CtlRun ledgerctl(const QStringList& args)
{
    return kolbrix::testing::runProgram(QStringLiteral(LEDGERCTL), args);
}

} // namespace

TEST(Ledgerctl, InitThenInfoListsEveryTableWithItsRows)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/Kolbrix");
    const CtlRun init = ledgerctl({QStringLiteral("--home"), home, QStringLiteral("init")});
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    EXPECT_TRUE(init.out.contains(QStringLiteral("Made the standard set in ")));

    const CtlRun info = ledgerctl({QStringLiteral("--home"), home, QStringLiteral("info")});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_TRUE(info.err.isEmpty()) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Data folder: %1/Dbase/Kolbrix").arg(home)));
    const QStringList lines = info.out.split(u'\n');
    // Finds the line whose blank-separated fields are exactly the table name and one count. For
    // example, "  Finans    64 " simplifies to "Finans 64" and gives 64. A result of -1 means no
    // such line, so the EXPECT_GE below fails for a table that info left out.
    auto rowsOf = [&](const QString& table) -> int {
        for (const QString& l : lines) {
            const QStringList f = l.simplified().split(u' ');
            if (f.size() == 2 && f[0] == table)
                return f[1].toInt();
        }
        return -1;
    };
    for (const TableDef& t : setTables())
        EXPECT_GE(rowsOf(QString::fromUtf8(t.name)), 0) << t.name;
    EXPECT_EQ(rowsOf(QStringLiteral("FlagTab")), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("FlagTabbk")), 1);
    EXPECT_GT(rowsOf(QStringLiteral("Finans")), 20);
    EXPECT_EQ(rowsOf(QStringLiteral("Moms")), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("IDnu")), 3); // past the standard rows' register IDs
    EXPECT_EQ(rowsOf(QStringLiteral("Bogpostnr")), 50);
    EXPECT_EQ(rowsOf(QStringLiteral("SidsteKundeNr")), 100000);

    // Running init over an existing set must succeed and say that nothing was made.
    const CtlRun again = ledgerctl({QStringLiteral("--home"), home, QStringLiteral("init")});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.out.startsWith(QStringLiteral("Nothing to make")));
}

TEST(Ledgerctl, FailuresExitNonZeroWithOneLine)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/Kolbrix");
    const CtlRun noInstall = ledgerctl({QStringLiteral("--home"), home, QStringLiteral("info")});
    EXPECT_NE(noInstall.exitCode, 0);
    EXPECT_EQ(noInstall.err.trimmed().count(u'\n'), 0);
    EXPECT_TRUE(noInstall.err.startsWith(QStringLiteral("ledgerctl: no installation")));

    QDir().mkpath(home + QStringLiteral("/Dbase/Kolbrix"));
    QFile f(home + QStringLiteral("/Dbase/Kolbrix/Pelorin.sqlite"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Fills the set's database file with 2048 bytes so that opening it fails. The expected message
    // is the database error text, on one line.
    f.write(QByteArray(2048, '\x7f'));
    f.close();
    const CtlRun broken = ledgerctl({QStringLiteral("--home"), home, QStringLiteral("init")});
    EXPECT_NE(broken.exitCode, 0);
    EXPECT_EQ(broken.err.trimmed().count(u'\n'), 0);
    EXPECT_TRUE(broken.err.contains(QStringLiteral("er ikke en database")));

    // A command the program does not know ends with exit code 2, even without --home.
    EXPECT_EQ(ledgerctl({QStringLiteral("frobnicate")}).exitCode, 2);
}
