#pragma once

#include "core/Language.h"
#include "core/Messages.h"
#include "printing/PrintSettings.h"

#include <QColor>
#include <QDialog>
#include <functional>
#include <map>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QCheckBox;
class QRadioButton;
class QPushButton;
class QTimer;

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
class Paths;
} // namespace store
} // namespace kolbrix

namespace kolbrix::printing
{

// "Udskriftsstyring": the design, the placement of every block on its tabs, fonts and
// colours, pictures, the printed captions of the layout rows, and the giro line. The page
// image beside the tabs follows every change; "Udfør / Gem" stores the tables, the font and
// colour buttons write their font files at once.
class PrintSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Tab { Page, Logo, Heading, Text, Amounts, Misc, Giro };
    PrintSettingsDialog(store::Connection& conn, const store::Paths& paths, Prompter& prompter,
                        Language lang, QWidget* parent = nullptr);

    void showTab(Tab tab);
    // The dialogs behind the buttons; tests answer them.
    using FontChooser = std::function<std::optional<FontSpec>(const FontSpec& current)>;
    using ColourChooser = std::function<std::optional<QColor>(const QColor& current)>;
    using FileChooser = std::function<QString()>;
    void setFontChooser(FontChooser f) { chooseFont_ = std::move(f); }
    void setColourChooser(ColourChooser c) { chooseColour_ = std::move(c); }
    void setFileChooser(FileChooser f) { chooseFile_ = std::move(f); }

    const PrintSettings& settings() const { return settings_; }
    // The page image as shown (page one of the sample document).
    const QImage& previewImage() const { return preview_; }

    // "Udfør / Gem"; false when the store refused (nothing of that table is kept).
    bool save();
    // A font or colour button of an element.
    void changeFont(FontElement element);
    void changeColour(FontElement element);
    // "Aktivér OCR" / "Deaktivér OCR".
    void setOcr(bool on);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void showPreview();
    QWidget* positionsTab(const std::vector<std::array<const char*, 3>>& rows,
                          const std::vector<std::pair<const char*, const char*>>& singles);
    QWidget* pageTab();
    QWidget* fontsBox();
    QWidget* captionsBox();
    QWidget* giroExtras();
    void loadDesign(int design);
    void showValues();
    void schedulePreview();
    void renderPreview();
    void loadLayoutRow(int index);
    QString t(const MessageText& m) const;

    store::Connection& conn_;
    const store::Paths& paths_;
    Prompter& prompter_;
    Language lang_;
    PrintSettings settings_;
    bool loading_ = false;

    QComboBox* design_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::map<QString, QSpinBox*> spins_;
    QCheckBox* fieldLines_ = nullptr;
    QCheckBox* showPictures_ = nullptr;
    QRadioButton* pictureDesign_ = nullptr;
    QRadioButton* colourDesign_ = nullptr;
    std::array<QLabel*, kPictureSlots> pictureFiles_{};
    std::array<QCheckBox*, kPictureSlots> pictureFit_{};
    std::array<QLabel*, kFontElementCount> fontSamples_{};
    QLineEdit* ownData_ = nullptr;
    QLineEdit* remarks_ = nullptr;
    QLineEdit* creditor_ = nullptr;
    QComboBox* cardType_ = nullptr;
    QLineEdit* ocrDocument_ = nullptr;
    QLineEdit* ocrAccount_ = nullptr;
    QLineEdit* paymentId_ = nullptr;
    QPushButton* ocrOn_ = nullptr;
    QPushButton* ocrOff_ = nullptr;
    QComboBox* layoutRow_ = nullptr;
    std::map<QString, QLineEdit*> captionEdits_;
    std::vector<qint64> layoutIds_;
    std::optional<qint64> captionsRead_; // the layout row whose captions are shown
    bool settingsRead_ = false;
    QString unreadWhy_;
    QLabel* previewLabel_ = nullptr;
    QImage preview_;
    QTimer* previewTimer_ = nullptr;
    FontChooser chooseFont_;
    ColourChooser chooseColour_;
    FileChooser chooseFile_;
};

// " Opsætning af Hurtig Print": the three counts of quick print.
class QuickPrintDialog : public QDialog
{
    Q_OBJECT
public:
    QuickPrintDialog(store::Connection& conn, Prompter& prompter, Language lang,
                     QWidget* parent = nullptr);
    // "Gem og Luk": false, after saying why, when a count is not a whole number 0-99.
    bool saveAndClose();

private:
    store::Connection& conn_;
    Prompter& prompter_;
    Language lang_;
    std::array<QLineEdit*, 3> counts_{};
};

// The main window's colour menu: a colour dialog, then `farve` A1-A4.
void chooseFieldColour(store::Connection& conn, int index, QWidget* parent);

} // namespace kolbrix::printing
