/*
 * Turns records read from a text file into stock items, chart accounts, customer or supplier
 * accounts, or journal rows, all inside one transaction that is committed only at the end.
 * importRecords drives the run. A Reader names each target for messages and parses numbers, dates
 * and times. Fields maps each target through the column map to a record field. Stock and chart
 * records are each written under their own inner transaction; accounts are fully checked before
 * each write; the journal is checked in a first pass and written in a second. Each refusal keeps
 * its line and reason, and the BadRecords option decides whether the good records are kept, the
 * user is asked, or everything is taken back.
 */
#include "dataferry/Import.h"

#include "core/DateText.h"
#include "core/MessageCatalog.h"
#include "core/NumberFormat.h"
#include "core/NumberInput.h"
#include "core/Prompter.h"
#include "inventory/StockItem.h"
#include "inventory/StockPrices.h"
#include "inventory/StockRegister.h"
#include "ledger/Chart.h"
#include "ledger/Posting.h"
#include "register/Accounts.h"
#include "register/DueDate.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/Paths.h"
#include "store/Schema.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

namespace kolbrix::dataferry
{

using store::Connection;
using store::Sql;
using store::Transaction;

namespace
{

// The prompter the record writers talk to: it answers the save questions yes (the import
// itself is the user's yes) and keeps the last notice, which is why a record was refused.
class RecordPrompter : public Prompter
{
public:
    // Questions with Yes/No or OK/Cancel buttons are answered yes or OK and leave `said` alone.
    // Any other call counts as a notice: its trimmed text overwrites `said`, so only the last
    // notice survives.
    Answer ask(const QString&, const QString& text, MessageIcon, Buttons buttons) override
    {
        if (buttons == Buttons::YesNo)
            return Answer::Yes;
        if (buttons == Buttons::OkCancel)
            return Answer::Ok;
        said = text.trimmed();
        return Answer::Ok;
    }
    // Any request for typed input is answered as cancelled.
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    // Empty until a notice is given; the writers read it after a failed save to use as the refusal
    // reason.
    QString said;
};

// The journal's targets: the 15 fields of the first page, then the 12 of the second.
enum JournalTarget {
    // Target numbers start at 0 here and must follow the order of the names in
    // targetLabels(Kind::Journal), because Reader::label(target) looks the name up by that index.
    JKontonummer,
    JKontonavn,
    JBdato,
    JInfonr,
    JBogpostnr,
    JBogID,
    JId,
    JPosteringsnr,
    JArt,
    JBdebet,
    JBkredit,
    JBsaldo,
    JBtid,
    JDiv1,
    JDiv2,
    JInfotekst,
    JBsaldoA,
    JBkreditA,
    JBdebetA,
    JSag,
    JMedtag,
    JHovedoverskrift,
    JNr,
    JMomsfri,
    JDiv3,
    JBdebetNetto,
    JBkreditNetto,
};

// The customer and supplier lists, in their order on the two pages.
struct AccountTarget {
    const char* label;
    // A pointer to member, so one table can both fill a row (row.*member = text) and read it back
    // for the width check.
    QString reg::AccountRow::*member;
};
// The position in this vector is the target number for customers and suppliers, and targetLabels
// builds their labels from it. The static vector is built once, on the first call.
const std::vector<AccountTarget>& accountTargets()
{
    using R = reg::AccountRow;
    static const std::vector<AccountTarget> targets = {
        {"Firma/Navn", &R::companyName},
        {"Kontonummer/Navn", &R::accountName},
        {"v/ eller att.:", &R::att},
        {"Stilling", &R::position},
        {"Fornavn", &R::firstName},
        {"Mellemnavn", &R::middleName},
        {"Efternavn", &R::lastName},
        {"Adresse", &R::address},
        {"Postnr.", &R::postCode},
        {"By", &R::city},
        {"Land", &R::country},
        {"Tlf. Firma", &R::phone},
        {"Tlf. Mobil", &R::mobile},
        {"Fax nummer", &R::fax},
        {"Betalingsbet.", &R::terms},
        {"Email", &R::email},
        {"Internetadresse", &R::internet},
        {"CVR nr", &R::vatNumber},
        {"Adresse (faktura)", &R::deliveryAddress},
        {"Postnr (faktura)", &R::deliveryPostCode},
        {"By (faktura)", &R::deliveryCity},
        {"Land (faktura)", &R::deliveryCountry},
        {"Bankkonto", &R::bankAccount},
        {"Gironr.", &R::giro},
    };
    return targets;
}

// One record as the column map gives it.
class Fields
{
public:
    // Both the record and the column map are held by reference, so they must outlive the Fields
    // object.
    Fields(const Record& record, const std::vector<int>& columns)
        : record_(record), columns_(columns)
    {
    }
    bool mapped(int target) const
    {
        // columns_ holds a 1-based field number for each target; 0, a negative number, or a target
        // past the end of the map means unmapped. Example: with columns {3, 0, 1}, target 0 reads
        // field index 2, target 1 is unmapped, target 2 reads field 0, and target 5 is unmapped.
        return target < int(columns_.size()) && columns_[size_t(target)] > 0;
    }
    QString text(int target) const
    {
        if (!mapped(target))
            return {};
        const int field = columns_[size_t(target)] - 1;
        // A mapped field past the end of a short record gives empty text, just as an unmapped one
        // does, so callers cannot tell the two apart by the text.
        return field < record_.fields.size() ? record_.fields.at(field) : QString();
    }

private:
    const Record& record_;
    const std::vector<int>& columns_;
};

using Reason = std::optional<QString>;

class Reader
{
public:
    // The labels come from targetLabels for the run's kind. QStringList::value gives an empty
    // label for a target outside that list.
    Reader(Kind kind, const Session& session) : labels_(targetLabels(kind)), session_(session) {}
    QString t(const MessageText& m) const { return tr(m, session_.language); }
    QString label(int target) const { return labels_.value(target); }

