/*
 * Paints small naval scenes in software: a Scene goes in and a finished pixel surface comes out.
 * MakeLook turns time of day, waters and rain into one set of colours and light factors, which the
 * Painter's methods then share. Painter::Run lays the picture down from back to front on one
 * surface, so each step paints over, or mixes with, what earlier steps left there. Shapes become
 * coverage masks with an offset, get torn or shaded by four shared noise tables, and are then
 * composited. Random choices come from generators seeded with the scene's seed, mixed in places
 * with an object's position.
 */
#include "tools/MissionPicturesScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace gen::scene {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
// Applied only in the vertical scale of PaintShip's map; Turret and the local() helper divide by
// it again where true angles or ship heights are needed.
constexpr double kShipRise = 1.2;  // heights of ships drawn a little taller than true

// The four noise tables of every scene.
const NoiseTable& Tex(int i) {
    // Built on the first call and kept for the whole run, so later scenes reuse them. The index is
    // masked to 0..3, which lets Plume pass seed bits without a range check; 5 would give table 1.
    static const NoiseTable tables[4] = {NoiseTable(3), NoiseTable(7), NoiseTable(11), NoiseTable(19)};
    return tables[i & 3];
}

// ToPixel for the per-pixel loops.
inline std::uint32_t Pack(const Rgb& c) {
    // Clamps before the cast, because glows and rims add light and can push a channel past 255.
    // Adding 0.5 rounds to nearest: 99.6 becomes 100.
    auto ch = [](double v) { return static_cast<std::uint32_t>(v <= 0 ? 0 : (v >= 255 ? 255 : static_cast<int>(v + 0.5))); };
    return ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

// Channel by channel product, used to tint a colour by the scene's light. With night light, {100,
// 100, 100} becomes {23, 26, 36}.
Rgb Mul(const Rgb& c, const Rgb& k) { return {c.r * k.r, c.g * k.g, c.b * k.b}; }

// A coverage layer the size of a shape's bounding box, placed at (ox, oy) on the picture.
struct Layer {
    // Picture pixel (x, y) lies at mask pixel (x - ox, y - oy). Code that changes the mask in
    // place must add the offset back before sampling noise, or the pattern would depend on the
    // shape's box.
    Mask m;
    int ox = 0, oy = 0;
};

// Finds the bounds of the shape's points, allocates just that box plus pad pixels on each side,
// and paints the shape into it. The pad must leave room for whatever the caller does next, such as
// a blur, a dilation or a shift.
Layer MakeLayer(const Shape& s, int pad, double alpha = 1) {
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Contour& c : s)
        for (const Vec& p : c) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    Layer l;
    // A shape without points leaves the bounds inverted, so the caller gets a default layer at
    // offset 0. Foam tests for this by the mask's width.
    if (x0 > x1) return l;
    l.ox = static_cast<int>(std::floor(x0)) - pad;
    l.oy = static_cast<int>(std::floor(y0)) - pad;
    // The size counts both end pixels. For x from 10.2 to 20.7 and pad 2, ox is 8 and the width is
    // 21 + 2 - 8 + 1 = 16, covering columns 8 to 23.
    l.m = Mask(static_cast<int>(std::ceil(x1)) + pad - l.ox + 1, static_cast<int>(std::ceil(y1)) + pad - l.oy + 1);
    l.m.Paint(Transformed(s, Affine::Translate(-l.ox, -l.oy)), alpha);
    return l;
}

float LayerAt(const Layer& l, int x, int y) { return l.m.At(x - l.ox, y - l.oy); }

// ---- Light -------------------------------------------------------------------------------
struct Look {
    // Colours run from 0 to 255, while light holds factors of about 0 to 1. MakeLook fills this
    // struct by position, so the order of the fields must match its lists.
    Rgb zenith, horizon, glowColor;
    double glow = 0;
    Rgb cloudDark, cloudLit;
    Rgb seaFar, seaNear;
    Rgb light;  // multiplier for things lit by the sky
    Rgb rim;    // light on upper edges
    double rimStrength = 0.3;
    Rgb haze;
    double hazeK = 0.5;
    // A picture row, not a height. It may lie above the visible picture, and then only the outer
    // part of the glow reaches the sky.
    double sunY = 0;
    bool sunDisc = false, moon = false, stars = false;
    double glitter = 0.5;
};

// Builds the look in three steps whose order matters. The time of day assigns the whole struct,
// leaving sea and haze colours empty; the waters then fill in the sea, and the haze copies the
// horizon colour. Anything set before the first switch would be overwritten.
Look MakeLook(const Scene& sc) {
    Look k;
    const double top = sc.band;
    switch (sc.time) {
    case Time::Day:
        // The sun sits 180 rows above the visible top with no disc drawn, so day gets a faint
        // brightening from above and no visible sun.
        k = {{58, 104, 172}, {198, 214, 226}, {255, 246, 222}, 0.22, {150, 160, 176}, {252, 252, 254},
             {}, {}, {1, 1, 1}, {255, 255, 240}, 0.25, {}, 0.45, top - 180, false, false, false, 0.45};
        break;
    case Time::Dawn:
        // The sun's centre is 14 rows above the horizon. At 800 pixels wide the disc's radius is
        // 16.5, so its lowest part dips under the horizon and is cut off by the mask in PaintSky.
        k = {{40, 58, 108}, {246, 186, 134}, {255, 204, 146}, 0.85, {100, 84, 104}, {255, 200, 156},
             {}, {}, {0.8, 0.72, 0.68}, {255, 196, 140}, 0.55, {}, 0.55, sc.horizon - 14, true, false, false, 1.0};
        break;
    case Time::Dusk:
        k = {{18, 20, 56}, {240, 134, 74}, {255, 152, 84}, 0.95, {46, 34, 56}, {255, 142, 92},
             {}, {}, {0.5, 0.42, 0.45}, {255, 146, 84}, 0.65, {}, 0.5, sc.horizon - 6, true, false, false, 1.1};
        break;
    case Time::Overcast:
        k = {{104, 112, 124}, {176, 182, 186}, {230, 232, 232}, 0.1, {98, 104, 112}, {196, 200, 204},
             {}, {}, {0.82, 0.84, 0.87}, {210, 214, 218}, 0.15, {}, 0.6, top + 40, false, false, false, 0.12};
        break;
    case Time::Storm:
        k = {{40, 44, 52}, {112, 118, 122}, {200, 205, 210}, 0.05, {38, 42, 48}, {124, 130, 136},
             {}, {}, {0.56, 0.6, 0.64}, {170, 180, 190}, 0.12, {}, 0.7, top + 40, false, false, false, 0.05};
        break;
    case Time::Night:
        k = {{3, 5, 16}, {24, 32, 56}, {196, 206, 236}, 0.5, {9, 11, 20}, {74, 84, 114},
             {}, {}, {0.23, 0.26, 0.36}, {160, 176, 226}, 0.55, {}, 0.35, top + 95, true, true, true, 0.75};
        break;
    }
    switch (sc.waters) {
    case Waters::Atlantic: k.seaFar = {66, 90, 100}, k.seaNear = {18, 38, 52}; break;
    case Waters::Arctic: k.seaFar = {84, 104, 114}, k.seaNear = {20, 38, 52}; break;
    case Waters::Med: k.seaFar = {40, 98, 152}, k.seaNear = {10, 44, 90}; break;
    case Waters::Tropic: k.seaFar = {40, 134, 154}, k.seaNear = {8, 62, 96}; break;
    case Waters::Channel: k.seaFar = {72, 92, 88}, k.seaNear = {22, 40, 40}; break;
    }
    // Distant things fade towards the colour of the sky behind them, which is why haze takes the
    // horizon colour whatever the time of day.
    k.haze = k.horizon;
    // Rain adds 0.2 of haze but stops at 0.9, so shapes keep some colour of their own. Day goes
    // from 0.45 to 0.65, and Storm goes from 0.7 to the limit.
    if (sc.rain) k.hazeK = std::min(0.9, k.hazeK + 0.2);
    return k;
}

// Paint colours before any light is applied; callers multiply them by the scene's light. The
// default row also serves kMerchant.
Rgb NationHull(int nation) {
    switch (nation) {
    case kUsa: return {70, 80, 98};
    case kGermany: return {96, 100, 106};
    case kBritain: return {104, 114, 118};
    case kJapan: return {80, 82, 86};
    default: return {58, 54, 52};
    }
}

Rgb NationUpper(int nation) {
    switch (nation) {
    case kUsa: return {122, 132, 146};
    case kGermany: return {156, 160, 164};
    case kBritain: return {166, 176, 178};
    case kJapan: return {112, 114, 118};
    default: return {150, 144, 132};
    }
}

Rgb NationUnderside(int nation) {
    switch (nation) {
    case kUsa: return {150, 160, 172};
    case kGermany: return {140, 160, 176};
    case kBritain: return {160, 168, 150};
    case kJapan: return {170, 172, 160};
    default: return {140, 140, 140};
    }
}

// ---- The painter ---------------------------------------------------------------------------
class Painter {
public:
    // The initialisers depend on each other: the sun glow reads k_ and scale_, so both must stay
    // declared before sunGlow_. Sizes in the painter are given for a picture 800 pixels wide; a
    // width of 400 gives scale_ 0.5.
    explicit Painter(const Scene& sc)
        : sc_(sc), k_(MakeLook(sc)), s_(sc.width, sc.height), top_(sc.band), bottom_(sc.height - sc.band),
          scale_(sc.width / 800.0),
          sunGlow_{{sc.sunX, k_.sunY}, {{0.55, 38}, {0.3, 150}, {0.15, 420}}, k_.glow, 1.5, scale_, true} {}

    ui::Surface Run();

private:
    double Unit() const { return scale_; }
    // Runs from 0 at the visible top to 1 at the horizon. The lower limit of 1 on the divisor
    // covers a horizon at or above the top.
    double SceneT(int y) const { return (y - top_) / std::max(1.0, sc_.horizon - top_); }
    // Haze is full at the horizon and falls off down the picture, because lower rows are nearer to
    // the viewer. At scale 1 the falloff length is 49 rows. Points above the horizon count as
    // distance 0 and so get the full haze, which is what aircraft receive. Rain adds a flat 0.12
    // at all distances.
    double Haze(double y) const {
        return Clamp01(k_.hazeK * ExpNeg(std::max(0.0, y - sc_.horizon) / (45 * scale_ + 4)) + (sc_.rain ? 0.12 : 0));
    }
    Rgb Hazed(const Rgb& c, double y) const { return Mix(c, k_.haze, Haze(y)); }
    double CloudDensity(double x, double y) const;
    Rgb SkyAt(int x, int y, const Rgb& gradient) const;
    SunPath SunAt() const { return {sc_.sunX, 12, 300, scale_, 1.2, true}; }
    // Everything about a row of sea that doesn't depend on x. PaintSea computes it once per row
    // and so keeps the costly perspective and fading terms out of the pixel loop.
    struct SeaRow {
        double t, Z, ks, ripple;
        SunPath::Row sun;
        std::array<float, 4> fade;
        Rgb base;
    };
    SeaRow MakeSeaRow(int y) const;
    Rgb SeaAt(int x, const SeaRow& r) const;
    // Builds the row afresh for a single pixel, so it suits scattered pixels such as the waves
    // over a ship's side, not whole rows.
    Rgb SeaAt(int x, int y) const;
    double GlowAt(double x, double y) const;
    void PaintSky();
    void PaintSea();
    void PaintLand(const LandSpec& l);
    void PaintIce();
    void PaintBeams();
    void PaintShip(const ShipSpec& ship);
    void PaintPlane(const PlaneSpec& p);
    void PaintBurst(const BurstSpec& b);
    void Plume(Vec from, double length, double r0, double r1, double rise, const Rgb& dark,
               const Rgb& lit, double opacity, std::uint32_t seed);
    void Glow(Vec at, double radius, const Rgb& color, double strength, double squash = 1);
    void Flames(Vec at, double size, std::uint32_t seed);
    void Foam(const Shape& s, double opacity, double grain);
    // One ellipse of foam or spray: centre in picture pixels, half axes, and the coverage it is
    // painted with.
    struct Blob {
        Vec c;
        double rx, ry, alpha;
    };
    void Froth(const std::vector<Blob>& blobs, double opacity, double grain);
    void Finish();
    // Foam is white under the scene's light, so it turns dim and bluish at night instead of
    // shining.
    Rgb Foamy() const { return Mul({236, 240, 242}, k_.light); }

