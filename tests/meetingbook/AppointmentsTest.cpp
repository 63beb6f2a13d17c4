/*
 * Tests the appointment book kept in a standard set's Acccal table: one appointment per day and
 * time, its remark, the day's start time, deleting everything, and what happens when another
 * workstation has changed a slot. saveText and saveRemark take the text the caller last saw beside
 * the new text. When the seen text differs from what is stored, they ask the prompter before
 * overwriting. The scripted prompter is told each expected question, with its answer, before the
 * call that asks it.
 */
#include "meetingbook/Appointments.h"
#include "store/SetDatabase.h"
#include "store/StandardSet.h"
#include "store/StoreError.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::meetingbook;
using namespace kolbrix::testing;

namespace
{

const QDate kDay(2026, 5, 4);
const QTime kNine(9, 0);

class AppointmentsTest : public ::testing::Test
{
protected:
    // Declared before book, so the install exists when openBook runs in book's initializer.
    TempInstall install;
    ScriptedPrompter prompter;
    std::unique_ptr<AppointmentBook> book = openBook();

    // Creates the standard set only when it is absent, so reopening after a restart keeps what was
    // saved.
    std::unique_ptr<AppointmentBook> openBook()
    {
        if (!QFileInfo::exists(install.paths.standardSet()))
            store::standardset::create(install.paths.standardSet());
        return AppointmentBook::open(install.paths);
    }
    // Returns the slot shown at time t. When there is none, it records a failure and returns a
    // static empty Slot so the caller can still read its fields.
    const Slot& at(const std::vector<Slot>& shown, const QTime& t)
    {
        for (const Slot& s : shown)
            if (s.time == t)
                return s;
        static const Slot none;
        ADD_FAILURE() << "no slot at " << t.toString().toStdString();
        return none;
    }
    // Counts every appointment row, including rows whose text was emptied.
    qint64 rows()
    {
        return store::Sql(book->connection(), QStringLiteral("SELECT count(*) FROM Acccal"))
            .scalar()
            .toLongLong();
    }
};

} // namespace

// Typing into an empty slot makes one appointment; typing again changes it; emptying it keeps
// the appointment with an empty text. Other days are untouched.
TEST_F(AppointmentsTest, ASlotHoldsOneAppointmentOfItsDay)
{
    // For an empty slot, an empty seen text matches what is stored, so no question is asked.
    EXPECT_EQ(book->saveText(kDay, kNine, {}, QStringLiteral("Tandlæge"), prompter, Language::DK),
              SaveOutcome::Saved);
    // Passing the saved text as the seen text lets the change through without a question.
    EXPECT_EQ(book->saveText(kDay, kNine, QStringLiteral("Tandlæge"), QStringLiteral("Frisør"),
                             prompter, Language::DK),
              SaveOutcome::Saved);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(at(book->day(kDay), kNine).text, QStringLiteral("Frisør"));
    EXPECT_TRUE(at(book->day(kDay.addDays(1)), kNine).text.isEmpty());
    // daysWithAppointments(2026, 5) lists the days of May 2026 that hold an appointment.
    EXPECT_EQ(book->daysWithAppointments(2026, 5), std::vector<QDate>{kDay});

    // Emptying the text keeps the row, yet the day drops out of daysWithAppointments, so only
    // non-empty text counts there.
    book->saveText(kDay, kNine, QStringLiteral("Frisør"), QString(), prompter, Language::DK);
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(book->daysWithAppointments(2026, 5).empty());
    prompter.verifyDone();
}

