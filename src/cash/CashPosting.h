#pragma once

#include "cash/CashLine.h"
#include "core/Language.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "ledger/Chart.h"
#include "ledger/Posting.h"
#include "ledger/Vouchers.h"

#include <QString>
#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kolbrix
{
class Prompter;
}

namespace kolbrix::cash
{

// What posting takes from the posting accounts and the calculation method.
struct PostingSetup {
    std::array<qint64, 3> holdings{}; // Konto1Nr-Konto3Nr: cash, bank, giro
    qint64 salesVatNo = 0;            // Fakturamomsnr
    QString salesVatName;
    qint64 purchaseVatNo = 0; // KoebsmomsNr
    QString purchaseVatName;
    qint64 settlementNo = 0; // MomsafregningNr
    QString settlementName;
    bool netto = true; // Boolean2 of Initialisering
    // The reverse charge on purchases from other EU countries: the accounts of the VAT owed
    // on goods and on services (named by files of the data folder) and the purchase rate
    // it is computed with.
    qint64 goodsAbroadVatNo = 0;
    QString goodsAbroadVatName;
    qint64 servicesAbroadVatNo = 0;
    QString servicesAbroadVatName;
    std::optional<Amount> reverseChargeRate;

    // Reads the posting-account row; a set without one gives zero accounts. Without the
    // data folder no reverse-charge account is known.
    static PostingSetup read(store::Connection& conn, bool netto);
    static PostingSetup read(store::Connection& conn, bool netto, const QString& dataFolder);

    bool isHolding(qint64 account) const;
    // A line against the VAT settlement account carries no VAT of its own: it pays or
    // receives VAT that is already on the VAT accounts.
    bool settlesVat(const CashLine& line) const;
};

// A posting row that a line turns into, before it is written.
struct PlannedRow {
    enum class Role { Vat, To, From };
    Role role = Role::To;
    // False for a side whose choice is "Ingen modkonto": its run number is drawn all the
    // same, but no row is written.
    bool stored = true;
    qint64 account = 0;
    QString name;
    ledger::Side side = ledger::Side::Debit;
    Amount amount;
    // The net columns. Brutto mode can put the net into the other column than the amount.
    std::optional<Amount> netDebit;
    std::optional<Amount> netCredit;
    std::optional<qint64> postingNo;
    std::optional<Amount> netOfLineTo;   // Div3
    std::optional<Amount> netOfLineFrom; // Nr
    QString caseName;

    bool operator==(const PlannedRow&) const = default;
};

// The rows "Bogf&ør" makes of a line, in the order their numbers are drawn: the VAT row
// (when the line has one), the to-row, the from-row. The line must be complete.
std::vector<PlannedRow> planPosting(const CashLine& line, const PostingSetup& setup);
// The VAT row of the line, when it has one (the same row for "Bogf&ør" and "Kun moms").
std::optional<PlannedRow> planVatRow(const CashLine& line, const PostingSetup& setup);

// The reverse charge of an expense on an account of goods or services bought in another EU
// country: the VAT the buyer owes, at the purchase rate, credited to the VAT on purchases
// abroad and debited to the input VAT account, where it is deducted again. Nothing for any
// other line or when its VAT is posted already. `code` is the `Momskode` of the line's cost
// account.
struct ReverseCharge {
    bool services = false;
    Amount vat;
};
std::optional<ReverseCharge> reverseChargeOf(const CashLine& line, const PostingSetup& setup,
                                             std::optional<ledger::VatCode> code);
// The two rows of a reverse charge: the input VAT, then the VAT owed.
std::vector<PlannedRow> planReverseCharge(const CashLine& line, const PostingSetup& setup,
                                          const ReverseCharge& charge);

// The lines "Sum ialt efter bogføring" looks ahead to: what posting them would add to the
// holding accounts, debit minus credit as the holdings are computed.
Amount holdingEffect(const CashLine& line, const PostingSetup& setup);

// Why a line cannot be posted, if it cannot.
enum class LineCheck { Complete, NoAccounts, MissingData };
LineCheck checkForPosting(const CashLine& line);

// The own VAT rate (`Moms`) of the chart account that carries a line's revenue or cost. Only
// when chart accounts alone take part; nothing for a transfer or a line with a register
// account, or when the account is not in the chart.
struct ChartRate {
    qint64 account = 0;
    QString name;
    bool vatFree = false; // Momsfri "Ja": no VAT, whatever the rate says
    QString text;         // Moms as stored
    std::optional<Amount> percent;
    bool outOfRange = false; // a percentage outside 0-100: no split can be made with it
};
std::optional<ChartRate> chartRate(store::Connection& conn, const CashLine& line, NumberFormat fmt);

struct WrittenRow {
    PlannedRow row;
    qint64 runNumber = 0; // Bogpostnr
    qint64 rowId = 0;     // BogID; 0 for a row not stored
};
struct PostedLine {
    qint64 lineId = 0;
    QString voucher;
    std::vector<WrittenRow> rows;
};

// "Bogf&ør", "Bogfør alle" and "Kun moms". Each line is posted in a transaction of its own:
// its rows, the marks on its accounts and the removal (or the VAT mark) of the line, or
// nothing. The line is read again in that transaction: one that another run has posted or
// changed since it was checked is skipped. A run stops at the first line that fails; the
// lines before it stay posted.
class CashPoster
{
public:
    CashPoster(store::Connection& conn, PostingSetup setup, NumberFormat format, Prompter& prompter,
               Language lang);

