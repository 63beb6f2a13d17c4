#include "shell/MainWindow.h"

#include "printing/PrintSettingsDialog.h"
#include "printing/PrintWindowCaptions.h"

#include "core/Captions.h"
#include "core/MessageCatalog.h"
#include "core/NumberFormat.h"
#include "core/Prompter.h"
#include "sets/Backup.h"
#include "sets/Periods.h"
#include "sets/Sets.h"
#include "sets/SetsCaptions.h"
#include "sets/SetsWindows.h"
#include "shell/ProgramLauncher.h"
#include "shell/ShellActions.h"
#include "store/ActiveSet.h"
#include "store/ProgramFiles.h"
#include "store/SettingsFile.h"
#include "widgets/Scrolled.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace kolbrix
{

using namespace store;

namespace
{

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
    geometry_ = ScreenDef::read(Paths::child(set_.dataFolder(), QStringLiteral("ScreenDef.txt")));
    geometry_.setMonitorIndexes(currentScreens());

    buildToolbar();

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    auto* side = new QWidget(central);
    side->setObjectName(QStringLiteral("Panel3"));
    buildSideMenu(side);
    row->addWidget(side);

    auto* right = new QVBoxLayout;
    buildBackupBanner(central);
    right->addWidget(backupBanner_);
    company_ = new QLabel(central);
    company_->setObjectName(QStringLiteral("Label76"));
    right->addWidget(company_);
    pages_ = new QTabWidget(central);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    buildPages();
    // On a small screen the pages scroll rather than push the window beyond it; the office
    // choice below them stays in sight.
    right->addWidget(widgets::scrolled(pages_), 1);
    buildOfficeChoice(central);
    right->addWidget(officeChoice_);
    row->addLayout(right, 1);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    switcher_ = new WindowSwitcher(this);
    chooseFolder_ = [this](const QString& caption, const QString& start) {
        return QFileDialog::getExistingDirectory(this, caption, start);
    };
    restart_ = [] {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                       QCoreApplication::arguments().mid(1));
    };
    // Room for the widest page at once, and no taller than a screen of 768 lines with the
    // frame and a task bar.
    resize(1180, 680);
}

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
    find_->setToolTip(QString());
    pageChanged(pages_->currentIndex());
}

void MainWindow::setMenuAction(const QString& actionName, std::function<void()> action)
{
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
    auto* col = b ? qobject_cast<QVBoxLayout*>(b->parentWidget()->layout()) : nullptr;
    if (!col) {
        delete panel;
        return;
    }
    panel->setParent(b->parentWidget());
    panel->hide();
    col->insertWidget(col->indexOf(b) + 1, panel);
    b->setEnabled(true);
    b->setToolTip(QString());
    connect(b, &QPushButton::clicked, panel, [panel] { panel->setVisible(!panel->isVisible()); });
}

MainWindow::~MainWindow() = default;

void MainWindow::openPrintSettings(int tab)
{
    printing::PrintSettingsDialog d(set_.connection(), set_.paths(), prompter_, session_.language,
                                    this);
    d.showTab(static_cast<printing::PrintSettingsDialog::Tab>(tab));
    d.exec();
}

void MainWindow::addPrintEntries(QMenu* print)
{
    namespace pc = caption::printui;
    print->addSeparator();
    connect(addEntry(print, pc::Udskriftsstyring, "TilUdskriftViaProfilSB7", true),
            &QAction::triggered, this,
            [this] { openPrintSettings(int(printing::PrintSettingsDialog::Tab::Page)); });
    connect(addEntry(print, pc::FontEntry, "TilProfilFonte", true), &QAction::triggered, this,
            [this] { openPrintSettings(int(printing::PrintSettingsDialog::Tab::Logo)); });
    connect(addEntry(print, pc::OpsaetningHurtigPrintEntry, "OpstningafHurtigPrint1", true),
            &QAction::triggered, this, [this] {
                printing::QuickPrintDialog d(set_.connection(), prompter_, session_.language, this);
                d.exec();
            });
    QMenu* colours = print->addMenu(t(pc::Farver));
    colours->setObjectName(QStringLiteral("FarveDef"));
    const std::pair<const MessageText*, const char*> fields[] = {
        {&pc::Baggrund, "Baggrund1"},
        {&pc::Topfelt, "Topfelt1"},
        {&pc::Midterfelt, "Midterfelt1"},
        {&pc::Bundfelt, "Bundfelt1"},
    };
    for (int i = 0; i < 4; ++i)
        connect(addEntry(colours, *fields[i].first, fields[i].second, true), &QAction::triggered,
                this, [this, i] { printing::chooseFieldColour(set_.connection(), i, this); });
}

