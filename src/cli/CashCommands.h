#pragma once

#include "core/Language.h"

#include <QStringList>

namespace kolbrix::store
{
class Paths;
}

// "ledgerctl cash list" prints the lines of the active set's cash journal; "ledgerctl cash
// post [--all | --voucher N]" posts them as "Bogf&ør" does, answering its questions yes, and
// prints one line per posted line. Returns the exit code.
int runCashCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                   const QStringList& args);
