#include "printing/PrintSettingsDialog.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "invoicing/PaymentReference.h"
#include "printing/PageLayout.h"
#include "printing/PageRenderer.h"
#include "printing/PrintDocument.h"
#include "printing/PrintWindowCaptions.h"
#include "register/CompanyProfile.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/StoreError.h"
#include "widgets/Scrolled.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kolbrix::printing
{

namespace pc = caption::printui;
using store::Sql;

namespace
{
constexpr Choice F = Choice::FourWay;
const MessageText kTitle{F, "Udskriftsstyring", "Print settings", "", ""};
const MessageText kUdfoer{F, "&Udfør / Gem", "&Apply / Save", "", ""};
const MessageText kLuk{F, "&Luk", "&Close", "", ""};
const MessageText kOpdater{F, "&Opdatér udskrift", "&Refresh", "", ""};
const MessageText kStandard{F, "Standard-design", "Standard design", "", ""};
const MessageText kGiro{F, "FI-design", "FI design", "", ""};
const MessageText kTop{F, "Top", "Top", "", ""};
const MessageText kVenstre{F, "Venstre", "Left", "", ""};
const MessageText kFont{F, "Font", "Font", "", ""};
const MessageText kOcrFont{F, "OCR font", "OCR font", "", ""};
const MessageText kFarve{F, "Farve", "Colour", "", ""};
const MessageText kIndsaet{F, "Indsæt", "Insert", "", ""};
const MessageText kFjern{F, "Fjern", "Remove", "", ""};
const MessageText kTilpas{F, "Tilpas", "Fit", "", ""};
const MessageText kBrugFeltstreger{F, "Brug Feltstreger", "Use field lines", "", ""};
const MessageText kVisBilleder{F, "Vis indsatte billeder", "Show inserted pictures", "", ""};
const MessageText kBilleddesign{F, "Brug billeddesign", "Use picture design", "", ""};
const MessageText kFeltfarve{F, "Brug feltfarvedesign", "Use coloured fields", "", ""};
const MessageText kAktiverOcr{F, "Aktivér OCR", "Activate OCR", "", ""};
const MessageText kDeaktiverOcr{F, "Deaktivér OCR", "Deactivate OCR", "", ""};
const MessageText kBeregn{F, "Beregn", "Calculate", "", ""};
const MessageText kEgneData{F, "Egne data", "Own data", "", ""};
const MessageText kBemaerk{F, "Bemærkninger", "Remarks", "", ""};
const MessageText kKreditor{F, "Kreditornr.", "Creditor no.", "", ""};
const MessageText kKorttype{F, "Korttype", "Card type", "", ""};
const MessageText kBetalingsId{F, "Betalings-ID", "Payment ID", "", ""};
const MessageText kFakturanr{F, "Fakturanr.", "Invoice no.", "", ""};
const MessageText kKontonr{F, "Kontonr.", "Account no.", "", ""};
const MessageText kType{F, "Type", "Type", "", ""};
const MessageText kBillede{F, "Billede %1", "Picture %1", "", ""};
const MessageText kTekster{F, "Tekster på udskriften", "Printed captions", "", ""};
const MessageText kFonte{F, "Fonte og farver", "Fonts and colours", "", ""};
const MessageText kHint{F, "Klik på billedet og flyt det med musen.",
                        "Click the picture and move it with the mouse.", "", ""};

struct TabName {
    const char* dk;
    const char* gb;
};
const TabName kTabs[] = {{"Side", "Page"},
                         {"Logo /Adressefelt", "Logo /Address"},
                         {"Overskrifter", "Headings"},
                         {"Tekstfelt", "Text field"},
                         {"Beløbsfelt", "Amounts"},
                         {"Diversefelt", "Miscellaneous"},
                         {"FI / Giro", "FI / Giro"}};

const char* const kFontLabels[kFontElementCount] = {
    "Titel",           "Overskrifter",   "Kolonneoverskrifter",
    "Beløbstekster",   "SE-nr. og bank", "Fodnote",
    "Kundens adresse", "Firmanavn",      "v/",
    "Adresse",         "Postnr. og by",  "Land",
    "Telefon",         "Mobil",          "Fax",
    "E-mail",          "OCR-linje",
};
} // namespace

QString PrintSettingsDialog::t(const MessageText& m) const
{
    return kolbrix::tr(m, lang_);
}

PrintSettingsDialog::PrintSettingsDialog(store::Connection& conn, const store::Paths& paths,
                                         Prompter& prompter, Language lang, QWidget* parent)
    : QDialog(parent), conn_(conn), paths_(paths), prompter_(prompter), lang_(lang)
{
    setObjectName(QStringLiteral("udskriftsform"));
    setWindowTitle(t(kTitle));
    setModal(true);
    try {
        settings_ = loadPrintSettings(conn_, paths_);
        settingsRead_ = true;
    } catch (const store::StoreError& e) {
        unreadWhy_ = e.text(lang_);
        prompter_.error(QString(), unreadWhy_);
    }
    previewTimer_ = new QTimer(this);
    previewTimer_->setSingleShot(true);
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
    for (int d = 1; d <= kDesignCount; ++d)
        design_->addItem(designLabel(d), designKey(d));
    auto* standard = new QPushButton(t(kStandard), this);
    standard->setObjectName(QStringLiteral("ValgfriStandardSB"));
    auto* giro = new QPushButton(t(kGiro), this);
    giro->setObjectName(QStringLiteral("ValgfriFISB"));
    top->addWidget(design_);
    top->addWidget(standard);
    top->addWidget(giro);
    top->addStretch(1);
    outer->addLayout(top);
    connect(design_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!loading_)
            loadDesign(i + 1);
    });
    auto explicitChoice = [this](int d) {
        design_->setCurrentIndex(d - 1);
        storeDesignKind(paths_, d);
    };
    connect(standard, &QPushButton::clicked, this, [explicitChoice] { explicitChoice(1); });
    connect(giro, &QPushButton::clicked, this, [explicitChoice] { explicitChoice(6); });

    auto* body = new QHBoxLayout;
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    auto tabName = [this](int i) {
        return QString::fromUtf8(lang_ == Language::GB ? kTabs[i].gb : kTabs[i].dk);
    };
    tabs_->addTab(pageTab(), tabName(0));
    {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        l->addWidget(positionsTab({{"Firmanavn", "T1", "V1"},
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
        l->addWidget(fontsBox());
        tabs_->addTab(w, tabName(1));
    }
    {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        l->addWidget(positionsTab({{"Titel", "T7", "V7"},
                                   {"Nummer", "T8", "V8"},
                                   {"Dato", "T9", "V9"},
                                   {"Kundenr.", "T10", "V10"},
                                   {"Forfaldsdato", "T11", "V11"},
                                   {"Betalingsbetingelser", "T12", "V12"},
                                   {"Deres ref.", "T13", "V13"},
                                   {"Sag / rekv.nr.", "T14", "V14"},
                                   {"Side", "T15", "V15"}},
                                  {{"Højde", "H2"}}));
        l->addWidget(captionsBox());
        tabs_->addTab(w, tabName(2));
    }
    tabs_->addTab(positionsTab({{"Linjer", "T16", "V16"}}, {{"Beskrivelse", "V17"},
                                                            {"Antal", "V18"},
                                                            {"Enhed", "V19"},
                                                            {"Stk.pris", "V20"},
                                                            {"Rabat %", "V21"},
                                                            {"Beløb", "V22"},
                                                            {"Højde", "H3"},
                                                            {"Højde for sideskift", "H7"},
                                                            {"Bredde af \"Beskrivelse\"", "B1"}}),
                  tabName(3));
    tabs_->addTab(positionsTab({{"Subtotal", "T17", "V26"},
                                {"Fragt og ekspedition", "T18", "V27"},
                                {"Momsfrit tillæg", "T19", "V28"},
                                {"Momsgrundlag", "T20", "V29"},
                                {"Moms", "T21", "V30"},
                                {"Total", "T22", "V31"},
                                {"Beløb: subtotal", "T23", "V32"},
                                {"Beløb: total", "T28", "V37"}},
                               {{"Højde", "H4"}}),
                  tabName(4));
    tabs_->addTab(positionsTab({{"SE-nr.", "T29", "V38"},
                                {"Bankkonto", "T30", "V39"},
                                {"PBS-nr.", "T31", "V40"},
                                {"Gironr.", "T32", "V41"},
                                {"Fodnote", "T33", "V42"}},
                               {{"Højde (SE-nr. og bank)", "H5"}, {"Højde (fodnote)", "H6"}}),
                  tabName(5));
    {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        l->addWidget(positionsTab({{"Kundeoplysninger 1", "A7", "A8"},
                                   {"Kundeoplysninger 2", "A9", "A10"},
                                   {"Beløb 1", "A11", "A12"},
                                   {"Beløb 2", "A13", "A14"},
                                   {"Forfaldsdato", "A15", "A16"},
                                   {"Fakturanr.", "A17", "A18"},
                                   {"Kontonavn/nr.", "A19", "A20"}},
                                  {{"Kortets top", "A5"}, {"Kortets højde", "A6"}}));
        l->addWidget(giroExtras());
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
    body->addWidget(tabs_, 3);
    previewLabel_ = new QLabel(this);
    previewLabel_->setObjectName(QStringLiteral("Forhaandsvisning"));
    previewLabel_->setMinimumSize(300, 424);
    previewLabel_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    previewLabel_->setToolTip(t(kHint));
    body->addWidget(previewLabel_, 2);
    outer->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    auto* refresh = new QPushButton(t(kOpdater), this);
    refresh->setObjectName(QStringLiteral("OpdaterSB"));
    auto* ok = new QPushButton(t(kUdfoer), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    auto* close = new QPushButton(t(kLuk), this);
    close->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(refresh);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    outer->addLayout(buttons);
    connect(refresh, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < kFontElementCount; ++i) {
            const auto e = static_cast<FontElement>(i);
            settings_.fonts[i] = readFontFile(paths_.accFontFile(fontFileName(e)), defaultFont(e));
        }
        showValues();
        schedulePreview();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget*
PrintSettingsDialog::positionsTab(const std::vector<std::array<const char*, 3>>& rows,
                                  const std::vector<std::pair<const char*, const char*>>& singles)
{
    auto* w = new QWidget;
    auto* grid = new QGridLayout(w);
    grid->addWidget(new QLabel(t(kTop)), 0, 1);
    grid->addWidget(new QLabel(t(kVenstre)), 0, 2);
    auto spin = [this](const char* column) {
        auto* s = new QSpinBox;
        s->setRange(0, 2000);
        s->setObjectName(QString::fromLatin1(column));
        spins_[QString::fromLatin1(column)] = s;
        connect(s, &QSpinBox::valueChanged, this, [this, c = QString::fromLatin1(column)](int v) {
            if (loading_)
                return;
            settings_.stored[c] = v;
            schedulePreview();
        });
        return s;
    };
    int r = 1;
    for (const auto& row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(row[0])), r, 0);
        grid->addWidget(spin(row[1]), r, 1);
        grid->addWidget(spin(row[2]), r, 2);
        ++r;
    }
    for (const auto& [label, column] : singles) {
        grid->addWidget(new QLabel(QString::fromUtf8(label)), r, 0);
        grid->addWidget(spin(column), r, 1);
        ++r;
    }
    grid->setRowStretch(r, 1);
    return w;
}

QWidget* PrintSettingsDialog::pageTab()
{
    auto* w = positionsTab({}, {{"Topmargen", "A1"},
                                {"Venstremargen", "A2"},
                                {"Højremargen", "A3"},
                                {"Bundmargen", "A4"}});
    auto* grid = static_cast<QGridLayout*>(w->layout());
    int r = grid->rowCount();
    fieldLines_ = new QCheckBox(t(kBrugFeltstreger));
    fieldLines_->setObjectName(QStringLiteral("BrugFeltstreger"));
    showPictures_ = new QCheckBox(t(kVisBilleder));
    showPictures_->setObjectName(QStringLiteral("VisBilleder"));
    pictureDesign_ = new QRadioButton(t(kBilleddesign));
    pictureDesign_->setObjectName(QStringLiteral("BrugBilleddesign"));
    colourDesign_ = new QRadioButton(t(kFeltfarve));
    colourDesign_->setObjectName(QStringLiteral("BrugFeltfarvedesign"));
    grid->addWidget(fieldLines_, r++, 0, 1, 3);
    grid->addWidget(showPictures_, r++, 0, 1, 3);
    grid->addWidget(pictureDesign_, r++, 0, 1, 3);
    grid->addWidget(colourDesign_, r++, 0, 1, 3);
    connect(fieldLines_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_) {
            settings_.fieldLines = on;
            schedulePreview();
        }
    });
    connect(showPictures_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_) {
            settings_.showPictures = on;
            schedulePreview();
        }
    });
    // The two designs exclude each other, as the radio buttons do.
    connect(colourDesign_, &QRadioButton::toggled, this, [this](bool on) {
        if (!loading_) {
            settings_.fieldColours = on;
            schedulePreview();
        }
    });
    for (int i = 0; i < kPictureSlots; ++i) {
        grid->addWidget(new QLabel(t(kBillede).arg(i + 1)), r, 0);
        pictureFiles_[i] = new QLabel;
        pictureFiles_[i]->setObjectName(QStringLiteral("Billede%1").arg(i + 1));
        auto* insert = new QPushButton(t(kIndsaet));
        insert->setObjectName(QStringLiteral("Indsaet%1").arg(i + 1));
        auto* remove = new QPushButton(t(kFjern));
        remove->setObjectName(QStringLiteral("Fjern%1").arg(i + 1));
        pictureFit_[i] = new QCheckBox(t(kTilpas));
        auto* row = new QHBoxLayout;
        row->addWidget(pictureFiles_[i], 1);
        row->addWidget(insert);
        row->addWidget(remove);
        row->addWidget(pictureFit_[i]);
        grid->addLayout(row, r, 1, 1, 2);
        ++r;
        connect(insert, &QPushButton::clicked, this, [this, i] {
            const QString file = chooseFile_
                                     ? chooseFile_()
                                     : QFileDialog::getOpenFileName(
                                           this, QString(), QString(),
                                           QStringLiteral("*.png *.jpg *.jpeg *.bmp *.gif"));
            if (file.isEmpty())
                return;
            Picture& p = settings_.pictures[i];
            p.file = file;
            if (p.width <= 0 || p.height <= 0) {
                p.top = settings_.at("A1");
                p.left = settings_.at("A2");
            }
            showValues();
            schedulePreview();
        });
        connect(remove, &QPushButton::clicked, this, [this, i] {
            settings_.pictures[i].file.clear();
            showValues();
            schedulePreview();
        });
        connect(pictureFit_[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (!loading_) {
                settings_.pictures[i].fit = on;
                schedulePreview();
            }
        });
    }
    return w;
}

