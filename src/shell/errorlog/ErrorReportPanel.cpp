/*
 * Shows how one report upload goes, in a window-modal dialog. start() begins the upload and sets
 * the first text; the upload's finished and gaveUp signals then replace it with the outcome.
 * sending_ is true only between start() and the first outcome, so signals from uploads this panel
 * did not start leave the text alone. The Close button appears only once the text is final, and
 * closing the dialog in any way calls dismiss().
 */
#include "shell/errorlog/ErrorReportPanel.h"

#include "core/MessageCatalog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolbrix::errorlog
{

ErrorReportPanel::ErrorReportPanel(ReportUpload& upload, Language lang, QWidget* parent)
    : QDialog(parent), upload_(upload), lang_(lang), label_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Close, this))
{
    setWindowTitle(kolbrix::tr(msg::ErrorReportCaption, lang_));
    label_->setWordWrap(true);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // QDialog::finished also fires on reject, so every close reaches dismiss().
    connect(this, &QDialog::finished, this, [this] { upload_.dismiss(); });

    connect(&upload_, &ReportUpload::finished, this, [this] {
        if (!sending_)
            return;
        sending_ = false;
        say(kolbrix::tr(msg::ErrorReportThanks, lang_), true);
    });
    connect(&upload_, &ReportUpload::gaveUp, this, [this] {
        if (!sending_)
            return;
        sending_ = false;
        say(kolbrix::tr(msg::ErrorReportNotSent, lang_)
                .arg(QDir::toNativeSeparators(upload_.reportFolder())),
            true);
    });
}

ReportUpload::Begun ErrorReportPanel::start()
{
    // This is set before begin(), because begin() may emit finished (nothing to send) or gaveUp (a
    // refused address) before it returns. The handlers must then still accept the signal.
    sending_ = true;
    const ReportUpload::Begun begun = upload_.begin();
    switch (begun) {
    case ReportUpload::Begun::Nothing:
        // The thanks text may already be set, but the panel is never opened.
        sending_ = false;
        return begun;
    case ReportUpload::Begun::SavedOnly:
        sending_ = false;
        say(kolbrix::tr(msg::ErrorReportSavedIn, lang_)
                .arg(QDir::toNativeSeparators(upload_.reportFolder())),
            true);
        break;
    case ReportUpload::Begun::Sending:
        // The answer may already have come.
        if (upload_.state() == ReportState::Start)
            say(kolbrix::tr(msg::ErrorReportSending, lang_), false);
        break;
    }
    open();
    return begun;
}

void ErrorReportPanel::say(const QString& text, bool closable)
{
    label_->setText(text);
    // The button is disabled and hidden together; canClose() reads the enabled state.
    buttons_->setEnabled(closable);
    buttons_->setVisible(closable);
}

QString ErrorReportPanel::text() const
{
    return label_->text();
}

bool ErrorReportPanel::canClose() const
{
    return buttons_->isEnabled();
}

} // namespace kolbrix::errorlog
