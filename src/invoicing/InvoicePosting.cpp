/*
 * Turns a stored invoice or credit note into ledger rows and keeps its paid mark settled.
 * readSource gathers the document and its stored total and VAT into a PostingSource;
 * planInvoicePosting, which reads nothing itself, groups the lines by account and lays out the
 * collective, counterpart, VAT, fee, surcharge and line rows, and planReverseCharge adds VAT pairs
 * for reverse-charged purchases. InvoicePoster::post asks the user and hands over to postDocument,
 * which checks again inside a transaction, writes the rows, sets the posted marks and refreshes
 * the counterpart's balance row. settleOpenItem and setPaidMark move a paid document's open amount
 * to a clearing account inside a transaction.
 */
#include "invoicing/InvoicePosting.h"
#include "vat/EuSalesCaptions.h"
#include "vat/EuSalesUpload.h"

#include "cash/CashCaptions.h"
#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/StoreError.h"
#include "vat/VatRates.h"
#include "vat/VatReturn.h"

#include <QDateTime>
#include <QTime>

#include <stdexcept>

namespace kolbrix::invoicing
{

using ledger::Side;
using store::Connection;
using store::Sql;
using store::Transaction;

namespace
{

// A null column reads as zero; any other value goes through double into Amount.
Amount amountOf(const QVariant& v)
{
    return v.isNull() ? Amount() : Amount::fromDouble(v.toDouble());
}

// The side the kind gives to its line rows (and fees); the VAT row takes the same side and
// the counterpart the other.
Side lineSide(DocumentKind kind)
{
    // Sales invoices and purchase credit notes credit their lines, so their collective and
    // counterpart rows are debits; credit notes and purchase invoices take the opposite sides.
    return kind == DocumentKind::SalesInvoice || kind == DocumentKind::PurchaseCreditNote
               ? Side::Credit
               : Side::Debit;
}
Side other(Side s)
{
    return s == Side::Debit ? Side::Credit : Side::Debit;
}

// amount × rate / 100 in the book currency, to cents.
Amount converted(Amount a, Amount rate)
{
    // Rate 100 leaves the amount as it is; 200.00 at rate 750 gives 1500.00.
    return a.mulPercent(rate).roundedToCents();
}

} // namespace

QString voucherPrefix(DocumentKind kind)
{
    // Offer and Order break out of the switch and get an empty prefix, which isPostable reads as
    // not postable; the voucher text elsewhere is this prefix followed directly by the document
    // number.
    switch (kind) {
    case DocumentKind::SalesInvoice:
        return QStringLiteral("Fak.");
    case DocumentKind::CreditNote:
        return QStringLiteral("Krd.");
    case DocumentKind::PurchaseInvoice:
        return QStringLiteral("KFak.");
    case DocumentKind::PurchaseCreditNote:
        return QStringLiteral("KKrd.");
    case DocumentKind::Offer:
    case DocumentKind::Order:
        break;
    }
    return {};
}

bool isPostable(DocumentKind kind)
{
    return !voucherPrefix(kind).isEmpty();
}

QString paymentText(DocumentKind kind, qint64 number, Language lang)
{
    // Sales invoices, and any kind the chain does not name, take the sales item text; the number
    // is appended straight after the translated text.
    const MessageText& item = kind == DocumentKind::CreditNote        ? msg::CreditNoteItem
                              : kind == DocumentKind::PurchaseInvoice ? msg::PurchaseInvoiceItem
                              : kind == DocumentKind::PurchaseCreditNote
                                  ? msg::PurchaseCreditNoteItem
                                  : msg::InvoiceSalesItem;
    return tr(item, lang) + QString::number(number);
}

InvoicePostingSetup InvoicePostingSetup::from(const PostingAccounts& a)
{
    // A debtor or creditor field that does not read as a whole number after trimming leaves that
    // collective account at the struct's starting value; each toLongLong call sets ok afresh, so
    // the two parses do not affect each other.
    InvoicePostingSetup s;
    bool ok = false;
    if (const qint64 n = a.debtorText.trimmed().toLongLong(&ok); ok)
        s.debtorCollective = n;
    if (const qint64 n = a.creditorText.trimmed().toLongLong(&ok); ok)
        s.creditorCollective = n;
    s.salesVat = a[PostingAccount::Salgsmoms];
    s.purchaseVat = a[PostingAccount::KoebsmomsFraBilag];
    s.fee = a[PostingAccount::FragtEksp];
    s.surcharge = a[PostingAccount::Momsfrittill];
    s.payment = a[PostingAccount::Konto1];
    return s;
}

qint64 InvoicePostingSetup::collectiveFor(DocumentKind kind) const
{
    // Kinds that isSalesKind accepts use the debtor collective here and the sales VAT account in
    // vatFor; every other kind uses the creditor collective and the purchase VAT account.
    return isSalesKind(kind) ? debtorCollective : creditorCollective;
}

const AccountRef& InvoicePostingSetup::vatFor(DocumentKind kind) const
{
    return isSalesKind(kind) ? salesVat : purchaseVat;
}

// The chart test comes in as inChart, so the plan itself touches no table. Example at rate 100
// with every account in the chart: lines on 1010 for 100, on a blank account for 50, on 1010 for
// 25 and a text line without an amount give groups 1010 = 125 and default = 50, and the total is
// VAT + fee + surcharge + 175. An unreadable amount stops at that line and returns a plan with no
// rows and that line's index in unreadableLine.
InvoicePlan planInvoicePosting(const PostingSource& src, const InvoicePostingSetup& setup,
                               const ChartLookup& inChart, NumberFormat format)
{
    InvoicePlan plan;
    const Amount rate = Amount::fromDouble(src.rate);
    const Side lines = lineSide(src.kind);

    // The line groups: one per account, in the order the accounts first appear.
    const QString defaultAccount = src.defaultAccount.trimmed();
    struct Group {
        QString account;
        Amount amount;
    };
    std::vector<Group> groups;
    for (size_t i = 0; i < src.lines.size(); ++i) {
        const InvoiceLine& l = src.lines[i];
        QString account = l.account.trimmed();
        bool ok = false;
        const qint64 n = account.toLongLong(&ok);
        // A blank, non-numeric or unknown account falls back to the document's default account,
        // which may itself be unusable; that case is caught when the line rows are laid out below.
        if (account.isEmpty() || !ok || !inChart(n))
            account = defaultAccount;
        Amount a;
        const QString amountText = l.amount.trimmed();
        if (!amountText.isEmpty()) {
            const std::optional<Amount> parsed = readNumberValue(amountText, format);
            if (!parsed) {
                plan.unreadableLine = int(i);
                plan.unreadableText = amountText;
                return plan;
            }
            a = converted(*parsed, rate);
        }
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const Group& x) { return x.account == account; });
        if (g == groups.end()) {
            // Only a line that would open a new group is skipped when zero; a zero line for an
            // account that already has a group is simply added to it.
            if (a.isZero())
                continue; // a text line opens no row
            groups.push_back({account, a});
        } else {
            g->amount += a;
        }
    }

    // VAT, fee and surcharge come from the stored document fields, not from the lines, and each is
    // converted and rounded to cents on its own before they are summed.
    const Amount vat = converted(src.vat, rate);
    const Amount fee = converted(src.fee, rate);
    const Amount surcharge = converted(src.surcharge, rate);
    Amount against = vat + fee + surcharge;
    for (const Group& g : groups)
        against += g.amount;
    plan.total = against;

    const qint64 collective = setup.collectiveFor(src.kind);
    // The collective and counterpart rows both carry the full total on the side opposite the
    // lines; the last field picks the run number by batch.
    plan.rows.push_back({InvoiceRow::Role::Collective, collective, src.counterpartName,
                         other(lines), against, QString(), 0});
    plan.rows.push_back({InvoiceRow::Role::Counterpart, src.counterpartNo, src.counterpartName,
                         other(lines), against, QString(), 0});
    const AccountRef& vatAccount = setup.vatFor(src.kind);
    // The VAT row is always planned, even at zero; the fee and surcharge rows only when they are
    // not zero.
    plan.rows.push_back(
        {InvoiceRow::Role::Vat, vatAccount.number, vatAccount.name, lines, vat, QString(), 1});
    if (!fee.isZero())
        plan.rows.push_back(
            {InvoiceRow::Role::Fee, setup.fee.number, setup.fee.name, lines, fee, src.caseName, 2});
    if (!surcharge.isZero())
        plan.rows.push_back({InvoiceRow::Role::Surcharge, setup.surcharge.number,
                             setup.surcharge.name, lines, surcharge, src.caseName, 3});
    for (const Group& g : groups) {
        bool ok = false;
        const qint64 n = g.account.toLongLong(&ok);
        // A group on an account outside the chart gets no row; if it carries an amount,
        // unplacedLines makes postDocument refuse, while a zero group is dropped without a word.
        if (!ok || !inChart(n)) {
            if (!g.amount.isZero())
                plan.unplacedLines = true;
            continue;
        }
        plan.rows.push_back(
            {InvoiceRow::Role::Line, n, src.counterpartName, lines, g.amount, src.caseName, 3});
    }
    return plan;
}

