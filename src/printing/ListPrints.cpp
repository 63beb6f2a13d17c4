/*
 * Builds PrintList values that the page layout turns into pages: a trial balance read from the
 * ledger table Bogtab, and a general list copied from any Qt item model. The company name and
 * period text helpers supply the headings. The trial balance takes its rows from stored header
 * rows and its totals from a separate sum over the period's postings. listOfModel infers each
 * column's relative width and right alignment from the model's own data and alignment roles.
 */
#include "printing/ListPrints.h"

#include "core/Captions.h"
#include "core/NumberFormat.h"
#include "printing/PrintCaptions.h"
#include "store/Connection.h"

#include <QAbstractItemModel>
#include <QVariant>
#include <algorithm>

namespace kolbrix::printing
{

using store::Sql;

QString companyName(store::Connection& conn)
{
    // Only the Firma row with the lowest rowid is read; the name is trimmed of padding around it.
    return Sql(conn, QStringLiteral("SELECT Firmanavn FROM Firma ORDER BY rowid LIMIT 1"))
        .scalar()
        .toString()
        .trimmed();
}

QString periodText(const QDate& from, const QDate& to, Language lang)
{
    // Both dates fill the caption's two placeholders as dd-MM-yyyy, e.g. 2026-01-01 and 2026-12-31
    // give "01-01-2026" and "31-12-2026".
    return tr(caption::print::Periode, lang)
        .arg(from.toString(QStringLiteral("dd-MM-yyyy")),
             to.toString(QStringLiteral("dd-MM-yyyy")));
}

PrintList trialBalanceList(store::Connection& conn, const QDate& from, const QDate& to,
                           Language lang, NumberFormat fmt)
{
    PrintList list;
    list.language = lang;
    list.title = tr(MessageText{Choice::TwoWay, "Saldobalance", "Trial balance"}, lang);
    list.subtitle = periodText(from, to, lang);
    list.company = companyName(conn);
    // Widths are relative weights, not units: layoutList shares the page width in proportion, so
    // the name column gets 3.4 of 9.3. The third value marks the right-aligned amount columns.
    list.columns = {
        {tr(caption::BeregnKonto, lang), 1.1, false}, {tr(caption::BeregnNavn, lang), 3.4, false},
        {tr(caption::BeregnDebet, lang), 1.6, true},  {tr(caption::BeregnKredit, lang), 1.6, true},
        {tr(caption::BeregnSaldo, lang), 1.6, true},
    };
    // Header rows carry a non-empty Art; ordering by BogID after the account number keeps rows
    // that share an account number in a fixed order.
    Sql q(conn, QStringLiteral("SELECT Kontonummer, Kontonavn, BdebetA, BkreditA, BsaldoA FROM "
                               "Bogtab WHERE Art <> '' ORDER BY Kontonummer, BogID"));
    q.exec();
    // The row amounts are copied as the stored text, not reformatted with fmt; only the totals go
    // through formatAmount.
    while (q.next())
        list.rows.push_back({q.value(0).toString(), q.value(1).toString().trimmed(),
                             q.value(2).toString(), q.value(3).toString(), q.value(4).toString()});
    // The totals of the period's postings to the chart's accounts: what the header rows
    // add up, without the sum and formula accounts that count them again.
    Sql t(conn, QStringLiteral("SELECT SUM(Bdebet), SUM(Bkredit) FROM Bogtab WHERE "
                               "COALESCE(Art, '') = '' AND Kontonummer < 80000 AND Bdato >= :F "
                               "AND Bdato <= :T"));
    // The dates are bound in ISO form, which compares in date order as text, so both ends of the
    // period are included.
    t.bind(QStringLiteral(":F"), from.toString(Qt::ISODate))
        .bind(QStringLiteral(":T"), to.toString(Qt::ISODate))
        .exec();
    if (t.next()) {
        const Amount debit = Amount::fromDouble(t.value(0).toDouble());
        const Amount credit = Amount::fromDouble(t.value(1).toDouble());
        // The first cell stays empty under the account column; the balance is debit minus credit,
        // e.g. 1500 and 400 give 1100.
        list.totals = {QString(), tr(caption::print::IAlt, lang), formatAmount(debit, fmt, true),
                       formatAmount(credit, fmt, true), formatAmount(debit - credit, fmt, true)};
    }
    return list;
}

PrintList listOfModel(QAbstractItemModel& model, const QString& title, const QString& subtitle,
                      const QString& company, Language lang)
{
    // The model is read to the end first, so rowCount below covers every row and not only the
    // first fetched page.
    while (model.canFetchMore({}))
        model.fetchMore({});
    PrintList list;
    list.language = lang;
    list.title = title;
    list.subtitle = subtitle;
    list.company = company;
    const int columns = model.columnCount();
    // Each width starts at 4 characters, so a column with short or empty cells still gets some
    // room.
    std::vector<int> longest(size_t(std::max(columns, 0)), 4);
    // A column counts as numeric only when it has a non-blank cell (seen) and every non-blank cell
    // is right-aligned; blank cells do not decide either way.
    std::vector<bool> numeric(size_t(std::max(columns, 0)), true);
    std::vector<bool> seen(size_t(std::max(columns, 0)), false);
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c) {
            const QModelIndex i = model.index(r, c);
            const QString v = model.data(i, Qt::DisplayRole).toString();
            cells << v;
            longest[size_t(c)] = std::max<int>(longest[size_t(c)], int(v.size()));
            if (!v.trimmed().isEmpty()) {
                seen[size_t(c)] = true;
                const int align = model.data(i, Qt::TextAlignmentRole).toInt();
                const bool right = (align & Qt::AlignRight) != 0;
                if (!right)
                    numeric[size_t(c)] = false;
            }
        }
        list.rows.push_back(cells);
    }
    for (int c = 0; c < columns; ++c) {
        const QString caption = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // The weight is the longer of the longest cell and the heading, capped at 40 characters,
        // e.g. cells of at most 12 characters under an 11-character heading give 12, and a column
        // with 60-character cells gives 40.
        longest[size_t(c)] = std::min(std::max<int>(longest[size_t(c)], int(caption.size())), 40);
        list.columns.push_back(
            {caption, double(longest[size_t(c)]), numeric[size_t(c)] && seen[size_t(c)]});
    }
    return list;
}

} // namespace kolbrix::printing
