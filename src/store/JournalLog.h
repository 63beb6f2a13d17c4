#pragma once

namespace kolbrix::store
{
class Connection;

// The log of direct edits of the posting journal: one row per changed or deleted journal
// row, with the time and the row as it was before and after (each as a JSON object of its
// columns; no row after a deletion). The journal itself keeps no history, so this is the
// only way back from a slip in the raw grid.
namespace journallog
{

inline constexpr const char* kTable = "BogtabLog";
inline constexpr const char* kChanged = "Rettet";
inline constexpr const char* kDeleted = "Slettet";

// Makes the log table in a set that does not have it yet (every set made before it).
void ensure(Connection& conn);

} // namespace journallog
} // namespace kolbrix::store
