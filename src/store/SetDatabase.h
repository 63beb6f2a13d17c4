#pragma once

#include "store/Connection.h"

#include <QString>
#include <functional>
#include <memory>

namespace kolbrix::store
{

// What a folder holds, as far as accounting sets go.
enum class FolderState {
    Missing,      // no database file
    NotADatabase, // a file that is no database we can read
    Unreadable,   // a database that cannot be opened now (permissions, locks)
    NotASet,      // a database without the register, the chart or the journal
    Set,
};

namespace setdb
{

QString databaseFile(const QString& folder);

// A set kept on a PostgreSQL server still has its folder on the workstation (its settings
// files); this file in it holds the server description (never a password) and makes every
// program open the set on the server instead of a database file.
inline constexpr const char* kServerFile = "Pelorin.server";
// The folder's server description; empty for a set kept in a database file.
QString serverOf(const QString& folder);
// Records in the folder that its set lives on the server.
void pointAtServer(const QString& folder, const QString& server);
// Whether the server database holds a set: Bogtab, Kartotek and Finans.
bool holdsSet(Connection& conn);

FolderState probe(const QString& folder, QString* detail = nullptr);
// A folder counts as a set when its database holds Bogtab, Kartotek and Finans.
inline bool isSet(const QString& folder)
{
    return probe(folder) == FolderState::Set;
}

enum class Access { ReadWrite, ReadOnly };

// Opens the set's database and checks that its tables have their columns; throws
// StoreError when it cannot. Read-only access works on a folder that cannot be written.
std::unique_ptr<Connection> open(const QString& folder, Access access = Access::ReadWrite);

// Opens the set for writing as a program beside ledgerdesk does: with the set's shared lock
// held for as long as the connection lives, so no tool restores, deletes or switches the
// set under it. Throws StoreError (Busy) when a tool has the set alone.
std::unique_ptr<Connection> openLocked(const QString& folder);

// Every column that a set made by any version has must be there; a missing one would be
// read wrong or not at all. The columns that upgrade steps add are theirs to add. Throws
// StoreError (Missing) naming the table and the column.
void checkColumns(Connection& conn, const QString& folder);

// Makes every table, index, standard row and counter of a new set in the empty database on
// the server, in one transaction: all of it or nothing. Throws StoreError when the database
// holds a set already or cannot be reached.
void createOnServer(const QString& server, const std::function<void(Connection&)>& seed,
                    bool upgraded = true);

// A thorough look at the database file; throws StoreError (Damaged) when it is malformed.
void checkIntegrity(Connection& conn);

// Makes a new set database in the folder with every table and index. The file is built
// beside its place and moved there when complete, so a failure leaves nothing half made.
// `seed` fills it inside the same transaction. `upgraded` false builds the layout of an
// older data folder (for the upgrade steps).
void create(const QString& folder, const std::function<void(Connection&)>& seed,
            bool upgraded = true);

// The tables of the set that are missing (the counter table is the counters' own business).
QStringList missingTables(Connection& conn);
// Makes the given tables empty, with their indexes.
void makeTables(Connection& conn, const QStringList& tables);
// Adds the indexes of the present tables that were added since the folder was made.
void completeIndexes(Connection& conn);

} // namespace setdb

} // namespace kolbrix::store
