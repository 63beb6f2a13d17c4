/*
 * Ensures the journal edit log table exists in a set's database. A missing table is created inside
 * a transaction, and an existing older table gets the Bruger column added in place.
 */
#include "store/JournalLog.h"

#include "store/Connection.h"
#include "store/Schema.h"

namespace kolbrix::store::journallog
{

namespace
{

const TableDef& table()
{
    static const TableDef def{kTable,
                              {
                                  {"LogID", FieldType::AutoInc, 0, nullptr},
                                  {"Tid", FieldType::Text, 19, nullptr},
                                  {"Handling", FieldType::Text, 10, nullptr},
                                  {"BogID", FieldType::Integer, 0, nullptr},
                                  {"Foer", FieldType::Memo, 0, nullptr},
                                  {"Efter", FieldType::Memo, 0, nullptr},
                                  {"Bruger", FieldType::Text, 50, nullptr},
                              },
                              {}};
    return def;
}

} // namespace

void ensure(Connection& conn)
{
    const QString name = QString::fromUtf8(kTable);
    if (conn.tableExists(name)) {
        // A log made before it named who edited.
        if (!conn.columnExists(name, QStringLiteral("Bruger")))
            conn.addColumn(table(), *table().field(QStringLiteral("Bruger")));
        return;
    }
    Transaction tx(conn);
    // Checked again inside the transaction before creating the table.
    if (!conn.tableExists(name))
        conn.createTable(table());
    tx.commit();
}

} // namespace kolbrix::store::journallog
