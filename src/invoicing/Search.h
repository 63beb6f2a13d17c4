#pragma once

#include "core/Language.h"
#include "core/Messages.h"
#include "invoicing/Numbering.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::invoicing
{

// The rows a search entry looks through.
enum class SearchRows {
    Accounts,       // the register's accounts, as its filter mode "Original" shows them
    Documents,      // the documents of one kind of all accounts
    PhoneBook,      // the contacts of `Telefon`
    GivenDocuments, // the documents the invoice window lists
};

// One entry of a search list: its caption, the field it searches and where.
struct SearchEntry {
    MessageText caption;
    QString field;
    SearchRows rows = SearchRows::Accounts;
    DocumentKind kind = DocumentKind::SalesInvoice; // for SearchRows::Documents
};

// The register list ("Vælg det der skal søges efter"), the phone-book list and the invoice
// window's list, in the order the dialog shows them.
const std::vector<SearchEntry>& registerSearchEntries();
const std::vector<SearchEntry>& phoneBookSearchEntries();
const std::vector<SearchEntry>& documentListSearchEntries();
QStringList entryTexts(const std::vector<SearchEntry>& entries, Language lang);
// The search of one register field with no list (the buttons beside the register fields).
SearchEntry fieldSearchEntry(const QString& field);
// The pick dialog of the invoice copy: the numbers of all sales invoices.
SearchEntry invoiceCopyEntry();

// The filter mode of the shared register cursor that shows the documents of a kind of all
// accounts ("VisKunTilbud", "VisKunOrdrer", "VisKunFakturaer", ...), and its condition.
QString documentFilterMode(DocumentKind kind);
QString documentRowsCondition(DocumentKind kind);

// A row found.
struct SearchHit {
    qint64 id = 0;
    qint64 parentId = 0; // the account of a document
    QString value;       // as the drop-down shows it
    bool operator==(const SearchHit&) const = default;
};

// Whether the text begins with the prefix in Danish order without regard to case.
bool startsWithDanish(const QString& text, const QString& prefix);

// The values of an entry's field over the rows it searches, and the rows found by what is
// typed. Text sorts in Danish order without regard to case, dates by date; ties by ID.
// Empty values are not listed. Values are bound, never written into the statements.
class Search
{
public:
    Search(store::Connection& conn, SearchEntry entry, Language lang = Language::DK);

    const SearchEntry& entry() const { return entry_; }
    // The documents of SearchRows::GivenDocuments.
    void setDocuments(std::vector<qint64> ids) { given_ = std::move(ids); }

    // The field's values in order, at most `limit` of them.
    std::vector<SearchHit> values(int limit) const;
    // What the drop-down shows for the typed text: the values that begin with it, in order,
    // then the rows that hold it further inside (from three characters on), in order; at
    // most `limit` rows in all. An empty text lists the values.
    std::vector<SearchHit> find(const QString& typed, int limit) const;
    // The row the drop-down moves to while typing: the first value that begins with it.
    std::optional<SearchHit> firstStartingWith(const QString& typed) const;

private:
    std::vector<SearchHit> registerPrefix(const QString& typed, int limit) const;
    std::vector<SearchHit> registerInside(const QString& typed, int limit,
                                          const std::vector<SearchHit>& skip) const;
    // Every row of the entry with a value, in order: for the small sets (phone book, the
    // invoice window's list) and where the register has no substring index.
    std::vector<SearchHit> allRows() const;
    QString rowsCondition() const;
    QString shown(const QVariant& stored) const;
    bool isDate() const;
    bool lessThan(const SearchHit& a, const SearchHit& b) const;

    store::Connection& conn_;
    SearchEntry entry_;
    Language lang_;
    std::vector<qint64> given_;
    QString indexKey_;  // the field's column in the substring index, when there is one
    QString indexHint_; // the register index that sorts the field
};

} // namespace kolbrix::invoicing
