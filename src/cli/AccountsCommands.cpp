/*
 * Runs the "accounts" command of the command-line tool: "list" prints register rows as a
 * fixed-width table, and "new" creates one customer or supplier account. runAccountsCommand
 * dispatches on the first argument. Both paths refuse to run without an initialisation file, open
 * the active set (for reading to list, for writing to create) and turn a StoreError into a failure
 * message. New accounts go through the register's account editor with an answering prompter, so
 * its number proposal and checks apply, and whatever it said becomes the error text.
 */
#include "cli/AccountsCommands.h"
#include "cli/CliOutput.h"

#include "core/Prompter.h"
#include "core/Session.h"
#include "register/Accounts.h"
#include "register/DueDate.h"
#include "register/RegisterCursor.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/StoreError.h"

#include <QFileInfo>

#include <cstdio>

using namespace kolbrix;
using namespace kolbrix::store;

namespace
{

using cli::cell;
using cli::fail;
using cli::out;

// Returns 2, the exit code every argument error in this file gives.
int accountsUsage()
{
    std::fprintf(stderr,
                 "usage: ledgerctl [--home DIR] accounts list [--customers | --suppliers]\n"
                 "       ledgerctl [--home DIR] accounts new --customer|--supplier --name NAME\n"
                 "                 [--number N] [--terms TERMS] [--days N]\n"
                 "                 [--address A] [--zip Z] [--city C] [--country CC]\n"
                 "                 [--vat-number NR]\n");
    return 2;
}

// "accounts new": the register's own save, with its proposal, checks and header row.
int newAccount(const Paths& paths, Language lang, const QStringList& args)
{
    std::optional<QString> status, name, number, terms, days, address, zip, city, country, vat;
    // Parsing starts at 1 because args[0] is "new". Each value option takes the next argument, and
    // one given twice keeps its last value. A value option with nothing after it falls to the
    // usage branch, as does any unknown word.
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool hasNext = i + 1 < args.size();
        if (a == u"--customer" || a == u"--supplier") {
            // --customer and --supplier together, or either one twice, is a usage error.
            if (status)
                return accountsUsage();
            status = a == u"--customer" ? reg::kCustomer : reg::kSupplier;
        } else if (hasNext && (a == u"--name" || a == u"--number" || a == u"--terms" ||
                               a == u"--days" || a == u"--address" || a == u"--zip" ||
                               a == u"--city" || a == u"--country" || a == u"--vat-number")) {
            (a == u"--name"      ? name
             : a == u"--number"  ? number
             : a == u"--terms"   ? terms
             : a == u"--days"    ? days
             : a == u"--address" ? address
             : a == u"--zip"     ? zip
             : a == u"--city"    ? city
             : a == u"--country" ? country
                                 : vat) = args.at(++i);
        } else {
            return accountsUsage();
        }
    }
    // The kind and the name are required; every other field keeps the editor's new-row default
    // unless given.
    if (!status || !name)
        return accountsUsage();
    // An empty --terms skips this check and sets empty terms. Any other text must be one
    // termsFromText accepts, and the error lists all accepted texts.
    if (terms && !terms->isEmpty() && !reg::termsFromText(*terms))
        return fail(QStringLiteral("\"%1\" is no payment terms; choose one of: %2")
                        .arg(*terms, reg::termsTexts().join(QStringLiteral(", "))));
    // Checked before the set is opened, so a missing installation gets the hint to run init
    // instead of a store error.
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1; run \"ledgerctl --home %1 init\" first")
                        .arg(paths.root()));
    // The console prompter serves only the opening of the set; the editor gets the answering
    // prompter, whose collected text "said" is reported on failure.
    ConsolePrompter console;
    ActiveSet set(paths, console, lang);
    set.open(ActiveSet::Access::Write);
    Connection& conn = set.connection();
    Session session;
    session.language = lang;
    reg::RegisterCursor cursor(conn, session);
    cli::AnsweringPrompter prompter;
    reg::AccountEditor editor(conn, paths, cursor, prompter, session);
    // The status is set before a number is proposed because proposeNumber is asked for that
    // status.
    reg::AccountRow row = editor.beginNew();
    row.status = *status;
    if (number) {
        // A given number is only trimmed; any check on it is left to the editor's save.
        row.number = number->trimmed();
    } else {
        const std::optional<qint64> proposed = editor.proposeNumber(row.status);
        // No proposal fails with the editor's own message if it gave one, else with a generic
        // text.
        if (!proposed)
            return fail(prompter.said.isEmpty() ? QStringLiteral("no account number is free")
                                                : prompter.said);
        row.number = QString::number(*proposed);
    }
    // The one name fills both the company name and the account name.
    row.companyName = *name;
    row.accountName = *name;
    if (terms)
        row.terms = *terms;
    if (days)
        row.days = *days;
    // The main address, which invoices print for the buyer.
    if (address)
        row.address = *address;
    if (zip)
        row.postCode = *zip;
    if (city)
        row.city = *city;
    if (country)
        row.country = *country;
    // A buyer in another EU country: its VAT number, printed on invoices without Danish VAT.
    if (vat)
        row.vatNumber = *vat;
    // Any outcome but Saved is a failure; only a saved account prints its number, proposed or
    // given, as the command's output.
    const reg::SaveResult r = editor.save(row);
    if (r.outcome != reg::SaveOutcome::Saved)
        return fail(prompter.said.isEmpty() ? QStringLiteral("the account was not saved")
                                            : prompter.said);
    out(row.number);
    return 0;
}

} // namespace

