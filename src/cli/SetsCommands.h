#pragma once

#include "core/Language.h"

#include <QStringList>

namespace kolbrix::store
{
class Paths;
}

// "ledgerctl sets list|new NAME|switch NAME|delete NAME": the sets of the installation.
int runSetsCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                   const QStringList& args);
// "ledgerctl backup [--to DIR | --removable DIR | --offsite]": a backup of the active set;
// prints its folder and size.
int runBackupCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                     const QStringList& args);
// "ledgerctl restore DIR [--over]": works on the backup as the active set, or copies it over
// the active set after saving what it replaces.
int runRestoreCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                      const QStringList& args);
// "ledgerctl reset --partly|--totally [--keep-chart] [--keep-stock]
//  [--carry-balances --equity N [--opening YYYY-MM-DD]]": the year-end reset.
int runResetCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                    const QStringList& args);
