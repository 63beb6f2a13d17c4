/*
 * Moves stock quantities when a document is posted. moveStock picks a direction from the document
 * kind, then for each line with both a quantity and an item looks up the stock row by number,
 * writes the new in-stock count and, for purchases, the quantity bought, and returns one StockMove
 * per row written. Offers and orders leave stock alone. stockMover wraps moveStock as the
 * posting's stock callback, discarding the returned moves.
 */
#include "inventory/StockMovement.h"

#include "core/MessageCatalog.h"
#include "store/Connection.h"

namespace kolbrix::inventory
{

using invoicing::DocumentKind;
using store::Sql;

namespace
{

// A NULL column counts as Amount(), so a sale of 3 from an item with no stock recorded leaves it
// at -3.
Amount amountOf(const QVariant& v)
{
    return v.isNull() ? Amount() : Amount::fromDouble(v.toDouble());
}

} // namespace

std::vector<StockMove> moveStock(store::Connection& conn, const invoicing::PostingSource& doc,
                                 NumberFormat format, Language lang)
{
    std::vector<StockMove> moves;
    // inSign is applied to each quantity: -1 takes it out of stock, 1 brings it in; `purchase`
    // also moves Nr6.
    int inSign = 0;
    bool purchase = false;
    switch (doc.kind) {
    case DocumentKind::SalesInvoice:
        inSign = -1;
        break;
    case DocumentKind::CreditNote:
        inSign = 1;
        break;
    case DocumentKind::PurchaseInvoice:
        inSign = 1;
        purchase = true;
        break;
    case DocumentKind::PurchaseCreditNote:
        inSign = -1;
        purchase = true;
        break;
    case DocumentKind::Offer:
    case DocumentKind::Order:
        return moves;
    }
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        const QString quantityText = doc.lines[i].quantity.trimmed();
        const QString item = doc.lines[i].item.trimmed();
        if (quantityText.isEmpty() || item.isEmpty())
            continue;
        const std::optional<Amount> q = readNumberValue(quantityText, format);
        if (!q)
            throw invoicing::PostingRefusal(
                tr(msg::StockQuantityUnreadable, lang).arg(quantityText).arg(i + 1));
        // The item of exactly this number first, else one that differs only in letter case
        // (lower() on both sides reads the same on every engine; a collation would not).
        Sql find(conn,
                 QStringLiteral("SELECT ID, Nr8, Nr6 FROM Varelager WHERE lower(Varenummer) = "
                                "lower(:nr) ORDER BY (Varenummer = :nr2) DESC, ID LIMIT 1"));
        find.bind(QStringLiteral(":nr"), item).bind(QStringLiteral(":nr2"), item).exec();
        // A line whose item is not in stock is skipped without error.
        if (!find.next())
            continue;
        StockMove m;
        m.itemId = find.value(0).toLongLong();
        // E.g. 10 in stock and a sales invoice line of 4 give 6; a purchase invoice of 4 with 2
        // bought gives 14 in stock and 6 bought.
        m.inStock = amountOf(find.value(1)) + *q * inSign;
        m.bought = amountOf(find.value(2)) + (purchase ? *q * inSign : Amount());
        Sql(conn, QStringLiteral("UPDATE Varelager SET Nr8 = :s, Nr6 = :b WHERE ID = :id"))
            .bind(QStringLiteral(":s"), m.inStock.toDouble())
            .bind(QStringLiteral(":b"),
                  purchase || !find.value(2).isNull() ? QVariant(m.bought.toDouble()) : QVariant())
            .bind(QStringLiteral(":id"), m.itemId)
            .exec();
        moves.push_back(m);
    }
    return moves;
}

invoicing::StockMover stockMover(store::Connection& conn, NumberFormat format, Language lang)
{
    // The callback keeps a reference to conn, so the connection must outlive the mover.
    return [&conn, format, lang](const invoicing::PostingSource& doc) {
        moveStock(conn, doc, format, lang);
    };
}

} // namespace kolbrix::inventory