    // A number in the run's number format; an empty text is `empty` when given.
    std::optional<Amount> number(const QString& text, int target, Reason& why,
                                 std::optional<Amount> empty = std::nullopt) const
    {
        // When `empty` is given, a blank text returns it instead of being parsed. Otherwise a
        // blank text goes through readNumberText like any other text.
        if (text.trimmed().isEmpty() && empty)
            return empty;
        const NumberText r = readNumberText(text, session_.numberFormat);
        if (!r.given()) {
            why = t(msg::ImportNotNumber).arg(label(target), text);
            return std::nullopt;
        }
        if (!fitsAmountColumn(r.value)) {
            why = t(msg::ImportAmountTooLarge).arg(label(target), text);
            return std::nullopt;
        }
        return r.value;
    }
    std::optional<qint64> whole(const QString& text, int target, Reason& why) const
    {
        bool ok = false;
        // toLongLong fails on blank text and on anything with a sign of fractions, such as "12.5",
        // so both are refused as not being whole numbers.
        const qint64 n = text.trimmed().toLongLong(&ok);
        if (!ok) {
            why = t(msg::ImportNotWholeNumber).arg(label(target), text);
            return std::nullopt;
        }
        return n;
    }
    std::optional<QDate> date(const QString& text, int target, Reason& why) const
    {
        const QString s = text.trimmed();
        // ISO dates are tried first, then the typed forms readTypedDate accepts. A blank field is
        // reported as missing rather than as not being a date.
        QDate d = QDate::fromString(s, Qt::ISODate);
        if (!d.isValid())
            d = readTypedDate(s).value_or(QDate());
        if (!d.isValid()) {
            why = s.isEmpty() ? t(msg::ImportFieldMissing).arg(label(target))
                              : t(msg::ImportNotDate).arg(label(target), text);
            return std::nullopt;
        }
        return d;
    }
    std::optional<QTime> time(const QString& text, int target, Reason& why) const
    {
        const QString s = text.trimmed();
        // The patterns are tried in turn: "9:05:30", then "9:05", then "9.05". H accepts hours of
        // one or two digits.
        QTime tm = QTime::fromString(s, QStringLiteral("H:mm:ss"));
        if (!tm.isValid())
            tm = QTime::fromString(s, QStringLiteral("H:mm"));
        if (!tm.isValid())
            tm = QTime::fromString(s, QStringLiteral("H.mm"));
        if (!tm.isValid()) {
            why = t(msg::ImportNotTime).arg(label(target), text);
            return std::nullopt;
        }
        return tm;
    }

private:
    QStringList labels_;
    const Session& session_;
};

// --- stock -------------------------------------------------------------------------------

enum StockTarget { SNumber, SDescription, SPurchase, SMarkup, SInStock, SUnit, SSupplier };

// Only mapped targets overwrite the item that newItem starts from, so unmapped fields keep their
// new-item defaults. The function returns the refusal reason, or nothing once the item is saved.
Reason writeStockItem(Connection& conn, const store::Paths& paths, const Session& session,
                      const Reader& read, const Fields& f, int divisor, Amount salesVat)
{
    inventory::StockItem item = inventory::newItem(paths);
    Reason why;
    if (f.mapped(SNumber))
        item.number = f.text(SNumber).trimmed();
    if (f.mapped(SDescription))
        item.description = f.text(SDescription).trimmed();
    if (f.mapped(SPurchase)) {
        // Prices come with points between thousands; the divisor says where the decimals
        // begin in files written without a decimal sign.
        QString price = f.text(SPurchase);
        // Outside the US format, every point is removed before parsing, because points are
        // thousands separators there: "1.234,50" becomes "1234,50". With divisor 100, a file value
        // "12345" becomes 123.45.
        if (session.numberFormat != NumberFormat::US)
            price.remove(u'.');
        const std::optional<Amount> p = read.number(price, SPurchase, why);
        if (!p)
            return why;
        item.purchasePrice = p->dividedBy(divisor);
    }
    if (f.mapped(SMarkup)) {
        // A blank markup or stock count reads as zero. The purchase price is given no such
        // default.
        item.markup = read.number(f.text(SMarkup), SMarkup, why, Amount());
        if (!item.markup)
            return why;
    }
    if (f.mapped(SInStock)) {
        item.inStock = read.number(f.text(SInStock), SInStock, why, Amount());
        if (!item.inStock)
            return why;
    }
    if (f.mapped(SUnit))
        item.unit = f.text(SUnit).trimmed();
    if (f.mapped(SSupplier))
        item.supplier = f.text(SSupplier).trimmed();
    // The prices the stock window derives as the fields are filled.
    inventory::derivePrices(item, salesVat);
    RecordPrompter said;
    // Any outcome other than Saved refuses the record. The reason is the save's last notice, or,
    // if it gave none, that the item number is missing.
    if (inventory::saveItem(conn, item, said, session.language) != inventory::SaveOutcome::Saved)
        return said.said.isEmpty() ? read.t(msg::ImportFieldMissing).arg(read.label(SNumber))
                                   : said.said;
    return std::nullopt;
}

// --- chart -------------------------------------------------------------------------------

enum ChartTarget { CNumber, CName, CKind, CVat, CFormula, CBalance };

Reason writeChartAccount(Connection& conn, const Session& session, const Reader& read,
                         const Fields& f)
{
    // Only a setter failure that comes with a notice refuses the record. A setter that returns
    // false silently leaves the record counted as written.
    RecordPrompter said;
    ledger::ChartEditor chart(conn, said, session.language);
    auto refusal = [&]() -> Reason {
        if (said.said.isEmpty())
            return std::nullopt;
        return said.said;
    };
    // An unmapped number or name is passed as empty text, and the editor decides whether to create
    // the account.
    const std::optional<qint64> id = chart.createNamedAccount(f.text(CNumber), f.text(CName));
    if (!id)
        return refusal().value_or(read.t(msg::ImportFieldMissing).arg(read.label(CNumber)));
    // Kind and VAT code are set only from mapped, non-blank cells, so blank cells keep the new
    // account's defaults.
    if (f.mapped(CKind) && !f.text(CKind).trimmed().isEmpty() && !chart.setKind(*id, f.text(CKind)))
        if (Reason r = refusal())
            return r;
    if (f.mapped(CVat) && !f.text(CVat).trimmed().isEmpty() && !chart.setVatCode(*id, f.text(CVat)))
        if (Reason r = refusal())
            return r;
    if (f.mapped(CFormula)) {
        // A formula of 0 is no formula.
        const QString formula = f.text(CFormula).trimmed();
        // A blank formula and "0" both pass an empty formula to the editor.
        if (!chart.setFormula(*id, formula == u"0" ? QString() : formula))
            if (Reason r = refusal())
                return r;
    }
    if (f.mapped(CBalance) && !f.text(CBalance).trimmed().isEmpty()) {
        Reason why;
        // A balance code that is not a whole number refuses the record. A number other than 1 or 2
        // is accepted but not stored.
        const std::optional<qint64> code = read.whole(f.text(CBalance), CBalance, why);
        if (!code)
            return why;
        // Only the two balance codes are kept.
        if ((*code == 1 || *code == 2) && !chart.setBalanceKey(*id, QString::number(*code)))
            if (Reason r = refusal())
                return r;
    }
    return std::nullopt;
}

// --- customers and suppliers --------------------------------------------------------------

class AccountWriter
{
public:
    // The customers flag chooses both the number series and the status written into each row. The
    // name set mixes register names and chart names, each normalized by accountNameKey.
    AccountWriter(Connection& conn, const Session& session, const Reader& read, bool customers)
        : conn_(conn), session_(session), read_(read),
          kind_(customers ? store::Counters::AccountKind::Customer
                          : store::Counters::AccountKind::Supplier),
          status_(customers ? reg::kCustomer : reg::kSupplier), fields_(conn)
    {
        // The register's names and the chart's, as the register's save compares them.
        for (const char* sql : {"SELECT Kontonavn FROM Kartotek WHERE Original = 1",
                                "SELECT Kontonavn FROM Finans"}) {
            Sql q(conn_, QString::fromLatin1(sql));
            q.exec();
            while (q.next())
                names_.insert(reg::accountNameKey(q.value(0).toString()));
        }
        // The widths of the register fields each target fills, looked up once.
        for (const AccountTarget& target : accountTargets()) {
            // Every target gets its own vector, even an empty one, so widths_[i] lines up with
            // target i. A member filled by several register columns collects one width for each of
            // them.
            std::vector<int>& widths = widths_.emplace_back();
            for (const reg::TextField& field : reg::accountTextFields())
                if (field.member == target.member)
                    if (const std::optional<int> width =
                            store::textWidth(u"Kartotek", QString::fromLatin1(field.column)))
                        widths.push_back(*width);
        }
    }

