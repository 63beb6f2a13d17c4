/*
 * Holds the logic of the cash journal window, with no widgets in it. It builds the account lists
 * and finds typed numbers, reads the three holdings with their balances, and reads typed amounts
 * and splits gross into net and VAT. It also chooses the captions and sides for each kind, and
 * proposes new lines and shortcut lines. A line usually goes from newEntry through chooseHolding,
 * then chooseToAccount or chooseFromAccount, then applySplit, and ends in saveEntry. saveEntry
 * checks everything, asks its questions, and only then draws the counters and writes the line in
 * one transaction. Messages and questions go through a Prompter in the chosen language. The Flag
 * table holds the holding names and the sort choice, and settings files in the data folder hold
 * the standard period and the question switch.
 */
#include "cash/CashEntry.h"

#include "cash/CashCaptions.h"
#include "core/MessageCatalog.h"
#include "core/NumberInput.h"
#include "core/Prompter.h"
#include "ledger/PeriodCalculation.h"
#include "ledger/Vouchers.h"
#include "store/Collation.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"

#include <algorithm>

namespace kolbrix::cash
{

using store::Connection;
using store::Sql;
using store::Transaction;

namespace
{

constexpr qint64 kChartLimit = 80000;
// The number box tries this many numbers from the padded value on.
constexpr qint64 kNumberBoxReach = 15000;

// This is compared with an account's Momsfri text to decide whether its VAT fields are shown.
const QString kVatFree = QString::fromLatin1(kVatFreeYes);

// Shows the message with an empty title in the caller's language.
void inform(Prompter& p, const MessageText& m, Language lang)
{
    p.information(QString(), tr(m, lang));
}

// A journal voucher reads "Bil." followed by the number, so 7 matches only "Bil.7". For this
// reason saveEntry normalizes the typed text before it counts.
bool voucherInJournal(Connection& conn, qint64 number)
{
    return Sql(conn, QStringLiteral("SELECT COUNT(Infonr) FROM Bogtab WHERE Infonr = :Nytnummer"))
               .bind(QStringLiteral(":Nytnummer"), QStringLiteral("Bil.") + QString::number(number))
               .scalar()
               .toLongLong() > 0;
}

} // namespace

// --- account lists ------------------------------------------------------------------------

std::vector<AccountChoice> accountList(Connection& conn, bool alternativeNumbers, bool byName)
{
    // Only account rows of the register: document rows repeat their account's number.
    Sql q(conn, QStringLiteral("SELECT Kontonavn, KontonummerN, KontonummerN, 0 FROM Kartotek "
                               "WHERE KontonummerN IS NOT NULL AND KontonummerN <> 80000 AND "
                               "KontonummerN <> 100000 AND Original = 1 "
                               "UNION SELECT Kontonavn, Kontonummer, %1, 1 FROM Finans WHERE "
                               "Kontonavn <> '' AND COALESCE(Type, '') <> 'TopOskr' AND "
                               "COALESCE(Type, '') <> 'Oskr'")
                    .arg(alternativeNumbers ? QStringLiteral("COALESCE(KontonrAlter, Kontonummer)")
                                            : QStringLiteral("Kontonummer")));
    // The union gives register rows flag 0 and a shown number equal to their own number, and chart
    // rows flag 1 and a shown number that may be the alternative one. UNION also drops rows that
    // are exactly alike.
    q.exec();
    std::vector<AccountChoice> list;
    while (q.next()) {
        AccountChoice a;
        a.name = q.value(0).toString();
        // Numbers are read through double, then truncated to whole numbers.
        a.number = qint64(q.value(1).toDouble());
        a.shownNumber = qint64(q.value(2).toDouble());
        a.chart = q.value(3).toInt() == 1;
        list.push_back(a);
    }
    // By name the list sorts with Danish collation, and equal names fall back to the shown number.
    // Otherwise it sorts by shown number alone.
    std::sort(list.begin(), list.end(), [byName](const AccountChoice& a, const AccountChoice& b) {
        if (byName) {
            const int c = store::compareDanish(a.name, b.name);
            if (c != 0)
                return c < 0;
        }
        return a.shownNumber < b.shownNumber;
    });
    return list;
}

// Pads on the right to at least four digits, so "12" becomes "1200" and "12345" stays as it is.
QString padTypedNumber(const QString& digits)
{
    QString d = digits.trimmed();
    while (d.size() < 4)
        d += u'0';
    return d;
}

// Returns the account with the lowest shown number from the padded value up to just below 15 000
// more. For example, "12" searches 1200 to 16199; with 1010 and 2000 in the list it picks 2000.
std::optional<AccountChoice> findTypedNumber(const std::vector<AccountChoice>& list,
                                             const QString& digits)
{
    bool ok = false;
    const qint64 start = padTypedNumber(digits).toLongLong(&ok);
    // Empty text would pad to "0000" and read as 0, so it is rejected here explicitly.
    if (!ok || digits.trimmed().isEmpty())
        return std::nullopt;
    const AccountChoice* best = nullptr;
    for (const AccountChoice& a : list)
        if (a.shownNumber >= start && a.shownNumber < start + kNumberBoxReach &&
            (!best || a.shownNumber < best->shownNumber))
            best = &a;
    if (!best)
        return std::nullopt;
    return *best;
}

// --- holdings -----------------------------------------------------------------------------

Holdings Holdings::read(Connection& conn, const PostingSetup& setup)
{
    // The numbers come from the posting setup and the names from the first Flag row; with no row
    // the names stay empty.
    Holdings h;
    h.numbers = setup.holdings;
    Sql q(conn, QStringLiteral("SELECT A1, A2, A3 FROM Flag"));
    q.exec();
    if (q.next())
        for (int i = 0; i < 3; ++i)
            h.names[i] = q.value(i).toString();
    return h;
}

// Balances are looked up by the holding names, not by their numbers. afterPosting adds the effect
// of every listed line on the holdings to today's total.
HoldingFigures holdingFigures(Connection& conn, const Holdings& holdings, const PostingSetup& setup,
                              const std::vector<CashLine>& listed)
{
    HoldingFigures f;
    for (int i = 0; i < 3; ++i) {
        f.holdings[i] = ledger::holding(conn, holdings.names[i]);
        f.total += f.holdings[i];
    }
    f.afterPosting = f.total;
    for (const CashLine& l : listed)
        f.afterPosting += holdingEffect(l, setup);
    return f;
}

// --- amount and split ---------------------------------------------------------------------

AmountField readAmountField(const QString& typed, NumberFormat fmt)
{
    // The steps are checked in order: a warning keeps the typed text, then a number is read, then
    // an incomplete text is kept.
    AmountField f;
    const NumberReadResult r = normalizeTypedNumber(typed, fmt);
    if (r.warning) {
        f.message = *r.warning;
        f.keepTyped = true;
        f.text = typed;
        return f;
    }
    if (r.converts()) {
        const Amount amount = r.value->roundedToCents();
        // An amount too large for the column returns with neither text nor amount, flagged
        // tooLarge.
        if (!fitsAmountColumn(amount)) {
            f.tooLarge = true;
            return f;
        }
        f.text = r.clean;
        f.amount = amount;
        // In the US format a single comma stays as typed, so that a decimal comma can still
        // be told from a thousands comma once the amount is complete.
        if (fmt == NumberFormat::US && typed.count(u',') == 1)
            f.text = typed;
        // A comma that looks like a decimal comma in this format keeps the typed text and raises
        // the flag for the caller.
        if (looksLikeDecimalComma(typed, fmt)) {
            f.decimalComma = true;
            f.keepTyped = true;
            f.text = typed;
        }
        return f;
    }
    // An empty field is simply empty; a text on its way to a number ("1.2" may become
    // "1.234") is kept with nothing read from it yet.
    if (!typed.trimmed().isEmpty()) {
        f.keepTyped = true;
        f.text = typed;
    }
    return f;
}

// Tries the rates in this order: a typed rate in range, then the chart account's own rate, then
// the general sales or purchase rate. The second field is true only when the general rate is used.
LineRate lineRate(Connection& conn, const CashLine& line, const vat::GeneralRates& rates,
                  const PostingSetup& setup, bool rateTyped, NumberFormat fmt)
{
    // Only where posting will write a VAT row is there a split to show: not for transfers,
    // the VAT settlement, refunds, or money from a customer or to a supplier.
    if (line.kind == Kind::Transfer || !planVatRow(line, setup))
        return {std::nullopt, false};
    const bool income = actsAsIncome(line.kind);
    // A typed rate that is out of range falls through to the account's rate rather than refusing.
    if (rateTyped)
        if (std::optional<Amount> typed = vat::readRate(line.rate, fmt);
            typed && vat::rateInRange(*typed))
            return {*typed, false};
    if (std::optional<ChartRate> own = chartRate(conn, line, fmt)) {
        if (own->vatFree)
            return {std::nullopt, false};
        // An out-of-range account rate gives no split but names the account, and saveEntry then
        // refuses the line.
        if (own->outOfRange)
            return {std::nullopt, false, own->account};
        if (own->percent)
            return {*own->percent, false};
    }
    const std::optional<Amount> general = income ? rates.sales : rates.purchase;
    if (general && !vat::rateInRange(*general))
        return {std::nullopt, false};
    // With no general rate set, the result is a zero percent marked general, so net equals gross.
    return {general.value_or(Amount()), true};
}

// Accepts text that reads as no rate, or a rate within the allowed range.
bool typedRateAccepted(const QString& typed, NumberFormat fmt)
{
    // Text that is no number yet (a lone minus while typing) is left to the split, which
    // passes over it.
    const std::optional<Amount> rate = vat::readRate(typed, fmt);
    return !rate || vat::rateInRange(*rate);
}

// Net is gross × 100 / (rate + 100), rounded, and VAT is gross minus net, so the two always add
// back to the rounded gross. For example, 125.00 at 25 gives 100.00 and 25.00. With no percent,
// all of gross is net.
VatSplit splitVat(Amount gross, const std::optional<Amount>& percent)
{
    const Amount g = gross.roundedToCents();
    if (!percent)
        return {g, Amount()};
    const Amount net = g.mulDiv(Amount(100, 0), *percent + Amount(100, 0)).roundedToCents();
    return {net, g - net};
}

void applySplit(Connection& conn, CashLine& line, const vat::GeneralRates& rates,
                const PostingSetup& setup, bool rateTyped, NumberFormat fmt)
{
    const LineRate rate = lineRate(conn, line, rates, setup, rateTyped, fmt);
    // A rate the user typed is never overwritten. Only a general rate is written back as text, and
    // a line with no rate gets its text cleared.
    if (rate.general && rate.percent && !rateTyped)
        line.rate = vat::rateText(*rate.percent, fmt);
    else if (!rate.percent && !rateTyped)
        line.rate.clear();
    // With no gross, net and VAT are zeroed so that no stale split remains.
    if (!line.gross) {
        line.net = Amount();
        line.vat = Amount();
        return;
    }
    const VatSplit s = splitVat(*line.gross, rate.percent);
    line.net = s.net;
    line.vat = s.vat;
}

// Reads the Momsfri mark of the chart account with this number, as text.
QString accountVatFree(Connection& conn, qint64 account)
{
    return Sql(conn,
               QStringLiteral("SELECT Momsfri FROM Finans WHERE Kontonummer = :LFraKontoNavn"))
        .bind(QStringLiteral(":LFraKontoNavn"), account)
        .scalar()
        .toString();
}

// --- kinds and accounts -------------------------------------------------------------------

Layout layoutFor(Kind kind, bool multiLeg, int holdingChoice)
{
    // The default is the expense layout. Transfers and the income-like kinds override it, and side
    // choices open only for "other account", transfers or lines with several legs.
    const bool other = holdingChoice == kOtherAccount;
    Layout l{caption::KasseHaevFra, caption::KasseUdgiftTil, caption::KasseHaevFra};
    if (kind == Kind::Transfer) {
        l.holdingCaption = caption::KasseOverfoerselInd;
        l.toLabel = caption::KasseOverfoerselTil;
        l.fromLabel = caption::KasseOverfoerselFra;
        l.holdingIsTo = true;
        l.sideChoices = true;
        l.vatFields = false;
    } else if (actsAsIncome(kind)) {
        l.holdingCaption = caption::KasseSaetInd;
        l.toLabel = caption::KasseSaetInd;
        l.fromLabel = other ? caption::KasseIndtaegtFraAnden : caption::KasseIndtaegtFra;
        l.holdingIsTo = true;
        l.sideChoices = other;
    } else {
        l.sideChoices = other;
    }
    if (multiLeg)
        l.sideChoices = true;
    return l;
}

// VAT fields are hidden for transfers, for VAT-free accounts and for lines that settle VAT.
bool vatFieldsShown(const CashLine& line, const QString& vatFreeOfAccount, bool settlesVat)
{
    return line.kind != Kind::Transfer && vatFreeOfAccount != kVatFree && !settlesVat;
}

// "Other account" sets the debit and credit sides and leaves the accounts as they are. Choices
// outside 0 to 2 change nothing.
void chooseHolding(CashLine& line, int choice, const Holdings& holdings)
{
    if (choice == kOtherAccount) {
        line.toSide = QString::fromLatin1(kDebit);
        line.fromSide = QString::fromLatin1(kCredit);
        return;
    }
    if (choice < 0 || choice > 2)
        return;
    // A transfer keeps its sides, and every other kind clears them.
    if (line.kind != Kind::Transfer) {
        line.toSide.clear();
        line.fromSide.clear();
    }
    // The income-like kinds and transfers put the holding on the receiving side; all other kinds
    // put it on the paying side.
    if (actsAsIncome(line.kind) || line.kind == Kind::Transfer) {
        line.toNo = holdings.numbers[choice];
        line.toName = holdings.names[choice];
    } else {
        line.fromNo = holdings.numbers[choice];
        line.fromName = holdings.names[choice];
    }
}

std::optional<MessageText> chooseToAccount(CashLine& line, const AccountChoice& account)
{
    line.toNo = account.number;
    line.toName = account.name;
    // An expense paid to an account numbered above the customer collective becomes a refund to a
    // customer. The message returned is for the caller to show.
    if (line.kind == Kind::Expense && account.number > kCustomerCollective) {
        line.kind = Kind::RefundToCustomer;
        return msg::CashAutoToCustomer;
    }
    return std::nullopt;
}

std::optional<MessageText> chooseFromAccount(CashLine& line, const AccountChoice& account)
{
    line.fromNo = account.number;
    line.fromName = account.name;
    // Income from an account between the supplier and customer collectives becomes a refund from a
    // supplier.
    if (line.kind == Kind::Income && account.number > kSupplierCollective &&
        account.number < kCustomerCollective) {
        line.kind = Kind::RefundFromSupplier;
        return msg::CashAutoFromSupplier;
    }
    return std::nullopt;
}

// --- new lines and shortcuts ----------------------------------------------------------------

Entry newEntry(Connection& conn, const QDate& today, const Holdings& holdings, bool multiLeg)
{
    Entry e;
    e.isNew = true;
    e.multiLeg = multiLeg;
    // The proposed number is kept so that saveEntry can settle it against the number finally used.
    e.proposedVoucher = store::Counters(conn).proposeVoucherNumber();
    CashLine& l = e.line;
    l.date = today;
    l.voucher = QString::number(e.proposedVoucher);
    // The first leg of a line with several legs is a transfer with credit on the paying side and
    // no counter account on the receiving side.
    if (multiLeg) {
        l.kind = Kind::Transfer;
        l.fromSide = QString::fromLatin1(kCredit);
        l.toSide = QString::fromLatin1(kNoCounterAccount);
    } else {
        l.kind = Kind::Expense;
        e.holdingChoice = 0;
        chooseHolding(l, 0, holdings);
    }
    return e;
}

// The next leg keeps the date and voucher and swaps which side has no counter account; the amount
// and accounts start empty.
Entry nextLeg(const Entry& previous)
{
    Entry e;
    e.isNew = true;
    e.multiLeg = true;
    e.proposedVoucher = previous.proposedVoucher;
    e.line.date = previous.line.date;
    e.line.voucher = previous.line.voucher;
    e.line.kind = Kind::Transfer;
    e.line.toSide = QString::fromLatin1(kDebit);
    e.line.fromSide = QString::fromLatin1(kNoCounterAccount);
    return e;
}

// Pays VAT as an expense from the first holding to the settlement account. The info text is Danish
// whatever the language.
void payVat(Entry& e, const Holdings& holdings, const PostingSetup& setup)
{
    e.line.kind = Kind::Expense;
    e.holdingChoice = 0;
    chooseHolding(e.line, 0, holdings);
    e.line.toNo = setup.settlementNo;
    e.line.toName = setup.settlementName;
    e.line.text = QStringLiteral("Momsbetaling");
}

// Receives VAT as income from the settlement account into the first holding.
void receiveVat(Entry& e, const Holdings& holdings, const PostingSetup& setup)
{
    e.line.kind = Kind::Income;
    e.holdingChoice = 0;
    chooseHolding(e.line, 0, holdings);
    e.line.fromNo = setup.settlementNo;
    e.line.fromName = setup.settlementName;
    e.line.text = QStringLiteral("Modtaget Moms");
}

// Shows the information first, then starts a refund from the first holding. The "?" in the text is
// for the user to replace with the voucher number.
void refundToCustomer(Entry& e, const Holdings& holdings, Prompter& prompter, Language lang)
{
    inform(prompter, msg::CashRefundToCustomerInfo, lang);
    e.line.kind = Kind::RefundToCustomer;
    e.holdingChoice = 0;
    chooseHolding(e.line, 0, holdings);
    e.line.text = QStringLiteral("Retur til kunde (se Bil. ?)");
}

void refundFromSupplier(Entry& e, const Holdings& holdings, Prompter& prompter, Language lang)
{
    inform(prompter, msg::CashRefundFromSupplierInfo, lang);
    e.line.kind = Kind::RefundFromSupplier;
    e.holdingChoice = 0;
    chooseHolding(e.line, 0, holdings);
    e.line.text = QStringLiteral("Retur fra leverandør (se Bil. ?)");
}

// --- saving -----------------------------------------------------------------------------------

bool voucherTextValid(const QString& text)
{
    // Only ASCII digits are allowed, up to ten of them. Empty text passes here, but saveEntry
    // refuses it before this check.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return text.size() <= 10;
}

// Every missing field gets its own message before the line is refused, so the user sees them all
// at once. The remaining checks each refuse at their first failure.
SaveResult saveEntry(Connection& conn, Entry& entry, const Holdings& holdings, Prompter& prompter,
                     Language lang, bool askQuestions, NumberFormat fmt)
{
    CashLine& l = entry.line;
    const bool multi = entry.multiLeg;

    bool missing = false;
    if (!l.gross) {
        inform(prompter, msg::CashEnterAmount, lang);
        missing = true;
    }
    if (!multi && l.toName.trimmed().isEmpty()) {
        inform(prompter, msg::CashSelectToAccount, lang);
        missing = true;
    }
    if (!multi && l.fromName.trimmed().isEmpty()) {
        inform(prompter, msg::CashSelectFromAccount, lang);
        missing = true;
    }
    if (l.voucher.trimmed().isEmpty()) {
        inform(prompter, msg::CashApplyVoucherNumber, lang);
        missing = true;
    }
    if (missing)
        return SaveResult::Refused;
    l.voucher = l.voucher.trimmed();
    if (!voucherTextValid(l.voucher)) {
        inform(prompter, msg::CashVoucherWrongCharacters, lang);
        return SaveResult::Refused;
    }
    // Stored as it is checked, so that "007" and "7" are one voucher.
    l.voucher = normalVoucher(l.voucher);

    // A voucher number the journal has used already moves on to the nearest free one.
    const qint64 typed = l.voucher.toLongLong();
    qint64 number = typed;
    int raised = 0;
    // Moves up until the voucher number is free, trying at most 1000 steps. For example, a typed 7
    // with Bil.7 and Bil.8 in the journal becomes 9 after two steps.
    while (raised < 1000 && voucherInJournal(conn, number)) {
        ++number;
        ++raised;
    }
    if (raised > 0) {
        l.voucher = QString::number(number);
        inform(prompter, msg::CashVoucherInUse, lang);
        // After 1000 steps a number that is still in use only adds this second message.
        if (raised == 1000 && voucherInJournal(conn, number))
            inform(prompter, msg::CashVoucherThousandInUse, lang);
    }

    const bool incomeOrExpense = l.kind == Kind::Income || l.kind == Kind::Expense;
    // Plain income and expense need a holding, whether chosen from the list or "other account".
    if (!multi && incomeOrExpense && entry.holdingChoice < 0) {
        inform(prompter, msg::CashSelectHolding, lang);
        return SaveResult::Refused;
    }
    if (!multi && entry.holdingChoice >= 0 && entry.holdingChoice <= 2) {
        const qint64 no = holdings.numbers[entry.holdingChoice];
        const QString& name = holdings.names[entry.holdingChoice];
        // A side counts as the holding when its number matches a number that isn't zero, or its
        // name matches a name that isn't empty.
        auto isHolding = [&](qint64 n, const QString& nm) {
            return (no != 0 && n == no) || (!name.isEmpty() && nm == name);
        };
        if (l.kind == Kind::Income && isHolding(l.fromNo, l.fromName)) {
            inform(prompter, msg::CashIncomeFromHolding, lang);
            return SaveResult::Refused;
        }
        if (l.kind == Kind::Expense && isHolding(l.toNo, l.toName)) {
            inform(prompter, msg::CashExpenseToHolding, lang);
            return SaveResult::Refused;
        }
    }
    if (l.kind == Kind::None) {
        inform(prompter, msg::CashChooseKind, lang);
        return SaveResult::Refused;
    }
    // A line with several legs needs at least one account number, while a single line needs both.
    const bool numbersMissing =
        multi ? (l.toNo == 0 && l.fromNo == 0) : (l.toNo == 0 || l.fromNo == 0);
    if (numbersMissing) {
        inform(prompter, msg::CashAccountNumberMissing, lang);
        return SaveResult::Refused;
    }
    // The split could not be made with the account's rate; the line waits for the chart.
    if (std::optional<ChartRate> own = chartRate(conn, l, fmt);
        own && own->outOfRange && !own->vatFree) {
        prompter.information(QString(),
                             tr(msg::CashAccountRateOutOfRange, lang)
                                 .arg(QString::number(own->account), own->name, own->text));
        return SaveResult::Refused;
    }

    // When info text is empty, a yes to the question returns to fill it in before anything is
    // written.
    if (askQuestions) {
        if (l.text.trimmed().isEmpty() &&
            prompter.yesNo(QString(), tr(msg::CashInfoTextQuestion, lang)))
            return SaveResult::FillInfoText;
        if (!prompter.yesNo(QString(), tr(msg::CashSaveQuestion, lang)))
            return SaveResult::NotConfirmed;
    }

    // The numbers and the line go together: a line that cannot be written draws none.
    Transaction tx(conn);
    // The counters are drawn inside the transaction, so a failed write rolls them back with the
    // line.
    store::Counters counters(conn);
    CashLine saved = l;
    // Every save draws a new posting sequence, for edited lines as well as new ones.
    saved.postingNo = counters.nextPostingSequence();
    if (entry.isNew) {
        const store::Counters::UniquePair pair = counters.nextUniquePair();
        saved.toUnique = pair.til;
        saved.fromUnique = pair.fra;
        // A single line settles its voucher number with the counters now; a line with several legs
        // does this once in finishMultiLeg.
        if (!multi)
            saved.voucher = QString::number(
                counters.settleVoucherNumber(saved.voucher.toLongLong(), entry.proposedVoucher));
    }
    // The VAT-free mark comes from the account on the cost side of expense-like kinds, or on the
    // revenue side of income-like kinds.
    if (actsAsExpense(saved.kind))
        saved.vatFree = accountVatFree(conn, saved.toNo);
    else if (actsAsIncome(saved.kind))
        saved.vatFree = accountVatFree(conn, saved.fromNo);
    if (multi && entry.isNew)
        saved.multiLegVoucher = saved.voucher;
    if (entry.isNew)
        saved.id = insertLine(conn, saved);
    else
        updateLine(conn, saved);
    tx.commit();
    // The entry takes the saved values, including the id and numbers, only after the commit.
    l = saved;
    entry.isNew = false;
    return SaveResult::Saved;
}

void finishMultiLeg(Connection& conn, const Entry& entry)
{
    bool ok = false;
    // Text that isn't a number leaves the counters untouched.
    const qint64 number = entry.line.voucher.toLongLong(&ok);
    if (!ok)
        return;
    // The voucher's own number is used; only the next proposal moves on.
    store::Counters(conn).settleVoucherNumber(number, number - 1);
}

bool deleteAsked(Connection& conn, qint64 lineId, Prompter& prompter, Language lang)
{
    // A missing line, or one whose VAT is posted, is refused without asking.
    const std::optional<CashLine> line = loadLine(conn, lineId);
    if (!line || line->vatPosted)
        return false;
    if (!prompter.yesNo(QString(), tr(msg::CashDeleteQuestion, lang)))
        return false;
    // The line was never posted, so its files may go with it.
    store::Transaction tx(conn);
    deleteLine(conn, lineId);
    ledger::vouchers::dropLineFiles(conn, lineId);
    tx.commit();
    return true;
}

// A line with several legs is cancelled without a question.
bool cancelAsked(bool multiLeg, Prompter& prompter, Language lang)
{
    return multiLeg || prompter.yesNo(QString(), tr(msg::CashCancelQuestion, lang));
}

// --- buttons, period, sort and settings ---------------------------------------------------------

JournalButtons journalButtons(JournalState state, bool currentVatPosted)
{
    JournalButtons b;
    switch (state) {
    case JournalState::Empty:
        b.create = true;
        b.browsing = true;
        break;
    case JournalState::Entering:
        b.save = b.cancel = true;
        break;
    case JournalState::Browse:
        b.create = b.edit = b.remove = b.prior = b.next = b.post = b.vatOnly = b.postAll = true;
        b.browsing = true;
        // A line whose VAT is posted can still be browsed and posted, but not edited, deleted or
        // posted for VAT only.
        if (currentVatPosted)
            b.vatOnly = b.edit = b.remove = false;
        break;
    }
    return b;
}

// Choice 0 and any value outside 1 to 12 give the whole year, matching the order of the period
// list. Choice 2 gives the first to the last day of February, 29 days in a leap year.
std::pair<QDate, QDate> periodOf(int choice, int year)
{
    if (choice < 1 || choice > 12)
        return {QDate(year, 1, 1), QDate(year, 12, 31)};
    const QDate first(year, choice, 1);
    return {first, QDate(year, choice, first.daysInMonth())};
}

bool saveStandardPeriod(const store::Paths& paths, const QDate& from, const QDate& to,
                        Prompter& prompter, Language lang)
{
    if (!prompter.yesNo(QString(), tr(msg::CashStandardPeriodQuestion, lang)))
        return false;
    // Writes the start and end as ISO dates. A failed write stops at once, so the start may be
    // saved without the end.
    for (auto [name, date] : {std::pair{"startpk.inf", from}, std::pair{"endpk.inf", to}}) {
        const QString file = paths.accFontFile(QString::fromLatin1(name));
        if (!store::settings::writeLine(file, date.toString(Qt::ISODate))) {
            prompter.error(QString(), tr(msg::CashSettingNotWritten, lang).arg(file));
            return false;
        }
    }
    return true;
}

bool readSortByNumber(Connection& conn)
{
    // A null value counts as sorting by number.
    const QVariant v = Sql(conn, QStringLiteral("SELECT L1 FROM Flag")).scalar();
    return v.isNull() ? true : v.toBool();
}

// Refused while a line is being entered. Otherwise it updates every Flag row and inserts one when
// there is none.
bool chooseSort(Connection& conn, bool byNumber, bool entering, Prompter& prompter, Language lang)
{
    if (entering) {
        inform(prompter, msg::CashSortNotNow, lang);
        return false;
    }
    Transaction tx(conn);
    Sql update(conn, QStringLiteral("UPDATE Flag SET L1 = :l1"));
    update.bind(QStringLiteral(":l1"), byNumber ? 1 : 0).exec();
    if (update.rowsAffected() < 1)
        Sql(conn, QStringLiteral("INSERT INTO Flag (L1) VALUES (:l1)"))
            .bind(QStringLiteral(":l1"), byNumber ? 1 : 0)
            .exec();
    tx.commit();
    return true;
}

bool questionsShown(const store::Paths& paths)
{
    // With no setting stored, the questions are shown.
    return store::settings::readSwitch(paths.accFontFile(QStringLiteral("kasdia.inf")), true);
}

bool setQuestionsRemoved(const store::Paths& paths, bool removed, Prompter& prompter, Language lang)
{
    const QString file = paths.accFontFile(QStringLiteral("kasdia.inf"));
    // The file stores whether questions are shown, so the removed flag is written inverted.
    if (store::settings::writeSwitch(file, !removed))
        return true;
    prompter.error(QString(), tr(msg::CashSettingNotWritten, lang).arg(file));
    return false;
}

} // namespace kolbrix::cash