QString MainWindow::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

QAction* MainWindow::addEntry(QMenu* menu, const MessageText& caption, const char* name, bool ready)
{
    QAction* a = menu->addAction(t(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (!ready) {
        a->setEnabled(false);
        a->setToolTip(t(caption::ComesLater));
    }
    return a;
}

QToolButton* MainWindow::addToolButton(const MessageText& caption, const char* name, QMenu* menu)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(t(caption));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (menu) {
        menu->setToolTipsVisible(true);
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
    }
    findChild<QToolBar*>(QStringLiteral("ToolBar4"))->addWidget(b);
    return b;
}

void MainWindow::buildToolbar()
{
    auto* bar = addToolBar(QStringLiteral("ToolBar4"));
    bar->setObjectName(QStringLiteral("ToolBar4"));
    bar->setMovable(false);

    auto* quit = addToolButton(caption::Afslut, "HovedAfslutTB", nullptr);
    connect(quit, &QToolButton::clicked, this, &QWidget::close);

    find_ = addToolButton(caption::FindSoeg, "SoegTB", nullptr);
    find_->setEnabled(false);
    find_->setToolTip(t(caption::ComesLater));
    connect(find_, &QToolButton::clicked, this, [this] {
        if (findAction_ && pages_->currentWidget())
            findAction_(pages_->currentWidget()->objectName());
    });

    auto* special = new QMenu(this);
    special->setObjectName(QStringLiteral("RevisorMenu"));
    QAction* tabContact =
        addEntry(special, caption::TabKontakt, "Tabuleringvedkontaktperson1", true);
    QAction* tabMore =
        addEntry(special, caption::TabYderligere, "Tabuleringvedyderligereoplysninger1", true);
    for (auto [action, file] :
         {std::pair{tabContact, "tabkon.inf"}, std::pair{tabMore, "tabyde.inf"}}) {
        action->setCheckable(true);
        const QString path = set_.paths().accFontFile(QString::fromLatin1(file));
        connect(action, &QAction::toggled, this,
                [path](bool on) { settings::writeSwitch(path, on); });
    }
    addEntry(special, caption::VisNyInfo, "Visnyinformation1");
    QAction* meetings = addEntry(special, caption::Aftaler, "Aftaler1", true);
    connect(meetings, &QAction::triggered, this, [this] { startProgram(kMeetingBook, false); });
    addEntry(special, caption::Huskeseddel, "Huskeseddel1");
    addEntry(special, caption::OpretKopiFaktura, "Opretkopiaffakturanr1");
    registerOnlyButtons_ << addToolButton(caption::Speciel, "RevisorTB", special);

    auto* backup = new QMenu(this);
    backup->setObjectName(QStringLiteral("Sikkerhedskopi1"));
    addEntry(backup, caption::BackupFast, "Niveau11");
    QAction* dated = addEntry(backup, caption::BackupDato, "OpretsikkerhedskopiDagsDato1", true);
    connect(dated, &QAction::triggered, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        statusBar()->showMessage(t(msg::BackupActive));
        const QString folder = backupOfTheDay(set_, session_, prompter_, QDate::currentDate());
        statusBar()->showMessage(folder.isEmpty() ? QString() : t(msg::BackupMadeIn).arg(folder));
        QApplication::restoreOverrideCursor();
    });
    addEntry(backup, msg::RemovableBackupCaption, "ADrev1");
    addEntry(backup, caption::BackupNavn, "Op1");
    addEntry(backup, caption::HentBackup, "Hentsikkerhedkopiniveau11");
    addEntry(backup, caption::HentAutoBackup, "StartHentBackUp1");
    addEntry(backup, caption::HentDisk, "Hentsikkerhedskopifradisketter1");
    registerOnlyButtons_ << addToolButton(caption::Kopier, "SikkerhedskopiTB", backup);

    auto* print = new QMenu(this);
    print->setObjectName(QStringLiteral("Udskriftsfarver1"));
    QAction* oo = addEntry(print, caption::BrugOpenOffice, "BrugOpenOfficetiludskrifter1", true);
    QMenu* designs = print->addMenu(t(caption::OpenOfficeDesign));
    designs->setObjectName(QStringLiteral("OpenOfficeVlgRedigrdesign1"));
    designs->setToolTipsVisible(true);
    for (const MessageText& kind : caption::DesignKinds)
        addEntry(designs, kind, "");
    addEntry(print, caption::OpenOfficeWriter, "OpenOfficeNytdokument1");
    addEntry(print, caption::OpenOfficeCalc, "OpenOfficeNytregneark1");
    QAction* ms = addEntry(print, caption::BrugMsOffice, "BrugMicrosoftOfficetiludskrifter1", true);
    addEntry(print, caption::WordFaktura, "UdskriftsstyringWordFaktura1");
    addEntry(print, caption::WordTilbud, "UdskriftsstyringWordTilbud1");
    addEntry(print, caption::WordBrev, "UdskriftsstyringWordBrev1");
    auto* officeGroup = new QActionGroup(this);
    for (QAction* a : {oo, ms}) {
        a->setCheckable(true);
        officeGroup->addAction(a);
    }
    connect(oo, &QAction::triggered, this, [this] {
        saveOfficeChoice(set_.dataFolder(), true);
        state_.openOffice = true;
    });
    connect(ms, &QAction::triggered, this, [this] {
        saveOfficeChoice(set_.dataFolder(), false);
        state_.openOffice = false;
    });
    addPrintEntries(print);
    registerOnlyButtons_ << addToolButton(caption::Udskrift, "ToolButton12", print);

    auto* profile = addToolButton(caption::Firmaprofil, "FirmaProfilTB", nullptr);
    profile->setEnabled(false);
    profile->setToolTip(t(caption::ComesLater));

    auto* accounts = new QMenu(this);
    accounts->setObjectName(QStringLiteral("RegnskabMenu"));
    QMenu* method = accounts->addMenu(t(caption::Beregningsmetode));
    method->setObjectName(QStringLiteral("Beregningsmetode1"));
    QAction* netto = addEntry(method, caption::Netto, "Netto1", true);
    QAction* brutto = addEntry(method, caption::Brutto, "Brutto1", true);
    method->addSeparator();
    QAction* sum = addEntry(method, caption::SumBeregning, "Sumberegning1", true);
    QAction* sumFormula = addEntry(method, caption::SumFormel, "SumogFormelberegning1", true);
    auto* methodGroup = new QActionGroup(this);
    auto* formulaGroup = new QActionGroup(this);
    for (QAction* a : {netto, brutto}) {
        a->setCheckable(true);
        methodGroup->addAction(a);
    }
    for (QAction* a : {sum, sumFormula}) {
        a->setCheckable(true);
        formulaGroup->addAction(a);
    }
    connect(netto, &QAction::triggered, this,
            [this] { setCalculationMethod(set_, session_, true); });
    connect(brutto, &QAction::triggered, this,
            [this] { setCalculationMethod(set_, session_, false); });
    connect(sum, &QAction::triggered, this, [this] { setSumAndFormula(set_, session_, false); });
    connect(sumFormula, &QAction::triggered, this,
            [this] { setSumAndFormula(set_, session_, true); });
    addEntry(accounts, caption::Momsprocent, "Momsprocent1");
    addEntry(accounts, caption::Nulstilling, "Nulstilling1");
    // Periods of the older one-folder layout are never made by this program, and the set
    // switch tool can only refuse the sets it makes: "Skift regnskab..." chooses among them.
    addEntry(accounts, caption::SletPeriode, "Sletregnskabperiode1");
    connect(addEntry(accounts, caption::OpretRegnskab, "Opretregnskabsperiode1", true),
            &QAction::triggered, this, &MainWindow::createSet);
    connect(addEntry(accounts, caption::SkiftRegnskab, "Skiftregnskab1", true), &QAction::triggered,
            this, &MainWindow::chooseSet);
    addEntry(accounts, caption::HentAutoBackupR, "Hentautomatiskbackup1");
    addEntry(accounts, caption::VaelgBackupMappe, "AdvancedBackupDelphi1");
    addEntry(accounts, caption::InternetServer, "Internetserver1");
    connect(addEntry(accounts, caption::VisRegnskabsInfo, "VisinfoMi", true), &QAction::triggered,
            this, &MainWindow::showSetInfo);
    addEntry(accounts, caption::AdvancedBackUp, "AdvancedBackUp1");
    addEntry(accounts, msg::OffsiteBackupMenu, "Fjernbackup1");
    registerOnlyButtons_ << addToolButton(caption::Regnskab, "RegnskabTB", accounts);
    registerOnlyButtons_ << profile;

    auto* finance = new QMenu(this);
    finance->setObjectName(QStringLiteral("Finans1"));
    addEntry(finance, caption::Kontoplan, "Kontoplan1");
    connect(addEntry(finance, caption::Valuta, "Valuta1", true), &QAction::triggered, this,
            [this] { openPrintSettings(int(printing::PrintSettingsDialog::Tab::Heading)); });
    registerOnlyButtons_ << addToolButton(caption::Finans, "Finans", finance);

    auto* help = new QMenu(this);
    help->setObjectName(QStringLiteral("Hjlp1"));
    addEntry(help, caption::InteraktivtEksempel, "Startinteraktivteksempel1");
    QAction* code = addEntry(help, caption::SkiftKode, "Skiftkode1", true);
    connect(code, &QAction::triggered, this, &MainWindow::changeCodeRequested);
    addEntry(help, caption::Faq, "SprgsmlogsvarFAQ1");
    addEntry(help, caption::Video, "Videobibliotek1");
    QAction* tips = addEntry(help, caption::KoerTips, "Krtipsautomatisk1", true);
    tips->setCheckable(true);
    const QString tipFile = set_.paths().accFontFile(QStringLiteral("tipaut.inf"));
    tips->setChecked(settings::readSwitch(tipFile, false));
    connect(tips, &QAction::toggled, this,
            [tipFile](bool on) { settings::writeSwitch(tipFile, on); });
    QAction* about = addEntry(help, caption::OmProgrammet, "OmKolbrix1", true);
    connect(about, &QAction::triggered, this, [this] {
        QMessageBox::about(this, t(caption::OmProgrammet),
                           QStringLiteral("<b>Kolbrix - Moradel</b><br>%1 %2<br><br>%3")
                               .arg(QCoreApplication::applicationName(),
                                    QCoreApplication::applicationVersion(), set_.dataFolder()));
    });
    QAction* ferry = addEntry(help, caption::ImportEksport, "ImportEksport1", true);
    connect(ferry, &QAction::triggered, this, [this] { startProgram(kDataFerry, false); });
    addEntry(help, caption::Support, "Support1");
    addEntry(help, caption::Opdatering, "Opdatering1");
    addEntry(help, caption::Hjemmeside, "Hjemmeside1");
    help->addSeparator();
    const std::pair<const MessageText*, const char*> formats[] = {
        {&caption::FormatDK, "N123456890001"},
        {&caption::FormatUS, "N123456789001"},
        {&caption::FormatNO, "Format123456789001"}};
    auto* formatGroup = new QActionGroup(this);
    for (int i = 0; i < 3; ++i) {
        QAction* a = addEntry(help, *formats[i].first, formats[i].second, true);
        a->setCheckable(true);
        formatGroup->addAction(a);
        formatActions_[i] = a;
        const NumberFormat fmt = i == 0   ? NumberFormat::DK
                                 : i == 1 ? NumberFormat::US
                                          : NumberFormat::NO;
        connect(a, &QAction::triggered, this, [this, fmt] { chooseNumberFormat(fmt); });
    }
    help->addSeparator();
    const std::pair<const MessageText*, const char*> languages[] = {
        {&caption::DanskSprog, "Dansksprog1"},
        {&caption::EnglishLanguage, "Englishlanguage1"},
        {&caption::ChineseLanguage, "ChineselanguageBeta1"}};
    for (int i = 0; i < 3; ++i) {
        QAction* a = addEntry(help, *languages[i].first, languages[i].second, true);
        a->setCheckable(true);
        languageActions_[i] = a;
        const Language lang = i == 0 ? Language::DK : i == 1 ? Language::GB : Language::K;
        connect(a, &QAction::triggered, this, [this, lang] { chooseLanguage(lang); });
    }
    addToolButton(caption::Hjaelp, "AboutTB", help);
}

