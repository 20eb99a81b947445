/*
 * Draws advance the shared RandSeed before scaling it, so the same seed and order of calls repeat
 * the same results.
 */
#include "rtl/Random.h"

namespace rtl {

std::uint32_t RandSeed = 0;

namespace {
void Step() { RandSeed = RandSeed * 134775813u + 1u; }
}  // namespace

std::uint32_t Random(std::uint32_t n) {
    Step();
    // Widened before multiplying: seed 0x80000000 with n = 10 gives 5.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(RandSeed) * n) >> 32);
}

std::int32_t RandomInt(std::int32_t n) {
    if (n > 0) return static_cast<std::int32_t>(Random(static_cast<std::uint32_t>(n)));
    Step();
    return 0;
}

double RandomReal() {
    Step();
    return static_cast<double>(RandSeed) / 4294967296.0;
}

void RandomizeFrom(std::uint32_t msSinceMidnight) { RandSeed = msSinceMidnight; }

}  // namespace rtl
