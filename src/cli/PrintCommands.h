#pragma once

#include "core/Language.h"

#include <QCoreApplication>
#include <QStringList>
#include <memory>

namespace kolbrix::store
{
class Paths;
}

// "ledgerctl print invoice NUMBER [--kind K] [--delivery-note] --pdf FILE [--design N]" writes
// a document as it prints; "ledgerctl print trial-balance --from D --to D --pdf FILE"
// computes the period and writes its trial balance. Both need no display. Returns the exit
// code.
int runPrintCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                    const QStringList& args);

// Printing lays out text, which needs the GUI application (offscreen unless a platform is
// chosen); every other command runs on the plain core application.
std::unique_ptr<QCoreApplication> makeLedgerctlApplication(int& argc, char** argv);
