#include "ledger/JournalPager.h"

#include "store/Connection.h"

namespace kolbrix::ledger
{

using namespace store;

namespace
{

const QString kColumns = QStringLiteral(
    "BogID, Kontonummer, Kontonavn, Bdato, Infonr, Infotekst, Sag, Art, Bdebet, Bkredit, "
    "Bsaldo, BdebetA, BkreditA, BsaldoA, DivA1, Hovedoverskrift");

Amount stored(const QVariant& v)
{
    return v.isNull() ? Amount() : Amount::fromDouble(v.toDouble());
}

} // namespace

std::set<qint64> debitBalanceAccounts(Connection& conn)
{
    std::set<qint64> accounts;
    Sql q(conn, QStringLiteral("SELECT Konto1Nr, Konto2Nr, Konto3Nr, Fakturamomsnr, KoebsmomsNr "
                               "FROM FakFin"));
    if (q.exec().next())
        for (int i = 0; i < 5; ++i)
            if (!q.value(i).isNull())
                accounts.insert(qint64(q.value(i).toDouble()));
    return accounts;
}

JournalPager::JournalPager(Connection& conn, JournalFilter filter)
    : conn_(conn), filter_(std::move(filter))
{
    switch (filter_.order) {
    case JournalOrder::Headers:
        keys_ = {QStringLiteral("Kontonummer")};
        break;
    case JournalOrder::Account:
        keys_ = {QStringLiteral("Kontonummer"), QStringLiteral("Bdato")};
        break;
    case JournalOrder::Date:
        keys_ = {QStringLiteral("Bdato")};
        break;
    case JournalOrder::Name:
        // Names in Danish order, along the index that keeps them so.
        keys_ = {conn_.danishOrder(QStringLiteral("Kontonavn"))};
        break;
    case JournalOrder::Voucher:
        keys_ = {QStringLiteral("Infonr")};
        break;
    }
    if (filter_.running == RunningBalance::PerAccount)
        debitAccounts_ = debitBalanceAccounts(conn_);
    // A journal made before the audit columns shows its rows without them.
    audit_ = conn_.columnExists(QStringLiteral("Bogtab"), QStringLiteral("RegBruger"));
}

std::vector<JournalRow> JournalPager::next(int count)
{
    if (atEnd_ || count <= 0)
        return {};
    QString base = filter_.where.isEmpty() ? QStringLiteral("1 = 1")
                                           : QStringLiteral("(") + filter_.where + u')';
    // Only the last key may be empty; the account number never is on a row worth showing.
    if (keys_.size() > 1)
        base += QStringLiteral(" AND ") + keys_.first() + QStringLiteral(" IS NOT NULL");
    // Said in the statement itself, so that the partial index of the header rows is read.
    if (filter_.order == JournalOrder::Headers)
        base += QStringLiteral(" AND Art <> ''");
    const QString all = keys_.join(QStringLiteral(", ")) + QStringLiteral(", BogID");

    std::vector<JournalRow> rows;
    if (!last_) {
        rows = query(base, filter_.binds, all, count);
    } else {
        auto binds = filter_.binds;
        QStringList params;
        for (int i = 0; i < keys_.size(); ++i) {
            params << QStringLiteral(":pk%1").arg(i);
            binds.emplace_back(params.last(), last_->values[size_t(i)]);
        }
        binds.emplace_back(QStringLiteral(":pkid"), last_->id);
        const qsizetype m = keys_.size();
        // The first key's bound said plainly and first: the engine takes the first lower
        // bound it meets for the index range, and the period's own would start each page
        // at the beginning of the period.
        const QString from = keys_.first() + QStringLiteral(" >= :pk0 AND ");
        if (!last_->values.back().isNull()) {
            const QString cond = from + base + QStringLiteral(" AND (") + all +
                                 QStringLiteral(") > (") + params.join(QStringLiteral(", ")) +
                                 QStringLiteral(", :pkid)");
            rows = query(cond, binds, all, count);
        } else {
            // After a row without the last key: the rest of those rows, then the rows of the
            // same leading keys with it, then the rows after those keys.
            QString prefix;
            for (qsizetype i = 0; i + 1 < m; ++i)
                prefix += QStringLiteral(" AND ") + keys_[i] + QStringLiteral(" = ") + params[i];
            const QString lastKey = keys_.back();
            rows = query(base + prefix + QStringLiteral(" AND ") + lastKey +
                             QStringLiteral(" IS NULL AND BogID > :pkid"),
                         binds, QStringLiteral("BogID"), count);
            if (int(rows.size()) < count) {
                auto more =
                    query(base + prefix + QStringLiteral(" AND ") + lastKey +
                              QStringLiteral(" IS NOT NULL"),
                          binds, lastKey + QStringLiteral(", BogID"), count - int(rows.size()));
                rows.insert(rows.end(), more.begin(), more.end());
            }
            if (m > 1 && int(rows.size()) < count) {
                const QString cond = from + base + QStringLiteral(" AND (") +
                                     keys_.mid(0, m - 1).join(QStringLiteral(", ")) +
                                     QStringLiteral(") > (") +
                                     params.mid(0, m - 1).join(QStringLiteral(", ")) + u')';
                auto more = query(cond, binds, all, count - int(rows.size()));
                rows.insert(rows.end(), more.begin(), more.end());
            }
        }
    }
    if (int(rows.size()) < count)
        atEnd_ = true;
    for (JournalRow& r : rows)
        keep(r);
    return rows;
}

std::vector<JournalRow> JournalPager::query(const QString& condition,
                                            const std::vector<std::pair<QString, QVariant>>& binds,
                                            const QString& order, int count)
{
    // A list by voucher or by name walks its own index and stops after a page; left to
    // itself the engine reads the whole period along the date and sorts it, every page.
    QString hint;
    if (filter_.order == JournalOrder::Voucher)
        hint = conn_.indexHint(QStringLiteral("Bogtab"), QStringLiteral("IndeksInfoNr"));
    else if (filter_.order == JournalOrder::Name)
        hint = conn_.indexHint(QStringLiteral("Bogtab"), QStringLiteral("IndeksNavn"));
    const QString audit =
        audit_ ? QStringLiteral(", RegTid, RegBruger") : QStringLiteral(", NULL, NULL");
    Sql q(conn_, QStringLiteral("SELECT ") + kColumns + audit + u',' + keys_.join(u',') +
                     QStringLiteral(" FROM Bogtab") + hint + QStringLiteral(" WHERE ") + condition +
                     QStringLiteral(" ORDER BY ") + conn_.nullsFirst(order) +
                     QStringLiteral(" LIMIT :pkcount"));
    for (const auto& [name, value] : binds)
        if (condition.contains(name))
            q.bind(name, value);
    q.bind(QStringLiteral(":pkcount"), count);
    q.exec();
    std::vector<JournalRow> rows;
    const int keyAt = 18;
    while (q.next()) {
        JournalRow r;
        r.bogId = q.value(0).toLongLong();
        r.account = qint64(q.value(1).toDouble());
        r.accountName = q.value(2).toString();
        r.date = QDate::fromString(q.value(3).toString(), Qt::ISODate);
        r.voucher = q.value(4).toString();
        r.text = q.value(5).toString();
        r.caseName = q.value(6).toString();
        r.art = q.value(7).toString();
        r.debit = stored(q.value(8));
        r.credit = stored(q.value(9));
        r.saldo = stored(q.value(10));
        r.debitText = q.value(11).toString();
        r.creditText = q.value(12).toString();
        r.saldoText = q.value(13).toString();
        r.formula = q.value(14).toString().trimmed();
        r.sumAccount = q.value(15).toInt() == 1;
        r.registered = q.value(16).toString();
        r.registeredBy = q.value(17).toString();
        Key key;
        for (int i = 0; i < keys_.size(); ++i)
            key.values.push_back(q.value(keyAt + i));
        key.id = r.bogId;
        last_ = std::move(key);
        rows.push_back(std::move(r));
    }
    q.query().finish(); // a statement left open keeps a read transaction
    return rows;
}

void JournalPager::keep(JournalRow& row)
{
    switch (filter_.running) {
    case RunningBalance::None:
        return;
    case RunningBalance::PerAccount:
        if (runningAccount_ != row.account) {
            runningAccount_ = row.account;
            running_ = Amount();
        }
        if (row.isHeader())
            return;
        running_ +=
            debitAccounts_.count(row.account) ? row.debit - row.credit : row.credit - row.debit;
        break;
    case RunningBalance::DebitLessCredit:
        if (runningAccount_ != row.account) {
            runningAccount_ = row.account;
            running_ = Amount();
        }
        if (row.isHeader())
            return;
        running_ += row.debit - row.credit;
        break;
    case RunningBalance::CreditLessDebit:
        if (row.isHeader())
            return;
        running_ += row.credit - row.debit;
        break;
    }
    row.running = running_;
}

} // namespace kolbrix::ledger
