// The store's behaviour that both engines must share: the schema, Danish order, nesting of
// transactions, and two workstations drawing numbers at once. Each test runs on a set in a
// database file and on a set on the test server.
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/Schema.h"
#include "store/StoreError.h"
#include "tests/support/TestEngines.h"
#include "tests/support/TestSets.h"

#include <QSqlRecord>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace kolbrix::store;
using namespace kolbrix::testing;

namespace
{

class Engines : public ::testing::TestWithParam<TestEngine>
{
protected:
    void SetUp() override { KOLBRIX_SKIP_WITHOUT_SERVER(GetParam()); }

    qint64 count(Connection& conn, const QString& sql)
    {
        return Sql(conn, sql).scalar().toLongLong();
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Store, Engines,
                         ::testing::Values(TestEngine::SQLite, TestEngine::PostgreSQL), engineName);

TEST_P(Engines, NewSetHoldsEveryTableColumnAndIndex)
{
    EngineSet set(GetParam());
    Connection& conn = *set.conn;
    int indexes = 0;
    for (const TableDef& t : setTables()) {
        const QString table = QString::fromUtf8(t.name);
        ASSERT_TRUE(conn.tableExists(table)) << t.name;
        const QSqlRecord rec = conn.record(table);
        // A server table numbers its rows in a column of its own, as SQLite does unseen.
        const bool rowNumber = GetParam() == TestEngine::PostgreSQL;
        ASSERT_EQ(rec.count(), int(t.fields.size()) + int(rowNumber)) << t.name;
        if (rowNumber) {
            EXPECT_EQ(rec.fieldName(rec.count() - 1), QStringLiteral("rowid"));
        }
        for (int i = 0; i < int(t.fields.size()); ++i)
            EXPECT_EQ(rec.fieldName(i).toLower().toStdString(),
                      QString::fromUtf8(t.fields[i].name).toLower().toStdString())
                << t.name;
        indexes += int(t.indexes.size());
    }
    const QString ownIndexes =
        GetParam() == TestEngine::SQLite
            ? QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name "
                             "NOT LIKE 'sqlite_%'")
            : QStringLiteral("SELECT count(*) FROM pg_indexes WHERE schemaname = "
                             "current_schema() AND indexname NOT LIKE '%_pkey' AND indexname NOT "
                             "LIKE 'kartoteksoeg_%'");
    // The journal's edit log has no index of its own on either engine; the register's search
    // index (a table on SQLite, trigram indexes on a server) is not the schema's.
    EXPECT_EQ(count(conn, ownIndexes), indexes);
}

TEST_P(Engines, OlderLayoutLacksTheUpgradedColumnsAndStillTakesRows)
{
    EngineSet set(GetParam(), /*upgraded=*/false);
    Connection& conn = *set.conn;
    EXPECT_FALSE(conn.columnExists(QStringLiteral("Kasse"), QStringLiteral("Belb")));
    EXPECT_TRUE(conn.columnExists(QStringLiteral("Kasse"), QString::fromUtf8("Beløb")));
    Sql(conn, QString::fromUtf8("INSERT INTO Kasse (\"Beløb\", \"Fra Kontonummer\", Bogført) "
                                "VALUES (:b, 1000, :posted)"))
        .bind(QStringLiteral(":b"), 12.5)
        .bind(QStringLiteral(":posted"), true)
        .exec();
    Sql q(conn, QString::fromUtf8("SELECT \"Beløb\", \"Fra Kontonummer\", Bogført FROM Kasse"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 12.5);
    EXPECT_EQ(q.value(1).toLongLong(), 1000);
    EXPECT_EQ(q.value(2).toInt(), 1);
    // The automatic row id is given by the table and never taken again.
    Sql(conn, QStringLiteral("INSERT INTO Kasse (Art) VALUES ('x')")).exec();
    EXPECT_EQ(count(conn, QStringLiteral("SELECT max(Id) FROM Kasse")), 2);
}

TEST_P(Engines, RowsAreNumberedInTheOrderTheyCameIn)
{
    EngineSet set(GetParam());
    Connection& conn = *set.conn;
    for (const char* name : {"Tredje", "Anden", "Første"})
        Sql(conn, QStringLiteral("INSERT INTO Firma (Firmanavn) VALUES (:n)"))
            .bind(QStringLiteral(":n"), QString::fromUtf8(name))
            .exec();
    EXPECT_EQ(Sql(conn, QStringLiteral("SELECT Firmanavn FROM Firma ORDER BY rowid LIMIT 1"))
                  .scalar()
                  .toString(),
              QStringLiteral("Tredje"));
    const qint64 second =
        Sql(conn, QString::fromUtf8("SELECT rowid FROM Firma WHERE Firmanavn = 'Anden'"))
            .scalar()
            .toLongLong();
    Sql(conn, QStringLiteral("DELETE FROM Firma WHERE rowid = :r"))
        .bind(QStringLiteral(":r"), second)
        .exec();
    EXPECT_EQ(count(conn, QStringLiteral("SELECT count(*) FROM Firma")), 2);
    EXPECT_EQ(count(conn, QString::fromUtf8("SELECT count(*) FROM Firma WHERE Firmanavn = "
                                            "'Anden'")),
              0);
}

TEST_P(Engines, InsertGivesTheNewRowsKeyEachTimeItRuns)
{
    EngineSet set(GetParam());
    Connection& conn = *set.conn;
    // One prepared statement run again, as a posting run writes its rows: a key the table
    // gives, and the row number of a table without a key of its own.
    for (const auto& [insert, select] :
         {std::pair{"INSERT INTO Kasse (BilagsNr) VALUES (:n) RETURNING Id",
                    "SELECT BilagsNr FROM Kasse WHERE Id = :k"},
          std::pair{"INSERT INTO StdTxt (Alpha1) VALUES (:n) RETURNING rowid",
                    "SELECT Alpha1 FROM StdTxt WHERE rowid = :k"}}) {
        Sql q(conn, QString::fromLatin1(insert));
        const qint64 first = q.bind(QStringLiteral(":n"), QStringLiteral("A")).insertReturningId();
        const qint64 second = q.bind(QStringLiteral(":n"), QStringLiteral("B")).insertReturningId();
        EXPECT_GT(first, 0) << insert;
        EXPECT_GT(second, first) << insert;
        for (const auto& [key, text] : {std::pair{first, "A"}, std::pair{second, "B"}})
            EXPECT_EQ(Sql(conn, QString::fromLatin1(select))
                          .bind(QStringLiteral(":k"), key)
                          .scalar()
                          .toString(),
                      QString::fromLatin1(text))
                << insert;
    }
    // Without RETURNING there is no key to give: an error, never a key of 0.
    EXPECT_THROW(
        Sql(conn, QStringLiteral("INSERT INTO Kasse (BilagsNr) VALUES ('C')")).insertReturningId(),
        StoreError);
}

TEST_P(Engines, DuplicateRegisterIdIsAUniqueViolation)
{
    EngineSet set(GetParam());
    addAccountRow(*set.conn, 7, 100001, QStringLiteral("A"));
    Sql q(*set.conn, QStringLiteral("INSERT INTO Kartotek (ID) VALUES (7)"));
    EXPECT_FALSE(q.query().exec());
    EXPECT_TRUE(set.conn->isUniqueViolation(q.query().lastError()));
}

TEST_P(Engines, NamesSortInDanishOrderWithoutRegardToCase)
{
    EngineSet set(GetParam());
    Connection& conn = *set.conn;
    const QStringList names{QString::fromUtf8("Åby"),   QStringLiteral("zulu"),
                            QString::fromUtf8("Ærø"),   QStringLiteral("Bo"),
                            QString::fromUtf8("øster"), QStringLiteral("abe")};
    for (const QString& n : names)
        Sql(conn, QStringLiteral("INSERT INTO Finans (Kontonummer, Kontonavn) VALUES (1, :n)"))
            .bind(QStringLiteral(":n"), n)
            .exec();
    Sql q(conn, QStringLiteral("SELECT Kontonavn FROM Finans ORDER BY ") +
                    conn.danishOrder(QStringLiteral("Kontonavn")));
    q.exec();
    QStringList sorted;
    while (q.next())
        sorted << q.value(0).toString();
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("abe"), QStringLiteral("Bo"),
                                   QStringLiteral("zulu"), QString::fromUtf8("Ærø"),
                                   QString::fromUtf8("øster"), QString::fromUtf8("Åby")}));
}