std::vector<InvoiceRow> planReverseCharge(const InvoicePlan& plan, DocumentKind kind,
                                          const InvoicePostingSetup& setup,
                                          const VatCodeLookup& codeOf)
{
    // Sales kinds never get reverse-charge rows, and neither does a setup whose rate postingSetup
    // could not read.
    std::vector<InvoiceRow> rows;
    if (isSalesKind(kind) || !setup.reverseChargeRate)
        return rows;
    const Side lines = lineSide(kind);
    for (const InvoiceRow& r : plan.rows) {
        if (r.role != InvoiceRow::Role::Line)
            continue;
        const std::optional<ledger::VatCode> code = codeOf(r.account);
        if (!code || !ledger::reverseCharged(*code))
            continue;
        // Each qualifying line adds a pair of the same VAT on both sides, purchase VAT on the line
        // side and the owed abroad VAT on the other, so the pair nets to zero; at a rate of 25, a
        // 1000.00 line gives 250.00 on each. Whether the code is a services purchase picks which
        // abroad account is owed.
        const Amount vat = r.amount.mulPercent(*setup.reverseChargeRate).roundedToCents();
        if (vat.isZero())
            continue;
        const AccountRef& owed = *code == ledger::VatCode::EuServicesPurchase
                                     ? setup.servicesAbroadVat
                                     : setup.goodsAbroadVat;
        rows.push_back({InvoiceRow::Role::Vat, setup.purchaseVat.number, setup.purchaseVat.name,
                        lines, vat, QString(), 1});
        rows.push_back(
            {InvoiceRow::Role::AbroadVat, owed.number, owed.name, other(lines), vat, QString(), 1});
    }
    return rows;
}

