#pragma once

#include <QMap>
#include <QString>
#include <functional>

namespace kolbrix::store
{
class Connection;

// Copying a set's rows between databases, whichever engine holds each: the snapshot of a
// set on a server into a database file, a backup onto a server, a set moved between the
// engines. Ids and row numbers keep their values, and each numbered column goes on past
// the highest number the source ever handed out, so no id is given twice.
namespace setcopy
{

// Rows per table, by the set's own spelling of the table's name.
using RowCounts = QMap<QString, qint64>;

// The set's tables that are in the database, with the counters' copy and the journal's
// edit log (the search index is made from the register on each engine, never copied).
QStringList tablesOf(Connection& conn);

// The rows of each table of tablesOf().
RowCounts countRows(Connection& conn);

// The tables whose counts differ ("Bogtab 120/119"), an absent table counting as empty;
// empty when they agree.
QStringList differences(const RowCounts& source, const RowCounts& copy);

// Copies every row of every table of the set from one database into the other, in row
// order. `from` is read in the caller's snapshot; `to` holds the set's tables, empty, in
// the caller's transaction (a table the source has and the target lacks is made). Columns
// are those both sides have. The tables' indexes (and in SQLite the register's search index)
// are made after the rows; a server's tables are analysed. Returns the rows read per table.
// Throws StoreError.
RowCounts copyRows(Connection& from, Connection& to);

// Makes the tables of a new set in the server database, as a new set on a server is made
// but without their indexes (copyRows makes them); with `replace`, the set's tables there
// are dropped first. In the caller's transaction, so
// a failure leaves the database as it was.
void makeServerTables(Connection& server, bool replace);

// The SQLite database file copied into a new file with the engine's online backup: page by
// page under one read lock, a consistent snapshot while other connections go on writing, and
// far quicker than rebuilding every index. Throws StoreError; leaves no file on failure.
void snapshotFile(const QString& from, const QString& to);

// A consistent copy of the set on the server in a new database file in the folder: read in
// one REPEATABLE READ transaction, written as a new set's file is (beside its place, moved
// there when complete), then counted again from the file. Returns the rows per table.
// Throws StoreError (Damaged when the file does not hold what was read).
RowCounts snapshotToFolder(Connection& server, const QString& folder);

// For tests: called after each table is copied, with the table's name and the target.
void setCopyHook(std::function<void(const QString& table, Connection& to)> hook);

} // namespace setcopy
} // namespace kolbrix::store
