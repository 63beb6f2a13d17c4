#pragma once

#include "core/Amount.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::ledger
{

// A journal row as the overviews show it.
struct JournalRow {
    qint64 bogId = 0;
    qint64 account = 0;
    QString accountName; // as stored: posting rows carry nine blanks before the name
    QDate date;
    QString voucher; // Infonr
    QString text;    // Infotekst
    QString caseName;
    QString art;
    Amount debit, credit, saldo;
    QString debitText, creditText, saldoText;
    QString formula;         // DivA1: the account's formula, on header rows
    bool sumAccount = false; // Hovedoverskrift
    // The balance after this posting row, where the overview keeps one.
    std::optional<Amount> running;
    // When (UTC, "yyyy-MM-ddTHH:mm:ssZ") and by whom the row was registered; empty for rows
    // written before the journal kept it.
    QString registered, registeredBy;
    bool isHeader() const { return !art.isEmpty(); }
};

// The order an overview lists its rows in; each is read along an index of the journal.
enum class JournalOrder {
    Headers, // ledger header rows only, by account number
    Account, // by account number, the header before the postings, postings by date
    Date,
    Name,
    Voucher,
};

// How the running balance of posting rows is kept.
enum class RunningBalance {
    None,
    PerAccount,      // starts afresh with each account, by that account's sign rule
    DebitLessCredit, // starts afresh with each account, debit minus credit on every one
    CreditLessDebit, // one balance over all rows: in minus out (the case card)
};

struct JournalFilter {
    QString where; // a condition with named parameters; empty for every row
    std::vector<std::pair<QString, QVariant>> binds;
    JournalOrder order = JournalOrder::Account;
    RunningBalance running = RunningBalance::None;
};

// The accounts whose balance is debit minus credit after "Beregn": the three holding
// accounts and the two VAT accounts. Every other account shows credit minus debit.
std::set<qint64> debitBalanceAccounts(store::Connection& conn);

// Reads an overview page by page, each page starting where the last one ended (by the
// values of its sort key, never by counting rows), so a page deep in a large journal costs
// what the first one does.
class JournalPager
{
public:
    JournalPager(store::Connection& conn, JournalFilter filter);

    // The next rows; fewer than `count` only at the end.
    std::vector<JournalRow> next(int count);
    bool atEnd() const { return atEnd_; }

private:
    struct Key {
        std::vector<QVariant> values;
        qint64 id = 0;
    };
    std::vector<JournalRow> query(const QString& condition,
                                  const std::vector<std::pair<QString, QVariant>>& binds,
                                  const QString& order, int count);
    void keep(JournalRow& row);

    store::Connection& conn_;
    JournalFilter filter_;
    QStringList keys_;
    std::optional<Key> last_;
    bool atEnd_ = false;
    bool audit_ = false;
    std::set<qint64> debitAccounts_;
    std::optional<qint64> runningAccount_;
    Amount running_;
};

} // namespace kolbrix::ledger
