/*
 * Builds the main window out of the toolbar, the side menu, the backup banner, the company label,
 * the tab pages inside a scroll area and the office choice, and connects each toolbar signal to
 * the work it starts. The pages begin as disabled placeholders, and code elsewhere puts real pages
 * in through setPage. The setSideAction, setMenuAction and setSidePanel calls enable controls
 * looked up by object name; an unknown name is ignored, and setSidePanel also deletes the panel it
 * was given. The state that depends on the set lives in state_ and is reloaded by refreshSetState,
 * and replaceSet always takes the pages down before the set changes and builds them again
 * afterwards. The first show reads the number format and the set state, and closing asks once,
 * captures the geometry, runs the end-of-program backup and may restart the program.
 */
#include "shell/MainWindow.h"

#include "shell/MainSidePanels.h"
#include "shell/MainToolbar.h"

#include "merge/SaftDialog.h"
#include "printing/PrintSettingsDialog.h"

#include "core/Captions.h"
#include "core/MessageCatalog.h"
#include "core/NumberFormat.h"
#include "core/Prompter.h"
#include "sets/Backup.h"
#include "sets/Periods.h"
#include "sets/Sets.h"
#include "sets/SetsWindows.h"
#include "shell/ProgramLauncher.h"
#include "shell/ShellActions.h"
#include "store/ActiveSet.h"
#include "store/ProgramFiles.h"
#include "widgets/Scrolled.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace kolbrix
{

using namespace store;

namespace
{

// Takes a snapshot of every attached screen: its full and available geometry and whether it is the
// primary one. This is the form that ScreenDef receives when placing and capturing the window.
QList<ScreenDef::Screen> currentScreens()
{
    QList<ScreenDef::Screen> screens;
    for (QScreen* s : QGuiApplication::screens())
        screens.push_back(
            {s->geometry(), s->availableGeometry(), s == QGuiApplication::primaryScreen()});
    return screens;
}

} // namespace

MainWindow::MainWindow(ActiveSet& set, Session& session, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), set_(set), session_(session), prompter_(prompter)
{
    setObjectName(QStringLiteral("TKartotekForm"));
    // The stored placement is read from ScreenDef.txt in the set's data folder and is then given
    // the screens attached now, before placeOn uses it.
    geometry_ = ScreenDef::read(Paths::child(set_.dataFolder(), QStringLiteral("ScreenDef.txt")));
    geometry_.setMonitorIndexes(currentScreens());

    toolbar_ = new MainToolbar(set_.paths(), session_.language, this);
    addToolBar(toolbar_);
    // The lambdas made here read pages_, the status bar and the set only when a signal fires, so
    // they can be connected before the pages exist.
    connectToolbar();

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    side_ = new SideMenu(session_.language, central);
    connect(side_, &SideMenu::meetingBookRequested, this,
            [this] { startProgram(kMeetingBook, false); });
    row->addWidget(side_);

    auto* right = new QVBoxLayout;
    backupBanner_ = new BackupBanner(session_.language, central);
    connect(backupBanner_, &BackupBanner::backRequested, this, [this] {
        // Leaving the backup goes through replaceSet, so pages built on the backup's connection
        // are taken down before the switch and built again on the set that is active afterwards.
        replaceSet([this] { sets::leaveBackup(set_, prompter_, session_.language); });
    });
    right->addWidget(backupBanner_);
    company_ = new QLabel(central);
    company_->setObjectName(QStringLiteral("Label76"));
    right->addWidget(company_);
    pages_ = new QTabWidget(central);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // Must run before pages_ is wrapped in the scroll area. It fills the placeholder tabs and
    // connects currentChanged to pageChanged.
    buildPages();
    // On a small screen the pages scroll rather than push the window beyond it; the office
    // choice below them stays in sight.
    right->addWidget(widgets::scrolled(pages_), 1);
    officeChoice_ = new OfficeChoiceBox(central);
    connect(officeChoice_, &OfficeChoiceBox::chosen, this, [this](bool openOffice) {
        chooseOffice(openOffice);
        // Choosing in the box saves the choice like the toolbar route does, and also sets the
        // toolbar's check mark so both places agree.
        toolbar_->checkOffice(openOffice);
    });
    right->addWidget(officeChoice_);
    row->addLayout(right, 1);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    switcher_ = new WindowSwitcher(this);
    // A cancelled directory dialog returns an empty string, which callers read as "Fortryd".
    chooseFolder_ = [this](const QString& caption, const QString& start) {
        return QFileDialog::getExistingDirectory(this, caption, start);
    };
    restart_ = [] {
        // mid(1) drops the program path from the argument list, so the new process gets the same
        // arguments. The result tells whether the detached process started.
        return QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                       QCoreApplication::arguments().mid(1));
    };
    // Room for the widest page at once, and no taller than a screen of 768 lines with the
    // frame and a task bar.
    resize(1180, 680);
}

