/*
 * Drives saveUnderBusyFlag through a table of cases: the starting edit state, whether another
 * workstation holds the A6 busy flag in Farve, and what the save body returns. Each case then
 * checks the outcome, the edit state afterwards, whether the body ran, the flag while the body ran
 * and after it, and the number of waits recorded.
 */
#include "register/LockedSave.h"
#include "tests/register/RegisterFixture.h"

using namespace kolbrix;
using namespace kolbrix::reg;
using kolbrix::testing::RegisterFixture;

namespace
{

// checked is what the body returns; expected can differ from it, because the body may not run at
// all.
struct LockedSaveCase {
    const char* name;
    EditState before;
    bool heldElsewhere;  // another workstation keeps the busy flag
    SaveOutcome checked; // what the checks and the write say
    SaveOutcome expected;
    EditState after;
    bool bodyRuns;
};

// Browsing refuses without running the body, and a flag held elsewhere gives Busy; only Saved
// moves the state back to Browse, Refused and Declined keep Insert or Edit.
const LockedSaveCase kCases[] = {
    {"NothingWhileBrowsing", EditState::Browse, false, SaveOutcome::Saved, SaveOutcome::Refused,
     EditState::Browse, false},
    {"BusyWhenTheFlagStaysTaken", EditState::Edit, true, SaveOutcome::Saved, SaveOutcome::Busy,
     EditState::Edit, false},
    {"RefusedStaysInInsert", EditState::Insert, false, SaveOutcome::Refused, SaveOutcome::Refused,
     EditState::Insert, true},
    {"DeclinedStaysInEdit", EditState::Edit, false, SaveOutcome::Declined, SaveOutcome::Declined,
     EditState::Edit, true},
    {"SavedGoesBackToBrowsing", EditState::Insert, false, SaveOutcome::Saved, SaveOutcome::Saved,
     EditState::Browse, true},
};

class LockedSaveTest : public RegisterFixture, public ::testing::WithParamInterface<LockedSaveCase>
{
protected:
    // Reads the busy flag column as 0 or 1.
    int flag() { return scalar(QStringLiteral("SELECT A6 FROM Farve")).toInt(); }
};

TEST_P(LockedSaveTest, RunsTheChecksOnlyUnderTheBusyFlag)
{
    const LockedSaveCase& c = GetParam();
    if (c.heldElsewhere) {
        store::Sql(*conn, QStringLiteral("UPDATE Farve SET A6 = 1")).exec();
        prompter.expect(QString(), QStringLiteral("Netværket er optaget. Prøv igen!"));
    }
    // The wait callback only records each requested wait, so the test can count exactly kWaits of
    // them when the flag stays taken.
    store::BusyFlag busy(*conn, [this](int ms) { waits.push_back(ms); });
    EditState state = c.before;
    bool ran = false;
    int flagDuringSave = -1;
    const SaveOutcome out = saveUnderBusyFlag(state, busy, prompter, Language::DK, [&] {
        ran = true;
        flagDuringSave = flag();
        return c.checked;
    });
    prompter.verifyDone();
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(state, c.after);
    EXPECT_EQ(ran, c.bodyRuns);
    if (c.bodyRuns) {
        EXPECT_EQ(flagDuringSave, 1); // held by this save while it checks and writes
    }
    // Freed after a save of ours; another workstation's flag is left as it was.
    EXPECT_EQ(flag(), c.heldElsewhere ? 1 : 0);
    EXPECT_EQ(waits.size(), c.heldElsewhere ? size_t(store::BusyFlag::kWaits) : 0u);
}

// Each case is named after its name field, so a failure shows which row of the table failed.
INSTANTIATE_TEST_SUITE_P(Outcomes, LockedSaveTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LockedSaveCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
