#include "store/SetCopy.h"

#include "core/MessageCatalog.h"
#include "store/Connection.h"
#include "store/FolderSwap.h"
#include "store/JournalLog.h"
#include "store/Schema.h"
#include "store/SearchIndex.h"
#include "store/ServerCaptions.h"
#include "store/SetDatabase.h"
#include "store/StoreError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>

#include <sqlite3.h>

namespace kolbrix::store::setcopy
{

namespace
{

std::function<void(const QString&, Connection&)>& hook()
{
    static std::function<void(const QString&, Connection&)> h;
    return h;
}

// The counters' safety copy has the counters' layout without their indexes.
TableDef counterCopyDef()
{
    TableDef def = *findSetTable(QString::fromLatin1(kCounterTable));
    def.name = kCounterCopyTable;
    def.indexes.clear();
    return def;
}

QStringList knownTables()
{
    QStringList names;
    for (const TableDef& def : setTables())
        names << QString::fromUtf8(def.name);
    names << QString::fromLatin1(kCounterCopyTable) << QString::fromLatin1(journallog::kTable);
    return names;
}

// The column that numbers a table's rows by itself (SQLite's rowid is then that column).
QString numberedColumn(const QString& table)
{
    if (table.compare(QLatin1String(kCounterCopyTable), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Id");
    if (table.compare(QLatin1String(journallog::kTable), Qt::CaseInsensitive) == 0)
        return QStringLiteral("LogID");
    if (const TableDef* def = findSetTable(table))
        for (const FieldDef& f : def->fields)
            if (f.type == FieldType::AutoInc)
                return QString::fromUtf8(f.name);
    return {};
}

// The highest number the table's numbered column (or the server's row number) ever handed
// out; 0 when none is kept apart from the rows.
qint64 highWater(Connection& conn, const QString& table, const QString& column)
{
    if (conn.engine() == Engine::PostgreSQL) {
        return Sql(conn, QStringLiteral("SELECT COALESCE(pg_sequence_last_value(CAST("
                                        "pg_get_serial_sequence(:t, :c) AS regclass)), 0)"))
            .bind(QStringLiteral(":t"), table.toLower())
            .bind(QStringLiteral(":c"), column.toLower())
            .scalar()
            .toLongLong();
    }
    if (column.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0 ||
        !conn.tableExists(QStringLiteral("sqlite_sequence")))
        return 0;
    return Sql(conn, QStringLiteral("SELECT COALESCE(MAX(seq), 0) FROM sqlite_sequence WHERE "
                                    "name = :t COLLATE NOCASE"))
        .bind(QStringLiteral(":t"), table)
        .scalar()
        .toLongLong();
}

// Sets the target's numbering past both the copied rows and the source's high-water mark.
void continueNumbering(Connection& to, const QString& table, const QString& column, qint64 hw)
{
    if (to.engine() == Engine::PostgreSQL) {
        Sql(to, QStringLiteral("SELECT setval(pg_get_serial_sequence(:t, :c), GREATEST(m, 1), m > "
                               "0) FROM (SELECT GREATEST(CAST(:hw AS bigint), COALESCE(MAX(%1), "
                               "0)) AS m FROM %2) AS x")
                    .arg(Connection::quote(column), Connection::quote(table)))
            .bind(QStringLiteral(":t"), table.toLower())
            .bind(QStringLiteral(":c"), column.toLower())
            .bind(QStringLiteral(":hw"), hw)
            .exec();
        return;
    }
    if (hw <= 0 || column.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0)
        return;
    // AUTOINCREMENT keeps its mark in sqlite_sequence; the inserts have set it to the
    // highest copied id, the source may have handed out more.
    const int updated = Sql(to, QStringLiteral("UPDATE sqlite_sequence SET seq = :hw WHERE name = "
                                               ":t COLLATE NOCASE AND seq < :hw2"))
                            .bind(QStringLiteral(":hw"), hw)
                            .bind(QStringLiteral(":t"), table)
                            .bind(QStringLiteral(":hw2"), hw)
                            .exec()
                            .rowsAffected();
    if (updated == 0 && !Sql(to, QStringLiteral("SELECT 1 FROM sqlite_sequence WHERE name = :t "
                                                "COLLATE NOCASE"))
                             .bind(QStringLiteral(":t"), table)
                             .scalar()
                             .isValid())
        Sql(to, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (:t, :hw)"))
            .bind(QStringLiteral(":t"), table)
            .bind(QStringLiteral(":hw"), hw)
            .exec();
}

void makeTable(Connection& to, const QString& table)
{
    if (table.compare(QLatin1String(kCounterCopyTable), Qt::CaseInsensitive) == 0)
        to.createTable(counterCopyDef());
    else if (table.compare(QLatin1String(journallog::kTable), Qt::CaseInsensitive) == 0)
        journallog::ensure(to);
    else if (const TableDef* def = findSetTable(table))
        to.createTable(*def);
}

// Copies one table; returns the rows read.
qint64 copyTable(Connection& from, Connection& to, const QString& table)
{
    if (!to.tableExists(table))
        makeTable(to, table);
    const QSqlRecord source = from.record(table);
    const QSqlRecord target = to.record(table);
    QSet<QString> targetColumns;
    for (int i = 0; i < target.count(); ++i)
        targetColumns.insert(target.fieldName(i).toLower());
    QStringList columns;
    for (int i = 0; i < source.count(); ++i) {
        const QString name = source.fieldName(i);
        if (name.compare(QLatin1String("rowid"), Qt::CaseInsensitive) != 0 &&
            targetColumns.contains(name.toLower()))
            columns << name;
    }
    const QString numbered = numberedColumn(table);
    // The row number travels too where it is not the numbered column itself: statements
    // read a table's first row by it.
    const bool rowNumber = numbered.isEmpty() || to.engine() == Engine::PostgreSQL;
    QStringList quoted;
    for (const QString& c : std::as_const(columns))
        quoted << Connection::quote(c);
    const QString select = QStringLiteral("SELECT rowid%1%2 FROM %3 ORDER BY rowid")
                               .arg(quoted.isEmpty() ? QString() : QStringLiteral(", "),
                                    quoted.join(QStringLiteral(", ")), Connection::quote(table));
    QStringList insertColumns = quoted;
    if (rowNumber)
        insertColumns.prepend(QStringLiteral("rowid"));
    const int width = int(insertColumns.size());
    if (width == 0)
        return 0;

    // A server takes many rows per statement; SQLite is quickest one prepared row at a time.
    const bool server = to.engine() == Engine::PostgreSQL;
    const int batch = server ? std::max(1, std::min(500, 20000 / width)) : 1;
    auto insertText = [&](int rows) {
        QString one = u'(' + QStringList(width, QStringLiteral("?")).join(u',') + u')';
        return QStringLiteral("INSERT INTO %1 (%2)%3 VALUES %4")
            .arg(Connection::quote(table), insertColumns.join(QStringLiteral(", ")),
                 server ? QStringLiteral(" OVERRIDING SYSTEM VALUE") : QString(),
                 QStringList(rows, one).join(u','));
    };
    Sql full(to, insertText(batch));
    std::vector<QVariant> pending;
    pending.reserve(size_t(batch) * size_t(width));
    auto flush = [&](Sql& ins) {
        for (size_t i = 0; i < pending.size(); ++i)
            ins.query().bindValue(int(i), pending[i]);
        ins.exec();
        pending.clear();
    };

    Sql q(from, select);
    q.exec();
    qint64 rows = 0;
    while (q.next()) {
        if (rowNumber)
            pending.push_back(q.value(0));
        for (int i = 0; i < columns.size(); ++i)
            pending.push_back(q.value(i + 1));
        ++rows;
        if (pending.size() == size_t(batch) * size_t(width))
            flush(full);
    }
    if (!pending.empty()) {
        Sql rest(to, insertText(int(pending.size() / size_t(width))));
        flush(rest);
    }

    if (!numbered.isEmpty())
        continueNumbering(to, table, numbered, highWater(from, table, numbered));
    if (server)
        continueNumbering(to, table, QStringLiteral("rowid"), 0);
    return rows;
}

} // namespace

QStringList tablesOf(Connection& conn)
{
    QStringList present;
    for (const QString& t : knownTables())
        if (conn.tableExists(t))
            present << t;
    return present;
}

RowCounts countRows(Connection& conn)
{
    RowCounts counts;
    for (const QString& t : tablesOf(conn))
        counts.insert(t, Sql(conn, QStringLiteral("SELECT count(*) FROM ") + Connection::quote(t))
                             .scalar()
                             .toLongLong());
    return counts;
}

QStringList differences(const RowCounts& source, const RowCounts& copy)
{
    QStringList differ;
    for (const QString& t : knownTables()) {
        const qint64 a = source.value(t), b = copy.value(t);
        if (a != b)
            differ << QStringLiteral("%1 %2/%3").arg(t).arg(a).arg(b);
    }
    return differ;
}

RowCounts copyRows(Connection& from, Connection& to)
{
    RowCounts counts;
    for (const QString& t : tablesOf(from)) {
        counts.insert(t, copyTable(from, to, t));
        if (hook())
            hook()(t, to);
    }
    return counts;
}

void makeServerTables(Connection& server, bool replace)
{
    if (replace)
        for (const QString& t : knownTables())
            if (server.tableExists(t))
                server.dropTable(t);
    server.prepareServerDatabase();
    for (const TableDef& def : setTables())
        server.createTable(def, true);
    searchindex::ensure(server);
    journallog::ensure(server);
}

RowCounts snapshotToFolder(Connection& server, const QString& folder)
{
    RowCounts read;
    setdb::create(folder, [&](Connection& to) {
        // Every table read in one view of the set, while other workstations go on writing.
        ReadSnapshot snapshot(server);
        // The new file holds the counters' table already; the copy brings its row.
        read = copyRows(server, to);
    });
    auto written = Connection::openSqlite(setdb::databaseFile(folder), Connection::Mode::ReadOnly);
    const QStringList differ = differences(read, countRows(*written));
    if (!differ.isEmpty())
        throw StoreError(ErrorKind::Damaged, caption::server::CopyDiffers,
                         {differ.join(QStringLiteral(", "))});
    return read;
}

// The engine's online backup into a new file: page by page, under one read lock, so it is
// a consistent snapshot while other connections go on writing, and far quicker than
// rebuilding every index as VACUUM INTO does.
void snapshotFile(const QString& from, const QString& to)
{
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    auto fail = [&](sqlite3* db) {
        const QString why = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(src);
        sqlite3_close(dst);
        QFile::remove(to);
        return StoreError(ErrorKind::DiskFull, msg::FolderNotWritable, {QFileInfo(to).path()}, why);
    };
    if (sqlite3_open_v2(QFile::encodeName(from).constData(), &src, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        throw fail(src);
    sqlite3_busy_timeout(src, 10000);
    if (sqlite3_open_v2(QFile::encodeName(to).constData(), &dst,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw fail(dst);
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b)
        throw fail(dst);
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
        throw fail(dst);
    // The copy stands alone in its file, whatever journal the source uses.
    if (sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw fail(dst);
    sqlite3_close(src);
    src = nullptr;
    if (sqlite3_close(dst) != SQLITE_OK)
        throw fail(dst);
    makePrivateFile(to);
}

void setCopyHook(std::function<void(const QString&, Connection&)> h)
{
    hook() = std::move(h);
}

} // namespace kolbrix::store::setcopy
