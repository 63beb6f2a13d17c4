#pragma once

#include "core/Amount.h"
#include "core/Language.h"
#include "core/NumberFormat.h"
#include "invoicing/Document.h"
#include "invoicing/InvoicePosting.h"
#include "invoicing/UblNamespaces.h"
#include "register/Accounts.h"
#include "register/CompanyProfile.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace kolbrix::store
{
class Connection;
}

// A sales invoice or credit note as an e-invoice: a UBL 2.1 document of the Peppol billing
// profile, the form Danish public and private buyers receive through NemHandel and Peppol.
namespace kolbrix::invoicing
{

inline constexpr const char* kEInvoiceCustomization =
    "urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0";
inline constexpr const char* kEInvoiceProfile = "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0";
// The namespace names of UBL 2.1 documents, once for the writer and the reader alike.
inline constexpr const char* kUblInvoiceNs = KOLBRIX_UBL_NAMESPACE_BEGIN "Invoice-2";
inline constexpr const char* kUblCreditNoteNs = KOLBRIX_UBL_NAMESPACE_BEGIN "CreditNote-2";
inline constexpr const char* kUblCacNs = KOLBRIX_UBL_NAMESPACE_BEGIN "CommonAggregateComponents-2";
inline constexpr const char* kUblCbcNs = KOLBRIX_UBL_NAMESPACE_BEGIN "CommonBasicComponents-2";

// Everything an e-invoice is made from, as read from the set.
struct EInvoiceSource {
    Document doc;
    reg::ProfileRow seller;
    reg::AccountRow buyer;
    std::optional<Amount> salesRate; // Salgsmomsprocent
    QString defaultAccountVatText;   // `Moms` of the document's default account
    VatCodeLookup vatCodeOf;         // `Momskode` of a chart account
    QDate creditedInvoiceDate;       // the date of the invoice a credit note corrects
};

// The VAT categories of the e-invoice. A line's category follows the VAT the document
// actually charges it: a line with VAT is S at its rate; a line without VAT takes the
// category of its account's VAT code (EU sale of goods K, EU sale of services AE, export G,
// unlisted EU sale of goods and VAT-free accounts E) and is otherwise zero-rated (Z).
enum class VatCategory { S, Z, E, K, AE, G };
QString vatCategoryCode(VatCategory c);

struct EInvoice {
    QByteArray xml;
    Amount lineTotal;    // the sum of the line amounts
    Amount taxExclusive; // lines and fees
    Amount tax;          // the VAT of the breakdown
    Amount payable;      // what the document's total says is owed
};

struct EInvoiceOutcome {
    std::optional<EInvoice> invoice;
    QString refusal; // in the user's language when nothing was made
};

// The e-invoice of a sales invoice or credit note. Amounts are read in `fmt` (how the set
// stores its line columns). The VAT breakdown computes each category's VAT on its taxable
// amount; where the document's own VAT (rounded line by line) differs by cents, the
// difference is the payable rounding, so the payable amount is always the document's total.
EInvoiceOutcome composeEInvoice(const EInvoiceSource& src, NumberFormat fmt, Language lang);

struct EInvoiceSourceOutcome {
    std::optional<EInvoiceSource> source;
    QString refusal;
};
// Reads the document of this ID with its seller, buyer and chart codes; refuses anything but
// a saved sales invoice or sales credit note.
EInvoiceSourceOutcome loadEInvoiceSource(store::Connection& conn, qint64 documentId, Language lang);

// "faktura-12.xml", "kreditnota-3.xml".
QString eInvoiceFileName(DocumentKind kind, qint64 number);

// The Danish unit word of a UN/ECE unit code as e-invoices carry it ("H87", "EA" and "C62"
// are "stk", "HUR" is "timer"); a code it does not know is returned as it stands.
QString unitWord(const QString& unitCode);

// Writes the content as a new file; an existing file is refused and left as it is. Empty on
// success, else why not.
QString writeNewFile(const QString& path, const QByteArray& content, Language lang);

struct EInvoiceWritten {
    std::optional<EInvoice> invoice;
    QString refusal;
};
// Makes the e-invoice of the document and writes it as a new file.
EInvoiceWritten writeEInvoice(store::Connection& conn, qint64 documentId, const QString& path,
                              NumberFormat fmt, Language lang);
// The same, and attaches the file as the document's voucher. A file whose attaching fails is
// removed again, so the action is whole or nothing.
EInvoiceWritten sendEInvoice(store::Connection& conn, qint64 documentId, const QString& path,
                             NumberFormat fmt, Language lang);

} // namespace kolbrix::invoicing
