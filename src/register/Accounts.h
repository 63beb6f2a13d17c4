#pragma once

#include "core/Amount.h"
#include "core/Language.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "register/RegisterCursor.h"
#include "store/BusyFlag.h"

#include <QString>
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
class Sql;
} // namespace store
} // namespace kolbrix

namespace kolbrix::reg
{

// The two statuses of an account and what they make of `Dkstatus`.
inline const QString kCustomer = QStringLiteral("Kunde");
inline const QString kSupplier = QStringLiteral("Leverandør");
inline const QString kDebtor = QStringLiteral("Debitor");
inline const QString kCreditor = QStringLiteral("Kreditor");
// The English mirror of a status ("Customer" / "Supplier"); empty for anything else.
QString statusMirror(const QString& status);

// The register's reserved row and the name that is never shown as an account.
inline constexpr qint64 kReservedId = 1;
inline const QString kAllAccounts = QStringLiteral("Alle konti");

// One customer or supplier account row (`Original` = 1) of Kartotek, as the register pages
// edit it.
struct AccountRow {
    qint64 id = 0;    // 0 for a row not yet saved
    QString status;   // Kundelevstatus: "Kunde" or "Leverandør"
    QString dkStatus; // "Debitor" / "Kreditor", set on save
    QString number;   // Kontonummer-A as shown and typed
    QString accountName, companyName;
    QString title, position, firstName, middleName, lastName, att;
    QString address, postCode, city, country;
    QString deliveryAddress, deliveryPostCode, deliveryCity, deliveryCountry;
    QString phone, mobile, email, internet, fax;
    QString vatNumber, giro, bankAccount;
    QString terms, days; // Betalingsbetingelser, A4
    QString caseName;    // Sag
    bool discountAgreement = false;
    QString discountRate; // Rabatsats as typed
    QString customerGroup, currency;
    QString remarks, orderRemark; // Bemrkningerkartotek, Iordre
    // Kept by the invoice side; shown, never written by the register.
    bool hasDocuments = false;   // Postering
    bool posted = false;         // Bogfoert
    std::optional<Amount> total; // TotalN, "Saldo:"
    bool systemAccount = false;  // Systemkonti
};

// The text fields of an account row with their columns and widths, so that loading,
// saving and the pages' edits all follow one list.
struct TextField {
    const char* column;
    QString AccountRow::*member;
    int width;
};
const std::vector<TextField>& accountTextFields();

// "Fornavn Mellemnavn Efternavn", without the middle blank when there is no middle name.
QString fullContactName(const AccountRow& row);

// The account row of this ID; nothing when the ID is no account row.
std::optional<AccountRow> loadAccount(store::Connection& conn, qint64 id);

// Where the pages put the focus after a refused save.
enum class Field { Status, CompanyName, AccountName, Number, Days, DiscountRate };

enum class SaveOutcome {
    Saved,
    Refused,  // a check said no; the row stays in its edit state
    Declined, // the user answered no to saving
    Busy,     // another workstation held the busy flag
};
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Refused;
    std::optional<Field> focus;
    qint64 id = 0;
};

enum class EditState { Browse, Insert, Edit };

// The register's work on account rows: new, edit, save, cancel, delete, the proposals of
// account numbers and the stored defaults. Every question and message goes through the
// prompter in the order the user meets them; a save runs under the network busy flag and
// writes all its rows in one transaction.
class AccountEditor
{
public:
    AccountEditor(store::Connection& conn, const store::Paths& paths, RegisterCursor& cursor,
                  Prompter& prompter, Session& session, store::BusyFlag::Sleeper sleeper = {});

    EditState state() const { return state_; }
    // The company name is copied into the account name while typing ("stdfir.inf").
    bool copyCompanyName() const { return copyName_; }

    // "&Opret ny": a new row with the stored defaults and, when the status is known, the
    // proposed number.
    AccountRow beginNew();
    // The status of a new row was chosen: the proposed number for it, or nothing for a
    // text that is no status.
    std::optional<qint64> proposeNumber(const QString& status);
    // "&Redigér" on the row of this ID; nothing (after "Der er intet at redigere!") when it
    // is no account row.
    std::optional<AccountRow> beginEdit(std::optional<qint64> id);
    // "&Gem". On success `row` holds what was stored (its ID, number and status texts).
    SaveResult save(AccountRow& row);
    // "&Annuller"; true when the pending change is to be discarded.
    bool cancel();
    // "&Slet" on the row of this ID; true when something was deleted.
    bool remove(std::optional<qint64> id);

