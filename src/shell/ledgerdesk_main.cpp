// ledgerdesk: the main program. Puts the windows and the logic together: splash, the
// active set, the start code, the main window, and the error capture around all of it.

#include "cash/CashJournalWindow.h"
#include "core/MessageCatalog.h"
#include "core/Session.h"
#include "inventory/ItemInsertion.h"
#include "inventory/StockMovement.h"
#include "inventory/StockRegister.h"
#include "inventory/StockTiers.h"
#include "inventory/StockWindow.h"
#include "invoicing/FindDialog.h"
#include "invoicing/InvoiceWindow.h"
#include "invoicing/PostingAccountsCaptions.h"
#include "invoicing/PostingAccountsWindow.h"
#include "ledger/AccountOverviewWindow.h"
#include "ledger/FinanceTab.h"
#include "merge/LetterWindow.h"
#include "merge/OfficeActions.h"
#include "register/DueInvoices.h"
#include "register/ProfilePages.h"
#include "register/RegisterPages.h"
#include "reminders/ReminderWindow.h"
#include "sets/Periods.h"
#include "sets/Sets.h"
#include "sets/SetsWindows.h"
#include "shell/MainWindow.h"
#include "shell/MessageBoxPrompter.h"
#include "shell/QtTranslations.h"
#include "shell/ScreenWalk.h"
#include "shell/errorlog/ErrorCapture.h"
#include "shell/errorlog/ErrorLog.h"
#include "shell/errorlog/ErrorReport.h"
#include "shell/errorlog/ErrorReportPanel.h"
#include "shell/start/SplashWindow.h"
#include "shell/start/StartCode.h"
#include "shell/start/StartWindow.h"
#include "store/ActiveSet.h"
#include "store/BusyFlag.h"
#include "store/ProgramFiles.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"
#include "store/Upgrades.h"
#include "vat/VatCaptions.h"
#include "vat/VatRateDialog.h"
#include "vat/VatRates.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <memory>

using namespace kolbrix;
using namespace kolbrix::store;

namespace
{

bool haveDisplay()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QList<ScreenDef::Screen> screens()
{
    QList<ScreenDef::Screen> list;
    for (QScreen* s : QGuiApplication::screens())
        list.push_back(
            {s->geometry(), s->availableGeometry(), s == QGuiApplication::primaryScreen()});
    return list;
}

// The windows scripts/walk.sh photographs, in the order it does: the pages of the main
// window, the windows that take its place, and the dialogs of its menus.
std::vector<walk::Step> walkSteps(MainWindow& window)
{
    auto click = [&window](const char* name) {
        return [&window, name] {
            if (auto* b = window.findChild<QPushButton*>(QString::fromLatin1(name)))
                b->click();
        };
    };
    auto trigger = [&window](const char* name) {
        return [&window, name] {
            if (auto* a = window.findChild<QAction*>(QString::fromLatin1(name)))
                a->trigger();
        };
    };
    auto back = [&window] {
        if (QWidget* w = window.switcher().current())
            window.backToMain(w);
    };
    auto page = [&window](const char* name) {
        return [&window, name] { window.showPage(QString::fromLatin1(name)); };
    };
    auto onlyPage = [&window](const char* name) {
        return [&window, name] { window.showOnlyPage(QString::fromLatin1(name)); };
    };
    auto allPages = [&window] {
        window.showAllPages();
        window.showPage(QStringLiteral("TabShKunde1"));
    };
    // The first start asks for the office program; the rest is seen with it answered.
    auto chooseOffice = [&window, allPages] {
        for (auto* r : window.findChildren<QRadioButton*>())
            if (r->text().startsWith(QStringLiteral("Microsoft Office")))
                r->click();
        allPages();
    };
    return {
        {QStringLiteral("01-main-first-start"), {}, chooseOffice},
        {QStringLiteral("02-main-customers"), page("TabShKunde1"), {}},
        {QStringLiteral("03-main-customers-more"), page("TabShKunde2"), {}},
        {QStringLiteral("04-main-finance"), page("TabShFinans"), {}},
        {QStringLiteral("05-main-phone-book"), onlyPage("TabShTelefon"), allPages},
        {QStringLiteral("06-main-company-profile"), onlyPage("TabShFirma"), allPages},
        {QStringLiteral("07-cash-journal"), click("KasserapportSB"), back},
        {QStringLiteral("08-account-overview"), click("KontooversigtSB"), back},
        {QStringLiteral("09-vat-overview"), click("MomsSB"), back},
        {QStringLiteral("10-invoice-window"),
         [&window] {
             if (auto* w = window.findChild<invoicing::InvoiceWindow*>())
                 w->showInPlace();
         },
         back},
        {QStringLiteral("11-stock-window"), click("VarelagerSB"), back},
        {QStringLiteral("12-letters"), click("BrevSB"), back},
        {QStringLiteral("13-print-settings"), trigger("TilUdskriftViaProfilSB7"), {}},
        {QStringLiteral("14-print-settings-logo"), trigger("TilProfilFonte"), {}},
        {QStringLiteral("15-quick-print"), trigger("OpstningafHurtigPrint1"), {}},
        {QStringLiteral("16-vat-rates"), trigger("Momsprocent1"), {}},
        {QStringLiteral("17-posting-accounts"), click("FakturaFinansSB"), {}},
        {QStringLiteral("18-reset"), trigger("Nulstilling1"), {}},
        {QStringLiteral("19-sets-delete"), trigger("Sletregnskabperiode1"), {}},
        {QStringLiteral("20-sets-info"), trigger("VisinfoMi"), {}},
        {QStringLiteral("21-sets-restore"), trigger("StartHentBackUp1"), {}},
        {QStringLiteral("22-sets-new"), trigger("Opretregnskabsperiode1"), {}},
        {QStringLiteral("23-sets-switch"), trigger("Skiftregnskab1"), {}},
        {QStringLiteral("24-reminder-note"), trigger("Huskeseddel1"), {}},
        {QStringLiteral("25-main-at-the-end"), page("TabShKunde1"), {}},
    };
}

} // namespace

