#pragma once

#include "store/Connection.h"
#include "store/Paths.h"

#include <QString>
#include <memory>

namespace kolbrix::dataferry
{

// The set the small programs work on: the folder of the "PATH=" line of "Inipath.inf",
// which ledgerdesk writes; the standard set when the file is missing or names no folder.
QString activeDataFolder(const store::Paths& paths);

// Opens that set's database for writing, holding its lock while the connection lives;
// throws StoreError saying what is wrong (Busy while a tool has the set alone).
std::unique_ptr<store::Connection> openActiveSet(const store::Paths& paths, QString* folder);

} // namespace kolbrix::dataferry