InvoicePoster::InvoicePoster(Connection& conn, QString dataFolder, Prompter& prompter,
                             const Session& session)
    : conn_(conn), dataFolder_(std::move(dataFolder)), prompter_(prompter), session_(session),
      writer_(conn, session.numberFormat)
{
}

Sql& InvoicePoster::chartRow() const
{
    // Prepared once on first use and kept for the poster's lifetime; inChart and codeOf share it
    // and each finishes the query before returning, so the next bind starts clean. Column 0 is
    // true for any account whose Type is not TopOskr or Oskr, column 1 is the Momskode.
    if (!chartRow_)
        chartRow_ = std::make_unique<Sql>(
            conn_, QStringLiteral("SELECT COALESCE(Type, '') NOT IN ('TopOskr', 'Oskr'), "
                                  "Momskode FROM Finans WHERE Kontonummer = :nr"));
    return *chartRow_;
}

QString InvoicePoster::t(const MessageText& text) const
{
    return tr(text, session_.language);
}

std::optional<PostingSource> InvoicePoster::readSource(qint64 id) const
{
    // The statements of every posting stay prepared on the connection.
    Sql& q = conn_.kept(QStringLiteral("SELECT ID FROM Kartotek WHERE ID = :ID AND ID <> 1 AND "
                                       "FakturaKopi = 1"));
    const bool found = q.bind(QStringLiteral(":ID"), id).exec().next();
    q.query().finish();
    if (!found)
        return std::nullopt;
    // The stored document with its lines, and the fields the posting reads beside it.
    const std::optional<Document> doc =
        DocumentStore(conn_, dataFolder_, prompter_, session_.language).load(id);
    if (!doc)
        return std::nullopt;
    Sql& r = conn_.kept(QStringLiteral("SELECT KontonummerN, Posteringsnr, TotalN, MomsN FROM "
                                       "Kartotek WHERE ID = :ID"));
    r.bind(QStringLiteral(":ID"), id).exec();
    // When no row comes back, the values are invalid: counterpartNo reads as 0, postingNo stays
    // unset, and total and VAT read as zero.
    r.next();
    const QVariant counterpartNo = r.value(0), postingNo = r.value(1), total = r.value(2),
                   vat = r.value(3);
    r.query().finish();
    PostingSource s;
    s.id = id;
    s.kind = doc->kind;
    s.number = doc->number;
    s.parentId = doc->parentId;
    // KontonummerN is read through double; zero or null falls back to the document's account
    // number, which reads as 0 when it is not a number.
    s.counterpartNo = qint64(counterpartNo.toDouble());
    if (s.counterpartNo == 0)
        s.counterpartNo = doc->accountNumber.trimmed().toLongLong();
    s.counterpartName = doc->accountName;
    if (!postingNo.isNull())
        s.postingNo = postingNo.toLongLong();
    s.date = doc->date;
    s.infoText = doc->infoText;
    s.caseName = doc->caseName;
    s.total = amountOf(total);
    s.vat = amountOf(vat);
    s.fee = doc->vatFee.value_or(Amount());
    s.surcharge = doc->vatFreeFee.value_or(Amount());
    // A missing or zero rate becomes 100, which converted treats as leaving the amount unchanged.
    s.rate = doc->exchangeRate.value_or(100.0);
    if (s.rate == 0)
        s.rate = 100;
    s.defaultAccount = doc->vatAccount;
    s.lines = doc->lines;
    s.posted = doc->posted;
    s.paid = doc->paid;
    return s;
}

