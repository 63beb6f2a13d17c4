#pragma once

#include "core/Language.h"
#include "sets/Backup.h"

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

// "Hent sikkerhedskopi": the backups of the installation, newest first; the chosen one is
// worked in as the active set or copied back over it. Enter restores over the active set
// (after its question), Esc closes.
class BackupListDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Choice { None, WorkInBackup, CopyOver };
    // `chooseFolder` picks a folder not listed (caption, start); empty is "Fortryd".
    BackupListDialog(const QList<BackupEntry>& backups, const QString& activeFolder, Language lang,
                     const std::function<QString(const QString&, const QString&)>& chooseFolder,
                     QWidget* parent = nullptr);
    QTreeWidget* list() const { return list_; }
    QPushButton* restoreOver() const { return over_; }
    QPushButton* workIn() const { return work_; }
    // The chosen backup's folder (or archive).
    QString folder() const;
    Choice choice() const { return choice_; }
    // Puts a folder or archive picked by hand at the top of the list and selects it.
    void addChosen(const QString& path);

private:
    void addRow(const BackupEntry& e, int at);
    Language lang_;
    QTreeWidget* list_;
    QPushButton* over_;
    QPushButton* work_;
    Choice choice_ = Choice::None;
};

// The restore of a chosen backup folder or removable-medium archive, as every restore entry
// does it: the archive unpacked under the backup root, the backup checked, then worked in
// (the way back noted) or, after the question, copied over the active set. `replaceSet` as
// for installSets.
void restoreBackup(store::ActiveSet& set, Prompter& prompter, Language lang,
                   const std::function<void(const std::function<void()>&)>& replaceSet,
                   QString folder, BackupListDialog::Choice choice);

} // namespace kolbrix::sets
