#pragma once

#include "core/Language.h"

#include <QDate>
#include <QDateTime>
#include <QList>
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

// Where a copy of a set may go.
enum class CopyTarget {
    NewSet,      // a new set: the folder must not exist
    NewBackup,   // a backup under a new name: the folder must not exist
    Backup,      // a backup that replaces an earlier backup of the same name made here
    DatedBackup, // as Backup, and also the dated or fixed backup of an older version
};

// Copies a set folder as one whole: the database through the engine (never the open file;
// a set on a server read in one REPEATABLE READ transaction into a database file, so its
// copy is a set like any other), checked with the engine's full integrity check, every
// other file as it lies (the lock file and the pointer to a server excepted). The copy is built
// beside the target and put in its place in one step when it is complete and sound, so a failure or
// a crash leaves an earlier copy of that name as it was. A folder that is not this program's backup
// is never written over (the target's rules above); backups carry a mark that says they are.
// Owner-only files. Throws StoreError (TargetNotOwnBackup when the folder is refused).
BackupResult copySetFolder(const store::Paths& paths, store::Connection& conn,
                           const QString& fromFolder, const QString& toFolder, CopyTarget kind);

// Copies the set's own files (every file of the folder but its database, its lock, its
// marks and the pointer to a server) into another folder, each whole or not at all.
void copySetFiles(const QString& fromFolder, const QString& toFolder);

// The backup root: the first line of "AdvBackup.txt" in the data folder when it names a
// folder, else Dbase/AutoBackUp.
QString backupRoot(const store::ActiveSet& set);

// The dated backup made every time the program ends and on demand: the folder "BackUp
// _date_" + the day of the month under the backup root (for any set but the standard set
// followed by a blank and the set's folder name, so sets keep their own copies), replacing
// the copy of the same day a month ago. The counter copy is refreshed first, unless an error was
// logged in this run. Returns the folder; throws StoreError when the backup cannot be made.
QString makeDatedBackup(store::ActiveSet& set, bool errorLogged, const QDate& today);
BackupResult makeDatedBackupSized(store::ActiveSet& set, bool errorLogged, const QDate& today);

QString datedBackupFolder(const store::ActiveSet& set, const QDate& today);

// The year-end reset's own backup: "Før nulstilling <date time>" under the backup root, a
// new folder that no other backup replaces.
BackupResult makeResetBackup(store::ActiveSet& set, const QDateTime& now);

// A new folder under the backup root named label + date and time (a number added when
// that exists already).
QString freshBackupFolder(const store::ActiveSet& set, const QString& label, const QDateTime& now);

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
// integrity check, has every column, and holds no trigger, view or table this program does
// not make. Throws StoreError (NotASet, Damaged, Missing) saying what is wrong.
void checkRestorable(const QString& folder);

// Unpacks a removable-medium archive into a new folder under intoFolder (named after the
// archive, a number added when that is taken) and checks it as a backup. Only "<set>/<file>"
// members are accepted. Returns the folder; throws StoreError, leaving nothing behind.
QString unpackRemovableBackup(const QString& archive, const QString& intoFolder);

// Copies a backup back over the active set. The backup is checked first; then the set it
// replaces is saved under the backup root as "Før hentning <date time>", and the backup's
// files, put together beside the set, take its place in one rename. Needs the set alone (no other
// program may hold it). A set on a server is replaced in one transaction there, under the
// set's exclusive lock, and its folder keeps pointing at the server. Returns the folder the
// replaced set was saved in. Throws StoreError; the active set is as it was then and connected
// again.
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

// --- the backups of the installation, as the restore lists them ---

// What made a backup, told by the name its folder was given.
enum class BackupKind {
    Dated,         // "BackUp _date_<day>", at program end or on demand
    Fixed,         // "$Kolbrix BackUp"
    Named,         // under a name the user typed
    BeforeReset,   // "Før nulstilling <date time>"
    BeforeRestore, // "Før hentning <date time>"
    Deleted,       // "Slettet <set> <date time>"
    Offsite,       // the copy away from the machine
    Chosen,        // a folder or archive the user picked that no list holds
};

struct BackupEntry {
    QString folder;
    QString setName;   // the set it is a copy of; empty when unknown
    QString setFolder; // that set's folder, when the backup says so
    BackupKind kind = BackupKind::Named;
    QDateTime made;
    qint64 bytes = 0;
};

// Every backup this program can find: the sets' backup roots (the default one and each
// set's "AdvBackup.txt"), the fixed backup, the copies away from the machine, and the
// marked backups among the sets. Only folders that hold a set; newest first.
QList<BackupEntry> listBackups(const store::Paths& paths, const QString& activeFolder);

// --- working in a backup as the active set ---

struct WorkingCopy {
    QString folder;       // the backup being worked in
    QString name;         // its folder's name
    QString returnFolder; // the set to go back to
};

// Makes the backup the active set, noting the set that was active so that the user can
// go back to it. Refused (false, said) as switchSet refuses.
bool workInBackup(store::ActiveSet& set, const QString& backupFolder, Prompter& prompter,
                  Language lang);
// The backup the active set is, when it is one: the one entered by workInBackup, or any
// folder carrying the backup mark. The set to go back to is the one noted, else the set the
// backup was taken of, else the standard set.
std::optional<WorkingCopy> workingCopy(const store::ActiveSet& set);
// Goes back from the backup to the set noted. False when the active set is no backup or
// the switch is refused.
bool leaveBackup(store::ActiveSet& set, Prompter& prompter, Language lang);

// "12,3 MB": a size as people read it.
QString sizeText(qint64 bytes);

} // namespace kolbrix::sets
