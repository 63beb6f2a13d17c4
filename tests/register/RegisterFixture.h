#pragma once

#include "register/Accounts.h"
#include "register/RegisterCursor.h"
#include "store/Counters.h"
#include "store/SetDatabase.h"
#include "store/StandardSet.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempInstall.h"
#include "tests/support/TestEngines.h"
#include "tests/support/TestSets.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kolbrix::testing
{

// A fresh standard set (its reserved rows, the collective rows and the chart) with the
// register's cursor and editor on it. The busy flag never waits; the waits are recorded.
// The set is in a folder, or on the test server when a test asks for that engine.
class RegisterFixture : public ::testing::Test
{
protected:
    RegisterFixture() = default;
    explicit RegisterFixture(TestEngine engine) : engine_(usableEngine(engine)) {}

    TestEngine engine_ = TestEngine::SQLite;
    std::unique_ptr<ServerDatabase> server_;
    TempInstall install;
    QString folder = makeFolder();
    std::unique_ptr<store::Connection> conn = openSet();
    Session session;
    ScriptedPrompter prompter;
    std::vector<int> waits;
    reg::RegisterCursor cursor{*conn, session};
    reg::AccountEditor editor{*conn,    install.paths, cursor,
                              prompter, session,       [this](int ms) { waits.push_back(ms); }};

    QString makeFolder()
    {
        const QString f = install.dir.path() + QStringLiteral("/set");
        QDir().mkpath(install.paths.accFont());
        return f;
    }
    std::unique_ptr<store::Connection> openSet()
    {
        if (engine_ == TestEngine::PostgreSQL) {
            server_ = std::make_unique<ServerDatabase>();
            store::standardset::createOnServer(folder, server_->description());
        } else {
            store::standardset::create(folder);
        }
        return store::setdb::open(folder);
    }

    QVariant scalar(const QString& sql, const QVariantMap& params = {})
    {
        store::Sql q(*conn, sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.bind(it.key(), it.value());
        return q.scalar();
    }
    qint64 count(const QString& sql, const QVariantMap& params = {})
    {
        return scalar(sql, params).toLongLong();
    }
    store::Counters::Values counters() { return store::Counters(*conn).read(); }

    // A customer saved through the editor: the conversation of a plain new account.
    qint64 newCustomer(const QString& company, const QString& account)
    {
        reg::AccountRow row = editor.beginNew();
        row.status = reg::kCustomer;
        row.number = QString::number(*editor.proposeNumber(row.status));
        row.companyName = company;
        row.accountName = account;
        prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes?"), Answer::Yes);
        const reg::SaveResult r = editor.save(row);
        EXPECT_EQ(r.outcome, reg::SaveOutcome::Saved) << account.toStdString();
        return r.id;
    }

    // Rows written straight into the register take IDs well clear of the counter's, and past
    // every row stored (the counter is lifted past them at each draw).
    qint64 nextRowId = 50000;
    qint64 takeRowId()
    {
        nextRowId = qMax(nextRowId, count(QStringLiteral("SELECT MAX(ID) + 1 FROM Kartotek")));
        return nextRowId++;
    }

    // A document row of an account, as the invoice side writes it.
    void addDocument(qint64 parentId, qint64 number, const QString& account, const QString& company,
                     bool posted = false)
    {
        const qint64 id = takeRowId();
        store::Sql(*conn,
                   QStringLiteral("INSERT INTO Kartotek (ID, Original, FakturaKopi, ParentID, "
                                  "KontonummerN, Kontonavn, Firmanavn, Bogfoert) VALUES "
                                  "(:id, 0, 1, :parent, :nr, :navn, :firma, :bogf)"))
            .bind(QStringLiteral(":id"), id)
            .bind(QStringLiteral(":parent"), parentId)
            .bind(QStringLiteral(":nr"), number)
            .bind(QStringLiteral(":navn"), account)
            .bind(QStringLiteral(":firma"), company)
            .bind(QStringLiteral(":bogf"), posted ? 1 : 0)
            .exec();
    }
};

} // namespace kolbrix::testing