// The button is searched anywhere under the window. Enabling it clears the "comes later" tooltip,
// and each call adds another connection, so two calls run both actions on one click.
void MainWindow::setSideAction(const QString& buttonName, std::function<void()> action)
{
    auto* b = findChild<QPushButton*>(buttonName);
    if (!b)
        return;
    b->setEnabled(true);
    b->setToolTip(QString());
    connect(b, &QPushButton::clicked, this, std::move(action));
}

void MainWindow::setFindAction(std::function<void(const QString& page)> action)
{
    findAction_ = std::move(action);
    toolbar_->findButton()->setToolTip(QString());
    // pageChanged runs again so the find button's enabled state takes the new action into account
    // for the page shown now.
    pageChanged(pages_->currentIndex());
}

void MainWindow::setMenuAction(const QString& actionName, std::function<void()> action)
{
    // The same lookup-and-enable steps as setSideAction, but for a QAction by object name; an
    // unknown name leaves the action unused.
    QAction* a = findChild<QAction*>(actionName);
    if (!a)
        return;
    a->setEnabled(true);
    a->setToolTip(QString());
    connect(a, &QAction::triggered, this, std::move(action));
}

void MainWindow::setSidePanel(const QString& buttonName, QWidget* panel)
{
    auto* b = findChild<QPushButton*>(buttonName);
    // The panel can only go into a vertical column that holds the button. If either the button or
    // that layout is missing, the window still takes over the panel and deletes it.
    auto* col = b ? qobject_cast<QVBoxLayout*>(b->parentWidget()->layout()) : nullptr;
    if (!col) {
        delete panel;
        return;
    }
    panel->setParent(b->parentWidget());
    panel->hide();
    // The panel goes directly below its button. Because the connection's context is the panel, the
    // toggle ends when the panel is destroyed.
    col->insertWidget(col->indexOf(b) + 1, panel);
    b->setEnabled(true);
    b->setToolTip(QString());
    connect(b, &QPushButton::clicked, panel, [panel] { panel->setVisible(!panel->isVisible()); });
}

MainWindow::~MainWindow() = default;

