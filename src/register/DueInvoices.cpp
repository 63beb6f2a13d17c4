/*
 * Reads the Kartotek documents and the Bogtab journal for the register's side panels: overdue
 * invoices, a customer's document counts and net sums, and an account statement with a running
 * balance. DueNotice holds the blink state of the overdue notice, and nyinfo.inf switches the
 * start-up check on or off. handOverToCashJournal prepares the shared cursor for the cash journal.
 * Document kinds are told apart by flag columns that count as 0 when null.
 */
#include "register/DueInvoices.h"

#include "register/Accounts.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

namespace kolbrix::reg
{

using store::Sql;

namespace
{
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// The document conditions; a flag never set counts as false.
const QString kInvoice = QStringLiteral("FakturaKopi = 1 AND COALESCE(NytTilbud, 0) = 0 AND "
                                        "COALESCE(B2, 0) = 0 AND COALESCE(B3, 0) = 0 "
                                        "AND COALESCE(B4, 0) = 0 AND COALESCE(B5, 0) = 0");
} // namespace

std::vector<OverdueInvoice> overdueInvoices(store::Connection& conn, QDate today)
{
    std::vector<OverdueInvoice> list;
    try {
        // The query repeats the invoice conditions except B4 and B5, so purchase invoices and
        // purchase credit notes stay in the list. B1 = 0 keeps only unpaid ones.
        Sql q(conn, QStringLiteral("SELECT N3, Firmanavn, Kontonavn, Forfaldsdato, Nettobelb, ID, "
                                   "ParentID, COALESCE(B4, 0), COALESCE(B5, 0) FROM "
                                   "Kartotek WHERE COALESCE(B1, 0) = 0 AND FakturaKopi = 1 AND "
                                   "COALESCE(NytTilbud, 0) = 0 AND COALESCE(B2, 0) = 0 AND "
                                   "COALESCE(B3, 0) = 0 AND Forfaldsdato < :Parameter ORDER BY "
                                   "Forfaldsdato, N3"));
        // ISO dates (yyyy-MM-dd) compare as text in date order, which the strict < relies on. An
        // invoice due today is therefore left out.
        q.bind(QStringLiteral(":Parameter"), today.toString(Qt::ISODate)).exec();
        while (q.next())
            list.push_back({q.value(0).toLongLong(), text(q.value(1)), text(q.value(2)),
                            QDate::fromString(text(q.value(3)), Qt::ISODate), text(q.value(4)),
                            q.value(5).toLongLong(), q.value(6).toLongLong(), q.value(7).toBool(),
                            q.value(8).toBool()});
    } catch (const store::StoreError&) {
        // An unreadable register only means that nothing is shown.
        list.clear();
    }
    return list;
}

void DueNotice::checked(const std::vector<OverdueInvoice>& invoices)
{
    // Only the first row decides. Since rows are ordered by due date, the earliest overdue invoice
    // must have an account name for blinking to start; otherwise the state is left unchanged.
    if (!invoices.empty() && !invoices.front().accountName.isEmpty()) {
        state_ = State::Blinking;
        pictureTurn_ = true;
    }
}

bool DueNotice::pictureVisible(bool editing) const
{
    return state_ == State::Blinking && !editing && pictureTurn_;
}

bool DueNotice::labelVisible(bool editing) const
{
    return state_ == State::Blinking && !editing && !pictureTurn_;
}

bool showNewsAtStart(const store::Paths& paths)
{
    const QString file = paths.accFontFile(QStringLiteral("nyinfo.inf"));
    // A missing file means off. A present file means on unless its trimmed first line is "0", so
    // an empty first line also switches it on.
    return store::settings::exists(file) &&
           store::settings::readLine(file).trimmed() != QStringLiteral("0");
}

bool storeShowNewsAtStart(const store::Paths& paths, bool on)
{
    return store::settings::writeSwitch(paths.accFontFile(QStringLiteral("nyinfo.inf")), on);
}

StatisticsView customerStatistics(store::Connection& conn, const QString& status,
                                  const QString& accountNumber)
{
    StatisticsView view;
    // A supplier status gives an invisible view. An empty status gives a visible view with no
    // figures, so the panel keeps its old numbers.
    if (!status.isEmpty() && status != kCustomer)
        return view;
    view.visible = true;
    if (status.isEmpty())
        return view;
    CustomerFigures f;
    bool ok = false;
    const qint64 number = accountNumber.trimmed().toLongLong(&ok);
    // An account number that does not parse, such as "" or "12a", or that is zero gives all-zero
    // figures.
    if (!ok || number == 0) {
        view.figures = f;
        return view;
    }
    // Every figure counts documents of the account, not the rows' counting field.
    auto count = [&](const QString& condition) {
        // The condition is spliced into the SQL text by arg(), and only the fixed strings below
        // are passed to it. The account number goes in as a bound parameter.
        return Sql(conn, QStringLiteral("SELECT count(*) FROM Kartotek WHERE KontonummerN = "
                                        ":Parameter AND FakturaKopi = 1 AND %1")
                             .arg(condition))
            .bind(QStringLiteral(":Parameter"), number)
            .scalar()
            .toLongLong();
    };
    // This query has no FakturaKopi = 1 of its own; it gets that condition from kInvoice, which
    // every call of net passes.
    auto net = [&](const QString& condition) {
        Sql q(conn, QStringLiteral("SELECT NettoN FROM Kartotek WHERE KontonummerN = :Parameter "
                                   "AND %1")
                        .arg(condition));
        q.bind(QStringLiteral(":Parameter"), number).exec();
        // Each non-null NettoN is converted to an Amount and added one by one; null rows add
        // nothing.
        Amount sum;
        while (q.next())
            if (!q.value(0).isNull())
                sum += Amount::fromDouble(q.value(0).toDouble());
        return sum;
    };
    f.offers = count(QStringLiteral("COALESCE(NytTilbud, 0) = 1"));
    f.invoices = count(kInvoice);
    f.orders = count(QStringLiteral(
        "COALESCE(NytTilbud, 0) = 0 AND COALESCE(B2, 0) = 0 AND COALESCE(B3, 0) = 1"));
    // The counts may overlap. Credit notes take any row with B2 set, and posted takes any document
    // kind with Bogfoert set.
    f.creditNotes = count(QStringLiteral("COALESCE(B2, 0) = 1"));
    f.posted = count(QStringLiteral("COALESCE(Bogfoert, 0) = 1"));
    // unpaid plus paid equals invoices, because a null B1 counts as 0.
    f.unpaid = count(QStringLiteral("COALESCE(B1, 0) = 0 AND ") + kInvoice);
    f.paid = count(QStringLiteral("COALESCE(B1, 0) = 1 AND ") + kInvoice);
    f.unpaidNet = net(QStringLiteral("COALESCE(B1, 0) = 0 AND ") + kInvoice);
    f.paidNet = net(QStringLiteral("COALESCE(B1, 0) = 1 AND ") + kInvoice);
    view.figures = f;
    return view;
}

std::vector<StatementLine> accountStatement(store::Connection& conn, qint64 accountNumber)
{
    // Only rows with an empty or null Art are read. Ordering by date, then posting number, then
    // row id makes the running balance follow entry order within a day.
    Sql q(conn, QStringLiteral("SELECT Bdato, Infonr, Infotekst, Bdebet, Bkredit FROM Bogtab WHERE "
                               "Kontonummer = :Nummer AND COALESCE(Art, '') = '' ORDER BY Bdato, "
                               "Bogpostnr, BogID"));
    q.bind(QStringLiteral(":Nummer"), accountNumber).exec();
    std::vector<StatementLine> lines;
    Amount balance;
    while (q.next()) {
        StatementLine l;
        l.date = QDate::fromString(text(q.value(0)), Qt::ISODate);
        l.voucher = text(q.value(1));
        l.text = text(q.value(2));
        l.debit = q.value(3).isNull() ? Amount() : Amount::fromDouble(q.value(3).toDouble());
        l.credit = q.value(4).isNull() ? Amount() : Amount::fromDouble(q.value(4).toDouble());
        // For example, a debit of 100 and then a credit of 40 give balances of 100 and then 60. A
        // null debit or credit counts as zero.
        balance += l.debit - l.credit;
        l.balance = balance;
        lines.push_back(l);
    }
    return lines;
}

QString danishMonthName(int month)
{
    static const char* const names[] = {"Januar",    "Februar", "Marts",    "April",
                                        "Maj",       "Juni",    "Juli",     "August",
                                        "September", "Oktober", "November", "December"};
    // A month outside 1 to 12 gives an empty name.
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(names[month - 1]);
}

QString handOverToCashJournal(RegisterCursor& cursor, QDate today)
{
    cursor.remember(cursor.currentId());
    cursor.setWindowMarker(WindowMarker::CashJournal);
    cursor.setFilterMode(QStringLiteral("Periode"));
    // The month is today's; a date in March, for example, gives "Marts".
    return danishMonthName(today.month());
}

} // namespace kolbrix::reg
