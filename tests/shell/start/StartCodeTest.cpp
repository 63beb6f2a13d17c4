/*
 * Tests the start code check and the code change against a settings record on a temporary
 * installation. The fixture can close and reopen that record to imitate a new run. The clock is a
 * lambda reading the fixture's now member, so each step gets a known time. The enter helper
 * expects exactly the warning or end message that an outcome brings, with its icon. The
 * parameterized suites replay sequences of entries or input-box answers and check the wrong count,
 * the stored code and the last right and wrong dates.
 */
#include "shell/start/StartCode.h"
#include "store/Initialisation.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <optional>
#include <vector>

using namespace kolbrix;
using namespace kolbrix::start;
using kolbrix::testing::ScriptedPrompter;
using kolbrix::testing::TempInstall;
using Outcome = CheckResult::Outcome;

namespace
{

// The prompter compares captions and texts exactly, so these strings must match the program's
// messages character for character.
const QString kTitle = QStringLiteral("Kolbrix - Moradel");
const QString kWrong = QStringLiteral("Forkert kode. Indtastningen er registeret !");
const QString kEnd = QStringLiteral("Der er indtastet mindst 3 forkerte koder ! Programmet "
                                    "afsluttes. Kontakt Ternvik eller indtast den rigtige kode !");
const QString kChangeTitle = QStringLiteral("Skift kodeord");
const QString kOldPrompt = QStringLiteral("Indtast gammel kode");
const QString kNewPrompt = QStringLiteral("Indtast ny kode");
const QString kAgainPrompt = QStringLiteral("Indtast ny kode igen");
const QString kChangeWrong = QStringLiteral("Forkert kode. Indtastningen er registeret!");
const QString kMismatch = QStringLiteral("De nye koder var forskellige. Kodeskift annulleret!");
const QString kChanged = QString::fromUtf8("Koden er nu ændret til ny!");

// Only the minute varies, so each step of a sequence gets a later, distinct time.
QDateTime at(int minute)
{
    return QDateTime(QDate(2024, 3, 5), QTime(9, minute, 7));
}

// One installation whose settings record can be closed and opened again, as between runs.
class StartCodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(install.paths.makeFolders());
        reopen();
    }

    void reopen()
    {
        // The StartCode is dropped before the record it was built from, and both before the same
        // installation is opened again.
        code.reset();
        ini.reset();
        ini = store::Initialisation::open(install.paths);
        // The clock lambda reads now at each call, so a test changes the time just by assigning
        // now.
        code.emplace(*ini, lang, [this] { return now; });
    }

    QString field(const char* name) const
    {
        // An absent field gives an empty string, since an invalid value converts to empty text.
        return ini->value(QString::fromLatin1(name)).toString();
    }
    int count() const { return code->lastUse().wrongCount; }

    // A code kept in the clear, as an installation from before hashing has it.
    void storeClear(const QString& clear) { ini->setValue(QStringLiteral("Kode"), clear); }
    // The count is stored as a double, not as an integer.
    void setCount(int n) { ini->setValue(QStringLiteral("AntalForkerteKoder"), double(n)); }

    // Enters a code and checks the outcome together with the message that must come with it.
    void enter(const QString& entry, Outcome expected)
    {
        ScriptedPrompter p;
        if (expected == Outcome::Warned)
            p.expect(kTitle, kWrong, Answer::Cancel);
        if (expected == Outcome::EndProgram)
            p.expect(kTitle, kEnd);
        EXPECT_EQ(code->check(entry, p).outcome, expected) << entry.toStdString();
        p.verifyDone();
        if (expected == Outcome::Warned) {
            EXPECT_EQ(p.lastIcon, MessageIcon::Warning);
        }
        if (expected == Outcome::EndProgram) {
            EXPECT_EQ(p.lastIcon, MessageIcon::Error);
        }
    }

    TempInstall install;
    Language lang = Language::DK;
    QDateTime now = at(0);
    std::unique_ptr<store::Initialisation> ini;
    std::optional<StartCode> code;
};