    // A reference, so the scene has to outlive the painter. Render meets this by creating and
    // running the painter within one expression.
    const Scene& sc_;
    Look k_;
    ui::Surface s_;
    // The visible picture is rows top_ up to but not including bottom_; the rows outside are the
    // plain bands.
    int top_, bottom_;
    double scale_;
    // The gen:: prefix is needed because the class has a method called Glow, which hides the type
    // of that name.
    gen::Glow sunGlow_;  // the light round the sun or the moon
};

double Painter::GlowAt(double x, double y) const { return gen::GlowAt(sunGlow_, x, y); }

// Treats the clouds as a flat ceiling seen in perspective. The height above the horizon, s, is
// turned into a depth that is about 0.92 at the top of the picture and about 11 near the horizon,
// so the same noise gives broad clouds overhead and thin crowded ones far off. Returns 0 at and
// below the horizon.
double Painter::CloudDensity(double x, double y) const {
    const double s = (sc_.horizon - y) / std::max(1.0, sc_.horizon - top_);
    if (s <= 0) return 0;
    const double zc = 1 / (s + 0.09);
    const double u = (x - sc_.width / 2.0) / (sc_.width / 2.0) * zc;
    // Coarse noise gives the cloud masses and fine noise their ragged edges. The seed shifts the
    // sampling point, so two scenes differ even with equal cloud cover.
    const double n = Tex(0).At(u * 38 + 40 + sc_.seed * 17, zc * 22 + sc_.seed * 5) * 0.68 +
                     Tex(1).At(u * 120 + sc_.seed * 3, zc * 75) * 0.32;
    // More cover lowers the threshold: 0 gives 0.74 and 1 gives 0.24. The second factor fades the
    // clouds out over the lowest 12 per cent of the sky, where the noise is squeezed too tightly.
    const double th = 0.74 - 0.5 * sc_.cloud;
    return SmoothStep(th, th + 0.16, n) * SmoothStep(0.0, 0.12, s);
}

Rgb Painter::SkyAt(int x, int y, const Rgb& gradient) const {
    Rgb c = gradient;
    const double g = GlowAt(x, y);
    // The glow goes in before the clouds, so thick cloud covers it.
    c = c + k_.glowColor * g;
    const double dens = CloudDensity(x, y);
    // Nearly clear pixels skip the second density sample, which costs as much as the first.
    if (dens > 0.002) {
        const double up = CloudDensity(x, y - 4 * scale_ - 1);
        // A pixel denser than the one just above it lies on a cloud's upper edge and is lit. With
        // density 0.8 here, 0.6 above and a glow of 0.25, this gives 0.85 * 0.7 + 0.4 * 0.5, about
        // 0.8 of the way to the lit colour.
        const double lit = Clamp01(0.35 + (dens - up) * 2.5) * 0.7 + Clamp01(g * 1.6) * 0.5;
        const Rgb body = Mix(k_.cloudDark, k_.cloudLit, Clamp01(lit));
        c = Mix(c, body, dens * 0.93);
    }
    return c;
}

void Painter::PaintSky() {
    // Rounds up so that a horizon inside a row still gets sky on that row. With a horizon of 200.4
    // the sky fills row 200, and PaintSea then mixes its own colour into it.
    const int hz = static_cast<int>(std::ceil(sc_.horizon));
    for (int y = top_; y < std::min(hz, bottom_); ++y) {
        std::uint32_t* row = s_.Row(y);
        const Rgb gradient = SkyGradient({{0, k_.zenith}, {1, k_.horizon}}, y, top_, sc_.horizon, 2.4);
        for (int x = 0; x < sc_.width; ++x) row[x] = Pack(SkyAt(x, y, gradient));
    }
    Rng rng(sc_.seed * 7 + 1);
    if (k_.stars) {
        // The count grows with the picture's area, so the density of stars looks alike at
        // different sizes: 266 at 800 pixels wide, 71 at 400.
        const int n = static_cast<int>(260 * scale_ * scale_) + 6;
        // Stars lose up to 80 per cent of their brightness towards the horizon and vanish behind
        // full cloud.
        PaintStars(s_, rng, n, {0, top_, sc_.width, top_ + std::max(1, hz - top_)}, {210, 220, 255},
                   [&](int x, int y, double b) { return b * (1 - SceneT(y) * 0.8) * (1 - CloudDensity(x, y)); });
    }
    if (k_.sunDisc) {
        const double r = (k_.moon ? 11 : 15) * scale_ + 1.5;
        // The mask ends at the horizon, so a low sun is cut off there. It starts at the picture's
        // origin and therefore needs no offset. Cloud is sampled only at the disc's centre and
        // dims the disc as a whole, by at most 80 per cent.
        Mask disc(sc_.width, hz);
        disc.Paint(Ellipse(sc_.sunX, k_.sunY, r, r));
        Composite(s_, disc, [&](int x, int y) {
            if (k_.moon) {
                const double m = Tex(2).At(x * 1.5, y * 1.5);
                return Mix(Rgb{236, 238, 228}, Rgb{190, 194, 190}, SmoothStep(0.5, 0.75, m));
            }
            // Goes from pale yellow at the disc's upper edge to orange at its lower edge.
            return Mix(Rgb{255, 248, 220}, Rgb{255, 200, 130}, Clamp01((y - k_.sunY + r) / (2 * r)));
        }, 1 - CloudDensity(sc_.sunX, k_.sunY) * 0.8);
    }
}

// Waves: a few long swells crossing the view, their phase stirred by noise.
struct Swell {
    // Wave numbers across the view and into the depth, then height and starting phase. The signs
    // of kx differ so that the crests cross instead of running in parallel.
    double kx, kz, a, phase;
};
constexpr Swell kSwells[4] = {{6, 47, 1.0, 0.3}, {-14, 38, 0.6, 1.9}, {22, 74, 0.35, 4.1}, {-5, 118, 0.25, 2.6}};

// Fixes the depth, wave visibility, base colour and sun path of one row; SeaAt adds what changes
// along the row.
Painter::SeaRow Painter::MakeSeaRow(int y) const {
    SeaRow r;
    const double rows = std::max(1.0, bottom_ - sc_.horizon);
    const gen::SeaRow row = SeaRowAt(y, sc_.horizon, rows, 0.015);
    r.t = row.t;
    r.Z = row.Z;
    // Ties the wave size to the height of the sea area: 300 rows give 1, and a small picture stops
    // at 0.25 so that its waves don't grow too large.
    r.ks = std::max(0.25, rows / 300);
    const double dZ = row.span;  // depth per pixel row
    // The argument is how many radians the swell advances from one pixel row to the next. Up to
    // 0.7 it is drawn in full, and by 2.4, close to half a wave per row, it is gone, since it
    // would otherwise turn into false patterns near the horizon. Short swells drop out first.
    for (int i = 0; i < 4; ++i) r.fade[i] = static_cast<float>(1 - SmoothStep(0.7, 2.4, kSwells[i].kz * r.ks * dZ));
    r.ripple = 1 - SmoothStep(0.7, 2.4, 780 * r.ks * dZ / 6);
    // The square root brings in the near colour early: a quarter of the way down, the mix is
    // already half and half.
    r.base = Mul(Mix(k_.seaFar, k_.seaNear, std::sqrt(r.t)), k_.light);
    // Melts the far water into the sky. The share is 0.55 at the horizon, about 0.26 at t = 0.1,
    // and almost nothing halfway down.
    r.base = Mix(r.base, k_.horizon, 0.55 * std::pow(1 - r.t, 7));
    r.sun = SunAt().AtRow(r.t);
    return r;
}

// Sums the four swells at the point of the sea plane behind this pixel, derives height and slope
// from them, and colours the water by both. Sun glitter and whitecaps are added afterwards, so
// they lie on top of the shading.
Rgb Painter::SeaAt(int x, const SeaRow& r) const {
    const double Z = r.Z, t = r.t;
    // Multiplying by the depth makes one pixel span more water far away than close by, which is
    // the perspective across the view.
    const double X = (x - sc_.width / 2.0) / (sc_.width / 2.0) * Z;
    // Sea states outside 0 to 3 use the nearest end of the table.
    const double amp = std::array<double, 4>{0.45, 0.7, 0.9, 1.0}[std::clamp(sc_.sea, 0, 3)];
    const double warp = Tex(1).At(X * 40 * r.ks, Z * 110 * r.ks) * 5;
    double h = 0, sl = 0, hw = 0, sw = 0;
    for (int i = 0; i < 4; ++i) {
        const Swell& w = kSwells[i];
        const double ph = (w.kx * X + w.kz * Z) * r.ks + w.phase + warp * (1 + 0.3 * i);
        h += w.a * r.fade[i] * FastSin(ph);
        // The quarter turn makes this the cosine, which is the swell's slope in depth. hw and sw
        // add up the unfaded weights, so where swells fade out the sums shrink and the water goes
        // flat instead of being scaled back up.
        sl += w.a * w.kz * r.fade[i] * FastSin(ph + kPi / 2);
        hw += w.a;
        sw += w.a * w.kz;
    }
    h /= hw;
    const double face = std::clamp(-sl / (sw * 0.55), -1.0, 1.0);  // > 0: tilted away, showing the sky
    const double rip = (Tex(2).At(X * 260 * r.ks + 0.37, Z * 780 * r.ks) - 0.5) * r.ripple;
    // The base colour is brightened or darkened by slope, height and ripples; faces tilted away
    // from the viewer also pick up horizon light, less so close by, where one looks down into the
    // water.
    Rgb c = r.base * (1 + amp * (0.3 * face + 0.16 * h + 0.5 * rip)) +
            k_.horizon * (0.16 * amp * Clamp01(face + rip) * (1 - 0.5 * t));
    if (k_.glitter > 0) {
        const double path = SunAt().At(r.sun, x);
        if (path > 0.002) {
            // Only wave faces that pass the 0.6 to 0.85 ramp sparkle. The constant 0.14 in the
            // next line leaves a weak sheen between the sparks.
            const double g = 0.5 + 0.35 * face * r.fade[0] + (Tex(3).At(X * 140 * r.ks + 11, Z * 520 * r.ks) - 0.5) * 0.9;
            c = c + k_.glowColor * (path * k_.glitter * (SmoothStep(0.6, 0.85, g) * 1.1 + 0.14));
        }
    }
    if (sc_.sea >= 2) {
        // Whitecaps start at sea state 2, and state 3 lowers the threshold from 0.62 to 0.5, so
        // more crests break. The field mixes swell height with noise to keep the caps from forming
        // straight lines.
        const double th = sc_.sea >= 3 ? 0.5 : 0.62;
        const double foam = Tex(3).At(X * 70 * r.ks + 5, Z * 210 * r.ks);
        const double field = 0.5 * h * r.fade[0] + (foam - 0.5) * 1.3 + 0.5 * rip;
        const double cap = SmoothStep(th, th + 0.14, field);
        if (cap > 0) c = Mix(c, Foamy(), cap * 0.8);
    }
    return c;
}

Rgb Painter::SeaAt(int x, int y) const { return SeaAt(x, MakeSeaRow(y)); }

// Must run after PaintSky, because the row that holds the horizon reads the sky pixel back and
// mixes it in.
void Painter::PaintSea() {
    for (int y = std::max(top_, static_cast<int>(std::floor(sc_.horizon))); y < bottom_; ++y) {
        std::uint32_t* row = s_.Row(y);
        const SeaRow r = MakeSeaRow(y);
        // For a horizon of 200.4, row 200 keeps 0.4 sky; the rows below get 0. This avoids a hard
        // step when the horizon isn't a whole number.
        const double sky = Clamp01(sc_.horizon - y);  // the horizon's own row is shared
        for (int x = 0; x < sc_.width; ++x) {
            const Rgb sea = SeaAt(x, r);
            row[x] = Pack(sky > 0 ? Mix(sea, FromPixel(row[x]), sky) : sea);
        }
    }
}