std::optional<QString> InvoicePoster::refusal(std::optional<qint64> id)
{
    const std::optional<PostingSource> src = id ? readSource(*id) : std::nullopt;
    // A missing id, a missing document and document number 0 all count as nothing to post; offers
    // and orders are refused before the posted mark is looked at.
    if (!src || src->number == 0)
        return t(msg::PostNothing);
    if (src->kind == DocumentKind::Offer)
        return t(msg::PostConvertOfferFirst);
    if (src->kind == DocumentKind::Order)
        return t(msg::PostConvertOrderFirst);
    if (src->posted)
        return t(msg::PostChooseUnposted);
    return std::nullopt;
}

std::optional<QString> InvoicePoster::euCustomerVatQuestion(qint64 id)
{
    // A sale with Danish VAT to a customer known by another EU country's VAT number is most
    // likely a slip: such sales go without VAT onto the EU boxes of the return.
    const std::optional<PostingSource> src = readSource(id);
    // Only sales invoices and credit notes that carry VAT and have a parent account row are asked
    // about.
    if (!src || src->parentId <= 0 || src->vat.isZero() ||
        (src->kind != DocumentKind::SalesInvoice && src->kind != DocumentKind::CreditNote))
        return std::nullopt;
    Sql q(conn_, QStringLiteral("SELECT \"Se-nummer\", Landhovedadresse, Firmanavn, Kontonavn "
                                "FROM Kartotek WHERE ID = :id"));
    q.bind(QStringLiteral(":id"), src->parentId).exec();
    if (!q.next())
        return std::nullopt;
    const QString typed = q.value(0).toString().trimmed();
    // The question is asked only when splitEuVatNumber accepts the typed number together with the
    // Landhovedadresse field; the name falls back from Firmanavn to Kontonavn.
    if (!vat::splitEuVatNumber(typed, q.value(1).toString()))
        return std::nullopt;
    QString name = q.value(2).toString().trimmed();
    if (name.isEmpty())
        name = q.value(3).toString().trimmed();
    return tr(caption::eusales::DanskMomsTilEuKunde, session_.language).arg(name, typed);
}

// Only a successful postDocument sets posted and rows in the outcome. A store error while checking
// is shown and ends the call, and *id is dereferenced only after refusal has found a source for
// it. Any failure inside postDocument, whether a refusal, a store error or another std::exception,
// ends in one PostFailed message, with postDocument's transaction left uncommitted.
InvoicePoster::Outcome InvoicePoster::post(std::optional<qint64> id)
{
    Outcome out;
    try {
        if (std::optional<QString> why = refusal(id)) {
            prompter_.information(QString(), *why);
            return out;
        }
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(session_.language));
        return out;
    }
    try {
        if (const std::optional<QString> q = euCustomerVatQuestion(*id);
            q && !prompter_.yesNo(QString(), *q))
            return out;
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(session_.language));
        return out;
    }
    if (!prompter_.yesNo(QString(), t(msg::PostDocumentQuestion)))
        return out;
    QString why;
    try {
        out.rows = postDocument(*id);
        out.posted = true;
        return out;
    } catch (const PostingRefusal& e) {
        why = e.text;
    } catch (const store::StoreError& e) {
        why = e.text(session_.language);
    } catch (const std::exception& e) {
        why = QString::fromLocal8Bit(e.what());
    }
    prompter_.error(QString(), t(msg::PostFailed).arg(why));
    return out;
}

InvoicePostingSetup InvoicePoster::postingSetup()
{
    InvoicePostingSetup s = InvoicePostingSetup::from(
        loadPostingAccounts(conn_, dataFolder_, prompter_, session_.language));
    const vat::AbroadVatAccounts abroad = vat::abroadVatAccounts(conn_, dataFolder_);
    s.goodsAbroadVat = {abroad.goods.number, abroad.goods.name};
    s.servicesAbroadVat = {abroad.services.number, abroad.services.name};
    // Without readable VAT rates the reverse-charge rate stays unset, and planReverseCharge then
    // adds nothing.
    if (const std::optional<vat::GeneralRates> rates = vat::readRates(conn_))
        s.reverseChargeRate = rates->purchase;
    return s;
}

bool InvoicePoster::inChart(qint64 n) const
{
    // Any row of the number that is no heading or sum account.
    Sql& q = chartRow();
    q.bind(QStringLiteral(":nr"), n).exec();
    bool found = false;
    // The loop stops at the first qualifying row, so a number held by a heading row and by an
    // ordinary account still counts as in the chart.
    while (!found && q.next())
        found = q.value(0).toBool();
    q.query().finish();
    return found;
}

Amount InvoicePoster::bookTotal(const PostingSource& src)
{
    return bookTotal(src, postingSetup());
}

