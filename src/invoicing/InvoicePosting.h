#pragma once

#include "core/Amount.h"
#include "core/Language.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "invoicing/Calculation.h"
#include "invoicing/Document.h"
#include "invoicing/Numbering.h"
#include "invoicing/PostingAccounts.h"
#include "ledger/Chart.h"
#include "ledger/Posting.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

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

// "Fak.", "Krd.", "KFak." or "KKrd.": the voucher text of a postable kind before its number;
// empty for offers and orders, which are never posted.
QString voucherPrefix(DocumentKind kind);
bool isPostable(DocumentKind kind);
// "Faktura nr.: 7", "Kreditnota nr.: 7", ...: the text of a document's payment, on its cash
// line and on the rows that settle it.
QString paymentText(DocumentKind kind, qint64 number, Language lang);

// The chart account that holds a registered payment until its cash-journal line is posted:
// the payment settles the open item on the collective account against it, and the cash line
// moves the amount on to the bank. Found by this name; made when the chart has none.
inline constexpr const char* kPaymentClearingName = "Betalinger under ekspedition";

// The accounts a document posting writes to, besides the counterpart and the line accounts.
struct InvoicePostingSetup {
    qint64 debtorCollective = 5600;   // "debitorsum.inf"
    qint64 creditorCollective = 6800; // "kreditorsum.inf"
    AccountRef salesVat;              // Fakturamomsnr
    AccountRef purchaseVat;           // KoebsmomsNr
    AccountRef fee;                   // FragtEksp: the VAT-liable fee
    AccountRef surcharge;             // Momsfrittill: the VAT-free surcharge
    AccountRef payment;               // Konto1Nr: receives and pays the documents
    // The reverse charge on purchases from other EU countries: the accounts of the VAT owed
    // on goods and on services, and the purchase rate it is computed with.
    AccountRef goodsAbroadVat;
    AccountRef servicesAbroadVat;
    std::optional<Amount> reverseChargeRate;

    static InvoicePostingSetup from(const PostingAccounts& accounts);
    qint64 collectiveFor(DocumentKind kind) const;
    const AccountRef& vatFor(DocumentKind kind) const;
};

// What a posting reads from the document row, as it stands inside the posting's transaction.
struct PostingSource {
    qint64 id = 0;
    DocumentKind kind = DocumentKind::SalesInvoice;
    qint64 number = 0;
    qint64 parentId = 0;
    qint64 counterpartNo = 0; // KontonummerN
    QString counterpartName;  // Kontonavn
    std::optional<qint64> postingNo;
    QDate date;
    QString infoText;
    QString caseName;
    Amount total, vat, fee, surcharge; // TotalN, MomsN, Ekspomk, Fragt
    double rate = 100;                 // N1, percent
    QString defaultAccount;            // Momskonto
    std::vector<InvoiceLine> lines;
    bool posted = false;
    bool paid = false;
};

// One journal row of a document posting, before it is written.
struct InvoiceRow {
    // AbroadVat: the VAT owed on a purchase from another EU country.
    enum class Role { Collective, Counterpart, Vat, Fee, Surcharge, Line, AbroadVat };
    Role role = Role::Line;
    qint64 account = 0;
    QString name; // the bare account name the row carries
    ledger::Side side = ledger::Side::Debit;
    Amount amount;
    QString caseName;
    int batch = 0; // which of the four run numbers of the posting the row takes (0-3)

    bool operator==(const InvoiceRow&) const = default;
};

struct InvoicePlan {
    std::vector<InvoiceRow> rows;
    // The counterpart's amount in the book currency: what the payment later moves.
    Amount total;
    // Line amounts that have no account to go to: the document's default account is not an
    // account of the chart that takes postings. Such a plan is not written.
    bool unplacedLines = false;
    // A line amount that is no number: the plan stops there and is not written.
    int unreadableLine = -1;
    QString unreadableText;
};

// Whether a number is an account of the chart that takes postings.
using ChartLookup = std::function<bool(qint64 account)>;

// The rows of a document posting in the order their numbers are drawn: the collective and
// the counterpart row, the VAT row (written even when it is 0), the fee and surcharge rows
// when they are not 0, and one row per line account. Every amount is converted with the
// document's rate and rounded to cents; the counterpart takes the sum of the rows it stands
// against, so that the chart's rows of a document always balance. Fees go on the side of
// the kind's line rows. Lines whose account is empty or not in the chart go to the default
// account; lines of one account make one row, placed where the account first appears.
InvoicePlan planInvoicePosting(const PostingSource& source, const InvoicePostingSetup& setup,
                               const ChartLookup& inChart, NumberFormat format);

// The `Momskode` of a chart account; nothing for an account without one.
using VatCodeLookup = std::function<std::optional<ledger::VatCode>(qint64 account)>;

