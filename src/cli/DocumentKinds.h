/*
 * Maps the --kind option names to invoicing document kinds and to the captions printed for them,
 * with one linear lookup each way over a single table.
 */
#pragma once

#include "invoicing/Numbering.h"

#include <QString>
#include <optional>

// The document kinds as the ledgerctl commands name them with --kind.
namespace kolbrix::cli
{

struct DocumentKindName {
    const char* option;
    invoicing::DocumentKind kind;
    const char* caption; // as "invoice new" and "invoice show" print it
};
inline constexpr DocumentKindName kDocumentKindNames[] = {
    {"invoice", invoicing::DocumentKind::SalesInvoice, "Salgsfaktura"},
    {"offer", invoicing::DocumentKind::Offer, "Tilbud"},
    {"order", invoicing::DocumentKind::Order, "Ordre"},
    {"credit", invoicing::DocumentKind::CreditNote, "Kreditnota"},
    {"purchase", invoicing::DocumentKind::PurchaseInvoice, "Købsfaktura"},
    {"purchase-credit", invoicing::DocumentKind::PurchaseCreditNote, "Købskreditnota"},
};

// Exact, case-sensitive match on the option name; an unknown name such as "Invoice" gives nullopt.
inline std::optional<invoicing::DocumentKind> documentKindOf(const QString& option)
{
    for (const DocumentKindName& k : kDocumentKindNames)
        if (option == QLatin1String(k.option))
            return k.kind;
    return std::nullopt;
}

// Returns an empty string for a kind missing from the table; captions are stored as UTF-8 so that
// letters such as ø survive.
inline QString documentKindCaption(invoicing::DocumentKind kind)
{
    for (const DocumentKindName& k : kDocumentKindNames)
        if (k.kind == kind)
            return QString::fromUtf8(k.caption);
    return {};
}

} // namespace kolbrix::cli
