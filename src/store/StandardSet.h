#pragma once

#include "core/Language.h"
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

// Makes a complete new set in the empty database on the server (every table, the standard
// rows, the counters with their copy), then its folder with the set's settings files and
// the file that points the folder at the server. Nothing is made in the folder when the
// server refuses.
void createOnServer(const QString& folder, const QString& server);

// Makes the root's folders, Initialisering.sqlite and the standard set where they are
// missing. Returns what was made, as lines for the user. Never touches an existing set;
// a standard set whose database cannot be read is an error, not something to replace.
// With `problem` given, that error is put there instead of thrown, so that a healthy
// active set can still be used.
QStringList ensure(const Paths& paths, QString* problem = nullptr);

// What is wrong with the standard set, in the user's language; empty when it is usable.
QString problem(const Paths& paths, Language lang);

// The set's own settings files written for a new set.
void writeSetFiles(const QString& folder);

} // namespace standardset

} // namespace kolbrix::store
