#pragma once
// Drawing helpers of the content generator: a seeded random generator, noise, colours,
// shapes, antialiased coverage masks (polygons and text) and compositing onto surfaces.
// Everything is deterministic: the same calls give the same pixels.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/Graphics.h"

namespace gen {

// ---- Random numbers and noise ----------------------------------------------------------
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    double Real();                       // [0, 1)
    double Range(double lo, double hi);  // [lo, hi)
    int Int(int n);                      // [0, n), 0 when n <= 0

private:
    std::uint64_t state_;
};

// Smooth value noise in [0, 1] with one lattice cell per unit.
double Noise(double x, double y, std::uint32_t seed);
// The same noise with a lattice that repeats every px cells across and py down (pictures
// that tile seamlessly).
double PeriodicNoise(double x, double y, int px, int py, std::uint32_t seed);
// Octaves of Noise (each twice the frequency, half the weight), in [0, 1].
double Fbm(double x, double y, int octaves, std::uint32_t seed);
// Octaves of PeriodicNoise over a tile `size` units wide, repeating with it: `cells` lattice
// cells across the tile at the first octave, twice as many at each next one with `gain`
// times the weight and seed + k * seedStep. In [0, 1].
double PeriodicFbm(double x, double y, double size, int cells, int octaves, std::uint32_t seed,
                   std::uint32_t seedStep = 131, double gain = 0.5);
// A hash of integer coordinates in [0, 1).
double Hash01(int x, int y, std::uint32_t seed);

// Six octaves of PeriodicFbm baked into a 256 x 256 table and sampled bilinearly, for the
// per-pixel loops of large pictures: one period is 256 units, values spread about 0.5 with
// a deviation near 0.18.
class NoiseTable {
public:
    explicit NoiseTable(std::uint32_t seed);
    float At(double x, double y) const;

private:
    static constexpr int kN = 256;
    std::vector<float> v_;
};

// Inline, as the per-pixel loops call it millions of times.
inline float NoiseTable::At(double x, double y) const {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(static_cast<long long>(fx) & (kN - 1));
    const int iy = static_cast<int>(static_cast<long long>(fy) & (kN - 1));
    const float u = static_cast<float>(x - fx), v = static_cast<float>(y - fy);
    const int ix1 = (ix + 1) & (kN - 1), iy1 = (iy + 1) & (kN - 1);
    const float a = v_[iy * kN + ix], b = v_[iy * kN + ix1], c = v_[iy1 * kN + ix], d = v_[iy1 * kN + ix1];
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}

// exp(-q) for q >= 0 and sin(a) from tables, for the same loops.
inline float ExpNeg(double q) {
    static const std::array<float, 4098> lut = [] {
        std::array<float, 4098> t{};
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<float>(std::exp(-static_cast<double>(i) / 256));
        return t;
    }();
    if (!(q < 16)) return 0;
    if (q <= 0) return 1;
    const double f = q * 256;
    const int i = static_cast<int>(f);
    return lut[i] + (lut[i + 1] - lut[i]) * static_cast<float>(f - i);
}

inline float FastSin(double a) {
    constexpr double kTau = 2 * 3.14159265358979323846;
    static const std::array<float, 1025> lut = [] {
        std::array<float, 1025> t{};
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<float>(std::sin(kTau * static_cast<double>(i) / 1024));
        return t;
    }();
    const double f = a * (1024 / kTau);
    const double fl = std::floor(f);
    const int i = static_cast<int>(static_cast<long long>(fl) & 1023);
    return lut[i] + (lut[i + 1] - lut[i]) * static_cast<float>(f - fl);
}

double Clamp01(double v);
double SmoothStep(double e0, double e1, double v);

// ---- Colours ---------------------------------------------------------------------------
struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..255
};
Rgb FromPixel(std::uint32_t p);
std::uint32_t ToPixel(const Rgb& c);  // rounded and clamped
Rgb Mix(const Rgb& a, const Rgb& b, double t);
Rgb operator*(const Rgb& c, double k);
Rgb operator+(const Rgb& a, const Rgb& b);

struct Stop {
    double at;
    Rgb color;
};
// Piecewise-linear colour ramp over stops sorted by `at`; clamped at both ends.
Rgb Ramp(const std::vector<Stop>& stops, double t);

// ---- Geometry --------------------------------------------------------------------------
struct Vec {
    double x = 0, y = 0;
};
using Contour = std::vector<Vec>;
// Contours filled with the non-zero rule: the helpers give contours of one orientation, so
// overlapping pieces join; a reversed contour cuts a hole.
using Shape = std::vector<Contour>;

struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
    Vec operator()(Vec p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine Then(const Affine& next) const;
    static Affine Translate(double dx, double dy);
    static Affine Scale(double sx, double sy);
    static Affine Rotate(double radians, Vec about = {});
};
Contour Transformed(const Contour& c, const Affine& m);
Shape Transformed(const Shape& s, const Affine& m);
Contour Reversed(Contour c);
Contour Oriented(Contour c);  // the helpers' orientation

Contour Ellipse(double cx, double cy, double rx, double ry, int segments = 0);
Contour Box(double x0, double y0, double x1, double y1);
Contour RoundBox(double x0, double y0, double x1, double y1, double radius);
Contour Star(double cx, double cy, double outer, double inner, int points, double rotation = 0);
// Points along a circular arc from angle a0 to a1 (radians, y down).
Contour Arc(double cx, double cy, double r, double a0, double a1, int segments = 0);
// A line of the given width with round joins and ends.
Shape Stroke(const Contour& line, double width, bool closed = false);
// A closed band between two offsets of a polyline (a tapered limb: widths at each point).
Contour Tapered(const Contour& spine, const std::vector<double>& widths);

// ---- Coverage masks --------------------------------------------------------------------
// A grid of coverage values (normally 0..1; shading helpers keep signed values).
class Mask {
public:
    Mask() = default;
    Mask(int w, int h, float v = 0) : w_(w), h_(h), a_(static_cast<std::size_t>(w) * h, v) {}
    int Width() const { return w_; }
    int Height() const { return h_; }
    float At(int x, int y) const;  // 0 outside
    float& Ref(int x, int y) { return a_[static_cast<std::size_t>(y) * w_ + x]; }
    float Ref(int x, int y) const { return a_[static_cast<std::size_t>(y) * w_ + x]; }

    // Antialiased fill (16 sub-rows, exact horizontal coverage), joined to what is there.
    void Paint(const Shape& s, double alpha = 1);
    void Paint(const Contour& c, double alpha = 1) { Paint(Shape{c}, alpha); }
    // Joins another mask placed with its top-left at (x, y).
    void Join(const Mask& m, int x = 0, int y = 0);

    Mask Blurred(int radius) const;         // three box passes
    Mask Dilated(double radius) const;      // antialiased disk
    Mask Shifted(int dx, int dy) const;     // value at (x, y) becomes the value at (x - dx, y - dy)
    Mask Minus(const Mask& m) const;        // a * (1 - b)
    // Area-resampled to a new size.
    Mask Resized(int w, int h) const;
    // The smallest box holding values above a threshold (empty when none).
    ui::TRect InkBox(float threshold = 0.004f) const;
    Mask Crop(const ui::TRect& r) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<float> a_;
};

// Relief of a raised shape lit from direction (lx, ly) (pointing towards the light):
// the slope of the blurred mask, about -1..1, 0 on flat parts.
Mask Relief(const Mask& m, int blur, double lx, double ly);

// Coverage of a line of text drawn through the canvas with FreeType: rendered at
// `supersample` times the size and area-filtered down, cropped to its ink. `spacing`
// adds pixels between letters.
Mask TextMask(const std::string& text, const std::string& font, int pixelHeight,
              std::uint32_t style, double spacing = 0, int supersample = 4);

// ---- Compositing -----------------------------------------------------------------------
using Shader = std::function<Rgb(int x, int y)>;
// Paints through the mask placed at (ox, oy): pixel = mix(pixel, colour, mask * opacity).
void Composite(ui::Surface& s, const Mask& m, const Rgb& color, double opacity = 1, int ox = 0,
               int oy = 0);
void Composite(ui::Surface& s, const Mask& m, const Shader& shader, double opacity = 1,
               int ox = 0, int oy = 0);
// Sets every pixel of a rectangle from a shader.
void FillShader(ui::Surface& s, const ui::TRect& r, const Shader& shader);
// Multiplies each pixel by f(x, y).
void Modulate(ui::Surface& s, const ui::TRect& r, const std::function<double(int, int)>& f);

// Paints a raised layer: the base through the mask, lightened on slopes that face the upper
// left and darkened on the others (strength 0..1 of the shift toward white and black).
void PaintRaised(ui::Surface& s, const Mask& m, const Shader& base, double strength, int blur,
                 int ox = 0, int oy = 0);

