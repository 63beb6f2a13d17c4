#pragma once

#include <compare>
#include <cstdint>
#include <stdexcept>

namespace kolbrix
{

// A sum of money, a quantity or a rate as whole ten-thousandths in an int64. Rounding
// happens only in the named operations below, always half away from zero; a result that
// does not fit throws std::overflow_error instead of wrapping. Formatting lives elsewhere
// (NumberFormat.h): the amount carries no separators or other display state.
class Amount
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Amount() = default;
    // units + tenThousandths / 10000, so -1.5 is Amount(-1, -5000).
    constexpr Amount(std::int64_t units, std::int64_t tenThousandths)
        : m_v(checked(Wide(units) * Scale + tenThousandths))
    {
    }

    static constexpr Amount fromTenThousandths(std::int64_t v) { return Amount(Raw{}, v); }
    static constexpr Amount fromCents(std::int64_t cents)
    {
        return Amount(Raw{}, checked(Wide(cents) * 100));
    }
    // Rounds to ten-thousandths at the 15 significant digits a double holds reliably, so
    // 1.00005 rounds up although its binary value lies just below. Throws
    // std::out_of_range for NaN, infinity and values beyond the range.
    static Amount fromDouble(double value);

    constexpr std::int64_t tenThousandths() const { return m_v; }
    double toDouble() const { return double(m_v) / Scale; }
    constexpr bool isZero() const { return m_v == 0; }
    constexpr bool isNegative() const { return m_v < 0; }

    friend constexpr auto operator<=>(Amount, Amount) = default;

    constexpr Amount operator-() const { return Amount(Raw{}, checked(-Wide(m_v))); }
    friend constexpr Amount operator+(Amount a, Amount b)
    {
        return Amount(Raw{}, checked(Wide(a.m_v) + b.m_v));
    }
    friend constexpr Amount operator-(Amount a, Amount b)
    {
        return Amount(Raw{}, checked(Wide(a.m_v) - b.m_v));
    }
    friend constexpr Amount operator*(Amount a, std::int64_t n)
    {
        return Amount(Raw{}, checked(Wide(a.m_v) * n));
    }
    friend constexpr Amount operator*(std::int64_t n, Amount a) { return a * n; }
    constexpr Amount& operator+=(Amount o) { return *this = *this + o; }
    constexpr Amount& operator-=(Amount o) { return *this = *this - o; }

    // this × rate (a plain factor, 0.25 for a quarter), rounded to ten-thousandths.
    constexpr Amount mulRate(Amount rate) const
    {
        return Amount(Raw{}, checked(divRound(Wide(m_v) * rate.m_v, Scale)));
    }
    // this × percent / 100, rounded to ten-thousandths.
    constexpr Amount mulPercent(Amount percent) const
    {
        return Amount(Raw{}, checked(divRound(Wide(m_v) * percent.m_v, Wide(Scale) * 100)));
    }
    // this × numerator / denominator with one rounding at the end, as in
    // net = gross × 100 / (rate + 100). Throws std::domain_error for a zero denominator.
    constexpr Amount mulDiv(Amount numerator, Amount denominator) const
    {
        if (denominator.m_v == 0)
            throw std::domain_error("Amount: division by zero");
        return Amount(Raw{}, checked(divRound(Wide(m_v) * numerator.m_v, denominator.m_v)));
    }
    // this / divisor, rounded to ten-thousandths. Throws std::domain_error for zero.
    constexpr Amount dividedBy(std::int64_t divisor) const
    {
        if (divisor == 0)
            throw std::domain_error("Amount: division by zero");
        return Amount(Raw{}, checked(divRound(m_v, divisor)));
    }
    // The nearest whole cent; a half cent goes away from zero.
    constexpr Amount roundedToCents() const
    {
        return Amount(Raw{}, checked(divRound(m_v, 100) * 100));
    }

private:
    __extension__ using Wide = __int128;
    struct Raw {
    };

    constexpr Amount(Raw, std::int64_t v) : m_v(v) {}

    static constexpr std::int64_t checked(Wide v)
    {
        if (v > INT64_MAX || v < INT64_MIN)
            throw std::overflow_error("Amount: out of range");
        return std::int64_t(v);
    }
    static constexpr Wide divRound(Wide n, Wide d)
    {
        Wide q = n / d;
        const Wide r = n % d;
        const Wide absR = r < 0 ? -r : r;
        const Wide absD = d < 0 ? -d : d;
        if (2 * absR >= absD)
            q += (n < 0) != (d < 0) ? -1 : 1;
        return q;
    }

    std::int64_t m_v = 0;
};

} // namespace kolbrix
