/*
 * Runs the sets, move, backup, restore and reset commands against an installation. Each public
 * entry point first checks that the initialisation file exists, then parses its words by hand; a
 * wrong combination returns usage's exit code 2. It then opens the active set through an ActiveSet
 * whose prompter is a CtlPrompter. That prompter answers every Yes/No and Ok/Cancel question
 * positively and keeps the last notice, so a refused operation is reported on one line through
 * fail. Moves and server restores print a proof that compares row counts and trial-balance lines
 * of source and copy.
 */
#include "cli/SetsCommands.h"
#include "cli/CliOutput.h"

#include "core/MessageCatalog.h"
#include "ledger/PeriodCalculation.h"
#include "sets/Backup.h"
#include "sets/Periods.h"
#include "sets/SetMove.h"
#include "sets/Sets.h"
#include "sets/YearEnd.h"
#include "store/ActiveSet.h"
#include "store/Paths.h"
#include "store/ProgramFiles.h"
#include "store/StoreError.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

using namespace kolbrix;
using namespace kolbrix::store;

namespace
{

using cli::cell;
using cli::fail;
using cli::out;

// Exit code 2 marks a usage error for every command here.
int usage()
{
    std::fprintf(stderr,
                 "usage: ledgerctl [--home DIR] sets list | sets new NAME | sets switch NAME | "
                 "sets delete NAME\n"
                 "       ledgerctl [--home DIR] sets new|attach NAME --server \"host=… "
                 "dbname=… user=…\"\n"
                 "       ledgerctl [--home DIR] sets move NAME --to-server \"…\" [--as NEWNAME] | "
                 "sets move NAME --to-file FOLDER\n"
                 "       ledgerctl [--home DIR] backup [--to DIR | --removable DIR | --offsite]\n"
                 "       ledgerctl [--home DIR] restore DIR|ZIP [--over]\n"
                 "       ledgerctl [--home DIR] restore DIR --to-server \"…\" --as NAME\n"
                 "       ledgerctl [--home DIR] reset --partly|--totally [--keep-chart | "
                 "--drop-chart] [--keep-stock]\n"
                 "                 [--carry-balances --equity N [--opening YYYY-MM-DD]]\n");
    return 2;
}

// Answers yes, types the given text into an input box, and keeps the last notice and any
// warning or error, so that a refusal is one line.
class CtlPrompter : public Prompter
{
public:
    // The typed text is returned for every input box, whatever its title or prompt.
    explicit CtlPrompter(QString typed = {}) : typed_(std::move(typed)) {}
    // Yes/No and Ok/Cancel questions are answered without being recorded. Any other message counts
    // as a notice and is kept in said. refused is sticky: once a warning, an error or a
    // Cancel-only message has been seen, it stays true.
    Answer ask(const QString&, const QString& text, MessageIcon icon, Buttons buttons) override
    {
        if (buttons == Buttons::YesNo)
            return Answer::Yes;
        if (buttons == Buttons::OkCancel)
            return Answer::Ok;
        said = text.trimmed();
        refused = refused || icon == MessageIcon::Warning || icon == MessageIcon::Error ||
                  buttons == Buttons::Cancel;
        return Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return typed_;
    }
    QString said;
    bool refused = false;

private:
    QString typed_;
};

int noInstallation(const Paths& paths)
{
    return fail(QStringLiteral("no installation in %1; run \"ledgerctl --home %1 init\" first")
                    .arg(paths.root()));
}

// Whether a figure of a trial-balance line is other than nought.
bool moves(const QString& line)
{
    // Static, so the pattern is compiled once across calls.
    static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
    return line.section(u'|', 1).contains(nonZero);
}

// The proof of a copy, both sides beside each other: rows per table, then the trial balance's
// lines that carry a figure.
void printProof(const sets::CopyProof& proof)
{
    out(QStringLiteral("Rows per table (source / copy):"));
    // Tables with no rows on either side are skipped. Only tables named in the source are listed,
    // and copyRows.value gives 0 for a table absent from the copy.
    for (auto it = proof.sourceRows.cbegin(); it != proof.sourceRows.cend(); ++it)
        if (it.value() != 0 || proof.copyRows.value(it.key()) != 0)
            out(QStringLiteral("  %1 %2 %3")
                    .arg(cell(it.key(), 16))
                    .arg(it.value(), 9)
                    .arg(proof.copyRows.value(it.key()), 9));
    out(QStringLiteral("Trial balance %1 - %2 (account: debit|credit|balance, source / copy):")
            .arg(proof.from.toString(Qt::ISODate), proof.to.toString(Qt::ISODate)));
    // Lines are paired by position, not by account. value(i) yields an empty string when the copy
    // has fewer lines, and the account column always comes from the source line.
    for (qsizetype i = 0; i < proof.sourceBalance.size(); ++i) {
        const QString a = proof.sourceBalance[i], b = proof.copyBalance.value(i);
        if (moves(a) || moves(b))
            out(QStringLiteral("  %1 %2 / %3")
                    .arg(cell(a.section(u'|', 0, 0), 8), a.section(u'|', 1), b.section(u'|', 1)));
    }
    // Both counts are of the source side, including the tables and lines skipped above.
    out(QStringLiteral("Proved: %1 tables, %2 trial-balance lines equal")
            .arg(proof.sourceRows.size())
            .arg(proof.sourceBalance.size()));
}

// Moves a set either into a server database or into a file folder, prints the proof of the copy,
// and fails with the chart error's text if the copy throws one.
int moveCommand(const Paths& paths, Language lang, const QStringList& args)
{
    // move NAME --to-server DESC [--as NEWNAME] | move NAME --to-file FOLDER
    const QString name = args.value(1);
    QString server, file, as;
    // Each flag may be given once. A repeat, a flag without a value, or any other word is a usage
    // error.
    for (int i = 2; i < args.size(); ++i) {
        if (args[i] == u"--to-server" && i + 1 < args.size() && server.isEmpty())
            server = args[++i];
        else if (args[i] == u"--to-file" && i + 1 < args.size() && file.isEmpty())
            file = args[++i];
        else if (args[i] == u"--as" && i + 1 < args.size() && as.isEmpty())
            as = args[++i];
        else
            return usage();
    }
    // Exactly one of --to-server and --to-file is required, and --as is allowed only with a
    // server.
    if (name.isEmpty() || server.isEmpty() == file.isEmpty() || (!file.isEmpty() && !as.isEmpty()))
        return usage();
    CtlPrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(ActiveSet::Access::Write);
    QStringList ambiguous;
    // When more than one set matches the name, the candidates are listed in the failure and
    // nothing is copied.
    const QString folder = sets::findSet(paths, set.dataFolder(), name, &ambiguous);
    if (!ambiguous.isEmpty())
        return fail(
            tr(msg::SetNameAmbiguous, lang).arg(name, ambiguous.join(QStringLiteral(", "))));
    if (folder.isEmpty())
        return fail(tr(msg::UnknownSet, lang).arg(name));
    try {
        // Without --as the server copy's name is the set name plus "-server": moving "shop" names
        // the copy "shop-server".
        const sets::MoveResult r =
            server.isEmpty()
                ? sets::moveToFile(set, folder, file)
                : sets::moveToServer(set, folder,
                                     as.isEmpty() ? name + QStringLiteral("-server") : as, server);
        printProof(r.proof);
        out(QStringLiteral("Copied %1 to %2").arg(folder, r.folder));
    } catch (const ledger::ChartError& e) {
        // Chart error texts may span several lines; newlines become spaces so the failure stays on
        // one line.
        return fail(e.text(lang).replace(u'\n', u' '));
    }
    return 0;
}

// Dispatches the sets subcommands. list and the two server forms are handled first. Every other
// verb needs a valid name that resolves to exactly one set folder.
int setsCommand(const Paths& paths, Language lang, const QStringList& args)
{
    const QString what = args.value(0);
    const QString name = args.value(1);
    // A set on a server: sets new|attach NAME --server "host=… dbname=… user=…".
    if (what == u"move")
        return moveCommand(paths, lang, args);
    // The server form needs exactly four words: the verb, the name, --server and the connection
    // description.
    const bool onServer =
        args.size() == 4 && args.value(2) == u"--server" && (what == u"new" || what == u"attach");
    // list takes no further word, and every other verb takes exactly the name, so "sets list x" or
    // "sets switch" is a usage error.
    if (!onServer && (what == u"list" ? args.size() != 1 : args.size() != 2))
        return usage();
    // createSet below takes no name argument, so the name reaches it only as this typed answer.
    CtlPrompter prompter(name);
    ActiveSet set(paths, prompter, lang);
    if (what == u"list") {
        // Listing only reads, so it asks for read access.
        set.open(ActiveSet::Access::Read);
        out(QStringLiteral("%1 %2 %3 %4 %5")
                .arg(QStringLiteral(" "), cell(QStringLiteral("Navn"), 30),
                     cell(QStringLiteral("Periode"), 23), cell(QStringLiteral("Sidst ændret"), 16),
                     QStringLiteral("Mappe")));
        for (const sets::SetEntry& e : sets::listSets(paths, set.dataFolder())) {
            // A set whose first posting date is not valid shows an empty period column.
            const QString period = e.firstPosting.isValid()
                                       ? e.firstPosting.toString(Qt::ISODate) +
                                             QStringLiteral(" - ") +
                                             e.lastPosting.toString(Qt::ISODate)
                                       : QString();
            // The active set is marked with an asterisk in the first column.
            out(QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(e.active ? QStringLiteral("*") : QStringLiteral(" "), cell(e.name, 30),
                         cell(period, 23),
                         cell(e.lastChange.toString(QStringLiteral("yyyy-MM-dd HH:mm")), 16),
                         e.folder));
        }
        return 0;
    }
    // Every verb past list may change sets, so the set is opened for writing.
    set.open(ActiveSet::Access::Write);
    if (onServer) {
        const std::optional<QString> folder =
            what == u"new" ? sets::createServerSet(set, name, args.value(3), prompter, lang)
                           : sets::attachServerSet(set, name, args.value(3), prompter, lang);
        // A refused creation or attachment yields no folder, and the prompter's last notice
        // becomes the failure.
        if (!folder)
            return fail(prompter.said);
        out(*folder);
        return 0;
    }
    if (what == u"new") {
        const std::optional<QString> folder =
            sets::createSet(set, prompter, lang, [] { return std::nullopt; });
        if (!folder)
            return fail(prompter.said);
        out(*folder);
        return 0;
    }
    // An unknown verb with one name also reaches these checks and the lookup, and only then falls
    // to usage at the end.
    if (!sets::validSetName(name))
        return fail(tr(msg::InvalidFileName, lang));
    QStringList ambiguous;
    const QString folder = sets::findSet(paths, set.dataFolder(), name, &ambiguous);
    if (!ambiguous.isEmpty())
        return fail(
            tr(msg::SetNameAmbiguous, lang).arg(name, ambiguous.join(QStringLiteral(", "))));
    if (folder.isEmpty())
        return fail(tr(msg::UnknownSet, lang).arg(name));
    if (what == u"switch") {
        if (!sets::switchSet(set, folder, prompter, lang))
            return fail(prompter.said);
        out(QStringLiteral("Active set: %1").arg(set.dataFolder()));
        return 0;
    }
    if (what == u"delete") {
        // An empty returned path means the delete did not happen.
        const QString saved =
            sets::deleteSet(set, folder, prompter, lang, QDateTime::currentDateTime());
        if (saved.isEmpty())
            return fail(prompter.said);
        out(QStringLiteral("Deleted %1; a copy lies in %2").arg(folder, saved));
        return 0;
    }
    return usage();
}

} // namespace

