#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace kolbrix::store
{

// Field types of the stored tables; how each is declared is the store's business.
enum class FieldType { Text, Float, Integer, AutoInc, Boolean, Date, Time, Memo, Binary, Money };

struct FieldDef {
    const char* name;
    FieldType type;
    int size;            // width of text, memo and binary fields as the editors allow it
    const char* addedBy; // marker file of the upgrade step that adds the column, or nullptr
};

struct IndexDef {
    const char* name;
    std::vector<const char*> columns;
    bool unique;                 // the table's primary key
    bool caseInsensitive;        // text columns compare in Danish order without regard to case
    const char* where = nullptr; // only the rows meeting this condition (a partial index)
};

struct TableDef {
    const char* name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
    // Made by its own module the first time it is needed, so a set made before the table
    // lacks it without being incomplete.
    bool madeWhenNeeded = false;

    const FieldDef* field(QStringView name) const;
    // Index names are compared without regard to case ("IndeksKontonrAlter" is
    // "Indekskontonralter").
    const IndexDef* index(QStringView name) const;
};

// Every table of an accounting set's database, in a fixed order.
const std::vector<TableDef>& setTables();
// The program-wide settings table in Initialisering.sqlite.
const TableDef& initialisationTable();
// Finds a set table by name without regard to case; nullptr when there is none.
const TableDef* findSetTable(QStringView name);

// The width of a text or memo field of a set table; nothing for a field without one or
// one the table does not have.
std::optional<int> textWidth(QStringView table, QStringView field);
// The one check of a text's length before it is stored: throws StoreError (TextTooLong)
// when the text is longer than its field, rather than cut it without a word.
void checkFits(QStringView table, QStringView field, const QString& text);

// `Div1` of a journal row that opens the year with a balance carried from the year before;
// such rows are no movement of the year (the VAT return leaves them out).
inline constexpr const char* kOpeningMark = "Primo";

// The counter table and its safety copy share one layout.
inline constexpr const char* kCounterTable = "FlagTab";
inline constexpr const char* kCounterCopyTable = "FlagTabbk";

} // namespace kolbrix::store
