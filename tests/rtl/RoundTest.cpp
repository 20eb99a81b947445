/*
 * Tests rounding to the nearest 64-bit integer, with ties going to the even neighbour, for real
 * numbers and for exact integer quotients. Tables cover ties, both signs and the ends of the
 * range, a sweep over small operands compares the two functions with each other, and results that
 * have no integer must raise an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include "rtl/Errors.h"
#include "rtl/Round.h"

namespace {

TEST(RtlRound, NearestWithTiesToEven) {
    // 0.49999999999999994 + 0.5 rounds up to 1.0 in a double, so the floor would give 1 instead of
    // 0. At 4503599627370497, which is 2^52 + 1, doubles are whole numbers apart, so adding 0.5
    // already changes the value.
    struct Case {
        double x;
        std::int64_t expected;
    } cases[] = {
        {10.5, 10}, {11.5, 12}, {2.5, 2}, {3.5, 4}, {0.5, 0},
        {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
        {-3.7, -4}, {3.2, 3}, {0.0, 0},
        // Where adding 0.5 and taking the floor goes wrong.
        {0.49999999999999994, 0}, {4503599627370497.0, 4503599627370497},
        {1e15 + 0.5, 1000000000000000}, {1e15 + 1.5, 1000000000000002},
        {-9.2233720368547748e18, -9223372036854774784},
        {-9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
    };
    for (const Case& c : cases) EXPECT_EQ(rtl::Round(c.x), c.expected) << "x " << c.x;
}

TEST(RtlRound, NoIntegerForHugeOrNotANumber) {
    // 9.3e18 lies just above 2^63, about 9.22e18. Not-a-number compares false with everything, so
    // a check for "too large or too small" alone would let it through.
    for (double x : {9.3e18, -9.3e18, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(rtl::Round(x), rtl::ERangeError) << "x " << x;
}

TEST(RtlRoundDiv, ExactQuotientWithTiesToEvenForBothSigns) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // 75 * 14 / 100 is 10.5 and goes to 10, while 125 * 14 / 100 is 17.5 and goes to 18. The rows
    // with kMin and kMax would overflow if the method doubled a remainder or negated kMin in 64
    // signed bits.
    struct Case {
        std::int64_t num, den, expected;
    } cases[] = {
        {75 * 14, 100, 10},  {125 * 14, 100, 18}, {-105, 10, -10}, {-115, 10, -12},
        {105, -10, -10},     {-105, -10, 10},     {7, 2, 4},       {5, 2, 2},
        {-5, 2, -2},         {-7, 2, -4},         {1, 3, 0},       {2, 3, 1},
        {-2, 3, -1},         {0, 5, 0},           {99, 100, 1},    {-49, 100, 0},
        {kMax, 1, kMax},     {kMin, 1, kMin},     {kMin, 2, kMin / 2},
        {kMax, 2, kMax / 2 + 1},  // odd: x.5 goes up to the even neighbour
        {kMin + 1, kMax, -1}, {kMax, kMin, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtl::RoundDiv(c.num, c.den), c.expected) << c.num << " / " << c.den;
}

// A quotient that is not a tie is at least 1/60 away from one here, far more than the error of a
// double, and a true tie such as 5 / 2 is held exactly.
TEST(RtlRoundDiv, AgreesWithRoundOfTheRealQuotient) {
    // For small operands the real quotient is never close enough to a tie to mislead Round.
    for (std::int64_t num = -300; num <= 300; ++num)
        for (std::int64_t den = -30; den <= 30; ++den) {
            if (den == 0) continue;
            ASSERT_EQ(rtl::RoundDiv(num, den), rtl::Round(static_cast<double>(num) / static_cast<double>(den)))
                << num << " / " << den;
        }
}

TEST(RtlRoundDiv, ErrorsForZeroAndOverflow) {
    EXPECT_THROW(rtl::RoundDiv(5, 0), rtl::Exception);
    // The quotient would be 2^63, one more than the largest 64-bit value.
    EXPECT_THROW(rtl::RoundDiv(std::numeric_limits<std::int64_t>::min(), -1), rtl::ERangeError);
}

}  // namespace