// Refuses before parsing when the home has no initialisation file.
int runSetsCommand(const Paths& paths, Language lang, const QStringList& args)
{
    if (!QFileInfo::exists(paths.initialisation()))
        return noInstallation(paths);
    return setsCommand(paths, lang, args);
}

// Makes one backup of the active set: into a chosen folder, onto removable media, away from the
// machine, or, with no option, as a dated backup.
int runBackupCommand(const Paths& paths, Language lang, const QStringList& args)
{
    if (!QFileInfo::exists(paths.initialisation()))
        return noInstallation(paths);
    QString to, removable;
    bool offsite = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == u"--to" && i + 1 < args.size())
            to = args[++i];
        else if (args[i] == u"--removable" && i + 1 < args.size())
            removable = args[++i];
        else if (args[i] == u"--offsite")
            offsite = true;
        else
            return usage();
    }
    // At most one target may be named; giving none means the dated backup.
    if (int(!to.isEmpty()) + int(!removable.isEmpty()) + int(offsite) > 1)
        return usage();
    CtlPrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(ActiveSet::Access::Write);
    sets::BackupResult r;
    const QDateTime now = QDateTime::currentDateTime();
    if (!to.isEmpty()) {
        // A backup into the active set's own folder is refused, by comparing the absolute target
        // path with the data folder.
        if (QFileInfo(QDir(to).absolutePath()) == QFileInfo(set.dataFolder()))
            return fail(tr(msg::RestoreIsActiveSet, lang));
        r = sets::copySetFolder(paths, set.connection(), set.dataFolder(), QDir(to).absolutePath(),
                                sets::CopyTarget::Backup);
    } else if (!removable.isEmpty()) {
        r = sets::makeRemovableBackup(set, QDir(removable).absolutePath(), now);
    } else if (offsite) {
        const std::optional<sets::BackupResult> made = sets::makeOffsiteBackup(set, now);
        if (!made)
            return fail(QStringLiteral("no backup target away from the machine is set"));
        r = *made;
    } else {
        // With no option, the backup is dated by today's date.
        r = sets::makeDatedBackupSized(set, false, now.date());
    }
    out(tr(msg::BackupDone, lang).arg(r.folder, sets::sizeText(r.bytes)));
    return 0;
}

