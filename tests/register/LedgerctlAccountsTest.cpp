/*
 * Runs the ledgerctl program built at LEDGERCTL as a separate process against an installation in a
 * temporary folder. init creates the installation, three accounts are then saved in-process
 * through the AccountEditor, and "accounts list" is checked in full and with the --customers and
 * --suppliers filters. The last calls check the exit codes for bad arguments and for a missing
 * installation.
 */
#include "register/Accounts.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"
#include "tests/support/ScriptedPrompter.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::store;

namespace
{

// Waits up to 60 seconds for the program, stores its exit code and returns its standard output
// followed by its error output, so usage messages land in the same string.
QString run(const QStringList& args, int* exitCode)
{
    QProcess p;
    p.start(QStringLiteral(LEDGERCTL), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput()) +
           QString::fromUtf8(p.readAllStandardError());
}

// The account lines of a listing, without the heading, each squeezed to single blanks.
QStringList accountLines(const QString& output)
{
    // Empty lines are dropped and the first line is taken as the heading; simplified() collapses
    // the column padding, so the expected lines do not depend on the column widths.
    QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst();
    for (QString& l : lines)
        l = l.simplified();
    return lines;
}

} // namespace

TEST(LedgerctlAccounts, ListsEveryAccountRowWithItsKind)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/Kolbrix");
    int code = -1;
    run({QStringLiteral("--home"), home, QStringLiteral("init")}, &code);
    ASSERT_EQ(code, 0);
    {
        Paths paths(home);
        auto conn = setdb::open(paths.standardSet());
        Session session;
        kolbrix::testing::ScriptedPrompter prompter;
        reg::RegisterCursor cursor(*conn, session);
        reg::AccountEditor editor(*conn, paths, cursor, prompter, session, [](int) {});
        for (auto [status, company, account] :
             {std::tuple{reg::kSupplier, "Øster Grossist A/S", "Øster"},
              std::tuple{reg::kCustomer, "Hansen & Søn", "Hansen"},
              std::tuple{reg::kCustomer, "Jensen ApS", "Jensen"}}) {
            // Each account takes the next number the editor proposes for its status, and the save
            // question is answered Yes.
            reg::AccountRow row = editor.beginNew();
            row.status = status;
            row.number = QString::number(*editor.proposeNumber(status));
            row.companyName = QString::fromUtf8(company);
            row.accountName = QString::fromUtf8(account);
            prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes?"),
                            Answer::Yes);
            ASSERT_EQ(editor.save(row).outcome, reg::SaveOutcome::Saved);
        }
    }
    const QStringList base = {QStringLiteral("--home"), home, QStringLiteral("accounts"),
                              QStringLiteral("list")};
    QString out = run(base, &code);
    ASSERT_EQ(code, 0) << out.toStdString();
    EXPECT_TRUE(out.startsWith(QStringLiteral("Number"))) << out.toStdString();
    // Rows 80000 and 100000 come from init, not from this test; the saved accounts follow their
    // group as 80001, 100001 and 100002, and the list is sorted by number.
    EXPECT_EQ(accountLines(out),
              (QStringList{QStringLiteral("80000 LEVERANDØRER LEVERANDØRER Leverandør"),
                           QStringLiteral("80001 Øster Øster Grossist A/S Leverandør"),
                           QStringLiteral("100000 KUNDER KUNDER Kunde"),
                           QStringLiteral("100001 Hansen Hansen & Søn Kunde"),
                           QStringLiteral("100002 Jensen Jensen ApS Kunde")}))
        << out.toStdString();

    out = run(base + QStringList{QStringLiteral("--customers")}, &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(accountLines(out), (QStringList{QStringLiteral("100000 KUNDER KUNDER Kunde"),
                                              QStringLiteral("100001 Hansen Hansen & Søn Kunde"),
                                              QStringLiteral("100002 Jensen Jensen ApS Kunde")}));
    out = run(base + QStringList{QStringLiteral("--suppliers")}, &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(accountLines(out),
              (QStringList{QStringLiteral("80000 LEVERANDØRER LEVERANDØRER Leverandør"),
                           QStringLiteral("80001 Øster Øster Grossist A/S Leverandør")}));

    // An unknown filter and a missing subcommand both end with exit code 2, a home without an
    // installation with code 1.
    run(base + QStringList{QStringLiteral("--all")}, &code);
    EXPECT_EQ(code, 2);
    run({QStringLiteral("--home"), home, QStringLiteral("accounts")}, &code);
    EXPECT_EQ(code, 2);
    run({QStringLiteral("--home"), dir.path() + QStringLiteral("/none"), QStringLiteral("accounts"),
         QStringLiteral("list")},
        &code);
    EXPECT_EQ(code, 1);
}