void MainWindow::connectToolbar()
{
    MainToolbar* bar = toolbar_;
    connect(bar, &MainToolbar::quitRequested, this, &QWidget::close);
    connect(bar, &MainToolbar::findRequested, this, [this] {
        // Nothing happens before setFindAction has given the search its work. The action gets the
        // object name of the current page, such as "TabShTelefon".
        if (findAction_ && pages_->currentWidget())
            findAction_(pages_->currentWidget()->objectName());
    });
    connect(bar, &MainToolbar::meetingBookRequested, this,
            [this] { startProgram(kMeetingBook, false); });
    connect(bar, &MainToolbar::dataFerryRequested, this,
            [this] { startProgram(kDataFerry, false); });
    connect(bar, &MainToolbar::backupOfTheDayRequested, this, [this] {
        // The wait cursor and the status text cover the backup while it runs. An empty folder from
        // backupOfTheDay clears the status instead of naming a place.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        statusBar()->showMessage(t(msg::BackupActive));
        const QString folder = backupOfTheDay(set_, session_, prompter_, QDate::currentDate());
        statusBar()->showMessage(folder.isEmpty() ? QString() : t(msg::BackupMadeIn).arg(folder));
        QApplication::restoreOverrideCursor();
    });
    connect(bar, &MainToolbar::officeChosen, this, &MainWindow::chooseOffice);
    connect(bar, &MainToolbar::printSettingsRequested, this, &MainWindow::openPrintSettings);
    connect(bar, &MainToolbar::quickPrintRequested, this, [this] {
        printing::QuickPrintDialog d(set_.connection(), prompter_, session_.language, this);
        d.exec();
    });
    connect(bar, &MainToolbar::fieldColourRequested, this,
            [this](int i) { printing::chooseFieldColour(set_.connection(), i, this); });
    connect(bar, &MainToolbar::calculationMethodChosen, this,
            [this](bool netto) { setCalculationMethod(set_, session_, netto); });
    connect(bar, &MainToolbar::sumAndFormulaChosen, this,
            [this](bool on) { setSumAndFormula(set_, session_, on); });
    connect(bar, &MainToolbar::createSetRequested, this, &MainWindow::createSet);
    connect(bar, &MainToolbar::chooseSetRequested, this, &MainWindow::chooseSet);
    connect(bar, &MainToolbar::setInfoRequested, this, &MainWindow::showSetInfo);
    connect(bar, &MainToolbar::saftRequested, this, [this] {
        merge::exportSaftFile(this, set_.connection(), prompter_, session_.language,
                              QCoreApplication::applicationVersion());
    });
    // Forwarded signal to signal; whoever listens to the window handles the code change.
    connect(bar, &MainToolbar::changeCodeRequested, this, &MainWindow::changeCodeRequested);
    connect(bar, &MainToolbar::aboutRequested, this, [this] {
        QMessageBox::about(this, t(caption::OmProgrammet),
                           QStringLiteral("<b>Kolbrix - Moradel</b><br>%1 %2<br><br>%3")
                               .arg(QCoreApplication::applicationName(),
                                    QCoreApplication::applicationVersion(), set_.dataFolder()));
    });
    connect(bar, &MainToolbar::numberFormatChosen, this, &MainWindow::chooseNumberFormat);
    connect(bar, &MainToolbar::languageChosen, this, &MainWindow::chooseLanguage);
}

void MainWindow::openPrintSettings(int tab)
{
    printing::PrintSettingsDialog d(set_.connection(), set_.paths(), prompter_, session_.language,
                                    this);
    // The int from the toolbar is cast straight to the dialog's Tab enum, so it must be one of
    // that enum's values.
    d.showTab(static_cast<printing::PrintSettingsDialog::Tab>(tab));
    d.exec();
}

void MainWindow::chooseOffice(bool openOffice)
{
    // The choice is saved in the data folder and also kept in state_, so state() shows it without
    // a reload.
    saveOfficeChoice(set_.dataFolder(), openOffice);
    state_.openOffice = openOffice;
}

QString MainWindow::t(const MessageText& text) const
{
    // Translates into the session language at the moment of the call. Text built earlier keeps the
    // language it had when it was built.
    return kolbrix::tr(text, session_.language);
}

void MainWindow::buildPages()
{
    // The object names are the keys that setPage, showPage, takeDownPages and pageChanged use to
    // find a page, and the caption supplies the tab text.
    const std::pair<const MessageText*, const char*> pages[] = {
        {&caption::PageKunde1, "TabShKunde1"},
        {&caption::PageKunde2, "TabShKunde2"},
        {&caption::PageFinans, "TabShFinans"},
        {&caption::PageTelefon, "TabShTelefon"},
        {&caption::PageFirma, "TabShFirma"}};
    for (const auto& [text, name] : pages) {
        auto* page = new QWidget(pages_);
        page->setObjectName(QString::fromLatin1(name));
        auto* l = new QVBoxLayout(page);
        auto* note = new QLabel(t(caption::ComesLater), page);
        note->setAlignment(Qt::AlignCenter);
        note->setEnabled(false);
        l->addWidget(note);
        const int i = pages_->addTab(page, t(*text));
        // Only the first tab stays usable. The other four are disabled with the "comes later"
        // tooltip until setPage replaces them.
        if (i > 0) {
            pages_->setTabEnabled(i, false);
            pages_->setTabToolTip(i, t(caption::ComesLater));
        }
    }
    connect(pages_, &QTabWidget::currentChanged, this, &MainWindow::pageChanged);
}

