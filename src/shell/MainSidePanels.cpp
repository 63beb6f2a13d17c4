/*
 * Builds three small widgets that sit around the main window's pages: a side menu of work buttons
 * under a caption, a banner shown while a working copy is open, and a box for choosing an office
 * program. Each widget only reports the user's choice through its own signals, so the owner must
 * connect those signals to act on them. The banner and the office box both start hidden. The
 * banner is shown by showCopy, and the office box is shown by its owner.
 */
#include "shell/MainSidePanels.h"

#include "core/Captions.h"
#include "core/MessageCatalog.h"
#include "sets/Backup.h"
#include "sets/SetsCaptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kolbrix
{

SideMenu::SideMenu(Language lang, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel3"));
    // Order in the column is fixed: the caption first, then the buttons in the order of the table
    // below, then a stretch that pushes them all to the top.
    auto* col = new QVBoxLayout(this);
    caption_ = new QLabel(kolbrix::tr(caption::KartotekMenu, lang), this);
    caption_->setObjectName(QStringLiteral("StaticText1"));
    QFont f = caption_->font();
    f.setBold(true);
    // The caption is bold and four points larger than the label's default font.
    f.setPointSize(f.pointSize() + 4);
    caption_->setFont(f);
    col->addWidget(caption_);
    // Each pair holds a caption and the object name given to its button.
    const std::pair<const MessageText*, const char*> buttons[] = {
        {&caption::Kasserapport, "KasserapportSB"}, {&caption::Kontooversigt, "KontooversigtSB"},
        {&caption::SalgFaktura, "SalgSB"},          {&caption::KreditNota, "KreditNotaSBold"},
        {&caption::MomsOversigt, "MomsSB"},         {&caption::Brev, "BrevSB"},
        {&caption::Varelager, "VarelagerSB"},       {&caption::AftalerSide, "SpeedButton15"},
        {&caption::Telefonliste, "TelefonSB"}};
    for (const auto& [text, name] : buttons) {
        auto* b = new QPushButton(kolbrix::tr(*text, lang), this);
        b->setObjectName(QString::fromLatin1(name));
        // The button is matched by its object name, not its caption, so the caption can be
        // translated freely. Only this button is wired, to meetingBookRequested.
        if (qstrcmp(name, "SpeedButton15") == 0) {
            connect(b, &QPushButton::clicked, this, &SideMenu::meetingBookRequested);
        } else {
            // Every other button stays disabled, with the "comes later" tooltip explaining why.
            b->setEnabled(false);
            b->setToolTip(kolbrix::tr(caption::ComesLater, lang));
        }
        col->addWidget(b);
    }
    col->addStretch(1);
}

void SideMenu::setCaption(const QString& text)
{
    caption_->setText(text);
}

BackupBanner::BackupBanner(Language lang, QWidget* parent) : QFrame(parent), lang_(lang)
{
    setObjectName(QStringLiteral("ArbejdskopiPanel"));
    setAutoFillBackground(true);
    // A fixed background colour with black text sets the banner apart from the pages.
    // setAutoFillBackground above is what makes the Window colour actually get painted.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xff, 0xd5, 0x4f));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    setFrameStyle(QFrame::Box);
    auto* row = new QHBoxLayout(this);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("ArbejdskopiLabel"));
    QFont f = text_->font();
    f.setBold(true);
    text_->setFont(f);
    back_ = new QPushButton(kolbrix::tr(caption::sets::BackToSet, lang), this);
    back_->setObjectName(QStringLiteral("TilbageTilRegnskabSB"));
    row->addWidget(text_, 1);
    row->addWidget(back_);
    connect(back_, &QPushButton::clicked, this, &BackupBanner::backRequested);
    // Starts hidden; only showCopy with a working copy makes it visible.
    hide();
}

void BackupBanner::showCopy(const std::optional<sets::WorkingCopy>& copy)
{
    // Visibility follows the optional on every call, so passing an empty optional hides a banner
    // that is already shown.
    setVisible(copy.has_value());
    if (!copy)
        return;
    text_->setText(kolbrix::tr(caption::sets::WorkingInBackup, lang_).arg(copy->name));
    // An empty return folder leaves nothing to go back to, so the button is disabled. Its tooltip
    // is still filled in, with the empty folder.
    back_->setEnabled(!copy->returnFolder.isEmpty());
    back_->setToolTip(kolbrix::tr(caption::sets::BackToSetTip, lang_).arg(copy->returnFolder));
}

OfficeChoiceBox::OfficeChoiceBox(QWidget* parent)
    : QGroupBox(QString::fromUtf8("Hvilket program bruger du?"), parent)
{
    setObjectName(QStringLiteral("OfficeSelect"));
    auto* l = new QHBoxLayout(this);
    auto* oo = new QRadioButton(QStringLiteral("Open Office - Writer, Calc."), this);
    auto* ms = new QRadioButton(QStringLiteral("Microsoft Office - Word, Excel."), this);
    oo->setObjectName(QStringLiteral("OfficeSelectOpenOffice"));
    ms->setObjectName(QStringLiteral("OfficeSelectMicrosoft"));
    l->addWidget(oo);
    l->addWidget(ms);
    // The Open Office button emits chosen(true) and the Microsoft button emits chosen(false). The
    // flag is captured by value, so each lambda keeps its own flag.
    for (const auto& choice : {std::pair{oo, true}, std::pair{ms, false}}) {
        const bool open = choice.second;
        connect(choice.first, &QRadioButton::clicked, this, [this, open] {
            Q_EMIT chosen(open);
            // The box hides itself after the first click. It stays hidden until its owner shows it
            // again.
            hide();
        });
    }
    hide();
}

} // namespace kolbrix
