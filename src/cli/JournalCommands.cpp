/*
 * Implements two commands. "journal" prints the journal rows between two dates as a fixed-width
 * table or as CSV, optionally for one account. "lock" sets the date up to which the books are
 * closed and then shows it, or only shows it. Both check for an installation first, open the
 * active set read-only unless a lock date is given, and report errors through fail.
 */
#include "cli/JournalCommands.h"

#include "cli/CliOutput.h"
#include "core/NumberFormat.h"
#include "ledger/PeriodLock.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/ProgramFiles.h"
#include "store/StoreError.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

using namespace kolbrix;
using namespace kolbrix::store;
using cli::cell;
using cli::csvField;
using cli::fail;
using cli::out;

namespace
{

int journalUsage()
{
    std::fprintf(stderr, "usage: ledgerctl [--home DIR] journal --from YYYY-MM-DD --to YYYY-MM-DD "
                         "[--account N] [--csv]\n");
    return 2;
}

int lockUsage()
{
    std::fprintf(stderr, "usage: ledgerctl [--home DIR] lock [--until YYYY-MM-DD]\n");
    return 2;
}

int noInstallation(const Paths& paths)
{
    return fail(QStringLiteral("no installation in %1; run \"ledgerctl --home %1 init\" first")
                    .arg(paths.root()));
}

} // namespace

// Options may come in any order. Every option except --csv consumes the next argument, and an
// option left without one gets the usage text.
int runJournalCommand(const Paths& paths, Language lang, const QStringList& args)
{
    std::optional<QDate> from, to;
    std::optional<qint64> account;
    bool csv = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& o = args.at(i);
        if (o == u"--csv") {
            csv = true;
            continue;
        }
        if (i + 1 >= args.size())
            return journalUsage();
        const QString& next = args.at(++i);
        if (o == u"--from" || o == u"--to") {
            const std::optional<QDate> d = cli::isoDateArgument(next);
            if (!d)
                return fail(
                    QStringLiteral("%1 needs a date written YYYY-MM-DD, not \"%2\"").arg(o, next));
            (o == u"--from" ? from : to) = d;
        } else if (o == u"--account") {
            bool ok = false;
            account = next.toLongLong(&ok);
            if (!ok)
                return fail(
                    QStringLiteral("--account needs an account number, not \"%1\"").arg(next));
        } else {
            return journalUsage();
        }
    }
    // Both dates are checked only after the loop, so options can be given in any order.
    if (!from || !to)
        return fail(QStringLiteral("journal needs --from and --to"));
    if (!QFileInfo::exists(paths.initialisation()))
        return noInstallation(paths);
    const NumberFormat fmt = startNumberFormat(paths, QLocale::system());
    ConsolePrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(ActiveSet::Access::Read);
    Connection& conn = set.connection();
    // When Bogtab has no RegBruger column, NULLs are selected in place of RegTid and RegBruger,
    // and the registered and user columns print empty.
    const bool audit = conn.columnExists(QStringLiteral("Bogtab"), QStringLiteral("RegBruger"));
    // Only rows whose Art is empty or NULL are listed, ordered by date, posting number and BogID.
    // The account condition is added only when --account is given.
    Sql q(conn, QStringLiteral("SELECT Infonr, Bdato, Kontonummer, Bdebet, Bkredit, %1 FROM Bogtab "
                               "WHERE COALESCE(Art, '') = '' AND Bdato >= :from AND Bdato <= :to"
                               "%2 ORDER BY Bdato, Bogpostnr, BogID")
                    .arg(audit ? QStringLiteral("RegTid, RegBruger") : QStringLiteral("NULL, NULL"),
                         account ? QStringLiteral(" AND Kontonummer = :account") : QString()));
    q.bind(QStringLiteral(":from"), from->toString(Qt::ISODate));
    q.bind(QStringLiteral(":to"), to->toString(Qt::ISODate));
    if (account)
        q.bind(QStringLiteral(":account"), *account);
    q.exec();
    // NULL and zero both print as an empty cell, so a row normally shows an amount only on its
    // debit or its credit side.
    const auto money = [&](const QVariant& v) {
        return v.isNull() || v.toDouble() == 0
                   ? QString()
                   : formatAmount(Amount::fromDouble(v.toDouble()), fmt, true);
    };
    if (csv)
        out(QStringLiteral("voucher,date,account,debit,credit,registered,user"));
    else
        out(cell(QStringLiteral("Voucher"), 12) + cell(QStringLiteral("Date"), 11) +
            QStringLiteral("%1 %2 %3  ")
                .arg(QStringLiteral("Account"), 8)
                .arg(QStringLiteral("Debit"), 15)
                .arg(QStringLiteral("Credit"), 15) +
            cell(QStringLiteral("Registered"), 21) + QStringLiteral("User"));
    while (q.next()) {
        const QString voucher = q.value(0).toString();
        // left(10) keeps only the YYYY-MM-DD part when Bdato is stored with a time.
        const QString date = q.value(1).toString().left(10);
        // The account number is read as a double and truncated to an integer, so a stored 4010.0
        // prints as 4010.
        const QString acc = QString::number(qint64(q.value(2).toDouble()));
        const QString debit = money(q.value(3)), credit = money(q.value(4));
        const QString when = q.value(5).toString(), who = q.value(6).toString();
        // Voucher, amounts and user pass through csvField. Date, account and registration time go
        // out as they are.
        if (csv)
            out(QStringList{csvField(voucher), date, acc, csvField(debit), csvField(credit), when,
                            csvField(who)}
                    .join(u','));
        else
            out(cell(voucher, 11) + u' ' + cell(date, 10) + u' ' +
                QStringLiteral("%1 %2 %3  ").arg(acc, 8).arg(debit, 15).arg(credit, 15) +
                cell(when, 21) + who);
    }
    return 0;
}

// With no arguments the command only shows the lock date. "--until D" sets it and then shows it.
// Anything else gets the usage text. Write access is requested only when setting.
int runLockCommand(const Paths& paths, Language lang, const QStringList& args)
{
    std::optional<QDate> until;
    if (args.size() == 2 && args.at(0) == u"--until") {
        until = cli::isoDateArgument(args.at(1));
        if (!until)
            return fail(QStringLiteral("--until needs a date written YYYY-MM-DD, not \"%1\"")
                            .arg(args.at(1)));
    } else if (!args.isEmpty()) {
        return lockUsage();
    }
    if (!QFileInfo::exists(paths.initialisation()))
        return noInstallation(paths);
    ConsolePrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(until ? ActiveSet::Access::Write : ActiveSet::Access::Read);
    // A StoreError from setting or reading the lock date becomes a failure message in the chosen
    // language instead of escaping the command.
    try {
        if (until)
            ledger::lockUntil(set.connection(), *until);
        const std::optional<QDate> now = ledger::lockedUntil(set.connection());
        out(now ? QStringLiteral("Closed up to and including %1").arg(now->toString(Qt::ISODate))
                : QStringLiteral("No closed period"));
    } catch (const StoreError& e) {
        return fail(e.text(lang));
    }
    return 0;
}
