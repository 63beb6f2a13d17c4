#pragma once

#include "core/Session.h"
#include "invoicing/InvoicePosting.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
}
} // namespace kolbrix

namespace kolbrix::invoicing
{

// "Betalt, send til kasserapport" of the invoice window and `ledgerctl invoice pay`.
class PaymentRegistration
{
public:
    // The poster posts a document that is not posted yet, when the user wants it first.
    PaymentRegistration(store::Connection& conn, InvoicePoster& poster, Prompter& prompter,
                        const Session& session);

    struct Outcome {
        bool postedFirst = false; // the document was posted on the way
        bool paid = false;        // marked paid and sent to the cash journal
        qint64 cashLineId = 0;
        qint64 voucher = 0;      // the cash line's voucher number
        bool cashPosted = false; // the cash line was posted at once
        // What the voucher label reads: "Overført som bilag nr.:" or "Bogført som bilag nr.:".
        QString label;
    };

    // The refusals, the offer to post first, the question, then in one transaction: the paid
    // mark (claimed: the document still unpaid), the cash-journal line with its numbers
    // (between the bank and the payment clearing account), and the settlement of the
    // document's open item on the collective account, dated the payment's day. Then the offer
    // to post the cash line at once.
    Outcome pay(std::optional<qint64> documentId, QDate today);

    // The mark, the line and the settlement without questions, in one transaction. Nothing
    // (and nothing written) when the document is paid meanwhile or is no invoice; throws
    // StoreError or PostingRefusal when the store fails.
    std::optional<qint64> registerPayment(qint64 documentId, QDate today, qint64& voucher);

private:
    QString t(const MessageText& text) const;

    store::Connection& conn_;
    InvoicePoster& poster_;
    Prompter& prompter_;
    const Session& session_;
};

} // namespace kolbrix::invoicing
