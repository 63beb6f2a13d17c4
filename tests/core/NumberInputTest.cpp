/*
 * Checks how the amount fields read typed numbers. normalizeTypedNumber turns a field's text into
 * a clean text, a value in ten-thousandths or a warning, according to the number format.
 * looksLikeDecimalComma flags a US text whose last comma looks like a decimal comma.
 * AmountKeyCheck is given the field's text after each key release and remembers the last text that
 * passed. The key-check tests feed one AmountKeyCheck a sequence of texts, so the replacement a
 * step expects depends on what the earlier steps let pass. Warnings are compared as their Danish
 * texts.
 */
#include "core/NumberInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace kolbrix
{
namespace
{

constexpr NumberFormat DK = NumberFormat::DK;
constexpr NumberFormat US = NumberFormat::US;
constexpr NumberFormat NO = NumberFormat::NO;

// Gives the Danish text of a warning, or an empty QString when there is none, so a missing warning
// and a present one compare as plain strings in EXPECT_EQ.
QString warningText(const std::optional<MessageText>& warning)
{
    return warning ? tr(*warning, Language::DK) : QString();
}

TEST(NormalizeTypedNumber, ReadsTypedTextsByTheNumberFormat)
{
    // The empty optional marks the rows where no value may be read at all.
    const auto none = std::optional<std::int64_t>();
    const struct {
        NumberFormat fmt;
        const char16_t* typed;
        const char16_t* clean; // the field's new text
        std::optional<std::int64_t> value;
        const char16_t* warning; // the field then keeps its text
    } cases[] = {
        // Numbers by the one reader; the thousands separators leave the field's text.
        {DK, u"1.234,50", u"1234,50", 12345000, nullptr},
        {DK, u"-12,5", u"-12,5", -125000, nullptr},
        {DK, u"12,50\t99", u"12,50", 125000, nullptr},
        {DK, u"", u"", none, nullptr},
        {US, u"1,234.50", u"1234.50", 12345000, nullptr},
        {US, u"-0.5", u"-0.5", -5000, nullptr},
        {NO, u"1 234,50", u"1234,50", 12345000, nullptr},
        {NO, u"-1 000", u"-1000", -10000000, nullptr},
        // On the way to a number: nothing is read yet, and nothing is said.
        {DK, u"-", u"-", none, nullptr},
        {DK, u"1.", u"1.", none, nullptr},
        {DK, u"1.5", u"1.5", none, nullptr},
        {US, u"1,2", u"1,2", none, nullptr},
        // Never a number: said at once, whatever the user meant.
        {DK, u"kr 1.234,50", nullptr, none, u"Teksten kan ikke læses som et tal."},
        {DK, u"1.234,50 kr", nullptr, none, u"Teksten kan ikke læses som et tal."},
        {DK, u"1 000", nullptr, none, u"Teksten kan ikke læses som et tal."},
        {DK, u"2x5", nullptr, none, u"Teksten kan ikke læses som et tal."},
        {DK, u"1e3", nullptr, none, u"Teksten kan ikke læses som et tal."},
        {DK, u"12-", nullptr, none, u"Teksten kan ikke læses som et tal."},
        {DK, u"1,234.50", nullptr, none, u"Teksten kan ikke læses som et tal."},
        {US, u"$1,234.50", nullptr, none, u"Teksten kan ikke læses som et tal."},
        {NO, u"kr 1.234,50", nullptr, none, u"Teksten kan ikke læses som et tal."},
        {DK, u"1,2,3", nullptr, none, u"For mange kommaer! "},
        {US, u"1.2.3", nullptr, none, u"To many \".\""},
        {NO, u"1,2,3", nullptr, none, u"To many \",\""},
    };
    // Each row is checked on its own. Only the warning's first sentence has to match, and for a
    // warning row neither the clean text nor the value is checked.
    for (const auto& c : cases) {
        const NumberReadResult r = normalizeTypedNumber(QString::fromUtf16(c.typed), c.fmt);
        // One loop covers every row, so the format code and the typed text label each failure.
        const auto where = ::testing::Message() << numberFormatCode(c.fmt).toStdString() << " "
                                                << QString::fromUtf16(c.typed).toStdString();
        // A warning is named by its first sentence.
        EXPECT_EQ(warningText(r.warning).section(u'.', 0, 0),
                  c.warning ? QString::fromUtf16(c.warning).section(u'.', 0, 0) : QString())
            << where;
        // A result may carry a value or a warning, never both.
        EXPECT_FALSE(r.value && r.warning) << where;
        if (c.warning)
            continue;
        EXPECT_EQ(r.clean, QString::fromUtf16(c.clean)) << where;
        // ASSERT ends this row's checks when converts() disagrees, so tenThousandths is only read
        // where a value is expected. For example, DK "1.234,50" must give 12345000, that is
        // 1234.50 times 10000.
        ASSERT_EQ(r.converts(), c.value.has_value()) << where;
        if (r.value) {
            // The scale is four decimal places: US "-0.5" gives -5000, and NO "-1 000" gives
            // -10000000.
            EXPECT_EQ(r.value->tenThousandths(), *c.value) << where;
        }
    }
}

// One key release in a run: the field's text and what the check must answer. The buttons and the
// replacement are only compared when a warning is expected.
struct KeyRelease {
    const char16_t* fieldText;
    const char16_t* warning; // nullptr: the check passes
    Buttons buttons;
    const char16_t* replacement; // the field's text after the warning
};

// The steps share one AmountKeyCheck in their given order, so the text it remembers as passed
// carries over from one step to the next.
void runKeyReleases(const std::vector<KeyRelease>& steps)
{
    AmountKeyCheck check;
    for (const KeyRelease& step : steps) {
        const QString text = QString::fromUtf16(step.fieldText);
        const AmountKeyCheckResult r = check.check(text);
        EXPECT_EQ(warningText(r.warning),
                  step.warning ? QString::fromUtf16(step.warning) : QString())
            << text.toStdString();
        if (!step.warning) {
            // A step that passes must not propose any replacement text.
            EXPECT_FALSE(r.replacement) << text.toStdString();
            continue;
        }
        EXPECT_EQ(r.buttons, step.buttons) << text.toStdString();
        // ASSERT before the replacement is dereferenced, so a missing replacement ends the run
        // instead of reading an empty optional.
        ASSERT_TRUE(r.replacement) << text.toStdString();
        EXPECT_EQ(*r.replacement, QString::fromUtf16(step.replacement)) << text.toStdString();
    }
}

// A US text is suspect only when its last comma stands before exactly two digits, with trailing
// whitespace allowed. "12,50 " counts; "1250,0", "1250,001" and "12,5x" do not, and the same text
// in DK or NO is never suspect.
TEST(DecimalCommaInUsFormat, LastCommaBeforeExactlyTwoDigits)
{
    const struct {
        const char* typed;
        NumberFormat fmt;
        bool suspect;
    } cases[] = {
        {"1250,00", US, true},   {"1,250,00", US, true},  {"12,50 ", US, true},
        {"1,250", US, false},    {"1,234.50", US, false}, {"1250,0", US, false},
        {"1250,001", US, false}, {"1250", US, false},     {"1250,00", DK, false},
        {"1250,00", NO, false},  {"12,5x", US, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(looksLikeDecimalComma(QString::fromLatin1(c.typed), c.fmt), c.suspect)
            << c.typed << " " << numberFormatCode(c.fmt).toStdString();
}

// The two warnings the key check gives, as Danish texts compared whole, including the spacing
// before and after the "!".
constexpr const char16_t* commas = u"For mange kommaer! ";
constexpr const char16_t* minus = u"Minus tegn er ikke gyldigt !";

// Each passing text is remembered. "12,5," and then "12,5,1" both fall back to "12,5", the last
// text that passed, with OK as the button.
TEST(AmountKeyCheck, SecondCommaPutsBackTheLastTextThatPassed)
{
    runKeyReleases({{u"1", nullptr, Buttons::Ok, nullptr},
                    {u"12,", nullptr, Buttons::Ok, nullptr},
                    {u"12,5", nullptr, Buttons::Ok, nullptr},
                    {u"12,5,", commas, Buttons::Ok, u"12,5"},
                    {u"12,5,1", commas, Buttons::Ok, u"12,5"}});
}

// With no passed text yet, a second comma leaves nothing to put back, so the field is emptied.
TEST(AmountKeyCheck, SecondCommaBeforeAnyPassedCheckEmptiesTheField)
{
    runKeyReleases({{u"1,,", commas, Buttons::Ok, u""}});
}

// Only an unbroken run of digits and commas is counted. An "x", a point or a tab between two
// commas starts a new run, so the first three texts pass, and the failing fourth step puts back
// "1,2\t,3".
TEST(AmountKeyCheck, OtherCharactersStartANewRun)
{
    runKeyReleases({{u"1,2x3,4", nullptr, Buttons::Ok, nullptr},
                    {u"1,5.5,5", nullptr, Buttons::Ok, nullptr},
                    {u"1,2\t,3", nullptr, Buttons::Ok, nullptr}, // the tab ends the check
                    {u"1.5,5,", commas, Buttons::Ok, u"1,2\t,3"}});
}

// A minus gives the Cancel button and keeps only the digits of the run it ends, with its comma as
// a full stop. "12,5-" gives "12.5" and "kr 5-" gives "5". "-5" gives an empty text because no
// digit stands before the minus. The minus wins over the commas in "1-,,".
TEST(AmountKeyCheck, MinusLeavesTheDigitsOfItsRunWithTheCommaAsFullStop)
{
    runKeyReleases({{u"-5", minus, Buttons::Cancel, u""},
                    {u"12,5-", minus, Buttons::Cancel, u"12.5"},
                    {u"kr 5-", minus, Buttons::Cancel, u"5"},
                    {u"1-,,", minus, Buttons::Cancel, u"1"}});
}

// After "8" passes, "8-" is refused. The comma failure on "8,1,2" still puts back "8", which shows
// the minus step left the remembered text as it was.
TEST(AmountKeyCheck, MinusWarningDoesNotCountAsAPassedCheck)
{
    runKeyReleases({{u"8", nullptr, Buttons::Ok, nullptr},
                    {u"8-", minus, Buttons::Cancel, u"8"},
                    {u"8,1,2", commas, Buttons::Ok, u"8"}});
}

// lastPassed starts empty, takes a passing text as typed (letters included), and keeps it through
// a failing check.
TEST(AmountKeyCheck, RemembersThePassedText)
{
    AmountKeyCheck check;
    EXPECT_TRUE(check.lastPassed().isEmpty());
    check.check(QStringLiteral("kr 7,25"));
    EXPECT_EQ(check.lastPassed(), QStringLiteral("kr 7,25"));
    check.check(QStringLiteral("7,2,5"));
    EXPECT_EQ(check.lastPassed(), QStringLiteral("kr 7,25"));
}

} // namespace
} // namespace kolbrix
