#pragma once

#include "core/Amount.h"
#include "core/Language.h"
#include "core/NumberFormat.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace kolbrix
{
struct Session;
namespace store
{
class Connection;
class Paths;
} // namespace store
namespace invoicing
{
struct Document;
struct InvoiceTotals;
} // namespace invoicing
namespace reg
{
struct ProfileRow;
}
} // namespace kolbrix

namespace kolbrix::printing
{

// What is printed: a sales document, or the same without prices (the delivery note).
enum class PrintKind {
    Invoice,
    CreditNote,
    Offer,
    Order,
    DeliveryNote,
    PurchaseInvoice,
    PurchaseCreditNote
};

struct PrintLine {
    QString item, text, quantity, unit, price, discount, vatRate, amount; // as printed
    std::optional<Amount> value; // the amount, for the carried total
};

// One VAT rate of the document: the amount it is charged on and the VAT.
struct VatShare {
    QString rate, base, vat;
};

// The company, as the profile holds it.
struct Seller {
    QString name, ved, address, postCode, city, country, phone, mobile, fax, email;
    QString seNumber, bankAccount, pbs, giro, footnote;
    QString cvr;  // the CVR/SE number's eight digits, printed on the registration line
    QString logo; // a picture file
    double logoTop = 0, logoLeft = 0, logoHeight = 0, logoWidth = 0;
    bool logoFit = false;
};

// Everything a printed document shows, with every figure already written as text.
struct PrintDocument {
    PrintKind kind = PrintKind::Invoice;
    QString title;
    QString number, date, dueDate, customerNumber, terms, customerRef, caseName, requisition;
    QStringList customerAddress; // name, address, postcode and town, country
    QStringList deliveryAddress; // printed as such when the document gives another one
    QString buyerVatNumber;      // printed under the address on a sale to another EU country
    QString customerName;
    std::vector<PrintLine> lines;
    bool discountColumn = false;
    QString net, vatFee, vatFreeFee, vat, total;
    std::vector<VatShare> vatShares;
    QString vatBase;        // the taxable amount: the sum of the shares' bases
    QString defaultVatRate; // the rate of a line without its own
    QString currency;       // "DKK" when the layout row names none
    QString infoText;
    QString correctsInvoice;               // a credit note: the invoice it corrects, when known
    QString paymentId, cardType, creditor; // the giro line: A2, A1, A3
    QString accountName;
    Seller seller;
    // The printed captions (`Langui` row): 1..18 and V1..V8, by their column names.
    std::map<QString, QString> captions;
    Language language = Language::DK;
    NumberFormat format = NumberFormat::DK;
    bool hasPrices() const { return kind != PrintKind::DeliveryNote; }
    QString caption(const char* column) const;
};

// The seller of the profile; an empty one when the set has no profile.
Seller sellerOf(const reg::ProfileRow& profile);

// What the buyer and the authorities must find on a sales invoice or credit note and the
// profile does not give: the seller's name, address, CVR/SE number, in the document's
// language. Empty when nothing is missing, and for every other kind.
QStringList missingRequiredContent(const PrintDocument& doc);
// What the print settings show on their page image: the last sales invoice of the set as it
// would print, or an empty invoice when the set has none. Throws StoreError.
PrintDocument sampleDocument(store::Connection& conn, const store::Paths& paths,
                             const Session& session);

// The document marked "KLADDE" after its title: printed although it is incomplete.
PrintDocument markedAsDraft(PrintDocument doc);

// The stored document `id` as it prints: calculated again for the VAT per rate, with the
// profile, the layout row's captions and currency. `deliveryNote` prints it without prices.
// Nothing when there is no such document.
std::optional<PrintDocument> loadPrintDocument(store::Connection& conn, const store::Paths& paths,
                                               const QString& dataFolder, const Session& session,
                                               qint64 id, bool deliveryNote = false);

// A document as the invoice window holds it (saved or not) with its calculated totals,
// the profile and the captions of its layout row read from the set.
PrintDocument composeDocument(store::Connection& conn, const invoicing::Document& doc,
                              const std::optional<invoicing::InvoiceTotals>& totals,
                              const Session& session, bool deliveryNote);

} // namespace kolbrix::printing
