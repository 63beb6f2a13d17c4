#pragma once

#include "core/Language.h"

#include <QStringList>

namespace kolbrix::store
{
class Paths;
}

// "ledgerctl journal": every posting row of a period with its voucher, date, account, debit,
// credit and who registered it when. "ledgerctl lock": shows or moves the date the books are
// closed up to. Return the exit code.
int runJournalCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                      const QStringList& args);
int runLockCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                   const QStringList& args);
