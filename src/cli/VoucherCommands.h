#pragma once

#include "core/Language.h"

#include <QStringList>

namespace kolbrix::store
{
class Paths;
}

// "ledgerctl voucher attach|list|get|remove": the files behind the vouchers of the active set,
// the voucher named as the journal shows it ("Bil.12", "Fak.3", "Krd.1"). Returns the exit
// code; a refusal is one line on stderr and a non-zero code.
int runVoucherCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                      const QStringList& args);