void MainWindow::buildSideMenu(QWidget* side)
{
    auto* col = new QVBoxLayout(side);
    caption_ = new QLabel(t(caption::KartotekMenu), side);
    caption_->setObjectName(QStringLiteral("StaticText1"));
    QFont f = caption_->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    caption_->setFont(f);
    col->addWidget(caption_);
    const std::pair<const MessageText*, const char*> buttons[] = {
        {&caption::Kasserapport, "KasserapportSB"}, {&caption::Kontooversigt, "KontooversigtSB"},
        {&caption::SalgFaktura, "SalgSB"},          {&caption::KreditNota, "KreditNotaSBold"},
        {&caption::MomsOversigt, "MomsSB"},         {&caption::Brev, "BrevSB"},
        {&caption::Varelager, "VarelagerSB"},       {&caption::AftalerSide, "SpeedButton15"},
        {&caption::Telefonliste, "TelefonSB"}};
    for (const auto& [text, name] : buttons) {
        auto* b = new QPushButton(t(*text), side);
        b->setObjectName(QString::fromLatin1(name));
        if (qstrcmp(name, "SpeedButton15") == 0) {
            connect(b, &QPushButton::clicked, this, [this] { startProgram(kMeetingBook, false); });
        } else {
            b->setEnabled(false);
            b->setToolTip(t(caption::ComesLater));
        }
        col->addWidget(b);
    }
    col->addStretch(1);
}

