/*
 * Shows a modal print settings dialog: a design combo, seven tabs of panels and a preview of the
 * first page of a sample invoice. All panels share settings_ by reference. Edits to positions and
 * giro fields change it in place and call schedulePreview, which restarts a zero-interval
 * single-shot timer so that a burst of changes renders once. Font, colour and OCR changes are
 * written to their files at once. Everything else is stored only by "Udfør / Gem", which closes
 * the dialog on success. If the settings could not be read when the dialog opened, the dialog
 * still opens with default values but refuses to save.
 */
#include "printing/PrintSettingsDialog.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "printing/PageLayout.h"
#include "printing/PageRenderer.h"
#include "printing/PrintDocument.h"
#include "printing/PrintSettingsCaptions.h"
#include "printing/PrintSettingsPanels.h"
#include "register/CompanyProfile.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/StoreError.h"
#include "widgets/Scrolled.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kolbrix::printing
{

namespace ps = caption::printsettings;

namespace
{
struct TabName {
    const char* dk;
    const char* gb;
};
// The tab names in the order the tabs are added: entry i names tab i, and showTab casts Tab
// straight to that index.
const TabName kTabs[] = {{"Side", "Page"},
                         {"Logo /Adressefelt", "Logo /Address"},
                         {"Overskrifter", "Headings"},
                         {"Tekstfelt", "Text field"},
                         {"Beløbsfelt", "Amounts"},
                         {"Diversefelt", "Miscellaneous"},
                         {"FI / Giro", "FI / Giro"}};

} // namespace

QString PrintSettingsDialog::t(const MessageText& m) const
{
    return kolbrix::tr(m, lang_);
}

// The timer exists before build() so that any schedulePreview call has something to start. The
// first preview is rendered directly, so a picture is there when the dialog opens.
PrintSettingsDialog::PrintSettingsDialog(store::Connection& conn, const store::Paths& paths,
                                         Prompter& prompter, Language lang, QWidget* parent)
    : QDialog(parent), conn_(conn), paths_(paths), prompter_(prompter), lang_(lang)
{
    setObjectName(QStringLiteral("udskriftsform"));
    setWindowTitle(t(ps::Title));
    setModal(true);
    try {
        settings_ = loadPrintSettings(conn_, paths_);
        // settingsRead_ is set only after a successful read; unreadWhy_ keeps the reason for the
        // message save shows.
        settingsRead_ = true;
    } catch (const store::StoreError& e) {
        unreadWhy_ = e.text(lang_);
        prompter_.error(QString(), unreadWhy_);
    }
    previewTimer_ = new QTimer(this);
    previewTimer_->setSingleShot(true);
    // Zero interval with single shot: starting it again while it is pending only restarts it, so
    // several changes in one event pass give one render.
    previewTimer_->setInterval(0);
    connect(previewTimer_, &QTimer::timeout, this, &PrintSettingsDialog::renderPreview);
    build();
    showValues();
    renderPreview();
}

void PrintSettingsDialog::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    design_ = new QComboBox(this);
    design_->setObjectName(QStringLiteral("ComboBox11"));
    // Item d-1 is design d, with its designKey as item data; showValues and the index handler rely
    // on this offset.
    for (int d = 1; d <= kDesignCount; ++d)
        design_->addItem(designLabel(d), designKey(d));
    auto* standard = new QPushButton(t(ps::Standard), this);
    standard->setObjectName(QStringLiteral("ValgfriStandardSB"));
    auto* giro = new QPushButton(t(ps::Giro), this);
    giro->setObjectName(QStringLiteral("ValgfriFISB"));
    top->addWidget(design_);
    top->addWidget(standard);
    top->addWidget(giro);
    top->addStretch(1);
    outer->addLayout(top);
    // Without the loading_ guard, showValues setting the index would reload the design from the
    // store and discard the values on screen.
    connect(design_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!loading_)
            loadDesign(i + 1);
    });
    // The index change, when there is one, reloads the design through the handler above. The
    // design kind is stored even when that design was already selected.
    auto explicitChoice = [this](int d) {
        design_->setCurrentIndex(d - 1);
        storeDesignKind(paths_, d);
    };
    connect(standard, &QPushButton::clicked, this, [explicitChoice] { explicitChoice(1); });
    connect(giro, &QPushButton::clicked, this, [explicitChoice] { explicitChoice(6); });

    auto* body = new QHBoxLayout;
    buildTabs();
    body->addWidget(tabs_, 3);
    previewLabel_ = new QLabel(this);
    previewLabel_->setObjectName(QStringLiteral("Forhaandsvisning"));
    previewLabel_->setMinimumSize(300, 424);
    previewLabel_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    previewLabel_->setToolTip(t(ps::Hint));
    body->addWidget(previewLabel_, 2);
    outer->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    auto* refresh = new QPushButton(t(ps::Opdater), this);
    refresh->setObjectName(QStringLiteral("OpdaterSB"));
    auto* ok = new QPushButton(t(ps::Udfoer), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    auto* close = new QPushButton(t(ps::Luk), this);
    close->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(refresh);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    outer->addLayout(buttons);
    // Re-reads every font file, using the element's default when a file is missing or does not
    // read, then redraws. Positions are not re-read.
    connect(refresh, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < kFontElementCount; ++i) {
            const auto e = static_cast<FontElement>(i);
            settings_.fonts[i] = readFontFile(paths_.accFontFile(fontFileName(e)), defaultFont(e));
        }
        showValues();
        schedulePreview();
    });
    // The dialog closes only when save succeeds; on any refusal or store error it stays open with
    // its values.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// The tabs in their order (Tab), each of its panels, and each scrolling.