int main(int argc, char** argv)
{
    if (!haveDisplay()) {
        std::fprintf(stderr, "ledgerdesk: no display found (neither DISPLAY nor WAYLAND_DISPLAY "
                             "is set); start it inside a desktop session.\n");
        return 1;
    }
    errorlog::KolbrixApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ledgerdesk"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kolbrix - Moradel"));
    QApplication::setApplicationVersion(QStringLiteral(KOLBRIX_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("ledgerdesk"));

    const Paths paths = Paths::fromEnvironment();
    Session session;
    // Before the installation exists this reads Danish; the file is made once it does.
    session.language = loadLanguage(paths);
    installQtTranslations(app, session.language);
    MessageBoxPrompter prompter;

    // The splash and start windows appear on the monitor the program was last closed on.
    std::optional<QRect> lastMonitor;
    if (const QString line = settings::readLine(paths.inipath()); line.size() > 5) {
        const ScreenDef def =
            ScreenDef::read(Paths::child(folderOfLine(line), QStringLiteral("ScreenDef.txt")));
        if (!def.isEmpty()) {
            const QRect placed = def.restore(screens(), QSize(1024, 700));
            for (const ScreenDef::Screen& s : screens())
                if (s.geometry.contains(placed.center()))
                    lastMonitor = s.available;
        }
    }
    start::SplashWindow splash(session.language, lastMonitor);
    splash.show();
    splash.setProgress(0);
    QApplication::processEvents();

    ActiveSet set(paths, prompter, session.language);
    try {
        const bool firstStart = isFirstStart(paths);
        const ActiveSet::StartResult started = set.start(firstStart);
        // A set of the older one-folder layout continues as a set of its own.
        if (!started.firstStartSetName.isEmpty())
            sets::convertOlderLayout(set, started.firstStartSetName);
        splash.setProgress(10);
        loadLanguage(paths);
        splash.setProgress(20);
        if (firstStart)
            markStarted(paths);
        Connection& conn = set.connection();
        BusyFlag(conn).clear();
        splash.setProgress(30);
        splash.setProgress(40);
        const upgrades::Report report =
            upgrades::run(conn, set.dataFolder(), upgrades::Occasion::ProgramStart);
        if (report.memoCopyDue)
            upgrades::copyInternationalMemos(conn);
        splash.setProgress(50);
        if (upgrades::registerRepairDue(set.dataFolder())) {
            splash.hide();
            prompter.information(QString(), tr(msg::DatabasesUpdating, session.language));
            upgrades::runRegisterRepair(conn, set.dataFolder());
            prompter.information(QString(), tr(msg::RestartProgram, session.language));
            return 0;
        }
    } catch (const StoreError& e) {
        splash.hide();
        prompter.error(QString(), e.text(session.language));
        return 1;
    }

    // Every error that no handler takes is logged with its pictures and shown.
    errorlog::ErrorLog errorLog(paths.errorLog(), set.dataFolder());
    errorlog::ErrorHandler handler(errorLog, session, prompter, [&set]() -> Connection* {
        return set.connected() ? &set.connection() : nullptr;
    });
    errorlog::ErrorCapture capture(handler);
    capture.install(app);
    app.setErrorCapture(&capture);
    splash.setProgress(60);
    errorlog::QtTicker ticker;
    errorlog::HttpReportSender sender;
    errorlog::ReportUpload upload(
        errorLog, session, errorlog::uploadAddress(paths.accFontFile(errorlog::kUploadSetting)),
        sender, ticker);
    splash.setProgress(70);

    start::StartCode code(set.initialisation(), session.language);
    start::StartWindow startWindow(code, prompter, session.language);
    // The updater is offered only where an older settings table waits to be moved.
    if (auto* migrate = startWindow.findChild<QPushButton*>(QStringLiteral("MigratorSB")))
        migrate->setVisible(sets::settingsTableToMigrate(paths));
    splash.setProgress(80);
    std::unique_ptr<MainWindow> mainWindow;
    QPointer<reg::RegisterPages> registerPages;
    QPointer<ledger::AccountOverviewWindow> overviewWindow;
    // "Gå til det søgte" of the search dialog opens the invoice window on the document found.
    invoicing::OpenDocument openDocument;
    std::unique_ptr<errorlog::ErrorReportPanel> reportPanel;

    auto openReport = [&] {
        if (!mainWindow)
            return;
        reportPanel = std::make_unique<errorlog::ErrorReportPanel>(upload, session.language,
                                                                   mainWindow.get());
        reportPanel->start();
    };
    capture.onOpenReport = openReport;
    capture.onEndWithoutQuestion = [&] {
        if (mainWindow)
            mainWindow->endWithoutQuestion();
        else
            app.quit();
    };

    QObject::connect(&startWindow, &start::StartWindow::endProgram, &app, &QApplication::quit);
    auto openMainWindow = [&](bool netto) {
        session.netto = netto;
        mainWindow = std::make_unique<MainWindow>(set, session, prompter);
        prompter.setParent(mainWindow.get());
        MainWindow* window = mainWindow.get();
        invoicing::InvoiceWindow* invoices =
            invoicing::installInvoicing(*window, set, session, prompter, [&] {
                return registerPages ? &registerPages->cursor() : nullptr;
            });
        openDocument = [invoices](qint64 accountId, invoicing::DocumentKind kind, qint64 id) {
            if (invoices->openDocument(accountId, kind, id))
                invoices->showInPlace();
        };
        // "Opret kopi af faktura nr.....": the invoice to copy is picked among all sales
        // invoices; the copy is made for the account that is current in the register.
        window->setMenuAction(QStringLiteral("Opretkopiaffakturanr1"), [&, invoices, window] {
            reg::RegisterCursor* cursor = registerPages ? &registerPages->cursor() : nullptr;
            if (!invoicing::openForCurrentAccount(*invoices, cursor,
                                                  invoicing::DocumentKind::SalesInvoice))
                return;
            const std::optional<qint64> source =
                invoicing::pickInvoiceToCopy(window, set.connection(), session, prompter);
            if (source && invoices->createCopy(*source))
                invoices->showInPlace();
        });
        // Posting moves stock while automatic stock control is on, read at each posting.
        invoices->setStockMover([&]() -> invoicing::StockMover {
            if (!inventory::automaticStockControl(set.connection()))
                return {};
            return inventory::stockMover(set.connection(), session.numberFormat, session.language);
        });
        // "F&ind/Søg" of the invoice window searches the documents it lists.
        invoices->setMerger([&](invoicing::InvoiceWindow& w) {
            if (const std::optional<qint64> id = w.currentId())
                merge::mergeDocument(set, session, prompter, *id, w.kind(), merge::desktopOpener());
        });
        invoices->setFinder([&](invoicing::InvoiceWindow& w) {
            std::vector<qint64> ids;
            for (const invoicing::DocumentListEntry& e : w.documents())
                ids.push_back(e.id);
            invoicing::FindDialog dialog(set.connection(), session, prompter, &w);
            dialog.startDocumentList(std::move(ids), [&w](qint64 id) {
                if (w.accountId())
                    w.openDocument(*w.accountId(), w.kind(), id);
            });
            dialog.exec();
        });
        // The stock register gives the lines their quantity discounts and their items.
        invoices->setTierLookup(
            [&](const QString& item) { return inventory::tierLookup(set.connection())(item); });
        invoices->setStockPicker([&](invoicing::InvoiceWindow& w) {
            const invoicing::Draft* draft = w.draft();
            if (!draft)
                return;
            const bool purchase = !invoicing::isSalesKind(w.kind());
            const std::optional<QString> number =
                inventory::pickItem(&w, set.connection(), session, purchase);
            const std::optional<inventory::StockItem> item =
                number ? inventory::findItem(set.connection(), *number) : std::nullopt;
            if (!item)
                return;
            inventory::InsertContext ctx;
            if (const invoicing::LayoutRow* layout = w.currentLayout())
                ctx.placement = inventory::numberPlacement(layout->flags[1], layout->flags[2],
                                                           layout->flags[3]);
            ctx.purchase = purchase;
            ctx.discountColumn = draft->doc.discountColumn;
            ctx.exchangeRate = draft->layoutRate;
            ctx.accountVat = [&](const QString& account) {
                return inventory::chartVatText(set.connection(), account);
            };
            ctx.tiers = inventory::tierLookup(set.connection());
            ctx.calc = {session.numberFormat, session.language, &prompter};
            std::vector<invoicing::InvoiceLine> lines = draft->doc.lines;
            if (const std::optional<int> line =
                    inventory::insertItem(lines, std::max(w.caretLine(), 0), *item, true, ctx))
                w.setLines(std::move(lines), *line);
        });
        window->setPageInstaller([&, window, invoices] {
            auto* finance = new ledger::FinanceTab(set, session, prompter);
            auto showRate = [&, finance] {
                finance->setSalesRateText(
                    tr(caption::MomsRegistered, session.language) + u' ' +
                    vat::salesRateText(set.connection(), session.numberFormat) + u' ' +
                    tr(caption::MomsProcentAfter, session.language));
            };
            finance->setChartImport([&, window] {
                if (merge::importChartFromFile(set, session, prompter,
                                               merge::chartFileDialog(window)))
                    invoicing::showPostingAccounts(window, set, session, prompter);
            });
            finance->addSetupButton(
                QStringLiteral("FakturaFinansSB"),
                tr(caption::FinansopsaetningTitle, session.language).trimmed(),
                [&, window] { invoicing::showPostingAccounts(window, set, session, prompter); });
            finance->addSetupButton(QStringLiteral("MomsprocentSB"),
                                    tr(caption::MomsprocentTitle, session.language).trimmed(),
                                    [&, window, showRate] {
                                        vat::showVatRates(window, set, session, prompter);
                                        showRate();
                                    });
            showRate();
            window->setPage(QStringLiteral("TabShFinans"), finance);
            registerPages = reg::installRegister(*window, set, session, prompter);
            // "Kontoudtog" shows the account's card in the account overview.
            registerPages->setStatementOpener([&, window](qint64 number, const QString&) {
                if (!overviewWindow)
                    return;
                overviewWindow->open();
                overviewWindow->showAccountCard(number);
                window->showInstead(overviewWindow);
            });
            registerPages->setInvoiceOpener([invoices](const reg::OverdueInvoice& invoice) {
                invoicing::openOverdueInvoice(*invoices, invoice);
            });
        });
        window->setFindAction([&, window](const QString& page) {
            invoicing::FindDialog dialog(set.connection(), session, prompter, window);
            if (page == QLatin1String("TabShTelefon")) {
                auto* phones = window->findChild<reg::PhoneBookPage*>(page);
                if (!phones || phones->isEditing())
                    return;
                dialog.startPhoneBook([phones](qint64 id) { phones->reload(id); });
            } else {
                if (!registerPages || registerPages->editor().state() != reg::EditState::Browse)
                    return;
                dialog.startRegister(registerPages->cursor());
                dialog.setOpenDocument(openDocument);
                dialog.setRegisterShown([&] {
                    if (registerPages)
                        registerPages->refresh();
                });
            }
            dialog.exec();
        });
        // Going to the cash journal, the register remembers its row and shows the period.
        window->setSideAction(QStringLiteral("KasserapportSB"), [&] {
            if (registerPages)
                reg::handOverToCashJournal(registerPages->cursor(), QDate::currentDate());
        });
        QObject::connect(&window->switcher(), &WindowSwitcher::backToMainShown, window, [&] {
            session.windowMarker = QStringLiteral("KartotekUnit");
            if (registerPages)
                registerPages->backFromOtherWindow();
        });
        cash::installCashJournal(*window, set, session, prompter);
        ledger::AccountOverviewWindow* overview =
            ledger::installAccountOverview(*window, set, session, prompter);
        overviewWindow = overview;
        overview->setExport([&, overview](const ledger::JournalFilter& filter, const QString& title,
                                          const ledger::Period& period) {
            merge::exportOverview(set, session, prompter, filter, title, period,
                                  merge::spreadsheetSaveDialog(overview, session.language),
                                  merge::desktopOpener());
        });
        // "&Kasserapport" of the overview goes on to the cash journal, and the journal's
        // "Kontooversig&t" back to the overview.
        overview->setCashJournal([window, overview] {
            window->backToMain(overview);
            if (auto* b = window->findChild<QPushButton*>(QStringLiteral("KasserapportSB")))
                b->click();
        });
        if (auto* journal = window->findChild<cash::CashJournalWindow*>())
            journal->setAccountOverview([window, journal] {
                window->backToMain(journal);
                if (auto* b = window->findChild<QPushButton*>(QStringLiteral("KontooversigtSB")))
                    b->click();
            });
        // "Vis leverandør:" selects the supplier's account on the register page.
        inventory::installStockWindow(*window, set, session, prompter, [&](const QString& name) {
            if (!registerPages)
                return;
            reg::RegisterCursor& cursor = registerPages->cursor();
            cursor.reload();
            if (cursor.moveToAccount(name))
                cursor.remember(cursor.currentId());
            registerPages->backFromOtherWindow();
        });
        vat::installVatRates(*window, set, session, prompter);
        reminders::installReminderNote(*window, set, session, prompter);
        if (auto* stock = window->findChild<inventory::StockWindow*>()) {
            stock->setStockList(
                [&] { merge::exportStockList(set, session, prompter, merge::desktopOpener()); });
            // "Importér" and "Importér varelager" start the import tool, as the main menu does.
            stock->setStartImport([window] {
                if (auto* a = window->findChild<QAction*>(QStringLiteral("ImportEksport1")))
                    a->trigger();
            });
        }
        merge::installLetterWindow(*window, set, session, prompter);
        sets::installSets(
            *window, set, session, prompter,
            [window](const std::function<void()>& work) { window->replaceSet(work); },
            [window](const QString& caption, const QString& start) {
                return QFileDialog::getExistingDirectory(window, caption, start);
            });
        QObject::connect(window, &MainWindow::activeSetChanged, window,
                         [&](const QString& folder) { errorLog.setDataFolder(folder); });
        QObject::connect(mainWindow.get(), &MainWindow::ended, &app, [&] {
            // The window is gone by now: a small notice says where the backup went.
            const QString backup = mainWindow->lastBackup();
            if (backup.isEmpty()) {
                app.quit();
                return;
            }
            auto* notice = new QLabel(tr(msg::BackupMadeIn, session.language).arg(backup));
            notice->setObjectName(QStringLiteral("ClosingNotice"));
            notice->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
            notice->setFrameStyle(QFrame::Box);
            notice->setMargin(18);
            notice->adjustSize();
            notice->move(start::centredIn(mainWindow->geometry(), notice->size()));
            notice->show();
            QTimer::singleShot(2500, &app, &QApplication::quit);
        });
        QObject::connect(mainWindow.get(), &MainWindow::changeCodeRequested, mainWindow.get(), [&] {
            if (code.change(prompter) == start::ChangeResult::EndProgram)
                mainWindow->endWithoutQuestion();
        });
        mainWindow->placeOn(screens());
        startWindow.hide();
        mainWindow->show();
        // Without a chart of accounts the work starts on the finance page.
        if (!mainWindow->state().chartPresent)
            mainWindow->showPage(QStringLiteral("TabShFinans"));
        if (mainWindow->state().errorOccurred)
            openReport();
        sets::warnAboutOffsiteBackup(set, session, prompter);
        if (!walk::folder().isEmpty())
            walk::run(walkSteps(*mainWindow), [] { QCoreApplication::exit(0); });
    };
    // The start window is gone once the code is accepted: an error before the main window
    // stands is logged and shown, and then the program ends instead of running on unseen.
    QObject::connect(&startWindow, &start::StartWindow::accepted, &app, [&](bool netto) {
        try {
            openMainWindow(netto);
            return;
        } catch (const std::exception& e) {
            prompter.setParent(nullptr);
            capture.capture(errorlog::describe(e, session.language));
        } catch (...) {
            prompter.setParent(nullptr);
            capture.capture(errorlog::describeUnknown(session.language));
        }
        if (mainWindow && mainWindow->isVisible()) {
            prompter.setParent(mainWindow.get());
            return;
        }
        mainWindow.reset();
        app.quit();
    });

    splash.setProgress(90);
    if (lastMonitor)
        startWindow.placeIn(*lastMonitor);
    splash.setProgress(100);
    startWindow.show();
    splash.close();
    // The walk starts as the first start does, with an empty code.
    if (!walk::folder().isEmpty())
        QTimer::singleShot(800, &startWindow, [&startWindow] {
            if (auto* b = startWindow.findChild<QPushButton*>(QStringLiteral("Startknap")))
                b->click();
        });
    return app.exec();
}
