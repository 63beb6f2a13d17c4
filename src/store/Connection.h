#pragma once

#include "store/Schema.h"
#include "store/StoreError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>

namespace kolbrix::store
{

class SetLock;
class Sql;

enum class Engine { SQLite, PostgreSQL };

// One open database. Every connection of the program is made here, so that the engine's
// settings (busy timeout, journal mode, Danish order) are the same everywhere and another
// engine can be added in one place. Statements that only one engine understands stay in
// this class and its siblings in the store.
class Connection
{
public:
    enum class Mode { OpenExisting, Create, ReadOnly };

    // Throws StoreError when the file cannot be opened or is not a database.
    static std::unique_ptr<Connection> openSqlite(const QString& file, Mode mode);
    // A database on a PostgreSQL server. `server` is a connection description without a
    // password ("host=… port=… dbname=… user=…"); libpq finds the password in ~/.pgpass or
    // PGPASSWORD as every PostgreSQL client does. Throws StoreError when the description is
    // refused or the server cannot be reached.
    static std::unique_ptr<Connection> openPostgres(const QString& server);
    // Why a server description cannot be used (it holds a password, or cannot be read), in
    // the message to show; nothing when it is fine.
    static std::optional<StoreError> refuseServer(const QString& server);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    Engine engine() const { return engine_; }
    // The database file, or the server description of a database on a server.
    const QString& file() const { return file_; }
    bool onNetworkFileSystem() const { return network_; }
    // The set's data folder (its settings files): the folder of the database file, or the
    // folder that points at the server.
    QString dataFolder() const;
    void setDataFolder(const QString& folder) { dataFolder_ = folder; }

    // --- the engine's dialect ---
    static QString quote(const QString& identifier);
    QString columnType(FieldType type) const;
    // An ORDER BY term that sorts text in Danish order without regard to case.
    QString danishOrder(const QString& column) const;
    // Names the index a statement must read, where the engine takes such a hint; empty
    // elsewhere. Placed after the table name.
    QString indexHint(const QString& table, const QString& index) const;

    // A text column read as a whole number the way SQLite's CAST reads it (leading digits,
    // else 0), for keys kept as text such as voucher numbers.
    QString textToInteger(const QString& expression) const;
    // Put after a SELECT that reads a row the transaction is about to change, so another
    // workstation waits for it. SQLite's write transaction holds the whole database already.
    QString lockRow() const;
    // An ORDER BY list (terms split at commas) that puts empty values first, as SQLite does;
    // a server puts them last unless told.
    QString nullsFirst(const QString& orderList) const;
    // Makes what a set's statements need on a server and SQLite has built in: the Danish
    // collation and the functions the statements use. Nothing on SQLite.
    void prepareServerDatabase();

    // The columns of a table as the engine stores them (lower case on a server).
    QSqlRecord record(const QString& table) const;

    bool tableExists(const QString& table) const;
    // Throws StoreError when the table list cannot be read: a failed look is never a "no".
    bool columnExists(const QString& table, const QString& column) const;

    void createTable(const TableDef& def, bool withUpgradedColumns = true);
    void createIndexes(const TableDef& def);
    // Adds a column of the given table layout; false when it was there already.
    bool addColumn(const TableDef& def, const FieldDef& field);
    void dropTable(const QString& table);

    // Writes everything kept in the write-ahead log into the database file and leaves WAL,
    // so the file alone holds the database. Throws StoreError when it cannot.
    void settleIntoFile();

    // Copies the whole database consistently into a new file (used by backups and by
    // building a database beside its final place).
    void copyTo(const QString& targetFile);

    // Transactions nest: the outermost one takes the write lock at once, so that two
    // programs drawing numbers from the same set wait for each other instead of failing.
    void begin();
    // A transaction that only reads: one consistent view of the set for long reports, without
    // the write lock, so other workstations go on posting meanwhile. Ended by commit().
    void beginRead();
    void commit();
    // Rolls back the innermost level. After a failed COMMIT the whole transaction is gone
    // already and this does nothing.
    void rollback();
    int depth() const { return depth_; }
    void* engineHandle() const { return handle_; }
    // Whether the engine itself holds an open transaction; it can end one on its own after
    // an I/O error.
    bool engineInTransaction() const;
    // Gives up the whole transaction at any depth.
    void abandon();

