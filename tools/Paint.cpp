/*
 * Paints in software on the CPU: point contours become anti-aliased coverage masks, and the masks
 * then serve as per-pixel alpha when colours or shaders are blended into a surface. The
 * closed-shape builders give their contours one winding, so overlapping pieces merge in the
 * rasterizer's non-zero rule, while a reversed contour inside another cuts a hole. Mask::Paint and
 * Join change a mask in place; the blur, dilate, shift, resize and crop steps return a new one and
 * can be chained. The noise functions depend only on position and seed, so pixels can be shaded in
 * any order, whereas Rng carries state and its results depend on the order of calls. Coordinates
 * are in pixels with y running down.
 */
#include "tools/Paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace gen {

// ---- Random numbers and noise ----------------------------------------------------------
std::uint64_t Rng::Next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double's mantissa holds, and scales by 2^-53, so the result
// runs from 0 up to but not including 1.
double Rng::Real() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Real(); }

// A count of zero or less returns 0 without drawing a number, so the generator's state does not
// advance and the later sequence stays as it was.
int Rng::Int(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

// Gives each lattice point a repeatable value from 0 up to but not including 1. The casts to
// unsigned make negative coordinates and overflowing products wrap in a defined way; the shifts
// and multiplications spread the bits, and the top 24 of them form the fraction.
double Hash01(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return (h >> 8) * (1.0 / 16777216.0);
}

namespace {
// Quintic fade whose first and second derivatives are zero at 0 and 1, so neighbouring noise cells
// meet without visible creases. It keeps the midpoint: 0.5 gives 0.125 * (0.5 * -12 + 10) = 0.5.
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The remainder of a negative number is negative in C++, hence the second step: -1 with n = 4
// gives -1, then 3, then 3. Needs n above zero.
int Wrap(int v, int n) { return ((v % n) + n) % n; }

// Value noise on the integer lattice; `wrap` maps a lattice column or row to the one whose
// value it takes (none, or modulo a period).
template <class WrapX, class WrapY>
double LatticeNoise(double x, double y, std::uint32_t seed, WrapX wrapX, WrapY wrapY) {
    // floor rather than a cast, because a cast truncates toward zero and would make the cells on
    // both sides of 0 share one index.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double u = Fade(x - fx), v = Fade(y - fy);
    // The far corner is wrapped separately from the near one, so in the last cell of a period it
    // takes the value of the first column or row and the pattern closes without a seam.
    const int x0 = wrapX(ix), x1 = wrapX(ix + 1), y0 = wrapY(iy), y1 = wrapY(iy + 1);
    const double a = Hash01(x0, y0, seed), b = Hash01(x1, y0, seed);
    const double c = Hash01(x0, y1, seed), d = Hash01(x1, y1, seed);
    const double top = a + (b - a) * u, bottom = c + (d - c) * u;
    return top + (bottom - top) * v;
}

}  // namespace

double Noise(double x, double y, std::uint32_t seed) {
    auto same = [](int i) { return i; };
    return LatticeNoise(x, y, seed, same, same);
}

double PeriodicNoise(double x, double y, int px, int py, std::uint32_t seed) {
    return LatticeNoise(x, y, seed, [px](int i) { return Wrap(i, px); }, [py](int i) { return Wrap(i, py); });
}

// Sums octaves that all repeat after `size` units. Each octave doubles the cell count and wraps at
// that same count: with size 256 and 4 cells, x = 256 maps to lattice column 4, which wraps to 0,
// and the next octave maps it to 8, which wraps to 0 too. Dividing by the total weight keeps the
// result in the range of a single octave; at least one octave is needed for that division.
double PeriodicFbm(double x, double y, double size, int cells, int octaves, std::uint32_t seed,
                   std::uint32_t seedStep, double gain) {
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i, cells *= 2) {
        const double k = static_cast<double>(cells) / size;
        sum += PeriodicNoise(x * k, y * k, cells, cells, seed + seedStep * static_cast<std::uint32_t>(i)) * weight;
        total += weight;
        weight *= gain;
    }
    return sum / total;
}