TEST_P(Engines, FailedInnerLevelIsUndoneAloneAndTheOuterCommits)
{
    EngineSet set(GetParam());
    Connection& conn = *set.conn;
    addAccountRow(conn, 7, 100001, QStringLiteral("A"));
    {
        Transaction outer(conn);
        addAccountRow(conn, 8, 100002, QStringLiteral("B"));
        {
            Transaction inner(conn);
            addAccountRow(conn, 9, 100003, QStringLiteral("C"));
            EXPECT_THROW(addAccountRow(conn, 7, 100004, QStringLiteral("D")), StoreError);
        }
        // After the refused row the outer level goes on (a server keeps the whole
        // transaction refused until the inner level is rolled back).
        addAccountRow(conn, 10, 100005, QStringLiteral("E"));
        outer.commit();
    }
    EXPECT_EQ(count(conn, QStringLiteral("SELECT count(*) FROM Kartotek")), 3);
    EXPECT_EQ(count(conn, QStringLiteral("SELECT count(*) FROM Kartotek WHERE ID = 9")), 0);

    // A whole action that fails leaves nothing.
    try {
        Transaction tx(conn);
        addAccountRow(conn, 11, 100006, QStringLiteral("F"));
        addAccountRow(conn, 7, 100007, QStringLiteral("G"));
        tx.commit();
    } catch (const StoreError&) {
    }
    EXPECT_EQ(conn.depth(), 0);
    EXPECT_EQ(count(conn, QStringLiteral("SELECT count(*) FROM Kartotek")), 3);
}

// Another workstation's draw waits while a draw is uncommitted, and then gets the next number:
// no number is given twice.
TEST_P(Engines, ADrawAtAnotherWorkstationWaitsForTheFirstToCommit)
{
    EngineSet set(GetParam());
    Counters mine(*set.conn);
    std::atomic<qint64> theirs{0};
    std::atomic<bool> done{false};
    std::string failure;
    {
        Transaction tx(*set.conn);
        const qint64 first = mine.nextPostingId();
        EXPECT_EQ(first, 51);
        // A connection belongs to the thread that opens it.
        std::thread other([&] {
            try {
                auto conn = set.another();
                theirs = Counters(*conn).nextPostingId();
            } catch (const std::exception& e) {
                failure = e.what();
            }
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_FALSE(done.load()) << "the other draw did not wait";
        tx.commit();
        other.join();
    }
    EXPECT_EQ(failure, "");
    EXPECT_EQ(theirs.load(), 52);
    EXPECT_EQ(Counters(*set.conn).read().bogpostnr, 52);
}
