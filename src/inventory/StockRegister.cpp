/*
 * Carries out the stock window's commands on the Varelager table and the settings that go with it:
 * deleting one item or all of them, the bulk price, markup and unit updates, and the flags and
 * pick lists the window reads. The bulk updates share one walk, changeRows, which reads each row
 * again inside a transaction, applies a change function to the loaded item and writes back only
 * the price and unit columns, counting the rows still found. Commands that change data ask through
 * the Prompter first, report failures through it, and return nothing when nothing was done.
 */
#include "inventory/StockRegister.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "inventory/StockCaptions.h"
#include "inventory/StockPrices.h"
#include "invoicing/Document.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"
#include "vat/VatRates.h"

#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <stdexcept>

namespace kolbrix::inventory
{

using store::Connection;
using store::Sql;
using store::Transaction;

namespace
{

// The 100 of the percentage formulas, kept as an Amount so that purchaseTimes uses it both in the
// factor and as the divisor without leaving Amount arithmetic.
const Amount kHundred(100, 0);

// An empty optional becomes a null QVariant, so a cleared field is stored as NULL rather than 0;
// filled amounts are bound as doubles.
QVariant stored(const std::optional<Amount>& a)
{
    return a ? QVariant(a->toDouble()) : QVariant();
}

// Writes the fields a bulk update may change; false when the row has gone.
bool updatePrices(Connection& conn, const StockItem& item)
{
    // Only these six columns are written, so a change function passed to changeRows takes effect
    // only through purchase price, markup, net price, price incl. VAT, change and unit; the other
    // fields of the reloaded item are not written.
    Sql q(conn, QStringLiteral("UPDATE Varelager SET Nr1 = :nr1, Nr2 = :nr2, StkPris = :net, "
                               "Nr3 = :nr3, Nr5 = :nr5, A2 = :unit WHERE ID = :id"));
    q.bind(QStringLiteral(":nr1"), stored(item.purchasePrice))
        .bind(QStringLiteral(":nr2"), stored(item.markup))
        .bind(QStringLiteral(":net"), stored(item.netPrice))
        .bind(QStringLiteral(":nr3"), stored(item.priceInclVat))
        .bind(QStringLiteral(":nr5"), stored(item.purchaseChange))
        .bind(QStringLiteral(":unit"), item.unit)
        .bind(QStringLiteral(":id"), item.id)
        .exec();
    // Exactly one affected row means the ID still names a row; a row deleted between loading and
    // writing gives false, and changeRows then leaves it out of the count without treating it as
    // an error.
    return q.rowsAffected() == 1;
}

// All IDs in ascending order, for walks that must cover every row instead of the marked ones.
std::vector<qint64> allIds(Connection& conn)
{
    Sql q(conn, QStringLiteral("SELECT ID FROM Varelager ORDER BY ID"));
    q.exec();
    std::vector<qint64> ids;
    while (q.next())
        ids.push_back(q.value(0).toLongLong());
    return ids;
}

// The walk of a bulk update: each row read again and changed inside one transaction.
std::optional<int> changeRows(Connection& conn, const std::vector<qint64>& ids,
                              const std::function<void(StockItem&)>& change, Prompter& prompter,
                              Language lang, bool everyRow = false)
{
    // Counts only the rows whose write found them.
    int changed = 0;
    try {
        Transaction tx(conn);
        // With everyRow the IDs are read inside the transaction and the given ids are ignored, so
        // the walk covers the rows as they stand at that moment.
        const std::vector<qint64> walk = everyRow ? allIds(conn) : ids;
        for (qint64 id : walk) {
            // Each row is loaded again here, so the change works on the stored values and not on a
            // copy the window holds.
            std::optional<StockItem> item = loadItem(conn, id);
            if (!item)
                continue; // deleted meanwhile
            change(*item);
            if (updatePrices(conn, *item))
                ++changed;
        }
        // Reached only when every row was handled; an exception below leaves the scope before this
        // commit.
        tx.commit();
    } catch (const std::overflow_error&) {
        prompter.information(QString(), tr(msg::StockSaveFailed, lang));
        return std::nullopt;
    } catch (const std::out_of_range&) {
        prompter.information(QString(), tr(msg::StockSaveFailed, lang));
        return std::nullopt;
    }
    return changed;
}

// Example: purchase price 80.00 and percent 12.5 give 80.00 × 112.5 / 100 = 90.00, rounded to
// whole cents. An empty purchase price stays empty, but derivePrices still runs, so the derived
// prices are refreshed from the other fields either way.
void purchaseTimes(StockItem& item, Amount percent, Amount salesVat)
{
    if (item.purchasePrice)
        item.purchasePrice =
            item.purchasePrice->mulDiv(kHundred + percent, kHundred).roundedToCents();
    derivePrices(item, salesVat);
}

} // namespace

bool isBlank(const StockItem& item)
{
    // Number and description count as empty when they hold only whitespace; purchase price, markup
    // and the remaining fields are not looked at.
    return item.number.trimmed().isEmpty() && item.description.trimmed().isEmpty() &&
           !item.netPrice && !item.priceInclVat && !item.inStock && !item.lowThreshold;
}

bool deleteItem(Connection& conn, const std::optional<StockItem>& item, Prompter& prompter,
                Language lang)
{
    // One message serves both an item that cannot be deleted and a delete that found no row, so
    // the user gets the same answer whenever there is nothing to delete.
    auto nothing = [&] { prompter.information(QString(), tr(msg::StockNothingToDelete, lang)); };
    // An ID of 0 names no stored row, so there is nothing in the table to delete.
    if (!item || item->id == 0 || isBlank(*item)) {
        nothing();
        return false;
    }
    if (prompter.ask(QString(), tr(msg::StockDeleteQuestion, lang), MessageIcon::Warning,
                     Buttons::YesNo) != Answer::Yes)
        return false;
    bool deleted = false;
    try {
        Transaction tx(conn);
        Sql q(conn, QStringLiteral("DELETE FROM Varelager WHERE ID = :id"));
        q.bind(QStringLiteral(":id"), item->id).exec();
        // The commit happens only when exactly one row went; otherwise the transaction is left
        // without a commit.
        deleted = q.rowsAffected() == 1;
        if (deleted)
            tx.commit();
    } catch (const store::StoreError&) {
        deleted = false;
    }
    if (!deleted)
        nothing();
    return deleted;
}

namespace
{

// The documents not posted yet whose lines name an item of the stock, as the refusal names
// them; read inside the deleting transaction.
QStringList documentsUsingItems(Connection& conn, Language lang)
{
    // Item numbers are collected trimmed and non-empty, so an empty memo line can never match.
    QSet<QString> items;
    Sql it(conn, QStringLiteral("SELECT Varenummer FROM Varelager"));
    it.exec();
    while (it.next())
        if (const QString n = it.value(0).toString().trimmed(); !n.isEmpty())
            items.insert(n);
    QStringList found;
    // Without any item number no document can use one, so the document query is skipped.
    if (items.isEmpty())
        return found;
    // Candidates are only rows other than ID 1 with FakturaKopi = 1, not posted (a NULL Bogfoert
    // counts as not posted), and with a non-empty item memo.
    Sql q(conn,
          QStringLiteral("SELECT NytTilbud, B2, B3, B4, B5, N3, \"Kontonummer-A\", "
                         "Varememokontonummer FROM Kartotek WHERE ID <> 1 AND FakturaKopi = 1 "
                         "AND COALESCE(Bogfoert, 0) = 0 AND "
                         "COALESCE(Varememokontonummer, '') <> '' ORDER BY ID"));
    q.exec();
    // A NULL flag column counts as off, as does 0.
    const auto flag = [&q](int i) { return !q.value(i).isNull() && q.value(i).toInt() != 0; };
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n|\\r"));
    while (q.next()) {
        bool uses = false;
        // The memo holds item numbers one per line; any of the three line-break styles splits it,
        // and a line counts when, trimmed, it equals a stock number.
        for (const QString& v : q.value(7).toString().split(lineBreak))
            uses = uses || items.contains(v.trimmed());
        if (!uses)
            continue;
        using invoicing::DocumentKind;
        // The five flag columns decide the kind; a kind not matched below is named as an invoice.
        const DocumentKind kind =
            invoicing::kindOfFlags(flag(0), flag(1), flag(2), flag(3), flag(4));
        const MessageText& text = kind == DocumentKind::Offer             ? caption::LagerDokTilbud
                                  : kind == DocumentKind::Order           ? caption::LagerDokOrdre
                                  : kind == DocumentKind::CreditNote      ? caption::LagerDokKredit
                                  : kind == DocumentKind::PurchaseInvoice ? caption::LagerDokKoeb
                                  : kind == DocumentKind::PurchaseCreditNote
                                      ? caption::LagerDokKoebKredit
                                      : caption::LagerDokFaktura;
        // The caption gets the document number from N3, written as a whole number and empty when
        // NULL, and the trimmed account number.
        found << tr(text, lang)
                     .arg(q.value(5).isNull() ? QString()
                                              : QString::number(q.value(5).toLongLong()),
                          q.value(6).toString().trimmed());
    }
    return found;
}

} // namespace

std::optional<int> deleteAllItems(Connection& conn, Prompter& prompter, Language lang)
{
    // Declining either question returns before any database access.
    if (!prompter.yesNo(QString(), tr(caption::LagerSletHeleSpm1, lang)))
        return std::nullopt;
    if (prompter.ask(QString(), tr(caption::LagerSletHeleSpm2, lang), MessageIcon::Warning,
                     Buttons::YesNo) != Answer::Yes)
        return std::nullopt;
    QStringList using_;
    int rows = 0;
    {
        // The check and the delete run in the same transaction; when documents use items, nothing
        // is deleted and the transaction is left without a commit.
        Transaction tx(conn);
        using_ = documentsUsingItems(conn, lang);
        if (using_.isEmpty()) {
            Sql del(conn, QStringLiteral("DELETE FROM Varelager"));
            del.exec();
            rows = del.rowsAffected();
            tx.commit();
        }
    }
    if (!using_.isEmpty()) {
        // At most ten documents are named; example: 12 found show the first 10 followed by a line
        // "...".
        QStringList shown = using_.mid(0, 10);
        if (using_.size() > 10)
            shown << QStringLiteral("...");
        prompter.warning(QString(), tr(caption::LagerSletHeleBrugt, lang).arg(shown.join(u'\n')));
        return std::nullopt;
    }
    prompter.information(QString(), tr(caption::LagerSletHeleFaerdig, lang).arg(rows));
    return rows;
}

std::optional<int> adjustPurchasePrices(Connection& conn, const std::vector<qint64>& ids,
                                        Amount percent, Amount salesVat, Prompter& prompter,
                                        Language lang)
{
    // The question comes before any walk, so No changes nothing.
    if (!prompter.yesNo(QString(), tr(msg::StockBulkPriceQuestion, lang)))
        return std::nullopt;
    return changeRows(
        conn, ids, [&](StockItem& item) { purchaseTimes(item, percent, salesVat); }, prompter,
        lang);
}

std::optional<int> setMarkup(Connection& conn, const std::vector<qint64>& ids, Amount markup,
                             Amount salesVat, Prompter& prompter, Language lang)
{
    if (!prompter.yesNo(QString(), tr(msg::StockBulkMarkupQuestion, lang)))
        return std::nullopt;
    // An outer transaction spans both walks and is committed only after the second walk succeeded;
    // when either walk fails, this function returns before its commit.
    Transaction tx(conn);
    // The first walk sets the markup on the marked rows only; its count is what the function
    // returns.
    const std::optional<int> changed = changeRows(
        conn, ids, [&](StockItem& item) { item.markup = markup; }, prompter, lang);
    if (!changed)
        return std::nullopt;
    // The second walk covers every row with Amount() as the percent, so purchase prices are only
    // rounded to whole cents and the derived prices recomputed with the new markups.
    if (!changeRows(
            conn, {}, [&](StockItem& item) { purchaseTimes(item, Amount(), salesVat); }, prompter,
            lang, true))
        return std::nullopt;
    tx.commit();
    return changed;
}

std::optional<int> setUnit(Connection& conn, const std::vector<qint64>& ids, const QString& unit,
                           Prompter& prompter, Language lang)
{
    if (!prompter.yesNo(QString(), tr(msg::StockBulkUnitQuestion, lang)))
        return std::nullopt;
    // Checked before any walk, so a unit longer than kTextWidth changes no row.
    if (unit.size() > kTextWidth) {
        prompter.information(QString(), tr(msg::StockSaveFailed, lang));
        return std::nullopt;
    }
    return changeRows(
        conn, ids, [&](StockItem& item) { item.unit = unit; }, prompter, lang);
}

std::optional<int> refreshDerivedPrices(Connection& conn, Amount salesVat, Prompter& prompter,
                                        Language lang)
{
    if (!prompter.yesNo(QString(), tr(msg::StockBulkPriceQuestion, lang)))
        return std::nullopt;
    // Every row, not just the marked ones; Amount() as the percent leaves purchase prices as they
    // are, apart from rounding to whole cents.
    return changeRows(
        conn, {}, [&](StockItem& item) { purchaseTimes(item, Amount(), salesVat); }, prompter, lang,
        true);
}

Amount standardSalesVat(Connection& conn)
{
    const std::optional<vat::GeneralRates> rates = vat::readRates(conn);
    // A missing rate set and a set without a sales rate both give Amount().
    return rates && rates->sales ? *rates->sales : Amount();
}

bool storeDefaultMarkup(const store::Paths& paths, const QString& markupText, Prompter& prompter,
                        Language lang)
{
    // No still writes the file, with an empty line; the result reports only whether the write
    // succeeded, not the answer.
    const bool yes = prompter.yesNo(QString(), tr(msg::StockDefaultMarkupQuestion, lang));
    return store::settings::writeLine(paths.accFontFile(QStringLiteral("avance.inf")),
                                      yes ? markupText.trimmed() : QString());
}

bool automaticStockControl(Connection& conn)
{
    // Only the first row by rowid decides; with no row at all the value reads as false.
    return Sql(conn, QStringLiteral("SELECT B1 FROM FlagVarer ORDER BY rowid LIMIT 1"))
        .scalar()
        .toBool();
}

void setAutomaticStockControl(Connection& conn, bool on)
{
    Transaction tx(conn);
    Sql q(conn, QStringLiteral("UPDATE FlagVarer SET B1 = :on"));
    q.bind(QStringLiteral(":on"), on).exec();
    // No row updated means the table is empty, so a single row carrying the flag is added.
    if (q.rowsAffected() == 0)
        Sql(conn, QStringLiteral("INSERT INTO FlagVarer (B1) VALUES (:on)"))
            .bind(QStringLiteral(":on"), on)
            .exec();
    tx.commit();
}

StockOrder stockOrder(Connection& conn)
{
    // L5 true means sorting by description, false or missing means by number.
    return Sql(conn, QStringLiteral("SELECT L5 FROM Langui ORDER BY Id LIMIT 1")).scalar().toBool()
               ? StockOrder::ByDescription
               : StockOrder::ByNumber;
}

void setStockOrder(Connection& conn, StockOrder order)
{
    Transaction tx(conn);
    // No WHERE clause: every layout row gets the value.
    Sql(conn, QStringLiteral("UPDATE Langui SET L5 = :on"))
        .bind(QStringLiteral(":on"), order == StockOrder::ByDescription)
        .exec();
    tx.commit();
}

std::vector<AccountChoice> accountChoices(Connection& conn)
{
    // Numbers are floats in both tables; whole ones are shown without decimals.
    Sql q(conn,
          QStringLiteral("SELECT KontonummerN AS nr, Kontonavn FROM Kartotek "
                         "WHERE Original = 1 AND KontonummerN IS NOT NULL "
                         "AND KontonummerN NOT IN (80000, 1000000) "
                         "UNION SELECT Kontonummer AS nr, Kontonavn FROM Finans "
                         "WHERE Kontonummer IS NOT NULL AND trim(coalesce(Kontonavn, '')) <> '' "
                         "AND coalesce(Type, '') <> 'TopOskr' ORDER BY nr"));
    q.exec();
    std::vector<AccountChoice> choices;
    while (q.next()) {
        const double n = q.value(0).toDouble();
        // Whole numbers lose their decimals: 4010.0 gives "4010", while 4010.5 stays "4010.5".
        const QString number = n == qint64(n) ? QString::number(qint64(n)) : QString::number(n);
        choices.push_back({number, q.value(1).toString()});
    }
    return choices;
}

QStringList supplierNames(Connection& conn)
{
    // The status is bound as a parameter; the ORDER BY text comes from the connection's Danish
    // ordering of Kontonavn.
    Sql q(conn, QStringLiteral("SELECT DISTINCT Kontonavn FROM Kartotek WHERE Original = 1 AND "
                               "KundeLevStatus = :status AND trim(coalesce(Kontonavn, '')) <> '' "
                               "ORDER BY ") +
                    conn.danishOrder(QStringLiteral("Kontonavn")));
    q.bind(QStringLiteral(":status"), QStringLiteral("Leverandør")).exec();
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

} // namespace kolbrix::inventory
