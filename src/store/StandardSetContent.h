#pragma once

#include <QString>
#include <map>

namespace kolbrix::store
{

class Connection;

// Fills a freshly created set database (every table present, empty) with the rows of the
// standard set: chart of accounts with its ledger header rows, posting accounts, VAT rates,
// register rows, print designs, language rows, appointment slots and the one-row tables.
// The counters are not written here.
void seedStandardSetRows(Connection& conn);

// The positions a new set gives print design 1-8: the columns of `udskrift` that place the
// blocks of the page ("A1", "T16", ...), in the units of the page image (A4 at 96 units per
// inch). Empty for another number.
std::map<QString, int> standardDesignPositions(int design);

// Account numbers of the standard chart that settings files of the set point at.
inline constexpr int kStandardDebtorAccount = 5600;
inline constexpr int kStandardCreditorAccount = 6800;

} // namespace kolbrix::store
