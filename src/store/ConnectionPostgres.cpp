// The PostgreSQL side of Connection: opening a set on a server, its dialect, its errors and
// the set's advisory lock.
#include "store/Connection.h"

#include "core/MessageCatalog.h"
#include "store/ServerCaptions.h"
#include "store/StoreError.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>

#include <libpq-fe.h>

namespace kolbrix::store
{

namespace
{

QAtomicInt serverConnectionCounter;

// One number for the set's lock; advisory locks belong to the database they are taken in.
constexpr qint64 kSetLockKey = 0x4b6f6c62726978; // "Kolbrix"

PGconn* pgHandle(void* handle)
{
    return static_cast<PGconn*>(handle);
}

// The keys of a libpq description ("key=value key='quoted value' ..."); nothing when it
// cannot be read.
std::optional<QStringList> descriptionKeys(const QString& text)
{
    QStringList keys;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        while (i < n && text[i].isSpace())
            ++i;
        if (i >= n)
            break;
        const qsizetype start = i;
        while (i < n && text[i] != u'=' && !text[i].isSpace())
            ++i;
        const QString key = text.mid(start, i - start);
        while (i < n && text[i].isSpace())
            ++i;
        if (key.isEmpty() || i >= n || text[i] != u'=')
            return std::nullopt;
        ++i;
        while (i < n && text[i].isSpace())
            ++i;
        if (i < n && text[i] == u'\'') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == u'\\' && i + 1 < n) {
                    i += 2;
                    continue;
                }
                if (text[i] == u'\'') {
                    closed = true;
                    ++i;
                    break;
                }
                ++i;
            }
            if (!closed)
                return std::nullopt;
        } else {
            while (i < n && !text[i].isSpace())
                ++i;
        }
        keys << key.toLower();
    }
    if (keys.isEmpty())
        return std::nullopt;
    return keys;
}

} // namespace

namespace detail
{

bool postgresInTransaction(void* handle)
{
    const PGTransactionStatusType s = PQtransactionStatus(pgHandle(handle));
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

bool postgresConnectionLost(void* handle)
{
    return handle && PQstatus(pgHandle(handle)) == CONNECTION_BAD;
}

[[noreturn]] void failPostgres(const Connection& conn, void* handle, const QSqlError& err,
                               const QString& what)
{
    const QString detail = what + QStringLiteral(": ") + err.text();
    const QString server = conn.file();
    const QString state = err.nativeErrorCode();
    // A connection that is gone, or a server that is shutting down or not yet up: the set
    // cannot be reached, and the transaction on the server was rolled back with it.
    if (postgresConnectionLost(handle) || state.startsWith(QLatin1String("08")) ||
        state == QLatin1String("57P01") || state == QLatin1String("57P02") ||
        state == QLatin1String("57P03"))
        throw StoreError(ErrorKind::Busy, caption::server::Unreachable, {server}, detail);
    // Another workstation held what we needed (a lock, a row) longer than we could wait.
    if (state == QLatin1String("40001") || state == QLatin1String("40P01") ||
        state == QLatin1String("55P03") || state == QLatin1String("57014"))
        throw StoreError(ErrorKind::Busy, msg::SetBusy, {server}, detail);
    if (state == QLatin1String("53100"))
        throw StoreError(ErrorKind::DiskFull, msg::DiskFull, {server}, detail);
    if (state == QLatin1String("25006") || state == QLatin1String("42501"))
        throw StoreError(ErrorKind::ReadOnly, msg::SetReadOnly, {server}, detail);
    if (state == QLatin1String("XX001") || state == QLatin1String("XX002"))
        throw StoreError(ErrorKind::Damaged, msg::DatabaseDamaged, {server}, detail);
    throw StoreError(msg::DatabaseError, {server, err.text()}, detail);
}

} // namespace detail

std::optional<StoreError> Connection::refuseServer(const QString& server)
{
    const std::optional<QStringList> keys = descriptionKeys(server);
    if (!keys)
        return StoreError(caption::server::BadDescription, {server});
    // Passwords belong in ~/.pgpass or the environment, never in the installation's files.
    if (keys->contains(QLatin1String("password")))
        return StoreError(caption::server::PasswordInDescription);
    return std::nullopt;
}

std::unique_ptr<Connection> Connection::openPostgres(const QString& server)
{
    if (std::optional<StoreError> refused = refuseServer(server))
        throw *refused;
    const QString name = QStringLiteral("kolbrix-server-") +
                         QString::number(serverConnectionCounter.fetchAndAddRelaxed(1));
    std::unique_ptr<Connection> conn(new Connection(name, server, Engine::PostgreSQL));
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        QString options = server;
        // The driver joins its options with ';'; a description has none.
        if (!descriptionKeys(server)->contains(QLatin1String("connect_timeout")))
            options += QStringLiteral(" connect_timeout=10");
        d.setConnectOptions(options);
        if (!d.open())
            throw StoreError(ErrorKind::Busy, caption::server::Unreachable, {server},
                             d.lastError().text());
    }
    conn->configurePostgres();
    return conn;
}