// ---- Land --------------------------------------------------------------------------------
void Painter::PaintLand(const LandSpec& l) {
    const double w = l.x1 - l.x0;
    // Widths up to 1 end here, which also protects the divisions by w below.
    if (w <= 1) return;
    // The step through a signed integer matters: converting a negative double straight to an
    // unsigned type is undefined, while signed to unsigned wraps.
    const std::uint32_t seed = sc_.seed * 13 + static_cast<std::uint32_t>(static_cast<std::int32_t>(l.x0));  // x0 may be left of 0
    // Mountain and iceberg outlines: overlapping peaks with straight flanks.
    struct Peak {
        double x, h, slope;
    };
    std::vector<Peak> peaks;
    {
        // The peaks have their own generator, so the skyline doesn't change when the buildings or
        // palms draw more or fewer numbers.
        Rng pr(seed + 77);
        const int count = 2 + static_cast<int>(w / (110 * scale_ + 1));
        for (int i = 0; i < count; ++i) {
            // One random position within each of count equal slots, so peaks never all bunch up in
            // one place, and all stay between 5 and 95 per cent of the width.
            const double px = l.x0 + w * (0.05 + 0.9 * (i + pr.Real()) / count);
            const double room = std::min(px - l.x0, l.x1 - px);
            const double slope = pr.Range(0.55, 1.2);
            // The height is limited by the room to the nearer end, so that the flank comes down to
            // the base about where the land stops. With 40 pixels of room, slope 1 and scale 1, a
            // peak can't exceed 44.
            peaks.push_back({px, std::min(l.height * pr.Range(0.5, 1.0), room * slope + 4 * scale_), slope});
        }
    }
    // Gives the land's height above its base at a picture column, 0 outside it. Dividing x by
    // scale_ keeps the outline's features alike in pictures of different widths. Also used to
    // place town houses and palms on the slope.
    auto height = [&](double x) {
        const double u = (x - l.x0) / w;
        if (u <= 0 || u >= 1) return 0.0;
        const double d1 = Tex(1).At(x / scale_ * 0.05 + seed, 3.5), d2 = Tex(2).At(x / scale_ * 0.25 + seed, 9.5);
        switch (l.kind) {
        case Land::Mountains:
        case Land::Ice: {
            double h = 0;
            // The highest of the overlapping tents wins, which leaves sharp valleys between peaks.
            for (const Peak& p : peaks) h = std::max(h, p.h - std::abs(x - p.x) * p.slope);
            const double jag = (Tex(3).At(x / scale_ * 0.35 + seed, 4.5) - 0.5) * 0.12 + (Tex(2).At(x / scale_ * 1.2, 6.5) - 0.5) * 0.04;
            // The second ramp has its edges the wrong way round on purpose of falling: it goes
            // from 1 down to 0 over the last 3 per cent of the width.
            return std::max(0.0, h * (1 + jag) * SmoothStep(0, 0.03, u) * SmoothStep(1, 0.97, u));
        }
        case Land::Cliffs:
            return l.height * SmoothStep(0, 0.06, u) * SmoothStep(1, 0.9, u) * (0.85 + 0.3 * d1) + d2 * 1.5 * scale_;
        case Land::Volcano: {
            // c is 1 in the middle and 0 at both ends. The power gives hollow flanks that steepen
            // upwards, and the second term takes 8 per cent off the very top to blunt it.
            const double c = 1 - std::abs(2 * u - 1);
            return l.height * (std::pow(c, 1.6) - 0.08 * SmoothStep(0.9, 1, c)) * (0.92 + 0.16 * d2);
        }
        case Land::Harbour:
            return l.height * SmoothStep(0, 0.04, u) * SmoothStep(1, 0.96, u) * (0.7 + 0.6 * d1);
        case Land::Jungle:
        case Land::Hills:
            // The sine is positive here because u at or beyond 0 and 1 has already returned; a
            // negative base would make the fractional power NaN.
            return l.height * std::pow(std::sin(kPi * u), 0.7) * (0.55 + 0.6 * d1) * (0.9 + 0.2 * d2);
        }
        return 0.0;
    };
    const int xa = std::max(0, static_cast<int>(l.x0)), xb = std::min(sc_.width - 1, static_cast<int>(l.x1) + 1);
    // One column more than is drawn, so the slope at the right edge has a neighbour to look at.
    std::vector<double> tops(xb - xa + 2);
    for (int x = xa; x <= xb + 1; ++x) tops[x - xa] = l.base - height(x + 0.5);
    const int yb = std::min(bottom_ - 1, static_cast<int>(std::ceil(l.base)));
    // Houses and palms draw from this generator in turn, so a change in the number of draws for
    // houses also moves the palms.
    Rng rng(seed);
    // Buildings and cranes on the waterfront.
    Shape houses, roofs;
    if (l.town || l.kind == Land::Harbour) {
        const int n = static_cast<int>(w / (9 * scale_ + 1));
        for (int i = 0; i < n; ++i) {
            const double bx = l.x0 + w * (0.06 + 0.88 * rng.Real());
            const double bw = (4 + rng.Range(0, 10)) * scale_ * (l.kind == Land::Harbour ? 1.6 : 1);
            // Harbour buildings stand on the waterline; town houses stand at 5 to 70 per cent of
            // the local height of the land.
            const double ground = l.kind == Land::Harbour ? l.base - 1 : l.base - height(bx) * rng.Range(0.05, 0.7);
            const double bh = (3 + rng.Range(0, l.kind == Land::Harbour ? 12 : 6)) * scale_;
            houses.push_back(Box(bx, ground - bh, bx + bw, ground + 1));
            // The roof covers the top quarter of the same box and is at least one pixel high, so
            // small houses still show it.
            roofs.push_back(Box(bx, ground - bh, bx + bw, ground - bh + std::max(1.0, bh * 0.25)));
        }
        if (l.kind == Land::Harbour) {
            for (int i = 0; i < std::max(1, n / 5); ++i) {
                const double cx = l.x0 + w * (0.1 + 0.8 * rng.Real()), ch = (18 + rng.Range(0, 10)) * scale_;
                // The crane is an upright with a jib that reaches 16 units to one side, 4 to the
                // other, and rises towards the long end.
                const double dir = rng.Real() < 0.5 ? -1 : 1, lw = std::max(0.9, 1.3 * scale_);
                for (const Contour& c : Stroke({{cx, l.base}, {cx, l.base - ch}}, lw)) houses.push_back(c);
                for (const Contour& c : Stroke({{cx - dir * 4 * scale_, l.base - ch}, {cx + dir * 16 * scale_, l.base - ch - 5 * scale_}}, lw * 0.8))
                    houses.push_back(c);
            }
            for (int i = 0; i < std::max(1, n / 8); ++i) {
                const double tx = l.x0 + w * (0.1 + 0.8 * rng.Real()), tr = (5 + rng.Range(0, 3)) * scale_;
                houses.push_back(RoundBox(tx, l.base - tr * 1.3, tx + tr * 2, l.base, tr * 0.4));
            }
        }
    }
    const Rgb light = k_.light;
    const double sunSide = sc_.sunX;
    // The land's own haze plus half of what the scene's haze exceeds 0.2 by. A land haze of 0.3
    // with a scene haze of 0.45 gives 0.425.
    const double haze = Clamp01(l.haze + (Haze(l.base) - 0.2) * 0.5);
    for (int x = xa; x <= xb; ++x) {
        const double topY = tops[x - xa];
        const double slope = (tops[std::min<int>(tops.size() - 1, x - xa + 1)] - tops[std::max(0, x - xa - 1)]) / 2;  // > 0: falling to the right
        // A ridge falling towards the sun's side is lit, one falling away is in shade. A slope of
        // 0.5 towards the sun gives 0.5 + 0.4 = 0.9.
        const double faceSun = Clamp01(0.5 + (x < sunSide ? slope : -slope) * 0.8);
        const double peak = std::max(1.0, l.base - topY);
        for (int y = std::max(top_, static_cast<int>(std::floor(topY))); y <= yb; ++y) {
            // Partial coverage of the first and last rows smooths the outline. A ridge at 100.3
            // covers row 100 by 0.7.
            const double cov = Clamp01(y + 1 - topY) * Clamp01(l.base + 1 - y);
            if (cov <= 0) continue;
            const double depth = (y - topY) / peak;  // 0 at the ridge, 1 at the foot
            const double n = Tex(2).At(x / scale_ * 0.35, y / scale_ * 0.35);
            Rgb c;
            switch (l.kind) {
            case Land::Jungle:
                c = Mix(Rgb{80, 112, 52}, Rgb{26, 50, 26}, Clamp01(depth * 0.8 + (n - 0.5) * 1.4));
                // The lowest rows become a strip of beach, whatever the noise says.
                if (l.base - y < 2.2 * scale_ + 0.5) c = Rgb{206, 188, 136};
                break;
            case Land::Hills:
                c = Mix(Rgb{150, 140, 96}, Rgb{84, 90, 54}, Clamp01(depth * 0.7 + (n - 0.5) * 1.6));
                break;
            case Land::Mountains: {
                // Snow reaches further down on higher peaks, with a ragged lower edge from the
                // noise. A peak of 100 on land of height 100 with noise 0.5 gives about 25.7: full
                // snow for the first 15 rows, none past 26.
                const double cap = std::max(0.0, peak - l.height * 0.4) * 0.45 * (0.5 + 0.9 * n);
                const double snow = SmoothStep(cap, cap * 0.6, y - topY);
                const double strata = Tex(1).At(x / scale_ * 0.08, y / scale_ * 0.6);
                c = Mix(Mix(Rgb{100, 106, 116}, Rgb{50, 56, 64}, Clamp01(depth * 0.7 + (strata - 0.5) * 1.2)), Rgb{232, 236, 244}, snow);
                c = Mix(c, k_.haze * 0.8, SmoothStep(0.6, 1.0, depth) * 0.35);
                break;
            }
            case Land::Ice:
                c = Mix(Rgb{240, 246, 252}, Rgb{150, 184, 212}, Clamp01(depth * 0.8 + (n - 0.5) * 1.2));
                break;
            case Land::Cliffs:
                // Turf on the top few rows, pale rock below. Noise that changes fast in x and
                // slowly in y draws upright streaks down the face.
                c = y - topY < 3 * scale_ + 0.6 ? Rgb{86, 116, 62}
                                                 : Mix(Rgb{232, 228, 212}, Rgb{170, 166, 150}, Clamp01(depth * 0.6 + (Tex(1).At(x * 0.9, y * 0.05) - 0.5) * 2));
                break;
            case Land::Volcano:
                c = Mix(Rgb{104, 92, 80}, Rgb{42, 66, 36}, Clamp01(depth * 1.4 - 0.3 + (n - 0.5)));
                break;
            case Land::Harbour:
                c = Mix(Rgb{96, 100, 86}, Rgb{62, 68, 60}, Clamp01(depth + (n - 0.5)));
                break;
            }
            if (l.kind == Land::Volcano) c = c * (0.9 + 0.2 * Tex(1).At(x / scale_ * 0.6 + seed, y / scale_ * 0.05));
            const bool peaked = l.kind == Land::Mountains || l.kind == Land::Ice;
            // The slope is measured only at the ridge, so on peaks its effect fades out over about
            // 45 rows instead of drawing stripes down to the foot. Other land keeps it for the
            // full height.
            const double faceK = peaked ? 1 - SmoothStep(0, 45 * scale_ + 2, y - topY) : 1;
            c = c * (0.8 + 0.4 * (0.5 + (faceSun - 0.5) * faceK));
            // Haze is mixed in after the light, because its colour already belongs to the time of
            // day and mustn't be darkened again.
            c = Mix(Mul(c, light), k_.haze, haze);
            std::uint32_t& p = s_.Row(y)[x];
            p = ToPixel(Mix(FromPixel(p), c, cov));
        }
    }
    if (!houses.empty()) {
        const bool white = l.kind != Land::Harbour;
        const Layer hl = MakeLayer(houses, 1), rl = MakeLayer(roofs, 1);
        Composite(s_, hl.m, [&](int x, int y) {
            // Integer division gives blocks of pixels the same hash, which reads as separate walls
            // and windows rather than as noise.
            const Rgb c = white ? Rgb{226, 220, 204} : Mix(Rgb{116, 110, 102}, Rgb{82, 80, 78}, Hash01(x / 6, 0, seed));
            return Mix(Mul(c * (0.8 + 0.3 * Hash01(x / 4, y / 4, seed)), light), k_.haze, haze);
        }, 1, hl.ox, hl.oy);
        // Painted after the walls, since each roof overlaps the top of its own box.
        Composite(s_, rl.m, Mix(Mul(white ? Rgb{170, 92, 62} : Rgb{60, 58, 58}, light), k_.haze, haze), 1, rl.ox, rl.oy);
    }
    if (l.palms) {
        Shape palms;
        const int n = static_cast<int>(w / (14 * scale_ + 1));
        for (int i = 0; i < n; ++i) {
            const double px = l.x0 + w * (0.1 + 0.8 * rng.Real());
            const double foot = l.base - height(px) * rng.Range(0.2, 0.8);
            const double ph = (10 + rng.Range(0, 9)) * scale_, lean = rng.Range(-0.4, 0.4) * ph;
            const Vec crown{px + lean, foot - ph};
            for (const Contour& c : Stroke({{px, foot}, {px + lean * 0.4, foot - ph * 0.55}, crown}, std::max(0.9, 1.1 * scale_)))
                palms.push_back(c);
            for (int f = 0; f < 6; ++f) {
                // Six fronds fan out from -160 to -20 degrees, give or take 8. With y pointing
                // down, negative angles point up.
                const double a = (-160 + f * 28 + rng.Range(-8, 8)) * kDeg, len = ph * rng.Range(0.38, 0.55);
                const Vec mid{crown.x + std::cos(a) * len * 0.6, crown.y + std::sin(a) * len * 0.5};
                // The tip is pushed down by 0.45 of the frond's length, so the frond arches over
                // and droops.
                const Vec tip{crown.x + std::cos(a) * len, crown.y + std::sin(a) * len * 0.35 + len * 0.45};
                palms.push_back(Tapered({crown, mid, tip}, {1.8 * scale_ + 0.6, 1.4 * scale_ + 0.5, 0.3}));
            }
        }
        const Layer pl = MakeLayer(palms, 1);
        Composite(s_, pl.m, Mix(Mul(Rgb{30, 52, 28}, light), k_.haze, haze), 1, pl.ox, pl.oy);
    }
}

