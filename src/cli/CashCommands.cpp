/*
 * Runs the "cash" subcommands against the active set. runCashCommand reads the options after the
 * subcommand and refuses bad combinations and a missing installation before anything is opened. It
 * then opens the set read-only for "list" or writable for "post". list prints one fixed-width row
 * per journal line. post gathers the ids of the chosen lines, hands them to CashPoster in one call
 * and prints the stored rows of each posted voucher.
 */
#include "cli/CashCommands.h"
#include "cli/CliOutput.h"

#include "cash/CashLine.h"
#include "cash/CashPosting.h"
#include "core/NumberFormat.h"
#include "core/Prompter.h"
#include "store/ActiveSet.h"
#include "store/Paths.h"
#include "store/ProgramFiles.h"

#include <QFileInfo>
#include <QLocale>

#include <cstdio>

using namespace kolbrix;
using namespace kolbrix::cash;
using namespace kolbrix::store;

namespace
{

using cli::fail;
using cli::out;

// Exit code 2 marks wrong arguments, kept apart from the 1 that fail() returns for a refusal.
int usage()
{
    std::fprintf(stderr, "usage: ledgerctl [--home DIR] cash list [--format DK|US|NO]\n"
                         "       ledgerctl [--home DIR] cash post [--all | --voucher N] "
                         "[--format DK|US|NO]\n");
    return 2;
}

// Account, side word and amount, separated by spaces; the two-argument arg fills %2 and %3
// together, so account 1000 on the debit side gives "1000 Bdebet " followed by the formatted
// amount.
QString rowText(const WrittenRow& w, NumberFormat fmt)
{
    return QStringLiteral("%1 %2 %3")
        .arg(w.row.account)
        .arg(w.row.side == ledger::Side::Debit ? QStringLiteral("Bdebet")
                                               : QStringLiteral("Bkredit"),
             formatAmount(w.row.amount, fmt, true));
}

int list(Connection& conn, NumberFormat fmt)
{
    // Header and rows share the same widths so the columns line up: a negative width pads on the
    // right, so the text is left-aligned, and a positive width pads on the left, as for the
    // account numbers and the sum.
    out(QStringLiteral("%1  %2  %3 %4  %5 %6  %7  %8  %9")
            .arg(QStringLiteral("Nr."), -8)
            .arg(QStringLiteral("Dato"), -10)
            .arg(QStringLiteral("Fra Kontonr"), 11)
            .arg(QStringLiteral("Fra Kontonavn"), -24)
            .arg(QStringLiteral("Til Kontonr"), 11)
            .arg(QStringLiteral("Til Kontonavn"), -24)
            .arg(QStringLiteral("Sum"), 12)
            .arg(QStringLiteral("Art"), -20)
            .arg(QStringLiteral("Infotekst")));
    for (const CashLine& l : loadLines(conn)) {
        out(QStringLiteral("%1  %2  %3 %4  %5 %6  %7  %8  %9")
                .arg(l.voucher, -8)
                .arg(l.date.toString(Qt::ISODate), -10)
                .arg(l.fromNo ? QString::number(l.fromNo) : QString(), 11)
                .arg(l.fromName.left(24), -24)
                .arg(l.toNo ? QString::number(l.toNo) : QString(), 11)
                .arg(l.toName.left(24), -24)
                .arg(l.gross ? formatAmount(*l.gross, fmt, false) : QString(), 12)
                .arg(kindText(l.kind), -20)
                .arg(l.text));
    }
    return 0;
}

int post(ActiveSet& set, Language lang, NumberFormat fmt, const std::optional<QString>& voucher)
{
    Connection& conn = set.connection();
    const bool netto = set.initialisation().netto();
    const std::vector<CashLine> lines =
        voucher ? loadVoucher(conn, normalVoucher(*voucher)) : loadLines(conn);
    // An empty selection is an error only when a voucher was asked for; an empty journal is a
    // success with exit 0.
    if (lines.empty()) {
        if (voucher)
            return fail(QStringLiteral("the cash journal has no line with voucher number %1")
                            .arg(*voucher));
        out(QStringLiteral("Nothing to post: the cash journal is empty."));
        return 0;
    }
    std::vector<qint64> ids;
    ids.reserve(lines.size());
    for (const CashLine& l : lines)
        ids.push_back(l.id);
    ConsolePrompter prompter;
    // The poster's setup is read through the set's connection, using the netto flag of the set's
    // initialisation and the set's data folder.
    CashPoster poster(conn, PostingSetup::read(conn, netto, set.dataFolder()), fmt, prompter, lang);
    const CashPoster::Outcome outcome = poster.post(ids);
    for (const PostedLine& p : outcome.posted) {
        QStringList rows;
        for (const WrittenRow& w : p.rows)
            if (w.row.stored)
                rows << rowText(w, fmt);
        out(QStringLiteral("Bil.%1: %2").arg(p.voucher, rows.join(QStringLiteral("; "))));
    }
    // Skipped lines are reported but do not change the exit code.
    if (!outcome.skipped.empty())
        out(QStringLiteral("Skipped %1 line(s) posted or changed by another run meanwhile.")
                .arg(outcome.skipped.size()));
    // Success needs both that the poster ran and that no line failed.
    return outcome.ran && !outcome.failedLine ? 0 : 1;
}

} // namespace

int runCashCommand(const Paths& paths, Language lang, const QStringList& args)
{
    if (args.isEmpty())
        return usage();
    const QString sub = args.first();
    NumberFormat fmt = startNumberFormat(paths, QLocale::system());
    std::optional<QString> voucher;
    bool all = false;
    // Options may come in any order, and an option that takes a value consumes the next argument
    // by advancing i. Anything unrecognised ends in usage, including --format with an unknown
    // code. --all only excludes --voucher: without --voucher, post takes every line either way.
    for (int i = 1; i < args.size(); ++i) {
        const QString& o = args.at(i);
        const QString next = i + 1 < args.size() ? args.at(i + 1) : QString();
        if (o == u"--format" && (next == u"DK" || next == u"US" || next == u"NO")) {
            fmt = next == u"DK"   ? NumberFormat::DK
                  : next == u"US" ? NumberFormat::US
                                  : NumberFormat::NO;
            ++i;
        } else if (sub == u"post" && o == u"--all") {
            all = true;
        } else if (sub == u"post" && o == u"--voucher" && !next.isEmpty()) {
            voucher = next;
            ++i;
        } else {
            return usage();
        }
    }
    if (all && voucher)
        return usage();
    if (sub != u"list" && sub != u"post")
        return usage();
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1; run \"ledgerctl --home %1 init\" first")
                        .arg(paths.root()));
    ConsolePrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(sub == u"list" ? ActiveSet::Access::Read : ActiveSet::Access::Write);
    if (sub == u"list")
        return list(set.connection(), fmt);
    return post(set, lang, fmt, voucher);
}
