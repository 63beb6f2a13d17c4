/*
 * Runs the dataferry program as a separate process against a temporary install that holds a fresh
 * standard set, importing a small customers file from the command line. Each run is judged by its
 * exit code, the texts on standard output and standard error, and a count of customer rows in
 * Kartotek. The same file is imported first without --skip-bad and then with it, so the second
 * run's count of 2 relies on the first run having stored nothing.
 */
#include "store/SetDatabase.h"
#include "store/StandardSet.h"
#include "tests/support/LedgerctlRun.h"
#include "tests/support/TempInstall.h"

#include <QFile>

using namespace kolbrix;
using namespace kolbrix::testing;

namespace
{

// Starts the program the DATAFERRY macro names, with the given arguments, and returns what the run
// captured.
CtlRun ferry(const QStringList& args)
{
    return runProgram(QStringLiteral(DATAFERRY), args);
}

} // namespace

// The import without a window: what it says, and its exit status when a refusal stopped it.
TEST(DataferryCommand, ImportsAFileOrStopsOnABadRecord)
{
    TempInstall install;
    store::standardset::create(install.paths.standardSet());
    const QString file = install.dir.path() + QStringLiteral("/kunder.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written as Latin-1 bytes, the Danish letters make the file invalid UTF-8, so the program
        // must report reading it as Windows-1252. The third line has an empty account name.
        f.write(
            QStringLiteral("Firma\tKonto\nAlfa ApS\tAlfa\nBeta ApS\t\nÆrø ApS\tÆrø\n").toLatin1());
    }
    const QStringList base = {QStringLiteral("--home"),
                              install.paths.root(),
                              QStringLiteral("import"),
                              QStringLiteral("customers"),
                              file,
                              QStringLiteral("--columns"),
                              QStringLiteral("1,2"),
                              QStringLiteral("--start-line"),
                              QStringLiteral("2")};
    // Opens a new connection on each call so the count reflects what the separate process wrote.
    auto customers = [&] {
        auto conn = store::setdb::open(install.paths.standardSet());
        return store::Sql(*conn, QStringLiteral("SELECT count(*) FROM Kartotek WHERE "
                                                "KontonummerN > 100000"))
            .scalar()
            .toInt();
    };

    const CtlRun stop = ferry(base);
    EXPECT_EQ(stop.exitCode, 1);
    EXPECT_TRUE(stop.out.contains(QStringLiteral("read as Windows-1252")) ||
                stop.out.contains(QStringLiteral("læst som Windows-1252")))
        << stop.out.toStdString();
    EXPECT_TRUE(stop.out.contains(QStringLiteral("read 3, imported 0, refused 1")))
        << stop.out.toStdString();
    EXPECT_TRUE(stop.err.contains(QStringLiteral("Linie 3: Kontonavn mangler !")))
        << stop.err.toStdString();
    EXPECT_EQ(customers(), 0);

    // With --skip-bad, the two good lines are stored and the run exits 0, with the refusal still
    // counted.
    const CtlRun goOn = ferry(base + QStringList{QStringLiteral("--skip-bad")});
    EXPECT_EQ(goOn.exitCode, 0) << goOn.err.toStdString();
    EXPECT_TRUE(goOn.out.contains(QStringLiteral("read 3, imported 2, refused 1")))
        << goOn.out.toStdString();
    EXPECT_EQ(customers(), 2);

    // A column list with an entry that is no number ends with exit status 1.
    EXPECT_EQ(ferry({QStringLiteral("--home"), install.paths.root(), QStringLiteral("import"),
                     QStringLiteral("customers"), file, QStringLiteral("--columns"),
                     QStringLiteral("1,x")})
                  .exitCode,
              1);
    // An import kind the program does not know, "people", ends with exit status 2, apart from the
    // other failures.
    EXPECT_EQ(
        ferry({QStringLiteral("--home"), install.paths.root(), QStringLiteral("import"),
               QStringLiteral("people"), file, QStringLiteral("--columns"), QStringLiteral("1")})
            .exitCode,
        2);
    // A file that does not exist ends with exit status 1 and an error text.
    const CtlRun missing =
        ferry({QStringLiteral("--home"), install.paths.root(), QStringLiteral("import"),
               QStringLiteral("stock"), file + QStringLiteral(".none"), QStringLiteral("--columns"),
               QStringLiteral("1")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(missing.err.isEmpty());
}