void Painter::PaintIce() {
    Rng rng(sc_.seed * 5 + 3);
    const int n = static_cast<int>(46 * scale_) + 3;
    std::vector<Vec> spots;
    for (int i = 0; i < n; ++i) {
        // The power crowds the floes towards the horizon: a draw of 0.5 lands a third of the way
        // down.
        const double t = std::pow(rng.Real(), 1.6);
        spots.push_back({rng.Range(-20, sc_.width + 20), sc_.horizon + 3 + t * (bottom_ - sc_.horizon)});
    }
    // Far floes first, so that near ones overlap them. The sizes are drawn after the sort, so they
    // depend on this order.
    std::sort(spots.begin(), spots.end(), [](Vec a, Vec b) { return a.y < b.y; });
    for (const Vec& at : spots) {
        // Size grows with the distance below the horizon, which gives the perspective; the
        // constant part keeps far floes visible.
        const double size = (at.y - sc_.horizon) * rng.Range(0.05, 0.18) + 1.5 * scale_ + 0.5;
        Contour floe;
        const int segs = 18;
        for (int i = 0; i < segs; ++i) {
            const double a = 2 * kPi * i / segs, r = size * (0.5 + 0.7 * rng.Real());
            floe.push_back({at.x + std::cos(a) * r, at.y + std::sin(a) * r * 0.22});
        }
        floe = Oriented(floe);
        // The same outline, moved down and painted first, peeks out below the face as the floe's
        // wet edge.
        const double thick = std::max(1.0, size * 0.07);
        const Layer side = MakeLayer({Transformed(floe, Affine::Translate(0, thick))}, 1);
        const Layer face = MakeLayer({floe}, 1);
        Composite(s_, side.m, Hazed(Mul(Rgb{120, 160, 186}, k_.light), at.y), 1, side.ox, side.oy);
        Composite(s_, face.m, [&](int x, int y) {
            const double nn = Tex(2).At(x * 0.3, y * 0.9);
            return Hazed(Mul(Mix(Rgb{240, 246, 250}, Rgb{164, 194, 216}, SmoothStep(0.35, 0.75, nn)), k_.light), y);
        }, 1, face.ox, face.oy);
    }
}

// ---- Light sources -------------------------------------------------------------------------
void Painter::Glow(Vec at, double radius, const Rgb& color, double strength, double squash) {
    // Works only within four radii, shortened vertically by squash, and within the visible rows.
    // Values of squash below 1 give a flat patch of light, as on water. Light is added to the
    // pixels, so overlapping glows build up.
    const int x0 = std::max(0, static_cast<int>(at.x - radius * 4)), x1 = std::min(sc_.width, static_cast<int>(at.x + radius * 4));
    const int y0 = std::max(top_, static_cast<int>(at.y - radius * 4 * squash)), y1 = std::min(bottom_, static_cast<int>(at.y + radius * 4 * squash));
    const gen::Glow light{at, {{0.7, 1, 2}, {0.3, 1}}, strength, 1 / squash, radius, true};
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = s_.Row(y);
        for (int x = x0; x < x1; ++x) {
            const double g = gen::GlowAt(light, x, y);
            // Below this the gain is under one colour step, 0.003 * 255 = 0.77, so the pixel can
            // be left alone.
            if (g < 0.003) continue;
            row[x] = ToPixel(FromPixel(row[x]) + color * g);
        }
    }
}

void Painter::PaintBeams() {
    for (const BeamSpec& b : sc_.beams) {
        Beam beam;
        beam.from = b.from;
        // The angle is measured from straight up, with positive values leaning right: 30 degrees
        // gives {0.5, -0.87}.
        beam.dir = {std::sin(b.angle), -std::cos(b.angle)};
        beam.width = 2 * scale_ + 0.5;
        beam.spread = 0.05 * scale_;
        beam.reach = 420 * scale_;
        beam.rampIn = 18 * scale_;
        beam.strength = b.strength;
        beam.cutoff = 3.5;
        beam.table = true;
        // The beam is drawn no lower than the row of its lamp.
        const int yEnd = std::min(bottom_, static_cast<int>(b.from.y) + 1);
        gen::PaintBeams(s_, {0, top_, sc_.width, yEnd}, {beam}, {176, 194, 236},
                        [&](int x, int y) { return 0.65 + 0.7 * Tex(1).At(x * 0.04 / scale_, y * 0.04 / scale_); });
        Glow(b.from, 3 * scale_ + 1, {230, 236, 255}, 0.9);
    }
}

// ---- Smoke, fire and foam --------------------------------------------------------------------
void Painter::Plume(Vec from, double length, double r0, double r1, double rise, const Rgb& dark,
                    const Rgb& lit, double opacity, std::uint32_t seed) {
    // A plume is a chain of ellipses that swell from r0 to r1, painted into one mask, blurred,
    // torn by noise and then coloured by height. The same seed gives the same smoke.
    Rng rng(seed);
    Shape puffs;
    // Spacing is about 0.8 of the starting radius. The minimum of 4 also keeps n - 1 in the loop
    // from being 0.
    const int n = std::max(4, static_cast<int>(length / std::max(1.5, r0 * 0.8)));
    std::vector<double> alphas;
    Layer layer;
    {
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        std::vector<Contour> cs;
        for (int i = 0; i < n; ++i) {
            const double u = static_cast<double>(i) / (n - 1);
            const double r = r0 + (r1 - r0) * u;
            // Wind carries the smoke sideways in proportion to the distance travelled, while the
            // square root in y makes it climb steeply at first and then level out.
            const double x = from.x + sc_.wind * length * u + rng.Range(-0.3, 0.3) * r;
            const double y = from.y - rise * std::sqrt(u) * length - r * 0.3 + rng.Range(-0.3, 0.3) * r;
            cs.push_back(Ellipse(x, y, r * 1.2, r));
            // Coverage falls from 0.7 at the source to 0.21 at the far end.
            alphas.push_back(0.7 * (1 - 0.7 * u));
            x0 = std::min(x0, x - r * 1.3), x1 = std::max(x1, x + r * 1.3);
            y0 = std::min(y0, y - r), y1 = std::max(y1, y + r);
        }
        const int pad = 6;
        layer.ox = static_cast<int>(x0) - pad, layer.oy = static_cast<int>(y0) - pad;
        layer.m = Mask(static_cast<int>(x1 - x0) + 2 * pad + 2, static_cast<int>(y1 - y0) + 2 * pad + 2);
        for (std::size_t i = 0; i < cs.size(); ++i)
            layer.m.Paint(Transformed(cs[i], Affine::Translate(-layer.ox, -layer.oy)), alphas[i]);
    }
    layer.m = layer.m.Blurred(std::max(1, static_cast<int>(r0 * 0.25)));
    // Ties the noise to the size of the puffs, so thick smoke gets coarse billows and thin smoke
    // fine ones.
    const double grain = 3 / std::max(2.0, r0) ;
    for (int y = 0; y < layer.m.Height(); ++y)
        for (int x = 0; x < layer.m.Width(); ++x) {
            float& v = layer.m.Ref(x, y);
            if (v > 0) v *= static_cast<float>(0.35 + 1.1 * Tex(seed & 3).At((x + layer.ox) * grain * 2 + seed, (y + layer.oy) * grain * 2));
        }
    const Mask under = layer.m.Minus(layer.m.Shifted(0, std::max(1, static_cast<int>(r0 * 0.3))));
    const double cy = from.y;
    // Dark near the source, turning to the lit colour at the height the plume climbs to.
    Composite(s_, layer.m, [&](int, int y) {
        return Hazed(Mix(lit, dark, Clamp01((y - (cy - length * rise)) / (length * rise + r1) )), y);
    }, opacity, layer.ox, layer.oy);
    Composite(s_, under, Hazed(dark * 0.7, cy), opacity * 0.5, layer.ox, layer.oy);
}

void Painter::Flames(Vec at, double size, std::uint32_t seed) {
    Rng rng(seed);
    Shape outer, inner;
    for (int i = 0; i < 11; ++i) {
        const double x = at.x + rng.Range(-1, 1) * size * 0.9, h = size * rng.Range(0.5, 1.4);
        // The wind moves the tip by 0.3 of the size but the middle by only 0.12, so the tongues
        // bend instead of just leaning.
        outer.push_back(Tapered({{x, at.y + size * 0.1}, {x + sc_.wind * size * 0.12, at.y - h * 0.5}, {x + sc_.wind * size * 0.3, at.y - h}},
                                {size * 0.42, size * 0.26, 0.2}));
        if (i % 2 == 0) inner.push_back(Ellipse(x, at.y - h * 0.12, size * 0.12, h * 0.2));
    }
    // The glow goes down first, so the flames themselves keep their colours.
    Glow({at.x, at.y - size * 0.3}, size * 2.2, {255, 120, 40}, 0.55);
    const Layer ol = MakeLayer(outer, 1), il = MakeLayer(inner, 1);
    Composite(s_, ol.m, [&](int, int y) { return Mix(Rgb{255, 210, 90}, Rgb{220, 70, 20}, Clamp01((at.y - y) / size)); }, 0.95, ol.ox, ol.oy);
    Composite(s_, il.m, Rgb{255, 246, 200}, 0.9, il.ox, il.oy);
}

void Painter::Foam(const Shape& s, double opacity, double grain) {
    Layer l = MakeLayer(s, 2);
    // An empty shape has no mask to work on.
    if (l.m.Width() == 0) return;
    for (int y = 0; y < l.m.Height(); ++y)
        for (int x = 0; x < l.m.Width(); ++x) {
            float& v = l.m.Ref(x, y);
            // Noise below 0.25 removes the foam altogether, which breaks it into patches. The
            // larger factor on y flattens the patches, as if seen at a low angle.
            if (v > 0) v *= static_cast<float>(SmoothStep(0.25, 0.7, Tex(3).At((x + l.ox) * grain, (y + l.oy) * grain * 2.5)));
        }
    const Rgb foam = Foamy();
    Composite(s_, l.m, [&](int, int y) { return Hazed(foam, y); }, opacity, l.ox, l.oy);
}

// Works like Foam, but each ellipse has its own coverage, so it needs its own bounds and painting.
// Offsets are rounded down with a margin of 2.
void Painter::Froth(const std::vector<Blob>& blobs, double opacity, double grain) {
    // Without blobs the bounds would stay at their huge starting values and be cast to int.
    if (blobs.empty()) return;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Blob& b : blobs) {
        x0 = std::min(x0, b.c.x - b.rx), x1 = std::max(x1, b.c.x + b.rx);
        y0 = std::min(y0, b.c.y - b.ry), y1 = std::max(y1, b.c.y + b.ry);
    }
    Layer l;
    l.ox = static_cast<int>(std::floor(x0)) - 2, l.oy = static_cast<int>(std::floor(y0)) - 2;
    l.m = Mask(static_cast<int>(x1 - x0) + 6, static_cast<int>(y1 - y0) + 6);
    for (const Blob& b : blobs) l.m.Paint(Ellipse(b.c.x - l.ox, b.c.y - l.oy, b.rx, b.ry), b.alpha);
    for (int y = 0; y < l.m.Height(); ++y)
        for (int x = 0; x < l.m.Width(); ++x) {
            float& v = l.m.Ref(x, y);
            if (v > 0) v *= static_cast<float>(SmoothStep(0.2, 0.65, Tex(3).At((x + l.ox) * grain, (y + l.oy) * grain * 2.5)));
        }
    const Rgb foam = Foamy();
    Composite(s_, l.m, [&](int, int y) { return Hazed(foam, y); }, opacity, l.ox, l.oy);
}

