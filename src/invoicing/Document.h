#pragma once

#include "core/Amount.h"
#include "core/Language.h"
#include "core/Messages.h"
#include "invoicing/Calculation.h"
#include "invoicing/Numbering.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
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

// --- the line columns --------------------------------------------------------------------

// The memo columns of a document row, one value per text line; line i of the document is the
// i-th text line of every column.
enum class LineColumn {
    Text,     // Fakturatekst
    Quantity, // Antal
    Unit,     // Enhed
    Price,    // StkPris
    Discount, // Rabat
    Amount,   // Fakturabelb
    Account,  // M2
    VatRate,  // Varememomomssats
    Item,     // Varememokontonummer
};
inline constexpr int kLineColumnCount = 9;
// The `Kartotek` column of a line column.
QString lineColumnName(LineColumn column);

using LineMemos = std::array<QString, kLineColumnCount>; // indexed by LineColumn

// The value of a line in a column.
QString& lineValue(InvoiceLine& line, LineColumn column);
const QString& lineValue(const InvoiceLine& line, LineColumn column);

// The lines of a new document, and the floor below which saving never trims the columns
// ("Max. antal linier pr. side på Word dokumenter").
inline constexpr int kNewDocumentLines = 21;
inline constexpr int kDefaultMinimumLines = 20;

// The lines as their column memos: the values joined by CR LF. Each column loses its trailing
// empty values, but never below `minimumLines` (nor below the lines there are). A value cannot
// hold a line break, so CR, LF and CR LF inside a value become one blank each.
LineMemos encodeLines(const std::vector<InvoiceLine>& lines,
                      int minimumLines = kDefaultMinimumLines);
// The lines of the column memos: as many as the longest column, a shorter column giving empty
// values. Reads CR LF, and a lone LF or CR as well, as the end of a value. An empty memo has
// no lines, so a single empty line cannot be told from none.
std::vector<InvoiceLine> decodeLines(const LineMemos& memos);
// A value as a column can hold it: line breaks become blanks.
QString memoValue(const QString& value);

// --- the document row ----------------------------------------------------------------------

// The kind of a row by its flags; a row with no flag is a sales invoice.
DocumentKind kindOfFlags(bool offer, bool b2, bool b3, bool b4, bool b5);

// The header of a document row (the fields the document itself owns) with its lines.
struct Document {
    qint64 id = 0; // 0 until saved
    DocumentKind kind = DocumentKind::SalesInvoice;
    qint64 parentId = 0;   // the account row (ParentID)
    qint64 number = 0;     // N3, Fakturanr-A and Fakturanr-N
    QString accountName;   // Kontonavn, copied from the account
    QString accountNumber; // Kontonummer-A, copied from the account
    QDate date;            // Dato for kasserapport
    QDate dueDate;         // Forfaldsdato
    QString terms;         // Betalingsbetingelser
    QString days;          // A4
    QString customerRef;   // Kunderef
    QString invoiceName;   // NavnFaktura
    QString invoiceAddress, invoicePostCode, invoiceCity, invoiceCountry;
    QString phone;                                 // Tlf. firma
    QString infoText;                              // Infotekst
    QString internalRemark;                        // Bemrkningerfaktura
    bool discountAgreement = false;                // Rabataftale
    bool discountColumn = true;                    // RabatEnhed; on for a new document
    bool calculateVat = true;                      // BeregnMoms
    std::optional<Amount> vatFee;                  // Ekspomk
    std::optional<Amount> vatFreeFee;              // Fragt
    QString netText, vatText, totalText;           // Nettobelb, Moms, Total as shown
    std::optional<Amount> net, vat, total;         // NettoN, MomsN, TotalN
    QString vatAccount;                            // Momskonto
    QString layout;                                // FakType
    std::optional<double> exchangeRate;            // N1
    QString caseName, requisition;                 // Sag, Rekv
    QString text1, text2;                          // A6, A7
    QString giroType, giroReference, giroCreditor; // A1, A2, A3
    bool paid = false;                             // B1
    bool posted = false;                           // Bogfoert
    QDate deliveryDate;                            // Leveringsdato; none: the document date
    qint64 creditedInvoice = 0;                    // KrediteretFaktura: a credit note's invoice
    std::vector<InvoiceLine> lines;

