#pragma once

#include "core/Language.h"
#include "store/Connection.h"

#include <functional>

namespace kolbrix
{
class Prompter;
}

namespace kolbrix::store
{

// The cooperative write flag A6 of farve: 1 while a workstation saves the register.
class BusyFlag
{
public:
    using Sleeper = std::function<void(int milliseconds)>;

    // The sleeper waits between the reads; tests pass one that does not wait.
    BusyFlag(Connection& conn, Sleeper sleeper = {});

    // Takes the flag (waiting up to six seconds for another workstation), runs the save
    // and frees the flag again, also when the save throws. When the flag stays taken,
    // says "Netværket er optaget. Prøv igen!" and returns false without saving.
    bool runLocked(const std::function<void()>& save, Prompter& prompter, Language lang);

    // Frees the flag; done at every program start, so a flag left by a program that
    // stopped during a save does not block the set.
    void clear();

    static constexpr int kWaits = 6;
    static constexpr int kWaitMs = 1000;

private:
    // Reads and, when free, sets the flag in one write transaction.
    bool tryTake();

    Connection& conn_;
    Sleeper sleeper_;
};

} // namespace kolbrix::store
