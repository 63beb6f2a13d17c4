/*
 * Loads the chosen document for printing, checks it, and sends it through the page output in the
 * mode the user picked. A missing seller detail makes the document a draft, but only after the
 * user says yes. A payment line without a creditor number only warns. Preview, PDF and quick print
 * each return from inside the switch. Dialog and delivery note fall through to the printer dialog
 * at the end.
 */
#include "invoicing/InvoicePrintAction.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "printing/PageOutput.h"
#include "printing/PageRenderer.h"
#include "printing/PrintDocument.h"
#include "printing/PrintSettings.h"
#include "store/ActiveSet.h"

namespace kolbrix::invoicing
{

bool printInvoiceDocument(QWidget* parent, store::ActiveSet& set, const Session& session,
                          Prompter& prompter, printing::PageOutput& output,
                          std::optional<qint64> id, PrintMode mode)
{
    auto t = [&session](const MessageText& text) { return kolbrix::tr(text, session.language); };
    store::Connection& conn = set.connection();
    const bool deliveryNote = mode == PrintMode::DeliveryNote;
    // With no id the load is skipped, so an empty selection and a row that loads as nothing both
    // end in the same "choose a document" message.
    std::optional<printing::PrintDocument> doc =
        id ? printing::loadPrintDocument(conn, set.paths(), set.dataFolder(), session, *id,
                                         deliveryNote)
           : std::nullopt;
    if (!doc) {
        prompter.information(QString(), t(msg::PrintChooseDocument));
        return false;
    }
    // An invoice without its seller's name, address and CVR/SE number goes out only as a
    // draft.
    if (const QStringList missing = printing::missingRequiredContent(*doc); !missing.isEmpty()) {
        if (!prompter.yesNo(QString(),
                            t(msg::PrintAsDraftQuestion).arg(missing.join(QStringLiteral(", ")))))
            return false;
        // From here on the draft copy is what is laid out and printed, and what names the job.
        doc = printing::markedAsDraft(*doc);
    }
    const printing::PrintSettings settings = printing::loadPrintSettings(conn, set.paths());
    const QString job = doc->title + u' ' + doc->number;
    // The delivery note skips the creditor check, and the warning never stops the printing.
    if (!deliveryNote && printing::paymentLineLacksCreditor(*doc, settings))
        prompter.warning(QString(), t(msg::PrintNoCreditorNumber).arg(job));
    switch (mode) {
    case PrintMode::Preview:
        output.preview(parent, printing::layoutDocument(*doc, settings));
        return true;
    case PrintMode::Pdf: {
        const std::optional<QString> file =
            output.pdfFile(parent, doc->title + u'-' + doc->number + QStringLiteral(".pdf"));
        if (!file)
            return false;
        if (!printing::writePdf(*file, printing::layoutDocument(*doc, settings), job)) {
            prompter.error(QString(), t(msg::PrintFileNotWritten).arg(*file));
            return false;
        }
        return true;
    }
    case PrintMode::Quick: {
        const auto pages =
            printing::quickPrintPages(*doc, settings, printing::readQuickPrintCounts(conn));
        // An empty page list returns false without any message.
        if (pages.empty())
            return false;
        // Unlike the shared ending below, a failed quick print always warns of no printer.
        if (!output.print(parent, pages, job, false)) {
            prompter.warning(QString(), t(msg::PrintNoPrinter));
            return false;
        }
        return true;
    }
    case PrintMode::Dialog:
    case PrintMode::DeliveryNote:
        break;
    }
    // A failed print warns only when no printer exists; with a printer present it returns false
    // silently.
    if (!output.print(parent, printing::layoutDocument(*doc, settings), job, true)) {
        if (!output.hasPrinter())
            prompter.warning(QString(), t(msg::PrintNoPrinter));
        return false;
    }
    return true;
}

} // namespace kolbrix::invoicing
