#pragma once

#include "core/Session.h"
#include "sets/YearEnd.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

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

} // namespace kolbrix::sets
