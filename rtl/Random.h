#pragma once
// The game's random generator: 32-bit linear congruential,
// seed := seed * 134775813 + 1, result = high 32 bits of seed * n.
#include <cstdint>

namespace rtl {

extern std::uint32_t RandSeed;

// 0 <= result < n (0 when n is 0). Advances the seed first.
std::uint32_t Random(std::uint32_t n);
// Signed form as the game calls it with an Integer range: Random(n) for n > 0, else 0
// (the seed advances either way).
std::int32_t RandomInt(std::int32_t n);
// A real in [0, 1).
double RandomReal();
// RandSeed := milliseconds since midnight (the caller reads the clock; see sys::Randomize).
void RandomizeFrom(std::uint32_t msSinceMidnight);

}  // namespace rtl
