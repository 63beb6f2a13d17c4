/*
 * Builds and runs the year-end reset dialog: a total or partial reset choice, options to keep the
 * chart and the inventory, carrying of opening balances into an equity account, a progress gauge,
 * and Proceed/Cancel. updateCarry keeps the dependent options consistent whenever the reset, chart
 * or carry boxes toggle. Proceed reads the boxes into ResetOptions and checks the equity account
 * when balances are carried. It then calls runReset with a callback that moves the gauge, and
 * accepts the dialog only on success, which resetDone then reports.
 */
#include "sets/ResetWindow.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "sets/Backup.h"
#include "sets/Periods.h"
#include "sets/Sets.h"
#include "sets/SetsCaptions.h"
#include "sets/SetsWindowKit.h"
#include "store/ActiveSet.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"
#include "widgets/MainHost.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kolbrix::sets
{

using namespace windows;

ResetWindow::ResetWindow(store::ActiveSet& set, const Session& session, Prompter& prompter,
                         bool deleteChart, QWidget* parent)
    : QDialog(parent), set_(set), session_(session), prompter_(prompter)
{
    const Language lang = session.language;
    setObjectName(QStringLiteral("NulstilForm"));
    setWindowTitle(pick(lang, "Nulstil", "Reset"));
    totally_ =
        new QCheckBox(pick(lang, "Nulstil &Alt (fjerner alle data; kunder, leverandører osv.)",
                           "Reset &totally (Delete all; Customer, suppliers etc.)"),
                      this);
    totally_->setObjectName(QStringLiteral("NulStilAltCheckBox1"));
    partly_ = new QCheckBox(pick(lang, "Nulstil &Delvis (behold kunder, leverandører, finans)",
                                 "Reset &Partly (keep customers, suppliers, accounts)"),
                            this);
    partly_->setObjectName(QStringLiteral("NulstilDelCheckBox1"));
    // A pair of exclusive options that may both be empty at first.
    auto* pair = new QButtonGroup(this);
    // In an exclusive QButtonGroup, once one box is ticked, clicking it again does not clear it,
    // so from then on exactly one of the two stays ticked.
    pair->setExclusive(true);
    pair->addButton(totally_);
    pair->addButton(partly_);
    keepChart_ = new QCheckBox(pick(lang, "Behold alle finanskonti/&kontoplan. (anbefales)",
                                    "Keep all accounts/&chart of accounts (recommended)"),
                               this);
    keepChart_->setObjectName(QStringLiteral("BeholdFinansCB"));
    keepChart_->setChecked(true);
    keepStock_ =
        new QCheckBox(pick(lang, "Behold altid &varelager.", "Keep data in &inventory."), this);
    keepStock_->setObjectName(QStringLiteral("BeholdvarelagerCheckBox1"));
    keepStock_->setChecked(true);
    carry_ = new QCheckBox(pick(lang, "&Overfør primosaldi", "Carry &opening balances"), this);
    carry_->setObjectName(QStringLiteral("OverfoerPrimoCB"));
    equity_ = new QLineEdit(this);
    equity_->setObjectName(QStringLiteral("EgenkapitalEdit"));
    // The account number proposed for the set is shown as text; run reads it back only when
    // balances are carried.
    equity_->setText(QString::number(proposedEquityAccount(set)));
    auto* equityLabel = new QLabel(pick(lang, "Årets resultat til &egenkapitalkonto:",
                                        "Result of the year to &equity account:"),
                                   this);
    equityLabel->setBuddy(equity_);
    auto* panel = new QLabel(pick(lang, "Vil du slette hele kontoplanen?\nSå klik på fortsæt.",
                                  "Do you want to delete the chart of accounts?\nThen click on "
                                  "continue."),
                             this);
    panel->setObjectName(QStringLiteral("PanelSletKontoplan"));
    // The question about deleting the chart shows only in the "Slet kontoplan" mode.
    panel->setVisible(deleteChart);
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("Gauge1"));
    // The progress callback in run passes runReset's values straight to setValue, so they are read
    // against this 0–100 range; QProgressBar ignores values outside it.
    gauge_->setRange(0, 100);
    gauge_->setValue(0);
    proceed_ = new QPushButton(pick(lang, "&Fortsæt", "&OK"), this);
    proceed_->setObjectName(QStringLiteral("OKBtn"));
    auto* cancel = new QPushButton(pick(lang, "Fo&rtryd", "&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    for (QWidget* w : {static_cast<QWidget*>(totally_), static_cast<QWidget*>(partly_),
                       static_cast<QWidget*>(keepChart_), static_cast<QWidget*>(keepStock_),
                       static_cast<QWidget*>(carry_)})
        layout->addWidget(w);
    auto* equityRow = new QHBoxLayout;
    equityRow->addWidget(equityLabel);
    equityRow->addWidget(equity_);
    layout->addLayout(equityRow);
    layout->addWidget(gauge_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(proceed_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // These presets run before the toggled signals are connected below, so they do not call
    // updateCarry; the explicit call after the connections brings the enabled states in line.
    if (deleteChart) {
        partly_->setChecked(true);
        keepChart_->setChecked(false);
        keepStock_->setChecked(true);
    }
    // keepStock_ is not connected because updateCarry never reads it.
    for (QCheckBox* b : {totally_, partly_, keepChart_, carry_})
        connect(b, &QCheckBox::toggled, this, &ResetWindow::updateCarry);
    updateCarry();
    connect(proceed_, &QPushButton::clicked, this, &ResetWindow::run);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ResetWindow::updateCarry()
{
    // Balances are carried only into a year that keeps its chart and register.
    const bool possible = partly_->isChecked() && keepChart_->isChecked();
    carry_->setEnabled(possible);
    equity_->setEnabled(possible && carry_->isChecked());
    // Under a partial reset the inventory box is greyed out, but run still passes its ticked state
    // into options.keepStock. Example: in "Slet kontoplan" mode (partial ticked, chart unticked),
    // carry, equity and inventory are all disabled, and inventory stays ticked.
    keepStock_->setEnabled(!partly_->isChecked());
}

void ResetWindow::run()
{
    ResetOptions options;
    options.keepChart = keepChart_->isChecked();
    options.keepStock = keepStock_->isChecked();
    // A disabled carry box can still be ticked, for example when the chart box is unticked after
    // carry was ticked, so being enabled is required as well.
    options.carryBalances = carry_->isEnabled() && carry_->isChecked();
    options.format = session_.numberFormat;
    options.lang = session_.language;
    if (options.carryBalances) {
        const QString typed = equity_->text().trimmed();
        bool ok = false;
        // The trimmed text must parse whole as an integer: "4000" gives 4000, while "40a0" or an
        // empty field fails and keeps the dialog open with focus on the field.
        options.equityAccount = typed.toLongLong(&ok);
        if (!ok) {
            // The message names what was typed; nothing typed has a message of its own.
            prompter_.warning(
                QString(),
                typed.isEmpty()
                    ? kolbrix::tr(caption::sets::EquityMissing, session_.language)
                    : kolbrix::tr(msg::CarryEquityNotStatus, session_.language).arg(typed));
            equity_->setFocus();
            return;
        }
    }
    // The wait cursor covers the whole reset. Processing only non-input events lets the gauge
    // repaint without letting a click on Proceed start a second run.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    done_ = runReset(set_, totally_->isChecked(), partly_->isChecked(), options, prompter_,
                     session_.language, QDate::currentDate(), [this](int p) {
                         gauge_->setValue(p);
                         QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                     });
    QApplication::restoreOverrideCursor();
    // On failure the dialog stays open with the same choices, and done_ stays false.
    if (done_)
        accept();
}

} // namespace kolbrix::sets
