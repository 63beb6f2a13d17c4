#pragma once

#include <QString>
#include <vector>

namespace kolbrix::store
{
class Connection;

// The substring index of the register: the searched text fields of `Kartotek` in a trigram
// full-text table, kept in step with the register by triggers inside the database, so that
// every program writing the register keeps it right. An account's own fields are indexed
// for account rows only, the invoice number for document rows only; the delivery address
// for both. SQLite holds it with FTS5 and its trigram tokenizer. On a server the fields are
// searched in the register itself (ILIKE), along trigram indexes where pg_trgm could be made
// in the database; without them the server scans the register.
namespace searchindex
{

inline constexpr const char* kTable = "KartotekSoeg";

struct IndexedField {
    const char* column; // the column of Kartotek
    const char* key;    // its column in the index
};
const std::vector<IndexedField>& indexedFields();
// The index column of a register column; empty when it is not indexed.
QString keyOf(const QString& column);

// The index and its triggers are all there; on a server, the trigram indexes.
bool present(Connection& conn);
// Whether a fragment inside a field can be looked for by the engine (insideCondition):
// with the index on SQLite, always on a server.
bool searchable(Connection& conn);
// Makes the index and fills it from the register, or makes it again when a trigger or the
// table is missing (the register was made anew, or an older program dropped them). Does
// nothing where the engine cannot hold it. One transaction.
void ensure(Connection& conn);

// Removes the index and its triggers (a bulk load into the register then makes it anew with
// ensure(), in one pass). Nothing where the engine cannot hold it.
void drop(Connection& conn);

// The full-text query that finds the fragment anywhere in one index column: a quoted
// phrase, bound as a value. Fragments shorter than three characters find nothing.
QString matchQuery(const QString& key, const QString& fragment);
inline constexpr int kMinimumFragment = 3;

// The condition on Kartotek's rows (unqualified names) that holds the fragment inside the
// indexed column, in the rows of the kind the field is indexed for; the fragment is bound as
// `:fragment` with fragmentValue(). Both in the engine's own form.
QString insideCondition(Connection& conn, const QString& column);
QString fragmentValue(Connection& conn, const QString& column, const QString& fragment);

} // namespace searchindex
} // namespace kolbrix::store
