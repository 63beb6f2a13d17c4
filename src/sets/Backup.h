#pragma once

#include <QDate>
#include <QString>

namespace kolbrix::store
{
class ActiveSet;
class Connection;
} // namespace kolbrix::store

namespace kolbrix::sets
{

// Copies a set folder: the database consistently through the engine (never the open file),
// every other file as it lies. The database copy is built beside its place and moved there,
// so an interrupted copy never leaves a torn database. Throws StoreError.
void copySetFolder(store::Connection& conn, const QString& fromFolder, const QString& toFolder);

// The backup root: the first line of "AdvBackup.txt" in the data folder when it names a
// folder, else Dbase/AutoBackUp.
QString backupRoot(const store::ActiveSet& set);

// The dated backup made every time the program ends: the folder "BackUp _date_" + the day
// of the month under the backup root, overwriting the files of the same day a month ago.
// The counter copy is refreshed first, unless an error was logged in this run.
// Returns the folder; throws StoreError when the backup cannot be made.
QString makeDatedBackup(store::ActiveSet& set, bool errorLogged, const QDate& today);

} // namespace kolbrix::sets
