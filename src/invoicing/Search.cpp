/*
 * Holds the search lists shown in the search dialogs and the Search class that finds rows whose
 * field begins with or contains what is typed. Each SearchEntry names a field and the rows to
 * search, and Search turns it into statements on Kartotek or Telefon. For register rows (Accounts,
 * Documents), find first walks a sorting index for prefix matches. It then uses the substring
 * index, or loads every row through allRows when there is no such index. Phone-book and
 * given-document searches always load every row through allRows and filter in memory. For
 * GivenDocuments, setDocuments must be called before find.
 */
#include "invoicing/Search.h"

#include "core/DateText.h"
#include "invoicing/SearchCaptions.h"
#include "register/RegisterCursor.h"
#include "store/Collation.h"
#include "store/Connection.h"
#include "store/Schema.h"
#include "store/SearchIndex.h"

#include <QDate>
#include <QSet>
#include <algorithm>

namespace kolbrix::invoicing
{

using store::Connection;
using store::Sql;

namespace
{

// isDate compares the entry's field with this name. Its values are stored as ISO text, so sorting
// the raw text also sorts them by date, and shown formats them for display.
const QString kDateField = QStringLiteral("Dato for kasserapport");
const QString kNumberField = QStringLiteral("Fakturanr-A");
const QString kDeliveryField = QStringLiteral("A5");

// The invoice window's documents are read in chunks of this many IDs, each a bound value.
constexpr int kIdChunk = 500;

// The kind keeps its default, which Accounts rows never read.
SearchEntry accounts(const MessageText& caption, const char* field)
{
    return {caption, QString::fromUtf8(field), SearchRows::Accounts};
}
SearchEntry documents(const MessageText& caption, const QString& field, DocumentKind kind)
{
    return {caption, field, SearchRows::Documents, kind};
}

// The register index that sorts a field in Danish order, by its name in the database.
QString sortingIndex(Connection& conn, const QString& field)
{
    // Looks in the Kartotek definition for a single-column, case-insensitive index on this field.
    // Only the first such index is tried.
    const store::TableDef* def = store::findSetTable(u"Kartotek");
    for (const store::IndexDef& ix : def->indexes) {
        if (!ix.caseInsensitive || ix.columns.size() != 1 ||
            field != QLatin1String(ix.columns.front()))
            continue;
        // Only an engine that takes the hint needs the index to be there (an older set may
        // lack it).
        const QString hint = conn.indexHint(QStringLiteral("Kartotek"), QString::fromUtf8(ix.name));
        // An empty hint means the engine ignores hints, so no hint text goes into the prefix
        // query.
        if (hint.isEmpty())
            return {};
        // The name the index has in sqlite_master: "Kartotek_" followed by the index's own name.
        // The hint is returned only when that index exists; otherwise the loop goes on.
        const QString name = QStringLiteral("Kartotek_") + QString::fromUtf8(ix.name);
        if (Sql(conn, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND "
                                     "name = :name"))
                .bind(QStringLiteral(":name"), name)
                .scalar()
                .isValid())
            return hint;
    }
    // With no usable index, registerPrefix runs its query without a hint.
    return {};
}

} // namespace

// Built once, on the first call. The three document entries share kNumberField, and three more
// share kDeliveryField; only their kind tells them apart.
const std::vector<SearchEntry>& registerSearchEntries()
{
    using namespace caption;
    static const std::vector<SearchEntry> list{
        documents(SoegTilbudsnr, kNumberField, DocumentKind::Offer),
        documents(SoegOrdrenr, kNumberField, DocumentKind::Order),
        documents(SoegFakturanr, kNumberField, DocumentKind::SalesInvoice),
        accounts(SoegKontonavn, "Kontonavn"),
        accounts(SoegKontonummer, "Kontonummer-A"),
        accounts(SoegFirmanavn, "Firmanavn"),
        accounts(SoegFriTekst2, "Fornavn"),
        accounts(SoegFriTekst4, "Efternavn"),
        accounts(SoegTlfFirma, "Tlf. firma"),
        accounts(SoegTlfMobil, "Tlf.mobil"),
        accounts(SoegAdresse, "Adressehoved"),
        accounts(SoegLevKartotek, "A5"),
        documents(SoegLevTilbud, kDeliveryField, DocumentKind::Offer),
        documents(SoegLevOrdrer, kDeliveryField, DocumentKind::Order),
        documents(SoegLevFakturaer, kDeliveryField, DocumentKind::SalesInvoice),
    };
    return list;
}

