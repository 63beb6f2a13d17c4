#pragma once

#include "store/Connection.h"

#include <QString>
#include <QStringList>

namespace kolbrix::store
{

// The steps that bring an older data folder up to the current columns. Each is guarded by
// a marker file in the data folder and runs once.
namespace upgrades
{

inline const QStringList kMarkers = {
    QStringLiteral("rabatnew.inf"),    QStringLiteral("kontonew.inf"),
    QStringLiteral("valuta.inf"),      QStringLiteral("Rabdeb.inf"),
    QStringLiteral("addDiscount.inf"), QStringLiteral("International.inf"),
    QStringLiteral("eumoms.inf")};

enum class Occasion {
    ProgramStart, // every step
    SetSwitch,    // the first four and the EU VAT accounts; "Rabdeb.inf" adds only the
                  // debtor group
};

struct Report {
    QStringList ran;          // markers whose step ran now
    QStringList failed;       // steps that could not finish; their marker stays missing
    bool memoCopyDue = false; // the international step added its columns
};

Report run(Connection& conn, const QString& dataFolder, Occasion occasion);

// Copies the three memo columns with Danish letters into their twins.
void copyInternationalMemos(Connection& conn);

// Adds those of the given upgrade columns that the table lacks, each statement on its own
// (one that fails does not stop the next), and fills the ones added now from their older
// columns. Returns the columns added. For repairing a folder outside the steps.
QStringList addMissingColumns(Connection& conn, const QString& table, const QStringList& columns);
// Every column that an upgrade step adds to the table.
QStringList upgradeColumns(const QString& table);

// Writes every marker: a set made by this program already has every column.
void markCurrent(const QString& dataFolder);

// The register repair: rebuilds "Kontonummer-A" from KontonummerN on every account row.
bool registerRepairDue(const QString& dataFolder);
void runRegisterRepair(Connection& conn, const QString& dataFolder);
inline const QString kRepairMarker = QStringLiteral("repair.inf");

} // namespace upgrades

} // namespace kolbrix::store
