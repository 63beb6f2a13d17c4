#pragma once

#include "store/Connection.h"
#include "store/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace kolbrix::testing
{

// Makes one statement of a transaction on this connection fail, as an I/O error in the middle
// of a user action would: once armed with N, the Nth statement after the next BEGIN (the
// statements of triggers not counted) is interrupted as it runs. Savepoints, their release
// and the COMMIT count as statements. Looping N from 1 until `fired()` stays false walks a
// failure over every statement of an action.
class StatementFailure
{
public:
    explicit StatementFailure(store::Connection& conn)
        : db_(*static_cast<sqlite3* const*>(conn.db().driver()->handle().constData()))
    {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE,
                         &StatementFailure::onStatement, this);
        sqlite3_progress_handler(db_, 1, &StatementFailure::onProgress, this);
    }
    ~StatementFailure()
    {
        sqlite3_trace_v2(db_, 0, nullptr, nullptr);
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    }
    StatementFailure(const StatementFailure&) = delete;
    StatementFailure& operator=(const StatementFailure&) = delete;

    void arm(int n)
    {
        target_ = n;
        seen_ = -1;
        failing_ = nullptr;
        failNow_ = fired_ = false;
    }
    void disarm()
    {
        target_ = 0;
        failNow_ = false;
    }
    bool fired() const { return fired_; }
    // The statement that was made to fail.
    const QString& failedStatement() const { return failed_; }

private:
    static int onStatement(unsigned type, void* self, void* stmt, void* sqlText)
    {
        auto* me = static_cast<StatementFailure*>(self);
        if (type == SQLITE_TRACE_PROFILE) {
            if (stmt == me->failing_)
                me->failNow_ = false; // the statement made to fail has ended
            return 0;
        }
        const char* sql = static_cast<const char*>(sqlText);
        // Statements of triggers and of the engine's own modules come as comments ("--").
        if (type != SQLITE_TRACE_STMT || !sql || std::strncmp(sql, "--", 2) == 0 ||
            me->target_ <= 0 || me->fired_)
            return 0;
        if (me->seen_ < 0) {
            if (std::strncmp(sql, "BEGIN", 5) == 0)
                me->seen_ = 0;
            return 0;
        }
        if (++me->seen_ == me->target_) {
            me->failNow_ = true;
            me->failing_ = stmt;
            me->failed_ = QString::fromUtf8(sql);
        }
        return 0;
    }
    // Interrupts everything the statement runs until it ends: a module that runs statements
    // of its own (the search index) may pass over a failure of those, never of the statement.
    static int onProgress(void* self)
    {
        auto* me = static_cast<StatementFailure*>(self);
        if (!me->failNow_)
            return 0;
        me->fired_ = true;
        return 1;
    }

    sqlite3* db_;
    int target_ = 0;
    int seen_ = -1;
    bool failNow_ = false;
    bool fired_ = false;
    void* failing_ = nullptr;
    QString failed_;
};

// What a failed action must leave as it found: every row of the journal, the counters, the
// register with its documents, the cash journal and the chart, and the set's counter files.
inline QString setSnapshot(store::Connection& conn, const QString& folder)
{
    QString out;
    for (const char* table : {"Bogtab", "FlagTab", "Kartotek", "Kasse", "Finans"}) {
        QSqlQuery q(conn.db());
        out += QString::fromLatin1(table) + u'\n';
        if (!q.exec(
                QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(table))))
            out += QStringLiteral("unreadable: ") + q.lastError().text() + u'\n';
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                out += q.value(i).toString() + u'|';
            out += u'\n';
        }
    }
    for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.inf")}, QDir::Files))
        out += f.fileName() + u'=' + store::settings::readLine(f.filePath()) + u'\n';
    return out;
}

// Runs the action with its Nth statement failing, for N = 1, 2, ... until it runs through
// without one: after each failure the action must have said so (false or a throw) and the set
// must be exactly as before. Returns the number of statements the action ran.
inline int failEveryStatement(store::Connection& conn, const QString& folder,
                              const std::function<bool()>& action)
{
    StatementFailure failure(conn);
    for (int n = 1; n < 1000; ++n) {
        const QString before = setSnapshot(conn, folder);
        failure.arm(n);
        bool done = false;
        try {
            done = action();
        } catch (const std::exception&) {
        }
        failure.disarm();
        if (!failure.fired()) {
            EXPECT_TRUE(done) << "the action failed without a failing statement";
            return n - 1;
        }
        const std::string which = failure.failedStatement().toStdString();
        EXPECT_FALSE(done) << "statement " << n << " failed unnoticed: " << which;
        const QString after = setSnapshot(conn, folder);
        if (after != before) {
            const QStringList was = before.split(u'\n'), is = after.split(u'\n');
            int line = 0;
            while (line < was.size() && line < is.size() && was[line] == is[line])
                ++line;
            ADD_FAILURE() << "statement " << n << " (" << which << ") changed the set:\n  was "
                          << was.value(line).toStdString() << "\n  is  "
                          << is.value(line).toStdString();
        }
        if (::testing::Test::HasFailure())
            return n;
    }
    ADD_FAILURE() << "the action never ran without a failure";
    return 0;
}

} // namespace kolbrix::testing
