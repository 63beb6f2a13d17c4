#include "store/SetDatabase.h"

#include "core/MessageCatalog.h"
#include "store/Paths.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kolbrix::store::setdb
{

QString databaseFile(const QString& folder)
{
    return Paths::child(folder, QString::fromLatin1(kSetDatabase));
}

FolderState probe(const QString& folder, QString* detail)
{
    const QString file = databaseFile(folder);
    if (!QFileInfo(file).isFile())
        return FolderState::Missing;
    try {
        auto conn = Connection::openSqlite(file, Connection::Mode::ReadOnly);
        for (const char* t : {"Bogtab", "Kartotek", "Finans"})
            if (!conn->tableExists(QString::fromLatin1(t)))
                return FolderState::NotASet;
        return FolderState::Set;
    } catch (const StoreError& e) {
        if (detail)
            *detail = e.detail();
        return e.message().dk == msg::NotADatabase.dk ? FolderState::NotADatabase
                                                      : FolderState::Unreadable;
    }
}

std::unique_ptr<Connection> open(const QString& folder)
{
    QString detail;
    switch (probe(folder, &detail)) {
    case FolderState::Set:
        break;
    case FolderState::NotADatabase:
        throw StoreError(msg::NotADatabase, {databaseFile(folder)}, detail);
    case FolderState::Unreadable:
        break; // opening below names the reason
    default:
        throw StoreError(msg::NotASet, {folder});
    }
    // The journal lives beside the database, so a folder we cannot write is no place to work.
    if (!QFileInfo(folder).isWritable() || !QFileInfo(databaseFile(folder)).isWritable())
        throw StoreError(msg::FolderNotWritable, {folder});
    return Connection::openSqlite(databaseFile(folder), Connection::Mode::OpenExisting);
}

void create(const QString& folder, const std::function<void(Connection&)>& seed, bool upgraded)
{
    if (!QDir().mkpath(folder))
        throw StoreError(msg::CannotCreateFolder, {folder});
    if (!QFileInfo(folder).isWritable())
        throw StoreError(msg::FolderNotWritable, {folder});
    const QString target = databaseFile(folder);
    const QString part = target + QStringLiteral(".part");
    for (const QString& f : {part, part + QStringLiteral("-wal"), part + QStringLiteral("-shm"),
                             part + QStringLiteral("-journal")})
        QFile::remove(f);
    try {
        {
            auto conn = Connection::openSqlite(part, Connection::Mode::Create);
            Transaction tx(*conn);
            for (const TableDef& def : setTables())
                conn->createTable(def, upgraded);
            if (seed)
                seed(*conn);
            tx.commit();
        }
        if (QFileInfo::exists(target))
            throw StoreError(msg::CannotOpenDatabase, {target, QStringLiteral("findes allerede")});
        if (!QFile::rename(part, target))
            throw StoreError(msg::FolderNotWritable, {folder});
    } catch (...) {
        for (const QString& f : {part, part + QStringLiteral("-wal"), part + QStringLiteral("-shm"),
                                 part + QStringLiteral("-journal")})
            QFile::remove(f);
        throw;
    }
}

void ensureTables(Connection& conn)
{
    for (const TableDef& def : setTables()) {
        const QString name = QString::fromUtf8(def.name);
        // A missing counter table is restored from its copy, never made empty here.
        if (name == QLatin1String(kCounterTable))
            continue;
        if (!conn.tableExists(name))
            conn.createTable(def, true);
        else
            conn.createIndexes(def); // indexes added since the folder was made
    }
}

} // namespace kolbrix::store::setdb