QWidget* PrintSettingsDialog::fontsBox()
{
    auto* box = new QGroupBox(t(kFonte));
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < kFontElementCount; ++i) {
        const auto e = static_cast<FontElement>(i);
        fontSamples_[i] = new QLabel(QString::fromUtf8(kFontLabels[i]));
        fontSamples_[i]->setObjectName(QStringLiteral("Prøve_") + fontFileName(e));
        auto* font = new QPushButton(t(e == FontElement::Ocr ? kOcrFont : kFont));
        font->setObjectName(QStringLiteral("Font_") + fontFileName(e));
        auto* colour = new QPushButton(t(kFarve));
        colour->setObjectName(QStringLiteral("Farve_") + fontFileName(e));
        grid->addWidget(fontSamples_[i], i, 0);
        grid->addWidget(font, i, 1);
        grid->addWidget(colour, i, 2);
        connect(font, &QPushButton::clicked, this, [this, e] { changeFont(e); });
        connect(colour, &QPushButton::clicked, this, [this, e] { changeColour(e); });
    }
    return box;
}

QWidget* PrintSettingsDialog::captionsBox()
{
    auto* box = new QGroupBox(t(kTekster));
    auto* grid = new QGridLayout(box);
    layoutRow_ = new QComboBox;
    layoutRow_->setObjectName(QStringLiteral("LanguiType"));
    grid->addWidget(new QLabel(t(kType)), 0, 0);
    grid->addWidget(layoutRow_, 0, 1, 1, 3);
    Sql q(conn_, QStringLiteral("SELECT Id, Navn FROM Langui ORDER BY Id"));
    q.exec();
    while (q.next()) {
        layoutIds_.push_back(q.value(0).toLongLong());
        layoutRow_->addItem(q.value(1).toString());
    }
    QStringList columns;
    for (int i = 1; i <= 19; ++i)
        columns << QString::number(i);
    for (int i = 1; i <= 8; ++i)
        columns << QStringLiteral("V%1").arg(i);
    columns << QStringLiteral("Kurs") << QStringLiteral("A1") << QStringLiteral("A2")
            << QStringLiteral("A3");
    const QStringList labels = {"Prisgruppe", "Valuta", "Landekode"};
    int n = 0;
    for (const QString& c : columns) {
        auto* e = new QLineEdit;
        e->setObjectName(QStringLiteral("Langui_") + c);
        captionEdits_[c] = e;
        const QString label = c == u"A1"   ? labels[0]
                              : c == u"A2" ? labels[1]
                              : c == u"A3" ? labels[2]
                                           : c;
        grid->addWidget(new QLabel(label), 1 + n / 2, (n % 2) * 2);
        grid->addWidget(e, 1 + n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    connect(layoutRow_, &QComboBox::currentIndexChanged, this, [this](int i) { loadLayoutRow(i); });
    loadLayoutRow(layoutRow_->currentIndex());
    return box;
}

void PrintSettingsDialog::loadLayoutRow(int index)
{
    // Captions not read are never written back.
    captionsRead_ = std::nullopt;
    for (auto& [column, edit] : captionEdits_)
        edit->clear();
    if (index < 0 || index >= int(layoutIds_.size()))
        return;
    QStringList columns;
    for (const auto& [column, edit] : captionEdits_)
        columns << column;
    std::optional<LayoutCaptions> read;
    try {
        read = loadLayoutCaptions(conn_, layoutIds_[size_t(index)], columns);
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(lang_));
        return;
    }
    if (!read)
        return;
    for (auto& [column, edit] : captionEdits_)
        edit->setText(read->texts[column]);
    captionsRead_ = read->id;
}

QWidget* PrintSettingsDialog::giroExtras()
{
    auto* box = new QGroupBox(QStringLiteral("OCR"));
    auto* form = new QFormLayout(box);
    ownData_ = new QLineEdit;
    ownData_->setObjectName(QStringLiteral("EgneData"));
    remarks_ = new QLineEdit;
    remarks_->setObjectName(QStringLiteral("Bemaerkninger"));
    creditor_ = new QLineEdit;
    creditor_->setObjectName(QStringLiteral("KreditorNr"));
    cardType_ = new QComboBox;
    cardType_->setObjectName(QStringLiteral("OCRComboBox2"));
    cardType_->addItems({QStringLiteral("71"), QStringLiteral("73"), QStringLiteral("75")});
    ocrDocument_ = new QLineEdit;
    ocrDocument_->setObjectName(QStringLiteral("OCRFakturanr"));
    ocrAccount_ = new QLineEdit;
    ocrAccount_->setObjectName(QStringLiteral("OCRKontonr"));
    paymentId_ = new QLineEdit;
    paymentId_->setObjectName(QStringLiteral("BetalingsIDEdit1"));
    paymentId_->setReadOnly(true);
    auto* compute = new QPushButton(t(kBeregn));
    compute->setObjectName(QStringLiteral("OCRberegn"));
    ocrOn_ = new QPushButton(t(kAktiverOcr));
    ocrOn_->setObjectName(QStringLiteral("OCR"));
    ocrOff_ = new QPushButton(t(kDeaktiverOcr));
    ocrOff_->setObjectName(QStringLiteral("OCRikke"));
    form->addRow(t(kEgneData), ownData_);
    form->addRow(t(kBemaerk), remarks_);
    form->addRow(t(kKreditor), creditor_);
    form->addRow(t(kKorttype), cardType_);
    form->addRow(t(kFakturanr), ocrDocument_);
    form->addRow(t(kKontonr), ocrAccount_);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(paymentId_, 1);
    idRow->addWidget(compute);
    form->addRow(t(kBetalingsId), idRow);
    auto* onOff = new QHBoxLayout;
    onOff->addWidget(ocrOn_);
    onOff->addWidget(ocrOff_);
    form->addRow(onOff);
    connect(ownData_, &QLineEdit::textEdited, this, [this](const QString& s) {
        settings_.ownData = s;
        schedulePreview();
    });
    connect(remarks_, &QLineEdit::textEdited, this, [this](const QString& s) {
        settings_.remarks = s;
        schedulePreview();
    });
    connect(creditor_, &QLineEdit::textEdited, this, [this](const QString& s) {
        settings_.creditorNumber = s.trimmed();
        schedulePreview();
    });
    connect(compute, &QPushButton::clicked, this, [this] {
        const auto id = invoicing::paymentIdentifier(ocrDocument_->text(), ocrAccount_->text());
        paymentId_->setText(id.value_or(QString()));
    });
    connect(ocrOn_, &QPushButton::clicked, this, [this] { setOcr(true); });
    connect(ocrOff_, &QPushButton::clicked, this, [this] { setOcr(false); });
    return box;
}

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
    design_->setCurrentIndex(settings_.design - 1);
    for (auto& [column, spin] : spins_)
        spin->setValue(int(std::lround(settings_.at(column.toLatin1().constData()))));
    fieldLines_->setChecked(settings_.fieldLines);
    showPictures_->setChecked(settings_.showPictures);
    colourDesign_->setChecked(settings_.fieldColours);
    pictureDesign_->setChecked(!settings_.fieldColours);
    for (int i = 0; i < kPictureSlots; ++i) {
        pictureFiles_[i]->setText(settings_.pictures[i].file);
        pictureFit_[i]->setChecked(settings_.pictures[i].fit);
    }
    for (int i = 0; i < kFontElementCount; ++i) {
        const FontSpec& f = settings_.fonts[i];
        QFont font(f.family, f.pointSize);
        font.setBold(f.bold);
        font.setItalic(f.italic);
        font.setUnderline(f.underline);
        font.setStrikeOut(f.strikeout);
        fontSamples_[i]->setFont(font);
        fontSamples_[i]->setStyleSheet(
            QStringLiteral("color: %1").arg(colorOfValue(f.color).name()));
        fontSamples_[i]->setToolTip(QStringLiteral("%1, %2").arg(f.family).arg(f.pointSize));
    }
    ownData_->setText(settings_.ownData);
    remarks_->setText(settings_.remarks);
    creditor_->setText(settings_.creditorNumber);
    cardType_->setEnabled(settings_.ocrActive);
    paymentId_->setEnabled(settings_.ocrActive);
    creditor_->setEnabled(settings_.ocrActive);
    ocrOn_->setEnabled(!settings_.ocrActive);
    ocrOff_->setEnabled(settings_.ocrActive);
    loading_ = false;
}

