#pragma once

#include "core/Amount.h"
#include "core/NumberFormat.h"
#include "register/RegisterCursor.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace kolbrix::store
{
class Connection;
class Paths;
} // namespace kolbrix::store

namespace kolbrix::reg
{

// --- overdue invoices -------------------------------------------------------------------

struct OverdueInvoice {
    qint64 number = 0; // N3
    QString companyName, accountName;
    QDate due;
    QString net;         // Nettobelb, as the document stored it
    qint64 id = 0;       // the document row
    qint64 parentId = 0; // its account row
    // Purchase documents are listed too (B4, B5); the invoice window opens them as such.
    bool purchaseInvoice = false, purchaseCreditNote = false;
};

// Unpaid invoices whose due date lies before today (an invoice due today is not overdue).
// Offers, orders and credit notes are left out; purchase invoices are not. A database error
// gives an empty list.
std::vector<OverdueInvoice> overdueInvoices(store::Connection& conn, QDate today);

// The notice of overdue invoices: off, blinking (picture and label take turns, one timer
// period each, and both are hidden while an account is edited), or the list shown.
class DueNotice
{
public:
    enum class State { Off, Blinking, ListShown };

    State state() const { return state_; }
    // The overdue invoices were looked up: blinking when the first one has an account.
    void checked(const std::vector<OverdueInvoice>& invoices);
    void listShown() { state_ = State::ListShown; }
    // "Luk for denne information." and unticking the start option.
    void close() { state_ = State::Off; }
    // One timer period.
    void tick() { pictureTurn_ = !pictureTurn_; }
    bool pictureVisible(bool editing) const;
    bool labelVisible(bool editing) const;

private:
    State state_ = State::Off;
    bool pictureTurn_ = true;
};

// "nyinfo.inf": look for overdue invoices at start. Only a file holding something other
// than "0" switches it on.
bool showNewsAtStart(const store::Paths& paths);
bool storeShowNewsAtStart(const store::Paths& paths, bool on);

// --- customer statistics ----------------------------------------------------------------

struct CustomerFigures {
    qint64 offers = 0, invoices = 0, orders = 0, creditNotes = 0, posted = 0;
    qint64 unpaid = 0, paid = 0;
    Amount unpaidNet, paidNet;
};
struct StatisticsView {
    bool visible = false;                   // suppliers show no statistics
    std::optional<CustomerFigures> figures; // nothing while the status is still empty
};
// The figures of a customer, counted in documents of the account number (`Kontonummer-A`
// read as a whole number); an account without a number shows zeros.
StatisticsView customerStatistics(store::Connection& conn, const QString& status,
                                  const QString& accountNumber);

// --- statements and the cash journal ----------------------------------------------------

// One journal row of an account's statement with the balance after it (debit - credit).
struct StatementLine {
    QDate date;
    QString voucher, text;
    Amount debit, credit, balance;
};
// The posting rows of the account number in date order.
std::vector<StatementLine> accountStatement(store::Connection& conn, qint64 accountNumber);

// "&Kasserapport" hands the shared cursor to the cash journal: it remembers the current
// row, sets the marker "KasserapportUnit" and the filter mode "Periode", and names the
// month to preselect ("Januar" to "December").
QString handOverToCashJournal(RegisterCursor& cursor, QDate today);
QString danishMonthName(int month);

} // namespace kolbrix::reg
