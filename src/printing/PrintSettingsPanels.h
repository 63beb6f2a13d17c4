#pragma once

#include "core/Language.h"
#include "core/Messages.h"
#include "printing/PrintSettings.h"

#include <QGroupBox>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
}
} // namespace kolbrix

// The panels of "Udskriftsstyring". The panels that edit the settings work on the dialog's
// one PrintSettings: showSettings() puts its values in the controls, and an edit writes the
// value there and says changed(), after which the dialog draws the page again.
namespace kolbrix::printing
{

// Top and left of each block on a tab (a spin box named by its column), and single values
// such as heights.
class PositionsPanel : public QWidget
{
    Q_OBJECT
public:
    using Rows = std::vector<std::array<const char*, 3>>;             // label, top, left
    using Singles = std::vector<std::pair<const char*, const char*>>; // label, column
    PositionsPanel(PrintSettings& settings, Language lang, const Rows& rows, const Singles& singles,
                   QWidget* parent = nullptr);
    virtual void showSettings();

Q_SIGNALS:
    void changed();

protected:
    QString t(const MessageText& m) const;

    PrintSettings& settings_;
    Language lang_;
    QGridLayout* grid_ = nullptr;
    bool loading_ = false;

private:
    std::map<QString, QSpinBox*> spins_;
};

// The page tab: the margins, field lines, the two designs and the pictures.
class PagePanel : public PositionsPanel
{
    Q_OBJECT
public:
    PagePanel(PrintSettings& settings, Language lang, QWidget* parent = nullptr);
    void showSettings() override;
    // How a picture file is picked; a file dialog unless a test says otherwise.
    void setFileChooser(std::function<QString()> choose) { chooseFile_ = std::move(choose); }

private:
    void insertPicture(int slot);

    QCheckBox* fieldLines_ = nullptr;
    QCheckBox* showPictures_ = nullptr;
    QRadioButton* pictureDesign_ = nullptr;
    QRadioButton* colourDesign_ = nullptr;
    std::array<QLabel*, kPictureSlots> pictureFiles_{};
    std::array<QCheckBox*, kPictureSlots> pictureFit_{};
    std::function<QString()> chooseFile_;
};

// A sample of each font element with its font and colour buttons; the dialog writes the
// font files.
class FontsBox : public QGroupBox
{
    Q_OBJECT
public:
    FontsBox(const PrintSettings& settings, Language lang, QWidget* parent = nullptr);
    void showSettings();

Q_SIGNALS:
    void fontRequested(FontElement element);
    void colourRequested(FontElement element);

private:
    const PrintSettings& settings_;
    std::array<QLabel*, kFontElementCount> samples_{};
};

// The printed captions of one layout row (`Langui`), chosen by its name. Captions that could
// not be read are never written back.
class CaptionsBox : public QGroupBox
{
    Q_OBJECT
public:
    CaptionsBox(store::Connection& conn, Prompter& prompter, Language lang,
                QWidget* parent = nullptr);
    // The captions as edited, for "Udfør / Gem"; nothing when no row was read.
    std::optional<LayoutCaptions> edited() const;

private:
    void loadRow(int index);

    store::Connection& conn_;
    Prompter& prompter_;
    Language lang_;
    QComboBox* row_ = nullptr;
    std::map<QString, QLineEdit*> edits_;
    std::vector<qint64> ids_;
    std::optional<qint64> read_; // the layout row whose captions are shown
};

// The giro card's own data and the OCR line: the payment ID reckoned from invoice and account
// number, and the OCR switch, which the dialog writes at once.
class GiroBox : public QGroupBox
{
    Q_OBJECT
public:
    GiroBox(PrintSettings& settings, Language lang, QWidget* parent = nullptr);
    void showSettings();

Q_SIGNALS:
    void changed();
    void ocrRequested(bool on);

private:
    PrintSettings& settings_;
    QLineEdit* ownData_ = nullptr;
    QLineEdit* remarks_ = nullptr;
    QLineEdit* creditor_ = nullptr;
    QComboBox* cardType_ = nullptr;
    QLineEdit* ocrDocument_ = nullptr;
    QLineEdit* ocrAccount_ = nullptr;
    QLineEdit* paymentId_ = nullptr;
    QPushButton* ocrOn_ = nullptr;
    QPushButton* ocrOff_ = nullptr;
};

} // namespace kolbrix::printing
