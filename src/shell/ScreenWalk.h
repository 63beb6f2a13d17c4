#pragma once

#include <QString>
#include <functional>
#include <vector>

// The walk of scripts/walk.sh: with KOLBRIX_SCREENSHOT_WALK naming a folder, a program opens
// its windows one after another, saves a picture of the screen for each into that folder and
// quits. Without the variable none of this runs.
namespace kolbrix::walk
{

// The folder named by KOLBRIX_SCREENSHOT_WALK; empty in ordinary use.
QString folder();

// Saves what the screen shows as <folder>/<name>.png, so that a window cut off by the edge
// of the screen shows as cut off.
bool photograph(const QString& name);

// For the small programs: photographs the screen once the window has settled, then quits.
void photographAndQuit(const QString& name);

struct Step {
    QString name;
    std::function<void()> open;  // may run a modal dialog; the walk closes it
    std::function<void()> close; // after the picture, for a window that is not modal
};

// Runs the steps in turn; `done` follows the last one.
void run(std::vector<Step> steps, std::function<void()> done);

} // namespace kolbrix::walk
