#pragma once

#include "core/Language.h"

#include <QStringList>

namespace kolbrix::store
{
class Paths;
}

// "ledgerctl einvoice import FILE [--create-supplier]" reads a received e-invoice (Peppol
// BIS 3 or OIOUBL 2.1) into a purchase invoice or purchase credit note, not posted, with the
// XML attached as its voucher, and prints the document's kind and number. A supplier that is
// not in the register (found by CVR number) is created only with --create-supplier. What the
// user should check is said on stderr. Returns the exit code.
int runEInvoiceImport(const kolbrix::store::Paths& paths, kolbrix::Language lang,
                      const QStringList& args);
