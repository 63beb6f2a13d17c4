#pragma once

#include "core/Language.h"
#include "invoicing/Numbering.h"
#include "ledger/AccountOverview.h"
#include "ledger/JournalPager.h"

#include <QString>
#include <functional>

class QWidget;

namespace kolbrix
{
class Prompter;
struct Session;
namespace store
{
class ActiveSet;
}
} // namespace kolbrix

namespace kolbrix::merge
{

// Shows a finished document; the desktop's program for its type.
using Opener = std::function<bool(const QString& path)>;
Opener desktopOpener();

// The invoice window's "Word/OpenOffice": the document merged into its kind's template in
// the format of the office choice, saved in the set's output folder and opened. The merged
// file's path, or empty when refused (told through the prompter).
QString mergeDocument(store::ActiveSet& set, Session& session, Prompter& prompter,
                      qint64 documentId, invoicing::DocumentKind kind, const Opener& open);

// The stock window's stock list: asks for the value variant and the price, writes the list
// and opens it. The file's path, or empty.
QString exportStockList(store::ActiveSet& set, Session& session, Prompter& prompter,
                        const Opener& open);

// "Hent ny kontoplan": picks the file (`pick` stands in for the file dialog in tests), asks
// what the import asks, imports and reports. True when accounts were made.
using FilePicker = std::function<QString(const QString& startFolder)>;
bool importChartFromFile(store::ActiveSet& set, Session& session, Prompter& prompter,
                         const FilePicker& pick);
FilePicker chartFileDialog(QWidget* parent);

// The overview window's "Regneark...": the rows of the list shown, saved as a new .csv,
// .xlsx or .ods file the user names (`pick` stands in for the save dialog in tests), and
// opened. A file that is there already is refused, never replaced. The file's path, or empty.
QString exportOverview(store::ActiveSet& set, Session& session, Prompter& prompter,
                       const ledger::JournalFilter& filter, const QString& title,
                       const ledger::Period& period, const FilePicker& pick, const Opener& open);
FilePicker spreadsheetSaveDialog(QWidget* parent, Language lang);

} // namespace kolbrix::merge
