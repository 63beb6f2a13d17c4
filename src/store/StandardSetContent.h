#pragma once

namespace kolbrix::store
{

class Connection;

// Fills a freshly created set database (every table present, empty) with the rows of the
// standard set: chart of accounts with its ledger header rows, posting accounts, VAT rates,
// register rows, print designs, language rows, appointment slots and the one-row tables.
// The counters are not written here.
void seedStandardSetRows(Connection& conn);

// Account numbers of the standard chart that settings files of the set point at.
inline constexpr int kStandardDebtorAccount = 5600;
inline constexpr int kStandardCreditorAccount = 6800;

} // namespace kolbrix::store