const std::vector<SearchEntry>& phoneBookSearchEntries()
{
    using namespace caption;
    static const std::vector<SearchEntry> list{
        {SoegFornavn, QStringLiteral("Fornavn"), SearchRows::PhoneBook},
        {SoegEfternavn, QStringLiteral("Efternavn"), SearchRows::PhoneBook},
        {SoegTlfPrivat, QStringLiteral("Tlf-privat"), SearchRows::PhoneBook},
        {SoegTlfMobil, QStringLiteral("Tlf-mobil"), SearchRows::PhoneBook},
    };
    return list;
}

const std::vector<SearchEntry>& documentListSearchEntries()
{
    using namespace caption;
    static const std::vector<SearchEntry> list{
        {SoegDato, kDateField, SearchRows::GivenDocuments},
        {SoegDokumentnr, kNumberField, SearchRows::GivenDocuments},
        {SoegLeveringsadresse, kDeliveryField, SearchRows::GivenDocuments},
    };
    return list;
}

// Gives one caption per entry in the same order, so a position in the dialog's list is also a
// position in the entries vector.
QStringList entryTexts(const std::vector<SearchEntry>& entries, Language lang)
{
    QStringList texts;
    for (const SearchEntry& e : entries)
        texts << tr(e.caption, lang);
    return texts;
}

// The caption is empty because these searches show no list.
SearchEntry fieldSearchEntry(const QString& field)
{
    return {MessageText{Choice::TwoWay, "", ""}, field, SearchRows::Accounts};
}

SearchEntry invoiceCopyEntry()
{
    return documents(caption::SoegFakturanr, kNumberField, DocumentKind::SalesInvoice);
}

// SalesInvoice, and any value the switch does not name, gets "VisKunFakturaer".
QString documentFilterMode(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Offer:
        return QStringLiteral("VisKunTilbud");
    case DocumentKind::Order:
        return QStringLiteral("VisKunOrdrer");
    case DocumentKind::CreditNote:
        return QStringLiteral("VisKunKreditnotaer");
    case DocumentKind::PurchaseInvoice:
        return QStringLiteral("VisKunKoebsfakturaer");
    case DocumentKind::PurchaseCreditNote:
        return QStringLiteral("VisKunKoebskreditnotaer");
    case DocumentKind::SalesInvoice:
        break;
    }
    return QStringLiteral("VisKunFakturaer");
}

QString documentRowsCondition(DocumentKind kind)
{
    // The parentheses keep an OR inside the kind condition within the FakturaKopi test. For
    // example, "A OR B" becomes "FakturaKopi = 1 AND (A OR B)".
    return QStringLiteral("FakturaKopi = 1 AND (") + kindCondition(kind) + u')';
}

bool startsWithDanish(const QString& text, const QString& prefix)
{
    // Only the first prefix.size() characters of the text are compared. A prefix longer than the
    // text fails at once, and an empty prefix matches every text.
    return prefix.size() <= text.size() &&
           store::compareDanish(QStringView(text).left(prefix.size()), prefix) == 0;
}

Search::Search(store::Connection& conn, SearchEntry entry, Language lang)
    : conn_(conn), entry_(std::move(entry)), lang_(lang)
{
    // Only register rows use indexes. Phone-book and given-document searches read every row.
    if (entry_.rows == SearchRows::Accounts || entry_.rows == SearchRows::Documents) {
        // When the connection is not searchable, indexKey_ stays empty and find falls back to
        // allRows.
        if (store::searchindex::searchable(conn_))
            indexKey_ = store::searchindex::keyOf(entry_.field);
        indexHint_ = sortingIndex(conn_, entry_.field);
    }
}

bool Search::isDate() const
{
    return entry_.field == kDateField;
}

QString Search::shown(const QVariant& stored) const
{
    // A null value becomes empty text, and allRows then drops that row.
    if (stored.isNull())
        return {};
    if (isDate())
        return formatDate(QDate::fromString(stored.toString(), Qt::ISODate), lang_);
    return stored.toString();
}

