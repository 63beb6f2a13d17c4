/*
 * Inserts account and document rows straight into the Kartotek table for the search tests, each
 * row taking the next ID from one counter shared by both kinds of row. Document rows copy their
 * account's name and company name from the parent row by a SELECT, so the parent account must be
 * written first.
 */
#pragma once

#include "store/Connection.h"

#include <QDate>
#include <QString>

namespace kolbrix::testing
{

// Register rows written straight into a set for the searches: accounts with the fields the
// search lists, and documents of an account.
struct RegisterRowWriter {
    // The connection is held by reference and must outlive the writer.
    store::Connection& conn;
    // IDs start at 1000 and rise by one for each row of either kind, so tests can predict them:
    // the third row written gets 1002.
    qint64 nextId = 1000;

    // Writes an original account row (Original = 1) and returns its ID. The account number is
    // 100000 plus the ID, stored both as a number and as text: ID 1000 gives 101000 and "101000".
    // An empty account name falls back to the company, an empty status to "Debitor", and A5 gets
    // "Lager, " followed by the company.
    qint64 account(const QString& company, const QString& account = QString(),
                   const QString& mobile = QString(), const QString& status = QString())
    {
        const qint64 id = nextId++;
        store::Sql(conn, QStringLiteral("INSERT INTO Kartotek (ID, Original, KontonummerN, "
                                        "\"Kontonummer-A\", Kontonavn, Firmanavn, \"Tlf.mobil\", "
                                        "Dkstatus, A5) VALUES (:id, 1, :nr, :nrA, :navn, :firma, "
                                        ":mobil, :status, :a5)"))
            .bind(QStringLiteral(":id"), id)
            .bind(QStringLiteral(":nr"), 100000 + id)
            .bind(QStringLiteral(":nrA"), QString::number(100000 + id))
            .bind(QStringLiteral(":navn"), account.isEmpty() ? company : account)
            .bind(QStringLiteral(":firma"), company)
            .bind(QStringLiteral(":mobil"), mobile)
            .bind(QStringLiteral(":status"), status.isEmpty() ? QStringLiteral("Debitor") : status)
            .bind(QStringLiteral(":a5"), QStringLiteral("Lager, ") + company)
            .exec();
        return id;
    }

    // `flag` names the kind's flag column ("NytTilbud", "B3"), empty for a sales invoice.
    qint64 document(qint64 parent, const QString& flag, qint64 number, const QString& delivery,
                    const QDate& date = {})
    {
        const qint64 id = nextId++;
        // The flag column goes into both the column list and the value list, set to 1, only when a
        // flag is given. An invalid date binds NULL and a valid one its ISO text. If no row has
        // the parent ID, the SELECT inserts nothing, but the ID is still used up.
        store::Sql(conn, QStringLiteral("INSERT INTO Kartotek (ID, Original, FakturaKopi, "
                                        "ParentID, Kontonavn, Firmanavn, \"Fakturanr-A\", N3, A5, "
                                        "\"Dato for kasserapport\"%1) SELECT :id, 0, 1, ID, "
                                        "Kontonavn, Firmanavn, :nrA, :nr, :a5, :dato%2 FROM "
                                        "Kartotek WHERE ID = :parent")
                             .arg(flag.isEmpty() ? QString() : QStringLiteral(", ") + flag,
                                  flag.isEmpty() ? QString() : QStringLiteral(", 1")))
            .bind(QStringLiteral(":id"), id)
            .bind(QStringLiteral(":nrA"), QString::number(number))
            .bind(QStringLiteral(":nr"), number)
            .bind(QStringLiteral(":a5"), delivery)
            .bind(QStringLiteral(":dato"),
                  date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant())
            .bind(QStringLiteral(":parent"), parent)
            .exec();
        return id;
    }
};

} // namespace kolbrix::testing
