#pragma once

#include "core/Language.h"

#include <QStringList>

namespace kolbrix::store
{
class Paths;
}

// "ledgerctl stock list" prints the items of the active set's stock; "ledgerctl stock new"
// saves a new item as "&Gem" of the stock window does, answering its question yes, and
// prints the stored item. Returns the exit code.
int runStockCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                    const QStringList& args);
