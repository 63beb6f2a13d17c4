/*
 * Maps number formats to codes and separators, guesses a format from a locale, and converts money
 * amounts to and from text. numberFormatFromLocale feeds regionCountryCode into
 * numberFormatFromRegion. readNumberText checks the user's digit grouping, strips the separators
 * and passes a normalized string to parseAmount, which builds an Amount in ten-thousandths using
 * 128-bit arithmetic. formatAmount goes the other way: it rounds to cents and puts the separators
 * back in.
 */
#include "core/NumberFormat.h"

#include <cstdint>

namespace kolbrix
{

namespace
{

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString numberFormatCode(NumberFormat fmt)
{
    switch (fmt) {
    case NumberFormat::US:
        return QStringLiteral("US");
    case NumberFormat::NO:
        return QStringLiteral("NO");
    case NumberFormat::DK:
        break;
    }
    return QStringLiteral("DK");
}

// Surrounding whitespace is ignored, but matching is case-sensitive, so "dk" yields nullopt.
std::optional<NumberFormat> numberFormatFromCode(const QString& code)
{
    const QString c = code.trimmed();
    if (c == u"DK")
        return NumberFormat::DK;
    if (c == u"US")
        return NumberFormat::US;
    if (c == u"NO")
        return NumberFormat::NO;
    return std::nullopt;
}

QChar thousandsSeparator(NumberFormat fmt)
{
    switch (fmt) {
    case NumberFormat::US:
        return u',';
    case NumberFormat::NO:
        return u' ';
    case NumberFormat::DK:
        break;
    }
    return u'.';
}

// The pairs are DK "." and ",", NO " " and ",", US "," and ".".
QChar decimalSeparator(NumberFormat fmt)
{
    return fmt == NumberFormat::US ? u'.' : u',';
}

NumberFormat numberFormatFromRegion(const QString& thousandsSeparator, int countryCode)
{
    static constexpr int blankGroupingCountries[] = {47,  46, 358, 994, 7,   33,  359, 27,
                                                     372, 2,  352, 377, 995, 250, 996, 371,
                                                     976, 48, 421, 420, 993, 380, 36,  608};
    // The country list is checked first, so a listed country gets NO whatever separator its locale
    // reports. Code 0 matches no entry.
    for (int code : blankGroupingCountries) {
        if (code == countryCode)
            return NumberFormat::NO;
    }
    if (thousandsSeparator == u",")
        return NumberFormat::US;
    return NumberFormat::DK;
}

// Returns the code that numberFormatFromRegion looks up, or 0 for any territory not handled here.
int regionCountryCode(QLocale::Territory territory)
{
    // 608 of the list belongs to no territory Qt knows (it is no country's calling code),
    // so nothing maps to it.
    switch (territory) {
    case QLocale::Norway:
    case QLocale::SvalbardAndJanMayen:
        return 47;
    case QLocale::Sweden:
        return 46;
    case QLocale::Finland:
    case QLocale::AlandIslands:
        return 358;
    case QLocale::Azerbaijan:
        return 994;
    case QLocale::Russia:
    case QLocale::Kazakhstan:
        return 7;
    case QLocale::France:
        return 33;
    case QLocale::Bulgaria:
        return 359;
    case QLocale::SouthAfrica:
        return 27;
    case QLocale::Estonia:
        return 372;
    case QLocale::Canada:
        return 2; // shares 1 with the United States, so the regional settings number it 2
    case QLocale::Luxembourg:
        return 352;
    case QLocale::Monaco:
        return 377;
    case QLocale::Georgia:
        return 995;
    case QLocale::Rwanda:
        return 250;
    case QLocale::Kyrgyzstan:
        return 996;
    case QLocale::Latvia:
        return 371;
    case QLocale::Mongolia:
        return 976;
    case QLocale::Poland:
        return 48;
    case QLocale::Slovakia:
        return 421;
    case QLocale::Czechia:
        return 420;
    case QLocale::Turkmenistan:
        return 993;
    case QLocale::Ukraine:
        return 380;
    case QLocale::Hungary:
        return 36;
    default:
        return 0;
    }
}

NumberFormat numberFormatFromLocale(const QLocale& locale)
{
    // Qt gives the C locale a US group separator; it says nothing about the user's region.
    if (locale.language() == QLocale::C || locale.territory() == QLocale::AnyTerritory)
        return NumberFormat::DK;
    // Group separators such as U+00A0 or U+202F are neither "." nor ",", and fall to DK
    // unless the country decides.
    return numberFormatFromRegion(locale.groupSeparator(), regionCountryCode(locale.territory()));
}

QString formatAmount(Amount amount, NumberFormat fmt, bool thousands)
{
    // Converts ten-thousandths to whole cents after rounding; for example, 1234500 ten-thousandths
    // becomes 12345 cents, printed as 123.45.
    const std::int64_t cents = amount.roundedToCents().tenThousandths() / 100;
    // Negating in unsigned arithmetic is defined for every int64 value.
    const std::uint64_t magnitude =
        cents < 0 ? std::uint64_t(0) - std::uint64_t(cents) : std::uint64_t(cents);

    QString units = QString::number(magnitude / 100);
    if (thousands) {
        const QChar sep = thousandsSeparator(fmt);
        // Separators go in from the right, so earlier indices stay valid; "1234567" gets one at 4,
        // then at 1, giving "1.234.567" in DK.
        for (qsizetype i = units.size() - 3; i > 0; i -= 3)
            units.insert(i, sep);
    }
    const std::uint64_t fraction = magnitude % 100;
    QString out;
    if (cents < 0)
        out += u'-';
    out += units;
    out += decimalSeparator(fmt);
    // The fraction is always two zero-padded digits, so 5 cents prints as "05".
    out += QChar(u'0' + char16_t(fraction / 10));
    out += QChar(u'0' + char16_t(fraction % 10));
    return out;
}

// Expects an already cleaned string: an optional leading '-', ASCII digits, then optionally fmt's
// decimal separator and more digits, with no group separators.
std::optional<Amount> parseAmount(const QString& clean, NumberFormat fmt)
{
    const QChar dec = decimalSeparator(fmt);
    qsizetype i = 0;
    const bool negative = !clean.isEmpty() && clean.front() == u'-';
    if (negative)
        ++i;

    __extension__ using Wide = __int128;
    // Stopping once the units exceed 2^63 keeps units * Amount::Scale inside 128 bits for very
    // long digit strings; the real range check comes after negation.
    constexpr Wide limit = Wide(INT64_MAX) + 1;
    Wide units = 0;
    int unitDigits = 0;
    for (; i < clean.size() && isAsciiDigit(clean[i]); ++i) {
        units = units * 10 + (clean[i].unicode() - u'0');
        if (units > limit)
            return std::nullopt;
        ++unitDigits;
    }

    Wide fraction = 0; // the first four decimals, in ten-thousandths
    int fractionDigits = 0;
    bool roundUp = false;
    // The fifth decimal rounds half up on the magnitude, and later digits are ignored; "1,23456"
    // gives fraction 2345, and the 6 lifts it to 2346.
    if (i < clean.size() && clean[i] == dec) {
        for (++i; i < clean.size() && isAsciiDigit(clean[i]); ++i) {
            const int digit = clean[i].unicode() - u'0';
            if (fractionDigits < 4)
                fraction = fraction * 10 + digit;
            else if (fractionDigits == 4)
                roundUp = digit >= 5; // the rest can only add to it
            ++fractionDigits;
        }
    }
    // Rejects trailing characters and strings with no digits at all, such as "-" or ","; "5," is
    // accepted as 5.
    if (i != clean.size() || unitDigits + fractionDigits == 0)
        return std::nullopt;

    // Pads short fractions to ten-thousandths, so ",5" gives 5, then 5000.
    for (int d = fractionDigits; d < 4; ++d)
        fraction *= 10;
    Wide value = units * Amount::Scale + fraction + (roundUp ? 1 : 0);
    if (negative)
        value = -value;
    if (value > INT64_MAX || value < INT64_MIN)
        return std::nullopt;
    return Amount::fromTenThousandths(std::int64_t(value));
}

// Blank input after trimming yields a default NumberText, malformed input yields Bad, and anything
// else yields Value.
NumberText readNumberText(const QString& text, NumberFormat fmt)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const NumberText bad{NumberText::Bad, {}};
    const QChar dec = decimalSeparator(fmt);
    const auto isGroupSeparator = [fmt](QChar c) {
        if (fmt == NumberFormat::NO)
            return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
        return c == thousandsSeparator(fmt);
    };

