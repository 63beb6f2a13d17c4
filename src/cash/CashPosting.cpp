#include "cash/CashPosting.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/StoreError.h"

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

const QString kDebitText = QString::fromLatin1(kDebit);
const QString kCreditText = QString::fromLatin1(kCredit);
const QString kNoCounter = QString::fromLatin1(kNoCounterAccount);

// The columns of one row as the posting tables name them.
struct Cells {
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
    return l.kind == Kind::Transfer && l.toSide.isEmpty() ? kDebitText : l.toSide;
}
QString fromSideOf(const CashLine& l)
{
    return l.kind == Kind::Transfer && l.fromSide.isEmpty() ? kCreditText : l.fromSide;
}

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

Cells toCells(const CashLine& l, const PostingSetup& s)
{
    Cells c;
    const Amount g = l.gross.value_or(Amount());
    const Amount n = l.net;
    const bool vb = l.vatBearing();
    const bool hold = s.isHolding(l.toNo);
    const qint64 t = l.toNo;
    const bool debetChoice = toSideOf(l) == kDebitText;
    switch (l.kind) {
    case Kind::Expense: {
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
        c.d(g);
        break;
    case Kind::None:
        break;
    }
    return c;
}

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

bool caseApplies(qint64 account, const PostingSetup& s)
{
    return !s.isHolding(account) && account < kNoCaseFrom;
}

} // namespace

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

bool PostingSetup::isHolding(qint64 account) const
{
    if (account == 0)
        return false;
    for (qint64 h : holdings)
        if (h == account)
            return true;
    return false;
}

bool PostingSetup::settlesVat(const CashLine& l) const
{
    const QString name = QString::fromUtf8(kSettlementName);
    if (l.toName == name || l.fromName == name)
        return true;
    return settlementNo != 0 && (l.toNo == settlementNo || l.fromNo == settlementNo);
}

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
    return std::nullopt;
}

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

CashPoster::CashPoster(Connection& conn, PostingSetup setup, NumberFormat format,
                       Prompter& prompter, Language lang)
    : conn_(conn), setup_(std::move(setup)), writer_(conn, format), prompter_(prompter), lang_(lang)
{
}

QString CashPoster::t(const MessageText& text) const
{
    return tr(text, lang_);
}

WrittenRow CashPoster::write(const PlannedRow& row, const CashLine& line)
{
    WrittenRow w;
    w.row = row;
    w.runNumber = store::Counters(conn_).nextPostingId();
    if (!row.stored)
        return w;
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
    p.voucher = QStringLiteral("Bil.") + line.voucher;
    p.caseName = row.caseName;
    p.runNumber = w.runNumber;
    w.rowId = writer_.write(p);
    return w;
}

PostedLine CashPoster::postLine(const CashLine& line)
{
    PostedLine posted;
    posted.lineId = line.id;
    posted.voucher = line.voucher;
    Transaction tx(conn_);
    for (const PlannedRow& row : planPosting(line, setup_))
        posted.rows.push_back(write(row, line));
    // Only the posted line goes: another line that happens to share its posting number
    // has not been posted.
    deleteLine(conn_, line.id);
    for (const WrittenRow& w : posted.rows)
        if (w.row.stored)
            writer_.markPosted(w.row.account);
    tx.commit();
    return posted;
}

PostedLine CashPoster::postVatOnlyLine(const CashLine& line)
{
    PostedLine posted;
    posted.lineId = line.id;
    posted.voucher = line.voucher;
    Transaction tx(conn_);
    if (std::optional<PlannedRow> vat = planVatRow(line, setup_)) {
        posted.rows.push_back(write(*vat, line));
        writer_.markPosted(vat->account);
    }
    // The two numbers the line's own rows would have taken are used up, as when the
    // line is posted whole.
    store::Counters(conn_).nextPostingId();
    store::Counters(conn_).nextPostingId();
    writer_.markPosted(line.toNo);
    writer_.markPosted(line.fromNo);
    Sql(conn_, QStringLiteral("UPDATE Kasse SET L1 = 1 WHERE Id = :id"))
        .bind(QStringLiteral(":id"), line.id)
        .exec();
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

CashPoster::Outcome CashPoster::run(const std::vector<qint64>& lineIds, Action action)
{
    Outcome out;
    std::vector<CashLine> lines;
    for (qint64 id : lineIds)
        if (std::optional<CashLine> l = loadLine(conn_, id))
            lines.push_back(*l);
    if (lines.empty()) {
        prompter_.information(QString(), t(msg::CashSelectLine));
        return out;
    }
    // Every line is checked before anything is written, so a run never stops half way
    // over a line the user could have completed first.
    for (const CashLine& l : lines) {
        const LineCheck check = checkForPosting(l);
        if (check == LineCheck::Complete)
            continue;
        prompter_.information(
            QString(),
            t(check == LineCheck::NoAccounts ? msg::CashSelectLine : msg::CashPostMissingData));
        out.refusedLine = l.id;
        return out;
    }
    const bool one = lines.size() <= 1;
    const MessageText& question =
        action == Action::Post ? (one ? msg::CashPostOneQuestion : msg::CashPostManyQuestion)
                               : (one ? msg::CashVatOnlyOneQuestion : msg::CashVatOnlyManyQuestion);
    if (!prompter_.yesNo(QString(), t(question)))
        return out;
    out.ran = true;
    for (const CashLine& l : lines) {
        if (action == Action::VatOnly && l.vatPosted)
            continue;
        QString why;
        try {
            out.posted.push_back(action == Action::Post ? postLine(l) : postVatOnlyLine(l));
            continue;
        } catch (const store::StoreError& e) {
            why = e.text(lang_);
        } catch (const std::exception& e) {
            why = QString::fromLocal8Bit(e.what());
        }
        out.failedLine = l.id;
        prompter_.error(
            QString(),
            t(msg::CashPostFailed).arg(l.voucher, why, QString::number(out.posted.size())));
        break;
    }
    return out;
}

} // namespace kolbrix::cash