QString Search::rowsCondition() const
{
    switch (entry_.rows) {
    case SearchRows::Accounts:
        // Both register row sets leave out the row with ID 1.
        return QStringLiteral("ID <> 1 AND ") + reg::accountRowsCondition();
    case SearchRows::Documents:
        return QStringLiteral("ID <> 1 AND ") + documentRowsCondition(entry_.kind);
    case SearchRows::PhoneBook:
    case SearchRows::GivenDocuments:
        break;
    }
    // PhoneBook and GivenDocuments never reach registerPrefix or the Accounts/Documents query, so
    // this condition matches all rows.
    return QStringLiteral("1 = 1");
}

std::vector<SearchHit> Search::allRows() const
{
    // The raw stored text is the sort key, because hit.value may be a formatted date.
    struct Row {
        QString key;
        SearchHit hit;
    };
    std::vector<Row> rows;
    const QString field = Connection::quote(entry_.field);
    // The column layout is ID, then ParentID when withParent is set, then the field. Without a
    // parent column, parentId is 0.
    auto read = [&](Sql& q, bool withParent) {
        q.exec();
        while (q.next()) {
            const QVariant stored = q.value(withParent ? 2 : 1);
            Row r{
                stored.toString(),
                {q.value(0).toLongLong(), withParent ? q.value(1).toLongLong() : 0, shown(stored)}};
            if (!r.hit.value.isEmpty())
                rows.push_back(std::move(r));
        }
    };
    switch (entry_.rows) {
    case SearchRows::PhoneBook: {
        Sql q(conn_, QStringLiteral("SELECT Id, %1 FROM Telefon").arg(field));
        read(q, false);
        break;
    }
    case SearchRows::GivenDocuments:
        // The IDs are read in chunks. For example, 1200 IDs give three queries with 500, 500 and
        // 200 placeholders, each chunk numbered again from :i0.
        for (size_t from = 0; from < given_.size(); from += kIdChunk) {
            const size_t to = std::min(given_.size(), from + kIdChunk);
            QStringList names;
            for (size_t i = from; i < to; ++i)
                names << QStringLiteral(":i%1").arg(i - from);
            Sql q(conn_, QStringLiteral("SELECT ID, ParentID, %1 FROM Kartotek WHERE ID <> 1 AND "
                                        "FakturaKopi = 1 AND ID IN (%2)")
                             .arg(field, names.join(QStringLiteral(", "))));
            // Each ID is bound to its placeholder at position i - from, matching the names built
            // above.
            for (size_t i = from; i < to; ++i)
                q.bind(names[qsizetype(i - from)], given_[i]);
            read(q, true);
        }
        break;
    case SearchRows::Accounts:
    case SearchRows::Documents: {
        Sql q(conn_, QStringLiteral("SELECT ID, ParentID, %1 FROM Kartotek WHERE %2")
                         .arg(field, rowsCondition()));
        read(q, true);
        break;
    }
    }
    // Sorting happens after all chunks are read, so the order does not depend on chunking. Ties
    // are broken by ID, so equal values keep a fixed order across calls.
    const bool byDate = isDate();
    std::sort(rows.begin(), rows.end(), [byDate](const Row& a, const Row& b) {
        const int c = byDate ? a.key.compare(b.key) : store::compareDanish(a.key, b.key);
        return c != 0 ? c < 0 : a.hit.id < b.hit.id;
    });
    std::vector<SearchHit> hits;
    hits.reserve(rows.size());
    for (Row& r : rows)
        hits.push_back(std::move(r.hit));
    return hits;
}

// Relies on the Danish order placing every value that begins with the text in one run, starting at
// the text. For example, typing "han" reads "Hansen" and "Hanne", and "Hart" ends the walk.
std::vector<SearchHit> Search::registerPrefix(const QString& typed, int limit) const
{
    // The index walks the values from the typed text on; the first value that does not
    // begin with it ends the walk. Without a text it starts past the empty values.
    Sql q(conn_,
          QStringLiteral("SELECT ID, ParentID, %1 FROM Kartotek%2 WHERE %3 %4 AND %5 "
                         "ORDER BY %3, ID")
              .arg(Connection::quote(entry_.field), indexHint_, conn_.danishOrder(entry_.field),
                   typed.isEmpty() ? QStringLiteral("> ''") : QStringLiteral(">= :typed"),
                   rowsCondition()));
    // With empty text the condition is "> ''", so no value is bound, and startsWithDanish accepts
    // every row until the limit is reached.
    if (!typed.isEmpty())
        q.bind(QStringLiteral(":typed"), typed);
    q.exec();
    std::vector<SearchHit> hits;
    while (int(hits.size()) < limit && q.next()) {
        QString value = q.value(2).toString();
        if (!startsWithDanish(value, typed))
            break;
        // This guard keeps empty values off the list even though the "> ''" condition usually
        // excludes them.
        if (!value.isEmpty())
            hits.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), std::move(value)});
    }
    return hits;
}