    Reason write(const Fields& f)
    {
        // The row starts empty apart from its status; only mapped targets fill it, trimmed.
        reg::AccountRow row;
        row.status = status_;
        const std::vector<AccountTarget>& targets = accountTargets();
        for (size_t i = 0; i < targets.size(); ++i)
            if (f.mapped(int(i)))
                row.*(targets[i].member) = f.text(int(i)).trimmed();
        // A list without company names gives each account its account name as company name.
        if (row.companyName.isEmpty())
            row.companyName = row.accountName;
        // Each text as long as its field of the register, by the schema.
        for (size_t i = 0; i < targets.size(); ++i) {
            const QString& text = row.*(targets[i].member);
            // Example: a 45-character text in a field 40 wide is refused with the target's label,
            // 45 and 40.
            for (const int width : widths_[i])
                if (text.size() > width)
                    return read_.t(msg::ImportTextTooLong)
                        .arg(read_.label(int(i)))
                        .arg(text.size())
                        .arg(width);
        }
        const reg::FieldCheck check = reg::checkAccountFields(row, session_.numberFormat);
        if (check.refusal)
            return read_.t(*check.refusal);
        if (!row.terms.isEmpty() && !reg::termsFromText(row.terms))
            return read_.t(msg::ImportUnknownTerms).arg(row.terms);
        const QString key = reg::accountNameKey(row.accountName);
        // names_ also gains every account written earlier in this run, so a name repeated within
        // the file is refused after its first use.
        if (names_.contains(key))
            return read_.t(msg::ImportNameTaken).arg(row.accountName);
        // The register's own numbering: the next number no account has.
        store::Counters counters(conn_);
        // The proposed number is passed as both arguments to settle. If it cannot be settled, the
        // record is refused with that number.
        const qint64 proposed = counters.proposeAccountNumber(kind_);
        const std::optional<qint64> number =
            counters.settleAccountNumber(kind_, proposed, proposed);
        if (!number)
            return read_.t(msg::RegisterNumberTaken).arg(proposed);
        reg::storeNewAccount(conn_, session_.numberFormat, row, *number, check.rate, &fields_);
        names_.insert(key);
        return std::nullopt;
    }

private:
    Connection& conn_;
    const Session& session_;
    const Reader& read_;
    store::Counters::AccountKind kind_;
    QString status_;
    reg::AccountRowWriter fields_;
    QSet<QString> names_;
    std::vector<std::vector<int>> widths_; // per target, in the order of accountTargets()
};

// --- journal -----------------------------------------------------------------------------

// The journal is read twice: first every record is read and checked and each voucher's rows
// are totalled, then the rows of the vouchers that balance are written. So nothing is
// written before the whole file is known to post whole vouchers only.
class JournalWriter
{
public:
    // Caches, once per run, the chart's names, the accounts that only total others (Typekode 2 or
    // 3), and the register's original accounts by number. Both passes look accounts up in these
    // caches.
    JournalWriter(Connection& conn, const Session& session, const Reader& read)
        : read_(read), format_(session.numberFormat), writer_(conn, session.numberFormat)
    {
        Sql chart(conn, QStringLiteral("SELECT Kontonummer, Kontonavn, Typekode FROM Finans "
                                       "WHERE Kontonummer IS NOT NULL"));
        chart.exec();
        while (chart.next()) {
            const qint64 n = chart.value(0).toLongLong();
            chartNames_.insert(n, chart.value(1).toString());
            // Headings and sum accounts are totals of other accounts, never posted to.
            const int kind = chart.value(2).isNull() ? -1 : chart.value(2).toInt();
            if (kind == 2 || kind == 3)
                totalsOnly_.insert(n);
        }
        Sql reg(conn, QStringLiteral("SELECT KontonummerN, Kontonavn FROM Kartotek WHERE "
                                     "Original = 1 AND KontonummerN IS NOT NULL"));
        reg.exec();
        while (reg.next())
            registerNames_.insert(reg.value(0).toLongLong(), reg.value(1).toString());
    }

