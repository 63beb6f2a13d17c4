#pragma once

#include "core/Amount.h"
#include "core/Language.h"
#include "core/NumberFormat.h"
#include "ledger/JournalPager.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace kolbrix::store
{
class Connection;
class Paths;
} // namespace kolbrix::store

namespace kolbrix::ledger
{

// The overviews of the chart-of-accounts window, by the name the window remembers.
enum class Overview {
    AlleSumKonti, // "Oversigt": every chart account with its figures
    AlleKontoKort,
    AlleHovedKonti,
    Kunder,
    Leverandoerer,
    Finans,
    Momsoversigt,
    PosteringslisteA,
    PosteringslisteB,
    PosteringslisteC,
    PosteringslisteD,
    Enkeltkunde,
    Enkeltleverandoer,
    Enkeltfinans,
    Enkeltsag,
};
QString overviewName(Overview overview);

// The period of the last "Beregn": the figures of the header rows belong to it, and the
// posting rows shown are those dated in it.
struct Period {
    QDate from, to;
};

// "Vis bogføringer for:": 0 the whole year, 1 to 12 that month of `year`; any other choice
// gives the month of `today`.
Period monthPeriod(int choice, const QDate& today);

// The standard period of "startp.inf" and "endp.inf" (shared by every set): nothing when the
// end file holds no date; a start file without one gives 1 January of the end date's year.
std::optional<Period> standardPeriod(const store::Paths& paths);
// Writes both files, one date a line in the form of the language. Returns the file that
// could not be written, or nothing.
std::optional<QString> saveStandardPeriod(const store::Paths& paths, const Period& period,
                                          Language lang);

// The rows of an overview that lists the journal as a whole or one range of it. The
// single-account and case overviews take their own filters below.
JournalFilter overviewFilter(store::Connection& conn, Overview overview, const Period& period);

// One account's card: its header row, then its postings of the period by date, each with
// the balance after it by the sign rule "Beregn" gives the account.
JournalFilter accountCardFilter(qint64 account, const Period& period);

// One case's card: its rows on every account, by date, with the balance of in less out.
JournalFilter caseCardFilter(const QString& caseName, const Period& period);

// The rows behind a figure of a header row: an account's card, or for a sum account or a
// register total the postings of the accounts it adds up. Nothing for a heading.
std::optional<JournalFilter> rowsBehind(store::Connection& conn, qint64 account,
                                        const Period& period);

// Sums of the posting rows a filter selects.
struct PostingSums {
    Amount out; // Bdebet, "Ud ialt:"
    Amount in;  // Bkredit, "Ind ialt:"
    qint64 rows = 0;
};
PostingSums postingSums(store::Connection& conn, const JournalFilter& filter);

// The figures of the totals and ratio boxes.
struct Figures {
    Amount out, in, saldo;        // saldo = in - out
    Amount coverage;              // "Dækning %": (in - out) * 100 / out, 0 without costs
    std::optional<Amount> margin; // "Avance %": (in - out) * 100 / in; none without income
};
Figures figuresOf(const PostingSums& sums);
// The same for an account's card, seen from the account: what came into it (debit), what
// went out of it (credit), and the balance as debit minus credit, the sign the overview
// window gives every account, sum account and running balance.
Figures accountFiguresOf(const PostingSums& sums);
// A header row's figure as debit minus credit, whatever sign "Beregn" stored it with. Its
// debit and credit are the totals behind it, except on a formula row, whose balance is the
// formula's value in credit minus debit and whose debit and credit are its last term's.
Amount debitLessCredit(const JournalRow& header);
// "#0.00", or "-max." where there is no figure.
QString percentText(const std::optional<Amount>& percent, NumberFormat format);

// The balance of an account's postings by the sign rule of "Beregn".
Amount accountBalance(store::Connection& conn, qint64 account, const PostingSums& sums);

// The names the overview offers for a single card, with the account each one opens: the
// customers or suppliers by name in Danish order, or the finance groups by account number.
enum class CardList { Customers, Suppliers, FinanceGroups };
struct CardChoice {
    QString name;
    qint64 account = 0;
};
std::vector<CardChoice> cardChoices(store::Connection& conn, CardList list);

} // namespace kolbrix::ledger
