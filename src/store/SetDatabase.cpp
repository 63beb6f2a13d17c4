/*
 * Finds, opens and makes a set's database, which is either a SQLite file in the folder or a
 * PostgreSQL database named by the folder's server file. probe() decides what a folder holds by
 * looking for the register, the chart and the journal tables. open() builds on probe(), picks the
 * engine from serverOf() and runs checkColumns() on every connection it returns. create() builds a
 * new file under a .part name, settles it into the file and renames it into place, while
 * createOnServer() fills an empty server database inside one transaction. missingTables(),
 * makeTables() and completeIndexes() bring an existing set up to the current table list.
 */
#include "store/SetDatabase.h"

#include "core/MessageCatalog.h"
#include "store/FolderSwap.h"
#include "store/JournalLog.h"
#include "store/Paths.h"
#include "store/Schema.h"
#include "store/SearchIndex.h"
#include "store/ServerCaptions.h"
#include "store/SetLock.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace kolbrix::store::setdb
{

QString databaseFile(const QString& folder)
{
    // Only builds the path; whether the file exists is for the caller to check.
    return Paths::child(folder, QString::fromLatin1(kSetDatabase));
}

QString serverOf(const QString& folder)
{
    const QString file = Paths::child(folder, QString::fromLatin1(kServerFile));
    // A folder without the server file is a file-based set, which the empty result tells the
    // caller.
    if (!QFileInfo(file).isFile())
        return {};
    // Only the first line of the file counts, with surrounding whitespace removed, so a trailing
    // space or newline does not change the description.
    return settings::readLine(file).trimmed();
}

void pointAtServer(const QString& folder, const QString& server)
{
    // The description is checked before anything is written, so a refused one leaves the folder
    // untouched.
    if (std::optional<StoreError> refused = Connection::refuseServer(server))
        throw *refused;
    const QString file = Paths::child(folder, QString::fromLatin1(kServerFile));
    if (!settings::writeLine(file, server))
        throw StoreError(msg::FolderNotWritable, {folder});
    // Needed because writeLine only makes a new file owner-only, while an existing server file
    // would keep its rights.
    makePrivateFile(file);
}

bool holdsSet(Connection& conn)
{
    // All three tables must be present; any one of them missing makes the database not a set.
    for (const char* t : {"Bogtab", "Kartotek", "Finans"})
        if (!conn.tableExists(QString::fromLatin1(t)))
            return false;
    return true;
}

namespace
{

std::unique_ptr<Connection> openOnServer(const QString& folder, const QString& server,
                                         Access access)
{
    auto conn = Connection::openPostgres(server);
    conn->setDataFolder(folder);
    // Checked before the lock is tried, so a database without a set is refused without touching
    // the set's lock.
    if (!holdsSet(*conn))
        throw StoreError(ErrorKind::NotASet, caption::server::HoldsNoSet, {server});
    checkColumns(*conn, folder);
    // Every workstation holds the set's lock shared; a tool that replaces the set needs it
    // alone.
    if (access == Access::ReadWrite && !conn->tryLockSet(false))
        throw StoreError(ErrorKind::Busy, msg::SetLockedByTool, {folder});
    return conn;
}

} // namespace

FolderState probe(const QString& folder, QString* detail)
{
    // A server file in the folder takes precedence, so the folder's database file is then never
    // looked at.
    if (const QString server = serverOf(folder); !server.isEmpty()) {
        try {
            // Any error from connecting or reading the server comes back as Unreadable with its
            // detail, never as Missing or NotADatabase.
            auto conn = Connection::openPostgres(server);
            return holdsSet(*conn) ? FolderState::Set : FolderState::NotASet;
        } catch (const StoreError& e) {
            if (detail)
                *detail = e.detail();
            return FolderState::Unreadable;
        }
    }
    const QString file = databaseFile(folder);
    if (!QFileInfo(file).isFile())
        return FolderState::Missing;
    try {
        // Opened read-only, because probing only looks for the three tables.
        auto conn = Connection::openSqlite(file, Connection::Mode::ReadOnly);
        for (const char* t : {"Bogtab", "Kartotek", "Finans"})
            if (!conn->tableExists(QString::fromLatin1(t)))
                return FolderState::NotASet;
        return FolderState::Set;
    } catch (const StoreError& e) {
        if (detail)
            *detail = e.detail();
        // Only an engine report that the file is no database gives NotADatabase; failures from
        // locks, permissions and the rest give Unreadable.
        return e.kind() == ErrorKind::NotADatabase ? FolderState::NotADatabase
                                                   : FolderState::Unreadable;
    }
}

std::unique_ptr<Connection> open(const QString& folder, Access access)
{
    QString detail;
    // probe() runs first, so a folder that is missing or not a set gets a clear error before any
    // open is tried. For example, a text file in the database's place throws NotADatabase naming
    // that file.
    switch (probe(folder, &detail)) {
    case FolderState::Set:
        break;
    case FolderState::NotADatabase:
        throw StoreError(ErrorKind::NotADatabase, msg::NotADatabase, {databaseFile(folder)},
                         detail);
    case FolderState::Unreadable:
        break; // opening below names the reason
    default:
        throw StoreError(ErrorKind::NotASet, msg::NotASet, {folder});
    }
    // serverOf() is read again here, because probe() read it but does not return it.
    if (const QString server = serverOf(folder); !server.isEmpty())
        return openOnServer(folder, server, access);
    // Read-only opens skip the writability checks below, since they never write the journal.
    if (access == Access::ReadOnly) {
        auto conn = Connection::openSqlite(databaseFile(folder), Connection::Mode::ReadOnly);
        checkColumns(*conn, folder);
        return conn;
    }
    // The journal lives beside the database, so a folder we cannot write is no place to work.
    if (!QFileInfo(folder).isWritable() || !QFileInfo(databaseFile(folder)).isWritable())
        throw StoreError(ErrorKind::ReadOnly, msg::FolderNotWritable, {folder});
    // OpenExisting: a set database is only opened here; create() is the way to make one.
    auto conn = Connection::openSqlite(databaseFile(folder), Connection::Mode::OpenExisting);
    checkColumns(*conn, folder);
    return conn;
}

std::unique_ptr<Connection> openLocked(const QString& folder)
{
    // A server set uses no lock file: open() with its default ReadWrite access takes the server's
    // shared lock instead.
    if (!serverOf(folder).isEmpty())
        return open(folder); // holds the server's lock
    // The folder's lock is taken before the database is opened, so no tool can take it alone
    // between the open and the hold.
    std::unique_ptr<SetLock> lock = SetLock::tryAcquire(folder, SetLock::Mode::Shared);
    if (!lock)
        throw StoreError(ErrorKind::Busy, msg::SetLockedByTool, {folder});
    auto conn = open(folder);
    // The connection owns the lock from here on, so the lock lasts as long as the connection.
    conn->holdLock(std::move(lock));
    return conn;
}

void checkColumns(Connection& conn, const QString& folder)
{
    // Table name to its column names, both lowered, because PostgreSQL reports unquoted names
    // folded to lower case while the set's definitions spell them mixed.
    QHash<QString, QSet<QString>> present;
    Sql q(conn, conn.engine() == Engine::PostgreSQL
                    ? QStringLiteral("SELECT table_name, column_name FROM "
                                     "information_schema.columns WHERE table_schema = "
                                     "current_schema()")
                    : QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m, "
                                     "pragma_table_info(m.name) AS p WHERE m.type = 'table'"));
    q.exec();
    while (q.next())
        present[q.value(0).toString().toLower()].insert(q.value(1).toString().toLower());
    for (const TableDef& def : setTables()) {
        const QString table = QString::fromUtf8(def.name);
        // Looked up lowered too, so the definition's Bogtab matches a server's bogtab.
        const auto it = present.constFind(table.toLower());
        if (it == present.constEnd())
            continue; // a missing table is told where it is needed
        for (const FieldDef& f : def.fields) {
            const QString column = QString::fromUtf8(f.name);
            // Columns with addedBy set are left to the upgrade steps, so an older folder that
            // lacks them still opens; any other column missing throws.
            if (!f.addedBy && !it->contains(column.toLower()))
                throw StoreError(ErrorKind::Missing, msg::ColumnMissing, {folder, table, column});
        }
    }
}

