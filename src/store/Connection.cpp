#include "store/Connection.h"
#include "store/SetLock.h"

#include "core/MessageCatalog.h"
#include "store/Collation.h"
#include "store/ServerCaptions.h"
#include "store/StoreError.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>

#include <sqlite3.h>
#include <stdexcept>
#include <sys/vfs.h>

namespace kolbrix::store
{

namespace detail
{
bool postgresInTransaction(void* handle);
[[noreturn]] void failPostgres(const Connection& conn, void* handle, const QSqlError& err,
                               const QString& what);
} // namespace detail

namespace
{

QAtomicInt connectionCounter;

// A server set's write lock: one number the write transactions of every workstation take.
constexpr qint64 kWriteLockKey = 0x4b6f6c62726977; // "Kolbriw"

int danishCollate(void*, int lenA, const void* a, int lenB, const void* b)
{
    return compareDanish(QStringView(static_cast<const char16_t*>(a), lenA / 2),
                         QStringView(static_cast<const char16_t*>(b), lenB / 2));
}

// Free bytes on the file system holding the file, or -1 when unknown.
qint64 freeBytes(const QString& file)
{
    struct statfs st {
    };
    if (statfs(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &st) != 0)
        return -1;
    return qint64(st.f_bavail) * qint64(st.f_bsize);
}

[[noreturn]] void fail(const Connection& conn, const QSqlError& err, const QString& what)
{
    if (conn.engine() == Engine::PostgreSQL)
        detail::failPostgres(conn, conn.engineHandle(), err, what);
    const QString detail = what + QStringLiteral(": ") + err.text();
    const QString folder = QFileInfo(conn.file()).absolutePath();
    bool numeric = false;
    const int code = err.nativeErrorCode().toInt(&numeric) & 0xff;
    if (numeric) {
        switch (code) {
        case SQLITE_FULL:
            throw StoreError(ErrorKind::DiskFull, msg::DiskFull, {folder}, detail);
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            // Near a full disk the engine reports a write error rather than SQLITE_FULL.
            if (const qint64 free = freeBytes(conn.file()); free >= 0 && free < 1024 * 1024)
                throw StoreError(ErrorKind::DiskFull, msg::DiskFull, {folder}, detail);
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw StoreError(ErrorKind::Busy, msg::SetBusy, {folder}, detail);
        case SQLITE_READONLY:
            throw StoreError(ErrorKind::ReadOnly, msg::SetReadOnly, {folder}, detail);
        case SQLITE_CORRUPT:
            throw StoreError(ErrorKind::Damaged, msg::DatabaseDamaged, {conn.file()}, detail);
        case SQLITE_NOTADB:
            throw StoreError(ErrorKind::NotADatabase, msg::NotADatabase, {conn.file()}, detail);
        default:
            break;
        }
    }
    throw StoreError(msg::DatabaseError, {QFileInfo(conn.file()).fileName(), err.text()}, detail);
}

} // namespace

bool isNetworkFileSystem(const QString& path)
{
    // Folders named in KOLBRIX_NETWORK_FOLDERS (separated by ':') count as shared over a
    // network too: a FUSE or sshfs mount, say, which statfs cannot tell from a local disk.
    const QString clean = QDir::cleanPath(path);
    for (const QString& f :
         qEnvironmentVariable("KOLBRIX_NETWORK_FOLDERS").split(u':', Qt::SkipEmptyParts)) {
        const QString folder = QDir::cleanPath(f);
        if (clean == folder || clean.startsWith(folder + u'/'))
            return true;
    }
    struct statfs st {
    };
    if (statfs(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    switch (static_cast<unsigned long>(st.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
        return true;
    default:
        return false;
    }
}

Connection::Connection(QString name, QString file, Engine engine)
    : name_(std::move(name)), file_(std::move(file)), engine_(engine)
{
}

Connection::~Connection()
{
    kept_.clear(); // every statement goes before the database closes
    {
        QSqlDatabase d = db();
        if (d.isOpen()) {
            while (depth_ > 0)
                rollback();
            // Let go of the server set's lock in so many words: the server ends the session
            // only some time after the connection closes, and another workstation or a tool
            // asking at once would still find it held.
            unlockSet();
            // Keeps the planner's statistics fresh as the journal grows, within a bound.
            if (engine_ == Engine::SQLite) {
                QSqlQuery q(d);
                q.exec(QStringLiteral("PRAGMA analysis_limit=1000"));
                q.exec(QStringLiteral("PRAGMA optimize"));
            }
            d.close();
        }
    }
    QSqlDatabase::removeDatabase(name_);
}

std::unique_ptr<Connection> Connection::openSqlite(const QString& file, Mode mode)
{
    const QFileInfo info(file);
    if (mode != Mode::Create && !info.exists())
        throw StoreError(msg::CannotOpenDatabase, {file, QStringLiteral("findes ikke")},
                         file + QStringLiteral(" does not exist"));

    const QString name =
        QStringLiteral("kolbrix-") + QString::number(connectionCounter.fetchAndAddRelaxed(1));
    std::unique_ptr<Connection> conn(new Connection(name, info.absoluteFilePath(), Engine::SQLite));
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(info.absoluteFilePath());
        if (mode == Mode::OpenExisting) {
            d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_NOCREATE"));
        } else if (mode == Mode::ReadOnly) {
            d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            // On read-only media the engine cannot make the side files it reads a WAL
            // database with; nobody can write there, so the file is read as it stands.
            if (!QFileInfo(info.absolutePath()).isWritable()) {
                QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
                url.setQuery(QStringLiteral("immutable=1"));
                d.setDatabaseName(url.toString(QUrl::FullyEncoded));
                d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
            }
        }
        if (!d.open())
            throw StoreError(msg::CannotOpenDatabase, {file, d.lastError().text()},
                             d.lastError().text());
    }
    conn->network_ = isNetworkFileSystem(info.absolutePath());
    conn->configureSqlite(mode == Mode::ReadOnly);
    return conn;
}

void Connection::configureSqlite(bool readOnly)
{
    QSqlDatabase d = db();
    QVariant handle = d.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
        handle_ = h;
        sqlite3_create_collation_v2(h, kDanishCollation, SQLITE_UTF16, nullptr, danishCollate,
                                    nullptr);
        sqlite3_busy_timeout(h, 15000);
        // A double-quoted name that is no column must be an error, never read as the text
        // of its own name.
        sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    }
    QSqlQuery q(d);
    // Reading the schema is the first thing that notices a file that is no database.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QSqlError err = q.lastError();
        if (err.nativeErrorCode() == QLatin1String("26") || err.text().contains(u"not a database"))
            throw StoreError(ErrorKind::NotADatabase, msg::NotADatabase, {file_}, err.text());
        fail(*this, err, QStringLiteral("open"));
    }
    if (readOnly)
        return;
    // WAL needs shared memory, which a network file system cannot give between machines.
    const QString journal = network_ ? QStringLiteral("DELETE") : QStringLiteral("WAL");
    // Books must survive a power loss: in WAL mode only FULL syncs each commit.
    const QString sync = QStringLiteral("FULL");
    for (const QString& pragma :
         {QStringLiteral("PRAGMA journal_mode=") + journal,
          QStringLiteral("PRAGMA synchronous=") + sync, QStringLiteral("PRAGMA foreign_keys=ON"),
          // A journal of a million rows works in a cache of this size.
          QStringLiteral("PRAGMA cache_size=-32768"), QStringLiteral("PRAGMA temp_store=MEMORY")}) {
        if (!q.exec(pragma))
            throw StoreError(msg::CannotOpenDatabase, {file_, q.lastError().text()},
                             q.lastError().text());
    }
}

QString Connection::quote(const QString& identifier)
{
    QString q = identifier;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString Connection::columnType(FieldType type) const
{
    const bool pg = engine_ == Engine::PostgreSQL;
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Date:
    case FieldType::Time:
        return QStringLiteral("TEXT");
    case FieldType::Float:
    case FieldType::Money:
        return pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
    case FieldType::Integer:
        // SQLite's integers hold 64 bits; a server's INTEGER 32, too few for the account
        // ranges bound against them.
        return pg ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
    case FieldType::Boolean:
        return pg ? QStringLiteral("SMALLINT") : QStringLiteral("INTEGER");
    case FieldType::AutoInc:
        return pg ? QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                  : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldType::Binary:
        return pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    }
    return QStringLiteral("TEXT");
}

QString Connection::danishOrder(const QString& column) const
{
    return quote(column) + QStringLiteral(" COLLATE ") + QString::fromLatin1(kDanishCollation);
}

QString Connection::indexHint(const QString& table, const QString& index) const
{
    if (engine_ != Engine::SQLite)
        return {};
    return QStringLiteral(" INDEXED BY ") + quote(table + u'_' + index);
}

bool Connection::tableExists(const QString& table) const
{
    // Inside a write action a table list that cannot be read stops the action: taken as "no
    // such table", a step of it would be passed over and the rest committed.
    if (engine_ == Engine::PostgreSQL) {
        Sql q(const_cast<Connection&>(*this),
              QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = "
                             "current_schema() AND lower(table_name) = lower(:name)"));
        q.bind(QStringLiteral(":name"), table).exec();
        return q.next();
    }
    if (engine_ == Engine::SQLite && depth_ > 0) {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = "
                                 ":name COLLATE NOCASE"));
        q.bindValue(QStringLiteral(":name"), table);
        if (!q.exec())
            fail(*this, q.lastError(), QStringLiteral("table list"));
        return q.next();
    }
    const QStringList tables = db().tables(QSql::Tables);
    for (const QString& t : tables)
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QSqlRecord Connection::record(const QString& table) const
{
    return db().record(engine_ == Engine::PostgreSQL ? table.toLower() : table);
}

