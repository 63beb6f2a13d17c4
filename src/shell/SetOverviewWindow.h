#pragma once

#include <QMainWindow>

class QLabel;

namespace kolbrix
{

// The first window of ledgerdesk: which set is open and for which company.
class SetOverviewWindow : public QMainWindow
{
    Q_OBJECT
public:
    SetOverviewWindow(const QString& dataFolder, const QString& companyName,
                      QWidget* parent = nullptr);

    QString dataFolderText() const;
    QString companyText() const;

private:
    QLabel* folder_;
    QLabel* company_;
};

// "   Kolbrix - Moradel.   " + company + ".   " + data folder.
QString mainWindowCaption(const QString& companyName, const QString& dataFolder);

} // namespace kolbrix