    // The first pass: reads and checks the record and counts it into its voucher.
    Reason check(const Fields& f, size_t index)
    {
        ledger::PostingRow row;
        // A record that fails read is not counted into any voucher.
        if (Reason why = read(f, row))
            return why;
        // Vouchers are keyed by the trimmed Infonr text. operator[] creates the voucher on first
        // use, and every record with a blank Infonr shares one voucher.
        Voucher& v = vouchers_[row.voucher];
        // Only the chart balances; a customer's or supplier's row repeats its collective row.
        if (chartNames_.contains(row.account))
            v.net += row.side == ledger::Side::Debit ? row.amount.tenThousandths()
                                                     : -row.amount.tenThousandths();
        v.records.push_back(index);
        return std::nullopt;
    }

    // After the first pass: every record of a voucher that does not balance is refused.
    void refuseUnbalanced(const std::vector<Record>& records, std::vector<char>& refused,
                          std::vector<Refusal>& refusals) const
    {
        for (auto it = vouchers_.constBegin(); it != vouchers_.constEnd(); ++it) {
            // Each record of a voucher with a nonzero net is marked refused with the same message,
            // which names the voucher and its difference.
            if (it->net == 0)
                continue;
            const QString why = read_.t(msg::ImportVoucherUnbalanced)
                                    .arg(it.key(), formatAmount(Amount::fromTenThousandths(it->net),
                                                                format_, true));
            for (size_t i : it->records) {
                refused[i] = 1;
                refusals.push_back({records[i].line, why});
            }
        }
    }