// One entry, the outcome it must give and the wrong count afterwards.
struct Step {
    const char* entry;
    Outcome outcome;
    int countAfter;
};

struct EntryCase {
    const char* name;
    const char* code; // set through setCode, so it is hashed
    int countBefore;
    std::vector<Step> steps;
};

class EntrySequence : public StartCodeTest, public ::testing::WithParamInterface<EntryCase>
{
};

// Each step moves the clock one minute on. An accepted entry stamps the right-code date with that
// time and leaves the wrong-code date alone; any other outcome does the opposite.
TEST_P(EntrySequence, CountsWarnsEndsAndResets)
{
    const EntryCase& c = GetParam();
    code->setCode(QString::fromUtf8(c.code));
    setCount(c.countBefore);
    int minute = 0;
    for (const Step& s : c.steps) {
        SCOPED_TRACE(s.entry);
        now = at(++minute);
        const QString right = field("SidsteRigtigeKodeDato");
        const QString wrong = field("SidsteForkerteKodeDato");
        enter(QString::fromUtf8(s.entry), s.outcome);
        EXPECT_EQ(count(), s.countAfter);
        if (s.outcome == Outcome::Accepted) {
            EXPECT_EQ(field("SidsteRigtigeKodeDato"), codeDateText(now));
            EXPECT_EQ(field("SidsteForkerteKodeDato"), wrong);
        } else {
            EXPECT_EQ(field("SidsteForkerteKodeDato"), codeDateText(now));
            EXPECT_EQ(field("SidsteRigtigeKodeDato"), right);
        }
    }
}

