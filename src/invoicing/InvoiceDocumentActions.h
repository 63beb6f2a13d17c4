#pragma once

#include "core/Session.h"
#include "invoicing/Document.h"
#include "invoicing/InvoicePosting.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace kolbrix
{
class Prompter;
namespace store
{
class ActiveSet;
class Connection;
} // namespace store
} // namespace kolbrix

namespace kolbrix::invoicing
{

// What the invoice window's commands do to the document it shows (none while a document is
// being edited, or when it is not saved): its files, its e-invoice and its paid mark.

// "Bilag...": attaches the files to the document, as the voucher its posting names when it
// is postable; says what was refused. False when nothing was tried (no document, which is
// said, or no files).
bool attachDocumentFiles(store::Connection& conn, const Document* shown, const QStringList& paths,
                         Prompter& prompter, Language language);

// The names of the document's files.
QStringList documentFileNames(store::Connection& conn, qint64 documentId);

// "Send som e-faktura": asks where to write (`choose`, or a save dialog without it), writes
// the sales invoice or credit note as an e-invoice to a new file and attaches the file.
// The file written; nothing after saying why (or when the user cancelled).
std::optional<QString> writeDocumentEInvoice(QWidget* parent, store::Connection& conn,
                                             const Document* shown,
                                             const std::function<QString(const QString&)>& choose,
                                             Prompter& prompter, const Session& session);

// "Betalt OK" / "Betalt NOK": asks, then marks the document `id` paid or unpaid on `date`
// (a posted document's open item follows); says why when it could not. False when there
// was nothing to mark or the user said no.
bool registerPaidMark(store::ActiveSet& set, const Session& session, Prompter& prompter,
                      std::optional<qint64> id, bool paid, const QDate& date);

// "Bogfør" and "Betalt, send til kasserapport" on the document `id` (a payment on `date`
// posts an unposted document first), with the stock movement `mover` gives when it gives
// one. True when something was written.
bool postDocument(store::ActiveSet& set, const Session& session, Prompter& prompter,
                  const std::function<StockMover()>& mover, std::optional<qint64> id);
bool payDocument(store::ActiveSet& set, const Session& session, Prompter& prompter,
                 const std::function<StockMover()>& mover, std::optional<qint64> id,
                 const QDate& date);

} // namespace kolbrix::invoicing
