/*
 * Implements the shared register cursor. It maps window markers to and from the text kept in the
 * session, and holds one SQL condition for each filter mode. On reload() it queries Kartotek into
 * a vector of CursorRow sorted by company name in Danish order. Navigation only moves an index
 * over that vector, so a new filter mode or defineFilter() takes effect only at the next reload().
 */
#include "register/RegisterCursor.h"

#include "store/Connection.h"

namespace kolbrix::reg
{

using store::Sql;

QString markerText(WindowMarker marker)
{
    // Register breaks out to the fallback text after the switch.
    switch (marker) {
    case WindowMarker::Invoice:
        return QStringLiteral("FakturaUnit");
    case WindowMarker::CashJournal:
        return QStringLiteral("KasserapportUnit");
    case WindowMarker::Register:
        break;
    }
    return QStringLiteral("KartotekUnit");
}

namespace
{
// Document rows are Original 0 with FakturaKopi 1; "Drift" statuses mark the rows that
// stand for chart accounts, shown only by the finance filter.
const QString kAccount = QStringLiteral("Original = 1 AND COALESCE(Kontonavn, '') <> 'Alle konti'");
const QString kOperating = QStringLiteral("COALESCE(Dkstatus, '') IN ('Drift', 'Drift - momsfri')");
} // namespace

QString accountRowsCondition()
{
    // For example, the result reads kAccount + " AND NOT (" + kOperating + ")": account rows that
    // are not chart-account rows.
    return kAccount + QStringLiteral(" AND NOT (") + kOperating + u')';
}

RegisterCursor::RegisterCursor(store::Connection& conn, Session& session)
    : conn_(conn), session_(session)
{
    // filter::All is the empty string, so an empty mode lands on this always-true condition.
    // condition() also falls back to it for any unknown mode.
    filters_.insert(filter::All, QStringLiteral("1 = 1"));
    filters_.insert(
        filter::FormShow,
        QStringLiteral("NOT (COALESCE(Original, 0) = 0 AND COALESCE(FakturaKopi, 0) = 1)"));
    // Rediger is the only condition built in here that uses the parameter; reload() binds it from
    // the remembered ID.
    filters_.insert(filter::Edit, QStringLiteral("ID = :RememberedId"));
    filters_.insert(filter::Original, accountRowsCondition());
    filters_.insert(filter::Finance, kAccount + QStringLiteral(" AND ") + kOperating);
}

WindowMarker RegisterCursor::windowMarker() const
{
    // Any session text other than the invoice or cash-journal marker, including an empty one,
    // reads as Register.
    for (WindowMarker m : {WindowMarker::Invoice, WindowMarker::CashJournal})
        if (session_.windowMarker == markerText(m))
            return m;
    return WindowMarker::Register;
}

void RegisterCursor::setWindowMarker(WindowMarker marker)
{
    session_.windowMarker = markerText(marker);
}

void RegisterCursor::defineFilter(const QString& mode, const QString& condition)
{
    filters_.insert(mode, condition);
}

QString RegisterCursor::condition() const
{
    return filters_.value(mode_, filters_.value(filter::All));
}

void RegisterCursor::reload()
{
    // The current ID and index are taken before rows_ is replaced. The cursor then returns to the
    // same row or, failing that, to the old index clamped to the new size. For example, oldPos 7
    // with 5 new rows gives 4, and oldPos -1 gives 0.
    const std::optional<qint64> keep = currentId();
    const int oldPos = pos_;
    const QString cond = condition();
    Sql q(conn_, QStringLiteral("SELECT ID, Firmanavn, Kontonavn, KontonummerN, Original, "
                                "Systemkonti FROM Kartotek WHERE ID <> 1 AND (%1) ORDER BY %2, ID")
                     .arg(cond, conn_.nullsFirst(conn_.danishOrder(QStringLiteral("Firmanavn")))));
    // The parameter is bound only when the condition names it. With nothing remembered, -1 is
    // bound so the parameter still has a value.
    if (cond.contains(QStringLiteral(":RememberedId")))
        q.bind(QStringLiteral(":RememberedId"),
               remembered_ ? QVariant(*remembered_) : QVariant(-1));
    q.exec();
    rows_.clear();
    // The columns are read by index in the order of the SELECT. Original counts as an account row
    // only when it equals exactly 1.
    while (q.next())
        rows_.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toLongLong(), q.value(4).toDouble() == 1.0,
                         q.value(5).toBool()});
    // The position is reset first, so if the kept ID is gone and no rows are left, no row is
    // current.
    pos_ = -1;
    if (keep && moveTo(*keep))
        return;
    if (!rows_.empty())
        pos_ = qBound(0, oldPos, count() - 1);
}

std::optional<CursorRow> RegisterCursor::current() const
{
    if (pos_ < 0 || pos_ >= count())
        return std::nullopt;
    return rows_[size_t(pos_)];
}

std::optional<qint64> RegisterCursor::currentId() const
{
    if (const auto r = current())
        return r->id;
    return std::nullopt;
}

// A linear search by ID; on a miss the position stays where it was.
bool RegisterCursor::moveTo(qint64 id)
{
    for (int i = 0; i < count(); ++i)
        if (rows_[size_t(i)].id == id) {
            pos_ = i;
            return true;
        }
    return false;
}

// Takes the first exact match in sorted order; on a miss the position is unchanged.
bool RegisterCursor::moveToAccount(const QString& accountName)
{
    for (int i = 0; i < count(); ++i)
        if (rows_[size_t(i)].accountName == accountName) {
            pos_ = i;
            return true;
        }
    return false;
}

bool RegisterCursor::first()
{
    pos_ = rows_.empty() ? -1 : 0;
    return pos_ == 0;
}

// The position is reset before the search, so when every row is a system row none is current.
bool RegisterCursor::firstRealAccount()
{
    pos_ = -1;
    for (int i = 0; i < count(); ++i)
        if (!rows_[size_t(i)].system) {
            pos_ = i;
            return true;
        }
    return false;
}

bool RegisterCursor::prior()
{
    if (!hasPrior())
        return false;
    --pos_;
    return true;
}

bool RegisterCursor::next()
{
    if (!hasNext())
        return false;
    ++pos_;
    return true;
}

} // namespace kolbrix::reg
