#pragma once

#include "core/Amount.h"
#include "core/Language.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "invoicing/Numbering.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
class Paths;
} // namespace store
} // namespace kolbrix

// Reading a received e-invoice (Peppol BIS 3 or OIOUBL 2.1, both UBL) into a purchase
// document for the user to check and post.
namespace kolbrix::invoicing
{
class InvoiceEditor;
struct Draft;
} // namespace kolbrix::invoicing

namespace kolbrix::invoicing::einvoice
{

// The same limit as a voucher file: the XML is kept as the document's voucher.
inline constexpr qint64 kMaxBytes = qint64(20) * 1024 * 1024;

// One line of the e-invoice, or an allowance or charge of the whole document made a line.
struct Line {
    QString text;
    QString unit;                   // the unitCode of the quantity
    std::optional<Amount> quantity; // nothing for an allowance or charge
    std::optional<Amount> price;    // per one unit; nothing when not given in four decimals
    Amount amount;                  // LineExtensionAmount: the line's net
    Amount vatRate;                 // percent
};

// What is taken from the e-invoice.
struct Invoice {
    bool creditNote = false;
    bool reverseCharge = false; // a line or charge whose VAT the buyer owes (AE, K)
    QString number;             // the supplier's number of the invoice (cbc:ID)
    QDate issueDate;
    QDate dueDate; // invalid when the e-invoice gives none
    QString currency;
    QString cvr; // eight digits
    QString supplierName;
    QString street, postCode, city, country, phone, email;
    std::vector<Line> lines;
    Amount taxExclusive; // LegalMonetaryTotal
    Amount taxInclusive;
    Amount payable;
    Amount tax; // the document's TaxTotal
};

// The e-invoice of the content, or why it is refused (in the user's language). Refuses a
// document type declaration at its first sign, without expanding anything, XML that is not
// well-formed, a root other than UBL Invoice or CreditNote, and an e-invoice without its
// number, date, supplier, CVR number, lines or totals.
struct Parsed {
    std::optional<Invoice> invoice;
    QString refusal;
};
Parsed parse(const QString& fileName, const QByteArray& content, Language lang);

// The eight digits of a Danish CVR number written as "12345678", "DK12345678" or
// "DK 12 34 56 78"; empty for anything else.
QString cvrDigits(const QString& text);

// The supplier account (`Dkstatus` "Kreditor") whose VAT registration number (`Se-nummer`)
// is this CVR number; nothing when there is none.
std::optional<qint64> findSupplier(store::Connection& conn, const QString& cvr);

// What to do when the supplier is not in the register.
enum class MissingSupplier { Refuse, Create, Ask };

struct Outcome {
    bool imported = false;
    QString refusal;              // why not, when not imported
    bool supplierMissing = false; // refused because the supplier is not in the register
    qint64 documentId = 0;
    qint64 number = 0;
    DocumentKind kind = DocumentKind::PurchaseInvoice;
    qint64 supplierId = 0;
    bool supplierCreated = false;
    QStringList notes; // what the user should check (also kept in the internal remark)
};

// Makes the purchase document of an e-invoice as "&Opret ny" and "&Gem" of the invoice window
// do, with the supplier (when it is created) and the XML as the document's voucher file, all
// in one write transaction: a refusal or failure leaves nothing behind. The document is not
// posted. Questions of the save go through the prompter.
//
// The document must come to the e-invoice's figures: its net must be the TaxExclusiveAmount
// (the document's allowances and charges become lines of their own), and its VAT, rounded
// line by line, may differ from the e-invoice's VAT per rate only by that rounding, which is
// told; anything more is refused. A PayableAmount other than the total (a prepayment, a
// rounding) is told. Only e-invoices in DKK are taken.
class Importer
{
public:
    Importer(store::Connection& conn, const store::Paths& paths, QString dataFolder,
             Prompter& prompter, const Session& session);

    // Reads the file (refused above kMaxBytes before anything is read) and imports it.
    Outcome importFile(const QString& path, MissingSupplier missing, QDate today);
    Outcome importContent(const QString& fileName, const QByteArray& content,
                          MissingSupplier missing, QDate today);

private:
    QString t(const MessageText& text) const;
    // The supplier account through the register's own checks and store, in the caller's
    // transaction; nothing after setting `why`.
    std::optional<qint64> createSupplier(const Invoice& inv, QString& why);
    // The draft of "&Opret ny" filled from the e-invoice and calculated; false after setting
    // `refusal` when its totals are not the e-invoice's.
    bool fill(InvoiceEditor& editor, Draft& draft, const Invoice& inv, const QString& fileName,
              QStringList& notes, QString& refusal);

    store::Connection& conn_;
    const store::Paths& paths_;
    QString dataFolder_;
    Prompter& prompter_;
    const Session& session_;
};

} // namespace kolbrix::invoicing::einvoice