    bool operator==(const Document&) const = default;
};

// Where a document stands for its payment.
enum class PaymentStatus { Unpaid, Posted, Paid }; // Posted: posted, not paid yet

// One row of the overview list.
struct DocumentListEntry {
    qint64 id = 0;
    QString accountNumber; // Kontonummer-A "Kundenr."
    QString numberText;    // Fakturanr-A "Fakt.nr."
    qint64 number = 0;     // N3
    QDate date;            // "Dato"
    QString netText, vatText, totalText;
    QDate dueDate;
    bool posted = false; // "Bogført"
    bool paid = false;   // "Betalt"
    QString infoText;
    PaymentStatus status() const
    {
        return paid ? PaymentStatus::Paid : posted ? PaymentStatus::Posted : PaymentStatus::Unpaid;
    }
};

// The overview's orders: the register's own (the order documents were made in), "Kundenr.",
// "Fakt.nr.", "Dato", "Forfaldsdato".
enum class DocumentOrder { Stored, AccountNumber, Number, Date, DueDate };

enum class SaveOutcome {
    Saved,
    NoNumber,    // all numbers from the counter on were in use
    AccountGone, // the account was deleted meanwhile
    RowGone,     // the document was deleted meanwhile
    Posted,      // the document was posted meanwhile
    NumberTaken, // an edited number that another document of the kind carries
    BadNumber,   // not a whole number of at least 1
};
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    qint64 id = 0;
    qint64 number = 0;
    bool skipped = false; // the number was moved past numbers in use
};

// Reading and writing the documents of the register. Every write is one transaction that
// re-reads what it depends on; refusals are told through the prompter.
class DocumentStore
{
public:
    DocumentStore(store::Connection& conn, QString dataFolder, Prompter& prompter, Language lang);

    // The document row of this ID; nothing for an account row or a missing row.
    std::optional<Document> load(qint64 id) const;
    // The documents of the kind for the account, or for all accounts without one.
    std::vector<DocumentListEntry> list(DocumentKind kind, std::optional<qint64> accountId,
                                        DocumentOrder order = DocumentOrder::Stored) const;

    // A new document of `doc.kind` for the account `doc.parentId`: copies the account row,
    // draws the number (for a sales invoice the counter's, otherwise `doc.number` moved past
    // numbers in use) and writes the header and lines, all in one transaction. On success
    // `doc` holds its ID and number. Throws StoreError, with nothing kept, when the store fails.
    // `withinSave` runs inside the transaction once the number is known, on the document as
    // it is about to be written: it may change it and write what belongs to the same action.
    using WithinSave = std::function<void(Document& stored)>;
    SaveResult saveNew(Document& doc, int minimumLines = kDefaultMinimumLines,
                       const WithinSave& withinSave = {});
    // An edited document: refused when it was deleted or posted meanwhile, or when its
    // changed number is taken. Does not touch the paid and posted marks.
    SaveResult saveEdit(Document& doc, int minimumLines = kDefaultMinimumLines,
                        const WithinSave& withinSave = {});
    // The source row of a conversion becomes a document of `doc.kind`: refused when it is
    // no longer an unposted document of the kind `from` (changed elsewhere meanwhile). Draws
    // the new kind's number as a new document does, takes the next posting sequence number,
    // and changes the kind flags, all in one transaction.
    SaveResult saveConverted(Document& doc, DocumentKind from,
                             int minimumLines = kDefaultMinimumLines,
                             const WithinSave& withinSave = {});
    // "Betalt OK" / "Betalt N-OK": sets the paid mark; false when the row is no document.
    bool setPaid(qint64 id, bool paid);
    // "&Slet": refused for a posted document, otherwise deleted after the two
    // confirmations. True when the row was deleted.
    bool remove(std::optional<qint64> id);

    store::Connection& connection() const { return conn_; }
    const QString& dataFolder() const { return dataFolder_; }

private:
    void writeDocument(const Document& doc, qint64 id, bool isNew, int minimumLines);
    QString t(const MessageText& text) const;

    store::Connection& conn_;
    QString dataFolder_;
    Prompter& prompter_;
    Language lang_;
};

} // namespace kolbrix::invoicing