// ---- Ships -----------------------------------------------------------------------------------
// Parts of a ship in profile, in local units: u from the stern (-0.5) to the bow (0.5), v the
// height above the waterline, both in lengths.
struct ShipParts {
    // Maps local units to picture pixels. The helpers apply it at once when a part is added, so it
    // has to be final before BuildShip runs; the same holds for L and elevation.
    Affine m;
    double L;
    Shape hull, upper, dark;
    // Muzzles go with barrelAngles by index, one entry per turret. Despite the name, barrelAngles
    // holds the facing, 1 for the bow and -1 for the stern.
    std::vector<Vec> muzzles, stacks;
    std::vector<double> barrelAngles;
    double elevation = 0;

    std::vector<Shape> pieces;  // the parts of `upper` one by one, each shaded on its own

    Vec P(double u, double v) const { return m({u, v}); }
    void Add(Shape& s, const Shape& part) {
        s.insert(s.end(), part.begin(), part.end());
        // Recognised by address, so a part is recorded only when it is added to this very member,
        // not to a copy of it.
        if (&s == &upper) pieces.push_back(part);
    }
    // The winding is put right after the transform, because the map of a ship heading right
    // mirrors the outline and that of a ship heading left doesn't.
    void Poly(Shape& s, std::initializer_list<Vec> pts) { Add(s, {Oriented(Transformed(Contour(pts), m))}); }
    void Block(Shape& s, double u0, double u1, double v0, double v1) { Poly(s, {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}); }
    // Lines never get thinner than 0.8 pixel. A mast of 0.0028 on a ship 100 pixels long would be
    // 0.28 and all but vanish.
    void Line(Shape& s, Vec a, Vec b, double width) { Add(s, Stroke({P(a.x, a.y), P(b.x, b.y)}, std::max(0.8, width * L))); }
    void Turret(double u, double v, double size, int facing, int barrels = 2) {
        const double f = facing;
        Poly(upper, {{u - f * size * 0.5, v}, {u + f * size * 0.5, v}, {u + f * size * 0.36, v + size * 0.34},
                     {u - f * size * 0.46, v + size * 0.36}});
        const double len = size * 1.25, a = elevation;
        for (int i = 0; i < barrels; ++i) {
            const double bv = v + size * (0.14 + 0.08 * i);
            const Vec from{u + f * size * 0.3, bv};
            // The division cancels the vertical stretch of the ship's map, so the barrel appears
            // at the angle asked for.
            const Vec tip{from.x + f * len * std::cos(a), bv + len * std::sin(a) / kShipRise};
            Line(upper, from, tip, 0.0032);
            // Only the first barrel records a muzzle, so a turret gives one flash however many
            // barrels it has.
            if (i == 0) muzzles.push_back(P(tip.x, tip.y)), barrelAngles.push_back(f);
        }
    }
    void Funnel(double u, double v0, double v1, double w, double rake = 0.008) {
        Poly(upper, {{u - w / 2, v0}, {u + w / 2, v0}, {u + w / 2 - rake, v1}, {u - w / 2 - rake, v1}});
        // The dark cap takes a quarter of the funnel's height but at most 0.012. For a funnel from
        // 0.058 to 0.108 a quarter is 0.0125, so the limit applies.
        const double capV = v1 - std::min(0.012, (v1 - v0) * 0.25);
        Poly(dark, {{u - w / 2 - rake * 0.9, capV}, {u + w / 2 - rake * 0.9, capV}, {u + w / 2 - rake, v1}, {u - w / 2 - rake, v1}});
        // The middle of the raked top, where PaintShip starts the smoke.
        stacks.push_back(P(u - rake, v1));
    }
    void Mast(double u, double v0, double v1, double yard = 0.025) {
        Line(upper, {u, v0}, {u, v1}, 0.0028);
        // The yard sits 22 per cent below the masthead; a yard of 0 leaves a bare pole.
        if (yard > 0) Line(upper, {u - yard, v1 - (v1 - v0) * 0.22}, {u + yard, v1 - (v1 - v0) * 0.22}, 0.002);
    }
};

// Adds the profile of one hull type to the three shapes. The pieces of upper are later painted in
// the order added, so a part listed later covers an earlier one, and dark goes over them all. Tilt
// and direction come from the map, so the numbers here always describe an upright ship with its
// bow at 0.5.
void BuildShip(ShipParts& p, Hull hull, int nation) {
    switch (hull) {
    case Hull::Battleship: {
        p.Poly(p.hull, {{-0.5, 0.03}, {-0.3, 0.027}, {0.1, 0.027}, {0.35, 0.033}, {0.5, 0.044}, {0.487, 0.014},
                        {0.47, 0}, {-0.47, 0}, {-0.5, 0.012}});
        p.Block(p.upper, 0.18, 0.25, 0.027, 0.048);
        p.Block(p.upper, -0.3, -0.23, 0.027, 0.046);
        // The order of turrets counts when firing, since PaintShip lights every second muzzle.
        // Here those are the foremost turret, the first one aft and the small one at 0.04.
        p.Turret(0.3, 0.031, 0.058, 1, 3);
        p.Turret(0.215, 0.048, 0.058, 1, 3);
        p.Turret(-0.265, 0.046, 0.058, -1, 3);
        p.Turret(-0.345, 0.029, 0.058, -1, 3);
        p.Block(p.upper, -0.17, 0.16, 0.027, 0.052);
        p.Block(p.upper, -0.06, 0.14, 0.052, 0.07);
        if (nation == kJapan) {  // the stepped tower mast
            p.Poly(p.upper, {{0.07, 0.07}, {0.13, 0.07}, {0.12, 0.15}, {0.085, 0.17}, {0.078, 0.15}});
            for (double v : {0.09, 0.11, 0.13, 0.15}) p.Block(p.upper, 0.068, 0.132, v, v + 0.006);
            p.Block(p.dark, 0.08, 0.122, 0.142, 0.146);
            p.Mast(0.1, 0.165, 0.2, 0);
            p.Funnel(-0.01, 0.07, 0.11, 0.05, 0.03);
        } else {
            p.Poly(p.upper, {{0.06, 0.07}, {0.125, 0.07}, {0.115, 0.118}, {0.075, 0.124}});
            p.Block(p.upper, 0.068, 0.118, 0.118, 0.127);
            p.Block(p.dark, 0.072, 0.114, 0.107, 0.111);
            p.Mast(0.092, 0.127, 0.165);
            p.Funnel(-0.02, 0.07, 0.108, 0.048);
        }
        p.Block(p.upper, -0.2, -0.1, 0.052, 0.066);
        p.Mast(-0.13, 0.066, 0.13);
        p.Turret(0.04, 0.052, 0.028, 1, 1);
        p.Turret(-0.1, 0.052, 0.028, -1, 1);
        break;
    }
    case Hull::Cruiser:
        p.Poly(p.hull, {{-0.5, 0.034}, {0.1, 0.032}, {0.3, 0.04}, {0.5, 0.052}, {0.485, 0.014}, {0.465, 0},
                        {-0.475, 0}, {-0.5, 0.014}});
        p.Block(p.upper, 0.19, 0.25, 0.035, 0.05);
        p.Block(p.upper, -0.3, -0.24, 0.034, 0.048);
        p.Turret(0.3, 0.037, 0.05, 1);
        p.Turret(0.22, 0.05, 0.05, 1);
        p.Turret(-0.27, 0.048, 0.05, -1);
        p.Turret(-0.35, 0.034, 0.05, -1);
        p.Block(p.upper, -0.2, 0.18, 0.033, 0.058);
        p.Poly(p.upper, {{0.1, 0.058}, {0.17, 0.058}, {0.16, 0.1}, {0.115, 0.106}});
        p.Block(p.dark, 0.114, 0.158, 0.09, 0.094);
        p.Mast(0.13, 0.106, 0.16);
        p.Funnel(0.03, 0.058, 0.108, 0.04, 0.012);
        p.Funnel(-0.07, 0.058, 0.104, 0.04, 0.012);
        p.Mast(-0.16, 0.058, 0.125);
        break;
    case Hull::Destroyer:
        // The deck steps up from 0.03 to 0.052 ahead of 0.13, which is why the forward turrets
        // stand higher than the after ones.
        p.Poly(p.hull, {{-0.5, 0.03}, {0.1, 0.03}, {0.13, 0.052}, {0.5, 0.064}, {0.485, 0.016}, {0.46, 0},
                        {-0.48, 0}, {-0.5, 0.012}});
        p.Turret(0.37, 0.055, 0.045, 1, 1);
        p.Block(p.upper, 0.26, 0.31, 0.052, 0.064);
        p.Turret(0.285, 0.064, 0.045, 1, 1);
        p.Turret(-0.4, 0.03, 0.045, -1, 1);
        p.Block(p.upper, -0.34, -0.24, 0.03, 0.044);
        p.Turret(-0.3, 0.044, 0.045, -1, 1);
        p.Block(p.upper, -0.2, 0.14, 0.03, 0.046);
        p.Block(p.upper, 0.15, 0.26, 0.052, 0.088);
        p.Poly(p.upper, {{0.17, 0.088}, {0.255, 0.088}, {0.245, 0.104}, {0.185, 0.104}});
        p.Block(p.dark, 0.188, 0.248, 0.094, 0.099);
        p.Mast(0.17, 0.104, 0.2);
        p.Funnel(0.05, 0.046, 0.104, 0.05, 0.012);
        p.Funnel(-0.07, 0.046, 0.098, 0.046, 0.012);
        p.Block(p.dark, -0.17, -0.11, 0.046, 0.053);
        break;
    case Hull::Corvette:
        p.Poly(p.hull, {{-0.5, 0.05}, {0.02, 0.05}, {0.06, 0.08}, {0.5, 0.1}, {0.47, 0.02}, {0.43, 0},
                        {-0.47, 0}, {-0.5, 0.022}});
        p.Turret(0.33, 0.086, 0.06, 1, 1);
        p.Block(p.upper, -0.02, 0.17, 0.08, 0.13);
        p.Block(p.upper, 0.02, 0.15, 0.13, 0.15);
        p.Block(p.dark, 0.03, 0.16, 0.118, 0.124);
        p.Mast(0.14, 0.15, 0.32, 0.04);
        p.Funnel(-0.1, 0.05, 0.16, 0.075, 0.018);
        p.Turret(-0.32, 0.05, 0.04, -1, 1);
        p.Block(p.dark, -0.49, -0.42, 0.05, 0.066);
        break;
    case Hull::Submarine:
        // No funnel is added here, so there is no smoke source.
        p.Poly(p.hull, {{-0.5, 0.006}, {-0.4, 0.018}, {0.35, 0.022}, {0.5, 0.012}, {0.49, 0}, {-0.48, 0}});
        p.Poly(p.upper, {{-0.07, 0.02}, {0.1, 0.02}, {0.085, 0.066}, {-0.03, 0.07}, {-0.06, 0.055}});
        p.Block(p.dark, -0.02, 0.07, 0.058, 0.062);
        p.Line(p.upper, {0.02, 0.07}, {0.02, 0.11}, 0.003);
        p.Line(p.upper, {0.045, 0.066}, {0.048, 0.095}, 0.0025);
        p.Turret(0.18, 0.022, 0.035, 1, 1);
        p.Line(p.upper, {0.5, 0.014}, {0.08, 0.064}, 0.0012);
        p.Line(p.upper, {-0.06, 0.064}, {-0.46, 0.018}, 0.0012);
        break;
    case Hull::Carrier:
        p.Poly(p.hull, {{-0.5, 0.036}, {0.4, 0.036}, {0.5, 0.046}, {0.47, 0.012}, {0.44, 0}, {-0.46, 0},
                        {-0.5, 0.016}});
        p.Block(p.upper, -0.45, 0.42, 0.036, 0.06);
        // The flight deck runs the full length and overhangs the block below it at both ends.
        p.Poly(p.upper, {{-0.5, 0.06}, {0.46, 0.06}, {0.5, 0.067}, {-0.5, 0.067}});
        for (int i = 0; i < 9; ++i) p.Block(p.dark, -0.4 + i * 0.09, -0.35 + i * 0.09, 0.042, 0.054);
        if (nation == kJapan) {
            p.Block(p.upper, 0.2, 0.27, 0.067, 0.1);
            p.Block(p.dark, 0.205, 0.265, 0.088, 0.092);
            p.Mast(0.24, 0.1, 0.13, 0.012);
            // Drawn as a plain dark shape hanging below the deck and not through Funnel, so this
            // variant has no stack and gives no funnel smoke.
            p.Poly(p.dark, {{-0.02, 0.036}, {0.04, 0.036}, {0.05, 0.02}, {-0.01, 0.02}});
        } else {
            p.Block(p.upper, 0.08, 0.2, 0.067, 0.1);
            p.Block(p.upper, 0.1, 0.18, 0.1, 0.113);
            p.Block(p.dark, 0.104, 0.176, 0.104, 0.108);
            p.Funnel(0.05, 0.067, 0.118, 0.05, 0.006);
            p.Mast(0.14, 0.113, 0.165, 0.02);
        }
        p.Block(p.dark, -0.5, 0.49, 0.058, 0.0605);
        for (int i = 0; i < 12; ++i) p.Line(p.dark, {-0.44 + i * 0.075, 0.058}, {-0.43 + i * 0.075, 0.037}, 0.0015);
        for (int i = 0; i < 5; ++i) {  // aircraft ranged aft on the deck
            const double u = -0.46 + i * 0.06;
            p.Poly(p.dark, {{u, 0.067}, {u + 0.035, 0.067}, {u + 0.03, 0.071}, {u + 0.004, 0.071}});
        }
        break;
    case Hull::Transport:
        // Transport, Tanker and Carrier add no turrets; with Fate::Firing they therefore show no
        // muzzle flashes.
        p.Poly(p.hull, {{-0.5, 0.062}, {-0.36, 0.062}, {-0.35, 0.05}, {0.3, 0.05}, {0.31, 0.064}, {0.5, 0.078},
                        {0.47, 0.014}, {0.45, 0}, {-0.47, 0}, {-0.5, 0.022}});
        p.Block(p.upper, -0.04, 0.14, 0.05, 0.09);
        p.Block(p.upper, 0.0, 0.12, 0.09, 0.115);
        p.Block(p.dark, 0.01, 0.118, 0.102, 0.107);
        p.Funnel(-0.1, 0.05, 0.16, 0.065, 0.01);
        p.Mast(0.3, 0.064, 0.22, 0);
        p.Mast(-0.28, 0.062, 0.2, 0);
        p.Line(p.upper, {0.3, 0.08}, {0.19, 0.055}, 0.002);
        p.Line(p.upper, {0.3, 0.08}, {0.4, 0.07}, 0.002);
        p.Line(p.upper, {-0.28, 0.08}, {-0.18, 0.055}, 0.002);
        p.Line(p.upper, {-0.28, 0.08}, {-0.4, 0.07}, 0.002);
        p.Block(p.upper, 0.17, 0.26, 0.05, 0.058);
        p.Block(p.upper, -0.25, -0.16, 0.05, 0.058);
        p.Line(p.upper, {0.5, 0.078}, {0.3, 0.22}, 0.0012);
        p.Line(p.upper, {0.3, 0.22}, {-0.28, 0.2}, 0.0012);
        break;
    case Hull::Tanker:
        p.Poly(p.hull, {{-0.5, 0.048}, {0.45, 0.052}, {0.5, 0.06}, {0.47, 0.014}, {0.45, 0}, {-0.47, 0},
                        {-0.5, 0.022}});
        p.Block(p.upper, 0.12, 0.25, 0.05, 0.088);
        p.Block(p.upper, 0.14, 0.23, 0.088, 0.104);
        p.Block(p.dark, 0.145, 0.225, 0.094, 0.098);
        p.Block(p.upper, -0.48, -0.3, 0.048, 0.088);
        p.Funnel(-0.4, 0.088, 0.145, 0.06, 0.008);
        p.Line(p.upper, {-0.3, 0.062}, {0.12, 0.064}, 0.002);
        p.Mast(0.33, 0.052, 0.16, 0);
        p.Mast(-0.2, 0.049, 0.15, 0);
        break;
    case Hull::TorpedoBoat:
        p.Poly(p.hull, {{-0.5, 0.045}, {0.2, 0.06}, {0.5, 0.078}, {0.44, 0.02}, {0.36, 0}, {-0.5, 0}});
        p.Poly(p.upper, {{-0.06, 0.06}, {0.26, 0.066}, {0.2, 0.104}, {0.02, 0.1}});
        p.Block(p.dark, 0.06, 0.2, 0.086, 0.092);
        p.Mast(0.12, 0.1, 0.17, 0.02);
        p.Block(p.dark, 0.26, 0.44, 0.064, 0.076);
        p.Turret(-0.3, 0.05, 0.06, -1, 1);
        break;
    }
}

