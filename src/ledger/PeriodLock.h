#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::ledger
{

// "Bogført til og med": the last day of the closed period of the set; nothing when no period
// is closed. Posting, editing, importing and paying with a date up to it are refused.
std::optional<QDate> lockedUntil(store::Connection& conn);
// Closes the books up to and including `until`, in one transaction. A closed period is never
// opened again: an earlier date than the one set is refused (StoreError).
void lockUntil(store::Connection& conn, const QDate& until);
// Throws StoreError naming both dates when `date` lies in the closed period. For use inside
// the write transaction, so the check and the write see the same lock.
void checkOpenPeriod(store::Connection& conn, const QDate& date);
// The same against a lock date already read.
void checkOpenPeriod(const std::optional<QDate>& until, const QDate& date);

// The audit columns of a posting row: the user who registered it (the operating-system user,
// unless the program was told another name, such as the start code's) and the time in UTC.
QString registrationUser();
void setRegistrationUser(const QString& name);
QString registrationStamp(const QDateTime& utc = QDateTime::currentDateTimeUtc());
// Adds the audit columns to a journal made before them. True when they were there already
// (so they stay there whatever becomes of the caller's transaction).
bool ensureAuditColumns(store::Connection& conn);

// For a writer that asks once per transaction: whether the lock's column is there (once
// there it stays), and the lock read without looking for the column.
bool hasLockColumn(store::Connection& conn);
std::optional<QDate> storedLock(store::Connection& conn);

} // namespace kolbrix::ledger
