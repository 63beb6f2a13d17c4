#pragma once

#include "store/Counters.h"
#include "store/SetDatabase.h"

#include <QString>

namespace kolbrix::testing
{

// A set with every table and the counters of a new year, but none of the standard rows.
inline std::unique_ptr<store::Connection> makeBareSet(const QString& folder, bool upgraded = true)
{
    store::setdb::create(
        folder,
        [](store::Connection& conn) {
            store::Counters c(conn);
            c.create(store::Counters::resetValues());
        },
        upgraded);
    return store::setdb::open(folder);
}

inline void addAccountRow(store::Connection& conn, qint64 id, qint64 number, const QString& name)
{
    store::Sql(conn, QStringLiteral("INSERT INTO Kartotek (ID, KontonummerN, Kontonavn, Original) "
                                    "VALUES (:id, :nr, :name, 1)"))
        .bind(QStringLiteral(":id"), id)
        .bind(QStringLiteral(":nr"), number)
        .bind(QStringLiteral(":name"), name)
        .exec();
}

} // namespace kolbrix::testing