// Makes a transparent picture: where the coverage is below one half the pixel becomes the
// key colour; the rest keep the colour painted over the backdrop (so edges blend toward
// what lies behind the picture, never toward the key). A painted pixel that equals the key
// exactly is nudged off it.
void ApplyKey(ui::Surface& pic, const Mask& coverage, std::uint32_t keyPixel);

// A copy of a rectangle of a surface (the backdrop for a transparent picture).
ui::Surface CropSurface(const ui::Surface& s, const ui::TRect& r);

// ---- Light ---------------------------------------------------------------------------
// weight * e^-((d / falloff)^power): one term of a glow.
struct GlowTerm {
    double weight, falloff, power = 1;
};
// The light round a source (the sun, a flare, a lamp): strength times the sum of its terms
// at the distance d from `at`, vertical distances counted `squash` times and every distance
// divided by `scale` (pictures drawn at another size).
struct Glow {
    Vec at;
    std::vector<GlowTerm> terms;
    double strength = 1, squash = 1, scale = 1;
    bool table = false;  // e^-q from ExpNeg
};
double GlowAt(const Glow& g, double x, double y);

// A searchlight's beam: a soft cone from `from` along the unit vector `dir`, `width` wide at
// its foot and widening by `spread` per unit along, its light halved at `reach`, rising over
// its first `rampIn` units, and none more than `cutoff` widths off its axis.
struct Beam {
    Vec from, dir;
    double width = 2.5, spread = 0.05, reach = 420, rampIn = 24, strength = 0.5;
    double cutoff = 1e300;
    bool table = false;
    // A beam from `from` toward `to`.
    static Beam Toward(Vec from, Vec to, double width, double spread, double strength);
};
double BeamAt(const Beam& b, double x, double y);
// Adds the light of the beams, times haze(x, y), in `color` over the rectangle; points with
// less light than `minLight` are left alone.
void PaintBeams(ui::Surface& s, const ui::TRect& r, const std::vector<Beam>& beams, const Rgb& color,
                const std::function<double(int, int)>& haze, double minLight = 0);

// Scatters `count` stars over the area, drawn from rng: a place, then a brightness b = r^3 of
// a uniform r, which dim(x, y, b) turns into the light added in `color`.
void PaintStars(ui::Surface& s, Rng& rng, int count, const ui::TRect& area, const Rgb& color,
                const std::function<double(int, int, double)>& dim);

// Darkening toward the edges of a picture, with a faint grain: the factor
// (1 - strength * (scale * d2)^power - linear * d2) * (1 + (grain noise - 0.5) * grain),
// d2 the squared distance from `centre` in units of `radius`.
struct VignetteSpec {
    Vec centre, radius;
    double strength = 0.35, scale = 1, power = 1.2, linear = 0, grain = 0.04;
    std::uint32_t seed = 1;
};
double VignetteAt(const VignetteSpec& v, int x, int y);

// ---- Sky -------------------------------------------------------------------------------
// The clear sky's colour at row y: the ramp over t = 0 at `top` .. 1 at the horizon, t raised
// to `gamma`.
Rgb SkyGradient(const std::vector<Stop>& ramp, double y, double top, double horizon, double gamma = 1);

// ---- Sea -------------------------------------------------------------------------------
// A row of sea seen from a low eye: t from 0 at the horizon to 1 at the bottom of `depth`
// rows, the row's distance Z = 1 / (t + near) and the distance one pixel row spans.
struct SeaRow {
    double t, Z, span;
};
SeaRow SeaRowAt(int y, double horizon, double depth, double near);

// The sun's path on the water: a band round the sun's column, (spread + widening * t) * width
// wide, its light e^-(dx / band)^2 fading with the distance as (1 - t)^power.
struct SunPath {
    double sunX = 400, spread = 12, widening = 250, width = 1, power = 1.2;
    bool table = false;
    struct Row {
        double band, fade;
    };
    Row AtRow(double t) const;
    double At(const Row& r, double x) const;
};

// The reflection of a shape in the water: over the rows and columns of `area`, below the
// waterline `wl`, each pixel is mixed toward shade(y) by strength * fade * the coverage of
// `m` (its top-left at (ox, oy)) at the mirrored row, the column shifted by wobble(x, y);
// fade falls from 1 at the waterline to 0 `reach` rows below it.
struct Reflection {
    double wl, reach, strength;
    std::function<Rgb(int)> shade;
    std::function<double(int, int)> wobble;
};
void PaintReflection(ui::Surface& s, const ui::TRect& area, const Mask& m, int ox, int oy, const Reflection& r);

}  // namespace gen