void MainWindow::buildPages()
{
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
        if (!installedPages_.contains(objectName))
            installedPages_ << objectName;
        const QSignalBlocker quiet(pages_);
        pages_->removeTab(i);
        old->deleteLater();
        pages_->insertTab(i, page, text);
        pages_->setTabEnabled(i, true);
        pages_->setTabToolTip(i, QString());
        if (current)
            pages_->setCurrentIndex(i);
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
    for (int i = 0; i < pages_->count(); ++i)
        if (pages_->widget(i)->objectName() == objectName && pages_->isTabEnabled(i))
            pages_->setCurrentIndex(i);
}

void MainWindow::showOnlyPage(const QString& objectName)
{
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
    state_.companyName = name;
    company_->setText(t(caption::FirmaLabel) + name);
}

void MainWindow::showAllPages()
{
    for (int i = 0; i < pages_->count(); ++i)
        pages_->setTabVisible(i, true);
}

void MainWindow::buildOfficeChoice(QWidget* host)
{
    officeChoice_ = new QGroupBox(QString::fromUtf8("Hvilket program bruger du?"), host);
    officeChoice_->setObjectName(QStringLiteral("OfficeSelect"));
    auto* l = new QHBoxLayout(officeChoice_);
    auto* oo = new QRadioButton(QStringLiteral("Open Office - Writer, Calc."), officeChoice_);
    auto* ms = new QRadioButton(QStringLiteral("Microsoft Office - Word, Excel."), officeChoice_);
    oo->setObjectName(QStringLiteral("OfficeSelectOpenOffice"));
    ms->setObjectName(QStringLiteral("OfficeSelectMicrosoft"));
    l->addWidget(oo);
    l->addWidget(ms);
    for (auto [button, open] : {std::pair{oo, true}, std::pair{ms, false}}) {
        connect(button, &QRadioButton::clicked, this, [this, open] {
            saveOfficeChoice(set_.dataFolder(), open);
            state_.openOffice = open;
            findChild<QAction*>(open ? QStringLiteral("BrugOpenOfficetiludskrifter1")
                                     : QStringLiteral("BrugMicrosoftOfficetiludskrifter1"))
                ->setChecked(true);
            officeChoice_->hide();
        });
    }
    officeChoice_->hide();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        firstShow();
    }
}

