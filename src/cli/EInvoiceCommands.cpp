/*
 * Exports one sales invoice or credit note as an e-invoice file. The number and options are
 * checked first, then the output file and the installation, all before the active set is opened
 * read-only. The document's id is looked up by kind and number, and writeEInvoice does the
 * writing; its totals are printed on one line.
 */
#include "cli/EInvoiceCommands.h"
#include "cli/CliOutput.h"
#include "cli/DocumentKinds.h"

#include "core/NumberFormat.h"
#include "invoicing/EInvoice.h"
#include "invoicing/EInvoiceCaptions.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/ProgramFiles.h"

#include <QFileInfo>
#include <QLocale>

#include <cstdio>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::store;

namespace
{

using cli::fail;
using cli::out;

int usage()
{
    std::fprintf(
        stderr, "usage: ledgerctl [--home DIR] einvoice NUMBER [--kind invoice|credit] --out FILE\n"
                "                 [--format DK|US|NO]\n"
                "Writes the sales invoice or credit note as a Peppol BIS Billing 3.0 (UBL 2.1)\n"
                "document to FILE, which must not exist yet.\n");
    return 2;
}

// "einvoice N --out FILE": the document as a new e-invoice file.
int runEInvoiceExport(const Paths& paths, Language lang, const QStringList& args)
{
    bool ok = false;
    // The first argument must be a whole number of at least 1; "0", "-3" or "abc" end in usage.
    const qint64 number = args.value(0).toLongLong(&ok);
    if (!ok || number < 1)
        return usage();
    DocumentKind kind = DocumentKind::SalesInvoice;
    QString outPath;
    NumberFormat format = startNumberFormat(paths, QLocale::system());
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool hasNext = i + 1 < args.size();
        const QString next = hasNext ? args.at(i + 1) : QString();
        if (a == u"--kind" && hasNext) {
            // Any kind from the table is accepted here; kinds other than invoice and credit are
            // refused later with a message instead of usage.
            const std::optional<DocumentKind> k = cli::documentKindOf(next);
            if (!k)
                return usage();
            kind = *k;
            ++i;
        } else if (a == u"--out" && hasNext) {
            outPath = next;
            ++i;
        } else if (a == u"--format" && hasNext && numberFormatFromCode(next)) {
            format = *numberFormatFromCode(next);
            ++i;
        } else {
            return usage();
        }
    }
    if (outPath.isEmpty())
        return usage();
    if (kind != DocumentKind::SalesInvoice && kind != DocumentKind::CreditNote)
        return fail(tr(caption::einv::IkkeSalgsdokument, lang));
    // An existing output file is refused here, before the set is opened.
    if (QFileInfo::exists(outPath))
        return fail(tr(caption::einv::FilFindes, lang).arg(outPath));
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1; run \"ledgerctl --home %1 init\" first")
                        .arg(paths.root()));
    ConsolePrompter console;
    ActiveSet set(paths, console, lang);
    set.open(ActiveSet::Access::Read);
    Connection& conn = set.connection();
    const std::optional<qint64> id = documentWithNumber(conn, kind, number);
    if (!id)
        return fail(
            QStringLiteral("no %1 number %2").arg(cli::documentKindCaption(kind)).arg(number));
    const EInvoiceWritten r = writeEInvoice(conn, *id, outPath, format, lang);
    // Without an invoice in the result, the writer's refusal text becomes the failure line.
    if (!r.invoice)
        return fail(r.refusal);
    // The four-argument arg fills %3 to %6 in one step. For example, credit note 5 written to
    // out.xml prints "Kreditnota 5 -> out.xml: " followed by the net amount, the VAT and the
    // payable total.
    out(QStringLiteral("%1 %2 -> %3: %4 + %5 VAT = %6 %7")
            .arg(cli::documentKindCaption(kind))
            .arg(number)
            .arg(outPath, formatAmount(r.invoice->taxExclusive, format, true),
                 formatAmount(r.invoice->tax, format, true),
                 formatAmount(r.invoice->payable, format, true))
            .arg(QStringLiteral("payable")));
    return 0;
}

} // namespace

// Only the empty argument list is handled here; every other argument list goes to the export.
int runEInvoiceCommand(const Paths& paths, Language lang, const QStringList& args)
{
    if (args.isEmpty())
        return usage();
    return runEInvoiceExport(paths, lang, args);
}
