#pragma once

#include <QString>
#include <QStringView>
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

// The counter table and its safety copy share one layout.
inline constexpr const char* kCounterTable = "FlagTab";
inline constexpr const char* kCounterCopyTable = "FlagTabbk";

} // namespace kolbrix::store
