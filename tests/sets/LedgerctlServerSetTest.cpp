// "ledgerctl sets new|attach NAME --server": a set kept on the test server, made, recorded,
// switched to and worked in through the same commands as a set in a folder.
#include "store/Initialisation.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"
#include "tests/support/LedgerctlRun.h"
#include "tests/support/TestEngines.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::testing;

TEST_F(LedgerctlInstall, ASetOnTheServerIsMadeRecordedAttachedAndWorkedIn)
{
    KOLBRIX_SKIP_WITHOUT_SERVER(TestEngine::PostgreSQL);
    ServerDatabase db;
    const QString server = db.description();

    const CtlRun made = run({"sets", "new", "Firma", "--server", server});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QString folder = made.out.trimmed();
    EXPECT_EQ(store::setdb::serverOf(folder), server);

    // A password never reaches the installation; a database that holds a set is not made
    // again; a name in use is refused.
    for (const QStringList& refused : {
             QStringList{"sets", "new", "Andet", "--server", server + " password=hemmelig"},
             QStringList{"sets", "new", "Andet", "--server", server},
             QStringList{"sets", "attach", "Firma", "--server", server},
         }) {
        const CtlRun r = run(refused);
        EXPECT_NE(r.exitCode, 0) << refused.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(store::Paths(home).setsParent() + "/Andet"));
    }

    // Attaching the same database under another name records it as it is.
    const CtlRun attached = run({"sets", "attach", "Filial", "--server", server});
    ASSERT_EQ(attached.exitCode, 0) << attached.err.toStdString();
    {
        auto init = store::Initialisation::open(store::Paths(home), true);
        const auto listed = init->serverSets();
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(listed[0].name, "Filial");
        EXPECT_EQ(listed[1].name, "Firma");
        for (const auto& s : listed) {
            EXPECT_EQ(s.server, server);
            EXPECT_FALSE(s.server.contains("password"));
        }
    }

    ASSERT_EQ(run({"sets", "switch", "Firma"}).exitCode, 0);
    const CtlRun customer = run({"accounts", "new", "--customer", "--name", "Hansen"});
    ASSERT_EQ(customer.exitCode, 0) << customer.err.toStdString();
    EXPECT_EQ(customer.out.trimmed(), "100001");
    // The other name reaches the same books.
    ASSERT_EQ(run({"sets", "switch", "Filial"}).exitCode, 0);
    const CtlRun listed = run({"accounts", "list", "--customers"});
    EXPECT_TRUE(listed.out.contains("Hansen")) << listed.out.toStdString();
}

// The same invoice written, posted and paid in a set in a folder and in one on the server
// gives the same trial balance to the øre.
TEST_F(LedgerctlInstall, AnInvoicePostedAndPaidOnTheServerBalancesAsInAFolder)
{
    KOLBRIX_SKIP_WITHOUT_SERVER(TestEngine::PostgreSQL);
    ServerDatabase db;
    const auto work = [&] {
        for (const QStringList& step : {
                 QStringList{"accounts", "new", "--customer", "--name", "Hansen"},
                 QStringList{"invoice", "new", "--account", "100001", "--date", "2026-03-02",
                             "--line", "Ting;2;100", "--line", "Andet;1;49,95"},
                 QStringList{"invoice", "post", "1"},
                 QStringList{"invoice", "pay", "1", "--date", "2026-03-20", "--post-cash"},
             }) {
            const CtlRun r = run(step);
            EXPECT_EQ(r.exitCode, 0) << step.join(' ').toStdString() << ": " << r.err.toStdString();
        }
        const CtlRun balance = run({"beregn", "--from", "2026-01-01", "--to", "2026-12-31"});
        EXPECT_EQ(balance.exitCode, 0) << balance.err.toStdString();
        return balance.out;
    };
    const QString inFolder = work();
    ASSERT_EQ(run({"sets", "new", "Firma", "--server", db.description()}).exitCode, 0);
    ASSERT_EQ(run({"sets", "switch", "Firma"}).exitCode, 0);
    const QString onServer = work();
    EXPECT_TRUE(inFolder.contains(QStringLiteral("249,95"))) << inFolder.toStdString();
    EXPECT_EQ(onServer, inFolder);
}

// "sets move" both ways and "restore --to-server" print their proof; the books read the
// same on every side, and a target that is taken is refused.
TEST_F(LedgerctlInstall, ASetMovesBetweenTheEnginesAndItsBackupGoesOntoAnEmptyDatabase)
{
    KOLBRIX_SKIP_WITHOUT_SERVER(TestEngine::PostgreSQL);
    ServerDatabase db, empty;
    for (const QStringList& step : {
             QStringList{"accounts", "new", "--customer", "--name", "Hansen"},
             QStringList{"invoice", "new", "--account", "100001", "--date", "2026-03-02", "--line",
                         "Ting;2;100"},
             QStringList{"invoice", "post", "1"},
         })
        ASSERT_EQ(run(step).exitCode, 0) << step.join(' ').toStdString();
    const QStringList beregn{"beregn", "--from", "2026-01-01", "--to", "2026-12-31"};
    const QString inFolder = run(beregn).out;

    const CtlRun up =
        run({"sets", "move", "Kolbrix", "--to-server", db.description(), "--as", "Firma"});
    ASSERT_EQ(up.exitCode, 0) << up.err.toStdString();
    EXPECT_TRUE(up.out.contains(QStringLiteral("Proved:"))) << up.out.toStdString();
    EXPECT_TRUE(up.out.contains(QStringLiteral("0,00|200,00|200,00 / 0,00|200,00|200,00")))
        << up.out.toStdString();
    ASSERT_EQ(run({"sets", "switch", "Firma"}).exitCode, 0);
    EXPECT_EQ(run(beregn).out, inFolder);

    const QString backup = dir.path() + QStringLiteral("/kopi");
    ASSERT_EQ(run({"backup", "--to", backup}).exitCode, 0);
    const CtlRun restored =
        run({"restore", backup, "--to-server", empty.description(), "--as", "Kopi"});
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    ASSERT_EQ(run({"sets", "switch", "Kopi"}).exitCode, 0);
    EXPECT_EQ(run(beregn).out, inFolder);

    const QString folder = dir.path() + QStringLiteral("/hjem");
    const CtlRun down = run({"sets", "move", "Firma", "--to-file", folder});
    ASSERT_EQ(down.exitCode, 0) << down.err.toStdString();
    EXPECT_TRUE(store::setdb::isSet(folder));
    EXPECT_TRUE(store::setdb::serverOf(folder).isEmpty());

    // Taken targets: the folder made just now, a database that holds a set.
    EXPECT_NE(run({"sets", "move", "Firma", "--to-file", folder}).exitCode, 0);
    const CtlRun onto =
        run({"sets", "move", "Kolbrix", "--to-server", db.description(), "--as", "Andet"});
    EXPECT_NE(onto.exitCode, 0);
    EXPECT_TRUE(onto.err.contains(QStringLiteral("indeholder allerede et regnskab")))
        << onto.err.toStdString();
    EXPECT_FALSE(QFile::exists(store::Paths(home).setsParent() + "/Andet"));
}