int runAccountsCommand(const Paths& paths, Language lang, const QStringList& args)
{
    // "new" is handled before the list checks and has its own catch, since its parsing and opening
    // happen inside newAccount.
    if (!args.isEmpty() && args.first() == u"new") {
        try {
            return newAccount(paths, lang, args);
        } catch (const StoreError& e) {
            return fail(e.text(lang));
        }
    }
    // "list" takes at most one filter option; anything else prints the usage.
    if (args.isEmpty() || args.first() != u"list" || args.size() > 2)
        return accountsUsage();
    enum class Which { All, Customers, Suppliers } which = Which::All;
    if (args.size() == 2) {
        if (args.at(1) == u"--customers")
            which = Which::Customers;
        else if (args.at(1) == u"--suppliers")
            which = Which::Suppliers;
        else
            return accountsUsage();
    }
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1; run \"ledgerctl --home %1 init\" first")
                        .arg(paths.root()));
    try {
        ConsolePrompter prompter;
        ActiveSet set(paths, prompter, lang);
        set.open(ActiveSet::Access::Read);
        Connection& conn = set.connection();
        // Every account row but the reserved one; the status decides the kind, and rows of
        // an older register without it go by their Dkstatus.
        QString where = QStringLiteral("Original = 1 AND ID <> :Reserved");
        if (which != Which::All)
            where += QStringLiteral(
                " AND (KundeLevStatus = :Status OR (COALESCE(KundeLevStatus, '') = '' "
                "AND Dkstatus = :DkStatus))");
        // Rows without a number come first, then by number and by the name in Danish order; ID
        // breaks the remaining ties so the order is stable.
        Sql q(conn,
              QStringLiteral("SELECT KontonummerN, Kontonavn, Firmanavn, KundeLevStatus, "
                             "Dkstatus FROM Kartotek WHERE %1 ORDER BY %2, ID")
                  .arg(where, conn.nullsFirst(QStringLiteral("KontonummerN, ") +
                                              conn.danishOrder(QStringLiteral("Kontonavn")))));
        q.bind(QStringLiteral(":Reserved"), reg::kReservedId);
        if (which != Which::All) {
            const bool customers = which == Which::Customers;
            q.bind(QStringLiteral(":Status"), customers ? reg::kCustomer : reg::kSupplier);
            q.bind(QStringLiteral(":DkStatus"), customers ? reg::kDebtor : reg::kCreditor);
        }
        q.exec();
        // The header cells are 12, 32 and 42 wide; each data cell is one narrower plus a space, so
        // the columns line up.
        out(cell(QStringLiteral("Number"), 12) + cell(QStringLiteral("Account name"), 32) +
            cell(QStringLiteral("Company name"), 42) + QStringLiteral("Status"));
        while (q.next()) {
            const QVariant number = q.value(0);
            QString status = q.value(3).toString();
            // Rows with no status show their Dkstatus, the same fallback the filter uses.
            if (status.isEmpty())
                status = q.value(4).toString();
            // A null number prints as blank, not as 0.
            out(cell(number.isNull() ? QString() : QString::number(number.toLongLong()), 11) +
                u' ' + cell(q.value(1).toString(), 31) + u' ' + cell(q.value(2).toString(), 41) +
                u' ' + status);
        }
    } catch (const StoreError& e) {
        return fail(e.text(lang));
    }
    return 0;
}
