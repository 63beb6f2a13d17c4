#pragma once

#include "core/Session.h"
#include "register/Accounts.h"
#include "store/BusyFlag.h"

#include <QString>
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

// One contact of the phone book (`Telefon`).
struct PhoneRow {
    qint64 id = 0;   // 0 for a row not yet saved
    QString company; // `Firma`
    QString title, position, firstName, middleName, lastName;
    QString address, postCode, city, country;
    QString phonePrivate, phoneCompany, mobile, fax, email, internet;
    QString notes;
    QString savedDate, savedTime; // `Gemmedato-A`, `Gemmetid-A`
};

struct PhoneTextField {
    const char* column;
    QString PhoneRow::*member;
    int width;
};
const std::vector<PhoneTextField>& phoneTextFields();

// The contacts in the order of the list: company (Danish order), then Id.
struct PhoneListEntry {
    qint64 id;
    QString company;
    QString name; // first and last name, for rows without a company
};
std::vector<PhoneListEntry> phoneList(store::Connection& conn);
std::optional<PhoneRow> loadPhoneRow(store::Connection& conn, qint64 id);

// The phone book page's work: new, edit, save, cancel and delete, with the page's
// questions. Saves run under the network busy flag.
class PhoneBookEditor
{
public:
    PhoneBookEditor(store::Connection& conn, Prompter& prompter, Session& session,
                    store::BusyFlag::Sleeper sleeper = {});

    EditState state() const { return state_; }
    PhoneRow beginNew();
    std::optional<PhoneRow> beginEdit(qint64 id);
    // On success `row` holds its Id and save time. A contact another workstation deleted
    // meanwhile is refused with a message and the editor stays in its edit state.
    SaveOutcome save(PhoneRow& row);
    bool cancel();
    bool remove(std::optional<qint64> id);

private:
    void saveLocked(PhoneRow& row, SaveOutcome& outcome);
    // Stores the row in one transaction; false (nothing written) when it is gone.
    bool write(PhoneRow& row, bool insert);
    QString t(const MessageText& text) const;

    store::Connection& conn_;
    Prompter& prompter_;
    Session& session_;
    store::BusyFlag busy_;
    EditState state_ = EditState::Browse;
};

} // namespace kolbrix::reg