void checkIntegrity(Connection& conn)
{
    if (conn.engine() == Engine::PostgreSQL)
        return; // the server keeps its own checksums and says so on reading
    // quick_check(1) stops at the first problem found and returns "ok" when there is none; any
    // other text is the engine's description of the damage, passed on as the error's detail.
    const QString verdict = Sql(conn, QStringLiteral("PRAGMA quick_check(1)")).scalar().toString();
    if (verdict != QLatin1String("ok"))
        throw StoreError(ErrorKind::Damaged, msg::DatabaseDamaged, {conn.file()}, verdict);
}

void create(const QString& folder, const std::function<void(Connection&)>& seed, bool upgraded)
{
    // The folder is made if it is missing; a folder that cannot be made and one that cannot be
    // written give different errors.
    if (!makePrivatePath(folder))
        throw StoreError(msg::CannotCreateFolder, {folder});
    if (!QFileInfo(folder).isWritable())
        throw StoreError(msg::FolderNotWritable, {folder});
    const QString target = databaseFile(folder);
    // The database is built under a .part name beside its place, so the folder never shows a half
    // made set under the real name.
    const QString part = target + QStringLiteral(".part");
    // Leftovers of an earlier failed attempt, including SQLite's WAL, shared-memory and rollback
    // journal files, are removed so the new database starts from nothing.
    for (const QString& f : {part, part + QStringLiteral("-wal"), part + QStringLiteral("-shm"),
                             part + QStringLiteral("-journal")})
        QFile::remove(f);
    try {
        {
            auto conn = Connection::openSqlite(part, Connection::Mode::Create);
            // One transaction for the tables, the search index, the journal log and the seed, so a
            // failure in any of them rolls back all of them.
            Transaction tx(*conn);
            for (const TableDef& def : setTables())
                conn->createTable(def, upgraded);
            searchindex::ensure(*conn);
            journallog::ensure(*conn);
            if (seed)
                seed(*conn);
            tx.commit();
            // Everything into the database file itself before it is moved into place: a WAL
            // left behind would not follow the rename, and on a full disk this is where the
            // writing fails.
            conn->settleIntoFile();
        }
        // Once the connection is closed, no WAL or rollback journal may be left; one that remains
        // means the file alone does not hold everything, so it is not put in place.
        for (const QString& f : {part + QStringLiteral("-wal"), part + QStringLiteral("-journal")})
            if (QFileInfo::exists(f))
                throw StoreError(ErrorKind::DiskFull, msg::FolderNotWritable, {folder},
                                 f + QStringLiteral(" remained"));
        // A database already at the target is never replaced; the .part file is then removed by
        // the handler below.
        if (QFileInfo::exists(target))
            throw StoreError(msg::CannotOpenDatabase, {target, QStringLiteral("findes allerede")});
        makePrivateFile(part);
        // QFile::rename does not overwrite an existing file, so the check above and this rename
        // both keep an existing database.
        if (!QFile::rename(part, target))
            throw StoreError(msg::FolderNotWritable, {folder});
    } catch (...) {
        for (const QString& f : {part, part + QStringLiteral("-wal"), part + QStringLiteral("-shm"),
                                 part + QStringLiteral("-journal")})
            QFile::remove(f);
        throw;
    }
}