// A remark needs an appointment; the appointment and its remark outlive the program.
TEST_F(AppointmentsTest, AppointmentAndRemarkAreThereAfterARestart)
{
    // A remark on a slot with no appointment is not saved.
    EXPECT_EQ(
        book->saveRemark(kDay, kNine, {}, QStringLiteral("Husk papirer"), prompter, Language::DK),
        SaveOutcome::NoAppointment);
    book->saveText(kDay, kNine, {}, QStringLiteral("Revisor"), prompter, Language::DK);
    EXPECT_EQ(book->saveRemark(kDay, kNine, {}, QStringLiteral("Husk papirer\nog nøgle"), prompter,
                               Language::DK),
              SaveOutcome::Saved);
    // The start time is stored with the set and read back below after reopening.
    ASSERT_TRUE(book->setStartTime(QStringLiteral("10:30"), prompter, Language::DK));
    // Closing the book before opening it again stands for a program restart.
    book.reset();

    book = openBook();
    const std::vector<Slot> shown = book->day(kDay);
    const Slot& s = at(shown, kNine);
    EXPECT_EQ(s.text, QStringLiteral("Revisor"));
    EXPECT_EQ(s.remark, QStringLiteral("Husk papirer\nog nøgle"));
    EXPECT_EQ(book->startTime(), QTime(10, 30));
    prompter.verifyDone();
}

// Two workstations: the later save sees the text it never saw and asks before overwriting.
TEST_F(AppointmentsTest, TheLaterSaveAsksBeforeItOverwritesATextItDidNotSee)
{
    // A second book on the same install stands for another workstation; both use the same
    // prompter.
    auto other = AppointmentBook::open(install.paths);
    // Both show the empty slot; the other workstation saves first.
    other->saveText(kDay, kNine, {}, QStringLiteral("Møde med bank"), prompter, Language::DK);
    const QString question = QStringLiteral(
        "Aftalen kl. 09:00 er ændret på en anden arbejdsstation til:\n\"Møde med bank\"\nSkal den "
        "overskrives med din tekst?");
    // The later save passes an empty seen text while the slot now holds the other workstation's
    // text, so it asks; No keeps that text.
    prompter.expect(QString(), question, Answer::No);
    EXPECT_EQ(book->saveText(kDay, kNine, {}, QStringLiteral("Frokost"), prompter, Language::DK),
              SaveOutcome::Kept);
    EXPECT_EQ(at(book->day(kDay), kNine).text, QStringLiteral("Møde med bank"));
    // Yes overwrites within the same row, and the other book reads the new text.
    prompter.expect(QString(), question, Answer::Yes);
    EXPECT_EQ(book->saveText(kDay, kNine, {}, QStringLiteral("Frokost"), prompter, Language::DK),
              SaveOutcome::Saved);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(at(other->day(kDay), kNine).text, QStringLiteral("Frokost"));
    prompter.verifyDone();
}

TEST_F(AppointmentsTest, DeleteAllEmptiesEveryDayAndABadStartTimeChangesNothing)
{
    book->saveText(kDay, kNine, {}, QStringLiteral("A"), prompter, Language::DK);
    book->saveText(kDay.addMonths(2), QTime(14, 30), {}, QStringLiteral("B"), prompter,
                   Language::DK);
    // deleteAll returns the number of appointments removed, here spread over two months.
    EXPECT_EQ(book->deleteAll(), 2);
    EXPECT_EQ(rows(), 0);

    // Scripted without an answer; the text names the refused time.
    prompter.expect(QString(), QStringLiteral("\"25:00\" er ikke et gyldigt klokkeslæt"));
    EXPECT_FALSE(book->setStartTime(QStringLiteral("25:00"), prompter, Language::DK));
    // 08:00 is the start time of a new book, left unchanged by the refused value.
    EXPECT_EQ(book->startTime(), QTime(8, 0));
    prompter.verifyDone();
}

TEST_F(AppointmentsTest, ASetWithoutTheTablesIsRefused)
{
    // After Acccal is dropped from the set, the next open fails with StoreError rather than
    // recreating the table.
    store::Sql(book->connection(), QStringLiteral("DROP TABLE Acccal")).exec();
    book.reset();
    EXPECT_THROW(AppointmentBook::open(install.paths), store::StoreError);
}
