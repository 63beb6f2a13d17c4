#pragma once

#include "store/Connection.h"
#include "store/Counters.h"
#include "store/SetDatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kolbrix::testing
{

// The engines a logic test runs on: one test body, a set on each.
enum class TestEngine { SQLite, PostgreSQL };

inline std::string engineName(const ::testing::TestParamInfo<TestEngine>& info)
{
    return info.param == TestEngine::SQLite ? "SQLite" : "PostgreSQL";
}

// The test server's description (scripts/test.sh starts one and sets it); empty without.
inline QString testServer()
{
    return qEnvironmentVariable("KOLBRIX_TEST_PG");
}

// The engine a test can have here: without a test server, SQLite (the test skips itself).
inline TestEngine usableEngine(TestEngine engine)
{
    return engine == TestEngine::PostgreSQL && testServer().isEmpty() ? TestEngine::SQLite : engine;
}

#define KOLBRIX_SKIP_WITHOUT_SERVER(engine)                                                        \
    if ((engine) == ::kolbrix::testing::TestEngine::PostgreSQL &&                                  \
        ::kolbrix::testing::testServer().isEmpty())                                                \
    GTEST_SKIP() << "KOLBRIX_TEST_PG is not set: no PostgreSQL test server (scripts/test.sh "      \
                    "starts one)"

// A fresh, empty database on the test server for one test, dropped afterwards with every
// connection to it.
class ServerDatabase
{
public:
    ServerDatabase()
    {
        static QAtomicInt counter;
        name_ = QStringLiteral("kolbrix_test_%1_%2")
                    .arg(QCoreApplication::applicationPid())
                    .arg(counter.fetchAndAddRelaxed(1));
        admin(QStringLiteral("DROP DATABASE IF EXISTS ") + name_ + QStringLiteral(" WITH (FORCE)"));
        admin(QStringLiteral("CREATE DATABASE ") + name_ +
              QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"));
    }
    ~ServerDatabase()
    {
        admin(QStringLiteral("DROP DATABASE IF EXISTS ") + name_ + QStringLiteral(" WITH (FORCE)"));
    }
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    // The test server's description with this database in it (a later key wins in libpq).
    QString description() const { return testServer() + QStringLiteral(" dbname=") + name_; }
    const QString& name() const { return name_; }

private:
    static void admin(const QString& statement)
    {
        auto conn = store::Connection::openPostgres(testServer());
        QSqlQuery q(conn->db());
        if (!q.exec(statement))
            ADD_FAILURE() << statement.toStdString() << ": " << q.lastError().text().toStdString();
    }

    QString name_;
};

// A set with every table and the counters of a new year but none of the standard rows, in a
// database file or on the test server; its folder is a temporary one either way.
class EngineSet
{
public:
    // In the given folder, or in a temporary one of its own.
    explicit EngineSet(TestEngine engine, bool upgraded = true, const QString& folder = {})
        : engine_(engine), folder_(folder.isEmpty() ? dir_.path() : folder)
    {
        const auto seed = [](store::Connection& conn) {
            store::Counters(conn).create(store::Counters::resetValues());
        };
        if (engine == TestEngine::PostgreSQL) {
            server_ = std::make_unique<ServerDatabase>();
            store::setdb::createOnServer(server_->description(), seed, upgraded);
            store::setdb::pointAtServer(folder_, server_->description());
        } else {
            store::setdb::create(folder_, seed, upgraded);
        }
        conn = store::setdb::open(folder_);
    }
    ~EngineSet() { conn.reset(); }

    QString folder() const { return folder_; }
    TestEngine engine() const { return engine_; }
    // Another workstation's connection to the same set.
    std::unique_ptr<store::Connection> another() const { return store::setdb::open(folder()); }

private:
    TestEngine engine_;
    QTemporaryDir dir_;
    QString folder_;
    std::unique_ptr<ServerDatabase> server_;

public:
    std::unique_ptr<store::Connection> conn;
};

} // namespace kolbrix::testing