// Builds the ship's geometry, cuts it at the waterline, then paints from back to front:
// reflection, smoke, hull, superstructure, dark parts, rim light, foam, and last fire or gunfire.
// The foam has to follow the hull because it laps over it.
void Painter::PaintShip(const ShipSpec& ship) {
    const double L = ship.length, dir = ship.right ? 1 : -1;
    const std::uint32_t seed = sc_.seed * 101 + static_cast<std::uint32_t>(ship.x * 7 + ship.y * 3);
    ShipParts p;
    p.L = L;
    p.elevation = ship.fate == Fate::Firing ? 14 * kDeg : 2 * kDeg;
    // The vertical scale is negative because v points up and picture rows go down. For a ship 200
    // long heading right at (400, 300), the point {0.5, 0.05} lands at (500, 288).
    p.m = Affine::Scale(dir * L, -kShipRise * L).Then(Affine::Translate(ship.x, ship.y));
    double sink = 0;
    if (ship.fate == Fate::Sinking) {
        sink = 0.03 * L;
        // A sinking ship is turned by 11 degrees about a point 0.3 of its length ahead of the
        // middle and then lowered. What falls below the waterline is cleared from the masks
        // afterwards.
        p.m = p.m.Then(Affine::Rotate(-dir * 11 * kDeg, {ship.x + dir * 0.3 * L, ship.y})).Then(Affine::Translate(0, sink));
    }
    BuildShip(p, ship.hull, ship.nation);
    const Rgb hullBase = NationHull(ship.nation), upperBase = NationUpper(ship.nation);
    const bool dazzle = ship.nation == kBritain && ship.hull != Hull::Battleship && ship.hull != Hull::Submarine;
    const double wl = ship.y;
    // Hull and upper works together give one silhouette for the reflection, the rim light and the
    // waves over the side.
    Shape all = p.hull;
    all.insert(all.end(), p.upper.begin(), p.upper.end());
    Layer body = MakeLayer(all, 2);
    Layer hull = MakeLayer(p.hull, 2), dark = MakeLayer(p.dark, 2);
    // Nothing of the ship shows below the waterline.
    for (Layer* l : {&body, &hull, &dark})
        for (int y = std::max(0, static_cast<int>(std::ceil(wl)) + 1 - l->oy); y < l->m.Height(); ++y)
            for (int x = 0; x < l->m.Width(); ++x) l->m.Ref(x, y) = 0;

    // Reflection on the water, broken by the waves.
    const double reflect = std::array<double, 4>{0.5, 0.32, 0.16, 0.06}[std::clamp(sc_.sea, 0, 3)];
    // The reflection reaches 9 per cent of the length down, 20 rows for a ship of 200. Its
    // strength drops from 0.5 on calm water to 0.06 in the roughest sea.
    const int reach = static_cast<int>(L * 0.09) + 2;
    const Rgb shadowCol = Mul(hullBase * 0.5, k_.light);
    const ui::TRect water{std::max(0, body.ox), static_cast<int>(wl) + 1, std::min(sc_.width, body.ox + body.m.Width()),
                          std::min(bottom_, static_cast<int>(wl) + reach)};
    PaintReflection(s_, water, body.m, body.ox, body.oy,
                    {wl, static_cast<double>(reach), reflect, [&](int y) { return Hazed(shadowCol, y); },
                     [&](int x, int y) { return (Tex(1).At(x * 0.12, y * 0.9) - 0.5) * 6 * scale_; }});
    // A smoke screen streams astern, low on the water.
    if (ship.smokeScreen) {
        const double len = L * 2.2;
        Rng rng(seed);
        Shape screen;
        for (int i = 0; i < 26; ++i) {
            const double u = i / 25.0, r = L * (0.05 + 0.12 * u);
            // The puffs grow from 0.05 to 0.17 of the ship's length while trailing away behind the
            // stern over 2.2 lengths.
            screen.push_back(Ellipse(ship.x - dir * (L * 0.05 + len * u), wl - r * 0.7 - L * 0.05 * (1 - u) + rng.Range(-0.2, 0.2) * r,
                                     r * 1.5, r));
        }
        // A pad of 8 leaves room for the blur, which is 3 for a ship of 200.
        Layer sl = MakeLayer(screen, 8, 0.8);
        sl.m = sl.m.Blurred(std::max(1, static_cast<int>(L * 0.015)));
        for (int y = 0; y < sl.m.Height(); ++y)
            for (int x = 0; x < sl.m.Width(); ++x) {
                float& v = sl.m.Ref(x, y);
                if (v > 0) v *= static_cast<float>(0.5 + 0.9 * Tex(2).At((x + sl.ox) * 0.05 / scale_, (y + sl.oy) * 0.08 / scale_));
                // The part that falls on the water below the ship is thinned to 40 per cent.
                if (y + sl.oy > wl + 2) v *= 0.4f;
            }
        Composite(s_, sl.m, [&](int, int y) {
            return Mul(Mix(Rgb{214, 214, 210}, Rgb{120, 122, 124}, Clamp01((y - (wl - L * 0.3)) / (L * 0.3))), k_.light);
        }, 0.92, sl.ox, sl.oy);
    }
    // Funnel smoke.
    if (ship.fate != Fate::Sinking && ship.hull != Hull::Submarine)
        for (std::size_t i = 0; i < p.stacks.size(); ++i) {
            const Rgb smoke = ship.nation == kMerchant ? Rgb{70, 66, 64} : Rgb{150, 150, 150};
            Plume(p.stacks[i], L * 0.35, L * 0.01 + 0.8, L * 0.04 + 2, 0.12, Mul(smoke * 0.6, k_.light),
                  Mul(smoke, k_.light), 0.45, seed + static_cast<std::uint32_t>(i));
        }

    // Reverses the ship's map for paint patterns and shading, but leaves out the tilt and drop of
    // a sinking ship.
    auto local = [&](int x, int y) {  // u along the ship, v up, in lengths
        return Vec{(x - ship.x) * dir / L, (wl - y) / (kShipRise * L)};
    };
    const double bootTop = std::max(1.0, L * 0.005);
    Composite(s_, hull.m, [&](int x, int y) {
        const Vec q = local(x, y);
        Rgb c = hullBase;
        if (dazzle) {
            // Slanting bands across the hull. The 20 keeps the band number positive for hull
            // points, and hashing by nation instead of seed gives ships of the nation the same
            // pattern.
            const int band = static_cast<int>(std::floor(q.x * 9 + q.y * 26 + 20));
            const double h = Hash01(band, 1, ship.nation + 50);
            c = h < 0.33 ? Rgb{70, 86, 98} : (h < 0.66 ? Rgb{190, 202, 206} : Rgb{126, 142, 150});
        }
        // Rust in upright streaks two pixels wide, on about 12 per cent of the columns.
        if (ship.nation == kMerchant && Hash01(static_cast<int>(x * 0.5), 7, seed) < 0.12) c = c + Rgb{40, 16, 0};
        c = c * (0.74 + 0.42 * Clamp01(q.y * 28) + 0.06 * (Tex(1).At(x * 0.4, 1.5) - 0.5));
        // A dark strip just above the water, raised by the depth to which a sinking ship has
        // settled.
        if (y > wl - bootTop - sink) c = c * 0.45;
        return Hazed(Mul(c, k_.light), y);
    }, 1, hull.ox, hull.oy);
    // Each part of the superstructure lit from above, a fine dark line round it on big ships.
    const double line = L >= 150 ? std::min(1.0, L / 400) : 0;
    for (std::size_t i = 0; i < p.pieces.size(); ++i) {
        Layer piece = MakeLayer(p.pieces[i], 2);
        // These layers are made anew from the shapes, so the cut at the waterline has to be
        // repeated for each.
        for (int y = std::max(0, static_cast<int>(std::ceil(wl)) + 1 - piece.oy); y < piece.m.Height(); ++y)
            for (int x = 0; x < piece.m.Width(); ++x) piece.m.Ref(x, y) = 0;
        const double tone = 0.84 + 0.24 * Hash01(static_cast<int>(i), 3, seed);
        // Takes the pad of 2 off again at both ends, so the shading runs over the part itself,
        // from 1.1 at its top to 0.88 at its foot.
        const double y0 = piece.oy + 2, hgt = std::max(1, piece.m.Height() - 4);
        if (line > 0) {
            // The widened mask is painted before the part, so only the ring around it stays
            // visible.
            const Mask edge = piece.m.Dilated(0.6);
            Composite(s_, edge, Hazed(Mul(upperBase * 0.35, k_.light), wl), 0.55 * line, piece.ox, piece.oy);
        }
        Composite(s_, piece.m, [&](int x, int y) {
            const Vec q = local(x, y);
            const double lit = 1.1 - 0.22 * Clamp01((y - y0) / hgt);
            Rgb c = upperBase * (tone * lit + 0.1 * (Tex(2).At(x * 0.6, y * 0.6) - 0.5));
            if (dazzle && ship.hull != Hull::Carrier) {
                const int band = static_cast<int>(std::floor(q.x * 7 - q.y * 20 + 20));
                if (Hash01(band, 2, ship.nation + 60) < 0.3) c = Rgb{92, 108, 120} * lit;
            }
            return Hazed(Mul(c, k_.light), y);
        }, 1, piece.ox, piece.oy);
    }
    Composite(s_, dark.m, Hazed(Mul(Rgb{24, 24, 26}, k_.light), wl), 1, dark.ox, dark.oy);
    // Light on the upper edges.
    const Mask rim = body.m.Minus(body.m.Shifted(0, 1));
    Composite(s_, rim, [&](int x, int y) {
        const double sun = 0.5 + 0.5 * ExpNeg(std::abs(x - sc_.sunX) / (200 * scale_));
        return Hazed(k_.rim * sun, y);
    }, k_.rimStrength, body.ox, body.oy);

    // Water along the hull: bow wave, wake, and in a seaway waves over the waterline.
    if (ship.fate != Fate::Sinking) {
        const double sp = ship.speed;
        Rng rng(seed + 5);
        std::vector<Blob> froth;
        // The bow wave climbing the stem and running aft along the side.
        for (int i = 0; i < 12; ++i) {
            const double u = 0.48 - i * 0.016, k = 1 - i / 12.0;
            const Vec at = p.P(u, 0);
            // The foam is thickest at the stem and shrinks along twelve blobs to u = 0.304. Its
            // height depends on speed, so a ship lying still keeps only a thin line.
            froth.push_back({{at.x, wl - L * 0.004 * k * sp}, L * (0.01 + 0.008 * k) + 0.8, L * (0.002 + 0.008 * k * sp) + 0.5, 0.8 * k + 0.1});
        }
        // The wake astern, widening and fading.
        const double wake = L * (0.15 + 0.9 * sp);
        const Vec stern = p.P(-0.48, 0);
        const int nw = 10 + static_cast<int>(30 * sp);
        for (int i = 0; i < nw; ++i) {
            const double u = static_cast<double>(i) / nw;
            froth.push_back({{stern.x - dir * wake * u + rng.Range(-0.02, 0.02) * L, wl + L * 0.008 * u + rng.Range(0, 0.004) * L},
                             L * (0.03 + 0.02 * u), L * (0.005 + 0.006 * u) + 0.6, 0.85 * (1 - u * 0.8)});
        }
        if (ship.hull == Hull::TorpedoBoat)
            for (int i = 0; i < 8; ++i)
                froth.push_back({{stern.x - dir * L * (0.05 + 0.05 * i), wl - L * (0.03 - 0.003 * i)}, L * 0.06, L * 0.025, 0.7});
        if (ship.fate == Fate::Surfacing)
            for (int i = 0; i < 30; ++i)
                froth.push_back({p.P(rng.Range(-0.5, 0.5), rng.Range(0, 0.012)), L * 0.03, L * 0.008, 0.8});
        // All foam goes through one mask, so overlapping bow wave and wake merge instead of
        // showing seams.
        Froth(froth, 0.9, 0.45 / std::max(0.5, scale_));
        if (sc_.sea >= 2) {
            const double hgt = L * 0.006 * sc_.sea;
            for (int x = std::max(0, body.ox); x < std::min(sc_.width, body.ox + body.m.Width()); ++x) {
                // The offset makes some columns negative, and there the loop below does nothing,
                // so the waves cover the hull in separate humps. Only pixels on the ship's
                // silhouette are replaced.
                const double h = hgt * (Tex(0).At(x * 0.08 / scale_ + seed, 2.5) * 1.8 - 0.3);
                for (int y = static_cast<int>(wl - h); y <= static_cast<int>(wl); ++y)
                    if (y >= top_ && y < bottom_ && LayerAt(body, x, y) > 0)
                        s_.Row(y)[x] = ToPixel(Mix(SeaAt(x, y), Foamy(), 0.35));
            }
        }
    }
    // Fate: fire, gunfire.
    if (ship.fate == Fate::Burning || ship.fate == Fate::Sinking) {
        const Vec at = p.P(ship.fate == Fate::Sinking ? -0.05 : 0.12, 0.05);
        // Firelight on the smoke counts fully at night, half at dusk and not at all otherwise.
        const double night = sc_.time == Time::Night ? 1 : (sc_.time == Time::Dusk ? 0.5 : 0);
        Plume(at, L * 0.9, L * 0.03 + 1, L * 0.14 + 3, 0.55, Mix(Mul(Rgb{34, 30, 30}, k_.light + Rgb{0.1, 0.1, 0.1}), Rgb{80, 36, 20}, night * 0.5),
              Mix(Mul(Rgb{96, 88, 82}, k_.light + Rgb{0.1, 0.1, 0.1}), Rgb{120, 70, 44}, night * 0.6), 0.9, seed + 9);
        // Flames come after the smoke so that they stand in front of it, followed by a flattened
        // glow on the water and one around the fire.
        Flames(at, L * 0.07 + 2.5, seed + 3);
        Glow({at.x, wl + L * 0.03}, L * 0.18, {255, 120, 40}, 0.2 + 0.25 * night, 0.25);
        Glow(at, L * 0.2, {255, 110, 40}, 0.15 + 0.25 * night, 0.8);
    }
    if (ship.fate == Fate::Firing) {
        // Every second turret fires, which looks less uniform than a full salvo.
        for (std::size_t i = 0; i < p.muzzles.size(); i += 2) {
            const Vec m = p.muzzles[i];
            // Turns the facing into a picture direction: a turret facing the bow of a ship heading
            // left fires towards smaller x.
            const double f = ship.right ? p.barrelAngles[i] : -p.barrelAngles[i];
            const double r = L * 0.012 + 1;
            Plume({m.x + f * r * 4, m.y}, r * 6, r * 1.2, r * 2.6, 0.12, Mul(Rgb{110, 96, 80}, k_.light + Rgb{0.15, 0.15, 0.15}),
                  Mul(Rgb{176, 156, 126}, k_.light + Rgb{0.2, 0.2, 0.2}), 0.6, seed + 20 + static_cast<std::uint32_t>(i));
            Glow({m.x + f * r * 2, m.y}, r * 2.2, {255, 190, 100}, 0.7, 0.7);
            Layer flame = MakeLayer({Tapered({{m.x - f * r * 0.2, m.y}, {m.x + f * r * 1.4, m.y - r * 0.2}, {m.x + f * r * 3.5, m.y - r * 0.3}},
                                             {r * 0.6, r * 1.2, 0.2})}, 3);
            flame.m = flame.m.Blurred(1);
            Composite(s_, flame.m, [&](int x, int) {
                return Mix(Rgb{255, 246, 200}, Rgb{255, 130, 40}, Clamp01(std::abs(x - m.x) / (r * 3.5)));
            }, 1, flame.ox, flame.oy);
        }
        if (sc_.time == Time::Night || sc_.time == Time::Dusk) Glow({ship.x, wl}, L * 0.3, {255, 170, 90}, 0.18, 0.3);
    }
}