Amount InvoicePoster::bookTotal(const PostingSource& src, const InvoicePostingSetup& setup)
{
    const InvoicePlan plan = planInvoicePosting(
        src, setup, [this](qint64 n) { return inChart(n); }, session_.numberFormat);
    // When a line amount cannot be read, the stored total converted by the rate is used instead,
    // so a stored 1250.00 at rate 100 gives 1250.00.
    if (plan.unreadableLine >= 0)
        return converted(src.total, Amount::fromDouble(src.rate));
    return plan.total;
}

std::vector<WrittenInvoiceRow> InvoicePoster::postDocument(qint64 id)
{
    const InvoicePostingSetup setup = postingSetup();
    Transaction tx(conn_);
    const std::optional<PostingSource> src = readSource(id);
    // Read again under the write lock: another workstation may have posted it meanwhile.
    if (!src || src->number == 0)
        throw PostingRefusal(t(msg::PostNothing));
    if (!isPostable(src->kind))
        throw PostingRefusal(src->kind == DocumentKind::Offer ? t(msg::PostConvertOfferFirst)
                                                              : t(msg::PostConvertOrderFirst));
    if (src->posted)
        throw PostingRefusal(t(msg::PostChooseUnposted));

    const auto inChart = [this](qint64 n) { return this->inChart(n); };
    InvoicePlan plan = planInvoicePosting(*src, setup, inChart, session_.numberFormat);
    const auto codeOf = [this](qint64 n) {
        Sql& q = chartRow();
        q.bind(QStringLiteral(":nr"), n).exec();
        const QVariant code = q.next() ? q.value(1) : QVariant();
        q.query().finish();
        return ledger::vatCodeOf(code);
    };
    // A purchase abroad needs the account its VAT is owed on.
    for (const InvoiceRow& r : plan.rows) {
        const std::optional<ledger::VatCode> code =
            r.role == InvoiceRow::Role::Line && !isSalesKind(src->kind) ? codeOf(r.account)
                                                                        : std::nullopt;
        if (!code || !ledger::reverseCharged(*code))
            continue;
        const bool services = *code == ledger::VatCode::EuServicesPurchase;
        // Each reverse-charged purchase line needs its goods or services abroad VAT account set;
        // account number 0 refuses the posting, naming the role and the matching file name.
        if ((services ? setup.servicesAbroadVat : setup.goodsAbroadVat).number == 0)
            throw PostingRefusal(
                t(caption::KasseAbroadVatUnset)
                    .arg(t(services ? caption::KasseRoleServicesAbroadVat
                                    : caption::KasseRoleGoodsAbroadVat),
                         QString::fromLatin1(services ? vat::kForeignServicesVatFile
                                                      : vat::kForeignVatFile)));
    }
    // The reverse-charge pairs go after the planned rows and carry batch 1, the run number of the
    // document's VAT row.
    for (const InvoiceRow& r : planReverseCharge(plan, src->kind, setup, codeOf))
        plan.rows.push_back(r);
    if (plan.unreadableLine >= 0)
        throw PostingRefusal(
            voucherPrefix(src->kind) + QString::number(src->number) + QStringLiteral(": ") +
            t(msg::PostLineAmountUnreadable).arg(plan.unreadableText).arg(plan.unreadableLine + 1));
    const auto missing = [this](qint64 account, const MessageText& role) {
        return PostingRefusal(t(msg::PostAccountMissing).arg(account).arg(t(role)));
    };
    // Unplaced lines are reported against the default account, which reads as 0 when it is not a
    // number.
    if (plan.unplacedLines)
        throw missing(src->defaultAccount.trimmed().toLongLong(), msg::PostRoleDefault);
    // Counterpart rows sit on the counterpart's own number, not a chart account, and line rows
    // were tested against the chart while planning; every other row, abroad VAT included, must be
    // a chart account.
    for (const InvoiceRow& r : plan.rows) {
        if (r.role == InvoiceRow::Role::Counterpart || r.role == InvoiceRow::Role::Line)
            continue;
        if (!inChart(r.account))
            throw missing(r.account, r.role == InvoiceRow::Role::Vat         ? msg::PostRoleVat
                                     : r.role == InvoiceRow::Role::AbroadVat ? msg::PostRoleVat
                                     : r.role == InvoiceRow::Role::Fee       ? msg::PostRoleFee
                                     : r.role == InvoiceRow::Role::Surcharge
                                         ? msg::PostRoleSurcharge
                                         : msg::PostRoleCollective);
    }

    // Four run numbers, always: the counterpart rows, the VAT row, the fee row, and the
    // surcharge row with the line rows.
    // Drawn as one block under the write lock, they follow one another as four draws would.
    std::array<qint64, 4> runs{};
    // The block starts at the returned number and the other three follow it one by one.
    runs[0] = store::Counters(conn_).nextPostingIds(qint64(runs.size()));
    for (size_t i = 1; i < runs.size(); ++i)
        runs[i] = runs[i - 1] + 1;

    const QString voucher = voucherPrefix(src->kind) + QString::number(src->number);
    const QTime now = QTime::currentTime();
    std::vector<ledger::PostingRow> rows;
    rows.reserve(plan.rows.size());
    for (const InvoiceRow& r : plan.rows) {
        ledger::PostingRow p;
        p.account = r.account;
        p.accountName = r.name;
        p.date = src->date;
        // The time is cut to whole seconds and shared by every row of the posting.
        p.time = QTime(now.hour(), now.minute(), now.second());
        p.postingNo = src->postingNo;
        p.side = r.side;
        p.amount = r.amount;
        p.text = src->infoText;
        p.voucher = voucher;
        p.caseName = r.caseName;
        p.runNumber = runs[size_t(r.batch)];
        rows.push_back(std::move(p));
    }
    // The loop below pairs the returned ids by index with plan.rows.
    const std::vector<qint64> ids = writer_.writeAll(rows);
    std::vector<WrittenInvoiceRow> written;
    written.reserve(rows.size());
    Amount counterDebit, counterCredit;
    for (size_t i = 0; i < plan.rows.size(); ++i) {
        const InvoiceRow& r = plan.rows[i];
        written.push_back(WrittenInvoiceRow{r, *rows[i].runNumber, ids[i]});
        // Counterpart amounts are summed by side for the balance row refresh; every other row's
        // account gets markPosted.
        if (r.role == InvoiceRow::Role::Counterpart)
            (r.side == Side::Debit ? counterDebit : counterCredit) += r.amount;
        else
            writer_.markPosted(r.account);
    }

    // The marks: the document (claimed: still unposted) and its account row.
    const int marked = conn_
                           .kept(QStringLiteral("UPDATE Kartotek SET Bogfoert = 1 WHERE ID = :ID "
                                                "AND COALESCE(Bogfoert, 0) = 0"))
                           .bind(QStringLiteral(":ID"), id)
                           .exec()
                           .rowsAffected();
    // No affected row means the document was marked posted after it was read; throwing here leaves
    // everything written in this transaction uncommitted.
    if (marked != 1)
        throw PostingRefusal(t(msg::PostChooseUnposted));
    // An account marked already is left as it is, so its row is not written again.
    conn_
        .kept(QStringLiteral("UPDATE Kartotek SET Bogfoert = 1 WHERE ID = :P AND Original = 1 "
                             "AND (Bogfoert IS NULL OR Bogfoert <> 1)"))
        .bind(QStringLiteral(":P"), src->parentId)
        .exec();

    // The header is refreshed after the rows are written because it recounts debit and credit from
    // Bogtab; the settlement after it relies on the Bogfoert update above, since settleOpenItem
    // does nothing for a document not yet marked.
    refreshCounterpartHeader(src->counterpartNo, counterDebit, counterCredit);

    // A document marked paid before it was posted is settled at once.
    settleOpenItem(*src, setup, src->date);

    // stockMover_, when it tests true, is called with the source inside the same transaction,
    // before the commit.
    if (stockMover_)
        stockMover_(*src);
    tx.commit();
    return written;
}

