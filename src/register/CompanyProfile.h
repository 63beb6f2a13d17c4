#pragma once

#include "core/Session.h"
#include "ledger/Chart.h"
#include "register/Accounts.h"
#include "store/BusyFlag.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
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

namespace kolbrix::reg
{

// The user's own company (`Firma`, one row) as the profile page edits it.
struct ProfileRow {
    QString companyName, ved, address, postCode, city, country;
    QString phone, mobile, fax, email;        // `Telefon`, `Mobil`, `Fax`, `Email`
    QString bankAccount, seNumber, giro, pbs; // "Tekst 1" to "Tekst 4"
    // `CVRnr`: the CVR/SE number, eight digits. A set that has none of its own takes it from
    // the free registration line (`SEnr`) when that holds one.
    QString cvr;
    QString footnote, notes;
    QString logo; // `Logo1`: the picture file
    QString font; // `Font1`
    std::optional<double> fontSize;
    QString logoTop, logoLeft, logoHeight, logoWidth; // as typed; whole pixels
    bool logoFit = false;                             // `Div5L`, "Tilpas"
    // Kept beside the profile: the last sales invoice number and the creditor number of the
    // giro-card line, both as typed.
    QString lastInvoiceNumber;
    QString creditorNumber;
    // The last save, as the status bar shows it.
    QString savedDate, savedTime;
};

struct ProfileTextField {
    const char* column;
    QString ProfileRow::*member;
    int width;
};
const std::vector<ProfileTextField>& profileTextFields();

// The creditor number of the giro-card line: exactly eight digits, the first not 0 (the print
// settings keep it as a number, which would drop a leading 0).
bool isCreditorNumber(const QString& text);
// No creditor number: an empty field or the 0 the profile asks for.
bool isNoCreditorNumber(const QString& text);
// A CVR/SE number as typed ("12345678", "DK 12 34 56 78"): its eight digits; nothing for
// anything else.
std::optional<QString> cvrNumber(const QString& typed);
// The eight digits of a CVR/SE number standing somewhere in a free text ("CVR 12345678",
// "SE-nr. DK12345678"); nothing when the text holds none or more than one.
std::optional<QString> cvrInText(const QString& text);

// The profile with the two values kept elsewhere; nothing when the set has no profile row
// (the two values are then in an empty row).
std::optional<ProfileRow> loadProfile(store::Connection& conn,
                                      ProfileRow* withoutProfile = nullptr);

// The main window's caption after a save: "   Kolbrix - Moradel.   " + company + ".   " + set.
QString mainWindowCaption(const QString& companyName, const QString& setName);
// "Sidst gemt d. " + date + ",   " + "kl." + " " + time + "   ".
QString savedStatus(const ProfileRow& row, Language lang);

// The profile page's work: edit (or create), save, cancel, delete, logo, font and the
// creditor number's typing rule. Saves run under the network busy flag and write the
// profile, the invoice counter and the print settings in one transaction.
class ProfileEditor
{
public:
    ProfileEditor(store::Connection& conn, Prompter& prompter, Session& session,
                  store::BusyFlag::Sleeper sleeper = {});

    EditState state() const { return state_; }
    // "Opret" while the set has no profile, else "Redigér".
    bool exists();

    // Starts editing; an empty table gets its first row at the save.
    ProfileRow beginEdit();
    // The last invoice number is written only when it differs from the one shown when the
    // edit began, and never below a number an invoice already has. A profile deleted (or,
    // for a new one, created) at another workstation meanwhile is refused with a message
    // and the editor stays in its edit state.
    SaveOutcome save(ProfileRow& row);
    bool cancel();
    // Two questions; true when the profile was deleted.
    bool remove();

    // Stored at once (in the profile row when there is one).
    void storeLogo(const QString& file);
    void storeFont(const QString& name, double size);

    // Typing in the creditor number: a comma or a minus empties the field after
    // "Her kan kun bruges tal!"; an emptied field (Backspace, Delete) reminds of the 0.
    // Returns the field's text afterwards.
    QString creditorTyped(const QString& text, bool erasing);

private:
    // What a save writes besides the profile's texts, read from the fields.
    struct ProfileValues {
        QVariant invoice; // invalid: the counter stays as it is
        QVariant top, left, height, width;
        QVariant creditor;
        bool creditorChanged = false;
    };
    enum class Written { Done, Gone, CreatedElsewhere, InvoiceInUse };
    void saveLocked(ProfileRow& row, SaveOutcome& outcome);
    // Stores the profile, the counter and the print settings in one transaction; anything
    // but Done writes nothing. `inUse` is the highest invoice number stored.
    Written write(ProfileRow& row, bool insert, const ProfileValues& values, qint64& inUse);
    QString t(const MessageText& text) const;

    store::Connection& conn_;
    Prompter& prompter_;
    Session& session_;
    store::BusyFlag busy_;
    EditState state_ = EditState::Browse;
    QString shownInvoice_; // the last invoice number as the edit began
    QString shownCreditor_; // the creditor number as the edit began
};

// --- "Indsæt beløb" ---------------------------------------------------------------------

// The accounts an opening amount may be put on: the register's and the chart's named
// accounts but headings and sum accounts, in Danish order.
std::vector<ledger::LookupEntry> openingAmountAccounts(store::Connection& conn,
                                                       ledger::NumberSystem system);
// Puts an opening amount straight into the journal through the posting writer, after
// "Beløbet overføres nu. Fortsæt ?". Returns true when the amount was written; `typed` is
// emptied when it is not an amount.
bool transferOpeningAmount(store::Connection& conn, Prompter& prompter, const Session& session,
                           const std::optional<ledger::LookupEntry>& account, QString& typed,
                           QDate today);

} // namespace kolbrix::reg