void MainWindow::setPage(const QString& objectName, QWidget* page)
{
    // The menu entries that open a page.
    static const std::pair<const char*, const char*> entries[] = {{"TabShFinans", "Kontoplan1"}};
    for (int i = 0; i < pages_->count(); ++i) {
        QWidget* old = pages_->widget(i);
        if (old->objectName() != objectName)
            continue;
        const QString text = pages_->tabText(i);
        const bool current = pages_->currentIndex() == i;
        page->setObjectName(objectName);
        // Recorded once, so that takeDownPages swaps the page back for a placeholder before the
        // set changes.
        if (!installedPages_.contains(objectName))
            installedPages_ << objectName;
        // Blocking the tab widget's signals keeps currentChanged quiet while the tab is removed,
        // reinserted and made current again, so pageChanged does not run on the intermediate
        // indexes.
        const QSignalBlocker quiet(pages_);
        pages_->removeTab(i);
        // The replaced widget is deleted once control returns to the event loop.
        old->deleteLater();
        pages_->insertTab(i, page, text);
        pages_->setTabEnabled(i, true);
        pages_->setTabToolTip(i, QString());
        if (current)
            pages_->setCurrentIndex(i);
        // Each listed page name enables its menu entry; for example, installing "TabShFinans"
        // makes "Kontoplan1" bring that page to the front.
        for (const auto& [pageName, entry] : entries) {
            if (objectName != QLatin1String(pageName))
                continue;
            if (QAction* a = findChild<QAction*>(QString::fromLatin1(entry))) {
                a->setEnabled(true);
                a->setToolTip(QString());
                connect(a, &QAction::triggered, this,
                        [this, page] { pages_->setCurrentWidget(page); });
            }
        }
        return;
    }
}

void MainWindow::showPage(const QString& objectName)
{
    // Disabled tabs are skipped, so a page that has not been installed yet cannot be brought
    // forward.
    for (int i = 0; i < pages_->count(); ++i)
        if (pages_->widget(i)->objectName() == objectName && pages_->isTabEnabled(i))
            pages_->setCurrentIndex(i);
}

void MainWindow::showOnlyPage(const QString& objectName)
{
    // Hides every other tab; showAllPages makes them visible again.
    for (int i = 0; i < pages_->count(); ++i)
        pages_->setTabVisible(i, pages_->widget(i)->objectName() == objectName);
    showPage(objectName);
}

void MainWindow::showStatus(const QString& text)
{
    statusBar()->showMessage(text);
}

void MainWindow::setCompanyName(const QString& name)
{
    // The name is kept in state_ as well as shown, until refreshSetState loads the state again.
    state_.companyName = name;
    company_->setText(t(caption::FirmaLabel) + name);
}

void MainWindow::showAllPages()
{
    for (int i = 0; i < pages_->count(); ++i)
        pages_->setTabVisible(i, true);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // firstShow runs on the first show only; later shows, for example when the switcher brings the
    // window back, skip it.
    if (!shown_) {
        shown_ = true;
        firstShow();
    }
}

void MainWindow::firstShow()
{
    // The number format follows the regional settings unless the user chose one in "Hjælp".
    session_.numberFormat = startNumberFormat(set_.paths(), QLocale::system());
    toolbar_->checkNumberFormat(session_.numberFormat);
    // Only DK and GB get a check mark; any other session language leaves the language menu
    // unchecked.
    if (session_.language == Language::DK || session_.language == Language::GB)
        toolbar_->checkLanguage(session_.language);

    // Must come before showChoices, which reads the freshly loaded state_.
    refreshSetState();
    toolbar_->showChoices(session_.netto, session_.sumAndFormula, state_.tabContact, state_.tabMore,
                          state_.openOffice);
    statusBar()->showMessage(QString());
    pages_->setCurrentIndex(0);

    // Without a chart the user is told so, and the office choice and the profile check are
    // skipped.
    if (!state_.chartPresent) {
        prompter_.ask(QString(), t(msg::ChartMissing), MessageIcon::Question, Buttons::Ok);
        return;
    }
    // The box shows only while no office choice is stored, that is while the optional is empty.
    officeChoice_->setVisible(!state_.openOffice.has_value());
    // Invoices and printouts need the company: a new set starts on its profile.
    if (state_.companyName.trimmed().isEmpty() &&
        installedPages_.contains(QStringLiteral("TabShFirma"))) {
        showOnlyPage(QStringLiteral("TabShFirma"));
        statusBar()->showMessage(t(msg::CompanyProfileMissing));
    }
}

