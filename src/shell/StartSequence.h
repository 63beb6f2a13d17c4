#pragma once

#include "core/Language.h"
#include "shell/ScreenDef.h"
#include "store/Paths.h"

#include <QList>
#include <QRect>
#include <functional>
#include <optional>

namespace kolbrix
{
class Prompter;
}

namespace kolbrix::store
{
class ActiveSet;
}

namespace kolbrix::start
{

// The steps ledgerdesk takes before its windows: each decides on its own whether the start
// goes on, so that the refusals can be tried without showing anything.

// A window can be shown: a platform is named, or a desktop session gives a display.
bool displayAvailable();

// The monitor the program was last closed on (its area without panels), read from
// "ScreenDef.txt" of the folder the installation records; nothing when no window was placed
// yet or the stored place lies on no monitor attached now.
std::optional<QRect> lastMonitor(const store::Paths& paths,
                                 const QList<ScreenDef::Screen>& screens);

// What the splash shows while the set is opened.
struct StartProgress {
    std::function<void(int)> percent;
    std::function<void()> hide; // before a message that ends the start
};

enum class SetOpening {
    Opened,        // the windows come next
    RestartNeeded, // the set was repaired; the user starts the program again (exit 0)
    Refused,       // the error is said; the program ends (exit 1)
};

// The installation and the set: makes the installation on the first start, opens the
// recorded set (or the standard set in its place) with its shared lock, clears the busy
// flag and brings the set up to date. Says a network folder once per workstation, and what
// stops the start before it refuses.
SetOpening openActiveSet(store::ActiveSet& set, Prompter& prompter, Language lang,
                         const StartProgress& progress);

// The exit status for a start that ends before the windows.
int exitStatus(SetOpening opening);

} // namespace kolbrix::start