void MainWindow::firstShow()
{
    // The number format follows the regional settings unless the user chose one in "Hjælp".
    session_.numberFormat = startNumberFormat(set_.paths(), QLocale::system());
    formatActions_[session_.numberFormat == NumberFormat::DK   ? 0
                   : session_.numberFormat == NumberFormat::US ? 1
                                                               : 2]
        ->setChecked(true);
    if (session_.language == Language::DK)
        languageActions_[0]->setChecked(true);
    else if (session_.language == Language::GB)
        languageActions_[1]->setChecked(true);

    refreshSetState();
    findChild<QAction*>(session_.netto ? QStringLiteral("Netto1") : QStringLiteral("Brutto1"))
        ->setChecked(true);
    findChild<QAction*>(session_.sumAndFormula ? QStringLiteral("SumogFormelberegning1")
                                               : QStringLiteral("Sumberegning1"))
        ->setChecked(true);
    findChild<QAction*>(QStringLiteral("Tabuleringvedkontaktperson1"))
        ->setChecked(state_.tabContact);
    findChild<QAction*>(QStringLiteral("Tabuleringvedyderligereoplysninger1"))
        ->setChecked(state_.tabMore);
    if (state_.openOffice)
        findChild<QAction*>(*state_.openOffice
                                ? QStringLiteral("BrugOpenOfficetiludskrifter1")
                                : QStringLiteral("BrugMicrosoftOfficetiludskrifter1"))
            ->setChecked(true);
    statusBar()->showMessage(QString());
    pages_->setCurrentIndex(0);

    if (!state_.chartPresent) {
        prompter_.ask(QString(), t(msg::ChartMissing), MessageIcon::Question, Buttons::Ok);
        return;
    }
    officeChoice_->setVisible(!state_.openOffice.has_value());
    // Invoices and printouts need the company: a new set starts on its profile.
    if (state_.companyName.trimmed().isEmpty() &&
        installedPages_.contains(QStringLiteral("TabShFirma"))) {
        showOnlyPage(QStringLiteral("TabShFirma"));
        statusBar()->showMessage(t(msg::CompanyProfileMissing));
    }
}

