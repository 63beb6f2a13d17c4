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

// The one-line files of the data folder naming the accounts of the VAT owed on goods and on
// services bought in other EU countries (reverse charge), and their standard accounts.
inline constexpr const char* kGoodsAbroadVatFile = "udlandsmoms.inf";
inline constexpr const char* kServicesAbroadVatFile = "udlandsydelsesmoms.inf";
inline constexpr int kStandardGoodsAbroadVatAccount = 6930;
inline constexpr int kStandardServicesAbroadVatAccount = 6935;

// An account of the standard chart as a new set gets it.
struct StandardAccount {
    QString name;
    int vatCode = 0;
};
// Throws std::logic_error for a number the standard chart lacks.
StandardAccount standardAccount(int number);
// Adds the standard chart's account of that number, its chart row and its ledger header row,
// as a new set has them. The caller checks that number and name are free.
void addStandardAccount(Connection& conn, int number);

} // namespace kolbrix::store
