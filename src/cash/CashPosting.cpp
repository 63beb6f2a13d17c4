/*
 * Turns cash journal lines into ledger postings. PostingSetup collects the holding accounts, VAT
 * accounts and settlement account from FakFin, plus abroad VAT accounts and the purchase rate from
 * the VAT module. planPosting lays a line out as an optional VAT row, a to-row and a from-row,
 * choosing amount and net columns by kind, holding status and side choice, and planReverseCharge
 * adds two rows for reverse-charged purchases. CashPoster reloads and checks every chosen line,
 * asks once, then posts each line in its own transaction. Lines changed or gone elsewhere are
 * skipped.
 */
#include "cash/CashPosting.h"

#include "cash/CashCaptions.h"
#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "ledger/Vouchers.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/StoreError.h"
#include "vat/VatRates.h"
#include "vat/VatReturn.h"

namespace kolbrix::cash
{

using ledger::Side;
using store::Connection;
using store::Sql;
using store::Transaction;

namespace
{

// Accounts from the supplier range up take the general VAT treatment of the register.
constexpr qint64 kChartVatLimit = 80000;
// Accounts from here up are kept apart from cases.
constexpr qint64 kNoCaseFrom = 9100000;

// QString forms of the side constants, compared against toSide and fromSide.
const QString kDebitText = QString::fromLatin1(kDebit);
const QString kCreditText = QString::fromLatin1(kCredit);
const QString kNoCounter = QString::fromLatin1(kNoCounterAccount);

// The columns of one row as the posting tables name them.
struct Cells {
    // Each column is optional so fromCellsToRow can tell a set column from an unset one. d, k, nd
    // and nk set debit, credit, net debit and net credit.
    std::optional<Amount> debit, credit, netDebit, netCredit;
    void d(Amount a) { debit = a; }
    void k(Amount a) { credit = a; }
    void nd(Amount a) { netDebit = a; }
    void nk(Amount a) { netCredit = a; }
};

// A transfer's side without a choice takes the ordinary direction: money in on the
// to-account, out of the from-account.
QString toSideOf(const CashLine& l)
{
    // Only transfers get a default side; other kinds keep an empty side, which the layout code
    // treats as not being a debit or credit choice.
    return l.kind == Kind::Transfer && l.toSide.isEmpty() ? kDebitText : l.toSide;
}
QString fromSideOf(const CashLine& l)
{
    return l.kind == Kind::Transfer && l.fromSide.isEmpty() ? kCreditText : l.fromSide;
}

// Anything but Kredit, including an empty side or Ingen modkonto, goes to debit: gross in the
// amount column, net in the net column.
void transferCells(Cells& c, const QString& side, Amount g, Amount n)
{
    if (side == kCreditText) {
        c.k(g);
        c.nk(n);
    } else {
        c.d(g);
        c.nd(n);
    }
}

// Lays out the to-account row. Holding status is tested on toNo. With netto off, an expense is
// always a gross debit, but the net columns below are still filled.
Cells toCells(const CashLine& l, const PostingSetup& s)
{
    Cells c;
    // A missing gross counts as zero.
    const Amount g = l.gross.value_or(Amount());
    const Amount n = l.net;
    const bool vb = l.vatBearing();
    const bool hold = s.isHolding(l.toNo);
    const qint64 t = l.toNo;
    const bool debetChoice = toSideOf(l) == kDebitText;
    switch (l.kind) {
    case Kind::Expense: {
        // Example: a VAT-bearing expense of gross 125 and net 100 to chart account 4000 is debited
        // 100 with net debit 100, and planVatRow's row carries the 25. If toNo is a holding
        // account, gross 125 is credited instead.
        const bool split = vb && !hold && t <= kChartVatLimit;
        if (!s.netto)
            c.d(g);
        else if (split)
            c.d(n);
        else if (hold)
            c.k(g);
        else
            c.d(g);
        if (split)
            c.nd(n);
        else if (hold)
            c.nk(g);
        else
            c.nd(g);
        break;
    }
    case Kind::Income: {
        if (!s.netto) {
            c.k(g);
        } else if (vb && !hold && t <= kCustomerCollective) {
            if (debetChoice) {
                c.d(g);
                c.nd(g);
            } else {
                c.k(n);
            }
        } else if (hold) {
            c.d(g);
        } else if (debetChoice) {
            c.d(g);
            c.nd(g);
        } else {
            c.k(g);
        }
        // A non-VAT or holding line uses gross in the net column; a VAT-bearing line with a Debet
        // choice already got its net debit above.
        if (!vb || hold) {
            if (hold)
                c.nd(g);
            else
                c.nk(g);
        } else if (!debetChoice) {
            c.nk(n);
        }
        break;
    }
    case Kind::Transfer:
        transferCells(c, toSideOf(l), g, n);
        break;
    // Refunds fill amount columns only, no net column. A gross of 50 is credited as -50 on the
    // to-row.
    case Kind::RefundToCustomer:
        c.k(-g);
        break;
    case Kind::RefundFromSupplier:
        c.d(g);
        break;
    case Kind::None:
        break;
    }
    return c;
}

Cells fromCells(const CashLine& l, const PostingSetup& s)
{
    Cells c;
    const Amount g = l.gross.value_or(Amount());
    const Amount n = l.net;
    const bool vb = l.vatBearing();
    // The from-row tests holding status on fromNo.
    const bool hold = s.isHolding(l.fromNo);
    const bool kreditChoice = fromSideOf(l) == kCreditText;
    switch (l.kind) {
    case Kind::Expense: {
        if (!s.netto) {
            c.d(g);
        } else if (vb && !hold) {
            if (kreditChoice) {
                c.k(g);
                c.nk(n);
            } else {
                c.d(n);
            }
        } else if (hold) {
            c.k(g);
        } else if (kreditChoice) {
            c.k(g);
            c.nk(n);
        } else {
            c.d(g);
        }
        if (!vb || hold) {
            if (hold)
                c.nk(g);
            else
                c.nd(g);
        } else if (!kreditChoice) {
            c.nd(n);
        }
        break;
    }
    case Kind::Income: {
        // Unlike planVatRow's strict limit, the split here includes accounts up to and including
        // kCustomerCollective.
        const bool split = vb && !hold && l.fromNo <= kCustomerCollective;
        if (!s.netto)
            c.k(g);
        else if (split)
            c.k(n);
        else if (hold)
            c.d(g);
        else
            c.k(g);
        if (!vb || hold) {
            if (hold)
                c.nd(g);
            else
                c.nk(g);
        } else {
            c.nk(n);
        }
        break;
    }
    case Kind::Transfer:
        transferCells(c, fromSideOf(l), g, n);
        break;
    case Kind::RefundToCustomer:
        c.k(g);
        break;
    case Kind::RefundFromSupplier:
        // The mirror of a refund to a customer: the money comes in on the holding account
        // and goes off the supplier as a negative amount in the same column, the VAT row
        // taking back the purchase VAT of the rest.
        c.d(-n);
        break;
    case Kind::None:
        break;
    }
    return c;
}

// A set credit wins. With neither set, the row is a zero debit. Net columns are copied as they
// are.
PlannedRow fromCellsToRow(const Cells& c, PlannedRow r)
{
    if (c.credit) {
        r.side = Side::Credit;
        r.amount = *c.credit;
    } else {
        r.side = Side::Debit;
        r.amount = c.debit.value_or(Amount());
    }
    r.netDebit = c.netDebit;
    r.netCredit = c.netCredit;
    return r;
}

// Holding accounts and accounts from kNoCaseFrom up carry no case name.
bool caseApplies(qint64 account, const PostingSetup& s)
{
    return !s.isHolding(account) && account < kNoCaseFrom;
}

} // namespace

// Only the first FakFin row is read. With no row, every account stays 0.
PostingSetup PostingSetup::read(Connection& conn, bool netto)
{
    PostingSetup s;
    s.netto = netto;
    Sql q(conn, QStringLiteral("SELECT Konto1Nr, Konto2Nr, Konto3Nr, Fakturamomsnr, "
                               "Fakturamomsnavn, KoebsmomsNr, KoebsmomsNavn, MomsafregningNr, "
                               "MomsafregningNavn "
                               "FROM FakFin"));
    q.exec();
    if (q.next()) {
        for (int i = 0; i < 3; ++i)
            s.holdings[i] = qint64(q.value(i).toDouble());
        s.salesVatNo = qint64(q.value(3).toDouble());
        s.salesVatName = q.value(4).toString();
        s.purchaseVatNo = qint64(q.value(5).toDouble());
        s.purchaseVatName = q.value(6).toString();
        s.settlementNo = qint64(q.value(7).toDouble());
        s.settlementName = q.value(8).toString();
    }
    return s;
}

PostingSetup PostingSetup::read(Connection& conn, bool netto, const QString& dataFolder)
{
    // reverseChargeRate stays unset when readRates gives nothing, which makes reverseChargeOf
    // return none.
    PostingSetup s = read(conn, netto);
    const vat::AbroadVatAccounts abroad = vat::abroadVatAccounts(conn, dataFolder);
    s.goodsAbroadVatNo = abroad.goods.number;
    s.goodsAbroadVatName = abroad.goods.name;
    s.servicesAbroadVatNo = abroad.services.number;
    s.servicesAbroadVatName = abroad.services.name;
    if (const std::optional<vat::GeneralRates> rates = vat::readRates(conn))
        s.reverseChargeRate = rates->purchase;
    return s;
}

// 0 is never a holding account, even when a slot holds 0.
bool PostingSetup::isHolding(qint64 account) const
{
    if (account == 0)
        return false;
    for (qint64 h : holdings)
        if (h == account)
            return true;
    return false;
}

// A line settles VAT by account name on either side, or by number when settlementNo is set.
bool PostingSetup::settlesVat(const CashLine& l) const
{
    const QString name = QString::fromUtf8(kSettlementName);
    if (l.toName == name || l.fromName == name)
        return true;
    return settlementNo != 0 && (l.toNo == settlementNo || l.fromNo == settlementNo);
}

// Gives a VAT row for an expense to a chart account (debit purchase VAT), an income from a chart
// account (credit sales VAT), and a supplier refund. For the refund, VAT 20 becomes a debit of
// -20.
std::optional<PlannedRow> planVatRow(const CashLine& l, const PostingSetup& s)
{
    if (s.settlesVat(l) || l.vatPosted || !l.vatBearing())
        return std::nullopt;
    PlannedRow r;
    r.role = PlannedRow::Role::Vat;
    r.amount = l.vat;
    if (l.kind == Kind::Expense && l.toNo < kChartVatLimit) {
        r.account = s.purchaseVatNo;
        r.name = s.purchaseVatName;
        r.side = Side::Debit;
        r.netDebit = l.vat;
        return r;
    }
    if (l.kind == Kind::Income && l.fromNo < kChartVatLimit) {
        r.account = s.salesVatNo;
        r.name = s.salesVatName;
        r.side = Side::Credit;
        r.netCredit = l.vat;
        return r;
    }
    if (l.kind == Kind::RefundFromSupplier) {
        r.account = s.purchaseVatNo;
        r.name = s.purchaseVatName;
        r.side = Side::Debit;
        r.amount = -l.vat;
        r.netDebit = -l.vat;
        return r;
    }
    return std::nullopt;
}

// Rows come in the order VAT, to, from, and write numbers them in that order. A side of Ingen
// modkonto stays in the list with stored false: it takes a run number but is not written.
std::vector<PlannedRow> planPosting(const CashLine& l, const PostingSetup& s)
{
    std::vector<PlannedRow> rows;
    if (std::optional<PlannedRow> vat = planVatRow(l, s))
        rows.push_back(*vat);

    PlannedRow to;
    to.role = PlannedRow::Role::To;
    to.stored = l.toSide != kNoCounter;
    to.account = l.toNo;
    to.name = l.toName;
    to.postingNo = l.postingNo;
    to.netOfLineTo = l.net;
    if (caseApplies(l.toNo, s))
        to.caseName = l.caseName;
    rows.push_back(fromCellsToRow(toCells(l, s), to));

    PlannedRow from;
    from.role = PlannedRow::Role::From;
    from.stored = l.fromSide != kNoCounter;
    from.account = l.fromNo;
    from.name = l.fromName;
    from.postingNo = l.postingNo;
    from.netOfLineFrom = l.net;
    if (caseApplies(l.fromNo, s))
        from.caseName = l.caseName;
    rows.push_back(fromCellsToRow(fromCells(l, s), from));
    return rows;
}

// Example: net 1000 at a purchase rate of 25 gives 250. A result that rounds to zero means no
// reverse charge.
std::optional<ReverseCharge> reverseChargeOf(const CashLine& l, const PostingSetup& s,
                                             std::optional<ledger::VatCode> code)
{
    if (!code || !ledger::reverseCharged(*code) || l.kind != Kind::Expense || l.vatPosted ||
        s.settlesVat(l) || l.toNo >= kChartVatLimit || !s.reverseChargeRate)
        return std::nullopt;
    // The supplier charged no VAT: the line's net amount is what was bought.
    const Amount vat = l.net.mulPercent(*s.reverseChargeRate).roundedToCents();
    if (vat.isZero())
        return std::nullopt;
    // Only EuServicesPurchase counts as services; other reverse-charged codes use the goods
    // account.
    return ReverseCharge{*code == ledger::VatCode::EuServicesPurchase, vat};
}

// Two equal rows, input VAT debited and VAT owed credited, so the charge leaves the balance
// unchanged.
std::vector<PlannedRow> planReverseCharge(const CashLine& l, const PostingSetup& s,
                                          const ReverseCharge& charge)
{
    PlannedRow input;
    input.role = PlannedRow::Role::Vat;
    input.account = s.purchaseVatNo;
    input.name = s.purchaseVatName;
    input.side = Side::Debit;
    input.amount = charge.vat;
    input.netDebit = charge.vat;
    // The owed row is a copy whose net debit is cleared, leaving only its net credit.
    PlannedRow owed = input;
    owed.account = charge.services ? s.servicesAbroadVatNo : s.goodsAbroadVatNo;
    owed.name = charge.services ? s.servicesAbroadVatName : s.goodsAbroadVatName;
    owed.side = Side::Credit;
    owed.netDebit.reset();
    owed.netCredit = charge.vat;
    return {input, owed};
}

// Example: an income of gross 125 into holding account H from chart account 3000 debits H 125,
// credits 3000 net 100 and credits sales VAT 25. Only the H row counts, so the effect is +125.
Amount holdingEffect(const CashLine& line, const PostingSetup& setup)
{
    Amount effect;
    for (const PlannedRow& r : planPosting(line, setup))
        if (r.stored && setup.isHolding(r.account))
            effect += r.side == Side::Debit ? r.amount : -r.amount;
    return effect;
}

LineCheck checkForPosting(const CashLine& l)
{
    // NoAccounts only when both names are blank. Otherwise every missing field gives MissingData,
    // and a side of Ingen modkonto needs no account.
    if (l.toName.trimmed().isEmpty() && l.fromName.trimmed().isEmpty())
        return LineCheck::NoAccounts;
    // A side without a counter-account (a leg of a multi-leg voucher) needs no account.
    const bool toNeeded = l.toSide != kNoCounter;
    const bool fromNeeded = l.fromSide != kNoCounter;
    if (l.voucher.trimmed().isEmpty() || !l.date.isValid() || !l.gross ||
        (toNeeded && (l.toNo == 0 || l.toName.trimmed().isEmpty())) ||
        (fromNeeded && (l.fromNo == 0 || l.fromName.trimmed().isEmpty())) || l.kind == Kind::None)
        return LineCheck::MissingData;
    return LineCheck::Complete;
}

namespace
{

// readChartRate reads values 0 to 2 and reverseCharge reads value 3, Momskode, by index.
const QString kChartRateRow =
    QStringLiteral("SELECT Kontonavn, Moms, Momsfri, Momskode FROM Finans "
                   "WHERE Kontonummer = :nr");

// The account whose rate a line takes; none for a transfer or a register account.
std::optional<qint64> rateAccount(const CashLine& l)
{
    // Income and supplier refunds take the from-account's rate; expenses and customer refunds take
    // the to-account's.
    if (l.kind == Kind::Transfer || l.toNo > kChartVatLimit || l.fromNo > kChartVatLimit)
        return std::nullopt;
    return actsAsIncome(l.kind) ? l.fromNo : l.toNo;
}

// finish() runs on both paths so the statement can be reused. outOfRange is set only when a rate
// was parsed.
std::optional<ChartRate> readChartRate(Sql& q, qint64 account, NumberFormat fmt)
{
    q.bind(QStringLiteral(":nr"), account).exec();
    if (!q.next()) {
        q.query().finish();
        return std::nullopt;
    }
    ChartRate r;
    r.account = account;
    r.name = q.value(0).toString();
    r.text = q.value(1).toString().trimmed();
    r.vatFree = q.value(2).toString() == QLatin1String(kVatFreeYes);
    q.query().finish();
    if (!r.text.isEmpty())
        r.percent = vat::readRate(r.text, fmt);
    r.outOfRange = r.percent && !vat::rateInRange(*r.percent);
    return r;
}

} // namespace

// Builds a one-off statement on each call, unlike CashPoster's reused chartRow_.
std::optional<ChartRate> chartRate(Connection& conn, const CashLine& l, NumberFormat fmt)
{
    const std::optional<qint64> account = rateAccount(l);
    if (!account)
        return std::nullopt;
    Sql q(conn, kChartRateRow);
    return readChartRate(q, *account, fmt);
}

CashPoster::CashPoster(Connection& conn, PostingSetup setup, NumberFormat format,
                       Prompter& prompter, Language lang)
    : conn_(conn), setup_(std::move(setup)), format_(format), writer_(conn, format),
      prompter_(prompter), lang_(lang), lines_(conn), files_(conn)
{
}

// Prepared on first use and kept for the whole run.
bool CashPoster::inChart(qint64 account)
{
    if (!inChart_)
        inChart_ = std::make_unique<Sql>(
            conn_, QStringLiteral("SELECT count(*) FROM Finans WHERE Kontonummer = :nr"));
    const bool found = inChart_->bind(QStringLiteral(":nr"), account).scalar().toLongLong() > 0;
    inChart_->query().finish();
    return found;
}

// This overload throws away the reverse charge it finds.
std::optional<QString> CashPoster::accountProblem(const CashLine& l, bool vatOnly)
{
    std::optional<ReverseCharge> charge;
    return accountProblem(l, vatOnly, charge);
}

std::optional<QString> CashPoster::accountProblem(const CashLine& l, bool vatOnly,
                                                  std::optional<ReverseCharge>& charge)
{
    // Account 0 gives the "unset" message; any other account must exist in Finans.
    auto needed = [&](qint64 account, const MessageText& role) -> std::optional<QString> {
        if (account == 0)
            return t(msg::CashPostAccountUnset).arg(t(role));
        if (!inChart(account))
            return t(msg::CashPostAccountNotInChart).arg(t(role)).arg(account);
        return std::nullopt;
    };
    // Reset first, so any early return leaves no stale charge.
    charge.reset();
    if (std::optional<PlannedRow> vat = planVatRow(l, setup_))
        if (std::optional<QString> p =
                needed(vat->account,
                       l.kind == Kind::Income ? msg::CashRoleSalesVat : msg::CashRolePurchaseVat))
            return p;
    // Income and expenses entered against a holding account (no side choices) are laid out
    // by whether that side is a holding account; without the holdings they would post
    // to the wrong columns.
    const bool byHolding = (l.kind == Kind::Income || l.kind == Kind::Expense) &&
                           l.toSide.isEmpty() && l.fromSide.isEmpty();
    // A VAT-only post writes no to-row or from-row, so holding accounts are not checked.
    if (byHolding && !vatOnly) {
        const qint64 holding = l.kind == Kind::Income ? l.toNo : l.fromNo;
        // All three slots zero means no holding account is set up at all.
        if (setup_.holdings == std::array<qint64, 3>{})
            return t(msg::CashPostAccountUnset).arg(t(msg::CashRoleHolding));
        if (!setup_.isHolding(holding))
            return t(msg::CashPostNotAHolding).arg(holding);
        if (std::optional<QString> p = needed(holding, msg::CashRoleHolding))
            return p;
    }
    // Set here, so postLine and postVatOnlyLine reuse it without reading Momskode a second time.
    charge = reverseCharge(l);
    if (const std::optional<ReverseCharge>& rc = charge) {
        if (std::optional<QString> p = needed(setup_.purchaseVatNo, msg::CashRolePurchaseVat))
            return p;
        const qint64 owed = rc->services ? setup_.servicesAbroadVatNo : setup_.goodsAbroadVatNo;
        const MessageText& role =
            rc->services ? caption::KasseRoleServicesAbroadVat : caption::KasseRoleGoodsAbroadVat;
        if (owed == 0)
            return t(caption::KasseAbroadVatUnset)
                .arg(t(role), QString::fromLatin1(rc->services ? vat::kForeignServicesVatFile
                                                               : vat::kForeignVatFile));
        if (!inChart(owed))
            return t(msg::CashPostAccountNotInChart).arg(t(role)).arg(owed);
    }
    // A rate outside the range refuses the line only when the account is not VAT-free.
    if (const std::optional<qint64> account = rateAccount(l)) {
        if (!chartRow_)
            chartRow_ = std::make_unique<Sql>(conn_, kChartRateRow);
        if (std::optional<ChartRate> r = readChartRate(*chartRow_, *account, format_);
            r && r->outOfRange && !r->vatFree)
            return t(msg::CashAccountRateOutOfRange)
                .arg(QString::number(r->account), r->name, r->text);
    }
    return std::nullopt;
}

std::optional<ReverseCharge> CashPoster::reverseCharge(const CashLine& l)
{
    if (l.kind != Kind::Expense || l.toNo >= kChartVatLimit)
        return std::nullopt;
    if (!chartRow_)
        chartRow_ = std::make_unique<Sql>(conn_, kChartRateRow);
    Sql& q = *chartRow_;
    q.bind(QStringLiteral(":nr"), l.toNo).exec();
    // A to-account missing from Finans gives a null code.
    const QVariant code = q.next() ? q.value(3) : QVariant();
    q.query().finish();
    return reverseChargeOf(l, setup_, ledger::vatCodeOf(code));
}

QString CashPoster::t(const MessageText& text) const
{
    return tr(text, lang_);
}

std::vector<WrittenRow> CashPoster::write(const std::vector<PlannedRow>& rows, const CashLine& line)
{
    std::vector<WrittenRow> written;
    if (rows.empty())
        return written;
    // The numbers follow one another as if drawn row by row: the write lock is held.
    qint64 run = store::Counters(conn_).nextPostingIds(qint64(rows.size()));
    std::vector<ledger::PostingRow> stored;
    for (const PlannedRow& row : rows) {
        WrittenRow w;
        w.row = row;
        w.runNumber = run++;
        written.push_back(w);
        if (!row.stored)
            continue;
        ledger::PostingRow p;
        p.account = row.account;
        p.accountName = row.name;
        p.date = line.date;
        p.postingNo = row.postingNo;
        p.side = row.side;
        p.amount = row.amount;
        p.netDebit = row.netDebit;
        p.netCredit = row.netCredit;
        p.netOfLineTo = row.netOfLineTo;
        p.netOfLineFrom = row.netOfLineFrom;
        p.text = line.text;
        // Example: voucher "007" is written as "Bil.7".
        p.voucher = QStringLiteral("Bil.") + normalVoucher(line.voucher);
        p.caseName = row.caseName;
        p.runNumber = w.runNumber;
        stored.push_back(std::move(p));
    }
    // The ids from writeAll are handed out in order to the rows marked stored.
    const std::vector<qint64> ids = writer_.writeAll(stored);
    auto id = ids.begin();
    for (WrittenRow& w : written)
        if (w.row.stored)
            w.rowId = *id++;
    return written;
}

std::optional<PostedLine> CashPoster::postLine(const CashLine& line)
{
    // Everything below happens under tx, which is committed only at the end; each early return
    // leaves without committing.
    Transaction tx(conn_);
    // Another workstation may have posted or changed the line since it was checked.
    const std::optional<CashLine> current = lines_.load(line.id);
    // The whole line is compared, so any field changed since the check skips it.
    if (!current || *current != line)
        return std::nullopt;
    std::optional<ReverseCharge> charge;
    // The Refusal is caught in run and reported for this line.
    if (std::optional<QString> why = accountProblem(*current, false, charge))
        throw Refusal(*why);
    PostedLine posted;
    posted.lineId = line.id;
    posted.voucher = normalVoucher(line.voucher);
    std::vector<PlannedRow> rows = planPosting(*current, setup_);
    if (charge)
        for (const PlannedRow& r : planReverseCharge(*current, setup_, *charge))
            rows.push_back(r);
    posted.rows = write(rows, *current);
    // The line's files go with it onto the voucher it became.
    files_.move(line.id, QStringLiteral("Bil.") + posted.voucher, current->date);
    // Only the posted line goes: another line that happens to share its posting number
    // has not been posted.
    if (lines_.remove(line.id) != 1)
        return std::nullopt;
    // Only accounts that actually received a row are marked.
    for (const WrittenRow& w : posted.rows)
        if (w.row.stored)
            writer_.markPosted(w.row.account);
    tx.commit();
    return posted;
}

std::optional<PostedLine> CashPoster::postVatOnlyLine(const CashLine& line)
{
    Transaction tx(conn_);
    const std::optional<CashLine> current = lines_.load(line.id);
    // A line already VAT-posted is skipped too.
    if (!current || *current != line || current->vatPosted)
        return std::nullopt;
    std::optional<ReverseCharge> charge;
    if (std::optional<QString> why = accountProblem(*current, true, charge))
        throw Refusal(*why);
    PostedLine posted;
    posted.lineId = line.id;
    posted.voucher = normalVoucher(line.voucher);
    std::vector<PlannedRow> rows;
    if (std::optional<PlannedRow> vat = planVatRow(*current, setup_))
        rows.push_back(*vat);
    if (charge)
        for (const PlannedRow& r : planReverseCharge(*current, setup_, *charge))
            rows.push_back(r);
    posted.rows = write(rows, *current);
    // Every written row's account is marked.
    for (const WrittenRow& w : posted.rows)
        writer_.markPosted(w.row.account);
    // The two numbers the line's own rows would have taken are used up, as when the
    // line is posted whole.
    store::Counters(conn_).nextPostingIds(2);
    // Both line accounts are marked even though nothing was written on them.
    writer_.markPosted(current->toNo);
    writer_.markPosted(current->fromNo);
    // The `L1 = 0` condition lets only one workstation mark the line. A count other than 1 skips
    // it without committing.
    const int marked =
        Sql(conn_, QStringLiteral("UPDATE Kasse SET L1 = 1 WHERE Id = :id AND COALESCE(L1, 0) = 0"))
            .bind(QStringLiteral(":id"), line.id)
            .exec()
            .rowsAffected();
    if (marked != 1)
        return std::nullopt;
    tx.commit();
    return posted;
}

CashPoster::Outcome CashPoster::post(const std::vector<qint64>& lineIds)
{
    return run(lineIds, Action::Post);
}

CashPoster::Outcome CashPoster::postVatOnly(const std::vector<qint64>& lineIds)
{
    return run(lineIds, Action::VatOnly);
}

// Runs in two phases: load and check all lines, then one question and posting line by line.
CashPoster::Outcome CashPoster::run(const std::vector<qint64>& lineIds, Action action)
{
    Outcome out;
    const bool vatOnly = action == Action::VatOnly;
    std::vector<CashLine> lines;
    try {
        for (qint64 id : lineIds) {
            if (std::optional<CashLine> l = lines_.load(id))
                lines.push_back(*l);
            else
                out.skipped.push_back(id); // posted elsewhere since the list was read
        }
        if (lines.empty()) {
            // With nothing to post, the user is told how many lines were skipped, or asked to
            // choose a line.
            prompter_.information(QString(), out.skipped.empty()
                                                 ? t(msg::CashSelectLine)
                                                 : t(msg::CashPostSkipped).arg(out.skipped.size()));
            return out;
        }
        // Every line is checked before anything is written, so a run never stops half way
        // over a line the user could have completed first.
        for (const CashLine& l : lines) {
            const LineCheck check = checkForPosting(l);
            if (check != LineCheck::Complete) {
                prompter_.information(QString(),
                                      t(check == LineCheck::NoAccounts ? msg::CashSelectLine
                                                                       : msg::CashPostMissingData));
                out.refusedLine = l.id;
                return out;
            }
            // Lines already VAT-posted skip the checks here and the posting below.
            if (vatOnly && l.vatPosted)
                continue;
            if (std::optional<QString> why = accountProblem(l, vatOnly)) {
                prompter_.information(QString(), *why);
                out.refusedLine = l.id;
                return out;
            }
        }
    } catch (const store::StoreError& e) {
        // A store error while reading or checking ends the run before the question, with nothing
        // posted.
        prompter_.error(QString(), e.text(lang_));
        return out;
    }
    // The question's wording counts all loaded lines, including those to be skipped.
    const bool one = lines.size() <= 1;
    const MessageText& question =
        action == Action::Post ? (one ? msg::CashPostOneQuestion : msg::CashPostManyQuestion)
                               : (one ? msg::CashVatOnlyOneQuestion : msg::CashVatOnlyManyQuestion);
    // On No, `ran` stays false.
    if (!prompter_.yesNo(QString(), t(question)))
        return out;
    out.ran = true;
    for (const CashLine& l : lines) {
        if (vatOnly && l.vatPosted)
            continue;
        QString why;
        try {
            // Each line commits on its own, so the first failure stops the run but lines already
            // posted remain; the message gives their count.
            std::optional<PostedLine> p = vatOnly ? postVatOnlyLine(l) : postLine(l);
            if (p)
                out.posted.push_back(std::move(*p));
            else
                out.skipped.push_back(l.id);
            continue;
        } catch (const Refusal& e) {
            why = e.text;
        } catch (const store::StoreError& e) {
            why = e.text(lang_);
        } catch (const std::exception& e) {
            why = QString::fromLocal8Bit(e.what());
        }
        out.failedLine = l.id;
        prompter_.error(
            QString(), t(msg::CashPostFailed)
                           .arg(normalVoucher(l.voucher), why, QString::number(out.posted.size())));
        break;
    }
    // The count covers lines gone before the check and lines skipped during posting.
    if (!out.skipped.empty())
        prompter_.information(QString(), t(msg::CashPostSkipped).arg(out.skipped.size()));
    return out;
}

} // namespace kolbrix::cash
