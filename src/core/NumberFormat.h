#pragma once

#include "core/Amount.h"

#include <QChar>
#include <QLocale>
#include <QString>
#include <optional>

namespace kolbrix
{

// The process-wide number format of a run: derived from the regional settings at start and
// changeable for the rest of the run; never stored.
enum class NumberFormat { DK, US, NO };

QString numberFormatCode(NumberFormat fmt);
// "DK", "US" or "NO"; nothing for any other text.
std::optional<NumberFormat> numberFormatFromCode(const QString& code);

// "DK" 123.456,00, "US" 123,456.00, "NO" 123 456,00 (an ordinary blank).
QChar thousandsSeparator(NumberFormat fmt);
QChar decimalSeparator(NumberFormat fmt);

// The format at start from the regional thousands separator and country code: "." gives
// DK and "," gives US, but a country of the list below gives NO whatever the separator.
NumberFormat numberFormatFromRegion(const QString& thousandsSeparator, int countryCode);

// The regional country code (the international calling code, 2 for Canada) of a
// territory, for the countries that decide the format; 0 for every other one.
int regionCountryCode(QLocale::Territory territory);

// numberFormatFromRegion() over a locale's group separator and territory. A locale that
// names no region (C, POSIX) is no regional setting at all and gives DK.
NumberFormat numberFormatFromLocale(const QLocale& locale);

// The largest amount a "Beløb" column holds (999.999.999,99), in every table that stores
// one; larger amounts are refused where they are typed.
inline constexpr Amount kLargestStoredAmount = Amount(999'999'999, 9900);
inline bool fitsAmountColumn(Amount a)
{
    return a <= kLargestStoredAmount && a >= -kLargestStoredAmount;
}

// The amount rounded to whole cents, with exactly two decimals and a leading minus, as the
// patterns "###,##0.00" (thousands = true) and "#0.00" (thousands = false).
QString formatAmount(Amount amount, NumberFormat fmt, bool thousands);

// The value of a clean number text: an optional leading minus, digits and at most one
// decimal separator of the format, with at least one digit. Decimals beyond the fourth
// round half away from zero. Nothing for any other text or a value out of range.
std::optional<Amount> parseAmount(const QString& clean, NumberFormat fmt);

// A number text of a field, column or command line as it stands: blank, a number, or not a
// number. Blanks around it are ignored.
struct NumberText {
    enum State { Empty, Value, Bad } state = Empty;
    Amount value;

    bool given() const { return state == Value; }
    bool bad() const { return state == Bad; }
};

// The one reader of stored and typed numbers (amounts, quantities, prices, discounts, rates):
// an optional leading minus, digits with the format's thousands separator only between
// groups of three before the decimal separator ("1.234,50", never "1.5" or "12.34" in DK),
// at most one decimal separator. NO takes a blank, a no-break or a narrow no-break space as
// its separator. Anything else ("2x5", "1e3", "0x10", "1 000" in DK, "kr 10") is not a
// number, and neither is a value out of range.
NumberText readNumberText(const QString& text, NumberFormat fmt);
// The value of readNumberText(); nothing for a blank text or one that is not a number.
inline std::optional<Amount> readNumberValue(const QString& text, NumberFormat fmt)
{
    const NumberText n = readNumberText(text, fmt);
    return n.given() ? std::optional<Amount>(n.value) : std::nullopt;
}

} // namespace kolbrix
