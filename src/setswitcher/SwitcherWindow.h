#pragma once

#include "core/Language.h"
#include "store/Paths.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace kolbrix
{
class Prompter;

// The set-switch tool's only window: the periods of the older layout, the one in use, and
// "Udfør" to put the chosen one into the standard folder. The main program is started again
// when the window is done.
class SwitcherWindow : public QWidget
{
    Q_OBJECT
public:
    SwitcherWindow(store::Paths paths, Prompter& prompter, Language lang,
                   std::function<void()> startMain, QWidget* parent = nullptr);

    QComboBox* periods() const { return periods_; }
    QLineEdit* current() const { return current_; }
    QPushButton* run() const { return run_; }
    QPushButton* cancel() const { return cancel_; }
    QLabel* status() const { return status_; }

    // Reads the periods (the window's timer does this a second after it opens).
    void load();

private:
    void perform();
    void finish();

    store::Paths paths_;
    Prompter& prompter_;
    Language lang_;
    std::function<void()> startMain_;
    QComboBox* periods_;
    QLineEdit* current_;
    QPushButton* run_;
    QPushButton* cancel_;
    QLabel* status_;
    QProgressBar* gauge_;
    QTimer* timer_;
};

} // namespace kolbrix