    // The second pass: writes a record checked in the first.
    void write(const Fields& f)
    {
        ledger::PostingRow row;
        // The checked rows were not kept, so the record is read again. Only records that passed
        // the check reach this point, so the result is not looked at.
        read(f, row);
        if (chartNames_.contains(row.account))
            posted_.insert(row.account);
        pending_.push_back(std::move(row));
        // Rows are written in batches of kBatch; finish writes the last, partial batch.
        if (pending_.size() >= kBatch)
            flush();
    }

    // Before the second pass. When the file brings at least as many rows as the journal
    // holds, its indexes are built once after the rows instead of row by row: sorted, that
    // is a fraction of the work. All of it inside the import's transaction, so a failed
    // import leaves them as they were. The run-number index stays: each batch's draw reads
    // the highest number stored.
    void beginWrite(Connection& conn, size_t rows)
    {
        // Indexes are dropped only when the table definition is found, at least kRebuildFrom rows
        // arrive, and the rows are at least as many as the journal already holds. Example: 12000
        // rows into a journal of 5000 drop them; 12000 rows into 20000 keep them.
        const store::TableDef* def = store::findSetTable(QStringLiteral("Bogtab"));
        if (!def || rows < kRebuildFrom ||
            qint64(rows) <
                Sql(conn, QStringLiteral("SELECT count(*) FROM Bogtab")).scalar().toLongLong())
            return;
        for (const store::IndexDef& ix : def->indexes) {
            if (qstrcmp(ix.name, kRunIndex) == 0)
                continue;
            Sql(conn, QStringLiteral("DROP INDEX IF EXISTS ") +
                          Connection::quote(QStringLiteral("Bogtab_") + QString::fromUtf8(ix.name)))
                .exec();
        }
        // Set only when the indexes were dropped, so finish rebuilds only in that case.
        rebuild_ = def;
    }

