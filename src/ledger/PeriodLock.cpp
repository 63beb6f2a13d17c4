/*
 * Keeps the closing date of the books as an ISO date text in FlagTab.LaastTil, adding the column
 * the first time a lock is set, and refuses dates on or before it. The readers treat a set without
 * the column as having no lock. Writers that check once per transaction call hasLockColumn and
 * storedLock directly. The audit helpers give the user name and UTC stamp that posting rows carry,
 * with a process-wide name set by setRegistrationUser taking precedence.
 */
#include "ledger/PeriodLock.h"

#include "ledger/LockCaptions.h"
#include "store/Connection.h"
#include "store/Schema.h"
#include "store/StoreError.h"

#include <pwd.h>
#include <unistd.h>

namespace kolbrix::ledger
{

using store::Sql;

namespace
{

QString& userOverride()
{
    // One name for the whole process; empty means no override is in force.
    static QString name;
    return name;
}

// Whether the table has the column; a failed look is an error, never a "no".
bool hasColumn(store::Connection& conn, const char* table, const char* column)
{
    return conn.columnExists(QString::fromLatin1(table), QString::fromLatin1(column));
}

// Does nothing when the set schema has no definition of the table or of the field.
void addColumnOf(store::Connection& conn, const char* table, const char* column)
{
    const store::TableDef* def = store::findSetTable(QString::fromLatin1(table));
    if (!def)
        return;
    if (const store::FieldDef* f = def->field(QString::fromLatin1(column)))
        conn.addColumn(*def, *f);
}

QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace

bool hasLockColumn(store::Connection& conn)
{
    return hasColumn(conn, "FlagTab", "LaastTil");
}

std::optional<QDate> lockedUntil(store::Connection& conn)
{
    return hasLockColumn(conn) ? storedLock(conn) : std::nullopt;
}

std::optional<QDate> storedLock(store::Connection& conn)
{
    // Empty texts are skipped, and the latest date wins when several rows carry one.
    const QVariant v =
        Sql(conn, QStringLiteral("SELECT MAX(LaastTil) FROM FlagTab WHERE LaastTil <> ''"))
            .scalar();
    const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
    // A text that is not an ISO date counts as no lock.
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

void lockUntil(store::Connection& conn, const QDate& until)
{
    store::Transaction tx(conn);
    if (!hasColumn(conn, "FlagTab", "LaastTil"))
        addColumnOf(conn, "FlagTab", "LaastTil");
    // Equal dates pass, so setting the same lock again is allowed; only an earlier date is
    // refused.
    if (const std::optional<QDate> now = lockedUntil(conn); now && until < *now)
        throw store::StoreError(caption::lock::LaasTilbage, {dateText(*now), dateText(until)});
    // The update sets every row of FlagTab; a row is inserted only when the table has none.
    Sql q(conn, QStringLiteral("UPDATE FlagTab SET LaastTil = :d"));
    q.bind(QStringLiteral(":d"), until.toString(Qt::ISODate)).exec();
    if (q.rowsAffected() == 0)
        Sql(conn, QStringLiteral("INSERT INTO FlagTab (LaastTil) VALUES (:d)"))
            .bind(QStringLiteral(":d"), until.toString(Qt::ISODate))
            .exec();
    tx.commit();
}

void checkOpenPeriod(store::Connection& conn, const QDate& date)
{
    checkOpenPeriod(lockedUntil(conn), date);
}

void checkOpenPeriod(const std::optional<QDate>& until, const QDate& date)
{
    // Inclusive: a date on the lock day itself is refused and the day after passes; an invalid
    // date or no lock never throws.
    if (until && date.isValid() && date <= *until)
        throw store::StoreError(caption::lock::PeriodeLaast, {dateText(*until), dateText(date)});
}

QString registrationUser()
{
    if (!userOverride().isEmpty())
        return userOverride();
    // The process's user does not change; the password database is read once.
    static const QString systemUser = [] {
        if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
            return QString::fromLocal8Bit(pw->pw_name);
        // Used when the password database gives no entry or no name.
        return qEnvironmentVariable("USER");
    }();
    return systemUser;
}

void setRegistrationUser(const QString& name)
{
    userOverride() = name.trimmed();
}

QString registrationStamp(const QDateTime& utc)
{
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

bool ensureAuditColumns(store::Connection& conn)
{
    // Only RegBruger is looked for; when it is absent both columns are added, and false tells the
    // caller to look again on its next write.
    if (hasColumn(conn, "Bogtab", "RegBruger"))
        return true;
    addColumnOf(conn, "Bogtab", "RegTid");
    addColumnOf(conn, "Bogtab", "RegBruger");
    return false;
}

} // namespace kolbrix::ledger
