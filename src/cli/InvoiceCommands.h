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
// show" print the documents of a kind and one document. Returns the exit code.
int runInvoiceCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                      const QStringList& args);