std::vector<SearchHit> Search::registerInside(const QString& typed, int limit,
                                              const std::vector<SearchHit>& skip) const
{
    // The prefix hits are gathered so the inside search does not list them again.
    QSet<qint64> known;
    for (const SearchHit& h : skip)
        known.insert(h.id);
    Sql q(conn_, QStringLiteral("SELECT ID, ParentID, %1 FROM Kartotek WHERE %2 AND %3 ORDER BY "
                                "%4, ID LIMIT :limit")
                     .arg(Connection::quote(entry_.field),
                          store::searchindex::insideCondition(conn_, entry_.field), rowsCondition(),
                          conn_.danishOrder(entry_.field)));
    // At most skip.size() rows can be dropped as known, so fetching limit plus that many still
    // leaves limit new rows. For example, a limit of 3 with 2 known gives LIMIT 5.
    q.bind(QStringLiteral(":fragment"),
           store::searchindex::fragmentValue(conn_, entry_.field, typed))
        .bind(QStringLiteral(":limit"), limit + int(skip.size()))
        .exec();
    std::vector<SearchHit> hits;
    while (int(hits.size()) < limit && q.next()) {
        const qint64 id = q.value(0).toLongLong();
        if (!known.contains(id))
            hits.push_back({id, q.value(1).toLongLong(), q.value(2).toString()});
    }
    return hits;
}

std::vector<SearchHit> Search::values(int limit) const
{
    return find(QString(), limit);
}

std::vector<SearchHit> Search::find(const QString& typed, int limit) const
{
    // A zero or negative limit returns nothing and runs no query.
    if (limit <= 0)
        return {};
    // Text inside a value is searched only from kMinimumFragment characters on. Shorter text
    // matches only at the start.
    const bool inside = typed.size() >= store::searchindex::kMinimumFragment;
    // Keeps rows that hold the text but do not begin with it, so prefix hits are never added
    // twice. This test uses Qt's case-insensitive contains, not the Danish order.
    const auto holds = [&typed](const SearchHit& h) {
        return !startsWithDanish(h.value, typed) && h.value.contains(typed, Qt::CaseInsensitive);
    };
    std::vector<SearchHit> hits;
    if (entry_.rows == SearchRows::Accounts || entry_.rows == SearchRows::Documents) {
        hits = registerPrefix(typed, limit);
        // Short text, or a list already full of prefix hits, ends the search here.
        if (!inside || int(hits.size()) >= limit)
            return hits;
        if (!indexKey_.isEmpty()) {
            std::vector<SearchHit> more = registerInside(typed, limit - int(hits.size()), hits);
            hits.insert(hits.end(), more.begin(), more.end());
            return hits;
        }
        // Without a substring index, every register row is loaded. The inside matches come after
        // the prefix hits, in value order.
        for (const SearchHit& h : allRows())
            if (int(hits.size()) < limit && holds(h))
                hits.push_back(h);
        return hits;
    }
    // The small sets are read once and scanned twice: first for prefix matches, then for matches
    // further inside.
    const std::vector<SearchHit> all = allRows();
    for (const SearchHit& h : all)
        if (int(hits.size()) < limit && startsWithDanish(h.value, typed))
            hits.push_back(h);
    if (inside)
        for (const SearchHit& h : all)
            if (int(hits.size()) < limit && holds(h))
                hits.push_back(h);
    return hits;
}

std::optional<SearchHit> Search::firstStartingWith(const QString& typed) const
{
    // find returns a prefix hit first when there is one. If there is none, its single row may be
    // an inside match, which the second test rejects.
    const std::vector<SearchHit> hits = find(typed, 1);
    if (hits.empty() || !startsWithDanish(hits.front().value, typed))
        return std::nullopt;
    return hits.front();
}

} // namespace kolbrix::invoicing
