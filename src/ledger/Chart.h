#pragma once

#include "core/Language.h"
#include "core/Messages.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
class Initialisation;
class Paths;
} // namespace store
} // namespace kolbrix

namespace kolbrix::ledger
{

// --- account kinds and VAT codes -----------------------------------------------------

// One account kind: its code (`Typekode`), its text (`Type`) and what its ledger header
// row carries.
struct AccountKind {
    int code;
    const char* type;      // "Drift", "Status", "TopOskr", "Oskr"
    const char* headerArt; // `Art` of the ledger header row
    bool sumAccount;       // the header row's `Hovedoverskrift` is set
};

// The kind of a `Typekode`; nothing for a code outside 0-3.
std::optional<AccountKind> accountKind(int code);

// `Kontogruppe`: the name itself for headings and sum accounts, nine blanks and the name
// (the indentation under the heading) for every other account.
QString accountGroup(const QString& name, int kindCode);

// `Momsfri` of a `Momskode`: "Nej" for input and output VAT (1, 2), "Ja" for anything else.
QString vatFree(const QVariant& vatCode);

// `Momskode`. Codes 3-8 mark accounts whose amounts carry no Danish VAT of their own but
// belong on a line of the VAT return; purchases from other EU countries also take the
// reverse charge when posted.
enum class VatCode {
    Free = 0,
    Input = 1,
    Output = 2,
    EuGoodsPurchase = 3,    // "Rubrik A varer"
    EuServicesPurchase = 4, // "Rubrik A ydelser"
    EuGoodsSale = 5,        // "Rubrik B varer (EU-salg uden moms)"
    EuServicesSale = 6,     // "Rubrik B ydelser"
    Export = 7,             // "Rubrik C": export and other supplies without VAT
    EuGoodsSaleUnlisted = 8 // "Rubrik B varer (ikke EU-salg uden moms)"
};
inline constexpr int kLastVatCode = 8;
// The code a stored `Momskode` holds; nothing for an empty or unknown value.
std::optional<VatCode> vatCodeOf(const QVariant& stored);
// The words ledgerctl takes for the codes: "free", "input", "output", "eu-goods-purchase",
// "eu-services-purchase", "eu-goods-sale", "eu-services-sale", "export",
// "eu-goods-sale-unlisted".
QString vatCodeWord(VatCode code);
std::optional<VatCode> vatCodeFromWord(const QString& word);
// Purchases from another EU country: the buyer owes the VAT on them.
inline bool reverseCharged(VatCode code)
{
    return code == VatCode::EuGoodsPurchase || code == VatCode::EuServicesPurchase;
}

// Chart numbers are whole numbers in 0-79 999; the rest of the space is the register's.
inline constexpr qint64 kLastChartNumber = 79999;
// A typed account number, or nothing when it is not a whole number in the chart's range.
std::optional<qint64> readAccountNumber(const QString& typed);

// --- the chart rows ---------------------------------------------------------------------

// The columns of the editable grid, in their order there.
// Standardkonto: the account of the authority's standard chart the account is mapped to.
enum class ChartColumn {
    Kontonummer,
    Kontonavn,
    Moms,
    DivA1,
    DivA2,
    Typekode,
    Momskode,
    Standardkonto
};
inline constexpr int kChartColumnCount = 8;
// The field name of a column.
QString fieldName(ChartColumn column);

// "Nummersystem 1" orders the chart by account number, "Nummersystem 2" by the
// alternative number; Initialisering keeps the choice as the name of the index.
enum class NumberSystem { AccountNumber = 1, AlternativeNumber = 2 };
NumberSystem readNumberSystem(store::Initialisation& init);
void storeNumberSystem(store::Initialisation& init, NumberSystem system);
QString indexName(NumberSystem system); // "IndeksKontonummer" / "IndeksKontonralter"

struct ChartRow {
    qint64 id = 0;
    QVariant number; // as stored, so a damaged row shows what it holds
    QString name;
    QString vatRate;    // Moms
    QString formula;    // DivA1
    QString balanceKey; // DivA2, "Saldokode"
    QVariant kindCode;  // Typekode
    QVariant vatCode;   // Momskode
    QVariant alternativeNumber;
    bool systemAccount = false;
    bool posted = false; // Bogfoert
    QString notes;
    QString standardAccount; // Standardkonto; the column comes with a set's first mapping

    QVariant value(ChartColumn column) const;
};

// The whole chart in the order of the number system.
std::vector<ChartRow> loadChart(store::Connection& conn, NumberSystem system);
// One chart row by its Id.
std::optional<ChartRow> loadChartRow(store::Connection& conn, qint64 id);

// --- the mapping to the authority's standard chart -----------------------------------------

// The standard account a chart account is mapped to; empty when it has none.
QString standardAccount(store::Connection& conn, qint64 account);

enum class StandardAccountResult { Stored, NoPostingAccount, NotANumber };
// Maps a posting account (kind "Drift" or "Status", or none given) to a standard account
// number (digits; empty removes the mapping). The column comes with the first mapping a set
// gets. Throws StoreError (also for a number too long for the column).
StandardAccountResult setStandardAccount(store::Connection& conn, qint64 account,
                                         const QString& number);

// --- changing the chart -----------------------------------------------------------------

// Every change of a chart row, carried into the posting journal in the same transaction.
// A refused change says why through the prompter and leaves both tables as they were.
// Store errors are thrown.
class ChartEditor
{
public:
    ChartEditor(store::Connection& conn, Prompter& prompter, Language lang);

