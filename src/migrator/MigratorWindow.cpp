/*
 * Shows a one-line working message, runs the settings-table migration two seconds after
 * construction, and two seconds after a successful migration starts the main program and closes.
 * The constructor arms toMove_, whose timeout calls move(); move() either closes at once when the
 * migration is refused or arms toClose_, whose timeout calls finish().
 */
#include "migrator/MigratorWindow.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "sets/Periods.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace kolbrix
{

MigratorWindow::MigratorWindow(store::Paths paths, Prompter& prompter, Language lang,
                               std::function<void()> startMain, QWidget* parent)
    : QWidget(parent), paths_(std::move(paths)), prompter_(prompter), lang_(lang),
      startMain_(std::move(startMain))
{
    setObjectName(QStringLiteral("migratorForm"));
    setWindowTitle(QStringLiteral("Moradel Update ver 5.1 to 5.2"));
    auto* text = new QLabel(kolbrix::tr(msg::MigratorWorking, lang_), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    toMove_ = new QTimer(this);
    toClose_ = new QTimer(this);
    // Both timers are single-shot, so each step runs at most once per start; move() is the only
    // place toClose_ is started.
    for (QTimer* t : {toMove_, toClose_}) {
        t->setSingleShot(true);
        t->setInterval(2000);
    }
    connect(toMove_, &QTimer::timeout, this, &MigratorWindow::move);
    connect(toClose_, &QTimer::timeout, this, &MigratorWindow::finish);
    toMove_->start();
}

void MigratorWindow::move()
{
    // refused_ keeps the outcome after close(), so refused() can still be read once the window is
    // gone.
    refused_ = !sets::migrateSettingsTable(paths_, prompter_, lang_);
    if (refused_) {
        // The main program is running: it must not be started a second time.
        close();
        return;
    }
    toClose_->start();
}

void MigratorWindow::finish()
{
    if (startMain_)
        startMain_();
    close();
}

} // namespace kolbrix
