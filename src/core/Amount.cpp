#include "core/Amount.h"

#include <charconv>
#include <cmath>

namespace kolbrix
{

Amount Amount::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw std::out_of_range("Amount: not a finite number");

    // Below 1e11 fifteen significant digits reach past the fourth decimal, and reading the
    // double at those digits absorbs binary noise (1.00005 lies just below the half).
    // Above it every digit the double holds is needed, so take its shortest exact form.
    // to_chars, unlike printf, writes a point whatever the process locale says.
    char buf[64];
    char* end;
    if (std::fabs(value) < 1e11)
        end = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific, 14)
                  .ptr;
    else
        end = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific).ptr;
    *end = '\0';

    // "-d.ddde+XX": the digits D with f of them after the point stand for
    // D × 10^(XX - f), which is D × 10^(XX - f + 4) ten-thousandths.
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    Wide digits = 0;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        digits = digits * 10 + (*p - '0');
        if (afterPoint)
            ++fractionDigits;
    }
    // The exponent: "e", a sign, then digits.
    int exponent = 0;
    const char* e = p + 1;
    const bool negativeExponent = e != end && *e == '-';
    if (e != end && (*e == '-' || *e == '+'))
        ++e;
    std::from_chars(e, end, exponent);
    if (negativeExponent)
        exponent = -exponent;
    const int shift = exponent - fractionDigits + 4;

    Wide scaled = digits;
    if (shift >= 0) {
        if (shift > 19)
            throw std::out_of_range("Amount: out of range");
        for (int i = 0; i < shift; ++i)
            scaled *= 10;
    } else if (shift < -20) {
        scaled = 0; // at most 17 digits, so far below half a ten-thousandth
    } else {
        Wide divisor = 1;
        for (int i = 0; i < -shift; ++i)
            divisor *= 10;
        scaled = divRound(digits, divisor);
    }
    if (negative)
        scaled = -scaled;
    if (scaled > INT64_MAX || scaled < INT64_MIN)
        throw std::out_of_range("Amount: out of range");
    return Amount(Raw{}, std::int64_t(scaled));
}

} // namespace kolbrix
