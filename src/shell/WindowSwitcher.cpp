#include "shell/WindowSwitcher.h"

#include <QWidget>

namespace kolbrix
{

WindowSwitcher::WindowSwitcher(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {}

void WindowSwitcher::show(QWidget* window)
{
    // The first time where the main window is; later where the user left it (a hidden
    // window keeps its place, size and state).
    if (!window->property("kolbrixPlaced").toBool()) {
        window->setGeometry(main_->geometry());
        window->setProperty("kolbrixPlaced", true);
    }
    current_ = window;
    window->show();
    window->raise();
    window->activateWindow();
    main_->hide();
}

void WindowSwitcher::backToMain(QWidget* window)
{
    main_->show();
    main_->raise();
    main_->activateWindow();
    if (window)
        window->hide();
    current_ = nullptr;
    Q_EMIT backToMainShown();
}

} // namespace kolbrix
