/*
 * Registers the payment of a posted document. pay() works through the refusals and questions via
 * the Prompter and can post the document first with InvoicePoster. It then calls
 * registerPayment(), which in one transaction claims the paid mark, takes the voucher, posting and
 * unique numbers from Counters, inserts the cash-journal line and settles the open item. Last,
 * pay() offers to post that cash line with CashPoster; a failure there leaves the payment
 * standing. Outcome records how far each step got.
 */
#include "invoicing/Payment.h"

#include "cash/CashLine.h"
#include "cash/CashPosting.h"
#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/StoreError.h"

namespace kolbrix::invoicing
{

using store::Sql;

PaymentRegistration::PaymentRegistration(store::Connection& conn, InvoicePoster& poster,
                                         Prompter& prompter, const Session& session)
    : conn_(conn), poster_(poster), prompter_(prompter), session_(session)
{
}

QString PaymentRegistration::t(const MessageText& text) const
{
    return tr(text, session_.language);
}

std::optional<qint64> PaymentRegistration::registerPayment(qint64 id, QDate today, qint64& voucher)
{
    const InvoicePostingSetup setup = poster_.postingSetup();
    store::Transaction tx(conn_);
    // The source is read again inside the transaction, so a document paid since pay() checked it
    // is refused here, before anything is written.
    const std::optional<PostingSource> src = poster_.readSource(id);
    if (!src || !isPostable(src->kind) || src->paid)
        return std::nullopt;
    // Claimed here: another workstation may be paying the same invoice.
    const int marked = Sql(conn_, QStringLiteral("UPDATE Kartotek SET B1 = 1 WHERE ID = :ID AND "
                                                 "COALESCE(B1, 0) = 0"))
                           .bind(QStringLiteral(":ID"), id)
                           .exec()
                           .rowsAffected();
    // Zero rows means another workstation set B1 first or the row is gone; returning before
    // commit() leaves the claim uncommitted.
    if (marked != 1)
        return std::nullopt;

    // The numbers are taken inside the same transaction as the line, so they are committed
    // together with it or not at all.
    store::Counters counters(conn_);
    voucher = counters.takeVoucherNumber();
    const qint64 postingNo = counters.nextPostingSequence();
    const store::Counters::UniquePair unique = counters.nextUniquePair();

    // The line moves the payment between the clearing account, which the settlement below
    // debits for money in (credits for money out), and the bank. Money in for a sale and
    // for a purchase credit note, out for the other two. The payment carries no VAT: the
    // document's VAT was posted with the document.
    const AccountRef clearing = poster_.paymentClearingAccount(setup);
    // A sales invoice (Income) goes to the bank account setup.payment from the clearing account. A
    // purchase invoice (Expense) goes from the bank to the clearing account.
    const bool moneyIn =
        src->kind == DocumentKind::SalesInvoice || src->kind == DocumentKind::PurchaseCreditNote;
    cash::CashLine line;
    line.date = today;
    line.voucher = QString::number(voucher);
    line.gross = poster_.bookTotal(*src, setup);
    // Net equals gross and the line is marked VAT-free, so the cash posting splits off no VAT.
    line.net = *line.gross;
    line.vatFree = QString::fromLatin1(cash::kVatFreeYes);
    line.kind = moneyIn ? cash::Kind::Income : cash::Kind::Expense;
    line.postingNo = postingNo;
    line.toUnique = unique.til;
    line.fromUnique = unique.fra;
    line.text = paymentText(src->kind, src->number, session_.language);
    if (moneyIn) {
        line.toNo = setup.payment.number;
        line.toName = setup.payment.name;
        line.fromNo = clearing.number;
        line.fromName = clearing.name;
    } else {
        line.toNo = clearing.number;
        line.toName = clearing.name;
        line.fromNo = setup.payment.number;
        line.fromName = setup.payment.name;
    }
    const qint64 lineId = cash::insertLine(conn_, line);

    // The open item is settled by rows of its own on the payment's date; the rows of the
    // posting stay as they are.
    poster_.settleOpenItem(*src, setup, today);
    tx.commit();
    return lineId;
}

PaymentRegistration::Outcome PaymentRegistration::pay(std::optional<qint64> id, QDate today)
{
    Outcome out;
    try {
        const std::optional<PostingSource> src = id ? poster_.readSource(*id) : std::nullopt;
        // A missing id, an unreadable document, or a document whose number is 0 all get the same
        // notice.
        if (!src || src->number == 0) {
            prompter_.information(QString(), t(msg::PayNothing));
            return out;
        }
        if (!isPostable(src->kind)) {
            prompter_.information(QString(), t(msg::PayInvoicesOnly));
            return out;
        }
        if (src->paid) {
            prompter_.information(QString(), t(msg::PayAlreadyPaid));
            return out;
        }
        // The offer is made only for an unposted document; answering No goes on to the payment
        // question without posting.
        if (!src->posted &&
            prompter_.ask(QString(), t(msg::PayPostFirstQuestion), MessageIcon::Information,
                          Buttons::YesNo) == Answer::Yes) {
            // The user asked for the posting first: without it there is no payment either.
            if (!poster_.post(id).posted)
                return out;
            out.postedFirst = true;
            prompter_.information(QString(), t(msg::PayPostedContinues));
        }
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(session_.language));
        return out;
    }
    // Store errors from the reads and the posting were handled above, so a refusal here leaves
    // postedFirst as it was.
    if (!prompter_.yesNo(QString(), t(msg::PayMarkQuestion)))
        return out;

    std::optional<qint64> lineId;
    try {
        // Dereferencing id is sound because src, and so id, was present above; out.voucher is
        // filled when registerPayment takes the number.
        lineId = registerPayment(*id, today, out.voucher);
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), t(msg::PayFailed).arg(e.text(session_.language)));
        return out;
    } catch (const PostingRefusal& e) {
        prompter_.error(QString(), t(msg::PayFailed).arg(e.text));
        return out;
    }
    // Nothing back here means the document was paid, or stopped being payable, between the checks
    // and the claim.
    if (!lineId) {
        prompter_.warning(QString(), t(msg::PayChangedMeanwhile));
        return out;
    }
    out.paid = true;
    out.cashLineId = *lineId;
    out.label = t(msg::PayTransferredAs);
    prompter_.information(QString(), out.label + u' ' + QString::number(out.voucher));

    // Declining leaves the label reading "transferred": the line waits in the cash journal.
    if (!prompter_.yesNo(QString(), t(msg::PayPostCashQuestion)))
        return out;
    QString why;
    try {
        const std::optional<cash::CashLine> line = cash::loadLine(conn_, out.cashLineId);
        cash::CashPoster cashPoster(conn_, cash::PostingSetup::read(conn_, session_.netto),
                                    session_.numberFormat, prompter_, session_.language);
        if (line) {
            // An account problem is reported without posting; if postLine() fails without a
            // problem, why stays empty.
            if (std::optional<QString> problem = cashPoster.accountProblem(*line, false))
                why = *problem;
            else if (cashPoster.postLine(*line))
                out.cashPosted = true;
        }
        if (out.cashPosted) {
            out.label = t(msg::PayPostedAs);
            return out;
        }
    } catch (const cash::CashPoster::Refusal& e) {
        why = e.text;
    } catch (const store::StoreError& e) {
        why = e.text(session_.language);
    }
    // The payment stands; the line waits in the cash journal.
    prompter_.error(QString(), tr(msg::CashPostFailed, session_.language)
                                   .arg(QString::number(out.voucher), why, QStringLiteral("0")));
    return out;
}

} // namespace kolbrix::invoicing
