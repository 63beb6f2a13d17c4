#pragma once

#include "core/Amount.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::merge
{

// The Danish SAF-T Financial file (Erhvervsstyrelsen's format, version 1.0 of its schema):
// the company, the chart's posting accounts with their balances, the register, the VAT codes
// and every posting row of the period grouped into vouchers.
inline constexpr const char* kSaftNamespace = "urn:StandardAuditFile-Taxation-Financial:DK";
inline constexpr const char* kSaftVersion = "1.0";

struct SaftRequest {
    QDate from, to;
    QString softwareVersion;
    QDateTime created = QDateTime::currentDateTime();
};

struct SaftSummary {
    int accounts = 0, customers = 0, suppliers = 0;
    qint64 transactions = 0; // NumberOfEntries
    qint64 lines = 0;
    Amount totalDebit, totalCredit;
};

// Called now and then while the journal is written, with the rows written so far; return
// false to stop (nothing is left behind then).
using SaftProgress = std::function<bool(qint64 rows)>;

// Writes the file as a new file: refused when `path` exists (also one that appears while it
// is written), built beside it and linked in whole. The journal is read in one read
// transaction, row by row, so the totals at the top match the rows below them and memory
// stays small however long the year. Throws MergeError or StoreError.
SaftSummary writeSaft(store::Connection& conn, const SaftRequest& request, const QString& path,
                      const SaftProgress& progress = {});

} // namespace kolbrix::merge
