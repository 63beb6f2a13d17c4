/*
 * Implements "print invoice" and "print trial-balance" of ledgerctl, and builds the Qt application
 * object the program runs under. Only a command line with "print" among its first three words gets
 * a QGuiApplication. It gets the offscreen platform if none is set, so pages can be drawn without
 * a display. printInvoice checks its options and loads the document through the read-only set. A
 * document missing required content is refused, or marked as a draft with --draft. Files that
 * already exist are refused before layout, after which the first page goes to PNG and/or all pages
 * to PDF. printTrialBalance opens the set for writing, runs the period calculation, then lays out
 * and writes the trial balance list.
 */
#include "cli/PrintCommands.h"

#include "cli/CliOutput.h"
#include "cli/DocumentKinds.h"
#include "core/MessageCatalog.h"
#include "core/NumberFormat.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "invoicing/Numbering.h"
#include "ledger/Chart.h"
#include "ledger/PeriodCalculation.h"
#include "merge/ExportCaptions.h"
#include "printing/ListPrints.h"
#include "printing/PageRenderer.h"
#include "printing/PrintDocument.h"
#include "printing/PrintSettings.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/ProgramFiles.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>

using namespace kolbrix;
using namespace kolbrix::store;
using cli::fail;
using cli::out;

std::unique_ptr<QCoreApplication> makeLedgerctlApplication(int& argc, char** argv)
{
    bool printing = false;
    // argv[1] to argv[3] are checked because "--home DIR" may come before the command, which puts
    // "print" at argv[3].
    for (int i = 1; i < argc && i < 4; ++i)
        printing = printing || QByteArray(argv[i]) == "print";
    if (!printing)
        return std::make_unique<QCoreApplication>(argc, argv);
    // Must be set before QGuiApplication is constructed. A platform the user has already chosen is
    // left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

namespace
{

int printUsage()
{
    std::fprintf(stderr,
                 "usage: ledgerctl [--home DIR] print invoice NUMBER [--kind invoice|offer|order|"
                 "credit] [--delivery-note] [--draft] --pdf FILE [--design 1-8] [--png FILE]\n"
                 "       ledgerctl [--home DIR] print trial-balance --from YYYY-MM-DD --to "
                 "YYYY-MM-DD --pdf FILE\n");
    return 2;
}

std::optional<invoicing::DocumentKind> kindOf(const QString& o)
{
    return cli::documentKindOf(o);
}

// A file the program did not make is never written over; the user names a new one.
std::optional<int> refuseExisting(const QStringList& files, Language lang)
{
    // Empty names are skipped, so an unused --png or --pdf is never checked.
    for (const QString& f : files)
        if (!f.isEmpty() && QFileInfo::exists(f))
            return fail(tr(caption::exports::FindesAllerede, lang).arg(QFileInfo(f).fileName()));
    return std::nullopt;
}

QDate isoDate(const QString& s)
{
    // Anything but exactly ten characters in yyyy-MM-dd gives an invalid QDate, which callers
    // report as a bad date.
    return s.size() == 10 ? QDate::fromString(s, QStringLiteral("yyyy-MM-dd")) : QDate();
}

int printInvoice(const Paths& paths, Language lang, const QStringList& args)
{
    bool ok = false;
    // args.value gives an empty string when the number is missing, which fails the conversion.
    // Numbers below 1 also end in usage.
    const qint64 number = args.value(0).toLongLong(&ok);
    if (!ok || number < 1)
        return printUsage();
    invoicing::DocumentKind kind = invoicing::DocumentKind::SalesInvoice;
    QString pdf, png;
    std::optional<int> design;
    bool deliveryNote = false;
    bool draft = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const QString next = args.value(i + 1);
        // An unknown kind word does not match here and ends in usage.
        if (a == u"--kind" && kindOf(next)) {
            kind = *kindOf(next);
            ++i;
        } else if (a == u"--pdf" && !next.isEmpty()) {
            pdf = next;
            ++i;
        } else if (a == u"--design" && next.toInt() >= 1 &&
                   next.toInt() <= printing::kDesignCount) {
            design = next.toInt();
            ++i;
        } else if (a == u"--png" && !next.isEmpty()) {
            png = next;
            ++i;
        } else if (a == u"--delivery-note") {
            deliveryNote = true;
        } else if (a == u"--draft") {
            draft = true;
        } else {
            return printUsage();
        }
    }
    // Either output is enough; with only --png, no PDF is written.
    if (pdf.isEmpty() && png.isEmpty())
        return fail(QStringLiteral("print needs --pdf FILE"));
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1").arg(paths.root()));

    ConsolePrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(ActiveSet::Access::Read);
    Connection& conn = set.connection();
    // With no matching id, loading is skipped and the same message as for an unloadable document
    // is given.
    const std::optional<qint64> id = invoicing::documentWithNumber(conn, kind, number);
    Session session;
    session.language = lang;
    session.numberFormat = startNumberFormat(paths, QLocale::system());
    std::optional<printing::PrintDocument> doc =
        id ? printing::loadPrintDocument(conn, paths, set.dataFolder(), session, *id, deliveryNote)
           : std::nullopt;
    if (!doc)
        return fail(QStringLiteral("there is no document number %1 of that kind").arg(number));
    // An invoice without its seller is no invoice; only a draft may go out so.
    if (const QStringList missing = printing::missingRequiredContent(*doc); !missing.isEmpty()) {
        if (!draft)
            return fail(
                tr(msg::PrintProfileIncomplete, lang).arg(missing.join(QStringLiteral(", "))) +
                QStringLiteral(" (--draft prints it marked KLADDE)"));
        // The draft is a copy with the KLADDE marking that is then laid out in place of the loaded
        // document.
        doc = printing::markedAsDraft(*doc);
    }
    // Runs after the document checks, so a missing document is reported before an existing file
    // is.
    if (const std::optional<int> refused = refuseExisting({pdf, png}, lang))
        return *refused;
    // design stays empty when --design was not given.
    const printing::PrintSettings settings = printing::loadPrintSettings(conn, paths, design);
    // Only a warning; the document is still printed. Delivery notes are not checked.
    if (!deliveryNote && printing::paymentLineLacksCreditor(*doc, settings))
        std::fprintf(
            stderr, "ledgerctl: warning: %s\n",
            qPrintable(tr(msg::PrintNoCreditorNumber, lang).arg(doc->title + u' ' + doc->number)));
    const auto pages = printing::layoutDocument(*doc, settings);
    if (!png.isEmpty() && !printing::pageImage(pages.front(), 110).save(png))
        return fail(QStringLiteral("cannot write %1").arg(png));
    // With only --png, the command ends here with exit 0 and prints no summary.
    if (pdf.isEmpty())
        return 0;
    // The PDF gets the document's title and number, joined by a space, as its title.
    if (!printing::writePdf(pdf, pages, doc->title + u' ' + doc->number))
        return fail(QStringLiteral("cannot write %1").arg(pdf));
    out(QStringLiteral("%1 %2: %3 page(s) written to %4")
            .arg(doc->title, doc->number)
            .arg(pages.size())
            .arg(pdf));
    return 0;
}

int printTrialBalance(const Paths& paths, Language lang, const QStringList& args)
{
    QDate from, to;
    QString pdf;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const QString next = args.value(i + 1);
        if (a == u"--from" || a == u"--to") {
            const QDate d = isoDate(next);
            if (!d.isValid())
                return fail(
                    QStringLiteral("%1 needs a date written YYYY-MM-DD, not \"%2\"").arg(a, next));
            (a == u"--from" ? from : to) = d;
            ++i;
        } else if (a == u"--pdf" && !next.isEmpty()) {
            pdf = next;
            ++i;
        } else {
            return printUsage();
        }
    }
    // All three options are needed; a flag given last has an empty value and fails the date check
    // above first.
    if (!from.isValid() || !to.isValid() || pdf.isEmpty())
        return fail(QStringLiteral("print trial-balance needs --from, --to and --pdf"));
    if (to < from)
        return fail(QStringLiteral("the period ends before it starts"));
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1").arg(paths.root()));
    // Checked before the set is opened, so an existing PDF costs no period calculation.
    if (const std::optional<int> refused = refuseExisting({pdf}, lang))
        return *refused;
    ConsolePrompter prompter;
    ActiveSet set(paths, prompter, lang);
    // Opened for writing, and PeriodCalculation runs for the period before the list is read from
    // the same connection.
    set.open(ActiveSet::Access::Write);
    Connection& conn = set.connection();
    const NumberFormat fmt = startNumberFormat(paths, QLocale::system());
    try {
        ledger::PeriodCalculation(conn, fmt).run(from, to);
    } catch (const ledger::ChartError& e) {
        // Line breaks in the chart error are turned into spaces so the message stays on one line.
        return fail(e.text(lang).replace(u'\n', u' '));
    }
    const auto pages = printing::layoutList(printing::trialBalanceList(conn, from, to, lang, fmt));
    if (!printing::writePdf(pdf, pages))
        return fail(QStringLiteral("cannot write %1").arg(pdf));
    out(QStringLiteral("%1 page(s) written to %2").arg(pages.size()).arg(pdf));
    return 0;
}

} // namespace

int runPrintCommand(const Paths& paths, Language lang, const QStringList& args)
{
    // args.value gives an empty string when no subcommand is given, which ends in usage.
    if (args.value(0) == u"invoice")
        return printInvoice(paths, lang, args.mid(1));
    if (args.value(0) == u"trial-balance")
        return printTrialBalance(paths, lang, args.mid(1));
    return printUsage();
}
