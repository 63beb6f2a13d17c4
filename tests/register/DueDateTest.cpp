#include "register/DueDate.h"

#include <gtest/gtest.h>

using namespace kolbrix::reg;

namespace
{
QDate d(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}
} // namespace

TEST(DueDate, TableOfCases)
{
    struct Case {
        const char* date;
        const char* terms;
        const char* days;
        const char* due; // nullptr: the due date stays as it was
        bool askForDays;
    };
    const Case cases[] = {
        // Current month + 30: the first of the next month plus 30 days.
        {"2026-01-31", "Lb. måned + 30 dage", "", "2026-03-03", false}, // last day, February 28
        {"2026-01-01", "Lb. måned + 30 dage", "", "2026-03-03", false}, // first day, same month
        {"2024-01-15", "Lb. måned + 30 dage", "", "2024-03-02", false}, // leap year February
        {"2025-12-31", "Lb. måned + 30 dage", "", "2026-01-31", false}, // over the year end
        {"2024-02-29", "Lb. måned + 30 dage", "", "2024-03-31", false}, // leap day itself
        // Net days from the document date.
        {"2026-02-28", "30 dage netto", "", "2026-03-30", false},
        {"2024-02-28", "30 dage netto", "", "2024-03-29", false},
        {"2026-12-15", "20 dage netto", "", "2027-01-04", false},
        {"2026-11-30", "60 dage netto", "", "2027-01-29", false},
        {"2026-01-31", "14 dage netto", "", "2026-02-14", false},
        {"2024-02-22", "8 dage netto", "", "2024-03-01", false},
        {"2026-02-22", "7 dage netto", "", "2026-03-01", false},
        // Fifteen working days, the document date counted when it is one.
        {"2026-03-02", "AB 92 - 15 arbejdsdage", "", "2026-03-20", false}, // Monday: +18
        {"2026-02-28", "AB 92 - 15 arbejdsdage", "", "2026-03-20", false}, // Saturday
        {"2026-03-01", "AB 92 - 15 arbejdsdage", "", "2026-03-20", false}, // Sunday
        {"2026-03-06", "AB 92 - 15 arbejdsdage", "", "2026-03-26", false}, // Friday
        {"2024-02-29", "AB 92 - 15 arbejdsdage", "", "2024-03-20", false}, // leap day
        {"2026-12-25", "AB 92 - 15 arbejdsdage", "", "2027-01-14", false}, // no holidays
        // Cash: the document date.
        {"2026-05-17", "Kontant", "", "2026-05-17", false},
        // Current month + the days field.
        {"2026-01-31", "Lb. måned + antal dage", "10", "2026-02-11", false},
        {"2024-02-10", "Lb. måned + antal dage", "0", "2024-03-01", false},
        {"2026-01-31", "Lb. måned + antal dage", "", nullptr, true},
        {"2026-01-31", "Lb. måned + antal dage", "1,5", nullptr, true},
        // Document date + the days field; a days field that is not a whole number gives the
        // document date after the message.
        {"2026-02-20", "0 + antal dage", "10", "2026-03-02", false},
        {"2024-02-20", "0 + antal dage", " 10 ", "2024-03-01", false},
        {"2026-02-20", "0 + antal dage", "", nullptr, true},
        {"2026-02-20", "0 + antal dage", "abc", "2026-02-20", true},
        {"2026-02-20", "0 + antal dage", "-3", "2026-02-20", true},
        // Anything that is not one of the terms leaves the due date alone.
        {"2026-02-20", "", "", nullptr, false},
        {"2026-02-20", "30 dage", "", nullptr, false},
    };
    for (const Case& c : cases) {
        const DueDateResult r =
            dueDate(d(c.date), QString::fromUtf8(c.terms), QString::fromUtf8(c.days));
        const std::optional<QDate> expected = c.due ? std::optional<QDate>(d(c.due)) : std::nullopt;
        EXPECT_EQ(r.due, expected)
            << c.date << " " << c.terms << " [" << c.days << "] gave "
            << (r.due ? r.due->toString(Qt::ISODate).toStdString() : std::string("nothing"));
        EXPECT_EQ(r.askForDays, c.askForDays) << c.date << " " << c.terms;
    }
}

TEST(DueDate, TermsListInItsOrderWithTheDaysTermsAt7And8)
{
    ASSERT_EQ(termsTexts().size(), kTermsCount);
    EXPECT_EQ(termsTexts().at(2), QStringLiteral("AB 92 - 15 arbejdsdage"));
    EXPECT_EQ(termsFromText(QStringLiteral("Lb. måned + antal dage")), Terms::MonthPlusDays);
    EXPECT_EQ(int(Terms::MonthPlusDays), 7);
    EXPECT_EQ(int(Terms::PlusDays), 8);
    for (int i = 0; i < kTermsCount; ++i)
        EXPECT_EQ(takesDays(Terms(i)), i == 7 || i == 8) << i;
    EXPECT_FALSE(termsFromText(QStringLiteral("kontant")));
}

TEST(DueDate, EnglishMirrorsOnlyForTheTermsThatHaveOne)
{
    EXPECT_EQ(termsMirror(QStringLiteral("30 dage netto")), QStringLiteral("30 days nett"));
    EXPECT_EQ(termsMirror(QStringLiteral("Kontant")), QStringLiteral("Cash"));
    EXPECT_EQ(termsMirror(QStringLiteral("7 dage netto")), QStringLiteral("7 days nett"));
    EXPECT_EQ(termsMirror(QStringLiteral("60 dage netto")), QString());
    EXPECT_EQ(termsMirror(QStringLiteral("noget andet")), QString());
}