void MainWindow::buildBackupBanner(QWidget* host)
{
    backupBanner_ = new QFrame(host);
    backupBanner_->setObjectName(QStringLiteral("ArbejdskopiPanel"));
    backupBanner_->setAutoFillBackground(true);
    QPalette p = backupBanner_->palette();
    p.setColor(QPalette::Window, QColor(0xff, 0xd5, 0x4f));
    p.setColor(QPalette::WindowText, Qt::black);
    backupBanner_->setPalette(p);
    backupBanner_->setFrameStyle(QFrame::Box);
    auto* row = new QHBoxLayout(backupBanner_);
    backupText_ = new QLabel(backupBanner_);
    backupText_->setObjectName(QStringLiteral("ArbejdskopiLabel"));
    QFont f = backupText_->font();
    f.setBold(true);
    backupText_->setFont(f);
    auto* back = new QPushButton(t(caption::sets::BackToSet), backupBanner_);
    back->setObjectName(QStringLiteral("TilbageTilRegnskabSB"));
    row->addWidget(backupText_, 1);
    row->addWidget(back);
    connect(back, &QPushButton::clicked, this, [this] {
        replaceSet([this] { sets::leaveBackup(set_, prompter_, session_.language); });
    });
    backupBanner_->hide();
}

void MainWindow::refreshBackupBanner()
{
    const std::optional<sets::WorkingCopy> copy = sets::workingCopy(set_);
    backupBanner_->setVisible(copy.has_value());
    if (!copy)
        return;
    backupText_->setText(t(caption::sets::WorkingInBackup).arg(copy->name));
    auto* back = backupBanner_->findChild<QPushButton*>(QStringLiteral("TilbageTilRegnskabSB"));
    back->setEnabled(!copy->returnFolder.isEmpty());
    back->setToolTip(t(caption::sets::BackToSetTip).arg(copy->returnFolder));
}

