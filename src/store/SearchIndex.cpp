/*
 * Builds and queries a substring search over the Kartotek register on two engines, driven by one
 * list of fields. On SQLite that list gives the FTS5 table's columns, each row's values filtered
 * by Original or FakturaKopi, and three triggers that keep the table in step with the register. On
 * PostgreSQL it gives one trigram GIN index per column. ensure() makes nothing when the register,
 * a field column or the engine's support is missing, or when everything is already present, so it
 * can be called at every open. insideCondition() and fragmentValue() go together: the condition
 * binds :fragment, and the value is shaped for that engine as a MATCH phrase or an ILIKE pattern.
 */
#include "store/SearchIndex.h"

#include "store/Connection.h"
#include "store/StoreError.h"

#include <QStringList>
#include <stdexcept>

namespace kolbrix::store::searchindex
{

namespace
{

// Which rows a field is searched in.
enum class Rows { Accounts, Documents, Both };

// Pairs the register and index column names with the kind of row whose value the index takes.
struct Field {
    IndexedField names;
    Rows rows;
};

const std::vector<Field>& fields()
{
    // keys() and values() both walk this list, so the index's column list and each INSERT's value
    // list line up by position. On SQLite, present() checks only that the table and triggers
    // exist, not their columns.
    static const std::vector<Field> list{
        {{"Kontonavn", "kontonavn"}, Rows::Accounts},
        {{"Kontonummer-A", "kontonummer"}, Rows::Accounts},
        {{"Firmanavn", "firmanavn"}, Rows::Accounts},
        {{"Fornavn", "fornavn"}, Rows::Accounts},
        {{"Efternavn", "efternavn"}, Rows::Accounts},
        {{"Tlf. firma", "tlffirma"}, Rows::Accounts},
        {{"Tlf.mobil", "tlfmobil"}, Rows::Accounts},
        {{"Adressehoved", "adresse"}, Rows::Accounts},
        {{"A5", "levering"}, Rows::Both},
        {{"Fakturanr-A", "fakturanr"}, Rows::Documents},
    };
    return list;
}

// The trigger names follow from kTable: KartotekSoeg_ny, KartotekSoeg_ret and KartotekSoeg_slet.
const QString kTableName = QString::fromLatin1(kTable);
const QString kInsertTrigger = kTableName + QStringLiteral("_ny");
const QString kUpdateTrigger = kTableName + QStringLiteral("_ret");
const QString kDeleteTrigger = kTableName + QStringLiteral("_slet");

// The value a row gives the index: nothing where the field is not searched in its kind.
QString valueOf(const Field& f, const QString& row)
{
    // For row alias k and an Accounts field the result is CASE WHEN k.Original = 1 THEN k.<quoted
    // column> END. It is NULL in other rows, so MATCH cannot find the field there.
    const QString v = row + u'.' + Connection::quote(QString::fromUtf8(f.names.column));
    switch (f.rows) {
    case Rows::Accounts:
        return QStringLiteral("CASE WHEN %1.Original = 1 THEN %2 END").arg(row, v);
    case Rows::Documents:
        return QStringLiteral("CASE WHEN %1.FakturaKopi = 1 THEN %2 END").arg(row, v);
    case Rows::Both:
        break;
    }
    return v;
}

QString keys()
{
    QStringList k;
    for (const Field& f : fields())
        k << QString::fromUtf8(f.names.key);
    return k.join(QStringLiteral(", "));
}

QString values(const QString& row)
{
    QStringList v;
    for (const Field& f : fields())
        v << valueOf(f, row);
    return v.join(QStringLiteral(", "));
}

// Looks in sqlite_master, so it serves only the SQLite side of present().
bool exists(Connection& conn, const QString& type, const QString& name)
{
    return Sql(conn, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = :type AND "
                                    "name = :name"))
        .bind(QStringLiteral(":type"), type)
        .bind(QStringLiteral(":name"), name)
        .scalar()
        .isValid();
}

// Compares case-sensitively and returns a pointer into the static list, which lives as long as the
// program.
const Field* fieldOf(const QString& column)
{
    for (const Field& f : fields())
        if (column == QLatin1String(f.names.column))
            return &f;
    return nullptr;
}

// The server's trigram index of one field.
QString serverIndex(const Field& f)
{
    // For example KartotekSoeg_kontonavn; serverIndexExists() compares it with pg_indexes in lower
    // case.
    return kTableName + u'_' + QString::fromUtf8(f.names.key);
}

bool serverIndexExists(Connection& conn, const QString& name)
{
    return Sql(conn, QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() "
                                    "AND indexname = lower(:name)"))
        .bind(QStringLiteral(":name"), name)
        .scalar()
        .isValid();
}

