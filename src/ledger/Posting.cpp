#include "ledger/Posting.h"

#include "store/Connection.h"
#include "store/Counters.h"

#include <QSqlQuery>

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

qint64 PostingWriter::write(const PostingRow& row)
{
    Transaction tx(conn_);
    const qint64 run = row.runNumber ? *row.runNumber : Counters(conn_).nextPostingId();
    // The account's formula travels with its rows.
    const QVariant formula =
        Sql(conn_, QStringLiteral("SELECT DivA1 FROM Finans WHERE Kontonummer = :nr"))
            .bind(QStringLiteral(":nr"), row.account)
            .scalar();
    const bool debit = row.side == Side::Debit;
    const QString amountCol = debit ? QStringLiteral("Bdebet") : QStringLiteral("Bkredit");
    Sql q(conn_,
          QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Bdato, Btid, Infonr, "
                         "Bogpostnr, Posteringsnr, Art, %1, %1A, BdebetNetto, BkreditNetto, "
                         "Div3, Nr, Infotekst, Sag, Medtag, Hovedoverskrift, Div2, DivA1) "
                         "VALUES (:nr, :navn, :dato, :tid, :infonr, :bogpostnr, :postnr, '', "
                         ":belob, :tekst, :nettod, :nettok, :div3, :nrnetto, :infotekst, "
                         ":sag, 0, 0, 1, :formel)")
              .arg(amountCol));
    auto optAmount = [](const std::optional<Amount>& a) {
        return a ? QVariant(a->toDouble()) : QVariant();
    };
    q.bind(QStringLiteral(":nr"), row.account)
        .bind(QStringLiteral(":navn"), postingName(row.accountName))
        .bind(QStringLiteral(":dato"), row.date.toString(Qt::ISODate))
        .bind(QStringLiteral(":tid"),
              row.time ? QVariant(row.time->toString(QStringLiteral("HH:mm:ss"))) : QVariant())
        .bind(QStringLiteral(":infonr"), row.voucher)
        .bind(QStringLiteral(":bogpostnr"), run)
        .bind(QStringLiteral(":postnr"), row.postingNo ? QVariant(*row.postingNo) : QVariant())
        .bind(QStringLiteral(":belob"), row.amount.toDouble())
        .bind(QStringLiteral(":tekst"), formatAmount(row.amount, format_, true))
        .bind(QStringLiteral(":nettod"), optAmount(row.netDebit))
        .bind(QStringLiteral(":nettok"), optAmount(row.netCredit))
        .bind(QStringLiteral(":div3"), optAmount(row.netOfLineTo))
        .bind(QStringLiteral(":nrnetto"), optAmount(row.netOfLineFrom))
        .bind(QStringLiteral(":infotekst"), row.text.left(80))
        .bind(QStringLiteral(":sag"), row.caseName.left(20))
        .bind(QStringLiteral(":formel"), formula.isNull() ? QVariant(QString()) : formula)
        .exec();
    const qint64 id = q.query().lastInsertId().toLongLong();
    tx.commit();
    return id;
}

void PostingWriter::markPosted(qint64 account)
{
    Sql(conn_, QStringLiteral("UPDATE Finans SET Bogfoert = 1 WHERE Kontonummer = :nr"))
        .bind(QStringLiteral(":nr"), account)
        .exec();
}

} // namespace kolbrix::ledger
