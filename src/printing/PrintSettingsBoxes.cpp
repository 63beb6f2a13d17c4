/*
 * Builds three group boxes of the print settings dialog: a grid of fonts and colours, an editor
 * for the printed captions of one layout row, and the OCR/giro fields. FontsBox and GiroBox keep a
 * reference to the dialog's PrintSettings and redraw from it in showSettings. FontsBox only emits
 * a request naming a font element and leaves choosing and writing the font file to its receiver.
 * GiroBox writes typed text straight into the settings and emits changed. CaptionsBox reads layout
 * rows and captions from the store itself, and edited() hands the texts back only for a row it
 * read in full.
 */
#include "printing/PrintSettingsCaptions.h"
#include "printing/PrintSettingsPanels.h"

#include "core/Prompter.h"
#include "invoicing/PaymentReference.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kolbrix::printing
{

namespace ps = caption::printsettings;

namespace
{
// One label per font element, in the order of FontElement, so entry i belongs to
// static_cast<FontElement>(i); the array has to follow the enum and kFontElementCount.
const char* const kFontLabels[kFontElementCount] = {
    "Titel",           "Overskrifter",   "Kolonneoverskrifter",
    "Beløbstekster",   "SE-nr. og bank", "Fodnote",
    "Kundens adresse", "Firmanavn",      "v/",
    "Adresse",         "Postnr. og by",  "Land",
    "Telefon",         "Mobil",          "Fax",
    "E-mail",          "OCR-linje",
};
} // namespace

// Each element gets one grid row: a sample label drawn in its font, a font button and a colour
// button. Their object names end in the element's fontFileName, so each row's widgets can be found
// by that file.
FontsBox::FontsBox(const PrintSettings& settings, Language lang, QWidget* parent)
    : QGroupBox(kolbrix::tr(ps::Fonte, lang), parent), settings_(settings)
{
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < kFontElementCount; ++i) {
        const auto e = static_cast<FontElement>(i);
        samples_[i] = new QLabel(QString::fromUtf8(kFontLabels[i]));
        samples_[i]->setObjectName(QStringLiteral("Prøve_") + fontFileName(e));
        auto* font =
            new QPushButton(kolbrix::tr(e == FontElement::Ocr ? ps::OcrFont : ps::Font, lang));
        font->setObjectName(QStringLiteral("Font_") + fontFileName(e));
        auto* colour = new QPushButton(kolbrix::tr(ps::Farve, lang));
        colour->setObjectName(QStringLiteral("Farve_") + fontFileName(e));
        grid->addWidget(samples_[i], i, 0);
        grid->addWidget(font, i, 1);
        grid->addWidget(colour, i, 2);
        // The lambdas capture the element rather than the loop index, so each click names its own
        // element. The box only emits the request; it does not change settings_ itself.
        connect(font, &QPushButton::clicked, this, [this, e] { Q_EMIT fontRequested(e); });
        connect(colour, &QPushButton::clicked, this, [this, e] { Q_EMIT colourRequested(e); });
    }
}

// Each sample takes family, size and style from settings_.fonts. The colour goes in through a
// style sheet with the colour's name. The tooltip reads "family, size", for example "DejaVu Sans,
// 10" for a default FontSpec.
void FontsBox::showSettings()
{
    for (int i = 0; i < kFontElementCount; ++i) {
        const FontSpec& f = settings_.fonts[i];
        QFont font(f.family, f.pointSize);
        font.setBold(f.bold);
        font.setItalic(f.italic);
        font.setUnderline(f.underline);
        font.setStrikeOut(f.strikeout);
        samples_[i]->setFont(font);
        samples_[i]->setStyleSheet(QStringLiteral("color: %1").arg(colorOfValue(f.color).name()));
        samples_[i]->setToolTip(QStringLiteral("%1, %2").arg(f.family).arg(f.pointSize));
    }
}

CaptionsBox::CaptionsBox(store::Connection& conn, Prompter& prompter, Language lang,
                         QWidget* parent)
    : QGroupBox(kolbrix::tr(ps::Tekster, lang), parent), conn_(conn), prompter_(prompter),
      lang_(lang)
{
    auto* grid = new QGridLayout(this);
    row_ = new QComboBox;
    row_->setObjectName(QStringLiteral("LanguiType"));
    grid->addWidget(new QLabel(kolbrix::tr(ps::Type, lang)), 0, 0);
    grid->addWidget(row_, 0, 1, 1, 3);
    // If listing the rows fails, the error is reported and the combo stays empty. loadRow then
    // finds no valid index, so edited() yields nothing and no captions are saved.
    try {
        for (const LayoutRowName& r : layoutRows(conn_)) {
            ids_.push_back(r.id);
            row_->addItem(r.name);
        }
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(lang_));
    }
    // The caption columns are "1".."19", "V1".."V8", "Kurs" and "A1".."A3", which gives 31 edits
    // keyed by column in edits_.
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
        edits_[c] = e;
        // Only A1-A3 get a worded label (price group, currency, country code); every other edit is
        // labelled with its column name.
        const QString label = c == u"A1"   ? labels[0]
                              : c == u"A2" ? labels[1]
                              : c == u"A3" ? labels[2]
                                           : c;
        // Two edits share each grid row below the combo. n=0 goes to row 1, columns 0-1; n=1 to
        // row 1, columns 2-3; n=2 to row 2, columns 0-1.
        grid->addWidget(new QLabel(label), 1 + n / 2, (n % 2) * 2);
        grid->addWidget(e, 1 + n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    // The items were added before this connect, so filling the combo loaded nothing; the explicit
    // call below loads the first row.
    connect(row_, &QComboBox::currentIndexChanged, this, [this](int i) { loadRow(i); });
    loadRow(row_->currentIndex());
}

