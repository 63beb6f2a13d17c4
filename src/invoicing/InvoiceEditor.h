#pragma once

#include "core/Session.h"
#include "invoicing/Calculation.h"
#include "invoicing/Document.h"
#include "invoicing/Numbering.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <memory>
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

namespace kolbrix::invoicing
{

// --- layout rows (language and currency of a document) -------------------------------------

// A row of `Langui`: the captions of a document in one language and currency.
struct LayoutRow {
    qint64 id = 0;
    QString name;                                      // Navn, stored in the document's FakType
    std::optional<double> rate;                        // Kurs, percent: 100 is no conversion
    std::array<bool, 9> flags{};                       // L1..L9
    bool skipInfoQuestion() const { return flags[0]; } // L1 "Fjern dialog"
};
std::vector<LayoutRow> layoutRows(store::Connection& conn);
// The row a new document of the kind starts on: "Dansk faktura" for sales invoices,
// "kreditnota" for credit notes, "Ordrer" for orders (names compared without regard to
// case), else the first row. Nothing when the table is empty.
std::optional<LayoutRow> defaultLayout(const std::vector<LayoutRow>& rows, DocumentKind kind);

// --- options of the window read from the settings folder -----------------------------------

struct InvoiceOptions {
    bool numberAsCase = false;               // "numsag.inf": "Brug altid \"Nr.:\" som \"Sag\""
    bool itemNumberCheck = false;            // "numkon.inf"
    bool quickFind = false;                  // "quickfind.inf"
    int minimumLines = kDefaultMinimumLines; // lines a column memo is never trimmed below
};
InvoiceOptions readInvoiceOptions(const store::Paths& paths);

// --- which accounts a kind belongs to -------------------------------------------------------

// Sales kinds belong to customers ("Debitor"), purchase kinds to suppliers ("Kreditor").
bool accountFitsKind(const QString& dkStatus, DocumentKind kind);
// What the window says when the current row is no account of the kind's side: "Vælg en
// kunde, FØR faktura vælges !" and the like.
const MessageText& chooseAccountMessage(DocumentKind kind);
// The message when `accountId` is no account of the kind's side (none, a system account or
// one of the other side); nothing when it fits. From the kind list the message says which
// documents cannot be seen ("Vælg en kunde for at se fakturaer" and the like).
std::optional<MessageText> accountRefusal(store::Connection& conn, qint64 accountId,
                                          DocumentKind kind, bool fromKindList);

// --- a document being created or edited ----------------------------------------------------

// What the window holds while a document is created or edited: the document as it will be
// stored and the inputs of the save that are not part of the row.
struct Draft {
    Document doc;
    bool isNew = true;
    // The number field as shown; for a new document the number proposed at creation.
    QString numberText;
    // "Ret fakturanummer": the number remembered when the field was unlocked; the field is
    // locked again by the save or by "Brug som ny rækkefølge".
    bool numberUnlocked = false;
    QString rememberedNumber;
    QString priceAdjust;             // the "Prisjustér %" field
    bool fixedDiscountAsked = false; // the fixed-discount question was asked for this document
    std::optional<Amount> accountDiscount; // the account's Rabatsats, when it has one
    QString layoutName;                    // the current layout row
    std::optional<double> layoutRate;
    bool datePicked = false;             // the document date was changed with its picker
    std::optional<InvoiceTotals> totals; // of the last calculation
    // A conversion under way ("Omdan til Faktura", "Omdan til Ordre"): the kind the document
    // was. Until the save, which draws the new kind's number and advances its counters; for
    // a conversion that keeps the source (`isNew`) the source stays as it is.
    std::optional<DocumentKind> convertedFrom;
};

// Where a save that did not store the document leaves the user.
enum class SaveStatus {
    Saved,
    Refused,      // a message said why; stay in editing
    ShowLines,    // show "2. Beskrivelse" with the caret in the amount column
    ShowInfoText, // show "1. Stamdata" with the caret in the information text
    ShowAccount,  // the line's account was shown in the text viewer
};
struct SaveReply {
    SaveStatus status = SaveStatus::Refused;
    int line = -1; // the line concerned, where there is one
};

// The work of the invoice window that is not widgets: creating, calculating, numbering and
// saving a document, for the window and `ledgerctl invoice` alike. Every question goes
// through the prompter, so that a script answers them.
class InvoiceEditor
{
public:
    InvoiceEditor(store::Connection& conn, const store::Paths& paths, QString dataFolder,
                  Prompter& prompter, const Session& session);
    ~InvoiceEditor();

