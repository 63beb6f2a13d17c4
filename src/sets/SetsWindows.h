#pragma once

#include "core/Session.h"
#include "sets/YearEnd.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QComboBox;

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

// "Hent sikkerhedskopi": a backup folder, checked, then worked on as the active set or
// copied back over it.
class RestoreDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Choice { None, WorkInBackup, CopyOver };
    RestoreDialog(const QString& startFolder, Language lang, QWidget* parent = nullptr);
    QLineEdit* folder() const { return folder_; }
    Choice choice() const { return choice_; }

private:
    QLineEdit* folder_;
    Choice choice_ = Choice::None;
};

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
