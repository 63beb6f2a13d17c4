/*
 * Builds, for each invoice window test, a temporary install, a started Danish data set, a register
 * cursor that sees two newly saved accounts, and a shown main window with the invoice window
 * installed. The constructor keeps a fixed order: the set starts before its connection is used,
 * the accounts are saved before the cursor reloads, and the window is installed only after that.
 * checkConversation fails the test with the prompter's verdict whenever that verdict is not empty.
 */
#pragma once

#include "invoicing/InvoiceWindow.h"
#include "register/Accounts.h"
#include "register/RegisterCursor.h"
#include "shell/MainWindow.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"
#include "tests/support/WindowTestKit.h"

#include <QtTest>
#include <memory>

namespace kolbrix::testing
{

// The standard set with one customer and one supplier (both "8 dage netto"), the register's
// cursor on it, and the invoice window installed in a main window, as the program has them.
struct InvoiceWindowFixture {
    TempInstall install;
    RecordingPrompter prompter;
    Session session;
    std::unique_ptr<store::ActiveSet> set;
    std::unique_ptr<reg::RegisterCursor> cursor;
    std::unique_ptr<MainWindow> main;
    // Returned by installInvoicing; the fixture never deletes it.
    invoicing::InvoiceWindow* window = nullptr;
    qint64 customer = 0, supplier = 0;

    InvoiceWindowFixture()
    {
        set = std::make_unique<store::ActiveSet>(install.paths, prompter, Language::DK);
        set->start(false);
        cursor = std::make_unique<reg::RegisterCursor>(set->connection(), session);
        customer = newAccount(reg::kCustomer, QStringLiteral("Bager Hansen"));
        supplier = newAccount(reg::kSupplier, QStringLiteral("Papir Grossisten"));
        cursor->reload();
        main = std::make_unique<MainWindow>(*set, session, prompter);
        // The lambda reads cursor each time it runs, so the window gets whatever cursor the
        // fixture holds at that moment.
        window = invoicing::installInvoicing(*main, *set, session, prompter,
                                             [this] { return cursor.get(); });
        main->show();
        // A window that is not exposed only logs a warning; the test goes on.
        if (!QTest::qWaitForWindowExposed(main.get()))
            qWarning("main window not exposed");
    }
    // Runs first; the members are then destroyed in reverse order: main, cursor, set, session,
    // prompter, install.
    ~InvoiceWindowFixture() { main->endWithoutQuestion(); }

    qint64 newAccount(const QString& status, const QString& name)
    {
        reg::AccountEditor editor(set->connection(), install.paths, *cursor, prompter, session);
        reg::AccountRow row = editor.beginNew();
        row.status = status;
        row.number = QString::number(*editor.proposeNumber(status));
        row.companyName = name;
        row.accountName = name;
        row.terms = QStringLiteral("8 dage netto");
        // Queued before save, because save asks this question and the Yes lets it write the row.
        prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes?"), Answer::Yes);
        const reg::SaveResult r = editor.save(row);
        // Any other outcome only logs a warning, and r.id is returned as it is.
        if (r.outcome != reg::SaveOutcome::Saved)
            qWarning("account not saved");
        return r.id;
    }
    qint64 count(const QString& sql)
    {
        return store::Sql(set->connection(), sql).scalar().toLongLong();
    }
    void checkConversation()
    {
        QVERIFY2(prompter.verdict().isEmpty(), qPrintable(prompter.verdict()));
    }
};

} // namespace kolbrix::testing
