#include "rtl/Round.h"

#include <cmath>
#include "rtl/Errors.h"

namespace rtl {

std::int64_t Round(double x) {
    // Beyond the 64-bit range (or not a number) there is no integer to give.
    if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0)) throw ERangeError();
    double f = std::floor(x);
    double frac = x - f;  // exact for every finite double
    if (frac > 0.5 || (frac == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
    if (f >= 9223372036854775808.0) throw ERangeError();
    return static_cast<std::int64_t>(f);
}

std::int64_t RoundDiv(std::int64_t num, std::int64_t den) {
    if (den == 0) throw Exception("Division by zero");
    __extension__ typedef __int128 Wide;
    Wide n = num, d = den;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Floor quotient and a remainder in [0, d), then round half to even.
    Wide q = n / d, r = n % d;
    if (r < 0) {
        q -= 1;
        r += d;
    }
    Wide rest = d - r;
    if (r > rest || (r == rest && (q & 1) != 0)) q += 1;
    if (q > INT64_MAX || q < INT64_MIN) throw ERangeError();
    return static_cast<std::int64_t>(q);
}

}  // namespace rtl
