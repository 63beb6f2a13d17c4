/*
 * Tests NumberFormat, the three ways of writing amounts (DK, US and NO), and how one is chosen at
 * start from the regional settings. It also tests formatting and parsing Amount values in those
 * formats. numberFormatFromRegion decides from a thousands separator and a numeric country code,
 * and numberFormatFromLocale from a QLocale. formatAmount writes two rounded decimals, while
 * parseAmount and readNumberText read typed text, the latter checked against the shared table in
 * tests/support/NumberTexts.h.
 */
#include "core/NumberFormat.h"

#include "tests/support/NumberTexts.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace kolbrix
{
namespace
{

constexpr NumberFormat DK = NumberFormat::DK;
constexpr NumberFormat US = NumberFormat::US;
constexpr NumberFormat NO = NumberFormat::NO;

TEST(NumberFormat, CodesAndSeparators)
{
    const struct {
        NumberFormat fmt;
        const char* code;
        char16_t thousands;
        char16_t decimal;
    } cases[] = {{DK, "DK", u'.', u','}, {US, "US", u',', u'.'}, {NO, "NO", u' ', u','}};
    for (const auto& c : cases) {
        EXPECT_EQ(numberFormatCode(c.fmt), QString::fromLatin1(c.code));
        EXPECT_EQ(thousandsSeparator(c.fmt), QChar(c.thousands)) << c.code;
        EXPECT_EQ(decimalSeparator(c.fmt), QChar(c.decimal)) << c.code;
    }
}

TEST(NumberFormatAtStart, FromThousandsSeparatorAndCountry)
{
    // A country listed in blankGroupingCountries gives NO whatever the separator. Otherwise a
    // single comma gives US, and anything else gives DK, including a blank, a no-break space, an
    // apostrophe, an empty string or two characters.
    const struct {
        const char16_t* thousands;
        int country;
        NumberFormat expected;
    } cases[] = {
        {u".", 45, DK},     {u",", 45, US}, {u",", 1, US},   {u".", 47, NO}, {u",", 47, NO},
        {u" ", 47, NO},     {u".", 2, NO},  {u".", 608, NO}, {u" ", 45, DK}, {u"\u00A0", 0, DK},
        {u"\u202F", 0, DK}, {u"'", 41, DK}, {u"", 0, DK},    {u".,", 1, DK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberFormatFromRegion(QString::fromUtf16(c.thousands), c.country), c.expected)
            << "case " << (&c - cases);
}

// Country codes that select NO in numberFormatFromRegion, as the following tests check.
const int blankGroupingCountries[] = {47,  46,  358, 994, 7,   33, 359, 27,  372, 2,   352, 377,
                                      995, 250, 996, 371, 976, 48, 421, 420, 993, 380, 36,  608};

TEST(NumberFormatAtStart, EveryListedCountryGivesNorwegianFormat)
{
    for (int country : blankGroupingCountries) {
        EXPECT_EQ(numberFormatFromRegion(QStringLiteral("."), country), NO) << country;
        EXPECT_EQ(numberFormatFromRegion(QStringLiteral(","), country), NO) << country;
    }
}

TEST(NumberFormatAtStart, TerritoriesReachEveryListedCountryBut608)
{
    // regionCountryCode maps a QLocale territory to a number, or to 0 when there is none. The set
    // of non-zero results must equal this list without 608: 608 is listed, but no territory maps
    // to it.
    std::set<int> reached;
    // The loop also visits AnyTerritory, value 0, and runs up to LastTerritory inclusive.
    for (int t = 0; t <= int(QLocale::LastTerritory); ++t) {
        if (const int code = regionCountryCode(QLocale::Territory(t)))
            reached.insert(code);
    }
    std::set<int> expected(std::begin(blankGroupingCountries), std::end(blankGroupingCountries));
    expected.erase(608);
    EXPECT_EQ(reached, expected);
}

TEST(NumberFormatAtStart, FromLocale)
{
    // Norway groups with U+00A0 yet gives NO, Switzerland groups with an apostrophe and gives DK,
    // and UK English gives US through its comma; a failure prints the group separator's code
    // point.
    const struct {
        QLocale::Language language;
        QLocale::Territory territory;
        NumberFormat expected;
    } cases[] = {
        {QLocale::Danish, QLocale::Denmark, DK},
        {QLocale::German, QLocale::Germany, DK},
        {QLocale::English, QLocale::UnitedStates, US},
        {QLocale::English, QLocale::UnitedKingdom, US},
        {QLocale::NorwegianBokmal, QLocale::Norway, NO}, // groups with U+00A0
        {QLocale::Swedish, QLocale::Sweden, NO},
        {QLocale::French, QLocale::France, NO},
        {QLocale::French, QLocale::Canada, NO},
        {QLocale::English, QLocale::Canada, NO},
        {QLocale::Polish, QLocale::Poland, NO},
        {QLocale::German, QLocale::Switzerland, DK}, // groups with an apostrophe
        {QLocale::Spanish, QLocale::Spain, DK},
    };
    for (const auto& c : cases) {
        const QLocale locale(c.language, c.territory);
        EXPECT_EQ(numberFormatFromLocale(locale), c.expected)
            << locale.name().toStdString() << " groups with U+" << std::hex
            << int(locale.groupSeparator().front().unicode());
    }
}

TEST(NumberFormatAtStart, ALocaleWithoutRegionIsNoRegionalSetting)
{
    // Qt gives the C locale a US group separator; it must not turn "1250,00" into 125 000.
    EXPECT_EQ(QLocale::c().groupSeparator(), QStringLiteral(","));
    // C and POSIX both read as the C locale, which gives DK although its comma alone would select
    // US.
    EXPECT_EQ(numberFormatFromLocale(QLocale::c()), DK);
    EXPECT_EQ(numberFormatFromLocale(QLocale(QStringLiteral("C"))), DK);
    EXPECT_EQ(numberFormatFromLocale(QLocale(QStringLiteral("POSIX"))), DK);
}

TEST(NumberFormat, CodesReadBack)
{
    // A code read back from a file line ignores the trailing line end.
    for (NumberFormat fmt : {DK, US, NO})
        EXPECT_EQ(numberFormatFromCode(numberFormatCode(fmt) + QStringLiteral("\r\n")), fmt);
    // Lower-case, unknown or empty codes give no format.
    for (const char* other : {"", "us", "GB", "DKK"})
        EXPECT_FALSE(numberFormatFromCode(QString::fromLatin1(other))) << other;
}

TEST(AmountColumn, HoldsNineDigitsBeforeTheComma)
{
    // Nine whole digits fit with either sign: ±999,999,999.99 fits, and 1,000,000,000 does not.
    EXPECT_TRUE(fitsAmountColumn(Amount(999'999'999, 9900)));
    EXPECT_TRUE(fitsAmountColumn(-Amount(999'999'999, 9900)));
    EXPECT_FALSE(fitsAmountColumn(Amount(1'000'000'000, 0)));
    EXPECT_FALSE(fitsAmountColumn(-Amount(99'999'999'999, 0)));
}

TEST(FormatAmount, TwoDecimalsRoundedWithTheSeparatorsOfTheFormat)
{
    // Values are rounded to cents half away from zero before printing. 9999950, which is 999.995,
    // becomes 1.000,00 and gains a group. -49 rounds to zero and prints without a minus. The int64
    // minimum, -922337203685477.5808, prints as …477,58 without overflow.
    const struct {
        std::int64_t tenThousandths;
        NumberFormat fmt;
        bool thousands;
        const char* expected;
    } cases[] = {
        {0, DK, true, "0,00"},
        {0, DK, false, "0,00"},
        {0, US, true, "0.00"},
        {12345000, DK, true, "1.234,50"},
        {12345000, DK, false, "1234,50"},
        {-12345000, DK, true, "-1.234,50"},
        {-12345000, US, false, "-1234.50"},
        {50, DK, false, "0,01"},
        {-50, DK, false, "-0,01"},
        {49, DK, false, "0,00"},
        {-49, DK, true, "0,00"}, // no minus on a zero
        {9999950, DK, true, "1.000,00"},
        {9999900, DK, true, "999,99"},
        {1000000000, DK, true, "100.000,00"},
        {12345678910, US, true, "1,234,567.89"},
        {12345678910, NO, true, "1 234 567,89"},
        {12345678910, NO, false, "1234567,89"},
        {-12345678910, NO, true, "-1 234 567,89"},
        {1234567890123400, DK, true, "123.456.789.012,34"},
        {std::numeric_limits<std::int64_t>::min(), DK, true, "-922.337.203.685.477,58"},
        {std::numeric_limits<std::int64_t>::max(), US, false, "922337203685477.58"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatAmount(Amount::fromTenThousandths(c.tenThousandths), c.fmt, c.thousands),
                  QString::fromLatin1(c.expected))
            << "case " << (&c - cases);
}

TEST(ParseAmount, ReadsCleanTextsOnly)
{
    const auto none = std::optional<std::int64_t>();
    // Accepted: an optional leading minus, ASCII digits, and at most one decimal separator of the
    // format, with digits before or after it. Thousands separators, blanks and other scripts'
    // digits are refused. Extra decimals round half away from zero: 1,23455 gives 12345.5, which
    // becomes 12346. One ten-thousandth beyond the int64 range gives no value.
    const struct {
        const char16_t* text;
        NumberFormat fmt;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {u"1234,50", DK, 12345000},
        {u"1234.50", US, 12345000},
        {u"1234,50", NO, 12345000},
        {u"-0,5", DK, -5000},
        {u",5", DK, 5000},
        {u"5,", DK, 50000},
        {u"007", DK, 70000},
        {u"1,23455", DK, 12346},
        {u"-1,23455", DK, -12346},
        {u"1,23454999", DK, 12345},
        {u"922337203685477,5807", DK, std::numeric_limits<std::int64_t>::max()},
        {u"-922337203685477,5808", DK, std::numeric_limits<std::int64_t>::min()},
        {u"922337203685477,5808", DK, none},
        {u"99999999999999999999999", DK, none},
        {u"", DK, none},
        {u"-", DK, none},
        {u",", DK, none},
        {u"1-2", DK, none},
        {u"12-", DK, none},
        {u"--1", DK, none},
        {u"1,5,", DK, none},
        {u"1.5", DK, none},
        {u"1,5", US, none},
        {u"1 000,00", NO, none},
        {u" 12", DK, none},
        {u"\u0661\u0662", DK, none}, // Arabic-Indic digits
    };
    for (const auto& c : cases) {
        const std::optional<Amount> got = parseAmount(QString::fromUtf16(c.text), c.fmt);
        // ASSERT ends the test on a presence mismatch, so *c.expected is only read when the case
        // has a value.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << "case " << (&c - cases);
        if (got) {
            EXPECT_EQ(got->tenThousandths(), *c.expected) << "case " << (&c - cases);
        }
    }
}

TEST(ReadNumberText, OneReadingOfGoodAndBadTextsInEveryFormat)
{
    // Each table entry gives a text, a format and an optional value; with a value, the text must
    // read as given with that value, otherwise as bad.
    for (const testing::NumberTextCase& c : testing::kNumberTexts) {
        const QString text = QString::fromUtf16(c.text);
        const NumberText n = readNumberText(text, c.format);
        if (c.tenThousandths) {
            ASSERT_TRUE(n.given()) << qPrintable(text) << " " << qPrintable(numberFormatCode(c.format));
            EXPECT_EQ(n.value.tenThousandths(), *c.tenThousandths) << qPrintable(text);
        } else {
            EXPECT_TRUE(n.bad()) << qPrintable(text) << " " << qPrintable(numberFormatCode(c.format));
        }
    }
    // Blanks alone read as Empty, not as bad, and readNumberValue gives no value for a null
    // string.
    EXPECT_EQ(readNumberText(QStringLiteral("  "), NumberFormat::DK).state, NumberText::Empty);
    EXPECT_FALSE(readNumberValue(QString(), NumberFormat::DK));
}

} // namespace
} // namespace kolbrix
