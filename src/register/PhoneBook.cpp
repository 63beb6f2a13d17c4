/*
 * Reads and writes the phone book table `Telefon`. A table of text columns drives both the SELECT
 * and the UPDATE through pointers to PhoneRow members, so column order and member order stay in
 * step. phoneList feeds the page's list and loadPhoneRow fills one contact. PhoneBookEditor moves
 * between the Browse, Insert and Edit states and asks the user before each save, cancel or delete.
 * A save runs under the busy flag through saveUnderBusyFlag and writes in one transaction that is
 * committed only when exactly one row was updated.
 */
#include "register/PhoneBook.h"
#include "register/LockedSave.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "store/Connection.h"

#include <QDateTime>

namespace kolbrix::reg
{

using store::Connection;
using store::Sql;
using store::Transaction;

namespace
{
// Maps a database NULL to an empty QString, so NULL and empty columns read the same everywhere.
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}
} // namespace

const std::vector<PhoneTextField>& phoneTextFields()
{
    // Built once, on the first call. The order here sets the column order of loadPhoneRow's SELECT
    // and the :pN numbering in write. The widths cap the page's line edits.
    static const std::vector<PhoneTextField> fields = {
        {"Firma", &PhoneRow::company, 50},
        {"Titel", &PhoneRow::title, 5},
        {"Stilling", &PhoneRow::position, 30},
        {"Fornavn", &PhoneRow::firstName, 30},
        {"Mellemnavn", &PhoneRow::middleName, 30},
        {"Efternavn", &PhoneRow::lastName, 30},
        {"Adresse", &PhoneRow::address, 100},
        {"Postnr", &PhoneRow::postCode, 10},
        {"By", &PhoneRow::city, 30},
        {"Land", &PhoneRow::country, 30},
        {"Tlf-privat", &PhoneRow::phonePrivate, 20},
        {"Tlf-firma", &PhoneRow::phoneCompany, 20},
        {"Tlf-mobil", &PhoneRow::mobile, 20},
        {"Faxnr", &PhoneRow::fax, 20},
        {"Emailadr", &PhoneRow::email, 50},
        {"Internetadr", &PhoneRow::internet, 50},
        {"Noter", &PhoneRow::notes, 240},
    };
    return fields;
}

std::vector<PhoneListEntry> phoneList(Connection& conn)
{
    // Sorts by company in the connection's Danish collation, with NULL companies first, then by
    // Id, so contacts with the same company keep a stable order.
    Sql q(conn, QStringLiteral("SELECT Id, Firma, Fornavn, Efternavn FROM Telefon ORDER BY %1, Id")
                    .arg(conn.nullsFirst(conn.danishOrder(QStringLiteral("Firma")))));
    q.exec();
    std::vector<PhoneListEntry> list;
    // The name joins the first and last name with a space and trims the result. A contact with
    // only a last name yields that name with no leading space, and one with neither yields an
    // empty string.
    while (q.next())
        list.push_back({q.value(0).toLongLong(), text(q.value(1)),
                        (text(q.value(2)) + u' ' + text(q.value(3))).trimmed()});
    return list;
}

std::optional<PhoneRow> loadPhoneRow(Connection& conn, qint64 id)
{
    QStringList cols;
    // Column names are quoted because some of them, such as `Tlf-privat`, contain a hyphen.
    for (const PhoneTextField& f : phoneTextFields())
        cols << Connection::quote(QString::fromLatin1(f.column));
    Sql q(conn,
          QStringLiteral("SELECT %1, \"Gemmedato-A\", \"Gemmetid-A\" FROM Telefon WHERE Id = :Id")
              .arg(cols.join(QStringLiteral(", "))));
    q.bind(QStringLiteral(":Id"), id).exec();
    // An Id with no row, for example one deleted from another workstation, gives nullopt.
    if (!q.next())
        return std::nullopt;
    PhoneRow row;
    row.id = id;
    // Values are read by position: first the text fields in phoneTextFields order, then the two
    // save columns that the SELECT appends after them.
    int i = 0;
    for (const PhoneTextField& f : phoneTextFields())
        row.*(f.member) = text(q.value(i++));
    row.savedDate = text(q.value(i++));
    row.savedTime = text(q.value(i++));
    return row;
}

PhoneBookEditor::PhoneBookEditor(Connection& conn, Prompter& prompter, Session& session,
                                 store::BusyFlag::Sleeper sleeper)
    : conn_(conn), prompter_(prompter), session_(session), busy_(conn, std::move(sleeper))
{
}

QString PhoneBookEditor::t(const MessageText& text) const
{
    return tr(text, session_.language);
}

PhoneRow PhoneBookEditor::beginNew()
{
    // The blank row keeps id 0 until write assigns the Id returned by the insert.
    state_ = EditState::Insert;
    return PhoneRow{};
}

std::optional<PhoneRow> PhoneBookEditor::beginEdit(qint64 id)
{
    std::optional<PhoneRow> row = loadPhoneRow(conn_, id);
    // The state changes only when the row is found, so a missing contact leaves the editor in its
    // current state.
    if (row)
        state_ = EditState::Edit;
    return row;
}

