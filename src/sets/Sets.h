#pragma once

#include "core/Language.h"

#include <QString>
#include <functional>
#include <optional>

namespace kolbrix
{
class Prompter;
namespace store
{
class ActiveSet;
}
} // namespace kolbrix

namespace kolbrix::sets
{

// The first forbidden character of a set name (only its first 101 characters count), or
// nothing when the name is allowed. Blanks, letters, digits, "-", "_", "." and "," are.
std::optional<QChar> forbiddenCharacter(const QString& name);

// A name that can be a folder of its own: no forbidden character, no path separator
// anywhere, not "." or "..", and no leading "." (the program's own hidden folders).
bool validSetName(const QString& name);

// Whether a new set under the sets folder may take the name: a valid name that no set,
// folder or Initialisering record has in any letter case.
bool setNameFree(store::ActiveSet& set, const QString& name);

// "Opret regnskab...": asks for the name, checks it, lets the user pick the parent folder
// (nothing picked: the sets folder), and copies the active set into the new folder. The
// active set stays as it is. Returns the new folder, or nothing when refused or cancelled.
// A folder that exists already, or a set of that name in any letter case, is refused.
std::optional<QString> createSet(store::ActiveSet& set, Prompter& prompter, Language lang,
                                 const std::function<std::optional<QString>()>& chooseParent);

// "sets new NAME --server": makes a new set with every table, standard row and counter in
// the empty database the description names, its folder under the sets folder, and records
// it in Initialisering. "sets attach NAME --server": records a set already on the server
// the same way. Neither makes it active. A description with a password, a name in use, a
// database that holds a set (new) or none (attach) are refused with a message. Returns the
// folder, or nothing when refused.
std::optional<QString> createServerSet(store::ActiveSet& set, const QString& name,
                                       const QString& server, Prompter& prompter, Language lang);
std::optional<QString> attachServerSet(store::ActiveSet& set, const QString& name,
                                       const QString& server, Prompter& prompter, Language lang);

// Makes the folder the active set: disconnects, points at it, reconnects, stores it and
// brings it up to the current columns. A folder that holds no set is refused with a
// message and the active set stays as it was.
bool switchSet(store::ActiveSet& set, const QString& folder, Prompter& prompter, Language lang);

// The first start of an installation whose recorded set lived in the older layout: the
// recorded text names the set. It is made as a set of the sets folder from the standard
// set and made active, without questions. Returns the new folder.
QString convertOlderLayout(store::ActiveSet& set, const QString& recordedText);

} // namespace kolbrix::sets
