/*
 * Maps the cash journal table `Kasse` to and from CashLine values. The kColumns table drives the
 * SELECT list, the INSERT placeholders and the UPDATE set clause. readLine reads by position in
 * that same order after a leading Id, and bindLine binds by the matching parameter names, so a new
 * column must be added to kColumns, readLine and bindLine at matching places. The free functions
 * build a fresh statement on each call, while LineStatements prepares one select and one delete
 * and reuses them across a run of lines.
 */
#include "cash/CashLine.h"

#include "store/Connection.h"
#include "store/Schema.h"

#include <QStringList>

namespace kolbrix::cash
{

using store::Connection;
using store::Sql;

namespace
{

// Each Kind is paired with its stored text. Lookups scan kKinds in both directions, and Kind::None
// has no entry.
struct KindName {
    Kind kind;
    const char* text;
};
constexpr KindName kKinds[] = {
    {Kind::Income, "Indtægt"},
    {Kind::Expense, "Udgift"},
    {Kind::Transfer, "Momsfri overførsel"},
    {Kind::RefundToCustomer, "Retur til kunde"},
    {Kind::RefundFromSupplier, "Retur fra leverandør"},
};

// Column list and parameter names of a line, in one place so that reads and writes agree.
struct Column {
    // Quoted with Connection::quote wherever it enters SQL, since names such as "Fra Kontonummer"
    // contain spaces or non-ASCII letters.
    const char* field;
    // The placeholder that bindLine binds for this column; insertLine and updateLine pair it with
    // the field.
    const char* param;
};
// The order here is readLine's read order after Id: OprDato is value 1 and L1 is value 21, so
// moving an entry shifts every later index.
constexpr Column kColumns[] = {
    {"OprDato", ":dato"},
    {"Fra Kontonummer", ":franr"},
    {"Fra Kontonavn", ":franavn"},
    {"Til Kontonummer", ":tilnr"},
    {"Til Kontonavn", ":tilnavn"},
    {"Beløb", ":belob"},
    {"NettoN", ":netto"},
    {"MomsN", ":moms"},
    {"MomsA", ":momsa"},
    {"Art", ":art"},
    {"BilagsNr", ":bilag"},
    {"Posteringsnr", ":postnr"},
    {"TilNrUnik", ":tilunik"},
    {"FraNrUnik", ":fraunik"},
    {"Infotekst", ":info"},
    {"Sag", ":sag"},
    {"Momsfri", ":momsfri"},
    {"A1", ":a1"},
    {"A2", ":a2"},
    {"A3", ":a3"},
    {"L1", ":l1"},
};

// Gives the quoted names joined by ", " in kColumns order. SELECT, INSERT and UPDATE all share
// this list.
QString columnList()
{
    QStringList names;
    for (const Column& c : kColumns)
        names << Connection::quote(QString::fromUtf8(c.field));
    return names.join(QStringLiteral(", "));
}

// `where` is appended verbatim after the table name, so it may also carry ORDER BY, as loadLines
// and loadVoucher do. Id comes first, so every readLine index is one more than the kColumns
// position.
QString selectLines(const QString& where)
{
    return QStringLiteral("SELECT Id, ") + columnList() + QStringLiteral(" FROM Kasse ") + where;
}

// A NULL amount reads as a zero Amount. Only gross keeps "not entered" apart from zero.
Amount amountOf(const QVariant& v)
{
    return v.isNull() ? Amount() : Amount::fromDouble(v.toDouble());
}

CashLine readLine(Sql& q)
{
    CashLine l;
    // `i` advances once per value and must follow selectLines' column order exactly.
    int i = 0;
    l.id = q.value(i++).toLongLong();
    l.date = QDate::fromString(q.value(i++).toString(), Qt::ISODate);
    l.fromNo = qint64(q.value(i++).toDouble());
    l.fromName = q.value(i++).toString();
    l.toNo = qint64(q.value(i++).toDouble());
    l.toName = q.value(i++).toString();
    // gross stays nullopt for NULL, which mirrors bindLine writing NULL for an absent gross.
    const QVariant gross = q.value(i++);
    if (!gross.isNull())
        l.gross = Amount::fromDouble(gross.toDouble());
    l.net = amountOf(q.value(i++));
    l.vat = amountOf(q.value(i++));
    l.rate = q.value(i++).toString();
    // An empty or unrecognised Art text becomes Kind::None.
    l.kind = kindFromText(q.value(i++).toString());
    l.voucher = q.value(i++).toString();
    l.postingNo = qint64(q.value(i++).toDouble());
    l.toUnique = qint64(q.value(i++).toDouble());
    l.fromUnique = qint64(q.value(i++).toDouble());
    l.text = q.value(i++).toString();
    l.caseName = q.value(i++).toString();
    l.vatFree = q.value(i++).toString();
    l.toSide = q.value(i++).toString();
    l.fromSide = q.value(i++).toString();
    l.multiLegVoucher = q.value(i++).toString();
    // NULL or 0 in L1 reads as false, and any other number reads as true.
    l.vatPosted = q.value(i++).toBool();
    return l;
}

// Executes `q` itself, so callers only prepare and bind. Rows come back in the query's own order.
std::vector<CashLine> readAll(Sql& q)
{
    q.exec();
    std::vector<CashLine> lines;
    while (q.next())
        lines.push_back(readLine(q));
    return lines;
}

void bindLine(Sql& q, const CashLine& l)
{
    // The two free-text fields are checked against their column sizes before anything is bound.
    store::checkFits(u"Kasse", u"Infotekst", l.text);
    store::checkFits(u"Kasse", u"Sag", l.caseName);
    // Zero numbers are stored as NULL and read back as 0, so 0 and "no account" are one value.
    auto orNull = [](qint64 v) { return v ? QVariant(v) : QVariant(); };
    // An invalid date is written as NULL. Reading NULL gives an empty string, which parses back to
    // an invalid QDate.
    q.bind(QStringLiteral(":dato"),
           l.date.isValid() ? QVariant(l.date.toString(Qt::ISODate)) : QVariant())
        .bind(QStringLiteral(":franr"), orNull(l.fromNo))
        .bind(QStringLiteral(":franavn"), l.fromName)
        .bind(QStringLiteral(":tilnr"), orNull(l.toNo))
        .bind(QStringLiteral(":tilnavn"), l.toName)
        .bind(QStringLiteral(":belob"), l.gross ? QVariant(l.gross->toDouble()) : QVariant())
        .bind(QStringLiteral(":netto"), l.net.toDouble())
        .bind(QStringLiteral(":moms"), l.vat.toDouble())
        .bind(QStringLiteral(":momsa"), l.rate)
        .bind(QStringLiteral(":art"), kindText(l.kind))
        .bind(QStringLiteral(":bilag"), l.voucher)
        .bind(QStringLiteral(":postnr"), orNull(l.postingNo))
        .bind(QStringLiteral(":tilunik"), orNull(l.toUnique))
        .bind(QStringLiteral(":fraunik"), orNull(l.fromUnique))
        .bind(QStringLiteral(":info"), l.text)
        .bind(QStringLiteral(":sag"), l.caseName)
        .bind(QStringLiteral(":momsfri"), l.vatFree)
        .bind(QStringLiteral(":a1"), l.toSide)
        .bind(QStringLiteral(":a2"), l.fromSide)
        .bind(QStringLiteral(":a3"), l.multiLegVoucher)
        .bind(QStringLiteral(":l1"), l.vatPosted ? 1 : 0);
}

} // namespace

// Kind::None, having no entry, falls through to an empty text.
QString kindText(Kind kind)
{
    for (const KindName& k : kKinds)
        if (k.kind == kind)
            return QString::fromUtf8(k.text);
    return QString();
}

// The match is exact and case-sensitive, so a differently cased text gives None.
Kind kindFromText(const QString& text)
{
    for (const KindName& k : kKinds)
        if (text == QString::fromUtf8(k.text))
            return k.kind;
    return Kind::None;
}

std::vector<CashLine> loadLines(Connection& conn, const QDate& from, const QDate& to)
{
    // "1 = 1" lets each optional condition begin with AND. Placeholders are added and bound under
    // the same isValid tests, so none is left unbound.
    QString where = QStringLiteral("WHERE 1 = 1");
    if (from.isValid())
        where += QStringLiteral(" AND OprDato >= :fra");
    if (to.isValid())
        where += QStringLiteral(" AND OprDato <= :til");
    // Dates are stored and compared as ISO text, whose text order equals date order. Id breaks
    // ties within a day.
    Sql q(conn, selectLines(where + QStringLiteral(" ORDER BY OprDato, Id")));
    if (from.isValid())
        q.bind(QStringLiteral(":fra"), from.toString(Qt::ISODate));
    if (to.isValid())
        q.bind(QStringLiteral(":til"), to.toString(Qt::ISODate));
    return readAll(q);
}

// An Id with no row gives nullopt.
std::optional<CashLine> loadLine(Connection& conn, qint64 id)
{
    Sql q(conn, selectLines(QStringLiteral("WHERE Id = :id")));
    q.bind(QStringLiteral(":id"), id);
    std::vector<CashLine> lines = readAll(q);
    if (lines.empty())
        return std::nullopt;
    return lines.front();
}

// The voucher is compared exactly as stored text; normalVoucher is not applied here.
std::vector<CashLine> loadVoucher(Connection& conn, const QString& voucher)
{
    Sql q(conn, selectLines(QStringLiteral("WHERE BilagsNr = :bilag ORDER BY Id")));
    q.bind(QStringLiteral(":bilag"), voucher);
    return readAll(q);
}

// Builds "INSERT INTO Kasse (…) VALUES (:dato, …, :l1) RETURNING Id". line.id is not written; the
// returned Id is the database's.
qint64 insertLine(Connection& conn, const CashLine& line)
{
    QStringList params;
    for (const Column& c : kColumns)
        params << QString::fromLatin1(c.param);
    Sql q(conn, QStringLiteral("INSERT INTO Kasse (") + columnList() +
                    QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) +
                    QStringLiteral(") RETURNING Id"));
    bindLine(q, line);
    return q.insertReturningId();
}

