#include "cli/AccountsCommands.h"
#include "cli/CliOutput.h"

#include "core/Prompter.h"
#include "register/Accounts.h"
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

using cli::fail;
using cli::out;

int accountsUsage()
{
    std::fprintf(stderr,
                 "usage: ledgerctl [--home DIR] accounts list [--customers | --suppliers]\n");
    return 2;
}

// Pads to a width counted in characters, so that Danish letters keep the columns straight.
QString cell(const QString& text, int width)
{
    return text.leftJustified(width, u' ', false);
}

} // namespace

int runAccountsCommand(const Paths& paths, Language lang, const QStringList& args)
{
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
        Sql q(conn, QStringLiteral("SELECT KontonummerN, Kontonavn, Firmanavn, KundeLevStatus, "
                                   "Dkstatus FROM Kartotek WHERE %1 ORDER BY KontonummerN, %2, ID")
                        .arg(where, conn.danishOrder(QStringLiteral("Kontonavn"))));
        q.bind(QStringLiteral(":Reserved"), reg::kReservedId);
        if (which != Which::All) {
            const bool customers = which == Which::Customers;
            q.bind(QStringLiteral(":Status"), customers ? reg::kCustomer : reg::kSupplier);
            q.bind(QStringLiteral(":DkStatus"), customers ? reg::kDebtor : reg::kCreditor);
        }
        q.exec();
        out(cell(QStringLiteral("Number"), 12) + cell(QStringLiteral("Account name"), 32) +
            cell(QStringLiteral("Company name"), 42) + QStringLiteral("Status"));
        while (q.next()) {
            const QVariant number = q.value(0);
            QString status = q.value(3).toString();
            if (status.isEmpty())
                status = q.value(4).toString();
            out(cell(number.isNull() ? QString() : QString::number(number.toLongLong()), 11) +
                u' ' + cell(q.value(1).toString(), 31) + u' ' + cell(q.value(2).toString(), 41) +
                u' ' + status);
        }
    } catch (const StoreError& e) {
        return fail(e.text(lang));
    }
    return 0;
}
