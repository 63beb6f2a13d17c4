#pragma once

#include "core/Amount.h"
#include "invoicing/Numbering.h"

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

} // namespace kolbrix::invoicing
