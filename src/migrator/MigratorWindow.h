#pragma once

#include "core/Language.h"
#include "store/Paths.h"

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace kolbrix
{
class Prompter;

// The updater's window: a line of text while the settings table of an older installation
// moves from Dbase into the program folder, then the main program is started.
class MigratorWindow : public QWidget
{
    Q_OBJECT
public:
    MigratorWindow(store::Paths paths, Prompter& prompter, Language lang,
                   std::function<void()> startMain, QWidget* parent = nullptr);

    // The two steps the timers run, for tests.
    void move();
    void finish();
    bool refused() const { return refused_; }

private:
    store::Paths paths_;
    Prompter& prompter_;
    Language lang_;
    std::function<void()> startMain_;
    QTimer* toMove_;
    QTimer* toClose_;
    bool refused_ = false;
};

} // namespace kolbrix
