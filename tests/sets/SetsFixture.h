#pragma once

#include "core/Amount.h"
#include "ledger/PeriodCalculation.h"
#include "ledger/Posting.h"
#include "store/ActiveSet.h"
#include "store/StandardSet.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempInstall.h"
#include "tests/support/TestEngines.h"

#include <QMap>
#include <gtest/gtest.h>

namespace kolbrix::testing
{

// An installation with its standard set active, and a few postings of one year on it. On
// the server engine the active set is a standard set made on the test server instead.
class SetsFixture : public ::testing::Test
{
protected:
    SetsFixture() = default;
    explicit SetsFixture(TestEngine engine) : engine_(usableEngine(engine)) {}

    TestEngine engine_ = TestEngine::SQLite;
    std::unique_ptr<ServerDatabase> server_;
    TempInstall install;
    ScriptedPrompter prompter;
    store::ActiveSet set{install.paths, prompter, Language::DK};
    void SetUp() override
    {
        set.start(false);
        if (engine_ != TestEngine::PostgreSQL)
            return;
        server_ = std::make_unique<ServerDatabase>();
        const QString folder = install.paths.setsParent() + QStringLiteral("/Server");
        store::standardset::createOnServer(folder, server_->description());
        set.disconnect();
        set.pointAt(folder);
        set.reconnectAndStore();
    }

    // Debit one account and credit another with the same amount.
    void post(const QDate& date, qint64 debit, qint64 credit, qint64 kroner)
    {
        ledger::PostingWriter writer(set.connection(), NumberFormat::DK);
        for (auto [account, side] :
             {std::pair{debit, ledger::Side::Debit}, std::pair{credit, ledger::Side::Credit}}) {
            ledger::PostingRow row;
            row.account = account;
            row.accountName =
                store::Sql(set.connection(), QStringLiteral("SELECT Kontonavn FROM Finans WHERE "
                                                            "Kontonummer = :n"))
                    .bind(QStringLiteral(":n"), account)
                    .scalar()
                    .toString();
            row.date = date;
            row.side = side;
            row.amount = Amount(kroner, 0);
            row.voucher = QStringLiteral("Bil.1");
            writer.write(row);
        }
    }

    // Sales, rent and a loan: a year with a result of 7 000 kr. profit.
    void postTheYear()
    {
        post(QDate(2026, 3, 1), 5720, 1100, 10000); // bank / sales
        post(QDate(2026, 4, 1), 1510, 5720, 3000);  // rent / bank
        post(QDate(2026, 5, 1), 5720, 6310, 50000); // bank / loan
    }

    // "Beregn" over the period, then every header row's balance text by account.
    QMap<qint64, QString> trialBalance(const QDate& from, const QDate& to)
    {
        ledger::PeriodCalculation(set.connection(), NumberFormat::DK).run(from, to);
        store::Sql q(set.connection(), QStringLiteral("SELECT Kontonummer, BdebetA, BkreditA, "
                                                      "BsaldoA FROM Bogtab WHERE Art <> ''"));
        q.exec();
        QMap<qint64, QString> tb;
        while (q.next())
            tb.insert(q.value(0).toLongLong(), q.value(1).toString() + u'|' +
                                                   q.value(2).toString() + u'|' +
                                                   q.value(3).toString());
        return tb;
    }

    QString balanceOf(const QMap<qint64, QString>& tb, qint64 account)
    {
        return tb.value(account).section(u'|', 2);
    }

    qint64 count(const QString& sql)
    {
        return store::Sql(set.connection(), sql).scalar().toLongLong();
    }
};

} // namespace kolbrix::testing
