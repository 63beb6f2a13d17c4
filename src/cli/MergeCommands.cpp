/*
 * Implements the "merge invoice" and "chart" subcommands of ledgerctl. runMergeCommand checks the
 * whole command line and the file types before it opens the active set read-only. It then finds
 * the document by kind and number, loads its merge data and fills a given or built-in template
 * into a new file. runChartCommand sends "vat-code" and "standard-account" on to their handlers
 * and runs "import" itself. The import reads the sheet before it opens the set for writing, and
 * its exit code follows the import report. Each failure goes through cli::fail, and MergeError
 * texts are given in the user's language.
 */
#include "cli/MergeCommands.h"

#include "cli/CliOutput.h"
#include "cli/DocumentKinds.h"
#include "cli/ExportCommands.h"
#include "core/MessageCatalog.h"
#include "ledger/Chart.h"
#include "merge/ChartImport.h"
#include "merge/DocumentData.h"
#include "merge/ExportCaptions.h"
#include "merge/MergeError.h"
#include "merge/OfficeMerge.h"
#include "merge/Templates.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/ProgramFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

using namespace kolbrix;
using namespace kolbrix::store;
using cli::fail;
using cli::out;

namespace
{

// Exit code 2 means a malformed command line; callers return this value as it is.
int mergeUsage()
{
    std::fprintf(stderr,
                 "usage: ledgerctl [--home DIR] merge invoice NUMBER [--kind KIND] "
                 "[--template FILE] --out FILE\n"
                 "  KIND: invoice (default), offer, order, credit, purchase, purchase-credit\n"
                 "  FILE: .docx, .odt, .xlsx or .ods; without --template the program's own\n"
                 "        template of the kind, in the format of --out\n");
    return 2;
}

// Empty when cli::documentKindOf does not know the word, which the --kind handling turns into a
// "unknown kind" failure.
std::optional<invoicing::DocumentKind> kindOf(const QString& s)
{
    return cli::documentKindOf(s);
}

} // namespace

int runMergeCommand(const Paths& paths, Language lang, const QStringList& args)
{
    // The first word must be "invoice" and the second the document number; fewer than two words
    // ends in usage.
    if (args.size() < 2 || args.at(0) != u"invoice")
        return mergeUsage();
    bool ok = false;
    // Text such as "12a" fails to convert and ends in usage. Any integer passes here, and a number
    // no document has is reported once the set is open.
    const qint64 number = args.at(1).toLongLong(&ok);
    if (!ok)
        return mergeUsage();
    invoicing::DocumentKind kind = invoicing::DocumentKind::SalesInvoice;
    QString templatePath, outPath;
    for (int i = 2; i < args.size(); ++i) {
        const QString& o = args.at(i);
        // Every option takes a value. For "invoice 5 --out", i=2 and i+1=3 is not below size 3, so
        // the result is usage. A repeated option keeps its last value.
        if (i + 1 >= args.size())
            return mergeUsage();
        const QString& next = args.at(++i);
        if (o == u"--kind") {
            const auto k = kindOf(next);
            if (!k)
                return fail(QStringLiteral("unknown kind \"%1\"").arg(next));
            kind = *k;
        } else if (o == u"--template") {
            templatePath = next;
        } else if (o == u"--out") {
            outPath = next;
        } else {
            return mergeUsage();
        }
    }
    if (outPath.isEmpty())
        return mergeUsage();
    // The output format comes from the extension of --out alone; an unknown one is refused, naming
    // just the file name.
    const std::optional<merge::OfficeFormat> outFormat = merge::formatOfFile(outPath);
    if (!outFormat)
        return fail(tr(msg::MergeFormatUnknown, lang).arg(QFileInfo(outPath).fileName()));
    // Both sides are optionals, so a template with an unknown extension compares unequal and is
    // refused as well.
    if (!templatePath.isEmpty() && merge::formatOfFile(templatePath) != outFormat)
        return fail(QStringLiteral("the template and --out must be of the same file type"));
    // Checked before ActiveSet is built, so a wrong --home fails with its path instead of inside
    // the set.
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1").arg(paths.root()));

    ConsolePrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(ActiveSet::Access::Read);
    Connection& conn = set.connection();
    // Turns the user-facing number of this kind into the row id the merge data is loaded by.
    const std::optional<qint64> id = invoicing::documentWithNumber(conn, kind, number);
    if (!id)
        return fail(QStringLiteral("no document of that kind with number %1").arg(number));
    const NumberFormat fmt = startNumberFormat(paths, QLocale::system());
    try {
        // documentData can still find nothing for the id; the message is then the same as for an
        // unknown number.
        const std::optional<merge::MergeData> data = merge::documentData(conn, *id, lang, fmt);
        if (!data)
            return fail(QStringLiteral("no document of that kind with number %1").arg(number));
        // A file the program did not make is never written over; the user names a new one.
        if (QFileInfo::exists(outPath))
            return fail(
                tr(caption::exports::FindesAllerede, lang).arg(QFileInfo(outPath).fileName()));
        // Without --template, the built-in template for the kind is made ready in the format of
        // --out. Its Discount variant is used when the document's data carries a discount. The
        // returned path replaces templatePath, so the summary shows it.
        if (templatePath.isEmpty())
            templatePath =
                merge::ensureTemplate(paths, lang,
                                      merge::documentTemplateName(
                                          kind, data->discount ? merge::TemplateVariant::Discount
                                                               : merge::TemplateVariant::Original),
                                      *outFormat);
        // Runs only after the existence check above, so a missing document is reported before an
        // existing output file is.
        merge::mergeFile(templatePath, outPath, *data);
        out(QStringLiteral("%1 -> %2 (%3 lines)")
                .arg(QDir::toNativeSeparators(templatePath), QDir::toNativeSeparators(outPath))
                .arg(data->lines.size()));
    } catch (const merge::MergeError& e) {
        // Catches MergeError from loading the data, making the template and merging; it is shown
        // in the chosen language.
        return fail(e.text(lang));
    }
    return 0;
}