// pg_trgm is a trusted extension: the database's owner, or anyone who may create in it,
// can make it. Where the server refuses, the searches scan the register.
bool makeTrigramExtension(Connection& conn)
{
    // A refusal arrives as StoreError and becomes false, so ensureOnServer() then makes no indexes
    // instead of failing the open.
    try {
        Transaction tx(conn);
        Sql(conn, QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm")).exec();
        tx.commit();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

void ensureOnServer(Connection& conn)
{
    // Checking every field column first means no CREATE INDEX ever names a column the register
    // lacks.
    if (!conn.tableExists(QStringLiteral("Kartotek")) || present(conn))
        return;
    for (const Field& f : fields())
        if (!conn.columnExists(QStringLiteral("Kartotek"), QString::fromUtf8(f.names.column)))
            return;
    if (!makeTrigramExtension(conn))
        return;
    // IF NOT EXISTS lets a partly indexed server be completed, because present() is false when
    // even one index is missing.
    Transaction tx(conn);
    for (const Field& f : fields())
        Sql(conn, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON Kartotek USING gin (%2 "
                                 "gin_trgm_ops)")
                      .arg(Connection::quote(serverIndex(f)),
                           Connection::quote(QString::fromUtf8(f.names.column))))
            .exec();
    tx.commit();
}

// FTS5 with the trigram tokenizer came with SQLite 3.34; a build without it says so here.
bool trigramAvailable(Connection& conn)
{
    // Probes by making a throwaway table in temp; if the CREATE fails, the engine has no trigram
    // tokenizer.
    QSqlQuery q(conn.db());
    if (!q.exec(QStringLiteral(
            "CREATE VIRTUAL TABLE temp.kolbrix_trigram_probe USING fts5(a, tokenize='trigram')")))
        return false;
    q.exec(QStringLiteral("DROP TABLE temp.kolbrix_trigram_probe"));
    return true;
}

} // namespace

const std::vector<IndexedField>& indexedFields()
{
    // Built once from fields(), in the same order as the index columns.
    static const std::vector<IndexedField> list = [] {
        std::vector<IndexedField> l;
        for (const Field& f : fields())
            l.push_back(f.names);
        return l;
    }();
    return list;
}

QString keyOf(const QString& column)
{
    for (const Field& f : fields())
        if (column == QLatin1String(f.names.column))
            return QString::fromUtf8(f.names.key);
    return {};
}

bool present(Connection& conn)
{
    // Every field's index must exist; one missing index sends ensure() through all of them again.
    if (conn.engine() == Engine::PostgreSQL) {
        for (const Field& f : fields())
            if (!serverIndexExists(conn, serverIndex(f)))
                return false;
        return true;
    }
    return exists(conn, QStringLiteral("table"), kTableName) &&
           exists(conn, QStringLiteral("trigger"), kInsertTrigger) &&
           exists(conn, QStringLiteral("trigger"), kUpdateTrigger) &&
           exists(conn, QStringLiteral("trigger"), kDeleteTrigger);
}

bool searchable(Connection& conn)
{
    // A server can always search, because ILIKE works without the trigram indexes, only slower.
    return conn.engine() == Engine::PostgreSQL || present(conn);
}

void ensure(Connection& conn)
{
    if (conn.engine() == Engine::PostgreSQL) {
        ensureOnServer(conn);
        return;
    }
    // Engines other than SQLite and PostgreSQL get no index.
    if (conn.engine() != Engine::SQLite || !conn.tableExists(QStringLiteral("Kartotek")) ||
        present(conn) || !trigramAvailable(conn))
        return;
    for (const Field& f : fields())
        if (!conn.columnExists(QStringLiteral("Kartotek"), QString::fromUtf8(f.names.column)))
            return;

    const QString table = Connection::quote(kTableName);
    // The update trigger fires only on these columns. ID moves the entry, and Original and
    // FakturaKopi change which fields hold a value.
    QStringList watched{QStringLiteral("ID"), QStringLiteral("Original"),
                        QStringLiteral("FakturaKopi")};
    for (const Field& f : fields())
        watched << Connection::quote(QString::fromUtf8(f.names.column));
    // A stale entry of the same ID must never make the register's own write fail, so every
    // insert first removes what the index holds under that ID.
    const QString insertNew =
        QStringLiteral("DELETE FROM %1 WHERE rowid = new.ID; "
                       "INSERT INTO %1 (rowid, %2) SELECT CAST(new.ID AS INTEGER), %3 "
                       "WHERE new.ID IS NOT NULL;")
            .arg(table, keys(), values(QStringLiteral("new")));

    // Everything is dropped first, so a half-present index (say, the table without one trigger) is
    // rebuilt whole rather than patched.
    Transaction tx(conn);
    for (const QString& trigger : {kInsertTrigger, kUpdateTrigger, kDeleteTrigger})
        Sql(conn, QStringLiteral("DROP TRIGGER IF EXISTS ") + Connection::quote(trigger)).exec();
    Sql(conn, QStringLiteral("DROP TABLE IF EXISTS ") + table).exec();
    Sql(conn, QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, tokenize='trigram')")
                  .arg(table, keys()))
        .exec();
    // rowid is the register's ID cast to an integer, which insideCondition's ID IN (SELECT rowid
    // …) relies on. Rows without an ID are left out.
    Sql(conn, QStringLiteral("INSERT OR REPLACE INTO %1 (rowid, %2) SELECT CAST(k.ID AS "
                             "INTEGER), %3 FROM Kartotek AS k WHERE k.ID IS NOT NULL")
                  .arg(table, keys(), values(QStringLiteral("k"))))
        .exec();
    Sql(conn, QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON Kartotek BEGIN %2 END")
                  .arg(Connection::quote(kInsertTrigger), insertNew))
        .exec();
    // Deleting under old.ID and inserting under new.ID moves the entry when a row's ID changes.
    Sql(conn, QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON Kartotek BEGIN DELETE "
                             "FROM %3 WHERE rowid = old.ID; %4 END")
                  .arg(Connection::quote(kUpdateTrigger), watched.join(QStringLiteral(", ")), table,
                       insertNew))
        .exec();
    Sql(conn, QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON Kartotek BEGIN DELETE FROM %2 "
                             "WHERE rowid = old.ID; END")
                  .arg(Connection::quote(kDeleteTrigger), table))
        .exec();
    tx.commit();
}

