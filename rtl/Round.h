#pragma once
// Rounding to the nearest integer with ties to even, computed exactly.
#include <cstdint>

namespace rtl {

// Round(x) for a real: nearest, ties to even (10.5 -> 10, 11.5 -> 12, -2.5 -> -2).
std::int64_t Round(double x);
// Round(num / den) computed in integers, ties to even; den != 0 (sign of both handled).
// Use it wherever the operands are integers: Round(price * 14 / 100) is RoundDiv(price * 14, 100).
std::int64_t RoundDiv(std::int64_t num, std::int64_t den);
// Trunc and integer division as the game's run-time does them (toward zero).
inline std::int64_t Trunc(double x) { return static_cast<std::int64_t>(x); }

}  // namespace rtl