void MainWindow::refreshSetState()
{
    state_ = loadMainWindowState(set_, session_, prompter_);
    refreshBackupBanner();
    setWindowTitle(QStringLiteral("   Kolbrix - Moradel.   ") + state_.companyName +
                   QStringLiteral(".   ") + set_.dataFolder());
    company_->setText(t(caption::FirmaLabel) + state_.companyName);
    if (QAction* info = findChild<QAction*>(QStringLiteral("VisinfoMi")))
        info->setEnabled(state_.setInfoEnabled);
}

void MainWindow::setPageInstaller(std::function<void()> install)
{
    installPages_ = std::move(install);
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
    pages_->setCurrentIndex(0);
}

void MainWindow::chooseSet()
{
    sets::SetListDialog dialog(sets::listSets(set_.paths(), set_.dataFolder()), prompter_,
                               session_.language, chooseFolder_, set_.paths().setsParent(), this);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty())
        return; // "Fortryd": the active set stays
    const QString folder = dialog.chosen();
    replaceSet([&] { sets::switchSet(set_, folder, prompter_, session_.language); });
}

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
    if (geometry_.isEmpty())
        return;
    const QRect r = geometry_.restore(screens, size());
    setGeometry(r);
    if (geometry_.state() == ScreenDef::State::Maximized)
        setWindowState(Qt::WindowMaximized);
}

void MainWindow::pageChanged(int index)
{
    const bool registerPage = index <= 1;
    for (QToolButton* b : registerOnlyButtons_)
        if (b->toolTip().isEmpty())
            b->setEnabled(registerPage);
    caption_->setText(registerPage ? t(caption::KartotekMenu) : pages_->tabText(index));
    // The search finds accounts on the register pages and contacts on the phone book.
    const QString page = pages_->widget(index) ? pages_->widget(index)->objectName() : QString();
    find_->setEnabled(findAction_ && (registerPage || page == QLatin1String("TabShTelefon")));
}

void MainWindow::captureGeometry()
{
    const ScreenDef::State state = isMaximized()   ? ScreenDef::State::Maximized
                                   : isMinimized() ? ScreenDef::State::Minimized
                                                   : ScreenDef::State::Normal;
    geometry_.capture(isMaximized() ? normalGeometry() : geometry(), state, currentScreens(),
                      set_.dataFolder());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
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
    for (int i = 0; i < 3; ++i)
        languageActions_[i]->setChecked((i == 0 && session_.language == Language::DK) ||
                                        (i == 1 && session_.language == Language::GB) ||
                                        (i == 2 && session_.language == Language::K));
    if (switchLanguage(set_.paths(), lang, prompter_, session_.language)) {
        restartAtEnd_ = true;
        endWithoutQuestion();
    }
}

void MainWindow::chooseNumberFormat(NumberFormat fmt)
{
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
    const bool started = startSibling_ ? startSibling_(QString::fromLatin1(name))
                                       : startSibling(QString::fromLatin1(name));
    if (started && endAfter)
        endWithoutQuestion();
}

} // namespace kolbrix