void drop(Connection& conn)
{
    // The server's trigram indexes are left alone; only SQLite's table and triggers go.
    if (conn.engine() != Engine::SQLite)
        return;
    for (const QString& trigger : {kInsertTrigger, kUpdateTrigger, kDeleteTrigger})
        Sql(conn, QStringLiteral("DROP TRIGGER IF EXISTS ") + Connection::quote(trigger)).exec();
    Sql(conn, QStringLiteral("DROP TABLE IF EXISTS ") + Connection::quote(kTableName)).exec();
}

QString matchQuery(const QString& key, const QString& fragment)
{
    QString phrase = fragment;
    // Doubling quotes keeps the fragment one FTS5 string: key kontonavn and fragment ab"c give
    // kontonavn : "ab""c".
    phrase.replace(u'"', QStringLiteral("\"\""));
    return key + QStringLiteral(" : \"") + phrase + u'"';
}

QString insideCondition(Connection& conn, const QString& column)
{
    const Field* f = fieldOf(column);
    // An unindexed column is a programming error, not bad input from the user.
    if (!f)
        throw std::logic_error("no search index for this column");
    // The MATCH runs over the whole table; the key : prefix that matchQuery() puts in the bound
    // value limits it to one column.
    if (conn.engine() != Engine::PostgreSQL)
        return QStringLiteral("ID IN (SELECT rowid FROM %1 WHERE %1 MATCH :fragment)")
            .arg(Connection::quote(kTableName));
    // The same rows as the index holds the field for.
    QString rows;
    if (f->rows == Rows::Accounts)
        rows = QStringLiteral("Original = 1 AND ");
    else if (f->rows == Rows::Documents)
        rows = QStringLiteral("FakturaKopi = 1 AND ");
    // For Kontonavn this gives (Original = 1 AND "Kontonavn" ILIKE :fragment ESCAPE '\'), with the
    // quoting done by Connection::quote.
    return u'(' + rows + Connection::quote(column) +
           QStringLiteral(" ILIKE :fragment ESCAPE '\\'") + u')';
}

QString fragmentValue(Connection& conn, const QString& column, const QString& fragment)
{
    if (conn.engine() != Engine::PostgreSQL)
        return matchQuery(keyOf(column), fragment);
    // The typed text as it stands: its wildcards and escapes match themselves.
    QString literal;
    // Escapes each wildcard with a backslash, to match the ESCAPE clause: 50%_a becomes %50\%\_a%.
    for (const QChar c : fragment) {
        if (c == u'\\' || c == u'%' || c == u'_')
            literal += u'\\';
        literal += c;
    }
    return u'%' + literal + u'%';
}

} // namespace kolbrix::store::searchindex
