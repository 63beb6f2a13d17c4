// ledgerctl: the command-line companion of ledgerdesk, working on the same installation.

#include "cli/AccountsCommands.h"
#include "cli/CashCommands.h"
#include "cli/CliOutput.h"
#include "cli/EInvoiceCommands.h"
#include "cli/EInvoiceImportCommand.h"
#include "cli/ExportCommands.h"
#include "cli/InvoiceCommands.h"
#include "cli/JournalCommands.h"
#include "cli/MergeCommands.h"
#include "cli/OverviewCommands.h"
#include "cli/PrintCommands.h"
#include "cli/ProfileCommands.h"
#include "cli/SetsCommands.h"
#include "cli/StockCommands.h"
#include "cli/VoucherCommands.h"
#include "core/Captions.h"
#include "core/NumberFormat.h"
#include "core/Prompter.h"
#include "ledger/PeriodCalculation.h"
#include "store/ActiveSet.h"
#include "store/Counters.h"
#include "store/FolderSwap.h"
#include "store/Paths.h"
#include "store/ProgramFiles.h"
#include "store/Schema.h"
#include "store/SetDatabase.h"
#include "store/StandardSet.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <cstdio>

using namespace kolbrix;
using namespace kolbrix::store;

namespace
{

using cli::csvField;
using cli::fail;
using cli::out;

// main also falls back to this synopsis for a command it does not know. Exit code 2.
int usage()
{
    std::fprintf(stderr,
                 "usage: ledgerctl [--home DIR] <command>\n"
                 "commands:\n"
                 "  init   make the installation and the standard set where missing\n"
                 "  info   show the active set: its folder, tables and counters\n"
                 "  beregn --from YYYY-MM-DD --to YYYY-MM-DD [--csv] [--format DK|US|NO]\n"
                 "         compute the period and print the trial balance\n"
                 "  accounts list [--customers | --suppliers]\n"
                 "         list the customer and supplier accounts\n"
                 "  accounts new --customer|--supplier --name NAME [--number N] "
                 "[--terms T] [--days N]\n"
                 "         save a new account and print its number\n"
                 "  cash list | cash post [--all | --voucher N]\n"
                 "         list or post the lines of the cash journal\n"
                 "  stock list [--by-description] | stock new --number N --name TEXT "
                 "--price P [--discount-tier QUANTITY:PERCENT ...]\n"
                 "         list the stock items or save a new one\n"
                 "  invoice new --account N --line \"text;quantity;price[;...]\" ... | "
                 "invoice list | invoice show NUMBER\n"
                 "         write, list or show invoices, offers, orders and credit notes "
                 "(invoice without more for the options)\n"
                 "  overview --from YYYY-MM-DD --to YYYY-MM-DD (--account N | --case NAME) "
                 "[--csv]\n"
                 "         print an account card or a case card with its totals\n"
                 "  vat report --from YYYY-MM-DD --to YYYY-MM-DD [--csv]\n"
                 "         print the VAT return of the period\n"
                 "  vat eu-sales --from YYYY-MM-DD --to YYYY-MM-DD --out FILE\n"
                 "         [--upload [--reference REF]]\n"
                 "         save the sales without VAT to other EU countries per buyer\n"
                 "  merge invoice NUMBER [--kind K] [--template FILE] --out FILE\n"
                 "         fill a document into a .docx, .odt, .xlsx or .ods template\n"
                 "  chart import FILE [--dry-run] [--stop-on-error]\n"
                 "         read a chart of accounts from a .csv, .xlsx or .ods sheet\n"
                 "  chart vat-code ACCOUNT free|input|output|eu-goods-purchase|"
                 "eu-services-purchase|eu-goods-sale|eu-services-sale|export|"
                 "eu-goods-sale-unlisted\n"
                 "         set the VAT code of an account of the chart\n"
                 "  print invoice NUMBER --pdf FILE | print trial-balance --from D --to D "
                 "--pdf FILE\n"
                 "         write a document or the trial balance as a PDF\n"
                 "  profile [--name N] [--address A] [--zip Z] [--city C] [--country CC] "
                 "[--cvr NR] [--creditor NR]\n"
                 "         show or change the company profile\n"
                 "  export customers|suppliers --out FILE | export accounts|postings|vat "
                 "--from D --to D --out FILE\n"
                 "         save a list as a new .csv, .xlsx or .ods file\n"
                 "  saft --from D --to D --out FILE | chart standard-account ACCOUNT NR\n"
                 "         write the SAF-T Financial file of a period; map an account to the "
                 "standard chart\n"
                 "  journal --from D --to D [--account N] [--csv]\n"
                 "         every posting row with who registered it when\n"
                 "  lock [--until D]\n"
                 "         show or move the date the books are closed up to\n"
                 "  voucher attach VOUCHER FILE | voucher list [--missing] | voucher get VOUCHER "
                 "--out DIR | voucher remove VOUCHER NAME\n"
                 "         the files behind the vouchers (PDF, JPEG, PNG, e-invoice XML)\n"
                 "  einvoice NUMBER [--kind credit] --out FILE\n"
                 "         write a sales invoice or credit note as a Peppol (UBL) e-invoice\n"
                 "  einvoice import FILE [--create-supplier]\n"
                 "         read a received e-invoice into a purchase document and print its "
                 "number\n"

                 "  sets list | sets new NAME | sets switch NAME | sets delete NAME\n"
                 "         the sets of the installation\n"
                 "  backup [--to DIR | --removable DIR | --offsite] | restore DIR [--over]\n"
                 "         back up the active set, or restore a backup\n"
                 "  reset --partly|--totally [--keep-chart] [--keep-stock] "
                 "[--carry-balances --equity N]\n"
                 "         the year-end reset\n");
    return 2;
}

// Shared refusal for commands that need an existing installation. It points at init with the same
// --home root.
int noInstallation(const Paths& paths)
{
    return fail(QStringLiteral("no installation in %1; run \"ledgerctl --home %1 init\" first")
                    .arg(paths.root()));
}

// Makes only what is missing and prints one line per thing made. A second run on a complete
// installation prints just the "Nothing to make" line.
int cmdInit(const Paths& paths)
{
    // ensure returns a line for each thing it created. recoverSwaps returns how many interrupted
    // swaps it finished or undid, and a zero count adds nothing.
    QStringList made = standardset::ensure(paths);
    if (const int swaps = recoverSwaps(paths))
        made << QStringLiteral("Finished or undid %1 interrupted backup or restore").arg(swaps);
    // The standard set and the active set must be whole; a table that is missing is made.
    QStringList folders = {paths.standardSet()};
    // The active folder comes from the data-folder line. It is checked only if it is named and its
    // database is not missing, and it is skipped when it resolves to the standard set, so that set
    // is not repaired twice.
    const QString active = folderOfLine(Initialisation::open(paths, true)->dataFolderLine());
    if (!active.isEmpty() && setdb::probe(active) != FolderState::Missing &&
        QFileInfo(active).canonicalFilePath() != QFileInfo(paths.standardSet()).canonicalFilePath())
        folders << active;
    // For each folder, in order: an integrity check, then creation of the missing tables, then
    // completion of the indexes.
    for (const QString& folder : folders) {
        auto conn = setdb::open(folder);
        setdb::checkIntegrity(*conn);
        const QStringList missing = setdb::missingTables(*conn);
        if (!missing.isEmpty()) {
            setdb::makeTables(*conn, missing);
            made << QStringLiteral("Made the missing tables %1 in %2")
                        .arg(missing.join(QStringLiteral(", ")), folder);
        }
        setdb::completeIndexes(*conn);
    }
    // Its return value is unused here.
    loadLanguage(paths);
    if (made.isEmpty())
        out(QStringLiteral("Nothing to make: %1 already holds an installation with its "
                           "standard set.")
                .arg(paths.root()));
    for (const QString& m : made)
        out(m);
    return 0;
}

// Opens the active set read-only and prints its folders, a row count per table and the counters.
int cmdInfo(const Paths& paths, Language lang)
{
    if (!QFileInfo::exists(paths.initialisation()))
        return noInstallation(paths);
    ConsolePrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(ActiveSet::Access::Read);
    Connection& conn = set.connection();

    out(QStringLiteral("Data folder: %1").arg(set.dataFolder()));
    out(QStringLiteral("Data-folder line: %1").arg(set.dataFolderLine()));
    out(QStringLiteral("Network control folder: %1").arg(set.networkControlFolder()));
    out(QStringLiteral("Tables (rows):"));
    QStringList names;
    // Every set table, plus the table that holds the copy of the counters.
    for (const TableDef& t : setTables())
        names << QString::fromUtf8(t.name);
    names << QString::fromLatin1(kCounterCopyTable);
    for (const QString& name : names) {
        // An absent table shows "missing" and a failed count shows "unreadable", so one bad table
        // does not stop the listing.
        QString rows = QStringLiteral("missing");
        if (conn.tableExists(name)) {
            try {
                rows = Sql(conn, QStringLiteral("SELECT count(*) FROM ") + Connection::quote(name))
                           .scalar()
                           .toString();
            } catch (const StoreError&) {
                rows = QStringLiteral("unreadable");
            }
        }
        // A negative width left-aligns the name in 16 characters.
        out(QStringLiteral("  %1 %2").arg(name, -16).arg(rows));
    }
    out(QStringLiteral("Counters:"));
    Counters::Values c;
    // If the counters cannot be read, the reason is printed and the exit code stays 0, because the
    // table listing has already been printed.
    try {
        c = Counters(conn).read();
    } catch (const StoreError& e) {
        out(QStringLiteral("  unreadable: %1").arg(e.text(lang).simplified()));
        return 0;
    }
    const std::pair<const char*, qint64> counters[] = {
        {"IDnu", c.idnu},
        {"Bogpostnr", c.bogpostnr},
        {"Sidsteposteringsnr", c.sidstePosteringsnr},
        {"KasseTilFraUnikNr", c.kasseTilFraUnikNr},
        {"Bilagsnrauto", c.bilagsnrauto},
        {"SidsteSalgsFakNr", c.sidsteSalgsFakNr},
        {"SidsteKundeNr", c.sidsteKundeNr},
        {"SidsteLeverandoerNr", c.sidsteLeverandoerNr},
    };
    // Printed in the fixed order of the array, each name left-aligned in 20 characters.
    for (const auto& [name, value] : counters)
        out(QStringLiteral("  %1 %2").arg(QString::fromLatin1(name), -20).arg(value));
    return 0;
}

// Parses the period and the output options, runs the period calculation on the active set, then
// prints the trial balance from Bogtab as a table or as CSV.
int cmdBeregn(const Paths& paths, Language lang, const QStringList& options)
{
    QDate from, to;
    bool csv = false;
    // Starts from the installation's number format, with the system locale as input; a valid
    // --format overrides it.
    NumberFormat format = startNumberFormat(paths, QLocale::system());
    for (int i = 0; i < options.size(); ++i) {
        const QString& o = options.at(i);
        const QString next = i + 1 < options.size() ? options.at(i + 1) : QString();
        // A value of any length other than 10 is refused even if it could be parsed, such as a
        // date with a one-digit month. When the option comes last, next is empty and the message
        // quotes an empty string.
        if (o == u"--from" || o == u"--to") {
            // The whole argument must be the date; nothing may follow it.
            const QDate d =
                next.size() == 10 ? QDate::fromString(next, QStringLiteral("yyyy-MM-dd")) : QDate();
            if (!d.isValid())
                return fail(
                    QStringLiteral("%1 needs a date written YYYY-MM-DD, not \"%2\"").arg(o, next));
            (o == u"--from" ? from : to) = d;
            // Skips the date that was just consumed.
            ++i;
        } else if (o == u"--csv") {
            csv = true;
        } else if (o == u"--format" && (next == u"DK" || next == u"US" || next == u"NO")) {
            format = next == u"DK"   ? NumberFormat::DK
                     : next == u"US" ? NumberFormat::US
                                     : NumberFormat::NO;
            ++i;
        } else {
            return usage();
        }
    }
    if (!from.isValid() || !to.isValid())
        return fail(QStringLiteral("beregn needs --from and --to"));
    // Equal dates are accepted as a period of one day.
    if (to < from)
        return fail(QStringLiteral("the period ends before it starts"));
    // Options are checked before the installation, so a bad option is reported even where no
    // installation exists.
    if (!QFileInfo::exists(paths.initialisation()))
        return noInstallation(paths);
    ConsolePrompter prompter;
    ActiveSet set(paths, prompter, lang);
    // Opened for writing. The query below reads Bogtab's balance columns after run, so the
    // calculation must come first.
    set.open(ActiveSet::Access::Write);
    Connection& conn = set.connection();
    try {
        ledger::PeriodCalculation(conn, format).run(from, to);
    } catch (const ledger::ChartError& e) {
        return fail(e.text(lang).replace(u'\n', u' '));
    }
    // Rows with an empty Art are left out, and the rest are ordered by account number and then
    // BogID.
    Sql q(conn, QStringLiteral("SELECT Kontonummer, Kontonavn, BdebetA, BkreditA, BsaldoA, Art "
                               "FROM Bogtab WHERE Art <> '' ORDER BY Kontonummer, BogID"));
    q.exec();
    if (csv)
        out(QStringLiteral("account,name,debit,credit,balance"));
    else
        out(QStringLiteral("%1  %2 %3 %4 %5")
                .arg(tr(caption::BeregnKonto, lang), 7)
                .arg(tr(caption::BeregnNavn, lang), -40)
                .arg(tr(caption::BeregnDebet, lang), 16)
                .arg(tr(caption::BeregnKredit, lang), 16)
                .arg(tr(caption::BeregnSaldo, lang), 16));
    while (q.next()) {
        // Only the name is trimmed; the three amount columns are printed as the database returns
        // them.
        const QStringList f = {q.value(0).toString(), q.value(1).toString().trimmed(),
                               q.value(2).toString(), q.value(3).toString(), q.value(4).toString()};
        // CSV passes each field through csvField. The table cuts names to 40 characters and
        // right-aligns the amounts in 16.
        if (csv) {
            QStringList cells;
            for (const QString& c : f)
                cells << csvField(c);
            out(cells.join(u','));
        } else {
            out(QStringLiteral("%1  %2 %3 %4 %5")
                    .arg(f[0], 7)
                    .arg(f[1].left(40), -40)
                    .arg(f[2], 16)
                    .arg(f[3], 16)
                    .arg(f[4], 16));
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = makeLedgerctlApplication(argc, argv);
    // Drops the program name.
    QStringList args = app->arguments().mid(1);
    // --home DIR overrides the environment only when it is the first pair of arguments; in any
    // later position it is not recognised here.
    Paths paths = Paths::fromEnvironment();
    if (args.size() >= 2 && args.first() == QStringLiteral("--home")) {
        paths = Paths(args.at(1));
        args = args.mid(2);
    }
    if (args.isEmpty())
        return usage();
    const QString command = args.first();
    const QStringList options = args.mid(1);
    // Commands missing from this list take no options, so "info extra" gives usage. An unknown
    // command without options gets past this check and ends in the usage call at the bottom.
    if (command != u"beregn" && command != u"accounts" && command != u"cash" &&
        command != u"stock" && command != u"invoice" && command != u"overview" &&
        command != u"vat" && command != u"merge" && command != u"chart" && command != u"print" &&
        command != u"sets" && command != u"backup" && command != u"restore" &&
        command != u"reset" && command != u"profile" && command != u"export" &&
        command != u"journal" && command != u"lock" && command != u"saft" &&
        command != u"voucher" && command != u"einvoice" && !options.isEmpty())
        return usage();
    // Messages speak the installation's language once there is one.
    const Language lang = QFileInfo::exists(paths.accFontFile(QStringLiteral("Lingu.inf")))
                              ? loadLanguage(paths)
                              : Language::DK;
    // A StoreError from any command becomes one message in the installation's language, returned
    // through fail. Other exceptions are not caught here.
    try {
        if (command == QStringLiteral("init"))
            return cmdInit(paths);
        if (command == QStringLiteral("info"))
            return cmdInfo(paths, lang);
        if (command == QStringLiteral("beregn"))
            return cmdBeregn(paths, lang, options);
        if (command == QStringLiteral("accounts"))
            return runAccountsCommand(paths, lang, options);
        if (command == QStringLiteral("cash"))
            return runCashCommand(paths, lang, options);
        if (command == QStringLiteral("stock"))
            return runStockCommand(paths, lang, options);
        if (command == QStringLiteral("invoice"))
            return runInvoiceCommand(paths, lang, options);
        if (command == QStringLiteral("overview"))
            return runOverviewCommand(paths, lang, options);
        if (command == QStringLiteral("vat"))
            return runVatCommand(paths, lang, options);
        if (command == QStringLiteral("merge"))
            return runMergeCommand(paths, lang, options);
        if (command == QStringLiteral("chart"))
            return runChartCommand(paths, lang, options);
        if (command == QStringLiteral("print"))
            return runPrintCommand(paths, lang, options);
        if (command == QStringLiteral("profile"))
            return runProfileCommand(paths, lang, options);
        if (command == QStringLiteral("journal"))
            return runJournalCommand(paths, lang, options);
        if (command == QStringLiteral("lock"))
            return runLockCommand(paths, lang, options);
        if (command == QStringLiteral("voucher"))
            return runVoucherCommand(paths, lang, options);
        // Tested before plain "einvoice" so that import gets its own handler, with the word
        // "import" stripped from its arguments.
        if (command == QStringLiteral("einvoice") && options.value(0) == u"import")
            return runEInvoiceImport(paths, lang, options.mid(1));
        if (command == QStringLiteral("einvoice"))
            return runEInvoiceCommand(paths, lang, options);
        if (command == QStringLiteral("export"))
            return runExportCommand(paths, lang, options);
        if (command == QStringLiteral("saft"))
            return runSaftCommand(paths, lang, options);
        if (command == QStringLiteral("sets"))
            return runSetsCommand(paths, lang, options);
        if (command == QStringLiteral("backup"))
            return runBackupCommand(paths, lang, options);
        if (command == QStringLiteral("restore"))
            return runRestoreCommand(paths, lang, options);
        if (command == QStringLiteral("reset"))
            return runResetCommand(paths, lang, options);
    } catch (const StoreError& e) {
        return fail(e.text(lang));
    }
    // Reached only by an unknown command given without options.
    return usage();
}
