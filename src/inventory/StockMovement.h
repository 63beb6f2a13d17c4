#pragma once

#include "core/NumberFormat.h"
#include "invoicing/InvoicePosting.h"

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::inventory
{

// One item changed by a posting.
struct StockMove {
    qint64 itemId = 0;
    Amount inStock; // Nr8 after the move
    Amount bought;  // Nr6 after the move
};

// Moves the quantities of a document being posted: a sale or a purchase credit note draws
// them from stock, a credit note or a purchase invoice brings them in; purchases move the
// quantity bought as well. A negative quantity moves the other way. A line without a
// quantity or an item, or whose item the stock does not hold (number compared without
// regard to letter case), moves nothing. Runs in the caller's transaction; throws
// invoicing::PostingRefusal for a quantity that is no number, so that the posting is undone.
std::vector<StockMove> moveStock(store::Connection& conn, const invoicing::PostingSource& document,
                                 NumberFormat format, Language lang);

// The posting's stock movement for automatic stock control.
invoicing::StockMover stockMover(store::Connection& conn, NumberFormat format, Language lang);

} // namespace kolbrix::inventory
