#pragma once

#include "core/Session.h"
#include "sets/BackupListDialog.h"
#include "sets/DeleteDialog.h"
#include "sets/ResetWindow.h"
#include "sets/SetListDialog.h"

#include <functional>

namespace kolbrix
{
class MainHost;
class Prompter;
namespace store
{
class ActiveSet;
}
} // namespace kolbrix

namespace kolbrix::sets
{

// Gives the main window's set, backup and reset entries their work. `replaceSet` runs work
// that replaces or switches the active set while the main window's pages are taken down.
// `chooseFolder` picks a folder (caption, start); empty is "Fortryd".
void installSets(MainHost& host, store::ActiveSet& set, Session& session, Prompter& prompter,
                 const std::function<void(const std::function<void()>&)>& replaceSet,
                 std::function<QString(const QString&, const QString&)> chooseFolder);

// The warning about the copy away from the machine, when one is due; for the start.
void warnAboutOffsiteBackup(store::ActiveSet& set, const Session& session, Prompter& prompter);

} // namespace kolbrix::sets
