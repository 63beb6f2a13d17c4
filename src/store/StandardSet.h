#pragma once

#include "store/Paths.h"

#include <QStringList>

namespace kolbrix::store
{

// The standard set: the set used whenever no other valid set is known, made complete and
// ready for work the first time the installation has none.
namespace standardset
{

// Makes a complete set in the folder: every table, the standard rows, the counters with
// their safety copy and the set's settings files. Throws StoreError; leaves no database
// behind when it fails.
void create(const QString& folder);

// Makes the root's folders, Initialisering.sqlite and the standard set where they are
// missing. Returns what was made, as lines for the user. Never touches an existing set;
// a standard set whose database cannot be read is an error, not something to replace.
QStringList ensure(const Paths& paths);

// The set's own settings files written for a new set.
void writeSetFiles(const QString& folder);

} // namespace standardset

} // namespace kolbrix::store
