/*
 * Builds the main window's toolbar of text-only tool buttons, most of which open a drop-down menu.
 * Each menu entry does one of three things: it emits a signal for the owner to act on, it writes a
 * switch file itself, or it stays disabled with a "comes later" tooltip. The owner marks the
 * current choices later through showChoices and the check functions. Those find entries by object
 * name or through the formatActions_ and languageActions_ arrays filled in helpMenu, so the names
 * and array order used here must stay in step with them. setRegisterPage enables or disables the
 * buttons collected in registerOnlyButtons_.
 */
#include "shell/MainToolbar.h"

#include "merge/SaftCaptions.h"
#include "printing/PrintSettingsDialog.h"
#include "printing/PrintWindowCaptions.h"

#include "core/Captions.h"
#include "core/MessageCatalog.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"

#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

namespace kolbrix
{

namespace
{
using PrintTab = printing::PrintSettingsDialog::Tab;
} // namespace

MainToolbar::MainToolbar(const store::Paths& paths, Language lang, QWidget* parent)
    : QToolBar(QStringLiteral("ToolBar4"), parent), lang_(lang)
{
    setObjectName(QStringLiteral("ToolBar4"));
    setMovable(false);

    auto* quit = addToolButton(caption::Afslut, "HovedAfslutTB", nullptr);
    connect(quit, &QToolButton::clicked, this, &MainToolbar::quitRequested);

    // The find button is not in registerOnlyButtons_, so setRegisterPage never touches it and it
    // stays disabled.
    find_ = addToolButton(caption::FindSoeg, "SoegTB", nullptr);
    find_->setEnabled(false);
    find_->setToolTip(t(caption::ComesLater));
    connect(find_, &QToolButton::clicked, this, &MainToolbar::findRequested);

    registerOnlyButtons_ << addToolButton(caption::Speciel, "RevisorTB", specialMenu(paths));
    registerOnlyButtons_ << addToolButton(caption::Kopier, "SikkerhedskopiTB", backupMenu());
    registerOnlyButtons_ << addToolButton(caption::Udskrift, "ToolButton12", printMenu());

    auto* profile = addToolButton(caption::Firmaprofil, "FirmaProfilTB", nullptr);
    profile->setEnabled(false);
    profile->setToolTip(t(caption::ComesLater));

    registerOnlyButtons_ << addToolButton(caption::Regnskab, "RegnskabTB", accountsMenu());
    // The profile button is in the list, but setRegisterPage skips buttons that carry a tooltip,
    // so this one stays disabled whatever page is shown.
    registerOnlyButtons_ << profile;
    registerOnlyButtons_ << addToolButton(caption::Finans, "Finans", financeMenu());
    // The help button is outside registerOnlyButtons_, so it stays enabled on every page.
    addToolButton(caption::Hjaelp, "AboutTB", helpMenu(paths));
}

QString MainToolbar::t(const MessageText& text) const
{
    return kolbrix::tr(text, lang_);
}

// Adds a menu entry named for later lookup. When ready is false, the entry is disabled and its
// tooltip says it comes later.
QAction* MainToolbar::addEntry(QMenu* menu, const MessageText& caption, const char* name,
                               bool ready)
{
    QAction* a = menu->addAction(t(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (!ready) {
        a->setEnabled(false);
        a->setToolTip(t(caption::ComesLater));
    }
    return a;
}

QToolButton* MainToolbar::addToolButton(const MessageText& caption, const char* name, QMenu* menu)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(t(caption));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // InstantPopup makes a click open the menu at once. setToolTipsVisible is needed because menus
    // hide action tooltips by default, and without it the "comes later" hints would not show.
    if (menu) {
        menu->setToolTipsVisible(true);
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
    }
    addWidget(b);
    return b;
}

QMenu* MainToolbar::specialMenu(const store::Paths& paths)
{
    auto* special = new QMenu(this);
    special->setObjectName(QStringLiteral("RevisorMenu"));
    // These two entries keep their checked state in switch files rather than emitting a signal.
    QAction* tabContact =
        addEntry(special, caption::TabKontakt, "Tabuleringvedkontaktperson1", true);
    QAction* tabMore =
        addEntry(special, caption::TabYderligere, "Tabuleringvedyderligereoplysninger1", true);
    for (auto [action, file] :
         {std::pair{tabContact, "tabkon.inf"}, std::pair{tabMore, "tabyde.inf"}}) {
        action->setCheckable(true);
        // Each entry gets its own switch file, found through accFontFile.
        const QString path = paths.accFontFile(QString::fromLatin1(file));
        // toggled also fires when showChoices sets the mark from code, so marking these entries
        // writes their files as well.
        connect(action, &QAction::toggled, this,
                [path](bool on) { store::settings::writeSwitch(path, on); });
    }
    addEntry(special, caption::VisNyInfo, "Visnyinformation1");
    QAction* meetings = addEntry(special, caption::Aftaler, "Aftaler1", true);
    connect(meetings, &QAction::triggered, this, &MainToolbar::meetingBookRequested);
    addEntry(special, caption::Huskeseddel, "Huskeseddel1");
    addEntry(special, caption::OpretKopiFaktura, "Opretkopiaffakturanr1");
    return special;
}

QMenu* MainToolbar::backupMenu()
{
    auto* backup = new QMenu(this);
    backup->setObjectName(QStringLiteral("Sikkerhedskopi1"));
    addEntry(backup, caption::BackupFast, "Niveau11");
    QAction* dated = addEntry(backup, caption::BackupDato, "OpretsikkerhedskopiDagsDato1", true);
    connect(dated, &QAction::triggered, this, &MainToolbar::backupOfTheDayRequested);
    addEntry(backup, msg::RemovableBackupCaption, "ADrev1");
    addEntry(backup, caption::BackupNavn, "Op1");
    addEntry(backup, caption::HentBackup, "Hentsikkerhedkopiniveau11");
    addEntry(backup, caption::HentAutoBackup, "StartHentBackUp1");
    addEntry(backup, caption::HentDisk, "Hentsikkerhedskopifradisketter1");
    return backup;
}

QMenu* MainToolbar::printMenu()
{
    auto* print = new QMenu(this);
    print->setObjectName(QStringLiteral("Udskriftsfarver1"));
    QAction* oo = addEntry(print, caption::BrugOpenOffice, "BrugOpenOfficetiludskrifter1", true);
    QMenu* designs = print->addMenu(t(caption::OpenOfficeDesign));
    designs->setObjectName(QStringLiteral("OpenOfficeVlgRedigrdesign1"));
    designs->setToolTipsVisible(true);
    // Design entries get an empty object name, so none of them can be found by name later.
    for (const MessageText& kind : caption::DesignKinds)
        addEntry(designs, kind, "");
    addEntry(print, caption::OpenOfficeWriter, "OpenOfficeNytdokument1");
    addEntry(print, caption::OpenOfficeCalc, "OpenOfficeNytregneark1");
    QAction* ms = addEntry(print, caption::BrugMsOffice, "BrugMicrosoftOfficetiludskrifter1", true);
    addEntry(print, caption::WordFaktura, "UdskriftsstyringWordFaktura1");
    addEntry(print, caption::WordTilbud, "UdskriftsstyringWordTilbud1");
    addEntry(print, caption::WordBrev, "UdskriftsstyringWordBrev1");
    // The group is exclusive, so checking one office entry clears the other. That holds both for a
    // user click and for checkOffice.
    auto* officeGroup = new QActionGroup(this);
    for (QAction* a : {oo, ms}) {
        a->setCheckable(true);
        officeGroup->addAction(a);
    }
    // triggered fires only on a user click, not on setChecked. So checkOffice marks an entry
    // without emitting officeChosen.
    connect(oo, &QAction::triggered, this, [this] { Q_EMIT officeChosen(true); });
    connect(ms, &QAction::triggered, this, [this] { Q_EMIT officeChosen(false); });
    addPrintEntries(print);
    return print;
}

void MainToolbar::addPrintEntries(QMenu* print)
{
    namespace pc = caption::printui;
    print->addSeparator();
    connect(addEntry(print, pc::Udskriftsstyring, "TilUdskriftViaProfilSB7", true),
            &QAction::triggered, this,
            [this] { Q_EMIT printSettingsRequested(int(PrintTab::Page)); });
    connect(addEntry(print, pc::FontEntry, "TilProfilFonte", true), &QAction::triggered, this,
            [this] { Q_EMIT printSettingsRequested(int(PrintTab::Logo)); });
    connect(addEntry(print, pc::OpsaetningHurtigPrintEntry, "OpstningafHurtigPrint1", true),
            &QAction::triggered, this, &MainToolbar::quickPrintRequested);
    QMenu* colours = print->addMenu(t(pc::Farver));
    colours->setObjectName(QStringLiteral("FarveDef"));
    const std::pair<const MessageText*, const char*> fields[] = {
        {&pc::Baggrund, "Baggrund1"},
        {&pc::Topfelt, "Topfelt1"},
        {&pc::Midterfelt, "Midterfelt1"},
        {&pc::Bundfelt, "Bundfelt1"},
    };
    // The loop bound matches the four entries in fields. The index emitted runs from 0 for the
    // background to 3 for the bottom field, in the table's order.
    for (int i = 0; i < 4; ++i)
        connect(addEntry(colours, *fields[i].first, fields[i].second, true), &QAction::triggered,
                this, [this, i] { Q_EMIT fieldColourRequested(i); });
}

QMenu* MainToolbar::accountsMenu()
{
    auto* accounts = new QMenu(this);
    accounts->setObjectName(QStringLiteral("RegnskabMenu"));
    QMenu* method = accounts->addMenu(t(caption::Beregningsmetode));
    method->setObjectName(QStringLiteral("Beregningsmetode1"));
    QAction* netto = addEntry(method, caption::Netto, "Netto1", true);
    QAction* brutto = addEntry(method, caption::Brutto, "Brutto1", true);
    method->addSeparator();
    QAction* sum = addEntry(method, caption::SumBeregning, "Sumberegning1", true);
    QAction* sumFormula = addEntry(method, caption::SumFormel, "SumogFormelberegning1", true);
    // Two separate exclusive groups, because the method choice and the sum choice are independent
    // of each other.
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
    // Netto emits true and brutto false. Below, plain sum emits false and sum with formulas true,
    // matching the sumAndFormula flag of showChoices.
    connect(netto, &QAction::triggered, this, [this] { Q_EMIT calculationMethodChosen(true); });
    connect(brutto, &QAction::triggered, this, [this] { Q_EMIT calculationMethodChosen(false); });
    connect(sum, &QAction::triggered, this, [this] { Q_EMIT sumAndFormulaChosen(false); });
    connect(sumFormula, &QAction::triggered, this, [this] { Q_EMIT sumAndFormulaChosen(true); });
    addEntry(accounts, caption::Momsprocent, "Momsprocent1");
    addEntry(accounts, caption::Nulstilling, "Nulstilling1");
    // Periods of the older one-folder layout are never made by this program, and the set
    // switch tool can only refuse the sets it makes: "Skift regnskab..." chooses among them.
    addEntry(accounts, caption::SletPeriode, "Sletregnskabperiode1");
    connect(addEntry(accounts, caption::OpretRegnskab, "Opretregnskabsperiode1", true),
            &QAction::triggered, this, &MainToolbar::createSetRequested);
    connect(addEntry(accounts, caption::SkiftRegnskab, "Skiftregnskab1", true), &QAction::triggered,
            this, &MainToolbar::chooseSetRequested);
    addEntry(accounts, caption::HentAutoBackupR, "Hentautomatiskbackup1");
    addEntry(accounts, caption::VaelgBackupMappe, "AdvancedBackupDelphi1");
    addEntry(accounts, caption::InternetServer, "Internetserver1");
    connect(addEntry(accounts, caption::VisRegnskabsInfo, "VisinfoMi", true), &QAction::triggered,
            this, &MainToolbar::setInfoRequested);
    connect(addEntry(accounts, caption::saft::MenuEntry, "SaftFil1", true), &QAction::triggered,
            this, &MainToolbar::saftRequested);
    addEntry(accounts, caption::AdvancedBackUp, "AdvancedBackUp1");
    addEntry(accounts, msg::OffsiteBackupMenu, "Fjernbackup1");
    return accounts;
}

QMenu* MainToolbar::financeMenu()
{
    auto* finance = new QMenu(this);
    finance->setObjectName(QStringLiteral("Finans1"));
    addEntry(finance, caption::Kontoplan, "Kontoplan1");
    connect(addEntry(finance, caption::Valuta, "Valuta1", true), &QAction::triggered, this,
            [this] { Q_EMIT printSettingsRequested(int(PrintTab::Heading)); });
    return finance;
}

QMenu* MainToolbar::helpMenu(const store::Paths& paths)
{
    auto* help = new QMenu(this);
    help->setObjectName(QStringLiteral("Hjlp1"));
    addEntry(help, caption::InteraktivtEksempel, "Startinteraktivteksempel1");
    QAction* code = addEntry(help, caption::SkiftKode, "Skiftkode1", true);
    connect(code, &QAction::triggered, this, &MainToolbar::changeCodeRequested);
    addEntry(help, caption::Faq, "SprgsmlogsvarFAQ1");
    addEntry(help, caption::Video, "Videobibliotek1");
    QAction* tips = addEntry(help, caption::KoerTips, "Krtipsautomatisk1", true);
    tips->setCheckable(true);
    const QString tipFile = paths.accFontFile(QStringLiteral("tipaut.inf"));
    // The mark is set from the file, defaulting to off, before toggled is connected. Because of
    // that order, loading the mark does not write the file back.
    tips->setChecked(store::settings::readSwitch(tipFile, false));
    connect(tips, &QAction::toggled, this,
            [tipFile](bool on) { store::settings::writeSwitch(tipFile, on); });
    QAction* about = addEntry(help, caption::OmProgrammet, "OmKolbrix1", true);
    connect(about, &QAction::triggered, this, &MainToolbar::aboutRequested);
    QAction* ferry = addEntry(help, caption::ImportEksport, "ImportEksport1", true);
    connect(ferry, &QAction::triggered, this, &MainToolbar::dataFerryRequested);
    addEntry(help, caption::Support, "Support1");
    addEntry(help, caption::Opdatering, "Opdatering1");
    addEntry(help, caption::Hjemmeside, "Hjemmeside1");
    help->addSeparator();
    // Object names of the three number format entries, in the same order as the index mapping
    // below.
    const std::pair<const MessageText*, const char*> formats[] = {
        {&caption::FormatDK, "N123456890001"},
        {&caption::FormatUS, "N123456789001"},
        {&caption::FormatNO, "Format123456789001"}};
    auto* formatGroup = new QActionGroup(this);
    // Index 0 is DK, 1 is US and 2 is NO, both here and in checkNumberFormat. The actions are also
    // stored in formatActions_ under that index.
    for (int i = 0; i < 3; ++i) {
        QAction* a = addEntry(help, *formats[i].first, formats[i].second, true);
        a->setCheckable(true);
        formatGroup->addAction(a);
        formatActions_[i] = a;
        const NumberFormat fmt = i == 0   ? NumberFormat::DK
                                 : i == 1 ? NumberFormat::US
                                          : NumberFormat::NO;
        connect(a, &QAction::triggered, this, [this, fmt] { Q_EMIT numberFormatChosen(fmt); });
    }
    help->addSeparator();
    const std::pair<const MessageText*, const char*> languages[] = {
        {&caption::DanskSprog, "Dansksprog1"},
        {&caption::EnglishLanguage, "Englishlanguage1"},
        {&caption::ChineseLanguage, "ChineselanguageBeta1"}};
    // These entries are not in an action group, so nothing clears the other marks when one is
    // clicked. checkLanguage therefore sets all three marks itself.
    for (int i = 0; i < 3; ++i) {
        QAction* a = addEntry(help, *languages[i].first, languages[i].second, true);
        a->setCheckable(true);
        languageActions_[i] = a;
        // Index 0 is DK, 1 is GB and 2 is K, the same mapping checkLanguage uses.
        const Language lang = i == 0 ? Language::DK : i == 1 ? Language::GB : Language::K;
        connect(a, &QAction::triggered, this, [this, lang] { Q_EMIT languageChosen(lang); });
    }
    return help;
}

void MainToolbar::setRegisterPage(bool registerPage)
{
    // A button with a tooltip is skipped, so entries marked "comes later" stay disabled on every
    // page.
    for (QToolButton* b : std::as_const(registerOnlyButtons_))
        if (b->toolTip().isEmpty())
            b->setEnabled(registerPage);
}

void MainToolbar::showChoices(bool netto, bool sumAndFormula, bool tabContact, bool tabMore,
                              std::optional<bool> openOffice)
{
    // Entries are looked up by the object names given in accountsMenu and specialMenu, so renaming
    // one there means changing it here too. In the exclusive groups, checking one entry clears its
    // partner.
    findChild<QAction*>(netto ? QStringLiteral("Netto1") : QStringLiteral("Brutto1"))
        ->setChecked(true);
    findChild<QAction*>(sumAndFormula ? QStringLiteral("SumogFormelberegning1")
                                      : QStringLiteral("Sumberegning1"))
        ->setChecked(true);
    findChild<QAction*>(QStringLiteral("Tabuleringvedkontaktperson1"))->setChecked(tabContact);
    findChild<QAction*>(QStringLiteral("Tabuleringvedyderligereoplysninger1"))->setChecked(tabMore);
    // With no office choice yet, both office marks are left as they are.
    if (openOffice)
        checkOffice(*openOffice);
}

void MainToolbar::checkOffice(bool openOffice)
{
    findChild<QAction*>(openOffice ? QStringLiteral("BrugOpenOfficetiludskrifter1")
                                   : QStringLiteral("BrugMicrosoftOfficetiludskrifter1"))
        ->setChecked(true);
}

void MainToolbar::checkNumberFormat(NumberFormat fmt)
{
    // Any format other than DK or US maps to index 2, the NO entry.
    formatActions_[fmt == NumberFormat::DK ? 0 : fmt == NumberFormat::US ? 1 : 2]->setChecked(true);
}

void MainToolbar::checkLanguage(Language lang)
{
    // Only the languages of the menu; another leaves every mark off.
    for (int i = 0; i < 3; ++i)
        languageActions_[i]->setChecked((i == 0 && lang == Language::DK) ||
                                        (i == 1 && lang == Language::GB) ||
                                        (i == 2 && lang == Language::K));
}

} // namespace kolbrix
