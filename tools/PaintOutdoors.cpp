// Light, sky and sea pieces shared by every outdoor picture (the menu, the screens and the
// mission pictures).
#include <algorithm>
#include <cmath>

#include "tools/Paint.h"

namespace gen {

// ---- Light ---------------------------------------------------------------------------
double GlowAt(const Glow& g, double x, double y) {
    // Squash stretches vertical distances before the length is taken, so a value above 1 makes the
    // glow wider than it is tall.
    const double dx = x - g.at.x, dy = (y - g.at.y) * g.squash;
    const double d = std::sqrt(dx * dx + dy * dy) / g.scale;
    double sum = 0;
    for (const GlowTerm& t : g.terms) {
        const double r = d / t.falloff;
        // Powers 1 and 2 skip std::pow, which is slow in a loop over pixels; the result is the
        // same.
        const double q = t.power == 1 ? r : (t.power == 2 ? r * r : std::pow(r, t.power));
        sum += t.weight * (g.table ? static_cast<double>(ExpNeg(q)) : std::exp(-q));
    }
    return g.strength * sum;
}

Beam Beam::Toward(Vec from, Vec to, double width, double spread, double strength) {
    // Only the direction is taken from the second point, so the beam runs on past it. The points
    // must differ, since their distance is the divisor. Reach, rampIn, cutoff and table keep their
    // defaults.
    const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
    Beam b;
    b.from = from;
    b.dir = {dx / len, dy / len};
    b.width = width;
    b.spread = spread;
    b.strength = strength;
    return b;
}

double BeamAt(const Beam& b, double x, double y) {
    const double px = x - b.from.x, py = y - b.from.y;
    // The dot product gives the distance along the axis and the cross product the distance from
    // it, which holds only for a unit dir: with dir (1, 0), a point 10 right and 3 down has along
    // 10 and across 3.
    const double along = px * b.dir.x + py * b.dir.y;
    if (along <= 0) return 0;
    const double across = std::abs(px * b.dir.y - py * b.dir.x), w = b.width + along * b.spread;
    const double q = across / w;
    if (q > b.cutoff) return 0;
    const double e = b.table ? static_cast<double>(ExpNeg(q * q * 1.6)) : std::exp(-(q * q * 1.6));
    // The middle factor is 1/2 where along equals reach, and SmoothStep keeps the foot from
    // starting abruptly.
    return e / (1 + along / b.reach) * SmoothStep(0, b.rampIn, along) * b.strength;
}

void PaintBeams(ui::Surface& s, const ui::TRect& r, const std::vector<Beam>& beams, const Rgb& color,
                const std::function<double(int, int)>& haze, double minLight) {
    for (int y = r.Top; y < r.Bottom; ++y) {
        std::uint32_t* row = s.Row(y);
        for (int x = r.Left; x < r.Right; ++x) {
            double l = 0;
            for (const Beam& b : beams) l += BeamAt(b, x, y);
            // Haze is asked only for points that pass this test, so dark pixels cost no call.
            if (l <= 0 || l < minLight) continue;
            row[x] = ToPixel(FromPixel(row[x]) + color * (l * haze(x, y)));
        }
    }
}

void PaintStars(ui::Surface& s, Rng& rng, int count, const ui::TRect& area, const Rgb& color,
                const std::function<double(int, int, double)>& dim) {
    for (int i = 0; i < count; ++i) {
        // The draws go x, y, brightness for each star; another order would move the stars of an
        // existing seed.
        const int x = area.Left + rng.Int(area.Width()), y = area.Top + rng.Int(area.Height());
        const double b = dim(x, y, std::pow(rng.Real(), 3));
        std::uint32_t& p = s.Row(y)[x];
        p = ToPixel(FromPixel(p) + color * b);
    }
}

double VignetteAt(const VignetteSpec& v, int x, int y) {
    const double dx = (x - v.centre.x) / v.radius.x, dy = (y - v.centre.y) / v.radius.y;
    const double d2 = dx * dx + dy * dy, q = v.scale * d2;
    const double fall = v.power == 2 ? q * q : std::pow(q, v.power);
    // Grain 0.04 varies the factor by at most 2 percent either way.
    return (1 - v.strength * fall - v.linear * d2) * (1 + (Hash01(x, y, v.seed) - 0.5) * v.grain);
}

// ---- Sky -------------------------------------------------------------------------------
Rgb SkyGradient(const std::vector<Stop>& ramp, double y, double top, double horizon, double gamma) {
    // The floor of 1 keeps the divisor positive when the horizon is not below the top.
    const double t = Clamp01((y - top) / std::max(1.0, horizon - top));
    return Ramp(ramp, gamma == 1 ? t : std::pow(t, gamma));
}

// ---- Sea -------------------------------------------------------------------------------
SeaRow SeaRowAt(int y, double horizon, double depth, double near) {
    SeaRow r;
    r.t = Clamp01((y - horizon + 0.5) / depth);
    r.Z = 1 / (r.t + near);
    // The slope of 1 / (t + near) is Z squared, and one row is 1 / depth of t.
    r.span = r.Z * r.Z / depth;
    return r;
}

SunPath::Row SunPath::AtRow(double t) const { return {(spread + widening * t) * width, std::pow(1 - t, power)}; }

double SunPath::At(const Row& r, double x) const {
    const double d = (x - sunX) / r.band;
    return (table ? static_cast<double>(ExpNeg(d * d)) : std::exp(-(d * d))) * r.fade;
}

void PaintReflection(ui::Surface& s, const ui::TRect& area, const Mask& m, int ox, int oy, const Reflection& r) {
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::uint32_t* row = s.Row(y);
        // Fade is not clamped, so the area should end by wl + reach.
        const double fade = 1 - (y - r.wl) / r.reach;
        const Rgb shade = r.shade(y);
        for (int x = area.Left; x < area.Right; ++x) {
            // With wl 300, row 310 reads row 290 of the shape.
            const double c = m.At(static_cast<int>(x + r.wobble(x, y)) - ox, static_cast<int>(2 * r.wl - y) - oy);
            if (c <= 0) continue;
            const double a = r.strength * c * fade;
            row[x] = ToPixel(FromPixel(row[x]) * (1 - a) + shade * a);
        }
    }
}

}  // namespace gen
