/*
 * Reads a received e-invoice file into a purchase document through einvoice::Importer. The options
 * are parsed and the installation checked first. The set is then opened writable, and a Session
 * carries the language and number format to the importer, which also receives an AnsweringPrompter
 * and today's date. A refusal becomes one failure line built from the refusal and the prompter's
 * last notice. A success prints the kind and number, with the importer's notes on stderr.
 */
#include "cli/EInvoiceImportCommand.h"
#include "cli/CliOutput.h"
#include "cli/DocumentKinds.h"

#include "core/MessageCatalog.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "invoicing/EInvoiceImport.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/ProgramFiles.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>

using namespace kolbrix;
using namespace kolbrix::store;
namespace einvoice = kolbrix::invoicing::einvoice;

namespace
{

int usage()
{
    std::fprintf(stderr, "usage: ledgerctl [--home DIR] einvoice import FILE [--create-supplier] "
                         "[--format DK|US|NO]\n"
                         "Reads a received Peppol BIS 3 / OIOUBL 2.1 invoice or credit note into a "
                         "purchase document, not posted, and prints its number.\n");
    return 2;
}

} // namespace

int runEInvoiceImport(const Paths& paths, Language lang, const QStringList& args)
{
    QString file;
    bool createSupplier = false;
    NumberFormat format = startNumberFormat(paths, QLocale::system());
    // Options may stand anywhere; the first argument not starting with "--" is the file, and a
    // second such argument ends in usage.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == u"--create-supplier") {
            createSupplier = true;
        } else if (a == u"--format" && i + 1 < args.size() &&
                   numberFormatFromCode(args.at(i + 1))) {
            // The pre-increment consumes the code so that it is not read as the file name.
            format = *numberFormatFromCode(args.at(++i));
        } else if (!a.startsWith(u"--") && file.isEmpty()) {
            file = a;
        } else {
            return usage();
        }
    }
    if (file.isEmpty())
        return usage();
    if (!QFileInfo::exists(paths.initialisation()))
        return cli::fail(
            QStringLiteral("no installation in %1; run \"ledgerctl --home %1 init\" first")
                .arg(paths.root()));

    ConsolePrompter console;
    ActiveSet set(paths, console, lang);
    set.open(ActiveSet::Access::Write);
    Session session;
    session.language = lang;
    session.numberFormat = format;
    // "Det anbefales at udfylde "Info tekst"": yes would return to the form instead of saving.
    cli::AnsweringPrompter prompter({tr(msg::CashInfoTextQuestion, lang)});
    einvoice::Importer importer(set.connection(), paths, set.dataFolder(), prompter, session);
    const einvoice::Outcome o = importer.importFile(
        file,
        createSupplier ? einvoice::MissingSupplier::Create : einvoice::MissingSupplier::Refuse,
        QDate::currentDate());
    if (!o.imported) {
        QString why = o.refusal;
        // What the save itself said comes first.
        if (!prompter.said.isEmpty() && !why.contains(prompter.said))
            why = prompter.said + u' ' + why;
        if (o.supplierMissing)
            why += QStringLiteral(" (--create-supplier creates it)");
        return cli::fail(why);
    }
    cli::out(QStringLiteral("%1 %2").arg(cli::documentKindCaption(o.kind)).arg(o.number));
    // Notes are printed with the same prefix as failures but leave the exit code at 0.
    for (const QString& note : o.notes)
        std::fprintf(stderr, "ledgerctl: %s\n", note.toLocal8Bit().constData());
    return 0;
}
