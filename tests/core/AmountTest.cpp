/*
 * Pins down Amount, a fixed-point money value counted in ten-thousandths and read back through a
 * signed 64-bit tenThousandths(). The tests cover construction from whole and fractional parts,
 * from cents and from doubles, and arithmetic that throws instead of wrapping. They also check
 * that rates, percentages, divisions and cents round once, half away from zero. Each table prints
 * the index of a failing case.
 */
#include "core/Amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kolbrix
{
namespace
{

// Shorthand in ten-thousandths: tt(9999) is 0.9999.
constexpr Amount tt(std::int64_t tenThousandths)
{
    return Amount::fromTenThousandths(tenThousandths);
}

// Usable in constant expressions, so fixed amounts can be written as constants.
static_assert(Amount(1, 5000) + Amount(0, 5000) == Amount(2, 0));
static_assert(Amount(10, 0).dividedBy(4) == Amount(2, 5000));
static_assert(-Amount(3, 0) < Amount());

TEST(Amount, ConstructsFromPartsCentsAndTenThousandths)
{
    // The value is whole × 10000 + fraction, so 12 × 10000 + 3456 = 123456; both parts carry the
    // sign, so Amount(-1, -5000) is -1.5.
    EXPECT_EQ(Amount(12, 3456).tenThousandths(), 123456);
    EXPECT_EQ(Amount(-1, -5000).tenThousandths(), -15000);
    EXPECT_EQ(Amount(0, -5000).tenThousandths(), -5000);
    EXPECT_EQ(Amount::fromCents(-250).tenThousandths(), -25000);
    EXPECT_EQ(Amount().tenThousandths(), 0);
    EXPECT_DOUBLE_EQ(Amount(1234, 5000).toDouble(), 1234.5);
    // -0 is plain 0, so here the fraction alone carries the sign.
    EXPECT_DOUBLE_EQ(Amount(-0, -1).toDouble(), -0.0001);
}

TEST(Amount, FromDoubleRoundsHalfAwayFromZeroAtFourDecimals)
{
    // Scaling by 10000 must round at the half even where the binary double lies just below it:
    // 1.00005 gives 10001, while 1.23444999 stays 12344. The last case, 9.2e14, gives 9.2e18,
    // close to the int64 limit.
    const struct {
        double value;
        std::int64_t expected;
    } cases[] = {
        {1.00005, 10001},   // binary value lies just below the half
        {-1.00005, -10001}, //
        {0.00005, 1},       //
        {0.00004999, 0},    //
        {0.1 + 0.2, 3000},  // 0.30000000000000004
        {2.675, 26750},     //
        {1.23444999, 12344},
        {1234567.891, 12345678910},
        {-0.0, 0},
        {1e-30, 0},
        {99999999999.99995, 1000000000000000}, // 15 digits still reach the half
        {123456789012.3456, 1234567890123456}, // needs 16 digits
        {-123456789012.34565, -1234567890123457},
        {9.2e14, 9200000000000000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Amount::fromDouble(c.value).tenThousandths(), c.expected) << c.value;
}

TEST(Amount, FromDoubleRefusesWhatItCannotHold)
{
    // NaN and infinity are refused, and so is any value whose ten-thousandths leave int64: 1e15 ×
    // 10000 = 1e19, above about 9.22e18.
    for (double v : {std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), -1e20, 1e15})
        EXPECT_THROW(Amount::fromDouble(v), std::out_of_range) << v;
}

TEST(Amount, AddsSubtractsNegatesAndCompares)
{
    Amount a(100, 2500);
    a += Amount(0, 7500);
    EXPECT_EQ(a, Amount(101, 0));
    a -= Amount(201, 0);
    EXPECT_EQ(a, Amount(-100, 0));
    EXPECT_EQ(-a, Amount(100, 0));
    EXPECT_EQ(Amount(1, 0) - Amount(0, 1), tt(9999));
    // -2 is below -1.9999.
    EXPECT_LT(Amount(-2, 0), Amount(-1, -9999));
    EXPECT_GT(tt(1), Amount());
    EXPECT_TRUE(Amount(0, -1).isNegative());
    EXPECT_TRUE((Amount(5, 0) - Amount(5, 0)).isZero());
}

TEST(Amount, MultipliesByWholeNumbers)
{
    // Whole-number factors work on either side: 12.5 × 3 = 37.5 and -4 × 0.25 = -1.
    EXPECT_EQ(Amount(12, 5000) * 3, Amount(37, 5000));
    EXPECT_EQ(-4 * Amount(0, 2500), Amount(-1, 0));
}

TEST(Amount, OverflowThrowsInsteadOfWrapping)
{
    const Amount max = tt(std::numeric_limits<std::int64_t>::max());
    const Amount min = tt(std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(max + tt(1), std::overflow_error);
    EXPECT_THROW(min - tt(1), std::overflow_error);
    // The int64 minimum has no positive counterpart, so negating it throws, while -max equals min
    // + 1.
    EXPECT_THROW(-min, std::overflow_error);
    EXPECT_THROW(max * 2, std::overflow_error);
    // The whole part is multiplied by 10000, and max / 1000 × 10000 leaves int64.
    EXPECT_THROW(Amount(std::numeric_limits<std::int64_t>::max() / 1000, 0), std::overflow_error);
    EXPECT_EQ(-max, min + tt(1));
}

TEST(Amount, RateAndPercentRoundHalfAwayFromZero)
{
    // The cases fit mulRate as value × factor / 10000 and mulPercent as value × factor / 1000000,
    // each rounded once, half away from zero. For example, 33.33 at 12.5 %: 333300 × 125000 /
    // 1000000 = 41662.5, which gives 41663.
    const struct {
        Amount value;
        Amount factor;
        bool percent;
        Amount expected;
    } cases[] = {
        {Amount(100, 0), Amount(0, 2500), false, Amount(25, 0)},
        {tt(1), Amount(0, 5000), false, tt(1)},   // 0.00005 rounds up
        {tt(-1), Amount(0, 5000), false, tt(-1)}, // and away from zero below it
        {tt(3), Amount(0, 3333), false, tt(1)},   // 0.00009999
        {Amount(1000, 0), Amount(25, 0), true, Amount(250, 0)},
        {tt(2), Amount(25, 0), true, tt(1)},                   // 0.00005
        {Amount(33, 3300), Amount(12, 5000), true, tt(41663)}, // 4.166250
        {Amount(-33, -3300), Amount(12, 5000), true, tt(-41663)},
        {Amount(80, 0), Amount(-25, 0), true, Amount(-20, 0)},
    };
    for (const auto& c : cases) {
        const Amount got = c.percent ? c.value.mulPercent(c.factor) : c.value.mulRate(c.factor);
        EXPECT_EQ(got.tenThousandths(), c.expected.tenThousandths()) << "case " << (&c - cases);
    }
}

TEST(Amount, MulDivRoundsOnceAtTheEnd)
{
    const Amount hundred(100, 0);
    const Amount rate(25, 0);
    EXPECT_EQ(Amount(125, 0).mulDiv(hundred, rate + hundred), Amount(100, 0));
    EXPECT_EQ(Amount(99, 9900).mulDiv(hundred, rate + hundred), Amount(79, 9920));
    EXPECT_EQ(Amount(20, 0).mulDiv(Amount(1, 0), Amount(3, 0)), Amount(6, 6667));
    EXPECT_EQ(Amount(-20, 0).mulDiv(Amount(1, 0), Amount(3, 0)), Amount(-6, -6667));
    // A product far beyond int64 still gives the exact quotient.
    const Amount big(900000000000, 0);
    // 9e15 ten-thousandths squared is about 8.1e31, so the intermediate product must be wider than
    // int64; a zero divisor throws domain_error.
    EXPECT_EQ(big.mulDiv(big, big), big);
    EXPECT_THROW(hundred.mulDiv(hundred, Amount()), std::domain_error);
}

TEST(Amount, DividesByWholeNumbersWithRounding)
{
    // Quotients round half away from zero: 10 / 3 gives 3.3333, 20 / 3 gives 6.6667 and tt(5) / 10
    // = 0.5 gives 1. A negative divisor flips the sign.
    const struct {
        Amount value;
        std::int64_t divisor;
        Amount expected;
    } cases[] = {
        {Amount(10, 0), 3, Amount(3, 3333)},
        {Amount(20, 0), 3, Amount(6, 6667)},
        {tt(5), 10, tt(1)},
        {tt(-5), 10, tt(-1)},
        {tt(4), 10, tt(0)},
        {Amount(1, 0), -4, Amount(0, -2500)},
        {Amount(-1, 0), -8, Amount(0, 1250)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.dividedBy(c.divisor), c.expected) << "case " << (&c - cases);
    EXPECT_THROW(Amount(1, 0).dividedBy(0), std::domain_error);
}

TEST(Amount, RoundsToCentsHalfAwayFromZero)
{
    // The result is a multiple of 100 ten-thousandths: 12350 is 123.5 cents and becomes 12400, and
    // 9999950 carries up to 10000000.
    const struct {
        std::int64_t value;
        std::int64_t expected;
    } cases[] = {
        {50, 100},      {-50, -100},      {49, 0},        {-49, 0},
        {12350, 12400}, {-12349, -12300}, {12300, 12300}, {9999950, 10000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tt(c.value).roundedToCents().tenThousandths(), c.expected) << c.value;
}

} // namespace
} // namespace kolbrix
