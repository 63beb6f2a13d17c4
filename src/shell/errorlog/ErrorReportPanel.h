#pragma once

#include "core/Language.h"
#include "shell/errorlog/ErrorReport.h"

#include <QDialog>

class QLabel;
class QDialogButtonBox;

namespace kolbrix::errorlog
{

// The "Error Log" panel: starts the report and says how it goes.
class ErrorReportPanel : public QDialog
{
    Q_OBJECT
public:
    ErrorReportPanel(ReportUpload& upload, Language lang, QWidget* parent = nullptr);

    // Begins the report and shows the panel, window-modal; with nothing to report it
    // stays hidden.
    ReportUpload::Begun start();

    QString text() const;
    bool canClose() const;

private:
    void say(const QString& text, bool closable);

    ReportUpload& upload_;
    Language lang_;
    QLabel* label_;
    QDialogButtonBox* buttons_;
    bool sending_ = false;
};

} // namespace kolbrix::errorlog
