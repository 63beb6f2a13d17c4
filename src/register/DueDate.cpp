/*
 * Maps payment terms between their Danish list texts and the Terms enum, and computes a document's
 * due date from its date, terms text and days field. The enum value is the index into termsTexts,
 * so the list order and the enum order must match. dueDate relies on termsFromText, readDays and
 * the working-day count below.
 */
#include "register/DueDate.h"

namespace kolbrix::reg
{

const QStringList& termsTexts()
{
    static const QStringList texts = {
        QStringLiteral("Lb. måned + 30 dage"),
        QStringLiteral("30 dage netto"),
        QStringLiteral("AB 92 - 15 arbejdsdage"),
        QStringLiteral("14 dage netto"),
        QStringLiteral("8 dage netto"),
        QStringLiteral("7 dage netto"),
        QStringLiteral("Kontant"),
        QStringLiteral("Lb. måned + antal dage"),
        QStringLiteral("0 + antal dage"),
        QStringLiteral("20 dage netto"),
        QStringLiteral("60 dage netto"),
    };
    return texts;
}

QString termsText(Terms terms)
{
    // at() uses int(terms) as the index, which relies on the enum values running from 0 to 10 in
    // list order.
    return termsTexts().at(int(terms));
}

std::optional<Terms> termsFromText(const QString& text)
{
    const int i = termsTexts().indexOf(text);
    if (i < 0)
        return std::nullopt;
    return Terms(i);
}

bool takesDays(Terms terms)
{
    return terms == Terms::MonthPlusDays || terms == Terms::PlusDays;
}

QString termsMirror(const QString& danishText)
{
    const std::optional<Terms> t = termsFromText(danishText);
    if (!t)
        return {};
    switch (*t) {
    case Terms::Net30:
        return QStringLiteral("30 days nett");
    case Terms::Net14:
        return QStringLiteral("14 days nett");
    case Terms::Net8:
        return QStringLiteral("8 days nett");
    case Terms::Net7:
        return QStringLiteral("7 days nett");
    case Terms::Cash:
        return QStringLiteral("Cash");
    default:
        return {};
    }
}

std::optional<int> readDays(const QString& text)
{
    const QString t = text.trimmed();
    // More than five characters is refused, so the number stays at most 99999. A sign or an inner
    // space fails in the loop below.
    if (t.isEmpty() || t.size() > 5)
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return t.toInt();
}

QDate fifteenthWorkingDay(QDate from)
{
    int counted = 0;
    QDate d = from;
    // The loop counts Monday to Friday, including the start day when it is one. From a Saturday,
    // the first counted day is the following Monday, and the fifteenth is the Friday 20 days after
    // the start.
    for (;; d = d.addDays(1)) {
        if (d.dayOfWeek() <= 5 && ++counted == 15)
            return d;
    }
}

namespace
{
QDate firstOfNextMonth(QDate d)
{
    // Going through the first of the month before adding a month means 31 January gives 1
    // February, not a clamped end-of-month day.
    return QDate(d.year(), d.month(), 1).addMonths(1);
}
} // namespace

DueDateResult dueDate(QDate date, const QString& terms, const QString& days)
{
    const std::optional<Terms> t = termsFromText(terms);
    if (!t || !date.isValid())
        return {};
    const std::optional<int> n = readDays(days);
    switch (*t) {
    case Terms::MonthPlus30:
        // For example, 10 March gives 1 April plus 30 days, which is 1 May.
        return {firstOfNextMonth(date).addDays(30), false};
    case Terms::Net30:
        return {date.addDays(30), false};
    case Terms::Net20:
        return {date.addDays(20), false};
    case Terms::Net60:
        return {date.addDays(60), false};
    case Terms::Net14:
        return {date.addDays(14), false};
    case Terms::Net8:
        return {date.addDays(8), false};
    case Terms::Net7:
        return {date.addDays(7), false};
    case Terms::Ab92:
        return {fifteenthWorkingDay(date), false};
    case Terms::Cash:
        return {date, false};
    case Terms::MonthPlusDays:
        // Without a usable number of days the due date stays as it was.
        if (!n)
            return {std::nullopt, true};
        return {firstOfNextMonth(date).addDays(*n), false};
    case Terms::PlusDays:
        // An empty field asks for days and leaves the due date alone. A field that is not a number
        // also asks, but sets the due date to the document date itself.
        if (days.trimmed().isEmpty())
            return {std::nullopt, true};
        if (!n)
            return {date, true};
        return {date.addDays(*n), false};
    }
    // This is reached only for an enum value outside the listed cases.
    return {};
}

} // namespace kolbrix::reg
