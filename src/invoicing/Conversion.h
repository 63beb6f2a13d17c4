#pragma once

#include "invoicing/InvoiceEditor.h"

#include <QDate>
#include <optional>

namespace kolbrix::invoicing
{

enum class Conversion {
    OfferToInvoice, // "Omdan til Faktura" in the offer list
    OrderToInvoice, // "Omdan til Faktura" in the order list
    OfferToOrder,   // "Omdan til Ordre"
};

// Starts a conversion of the document: refuses a document of another kind, asks whether the
// source is kept for later use (and, for an order, whether the date becomes today), and
// returns the draft of the new document with its number, date and due date, marked with the
// conversion. Nothing is written: the user adds changes and saves, and the save draws the
// number and advances the counters. With the source kept the draft is a new document and the
// source stays as it was; otherwise the source row itself becomes the new kind on save.
// "Tilføj eventuelle ændringer og gem !" is said where the window says it.
std::optional<Draft> startConversion(InvoiceEditor& editor, Conversion conversion,
                                     std::optional<qint64> documentId, const QDate& today,
                                     Prompter& prompter, Language lang);

} // namespace kolbrix::invoicing
