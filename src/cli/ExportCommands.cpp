/*
 * Three commands on the active set: list exports to a spreadsheet or CSV file, a SAF-T XML file,
 * and setting an account's standard account. Each checks its arguments and the installation before
 * the set is opened, so wrong arguments never open it. The engine calls run inside try blocks that
 * turn ChartError and MergeError into one failure line. readPeriodAndFile parses the shared
 * "--from --to --out" options for export and saft, each passing its own usage function so that a
 * parse error prints the right text.
 */
#include "cli/ExportCommands.h"
#include "ledger/Chart.h"

#include "cli/CliOutput.h"
#include "core/NumberFormat.h"
#include "ledger/PeriodCalculation.h"
#include "merge/ExportCaptions.h"
#include "merge/ListExports.h"
#include "merge/MergeError.h"
#include "merge/SaftExport.h"
#include "store/ActiveSet.h"
#include "store/Paths.h"
#include "store/ProgramFiles.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

using namespace kolbrix;
using namespace kolbrix::store;
using cli::fail;
using cli::out;

namespace
{

// Exit code 2 for wrong arguments, as opposed to 1 from fail().
int exportUsage()
{
    std::fprintf(stderr,
                 "usage: ledgerctl [--home DIR] export customers|suppliers --out FILE\n"
                 "       ledgerctl [--home DIR] export accounts|postings|vat --from YYYY-MM-DD "
                 "--to YYYY-MM-DD --out FILE\n"
                 "  FILE: a new .csv, .xlsx or .ods file; one that exists is not replaced\n");
    return 2;
}

// The options "--from D --to D --out FILE" of the file commands (the dates only where the
// list has a period). Nothing when they read; otherwise the exit status, the usage's or that
// of a refused date.
struct PeriodAndFile {
    QDate from, to;
    QString out;
};
// Every option takes a value, so the arguments are read in pairs, and an option at the end without
// a value is usage. A repeated option keeps its last value. Without a period, --from and --to are
// usage, while a badly written date is a refusal with exit 1. Missing options are left for the
// caller to check.
std::optional<int> readPeriodAndFile(const QStringList& args, bool period, PeriodAndFile& into,
                                     int (*usage)())
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& o = args.at(i);
        if (i + 1 >= args.size())
            return usage();
        // i is advanced here, so the loop's own ++i moves on to the next option.
        const QString& next = args.at(++i);
        if (o == u"--out") {
            into.out = next;
        } else if (period && (o == u"--from" || o == u"--to")) {
            const std::optional<QDate> d = cli::isoDateArgument(next);
            if (!d)
                return fail(
                    QStringLiteral("%1 needs a date written YYYY-MM-DD, not \"%2\"").arg(o, next));
            (o == u"--from" ? into.from : into.to) = *d;
        } else {
            return usage();
        }
    }
    return std::nullopt;
}

} // namespace

int runExportCommand(const Paths& paths, Language lang, const QStringList& args)
{
    if (args.isEmpty())
        return exportUsage();
    const QString what = args.first();
    // Customer and supplier lists are not tied to a period and take no dates.
    const bool registerList = what == u"customers" || what == u"suppliers";
    if (!registerList && what != u"accounts" && what != u"postings" && what != u"vat")
        return exportUsage();
    PeriodAndFile options;
    if (const std::optional<int> refused =
            readPeriodAndFile(args.mid(1), !registerList, options, exportUsage))
        return *refused;
    const QDate from = options.from, to = options.to;
    const QString outPath = options.out;
    if (outPath.isEmpty())
        return exportUsage();
    if (!registerList && (!from.isValid() || !to.isValid()))
        return fail(QStringLiteral("export %1 needs --from and --to").arg(what));
    // A one-day period, with from equal to to, is accepted.
    if (!registerList && to < from)
        return fail(QStringLiteral("the period ends before it starts"));
    // The extension must name a known export type; this is checked before the set is opened.
    if (!merge::exportFileOf(outPath))
        return fail(tr(caption::exports::UkendtFiltype, lang).arg(QFileInfo(outPath).fileName()));
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1; run \"ledgerctl --home %1 init\" first")
                        .arg(paths.root()));
    const NumberFormat format = startNumberFormat(paths, QLocale::system());
    ConsolePrompter prompter;
    ActiveSet set(paths, prompter, lang);
    // The period lists show the figures of the period: "Beregn" writes them first.
    set.open(registerList ? ActiveSet::Access::Read : ActiveSet::Access::Write);
    Connection& conn = set.connection();
    const ledger::Period period{from, to};
    try {
        // The recalculation runs over the same from and to that the postings and VAT lists then
        // read.
        if (!registerList)
            ledger::PeriodCalculation(conn, format).run(from, to);
        const merge::ExportList list =
            what == u"customers"   ? merge::registerList(conn, lang, false)
            : what == u"suppliers" ? merge::registerList(conn, lang, true)
            : what == u"accounts"  ? merge::accountsList(conn, lang)
            : what == u"postings"  ? merge::postingsList(conn, lang, period)
                                   : merge::vatList(conn, lang, period);
        merge::writeExport(paths, lang, list, format, outPath);
        // The row count printed is that of the list built above, whatever the file type.
        out(QStringLiteral("%1 rows -> %2")
                .arg(list.rows.size())
                .arg(QDir::toNativeSeparators(outPath)));
    } catch (const ledger::ChartError& e) {
        return fail(e.text(lang).replace(u'\n', u' '));
    } catch (const merge::MergeError& e) {
        return fail(e.text(lang));
    }
    return 0;
}

