#pragma once

#include "core/Amount.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"

#include <QDate>
#include <QString>
#include <functional>
#include <stdexcept>

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::ledger
{

// A chart row the computation cannot read; nothing of the run is kept.
class ChartError : public std::runtime_error
{
public:
    ChartError(qint64 account, QString name, QString field);
    qint64 account;
    QString name;
    QString field; // the column that could not be read
    // "Undersøg din kontoplan. Der er fejl i kontoplanen!" with the account named.
    QString text(Language lang) const;
};

// "Beregn": sets the period flag on the journal rows dated from `from` to `to` (both
// included), writes each chart account's period totals into its ledger header row, then
// runs the range pass of the sum accounts, the formula pass and the register totals. All
// of it in one transaction: a chart that cannot be read leaves the figures of the last
// complete run. Throws ChartError or StoreError.
class PeriodCalculation
{
public:
    enum class Stage { Accounts, SumAccounts, Balance }; // for the wait texts
    using Progress = std::function<void(Stage)>;

    PeriodCalculation(store::Connection& conn, NumberFormat format);
    void run(const QDate& from, const QDate& to, const Progress& progress = {});

    // What the last run did, for tests and benchmarks.
    struct Stats {
        int headerRowsWritten = 0;
        int sweeps = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    store::Connection& conn_;
    NumberFormat format_;
    Stats stats_;
};

// The holding of an account named in the cash journal: debit minus credit of its posting
// rows, all dates. A name that is no chart account's gives the sums over account 0.
Amount holding(store::Connection& conn, const QString& accountName);

} // namespace kolbrix::ledger