// Restores from a backup folder or archive file in one of three ways: as a new server set, as a
// backup worked in as the active set, or copied over the active set.
int runRestoreCommand(const Paths& paths, Language lang, const QStringList& args)
{
    if (!QFileInfo::exists(paths.initialisation()))
        return noInstallation(paths);
    QString from, server, as;
    bool over = false;
    // The first word that does not start with "-" is the source, made absolute. A second such
    // word, or an unknown flag, is a usage error.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--over")
            over = true;
        else if (a == u"--to-server" && i + 1 < args.size())
            server = args[++i];
        else if (a == u"--as" && i + 1 < args.size())
            as = args[++i];
        else if (from.isEmpty() && !a.startsWith(u'-'))
            from = QDir(a).absolutePath();
        else
            return usage();
    }
    // --to-server and --as must come together, and --over applies only to a local restore.
    if (from.isEmpty() || server.isEmpty() != as.isEmpty() || (over && !server.isEmpty()))
        return usage();
    if (!server.isEmpty()) {
        // A backup folder into an empty database on a server, as a new set of its own.
        sets::checkRestorable(from);
        CtlPrompter prompter;
        ActiveSet set(paths, prompter, lang);
        set.open(ActiveSet::Access::Write);
        try {
            const sets::MoveResult r = sets::moveToServer(set, from, as, server);
            printProof(r.proof);
            out(QStringLiteral("Copied %1 to %2").arg(from, r.folder));
        } catch (const ledger::ChartError& e) {
            return fail(e.text(lang).replace(u'\n', u' '));
        }
        return 0;
    }
    // An existing file is taken as an archive; anything else is taken as a backup folder and
    // checked first.
    const bool archive = QFileInfo(from).isFile();
    if (!archive)
        sets::checkRestorable(from);
    CtlPrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(ActiveSet::Access::Write);
    // Without --over, the backup itself becomes the active set.
    if (!over) {
        // An archive is unpacked into a new folder under the backup root, and worked in there.
        if (archive)
            from = sets::unpackRemovableBackup(from, sets::backupRoot(set));
        if (!sets::workInBackup(set, from, prompter, lang))
            return fail(prompter.said);
        out(QStringLiteral("Active set: %1").arg(set.dataFolder()));
        return 0;
    }
    // The temporary folder lives until the function returns, so the unpacked copy exists for
    // restoreOverActive and is removed when the function ends.
    QTemporaryDir unpacked;
    if (archive) {
        if (!unpacked.isValid())
            return fail(tr(msg::CannotCreateFolder, lang).arg(QDir::tempPath()));
        from = sets::unpackRemovableBackup(from, unpacked.path());
    }
    // The returned path is where the replaced data was saved, and it is printed in the done
    // message.
    const QString saved = sets::restoreOverActive(set, from, QDateTime::currentDateTime());
    out(tr(msg::RestoreDone, lang).arg(saved));
    return 0;
}

