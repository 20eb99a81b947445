/*
 * Pins the random generator to fixed numbers by comparing both the drawn values and the seed left
 * behind. The seed is global state shared by all draws, so each test sets it first and the order
 * of draws matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include "rtl/Random.h"

namespace {

// The product needs 64 bits. From seed 0 the first step gives 1 and a result of 0; the second
// gives 134775814, and times 100 shifted down by 32 bits that is 3.
struct Draw {
    std::uint32_t n;
    std::uint32_t seedAfter;  // seed * 134775813 + 1 (mod 2^32)
    std::uint32_t result;     // (seedAfter * n) >> 32
};

// Each sequence starts from a seed; the draws follow one another.
void ExpectSequence(std::uint32_t seed, std::initializer_list<Draw> draws) {
    rtl::RandomizeFrom(seed);
    int k = 0;
    for (const Draw& d : draws) {
        EXPECT_EQ(rtl::Random(d.n), d.result) << "draw " << k << " from seed " << seed;
        EXPECT_EQ(rtl::RandSeed, d.seedAfter) << "draw " << k << " from seed " << seed;
        ++k;
    }
}

TEST(RtlRandom, SequencesFollowTheGenerator) {
    ExpectSequence(0, {
                          {100, 1u, 0},
                          {100, 134775814u, 3},
                          {100, 3698175007u, 86},
                          {6, 870078620u, 1},
                          {1000, 1172187917u, 272},
                          {4294967295u, 2884733762u, 2884733761u},
                          {1, 1368768587u, 0},
                          {0, 694906232u, 0},
                      });
    ExpectSequence(12345, {{10, 1655067934u, 3}, {10, 1242767767u, 2}, {10, 342459380u, 0}});
    // The multiplication wraps at 2^32.
    ExpectSequence(0xFFFFFFFFu, {{50, 4160191484u, 48}});
}

TEST(RtlRandom, RealIsTheSeedOverTwoToThe32AfterTheStep) {
    rtl::RandomizeFrom(1);
    EXPECT_DOUBLE_EQ(rtl::RandomReal(), 134775814.0 / 4294967296.0);
    rtl::RandomizeFrom(0xFFFFFFFFu);
    // The largest seed acts as -1, so the step gives 2^32 - 134775812 = 4160191484.
    double r = rtl::RandomReal();
    EXPECT_DOUBLE_EQ(r, 4160191484.0 / 4294967296.0);
    EXPECT_LT(r, 1.0);
}

TEST(RtlRandom, SignedDrawGivesZeroForEmptyRangesButStillSteps) {
    struct Case {
        std::int32_t n;
        std::int32_t result;
    } cases[] = {{100, 3}, {0, 0}, {-5, 0}};
    // Read as unsigned, -5 would be a huge range and give a nonzero draw.
    for (const Case& c : cases) {
        rtl::RandomizeFrom(1);
        EXPECT_EQ(rtl::RandomInt(c.n), c.result) << "n " << c.n;
        EXPECT_EQ(rtl::RandSeed, 134775814u) << "n " << c.n;
    }
}

}  // namespace
