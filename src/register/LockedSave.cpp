/*
 * Runs a register save's checks and write under the busy flag, then sets the row's next edit state
 * from the result.
 */
#include "register/LockedSave.h"

namespace kolbrix::reg
{

SaveOutcome saveUnderBusyFlag(EditState& state, store::BusyFlag& busy, Prompter& prompter,
                              Language lang, const std::function<SaveOutcome()>& checkAndWrite)
{
    if (state == EditState::Browse)
        return SaveOutcome::Refused;
    SaveOutcome outcome = SaveOutcome::Refused;
    // runLocked returning false means Busy; outcome stays Refused unless the callback ran.
    if (!busy.runLocked([&] { outcome = checkAndWrite(); }, prompter, lang))
        return SaveOutcome::Busy;
    if (outcome == SaveOutcome::Saved)
        state = EditState::Browse;
    return outcome;
}

} // namespace kolbrix::reg
