/*
 * Builds the settings window's panels for print positions and the page panel with its margins,
 * field lines, design choice and picture slots. Every control writes straight into the
 * PrintSettings the panel holds by reference and emits changed(). showSettings fills the controls
 * from those settings with loading_ set, so that filling them does not write back. The
 * constructors leave each control at its initial state, so the settings show only after
 * showSettings has run.
 */
#include "printing/PrintSettingsCaptions.h"
#include "printing/PrintSettingsPanels.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <cmath>

namespace kolbrix::printing
{

namespace ps = caption::printsettings;

// Each Rows entry gives one grid row: a label, a spin for its top column (row[1]) and a spin for
// its left column (row[2]). Each Singles entry then gives a row with a single spin under the top
// heading. An empty stretch row closes the grid.
PositionsPanel::PositionsPanel(PrintSettings& settings, Language lang, const Rows& rows,
                               const Singles& singles, QWidget* parent)
    : QWidget(parent), settings_(settings), lang_(lang)
{
    grid_ = new QGridLayout(this);
    grid_->addWidget(new QLabel(t(ps::Top)), 0, 1);
    grid_->addWidget(new QLabel(t(ps::Venstre)), 0, 2);
    // Each spin is kept in spins_ under its column name so that showSettings can fill it. The
    // range 0..2000 covers the page image's 794 x 1123 units.
    auto spin = [this](const char* column) {
        auto* s = new QSpinBox;
        s->setRange(0, 2000);
        s->setObjectName(QString::fromLatin1(column));
        spins_[QString::fromLatin1(column)] = s;
        connect(s, &QSpinBox::valueChanged, this, [this, c = QString::fromLatin1(column)](int v) {
            // While showSettings fills the spins, their valueChanged signals must not copy the
            // displayed values back into stored.
            if (loading_)
                return;
            settings_.stored[c] = v;
            Q_EMIT changed();
        });
        return s;
    };
    int r = 1;
    for (const auto& row : rows) {
        grid_->addWidget(new QLabel(QString::fromUtf8(row[0])), r, 0);
        grid_->addWidget(spin(row[1]), r, 1);
        grid_->addWidget(spin(row[2]), r, 2);
        ++r;
    }
    for (const auto& [label, column] : singles) {
        grid_->addWidget(new QLabel(QString::fromUtf8(label)), r, 0);
        grid_->addWidget(spin(column), r, 1);
        ++r;
    }
    grid_->setRowStretch(r, 1);
}

QString PositionsPanel::t(const MessageText& m) const
{
    return kolbrix::tr(m, lang_);
}

void PositionsPanel::showSettings()
{
    loading_ = true;
    // Shows what at() returns, so a missing, zero or off-page stored value appears as the design's
    // default, rounded to whole units (36.6 shows as 37). That default is stored only if the user
    // then changes the spin.
    for (auto& [column, spin] : spins_)
        spin->setValue(int(std::lround(settings_.at(column.toLatin1().constData()))));
    loading_ = false;
}

// The page panel has no top/left pairs, only the four margins A1..A4, each as a single spin.
PagePanel::PagePanel(PrintSettings& settings, Language lang, QWidget* parent)
    : PositionsPanel(settings, lang, {},
                     {{"Topmargen", "A1"},
                      {"Venstremargen", "A2"},
                      {"Højremargen", "A3"},
                      {"Bundmargen", "A4"}},
                     parent)
{
    int r = grid_->rowCount();
    fieldLines_ = new QCheckBox(t(ps::BrugFeltstreger));
    fieldLines_->setObjectName(QStringLiteral("BrugFeltstreger"));
    showPictures_ = new QCheckBox(t(ps::VisBilleder));
    showPictures_->setObjectName(QStringLiteral("VisBilleder"));
    pictureDesign_ = new QRadioButton(t(ps::Billeddesign));
    pictureDesign_->setObjectName(QStringLiteral("BrugBilleddesign"));
    colourDesign_ = new QRadioButton(t(ps::Feltfarve));
    colourDesign_->setObjectName(QStringLiteral("BrugFeltfarvedesign"));
    grid_->addWidget(fieldLines_, r++, 0, 1, 3);
    grid_->addWidget(showPictures_, r++, 0, 1, 3);
    grid_->addWidget(pictureDesign_, r++, 0, 1, 3);
    grid_->addWidget(colourDesign_, r++, 0, 1, 3);
    connect(fieldLines_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_) {
            settings_.fieldLines = on;
            Q_EMIT changed();
        }
    });
    connect(showPictures_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_) {
            settings_.showPictures = on;
            Q_EMIT changed();
        }
    });
    // The two designs exclude each other, as the radio buttons do.
    connect(colourDesign_, &QRadioButton::toggled, this, [this](bool on) {
        if (!loading_) {
            settings_.fieldColours = on;
            Q_EMIT changed();
        }
    });
    // One grid row per picture slot: its file name, buttons to choose or clear the file, and its
    // fit box.
    for (int i = 0; i < kPictureSlots; ++i) {
        grid_->addWidget(new QLabel(t(ps::Billede).arg(i + 1)), r, 0);
        pictureFiles_[i] = new QLabel;
        pictureFiles_[i]->setObjectName(QStringLiteral("Billede%1").arg(i + 1));
        auto* insert = new QPushButton(t(ps::Indsaet));
        insert->setObjectName(QStringLiteral("Indsaet%1").arg(i + 1));
        auto* remove = new QPushButton(t(ps::Fjern));
        remove->setObjectName(QStringLiteral("Fjern%1").arg(i + 1));
        pictureFit_[i] = new QCheckBox(t(ps::Tilpas));
        auto* row = new QHBoxLayout;
        row->addWidget(pictureFiles_[i], 1);
        row->addWidget(insert);
        row->addWidget(remove);
        row->addWidget(pictureFit_[i]);
        grid_->addLayout(row, r, 1, 1, 2);
        ++r;
        connect(insert, &QPushButton::clicked, this, [this, i] { insertPicture(i); });
        // Clearing drops only the file name; the slot's position, size and fit stay in the
        // settings. showSettings then refreshes the label without feeding the controls back.
        connect(remove, &QPushButton::clicked, this, [this, i] {
            settings_.pictures[i].file.clear();
            showSettings();
            Q_EMIT changed();
        });
        connect(pictureFit_[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (!loading_) {
                settings_.pictures[i].fit = on;
                Q_EMIT changed();
            }
        });
    }
}