    // A cell of an existing row was left with a new value. Equal values do nothing.
    // Returns true when something was stored.
    bool edit(qint64 id, ChartColumn column, const QVariant& oldValue, const QVariant& newValue);

    // One change per column; each returns true when it was stored.
    bool renumber(qint64 id, const QString& typed);
    bool rename(qint64 id, const QString& name);
    bool setKind(qint64 id, const QString& typed);
    bool setVatCode(qint64 id, const QString& typed);
    bool setFormula(qint64 id, const QString& text);
    bool setVatRate(qint64 id, const QString& text);
    bool setBalanceKey(qint64 id, const QString& text);
    // The free remarks (`Noter`); no cascade.
    bool setNotes(qint64 id, const QString& text);
    // The account of the authority's standard chart (digits; empty removes it), for posting
    // accounts only.
    bool setStandardAccount(qint64 id, const QString& typed);

    // The first cell of a new row was left. Only the account number may start a row: it
    // creates the chart row and its ledger header row and returns the new row's Id; any
    // other column says "Start altid med Kontonummer" and the row is to be discarded.
    std::optional<qint64> createAccount(ChartColumn column, const QString& typed);
    // The grid's new row: the typed number is checked when its cell is left (nothing is
    // stored), and the account is stored only with its name, number and name checked
    // again inside the write transaction.
    std::optional<qint64> checkNewNumber(const QString& typed);
    std::optional<qint64> createNamedAccount(const QString& typedNumber, const QString& name);

    // The grid's delete (Delete key): refused for an account with postings, else the grid's
    // own confirmation. The toolbar's delete: refused likewise, else two questions. Either
    // removes the chart row and its ledger header row; true when the account was deleted.
    bool deleteFromGrid(qint64 id);
    bool deleteFromToolbar(qint64 id);

    // The grid's own confirmation of a delete.
    bool confirmGridDelete();
    // The toolbar's save and cancel questions.
    bool confirmSave();
    bool confirmCancel(bool newRow);

private:
    std::optional<ChartRow> row(qint64 id) { return loadChartRow(conn_, id); }
    bool hasPostings(const ChartRow& r);
    bool deleteAccount(qint64 id);
    void followRenumber(const QVariant& oldNumber, qint64 newNumber);
    std::vector<QString> abroadVatFiles() const;
    void followRename(const QVariant& number, const QString& oldName, const QString& newName);
    bool numberFree(qint64 number, qint64 exceptId);
    bool nameFree(const QString& name, qint64 exceptId);
    void setField(qint64 id, const char* field, const QVariant& value);
    void refuse(const QString& text);
    QString t(const MessageText& text) const;

    store::Connection& conn_;
    Prompter& prompter_;
    Language lang_;
};

// --- the tab's toolbar ----------------------------------------------------------------

enum class EditState { Browse, Insert, Edit };
struct ToolbarState {
    bool insert = false, edit = false, remove = false, prior = false, next = false;
    bool save = false, cancel = false;
    bool operator==(const ToolbarState&) const = default;
};
// Browse: new always (an empty chart must be able to get its first account), edit and
// delete when there are rows, prior/next by position. Insert or edit: save and cancel only.
ToolbarState toolbarState(EditState state, int rows, int current);

// --- zero accounts and lookup lists ----------------------------------------------------

// "Fjern alle 0-konti": the switch as kept in "okonti.inf" (missing: shown).
bool zeroAccountsHidden(const store::Paths& paths);
// Writes the switch and marks every journal row shown, then, when hiding, the rows without
// amounts hidden (`Div2`). Returns false when the settings file could not be written; the
// journal is marked all the same.
bool setZeroAccountsHidden(store::Connection& conn, const store::Paths& paths, bool hide);

// One entry of the account lookup lists that combine the chart and the register.
struct LookupEntry {
    QString name;
    qint64 number = 0;
    bool operator==(const LookupEntry&) const = default;
};
// The register's accounts (without numbers 0 and 1000) and the chart's named accounts
// (without 3001, 4001, 5001, 6001, 8001, 9001), in Danish order of the name. Under number
// system 2 the chart side gives the alternative numbers.
std::vector<LookupEntry> accountLookup(store::Connection& conn, NumberSystem system);

// --- cases --------------------------------------------------------------------------------

// The system case that cannot be deleted.
inline constexpr const char* kNoCase = "<Ingen>";
// The set's cases for a choice list: each name once, trimmed, no empty one, in Danish order;
// with `withNoCase` "<Ingen>" heads the list whether or not the set stores it, else it is
// left out.
QStringList caseNames(store::Connection& conn, bool withNoCase);
// Deletes a case after "Skal posten slettes ?"; "<Ingen>" is refused. True when deleted.
bool deleteCase(store::Connection& conn, Prompter& prompter, Language lang, qint64 id);
// The stored cases as the finance page lists them: every row, in the order they were made.
struct CaseRow {
    qint64 id = 0;
    QString name;
};
std::vector<CaseRow> loadCases(store::Connection& conn);
// A new case, and a case's name changed, as typed.
void addCase(store::Connection& conn, const QString& name);
void renameCase(store::Connection& conn, qint64 id, const QString& name);

} // namespace kolbrix::ledger