void createOnServer(const QString& server, const std::function<void(Connection&)>& seed,
                    bool upgraded)
{
    auto conn = Connection::openPostgres(server);
    // Never over anything: a database that holds a set is attached, not made again.
    if (conn->tableExists(QStringLiteral("Bogtab")) ||
        conn->tableExists(QStringLiteral("Kartotek")) ||
        conn->tableExists(QStringLiteral("Finans")))
        throw StoreError(ErrorKind::Other, caption::server::HoldsASet, {server});
    // The set's exclusive lock is taken before the transaction opens, so no workstation opens the
    // set while it is half made.
    if (!conn->tryLockSet(true))
        throw StoreError(ErrorKind::Busy, msg::SetBusy, {server});
    Transaction tx(*conn);
    // Done inside the transaction, together with the tables, the indexes and the seed.
    conn->prepareServerDatabase();
    for (const TableDef& def : setTables())
        conn->createTable(def, upgraded);
    searchindex::ensure(*conn);
    journallog::ensure(*conn);
    if (seed)
        seed(*conn);
    tx.commit();
}

QStringList missingTables(Connection& conn)
{
    QSet<QString> present;
    // Names are lowered so a server's lower-case names match the set's spelling.
    for (const QString& t : conn.db().tables(QSql::Tables))
        present.insert(t.toLower());
    // Tables marked madeWhenNeeded are never reported as missing either.
    QStringList missing;
    for (const TableDef& def : setTables()) {
        const QString name = QString::fromUtf8(def.name);
        // A missing counter table is restored from its copy, never made empty here.
        if (name != QLatin1String(kCounterTable) && !def.madeWhenNeeded &&
            !present.contains(name.toLower()))
            missing << name;
    }
    return missing;
}

void makeTables(Connection& conn, const QStringList& tables)
{
    Transaction tx(conn);
    for (const QString& name : tables)
        if (const TableDef* def = findSetTable(name); def && !conn.tableExists(name))
            conn.createTable(*def, true);
    tx.commit();
}

void completeIndexes(Connection& conn)
{
    // Only present tables get their indexes; a missing table is not made here.
    for (const TableDef& def : setTables())
        if (conn.tableExists(QString::fromUtf8(def.name)))
            conn.createIndexes(def);
    // The search index and the journal log are ensured on every call, after the tables' indexes.
    searchindex::ensure(conn);
    journallog::ensure(conn);
}

} // namespace kolbrix::store::setdb