bool Connection::columnExists(const QString& table, const QString& column) const
{
    if (engine_ == Engine::PostgreSQL) {
        Sql q(const_cast<Connection&>(*this),
              QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = "
                             "current_schema() AND lower(table_name) = lower(:t) AND "
                             "lower(column_name) = lower(:c)"));
        q.bind(QStringLiteral(":t"), table).bind(QStringLiteral(":c"), column).exec();
        return q.next();
    }
    // A failed look is an error, never a "no".
    return Sql(const_cast<Connection&>(*this),
               QStringLiteral("SELECT count(*) FROM pragma_table_info(:t) WHERE lower(name) = "
                              "lower(:c)"))
               .bind(QStringLiteral(":t"), table)
               .bind(QStringLiteral(":c"), column)
               .scalar()
               .toInt() > 0;
}

void Connection::createTable(const TableDef& def, bool withUpgradedColumns)
{
    QStringList cols;
    for (const FieldDef& f : def.fields) {
        if (!withUpgradedColumns && f.addedBy)
            continue;
        cols << quote(QString::fromUtf8(f.name)) + u' ' + columnType(f.type);
    }
    // SQLite numbers every row in the order it was inserted, and statements read that number
    // ("ORDER BY rowid" for a table's first row); a server table gets the same column.
    if (engine_ == Engine::PostgreSQL)
        cols << QStringLiteral("rowid BIGINT GENERATED ALWAYS AS IDENTITY");
    Sql(*this, QStringLiteral("CREATE TABLE ") + quote(QString::fromUtf8(def.name)) +
                   QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QStringLiteral(")"))
        .exec();
    createIndexes(def);
}