void CaptionsBox::loadRow(int index)
{
    // Captions not read are never written back.
    read_ = std::nullopt;
    // The edits are cleared first, so a failed or missing row leaves empty fields instead of the
    // previous row's texts.
    for (auto& [column, edit] : edits_)
        edit->clear();
    if (index < 0 || index >= int(ids_.size()))
        return;
    // The columns requested are exactly the keys of edits_, so the read covers every edit shown.
    QStringList columns;
    for (const auto& [column, edit] : edits_)
        columns << column;
    std::optional<LayoutCaptions> read;
    try {
        read = loadLayoutCaptions(conn_, ids_[size_t(index)], columns);
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(lang_));
        return;
    }
    if (!read)
        return;
    // operator[] gives an empty text for a column the read did not return, so that edit shows
    // empty.
    for (auto& [column, edit] : edits_)
        edit->setText(read->texts[column]);
    // read_ is set only after the whole row is shown. A row that failed or was missing therefore
    // stays unsaveable.
    read_ = read->id;
}

// Returns every edit's current text under the id of the row last read, or nothing when no row was
// read.
std::optional<LayoutCaptions> CaptionsBox::edited() const
{
    if (!read_)
        return std::nullopt;
    LayoutCaptions captions;
    captions.id = *read_;
    for (const auto& [column, edit] : edits_)
        captions.texts[column] = edit->text();
    return captions;
}

// The payment ID field is read-only and is filled only by the compute button. The OCR on/off
// buttons report through ocrRequested and leave the switch itself to the receiver.
GiroBox::GiroBox(PrintSettings& settings, Language lang, QWidget* parent)
    : QGroupBox(QStringLiteral("OCR"), parent), settings_(settings)
{
    const auto t = [lang](const MessageText& m) { return kolbrix::tr(m, lang); };
    auto* form = new QFormLayout(this);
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
    auto* compute = new QPushButton(t(ps::Beregn));
    compute->setObjectName(QStringLiteral("OCRberegn"));
    ocrOn_ = new QPushButton(t(ps::AktiverOcr));
    ocrOn_->setObjectName(QStringLiteral("OCR"));
    ocrOff_ = new QPushButton(t(ps::DeaktiverOcr));
    ocrOff_->setObjectName(QStringLiteral("OCRikke"));
    form->addRow(t(ps::EgneData), ownData_);
    form->addRow(t(ps::Bemaerk), remarks_);
    form->addRow(t(ps::Kreditor), creditor_);
    form->addRow(t(ps::Korttype), cardType_);
    form->addRow(t(ps::Fakturanr), ocrDocument_);
    form->addRow(t(ps::Kontonr), ocrAccount_);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(paymentId_, 1);
    idRow->addWidget(compute);
    form->addRow(t(ps::BetalingsId), idRow);
    auto* onOff = new QHBoxLayout;
    onOff->addWidget(ocrOn_);
    onOff->addWidget(ocrOff_);
    form->addRow(onOff);
    // textEdited fires only on typing, not on setText. showSettings therefore neither writes back
    // into settings_ nor emits changed.
    connect(ownData_, &QLineEdit::textEdited, this, [this](const QString& s) {
        settings_.ownData = s;
        Q_EMIT changed();
    });
    connect(remarks_, &QLineEdit::textEdited, this, [this](const QString& s) {
        settings_.remarks = s;
        Q_EMIT changed();
    });
    connect(creditor_, &QLineEdit::textEdited, this, [this](const QString& s) {
        // The creditor number is stored trimmed, so the check in save sees it without surrounding
        // spaces.
        settings_.creditorNumber = s.trimmed();
        Q_EMIT changed();
    });
    // Computes the payment ID from the invoice and account fields. When paymentIdentifier gives
    // nothing, the field is cleared. Neither settings_ nor the preview changes.
    connect(compute, &QPushButton::clicked, this, [this] {
        const auto id = invoicing::paymentIdentifier(ocrDocument_->text(), ocrAccount_->text());
        paymentId_->setText(id.value_or(QString()));
    });
    connect(ocrOn_, &QPushButton::clicked, this, [this] { Q_EMIT ocrRequested(true); });
    connect(ocrOff_, &QPushButton::clicked, this, [this] { Q_EMIT ocrRequested(false); });
}

// The OCR switch gates the fields. With ocrActive false, card type, payment ID and creditor are
// disabled and only "Aktivér OCR" can be pressed; with it true, the reverse.
void GiroBox::showSettings()
{
    ownData_->setText(settings_.ownData);
    remarks_->setText(settings_.remarks);
    creditor_->setText(settings_.creditorNumber);
    cardType_->setEnabled(settings_.ocrActive);
    paymentId_->setEnabled(settings_.ocrActive);
    creditor_->setEnabled(settings_.ocrActive);
    ocrOn_->setEnabled(!settings_.ocrActive);
    ocrOff_->setEnabled(settings_.ocrActive);
}

} // namespace kolbrix::printing