void PagePanel::insertPicture(int slot)
{
    // chooseFile_, when set, takes the place of the file dialog.
    const QString file =
        chooseFile_
            ? chooseFile_()
            : QFileDialog::getOpenFileName(this, QString(), QString(),
                                           QStringLiteral("*.png *.jpg *.jpeg *.bmp *.gif"));
    // An empty name means the choice was cancelled, and the slot stays as it was.
    if (file.isEmpty())
        return;
    Picture& p = settings_.pictures[slot];
    p.file = file;
    // A picture without a size of its own starts at the page's top left margin.
    if (p.width <= 0 || p.height <= 0) {
        // at() gives the effective margins, so a margin that is not stored takes the design's
        // default. With A1 stored as 40, the top becomes 40.
        p.top = settings_.at("A1");
        p.left = settings_.at("A2");
    }
    showSettings();
    Q_EMIT changed();
}

void PagePanel::showSettings()
{
    PositionsPanel::showSettings();
    // The base call has already cleared loading_, so it is set again before the boxes below are
    // filled.
    loading_ = true;
    fieldLines_->setChecked(settings_.fieldLines);
    showPictures_->setChecked(settings_.showPictures);
    colourDesign_->setChecked(settings_.fieldColours);
    // Both radio buttons are set from the one flag, so the pair always matches fieldColours.
    pictureDesign_->setChecked(!settings_.fieldColours);
    for (int i = 0; i < kPictureSlots; ++i) {
        pictureFiles_[i]->setText(settings_.pictures[i].file);
        pictureFit_[i]->setChecked(settings_.pictures[i].fit);
    }
    loading_ = false;
}

} // namespace kolbrix::printing
