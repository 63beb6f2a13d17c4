#pragma once

#include "core/Amount.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace kolbrix::store
{
class Connection;
class Sql;
} // namespace kolbrix::store

namespace kolbrix::cash
{

// The kind of a line (`Art`), stored as its Danish text.
enum class Kind { None, Income, Expense, Transfer, RefundToCustomer, RefundFromSupplier };

QString kindText(Kind kind);            // "Indtægt", "Udgift", "Momsfri overførsel", ...
Kind kindFromText(const QString& text); // None for an empty or unknown text
// Refunds are laid out and split like the kind they resemble.
inline bool actsAsIncome(Kind k)
{
    return k == Kind::Income || k == Kind::RefundFromSupplier;
}
inline bool actsAsExpense(Kind k)
{
    return k == Kind::Expense || k == Kind::RefundToCustomer;
}

// The side choices of a line (`A1` to-side, `A2` from-side).
inline constexpr const char* kDebit = "Debet";
inline constexpr const char* kCredit = "Kredit";
inline constexpr const char* kNoCounterAccount = "Ingen modkonto";

// `Momsfri` of a VAT-free line.
inline constexpr const char* kVatFreeYes = "Ja";

// Lines whose account bears this name settle VAT: they carry none themselves.
inline constexpr const char* kSettlementName = "Momsafregning";

// The account number space: chart accounts below 80 000, then suppliers, then customers.
inline constexpr qint64 kSupplierCollective = 80000;
inline constexpr qint64 kCustomerCollective = 100000;

// One line of the cash journal (`Kasse`).
struct CashLine {
    qint64 id = 0;
    QDate date;                  // OprDato
    qint64 fromNo = 0;           // Fra Kontonummer
    QString fromName;            // Fra Kontonavn
    qint64 toNo = 0;             // Til Kontonummer
    QString toName;              // Til Kontonavn
    std::optional<Amount> gross; // Beløb; nothing when not entered
    Amount net;                  // NettoN
    Amount vat;                  // MomsN
    QString rate;                // MomsA, as typed
    Kind kind = Kind::None;      // Art
    QString voucher;             // BilagsNr, digits
    qint64 postingNo = 0;        // Posteringsnr
    qint64 toUnique = 0;         // TilNrUnik
    qint64 fromUnique = 0;       // FraNrUnik
    QString text;                // Infotekst
    QString caseName;            // Sag
    QString vatFree;             // Momsfri: "Ja", "Nej" or empty
    QString toSide;              // A1
    QString fromSide;            // A2
    QString multiLegVoucher;     // A3
    bool vatPosted = false;      // L1: the VAT was posted alone ("Kun moms")

    bool vatBearing() const { return vatFree != QLatin1String(kVatFreeYes); }
    bool operator==(const CashLine&) const = default;
};

// The lines dated from `from` to `to`, both included, in date order (then Id); invalid
// dates leave that end open.
std::vector<CashLine> loadLines(store::Connection& conn, const QDate& from = {},
                                const QDate& to = {});
std::optional<CashLine> loadLine(store::Connection& conn, qint64 id);
// The lines of one voucher number, in Id order.
std::vector<CashLine> loadVoucher(store::Connection& conn, const QString& voucher);

// Inserts the line and returns its Id.
qint64 insertLine(store::Connection& conn, const CashLine& line);
void updateLine(store::Connection& conn, const CashLine& line);
// Returns how many lines went (0 when another workstation took the line first).
int deleteLine(store::Connection& conn, qint64 id);

// loadLine and deleteLine with their statements prepared once, for a run over many lines.
// Must not outlive the connection.
class LineStatements
{
public:
    explicit LineStatements(store::Connection& conn);
    ~LineStatements();
    std::optional<CashLine> load(qint64 id);
    int remove(qint64 id);

private:
    store::Connection& conn_;
    std::unique_ptr<store::Sql> select_, delete_;
};

// A voucher number in the form it is checked against the journal in: "007" is 7. Text that
// is not a plain number is kept as it is.
QString normalVoucher(const QString& voucher);

} // namespace kolbrix::cash
