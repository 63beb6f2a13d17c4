#include "store/Connection.h"
#include "store/StoreError.h"
#include "tests/support/FailingCommit.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::store;

namespace
{

struct Db {
    QTemporaryDir dir;
    QString file = dir.path() + QStringLiteral("/t.sqlite");
    std::unique_ptr<Connection> conn = Connection::openSqlite(file, Connection::Mode::Create);

    Db()
    {
        Sql(*conn, QStringLiteral("CREATE TABLE parent (id INTEGER PRIMARY KEY)")).exec();
        Sql(*conn, QStringLiteral("CREATE TABLE child (id INTEGER PRIMARY KEY, p INTEGER "
                                  "REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)"))
            .exec();
    }
    qint64 children()
    {
        return Sql(*conn, QStringLiteral("SELECT count(*) FROM child")).scalar().toLongLong();
    }
};

void insertChild(Connection& conn, int id, int parent)
{
    Sql(conn, QStringLiteral("INSERT INTO child (id, p) VALUES (:id, :p)"))
        .bind(QStringLiteral(":id"), id)
        .bind(QStringLiteral(":p"), parent)
        .exec();
}

// How a COMMIT fails in real use: the engine rolls back by itself (I/O error, full disk), or
// the COMMIT is refused and the transaction stays open (a lock on a share, a check at commit).
enum class Failure { RolledBackByEngine, LeftOpen };

class FailedCommit : public ::testing::TestWithParam<Failure>
{
};

} // namespace

TEST_P(FailedCommit, LeavesNothingWrittenNoLockAndAConnectionReadyForTheNextAction)
{
    Db db;
    Sql(*db.conn, QStringLiteral("INSERT INTO parent (id) VALUES (1)")).exec();
    {
        Transaction outer(*db.conn);
        insertChild(*db.conn, 1, 1);
        {
            Transaction inner(*db.conn); // a savepoint, committed into the outer level
            insertChild(*db.conn, 2, GetParam() == Failure::LeftOpen ? 99 : 1);
            inner.commit();
        }
        if (GetParam() == Failure::RolledBackByEngine)
            kolbrix::testing::failCommits(*db.conn, 1);
        EXPECT_THROW(outer.commit(), StoreError);
        EXPECT_EQ(db.conn->depth(), 0);
        EXPECT_FALSE(db.conn->engineInTransaction());
    } // the guard's rollback after the failure does nothing
    EXPECT_EQ(db.conn->depth(), 0);
    EXPECT_EQ(db.children(), 0);

    // Another workstation is not locked out.
    auto other = Connection::openSqlite(db.file, Connection::Mode::OpenExisting);
    {
        Transaction t(*other);
        Sql(*other, QStringLiteral("INSERT INTO parent (id) VALUES (2)")).exec();
        t.commit();
    }
    // The same connection writes again, nested levels included.
    {
        Transaction outer(*db.conn);
        Transaction inner(*db.conn);
        insertChild(*db.conn, 3, 2);
        inner.commit();
        outer.commit();
    }
    EXPECT_EQ(db.children(), 1);
}

INSTANTIATE_TEST_SUITE_P(Connection, FailedCommit,
                         ::testing::Values(Failure::RolledBackByEngine, Failure::LeftOpen));

TEST(Connection, StatementAfterTheEngineDroppedTheTransactionIsNotWrittenAlone)
{
    Db db;
    Transaction t(*db.conn);
    insertChild(*db.conn, 1, 0);
    // The engine ends the transaction behind the guard's back, as after an I/O error.
    QSqlQuery(db.conn->db()).exec(QStringLiteral("ROLLBACK"));
    EXPECT_THROW(insertChild(*db.conn, 2, 0), StoreError);
    EXPECT_EQ(db.conn->depth(), 0);
    EXPECT_EQ(db.children(), 0);
}
