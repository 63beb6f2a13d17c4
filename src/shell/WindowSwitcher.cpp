#include "shell/WindowSwitcher.h"

#include <QWidget>

namespace kolbrix
{

WindowSwitcher::WindowSwitcher(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {}

void WindowSwitcher::show(QWidget* window)
{
    // Where the main window was, the other window appears.
    if (main_->isVisible() && !window->isVisible())
        window->setGeometry(main_->geometry());
    current_ = window;
    window->show();
    window->raise();
    window->activateWindow();
    main_->hide();
}

void WindowSwitcher::backToMain(QWidget* window)
{
    if (window && window->isVisible())
        main_->setGeometry(window->geometry());
    main_->show();
    main_->raise();
    main_->activateWindow();
    if (window)
        window->hide();
    current_ = nullptr;
}

} // namespace kolbrix