    struct Outcome {
        bool ran = false;                  // the checks passed and the question was answered Yes
        std::vector<PostedLine> posted;    // in list order
        std::vector<qint64> skipped;       // posted or changed elsewhere meanwhile
        std::optional<qint64> refusedLine; // the line that stopped the checks
        std::optional<qint64> failedLine;  // the line that could not be written
    };

    // Posts the given lines in list order (the selected lines, or the current line alone),
    // after the checks and the question.
    Outcome post(const std::vector<qint64>& lineIds);
    // Posts only the VAT of the given lines and keeps the lines. Lines whose VAT is posted
    // already are passed over.
    Outcome postVatOnly(const std::vector<qint64>& lineIds);

    // One line as it was checked, without questions, in one transaction. Nothing (and
    // nothing written) when the line is no longer in the journal as given. Throws StoreError
    // when the store fails and Refusal when the posting accounts or the chart do not allow
    // the line.
    std::optional<PostedLine> postLine(const CashLine& line);
    std::optional<PostedLine> postVatOnlyLine(const CashLine& line);

    struct Refusal : std::runtime_error {
        explicit Refusal(QString why) : std::runtime_error(why.toStdString()), text(std::move(why))
        {
        }
        QString text; // for the user
    };
    // Why the posting accounts or the chart do not allow the line, in the user's words: a
    // VAT or holding account it needs that is unset or not in the chart, or a chart rate
    // outside 0-100. "Kun moms" needs no holding account.
    std::optional<QString> accountProblem(const CashLine& line, bool vatOnly);

    const PostingSetup& setup() const { return setup_; }

private:
    enum class Action { Post, VatOnly };
    // The checks of accountProblem; `charge` gets the line's reverse charge, which they read.
    std::optional<QString> accountProblem(const CashLine& line, bool vatOnly,
                                          std::optional<ReverseCharge>& charge);
    std::optional<ReverseCharge> reverseCharge(const CashLine& line);
    bool inChart(qint64 account);
    Outcome run(const std::vector<qint64>& lineIds, Action action);
    // Writes the stored rows of the line as one voucher; every row, stored or not, draws
    // its run number, in order.
    std::vector<WrittenRow> write(const std::vector<PlannedRow>& rows, const CashLine& line);
    QString t(const MessageText& text) const;

    store::Connection& conn_;
    PostingSetup setup_;
    NumberFormat format_;
    ledger::PostingWriter writer_;
    Prompter& prompter_;
    Language lang_;
    // Prepared once for a run over many lines.
    LineStatements lines_;
    ledger::vouchers::PostedFiles files_;
    std::unique_ptr<store::Sql> inChart_, chartRow_;
};

} // namespace kolbrix::cash
