/*
 * Builds the first main window: a caption made from the company name and data folder, and a
 * two-row form of labels the user can select text in. The two getters read those labels back, so
 * they return exactly what is shown on screen.
 */
#include "shell/SetOverviewWindow.h"

#include <QFormLayout>
#include <QLabel>

namespace kolbrix
{

QString mainWindowCaption(const QString& companyName, const QString& dataFolder)
{
    return QStringLiteral("   Kolbrix - Moradel.   ") + companyName + QStringLiteral(".   ") +
           dataFolder;
}

SetOverviewWindow::SetOverviewWindow(const QString& dataFolder, const QString& companyName,
                                     QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(mainWindowCaption(companyName, dataFolder));
    auto* central = new QWidget(this);
    auto* form = new QFormLayout(central);
    folder_ = new QLabel(dataFolder, central);
    // An empty company name shows a Danish placeholder instead, so companyText() then returns that
    // placeholder rather than an empty string.
    company_ = new QLabel(companyName.isEmpty() ? QString::fromUtf8("(ingen firmaprofil endnu)")
                                                : companyName,
                          central);
    for (QLabel* l : {folder_, company_})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QStringLiteral("Firma:"), company_);
    form->addRow(QStringLiteral("Regnskab:"), folder_);
    setCentralWidget(central);
    resize(720, 200);
}

QString SetOverviewWindow::dataFolderText() const
{
    return folder_->text();
}
QString SetOverviewWindow::companyText() const
{
    return company_->text();
}

} // namespace kolbrix
