/*
 * Tests BusyFlag, a guard that holds a flag in column A6 of table Farve in the shared set while a
 * save runs. The fixture opens a second connection, `other`, which plays another workstation: it
 * sets and reads the flag without going through the guard. Flag values 0 and 2 count as free and 1
 * as busy. While the flag is busy, the guard waits through the injected sleeper, and after six
 * waits it gives up and shows a prompt. The flag is released even when the save throws.
 */
#include "store/BusyFlag.h"
#include "core/MessageCatalog.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestSets.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::store;
using namespace kolbrix::testing;

class BusyFlagTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // The members are built in declaration order, so the set exists before `other` opens it and
    // `conn` exists before `flag` binds to it.
    std::unique_ptr<Connection> conn = makeBareSet(dir.path());
    // Another workstation on the same set.
    std::unique_ptr<Connection> other = setdb::open(dir.path());
    std::vector<int> waits;
    // The sleeper only records each requested delay, so the tests run without sleeping and can
    // check how many waits there were and how long each was.
    BusyFlag flag{*conn, [this](int ms) { waits.push_back(ms); }};
    ScriptedPrompter prompter;

    void setFlag(double value)
    {
        // Clearing Farve first leaves exactly one row, so the scalar in flagValue reads the value
        // just set.
        Sql(*other, QStringLiteral("DELETE FROM Farve")).exec();
        Sql(*other, QStringLiteral("INSERT INTO Farve (A6) VALUES (:v)"))
            .bind(QStringLiteral(":v"), value)
            .exec();
    }
    double flagValue()
    {
        return Sql(*other, QStringLiteral("SELECT A6 FROM Farve")).scalar().toDouble();
    }
};

TEST_F(BusyFlagTest, FreeFlagIsTakenForTheSaveAndReleased)
{
    // Both free values must lead to the same result: 1 while the save runs and 0 afterwards, even
    // when the flag started at 2.
    for (double free : {0.0, 2.0}) {
        setFlag(free);
        waits.clear();
        double during = -1;
        // Reading through `other` proves the taken flag is already visible to another connection
        // while the action runs.
        EXPECT_TRUE(flag.runLocked([&] { during = flagValue(); }, prompter, Language::DK));
        EXPECT_EQ(during, 1.0);
        EXPECT_EQ(flagValue(), 0.0);
        EXPECT_TRUE(waits.empty());
    }
}

TEST_F(BusyFlagTest, FlagThatNeverClearsGivesUpAfterSixWaits)
{
    setFlag(1);
    prompter.expect(QString(), QStringLiteral("Netværket er optaget. Prøv igen!"));
    bool saved = false;
    EXPECT_FALSE(flag.runLocked([&] { saved = true; }, prompter, Language::DK));
    EXPECT_FALSE(saved);
    // Six waits of 1000 ms each, then the prompt; the action never runs.
    EXPECT_EQ(waits, std::vector<int>(6, 1000));
    EXPECT_EQ(flagValue(), 1.0); // the other workstation's flag is left alone
}

TEST_F(BusyFlagTest, FlagReleasedByTheOtherWorkstationWhileWaiting)
{
    setFlag(1);
    // The flag is cleared from the other workstation during the third wait, so the check that
    // follows finds it free and exactly three waits are recorded.
    BusyFlag waiting(*conn, [this](int ms) {
        waits.push_back(ms);
        if (waits.size() == 3)
            Sql(*other, QStringLiteral("UPDATE Farve SET A6 = 0")).exec();
    });
    bool saved = false;
    EXPECT_TRUE(waiting.runLocked([&] { saved = true; }, prompter, Language::DK));
    EXPECT_TRUE(saved);
    EXPECT_EQ(waits.size(), 3u);
}

TEST_F(BusyFlagTest, FailedSaveStillReleasesTheFlag)
{
    setFlag(0);
    // The exception reaches the caller, and the flag is still set back to 0.
    EXPECT_THROW(
        flag.runLocked([] { throw std::runtime_error("disk full"); }, prompter, Language::DK),
        std::runtime_error);
    EXPECT_EQ(flagValue(), 0.0);
}

TEST_F(BusyFlagTest, EnglishMessage)
{
    setFlag(1);
    prompter.expect(QString(), QStringLiteral("The network is busy. Try again!"));
    // With Language::GB the same busy prompt is shown in English.
    EXPECT_FALSE(flag.runLocked([] {}, prompter, Language::GB));
}
