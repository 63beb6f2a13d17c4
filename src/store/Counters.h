#pragma once

#include "store/Connection.h"

#include <QString>
#include <functional>
#include <optional>

namespace kolbrix::store
{

// The register rows that hold a sales invoice: the rows whose numbers must be unique and
// which the invoice counter must stay past.
inline constexpr const char* kSalesInvoiceRows =
    "FakturaKopi = 1 AND COALESCE(NytTilbud, 0) = 0 AND COALESCE(B2, 0) = 0 AND "
    "COALESCE(B3, 0) = 0 AND COALESCE(B4, 0) = 0 AND COALESCE(B5, 0) = 0";

// The counter files of the other document kinds (offer, order, credit note, purchase
// invoice, purchase credit note, in that order) and the register rows each one numbers.
struct DocumentCounterFile {
    const char* file;
    const char* rows;
};
inline constexpr DocumentCounterFile kDocumentCounterFiles[] = {
    {"tilbudnr.inf", "NytTilbud = 1"}, {"ordrenr.inf", "B3 = 1"},  {"kreditnr.inf", "B2 = 1"},
    {"koebsnr.inf", "B4 = 1"},         {"kokredit.inf", "B5 = 1"},
};

// The counters of a set: the single record of FlagTab, its safety copy FlagTabbk, and the
// rules by which numbers are drawn. Every draw runs inside a write transaction (joining the
// caller's when there is one), so two programs on the same set never get the same number.
class Counters
{
public:
    explicit Counters(Connection& conn) : conn_(conn) {}

    struct Values {
        qint64 idnu = 1;
        qint64 bogpostnr = 50;
        qint64 sidstePosteringsnr = 0;
        qint64 kasseTilFraUnikNr = 0;
        qint64 bilagsnrauto = 1;
        qint64 sidsteSalgsFakNr = 0;
        qint64 sidsteKundeNr = 100000;
        qint64 sidsteLeverandoerNr = 80000;
    };
    // The values after a full reset; the posting and unique numbers continue.
    static Values resetValues() { return Values{}; }

    // Reads the record; throws StoreError when the table is missing or unreadable.
    Values read() const;
    // Writes a fresh counter table holding these values (a new set).
    void create(const Values& values);

    // --- increment, then use ---
    qint64 nextRegisterId(); // IDnu, for a new Kartotek row
    qint64 nextPostingId();  // Bogpostnr, for a new Bogtab row
    // Draws `count` Bogpostnr at once and returns the first; they follow one another.
    qint64 nextPostingIds(qint64 count);
    // Inserts a register row under a new ID; when the ID is taken (the counter was restored
    // from an older copy), IDnu jumps by 100 and the row is tried again under the new ID.
    // `insert` returns false on a duplicate ID and throws on any other failure.
    qint64 insertRegisterRow(const std::function<bool(qint64 id)>& insert);

    // --- posting sequence and unique numbers ---
    qint64 nextPostingSequence(); // Sidsteposteringsnr, for a cash line or a register document
    struct UniquePair {
        qint64 til;
        qint64 fra;
    };
    UniquePair nextUniquePair(); // KasseTilFraUnikNr: two numbers for the sides of a new line

    // --- proposals ---
    qint64 proposeVoucherNumber() const; // Bilagsnrauto
    // The voucher number a new line is saved under. When the user kept the proposal but
    // another workstation has used it meanwhile, the current proposal is taken instead.
    // Afterwards the next proposal follows the number used.
    qint64 settleVoucherNumber(qint64 entered, qint64 proposed);
    // An invoice payment sent to the cash journal takes the proposal and moves it on; a
    // proposal another line or voucher already carries is passed over.
    qint64 takeVoucherNumber();

    enum class AccountKind { Customer, Supplier };
    // The last number given plus one, skipping numbers that an account row already has.
    qint64 proposeAccountNumber(AccountKind kind) const;
    // Records the number a new account is saved under. A kept proposal that another
    // workstation has taken meanwhile moves on to the next free number; a number typed by
    // the user that an account already has gives nothing (the caller refuses the save).
    std::optional<qint64> settleAccountNumber(AccountKind kind, qint64 entered, qint64 proposed);

    qint64 proposeInvoiceNumber() const; // SidsteSalgsFakNr + 1
    // The highest sales-invoice number in use: on the invoices, and in the journal's "Fak."
    // vouchers of invoices posted.
    qint64 highestInvoiceNumberInUse() const;
    void settleInvoiceNumber(qint64 number);
    void startInvoiceSeries(qint64 firstNumber);

    // --- the safety copy ---
    void makeCopy();
    bool hasCopy() const;
    // Restores the table from its copy and lifts every counter that the stored rows
    // have already passed, so that an older copy never hands out a number twice.
    void restoreCopy();
    // Missing or unreadable table: restore from the copy, or (without one) rebuild the
    // counters from the stored rows. Returns false when the table was fine.
    enum class Repair { None, FromCopy, FromData };
    Repair repairIfNeeded();
    // Lifts every counter that the stored rows have passed (or that is empty) past them.
    void liftPastStoredRows();

private:
    // Increments the counter in a write transaction of its own (or the caller's); a counter
    // that numbers rows is first lifted past the rows stored.
    qint64 bump(const char* field, qint64 by = 1);
    static bool numbersRows(const char* field);
    bool voucherInUse(qint64 number) const;
    // The first column of the first row of a statement kept prepared on the connection,
    // with at most one value bound.
    QVariant scalar(const QString& sql, const char* name = nullptr,
                    const QVariant& value = {}) const;
    // The counter as stored (null when empty, invalid without a record).
    QVariant current(const char* field) const;
    qint64 get(const char* field) const;
    void set(const char* field, qint64 value);
    // The lowest value a counter may hold for the rows stored now.
    qint64 storedFloor(const char* field) const;
    void liftToData(const char* only = nullptr);
    bool accountNumberUsed(qint64 number) const;

    Connection& conn_;
};

// The counter files of offers, orders, credit notes and purchase documents ("tilbudnr.inf",
// ...) hold the next number to use; each is lifted past the numbers its kind has stored.
// Returns the files that were lifted.
QStringList liftDocumentCounterFiles(Connection& conn, const QString& dataFolder);

} // namespace kolbrix::store
