/*
 * Converts between QDate values and the day-first text of the interface language: datePattern and
 * formatDate produce text, dateHint gives the sample form shown in messages, and readTypedDate
 * parses typed text back into a date.
 */
#include "core/DateText.h"

#include <QLocale>
#include <QRegularExpression>

namespace kolbrix
{

QString datePattern(Language lang)
{
    if (lang == Language::GB)
        return QLocale(QLocale::English, QLocale::UnitedKingdom).dateFormat(QLocale::ShortFormat);
    return QStringLiteral("dd.MM.yyyy");
}

QString formatDate(const QDate& date, Language lang)
{
    if (!date.isValid())
        return {};
    // The C locale, so that the pattern alone decides (no localised digits or names).
    return QLocale::c().toString(date, datePattern(lang));
}

QString dateHint(Language lang)
{
    switch (lang) {
    case Language::GB:
        return QStringLiteral("dd/mm/yyyy");
    case Language::D:
        return QStringLiteral("tt.mm.jjjj");
    case Language::DK:
    case Language::K:
        break;
    }
    // Danish and Chinese share this Danish hint.
    return QStringLiteral("dd.mm.åååå");
}

std::optional<QDate> readTypedDate(const QString& typed)
{
    // The \2 backreference forces one kind of separator: "5/3-26" fails, while "05/03/26" gives 5
    // March 2026.
    static const QRegularExpression separated(
        QStringLiteral("^(\\d{1,2})([./-])(\\d{1,2})\\2(\\d{2}|\\d{4})$"));
    static const QRegularExpression compact(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    const QString text = typed.trimmed();
    int day = 0, month = 0, year = 0;
    QString yearText;
    if (const QRegularExpressionMatch m = separated.match(text); m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(3).toInt();
        yearText = m.captured(4);
    } else if (const QRegularExpressionMatch c = compact.match(text); c.hasMatch()) {
        day = c.captured(1).toInt();
        month = c.captured(2).toInt();
        yearText = c.captured(3);
    } else {
        return std::nullopt;
    }
    year = yearText.toInt();
    // Two-digit years split at 80: 79 becomes 2079, and 80 becomes 1980.
    if (yearText.size() == 2)
        year += year < 80 ? 2000 : 1900;
    const QDate date(year, month, day);
    // The year test also refuses a typed "0000".
    if (!date.isValid() || year < 1)
        return std::nullopt;
    return date;
}

} // namespace kolbrix
