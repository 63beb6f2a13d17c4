/*
 * Computes the period figures of the ledger in one pass over the database. Run reads the chart of
 * accounts, the debit accounts and the ledger header rows into memory, flags and sums the journal
 * rows of the period per account, then fills the header figures in a fixed order: account totals,
 * sum-account ranges, the formula sweeps and the two register totals. Each step reads figures that
 * the earlier steps wrote, and header lookups rely on the rows staying sorted by account. Only
 * header rows whose formatted figures changed are written back, inside the transaction that run
 * opens; holding answers a separate question, the all-time holding of a named account.
 */
#include "ledger/PeriodCalculation.h"

#include "core/MessageCatalog.h"
#include "ledger/Formula.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "store/StandardSetContent.h"
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace kolbrix::ledger
{

using namespace store;

ChartError::ChartError(qint64 account, QString name, QString field)
    : std::runtime_error("chart of accounts cannot be read"), account(account),
      name(std::move(name)), field(std::move(field))
{
}

// Joins the general chart error text to a line that names the account, its name and the unreadable
// column as %1, %2 and %3.
QString ChartError::text(Language lang) const
{
    return tr(msg::ChartErrors, lang) + u'\n' +
           tr(msg::ChartErrorAccount, lang).arg(QString::number(account), name, field);
}

namespace
{

// Debit and credit of one account or range; a default Totals stands for no rows.
struct Totals {
    Amount d, k;
};

// A ledger header row as the passes see it; figures change in memory and are written once.
struct Header {
    qint64 account = 0;
    // The row's kind: only "Oskr" rows receive figures, and "TopOskr" rows also count as headings
    // for totalSum.
    QString art;
    QString formula;
    // Set from Hovedoverskrift: it marks a heading, whose figures rowTotals adds to the account's
    // period sums.
    bool hoved = false;
    // Kept as a QVariant so that a null Bogpostnr stays distinct from a number in headerLeads.
    QVariant bogpostnr;
    qint64 bogId = 0;
    Amount d, k, s;
    // The figures as text from the A columns; store compares them with the new text to skip
    // unchanged rows.
    QString dText, kText, sText;
    // Set by write; store skips every row where it is not set.
    bool written = false;
};

// A whole number as the chart keeps it: empty is 0, anything else must read exactly.
std::optional<qint64> wholeNumber(const QVariant& v)
{
    if (v.isNull())
        return 0;
    // A numeric value counts only if it is whole: 4010.0 gives 4010, while 4010.5 gives nullopt.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
        v.typeId() == QMetaType::Int) {
        const double d = v.toDouble();
        if (std::floor(d) != d)
            return std::nullopt;
        return qint64(d);
    }
    // Any other type is read as text: blank gives 0, " 4010 " gives 4010, and "40a" gives nullopt.
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

Amount fromStored(const QVariant& v)
{
    return v.isNull() ? Amount() : Amount::fromDouble(v.toDouble());
}

// Holds everything one calculation reads and writes; one instance serves one call of
// PeriodCalculation::run, and its methods must be called in the order run uses.
class Run
{
public:
    Run(Connection& conn, NumberFormat fmt) : conn_(conn), fmt_(fmt) {}

    struct ChartRow {
        qint64 number;
        QString name;
        QString formula;
        // A value of 2 makes the balance debit minus credit in accountTotals and rangePass; any
        // other value makes it credit minus debit.
        qint64 saldokode;
        bool sumAccount;
    };

    void readChart()
    {
        // Ordered by Id so the chart keeps its entry order; negative account numbers are left out.
        Sql q(conn_, QStringLiteral("SELECT Kontonummer, Kontonavn, DivA1, DivA2, Type FROM "
                                    "Finans WHERE Kontonummer >= 0 ORDER BY Id"));
        q.exec();
        while (q.next()) {
            const QString name = q.value(1).toString();
            const auto number = wholeNumber(q.value(0));
            // The number itself is unreadable, so the error names it by its truncated double.
            if (!number)
                throw ChartError(qint64(q.value(0).toDouble()), name,
                                 QStringLiteral("Kontonummer"));
            const auto saldo = wholeNumber(q.value(3));
            if (!saldo)
                throw ChartError(*number, name, QStringLiteral("Saldokode"));
            // DivA1 is the formula or range start, DivA2 the balance code, and Type decides
            // whether this is a sum account.
            ChartRow row{*number, name, q.value(2).toString().trimmed(), *saldo,
                         q.value(4).toString() == u"Oskr"};
            // A sum account's formula is where its range starts, or the word "Sum".
            if (row.sumAccount && formulaKind(row.formula) == FormulaKind::Formula)
                throw ChartError(*number, name, QStringLiteral("Formel"));
            chart_.push_back(row);
            if (row.sumAccount)
                sumAccounts_.insert(row.number);
        }
    }

    void readDebitAccounts()
    {
        // Only the first FakFin row is read; its five columns name accounts whose balance is debit
        // minus credit.
        Sql q(conn_, QStringLiteral("SELECT Konto1Nr, Konto2Nr, Konto3Nr, Fakturamomsnr, "
                                    "KoebsmomsNr FROM FakFin"));
        if (q.exec().next()) {
            for (int i = 0; i < 5; ++i)
                if (!q.value(i).isNull())
                    debitAccounts_.insert(qint64(q.value(i).toDouble()));
            // Kept separately for the sign in totalSum; both stay -1 when FakFin has no row.
            konto1_ = qint64(q.value(0).toDouble());
            salesVat_ = qint64(q.value(3).toDouble());
        }
        // The VAT owed on purchases abroad reads like the output VAT beside it, else the VAT
        // section would show one liability with the opposite sign of the other. The set's
        // data folder names those accounts.
        const QString folder = conn_.dataFolder();
        // Without a data folder the two settings files cannot be found, and only the FakFin
        // accounts count as debit accounts.
        if (folder.isEmpty())
            return;
        for (const char* file : {store::kGoodsAbroadVatFile, store::kServicesAbroadVatFile}) {
            bool ok = false;
            const qint64 n =
                store::settings::readLine(store::Paths::child(folder, QString::fromLatin1(file)))
                    .trimmed()
                    .toLongLong(&ok);
            // A line that does not read as a whole number, or reads 0 or less, adds no account.
            if (ok && n > 0)
                debitAccounts_.insert(n);
        }
    }

    // Sets Medtag to 1 on every row dated in the period, and clears it to 0 on rows flagged 1 that
    // lie outside the period or have no date; a null flag outside the period stays null. Dates are
    // compared as ISO text.
    void setPeriodFlag(const QDate& from, const QDate& to)
    {
        const QString a = from.toString(Qt::ISODate);
        const QString b = to.toString(Qt::ISODate);
        // Only rows whose flag changes are written, so a repeated run writes nothing.
        const QString statements[] = {
            QStringLiteral("UPDATE Bogtab SET Medtag = 0 WHERE Medtag = 1 AND Bdato < :a"),
            QStringLiteral("UPDATE Bogtab SET Medtag = 0 WHERE Medtag = 1 AND Bdato > :b"),
            QStringLiteral("UPDATE Bogtab SET Medtag = 0 WHERE Medtag = 1 AND Bdato IS NULL"),
            QStringLiteral("UPDATE Bogtab SET Medtag = 1 WHERE Medtag = 0 AND Bdato >= :a AND "
                           "Bdato <= :b"),
            QStringLiteral("UPDATE Bogtab SET Medtag = 1 WHERE Medtag IS NULL AND Bdato >= :a "
                           "AND Bdato <= :b"),
        };
        for (const QString& sql : statements) {
            Sql q(conn_, sql);
            if (sql.contains(u":a"))
                q.bind(QStringLiteral(":a"), a);
            if (sql.contains(u":b"))
                q.bind(QStringLiteral(":b"), b);
            q.exec();
        }
    }

    // The sums over the rows that carry the period flag. Right after the flag is set those
    // are exactly the rows dated in the period, which an index gives without the table.
    void readPeriodSums(const QDate& from, const QDate& to)
    {
        // Read in account order from the index alone; an engine left to itself may sort
        // half the journal instead.
        Sql q(conn_, QStringLiteral("SELECT Kontonummer, SUM(CAST(ROUND(Bdebet * 10000) AS "
                                    "BIGINT)), SUM(CAST(ROUND(Bkredit * 10000) AS BIGINT)) FROM "
                                    "Bogtab%1 WHERE Bdato >= :a AND Bdato <= :b GROUP BY "
                                    "Kontonummer")
                         .arg(conn_.indexHint(QStringLiteral("Bogtab"),
                                              QStringLiteral("IndeksPeriodeSum"))));
        // Sums are taken in whole ten-thousandths: a Bdebet of 12.3456 adds 123456, so adding many
        // rows gathers no floating-point error.
        q.bind(QStringLiteral(":a"), from.toString(Qt::ISODate))
            .bind(QStringLiteral(":b"), to.toString(Qt::ISODate))
            .exec();
        // An account without rows in the period gets no entry, and periodOf then gives it empty
        // totals.
        while (q.next())
            period_[q.value(0).toLongLong()] = {
                Amount::fromTenThousandths(q.value(1).toLongLong()),
                Amount::fromTenThousandths(q.value(2).toLongLong())};
    }

    void readHeaders()
    {
        // Rows with a non-empty Art are header rows. The ORDER BY keeps headers_ sorted by
        // account, which headersOf and header search on, and puts first within each account the
        // row that formulaPass treats as its header.
        Sql q(conn_,
              QStringLiteral("SELECT BogID, Kontonummer, Art, DivA1, Hovedoverskrift, "
                             "Bogpostnr, Bdebet, Bkredit, Bsaldo, BdebetA, BkreditA, BsaldoA "
                             "FROM Bogtab WHERE Art <> '' ORDER BY Kontonummer, Bogpostnr, "
                             "Id, BogID"));
        q.exec();
        while (q.next()) {
            Header h;
            h.bogId = q.value(0).toLongLong();
            h.account = q.value(1).toLongLong();
            h.art = q.value(2).toString();
            h.formula = q.value(3).toString().trimmed();
            h.hoved = q.value(4).toBool();
            h.bogpostnr = q.value(5);
            h.d = fromStored(q.value(6));
            h.k = fromStored(q.value(7));
            h.s = fromStored(q.value(8));
            h.dText = q.value(9).toString();
            h.kText = q.value(10).toString();
            h.sText = q.value(11).toString();
            headers_.push_back(h);
        }
    }

    // The rows of an account that writes go to: its header rows of kind "Oskr".
    // The header rows of one account (usually one), found by binary search.
    std::pair<Header*, Header*> headersOf(qint64 account)
    {
        // Finds the first row of the account; the rest of that account's rows follow it directly,
        // so the scan to last is short.
        auto cmp = [](const Header& h, qint64 a) { return h.account < a; };
        Header* first =
            std::lower_bound(headers_.data(), headers_.data() + headers_.size(), account, cmp);
        Header* last = first;
        while (last != headers_.data() + headers_.size() && last->account == account)
            ++last;
        return {first, last};
    }
    std::pair<const Header*, const Header*> headersOf(qint64 account) const
    {
        // Reuses the search above; the cast only shares the code, and the search changes no row.
        return const_cast<Run*>(this)->headersOf(account);
    }

    void write(qint64 account, Amount d, Amount k, Amount s)
    {
        // Only the account's "Oskr" rows take the figures; an account with no such row is left as
        // read, and written marks each updated row for store.
        auto [first, last] = headersOf(account);
        for (Header* h = first; h != last; ++h) {
            if (h->art == u"Oskr") {
                h->d = d;
                h->k = k;
                h->s = s;
                h->written = true;
            }
        }
    }

    const Header* header(qint64 account) const
    {
        // Returns the account's first header row, or null when it has none.
        auto it = std::lower_bound(headers_.begin(), headers_.end(), account,
                                   [](const Header& h, qint64 a) { return h.account < a; });
        return it != headers_.end() && it->account == account ? &*it : nullptr;
    }

    Totals periodOf(qint64 account) const
    {
        auto it = period_.find(account);
        return it == period_.end() ? Totals{} : it->second;
    }

    // Sums of the "Oskr" header rows numbered strictly between a and b.
    Totals range(qint64 a, qint64 b) const
    {
        Totals t;
        // Reads the figures as they stand in memory, so the result depends on which passes have
        // run. Example: range(1000, 2000) adds the "Oskr" rows of 1001 to 1999 and leaves out 1000
        // and 2000 themselves.
        for (const Header& h : headers_)
            if (h.account > a && h.account < b && h.art == u"Oskr") {
                t.d = t.d + h.d;
                t.k = t.k + h.k;
            }
        return t;
    }

    void accountTotals()
    {
        for (const ChartRow& c : chart_) {
            const Totals t = periodOf(c.number);
            // Example: debit 500 and credit 200 give a balance of 300 with saldokode 2 and -300
            // otherwise. Sum accounts get their own period rows here, and rangePass then
            // overwrites the range ones.
            write(c.number, t.d, t.k, c.saldokode == 2 ? t.d - t.k : t.k - t.d);
        }
    }

    void rangePass()
    {
        struct Pending {
            qint64 account;
            Totals t;
            qint64 saldokode;
        };
        std::vector<Pending> pending;
        for (const ChartRow& c : chart_) {
            // Accounts whose formula is "Sum" are left to totalSum in the formula pass.
            if (!c.sumAccount || formulaKind(c.formula) == FormulaKind::Sum)
                continue;
            // The formula is the account number just below the range; an empty formula reads as 0,
            // so the range then starts at 1.
            pending.push_back({c.number, range(*wholeNumber(c.formula), c.number), c.saldokode});
        }
        // Every range is summed before any sum account is written.
        for (const Pending& p : pending)
            write(p.account, p.t.d, p.t.k, p.saldokode == 2 ? p.t.d - p.t.k : p.t.k - p.t.d);
    }

    // D(n) and K(n): the account's rows in the period and, for a sum account, its header.
    Totals rowTotals(qint64 account) const
    {
        Totals t = periodOf(account);
        auto [first, last] = headersOf(account);
        for (const Header* h = first; h != last; ++h)
            if (h->hoved) {
                t.d = t.d + h->d;
                t.k = t.k + h->k;
            }
        return t;
    }

    // Answers from memory when the account has a header or period rows; otherwise it asks the
    // database once per account and caches the answer in present_.
    bool inJournal(qint64 account)
    {
        if (header(account) || period_.count(account))
            return true;
        auto it = present_.find(account);
        if (it != present_.end())
            return it->second;
        Sql& q = statement(anyRow_, QStringLiteral("SELECT EXISTS (SELECT 1 FROM Bogtab WHERE "
                                                   "Kontonummer = :n)"));
        const bool there = q.bind(QStringLiteral(":n"), account).scalar().toBool();
        // Finishing the query releases its result so the prepared statement can run again for the
        // next account.
        q.query().finish();
        present_[account] = there;
        return there;
    }

    bool done(qint64 account)
    {
        if (done_.count(account))
            return true;
        // An account without a header row in the journal is plain and done at once.
        return !header(account) && inJournal(account);
    }

    // The header row leads its account in journal order unless a posting row sorts first.
    bool headerLeads(const Header& h)
    {
        // Each test a seek in the account's number order; the first row found settles it.
        Sql& q = h.bogpostnr.isNull()
                     ? statement(nullBefore_,
                                 QStringLiteral("SELECT EXISTS (SELECT 1 FROM Bogtab WHERE "
                                                "Kontonummer = :n AND Bogpostnr IS NULL AND "
                                                "BogID < :id)"))
                     : statement(runBefore_,
                                 QStringLiteral("SELECT EXISTS (SELECT 1 FROM Bogtab WHERE "
                                                "Kontonummer = :n AND Bogpostnr IS NULL) OR "
                                                "EXISTS (SELECT 1 FROM Bogtab WHERE Kontonummer "
                                                "= :n2 AND Bogpostnr < :b)"));
        // A null Bogpostnr sorts before any number: a row with a null number leads only if no
        // other null row has a smaller BogID, and a numbered row leads only if no null row and no
        // smaller number exists.
        q.bind(QStringLiteral(":n"), h.account);
        if (h.bogpostnr.isNull()) {
            q.bind(QStringLiteral(":id"), h.bogId);
        } else {
            // The account is bound again under a second name because the statement uses it twice.
            q.bind(QStringLiteral(":n2"), h.account);
            q.bind(QStringLiteral(":b"), h.bogpostnr);
        }
        const bool before = q.scalar().toBool();
        q.query().finish();
        return !before;
    }

    Sql& statement(std::unique_ptr<Sql>& slot, const QString& text)
    {
        // Prepared on first use and kept for the rest of the run.
        if (!slot)
            slot = std::make_unique<Sql>(conn_, text);
        return *slot;
    }

    Amount balanceOf(qint64 account, const Totals& t) const
    {
        // Accounts listed by readDebitAccounts balance as debit minus credit; all others balance
        // as credit minus debit.
        return debitAccounts_.count(account) ? t.d - t.k : t.k - t.d;
    }

    bool isSumAccount(qint64 account) const { return sumAccounts_.count(account) > 0; }

    // What the formula pass makes of an account's header row.
    enum class Role { Plain, Formula, Sum };
    Role roleOf(const Header& h) const
    {
        switch (formulaKind(h.formula)) {
        case FormulaKind::Empty:
            return Role::Plain;
        case FormulaKind::Sum:
            return Role::Sum;
        case FormulaKind::Number:
            // On a sum account the number is where its range starts, not a formula.
            return isSumAccount(h.account) ? Role::Plain : Role::Formula;
        case FormulaKind::Formula:
            return Role::Formula;
        }
        return Role::Plain;
    }

    bool evaluate(const Header& h)
    {
        const std::vector<FormulaTerm> terms = parseFormula(h.formula);
        // Waits until every account the formula names is done; returning false leaves the row for
        // the next sweep.
        for (const FormulaTerm& t : terms)
            if (!done(t.account))
                return false;
        Amount result;
        Totals last;
        for (const FormulaTerm& t : terms) {
            Totals dk = rowTotals(t.account);
            // Each term adds credit minus debit of the account's period rows and headings.
            // Example: a term 1000 with debit 100 and credit 300 plus a negated 2000 with debit 80
            // and credit 50 gives 200 + 30 = 230.
            Amount value = dk.k - dk.d;
            // An absolute term counts its value without sign and swaps its debit and credit.
            if (t.absolute) {
                if (value.isNegative())
                    value = -value;
                std::swap(dk.d, dk.k);
            }
            if (t.negative)
                value = -value;
            result = result + value;
            last = dk;
        }
        // The row shows the debit and credit of the last term, with the combined result as its
        // balance.
        write(h.account, last.d, last.k, result);
        return true;
    }

    bool totalSum(const Header& h)
    {
        // The heading before this account in the list of headings and sum accounts.
        std::optional<qint64> before;
        bool listed = false;
        for (const Header& x : headers_) {
            // headers_ is sorted by account, so the scan stops at the first row not below this
            // account, and before ends as the last heading under it.
            if (x.account >= h.account)
                break;
            if (x.art == u"TopOskr" || (x.art == u"Oskr" && x.hoved))
                before = x.account;
        }
        listed = h.art == u"TopOskr" || (h.art == u"Oskr" && h.hoved);
        if (!listed || !before)
            return false; // no heading to count from: the row stays as it was
        // Every account between the heading and this one must be done first; otherwise the total
        // waits for a later sweep.
        for (const Header& x : headers_)
            if (x.account > *before && x.account < h.account && !done(x.account))
                return false;
        const Totals t = range(*before, h.account);
        // The total is debit minus credit when the first FakFin account or the sales VAT account
        // lies inside the range, and credit minus debit otherwise.
        const bool debit = (konto1_ > *before && konto1_ < h.account) ||
                           (salesVat_ > *before && salesVat_ < h.account);
        write(h.account, t.d, t.k, debit ? t.d - t.k : t.k - t.d);
        return true;
    }

    void formulaPass(int& sweeps)
    {
        // The first row of each account: one header per account in journal order.
        std::vector<const Header*> firsts;
        // Relies on headers_ being grouped by account, so each account's first row is taken once.
        for (const Header& h : headers_)
            if (firsts.empty() || firsts.back()->account != h.account)
                firsts.push_back(&h);

        std::vector<const Header*> formulas, sums;
        for (const Header* h : firsts) {
            const Role role = roleOf(*h);
            if (role == Role::Formula) {
                formulas.push_back(h);
                continue;
            }
            if (role == Role::Sum) {
                sums.push_back(h);
                continue;
            }
            // A plain account's figures go to its header only if that header comes first in the
            // journal; the account counts as done either way.
            if (headerLeads(*h)) {
                const Totals t = rowTotals(h->account);
                write(h->account, t.d, t.k, balanceOf(h->account, t));
            }
            done_.insert(h->account);
        }
        // The loop below counts each sweep, including the last one that finds nothing, so a set
        // with no formulas and no "Sum" rows ends at 2.
        sweeps = 1;

        // Later sweeps until one brings nothing new: a formula may name a formula or "Sum"
        // account numbered above it, which is only ready once that one is evaluated or
        // totalled. A "Sum" total is totalled again in each sweep, but only its first total
        // is news.
        std::set<qint64> evaluated;
        for (bool progress = true; progress;) {
            progress = false;
            ++sweeps;
            std::set<const Header*> pending(formulas.begin(), formulas.end());
            // Accounts are visited in ascending order, so a formula can use an account that became
            // done earlier in the same sweep.
            for (const Header* h : firsts) {
                if (pending.count(h) && !evaluated.count(h->account) && evaluate(*h)) {
                    evaluated.insert(h->account);
                    done_.insert(h->account);
                    progress = true;
                }
                // The loop ends because each progress adds an account to done_ or evaluated, and
                // both are bounded by the accounts in firsts.
                if (std::find(sums.begin(), sums.end(), h) != sums.end() && totalSum(*h) &&
                    done_.insert(h->account).second)
                    progress = true;
            }
        }
    }

    void registerTotals()
    {
        // Runs after the formula pass so the ranges see final figures. Suppliers are the "Oskr"
        // rows of 80001 to 99998 and customers those of 100001 to 999998, each written to its
        // closing account as credit minus debit.
        const Totals suppliers = range(80000, 99999);
        write(99999, suppliers.d, suppliers.k, suppliers.k - suppliers.d);
        const Totals customers = range(100000, 999999);
        write(999999, customers.d, customers.k, customers.k - customers.d);
    }

    int store()
    {
        Sql update(conn_, QStringLiteral("UPDATE Bogtab SET Bdebet = :d, BdebetA = :da, Bkredit = "
                                         ":k, BkreditA = :ka, Bsaldo = :s, BsaldoA = :sa WHERE "
                                         "BogID = :id"));
        int count = 0;
        for (Header& h : headers_) {
            if (!h.written)
                continue;
            // The figures are formatted the way the A columns hold them; when all three texts
            // match the stored ones the row is skipped, so an unchanged second run writes no row
            // and returns 0.
            const QString d = formatAmount(h.d, fmt_, true);
            const QString k = formatAmount(h.k, fmt_, true);
            const QString s = formatAmount(h.s, fmt_, true);
            if (d == h.dText && k == h.kText && s == h.sText)
                continue; // unchanged since the last run
            // Both the number and its formatted text are stored, keyed by BogID.
            update.bind(QStringLiteral(":d"), h.d.toDouble())
                .bind(QStringLiteral(":da"), d)
                .bind(QStringLiteral(":k"), h.k.toDouble())
                .bind(QStringLiteral(":ka"), k)
                .bind(QStringLiteral(":s"), h.s.toDouble())
                .bind(QStringLiteral(":sa"), s)
                .bind(QStringLiteral(":id"), h.bogId)
                .exec();
            ++count;
        }
        return count;
    }

private:
    Connection& conn_;
    NumberFormat fmt_;
    std::vector<ChartRow> chart_;
    std::vector<Header> headers_;
    // Period debit and credit per account, from readPeriodSums.
    std::map<qint64, Totals> period_;
    // Cache of the database answers given to inJournal.
    std::map<qint64, bool> present_;
    std::set<qint64> debitAccounts_;
    // Accounts whose figures are final, ready for formulas and sum totals to use.
    std::set<qint64> done_;
    std::set<qint64> sumAccounts_;
    qint64 konto1_ = -1;
    qint64 salesVat_ = -1;
    // Asked once per account; prepared once per run.
    std::unique_ptr<Sql> anyRow_, nullBefore_, runBefore_;
};

} // namespace

PeriodCalculation::PeriodCalculation(Connection& conn, NumberFormat format)
    : conn_(conn), format_(format)
{
}

void PeriodCalculation::run(const QDate& from, const QDate& to, const Progress& progress)
{
    // A default Progress is empty, so each report checks it first.
    auto tell = [&](Stage s) {
        if (progress)
            progress(s);
    };
    // The commit at the end is reached only after store has written; an exception from any step
    // leaves run before the commit.
    Transaction tx(conn_);
    Run run(conn_, format_);
    tell(Stage::Accounts);
    run.readChart();
    run.readDebitAccounts();
    run.setPeriodFlag(from, to);
    run.readPeriodSums(from, to);
    run.readHeaders();
    run.accountTotals();
    run.rangePass();
    tell(Stage::SumAccounts);
    // sweeps is written through the reference as the pass runs.
    run.formulaPass(stats_.sweeps);
    tell(Stage::Balance);
    run.registerTotals();
    stats_.headerRowsWritten = run.store();
    tx.commit();
}

Amount holding(Connection& conn, const QString& accountName)
{
    const QVariant number =
        Sql(conn, QStringLiteral("SELECT Kontonummer FROM Finans WHERE Kontonavn = :AccountName"))
            .bind(QStringLiteral(":AccountName"), accountName)
            .scalar();
    const qint64 account = number.isNull() ? 0 : qint64(number.toDouble());
    // Only posting rows, those with an empty Art, count here, over all dates, summed in
    // ten-thousandths as readPeriodSums does.
    Sql q(conn, QStringLiteral("SELECT SUM(CAST(ROUND(Bdebet * 10000) AS BIGINT)), "
                               "SUM(CAST(ROUND(Bkredit * 10000) AS BIGINT)) FROM Bogtab WHERE "
                               "Kontonummer = :AccountNo AND Art = ''"));
    q.bind(QStringLiteral(":AccountNo"), account).exec();
    if (!q.next())
        return {};
    // With no matching rows SUM yields null, which toLongLong reads as 0, so the holding is zero.
    return Amount::fromTenThousandths(q.value(0).toLongLong()) -
           Amount::fromTenThousandths(q.value(1).toLongLong());
}

} // namespace kolbrix::ledger
