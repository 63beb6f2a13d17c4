// What only a set on a server has: the description without password, the advisory lock and
// a lost connection.
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/SetDatabase.h"
#include "store/StoreError.h"
#include "tests/support/TestEngines.h"
#include "tests/support/TestSets.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::store;
using namespace kolbrix::testing;

TEST(ServerDescription, APasswordOrAnUnreadableTextIsRefused)
{
    struct Case {
        const char* description;
        bool refused;
    };
    // Plain keyword=value pairs are accepted, quoted values included. A password keyword is
    // refused in either case and with blanks around the equals sign. A key without a value, an
    // unclosed quote and an empty description are refused too.
    for (const Case& c : {
             Case{"host=db.example port=5432 dbname=firma user=anna", false},
             Case{"host='my host' dbname=firma", false},
             Case{"host=db dbname=firma password=hemmelig", true},
             Case{"host=db PASSWORD = 'x y' dbname=firma", true},
             Case{"host=db dbname", true},
             Case{"host='db dbname=firma", true},
             Case{"", true},
         }) {
        // refuseServer yields a value only when it refuses, so has_value() is compared with the
        // expected refusal.
        EXPECT_EQ(Connection::refuseServer(QString::fromUtf8(c.description)).has_value(), c.refused)
            << c.description;
    }
    // Never written where a set is recorded.
    QTemporaryDir dir;
    // A description with a password makes pointAtServer throw, and serverOf then reads nothing
    // back for the folder.
    EXPECT_THROW(setdb::pointAtServer(dir.path(), QStringLiteral("dbname=x password=y")),
                 StoreError);
    EXPECT_TRUE(setdb::serverOf(dir.path()).isEmpty());
}

// Each test is skipped when there is no test server. Otherwise it gets a new server set, whose own
// connection is set->conn.
class ServerSet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KOLBRIX_SKIP_WITHOUT_SERVER(TestEngine::PostgreSQL);
        set = std::make_unique<EngineSet>(TestEngine::PostgreSQL);
    }
    std::unique_ptr<EngineSet> set;
};

TEST_F(ServerSet, WorkstationsShareTheLockAndAToolGetsItOnlyWhenAllHaveGone)
{
    // The set's own connection holds it shared; so does a second workstation.
    auto second = setdb::openLocked(set->folder());
    auto tool = Connection::openPostgres(setdb::serverOf(set->folder()));
    // Asking for the lock alone fails while any workstation holds it shared: here both the set's
    // own connection and the second one.
    EXPECT_FALSE(tool->tryLockSet(true));
    // Dropping the set's connection gives up its share, but the second workstation's share still
    // keeps the tool out.
    set->conn.reset();
    EXPECT_FALSE(tool->tryLockSet(true));
    second.reset();
    EXPECT_TRUE(tool->tryLockSet(true));
    // While the tool has it alone, no workstation opens the set for writing.
    try {
        // While the tool holds the lock alone, open must fail with ErrorKind::Busy. After
        // unlockSet, the same call succeeds.
        setdb::open(set->folder());
        ADD_FAILURE() << "opened under the tool's lock";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Busy);
    }
    tool->unlockSet();
    EXPECT_NO_THROW(setdb::open(set->folder()));
}

TEST_F(ServerSet, ALostConnectionSaysTheSetCannotBeReachedAndWritesNothing)
{
    Connection& conn = *set->conn;
    // The session's process id is read first, so that an admin connection can end this very
    // session in the middle of the transaction.
    const qint64 pid = Sql(conn, QStringLiteral("SELECT pg_backend_pid()")).scalar().toLongLong();
    try {
        Transaction tx(conn);
        addAccountRow(conn, 7, 100001, QStringLiteral("A"));
        Counters(conn).nextPostingId();
        auto admin = Connection::openPostgres(testServer());
        QSqlQuery kill(admin->db());
        // Ending the server session makes the next write inside the transaction fail with a
        // StoreError, so commit is never reached.
        ASSERT_TRUE(kill.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)));
        addAccountRow(conn, 8, 100002, QStringLiteral("B"));
        tx.commit();
        ADD_FAILURE() << "wrote on a connection that was gone";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Busy) << e.detail().toStdString();
        EXPECT_TRUE(e.text(Language::DK).contains(QStringLiteral("kan ikke nås")))
            << e.text(Language::DK).toStdString();
    }
    // The failure unwinds every transaction level. A fresh connection sees neither the row written
    // before the loss nor the drawn posting number, so the counter still reads 50.
    EXPECT_EQ(conn.depth(), 0);
    auto again = set->another();
    EXPECT_EQ(Sql(*again, QStringLiteral("SELECT count(*) FROM Kartotek")).scalar().toLongLong(),
              0);
    EXPECT_EQ(Counters(*again).read().bogpostnr, 50);
}

TEST_F(ServerSet, ANewSetIsNeverMadeOverADatabaseThatHoldsOne)
{
    try {
        // Making a set on the database where the fixture's set already lives must throw with
        // "already holds". The existing set's counter stays at 50.
        setdb::createOnServer(setdb::serverOf(set->folder()), nullptr);
        ADD_FAILURE() << "made a set over a set";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.text(Language::GB).contains(QStringLiteral("already holds")));
    }
    EXPECT_EQ(Counters(*set->conn).read().bogpostnr, 50);
}
