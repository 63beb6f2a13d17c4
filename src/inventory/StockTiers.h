#pragma once

#include "invoicing/Calculation.h"

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::inventory
{

struct StockItem;

// The five tiers of an item as the invoice calculation takes them.
invoicing::DiscountTiers discountTiers(const StockItem& item);

// The tier lookup of the invoice calculation over the stored items: the first item (by ID)
// whose number is the line's item number; nothing for an empty or unknown number. Reads the
// table afresh on each call, so it sees items saved while a document is open; the connection
// must outlive the lookup.
invoicing::TierLookup tierLookup(store::Connection& conn);

} // namespace kolbrix::inventory