// Only an account with an Oskr header row in Bogtab is refreshed. Its balance moves by the added
// amounts, up by credit and down by debit: a stored 1000.00 with 250.00 debit added becomes
// 750.00. Debit and credit are instead recounted over all the account's plain rows, so they hold
// full sums, and each figure is stored both as a number and as formatted text.
void InvoicePoster::refreshCounterpartHeader(qint64 counterpartNo, Amount debitAdded,
                                             Amount creditAdded)
{
    Sql& h = conn_.kept(QStringLiteral("SELECT COALESCE(Bsaldo, 0) FROM Bogtab WHERE Kontonummer "
                                       "= :nr AND Art = 'Oskr' ORDER BY BogID LIMIT 1"));
    h.bind(QStringLiteral(":nr"), counterpartNo).exec();
    const std::optional<QVariant> stored = h.next() ? std::optional(h.value(0)) : std::nullopt;
    h.query().finish();
    if (!stored)
        return;
    const Amount balance = (amountOf(*stored) + creditAdded - debitAdded).roundedToCents();
    // Both sums in one pass over the account's rows.
    Sql& sums = conn_.kept(QStringLiteral("SELECT COALESCE(SUM(Bdebet), 0), COALESCE(SUM(Bkredit), "
                                          "0) FROM Bogtab WHERE Kontonummer = :nr AND "
                                          "COALESCE(Art, '') = ''"));
    sums.bind(QStringLiteral(":nr"), counterpartNo).exec();
    sums.next();
    const Amount debit = amountOf(sums.value(0)).roundedToCents();
    const Amount credit = amountOf(sums.value(1)).roundedToCents();
    sums.query().finish();
    const NumberFormat f = session_.numberFormat;
    conn_
        .kept(QStringLiteral("UPDATE Bogtab SET Bsaldo = :s, BsaldoA = :sa, Bdebet = :d, "
                             "BdebetA = :da, Bkredit = :k, BkreditA = :ka WHERE Kontonummer "
                             "= :nr AND Art = 'Oskr'"))
        .bind(QStringLiteral(":s"), balance.toDouble())
        .bind(QStringLiteral(":sa"), formatAmount(balance, f, true))
        .bind(QStringLiteral(":d"), debit.toDouble())
        .bind(QStringLiteral(":da"), formatAmount(debit, f, true))
        .bind(QStringLiteral(":k"), credit.toDouble())
        .bind(QStringLiteral(":ka"), formatAmount(credit, f, true))
        .bind(QStringLiteral(":nr"), counterpartNo)
        .exec();
}