namespace
{

// The nine words shown in the vat-code usage line and in the unknown-code message; they are listed
// only here.
const char* const kVatCodeChoices =
    "free|input|output|eu-goods-purchase|eu-services-purchase|eu-goods-sale|eu-services-sale|"
    "export|eu-goods-sale-unlisted";

// "chart vat-code ACCOUNT CODE": the change the chart's grid makes when its VAT code is typed.
int setVatCode(const Paths& paths, Language lang, const QStringList& args)
{
    // Exactly the account and the code must follow "vat-code"; any other count prints this usage
    // and exits with 2.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: ledgerctl [--home DIR] chart vat-code ACCOUNT %s\n",
                     kVatCodeChoices);
        return 2;
    }
    const std::optional<qint64> account = ledger::readAccountNumber(args.at(0));
    if (!account)
        return fail(QStringLiteral("\"%1\" is no account number of the chart").arg(args.at(0)));
    const std::optional<ledger::VatCode> code = ledger::vatCodeFromWord(args.at(1));
    if (!code)
        return fail(QStringLiteral("unknown VAT code \"%1\"; use one of %2")
                        .arg(args.at(1), QString::fromLatin1(kVatCodeChoices)));
    // Both arguments are checked before the installation, so a mistyped code fails without
    // touching the set.
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1").arg(paths.root()));
    // AnsweringPrompter keeps in "said" what the editor told it, which becomes the failure text
    // below.
    cli::AnsweringPrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(ActiveSet::Access::Write);
    Connection& conn = set.connection();
    std::vector<qint64> ids;
    {
        // Collects every chart row with this account number. The editor works on row ids, so the
        // number must pick out a single row.
        Sql q(conn, QStringLiteral("SELECT Id FROM Finans WHERE Kontonummer = :nr"));
        q.bind(QStringLiteral(":nr"), *account).exec();
        while (q.next())
            ids.push_back(q.value(0).toLongLong());
    }
    if (ids.empty())
        return fail(QStringLiteral("the chart has no account %1").arg(*account));
    // With duplicate numbers the command cannot tell which row is meant and changes none of them.
    if (ids.size() > 1)
        return fail(QStringLiteral("the chart has %1 rows numbered %2; change the code in the "
                                   "chart window")
                        .arg(ids.size())
                        .arg(*account));
    ledger::ChartEditor editor(conn, prompter, lang);
    // The code is passed as its integer written as text. When the editor refuses, its own message
    // is shown, or a generic one if it said nothing.
    if (!editor.setVatCode(ids.front(), QString::number(int(*code))))
        return fail(prompter.said.isEmpty()
                        ? QStringLiteral("account %1 was not changed").arg(*account)
                        : prompter.said);
    // The row is read back after the change for its name; if it cannot be loaded, the name prints
    // as empty.
    const std::optional<ledger::ChartRow> row = ledger::loadChartRow(conn, ids.front());
    out(QStringLiteral("%1 %2: %3 (Momskode %4, Momsfri %5)")
            .arg(*account)
            .arg(row ? row->name : QString(), ledger::vatCodeWord(*code))
            .arg(int(*code))
            .arg(ledger::vatFree(int(*code))));
    return 0;
}

} // namespace

