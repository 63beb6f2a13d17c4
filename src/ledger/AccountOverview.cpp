/*
 * Builds the filters behind the ledger overviews and account cards, and turns the rows those
 * filters match into sums and percentages. Each JournalFilter carries a WHERE text on Bogtab, its
 * bound values, a sort order and a running-balance mode. overviewFilter, accountCardFilter,
 * caseCardFilter and rowsBehind produce filters; postingSums runs a filter over the posting rows
 * (Art empty), and figuresOf or accountFiguresOf derives balance, coverage and margin. The
 * standard period is read from and written to two one-line settings files.
 */
#include "ledger/AccountOverview.h"

#include "core/DateText.h"
#include "ledger/Formula.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"

namespace kolbrix::ledger
{

using namespace store;

namespace
{

// Rows hidden by "Fjern alle 0-konti" carry 0; rows written before the flag existed none.
const QString kShown = QStringLiteral("(Div2 IS NULL OR Div2 <> 0)");
// Rows with a non-empty Art pass at any date, while postings must fall within the period. Dates
// are ISO text, so comparing the text also compares the dates.
const QString kInPeriod = QStringLiteral("(Art <> '' OR (Bdato >= :from AND Bdato <= :to))");
// Matches postings only, leaving out every row whose Art is set.
const QString kPostingInPeriod = QStringLiteral("(Art = '' AND Bdato >= :from AND Bdato <= :to)");

std::vector<std::pair<QString, QVariant>> periodBinds(const Period& p)
{
    return {{QStringLiteral(":from"), p.from.toString(Qt::ISODate)},
            {QStringLiteral(":to"), p.to.toString(Qt::ISODate)}};
}

// Wraps an account range into a card list. It also adds the period and the hidden-row test, sorts
// by account and keeps a running balance per account.
JournalFilter cards(const QString& range, const Period& p)
{
    JournalFilter f;
    f.where = range + QStringLiteral(" AND ") + kInPeriod + QStringLiteral(" AND ") + kShown;
    f.binds = periodBinds(p);
    f.order = JournalOrder::Account;
    f.running = RunningBalance::PerAccount;
    return f;
}

// Matches postings alone, with no account range and no running balance.
JournalFilter postings(JournalOrder order, const Period& p)
{
    JournalFilter f;
    f.where = kPostingInPeriod + QStringLiteral(" AND ") + kShown;
    f.binds = periodBinds(p);
    f.order = order;
    return f;
}

} // namespace

// A value the switch does not name returns empty text.
QString overviewName(Overview overview)
{
    switch (overview) {
    case Overview::AlleSumKonti:
        return QStringLiteral("AlleSumKonti");
    case Overview::AlleKontoKort:
        return QStringLiteral("AlleKontoKort");
    case Overview::AlleHovedKonti:
        return QStringLiteral("AlleHovedKonti");
    case Overview::Kunder:
        return QStringLiteral("Kunder");
    case Overview::Leverandoerer:
        return QStringLiteral("Leverandører");
    case Overview::Finans:
        return QStringLiteral("Finans");
    case Overview::Momsoversigt:
        return QStringLiteral("Momsoversigt");
    case Overview::PosteringslisteA:
        return QStringLiteral("PosteringslisteA");
    case Overview::PosteringslisteB:
        return QStringLiteral("PosteringslisteB");
    case Overview::PosteringslisteC:
        return QStringLiteral("PosteringslisteC");
    case Overview::PosteringslisteD:
        return QStringLiteral("PosteringslisteD");
    case Overview::Enkeltkunde:
        return QStringLiteral("Enkeltkunde");
    case Overview::Enkeltleverandoer:
        return QStringLiteral("Enkeltleverandør");
    case Overview::Enkeltfinans:
        return QStringLiteral("Enkeltfinans");
    case Overview::Enkeltsag:
        return QStringLiteral("Enkeltsag");
    }
    return {};
}

// Choice 0 gives the whole year, and choices 1 to 12 give that month of today's year. Any other
// choice gives today's month. For example, choice 2 in a leap year runs from 1 to 29 February.
Period monthPeriod(int choice, const QDate& today)
{
    const int year = today.year();
    if (choice == 0)
        return {QDate(year, 1, 1), QDate(year, 12, 31)};
    const int month = choice >= 1 && choice <= 12 ? choice : today.month();
    const QDate first(year, month, 1);
    return {first, QDate(year, month, first.daysInMonth())};
}

namespace
{

// The file's first line is read as an ISO date first and then as a typed date, so both forms are
// accepted.
std::optional<QDate> storedDate(const QString& file)
{
    const QString line = settings::readLine(file).trimmed();
    if (const QDate iso = QDate::fromString(line, Qt::ISODate); iso.isValid())
        return iso;
    return readTypedDate(line);
}

} // namespace

std::optional<Period> standardPeriod(const store::Paths& paths)
{
    // Without a readable end date there is no standard period.
    const std::optional<QDate> end = storedDate(paths.accFontFile(QStringLiteral("endp.inf")));
    if (!end)
        return std::nullopt;
    const std::optional<QDate> start = storedDate(paths.accFontFile(QStringLiteral("startp.inf")));
    // A missing start date falls back to 1 January of the end year. std::min keeps a start that
    // lies after the end from passing it, so both ends then equal the end date.
    const QDate from = start ? *start : QDate(end->year(), 1, 1);
    return Period{std::min(from, *end), *end};
}

std::optional<QString> saveStandardPeriod(const store::Paths& paths, const Period& period,
                                          Language lang)
{
    // The start file is written before the end file, and the first file that fails to write is
    // returned.
    const std::pair<const char*, QDate> files[] = {{"startp.inf", period.from},
                                                   {"endp.inf", period.to}};
    for (const auto& [name, date] : files) {
        const QString file = paths.accFontFile(QString::fromLatin1(name));
        if (!settings::writeLine(file, formatDate(date, lang)))
            return file;
    }
    return std::nullopt;
}

JournalFilter overviewFilter(Connection& conn, Overview overview, const Period& period)
{
    switch (overview) {
    // Matches the range 0 to 79999 with no period and no hidden-row test.
    case Overview::AlleSumKonti: {
        JournalFilter f;
        f.where = QStringLiteral("Kontonummer >= 0 AND Kontonummer < 80000");
        f.order = JournalOrder::Headers;
        return f;
    }
    case Overview::AlleHovedKonti: {
        JournalFilter f;
        f.where = QStringLiteral("Hovedoverskrift = 1 AND ") + kShown;
        f.order = JournalOrder::Headers;
        return f;
    }
    case Overview::AlleKontoKort:
        return cards(QStringLiteral("1 = 1"), period);
    case Overview::Kunder:
        return cards(QStringLiteral("Kontonummer >= 100000"), period);
    case Overview::Leverandoerer:
        return cards(QStringLiteral("Kontonummer >= 80000 AND Kontonummer < 100000"), period);
    case Overview::Finans:
        return cards(QStringLiteral("Kontonummer >= 0 AND Kontonummer < 80000"), period);
    case Overview::Momsoversigt: {
        // The VAT section of the chart, read afresh so a change of the posting accounts
        // shows at once. Without a section the overview is empty.
        qint64 start = 1, end = 0;
        Sql q(conn, QStringLiteral("SELECT MomsStartNr, MomsbalanceNr FROM FakFin"));
        if (q.exec().next() && !q.value(0).isNull() && !q.value(1).isNull()) {
            // The numbers are read as doubles and then truncated to whole account numbers.
            start = qint64(q.value(0).toDouble());
            end = qint64(q.value(1).toDouble());
        }
        JournalFilter f =
            cards(QStringLiteral("Kontonummer >= :start AND Kontonummer <= :end"), period);
        f.binds.emplace_back(QStringLiteral(":start"), start);
        f.binds.emplace_back(QStringLiteral(":end"), end);
        return f;
    }
    case Overview::PosteringslisteA:
        return postings(JournalOrder::Account, period);
    case Overview::PosteringslisteB:
        return postings(JournalOrder::Name, period);
    case Overview::PosteringslisteC:
        return postings(JournalOrder::Date, period);
    case Overview::PosteringslisteD:
        return postings(JournalOrder::Voucher, period);
    case Overview::Enkeltkunde:
    case Overview::Enkeltleverandoer:
    case Overview::Enkeltfinans:
    case Overview::Enkeltsag:
        // These overviews fall through to the posting list sorted by account.
        break; // chosen by name: see the card filters
    }
    return postings(JournalOrder::Account, period);
}

// Unlike cards, this has no hidden-row test, so a single account's card also shows rows hidden
// from the lists.
JournalFilter accountCardFilter(qint64 account, const Period& period)
{
    JournalFilter f;
    f.where = QStringLiteral("Kontonummer = :account AND ") + kInPeriod;
    f.binds = periodBinds(period);
    f.binds.emplace_back(QStringLiteral(":account"), account);
    f.order = JournalOrder::Account;
    f.running = RunningBalance::PerAccount;
    return f;
}

// Lists one case's postings by date, with a running balance of credit less debit.
JournalFilter caseCardFilter(const QString& caseName, const Period& period)
{
    JournalFilter f;
    f.where = QStringLiteral("Sag = :case AND ") + kPostingInPeriod;
    f.binds = periodBinds(period);
    f.binds.emplace_back(QStringLiteral(":case"), caseName);
    f.order = JournalOrder::Date;
    f.running = RunningBalance::CreditLessDebit;
    return f;
}

std::optional<JournalFilter> rowsBehind(Connection& conn, qint64 account, const Period& period)
{
    Sql q(conn, QStringLiteral("SELECT Art, Hovedoverskrift, DivA1 FROM Bogtab WHERE "
                               "Kontonummer = :nr AND Art <> '' ORDER BY BogID LIMIT 1"));
    q.bind(QStringLiteral(":nr"), account).exec();
    if (!q.next() || q.value(0).toString() == u"TopOskr")
        return std::nullopt;
    std::optional<std::pair<qint64, qint64>> range; // both ends left out
    // Both ends are exclusive. Account 99999 covers 80000 to 99999, and account 999999 covers
    // 100000 to 999999.
    if (account == 99999)
        range = {79999, 100000};
    else if (account == 999999)
        range = {99999, 1000000};
    else if (q.value(1).toInt() == 1) {
        bool ok = false;
        // A header's DivA1 holds where its range starts. For example, "1000" on account 1999
        // covers 1000 to 1998, and text that is not a number covers 1 to 1998.
        const qint64 start = q.value(2).toString().trimmed().toLongLong(&ok);
        range = {ok ? start - 1 : 0, account};
    }
    // Finishes the query so its result is released before the filter is used.
    q.query().finish();
    if (!range)
        return accountCardFilter(account, period);
    JournalFilter f;
    f.where = QStringLiteral("Kontonummer > :low AND Kontonummer < :high AND ") + kInPeriod;
    f.binds = periodBinds(period);
    f.binds.emplace_back(QStringLiteral(":low"), range->first);
    f.binds.emplace_back(QStringLiteral(":high"), range->second);
    f.order = JournalOrder::Account;
    f.running = RunningBalance::PerAccount;
    return f;
}

PostingSums postingSums(Connection& conn, const JournalFilter& filter)
{
    QString where = filter.where.isEmpty() ? QStringLiteral("1 = 1") : filter.where;
    // Amounts are rounded to ten-thousandths and summed as integers. For example, 1.5 adds 15000.
    // When no rows match, SUM gives null, which reads as 0.
    Sql q(conn, QStringLiteral("SELECT SUM(CAST(ROUND(Bdebet * 10000) AS BIGINT)), "
                               "SUM(CAST(ROUND(Bkredit * 10000) AS BIGINT)), COUNT(*) FROM "
                               "Bogtab WHERE (") +
                    where + QStringLiteral(") AND Art = ''"));
    // Only bound values whose placeholder appears in the condition text are bound, so a filter's
    // other bound values stay out of this statement.
    for (const auto& [name, value] : filter.binds)
        if (where.contains(name))
            q.bind(name, value);
    q.exec();
    PostingSums s;
    if (q.next()) {
        s.out = Amount::fromTenThousandths(q.value(0).toLongLong());
        s.in = Amount::fromTenThousandths(q.value(1).toLongLong());
        s.rows = q.value(2).toLongLong();
    }
    q.query().finish();
    return s;
}

// The balance is in less out. Coverage is 100 × balance / out, and margin is 100 × balance / in;
// each stays unset when its divisor is zero. For example, out 80 and in 100 give a balance of 20,
// a coverage of 25 and a margin of 20.
Figures figuresOf(const PostingSums& sums)
{
    Figures f;
    f.out = sums.out;
    f.in = sums.in;
    f.saldo = sums.in - sums.out;
    const Amount hundred(100, 0);
    if (!sums.out.isZero())
        f.coverage = hundred.mulDiv(f.saldo, sums.out);
    if (!sums.in.isZero())
        f.margin = hundred.mulDiv(f.saldo, sums.in);
    return f;
}

Figures accountFiguresOf(const PostingSums& sums)
{
    // In and out swap places: debit is what the account received.
    return figuresOf({sums.in, sums.out, sums.rows});
}

Amount debitLessCredit(const JournalRow& header)
{
    const FormulaKind kind = formulaKind(header.formula);
    // On a sum account a number is where its range starts, not a formula.
    const bool formulaRow =
        kind == FormulaKind::Formula || (kind == FormulaKind::Number && !header.sumAccount);
    // Formula rows show their saldo negated, and all other rows show debit less credit.
    return formulaRow ? -header.saldo : header.debit - header.credit;
}

QString percentText(const std::optional<Amount>& percent, NumberFormat format)
{
    // An unset percentage, where the divisor was zero, shows as "-max.".
    if (!percent)
        return QStringLiteral("-max.");
    return formatAmount(*percent, format, false);
}

Amount accountBalance(Connection& conn, qint64 account, const PostingSums& sums)
{
    // Accounts in debitBalanceAccounts count out less in, and all others count in less out.
    return debitBalanceAccounts(conn).count(account) ? sums.out - sums.in : sums.in - sums.out;
}

std::vector<CardChoice> cardChoices(Connection& conn, CardList list)
{
    const bool finance = list == CardList::FinanceGroups;
    // Finance groups come from Finans, sorted by number. Customers and suppliers come from the
    // Original rows of Kartotek with that status, sorted by name in Danish order.
    Sql q(conn, finance ? QStringLiteral("SELECT Kontonummer, Kontogruppe FROM Finans WHERE "
                                         "Kontogruppe <> '' ORDER BY Kontonummer")
                        : QStringLiteral("SELECT KontonummerN, Kontonavn FROM Kartotek WHERE "
                                         "Original = 1 AND KundeLevStatus = :status ORDER BY ") +
                              conn.danishOrder(QStringLiteral("Kontonavn")));
    if (!finance)
        q.bind(QStringLiteral(":status"), list == CardList::Customers
                                              ? QStringLiteral("Kunde")
                                              : QStringLiteral("Leverandør"));
    q.exec();
    std::vector<CardChoice> choices;
    // The number is read as a double and then truncated to a whole account number.
    while (q.next())
        choices.push_back({q.value(1).toString(), qint64(q.value(0).toDouble())});
    return choices;
}

} // namespace kolbrix::ledger