    QString clean;
    clean.reserve(t.size());
    qsizetype i = 0;
    if (t.front() == u'-') {
        clean += u'-';
        ++i;
    }
    // The whole part: digits, grouped by three wherever a separator stands.
    int run = 0;     // digits since the last separator (or the start)
    bool grouped = false;
    for (; i < t.size() && t[i] != dec; ++i) {
        const QChar c = t[i];
        if (isAsciiDigit(c)) {
            clean += c;
            ++run;
        } else if (isGroupSeparator(c)) {
            // The first group may hold one to three digits and every later group exactly three;
            // "12.345.678" passes, while "1234.567" and "1.23.456" fail.
            if (run == 0 || (grouped ? run != 3 : run > 3))
                return bad;
            grouped = true;
            run = 0;
        } else {
            return bad;
        }
    }
    // The group just before the decimal separator or end must also have three digits, so "1.23" is
    // Bad in DK.
    if (grouped && run != 3)
        return bad;
    if (i < t.size()) { // the decimal separator: digits only after it
        clean += dec;
        for (++i; i < t.size(); ++i) {
            if (!isAsciiDigit(t[i]))
                return bad;
            clean += t[i];
        }
    }
    // parseAmount still rejects out-of-range values and digitless input such as "-".
    const std::optional<Amount> v = parseAmount(clean, fmt);
    if (!v)
        return bad;
    return {NumberText::Value, *v};
}

} // namespace kolbrix
