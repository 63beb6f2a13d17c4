#pragma once

#include "core/Language.h"

#include <QStringList>

namespace kolbrix::store
{
class Paths;
}

// "ledgerctl overview --from D --to D (--account N | --case NAME) [--csv]" prints an account
// card or a case card of the period with the balance after each row, then its totals, as
// the account overview shows them. "ledgerctl vat report --from D --to D [--csv]" prints the
// VAT return of the period. Both only read. Return the exit code.
int runOverviewCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                       const QStringList& args);
int runVatCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                  const QStringList& args);