void MainWindow::refreshSetState()
{
    // All the set-dependent values are reloaded from the active set; the title, the label and the
    // set-info entry below follow them.
    state_ = loadMainWindowState(set_, session_, prompter_);
    backupBanner_->showCopy(sets::workingCopy(set_));
    setWindowTitle(QStringLiteral("   Kolbrix - Moradel.   ") + state_.companyName +
                   QStringLiteral(".   ") + set_.dataFolder());
    company_->setText(t(caption::FirmaLabel) + state_.companyName);
    if (QAction* info = findChild<QAction*>(QStringLiteral("VisinfoMi")))
        info->setEnabled(state_.setInfoEnabled);
}

void MainWindow::setPageInstaller(std::function<void()> install)
{
    installPages_ = std::move(install);
    // The installer runs at once. An empty function is stored as well, and then nothing is built
    // now or after a set switch.
    if (installPages_)
        installPages_();
}

void MainWindow::takeDownPages()
{
    // Pages hold the connection of the set they were made for: they go first, at once.
    for (const QString& name : std::as_const(installedPages_)) {
        for (int i = 0; i < pages_->count(); ++i) {
            QWidget* old = pages_->widget(i);
            if (old->objectName() != name)
                continue;
            const QString text = pages_->tabText(i);
            const QSignalBlocker quiet(pages_);
            pages_->removeTab(i);
            delete old;
            auto* placeholder = new QWidget(pages_);
            placeholder->setObjectName(name);
            pages_->insertTab(i, placeholder, text);
            pages_->setTabEnabled(i, false);
        }
    }
    installedPages_.clear();
    // The tab widget's signals are no longer blocked here, so this index change reaches
    // pageChanged.
    pages_->setCurrentIndex(0);
}

void MainWindow::chooseSet()
{
    sets::SetListDialog dialog(sets::listSets(set_.paths(), set_.dataFolder()), prompter_,
                               session_.language, chooseFolder_, set_.paths().setsParent(), this);
    // Both a rejected dialog and an empty choice leave everything as it is.
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty())
        return; // "Fortryd": the active set stays
    const QString folder = dialog.chosen();
    // The folder is captured by reference; this is sound because replaceSet runs the work before
    // it returns.
    replaceSet([&] { sets::switchSet(set_, folder, prompter_, session_.language); });
}

// The order matters: the pages drop the old connection first, then the work changes the set, the
// state is loaded for the new set, the pages are built again, and last the new data folder is
// announced.
void MainWindow::replaceSet(const std::function<void()>& work)
{
    takeDownPages();
    work();
    refreshSetState();
    if (installPages_)
        installPages_();
    Q_EMIT activeSetChanged(set_.dataFolder());
}

void MainWindow::createSet()
{
    // The folder chooser's empty answer becomes nullopt, which createSet takes as a cancel. The
    // active set is not replaced here.
    sets::createSet(set_, prompter_, session_.language, [this]() -> std::optional<QString> {
        const QString parent = chooseFolder_(t(msg::NewSetTitle), set_.paths().setsParent());
        if (parent.isEmpty())
            return std::nullopt;
        return parent;
    });
}

void MainWindow::showSetInfo()
{
    QDialog dialog(this);
    dialog.setWindowTitle(t(msg::SetInfoCaption));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(t(msg::SetInfoLabel), &dialog));
    // A read-only field, so the folder line can be selected and copied but not edited.
    auto* line = new QLineEdit(set_.dataFolderLine(), &dialog);
    line->setObjectName(QStringLiteral("Edit1"));
    line->setReadOnly(true);
    line->setMinimumWidth(420);
    layout->addWidget(line);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.exec();
}

void MainWindow::placeOn(const QList<ScreenDef::Screen>& screens)
{
    // With no stored geometry, the window keeps the size the constructor gave it.
    if (geometry_.isEmpty())
        return;
    // The normal rectangle is set first and the maximized state afterwards, so leaving the
    // maximized state returns to the stored rectangle.
    const QRect r = geometry_.restore(screens, size());
    setGeometry(r);
    if (geometry_.state() == ScreenDef::State::Maximized)
        setWindowState(Qt::WindowMaximized);
}