void PrintSettingsDialog::buildTabs()
{
    tabs_ = new QTabWidget(this);
    // Each panel is recorded in positions_, so showValues and the preview connection below reach
    // all of them.
    const auto positionsPanel = [this](const PositionsPanel::Rows& rows,
                                       const PositionsPanel::Singles& singles) {
        auto* panel = new PositionsPanel(settings_, lang_, rows, singles);
        positions_.push_back(panel);
        return panel;
    };
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    auto tabName = [this](int i) {
        return QString::fromUtf8(lang_ == Language::GB ? kTabs[i].gb : kTabs[i].dk);
    };
    page_ = new PagePanel(settings_, lang_);
    // page_ goes into positions_ as well, so it is refreshed and connected like the other panels.
    positions_.push_back(page_);
    tabs_->addTab(page_, tabName(0));
    {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        // Each row names a caption and two udskrift columns; each single names a caption and one
        // column.
        l->addWidget(positionsPanel({{"Firmanavn", "T1", "V1"},
                                     {"v/", "T2", "V2"},
                                     {"Adresse", "T3", "V3"},
                                     {"Postnr. og by", "T4", "V4"},
                                     {"Land", "T5", "V5"},
                                     {"Telefon", "T6", "V6"},
                                     {"Mobil", "T34", "V43"},
                                     {"Fax", "T35", "V44"},
                                     {"E-mail", "T36", "V45"},
                                     {"Kundens adresse", "T37", "V46"}},
                                    {{"Højde", "H1"}}));
        fonts_ = new FontsBox(settings_, lang_);
        l->addWidget(fonts_);
        tabs_->addTab(w, tabName(1));
    }
    {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        l->addWidget(positionsPanel({{"Titel", "T7", "V7"},
                                     {"Nummer", "T8", "V8"},
                                     {"Dato", "T9", "V9"},
                                     {"Kundenr.", "T10", "V10"},
                                     {"Forfaldsdato", "T11", "V11"},
                                     {"Betalingsbetingelser", "T12", "V12"},
                                     {"Deres ref.", "T13", "V13"},
                                     {"Sag / rekv.nr.", "T14", "V14"},
                                     {"Side", "T15", "V15"}},
                                    {{"Højde", "H2"}}));
        captions_ = new CaptionsBox(conn_, prompter_, lang_);
        l->addWidget(captions_);
        tabs_->addTab(w, tabName(2));
    }
    tabs_->addTab(positionsPanel({{"Linjer", "T16", "V16"}}, {{"Beskrivelse", "V17"},
                                                              {"Antal", "V18"},
                                                              {"Enhed", "V19"},
                                                              {"Stk.pris", "V20"},
                                                              {"Rabat %", "V21"},
                                                              {"Beløb", "V22"},
                                                              {"Højde", "H3"},
                                                              {"Højde for sideskift", "H7"},
                                                              {"Bredde af \"Beskrivelse\"", "B1"}}),
                  tabName(3));
    tabs_->addTab(positionsPanel({{"Subtotal", "T17", "V26"},
                                  {"Fragt og ekspedition", "T18", "V27"},
                                  {"Momsfrit tillæg", "T19", "V28"},
                                  {"Momsgrundlag", "T20", "V29"},
                                  {"Moms", "T21", "V30"},
                                  {"Total", "T22", "V31"},
                                  {"Beløb: subtotal", "T23", "V32"},
                                  {"Beløb: total", "T28", "V37"}},
                                 {{"Højde", "H4"}}),
                  tabName(4));
    tabs_->addTab(positionsPanel({{"SE-nr.", "T29", "V38"},
                                  {"Bankkonto", "T30", "V39"},
                                  {"PBS-nr.", "T31", "V40"},
                                  {"Gironr.", "T32", "V41"},
                                  {"Fodnote", "T33", "V42"}},
                                 {{"Højde (SE-nr. og bank)", "H5"}, {"Højde (fodnote)", "H6"}}),
                  tabName(5));
    {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        // The giro card section uses the A columns: A5 and A6 for the card's top and height, and
        // A7-A20 in pairs for its fields.
        l->addWidget(positionsPanel({{"Kundeoplysninger 1", "A7", "A8"},
                                     {"Kundeoplysninger 2", "A9", "A10"},
                                     {"Beløb 1", "A11", "A12"},
                                     {"Beløb 2", "A13", "A14"},
                                     {"Forfaldsdato", "A15", "A16"},
                                     {"Fakturanr.", "A17", "A18"},
                                     {"Kontonavn/nr.", "A19", "A20"}},
                                    {{"Kortets top", "A5"}, {"Kortets højde", "A6"}}));
        giro_ = new GiroBox(settings_, lang_);
        l->addWidget(giro_);
        tabs_->addTab(w, tabName(6));
    }
    // Each tab scrolls, so that the dialog with its buttons fits a small screen.
    for (int i = 0; i < tabs_->count(); ++i) {
        const QString name = tabs_->tabText(i);
        QWidget* page = tabs_->widget(i);
        tabs_->removeTab(i);
        tabs_->insertTab(i, widgets::scrolled(page), name);
    }
    tabs_->setCurrentIndex(0);
    // The connections are made only here, after every panel exists.
    for (PositionsPanel* p : positions_)
        connect(p, &PositionsPanel::changed, this, &PrintSettingsDialog::schedulePreview);
    connect(giro_, &GiroBox::changed, this, &PrintSettingsDialog::schedulePreview);
    connect(giro_, &GiroBox::ocrRequested, this, &PrintSettingsDialog::setOcr);
    connect(fonts_, &FontsBox::fontRequested, this, &PrintSettingsDialog::changeFont);
    connect(fonts_, &FontsBox::colourRequested, this, &PrintSettingsDialog::changeColour);
}