    // Chart accounts posted to are marked so, as every posting marks them.
    void finish(Connection& conn)
    {
        // Flushing first means every row is in the table before the indexes are built again and
        // before the posted accounts are marked.
        flush();
        if (rebuild_)
            conn.createIndexes(*rebuild_);
        for (qint64 account : posted_)
            writer_.markPosted(account);
    }

private:
    struct Voucher {
        qint64 net = 0; // ten-thousandths, debit minus credit of the chart rows
        std::vector<size_t> records;
    };

    Reason fits(const QString& text, int target, const char* field) const
    {
        // A field with no width known to the schema has no limit.
        const std::optional<int> width = store::textWidth(u"Bogtab", QString::fromLatin1(field));
        if (width && text.size() > *width)
            return read_.t(msg::ImportTextTooLong)
                .arg(read_.label(target))
                .arg(text.size())
                .arg(*width);
        return std::nullopt;
    }

    // The checks run in this order, and the first failure is the reason given: the account must be
    // present, Art must be blank (a filled Art is a header row), the account must be a whole
    // number, it must not be totals-only, and it must be known. Then come the date, the optional
    // time and posting number, the amounts, and the text widths.
    Reason read(const Fields& f, ledger::PostingRow& row) const
    {
        Reason why;
        if (!f.mapped(JKontonummer) || f.text(JKontonummer).trimmed().isEmpty())
            return read_.t(msg::ImportFieldMissing).arg(read_.label(JKontonummer));
        const QString art = f.text(JArt).trimmed();
        if (!art.isEmpty())
            return read_.t(msg::ImportHeaderRow).arg(art);
        const std::optional<qint64> account = read_.whole(f.text(JKontonummer), JKontonummer, why);
        if (!account)
            return why;
        row.account = *account;
        if (totalsOnly_.contains(*account))
            return read_.t(msg::ImportHeadingAccount).arg(*account);
        // A number found in both the chart and the register takes the chart's name.
        if (chartNames_.contains(*account))
            row.accountName = chartNames_.value(*account);
        else if (registerNames_.contains(*account))
            row.accountName = registerNames_.value(*account);
        else
            return read_.t(msg::ImportUnknownAccount).arg(*account);
        const std::optional<QDate> date = read_.date(f.text(JBdato), JBdato, why);
        if (!date)
            return why;
        row.date = *date;
        if (!f.text(JBtid).trimmed().isEmpty()) {
            row.time = read_.time(f.text(JBtid), JBtid, why);
            if (!row.time)
                return why;
        }
        if (!f.text(JPosteringsnr).trimmed().isEmpty()) {
            row.postingNo = read_.whole(f.text(JPosteringsnr), JPosteringsnr, why);
            if (!row.postingNo)
                return why;
        }
        // A blank field leaves `into` empty and counts as success. Otherwise the field must parse,
        // and on failure `why` holds the reason.
        auto optional = [&](int target, std::optional<Amount>& into) {
            if (f.text(target).trimmed().isEmpty())
                return true;
            into = read_.number(f.text(target), target, why);
            return into.has_value();
        };
        std::optional<Amount> debit, credit;
        if (!optional(JBdebet, debit) || !optional(JBkredit, credit) ||
            !optional(JNr, row.netOfLineFrom) || !optional(JDiv3, row.netOfLineTo) ||
            !optional(JBdebetNetto, row.netDebit) || !optional(JBkreditNetto, row.netCredit))
            return why;
        // A zero counts as no amount. Example: debit "0" with credit "250" becomes a credit of
        // 250. With neither side given, the row is a debit of zero.
        const bool hasDebit = debit && !debit->isZero();
        const bool hasCredit = credit && !credit->isZero();
        if (hasDebit && hasCredit)
            return read_.t(msg::ImportBothSides);
        row.side = hasCredit ? ledger::Side::Credit : ledger::Side::Debit;
        row.amount = hasCredit ? *credit : debit.value_or(Amount());
        row.voucher = f.text(JInfonr).trimmed();
        row.text = f.text(JInfotekst).trimmed();
        row.caseName = f.text(JSag).trimmed();
        // The voucher number, text and case name must each fit their Bogtab column.
        for (auto [text, target, field] : {std::tuple{&row.voucher, int(JInfonr), "Infonr"},
                                           std::tuple{&row.text, int(JInfotekst), "Infotekst"},
                                           std::tuple{&row.caseName, int(JSag), "Sag"}})
            if (Reason r = fits(*text, target, field))
                return r;
        return std::nullopt;
    }

