#include "vat/VatReturn.h"

#include "store/Connection.h"
#include "store/Paths.h"
#include "store/Schema.h"
#include "store/SettingsFile.h"

#include <QSqlQuery>

namespace kolbrix::vat
{

using namespace store;

namespace
{

struct Sums {
    Amount debit, credit;
};

Sums postingSums(Connection& conn, qint64 account, const QDate& from, const QDate& to)
{
    // Opening rows carry the balance of the year before: no sale or purchase of the period.
    // Rows carried before they were marked have the voucher "Primo".
    Sql q(conn, QStringLiteral("SELECT SUM(CAST(ROUND(Bdebet * 10000) AS BIGINT)), "
                               "SUM(CAST(ROUND(Bkredit * 10000) AS BIGINT)) FROM Bogtab WHERE "
                               "Kontonummer = :nr AND Art = '' AND Bdato >= :from AND Bdato <= "
                               ":to AND COALESCE(Div1, '') <> :mark AND "
                               "COALESCE(Infonr, '') <> :oldmark"));
    q.bind(QStringLiteral(":nr"), account)
        .bind(QStringLiteral(":mark"), QString::fromLatin1(kOpeningMark))
        .bind(QStringLiteral(":oldmark"), QString::fromLatin1(kOpeningMark))
        .bind(QStringLiteral(":from"), from.toString(Qt::ISODate))
        .bind(QStringLiteral(":to"), to.toString(Qt::ISODate))
        .exec();
    Sums s;
    if (q.next()) {
        s.debit = Amount::fromTenThousandths(q.value(0).toLongLong());
        s.credit = Amount::fromTenThousandths(q.value(1).toLongLong());
    }
    q.query().finish();
    return s;
}

QString chartName(Connection& conn, qint64 account)
{
    Sql q(conn, QStringLiteral("SELECT Kontonavn FROM Finans WHERE Kontonummer = :nr"));
    q.bind(QStringLiteral(":nr"), account).exec();
    const QString name = q.next() ? q.value(0).toString() : QString();
    q.query().finish();
    return name;
}

VatReturnLine line(Connection& conn, qint64 account, bool creditSide, const QDate& from,
                   const QDate& to)
{
    VatReturnLine l;
    if (account == 0)
        return l;
    const Sums s = postingSums(conn, account, from, to);
    l.amount = creditSide ? s.credit - s.debit : s.debit - s.credit;
    l.accounts.push_back({account, chartName(conn, account)});
    return l;
}

} // namespace

VatReturn vatReturn(Connection& conn, const QString& dataFolder, const QDate& from, const QDate& to)
{
    qint64 sales = 0, purchase = 0;
    {
        QSqlQuery q(conn.db());
        if (q.exec(QStringLiteral("SELECT Fakturamomsnr, KoebsmomsNr FROM FakFin")) && q.next()) {
            sales = qint64(q.value(0).toDouble());
            purchase = qint64(q.value(1).toDouble());
        }
    }
    bool ok = false;
    const qint64 foreign =
        settings::readLine(Paths::child(dataFolder, QString::fromLatin1(kForeignVatFile)))
            .trimmed()
            .toLongLong(&ok);
    VatReturn r;
    r.salesVat = line(conn, sales, true, from, to);
    r.purchaseVat = line(conn, purchase, false, from, to);
    r.foreignVat = line(conn, ok ? foreign : 0, true, from, to);
    return r;
}

} // namespace kolbrix::vat
