/*
 * Writes journal rows into Bogtab through prepared statements kept for the writer's life. writeAll
 * carries every write. Inside one transaction it adds any absent audit columns, reads the lock
 * once and checks every row's date, and draws the absent run numbers as one block. It then reads
 * each account's formula once and inserts each row with the statement for its side. bindRow relies
 * on the stamp and user that prepareWrite sets earlier in the same call.
 */
#include "ledger/Posting.h"

#include "ledger/PeriodLock.h"

#include "core/MessageCatalog.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/Schema.h"
#include "store/StoreError.h"

#include <QSqlQuery>
#include <map>

namespace kolbrix::ledger
{

using namespace store;

QString postingName(const QString& accountName)
{
    return QString(9, u' ') + accountName;
}

PostingWriter::PostingWriter(Connection& conn, NumberFormat format) : conn_(conn), format_(format)
{
}

PostingWriter::~PostingWriter() = default;

Sql& PostingWriter::statement(std::unique_ptr<Sql>& slot, const QString& text)
{
    // A statement is prepared on its first use and reused afterwards; the slot owns it.
    if (!slot)
        slot = std::make_unique<Sql>(conn_, text);
    return *slot;
}

QString PostingWriter::insertText(Side side)
{
    // Debit and credit rows differ only in the amount column and its text twin (%1A), so each side
    // gets its own cached statement.
    const QString amountCol =
        side == Side::Debit ? QStringLiteral("Bdebet") : QStringLiteral("Bkredit");
    return QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Bdato, Btid, Infonr, "
                          "Bogpostnr, Posteringsnr, Art, %1, %1A, BdebetNetto, BkreditNetto, "
                          "Div3, Nr, Infotekst, Sag, Medtag, Hovedoverskrift, Div2, DivA1, Div1, "
                          "RegTid, RegBruger) "
                          "VALUES (:nr, :navn, :dato, :tid, :infonr, :bogpostnr, :postnr, '', "
                          ":belob, :tekst, :nettod, :nettok, :div3, :nrnetto, :infotekst, "
                          ":sag, 0, 0, 1, :formel, :div1, :regtid, :regbruger) RETURNING BogID")
        .arg(amountCol);
}

void PostingWriter::bindRow(QSqlQuery& q, const PostingRow& row, qint64 run,
                            const QVariant& formula) const
{
    // A text cut short would no longer find its case or voucher.
    checkFits(u"Bogtab", u"Infonr", row.voucher);
    checkFits(u"Bogtab", u"Infotekst", row.text);
    checkFits(u"Bogtab", u"Sag", row.caseName);
    // An absent amount binds a null, so its column stays NULL.
    auto optAmount = [](const std::optional<Amount>& a) {
        return a ? QVariant(a->toDouble()) : QVariant();
    };
    q.bindValue(QStringLiteral(":nr"), row.account);
    q.bindValue(QStringLiteral(":navn"), postingName(row.accountName));
    q.bindValue(QStringLiteral(":dato"), row.date.toString(Qt::ISODate));
    q.bindValue(QStringLiteral(":tid"),
                row.time ? QVariant(row.time->toString(QStringLiteral("HH:mm:ss"))) : QVariant());
    q.bindValue(QStringLiteral(":infonr"), row.voucher);
    q.bindValue(QStringLiteral(":bogpostnr"), run);
    q.bindValue(QStringLiteral(":postnr"), row.postingNo ? QVariant(*row.postingNo) : QVariant());
    q.bindValue(QStringLiteral(":belob"), row.amount.toDouble());
    q.bindValue(QStringLiteral(":tekst"), formatAmount(row.amount, format_, true));
    q.bindValue(QStringLiteral(":nettod"), optAmount(row.netDebit));
    q.bindValue(QStringLiteral(":nettok"), optAmount(row.netCredit));
    q.bindValue(QStringLiteral(":div3"), optAmount(row.netOfLineTo));
    q.bindValue(QStringLiteral(":nrnetto"), optAmount(row.netOfLineFrom));
    q.bindValue(QStringLiteral(":infotekst"), row.text);
    q.bindValue(QStringLiteral(":sag"), row.caseName);
    // A null formula is written as an empty text, never as NULL.
    q.bindValue(QStringLiteral(":formel"), formula.isNull() ? QVariant(QString()) : formula);
    // Only a balance carried from the year before gets the opening mark in Div1; other rows get
    // NULL there.
    q.bindValue(QStringLiteral(":div1"),
                row.opening ? QVariant(QString::fromLatin1(store::kOpeningMark)) : QVariant());
    q.bindValue(QStringLiteral(":regtid"), stamp_);
    q.bindValue(QStringLiteral(":regbruger"), user_);
}

