#pragma once

#include "core/Language.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kolbrix
{
class Prompter;
namespace store
{
class ActiveSet;
class Initialisation;
class Paths;
} // namespace store
} // namespace kolbrix

namespace kolbrix::sets
{

// --- sets of the newer layout: one folder each ---

struct SetEntry {
    QString name; // the set's own name (Regnskab), else its folder's name
    QString folder;
    QDate firstPosting; // the period its postings cover; invalid when it has none
    QDate lastPosting;
    QDateTime lastChange; // of the database file
    bool active = false;
};

// The standard set, every set under the sets folder, and the active set wherever it lies,
// in Danish order of name (the standard set first).
QList<SetEntry> listSets(const store::Paths& paths, const QString& activeFolder);

// Finds a set of the list by name or folder name, without regard to case; empty if none.
// Where several differ only in case, the one spelt exactly is taken; when none is, nothing
// is, and `ambiguous` gets the folders that match.
QString findSet(const store::Paths& paths, const QString& activeFolder, const QString& name,
                QStringList* ambiguous = nullptr);

// Deletes a set: refused for the active set and the standard set; asks first; needs the set
// alone; its folder goes to a dated backup under the backup root before it is removed.
// Returns the backup folder, or an empty string when refused or not confirmed.
QString deleteSet(store::ActiveSet& set, const QString& folder, Prompter& prompter, Language lang,
                  const QDateTime& now);

// --- periods of the older one-folder layout ---

inline constexpr const char* kSystemPeriod = "Testregnskab";
// Which period lives in the standard folder, kept there by the switch.
inline constexpr const char* kPeriodNameFile = "Periodenavn.inf";

// The names of the period records, in Danish order.
QStringList listPeriods(store::Initialisation& init);
// The period in use: the recorded text when it is a period's name; when it is the
// standard folder's data-folder line, the name kept in that folder. Empty otherwise.
QString currentPeriod(const store::Paths& paths, store::Initialisation& init);
// A period's folder: Dbase/<name>.
QString periodFolder(const store::Paths& paths, const QString& name);

// "Slet regnskab/periode" for a picked name: the protections, the question, a dated backup
// of the folder, then the folder and its record go. Returns whether it was deleted.
bool deletePeriod(store::ActiveSet& set, const QString& name, Prompter& prompter, Language lang,
                  const QDateTime& now);

// The set-switch tool's "Udfør": makes the chosen period the one in the standard folder.
// Checks the choice, that no program holds either folder, and that both renames can be done;
// a failed second rename undoes the first. Records the period and the standard folder's
// data-folder line. Returns whether it switched.
bool switchPeriod(const store::Paths& paths, const QString& chosen, Prompter& prompter,
                  Language lang);

// --- the updater: the settings table from Dbase into the program folder ---

struct MigrationReport {
    QStringList moved;
    QStringList failed; // copies that failed; their source stays where it was
};
// Whether Dbase still holds a settings table of the older release: the only case the
// updater has work.
bool settingsTableToMigrate(const store::Paths& paths);
// Refuses (returns nothing, says why) while a program holds the standard or the recorded set.
std::optional<MigrationReport> migrateSettingsTable(const store::Paths& paths, Prompter& prompter,
                                                    Language lang);

} // namespace kolbrix::sets