    DocumentStore& documents() { return *documents_; }
    const InvoiceOptions& options() const { return options_; }
    CalculationContext context() const;

    // "&Opret ny": a new document of the kind for the account, with its number proposed
    // (nothing is written; cancelling consumes no number), dates, terms and due date, the
    // account's copy, the default account, the payment reference and 21 empty lines.
    // Nothing, after saying why, when the account is missing, is not of the kind's side, or
    // no number is free.
    std::optional<Draft> create(DocumentKind kind, qint64 accountId, QDate today);
    // "&Redigér": the stored document; nothing after "Der er intet at redigere!".
    std::optional<Draft> edit(std::optional<qint64> documentId);
    // "Opret kopi af faktura nr.": a new sales invoice for the account carrying the lines
    // and header texts of the invoice `invoiceId`, calculated, not saved.
    std::optional<Draft> copyInvoice(qint64 invoiceId, qint64 accountId, QDate today);
    // "Opret kreditnota": a new credit note to the account of the sales invoice `invoiceId`
    // with its lines, fees, texts and VAT choice, dated `today`, that stores which invoice it
    // corrects; in create mode and not yet saved. Nothing for anything but a sales invoice.
    std::optional<Draft> creditNote(qint64 invoiceId, QDate today);

    // The terms, the document date or the days changed: the due date follows; says
    // "Udfyld antal dage og vælg betalingsbetingelse igen ! " and leaves the due date when
    // the terms need days and there are none (false then).
    bool applyTerms(Draft& draft);
    // The document calculation; writes the totals texts and figures into the document.
    bool calculate(Draft& draft);
    // The line calculation of one line, the caret standing in `caret`.
    bool calculateLine(Draft& draft, int line, CaretColumn caret);
    // "Prisjustér %" with the draft's percentage.
    bool adjustPrices(Draft& draft);
    // The document's default account (`Momskonto`); an empty choice gives "1100". The
    // calculation runs again, as the default line rate follows the account.
    void setDefaultAccount(Draft& draft, const QString& number);
    // A layout row chosen: its name and exchange rate.
    void setLayout(Draft& draft, const LayoutRow& row);

    // "Ret fakturanummer" / "Brug som ny rækkefølge" (the series is stored at once).
    void unlockNumber(Draft& draft);
    bool startSeries(Draft& draft);

    // "&Gem": the checks and questions in their order, then the document and its number in
    // one transaction. On `Saved` the draft holds the stored ID and number.
    SaveReply save(Draft& draft, QDate today);

    // Where "Kontonummeret findes ikke. Vis nummer?" shows the account: the window opens
    // the written file in the text viewer. Without an opener nothing is opened.
    void setFileOpener(std::function<void(const QString& path)> opener);
    // The quantity-discount tiers of the stock items, which the stock register provides;
    // without it no line finds tiers.
    void setTierLookup(TierLookup tiers);

private:
    QString t(const MessageText& text) const;
    QString accountVatText(const QString& account) const;

    store::Connection& conn_;
    const store::Paths& paths_;
    QString dataFolder_;
    Prompter& prompter_;
    const Session& session_;
    InvoiceOptions options_;
    std::unique_ptr<DocumentStore> documents_;
    std::function<void(const QString&)> openFile_;
    TierLookup tiers_;
};

} // namespace kolbrix::invoicing