// The account's formula, which travels with its rows. A heading or sum account is only the
// total of others: a row on it would show in no trial balance, so none is written.
QVariant PostingWriter::formulaOf(qint64 account)
{
    Sql& chartRow = statement(
        chartRow_, QStringLiteral("SELECT DivA1, Typekode FROM Finans WHERE Kontonummer = :nr"));
    chartRow.bind(QStringLiteral(":nr"), account).exec();
    QVariant formula;
    int kind = -1;
    // An account absent from the chart gives a null formula and kind -1, so it is not refused
    // here.
    if (chartRow.next()) {
        formula = chartRow.value(0);
        kind = chartRow.value(1).isNull() ? -1 : chartRow.value(1).toInt();
    }
    // Releases the result so the kept statement can run again for the next account.
    chartRow.query().finish();
    if (kind == 2 || kind == 3)
        throw StoreError(msg::PostingTotalsAccount, {QString::number(account)});
    return formula;
}

std::optional<QDate> PostingWriter::prepareWrite()
{
    // Columns seen once stay; until then each write looks again (an ALTER of a transaction
    // that was rolled back is gone with it).
    if (!auditColumns_)
        auditColumns_ = ensureAuditColumns(conn_);
    if (!lockColumn_)
        lockColumn_ = hasLockColumn(conn_);
    // One stamp and one user for all rows of this call.
    stamp_ = registrationStamp();
    user_ = registrationUser();
    return lockColumn_ ? storedLock(conn_) : std::nullopt;
}

qint64 PostingWriter::write(const PostingRow& row)
{
    // Always a one-row vector, so front never meets an empty result.
    return writeAll({row}).front();
}

std::vector<qint64> PostingWriter::writeAll(const std::vector<PostingRow>& rows)
{
    std::vector<qint64> ids;
    // No rows means no transaction, no lock check and no counter drawn.
    if (rows.empty())
        return ids;
    ids.reserve(rows.size());
    Transaction tx(conn_);
    // A closed period takes nothing more; checked where the rows are written.
    if (const std::optional<QDate> until = prepareWrite())
        for (const PostingRow& row : rows)
            checkOpenPeriod(until, row.date);
    // Example: rows without a run number, with 7, and without give drawn 2; if the counter returns
    // r, the rows get r, 7 and r + 1.
    qint64 drawn = 0;
    for (const PostingRow& row : rows)
        drawn += row.runNumber ? 0 : 1;
    // The counter is only touched when at least one row lacks a run number.
    qint64 run = drawn > 0 ? Counters(conn_).nextPostingIds(drawn) : 0;
    // Most rows of a voucher or an import go to a few accounts.
    std::map<qint64, QVariant> formulas;
    for (const PostingRow& row : rows) {
        // One formula lookup per account per call; formulaOf throws for a heading or sum account
        // before that row is written, and the commit below is then never reached.
        auto f = formulas.find(row.account);
        if (f == formulas.end())
            f = formulas.emplace(row.account, formulaOf(row.account)).first;
        Sql& q = row.side == Side::Debit ? statement(debit_, insertText(Side::Debit))
                                         : statement(credit_, insertText(Side::Credit));
        bindRow(q.query(), row, row.runNumber ? *row.runNumber : run++, f->second);
        // The ids follow the order of the rows.
        ids.push_back(q.insertReturningId());
    }
    tx.commit();
    return ids;
}

void PostingWriter::markPosted(qint64 account)
{
    // The condition also matches a NULL flag, which a bare <> 1 would leave out.
    statement(mark_, QStringLiteral("UPDATE Finans SET Bogfoert = 1 WHERE Kontonummer = :nr AND "
                                    "(Bogfoert IS NULL OR Bogfoert <> 1)"))
        .bind(QStringLiteral(":nr"), account)
        .exec();
}

} // namespace kolbrix::ledger