// Fills a square table that tiles at its edges, then evens out its contrast. Summed octaves crowd
// around their mean, so the values are restated as deviations from it, centred on 0.5 with a
// spread of 0.18. Only values more than about 2.8 deviations out are clamped. The mean is known
// only after the whole table is filled, hence the second pass.
NoiseTable::NoiseTable(std::uint32_t seed) : v_(kN * kN) {
    double sum = 0, sq = 0;
    for (int y = 0; y < kN; ++y)
        for (int x = 0; x < kN; ++x) {
            const double n = PeriodicFbm(x, y, kN, 4, 6, seed * 31u, 1, 0.55);
            v_[y * kN + x] = static_cast<float>(n);
            sum += n;
            sq += n * n;
        }
    // The floor of 1e-9 keeps the root real and the later division finite if the variance comes
    // out as zero or slightly negative through rounding.
    const double mean = sum / (kN * kN), dev = std::sqrt(std::max(1e-9, sq / (kN * kN) - mean * mean));
    for (float& f : v_) f = static_cast<float>(Clamp01(0.5 + (f - mean) / dev * 0.18));
}


// Each octave doubles the frequency and halves the weight; three octaves weigh 1 + 0.5 + 0.25 and
// the sum is divided by 1.75. The seed moves by 101 per octave so that the layers do not repeat
// one another's lattice values. No octaves gives 0.
double Fbm(double x, double y, int octaves, std::uint32_t seed) {
    double sum = 0, weight = 1, total = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(x * f, y * f, seed + static_cast<std::uint32_t>(i) * 101u) * weight;
        total += weight;
        weight *= 0.5;
        f *= 2;
    }
    return total > 0 ? sum / total : 0;
}

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The edges may be given in falling order to get a falling curve: e0 = 10, e1 = 0, v = 2.5 gives t
// = 0.75 and a result of about 0.84. The edges must differ, since their distance is the divisor.
double SmoothStep(double e0, double e1, double v) {
    const double t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// ---- Colours ---------------------------------------------------------------------------
Rgb FromPixel(std::uint32_t p) {
    return {static_cast<double>(p >> 16 & 255), static_cast<double>(p >> 8 & 255),
            static_cast<double>(p & 255)};
}

// Clamping before packing stops a channel that is over-bright or negative after colour arithmetic
// from spilling into its neighbour. The top byte of the result is zero.
std::uint32_t ToPixel(const Rgb& c) {
    auto ch = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 255.0)));
    };
    return ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

// t is not clamped, so values outside 0..1 extrapolate beyond the two colours; ToPixel limits them
// only when the pixel is stored.
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb operator*(const Rgb& c, double k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb operator+(const Rgb& a, const Rgb& b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

// Expects the stops in ascending order of `at`. Outside their range the end colours hold, and an
// empty list gives a default colour. Two stops at the same position make a hard edge: t exactly
// there takes the first one's colour, anything just above starts from the second's.
Rgb Ramp(const std::vector<Stop>& stops, double t) {
    if (stops.empty()) return {};
    if (t <= stops.front().at) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const double span = stops[i].at - stops[i - 1].at;
            return Mix(stops[i - 1].color, stops[i].color,
                       span > 0 ? (t - stops[i - 1].at) / span : 1);
        }
    }
    return stops.back().color;
}

// ---- Geometry --------------------------------------------------------------------------
Affine Affine::Then(const Affine& n) const {
    return {n.a * a + n.c * b,         n.b * a + n.d * b,         n.a * c + n.c * d,
            n.b * c + n.d * d,         n.a * tx + n.c * ty + n.tx, n.b * tx + n.d * ty + n.ty};
}

