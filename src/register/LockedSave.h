#pragma once

#include "core/Language.h"
#include "register/Accounts.h"
#include "store/BusyFlag.h"

#include <functional>

namespace kolbrix
{
class Prompter;
}

namespace kolbrix::reg
{

// How a register row is saved, an account, the company profile or a phone-book contact
// alike. Nothing is saved while browsing. The checks, the question and the write run while
// this workstation holds the set's busy flag; when another one keeps it, the user is told
// and the save is Busy with nothing written. A saved row leaves its edit state; a refused
// or declined one stays in it with what was typed.
SaveOutcome saveUnderBusyFlag(EditState& state, store::BusyFlag& busy, Prompter& prompter,
                              Language lang, const std::function<SaveOutcome()>& checkAndWrite);

} // namespace kolbrix::reg
