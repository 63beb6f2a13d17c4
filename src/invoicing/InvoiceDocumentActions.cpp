/*
 * Carries out the invoice window's commands on the document it shows. Each command is a free
 * function that takes the store connection or active set, a Prompter for every message and
 * question, and the session's language. Attaching and listing files go through the ledger's
 * voucher attachments. The e-invoice writer picks a path and then hands it to sendEInvoice. The
 * paid mark, posting and payment each build a fresh InvoicePoster over the set's connection and
 * data folder, optionally fed a StockMover, so no state is kept between calls.
 */
#include "invoicing/InvoiceDocumentActions.h"

#include "core/MessageCatalog.h"

#include "core/Prompter.h"
#include "invoicing/EInvoice.h"
#include "invoicing/EInvoiceCaptions.h"
#include "invoicing/InvoicePosting.h"
#include "invoicing/Payment.h"
#include "ledger/VoucherCaptions.h"
#include "ledger/Vouchers.h"
#include "store/ActiveSet.h"
#include "store/StoreError.h"

#include <QFileDialog>

namespace kolbrix::invoicing
{

bool attachDocumentFiles(store::Connection& conn, const Document* shown, const QStringList& paths,
                         Prompter& prompter, Language language)
{
    // An id of 0 is a document with no stored row to attach to; it is told to the user the same
    // way as no document at all.
    if (!shown || shown->id == 0) {
        prompter.information(QString(), kolbrix::tr(caption::bilag::IntetDokument, language));
        return false;
    }
    // No files is a silent no-op: nothing is said, and false tells the caller nothing was tried.
    if (paths.isEmpty())
        return false;
    ledger::vouchers::Target target;
    target.documentId = shown->id;
    // A postable document is the voucher its posting names; an offer or order is not.
    if (isPostable(shown->kind) && shown->number > 0)
        target.voucher = voucherPrefix(shown->kind) + QString::number(shown->number);
    // attachFiles returns the paths it would not take. The call still counts as tried when every
    // path was refused, so the result is true.
    const QStringList refused = ledger::vouchers::attachFiles(conn, target, paths, language);
    if (!refused.isEmpty())
        prompter.warning(QString(), refused.join(u'\n'));
    return true;
}

QStringList documentFileNames(store::Connection& conn, qint64 documentId)
{
    QStringList names;
    // A zero or negative id gives an empty list without a query.
    if (documentId > 0)
        for (const ledger::vouchers::Attachment& a : ledger::vouchers::ofDocument(conn, documentId))
            names << a.fileName;
    return names;
}

std::optional<QString> writeDocumentEInvoice(QWidget* parent, store::Connection& conn,
                                             const Document* shown,
                                             const std::function<QString(const QString&)>& choose,
                                             Prompter& prompter, const Session& session)
{
    auto t = [&session](const MessageText& text) { return kolbrix::tr(text, session.language); };
    if (!shown || shown->id == 0) {
        prompter.information(QString(), t(caption::einv::IntetDokument));
        return std::nullopt;
    }
    const QString proposed = eInvoiceFileName(shown->kind, shown->number);
    // The dialog does not confirm an overwrite: an existing file is refused below instead.
    const QString path =
        choose ? choose(proposed)
               : QFileDialog::getSaveFileName(parent, t(caption::einv::GemEFaktura), proposed,
                                              t(caption::einv::EFakturaFilter), nullptr,
                                              QFileDialog::DontConfirmOverwrite);
    // An empty path means the dialog or `choose` was cancelled; nothing is written or said.
    if (path.isEmpty())
        return std::nullopt;
    const EInvoiceWritten r =
        sendEInvoice(conn, shown->id, path, session.numberFormat, session.language);
    // No invoice in the result means sendEInvoice refused, and its refusal text is shown as it
    // stands.
    if (!r.invoice) {
        prompter.warning(QString(), r.refusal);
        return std::nullopt;
    }
    return path;
}

bool registerPaidMark(store::ActiveSet& set, const Session& session, Prompter& prompter,
                      std::optional<qint64> id, bool paid, const QDate& date)
{
    auto t = [&session](const MessageText& text) { return kolbrix::tr(text, session.language); };
    if (!id) {
        prompter.information(QString(), t(msg::NothingToRegister));
        return false;
    }
    // Saying no returns false before any poster is built, so nothing is touched.
    if (!prompter.yesNo(QString(), t(paid ? msg::MarkPaidQuestion : msg::MarkUnpaidQuestion)))
        return false;
    try {
        // A posted document's open item follows the mark, by settling rows dated today.
        InvoicePoster poster(set.connection(), set.dataFolder(), prompter, session);
        if (!poster.setPaidMark(*id, paid, date)) {
            // The row is no document any more (deleted meanwhile).
            prompter.information(QString(), t(msg::NothingToRegister));
        }
    } catch (const store::StoreError& e) {
        // The mark stays as it was; the user is told why (a closed period, a busy set...).
        prompter.error(QString(), e.text(session.language));
    } catch (const PostingRefusal& e) {
        prompter.error(QString(), t(msg::PostFailed).arg(e.text));
    }
    // True even after an error was shown: it says only that the user confirmed and the attempt was
    // made.
    return true;
}

bool postDocument(store::ActiveSet& set, const Session& session, Prompter& prompter,
                  const std::function<StockMover()>& mover, std::optional<qint64> id)
{
    InvoicePoster poster(set.connection(), set.dataFolder(), prompter, session);
    // The mover factory is called once per command, and only when given, so each command's poster
    // gets its own StockMover.
    if (mover)
        poster.setStockMover(mover());
    return poster.post(id).posted;
}

bool payDocument(store::ActiveSet& set, const Session& session, Prompter& prompter,
                 const std::function<StockMover()>& mover, std::optional<qint64> id,
                 const QDate& date)
{
    InvoicePoster poster(set.connection(), set.dataFolder(), prompter, session);
    if (mover)
        poster.setStockMover(mover());
    PaymentRegistration payment(set.connection(), poster, prompter, session);
    const PaymentRegistration::Outcome paid = payment.pay(id, date);
    // A payment that first posted the document but was not itself recorded still counts, since the
    // posting was written.
    return paid.paid || paid.postedFirst;
}

} // namespace kolbrix::invoicing