int runChartCommand(const Paths& paths, Language lang, const QStringList& args)
{
    // Subcommands are checked in order: vat-code, standard-account, then import, which needs a
    // file argument.
    if (!args.isEmpty() && args.at(0) == u"vat-code")
        return setVatCode(paths, lang, args.mid(1));
    if (!args.isEmpty() && args.at(0) == u"standard-account")
        return runStandardAccountCommand(paths, lang, args.mid(1));
    if (args.size() < 2 || args.at(0) != u"import") {
        std::fprintf(stderr, "usage: ledgerctl [--home DIR] chart import FILE [--dry-run] "
                             "[--stop-on-error]\n"
                             "       ledgerctl [--home DIR] chart vat-code ACCOUNT CODE\n"
                             "       ledgerctl [--home DIR] chart standard-account ACCOUNT NR\n"
                             "  FILE: .csv, .xlsx or .ods; row 1 titled KONTONR or ACCOUNT NO.,\n"
                             "        then number, name, VAT code, kind, formula, balance key,\n"
                             "        VAT rate per row. Refused rows are left out unless\n"
                             "        --stop-on-error, which then imports nothing.\n");
        return 2;
    }
    const QString file = args.at(1);
    bool dryRun = false, stop = false;
    // Each word after FILE must be a known flag. Anything else calls this function with no
    // arguments, which prints the usage and returns 2.
    for (const QString& o : args.mid(2)) {
        if (o == u"--dry-run")
            dryRun = true;
        else if (o == u"--stop-on-error")
            stop = true;
        else
            return runChartCommand(paths, lang, {});
    }
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1").arg(paths.root()));
    std::vector<QStringList> rows;
    try {
        // The sheet is read before the set is opened, so an unreadable file fails without opening
        // the set for writing.
        rows = merge::readChartSheet(file);
    } catch (const merge::MergeError& e) {
        return fail(e.text(lang));
    }
    // A missing title in A1 is only a warning; the rows are still handed to the import.
    if (!merge::hasChartTitle(rows))
        out(QStringLiteral("warning: cell A1 is not KONTONR or ACCOUNT NO.; reading on"));

    cli::AnsweringPrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(ActiveSet::Access::Write);
    Connection& conn = set.connection();
    // The import only fills an empty chart; an existing chart is never merged into.
    if (merge::chartExists(conn))
        return fail(tr(msg::ChartExistsAlready, lang));
    // With --stop-on-error, one refused row makes the import store nothing. Otherwise refused rows
    // are skipped and the rest go in.
    const merge::ChartImportReport report = merge::importChart(
        conn, rows, stop ? merge::OnRefusal::Stop : merge::OnRefusal::GoOn, dryRun, prompter, lang);
    const QString verb = report.stored ? QStringLiteral("made") : QStringLiteral("would make");
    // The account number is right-aligned in six characters so the names line up.
    for (const merge::ImportedAccount& a : report.made)
        out(QStringLiteral("%1 %2 %3").arg(verb).arg(a.number, 6).arg(a.name));
    for (const merge::RefusedRow& r : report.refused)
        out(QStringLiteral("refused %1")
                .arg(tr(msg::ChartImportRowRefused, lang).arg(r.row).arg(r.reason)));
    if (report.rowsLeftOut)
        out(tr(msg::ChartImportRowsLeftOut, lang).arg(merge::kLastImportRow));
    // A sheet with no data rows fails even in a dry run.
    if (report.rows == 0)
        return fail(tr(msg::ChartImportEmpty, lang));
    if (report.stored) {
        merge::noteImportedFile(set.dataFolder(), file);
        out(tr(msg::ChartImportDone, lang).arg(report.made.size()));
        // Exit 3 tells a script the chart was stored but some rows were left out.
        return report.refused.empty() ? 0 : 3;
    }
    // Nothing was stored and this was not a dry run, so the import stored nothing; exit 1.
    if (!dryRun) {
        out(tr(msg::ChartImportNothing, lang));
        return 1;
    }
    out(QStringLiteral("dry run: %1 accounts, %2 refused rows; nothing was changed")
            .arg(report.made.size())
            .arg(report.refused.size()));
    return 0;
}
