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

FolderState probe(const QString& folder, QString* detail = nullptr);
// A folder counts as a set when its database holds Bogtab, Kartotek and Finans.
inline bool isSet(const QString& folder)
{
    return probe(folder) == FolderState::Set;
}

// Opens the set's database; throws StoreError when it cannot.
std::unique_ptr<Connection> open(const QString& folder);

// Makes a new set database in the folder with every table and index. The file is built
// beside its place and moved there when complete, so a failure leaves nothing half made.
// `seed` fills it inside the same transaction. `upgraded` false builds the layout of an
// older data folder (for the upgrade steps).
void create(const QString& folder, const std::function<void(Connection&)>& seed,
            bool upgraded = true);

// Creates the tables a set lacks (an older folder may lack the newer small tables).
// Columns are never added here; the upgrade steps do that.
void ensureTables(Connection& conn);

} // namespace setdb

} // namespace kolbrix::store