void Connection::createIndexes(const TableDef& def)
{
    const QString table = QString::fromUtf8(def.name);
    for (const IndexDef& ix : def.indexes) {
        QStringList cols;
        bool complete = true;
        for (const char* c : ix.columns) {
            const FieldDef* f = def.field(QString::fromUtf8(c));
            if (!f || !columnExists(table, QString::fromUtf8(c))) {
                complete = false;
                break;
            }
            const bool text = f->type == FieldType::Text || f->type == FieldType::Memo;
            cols << (ix.caseInsensitive && text ? danishOrder(QString::fromUtf8(c))
                                                : quote(QString::fromUtf8(c)));
        }
        if (!complete)
            continue;
        // Index names are global in the database, so they carry their table's name.
        const QString name = quote(table + u'_' + QString::fromUtf8(ix.name));
        QString sql = QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                          .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), name,
                               quote(table), cols.join(QStringLiteral(", ")));
        if (ix.where)
            sql += QStringLiteral(" WHERE ") + QString::fromUtf8(ix.where);
        Sql(*this, sql).exec();
    }
}

bool Connection::addColumn(const TableDef& def, const FieldDef& field)
{
    const QString table = QString::fromUtf8(def.name);
    const QString column = QString::fromUtf8(field.name);
    if (columnExists(table, column))
        return false;
    Sql(*this, QStringLiteral("ALTER TABLE ") + quote(table) + QStringLiteral(" ADD COLUMN ") +
                   quote(column) + u' ' + columnType(field.type))
        .exec();
    return true;
}

