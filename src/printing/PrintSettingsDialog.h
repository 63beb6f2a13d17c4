#pragma once

#include "core/Language.h"
#include "core/Messages.h"
#include "printing/PrintSettings.h"
#include "printing/QuickPrintDialog.h"

#include <QColor>
#include <QDialog>
#include <functional>
#include <map>
#include <optional>

class QComboBox;
class QLabel;
class QTabWidget;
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
class CaptionsBox;
class FontsBox;
class GiroBox;
class PagePanel;
class PositionsPanel;

// "Udskriftsstyring": the design, the placement of every block on its tabs, fonts and
// colours, pictures, the printed captions of the layout rows, and the giro line. The page
// image beside the tabs follows every change; "Udfør / Gem" stores the tables, the font and
// colour buttons write their font files at once. The tabs' panels are in PrintSettingsPanels.h.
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
    void setFileChooser(FileChooser f);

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
    void buildTabs();
    void showPreview();
    void loadDesign(int design);
    void showValues();
    void schedulePreview();
    void renderPreview();
    QString t(const MessageText& m) const;

    store::Connection& conn_;
    const store::Paths& paths_;
    Prompter& prompter_;
    Language lang_;
    PrintSettings settings_;
    bool loading_ = false;

    QComboBox* design_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    PagePanel* page_ = nullptr;
    std::vector<PositionsPanel*> positions_; // every tab's, the page's first
    FontsBox* fonts_ = nullptr;
    CaptionsBox* captions_ = nullptr;
    GiroBox* giro_ = nullptr;
    bool settingsRead_ = false;
    QString unreadWhy_;
    QLabel* previewLabel_ = nullptr;
    QImage preview_;
    QTimer* previewTimer_ = nullptr;
    FontChooser chooseFont_;
    ColourChooser chooseColour_;
};

} // namespace kolbrix::printing
