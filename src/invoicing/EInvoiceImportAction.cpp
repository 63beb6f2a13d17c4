/*
 * Runs an e-invoice import from the invoice window. An Importer over the window's active set reads
 * the file. A refusal is shown as a warning, and an imported document is opened and reported with
 * the importer's notes.
 */
#include "invoicing/EInvoiceImport.h"
#include "invoicing/EInvoiceImportCaptions.h"
#include "invoicing/InvoiceCaptions.h"
#include "invoicing/InvoiceWindow.h"

#include "core/Prompter.h"
#include "store/ActiveSet.h"

namespace kolbrix::invoicing
{

bool InvoiceWindow::importEInvoice(const QString& path)
{
    // Only while browsing; in any other state nothing is read and nothing is shown.
    if (state_ != WindowState::Browse)
        return false;
    einvoice::Importer importer(set_.connection(), set_.paths(), set_.dataFolder(), prompter_,
                                session_);
    const einvoice::Outcome o =
        importer.importFile(path, einvoice::MissingSupplier::Ask, QDate::currentDate());
    if (!o.imported) {
        prompter_.warning(QString(), o.refusal);
        return false;
    }
    // The new document among its supplier's, for the user to check and post.
    openDocument(o.supplierId, o.kind, o.documentId);
    const MessageText& kind = o.kind == DocumentKind::PurchaseCreditNote
                                  ? caption::inv::KindKoebskreditnota
                                  : caption::inv::KindKoebsfaktura;
    // The line saying what was read in comes first, and each note follows on a line of its own.
    QStringList told{t(caption::einvin::Indlaest).arg(t(kind)).arg(o.number)};
    prompter_.information(QString(), (told + o.notes).join(u'\n'));
    return true;
}

} // namespace kolbrix::invoicing
