/*
 * Shows the periods of the older layout and lets the user make one of them active. The constructor
 * builds the controls with both buttons disabled, then a one-second single-shot timer calls load.
 * load fills the list, shows the active period and explains in the status label why a switch may
 * not work, or hides the label. "Udfør" runs perform, which hands the chosen text to
 * sets::switchPeriod. Both a successful switch and "Fortryd" go through finish, which starts the
 * main program again before the window closes.
 */
#include "setswitcher/SwitcherWindow.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "sets/Periods.h"
#include "store/Initialisation.h"
#include "store/SetLock.h"
#include "store/StoreError.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kolbrix
{

SwitcherWindow::SwitcherWindow(store::Paths paths, Prompter& prompter, Language lang,
                               std::function<void()> startMain, QWidget* parent)
    : QWidget(parent), paths_(std::move(paths)), prompter_(prompter), lang_(lang),
      startMain_(std::move(startMain))
{
    setObjectName(QStringLiteral("SkiftRegnForm1"));
    setWindowTitle(QStringLiteral("Skift regnskab"));
    periods_ = new QComboBox(this);
    periods_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    current_ = new QLineEdit(this);
    current_->setObjectName(QStringLiteral("Edit1"));
    current_->setReadOnly(true);
    run_ = new QPushButton(QStringLiteral("&Udfør"), this);
    run_->setObjectName(QStringLiteral("OKsb"));
    cancel_ = new QPushButton(QStringLiteral("&Fortryd"), this);
    cancel_->setObjectName(QStringLiteral("Fortrydsb"));
    status_ = new QLabel(QStringLiteral("Et øjebik... henter oplysninger..."), this);
    status_->setObjectName(QStringLiteral("Label4"));
    status_->setWordWrap(true);
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("Gauge1"));
    gauge_->setRange(0, 100);
    gauge_->setValue(0);

    auto* form = new QFormLayout;
    auto* chooseLabel = new QLabel(QStringLiteral("&Vælg regnskab:"), this);
    chooseLabel->setBuddy(periods_);
    form->addRow(chooseLabel, periods_);
    auto* currentLabel = new QLabel(QStringLiteral("&Aktivt regnskab:"), this);
    currentLabel->setBuddy(current_);
    form->addRow(currentLabel, current_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(run_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(status_);
    layout->addWidget(gauge_);
    layout->addLayout(buttons);
    // The status texts are long and wrapped: wide enough to read, and the window is fitted
    // to them once they are set.
    status_->setMinimumWidth(420);
    setTabOrder(periods_, run_);
    setTabOrder(run_, cancel_);

    // Nothing can be run or cancelled before the periods are read; load enables both buttons.
    run_->setEnabled(false);
    cancel_->setEnabled(false);
    connect(run_, &QPushButton::clicked, this, &SwitcherWindow::perform);
    // Cancelling also goes through finish, so the main program is started again whether or not a
    // switch took place.
    connect(cancel_, &QPushButton::clicked, this, &SwitcherWindow::finish);
    // Once is enough: the list does not change while the window is open.
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &SwitcherWindow::load);
    // The timer fires from the event loop, so the window first appears with its waiting text and
    // the list is read afterwards.
    timer_->start();
}

void SwitcherWindow::load()
{
    // Stopping a pending timer keeps load from running a second time when it has already been
    // called directly.
    timer_->stop();
    // The buttons are enabled before reading, so "Fortryd" still works when reading fails and the
    // main program can be got back.
    run_->setEnabled(true);
    cancel_->setEnabled(true);
    try {
        auto init = store::Initialisation::open(paths_);
        periods_->clear();
        // The empty first entry means nothing is chosen at first, and that empty text is what
        // perform passes on if the user does not pick a period.
        periods_->addItem(QString());
        periods_->addItems(sets::listPeriods(*init));
        current_->setText(sets::currentPeriod(paths_, *init));
        // No active period is read as a folder that is not of the older layout; the message names
        // the folder taken from the data-folder line.
        if (current_->text().isEmpty())
            status_->setText(kolbrix::tr(msg::SwitcherNotOlderLayout, lang_)
                                 .arg(store::folderOfLine(init->dataFolderLine())));
        else if (store::SetLock::heldByOthers(paths_.standardSet()))
            status_->setText(kolbrix::tr(msg::SetOpenElsewhere, lang_).arg(paths_.standardSet()));
        else
            status_->hide();
    } catch (const store::StoreError& e) {
        // The label keeps the error text in the window's language, and the list stays as it was
        // before the failing call.
        status_->setText(e.text(lang_));
    }
    adjustSize();
    periods_->setFocus();
}

void SwitcherWindow::perform()
{
    // The wait cursor is restored on both outcomes, and in the error case before the message box
    // is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool done = false;
    try {
        done = sets::switchPeriod(paths_, periods_->currentText(), prompter_, lang_);
    } catch (const store::StoreError& e) {
        QApplication::restoreOverrideCursor();
        prompter_.error(QString(), e.text(lang_));
        return;
    }
    QApplication::restoreOverrideCursor();
    // When switchPeriod declines, the window stays open for another choice and the main program is
    // not started.
    if (!done)
        return;
    gauge_->setValue(100);
    finish();
}

void SwitcherWindow::finish()
{
    // With no start callback the window only closes.
    if (startMain_)
        startMain_();
    close();
}

} // namespace kolbrix