void PrintSettingsDialog::setFileChooser(FileChooser f)
{
    page_->setFileChooser(std::move(f));
}

// The switch file is written at once, not on save. settings_ and the enabled fields then follow
// the new state.
void PrintSettingsDialog::setOcr(bool on)
{
    writeOcrSwitch(paths_, on);
    settings_.ocrActive = on;
    showValues();
    schedulePreview();
}

void PrintSettingsDialog::showTab(Tab tab)
{
    tabs_->setCurrentIndex(static_cast<int>(tab));
}

// The whole of settings_ is replaced, so unsaved edits to the previously shown design are dropped.
void PrintSettingsDialog::loadDesign(int design)
{
    // Another design shows its own stored values; fonts and switches are the installation's.
    const PrintSettings other = loadPrintSettings(conn_, paths_, design);
    settings_ = other;
    showValues();
    schedulePreview();
}

void PrintSettingsDialog::showValues()
{
    loading_ = true;
    // loading_ is true only around this call, so the index handler ignores the change it causes.
    design_->setCurrentIndex(settings_.design - 1);
    loading_ = false;
    for (PositionsPanel* p : positions_)
        p->showSettings();
    fonts_->showSettings();
    giro_->showSettings();
}

void PrintSettingsDialog::changeFont(FontElement e)
{
    // A reference into settings_, updated only after the file is written, so a failed write leaves
    // the sample unchanged.
    FontSpec& current = settings_.fonts[static_cast<int>(e)];
    std::optional<FontSpec> chosen;
    // A chooseFont_ hook, when set, replaces the font dialog; returning nothing counts as a
    // cancel.
    if (chooseFont_) {
        chosen = chooseFont_(current);
    } else {
        bool ok = false;
        QFont f(current.family, current.pointSize);
        f.setBold(current.bold);
        f.setItalic(current.italic);
        f.setUnderline(current.underline);
        f.setStrikeOut(current.strikeout);
        const QFont picked = QFontDialog::getFont(&ok, f, this);
        if (ok) {
            FontSpec s = current;
            s.family = picked.family();
            // QFont::pointSize() is -1 for a font sized in pixels; in that case the previous size
            // is kept.
            s.pointSize = picked.pointSize() > 0 ? picked.pointSize() : current.pointSize;
            s.bold = picked.bold();
            s.italic = picked.italic();
            s.underline = picked.underline();
            s.strikeout = picked.strikeOut();
            chosen = s;
        }
    }
    if (!chosen)
        return;
    chosen->color = current.color; // the font dialog does not choose the colour
    const QString file = paths_.accFontFile(fontFileName(e));
    // Writes the file before touching settings_. If the write fails, the error names the file and
    // the old font stays.
    if (!writeFontFile(file, *chosen)) {
        prompter_.error(QString(), t(msg::PrintFileNotWritten).arg(file));
        return;
    }
    current = *chosen;
    showValues();
    schedulePreview();
}

