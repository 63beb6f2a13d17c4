/*
 * Builds and wires the desktop's windows for one run of the program. The constructor installs the
 * error capture, connects its hooks and prepares the start window. show and run display that
 * window and close the splash. Accepting the code leads to startAccepted and then openMainWindow,
 * which makes the main window and installs invoicing, the other windows and the ending handlers in
 * that order. The pages themselves are made later through the page installer. The lambdas capture
 * this and read registerPages_, overviewWindow_ and mainWindow_ when they run, because those
 * members are empty until the matching install step. When walk::folder is set, the same path is
 * driven by a timer and a list of steps.
 */
#include "shell/DeskWindows.h"

#include "cash/CashJournalWindow.h"
#include "core/MessageCatalog.h"
#include "inventory/ItemInsertion.h"
#include "inventory/StockMovement.h"
#include "inventory/StockRegister.h"
#include "inventory/StockTiers.h"
#include "inventory/StockWindow.h"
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
#include "shell/ScreenWalk.h"
#include "shell/errorlog/ErrorReportPanel.h"
#include "shell/start/SplashWindow.h"
#include "store/ActiveSet.h"
#include "vat/VatCaptions.h"
#include "vat/VatRateDialog.h"
#include "vat/VatRates.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace kolbrix::start
{

using namespace kolbrix::store;

namespace
{

// The windows scripts/walk.sh photographs, in the order it does: the pages of the main
// window, the windows that take its place, and the dialogs of its menus.
std::vector<walk::Step> walkSteps(MainWindow& window)
{
    // Each step looks its button up by object name only when it runs. A missing button is skipped
    // silently, so the walk goes on.
    auto click = [&window](const char* name) {
        return [&window, name] {
            if (auto* b = window.findChild<QPushButton*>(QString::fromLatin1(name)))
                b->click();
        };
    };
    // This works like click, but for menu actions found by object name.
    auto trigger = [&window](const char* name) {
        return [&window, name] {
            if (auto* a = window.findChild<QAction*>(QString::fromLatin1(name)))
                a->trigger();
        };
    };
    // This returns to the main window from whatever window currently stands in its place. It does
    // nothing when the main window is already showing.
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
    // After an onlyPage step this brings back every page and returns to the first customer page.
    // It is the after-step of steps 05 and 06.
    auto allPages = [&window] {
        window.showAllPages();
        window.showPage(QStringLiteral("TabShKunde1"));
    };
    // The first start asks for the office program; the rest is seen with it answered.
    auto chooseOffice = [&window, allPages] {
        // This answers the first start's office question by clicking each radio button whose text
        // starts with the office suite's name.
        for (auto* r : window.findChildren<QRadioButton*>())
            if (r->text().startsWith(QStringLiteral("Microsoft Office")))
                r->click();
        allPages();
    };
    // Each entry is a name, the action before the picture and an action after it, in photographing
    // order. Step 01 has no action and is taken as the window stands. An empty after-step leaves
    // the window as the action left it.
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
             // The invoice window has no side button to click, so it is found by type and shown in
             // place when present.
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

// For each screen this gives its full and available geometry and whether it is the primary one,
// for MainWindow::placeOn.
QList<ScreenDef::Screen> attachedScreens()
{
    QList<ScreenDef::Screen> list;
    for (QScreen* s : QGuiApplication::screens())
        list.push_back(
            {s->geometry(), s->availableGeometry(), s == QGuiApplication::primaryScreen()});
    return list;
}

DeskWindows::DeskWindows(errorlog::KolbrixApplication& app, ActiveSet& set, Session& session,
                         MessageBoxPrompter& prompter, SplashWindow& splash,
                         std::optional<QRect> lastMonitor)
    : app_(app), set_(set), session_(session), prompter_(prompter), splash_(splash),
      lastMonitor_(lastMonitor), errorLog_(set.paths().errorLog(), set.dataFolder()),
      handler_(errorLog_, session, prompter,
               [&set]() -> Connection* { return set.connected() ? &set.connection() : nullptr; }),
      capture_(handler_),
      upload_(errorLog_, session,
              errorlog::uploadAddress(set.paths().accFontFile(errorlog::kUploadSetting)), sender_,
              ticker_),
      code_(set.initialisation(), session.language), startWindow_(code_, prompter, session.language)
{
    // The capture is installed and registered with the application before any window is shown, so
    // errors from then on are caught.
    capture_.install(app_);
    app_.setErrorCapture(&capture_);
    splash_.setProgress(60);
    splash_.setProgress(70);
    // The updater is offered only where an older settings table waits to be moved.
    if (auto* migrate = startWindow_.findChild<QPushButton*>(QStringLiteral("MigratorSB")))
        migrate->setVisible(sets::settingsTableToMigrate(set_.paths()));
    splash_.setProgress(80);

    // openReport does nothing until a main window exists, so a report asked for earlier is
    // dropped.
    capture_.onOpenReport = [this] { openReport(); };
    // A standing main window ends in its own way; before one exists the application simply quits.
    capture_.onEndWithoutQuestion = [this] {
        if (mainWindow_)
            mainWindow_->endWithoutQuestion();
        else
            app_.quit();
    };
    QObject::connect(&startWindow_, &StartWindow::endProgram, &app_, &QApplication::quit);
    QObject::connect(&startWindow_, &StartWindow::accepted, &app_,
                     [this](bool netto) { startAccepted(netto); });
}

DeskWindows::~DeskWindows() = default;

void DeskWindows::show()
{
    splash_.setProgress(90);
    // The start window goes to the monitor used last, when that is known.
    if (lastMonitor_)
        startWindow_.placeIn(*lastMonitor_);
    splash_.setProgress(100);
    startWindow_.show();
    splash_.close();
    // The walk starts as the first start does, with an empty code.
    if (!walk::folder().isEmpty())
        QTimer::singleShot(800, &startWindow_, [this] {
            if (auto* b = startWindow_.findChild<QPushButton*>(QStringLiteral("Startknap")))
                b->click();
        });
}

int DeskWindows::run()
{
    show();
    return QApplication::exec();
}

void DeskWindows::openReport()
{
    if (!mainWindow_)
        return;
    // Assigning the pointer destroys any earlier panel, so only one report panel exists at a time,
    // and it is parented to the main window.
    reportPanel_ =
        std::make_unique<errorlog::ErrorReportPanel>(upload_, session_.language, mainWindow_.get());
    reportPanel_->start();
}

// The start window is gone once the code is accepted: an error before the main window stands
// is logged and shown, and then the program ends instead of running on unseen.
void DeskWindows::startAccepted(bool netto)
{
    try {
        openMainWindow(netto);
        return;
    } catch (const std::exception& e) {
        // The prompter is detached first, so the error is shown without a parent window that may
        // be only partly set up.
        prompter_.setParent(nullptr);
        capture_.capture(errorlog::describe(e, session_.language));
    } catch (...) {
        prompter_.setParent(nullptr);
        capture_.capture(errorlog::describeUnknown(session_.language));
    }
    // A visible main window means the failure came after it was shown, for example in the backup
    // warning or the walk. The program runs on with the prompter attached to it again.
    if (mainWindow_ && mainWindow_->isVisible()) {
        prompter_.setParent(mainWindow_.get());
        return;
    }
    // Otherwise the half-built window is destroyed before the program ends.
    mainWindow_.reset();
    app_.quit();
}

void DeskWindows::openMainWindow(bool netto)
{
    // netto is stored in the session before MainWindow is built from it.
    session_.netto = netto;
    mainWindow_ = std::make_unique<MainWindow>(set_, session_, prompter_);
    // Parenting the prompter at once puts any message raised during installation over the main
    // window.
    prompter_.setParent(mainWindow_.get());
    MainWindow& window = *mainWindow_;
    // Invoicing comes first: installOtherWindows' find dialog uses openDocument_, and the page
    // installer needs the invoice window, both set up here.
    installInvoicing(window);
    installOtherWindows(window);
    connectEnding(window);
    window.placeOn(attachedScreens());
    // The start window is hidden only after everything is installed. An exception before this
    // point leaves it standing until startAccepted quits.
    startWindow_.hide();
    window.show();
    // Without a chart of accounts the work starts on the finance page.
    if (!window.state().chartPresent)
        window.showPage(QStringLiteral("TabShFinans"));
    // A state flag of the new window opens the report panel now, once mainWindow_ is set.
    if (window.state().errorOccurred)
        openReport();
    sets::warnAboutOffsiteBackup(set_, session_, prompter_);
    // The walk runs its steps and then ends the program with exit code 0.
    if (!walk::folder().isEmpty())
        walk::run(walkSteps(window), [] { QCoreApplication::exit(0); });
}

void DeskWindows::installInvoicing(MainWindow& mainWindow)
{
    MainWindow* window = &mainWindow;
    // The register cursor is asked for at call time. Until installPages has run, registerPages_ is
    // empty and the invoicing gets a null cursor.
    invoicing::InvoiceWindow* invoices =
        invoicing::installInvoicing(*window, set_, session_, prompter_, [this] {
            return registerPages_ ? &registerPages_->cursor() : nullptr;
        });
    // The invoice window is shown only when the document could be opened.
    openDocument_ = [invoices](qint64 accountId, invoicing::DocumentKind kind, qint64 id) {
        if (invoices->openDocument(accountId, kind, id))
            invoices->showInPlace();
    };
    // "Opret kopi af faktura nr.....": the invoice to copy is picked among all sales
    // invoices; the copy is made for the account that is current in the register.
    window->setMenuAction(QStringLiteral("Opretkopiaffakturanr1"), [this, invoices, window] {
        reg::RegisterCursor* cursor = registerPages_ ? &registerPages_->cursor() : nullptr;
        // When no account is current in the register, no invoice is picked and no copy is made.
        if (!invoicing::openForCurrentAccount(*invoices, cursor,
                                              invoicing::DocumentKind::SalesInvoice))
            return;
        const std::optional<qint64> source =
            invoicing::pickInvoiceToCopy(window, set_.connection(), session_, prompter_);
        if (source && invoices->createCopy(*source))
            invoices->showInPlace();
    });
    // Posting moves stock while automatic stock control is on, read at each posting.
    invoices->setStockMover([this]() -> invoicing::StockMover {
        // An empty mover means the posting moves no stock.
        if (!inventory::automaticStockControl(set_.connection()))
            return {};
        return inventory::stockMover(set_.connection(), session_.numberFormat, session_.language);
    });
    // "F&ind/Søg" of the invoice window searches the documents it lists.
    invoices->setMerger([this](invoicing::InvoiceWindow& w) {
        // Merging needs a current document; with none, nothing happens.
        if (const std::optional<qint64> id = w.currentId())
            merge::mergeDocument(set_, session_, prompter_, *id, w.kind(), merge::desktopOpener());
    });
    invoices->setFinder([this](invoicing::InvoiceWindow& w) {
        std::vector<qint64> ids;
        for (const invoicing::DocumentListEntry& e : w.documents())
            ids.push_back(e.id);
        invoicing::FindDialog dialog(set_.connection(), session_, prompter_, &w);
        // A picked document is opened only while the invoice window has an account; otherwise the
        // pick is ignored.
        dialog.startDocumentList(std::move(ids), [&w](qint64 id) {
            if (w.accountId())
                w.openDocument(*w.accountId(), w.kind(), id);
        });
        dialog.exec();
    });
    // The stock register gives the lines their quantity discounts and their items.
    invoices->setTierLookup(
        [this](const QString& item) { return inventory::tierLookup(set_.connection())(item); });
    invoices->setStockPicker([this](invoicing::InvoiceWindow& w) {
        const invoicing::Draft* draft = w.draft();
        if (!draft)
            return;
        // Every kind that is not a sales kind counts as a purchase here.
        const bool purchase = !invoicing::isSalesKind(w.kind());
        const std::optional<QString> number =
            inventory::pickItem(&w, set_.connection(), session_, purchase);
        const std::optional<inventory::StockItem> item =
            number ? inventory::findItem(set_.connection(), *number) : std::nullopt;
        if (!item)
            return;
        inventory::InsertContext ctx;
        // Without a current layout, the placement keeps InsertContext's default.
        if (const invoicing::LayoutRow* layout = w.currentLayout())
            ctx.placement =
                inventory::numberPlacement(layout->flags[1], layout->flags[2], layout->flags[3]);
        ctx.purchase = purchase;
        ctx.discountColumn = draft->doc.discountColumn;
        ctx.exchangeRate = draft->layoutRate;
        ctx.accountVat = [this](const QString& account) {
            return inventory::chartVatText(set_.connection(), account);
        };
        ctx.tiers = inventory::tierLookup(set_.connection());
        ctx.calc = {session_.numberFormat, session_.language, &prompter_};
        // The item is inserted into a copy of the lines. The copy replaces the draft's lines only
        // when insertItem returns the new line, and a negative caret line is treated as 0.
        std::vector<invoicing::InvoiceLine> lines = draft->doc.lines;
        if (const std::optional<int> line =
                inventory::insertItem(lines, std::max(w.caretLine(), 0), *item, true, ctx))
            w.setLines(std::move(lines), *line);
    });
    // The main window calls this when it sets up its pages, which is why registerPages_ stays
    // empty until then.
    window->setPageInstaller([this, window, invoices] { installPages(*window, invoices); });
}

// The finance page and the register's pages, made when the main window sets up its pages.
void DeskWindows::installPages(MainWindow& mainWindow, invoicing::InvoiceWindow* invoices)
{
    MainWindow* window = &mainWindow;
    auto* finance = new ledger::FinanceTab(set_, session_, prompter_);
    // The finance page's VAT text is the registered caption, the current sales rate and the
    // trailing caption. It is recomputed after the VAT-rate dialog closes.
    auto showRate = [this, finance] {
        finance->setSalesRateText(tr(caption::MomsRegistered, session_.language) + u' ' +
                                  vat::salesRateText(set_.connection(), session_.numberFormat) +
                                  u' ' + tr(caption::MomsProcentAfter, session_.language));
    };
    finance->setChartImport([this, window] {
        // The posting-accounts window opens only after a successful import.
        if (merge::importChartFromFile(set_, session_, prompter_, merge::chartFileDialog(window)))
            invoicing::showPostingAccounts(window, set_, session_, prompter_);
    });
    finance->addSetupButton(
        QStringLiteral("FakturaFinansSB"),
        tr(caption::FinansopsaetningTitle, session_.language).trimmed(),
        [this, window] { invoicing::showPostingAccounts(window, set_, session_, prompter_); });
    finance->addSetupButton(QStringLiteral("MomsprocentSB"),
                            tr(caption::MomsprocentTitle, session_.language).trimmed(),
                            [this, window, showRate] {
                                vat::showVatRates(window, set_, session_, prompter_);
                                showRate();
                            });
    showRate();
    window->setPage(QStringLiteral("TabShFinans"), finance);
    // From here on the invoice and stock callbacks above find a register instead of null.
    registerPages_ = reg::installRegister(*window, set_, session_, prompter_);
    // "Kontoudtog" shows the account's card in the account overview.
    registerPages_->setStatementOpener([this, window](qint64 number, const QString&) {
        // The overview is set by installOtherWindows; until then a statement request does nothing.
        if (!overviewWindow_)
            return;
        overviewWindow_->open();
        overviewWindow_->showAccountCard(number);
        window->showInstead(overviewWindow_);
    });
    registerPages_->setInvoiceOpener([invoices](const reg::OverdueInvoice& invoice) {
        invoicing::openOverdueInvoice(*invoices, invoice);
    });
}

void DeskWindows::installOtherWindows(MainWindow& mainWindow)
{
    MainWindow* window = &mainWindow;
    window->setFindAction([this, window](const QString& page) {
        invoicing::FindDialog dialog(set_.connection(), session_, prompter_, window);
        // The phone book is searched only when its page exists and is not being edited. Everything
        // else searches the register, and only while its editor is browsing.
        if (page == QLatin1String("TabShTelefon")) {
            auto* phones = window->findChild<reg::PhoneBookPage*>(page);
            if (!phones || phones->isEditing())
                return;
            dialog.startPhoneBook([phones](qint64 id) { phones->reload(id); });
        } else {
            if (!registerPages_ || registerPages_->editor().state() != reg::EditState::Browse)
                return;
            dialog.startRegister(registerPages_->cursor());
            dialog.setOpenDocument(openDocument_);
            // When the dialog shows a register account, the register pages are refreshed.
            dialog.setRegisterShown([this] {
                if (registerPages_)
                    registerPages_->refresh();
            });
        }
        dialog.exec();
    });
    // Going to the cash journal, the register remembers its row and shows the period.
    window->setSideAction(QStringLiteral("KasserapportSB"), [this] {
        if (registerPages_)
            reg::handOverToCashJournal(registerPages_->cursor(), QDate::currentDate());
    });
    // Each return to the main window resets the session's window marker and lets the register take
    // up its rows again.
    QObject::connect(&window->switcher(), &WindowSwitcher::backToMainShown, window, [this] {
        session_.windowMarker = QStringLiteral("KartotekUnit");
        if (registerPages_)
            registerPages_->backFromOtherWindow();
    });
    cash::installCashJournal(*window, set_, session_, prompter_);
    ledger::AccountOverviewWindow* overview =
        ledger::installAccountOverview(*window, set_, session_, prompter_);
    overviewWindow_ = overview;
    overview->setExport([this, overview](const ledger::JournalFilter& filter, const QString& title,
                                         const ledger::Period& period) {
        merge::exportOverview(set_, session_, prompter_, filter, title, period,
                              merge::spreadsheetSaveDialog(overview, session_.language),
                              merge::desktopOpener());
    });
    // "&Kasserapport" of the overview goes on to the cash journal, and the journal's
    // "Kontooversig&t" back to the overview.
    overview->setCashJournal([window, overview] {
        window->backToMain(overview);
        if (auto* b = window->findChild<QPushButton*>(QStringLiteral("KasserapportSB")))
            b->click();
    });
    // The journal is found by type; without one the link back to the overview is not made.
    if (auto* journal = window->findChild<cash::CashJournalWindow*>())
        journal->setAccountOverview([window, journal] {
            window->backToMain(journal);
            if (auto* b = window->findChild<QPushButton*>(QStringLiteral("KontooversigtSB")))
                b->click();
        });
    // "Vis leverandør:" selects the supplier's account on the register page.
    inventory::installStockWindow(*window, set_, session_, prompter_, [this](const QString& name) {
        if (!registerPages_)
            return;
        reg::RegisterCursor& cursor = registerPages_->cursor();
        cursor.reload();
        if (cursor.moveToAccount(name))
            cursor.remember(cursor.currentId());
        registerPages_->backFromOtherWindow();
    });
    vat::installVatRates(*window, set_, session_, prompter_);
    reminders::installReminderNote(*window, set_, session_, prompter_);
    if (auto* stock = window->findChild<inventory::StockWindow*>()) {
        stock->setStockList(
            [this] { merge::exportStockList(set_, session_, prompter_, merge::desktopOpener()); });
        // "Importér" and "Importér varelager" start the import tool, as the main menu does.
        stock->setStartImport([window] {
            if (auto* a = window->findChild<QAction*>(QStringLiteral("ImportEksport1")))
                a->trigger();
        });
    }
    merge::installLetterWindow(*window, set_, session_, prompter_);
    // The sets menu runs its work through replaceSet and asks for folders with a directory chooser
    // on the main window.
    sets::installSets(
        *window, set_, session_, prompter_,
        [window](const std::function<void()>& work) { window->replaceSet(work); },
        [window](const QString& caption, const QString& start) {
            return QFileDialog::getExistingDirectory(window, caption, start);
        });
    // The error log follows the active set, so later reports are written to the new data folder.
    QObject::connect(window, &MainWindow::activeSetChanged, window,
                     [this](const QString& folder) { errorLog_.setDataFolder(folder); });
}

void DeskWindows::connectEnding(MainWindow& window)
{
    // The window object still exists here, because mainWindow_ is only reset by startAccepted.
    // With no backup the program quits at once; otherwise the notice stays for 2.5 s.
    QObject::connect(&window, &MainWindow::ended, &app_, [this] {
        // The window is gone by now: a small notice says where the backup went.
        const QString backup = mainWindow_->lastBackup();
        if (backup.isEmpty()) {
            app_.quit();
            return;
        }
        // The notice has no parent and lives until the application quits.
        auto* notice = new QLabel(tr(msg::BackupMadeIn, session_.language).arg(backup));
        notice->setObjectName(QStringLiteral("ClosingNotice"));
        notice->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
        notice->setFrameStyle(QFrame::Box);
        notice->setMargin(18);
        notice->adjustSize();
        notice->move(centredIn(mainWindow_->geometry(), notice->size()));
        notice->show();
        QTimer::singleShot(2500, &app_, &QApplication::quit);
    });
    QObject::connect(&window, &MainWindow::changeCodeRequested, &window, [this] {
        // A code change that asks to end the program closes the main window without the usual
        // question.
        if (code_.change(prompter_) == ChangeResult::EndProgram)
            mainWindow_->endWithoutQuestion();
    });
}

} // namespace kolbrix::start
