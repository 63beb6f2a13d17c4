#pragma once

#include "core/Language.h"

#include <QStringList>

namespace kolbrix::store
{
class Paths;
}

// "ledgerctl invoice new" creates and saves a document as "&Opret ny" and "&Gem" of the
// invoice window do, answering its questions yes (the information text is not asked for),
// and prints its kind, number, net, VAT and total on one line. "invoice list" and "invoice
// show" print the documents of a kind and one document. "invoice post" posts a document as
// "Bogf&ør" does and prints the journal rows written; "invoice pay" registers its payment
// ("Betalt, send til kasserapport"), posting the cash line only with --post-cash; "invoice
// convert" converts an offer or an order and saves the result, keeping the source only with
// --keep. Every other question is answered yes. Returns the exit code.
int runInvoiceCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                      const QStringList& args);