void PrintSettingsDialog::changeFont(FontElement e)
{
    FontSpec& current = settings_.fonts[static_cast<int>(e)];
    std::optional<FontSpec> chosen;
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
    std::optional<LayoutCaptions> captions;
    if (captionsRead_) {
        captions.emplace();
        captions->id = *captionsRead_;
        for (const auto& [column, edit] : captionEdits_)
            captions->texts[column] = edit->text();
    }
    try {
        savePrintSettings(conn_, settings_, captions);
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
    // The last sales invoice of the set, as it would print; a set without one shows the
    // company with an empty document.
    Session session;
    session.language = lang_;
    std::optional<PrintDocument> doc;
    const QVariant last =
        Sql(conn_, QStringLiteral("SELECT ID FROM Kartotek WHERE FakturaKopi = 1 AND ID <> 1 "
                                  "ORDER BY ID DESC LIMIT 1"))
            .scalar();
    if (last.isValid())
        doc = loadPrintDocument(conn_, paths_, QString(), session, last.toLongLong());
    if (!doc) {
        doc = PrintDocument{};
        doc->title = QStringLiteral("Faktura");
        doc->number = QStringLiteral("1");
        doc->net = doc->vat = doc->total = QStringLiteral("0,00");
        doc->captions = {{"V1", "Subtotal"}, {"V5", "Moms"}, {"V6", "Total DKK"}};
    }
    const std::vector<Page> pages = layoutDocument(*doc, settings_);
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
    previewLabel_->setPixmap(QPixmap::fromImage(preview_.scaled(
        previewLabel_->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PrintSettingsDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    showPreview();
}

// --- quick print -------------------------------------------------------------------------

QuickPrintDialog::QuickPrintDialog(store::Connection& conn, Prompter& prompter, Language lang,
                                   QWidget* parent)
    : QDialog(parent), conn_(conn), prompter_(prompter), lang_(lang)
{
    setObjectName(QStringLiteral("HurtigPrintDialog"));
    setWindowTitle(kolbrix::tr(pc::OpsaetningHurtigPrint, lang));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    auto* explain = new QLabel(kolbrix::tr(pc::HurtigPrintForklaring, lang));
    explain->setWordWrap(true);
    l->addWidget(explain);
    const QuickPrintCounts c = readQuickPrintCounts(conn);
    const MessageText* prompts[3] = {&pc::AntalOriginaler, &pc::AntalKopier,
                                     &pc::AntalFoelgesedler};
    const int values[3] = {c.originals, c.copies, c.deliveryNotes};
    const char* names[3] = {"Originaler", "Kopier", "Foelgesedler"};
    for (int i = 0; i < 3; ++i) {
        l->addWidget(new QLabel(kolbrix::tr(*prompts[i], lang)));
        counts_[i] = new QLineEdit(QString::number(values[i]));
        counts_[i]->setObjectName(QString::fromLatin1(names[i]));
        l->addWidget(counts_[i]);
    }
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(kolbrix::tr(pc::GemOgLuk, lang));
    save->setObjectName(QStringLiteral("GemOgLuk"));
    auto* cancel = new QPushButton(kolbrix::tr(pc::Annuller, lang));
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    l->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { saveAndClose(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool QuickPrintDialog::saveAndClose()
{
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = counts_[i]->text().trimmed().toInt(&ok);
        if (!ok || values[i] < 0 || values[i] > 99) {
            prompter_.warning(QString(), kolbrix::tr(msg::PrintNotANumber, lang_));
            counts_[i]->setFocus();
            return false;
        }
    }
    saveQuickPrintCounts(conn_, {values[0], values[1], values[2]});
    accept();
    return true;
}

void chooseFieldColour(store::Connection& conn, int index, QWidget* parent)
{
    QColor current = Qt::white;
    const QVariant v =
        Sql(conn, QStringLiteral("SELECT A%1 FROM Farve LIMIT 1").arg(index + 1)).scalar();
    if (v.isValid() && !v.isNull())
        current = colorOfValue(v.toInt());
    const QColor c = QColorDialog::getColor(current, parent);
    if (c.isValid())
        saveColour(conn, index, valueOfColor(c));
}

} // namespace kolbrix::printing
