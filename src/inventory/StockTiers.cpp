/*
 * Turns stored items into the discount tiers the invoice calculation uses, and gives it a lookup
 * that finds an item by number for each line.
 */
#include "inventory/StockTiers.h"

#include "inventory/StockItem.h"

namespace kolbrix::inventory
{

invoicing::DiscountTiers discountTiers(const StockItem& item)
{
    invoicing::DiscountTiers tiers;
    for (int k = 0; k < kTierCount; ++k)
        tiers[k] = {item.tiers[k].threshold, item.tiers[k].percent};
    return tiers;
}

invoicing::TierLookup tierLookup(store::Connection& conn)
{
    // The lambda holds conn by reference, so every call queries the current table through that
    // connection.
    return [&conn](const QString& number) -> std::optional<invoicing::DiscountTiers> {
        if (number.trimmed().isEmpty())
            return std::nullopt;
        const std::optional<StockItem> item = findItem(conn, number);
        if (!item)
            return std::nullopt;
        return discountTiers(*item);
    };
}

} // namespace kolbrix::inventory