void PrintSettingsDialog::changeColour(FontElement e)
{
    FontSpec& current = settings_.fonts[static_cast<int>(e)];
    // A chooseColour_ hook, when set, replaces QColorDialog. The dialog returns an invalid colour
    // on cancel, which becomes nothing here.
    const std::optional<QColor> chosen = chooseColour_ ? chooseColour_(colorOfValue(current.color))
                                                       : [&]() -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(colorOfValue(current.color), this);
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    }();
    if (!chosen)
        return;
    // Only the colour line changes; name, size and style stay as the file has them.
    FontSpec written = current;
    written.color = valueOfColor(*chosen);
    const QString file = paths_.accFontFile(fontFileName(e));
    if (!writeFontFile(file, written)) {
        prompter_.error(QString(), t(msg::PrintFileNotWritten).arg(file));
        return;
    }
    current = written;
    showValues();
    schedulePreview();
}

bool PrintSettingsDialog::save()
{
    // Saving is refused when the settings could not be read, so defaults are never written over
    // the stored rows.
    if (!settingsRead_) {
        prompter_.error(QString(), t(msg::SettingsUnread).arg(unreadWhy_));
        return false;
    }
    // The bank reads exactly eight digits; a shorter number would print a payment line it
    // cannot use.
    if (!reg::isNoCreditorNumber(settings_.creditorNumber) &&
        !reg::isCreditorNumber(settings_.creditorNumber)) {
        prompter_.warning(QString(), kolbrix::tr(msg::CreditorNumberEightDigits, lang_));
        return false;
    }
    try {
        // edited() gives nothing when no layout row was read, and then the captions are left as
        // stored.
        savePrintSettings(conn_, settings_, captions_->edited());
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(lang_));
        return false;
    }
    return true;
}

void PrintSettingsDialog::schedulePreview()
{
    previewTimer_->start();
}

void PrintSettingsDialog::renderPreview()
{
    // The last sales invoice of the set, as it would print.
    Session session;
    session.language = lang_;
    PrintDocument doc;
    try {
        doc = sampleDocument(conn_, paths_, session);
    } catch (const store::StoreError&) {
        preview_ = QImage();
        showPreview();
        return;
    }
    const std::vector<Page> pages = layoutDocument(doc, settings_);
    // Only the first page is shown; an empty layout clears the preview.
    preview_ = pages.empty() ? QImage() : pageImage(pages.front(), 48);
    showPreview();
}

// The whole page, scaled to the room the label has, so no block is cut off at its edges.
void PrintSettingsDialog::showPreview()
{
    if (preview_.isNull()) {
        previewLabel_->clear();
        return;
    }
    // Scaled to the label's content area with the aspect ratio kept; with the 300×424 minimum, the
    // whole page fits that box.
    previewLabel_->setPixmap(QPixmap::fromImage(preview_.scaled(
        previewLabel_->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// A resize only rescales the kept image; nothing is rendered again.
void PrintSettingsDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    showPreview();
}

} // namespace kolbrix::printing
