#pragma once

#include "core/Language.h"

#include <QStringList>

namespace kolbrix::store
{
class Paths;
}

// "ledgerctl export": the customer and supplier lists, the chart with the figures of a
// period, its postings and the VAT overview to a new .csv, .xlsx or .ods file, through the
// same lists the overview window saves. Returns the exit code.
int runExportCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                     const QStringList& args);

// "ledgerctl saft --from D --to D --out FILE": the SAF-T Financial file of a period as a new
// file. "ledgerctl chart standard-account ACCOUNT NR": maps a posting account to the
// authorities' standard chart (an empty NR removes the mapping).
int runSaftCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                   const QStringList& args);
int runStandardAccountCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                              const QStringList& args);