// Needs an open transaction and throws logic_error otherwise. The lowest-numbered non-heading
// account whose trimmed name is the clearing name is used if there is one; otherwise the first
// number free in both Finans and Bogtab after the debtor collective is taken, so a collective of
// 5600 tries 5601 up to 5699 and refuses when all are used. A new account gets a Finans row and a
// Bogtab Oskr header row with zero balances.
AccountRef InvoicePoster::paymentClearingAccount(const InvoicePostingSetup& setup)
{
    if (conn_.depth() == 0)
        throw std::logic_error("the clearing account is looked up inside a transaction");
    const QString name = QString::fromUtf8(kPaymentClearingName);
    Sql found(conn_, QStringLiteral("SELECT Kontonummer FROM Finans WHERE trim(Kontonavn) = :n "
                                    "AND COALESCE(Type, '') NOT IN ('TopOskr', 'Oskr') ORDER "
                                    "BY Kontonummer LIMIT 1"));
    found.bind(QStringLiteral(":n"), name).exec();
    if (found.next())
        return {found.value(0).toLongLong(), name};

    // Beside the debtors, so that the chart's balance sums take it in.
    const auto taken = [this](qint64 n) {
        return Sql(conn_, QStringLiteral("SELECT 1 FROM Finans WHERE Kontonummer = :n"))
                   .bind(QStringLiteral(":n"), n)
                   .scalar()
                   .isValid() ||
               Sql(conn_, QStringLiteral("SELECT 1 FROM Bogtab WHERE Kontonummer = :n LIMIT 1"))
                   .bind(QStringLiteral(":n"), n)
                   .scalar()
                   .isValid();
    };
    qint64 number = setup.debtorCollective + 1;
    while (taken(number))
        if (++number > setup.debtorCollective + 99)
            throw PostingRefusal(
                t(msg::PostAccountMissing).arg(setup.debtorCollective + 1).arg(name));
    const QDateTime now = QDateTime::currentDateTime();
    Sql(conn_, QStringLiteral("INSERT INTO Finans (Kontonummer, Kontonavn, KontonrAlter, "
                              "Kontogruppe, Systemkonto, Type, Typekode, Moms, Momskode, Momsfri, "
                              "DivA1, DivA2, Bogfoert, Postering, OprDato, OprTid, Nummersystem) "
                              "VALUES (:nr, :navn, :nr2, :gruppe, 1, 'Status', 1, '0', 0, 'Ja', "
                              "'', '2', 0, 0, :dato, :tid, 'IndeksKontonummer')"))
        .bind(QStringLiteral(":nr"), number)
        .bind(QStringLiteral(":navn"), name)
        .bind(QStringLiteral(":nr2"), number)
        .bind(QStringLiteral(":gruppe"), QString(9, u' ') + name)
        .bind(QStringLiteral(":dato"), now.date().toString(Qt::ISODate))
        .bind(QStringLiteral(":tid"), now.time().toString(QStringLiteral("HH:mm:ss")))
        .exec();
    Sql(conn_, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Art, Bdebet, Bkredit, "
                              "Bsaldo, BdebetA, BkreditA, BsaldoA, Hovedoverskrift, Medtag, "
                              "Div2, Momsfri, DivA1) VALUES (:nr, :navn, 'Oskr', 0, 0, 0, :z, "
                              ":z2, :z3, 0, 0, 1, 'Ja', '')"))
        .bind(QStringLiteral(":nr"), number)
        .bind(QStringLiteral(":navn"), name)
        .bind(QStringLiteral(":z"), formatAmount(Amount(), session_.numberFormat, true))
        .bind(QStringLiteral(":z2"), formatAmount(Amount(), session_.numberFormat, true))
        .bind(QStringLiteral(":z3"), formatAmount(Amount(), session_.numberFormat, true))
        .exec();
    return {number, name};
}

