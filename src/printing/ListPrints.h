#pragma once

#include "printing/PageLayout.h"

#include <QDate>

class QAbstractItemModel;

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

// A list as a window's table shows it: its column headings, every row (a model that reads
// its rows page by page is read to the end first), columns of amounts right-aligned, and the
// column widths after their longest text.
PrintList listOfModel(QAbstractItemModel& model, const QString& title, const QString& subtitle,
                      const QString& company, Language lang);

// The company name of the profile, for the lists' heading; empty without a profile.
QString companyName(store::Connection& conn);

// "Periode: 01-01-2026 - 31-12-2026".
QString periodText(const QDate& from, const QDate& to, Language lang);

} // namespace kolbrix::printing
