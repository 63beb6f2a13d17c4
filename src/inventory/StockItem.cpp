/*
 * Maps stock items to and from the Varelager table. Three column tables tie each stored column to
 * a StockItem member: text columns with width limits, optional amount columns, and the discount
 * tiers as threshold and percent pairs. columns() lays them out in one order, and selectItems,
 * readItem and bindItem all follow that order; reads go by position and writes bind by name. The
 * loaders build their queries from that list, and newItem seeds the markup from a settings file.
 * saveItem checks the values, asks, and then calls write, which inserts or updates inside a
 * transaction after a duplicate-number check that ignores letter case.
 */
#include "inventory/StockItem.h"

#include "core/MessageCatalog.h"
#include "core/NumberFormat.h"
#include "core/Prompter.h"
#include "inventory/StockPrices.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

#include <QStringList>

namespace kolbrix::inventory
{

using store::Connection;
using store::Sql;
using store::Transaction;

namespace
{

using Number = std::optional<Amount> StockItem::*;
using Text = QString StockItem::*;

// One amount column: its stored name and the optional StockItem member it fills.
struct NumberColumn {
    const char* name;
    Number member;
};
// This order is the order of columns() and so of every SELECT; readItem walks the same table, so a
// new amount column needs adding only here.
constexpr NumberColumn kNumbers[] = {
    {"StkPris", &StockItem::netPrice},
    {"Nr1", &StockItem::purchasePrice},
    {"Nr2", &StockItem::markup},
    {"Nr3", &StockItem::priceInclVat},
    {"Nr4", &StockItem::firstPurchasePrice},
    {"Nr5", &StockItem::purchaseChange},
    {"Nr6", &StockItem::bought},
    {"Nr7", &StockItem::lowThreshold},
    {"Nr8", &StockItem::inStock},
    {"Nr10", &StockItem::quickNumber},
};

struct TextColumn {
    const char* name;
    Text member;
    // Maximum length that fits accepts for the member; amounts have no such limit.
    int width;
};
constexpr TextColumn kTexts[] = {
    {"Varenummer", &StockItem::number, kNumberWidth},
    {"Varebeskrivelse", &StockItem::description, kTextWidth},
    {"A1", &StockItem::supplier, kTextWidth},
    {"A2", &StockItem::unit, kTextWidth},
    {"A3", &StockItem::salesAccount, kTextWidth},
    {"A4", &StockItem::purchaseAccount, kTextWidth},
};

// The tier columns as (threshold, percent) pairs, tier 1 first.
constexpr const char* kTierColumns[kTierCount][2] = {
    {"Rabat", "Rabatprocent"}, {"Nr13", "Nr14"}, {"Nr15", "Nr16"},
    {"Nr17", "Nr18"},          {"Nr19", "Nr20"},
};

// Every stored column except ID, in one order for reads and writes.
QStringList columns()
{
    // Text names first, then amount names, then two names per tier; ID is not among them.
    QStringList c;
    for (const TextColumn& t : kTexts)
        c << QString::fromLatin1(t.name);
    for (const NumberColumn& n : kNumbers)
        c << QString::fromLatin1(n.name);
    for (const auto& pair : kTierColumns)
        c << QString::fromLatin1(pair[0]) << QString::fromLatin1(pair[1]);
    return c;
}

QString param(const QString& column)
{
    // The bind name of a column; for example "Nr1" becomes ":Nr1". write and bindItem rely on this
    // same mapping.
    return u':' + column;
}

QString selectItems(const QString& rest)
{
    QStringList quoted;
    for (const QString& c : columns())
        quoted << Connection::quote(c);
    // ID always comes first, so readItem takes position 0 as the id and starts the column tables
    // at 1.
    return QStringLiteral("SELECT ID, ") + quoted.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM Varelager ") + rest;
}

std::optional<Amount> number(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    try {
        // Amount::fromDouble may throw for a value too large to hold.
        return Amount::fromDouble(d);
    } catch (const std::exception&) {
        return std::nullopt; // a value no field can show is treated as empty
    }
}

QVariant stored(const std::optional<Amount>& a)
{
    // An empty optional is stored as NULL, which number() reads back as empty, so empty fields
    // round-trip.
    return a ? QVariant(a->toDouble()) : QVariant();
}

StockItem readItem(Sql& q)
{
    StockItem item;
    int i = 0;
    item.id = q.value(i++).toLongLong();
    for (const TextColumn& t : kTexts)
        item.*t.member = q.value(i++).toString();
    for (const NumberColumn& n : kNumbers)
        item.*n.member = number(q.value(i++));
    // Two values per tier, threshold before percent, as kTierColumns pairs them.
    for (QuantityDiscount& tier : item.tiers) {
        tier.threshold = number(q.value(i++));
        tier.percent = number(q.value(i++));
    }
    return item;
}

std::vector<StockItem> readAll(Sql& q)
{
    // Runs the already bound query; no rows give an empty vector.
    q.exec();
    std::vector<StockItem> items;
    while (q.next())
        items.push_back(readItem(q));
    return items;
}

void bindItem(Sql& q, const StockItem& item)
{
    // Binds by name, so the order does not matter here, but every name from columns() must be
    // bound, because write's INSERT and UPDATE use all of them.
    for (const TextColumn& t : kTexts)
        q.bind(param(QString::fromLatin1(t.name)), item.*t.member);
    for (const NumberColumn& n : kNumbers)
        q.bind(param(QString::fromLatin1(n.name)), stored(item.*n.member));
    for (int k = 0; k < kTierCount; ++k) {
        q.bind(param(QString::fromLatin1(kTierColumns[k][0])), stored(item.tiers[k].threshold));
        q.bind(param(QString::fromLatin1(kTierColumns[k][1])), stored(item.tiers[k].percent));
    }
}

bool fits(const StockItem& item)
{
    // QString::size counts UTF-16 code units, so the width is measured in those units.
    for (const TextColumn& t : kTexts)
        if ((item.*t.member).size() > t.width)
            return false;
    return true;
}

// Inside the write transaction: whether another item already has this number.
bool numberTaken(Connection& conn, const QString& number, qint64 exceptId)
{
    // Every other row is compared trimmed and without regard to case in Qt rather than in SQL, so
    // "ab1" counts as taken when " AB1" is stored.
    Sql q(conn, QStringLiteral("SELECT Varenummer FROM Varelager WHERE ID <> :id"));
    q.bind(QStringLiteral(":id"), exceptId).exec();
    while (q.next())
        if (q.value(0).toString().trimmed().compare(number, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The row as one write: false when the number is empty, too wide or taken, or the edited row
// has gone meanwhile. Nothing is written then.
bool write(Connection& conn, StockItem& item)
{
    // Works on a copy, so the caller's item changes only after commit and stays as it was when
    // refused.
    StockItem row = item;
    row.number = row.number.trimmed();
    // Returns before the transaction is opened.
    if (row.number.isEmpty() || !fits(row))
        return false;
    Transaction tx(conn);
    if (numberTaken(conn, row.number, row.id))
        return false;
    QStringList cols = columns();
    // ID 0 marks an unsaved item, which is inserted and gets its new id from RETURNING ID; any
    // other id updates that row.
    if (row.id == 0) {
        QStringList quoted, params;
        for (const QString& c : cols) {
            quoted << Connection::quote(c);
            params << param(c);
        }
        Sql q(conn, QStringLiteral("INSERT INTO Varelager (") + quoted.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) +
                        QStringLiteral(") RETURNING ID"));
        bindItem(q, row);
        row.id = q.insertReturningId();
    } else {
        QStringList sets;
        for (const QString& c : cols)
            sets << Connection::quote(c) + QStringLiteral(" = ") + param(c);
        Sql q(conn, QStringLiteral("UPDATE Varelager SET ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE ID = :id"));
        bindItem(q, row);
        q.bind(QStringLiteral(":id"), row.id).exec();
        // No row affected means the row is gone; returning here skips the commit.
        if (q.rowsAffected() != 1)
            return false;
    }
    tx.commit();
    item = row;
    return true;
}

} // namespace

std::vector<StockItem> loadItems(Connection& conn, StockOrder order)
{
    // The number index compares plainly; the description index in Danish order.
    const QString by = order == StockOrder::ByNumber
                           ? Connection::quote(QStringLiteral("Varenummer"))
                           : conn.danishOrder(QStringLiteral("Varebeskrivelse"));
    // NULL keys come first, and ties fall back to ID, so equal numbers or descriptions keep the
    // same order between loads.
    Sql q(conn,
          selectItems(QStringLiteral("ORDER BY ") + conn.nullsFirst(by) + QStringLiteral(", ID")));
    return readAll(q);
}

std::optional<StockItem> loadItem(Connection& conn, qint64 id)
{
    Sql q(conn, selectItems(QStringLiteral("WHERE ID = :id")));
    q.bind(QStringLiteral(":id"), id);
    std::vector<StockItem> items = readAll(q);
    if (items.empty())
        return std::nullopt;
    return items.front();
}

std::optional<StockItem> findItem(Connection& conn, const QString& number)
{
    // Matches in SQL, without numberTaken's trimming in Qt; when several rows match, the lowest ID
    // is taken.
    Sql q(conn, selectItems(QStringLiteral("WHERE Varenummer = :nr ORDER BY ID LIMIT 1")));
    q.bind(QStringLiteral(":nr"), number);
    std::vector<StockItem> items = readAll(q);
    if (items.empty())
        return std::nullopt;
    return items.front();
}

StockItem newItem(const store::Paths& paths)
{
    StockItem item;
    const QString markup =
        store::settings::readLine(paths.accFontFile(QStringLiteral("avance.inf"))).trimmed();
    // The file holds the markup as it was typed, so either decimal sign is taken.
    if (!markup.isEmpty()) {
        // DK is tried first, so text that both formats accept is read the DK way.
        item.markup = parseAmount(markup, NumberFormat::DK);
        if (!item.markup)
            item.markup = parseAmount(markup, NumberFormat::US);
    }
    return item;
}

SaveOutcome saveItem(Connection& conn, StockItem& item, Prompter& prompter, Language lang,
                     const QString& pendingQuantity)
{
    auto say = [&](const MessageText& text) { prompter.information(QString(), tr(text, lang)); };
    // The checks run in order and stop at the first failure with its own message.
    if (!item.netPrice) {
        say(msg::StockNetPriceEmpty);
        return SaveOutcome::Refused;
    }
    if (item.description.trimmed().isEmpty()) {
        say(msg::StockDescriptionEmpty);
        return SaveOutcome::Refused;
    }
    // A negative price would turn a sale into a credit, which is a credit note's work.
    for (const std::optional<Amount>& price :
         {item.netPrice, item.purchasePrice, item.priceInclVat, item.firstPurchasePrice}) {
        if (price && price->isNegative()) {
            say(msg::StockPriceNegative);
            return SaveOutcome::Refused;
        }
    }
    // A tier's percent must lie between 0 and 100 and its threshold must not be negative; empty
    // values pass.
    for (const QuantityDiscount& tier : item.tiers) {
        if ((tier.percent && (tier.percent->isNegative() || *tier.percent > Amount(100, 0))) ||
            (tier.threshold && tier.threshold->isNegative())) {
            say(msg::StockTierOutOfRange);
            return SaveOutcome::Refused;
        }
    }
    // Asked only after every check has passed; No gives Declined, which is kept apart from
    // Refused.
    if (!prompter.yesNo(QString(), tr(msg::StockSaveQuestion, lang)))
        return SaveOutcome::Declined;
    addQuantity(item, pendingQuantity);
    bool written = false;
    try {
        written = write(conn, item);
    } catch (const store::StoreError&) {
        written = false; // rolled back; the user hears the post failed, as for a taken number
    }
    // Refused covers a failed check and a failed write alike; only Saved means the row is stored
    // and item holds the written values, id included.
    if (!written) {
        say(msg::StockSaveFailed);
        return SaveOutcome::Refused;
    }
    return SaveOutcome::Saved;
}

} // namespace kolbrix::inventory
