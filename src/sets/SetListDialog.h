#pragma once

#include "core/Language.h"
#include "sets/Periods.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTreeWidget;

namespace kolbrix
{
class Prompter;
namespace store
{
class ActiveSet;
}
} // namespace kolbrix

namespace kolbrix::sets
{

// "Skift regnskab...": the sets of the installation by name, the active one marked. Enter
// switches to the chosen one, Esc closes.
class SetListDialog : public QDialog
{
    Q_OBJECT
public:
    SetListDialog(const QList<SetEntry>& sets, Prompter& prompter, Language lang,
                  const std::function<QString(const QString&, const QString&)>& chooseFolder,
                  const QString& startFolder, QWidget* parent = nullptr);
    QTreeWidget* list() const { return list_; }
    QPushButton* switchButton() const { return switch_; }
    // The folder chosen; empty until accepted.
    const QString& chosen() const { return chosen_; }

private:
    void choose();
    Prompter& prompter_;
    Language lang_;
    QTreeWidget* list_;
    QPushButton* switch_;
    QString chosen_;
};

} // namespace kolbrix::sets
