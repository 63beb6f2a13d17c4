#pragma once

#include "core/Amount.h"
#include "core/NumberFormat.h"
#include "invoicing/Document.h"
#include "invoicing/Numbering.h"

#include <array>
#include <optional>

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::invoicing
{

// The sums beside "Salg" and "Salgsmoms" on the overview: over the documents of the kind
// (of one account, or of all without one) whose net and VAT texts are both filled, the
// numeric net and VAT, each counted negative when its text begins with "-".
struct SalesSums {
    Amount net;
    Amount vat;
};
SalesSums salesSums(store::Connection& conn, DocumentKind kind, std::optional<qint64> accountId);

// A document's row of the overview, in the order of its columns: the stored net, VAT and
// total as the printouts show them (a text that is no number as it stands), the dates as
// dd-MM-yyyy, and `yes` where the document is posted or paid.
using OverviewCells = std::array<QString, 10>;
OverviewCells overviewCells(const DocumentListEntry& entry, NumberFormat fmt, const QString& yes);

} // namespace kolbrix::invoicing