// The reverse charge of a purchase document: for each line row on an account of goods or
// services bought in another EU country, the VAT the buyer owes on it at the purchase rate,
// on the side of the line rows to the input VAT account and on the other side to the VAT on
// purchases abroad, so that the document's rows still balance. They take the run number of
// the VAT row. Nothing for sales documents.
std::vector<InvoiceRow> planReverseCharge(const InvoicePlan& plan, DocumentKind kind,
                                          const InvoicePostingSetup& setup,
                                          const VatCodeLookup& codeOf);

// A row as written, with its run number (Bogpostnr) and row ID (BogID).
struct WrittenInvoiceRow {
    InvoiceRow row;
    qint64 runNumber = 0;
    qint64 rowId = 0;
};

// Moves stock for a document being posted; called inside the posting's transaction after its
// rows are written, so that the rows, the marks and the stock go together or not at all. A
// throw undoes the whole posting.
using StockMover = std::function<void(const PostingSource& document)>;

// A posting that cannot go ahead, in the user's words.
struct PostingRefusal : std::runtime_error {
    explicit PostingRefusal(QString why)
        : std::runtime_error(why.toStdString()), text(std::move(why))
    {
    }
    QString text;
};

// "Bogf&ør" of the invoice window and `ledgerctl invoice post`.
class InvoicePoster
{
public:
    InvoicePoster(store::Connection& conn, QString dataFolder, Prompter& prompter,
                  const Session& session);

    // The stock movement of automatic stock control; none leaves the stock as it is.
    void setStockMover(StockMover mover) { stockMover_ = std::move(mover); }

    struct Outcome {
        bool posted = false;
        std::vector<WrittenInvoiceRow> rows;
    };
    // The refusals, the question, then the posting in one transaction. Every refusal and
    // failure is told through the prompter; nothing is written then.
    Outcome post(std::optional<qint64> documentId);

    // Why the document cannot be posted, as the refusal says it; nothing when it can. Reads
    // the row as it stands.
    std::optional<QString> refusal(std::optional<qint64> documentId);
    // The question asked before a sale with Danish VAT to a customer with another EU
    // country's VAT number is posted; nothing for every other document.
    std::optional<QString> euCustomerVatQuestion(qint64 documentId);

    // The posting itself, without questions: one transaction holding the journal rows, the
    // run numbers, the marks on the document and its account, the counterpart's header row
    // and the stock movement. The document is read again inside it; one posted meanwhile
    // (another workstation) is refused. Throws PostingRefusal or StoreError with nothing
    // written.
    std::vector<WrittenInvoiceRow> postDocument(qint64 documentId);

    // The document row as the posting reads it; nothing for a row that is no document.
    std::optional<PostingSource> readSource(qint64 documentId) const;
    // The accounts of the set's posting-account row and collective account files.
    InvoicePostingSetup postingSetup();
    // The counterpart's amount of the document in the book currency, as posting writes it.
    Amount bookTotal(const PostingSource& document);
    Amount bookTotal(const PostingSource& document, const InvoicePostingSetup& setup);

    // The payment clearing account (kPaymentClearingName): the chart's account of that name,
    // or, when there is none, a new balance account of that name under the first free number
    // after the debtor collective account. Inside the caller's transaction; throws
    // PostingRefusal when no number is free.
    AccountRef paymentClearingAccount(const InvoicePostingSetup& setup);

    // Brings the document's open item on its collective account in line with its stored
    // marks, by new rows dated `date` and never by changing one: a posted document marked paid
    // has nothing open (the collective account and the counterpart's own account take the
    // rest on the other side, against the clearing account), a posted unpaid one has its total
    // open. Rows the older payment deleted count as settled. Nothing for an unposted
    // document. Inside the caller's transaction; returns the amount settled (negative when
    // an item was opened again).
    Amount settleOpenItem(const PostingSource& document, const InvoicePostingSetup& setup,
                          QDate date);

    // "Betalt OK" and "Betalt N-OK": the paid mark and the settlement it asks for, in one
    // transaction. False when the row is no document.
    bool setPaidMark(qint64 documentId, bool paid, QDate date);

    const Session& session() const { return session_; }

private:
    QString t(const MessageText& text) const;
    bool inChart(qint64 account) const;
    // The counterpart's header row: its balance moves by what was just written on it (credit
    // less debit), its debit and credit columns become the sums of its own posting rows.
    void refreshCounterpartHeader(qint64 counterpartNo, Amount debitAdded, Amount creditAdded);

    // The chart's row of the account: whether it takes postings and its VAT code; statement
    // prepared once for the poster's life.
    store::Sql& chartRow() const;

    store::Connection& conn_;
    QString dataFolder_;
    Prompter& prompter_;
    const Session& session_;
    StockMover stockMover_;
    ledger::PostingWriter writer_;
    mutable std::unique_ptr<store::Sql> chartRow_;
};

} // namespace kolbrix::invoicing
