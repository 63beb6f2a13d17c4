/*
 * Checks the date text helpers: formatDate writes a date in the fixed pattern of a Language
 * whatever the system locale, and readTypedDate accepts only a complete, real day-month-year date.
 */
#include "core/DateText.h"

#include <gtest/gtest.h>

namespace kolbrix
{
namespace
{

TEST(DateText, ShownInTheFormOfTheLanguageWhateverTheLocale)
{
    // DK and D both use dots and GB uses slashes; an invalid QDate gives an empty string.
    const QDate d(2026, 12, 5);
    EXPECT_EQ(formatDate(d, Language::DK), QStringLiteral("05.12.2026"));
    EXPECT_EQ(formatDate(d, Language::D), QStringLiteral("05.12.2026"));
    EXPECT_EQ(formatDate(d, Language::GB), QStringLiteral("05/12/2026"));
    EXPECT_EQ(formatDate(QDate(), Language::DK), QString());
}

TEST(DateText, ReadsWholeTypedDates)
{
    // A two-digit year gets a century (26 becomes 2026, 85 becomes 1985). Six or eight digits
    // without separators read as day, month and year. Mixed separators, a three-digit year, a
    // missing year and month names are refused. A refusal is an empty optional, compared here as
    // an invalid QDate through value_or.
    const struct {
        const char* typed;
        QDate expected; // invalid: refused
    } cases[] = {
        {"05.12.2026", QDate(2026, 12, 5)},
        {"05-12-2026", QDate(2026, 12, 5)},
        {"05/12/2026", QDate(2026, 12, 5)},
        {"5.1.26", QDate(2026, 1, 5)},
        {" 05.12.26 ", QDate(2026, 12, 5)},
        {"05.12.85", QDate(1985, 12, 5)},
        {"05122026", QDate(2026, 12, 5)},
        {"051226", QDate(2026, 12, 5)},
        {"29.02.2028", QDate(2028, 2, 29)},
        // Impossible or not a whole date.
        {"31.02.2026", QDate()},
        {"29.02.2026", QDate()},
        {"00.12.2026", QDate()},
        {"05.13.2026", QDate()},
        {"05.12-2026", QDate()},
        {"05.12.202", QDate()},
        {"05.12", QDate()},
        {"12 Dec 2026", QDate()},
        {"", QDate()},
    };
    for (const auto& c : cases) {
        const std::optional<QDate> d = readTypedDate(QString::fromLatin1(c.typed));
        EXPECT_EQ(d.value_or(QDate()), c.expected) << c.typed;
    }
}

} // namespace
} // namespace kolbrix
