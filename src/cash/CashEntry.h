#pragma once

#include "cash/CashLine.h"
#include "cash/CashPosting.h"
#include "core/Language.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "vat/VatRates.h"

#include <QDate>
#include <QString>
#include <array>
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

namespace kolbrix::cash
{

// --- the account lists ------------------------------------------------------------------

// One entry of the account lists: register accounts and the chart's named accounts that are
// no heading or sum account.
struct AccountChoice {
    qint64 number = 0;      // the account the line posts to
    qint64 shownNumber = 0; // the number the list shows (the alternative one under system 2)
    QString name;
    bool chart = false;
    bool operator==(const AccountChoice&) const = default;
};
// In number order, or by name in Danish order.
std::vector<AccountChoice> accountList(store::Connection& conn, bool alternativeNumbers,
                                       bool byName);
// The number box: the typed digits padded on the right with zeros to four digits, then
// the first account whose shown number is at least that and less than 15 000 beyond it.
QString padTypedNumber(const QString& digits);
std::optional<AccountChoice> findTypedNumber(const std::vector<AccountChoice>& list,
                                             const QString& digits);

// --- the holding accounts ---------------------------------------------------------------

// The three holding accounts as the journal offers them: names from `Flag` (A1-A3), numbers
// from the posting accounts.
struct Holdings {
    std::array<QString, 3> names;
    std::array<qint64, 3> numbers{};
    static Holdings read(store::Connection& conn, const PostingSetup& setup);
};
// "Anden konto...": the fourth choice, accounts chosen freely with side choices.
inline constexpr int kOtherAccount = 3;

// The figures beside the holding names and "Sum ialt efter bogføring".
struct HoldingFigures {
    std::array<Amount, 3> holdings;
    Amount total;
    Amount afterPosting; // the total plus what posting the listed lines would add to it
};
HoldingFigures holdingFigures(store::Connection& conn, const Holdings& holdings,
                              const PostingSetup& setup, const std::vector<CashLine>& listed);

// --- amount and VAT split ---------------------------------------------------------------

// What typing into the amount field leads to.
struct AmountField {
    std::optional<MessageText> message; // shown with OK
    bool keepTyped = false;             // after a warning the field keeps what was typed
    QString text;                       // the field's text otherwise
    std::optional<Amount> amount;
    // Beyond the "Beløb" column: refused, the field goes back to what it held before.
    bool tooLarge = false;
    // US format with "1250,00": the comma is almost surely decimal. The field keeps the
    // typed text and `amount` (the US reading) counts only once the user confirms it.
    bool decimalComma = false;
};
AmountField readAmountField(const QString& typed, NumberFormat fmt);

// The rate a line's amount is split by.
struct LineRate {
    std::optional<Amount> percent; // nothing: VAT-free, the whole amount is net
    bool general = false;          // a general rate, shown in "Momssats:"
    qint64 rateOutOfRange = 0;     // the chart account whose own rate lies outside 0-100
};
// The rate of the chart account carrying the revenue or the cost when only chart accounts
// take part, else the general rate of the kind; a rate typed into "Momssats:" wins.
// Lines for which posting writes no VAT row (transfers, the VAT settlement account, money
// from a customer or to a supplier, refunds) carry no VAT: the whole amount is net. Rates
// outside 0-100 are never used: a typed one is passed over, an account's own one leaves the
// line unsplit.
LineRate lineRate(store::Connection& conn, const CashLine& line, const vat::GeneralRates& rates,
                  const PostingSetup& setup, bool rateTyped, NumberFormat fmt);

// "Momssats:" refuses a typed rate outside 0-100.
bool typedRateAccepted(const QString& typed, NumberFormat fmt);

struct VatSplit {
    Amount net;
    Amount vat;
};
// net = gross × 100 / (rate + 100) to the cent; VAT is the rest, so the two always add up.
VatSplit splitVat(Amount gross, const std::optional<Amount>& percent);

// Recomputes the line's net, VAT and (for a general rate) "Momssats:" from its amount.
void applySplit(store::Connection& conn, CashLine& line, const vat::GeneralRates& rates,
                const PostingSetup& setup, bool rateTyped, NumberFormat fmt);

// `Momsfri` of a chart account; empty for a register account or an unknown number.
QString accountVatFree(store::Connection& conn, qint64 account);

// --- kinds, layout and account choice ---------------------------------------------------

// What the window shows for a kind.
struct Layout {
    MessageText holdingCaption;     // the caption of the holding choice
    MessageText toLabel, fromLabel; // the captions of the two account choices
    bool holdingIsTo = false;       // the holding account stands as to-account
    bool sideChoices = false;       // ComboBox2, ComboBox3
    bool vatFields = true;          // Moms and Netto
};
Layout layoutFor(Kind kind, bool multiLeg, int holdingChoice);

// Whether the Moms and Netto fields show for the line: not for transfers, not for a
// VAT-free account.
bool vatFieldsShown(const CashLine& line, const QString& accountVatFree, bool settlesVat);

// Puts a holding account into the line: the to-account of income, the from-account of an
// expense. "Anden konto..." leaves the accounts and sets the side choices.
void chooseHolding(CashLine& line, int choice, const Holdings& holdings);

// Choosing an account for a side. An expense to a customer turns into "Retur til kunde",
// income from a supplier into "Retur fra leverandør"; the message to show is returned.
std::optional<MessageText> chooseToAccount(CashLine& line, const AccountChoice& account);
std::optional<MessageText> chooseFromAccount(CashLine& line, const AccountChoice& account);

// --- new lines and shortcuts --------------------------------------------------------------

// The line being entered and how it is being entered.
struct Entry {
    CashLine line;
    bool isNew = true;
    bool multiLeg = false;
    int holdingChoice = -1; // -1 none, 0-2 a holding account, kOtherAccount
    qint64 proposedVoucher = 0;
};
// "&Opret ny": an expense from the first holding account, dated today, with the proposed
// voucher number. In multi-leg mode ("Opret") a transfer crediting its from-account.
Entry newEntry(store::Connection& conn, const QDate& today, const Holdings& holdings,
               bool multiLeg);
// "Add" of a multi-leg voucher: the next leg of the same voucher debits its to-account.
Entry nextLeg(const Entry& previous);

// The VAT payment and receipt shortcuts: an expense from (income to) the first holding
// account against the VAT settlement account.
void payVat(Entry& entry, const Holdings& holdings, const PostingSetup& setup);
void receiveVat(Entry& entry, const Holdings& holdings, const PostingSetup& setup);
// The refund shortcuts say what they are for, then offer only their kind.
void refundToCustomer(Entry& entry, const Holdings& holdings, Prompter& prompter, Language lang);
void refundFromSupplier(Entry& entry, const Holdings& holdings, Prompter& prompter, Language lang);

// --- saving, deleting, cancelling ----------------------------------------------------------

// A voucher number holds digits only; anything else is "Forkert tegnsæt!".
bool voucherTextValid(const QString& text);

enum class SaveResult { Saved, Refused, FillInfoText, NotConfirmed };

// "&Gem": the checks in their order with their messages, the two questions (unless
// `askQuestions` is false), the numbers, and the line with its counters in one transaction.
// A voucher number already used in the journal is raised first (and stays raised); the
// number is kept in its plain form ("007" is saved as 7). A line against a chart account
// whose own rate lies outside 0-100 is refused. `fmt` reads the chart's rates.
SaveResult saveEntry(store::Connection& conn, Entry& entry, const Holdings& holdings,
                     Prompter& prompter, Language lang, bool askQuestions, NumberFormat fmt);

// "Gem" of the multi-leg panel: the voucher is complete, the next proposal follows it.
void finishMultiLeg(store::Connection& conn, const Entry& entry);

// "&Slet" after its question; a line whose VAT is posted alone stays.
bool deleteAsked(store::Connection& conn, qint64 lineId, Prompter& prompter, Language lang);
// "&Annullér": asked, except in multi-leg mode.
bool cancelAsked(bool multiLeg, Prompter& prompter, Language lang);

// --- buttons, period, sort and settings -----------------------------------------------------

enum class JournalState { Empty, Browse, Entering };
struct JournalButtons {
    bool create = false, edit = false, save = false, cancel = false, remove = false;
    bool prior = false, next = false, post = false, vatOnly = false, postAll = false;
    // The list, the period controls, "Kartotek/&Menu", "Kontooversig&t" and the shortcuts.
    bool browsing = false;
    bool operator==(const JournalButtons&) const = default;
};
JournalButtons journalButtons(JournalState state, bool currentVatPosted);

// `ComboBox1`: 0 "Hele året", 1-12 the months of the given year.
std::pair<QDate, QDate> periodOf(int choice, int year);
// "Standard periode": asked, then written to "startpk.inf" and "endpk.inf".
bool saveStandardPeriod(const store::Paths& paths, const QDate& from, const QDate& to,
                        Prompter& prompter, Language lang);

// The sort choice of the account lists, kept in `L1` of `Flag` (true: by number).
bool readSortByNumber(store::Connection& conn);
// Accepted only while no line is being entered; returns whether it changed.
bool chooseSort(store::Connection& conn, bool byNumber, bool entering, Prompter& prompter,
                Language lang);

// "kasdia.inf": "1" shows the confirmation questions; "Fjern kontrol dialog" writes "0".
bool questionsShown(const store::Paths& paths);
bool setQuestionsRemoved(const store::Paths& paths, bool removed, Prompter& prompter,
                         Language lang);

} // namespace kolbrix::cash
