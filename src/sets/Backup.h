#pragma once

#include "core/Language.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace kolbrix
{
class Prompter;
namespace store
{
class ActiveSet;
class Connection;
class Paths;
} // namespace store
} // namespace kolbrix

namespace kolbrix::sets
{

// Where a backup went and how much it holds.
struct BackupResult {
    QString folder; // the backup folder, or the archive file of a removable-medium backup
    qint64 bytes = 0;
};

// Copies a set folder as one whole: the database through the engine (never the open file),
// checked with the engine's full integrity check, every other file as it lies (the lock
// file excepted). The copy is written beside the target and put in its place only when it
// is complete and sound, so a failure leaves an earlier copy of that name as it was.
// Throws StoreError.
BackupResult copySetFolder(store::Connection& conn, const QString& fromFolder,
                           const QString& toFolder);

// The backup root: the first line of "AdvBackup.txt" in the data folder when it names a
// folder, else Dbase/AutoBackUp.
QString backupRoot(const store::ActiveSet& set);

// The dated backup made every time the program ends and on demand: the folder "BackUp
// _date_" + the day of the month under the backup root, replacing the copy of the same day
// a month ago. The counter copy is refreshed first, unless an error was logged in this run.
// Returns the folder; throws StoreError when the backup cannot be made.
QString makeDatedBackup(store::ActiveSet& set, bool errorLogged, const QDate& today);
BackupResult makeDatedBackupSized(store::ActiveSet& set, bool errorLogged, const QDate& today);

// The fixed backup: Dbase/"$Kolbrix BackUp".
BackupResult makeFixedBackup(store::ActiveSet& set);

// The named backup: asks for the name, checks it as a set name, lets the user pick the
// parent folder (nothing picked: the sets folder) and confirms. Nothing when refused or
// cancelled. Throws StoreError when the copy fails.
std::optional<BackupResult>
makeNamedBackup(store::ActiveSet& set, Prompter& prompter, Language lang,
                const std::function<std::optional<QString>()>& chooseParent);

// "Sikkerhedskopi til flytbart medie": one zip archive holding the set folder, written into
// the chosen folder as "<set name> <yyyy-MM-dd HHmm>.zip" and read back to check it.
BackupResult makeRemovableBackup(store::ActiveSet& set, const QString& targetFolder,
                                 const QDateTime& now);

// A backup folder fit to be restored: it holds a set whose database passes the full
// integrity check. Throws StoreError (NotASet, Damaged) saying what is wrong.
void checkRestorable(const QString& folder);

// Copies a backup back over the active set. The backup is checked first; then the set it
// replaces is saved under the backup root as "Før hentning <date time>" and the backup's
// files take its place. Needs the set alone (no other program may hold it). Returns the
// folder the replaced set was saved in. Throws StoreError; the active set is as it was then
// and connected again.
QString restoreOverActive(store::ActiveSet& set, const QString& backupFolder, const QDateTime& now);

// The backup target away from the machine: a folder set once (program-wide, first line
// of "Fjernbackup.txt" in Dbase/AccFont). Empty when none is set.
QString offsiteTarget(const store::Paths& paths);
void setOffsiteTarget(const store::Paths& paths, const QString& folder);
// The copy of the active set at the target: target/<the set folder's name>.
QString offsiteFolder(const store::ActiveSet& set);
// When the copy there was made; nothing when there is none.
std::optional<QDateTime> lastOffsiteBackup(const store::ActiveSet& set);
// Writes the active set to the target (when one is set) and stamps the time.
std::optional<BackupResult> makeOffsiteBackup(store::ActiveSet& set, const QDateTime& now);
// The warning to show at start: the target is set and its copy is missing or older than a
// week. Empty when all is well.
QString offsiteWarning(const store::ActiveSet& set, const QDateTime& now, Language lang);

// "12,3 MB": a size as people read it.
QString sizeText(qint64 bytes);

} // namespace kolbrix::sets