// Brings the open item on the collective account to what the paid mark asks for: open is the owed
// side minus the other side of the collective's rows under this voucher, and the target is zero
// when paid, else the book total. For a sales invoice of 1250.00 marked paid, open 1250.00 against
// target 0 gives move 1250.00, credited to collective and customer and debited to the clearing
// account; unmarking it later writes 1250.00 the other way. Returns the signed move, zero when
// nothing was written.
Amount InvoicePoster::settleOpenItem(const PostingSource& src, const InvoicePostingSetup& setup,
                                     QDate date)
{
    if (conn_.depth() == 0)
        throw std::logic_error("a settlement is written inside a transaction");
    if (!isPostable(src.kind))
        return {};
    Sql marks(conn_, QStringLiteral("SELECT COALESCE(Bogfoert, 0), COALESCE(B1, 0) FROM "
                                    "Kartotek WHERE ID = :ID"));
    marks.bind(QStringLiteral(":ID"), src.id).exec();
    if (!marks.next() || !marks.value(0).toBool())
        return {}; // nothing is open before the document is posted
    const bool paid = marks.value(1).toBool();

    const qint64 collective = setup.collectiveFor(src.kind);
    const QString voucher = voucherPrefix(src.kind) + QString::number(src.number);
    // Found by the voucher: the unary plus keeps the engine from walking every row of the
    // collective account instead, which grows with the journal.
    Sql sums(conn_, QStringLiteral("SELECT COALESCE(SUM(Bdebet), 0), COALESCE(SUM(Bkredit), 0) "
                                   "FROM Bogtab WHERE Infonr = :info AND +Kontonummer = :nr AND "
                                   "COALESCE(Art, '') = ''"));
    sums.bind(QStringLiteral(":info"), voucher).bind(QStringLiteral(":nr"), collective).exec();
    sums.next();
    // The side the posting puts the item on; the settlement takes the other.
    const Side owed = other(lineSide(src.kind));
    const Amount debit = amountOf(sums.value(0)).roundedToCents();
    const Amount credit = amountOf(sums.value(1)).roundedToCents();
    const Amount open = owed == Side::Debit ? debit - credit : credit - debit;
    // A paid document owes nothing. An unpaid one owes its total, also when an older payment
    // deleted its row.
    const Amount target = paid ? Amount() : bookTotal(src, setup);
    const Amount move = open - target;
    if (move.isZero())
        return move;

    // The clearing account is found or created only when there is something to move.
    const AccountRef clearing = paymentClearingAccount(setup);
    const Side side = move.isNegative() ? owed : other(owed);
    const Amount amount = move.isNegative() ? -move : move;
    // All three rows share one run number and one amount: collective and counterpart on one side,
    // the clearing account on the other.
    const qint64 run = store::Counters(conn_).nextPostingId();
    ledger::PostingWriter writer(conn_, session_.numberFormat);
    const QTime now = QTime::currentTime();
    const auto write = [&](qint64 account, const QString& name, Side s) {
        ledger::PostingRow p;
        p.account = account;
        p.accountName = name;
        p.date = date;
        p.time = QTime(now.hour(), now.minute(), now.second());
        p.postingNo = src.postingNo;
        p.side = s;
        p.amount = amount;
        p.text = paymentText(src.kind, src.number, session_.language);
        p.voucher = voucher;
        p.runNumber = run;
        writer.write(p);
    };
    write(collective, src.counterpartName, side);
    write(src.counterpartNo, src.counterpartName, side);
    write(clearing.number, clearing.name, other(side));
    writer.markPosted(collective);
    writer.markPosted(clearing.number);
    refreshCounterpartHeader(src.counterpartNo, side == Side::Debit ? amount : Amount(),
                             side == Side::Credit ? amount : Amount());
    return move;
}

// Returns false without committing when the document is gone or no longer has FakturaKopi set. For
// an unposted document only B1 changes, because settleOpenItem returns early, and postDocument
// settles it later when it posts. The setup is read before the transaction opens.
bool InvoicePoster::setPaidMark(qint64 id, bool paid, QDate date)
{
    const InvoicePostingSetup setup = postingSetup();
    Transaction tx(conn_);
    const std::optional<PostingSource> src = readSource(id);
    if (!src)
        return false;
    const int marked = Sql(conn_, QStringLiteral("UPDATE Kartotek SET B1 = :B1 WHERE ID = :ID "
                                                 "AND FakturaKopi = 1"))
                           .bind(QStringLiteral(":B1"), paid ? 1 : 0)
                           .bind(QStringLiteral(":ID"), id)
                           .exec()
                           .rowsAffected();
    if (marked != 1)
        return false;
    settleOpenItem(*src, setup, date);
    tx.commit();
    return true;
}

} // namespace kolbrix::invoicing