void Connection::dropTable(const QString& table)
{
    Sql(*this, QStringLiteral("DROP TABLE IF EXISTS ") + quote(table)).exec();
}

void Connection::settleIntoFile()
{
    if (engine_ != Engine::SQLite)
        return;
    int busy = 0;
    {
        Sql cp(*this, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        cp.exec();
        busy = cp.next() ? cp.value(0).toInt() : 0;
        cp.query().finish(); // a statement left open keeps a read transaction
    }
    if (busy != 0)
        throw StoreError(ErrorKind::Busy, msg::SetBusy, {QFileInfo(file_).absolutePath()},
                         QStringLiteral("checkpoint not complete"));
    QString mode;
    {
        Sql jm(*this, QStringLiteral("PRAGMA journal_mode=DELETE"));
        mode = jm.scalar().toString();
        jm.query().finish();
    }
    if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        throw StoreError(msg::DatabaseError, {QFileInfo(file_).fileName(), mode},
                         QStringLiteral("journal mode stayed ") + mode);
}

void Connection::copyTo(const QString& targetFile)
{
    if (engine_ == Engine::PostgreSQL)
        throw StoreError(caption::server::NotThere, {file_},
                         QStringLiteral("no file copy of a database on a server"));
    Sql(*this, QStringLiteral("VACUUM INTO :target"))
        .bind(QStringLiteral(":target"), targetFile)
        .exec();
}

bool Connection::engineInTransaction() const
{
    if (engine_ == Engine::PostgreSQL)
        return handle_ ? detail::postgresInTransaction(handle_) : depth_ > 0;
    if (handle_)
        return sqlite3_get_autocommit(static_cast<sqlite3*>(handle_)) == 0;
    return depth_ > 0;
}

void Connection::begin()
{
    if (depth_ == 0 && engine_ == Engine::PostgreSQL) {
        // One writer at a time, as SQLite's write lock makes it: what a write action checks
        // stays so until its commit (a number drawn, a line not yet posted). Let go at the
        // transaction's end; waited for within the connection's lock timeout.
        Sql(*this, QStringLiteral("BEGIN")).exec();
        ++depth_;
        try {
            Sql(*this, QStringLiteral("SELECT pg_advisory_xact_lock(:key)"))
                .bind(QStringLiteral(":key"), kWriteLockKey)
                .exec();
        } catch (...) {
            abandon();
            throw;
        }
        return;
    }
    if (depth_ == 0)
        Sql(*this,
            engine_ == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"))
            .exec();
    else
        Sql(*this, QStringLiteral("SAVEPOINT sp") + QString::number(depth_)).exec();
    ++depth_;
}

void Connection::beginRead()
{
    if (depth_ > 0) {
        begin(); // inside a transaction the view is that transaction's
        return;
    }
    Sql(*this, engine_ == Engine::SQLite
                   ? QStringLiteral("BEGIN DEFERRED")
                   : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"))
        .exec();
    ++depth_;
}

void Connection::commit()
{
    if (depth_ <= 0)
        throw std::logic_error("commit without a transaction");
    QSqlQuery q(db());
    if (depth_ > 1) {
        // A savepoint that cannot be released stays open; the caller's guard rolls it back.
        if (!q.exec(QStringLiteral("RELEASE SAVEPOINT sp") + QString::number(depth_ - 1)))
            fail(*this, q.lastError(), QStringLiteral("RELEASE SAVEPOINT"));
        --depth_;
        return;
    }
    if (q.exec(QStringLiteral("COMMIT"))) {
        depth_ = 0;
        return;
    }
    // A COMMIT that fails (full disk, I/O error, a lock held on a share) may leave the
    // transaction open or may have rolled it back. Either way nothing of it is kept, the
    // lock is given up, and the connection is ready for the next action.
    const QSqlError err = q.lastError();
    abandon();
    fail(*this, err, QStringLiteral("COMMIT"));
}

void Connection::rollback()
{
    if (depth_ <= 0)
        return; // already abandoned after a failed COMMIT or a lost transaction
    QSqlQuery q(db());
    if (depth_ == 1 || !engineInTransaction()) {
        abandon();
        return;
    }
    --depth_;
    if (!q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp") + QString::number(depth_)) ||
        !q.exec(QStringLiteral("RELEASE SAVEPOINT sp") + QString::number(depth_)))
        abandon();
}

void Connection::abandon()
{
    if (engineInTransaction()) {
        QSqlQuery q(db());
        q.exec(QStringLiteral("ROLLBACK"));
    }
    depth_ = 0;
}

Sql& Connection::kept(const QString& text)
{
    auto it = kept_.find(text);
    if (it == kept_.end())
        it = kept_.emplace(text, std::make_unique<Sql>(*this, text)).first;
    return *it->second;
}

bool Connection::isUniqueViolation(const QSqlError& error) const
{
    // SQLite: SQLITE_CONSTRAINT_UNIQUE (2067) or the primary key (1555); PostgreSQL: 23505.
    const QString code = error.nativeErrorCode();
    return code == QStringLiteral("2067") || code == QStringLiteral("1555") ||
           code == QStringLiteral("23505") ||
           error.text().contains(QStringLiteral("UNIQUE constraint failed"));
}

Sql::Sql(Connection& conn, const QString& text) : conn_(conn), q_(conn.db()), text_(text)
{
    q_.setForwardOnly(true);
    if (conn.engine() == Engine::PostgreSQL) {
        static const QRegularExpression preparable(
            QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH|VALUES)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        if (!preparable.match(text).hasMatch()) {
            direct_ = conn.dialect(text);
            return;
        }
    }
    if (!q_.prepare(conn.dialect(text)))
        fail(conn_, q_.lastError(), text);
}

Sql& Sql::bind(const QString& name, const QVariant& value)
{
    if (!direct_.isEmpty())
        throw std::logic_error("values bound to a statement the server cannot prepare");
    // The server's yes/no columns are numbers, as SQLite's are.
    if (conn_.engine() == Engine::PostgreSQL && value.typeId() == QMetaType::Bool) {
        q_.bindValue(name, int(value.toBool()));
        return *this;
    }
    q_.bindValue(name, value);
    return *this;
}

Sql& Sql::exec()
{
    run(false);
    return *this;
}

bool Sql::execUnlessDuplicate()
{
    return run(true);
}

bool Sql::run(bool duplicateIsAnAnswer)
{
    // The engine may roll a transaction back by itself (I/O error, full disk). What follows
    // must not then be written outside it, row by row.
    if (conn_.depth() > 0 && !conn_.engineInTransaction()) {
        conn_.abandon();
        if (conn_.engine() == Engine::PostgreSQL)
            fail(conn_, q_.lastError(), text_ + QStringLiteral(": the transaction was lost"));
        throw StoreError(msg::DatabaseError,
                         {QFileInfo(conn_.file()).fileName(), QStringLiteral("transaction lost")},
                         text_ + QStringLiteral(": the transaction was rolled back by the engine"));
    }
    if (!direct_.isEmpty() ? !q_.exec(direct_) : !q_.exec()) {
        const QSqlError err = q_.lastError();
        if (conn_.depth() > 0 && !conn_.engineInTransaction())
            conn_.abandon();
        else if (duplicateIsAnAnswer && conn_.isUniqueViolation(err))
            return false;
        fail(conn_, err, text_);
    }
    return true;
}

QVariant Sql::scalar()
{
    exec();
    return q_.next() ? q_.value(0) : QVariant();
}

qint64 Sql::insertReturningId()
{
    exec();
    bool ok = false;
    const qint64 id = q_.next() ? q_.value(0).toLongLong(&ok) : 0;
    // SQLite ends an INSERT … RETURNING only when it is stepped to its end or reset.
    q_.finish();
    if (!ok)
        throw StoreError(msg::DatabaseError,
                         {QFileInfo(conn_.file()).fileName(), QStringLiteral("no row key")},
                         text_ + QStringLiteral(": the insert gave no key back"));
    return id;
}

} // namespace kolbrix::store

namespace kolbrix::store
{

void Connection::holdLock(std::unique_ptr<SetLock> lock)
{
    lock_ = std::move(lock);
}

} // namespace kolbrix::store
