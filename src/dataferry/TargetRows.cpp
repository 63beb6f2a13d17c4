/*
 * Reads the current stock or chart rows for display. Each kind picks a fixed column list, table
 * and sort key, and the list is joined into one SELECT. Each result row is copied value by value
 * in that same column order, so `columns[i]` labels `rows[n][i]`.
 */
#include "dataferry/TargetRows.h"

#include "store/Connection.h"

namespace kolbrix::dataferry
{

TargetRows targetRows(store::Connection& conn, Kind kind)
{
    TargetRows out;
    QString table, order;
    if (kind == Kind::Stock) {
        out.columns = {QStringLiteral("Varenummer"), QStringLiteral("Varebeskrivelse"),
                       QStringLiteral("Nr1"),        QStringLiteral("Nr2"),
                       QStringLiteral("Nr8"),        QStringLiteral("A2"),
                       QStringLiteral("A1")};
        table = QStringLiteral("Varelager");
        order = QStringLiteral("ID");
    } else if (kind == Kind::Chart) {
        out.columns = {QStringLiteral("Kontonummer"), QStringLiteral("Kontonavn"),
                       QStringLiteral("Typekode"), QStringLiteral("Momskode")};
        table = QStringLiteral("Finans");
        order = QStringLiteral("Kontonummer");
    } else {
        // Journal, customers and suppliers get empty columns and rows without touching the
        // connection.
        return out;
    }
    store::Sql q(conn, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                           .arg(out.columns.join(QStringLiteral(", ")), table, order));
    q.exec();
    while (q.next()) {
        std::vector<QVariant> row;
        row.reserve(size_t(out.columns.size()));
        for (int i = 0; i < out.columns.size(); ++i)
            row.push_back(q.value(i));
        out.rows.push_back(std::move(row));
    }
    return out;
}

} // namespace kolbrix::dataferry