void Connection::configurePostgres()
{
    QSqlDatabase d = db();
    const QVariant handle = d.driver()->handle();
    // The driver names the type by libpq's struct (pg_conn*).
    if (handle.isValid() &&
        (qstrcmp(handle.typeName(), "pg_conn*") == 0 || qstrcmp(handle.typeName(), "PGconn*") == 0))
        handle_ = *static_cast<PGconn* const*>(handle.constData());
    QSqlQuery q(d);
    for (const QString& setting : {
             QStringLiteral("SET client_encoding = 'UTF8'"),
             // Dates and numbers as text never depend on the server's locale.
             QStringLiteral("SET DateStyle = 'ISO, YMD'"),
             QStringLiteral("SET extra_float_digits = 3"),
             // A row another workstation keeps locked is waited for, within a bound.
             QStringLiteral("SET lock_timeout = '15s'"),
             // Notices ("does not exist, skipping") are no business of the user's.
             QStringLiteral("SET client_min_messages = warning"),
         }) {
        if (!q.exec(setting))
            detail::failPostgres(*this, handle_, q.lastError(), setting);
    }
}

QString Connection::dialect(const QString& sql) const
{
    if (engine_ != Engine::PostgreSQL)
        return sql;
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'') { // a literal is copied as it is, doubled quotes included
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == u'\'') {
                    if (j + 1 < n && sql[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += QStringView(sql).mid(i, qMin(j, n - 1) - i + 1);
            i = j;
        } else if (c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == u'"') {
                    if (j + 1 < n && sql[j + 1] == u'"') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += QStringView(sql).mid(i, qMin(j, n - 1) - i + 1).toString().toLower();
            i = j;
        } else {
            out += c;
        }
    }
    return out;
}

bool Connection::tryLockSet(bool exclusive)
{
    if (engine_ != Engine::PostgreSQL)
        return true;
    const int wanted = exclusive ? 2 : 1;
    if (setLock_ == wanted)
        return true;
    unlockSet();
    const QString fn = exclusive ? QStringLiteral("pg_try_advisory_lock")
                                 : QStringLiteral("pg_try_advisory_lock_shared");
    const bool got = Sql(*this, QStringLiteral("SELECT ") + fn + QStringLiteral("(:key)"))
                         .bind(QStringLiteral(":key"), kSetLockKey)
                         .scalar()
                         .toBool();
    if (got)
        setLock_ = wanted;
    return got;
}

void Connection::unlockSet()
{
    if (setLock_ == 0)
        return;
    const QString fn = setLock_ == 2 ? QStringLiteral("pg_advisory_unlock")
                                     : QStringLiteral("pg_advisory_unlock_shared");
    setLock_ = 0;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT ") + fn + QStringLiteral("(:key)"));
    q.bindValue(QStringLiteral(":key"), kSetLockKey);
    q.exec(); // a connection that is gone has let go of it already
}

} // namespace kolbrix::store

namespace kolbrix::store
{

void Connection::prepareServerDatabase()
{
    if (engine_ != Engine::PostgreSQL)
        return;
    // Written as they stand: the names in them are the server's own, not the set's.
    const QStringList statements{
        // Danish order by ICU, known to the set's statements by the same name as on SQLite.
        QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_collation WHERE collname = "
                       "'danish' AND collnamespace = current_schema()::regnamespace) THEN "
                       "CREATE COLLATION danish FROM \"da-DK-x-icu\"; END IF; END $$"),
        // A text read as a whole number as SQLite's CAST does: its leading digits, else 0.
        QStringLiteral("CREATE OR REPLACE FUNCTION kolbrix_integer(t text) RETURNS bigint "
                       "LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN t IS NULL THEN NULL ELSE "
                       "COALESCE(CAST(substring(t from '^\\s*([-+]?[0-9]{1,18})') AS bigint), 0) "
                       "END $$"),
        // SQLite's total(): the sum as a float, 0 over no rows.
        QStringLiteral("CREATE OR REPLACE AGGREGATE total(double precision) (SFUNC = float8pl, "
                       "STYPE = double precision, INITCOND = '0')"),
    };
    QSqlQuery q(db());
    for (const QString& statement : statements)
        if (!q.exec(statement))
            detail::failPostgres(*this, handle_, q.lastError(), statement);
}

QString Connection::textToInteger(const QString& expression) const
{
    if (engine_ == Engine::PostgreSQL)
        return QStringLiteral("kolbrix_integer(") + expression + u')';
    return QStringLiteral("CAST(") + expression + QStringLiteral(" AS INTEGER)");
}

QString Connection::nullsFirst(const QString& orderList) const
{
    if (engine_ != Engine::PostgreSQL)
        return orderList;
    QStringList terms = orderList.split(u',');
    for (QString& t : terms)
        t = t.trimmed() + QStringLiteral(" NULLS FIRST");
    return terms.join(QStringLiteral(", "));
}

QString Connection::dataFolder() const
{
    if (!dataFolder_.isEmpty() || engine_ == Engine::PostgreSQL)
        return dataFolder_;
    return file_.isEmpty() ? QString() : QFileInfo(file_).absolutePath();
}

QString Connection::lockRow() const
{
    return engine_ == Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

} // namespace kolbrix::store
