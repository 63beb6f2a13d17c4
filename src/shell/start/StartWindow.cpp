/*
 * Builds the start window, which collects the start code and shows the last-use notice, and turns
 * each outcome of StartCode into hiding the window and emitting a signal. The constructor lays out
 * the product label, the masked entry with its Start button, a grid of notice labels and the
 * button row. It ends by calling refreshLastUse, so the first showing already holds the stored
 * dates. The two slots hand the entry and the prompter to StartCode. Then they either hide and
 * emit accepted or endProgram, or read the notice again and put focus back in the entry.
 */
#include "shell/start/StartWindow.h"

#include "shell/ProgramLauncher.h"
#include <QFileInfo>

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "shell/start/SplashWindow.h"
#include "shell/start/StartCode.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolbrix::start
{

namespace
{

// Each label gets an object name, so it can be looked up by that name.
QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

StartWindow::StartWindow(StartCode& code, Prompter& prompter, Language lang, QWidget* parent)
    : QWidget(parent), code_(code), prompter_(prompter), lang_(lang)
{
    setObjectName(QStringLiteral("SystemForm"));
    setWindowTitle(kolbrix::tr(msg::ProgramTitle, lang));

    auto* product =
        label(QStringLiteral("ProductLabel"), kolbrix::tr(msg::ProductLabel, lang), this);
    // The product name uses twice the point size of the label's own font, so 9 points becomes 18,
    // and bold.
    QFont big = product->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    product->setFont(big);
    product->setAlignment(Qt::AlignCenter);

    auto* codeLabel = label(QStringLiteral("CodeLabel"), kolbrix::tr(msg::CodeLabel, lang), this);
    entry_ = new QLineEdit(this);
    entry_->setObjectName(QStringLiteral("Edit3"));
    // Password echo masks the code while it is typed.
    entry_->setEchoMode(QLineEdit::Password);
    codeLabel->setBuddy(entry_);

    start_ = new QPushButton(kolbrix::tr(msg::StartButton, lang), this);
    start_->setObjectName(QStringLiteral("Startknap"));
    start_->setDefault(true);
    auto* change = new QPushButton(kolbrix::tr(msg::ChangeCodeButton, lang), this);
    change->setObjectName(QStringLiteral("Skiftkode1"));
    // Focus on this button does not make it the one Enter presses, so Enter stays with Start.
    change->setAutoDefault(false);

    // Two sets of labels share the notice grid. Row 0 is the last right use; rows 1 and 2 are the
    // wrong-code notice. refreshLastUse shows one set or the other.
    lastUsed_ = label(QStringLiteral("Label7"), kolbrix::tr(msg::LastUsedLabel, lang), this);
    lastUsedDate_ = label(QStringLiteral("Label8"), QString(), this);
    wrongUsed_ = label(QStringLiteral("Label11"), kolbrix::tr(msg::WrongCodeUsedLabel, lang), this);
    wrongDate_ = label(QStringLiteral("Label12"), QString(), this);
    wrongCountText_ =
        label(QStringLiteral("Label13"), kolbrix::tr(msg::WrongCodeCountLabel, lang), this);
    wrongCount_ = label(QStringLiteral("Label14"), QString(), this);

    auto* entryRow = new QHBoxLayout;
    entryRow->addWidget(codeLabel);
    entryRow->addWidget(entry_, 1);
    entryRow->addWidget(start_);

    auto* notice = new QGridLayout;
    notice->addWidget(lastUsed_, 0, 0);
    notice->addWidget(lastUsedDate_, 0, 1);
    notice->addWidget(wrongUsed_, 1, 0);
    notice->addWidget(wrongDate_, 1, 1);
    notice->addWidget(wrongCountText_, 2, 0);
    notice->addWidget(wrongCount_, 2, 1);
    // Only the value column stretches, so the dates take any extra width.
    notice->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    // The updater of older data folders, when it is installed beside this program.
    if (QFileInfo(siblingProgram(QString::fromLatin1(kMigrator))).isExecutable()) {
        auto* migrate = new QPushButton(kolbrix::tr(msg::MigratorButton, lang), this);
        migrate->setObjectName(QStringLiteral("MigratorSB"));
        // The program ends only when the updater was actually started; when startSibling fails,
        // the window stays.
        connect(migrate, &QPushButton::clicked, this, [this] {
            if (startSibling(QString::fromLatin1(kMigrator)))
                Q_EMIT endProgram();
        });
        buttons->addWidget(migrate);
    }
    buttons->addStretch(1);
    buttons->addWidget(change);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    layout->addWidget(product);
    layout->addLayout(entryRow);
    layout->addLayout(notice);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Enter in the entry presses the default button, as it would in a dialog.
    connect(entry_, &QLineEdit::returnPressed, this, &StartWindow::startClicked);
    // The Enter path and the button both lead to the same check.
    connect(start_, &QPushButton::clicked, this, &StartWindow::startClicked);
    connect(change, &QPushButton::clicked, this, &StartWindow::changeCodeClicked);

    setMinimumWidth(420);
    // Fills the notice and the placeholder before the window is first shown.
    refreshLastUse();
}

void StartWindow::refreshLastUse()
{
    // A new user would not guess that an empty entry is the code.
    entry_->setPlaceholderText(code_.hasCode() ? QString()
                                               : kolbrix::tr(msg::NoCodeYetHint, lang_));
    // A wrong count of 2 hides the last-use pair and shows the three wrong labels, with the count
    // reading "2" followed by the WrongCodeTimes text. With 0, the wrong labels are emptied and
    // hidden.
    const LastUse use = code_.lastUse();
    const bool wrong = use.showWrongNotice();
    lastUsed_->setVisible(!wrong);
    lastUsedDate_->setVisible(!wrong);
    wrongUsed_->setVisible(wrong);
    wrongDate_->setVisible(wrong);
    wrongCountText_->setVisible(wrong);
    wrongCount_->setVisible(wrong);
    lastUsedDate_->setText(use.lastRightDate);
    wrongDate_->setText(wrong ? use.lastWrongDate : QString());
    wrongCount_->setText(wrong ? QString::number(use.wrongCount) +
                                     kolbrix::tr(msg::WrongCodeTimes, lang_)
                               : QString());
}

void StartWindow::placeIn(const QRect& area)
{
    // The window is sized to its layout first, so it is centred by its real size.
    adjustSize();
    move(centredIn(area, size()));
}

void StartWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus is set after the base handling on every showing, so typing goes straight into the
    // entry.
    entry_->setFocus();
}

void StartWindow::startClicked()
{
    const CheckResult result = code_.check(entry_->text(), prompter_);
    switch (result.outcome) {
    case CheckResult::Outcome::Accepted:
        // The entry is cleared before hiding, so the accepted code does not stay in the widget.
        entry_->clear();
        hide();
        Q_EMIT accepted(result.netto);
        return;
    case CheckResult::Outcome::EndProgram:
        // StartCode has already shown the error, so this only hides and signals.
        hide();
        Q_EMIT endProgram();
        return;
    case CheckResult::Outcome::Warned:
        // The notice is read again so the new wrong count and date show; the entry is emptied for
        // the next try.
        refreshLastUse();
        entry_->clear();
        entry_->setFocus();
        return;
    }
}

void StartWindow::changeCodeClicked()
{
    const ChangeResult result = code_.change(prompter_);
    if (result == ChangeResult::EndProgram) {
        hide();
        Q_EMIT endProgram();
        return;
    }
    // Every other result refreshes the notice and the hint, since the change may have altered the
    // stored code or the wrong count.
    refreshLastUse();
    entry_->setFocus();
}

} // namespace kolbrix::start