    bool isUniqueViolation(const QSqlError& error) const;

    // The statement as the engine must read it. PostgreSQL folds unquoted names to lower
    // case and keeps quoted ones as written, so on a server every table and column is made
    // in lower case and the quoted names of a statement are lowered to match; the SQL of
    // the logic stays one text for both engines.
    QString dialect(const QString& sql) const;

    // The set's lock between workstations on a server: a session advisory lock, held until
    // it is let go or the connection ends (so a crashed workstation leaves none behind).
    // False when another holder stands in the way. SQLite sets use SetLock on the folder.
    bool tryLockSet(bool exclusive);
    void unlockSet();

    // Keeps the set's lock for as long as the connection is open.
    void holdLock(std::unique_ptr<SetLock> lock);

    // A statement prepared once and kept for the life of the connection, for the few that
    // run on every draw of a number or every posting. Whoever runs it reads what it needs
    // and finishes it before it runs again, so no read stays open between actions.
    Sql& kept(const QString& text);

private:
    Connection(QString name, QString file, Engine engine);
    void configureSqlite(bool readOnly);
    void configurePostgres();

    QString name_;
    QString file_;
    Engine engine_;
    bool network_ = false;
    int depth_ = 0;
    void* handle_ = nullptr; // the engine's own handle, for its transaction state
    QString dataFolder_;
    int setLock_ = 0;               // advisory lock held: 1 shared, 2 exclusive
    std::unique_ptr<SetLock> lock_; // let go after the database is closed
    std::map<QString, std::unique_ptr<Sql>> kept_;
};

// A statement with named parameters that throws StoreError on failure.
class Sql
{
public:
    Sql(Connection& conn, const QString& text);
    Sql& bind(const QString& name, const QVariant& value);
    Sql& exec();
    bool next() { return q_.next(); }
    QVariant value(int i) const { return q_.value(i); }
    QVariant value(const QString& name) const { return q_.value(name); }
    int rowsAffected() const { return q_.numRowsAffected(); }
    QSqlQuery& query() { return q_; }

    // The first column of the first row, or an invalid QVariant.
    QVariant scalar();
    // Runs an INSERT whose text ends in "RETURNING <key>" and gives the new row's key. The
    // server's driver knows no last insert id; both engines return the row (SQLite since
    // 3.35). The statement can be run again with new values.
    qint64 insertReturningId();
    // Runs a statement that a unique key may refuse: false then, and nothing written. Any
    // other failure throws as exec() does. On a server the refusal ends the transaction's
    // use until the caller rolls back to its savepoint (Transaction), as it must anyway.
    bool execUnlessDuplicate();

private:
    Connection& conn_;
    QSqlQuery q_;
    QString text_;
    // The server's driver prepares only queries and row changes; anything else (BEGIN,
    // SAVEPOINT, CREATE, ALTER, DROP) is sent as it stands and takes no values.
    QString direct_;

    // exec() without its throw for a refusal by a unique key; false then.
    bool run(bool duplicateIsAnAnswer);
};

// One consistent view for a report that reads the set in several statements.
class ReadSnapshot
{
public:
    explicit ReadSnapshot(Connection& conn) : conn_(conn) { conn_.beginRead(); }
    ~ReadSnapshot() { conn_.rollback(); }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    Connection& conn_;
};

// All of it or none: rolls back unless committed.
class Transaction
{
public:
    explicit Transaction(Connection& conn) : conn_(conn) { conn_.begin(); }
    ~Transaction()
    {
        if (!done_)
            conn_.rollback();
    }
    void commit()
    {
        conn_.commit();
        done_ = true;
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& conn_;
    bool done_ = false;
};

// True when the folder lies on NFS or SMB/CIFS, where SQLite's WAL does not work, or in a
// folder named in KOLBRIX_NETWORK_FOLDERS.
bool isNetworkFileSystem(const QString& path);

} // namespace kolbrix::store