// Collects the year-end reset options, settles the chart default, and runs the reset with the
// answering prompter. Its final notice is the output on success and the failure text on refusal.
int runResetCommand(const Paths& paths, Language lang, const QStringList& args)
{
    if (!QFileInfo::exists(paths.initialisation()))
        return noInstallation(paths);
    bool totally = false, partly = false;
    sets::ResetOptions options;
    // A partial reset keeps the chart unless told to drop it; a full one drops it unless
    // told to keep it.
    std::optional<bool> keepChart;
    // Stock is dropped unless --keep-stock is given.
    options.keepStock = false;
    options.lang = lang;
    options.format = startNumberFormat(paths, QLocale::system());
    bool equityGiven = false;
    // Whichever of --keep-chart and --drop-chart comes first wins; a later one of either falls
    // through to usage.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString next = args.value(i + 1);
        if (a == u"--partly")
            partly = true;
        else if (a == u"--totally")
            totally = true;
        else if (a == u"--keep-chart" && !keepChart)
            keepChart = true;
        else if (a == u"--drop-chart" && !keepChart)
            keepChart = false;
        else if (a == u"--keep-stock")
            options.keepStock = true;
        else if (a == u"--carry-balances")
            options.carryBalances = true;
        else if (a == u"--equity" && i + 1 < args.size()) {
            bool ok = false;
            // A non-numeric value such as "19x" fails with its own message rather than with usage.
            options.equityAccount = next.toLongLong(&ok);
            if (!ok)
                return fail(
                    QStringLiteral("--equity needs an account number, not \"%1\"").arg(next));
            equityGiven = true;
            ++i;
        } else if (a == u"--opening" && i + 1 < args.size()) {
            // Only the exact yyyy-MM-dd form is accepted; an invalid date such as 2023-02-30 also
            // fails.
            options.openingDate = QDate::fromString(next, QStringLiteral("yyyy-MM-dd"));
            if (!options.openingDate.isValid())
                return fail(QStringLiteral("--opening needs a date written YYYY-MM-DD"));
            ++i;
        } else {
            return usage();
        }
    }
    // With --partly alone the chart is kept. With --totally, with both flags, or with neither, it
    // is dropped unless a chart flag was given.
    options.keepChart = keepChart.value_or(partly && !totally);
    // The equity account is required only when balances are carried; its number is not checked
    // here.
    if (options.carryBalances && !equityGiven)
        return fail(QStringLiteral("--carry-balances needs --equity N"));
    CtlPrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(ActiveSet::Access::Write);
    // Neither a missing flag nor both flags together are checked here; partly and totally go to
    // runReset as given.
    if (!sets::runReset(set, totally, partly, options, prompter, lang, QDate::currentDate()))
        return fail(prompter.said);
    // On success the last notice is printed as the result.
    out(prompter.said);
    return 0;
}
