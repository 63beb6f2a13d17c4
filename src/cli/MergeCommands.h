#pragma once

#include "core/Language.h"

#include <QStringList>

namespace kolbrix::store
{
class Paths;
}

// "ledgerctl merge invoice NUMBER [--kind K] [--template FILE] --out FILE" fills a document
// into a word-processor or spreadsheet template. Returns the exit code.
int runMergeCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                    const QStringList& args);

// "ledgerctl chart import FILE [--dry-run] [--stop-on-error]" reads a chart of accounts
// from a .csv, .xlsx or .ods sheet into the active set's empty chart.
int runChartCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                    const QStringList& args);