Affine Affine::Translate(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
Affine Affine::Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

// Moves the pivot to the origin, turns, and moves it back. With y running down, a positive angle
// turns clockwise on the picture.
Affine Affine::Rotate(double r, Vec about) {
    const double cs = std::cos(r), sn = std::sin(r);
    return Translate(-about.x, -about.y).Then({cs, sn, -sn, cs, 0, 0}).Then(Translate(about.x, about.y));
}

Contour Transformed(const Contour& c, const Affine& m) {
    Contour out;
    out.reserve(c.size());
    for (const Vec& p : c) out.push_back(m(p));
    // A negative determinant means the transform mirrors, which flips the winding. Reversing the
    // points restores it, so solids still merge with other solids and holes still cut after a
    // flip.
    return m.a * m.d - m.b * m.c < 0 ? Reversed(out) : out;
}

Shape Transformed(const Shape& s, const Affine& m) {
    Shape out;
    for (const Contour& c : s) out.push_back(Transformed(c, m));
    return out;
}

Contour Reversed(Contour c) {
    std::reverse(c.begin(), c.end());
    return c;
}

namespace {
// Shoelace sum over the closed contour. It is positive for points running clockwise on the
// picture: (0,0), (2,0), (2,1), (0,1) sums to 4 and gives an area of 2.
double SignedArea(const Contour& c) {
    double a = 0;
    for (std::size_t i = 0, n = c.size(); i < n; ++i) {
        const Vec& p = c[i];
        const Vec& q = c[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}
constexpr double kPi = 3.14159265358979323846;
}  // namespace

Contour Oriented(Contour c) { return SignedArea(c) < 0 ? Reversed(std::move(c)) : c; }

Contour Ellipse(double cx, double cy, double rx, double ry, int segments) {
    // Without a given count, takes about one segment per 1.5 pixels of the larger radius's
    // circumference, and at least 16: a radius of 30 gives 125.
    if (segments <= 0) segments = std::max(16, static_cast<int>(2 * kPi * std::max(rx, ry) / 1.5));
    Contour c;
    c.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        const double t = 2 * kPi * i / segments;
        c.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return Oriented(c);
}

Contour Box(double x0, double y0, double x1, double y1) {
    return Oriented({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

Contour RoundBox(double x0, double y0, double x1, double y1, double r) {
    // Limits the radius to half the shorter side, so that opposite corner arcs meet at most and do
    // not cross.
    r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
    Contour c;
    // The centres go top right, bottom right, bottom left, top left, in step with the quarter
    // turns that begin at the top. The straight sides are simply the joins between one arc's end
    // and the next one's start.
    const Vec centres[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
    for (int k = 0; k < 4; ++k) {
        const double a0 = -kPi / 2 + k * kPi / 2;
        Contour arc = Arc(centres[k].x, centres[k].y, r, a0, a0 + kPi / 2, 6);
        c.insert(c.end(), arc.begin(), arc.end());
    }
    return Oriented(c);
}

Contour Star(double cx, double cy, double outer, double inner, int points, double rotation) {
    Contour c;
    for (int i = 0; i < 2 * points; ++i) {
        // Vertices alternate between the outer and inner radius. Five points make ten vertices 36
        // degrees apart, the first outer one pointing straight up at zero rotation.
        const double a = rotation - kPi / 2 + kPi * i / points;
        const double r = i % 2 == 0 ? outer : inner;
        c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Oriented(c);
}

// Returns an open line that includes both end points, so there is one more point than segments. It
// keeps the direction from a0 to a1 and is not reoriented, because callers join it to other points
// in that order.
Contour Arc(double cx, double cy, double r, double a0, double a1, int segments) {
    if (segments <= 0) segments = std::max(4, static_cast<int>(std::abs(a1 - a0) * r / 2));
    Contour c;
    for (int i = 0; i <= segments; ++i) {
        const double t = a0 + (a1 - a0) * i / segments;
        c.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return c;
}

// Builds the line from overlapping pieces: a rectangle for each segment plus a disc at each point
// for round joins and ends. Every piece has the same winding; with mixed windings the overlaps
// would cancel to zero and leave gaps.
Shape Stroke(const Contour& line, double width, bool closed) {
    Shape s;
    const double h = width / 2;
    const std::size_t n = line.size();
    const std::size_t segs = closed ? n : (n == 0 ? 0 : n - 1);
    for (std::size_t i = 0; i < segs; ++i) {
        const Vec p = line[i], q = line[(i + 1) % n];
        const double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
        // Repeated points have no direction to offset along, and dividing by their zero length
        // would spoil the rectangle.
        if (len <= 0) continue;
        const double nx = -dy / len * h, ny = dx / len * h;
        s.push_back(Oriented({{p.x + nx, p.y + ny}, {q.x + nx, q.y + ny}, {q.x - nx, q.y - ny},
                              {p.x - nx, p.y - ny}}));
    }
    // Lines thinner than 1.5 pixels get no discs, so their joins and ends stay square.
    if (h >= 0.75)
        for (const Vec& p : line) s.push_back(Ellipse(p.x, p.y, h, h));
    return s;
}

// Outlines a spine of varying width by offsetting each point to both sides, then walking out along
// one side and back along the other. The direction at a point comes from its two neighbours, which
// smooths the bends; the end points use their single neighbour. If there are fewer widths than
// points, the last width carries on, so at least one is needed.
Contour Tapered(const Contour& spine, const std::vector<double>& widths) {
    const std::size_t n = spine.size();
    Contour left, right;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec a = spine[i == 0 ? 0 : i - 1], b = spine[i + 1 < n ? i + 1 : n - 1];
        double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        if (len > 0) dx /= len, dy /= len;
        const double h = (i < widths.size() ? widths[i] : widths.back()) / 2;
        left.push_back({spine[i].x - dy * h, spine[i].y + dx * h});
        right.push_back({spine[i].x + dy * h, spine[i].y - dx * h});
    }
    left.insert(left.end(), right.rbegin(), right.rend());
    return Oriented(left);
}

// ---- Coverage masks --------------------------------------------------------------------
namespace {

// One non-horizontal side, stored with y0 above y1; dir keeps the original direction, +1 down and
// -1 up, for the winding count.
struct Edge {
    double x0, y0, x1, y1;
    int dir;
};

// Calls fn(x, y, coverage) for every pixel a shape touches (non-zero rule).
template <class Fn>
void Rasterize(const Shape& shape, int w, int h, Fn fn) {
    constexpr int kSub = 16;
    constexpr float kStep = 1.0f / kSub;
    std::vector<Edge> edges;
    double ymin = std::numeric_limits<double>::max(), ymax = -ymin;
    for (const Contour& c : shape) {
        const std::size_t n = c.size();
        if (n < 3) continue;
        for (std::size_t i = 0; i < n; ++i) {
            const Vec p = c[i], q = c[(i + 1) % n];
            // A horizontal side lies along the sample lines rather than crossing them, and its
            // zero height would later be a divisor.
            if (p.y == q.y) continue;
            if (p.y < q.y) edges.push_back({p.x, p.y, q.x, q.y, 1});
            else edges.push_back({q.x, q.y, p.x, p.y, -1});
            ymin = std::min({ymin, p.y, q.y});
            ymax = std::max({ymax, p.y, q.y});
        }
    }
    if (edges.empty() || w <= 0 || h <= 0) return;
    const int ya = std::max(0, static_cast<int>(std::floor(ymin)));
    const int yb = std::min(h - 1, static_cast<int>(std::floor(ymax)));
    std::vector<float> cov(w + 1), run(w + 2);
    std::vector<std::pair<double, int>> xs;
    for (int y = ya; y <= yb; ++y) {
        std::fill(cov.begin(), cov.end(), 0.0f);
        std::fill(run.begin(), run.end(), 0.0f);
        int minx = w, maxx = -1;
        // Adds one covered stretch. Partly covered end pixels go to cov, while the full ones
        // between are recorded only as a start and stop in run, which keeps long stretches cheap.
        // From 2.25 to 5.5, pixel 2 gets 0.75 of a step, run goes up at 3 and down at 5, and pixel
        // 5 gets 0.5. When the end equals the width, ib is one past the last pixel, hence the
        // spare elements and the test before writing cov.
        auto span = [&](double a, double b) {
            a = std::max(a, 0.0);
            b = std::min(b, static_cast<double>(w));
            if (b <= a) return;
            const int ia = static_cast<int>(a), ib = static_cast<int>(b);
            if (ia == ib) {
                cov[ia] += static_cast<float>(b - a) * kStep;
            } else {
                cov[ia] += static_cast<float>(ia + 1 - a) * kStep;
                run[ia + 1] += kStep;
                run[ib] -= kStep;
                if (ib < w) cov[ib] += static_cast<float>(b - ib) * kStep;
            }
            minx = std::min(minx, ia);
            maxx = std::max(maxx, std::min(ib, w - 1));
        };
        for (int s = 0; s < kSub; ++s) {
            const double sy = y + (s + 0.5) / kSub;
            xs.clear();
            for (const Edge& e : edges)
                if (sy >= e.y0 && sy < e.y1)
                    xs.emplace_back(e.x0 + (sy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir);
            if (xs.size() < 2) continue;
            std::sort(xs.begin(), xs.end());
            int wind = 0;
            double start = 0;
            for (const auto& [x, d] : xs) {
                const int prev = wind;
                wind += d;
                if (prev == 0 && wind != 0) start = x;
                else if (prev != 0 && wind == 0) span(start, x);
            }
        }
        float r = 0;
        for (int x = minx; x <= maxx; ++x) {
            r += run[x];
            // Turns the starts and stops into a running sum of fully covered steps. The limit of 1
            // absorbs rounding in the sums.
            const float c = std::min(1.0f, cov[x] + r);
            if (c > 0) fn(x, y, c);
        }
    }
}

// Area resampling of one line of n samples (stride sstride) into m samples.
void Resample1D(const float* src, int n, int sstride, float* dst, int m, int dstride) {
    const double k = static_cast<double>(n) / m;
    for (int i = 0; i < m; ++i) {
        const double lo = i * k, hi = (i + 1) * k;
        double sum = 0;
        for (int j = static_cast<int>(lo); j < n && j < hi; ++j)
            sum += src[j * sstride] * (std::min<double>(j + 1, hi) - std::max<double>(j, lo));
        dst[i * dstride] = static_cast<float>(sum / k);
    }
}

// Slides a window of 2r + 1 samples, adding the entering sample and dropping the leaving one, so
// the cost does not grow with r. Samples beyond the ends count as zero but the divisor stays the
// same, which fades the values near the borders. src and dst must be different buffers, because
// samples already passed are read again when they leave.
void BoxBlur1D(const float* src, float* dst, int n, int stride, int r) {
    const float k = 1.0f / (2 * r + 1);
    double sum = 0;
    for (int j = 0; j <= r && j < n; ++j) sum += src[j * stride];
    for (int i = 0; i < n; ++i) {
        dst[i * stride] = static_cast<float>(sum) * k;
        const int add = i + r + 1, drop = i - r;
        if (add < n) sum += src[add * stride];
        if (drop >= 0) sum -= src[drop * stride];
    }
}

}  // namespace

float Mask::At(int x, int y) const {
    return x < 0 || y < 0 || x >= w_ || y >= h_ ? 0.0f : Ref(x, y);
}

void Mask::Paint(const Shape& s, double alpha) {
    const float k = static_cast<float>(alpha);
    Rasterize(s, w_, h_, [&](int x, int y, float c) {
        float& a = Ref(x, y);
        const float v = c * k;
        a = a + v - a * v;
    });
}

void Mask::Join(const Mask& m, int ox, int oy) {
    for (int y = 0; y < m.h_; ++y)
        for (int x = 0; x < m.w_; ++x) {
            const int tx = x + ox, ty = y + oy;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            float& a = Ref(tx, ty);
            const float v = m.Ref(x, y);
            a = a + v - a * v;
        }
}

// Three box blurs in a row come close to a Gaussian. Each pass goes along the rows from a to b and
// down the columns back to a, so the result ends in a.
Mask Mask::Blurred(int radius) const {
    if (radius <= 0) return *this;
    Mask a = *this, b(w_, h_);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h_; ++y) BoxBlur1D(&a.a_[y * w_], &b.a_[y * w_], w_, 1, radius);
        for (int x = 0; x < w_; ++x) BoxBlur1D(&b.a_[x], &a.a_[x], h_, w_, radius);
    }
    return a;
}

Mask Mask::Dilated(double radius) const {
    const int R = static_cast<int>(std::ceil(radius + 0.5));
    struct Tap {
        int dx, dy;
        float w;
    };
    std::vector<Tap> taps;
    for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx) {
            // A disc with a soft rim: full weight up to radius - 0.5, fading to zero at radius +
            // 0.5. With radius 2, a neighbour two pixels away weighs 0.5.
            const double w = Clamp01(radius + 0.5 - std::hypot(dx, dy));
            if (w > 0) taps.push_back({dx, dy, static_cast<float>(w)});
        }
    Mask out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float best = 0;
            // Takes the strongest neighbour instead of a sum, so the shape grows without its
            // inside exceeding the original coverage.
            for (const Tap& t : taps) best = std::max(best, At(x + t.dx, y + t.dy) * t.w);
            out.Ref(x, y) = best;
        }
    return out;
}

Mask Mask::Shifted(int dx, int dy) const {
    Mask out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) out.Ref(x, y) = At(x - dx, y - dy);
    return out;
}

Mask Mask::Minus(const Mask& m) const {
    Mask out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) out.Ref(x, y) = Ref(x, y) * (1 - m.At(x, y));
    return out;
}

// Resizes the rows first into a mask of the new width and old height, then the columns. An empty
// source or target gives a blank mask, which also keeps zero sizes out of the divisions.
Mask Mask::Resized(int w, int h) const {
    if (w <= 0 || h <= 0 || w_ == 0 || h_ == 0) return Mask(std::max(w, 0), std::max(h, 0));
    Mask mid(w, h_), out(w, h);
    for (int y = 0; y < h_; ++y) Resample1D(&a_[y * w_], w_, 1, &mid.a_[y * w], w, 1);
    for (int x = 0; x < w; ++x) Resample1D(&mid.a_[x], h_, w, &out.a_[x], h, w);
    return out;
}

ui::TRect Mask::InkBox(float threshold) const {
    // Starts inside out, so the first inked pixel sets all four sides; a mask with no ink leaves
    // it that way and yields the default rectangle. Right and Bottom are one past the last inked
    // pixel.
    ui::TRect r{w_, h_, 0, 0};
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (Ref(x, y) > threshold) {
                r.Left = std::min(r.Left, x);
                r.Top = std::min(r.Top, y);
                r.Right = std::max(r.Right, x + 1);
                r.Bottom = std::max(r.Bottom, y + 1);
            }
    return r.Empty() ? ui::TRect{} : r;
}

Mask Mask::Crop(const ui::TRect& r) const {
    Mask out(std::max(0, r.Width()), std::max(0, r.Height()));
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x) out.Ref(x, y) = At(x + r.Left, y + r.Top);
    return out;
}

// Computes signed shading from -1 to 1 rather than coverage: positive where the blurred shape
// rises away from the light, negative on the far side. (lx, ly) points toward the light and must
// not be zero. With (-1, -1) the upper left edges come out bright.
Mask Relief(const Mask& m, int blur, double lx, double ly) {
    const Mask b = m.Blurred(blur);
    const double len = std::hypot(lx, ly);
    lx /= len;
    ly /= len;
    // A wider blur makes the slopes shallower about in proportion, so they are scaled back up to
    // keep the edge strength similar for different blurs.
    const double k = 2 * blur + 1;
    Mask out(m.Width(), m.Height());
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x) {
            const double gx = (b.At(x + 1, y) - b.At(x - 1, y)) / 2;
            const double gy = (b.At(x, y + 1) - b.At(x, y - 1)) / 2;
            out.Ref(x, y) = static_cast<float>(std::clamp(-(gx * lx + gy * ly) * k, -1.0, 1.0));
        }
    return out;
}

// Draws the text ss times too large in white on black, then shrinks it by area averaging for
// smooth edges. The result is cropped to the ink, so it carries no margins or baseline, and
// callers must place it by its visible extent.
Mask TextMask(const std::string& text, const std::string& font, int pixelHeight,
              std::uint32_t style, double spacing, int ss) {
    ui::TBitmap probe(1, 1);
    ui::TCanvas& pc = probe.Canvas();
    pc.Font.Name = font;
    pc.Font.Style = style;
    pc.Font.SetHeight(pixelHeight * ss);
    std::vector<int> advance;
    int total = 0;
    // Without extra spacing the string is measured and drawn whole; otherwise each char is
    // measured and drawn by itself, with the spacing added to its advance.
    if (spacing == 0) {
        advance.push_back(pc.TextWidth(text));
        total = advance.back();
    } else {
        for (char ch : text) {
            advance.push_back(pc.TextWidth(std::string(1, ch)) +
                              static_cast<int>(std::lround(spacing * ss)));
            total += advance.back();
        }
    }
    const int pad = 4 * ss;
    // Rounds up to a multiple of ss, so that each final pixel averages a whole ss by ss block: 50
    // with ss = 4 becomes 52.
    auto up = [ss](int v) { return (v + ss - 1) / ss * ss; };
    const int bw = up(total + 2 * pad), bh = up(pc.TextHeight(text) + 2 * pad);
    ui::TBitmap bmp(bw, bh);
    ui::TCanvas& c = bmp.Canvas();
    c.Brush.Color = ui::clBlack;
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.FillRect({0, 0, bw, bh});
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Font = pc.Font;
    c.Font.Color = ui::clWhite;
    if (spacing == 0) {
        c.TextOut(pad, pad, text);
    } else {
        int x = pad;
        for (std::size_t i = 0; i < text.size(); ++i) {
            c.TextOut(x, pad, std::string(1, text[i]));
            x += advance[i];
        }
    }
    Mask big(bw, bh);
    const ui::Surface& px = bmp.Pixels();
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) big.Ref(x, y) = (px.Row(y)[x] >> 8 & 255) / 255.0f;
    const Mask small = big.Resized(bw / ss, bh / ss);
    return small.Crop(small.InkBox());
}

