#pragma once

#include "core/Session.h"
#include "sets/Backup.h"
#include "sets/Periods.h"
#include "sets/YearEnd.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QComboBox;
class QTreeWidget;

namespace kolbrix
{
class MainHost;
class Prompter;
namespace store
{
class ActiveSet;
}
} // namespace kolbrix

namespace kolbrix::sets
{

// "Nulstil": the year-end reset window.
class ResetWindow : public QDialog
{
    Q_OBJECT
public:
    // `deleteChart` opens it as "Slet kontoplan" does: partial reset ticked, chart not kept.
    ResetWindow(store::ActiveSet& set, const Session& session, Prompter& prompter,
                bool deleteChart = false, QWidget* parent = nullptr);

    QCheckBox* totally() const { return totally_; }
    QCheckBox* partly() const { return partly_; }
    QCheckBox* keepChart() const { return keepChart_; }
    QCheckBox* keepStock() const { return keepStock_; }
    QCheckBox* carry() const { return carry_; }
    QLineEdit* equity() const { return equity_; }
    QPushButton* proceed() const { return proceed_; }
    QProgressBar* gauge() const { return gauge_; }
    // Whether the set was reset; the main window closes then.
    bool resetDone() const { return done_; }

private:
    void run();
    void updateCarry();

    store::ActiveSet& set_;
    const Session& session_;
    Prompter& prompter_;
    QCheckBox* totally_;
    QCheckBox* partly_;
    QCheckBox* keepChart_;
    QCheckBox* keepStock_;
    QCheckBox* carry_;
    QLineEdit* equity_;
    QPushButton* proceed_;
    QProgressBar* gauge_;
    bool done_ = false;
};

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
                     std::function<QString(const QString&, const QString&)> chooseFolder,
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

// "Skift regnskab...": the sets of the installation by name, the active one marked. Enter
// switches to the chosen one, Esc closes.
class SetListDialog : public QDialog
{
    Q_OBJECT
public:
    SetListDialog(const QList<SetEntry>& sets, Prompter& prompter, Language lang,
                  std::function<QString(const QString&, const QString&)> chooseFolder,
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

// The restore of a chosen backup folder or removable-medium archive, as every restore entry
// does it: the archive unpacked under the backup root, the backup checked, then worked in
// (the way back noted) or, after the question, copied over the active set. `replaceSet` as
// for installSets.
void restoreBackup(store::ActiveSet& set, Prompter& prompter, Language lang,
                   const std::function<void(const std::function<void()>&)>& replaceSet,
                   QString folder, BackupListDialog::Choice choice);

// "Slet regnskab/periode": the sets and the periods by name; the picked one is deleted.
class DeleteDialog : public QDialog
{
    Q_OBJECT
public:
    DeleteDialog(store::ActiveSet& set, const Session& session, Prompter& prompter,
                 QWidget* parent = nullptr);
    QComboBox* names() const { return names_; }
    void deletePicked();

private:
    void fill();
    store::ActiveSet& set_;
    const Session& session_;
    Prompter& prompter_;
    QComboBox* names_;
};

// Gives the main window's set, backup and reset entries their work. `replaceSet` runs work
// that replaces or switches the active set while the main window's pages are taken down.
// `chooseFolder` picks a folder (caption, start); empty is "Fortryd".
void installSets(MainHost& host, store::ActiveSet& set, Session& session, Prompter& prompter,
                 std::function<void(const std::function<void()>&)> replaceSet,
                 std::function<QString(const QString&, const QString&)> chooseFolder);

// The warning about the copy away from the machine, when one is due; for the start.
void warnAboutOffsiteBackup(store::ActiveSet& set, const Session& session, Prompter& prompter);

} // namespace kolbrix::sets