    // The small default buttons beside the fields.
    void storeStatusDefault(const QString& currentStatus);
    void storeTermsDefault(const QString& currentTerms);
    // Copies the company name into the account name and asks whether to keep doing so;
    // false (after a message) when no row is being edited.
    bool copyCompanyNameNow(AccountRow& row);

    // The days field (`A4`) was left: false (after "Forkert tegnsæt!") when it holds
    // anything but a whole number; the caller then empties it.
    bool checkDays(const QString& days);
    // A key typed into the terms list: only the list's own terms may be chosen.
    void refuseTypedTerms();

private:
    bool saveLocked(AccountRow& row, SaveResult& result);
    bool checkNames(const AccountRow& row, bool speak, SaveResult& result);
    bool checkNumber(const AccountRow& row, qint64& number, SaveResult& result);
    enum class WriteOutcome { Done, NameTaken, NumberTaken, NoNumber, Gone };
    // The register number an edited account's cascades go by: its `KontonummerN`, or for
    // an older row without one the number it shows when no other account has it. Nothing
    // when it has no register number at all.
    std::optional<qint64> cascadeNumber(const AccountRow& stored);
    WriteOutcome write(AccountRow& row, qint64 number, const QVariant& rate);
    bool hasPostedEntries(const AccountRow& row);
    bool hasDocumentRows(const AccountRow& row);
    void deleteAccount(const AccountRow& row, bool withDocuments);
    void readCopyOption();
    void refuse(const MessageText& text, Field focus, SaveResult& result);
    QString t(const MessageText& text) const;

    store::Connection& conn_;
    const store::Paths& paths_;
    RegisterCursor& cursor_;
    Prompter& prompter_;
    Session& session_;
    store::BusyFlag busy_;
    EditState state_ = EditState::Browse;
    bool copyName_ = false;
    std::optional<qint64> proposed_; // the number last proposed for the new row
};

// --- making an account, shared by the register's save and the import -----------------

// The checks of a save that need no answer from the user: the status, both names, the days
// and the discount rate. Trims the names; when nothing is refused, `rate` is what to store.
struct FieldCheck {
    std::optional<MessageText> refusal;
    Field focus = Field::Status;
    QVariant rate;
};
FieldCheck checkAccountFields(AccountRow& row, NumberFormat format);

// Two account names are the same to the register when they differ only in blanks around
// them and letter case ("Ørsted" meets "ørsted").
bool sameAccountName(const QString& a, const QString& b);
// The form of a name under which the register compares it.
QString accountNameKey(const QString& name);

// Writes the fields of an account row (every save ends with it); the statements prepared once,
// so that a caller making many accounts keeps one writer. storeNewAccount uses its inserts too.
class AccountRowWriter
{
public:
    explicit AccountRowWriter(store::Connection& conn);
    ~AccountRowWriter();
    void write(const AccountRow& row, const QVariant& rate);

private:
    friend void storeNewAccount(store::Connection&, NumberFormat, AccountRow&, qint64,
                                const QVariant&, AccountRowWriter*);
    store::Connection& conn_;
    std::unique_ptr<store::Sql> update_;
    std::unique_ptr<store::Sql> insert_;       // the new register row
    std::unique_ptr<store::Sql> headerInsert_; // its ledger header row
};

// Stores a new account row with all its fields under its settled number, and its ledger
// header row, in the caller's transaction. Sets the row's ID, number text and Dkstatus.
// `writer`, when given, lends its prepared inserts.
void storeNewAccount(store::Connection& conn, NumberFormat format, AccountRow& row, qint64 number,
                     const QVariant& rate, AccountRowWriter* writer = nullptr);

// --- one-line settings of the register ------------------------------------------------

// "stdkun.inf": the status of a new account; a file with anything but a status is
// rewritten with "Kunde". Nothing when the file is missing.
std::optional<QString> readStatusDefault(const store::Paths& paths);
// "stdbet.inf": the terms of a new account; empty for an empty line or a text that is not
// one of the terms, nothing when the file is missing.
std::optional<QString> readTermsDefault(const store::Paths& paths);

} // namespace kolbrix::reg