// Case names become test names. With code "abc" from count 0, three wrong entries warn at counts 1
// to 3 and the fourth ends the program at 4. A right code still works at count 4 and resets it to
// 0. Entries must match exactly: a different case, a trailing space or a spelling without accents
// is wrong.
INSTANTIATE_TEST_SUITE_P(
    StartCode, EntrySequence,
    ::testing::Values(
        EntryCase{"EmptyCodeEmptyEntryStartsAtOnce", "", 0, {{"", Outcome::Accepted, 0}}},
        EntryCase{"EmptyCodeRefusesAnyOtherEntry", "", 0, {{" ", Outcome::Warned, 1}}},
        EntryCase{"RightCodeResetsTheCount", "hemlig", 2, {{"hemlig", Outcome::Accepted, 0}}},
        EntryCase{"ThreeWrongWarnTheFourthEnds",
                  "abc",
                  0,
                  {{"x", Outcome::Warned, 1},
                   {"ABC", Outcome::Warned, 2}, // case counts
                   {"", Outcome::Warned, 3},
                   {"abc ", Outcome::EndProgram, 4}}},
        EntryCase{"RightCodeAfterTheEndStillWorks", "abc", 4, {{"abc", Outcome::Accepted, 0}}},
        EntryCase{"WrongCountRestartsAfterARightCode",
                  "abc",
                  2,
                  {{"abc", Outcome::Accepted, 0}, {"x", Outcome::Warned, 1}}},
        EntryCase{"NonAsciiCode",
                  "blåbærgrød",
                  0,
                  {{"blabaergrod", Outcome::Warned, 1}, {"blåbærgrød", Outcome::Accepted, 0}}}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// The count lives in the record, so it survives each reopen: three warnings, then the end at 4,
// then 0 after the right code.
TEST_F(StartCodeTest, WrongCountPersistsAcrossRuns)
{
    code->setCode(QStringLiteral("abc"));
    for (int i = 0; i < 3; ++i) {
        enter(QStringLiteral("nej"), Outcome::Warned);
        reopen();
    }
    EXPECT_EQ(count(), 3);
    enter(QStringLiteral("nej"), Outcome::EndProgram);
    reopen();
    EXPECT_EQ(count(), 4);
    enter(QStringLiteral("abc"), Outcome::Accepted);
    reopen();
    EXPECT_EQ(count(), 0);
}

// setCode stores an argon2id string that libsodium verifies, with a fresh salt each time. An empty
// code is stored as an empty value that is not null, and the empty entry is then accepted.
TEST_F(StartCodeTest, StoredCodeIsASaltedHashThatVerifies)
{
    code->setCode(QStringLiteral("hemlig"));
    const QString first = field("Kode");
    EXPECT_NE(first, QStringLiteral("hemlig"));
    EXPECT_FALSE(first.contains(QStringLiteral("hemlig")));
    EXPECT_TRUE(first.startsWith(QStringLiteral("$argon2id$"))) << first.toStdString();
    const QByteArray hash = first.toLatin1();
    // The third argument is the password's length in bytes, 6 for both words.
    EXPECT_EQ(crypto_pwhash_str_verify(hash.constData(), "hemlig", 6), 0);
    EXPECT_NE(crypto_pwhash_str_verify(hash.constData(), "hemlif", 6), 0);

    // Salted: the same code hashes differently each time.
    code->setCode(QStringLiteral("hemlig"));
    EXPECT_NE(field("Kode"), first);
    enter(QStringLiteral("hemlig"), Outcome::Accepted);

    code->setCode(QString());
    EXPECT_EQ(field("Kode"), QString());
    EXPECT_FALSE(ini->value(QStringLiteral("Kode")).isNull());
    enter(QString(), Outcome::Accepted);
}

// A code still stored in the clear is compared as it is and left alone by a wrong entry. The first
// right entry replaces it with its hash, and later right entries keep that hash.
TEST_F(StartCodeTest, ClearCodeIsReplacedByItsHashOnTheFirstRightEntry)
{
    storeClear(QStringLiteral("gammel"));
    enter(QStringLiteral("Gammel"), Outcome::Warned);
    EXPECT_EQ(field("Kode"), QStringLiteral("gammel")) << "a wrong entry must not touch the code";

    enter(QStringLiteral("gammel"), Outcome::Accepted);
    const QString stored = field("Kode");
    EXPECT_TRUE(isHashedCode(stored)) << stored.toStdString();
    const QByteArray hash = stored.toLatin1();
    EXPECT_EQ(crypto_pwhash_str_verify(hash.constData(), "gammel", 6), 0);

    // The hash stays put from now on, and the code still opens the program.
    enter(QStringLiteral("gammel"), Outcome::Accepted);
    EXPECT_EQ(field("Kode"), stored);
    enter(QStringLiteral("Gammel"), Outcome::Warned);
}

// An empty entry with no code set is accepted, and Boolean2 decides netto: 0 gives false, while 1,
// null and empty text give true.
TEST_F(StartCodeTest, RightCodeGivesTheCalculationMethod)
{
    struct Row {
        QVariant boolean2;
        bool netto;
    };
    for (const Row& r :
         {Row{1, true}, Row{0, false}, Row{QVariant(), true}, Row{QStringLiteral(""), true}}) {
        ini->setValue(QStringLiteral("Boolean2"), r.boolean2);
        ScriptedPrompter p;
        const CheckResult res = code->check(QString(), p);
        EXPECT_EQ(res.outcome, Outcome::Accepted);
        EXPECT_EQ(res.netto, r.netto) << r.boolean2.toString().toStdString();
    }
}

// lastUse returns the stored dates and count; the wrong-code notice shows at count 2 and not at 0.
TEST_F(StartCodeTest, LastUseReadsTheRecord)
{
    ini->setValue(QStringLiteral("SidsteRigtigeKodeDato"), QStringLiteral("01-02-2024 10:00:00"));
    ini->setValue(QStringLiteral("SidsteForkerteKodeDato"), QStringLiteral("02-02-2024 11:00:00"));
    setCount(0);
    LastUse u = code->lastUse();
    EXPECT_EQ(u.lastRightDate, QStringLiteral("01-02-2024 10:00:00"));
    EXPECT_FALSE(u.showWrongNotice());
    setCount(2);
    u = code->lastUse();
    EXPECT_EQ(u.wrongCount, 2);
    EXPECT_EQ(u.lastWrongDate, QStringLiteral("02-02-2024 11:00:00"));
    EXPECT_TRUE(u.showWrongNotice());
}

TEST(CodeDate, IsTheShortLocalDateAndTheTime)
{
    // The date follows the locale's short form, Danish with a four-digit year and US English with
    // a two-digit one. In both the time is 24-hour with seconds.
    const QDateTime t(QDate(2024, 12, 4), QTime(13, 5, 9));
    const QString danish = codeDateText(t, QLocale(QLocale::Danish, QLocale::Denmark));
    EXPECT_EQ(danish, QStringLiteral("04.12.2024 13:05:09"));
    // The settings column was 20 wide in the old layout; the Danish form still fits.
    EXPECT_LE(danish.size(), 20);
    EXPECT_EQ(codeDateText(t, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("12/4/24 13:05:09"));
}

// "Skift kode": the answers given to the input boxes, in order, and what follows.
struct ChangeCase {
    const char* name;
    int countBefore;
    std::vector<std::optional<const char*>> answers; // nullopt: the box is cancelled
    std::optional<QString> message;                  // caption is the input boxes' title
    // result is what change returns; countAfter is the wrong count afterwards.
    ChangeResult result;
    int countAfter;
};

class ChangeCode : public StartCodeTest, public ::testing::WithParamInterface<ChangeCase>
{
};

// The code is set to "gammel" first, and each answer goes to its box in the order old, new, again.
// Any final message comes under the end caption for EndProgram and under the change caption
// otherwise.
TEST_P(ChangeCode, FollowsTheAnswers)
{
    const ChangeCase& c = GetParam();
    code->setCode(QStringLiteral("gammel"));
    setCount(c.countBefore);
    const QString hashBefore = field("Kode");
    now = at(30);

    ScriptedPrompter p;
    const QString prompts[] = {kOldPrompt, kNewPrompt, kAgainPrompt};
    // Only as many boxes are expected as there are answers, so a cancelled or empty answer ends
    // the dialogue with no further boxes.
    for (size_t i = 0; i < c.answers.size(); ++i) {
        const auto& a = c.answers[i];
        p.expectInput(kChangeTitle, prompts[i],
                      a ? std::optional<QString>(QString::fromUtf8(*a)) : std::nullopt);
    }
    if (c.message)
        p.expect(c.result == ChangeResult::EndProgram ? kTitle : kChangeTitle, *c.message);
    EXPECT_EQ(code->change(p), c.result);
    p.verifyDone();
    EXPECT_EQ(count(), c.countAfter);
    // Codes are typed into boxes that do not show them.
    EXPECT_EQ(p.secretInputs, int(c.answers.size()));

    // A change stamps the right-code date, and afterwards only the new code opens the program.
    if (c.result == ChangeResult::Changed) {
        EXPECT_NE(field("Kode"), hashBefore);
        EXPECT_EQ(field("SidsteRigtigeKodeDato"), codeDateText(now));
        EXPECT_FALSE(code->matches(QStringLiteral("gammel")));
        EXPECT_TRUE(code->matches(QStringLiteral("ny")));
        enter(QStringLiteral("gammel"), Outcome::Warned);
        enter(QStringLiteral("ny"), Outcome::Accepted);
    } else {
        EXPECT_EQ(field("Kode"), hashBefore);
        EXPECT_TRUE(code->matches(QStringLiteral("gammel")));
    }
}

// A cancelled or empty answer at any box cancels without a message and leaves the count alone. A
// wrong old code is counted even when the new codes differ, because it is checked first. At count
// 3 a wrong old code ends the program at 4, and a successful change resets the count to 0.
INSTANTIATE_TEST_SUITE_P(
    StartCode, ChangeCode,
    ::testing::Values(
        ChangeCase{"CancelOld", 1, {std::nullopt}, std::nullopt, ChangeResult::Cancelled, 1},
        ChangeCase{"EmptyOld", 1, {""}, std::nullopt, ChangeResult::Cancelled, 1},
        ChangeCase{
            "CancelNew", 1, {"gammel", std::nullopt}, std::nullopt, ChangeResult::Cancelled, 1},
        ChangeCase{"EmptyAgain", 1, {"gammel", "ny", ""}, std::nullopt, ChangeResult::Cancelled, 1},
        ChangeCase{"CancelAgain",
                   1,
                   {"gammel", "ny", std::nullopt},
                   std::nullopt,
                   ChangeResult::Cancelled,
                   1},
        ChangeCase{"WrongOldIsCounted",
                   1,
                   {"forkert", "ny", "ny"},
                   kChangeWrong,
                   ChangeResult::WrongOld,
                   2},
        ChangeCase{"WrongOldBeforeMismatch",
                   0,
                   {"forkert", "ny", "andet"},
                   kChangeWrong,
                   ChangeResult::WrongOld,
                   1},
        ChangeCase{
            "FourthWrongEnds", 3, {"forkert", "ny", "ny"}, kEnd, ChangeResult::EndProgram, 4},
        ChangeCase{
            "NewCodesDiffer", 2, {"gammel", "ny", "Ny"}, kMismatch, ChangeResult::Mismatch, 2},
        ChangeCase{"Changed", 2, {"gammel", "ny", "ny"}, kChanged, ChangeResult::Changed, 0}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// With no code set the old-code box is skipped, and only the new and again boxes are asked.
TEST_F(StartCodeTest, FirstCodeIsSetWithoutAnOldOne)
{
    ASSERT_TRUE(code->matches(QString())); // a new installation has no code
    ScriptedPrompter p;
    p.expectInput(kChangeTitle, kNewPrompt, QStringLiteral("første"));
    p.expectInput(kChangeTitle, kAgainPrompt, QStringLiteral("første"));
    p.expect(kChangeTitle, kChanged);
    EXPECT_EQ(code->change(p), ChangeResult::Changed);
    p.verifyDone();
    EXPECT_TRUE(code->matches(QStringLiteral("første")));
    EXPECT_FALSE(code->matches(QString()));
}

// The English input prompts start with a space. Three calls on one prompter check a mismatch, a
// wrong old code and a successful change in turn.
TEST_F(StartCodeTest, ChangeSpeaksEnglish)
{
    lang = Language::GB;
    reopen();
    code->setCode(QStringLiteral("old"));
    const QString title = QStringLiteral("Change your password");
    ScriptedPrompter p;
    p.expectInput(title, QStringLiteral(" Enter old password"), QStringLiteral("old"))
        .expectInput(title, QStringLiteral(" Enter new password"), QStringLiteral("a"))
        .expectInput(title, QStringLiteral(" Enter new password again"), QStringLiteral("b"))
        .expect(title,
                QStringLiteral("The new password was different. Password change was canceled!"))
        .expectInput(title, QStringLiteral(" Enter old password"), QStringLiteral("wrong"))
        .expectInput(title, QStringLiteral(" Enter new password"), QStringLiteral("a"))
        .expectInput(title, QStringLiteral(" Enter new password again"), QStringLiteral("a"))
        .expect(title, QStringLiteral("Incorrect password!"))
        .expectInput(title, QStringLiteral(" Enter old password"), QStringLiteral("old"))
        .expectInput(title, QStringLiteral(" Enter new password"), QStringLiteral("a"))
        .expectInput(title, QStringLiteral(" Enter new password again"), QStringLiteral("a"))
        .expect(title, QStringLiteral("Password changed!"));
    EXPECT_EQ(code->change(p), ChangeResult::Mismatch);
    EXPECT_EQ(code->change(p), ChangeResult::WrongOld);
    EXPECT_EQ(code->change(p), ChangeResult::Changed);
    p.verifyDone();
}

} // namespace