// ---- Aircraft --------------------------------------------------------------------------------
void Painter::PaintPlane(const PlaneSpec& a) {
    Shape s, marks;
    // Adds both halves of a wing in units of the span, so half = 0.5 makes the main wings exactly
    // one span wide. Each half is oriented again, as mirroring turns its winding round.
    auto wing = [&](double root, double tip, double sweep, double half, double chordRoot, double chordTip) {
        for (int side : {-1, 1})
            s.push_back(Oriented({{root + chordRoot / 2, 0}, {tip + sweep + chordTip / 2, side * half},
                                  {tip + sweep - chordTip / 2, side * half}, {root - chordRoot / 2, 0}}));
    };
    double roundel = 0.3;
    switch (a.kind) {
    case Plane::Fighter:
        s.push_back(Ellipse(0, 0, 0.42, 0.06));
        wing(0.04, 0.0, -0.02, 0.5, 0.2, 0.09);
        wing(-0.34, -0.36, 0, 0.16, 0.09, 0.05);
        break;
    case Plane::Bomber:
        s.push_back(Ellipse(0, 0, 0.46, 0.055));
        wing(0.04, 0.0, -0.01, 0.5, 0.18, 0.08);
        wing(-0.38, -0.4, 0, 0.15, 0.08, 0.05);
        s.push_back(Ellipse(0.06, 0, 0.18, 0.022));
        break;
    case Plane::Biplane:
        s.push_back(Ellipse(0, 0, 0.4, 0.055));
        wing(0.05, 0.05, 0, 0.5, 0.16, 0.16);
        wing(-0.34, -0.34, 0, 0.17, 0.08, 0.06);
        break;
    case Plane::TwinEngine:
        s.push_back(Ellipse(0, 0, 0.36, 0.05));
        wing(0.06, 0.02, -0.03, 0.5, 0.16, 0.07);
        wing(-0.32, -0.33, 0, 0.17, 0.07, 0.05);
        for (int side : {-1, 1}) s.push_back(Ellipse(0.08, side * 0.17, 0.12, 0.035));
        roundel = 0.36;
        break;
    case Plane::Heavy:
        s.push_back(Ellipse(0, 0, 0.34, 0.045));
        wing(0.06, 0.0, -0.04, 0.5, 0.14, 0.05);
        wing(-0.3, -0.31, 0, 0.15, 0.07, 0.05);
        for (int side : {-1, 1})
            for (double o : {0.13, 0.27}) s.push_back(Ellipse(0.1 - o * 0.1, side * o, 0.07, 0.024));
        roundel = 0.38;
        break;
    }
    // The order of steps matters. The plane is turned a little in its own plane, then squashed by
    // tilt as if seen at an angle, and only then rotated to its heading and moved into place. The
    // sign of the first turn depends on whether it flies left or right.
    const Affine place = Affine::Scale(a.span, a.span)
                             .Then(Affine::Rotate(a.heading >= kPi / 2 || a.heading < -kPi / 2 ? 0.35 : -0.35))
                             .Then(Affine::Scale(1, a.tilt))
                             .Then(Affine::Rotate(a.heading))
                             .Then(Affine::Translate(a.x, a.y));
    Shape placed = Transformed(s, place);
    if (a.kind == Plane::Biplane) {  // the upper wing, lifted on struts
        const double lift = a.span * 0.09;
        Shape upperWing;
        for (int side : {-1, 1})
            upperWing.push_back(Oriented({{0.15, 0}, {0.13, side * 0.52}, {-0.03, side * 0.52}, {-0.05, 0}}));
        // The lift is applied after the other steps, so the upper wing rises straight up in the
        // picture whatever the heading.
        for (const Contour& c : Transformed(upperWing, place.Then(Affine::Translate(0, -lift)))) placed.push_back(c);
        for (int side : {-1, 1}) {
            const Vec lo = place({0.05, side * 0.32}), hi = place({0.05, side * 0.32});
            for (const Contour& c : Stroke({lo, {hi.x, hi.y - lift}}, std::max(0.7, a.span * 0.01))) placed.push_back(c);
        }
    }
    Layer body = MakeLayer(placed, 2);
    // Shares the body's offset, since dilating keeps the mask's origin; the outline is painted
    // first and shows only around the body.
    const Layer edge{body.m.Dilated(std::max(0.5, a.span * 0.01)), body.ox, body.oy};
    const Rgb under = Mul(NationUnderside(a.nation), k_.light) * 0.75;
    Composite(s_, edge.m, Hazed(under * 0.45, a.y), 0.9, edge.ox, edge.oy);
    Composite(s_, body.m, [&](int, int y) {
        return Hazed(Mix(under, under * 0.7, Clamp01((y - a.y) / (a.span * 0.2) + 0.5)), y);
    }, 1, body.ox, body.oy);
    // Below this span the markings would be about 1.5 pixels in radius or less, too small to read.
    if (a.span >= 34 * scale_) {
        for (int side : {-1, 1}) {
            const Vec c = place({0.0, side * roundel});
            const double r = a.span * 0.045;
            Rgb outer, inner;
            switch (a.nation) {
            case kUsa: outer = {40, 50, 110}, inner = {235, 235, 235}; break;
            case kBritain: outer = {40, 50, 110}, inner = {190, 40, 40}; break;
            case kJapan: outer = {230, 230, 226}, inner = {200, 30, 30}; break;
            default: outer = {230, 230, 230}, inner = {20, 20, 20}; break;
            }
            const Layer o = MakeLayer({Ellipse(c.x, c.y, r, r * a.tilt)}, 1);
            const Layer i = MakeLayer({Ellipse(c.x, c.y, r * 0.55, r * 0.55 * a.tilt)}, 1);
            Composite(s_, o.m, Hazed(Mul(outer, k_.light), a.y), 0.9, o.ox, o.oy);
            Composite(s_, i.m, Hazed(Mul(inner, k_.light), a.y), 0.9, i.ox, i.oy);
        }
    }
}

