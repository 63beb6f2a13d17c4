/*
 * Reads and writes the reminder note, kept as the text of the lowest-ID row of `Huskat`. Each
 * function runs inside one transaction, so the lookup of that row and the read, insert or update
 * that follows see the same table.
 */
#include "reminders/ReminderNote.h"

#include "store/Connection.h"

namespace kolbrix::reminders
{

using store::Sql;
using store::Transaction;

namespace
{

// Both callers treat an invalid result as a table without rows.
QVariant firstId(store::Connection& conn)
{
    return Sql(conn, QStringLiteral("SELECT ID FROM Huskat ORDER BY ID LIMIT 1")).scalar();
}

} // namespace

QString openNote(store::Connection& conn)
{
    Transaction tx(conn);
    const QVariant id = firstId(conn);
    if (!id.isValid()) {
        Sql(conn, QStringLiteral("INSERT INTO Huskat (Huskat) VALUES (:Huskat)"))
            .bind(QStringLiteral(":Huskat"), QString())
            .exec();
        tx.commit();
        return {};
    }
    const QVariant text = Sql(conn, QStringLiteral("SELECT Huskat FROM Huskat WHERE ID = :ID"))
                              .bind(QStringLiteral(":ID"), id)
                              .scalar();
    tx.commit();
    // A NULL column reads as an empty note.
    return text.isNull() ? QString() : text.toString();
}

void storeNote(store::Connection& conn, const QString& text)
{
    Transaction tx(conn);
    const QVariant id = firstId(conn);
    int changed = 0;
    if (id.isValid()) {
        Sql update(conn, QStringLiteral("UPDATE Huskat SET Huskat = :Huskat WHERE ID = :ID"));
        update.bind(QStringLiteral(":Huskat"), text).bind(QStringLiteral(":ID"), id).exec();
        changed = update.rowsAffected();
    }
    // changed stays 0 when no row was found, and is 0 too when the found row is gone by the time
    // of the update; either way a fresh row takes the text.
    if (changed != 1)
        Sql(conn, QStringLiteral("INSERT INTO Huskat (Huskat) VALUES (:Huskat)"))
            .bind(QStringLiteral(":Huskat"), text)
            .exec();
    tx.commit();
}

} // namespace kolbrix::reminders
