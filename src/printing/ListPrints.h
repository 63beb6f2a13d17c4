#pragma once

#include "printing/PageLayout.h"

#include <QDate>

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::printing
{

// The trial balance as the period calculation left it in the ledger header rows: account,
// name, debit, credit and balance, with the debit and credit totals of the period's postings
// to the chart's accounts (summing the rows would count the sum accounts twice).
PrintList trialBalanceList(store::Connection& conn, const QDate& from, const QDate& to,
                           Language lang, NumberFormat fmt);

// The company name of the profile, for the lists' heading; empty without a profile.
QString companyName(store::Connection& conn);

// "Periode: 01-01-2026 - 31-12-2026".
QString periodText(const QDate& from, const QDate& to, Language lang);

} // namespace kolbrix::printing
