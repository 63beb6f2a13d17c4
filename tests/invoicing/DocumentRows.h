/*
 * Test helper that writes a bare document row into Kartotek for a given kind and number, marked as
 * a copy with FakturaKopi = 1. One boolean column per kind is set from the kind: NytTilbud for
 * offers and B2 to B5 for the others, so a sales invoice sets none of them.
 */
#pragma once

#include "core/MessageCatalog.h"
#include "invoicing/Numbering.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/StoreError.h"

#include <QSqlError>

namespace kolbrix::testing
{

// A minimal document row of the register: its number, the copy mark and the kind's flag.
inline void insertDocument(store::Connection& conn, invoicing::DocumentKind kind, qint64 number)
{
    using K = invoicing::DocumentKind;
    // The row is written inside the callback, which receives the ID to use and returns true once
    // the row is in.
    store::Counters(conn).insertRegisterRow([&](qint64 id) {
        store::Sql q(conn, QStringLiteral("INSERT INTO Kartotek (ID, N3, \"Fakturanr-A\", "
                                          "FakturaKopi, NytTilbud, B2, B3, B4, B5) VALUES (:id, "
                                          ":n, :a, 1, :offer, :b2, :b3, :b4, :b5)"));
        q.bind(QStringLiteral(":id"), id)
            .bind(QStringLiteral(":n"), number)
            .bind(QStringLiteral(":a"), QString::number(number))
            .bind(QStringLiteral(":offer"), kind == K::Offer)
            .bind(QStringLiteral(":b2"), kind == K::CreditNote)
            .bind(QStringLiteral(":b3"), kind == K::Order)
            .bind(QStringLiteral(":b4"), kind == K::PurchaseInvoice)
            .bind(QStringLiteral(":b5"), kind == K::PurchaseCreditNote);
        if (q.query().exec())
            return true;
        // A unique violation, such as an ID already taken, returns false instead of throwing; any
        // other failure throws a StoreError naming Kartotek.
        if (conn.isUniqueViolation(q.query().lastError()))
            return false;
        throw store::StoreError(msg::DatabaseError, {QStringLiteral("Kartotek")},
                                q.query().lastError().text());
    });
}

} // namespace kolbrix::testing