// ---- Bursts ----------------------------------------------------------------------------------
void Painter::PaintBurst(const BurstSpec& b) {
    const std::uint32_t seed = sc_.seed * 37 + static_cast<std::uint32_t>(b.x * 3 + b.y);
    Rng rng(seed);
    switch (b.kind) {
    case Burst::Splash: {
        std::vector<Blob> spray;
        const double H = b.size * 1.1;
        for (int i = 0; i < 40; ++i) {
            // The power lifts the draws slightly, so a little more spray sits high in the column.
            // The sideways spread grows with the square of the height, which makes the column
            // flare out at the top.
            const double u = std::pow(rng.Real(), 0.8);
            const double r = b.size * (0.16 - 0.07 * u) * rng.Range(0.6, 1.3);
            spray.push_back({{b.x + rng.Range(-1, 1) * b.size * (0.06 + 0.2 * u * u), b.y - u * H - r * 0.4}, r * 0.7, r * 1.6, 0.75});
        }
        Layer l;
        {
            double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
            for (const Blob& p : spray) {
                x0 = std::min(x0, p.c.x - p.rx), x1 = std::max(x1, p.c.x + p.rx);
                y0 = std::min(y0, p.c.y - p.ry), y1 = std::max(y1, p.c.y + p.ry);
            }
            l.ox = static_cast<int>(x0) - 3, l.oy = static_cast<int>(y0) - 3;
            // The mask stops just below b.y, which cuts the column at the water; the froth painted
            // last hides the cut.
            l.m = Mask(static_cast<int>(x1 - x0) + 8, static_cast<int>(std::min(y1, b.y) - y0) + 5);
            for (const Blob& p : spray) l.m.Paint(Ellipse(p.c.x - l.ox, p.c.y - l.oy, p.rx, p.ry), p.alpha);
        }
        l.m = l.m.Blurred(1);
        for (int y = 0; y < l.m.Height(); ++y)
            for (int x = 0; x < l.m.Width(); ++x) {
                float& v = l.m.Ref(x, y);
                if (v > 0) v = static_cast<float>(Clamp01(v * (0.5 + 0.9 * Tex(3).At((x + l.ox) * 0.7, (y + l.oy) * 0.35)) * 1.3));
            }
        const bool sunRight = sc_.sunX > b.x;
        Composite(s_, l.m, [&](int x, int y) {
            // Brightens the side facing the sun, fully so at a quarter of the size from the
            // middle.
            const double side = Clamp01(0.5 + (x - b.x) / b.size * (sunRight ? 2.0 : -2.0));
            const double up = Clamp01((b.y - y) / H);
            return Hazed(Mul(Mix(Rgb{140, 156, 168}, Rgb{246, 248, 248}, side * 0.6 + up * 0.4), k_.light), b.y);
        }, 0.82, l.ox, l.oy);
        Froth({{{b.x, b.y}, b.size * 0.55, b.size * 0.06 + 0.8, 0.9}, {{b.x, b.y - b.size * 0.05}, b.size * 0.3, b.size * 0.08, 0.9}}, 0.9, 0.4);
        break;
    }
    case Burst::Fireball: {
        // Glow, smoke, fire and core are painted in this order so that the hottest part ends up in
        // front.
        Glow({b.x, b.y - b.size * 0.4}, b.size * 1.2, {255, 130, 50}, 0.7);
        Plume({b.x, b.y - b.size * 0.6}, b.size * 2.2, b.size * 0.35, b.size * 0.8, 0.6, Mul(Rgb{30, 26, 24}, k_.light + Rgb{0.15, 0.15, 0.15}),
              Mul(Rgb{96, 86, 78}, k_.light + Rgb{0.2, 0.2, 0.2}), 0.9, seed);
        Shape fire, core;
        for (int i = 0; i < 7; ++i) {
            const double a = rng.Range(0, 2 * kPi), d = rng.Range(0, 0.4) * b.size;
            fire.push_back(Ellipse(b.x + std::cos(a) * d, b.y - b.size * 0.4 + std::sin(a) * d * 0.8, b.size * rng.Range(0.25, 0.45),
                                   b.size * rng.Range(0.22, 0.4)));
        }
        core.push_back(Ellipse(b.x, b.y - b.size * 0.35, b.size * 0.22, b.size * 0.2));
        const Layer fl = MakeLayer(fire, 2), cl = MakeLayer(core, 2);
        Composite(s_, fl.m, [&](int x, int y) {
            const double d = std::hypot(x - b.x, y - (b.y - b.size * 0.4)) / b.size;
            return Mix(Rgb{255, 220, 120}, Rgb{210, 60, 20}, Clamp01(d * 1.6 + (Tex(2).At(x * 0.5, y * 0.5) - 0.5)));
        }, 0.95, fl.ox, fl.oy);
        Composite(s_, cl.m, Rgb{255, 250, 220}, 0.9, cl.ox, cl.oy);
        // Only a blast below the horizon lights the water under it.
        if (b.y > sc_.horizon) Glow({b.x, b.y + b.size * 0.2}, b.size * 0.9, {255, 140, 60}, 0.35, 0.3);
        break;
    }
    case Burst::Flak: {
        const bool night = sc_.time == Time::Night;
        if (night) Glow({b.x, b.y}, b.size * 0.8, {255, 170, 80}, 0.6);
        Layer l = MakeLayer({Ellipse(b.x, b.y, b.size * 0.6, b.size * 0.5), Ellipse(b.x + b.size * 0.3, b.y - b.size * 0.2, b.size * 0.4, b.size * 0.35)}, 3);
        l.m = l.m.Blurred(1);
        // The night colour isn't multiplied by the scene's light, as it stands for smoke lit by
        // its own burst.
        Composite(s_, l.m, Hazed(night ? Rgb{60, 50, 44} : Mul(Rgb{44, 42, 42}, k_.light), b.y), 0.85, l.ox, l.oy);
        break;
    }
    case Burst::Flare:
        Glow({b.x, b.y}, b.size * 3, {255, 236, 190}, 0.5);
        Glow({b.x, b.y}, b.size * 0.6, {255, 250, 230}, 1.0);
        // The flare's light on the sea: a faint, wide and very flat glow about a third of the way
        // down the water.
        Glow({b.x, sc_.horizon + (bottom_ - sc_.horizon) * 0.35}, b.size * 6, {255, 230, 170}, 0.14, 0.25);
        break;
    case Burst::Track:
        Foam(Stroke({{b.x, b.y}, {b.x1, b.y1}}, b.size), 0.8, 0.5);
        break;
    }
}

// ---- Finishing -----------------------------------------------------------------------------
void Painter::Finish() {
    const double cx = sc_.width / 2.0, cy = (top_ + bottom_) / 2.0;
    const double rx = sc_.width * 0.62, ry = (bottom_ - top_) * 0.7;
    const VignetteSpec vignette{{cx, cy}, {rx, ry}, 0.3 * 0.8, 1, 2, 0.06, 0.04, sc_.seed};
    for (int y = top_; y < bottom_; ++y) {
        std::uint32_t* row = s_.Row(y);
        for (int x = 0; x < sc_.width; ++x) {
            Rgb c = FromPixel(row[x]);
            if (sc_.rain) {
                // The noise changes slowly down the picture and is shifted sideways with each row,
                // which draws it out into long slanting streaks.
                const double r = Tex(1).At((x + y * 0.28) * 0.9 / scale_, y * 0.035 / scale_);
                c = Mix(c, k_.haze * 0.9, SmoothStep(0.62, 0.8, r) * 0.22);
            }
            // The scene darkens into the plain bands over a few rows.
            const int edge = std::min(y - top_, bottom_ - 1 - y);
            // The outermost row keeps 1/7 of its light and the sixth 6/7. Without bands the edge
            // stays bright.
            if (sc_.band > 0 && edge < 6) c = c * ((edge + 1) / 7.0);
            c = c * VignetteAt(vignette, x, y);
            row[x] = Pack(c);
        }
    }
}

// Fixes the order of painting. Sky comes before sea because the sea mixes with it at the horizon,
// and land, ice and beams come before the ships so that ships stand in front.
ui::Surface Painter::Run() {
    const std::uint32_t bandColor = 0x08080A;
    for (int y = 0; y < sc_.height; ++y)
        std::fill(s_.Row(y), s_.Row(y) + sc_.width, bandColor);
    PaintSky();
    PaintSea();
    std::vector<const LandSpec*> lands;
    for (const LandSpec& l : sc_.lands) lands.push_back(&l);
    // A smaller base row is further away, so it is painted first. Sorting pointers leaves the
    // scene untouched, and equal rows keep the order in which they were added.
    std::stable_sort(lands.begin(), lands.end(), [](const LandSpec* a, const LandSpec* b) { return a->base < b->base; });
    for (const LandSpec* l : lands) PaintLand(*l);
    if (sc_.ice) PaintIce();
    PaintBeams();
    // Ships and what happens on the water, far to near.
    struct Item {
        // Exactly one of the two pointers is set. Ships and bursts share one list so that a splash
        // behind a ship is covered by it and one in front isn't.
        double y;
        const ShipSpec* ship;
        const BurstSpec* burst;
    };
    std::vector<Item> items;
    for (const ShipSpec& s : sc_.ships) items.push_back({s.y, &s, nullptr});
    for (const BurstSpec& b : sc_.bursts)
        if (b.kind == Burst::Splash || b.kind == Burst::Fireball || b.kind == Burst::Track)
            items.push_back({b.kind == Burst::Track ? std::min(b.y, b.y1) : b.y, nullptr, &b});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.y < b.y; });
    for (const Item& it : items) {
        if (it.ship) PaintShip(*it.ship);
        else PaintBurst(*it.burst);
    }
    // Bursts in the air follow after all ships, in scene order, and the aircraft go over them.
    for (const BurstSpec& b : sc_.bursts)
        if (b.kind == Burst::Flak || b.kind == Burst::Flare) PaintBurst(b);
    for (const PlaneSpec& p : sc_.planes) PaintPlane(p);
    Finish();
    // The bands stay plain.
    for (int y = 0; y < sc_.height; ++y)
        if (y < top_ || y >= bottom_) std::fill(s_.Row(y), s_.Row(y) + sc_.width, bandColor);
    return s_;
}

}  // namespace

Scene& Scene::Air(Plane p, int nation, double x, double y, double span, double headingDeg, double tilt) {
    // Angles arrive in degrees and are stored in radians, the unit PaintPlane compares against.
    // Returning the scene allows calls to be chained.
    planes.push_back({p, nation, x, y, span, headingDeg * kDeg, tilt});
    return *this;
}

Scene& Scene::Searchlight(double x, double y, double angleDeg, double strength) {
    // An angle of 0 points straight up; see PaintBeams for the direction.
    beams.push_back({{x, y}, angleDeg * kDeg, strength});
    return *this;
}

// The painter lives only for this call, which is as long as its reference to the scene has to
// hold.
ui::Surface Render(const Scene& scene) { return Painter(scene).Run(); }

}  // namespace gen::scene