    static constexpr size_t kBatch = 4096;
    // Below this the indexes are kept as they are.
    static constexpr size_t kRebuildFrom = 10000;
    static constexpr const char* kRunIndex = "IndeksBogpostnr";
    const store::TableDef* rebuild_ = nullptr;
    void flush()
    {
        writer_.writeAll(pending_);
        pending_.clear();
    }

    const Reader& read_;
    NumberFormat format_;
    ledger::PostingWriter writer_;
    std::vector<ledger::PostingRow> pending_;
    QHash<qint64, QString> chartNames_, registerNames_;
    QSet<qint64> totalsOnly_;
    QHash<QString, Voucher> vouchers_;
    std::set<qint64> posted_;
};

// A NUL is no character of a text file; stored, it would cut the text short for every
// reader that stops at it.
bool holdsNul(const Record& record)
{
    // Every field is checked, whatever the kind of import.
    for (const QString& field : record.fields)
        if (field.contains(QChar(0)))
            return true;
    return false;
}

} // namespace

// The match is exact and case-sensitive; any other word gives nothing.
std::optional<Kind> kindFromWord(const QString& word)
{
    static const std::pair<const char*, Kind> words[] = {
        {"stock", Kind::Stock},         {"chart", Kind::Chart},     {"customers", Kind::Customers},
        {"suppliers", Kind::Suppliers}, {"journal", Kind::Journal},
    };
    for (const auto& [w, k] : words)
        if (word == QLatin1String(w))
            return k;
    return std::nullopt;
}

// The position of each label is its target number for that kind: the stock and chart lists follow
// StockTarget and ChartTarget, and customers and suppliers share one list.
QStringList targetLabels(Kind kind)
{
    switch (kind) {
    case Kind::Stock:
        return {QStringLiteral("Varenummer"),     QStringLiteral("Beskrivelse"),
                QStringLiteral("Indkøbspris"),    QStringLiteral("Fortjeneste i %"),
                QStringLiteral("Antal på lager"), QStringLiteral("Enhed"),
                QStringLiteral("Leverandør")};
    case Kind::Chart:
        return {QStringLiteral("Kontonummer"), QStringLiteral("Kontonavn"),
                QStringLiteral("Typekode"),    QStringLiteral("Momskode"),
                QStringLiteral("Formel"),      QStringLiteral("Saldo")};
    case Kind::Customers:
    case Kind::Suppliers: {
        QStringList labels;
        for (const AccountTarget& t : accountTargets())
            labels << QString::fromUtf8(t.label);
        return labels;
    }
    case Kind::Journal: {
        // Page 1 names the journal's fields, page 2 goes on with its own.
        static const char* fields[] = {"Kontonummer", "Kontonavn",
                                       "Bdato",       "Infonr",
                                       "Bogpostnr",   "BogID",
                                       "Id",          "Posteringsnr",
                                       "Art",         "Bdebet",
                                       "Bkredit",     "Bsaldo",
                                       "Btid",        "Div1",
                                       "Div2",        "Infotekst",
                                       "BsaldoA",     "BkreditA",
                                       "BdebetA",     "Sag",
                                       "Medtag",      "Hovedoverskrift",
                                       "Nr",          "Momsfri",
                                       "Div3",        "BdebetNetto",
                                       "BkreditNetto"};
        QStringList labels;
        for (const char* f : fields)
            labels << QString::fromLatin1(f);
        return labels;
    }
    }
    // Reached only by a kind the switch does not list.
    return {};
}

ImportResult importRecords(Connection& conn, const store::Paths& paths, const Session& session,
                           Prompter& prompter, const std::vector<Record>& records,
                           const ImportOptions& options)
{
    ImportResult result;
    result.read = int(records.size());
    const Reader read(options.kind, session);
    // A divisor of zero or less becomes 1, so prices are not divided.
    const int divisor = options.priceDivisor > 0 ? options.priceDivisor : 1;

    // Holds the whole run. It is committed only at the end when at least one record is stored;
    // every earlier return leaves it uncommitted.
    Transaction all(conn);
    // Only stock imports need the standard sales VAT, so the other kinds skip the lookup.
    const Amount salesVat =
        options.kind == Kind::Stock ? inventory::standardSalesVat(conn) : Amount();
    std::optional<AccountWriter> accounts;
    std::optional<JournalWriter> journal;
    if (options.kind == Kind::Customers || options.kind == Kind::Suppliers)
        accounts.emplace(conn, session, read, options.kind == Kind::Customers);
    if (options.kind == Kind::Journal)
        journal.emplace(conn, session, read);

    int stored = 0;
    std::vector<char> refused(records.size(), 0);
    for (size_t i = 0; i < records.size(); ++i) {
        const Record& record = records[i];
        const Fields f(record, options.columns);
        Reason why;
        // The NUL check runs first, so such a record never reaches any writer or voucher total.
        if (holdsNul(record)) {
            why = read.t(msg::ImportNulCharacter);
        } else if (journal) {
            why = journal->check(f, i);
        } else if (accounts) {
            // Every check comes before the first write, so a refused account leaves nothing.
            why = accounts->write(f);
        } else {
            // The chart and stock writers check as they go; a refused record takes back what
            // it began.
            Transaction one(conn);
            why = options.kind == Kind::Stock
                      ? writeStockItem(conn, paths, session, read, f, divisor, salesVat)
                      : writeChartAccount(conn, session, read, f);
            if (!why)
                one.commit();
        }
        if (why) {
            refused[i] = 1;
            result.refused.push_back({record.line, *why});
        } else {
            ++stored;
        }
    }
    if (journal) {
        journal->refuseUnbalanced(records, refused, result.refused);
        // Unbalanced-voucher refusals are added after the first pass's refusals, so the list is
        // sorted by line again. The stable sort keeps the order of refusals on the same line.
        std::stable_sort(result.refused.begin(), result.refused.end(),
                         [](const Refusal& a, const Refusal& b) { return a.line < b.line; });
        // The first pass counted every checked record, including those later refused as
        // unbalanced, so the count is taken again from the records actually written.
        stored = 0;
        if (result.refused.empty() || options.badRecords != BadRecords::Stop) {
            // Only the records still unrefused are counted, which decides whether the indexes are
            // rebuilt.
            journal->beginWrite(conn, records.size() -
                                          size_t(std::count(refused.begin(), refused.end(), 1)));
            for (size_t i = 0; i < records.size(); ++i)
                if (!refused[i]) {
                    journal->write(Fields(records[i], options.columns));
                    ++stored;
                }
            journal->finish(conn);
        } else {
            for (char r : refused)
                stored += r ? 0 : 1;
        }
    }

    if (!result.refused.empty()) {
        // GoOn keeps the good records and Stop takes everything back. Ask puts the question only
        // when something would be stored; with nothing to store, the run ends as stopped.
        bool goOn = options.badRecords == BadRecords::GoOn;
        if (options.badRecords == BadRecords::Ask && stored > 0) {
            // The question names at most a screenful of lines.
            const QStringList lines = refusalLines(result, session.language, 20);
            goOn = prompter.yesNo(QString(), tr(msg::ImportBadRecordsQuestion, session.language)
                                                 .arg(result.refused.size())
                                                 .arg(result.read)
                                                 .arg(lines.join(u'\n'))
                                                 .arg(stored));
        }
        if (!goOn) {
            result.stopped = true;
            return result; // `all` takes everything back
        }
    }
    // With nothing stored, the transaction is not committed. A stopped run returns before this
    // point, so its imported count is never set here.
    if (stored > 0)
        all.commit();
    result.imported = stored;
    return result;
}

// One translated line per refusal, in the order of result.refused.
QStringList refusalLines(const ImportResult& result, Language lang)
{
    QStringList lines;
    for (const Refusal& r : result.refused)
        lines << tr(msg::ImportLine, lang).arg(r.line).arg(r.reason);
    return lines;
}

QStringList refusalLines(const ImportResult& result, Language lang, int atMost)
{
    QStringList lines = refusalLines(result, lang);
    // Example: 25 lines with atMost 20 keep the first 20 and add "… (+5)". At or below the limit,
    // the list is returned unchanged.
    if (lines.size() > atMost) {
        const qsizetype more = lines.size() - atMost;
        lines = lines.mid(0, atMost);
        lines << QStringLiteral("… (+%1)").arg(more);
    }
    return lines;
}

} // namespace kolbrix::dataferry
