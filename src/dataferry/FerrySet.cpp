/*
 * Finds the active set's folder from the first line of Inipath.inf, falling back to the standard
 * set, and opens that folder locked.
 */
#include "dataferry/FerrySet.h"

#include "store/SetDatabase.h"
#include "store/SettingsFile.h"

namespace kolbrix::dataferry
{

QString activeDataFolder(const store::Paths& paths)
{
    const QString line = store::settings::readLine(paths.inipath()).trimmed();
    // A line of five characters or fewer is taken to name no folder.
    const QString folder = line.size() > 5 ? store::folderOfLine(line) : QString();
    return folder.isEmpty() ? paths.standardSet() : folder;
}

std::unique_ptr<store::Connection> openActiveSet(const store::Paths& paths, QString* folder)
{
    const QString f = activeDataFolder(paths);
    if (folder)
        *folder = f;
    return store::setdb::openLocked(f);
}

} // namespace kolbrix::dataferry
