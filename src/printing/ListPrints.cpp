#include "printing/ListPrints.h"

#include "core/Captions.h"
#include "core/NumberFormat.h"
#include "printing/PrintCaptions.h"
#include "store/Connection.h"

#include <QVariant>

namespace kolbrix::printing
{

using store::Sql;

QString companyName(store::Connection& conn)
{
    return Sql(conn, QStringLiteral("SELECT Firmanavn FROM Firma ORDER BY rowid LIMIT 1"))
        .scalar()
        .toString()
        .trimmed();
}

QString periodText(const QDate& from, const QDate& to, Language lang)
{
    return tr(caption::print::Periode, lang)
        .arg(from.toString(QStringLiteral("dd-MM-yyyy")),
             to.toString(QStringLiteral("dd-MM-yyyy")));
}

PrintList trialBalanceList(store::Connection& conn, const QDate& from, const QDate& to,
                           Language lang, NumberFormat fmt)
{
    PrintList list;
    list.language = lang;
    list.title = tr(MessageText{Choice::TwoWay, "Saldobalance", "Trial balance"}, lang);
    list.subtitle = periodText(from, to, lang);
    list.company = companyName(conn);
    list.columns = {
        {tr(caption::BeregnKonto, lang), 1.1, false}, {tr(caption::BeregnNavn, lang), 3.4, false},
        {tr(caption::BeregnDebet, lang), 1.6, true},  {tr(caption::BeregnKredit, lang), 1.6, true},
        {tr(caption::BeregnSaldo, lang), 1.6, true},
    };
    Sql q(conn, QStringLiteral("SELECT Kontonummer, Kontonavn, BdebetA, BkreditA, BsaldoA FROM "
                               "Bogtab WHERE Art <> '' ORDER BY Kontonummer, BogID"));
    q.exec();
    while (q.next())
        list.rows.push_back({q.value(0).toString(), q.value(1).toString().trimmed(),
                             q.value(2).toString(), q.value(3).toString(), q.value(4).toString()});
    // The totals of the period's postings to the chart's accounts: what the header rows
    // add up, without the sum and formula accounts that count them again.
    Sql t(conn, QStringLiteral("SELECT SUM(Bdebet), SUM(Bkredit) FROM Bogtab WHERE "
                               "COALESCE(Art, '') = '' AND Kontonummer < 80000 AND Bdato >= :F "
                               "AND Bdato <= :T"));
    t.bind(QStringLiteral(":F"), from.toString(Qt::ISODate))
        .bind(QStringLiteral(":T"), to.toString(Qt::ISODate))
        .exec();
    if (t.next()) {
        const Amount debit = Amount::fromDouble(t.value(0).toDouble());
        const Amount credit = Amount::fromDouble(t.value(1).toDouble());
        list.totals = {QString(), tr(caption::print::IAlt, lang), formatAmount(debit, fmt, true),
                       formatAmount(credit, fmt, true), formatAmount(debit - credit, fmt, true)};
    }
    return list;
}

} // namespace kolbrix::printing
