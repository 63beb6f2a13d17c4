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
#include <QLocale>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>

#include <libpq-fe.h>
#include <optional>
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

// A value in COPY's text format: \N for nothing, backslashes and line breaks escaped,
// binary as bytea's hex text, numbers in full precision.
void appendCopyValue(QByteArray& out, const QVariant& v)
{
    if (v.isNull()) {
        out += "\\N";
        return;
    }
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        out += "\\\\x";
        out += v.toByteArray().toHex();
        return;
    case QMetaType::Double:
        out += QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        out += QByteArray::number(v.toLongLong());
        return;
    default:
        break;
    }
    const QByteArray text = v.toString().toUtf8();
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
}

// Streams rows into a server table with COPY, which takes them far quicker than INSERT.
class CopyIn
{
public:
    CopyIn(Connection& conn, const QString& table, const QStringList& columns)
        : conn_(conn), pg_(static_cast<PGconn*>(conn.engineHandle()))
    {
        if (!pg_)
            fail(QStringLiteral("no connection handle"));
        const QString sql =
            conn.dialect(QStringLiteral("COPY %1 (%2) FROM STDIN")
                             .arg(Connection::quote(table), columns.join(QStringLiteral(", "))));
        PGresult* r = PQexec(pg_, sql.toUtf8().constData());
        const bool ready = PQresultStatus(r) == PGRES_COPY_IN;
        PQclear(r);
        if (!ready)
            fail(sql);
        buffer_.reserve(kChunk + 4096);
        open_ = true;
    }
    // A copy given up halfway is ended as failed, so the connection can roll back.
    ~CopyIn()
    {
        if (!open_)
            return;
        PQputCopyEnd(pg_, "abandoned");
        while (PGresult* r = PQgetResult(pg_))
            PQclear(r);
    }
    CopyIn(const CopyIn&) = delete;
    CopyIn& operator=(const CopyIn&) = delete;
    void row(const std::vector<QVariant>& values)
    {
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                buffer_ += '\t';
            appendCopyValue(buffer_, values[i]);
        }
        buffer_ += '\n';
        if (buffer_.size() >= kChunk)
            send();
    }
    void finish()
    {
        send();
        open_ = false;
        if (PQputCopyEnd(pg_, nullptr) != 1)
            fail(QStringLiteral("COPY end"));
        bool ok = true;
        QString why;
        while (PGresult* r = PQgetResult(pg_)) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK) {
                ok = false;
                why = QString::fromUtf8(PQresultErrorMessage(r));
            }
            PQclear(r);
        }
        if (!ok)
            fail(why);
    }

private:
    static constexpr qsizetype kChunk = 1 << 20;
    void send()
    {
        if (!buffer_.isEmpty() && PQputCopyData(pg_, buffer_.constData(), int(buffer_.size())) != 1)
            fail(QStringLiteral("COPY data"));
        buffer_.clear();
    }
    [[noreturn]] void fail(const QString& what)
    {
        const QString why = pg_ ? QString::fromUtf8(PQerrorMessage(pg_)) : QString();
        throw StoreError(msg::DatabaseError, {conn_.file(), why.trimmed()},
                         what + QStringLiteral(": ") + why);
    }

    Connection& conn_;
    PGconn* pg_;
    QByteArray buffer_;
    bool open_ = false;
};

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

    const bool server = to.engine() == Engine::PostgreSQL;
    std::optional<CopyIn> copyIn;
    std::optional<Sql> insert;
    if (server)
        copyIn.emplace(to, table, insertColumns);
    else
        insert.emplace(to,
                       QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(Connection::quote(table), insertColumns.join(QStringLiteral(", ")),
                                QStringList(width, QStringLiteral("?")).join(u',')));
    std::vector<QVariant> values(static_cast<size_t>(width));
    Sql q(from, select);
    q.exec();
    qint64 rows = 0;
    while (q.next()) {
        size_t k = 0;
        if (rowNumber)
            values[k++] = q.value(0);
        for (int i = 0; i < columns.size(); ++i)
            values[k++] = q.value(i + 1);
        if (copyIn) {
            copyIn->row(values);
        } else {
            for (size_t i = 0; i < values.size(); ++i)
                insert->query().bindValue(int(i), values[i]);
            insert->exec();
        }
        ++rows;
    }
    if (copyIn)
        copyIn->finish();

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
    // The indexes and the register's search index are made once the rows are in: built
    // from all of them at once rather than kept up to date row by row.
    if (to.engine() == Engine::SQLite) {
        searchindex::drop(to);
        for (const TableDef& def : setTables())
            for (const IndexDef& ix : def.indexes)
                Sql(to, QStringLiteral("DROP INDEX IF EXISTS ") +
                            Connection::quote(QString::fromUtf8(def.name) + u'_' +
                                              QString::fromUtf8(ix.name)))
                    .exec();
    }
    RowCounts counts;
    for (const QString& t : tablesOf(from)) {
        counts.insert(t, copyTable(from, to, t));
        if (hook())
            hook()(t, to);
    }
    for (const TableDef& def : setTables())
        if (to.tableExists(QString::fromUtf8(def.name)))
            to.createIndexes(def);
    searchindex::ensure(to);
    if (to.engine() == Engine::PostgreSQL) {
        // Fresh tables have no statistics; without them the server plans the set's first
        // statements (the proof's calculation among them) as if the tables were empty.
        for (const QString& t : tablesOf(to))
            Sql(to, QStringLiteral("ANALYZE ") + Connection::quote(t)).exec();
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
    // The indexes come after the rows (copyRows): built once from sorted rows, not kept up to
    // date row by row.
    for (TableDef def : setTables()) {
        def.indexes.clear();
        server.createTable(def, true);
    }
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
