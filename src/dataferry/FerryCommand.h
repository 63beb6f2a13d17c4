#pragma once

#include "store/Paths.h"

#include <QStringList>

namespace kolbrix::dataferry
{

// `dataferry [--home DIR] import KIND FILE --columns "1,2,0,..." [--start-line N]
// [--skip-bad] [--divisor 1|10|100]`: the import without a window. Prints the records read,
// imported and refused; returns non-zero when nothing was imported because of a refusal or
// an error, 2 for a wrong command line.
int runImportCommand(const store::Paths& paths, const QStringList& args);

// The column map as typed: whole numbers from 0, separated by commas. Nothing for any
// other text.
std::optional<std::vector<int>> parseColumns(const QString& text);

} // namespace kolbrix::dataferry