void MainWindow::pageChanged(int index)
{
    // Tabs 0 and 1 are the register pages. For example, index 3 (Telefon) counts as not a register
    // page, so the caption becomes its tab text. Index -1, when no tab is current, counts as a
    // register page.
    const bool registerPage = index <= 1;
    toolbar_->setRegisterPage(registerPage);
    side_->setCaption(registerPage ? t(caption::KartotekMenu) : pages_->tabText(index));
    // The search finds accounts on the register pages and contacts on the phone book.
    const QString page = pages_->widget(index) ? pages_->widget(index)->objectName() : QString();
    // The button needs both a find action and a page where searching applies; on Finans (index 2)
    // it stays disabled.
    toolbar_->findButton()->setEnabled(findAction_ &&
                                       (registerPage || page == QLatin1String("TabShTelefon")));
}

void MainWindow::captureGeometry()
{
    const ScreenDef::State state = isMaximized()   ? ScreenDef::State::Maximized
                                   : isMinimized() ? ScreenDef::State::Minimized
                                                   : ScreenDef::State::Normal;
    // When the window is maximized, the normal geometry is stored along with the Maximized state,
    // so a restore can both maximize and later return to a sensible size.
    geometry_.capture(isMaximized() ? normalGeometry() : geometry(), state, currentScreens(),
                      set_.dataFolder());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // confirmed_ makes the question and the geometry capture happen once. A later close, or one
    // from endWithoutQuestion, goes straight to the backup.
    if (!confirmed_) {
        if (prompter_.ask(t(msg::QuitCaption), t(msg::QuitQuestion), MessageIcon::Question,
                          Buttons::YesNo) != Answer::Yes) {
            event->ignore();
            return;
        }
        captureGeometry();
        confirmed_ = true;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusBar()->showMessage(t(msg::BackupActive));
    // geometry_ is handed over with the geometry just captured, before any restart reads it.
    lastBackup_ = endProgram(set_, session_, geometry_, prompter_, QDate::currentDate());
    // A failed backup was told as an error; a made one says where it went.
    statusBar()->showMessage(lastBackup_.isEmpty() ? QString()
                                                   : t(msg::BackupMadeIn).arg(lastBackup_));
    QApplication::restoreOverrideCursor();
    event->accept();
    // The new language needs a new start, at the place and size just written.
    if (restartAtEnd_ && restart_)
        restart_();
    Q_EMIT ended();
}

void MainWindow::endWithoutQuestion()
{
    // The window's place and size are kept as they stand, as after the quit question.
    if (!confirmed_ && isVisible())
        captureGeometry();
    confirmed_ = true;
    close();
}

void MainWindow::chooseLanguage(Language lang)
{
    // The check mark follows the language of this run until the restart.
    toolbar_->checkLanguage(session_.language);
    // The window closes and restarts only when switchLanguage reports success. Otherwise the
    // program keeps running in the present language.
    if (switchLanguage(set_.paths(), lang, prompter_, session_.language)) {
        restartAtEnd_ = true;
        endWithoutQuestion();
    }
}

void MainWindow::chooseNumberFormat(NumberFormat fmt)
{
    // The choice takes effect for this run at once, before it is saved.
    session_.numberFormat = fmt;
    // Kept for the next start; a file that cannot be written leaves the choice for this run.
    saveNumberFormatChoice(set_.paths(), fmt);
}

void MainWindow::startProgram(const char* name, bool endAfter)
{
    // The appointments program reads the window geometry of the set.
    if (qstrcmp(name, kMeetingBook) == 0) {
        captureGeometry();
        geometry_.write(Paths::child(set_.dataFolder(), QStringLiteral("ScreenDef.txt")));
    }
    // A starter set through setProgramStarter wins over startSibling. The window ends only when
    // the program really started and endAfter was asked for.
    const bool started = startSibling_ ? startSibling_(QString::fromLatin1(name))
                                       : startSibling(QString::fromLatin1(name));
    if (started && endAfter)
        endWithoutQuestion();
}

} // namespace kolbrix