namespace
{

int saftUsage()
{
    std::fprintf(stderr, "usage: ledgerctl [--home DIR] saft --from YYYY-MM-DD --to YYYY-MM-DD "
                         "--out FILE\n"
                         "  FILE: a new .xml file; one that exists is not replaced\n");
    return 2;
}

} // namespace

// Missing --from or --to here is usage with exit 2, not a refusal message as in export.
int runSaftCommand(const Paths& paths, Language lang, const QStringList& args)
{
    PeriodAndFile options;
    if (const std::optional<int> refused = readPeriodAndFile(args, true, options, saftUsage))
        return *refused;
    const QDate from = options.from, to = options.to;
    const QString outPath = options.out;
    if (outPath.isEmpty() || !from.isValid() || !to.isValid())
        return saftUsage();
    if (to < from)
        return fail(QStringLiteral("the period ends before it starts"));
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1; run \"ledgerctl --home %1 init\" first")
                        .arg(paths.root()));
    ConsolePrompter prompter;
    ActiveSet set(paths, prompter, lang);
    // No period calculation runs here, and the set is opened read-only.
    set.open(ActiveSet::Access::Read);
    try {
        merge::SaftRequest request;
        request.from = from;
        request.to = to;
        // The version text comes from the KOLBRIX_VERSION macro defined at build time.
        request.softwareVersion = QStringLiteral(KOLBRIX_VERSION);
        const merge::SaftSummary s = merge::writeSaft(set.connection(), request, outPath);
        out(QStringLiteral("%1 accounts, %2 customers, %3 suppliers, %4 vouchers, %5 lines -> %6")
                .arg(s.accounts)
                .arg(s.customers)
                .arg(s.suppliers)
                .arg(s.transactions)
                .arg(s.lines)
                .arg(QDir::toNativeSeparators(outPath)));
    } catch (const merge::MergeError& e) {
        return fail(e.text(lang));
    }
    return 0;
}

// Exactly two arguments are taken. The first must parse as an integer account number, otherwise
// usage follows; ok stays false when the count is wrong. The second goes to setStandardAccount as
// written, so "chart standard-account 1000 ''" removes the standard account of 1000.
int runStandardAccountCommand(const Paths& paths, Language lang, const QStringList& args)
{
    bool ok = false;
    const qint64 account = args.size() == 2 ? args.at(0).toLongLong(&ok) : 0;
    if (!ok) {
        std::fprintf(stderr, "usage: ledgerctl [--home DIR] chart standard-account ACCOUNT NR\n"
                             "  NR: the account of the standard chart, digits; \"\" removes it\n");
        return 2;
    }
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1").arg(paths.root()));
    ConsolePrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(ActiveSet::Access::Write);
    switch (ledger::setStandardAccount(set.connection(), account, args.at(1))) {
    case ledger::StandardAccountResult::Stored:
        // A value that is blank after trimming prints as a removal.
        out(args.at(1).trimmed().isEmpty() ? QStringLiteral("%1: no standard account").arg(account)
                                           : QStringLiteral("%1 -> standard account %2")
                                                 .arg(account)
                                                 .arg(args.at(1).trimmed()));
        return 0;
    case ledger::StandardAccountResult::NoPostingAccount:
        return fail(
            QStringLiteral("%1 is no account of the chart that takes postings").arg(account));
    case ledger::StandardAccountResult::NotANumber:
        return fail(
            QStringLiteral("a standard account is written in digits, not \"%1\"").arg(args.at(1)));
    }
    // Reached only if the result is none of the three handled cases.
    return 1;
}