// Every column is rewritten. :id is bound after bindLine because Id is not in kColumns.
void updateLine(Connection& conn, const CashLine& line)
{
    QStringList sets;
    for (const Column& c : kColumns)
        sets << Connection::quote(QString::fromUtf8(c.field)) + QStringLiteral(" = ") +
                    QString::fromLatin1(c.param);
    Sql q(conn, QStringLiteral("UPDATE Kasse SET ") + sets.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE Id = :id"));
    bindLine(q, line);
    q.bind(QStringLiteral(":id"), line.id).exec();
}

// Returns the affected row count.
int deleteLine(Connection& conn, qint64 id)
{
    return Sql(conn, QStringLiteral("DELETE FROM Kasse WHERE Id = :id"))
        .bind(QStringLiteral(":id"), id)
        .exec()
        .rowsAffected();
}

// Both statements are created lazily on first use.
LineStatements::LineStatements(Connection& conn) : conn_(conn) {}

LineStatements::~LineStatements() = default;

std::optional<CashLine> LineStatements::load(qint64 id)
{
    if (!select_)
        select_ = std::make_unique<Sql>(conn_, selectLines(QStringLiteral("WHERE Id = :id")));
    // The prepared select is rebound per call. finish() closes its result so the next exec of the
    // same statement starts fresh.
    select_->bind(QStringLiteral(":id"), id);
    std::vector<CashLine> lines = readAll(*select_);
    select_->query().finish();
    if (lines.empty())
        return std::nullopt;
    return lines.front();
}

// Prepared on the first call only; the count has the same meaning as in deleteLine.
int LineStatements::remove(qint64 id)
{
    if (!delete_)
        delete_ = std::make_unique<Sql>(conn_, QStringLiteral("DELETE FROM Kasse WHERE Id = :id"));
    return delete_->bind(QStringLiteral(":id"), id).exec().rowsAffected();
}

// Only text that is all digits after trimming is converted: "007" gives "7" and " 12 " gives "12".
// "A7" is returned untouched, spaces included. Blank text, or digits beyond the qint64 range, fail
// toLongLong and are also returned unchanged.
QString normalVoucher(const QString& voucher)
{
    const QString v = voucher.trimmed();
    for (QChar c : v)
        if (c < u'0' || c > u'9')
            return voucher;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? QString::number(n) : voucher;
}

} // namespace kolbrix::cash
