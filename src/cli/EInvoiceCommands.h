#pragma once

#include "core/Language.h"

#include <QStringList>

namespace kolbrix::store
{
class Paths;
}

// "ledgerctl einvoice": sales invoices and credit notes as e-invoices. Returns the exit code;
// a refusal is one line on stderr and a non-zero code.
int runEInvoiceCommand(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                       const QStringList& args);