// ---- Compositing -----------------------------------------------------------------------
void Composite(ui::Surface& s, const Mask& m, const Shader& shader, double opacity, int ox,
               int oy) {
    for (int y = 0; y < m.Height(); ++y) {
        const int sy = y + oy;
        if (sy < 0 || sy >= s.Height()) continue;
        std::uint32_t* row = s.Row(sy);
        for (int x = 0; x < m.Width(); ++x) {
            const int sx = x + ox;
            if (sx < 0 || sx >= s.Width()) continue;
            const double a = Clamp01(m.Ref(x, y) * opacity);
            if (a <= 0) continue;
            // The shader receives surface coordinates, not mask ones, so a texture stays fixed to
            // the picture wherever the mask is placed. It is not called for pixels with zero
            // alpha.
            row[sx] = ToPixel(Mix(FromPixel(row[sx]), shader(sx, sy), a));
        }
    }
}

void Composite(ui::Surface& s, const Mask& m, const Rgb& color, double opacity, int ox, int oy) {
    Composite(s, m, [&color](int, int) { return color; }, opacity, ox, oy);
}

void FillShader(ui::Surface& s, const ui::TRect& r, const Shader& shader) {
    const ui::TRect c = r.Intersect({0, 0, s.Width(), s.Height()});
    for (int y = c.Top; y < c.Bottom; ++y) {
        std::uint32_t* row = s.Row(y);
        for (int x = c.Left; x < c.Right; ++x) row[x] = ToPixel(shader(x, y));
    }
}

