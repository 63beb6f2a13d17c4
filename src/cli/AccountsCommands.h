#pragma once

#include "core/Language.h"

#include <QStringList>

namespace kolbrix::store
{
class Paths;
}

// "ledgerctl accounts list [--customers | --suppliers]": the register's account rows of
// the active set. Returns the program's exit code.
int runAccountsCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                       const QStringList& args);
