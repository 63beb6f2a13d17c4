#pragma once

#include "core/Session.h"
#include "invoicing/FindDialog.h"
#include "shell/ScreenDef.h"
#include "shell/errorlog/ErrorCapture.h"
#include "shell/errorlog/ErrorLog.h"
#include "shell/errorlog/ErrorReport.h"
#include "shell/start/StartCode.h"
#include "shell/start/StartWindow.h"

#include <QPointer>
#include <QRect>
#include <memory>
#include <optional>

namespace kolbrix
{
class MainWindow;
class MessageBoxPrompter;
} // namespace kolbrix

namespace kolbrix::errorlog
{
class ErrorReportPanel;
}

namespace kolbrix::invoicing
{
class InvoiceWindow;
}

namespace kolbrix::ledger
{
class AccountOverviewWindow;
}

namespace kolbrix::reg
{
class RegisterPages;
}

namespace kolbrix::store
{
class ActiveSet;
}

namespace kolbrix::start
{

class SplashWindow;

// The monitors attached now, for placing windows.
QList<ScreenDef::Screen> attachedScreens();

// ledgerdesk's windows once its set is open: the error capture around all of them, the start
// window, and the main window with every subsystem's windows put into it once the code is
// accepted.
class DeskWindows
{
public:
    DeskWindows(errorlog::KolbrixApplication& app, store::ActiveSet& set, Session& session,
                MessageBoxPrompter& prompter, SplashWindow& splash,
                std::optional<QRect> lastMonitor);
    ~DeskWindows();
    DeskWindows(const DeskWindows&) = delete;
    DeskWindows& operator=(const DeskWindows&) = delete;

    // Shows the start window in place of the splash; the main window follows its "Start".
    void show();
    // show(), then the event loop until the program ends; its exit status.
    int run();

    StartWindow& startWindow() { return startWindow_; }
    MainWindow* mainWindow() const { return mainWindow_.get(); }

private:
    void openMainWindow(bool netto);
    void startAccepted(bool netto);
    void openReport();
    void installInvoicing(MainWindow& window);
    void installPages(MainWindow& window, invoicing::InvoiceWindow* invoices);
    void installOtherWindows(MainWindow& window);
    void connectEnding(MainWindow& window);

    errorlog::KolbrixApplication& app_;
    store::ActiveSet& set_;
    Session& session_;
    MessageBoxPrompter& prompter_;
    SplashWindow& splash_;
    std::optional<QRect> lastMonitor_;

    // Every error that no handler takes is logged with its pictures and shown.
    errorlog::ErrorLog errorLog_;
    errorlog::ErrorHandler handler_;
    errorlog::ErrorCapture capture_;
    errorlog::QtTicker ticker_;
    errorlog::HttpReportSender sender_;
    errorlog::ReportUpload upload_;

    StartCode code_;
    StartWindow startWindow_;
    std::unique_ptr<MainWindow> mainWindow_;
    QPointer<reg::RegisterPages> registerPages_;
    QPointer<ledger::AccountOverviewWindow> overviewWindow_;
    // "Gå til det søgte" of the search dialog opens the invoice window on the document found.
    invoicing::OpenDocument openDocument_;
    std::unique_ptr<errorlog::ErrorReportPanel> reportPanel_;
};

} // namespace kolbrix::start