// Multiplies the existing pixels by a factor: below 1 darkens, above 1 brightens until the
// channels saturate in ToPixel.
void Modulate(ui::Surface& s, const ui::TRect& r, const std::function<double(int, int)>& f) {
    const ui::TRect c = r.Intersect({0, 0, s.Width(), s.Height()});
    for (int y = c.Top; y < c.Bottom; ++y) {
        std::uint32_t* row = s.Row(y);
        for (int x = c.Left; x < c.Right; ++x) row[x] = ToPixel(FromPixel(row[x]) * f(x, y));
    }
}

void PaintRaised(ui::Surface& s, const Mask& m, const Shader& base, double strength, int blur,
                 int ox, int oy) {
    const Mask relief = Relief(m, blur, -1, -1);
    const Rgb white{255, 255, 255}, black{};
    Composite(
        s, m,
        [&](int x, int y) {
            // The shader is called with surface coordinates while the relief is stored in mask
            // coordinates, so the offset is taken off again. Light comes from the upper left;
            // positive relief mixes toward white, negative toward black.
            const double r = relief.At(x - ox, y - oy) * strength;
            const Rgb b = base(x, y);
            return r > 0 ? Mix(b, white, r) : Mix(b, black, -r);
        },
        1, ox, oy);
}

// Prepares a picture for colour-key transparency, where a pixel is either shown or not: coverage
// below one half, or outside the mask, becomes the key.
void ApplyKey(ui::Surface& pic, const Mask& coverage, std::uint32_t keyPixel) {
    for (int y = 0; y < pic.Height(); ++y) {
        std::uint32_t* row = pic.Row(y);
        for (int x = 0; x < pic.Width(); ++x) {
            if (coverage.At(x, y) < 0.5f) row[x] = keyPixel;
            else if (row[x] == keyPixel) row[x] ^= 0x000100;
        }
    }
}

// The rectangle may reach beyond the source; pixels there are not copied and keep whatever the new
// surface starts with.
ui::Surface CropSurface(const ui::Surface& s, const ui::TRect& r) {
    ui::Surface out(r.Width(), r.Height());
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x) {
            const int sx = x + r.Left, sy = y + r.Top;
            if (sx >= 0 && sy >= 0 && sx < s.Width() && sy < s.Height())
                out.Row(y)[x] = s.Row(sy)[sx];
        }
    return out;
}

}  // namespace gen