SaveOutcome PhoneBookEditor::save(PhoneRow& row)
{
    // outcome starts as Refused and is raised to Declined or Saved only inside saveLocked. The
    // lambda hands it back to saveUnderBusyFlag.
    return saveUnderBusyFlag(state_, busy_, prompter_, session_.language, [&] {
        SaveOutcome outcome = SaveOutcome::Refused;
        saveLocked(row, outcome);
        return outcome;
    });
}

void PhoneBookEditor::saveLocked(PhoneRow& row, SaveOutcome& outcome)
{
    const bool insert = state_ == EditState::Insert;
    // A contact needs a company or a first name, and whitespace alone does not count. The warning
    // leaves outcome at Refused.
    if (row.company.trimmed().isEmpty() && row.firstName.trimmed().isEmpty()) {
        prompter_.warning(QString(), t(msg::PhoneNoName));
        return;
    }
    if (!prompter_.yesNo(QString(),
                         t(insert ? msg::SaveNewDataQuestion : msg::PhoneSaveEditQuestion))) {
        outcome = SaveOutcome::Declined;
        return;
    }
    // The write works on a copy, so the caller's row gets the new Id and save stamps only after
    // the write succeeds. On failure the row keeps exactly what was typed.
    PhoneRow saved = row;
    if (!write(saved, insert)) {
        // Another workstation deleted the contact while it was edited; the row stays in its
        // edit state with what was typed.
        prompter_.warning(QString(), t(msg::RowDeletedElsewhere));
        return;
    }
    row = saved;
    outcome = SaveOutcome::Saved;
}

bool PhoneBookEditor::write(PhoneRow& row, bool insert)
{
    // One timestamp feeds the dd-MM-yyyy and HH:mm:ss strings kept on the row and also the ISO
    // date bound to `Gemmedato-D`, so all the stamps agree.
    const QDateTime now = QDateTime::currentDateTime();
    row.savedDate = now.date().toString(QStringLiteral("dd-MM-yyyy"));
    row.savedTime = now.time().toString(QStringLiteral("HH:mm:ss"));
    Transaction tx(conn_);
    // An insert first creates the row with only Firma to get its Id. The shared UPDATE below then
    // fills every column, and both statements run in the same transaction.
    if (insert) {
        Sql ins(conn_, QStringLiteral("INSERT INTO Telefon (Firma) VALUES (:Firma) RETURNING Id"));
        row.id = ins.bind(QStringLiteral(":Firma"), row.company).insertReturningId();
    }
    QStringList sets;
    const std::vector<PhoneTextField>& fields = phoneTextFields();
    // Builds one `column = :pN` pair per field, where N is the field's index. For example, field 0
    // (Firma) binds to :p0 and field 16 (Noter) to :p16.
    for (size_t i = 0; i < fields.size(); ++i)
        sets << QStringLiteral("%1 = :p%2")
                    .arg(Connection::quote(QString::fromLatin1(fields[i].column)))
                    .arg(i);
    Sql q(conn_,
          QStringLiteral("UPDATE Telefon SET %1, \"Gemmedato-D\" = :DatoD, \"Gemmedato-A\" = "
                         ":DatoA, \"Gemmetid-T\" = :TidT, \"Gemmetid-A\" = :TidA WHERE Id = :Id")
              .arg(sets.join(QStringLiteral(", "))));
    for (size_t i = 0; i < fields.size(); ++i)
        q.bind(QStringLiteral(":p%1").arg(i), row.*(fields[i].member));
    q.bind(QStringLiteral(":DatoD"), now.date().toString(Qt::ISODate))
        .bind(QStringLiteral(":DatoA"), row.savedDate)
        .bind(QStringLiteral(":TidT"), row.savedTime)
        .bind(QStringLiteral(":TidA"), row.savedTime)
        .bind(QStringLiteral(":Id"), row.id)
        .exec();
    // Any count other than one, such as zero when another workstation deleted the row, returns
    // before commit() is reached.
    if (q.rowsAffected() != 1)
        return false;
    tx.commit();
    return true;
}

bool PhoneBookEditor::cancel()
{
    // There is nothing to cancel in Browse, so it returns false and the page does nothing.
    if (state_ == EditState::Browse)
        return false;
    const bool insert = state_ == EditState::Insert;
    if (!prompter_.yesNo(QString(),
                         t(insert ? msg::CancelNewQuestion : msg::PhoneCancelEditQuestion)))
        return false;
    // Only a confirmed cancel returns to Browse. Declining keeps the edit going.
    state_ = EditState::Browse;
    return true;
}

bool PhoneBookEditor::remove(std::optional<qint64> id)
{
    // A missing Id, or a row that no longer exists, returns false before any question is asked.
    if (!id || !loadPhoneRow(conn_, *id))
        return false;
    // Two confirmations are needed, the second about permanent deletion. Declining either one
    // leaves the row in place.
    if (!prompter_.yesNo(QString(), t(msg::PhoneDeleteQuestion)))
        return false;
    if (!prompter_.yesNo(QString(), t(msg::DeletePermanently)))
        return false;
    Transaction tx(conn_);
    Sql(conn_, QStringLiteral("DELETE FROM Telefon WHERE Id = :Id"))
        .bind(QStringLiteral(":Id"), *id)
        .exec();
    tx.commit();
    return true;
}

} // namespace kolbrix::reg
