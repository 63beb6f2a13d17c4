#pragma once

#include "core/Language.h"

#include <QString>
#include <array>
#include <functional>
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

// The six kinds of document of the register, each numbered in a series of its own: an offer
// and an invoice may carry the same number.
enum class DocumentKind {
    SalesInvoice,
    Offer,
    Order,
    CreditNote,
    PurchaseInvoice,
    PurchaseCreditNote,
};
inline constexpr std::array<DocumentKind, 6> kDocumentKinds{
    DocumentKind::SalesInvoice, DocumentKind::Offer,           DocumentKind::Order,
    DocumentKind::CreditNote,   DocumentKind::PurchaseInvoice, DocumentKind::PurchaseCreditNote,
};

// The counter file of a kind in the set's data folder ("tilbudnr.inf", ...), holding the next
// number to use; empty for sales invoices, whose counter is `SidsteSalgsFakNr`.
QString counterFileName(DocumentKind kind);
// The condition that selects the kind's documents in `Kartotek`. An empty flag reads as false.
QString kindCondition(DocumentKind kind);
// The saved document of the kind with this number (the first saved, should two share it);
// nothing when there is none.
std::optional<qint64> documentWithNumber(store::Connection& conn, DocumentKind kind, qint64 number);
// Sales documents carry the payment reference of the giro line; purchase documents do not.
bool isSalesKind(DocumentKind kind);

// The outcome of looking for a free number from a start value on.
struct NumberDraw {
    qint64 number = 0;      // the first free number, or the last one tried when exhausted
    bool skipped = false;   // at least one number was in use
    bool exhausted = false; // all kMaxCandidates numbers were in use
};

class Numbering
{
public:
    static constexpr int kMaxCandidates = 1001;

    Numbering(store::Connection& conn, QString dataFolder);

    // Whether a document of the kind already carries the number.
    bool inUse(DocumentKind kind, qint64 number) const;
    // The nearest number from `start` on that no document of the kind carries.
    NumberDraw nearestFree(DocumentKind kind, qint64 start) const;
    // Where the kind's series stands: `SidsteSalgsFakNr` + 1, or the number in the counter
    // file (a missing or empty file is 1). A file that holds no number counts as 1 too: the
    // draw then skips past the stored documents, as a lagging file does.
    qint64 counterStart(DocumentKind kind) const;

    // The number a new document is offered. Writes nothing: cancelling the document consumes
    // no number. Says when numbers were skipped or all were in use.
    NumberDraw propose(DocumentKind kind, Prompter& prompter, Language lang) const;

    // The number a new document is saved under, drawn inside the caller's write transaction
    // (throws std::logic_error without one), so that the document's row and the counter are
    // committed together or not at all and no other workstation can take the number
    // meanwhile. A sales invoice always takes `SidsteSalgsFakNr` + 1 re-read here (a number
    // typed without a new series is replaced), skipped past stored invoices, and the counter
    // is set to it. Other kinds keep `documentNumber`, skipped past stored documents of the
    // kind. Nothing when all candidates were in use: the caller refuses the save.
    struct Drawn {
        DocumentKind kind = DocumentKind::SalesInvoice;
        qint64 number = 0;
        bool skipped = false;
    };
    std::optional<Drawn> drawForSave(DocumentKind kind, qint64 documentNumber);
    // After the caller's outermost commit: the kind's counter file = the number + 1 (nothing
    // for sales invoices). False when the file could not be written; the next draw skips the
    // stored number all the same, so nothing is given twice.
    bool settle(const Drawn& drawn);

    // One new document: opens the write transaction, draws, lets `insertRow` write the row
    // under the number, commits, and settles the counter file. Inside a caller's transaction
    // the file is left to the caller, to settle after its own commit (the file may only
    // follow a commit that is final). Nothing when all candidates were in use; throws what
    // `insertRow` or the commit throws, with nothing kept.
    std::optional<Drawn> saveNew(DocumentKind kind, qint64 documentNumber,
                                 const std::function<void(qint64 number)>& insertRow);

    // "Brug som ny rækkefølge": the typed number, skipped past numbers in use, becomes the
    // first of the kind's new series at once. Refuses a text that is not a whole number of at
    // least 1 with "Forkert tegnsæt!" (the caller puts the remembered number back).
    std::optional<NumberDraw> startSeries(DocumentKind kind, const QString& typed,
                                          Prompter& prompter, Language lang);

private:
    QString counterFile(DocumentKind kind) const;
    qint64 fileStart(DocumentKind kind) const;

    store::Connection& conn_;
    QString dataFolder_;
};

// Shows what a draw says: the skip notice, and the notice that the user must choose.
void tellDraw(const NumberDraw& draw, Prompter& prompter, Language lang);

} // namespace kolbrix::invoicing
