#pragma once

#include "core/Session.h"
#include "invoicing/InvoiceToolbar.h"

#include <optional>

class QWidget;

namespace kolbrix
{
class Prompter;
namespace store
{
class ActiveSet;
}
namespace printing
{
class PageOutput;
}
} // namespace kolbrix

namespace kolbrix::invoicing
{

// "&Udskriv" on the document `id`: the printer with its dialog, the preview, a PDF file,
// quick print or the delivery note, through `output`. Says why when nothing can go out (no
// document, no printer, a file not written); an invoice that lacks the seller's required
// details goes out as a draft only if the user agrees. True when the pages went out.
bool printInvoiceDocument(QWidget* parent, store::ActiveSet& set, const Session& session,
                          Prompter& prompter, printing::PageOutput& output,
                          std::optional<qint64> id, PrintMode mode);

} // namespace kolbrix::invoicing
