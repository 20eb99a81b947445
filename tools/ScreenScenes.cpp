/*
 * Paints the parts of a picture straight into a pixel surface: sky, sea, ridges, ships, smoke,
 * fire and finishing passes. Sky and sea run a function for each pixel of a rectangle, while
 * ships, smoke and foam are first drawn as shapes into coverage masks and then composited. A ship
 * takes two stages: BuildShip assembles outlines in a frame 1000 units long, and PaintShip places
 * them through Placement::Transform and shades them. Nothing is kept between calls, and variation
 * comes from seeds, so the same input repeats the same pattern. Later calls paint over earlier
 * ones, so a caller works from the far background to the front and finishes with Veil or Vignette.
 */
#include "tools/ScreenScenes.h"

#include <algorithm>
#include <cmath>

namespace gen::scene {

// Blends the four samples around the point, first along x and then along y. The position is in the
// caller's units and is divided by step_ to reach grid cells.
double Field::At(double x, double y) const {
    // The upper limit of 1.001 below the size keeps i + 1 and j + 1 inside the grid: with 10
    // columns fx stops at 8.999, so i is 8 and r0[1] reads column 9. Positions outside the grid
    // take the edge value. Both sizes must be at least 2, or the clamp range turns over and the
    // neighbour reads leave the array.
    const double fx = std::clamp(x / step_, 0.0, w_ - 1.001), fy = std::clamp(y / step_, 0.0, h_ - 1.001);
    const int i = static_cast<int>(fx), j = static_cast<int>(fy);
    const double u = fx - i, v = fy - j;
    const float* r0 = &v_[static_cast<std::size_t>(j) * w_ + i];
    const float* r1 = r0 + w_;
    return (r0[0] * (1 - u) + r0[1] * u) * (1 - v) + (r1[0] * (1 - u) + r1[1] * u) * v;
}

namespace {

Rgb Add(const Rgb& c, const Rgb& light, double k) { return c + light * k; }

// The bounding box of a shape, grown by a margin and rounded out to whole pixels.
ui::TRect ShapeBox(const Shape& s, int margin) {
    // The box starts inside out, so a shape without points leaves x0 above x1 and gives the empty
    // rectangle below. Without that test the huge start values would be converted to int.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Contour& c : s)
        for (const Vec& p : c) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    if (x0 > x1) return {};
    return {static_cast<int>(std::floor(x0)) - margin, static_cast<int>(std::floor(y0)) - margin,
            static_cast<int>(std::ceil(x1)) + margin, static_cast<int>(std::ceil(y1)) + margin};
}

// The mask's pixel 0,0 stands for box.Left, box.Top. Whoever composites the mask must pass the
// same corner back, or the shape lands in the wrong place.
Mask MaskIn(const Shape& s, const ui::TRect& box) {
    Mask m(box.Width(), box.Height());
    m.Paint(Transformed(s, Affine::Translate(-box.Left, -box.Top)));
    return m;
}

// The two arguments must be different shapes: insert may not be given a range of the container it
// is growing.
void Append(Shape& to, const Shape& from) { to.insert(to.end(), from.begin(), from.end()); }

}  // namespace

// ---- Sky -------------------------------------------------------------------------------
void PaintSky(ui::Surface& s, const ui::TRect& r, const Sky& sky) {
    // The broad cloud noise goes into a Field because the shader reads it twice for a cloudy
    // pixel, once in place and once a little away from the sun. The finer noise is computed
    // directly where it is needed.
    const Field clouds(s.Width(), s.Height(), 4, [&](int x, int y) {
        return Fbm(x / sky.cloudScaleX, y / sky.cloudScaleY, 3, sky.seed);
    });
    const double band = 50;
    const Glow sun{sky.sun, {{0.55, 45}, {0.3, 200}}, sky.glow, 1.6};
    FillShader(s, r, [&](int x, int y) {
        const double glow = GlowAt(sun, x, y);
        Rgb c = Add(SkyGradient(sky.ramp, y, 0, sky.horizon), sky.sunColor, glow);
        // SmoothStep with its edges in falling order gives 1 inside and 0 outside. A sunDisc of 10
        // is full up to 9 pixels from the centre and gone at 11, which softens the rim.
        if (sky.sunDisc > 0) {
            const double disc = SmoothStep(sky.sunDisc + 1, sky.sunDisc - 1, std::hypot(x - sky.sun.x, y - sky.sun.y));
            c = Mix(c, sky.sunColor * 1.05 + Rgb{30, 30, 30}, disc);
        }
        if (sky.cover <= 0) return c;
        // Clouds fade in and out over 50 pixels at both limits. With cloudTop 40 and cloudBottom
        // 200 they have full weight from 90 to 150; a band thinner than 100 pixels does not reach
        // full weight.
        const double inBand = SmoothStep(sky.cloudTop, sky.cloudTop + band, y) *
                              SmoothStep(sky.cloudBottom, sky.cloudBottom - band, y);
        if (inBand <= 0) return c;
        const double n = clouds.At(x, y) + (Fbm(x / 30.0, y / 12.0, 2, sky.seed + 5) - 0.5) * 0.2;
        // More cover lowers the noise level at which cloud begins. At cover 0.5 the cloud starts
        // at n = 0.45 and is dense at 0.8.
        const double dens = SmoothStep(1 - sky.cover - 0.05, 1 - sky.cover + 0.3, n) * inBand;
        if (dens <= 0) return c;
        // Faces turned to the sun are lit: compare with the field a little away from it.
        const double len = std::max(1.0, std::hypot(x - sky.sun.x, y - sky.sun.y));
        // A step of 10 pixels directly away from the sun. The floor of 1 on len prevents a
        // division by zero at the sun's own position.
        const double ox = (x - sky.sun.x) / len * 10, oy = (y - sky.sun.y) / len * 10;
        // Equal noise at both places gives a dim 0.15; a drop of 0.1 away from the sun already
        // gives 0.85. Thinner cloud on the sun's side comes out negative and is clamped to dark.
        const double lit = Clamp01((n - clouds.At(x + ox, y + oy)) * 7 + 0.15);
        // Brightness near the sun falls by a factor of e for each 260 pixels. Vertical distance
        // counts 1.6 times, so the bright zone is wider than it is tall.
        const double near = std::exp(-std::hypot(x - sky.sun.x, (y - sky.sun.y) * 1.6) / 260);
        Rgb cloud = Mix(sky.cloudDark, sky.cloudLit, Clamp01(lit * (0.5 + 0.6 * near)));
        cloud = Add(cloud, sky.sunColor, glow * 0.5);
        return Mix(c, cloud, dens * 0.93);
    });
    if (sky.stars > 0) {
        Rng rng(sky.seed * 7 + 1);
        // One star per 1400 pixels at strength 1: a 700 by 400 rectangle gets 200 stars, or 100 at
        // strength 0.5. The count uses the whole rectangle even though the stars are confined to
        // the part above the horizon.
        const int count = static_cast<int>(r.Width() * r.Height() / 1400.0 * sky.stars);
        // The height is kept to at least one row, so a rectangle that starts below the horizon
        // does not yield an area turned upside down.
        const ui::TRect area{r.Left, r.Top, r.Right, r.Top + std::max(1, std::min(r.Height(), sky.horizon - r.Top))};
        PaintStars(s, rng, count, area, {200, 210, 255}, [&](int, int y, double b) {
            // Stars dim in a straight line from 0.9 of their brightness at picture row 0 to
            // nothing at the horizon.
            return b * (1 - static_cast<double>(y) / sky.horizon) * 0.9;
        });
    }
}

// ---- Sea -------------------------------------------------------------------------------
void PaintSea(ui::Surface& s, const ui::TRect& r, const Sea& sea) {
    // At least 1, so that a rectangle ending at or above the horizon does not hand a zero or
    // negative depth to the row calculation.
    const double depth = std::max(1, r.Bottom - sea.horizon);
    const SunPath sun{sea.sunX, 12, 250, sea.glintWidth, 1.2};
    FillShader(s, r, [&](int x, int y) {
        const SeaRow row = SeaRowAt(y, sea.horizon, depth, 0.025);
        const double t = row.t, Z = row.Z, rowSpan = row.span;
        // Column 400 is where X is 0 for every Z, so the wave pattern spreads out from that column
        // with distance. It is a fixed column, not the middle of the surface.
        const double X = (x - 400) * Z / 420 / sea.waveScale;
        const double zz = Z / sea.waveScale;
        // A slow noise pushes the two faster ones sideways, which bends the crests and hides the
        // regular noise grid.
        const double warp = Noise(X * 0.35, zz * 1.4, sea.seed + 1);
        const double n1 = Noise(X * 1.4 + 0.9 * warp, zz * 7, sea.seed);
        // Waves are full while row.span is below about 0.017 and gone from 0.1 on. Where one row
        // covers that much distance, neighbouring rows would hit unrelated noise and the water
        // would flicker from row to row.
        const double fade = 1 - SmoothStep(0.15, 0.9, rowSpan * 9);
        const double fine = Noise(X * 5.2 + warp, zz * 29, sea.seed + 2);
        // The ridge peaks where n1 crosses 0.5, and cubing narrows it to a thin line: n1 = 0.6
        // gives a ridge of 0.8 but a crest of only 0.51.
        const double ridge = 1 - std::abs(2 * n1 - 1), crest = ridge * ridge * ridge;
        const double wave = (crest * 0.8 + fine * 0.3) * fade;
        // The shade needs its own factor of fade: where the waves have faded out, wave is 0, which
        // alone would count as the deepest trough and darken all the distant water.
        const double lit = SmoothStep(0.45, 0.95, wave), shade = SmoothStep(0.35, 0.0, wave) * fade;
        Rgb c = Mix(sea.farColor, sea.nearColor, std::pow(Clamp01(t), 0.6)) * (1 - 0.28 * shade);
        c = Add(c, sea.crest, lit * sea.crestStrength * (1 - 0.3 * t) * (0.4 + 0.6 * fade));
        const double path = sun.At(sun.AtRow(t), x);
        // Small sparkles from the fine noise are added to the lit crests, with weight 1 - t, so
        // they thin out towards the viewer. The constant 0.12 below keeps a faint sheen between
        // them in the sun's path.
        const double glint = std::max(lit, SmoothStep(0.62, 0.86, fine) * (1 - t));
        c = Add(c, sea.glint, (glint * 0.9 + 0.12) * path * sea.glintStrength);
        if (sea.foam > 0 && fade > 0) {
            // A whitecap needs a sharp crest and high fine noise at the same place, which breaks
            // the foam into patches instead of drawing whole crest lines.
            const double cap = SmoothStep(0.82, 0.97, crest) * SmoothStep(0.5, 0.75, fine) * sea.foam * fade;
            c = Mix(c, {225, 230, 235}, cap * 0.8);
        }
        return c;
    });
}

// ---- Land ------------------------------------------------------------------------------
void PaintRidge(ui::Surface& s, const Ridge& rg) {
    // Only the columns drawn are clipped to the surface. The outline itself still uses the
    // unclipped ends, so a ridge that runs off the picture keeps its shape.
    const int x0 = std::max(0, static_cast<int>(rg.x0)), x1 = std::min(s.Width(), static_cast<int>(rg.x1));
    // Gives the picture row of the ridge line. The height varies with the noise from a fifth
    // upwards and tapers to nothing over the outer quarter at each end. For a height of 100 and p
    // = 0.5 the middle stands 60 pixels above the base.
    auto top = [&](double x) {
        const double p = Fbm(x / 150.0 * rg.roughness, 0.37, 5, rg.seed);
        const double span = rg.x1 - rg.x0;
        const double e = SmoothStep(rg.x0, rg.x0 + span * 0.25, x) * SmoothStep(rg.x1, rg.x1 - span * 0.25, x);
        return rg.base - rg.height * (0.2 + 0.8 * p) * e;
    };
    for (int x = x0; x < x1; ++x) {
        // Rows count downwards, so a negative slope means ground that rises to the right. Those
        // faces are brightened by up to 25 percent, and the ones falling to the right are darkened
        // by up to 20.
        const double t0 = top(x), slope = (top(x + 4) - top(x - 4)) / 4;
        const int yTop = static_cast<int>(std::floor(t0));
        for (int y = std::max(0, yTop); y < std::min(s.Height(), static_cast<int>(rg.base) + 1); ++y) {
            // The topmost row is blended by the share of it that lies below the outline: t0 = 10.3
            // gives row 10 a cover of 0.7. This smooths the ridge line without a mask.
            const double cover = y == yTop ? 1 - (t0 - yTop) : 1;
            const double up = Clamp01((rg.base - y) / std::max(1.0, rg.height));
            Rgb c = Mix(rg.color, rg.top, up);
            c = c * (1 + Clamp01(-slope * 0.4) * 0.25 - Clamp01(slope * 0.4) * 0.2);
            if (rg.snow > 0) {
                const double streak = Fbm(x / 9.0, y / 7.0, 2, rg.seed + 3);
                // The snow line is a fraction of the ridge height, moved up and down by the streak
                // noise so that it looks ragged. Level ground takes 0.775 of the snow, slopes
                // rising to the right more and falling ones less.
                const double snow = SmoothStep(rg.snow, rg.snow + 0.15, up + (streak - 0.5) * 0.35) *
                                    (0.55 + 0.45 * Clamp01(-slope * 0.6 + 0.5));
                c = Mix(c, Mix(rg.top, {235, 240, 250}, 0.7), snow);
            }
            std::uint32_t& p = s.Row(y)[x];
            p = ToPixel(Mix(FromPixel(p), c, cover));
        }
    }
}

// ---- Ships -----------------------------------------------------------------------------
namespace {

// Collects one ship in its own frame, with x from the stern near 0 to the bow near 1000 and the
// waterline at 0. Helper arguments measure height upwards, but the stored contours have y negated
// to match picture rows. The points in m.guns and m.funnels are the exception and keep height
// upwards. Set the profile fields before Hull and leave them alone afterwards, since the helpers
// ask Deck for their footing at the moment they are called.
struct Builder {
    ShipModel m;
    // A stepX of -1 means an unbroken deck, since no x of the ship lies below it.
    double freeboard = 30, bowRise = 16, sternRise = 4, stepX = -1, step = 0;
    bool clipper = false;

    // Height of the deck edge above the waterline. With the default values it is 34 at the stern,
    // 30 amidships and 46 at the bow.
    double Deck(double x) const {
        double d = freeboard + bowRise * std::pow(SmoothStep(520, 1000, x), 1.6) + sternRise * SmoothStep(200, 0, x);
        if (x < stepX) d -= step;
        return d;
    }
    // Traces the outline up the stern, along the deck and down the bow; the closing edge is the
    // waterline. It is built with heights upwards and flipped in one go at the end.
    void Hull() {
        Contour c;
        c.push_back({22, 0});
        c.push_back({8, Deck(0) * 0.35});
        c.push_back({2, Deck(0) * 0.75});
        for (int i = 0; i <= 40; ++i) {
            const double x = i * 25.0;
            // The deck is sampled each 25 units, so two extra points beside stepX make the step
            // upright. For stepX = 330 they go in just before the sample at 350; without them the
            // step would be a slope from 325 to 350.
            if (stepX > 0 && x > stepX && x - 25 < stepX) {
                c.push_back({stepX, Deck(stepX - 0.1)});
                c.push_back({stepX + 0.1, Deck(stepX + 0.1)});
            }
            c.push_back({x, Deck(x)});
        }
        const double dh = Deck(1000);
        if (clipper) {
            c.push_back({1012, dh + 2});
            c.push_back({1000, dh * 0.55});
            c.push_back({985, dh * 0.2});
            c.push_back({968, 0});
        } else {
            c.push_back({1006, dh + 1});
            c.push_back({975, 0});
        }
        for (Vec& v : c) v.y = -v.y;
        m.hull.push_back(Oriented(c));
        // Portholes under the deck edge.
        for (double x = 120; x < 900; x += 17) m.dark.push_back(Ellipse(x, -(Deck(x) - 9), 2.2, 2.2, 8));
    }
    // Takes heights upwards and swaps them while negating, so the smaller picture y still comes
    // first. The gen:: prefix is required because this member hides the free function of the same
    // name.
    void Box(double x0, double x1, double y0, double y1) { m.upper.push_back(Oriented(gen::Box(x0, -y1, x1, -y0))); }
    // A block standing on the deck, `h` high, with a row of windows.
    void House(double x0, double x1, double h, bool windows = true) {
        // The block stands on the lower of its two ends and reaches 2 units into the deck, so no
        // gap opens where the deck curves.
        const double d = std::min(Deck(x0), Deck(x1));
        Box(x0, x1, d - 2, d + h);
        // Hashes of position and height choose the fittings, so a given ship type gets the same
        // ones on each build. Slots are 26 apart and a fitting is at most 18 wide, so neighbours
        // do not touch.
        for (double x = x0 + 10; x < x1 - 14; x += 26)  // light guns, searchlights, boats
            if (Hash01(static_cast<int>(x), static_cast<int>(h), 77) < 0.55) {
                const double bw = 8 + 10 * Hash01(static_cast<int>(x), 1, 78), bh = 5 + 7 * Hash01(static_cast<int>(x), 2, 79);
                Box(x, x + bw, d + h - 1, d + h + bh);
            }
        if (windows && h > 12)
            for (double x = x0 + 6; x < x1 - 6; x += 9) m.dark.push_back(Oriented(gen::Box(x, -(d + h - 5), x + 4, -(d + h - 9))));
    }
    void Line(Vec a, Vec b, double w) { Append(m.upper, Stroke({{a.x, -a.y}, {b.x, -b.y}}, w)); }
    // A turret on a barbette `lift` above the deck, guns toward the bow (dir 1) or stern (-1).
    void Turret(double x, double size, int dir, double lift = 0, int barrels = 2) {
        const double d = Deck(x) + lift, S = size;
        // The barbette runs from just below the deck to 0.2 S above the turret's footing, which
        // starts at 0.15 S, so the two overlap without a seam.
        if (lift > 0) Box(x - 0.42 * S, x + 0.42 * S, Deck(x) - 2, d + 0.2 * S);
        const double back = x - dir * 0.6 * S, front = x + dir * 0.55 * S;
        Contour t = {{back, -(d + 0.15 * S)}, {front, -(d + 0.15 * S)}, {front - dir * 0.1 * S, -(d + 0.62 * S)},
                     {back, -(d + 0.66 * S)}};
        m.upper.push_back(Oriented(t));
        // From the side at most two barrels are drawn, slightly apart in height; a triple turret
        // therefore looks like a twin one.
        for (int b = 0; b < std::min(barrels, 2); ++b) {
            const double y = d + 0.36 * S + b * 0.05 * S;
            const Vec a{front - dir * 0.05 * S, y}, e{front + dir * 1.25 * S, y + 0.09 * S};
            Line(a, e, std::max(3.0, 0.1 * S));
            // One muzzle point per turret, taken from the first barrel. The order of m.guns is
            // thus the order of the Turret calls, small secondary mounts included.
            if (b == 0) m.guns.push_back(e);
        }
        m.dark.push_back(Oriented(gen::Box(std::min(back, front) + 0.15 * S, -(d + 0.2 * S),
                                           std::max(back, front) - 0.15 * S, -(d + 0.25 * S))));
    }
    void Funnel(double x, double base, double w, double h, double rake = 0.18) {
        // The top moves towards the stern by rake times height: a rake of 0.32 on a height of 68
        // shifts it by about 22 units. A negative rake leans the funnel towards the bow.
        const double r = rake * h;
        Contour f = {{x - w / 2, -base}, {x + w / 2, -base}, {x + w / 2 - r, -(base + h)}, {x - w / 2 - r, -(base + h)}};
        m.upper.push_back(Oriented(f));
        m.dark.push_back(Oriented({{x - w / 2 - r * 0.92, -(base + h * 0.92)}, {x + w / 2 - r * 0.92, -(base + h * 0.92)},
                                   {x + w / 2 - r, -(base + h)}, {x - w / 2 - r, -(base + h)}}));
        // The centre of the opening, shifted by the rake, where smoke would leave.
        m.funnels.push_back({x - r, base + h});
    }
    void Mast(double x, double base, double h, double yard, bool tripod) {
        Line({x, base}, {x - 0.06 * h, base + h}, 3.2);
        if (tripod) {
            // The legs end at 0.7 of the height, close to where the leaning mast passes, and the
            // yard is centred on the mast in the same way. Changing the lean of 0.06 means moving
            // all of these.
            Line({x - 0.16 * h, base}, {x - 0.04 * h, base + 0.7 * h}, 2.6);
            Line({x + 0.12 * h, base}, {x - 0.03 * h, base + 0.7 * h}, 2.6);
        }
        if (yard > 0) Line({x - 0.05 * h - yard, base + 0.82 * h}, {x - 0.05 * h + yard, base + 0.82 * h}, 2.2);
    }
    void Tower(double x, double h, double w) {
        const double d = Deck(x);
        Contour c = {{x - w / 2, -d}, {x + w / 2, -d}, {x + w * 0.22, -(d + h)}, {x - w * 0.22, -(d + h)}};
        m.upper.push_back(Oriented(c));
        Box(x - w * 0.45, x + w * 0.45, d + h * 0.55, d + h * 0.62);  // bridge wings
        Box(x - w * 0.36, x + w * 0.36, d + h, d + h + 8);             // rangefinder
        m.dark.push_back(Oriented(gen::Box(x - w * 0.3, -(d + h * 0.5), x + w * 0.3, -(d + h * 0.45))));
    }
    void Pagoda(double x, double h) {
        const double d = Deck(x);
        const int levels = 9;
        for (int i = 0; i < levels; ++i) {
            const double y0 = d + h * i / levels, y1 = d + h * (i + 1) / levels - 2;
            // Levels narrow from 70 units, every third one is 14 wider, and each sits 1.5 further
            // aft. The third level is 70 - 8.9 + 14, about 75 wide. The -2 in y1 leaves a gap that
            // reads as a separate platform.
            const double w = 70 - 40.0 * i / levels + (i % 3 == 2 ? 14 : 0);
            Box(x - w / 2 - i * 1.5, x + w / 2 - i * 1.5, y0, y1);
            if (i % 2 == 1) m.dark.push_back(Oriented(gen::Box(x - w / 2 + 3, -(y1 - 3), x + w / 2 - 3, -(y1 - 6))));
        }
        Line({x - levels * 1.5, d + h}, {x - levels * 1.5 - 4, d + h + 40}, 3);
    }
    void Crane(double x, double h, int dir) {
        const double d = Deck(x);
        Line({x, d}, {x, d + h}, 4);
        Line({x, d + h * 0.3}, {x + dir * h * 0.9, d + h * 0.85}, 3);
    }
};

}  // namespace

// Each case follows the same order: profile fields, then Hull, then the parts placed along x.
// Parts may overlap freely because they end up in one mask; only the order of guns and funnels
// shows in the result.
ShipModel BuildShip(ShipType type, ShipStyle style) {
    Builder b;
    const bool german = style == ShipStyle::German, british = style == ShipStyle::British;
    const bool japanese = style == ShipStyle::Japanese, american = style == ShipStyle::American;
    switch (type) {
    case ShipType::Battleship:
    case ShipType::Battlecruiser: {
        const bool bc = type == ShipType::Battlecruiser;
        b.freeboard = german ? 30 : 28;
        b.bowRise = japanese ? 26 : 16;
        b.clipper = german;
        if (british || japanese) b.stepX = bc ? 330 : 380, b.step = 7;
        b.Hull();
        const double S = bc ? 44 : 50;
        const int barrels = american ? 3 : 2;
        if (german && !bc) {  // two pairs of twin turrets, tower forward, one capped funnel
            b.Turret(845, S, 1, 0);
            b.Turret(760, S, 1, 14);
            b.Turret(255, S, -1, 14);
            b.Turret(170, S, -1, 0);
            b.House(330, 700, 22);
            b.House(400, 640, 42);
            b.Tower(655, 120, 58);
            // The heights depend on each other: the funnel starts at 40, 2 below the roof of the
            // house 42 high, and ends at 96, so the cap from 94 to 100 encloses its rim. Change
            // them together.
            b.Funnel(505, b.Deck(505) + 40, 54, 56, 0.05);
            b.Box(472, 540, b.Deck(505) + 94, b.Deck(505) + 100);  // funnel cap
            b.Mast(420, b.Deck(420) + 40, 110, 28, false);
            b.Crane(560, 45, 1), b.Crane(450, 45, -1);
            b.House(300, 350, 60);
            // Small mounts on the upper works: the one at 370 points aft, the one at 600 forward.
            for (double x : {370.0, 600.0}) b.Turret(x, 16, x > 500 ? 1 : -1, 26);
        } else if (german && bc) {  // three triple turrets
            b.Turret(830, S, 1, 0, 3);
            b.Turret(745, S, 1, 14, 3);
            b.Turret(220, S, -1, 0, 3);
            b.House(300, 690, 24);
            b.House(380, 640, 44);
            b.Tower(650, 116, 54);
            b.Funnel(500, b.Deck(500) + 44, 50, 56, 0.1);
            b.Box(462, 530, b.Deck(500) + 98, b.Deck(500) + 103);
            b.Mast(360, b.Deck(360) + 40, 100, 24, false);
            b.Crane(440, 44, -1);
        } else if (british) {  // long hull, tripods, two funnels
            b.Turret(860, S, 1, 0);
            b.Turret(775, S, 1, 15);
            b.Turret(240, S, -1, 15);
            b.Turret(160, S, -1, 0);
            b.House(310, 710, 24);
            b.House(560, 700, 50);
            b.Tower(680, 96, 50);
            b.Mast(655, b.Deck(655) + 60, 120, 30, true);
            b.Funnel(575, b.Deck(575) + 30, 44, 60, 0.08);
            b.Funnel(470, b.Deck(470) + 26, 44, 58, 0.08);
            b.House(330, 420, 44);
            b.Mast(360, b.Deck(360) + 44, 80, 18, true);
        } else if (japanese) {  // pagoda foremast, raked funnel
            b.Turret(850, S, 1, 0);
            b.Turret(770, S, 1, 15);
            b.Turret(250, S, -1, 15);
            b.Turret(165, S, -1, 0);
            b.House(300, 700, 26);
            b.Pagoda(650, 170);
            b.Funnel(520, b.Deck(520) + 26, 50, 68, 0.32);
            b.Mast(400, b.Deck(400) + 26, 110, 26, true);
            b.Crane(330, 40, -1);
        } else {  // American: three triple turrets, tower bridge, two funnels
            b.Turret(820, S, 1, 0, barrels);
            b.Turret(730, S, 1, 16, barrels);
            b.Turret(215, S, -1, 0, barrels);
            b.House(300, 680, 26);
            b.House(430, 660, 48);
            b.Tower(640, 104, 56);
            b.Mast(640, b.Deck(640) + 110, 60, 22, false);
            b.Funnel(540, b.Deck(540) + 48, 46, 42, 0.04);
            b.Funnel(440, b.Deck(440) + 48, 42, 36, 0.04);
            b.Mast(370, b.Deck(370) + 26, 90, 20, true);
            for (double x : {370.0, 600.0}) b.Turret(x, 15, x > 500 ? 1 : -1, 28);
        }
        break;
    }
    case ShipType::Carrier: {
        b.freeboard = 44;
        b.bowRise = 6;
        b.sternRise = 0;
        b.Hull();
        // The flight deck's underside, 88 units above the water with these settings. It is level,
        // so parts on top are measured from fd and not from the curved Deck.
        const double fd = b.Deck(500) + 44;
        // The open hangar gallery on thin pillars, then the flight deck over the whole length.
        b.Box(90, 910, b.Deck(500) - 2, b.Deck(500) + 8);
        // From 90 to 910 in steps of 41 gives 21 pillars, with the last one exactly at the far end
        // of the gallery.
        for (double x = 90; x <= 910; x += 41) b.Box(x - 2.5, x + 2.5, b.Deck(500), fd);
        b.m.dark.push_back(Oriented(gen::Box(92, -(fd - 3), 908, -(b.Deck(500) + 8))));
        b.Box(-5, 1005, fd, fd + 8);
        for (double x : {50.0, 950.0}) b.Line({x, b.Deck(x)}, {x + (x < 500 ? -40 : 40), fd}, 5);
        if (japanese) {
            // House measures its height from the hull deck, so the distance up to the flight deck
            // is added to leave about 34 units showing above it.
            b.House(640, 700, fd - b.Deck(670) + 34);
            b.Funnel(520, b.Deck(520) + 10, 36, 34, -1.0);
        } else {
            const bool big = american || british;
            b.Box(600, 690, fd + 7, fd + 52);
            for (double x = 606; x < 684; x += 10) b.m.dark.push_back(Oriented(gen::Box(x, -(fd + 44), x + 5, -(fd + 39))));
            b.Mast(640, fd + 52, 70, 18, true);
            if (big) {  // the long flat funnel of the big carriers
                b.Box(440, 590, fd + 7, fd + 68);
                b.m.dark.push_back(Oriented(gen::Box(440, -(fd + 68), 590, -(fd + 62))));
                // This funnel is a plain Box, which records no opening, so the point is added by
                // hand at the middle of 440 to 590.
                b.m.funnels.push_back({515, fd + 68});
                // The lift cancels Deck(x), which puts these turrets 4 units above fd whatever the
                // hull does below them.
                b.Turret(380, 20, -1, fd - b.Deck(380) + 4);
                b.Turret(330, 20, -1, fd - b.Deck(330) + 4);
                b.Turret(720, 20, 1, fd - b.Deck(720) + 4);
                b.Turret(770, 20, 1, fd - b.Deck(770) + 4);
            } else {
                b.Funnel(580, fd + 7, 30, 44, 0.1);
            }
        }
        // Aircraft parked on the after part of the deck.
        for (int i = 0; i < 7; ++i) {
            // A span of 34 makes each aircraft about 37 units long, so a spacing of 40 keeps them
            // apart. At fd + 12 the propeller tip ends just above the deck surface at fd + 8.
            const double x = 60 + i * 40;
            // Aircraft already returns picture orientation, with y downwards, so the shape is
            // appended directly and only the offset is negated.
            Append(b.m.upper, Transformed(Aircraft(PlaneView::Side, 0, 0, 34, 0),
                                          Affine::Translate(x, -(fd + 12))));
        }
        break;
    }
    case ShipType::Cruiser: {
        b.freeboard = 26;
        b.bowRise = 14;
        b.clipper = german;
        b.Hull();
        const double S = 34;
        b.Turret(840, S, 1, 0);
        b.Turret(770, S, 1, 11);
        b.Turret(250, S, -1, 11);
        b.Turret(180, S, -1, 0);
        b.House(310, 700, 22);
        b.Tower(675, 86, 46);
        b.Funnel(560, b.Deck(560) + 22, 38, 50, 0.15);
        if (!german) b.Funnel(460, b.Deck(460) + 22, 38, 48, 0.15);
        b.Mast(640, b.Deck(640) + 90, 80, 20, !american);
        b.Mast(380, b.Deck(380) + 22, 90, 16, false);
        b.Crane(420, 38, -1);
        break;
    }
    case ShipType::Destroyer: {
        b.freeboard = 22;
        b.bowRise = 18;
        b.stepX = 700, b.step = -8;  // raised forecastle
        b.Hull();
        const double S = 30;
        b.Turret(860, S, 1, 0, 1);
        b.Turret(780, S, 1, 10, 1);
        b.Turret(170, S, -1, 0, 1);
        b.Turret(240, S, -1, 10, 1);
        b.House(640, 740, 40);
        b.Tower(705, 60, 40);
        b.Mast(650, b.Deck(650) + 40, 90, 22, false);
        b.Funnel(560, b.Deck(560), 40, 58, 0.14);
        b.Funnel(450, b.Deck(450), 40, 54, 0.14);
        b.Box(320, 400, b.Deck(360), b.Deck(360) + 10);  // torpedo tubes
        break;
    }
    case ShipType::Freighter: {
        b.freeboard = 44;
        b.bowRise = 14;
        b.sternRise = 8;
        b.Hull();
        b.House(430, 560, 54);
        b.House(460, 540, 74);
        b.House(60, 170, 34);
        b.Funnel(500, b.Deck(500) + 74, 44, 40, 0.1);
        for (double x : {760.0, 300.0}) {
            b.Mast(x, b.Deck(x), 150, 40, false);
            b.Line({x, b.Deck(x) + 20}, {x + 90, b.Deck(x) + 110}, 2.5);
            b.Line({x, b.Deck(x) + 20}, {x - 90, b.Deck(x) + 110}, 2.5);
        }
        for (double x : {700.0, 820.0, 240.0, 340.0}) b.Box(x - 30, x + 30, b.Deck(x) - 1, b.Deck(x) + 10);
        break;
    }
    }
    return b.m;
}

// The order matters: the middle of the ship goes to the origin, so that it tilts about the
// waterline amidships, and is then scaled, mirrored and moved. With length 500, cx 400, waterline
// 300 and no tilt, the bow end at 1000 lands at x = 650 and a deck 30 units high at row 282.
// PaintShip undoes these steps by hand, so a change here, the factor 1.2 included, must be
// repeated there.
Affine Placement::Transform() const {
    const double k = length / 1000, dir = faceRight ? 1 : -1;
    return Affine::Translate(-500, 0)
        .Then(Affine::Rotate(-tilt))
        .Then(Affine::Scale(dir * k, k * 1.2))  // heights a little raised: the ships read at a glance
        .Then(Affine::Translate(cx, waterline));
}

void PaintShip(ui::Surface& s, const ShipModel& m, const Placement& p, const ShipLook& look, std::uint32_t seed) {
    const double k = p.length / 1000;
    const Affine place = p.Transform();
    const Shape hull = Transformed(m.hull, place), upper = Transformed(m.upper, place), dark = Transformed(m.dark, place);
    // The box covers hull and upper works only; dark details are expected to lie within them and
    // are cut off otherwise.
    Shape all = hull;
    Append(all, upper);
    const ui::TRect box = ShapeBox(all, 3);
    if (box.Empty()) return;
    Mask hm = MaskIn(hull, box), um = MaskIn(upper, box), dm = MaskIn(dark, box);
    // Clears the rows from the waterline down, which also cuts off the end of a tilted ship that
    // dips under. It has to happen before the masks are joined, since the reflection and the rim
    // light are taken from the joined mask.
    for (Mask* mk : {&hm, &um, &dm})  // nothing shows under the water
        for (int y = std::max(0, static_cast<int>(std::ceil(p.waterline)) - box.Top); y < mk->Height(); ++y)
            for (int x = 0; x < mk->Width(); ++x) mk->Ref(x, y) = 0;
    Mask whole = hm;
    whole.Join(um);
    const double wl = p.waterline;
    const int bx = box.Left, by = box.Top;

    // The ship's reflection darkens the water under it, broken by the waves.
    const int reach = static_cast<int>(std::min(wl - box.Top, 90.0 * k * 10));
    const ui::TRect water{std::max(0, box.Left), static_cast<int>(wl), std::min(s.Width(), box.Right),
                          std::min(s.Height(), static_cast<int>(wl) + reach)};
    PaintReflection(s, water, whole, bx, by, {wl, static_cast<double>(reach), look.reflection, [](int) { return Rgb{}; },
                                              [&](int x, int y) {
                                                  return 2.2 * std::sin(y * 1.2 + x * 0.07) + 3 * (Noise(x / 8.0, y / 2.0, seed) - 0.5);
                                              }});

    const double ct = std::cos(p.tilt), st = std::sin(p.tilt);
    // Undoes Placement::Transform, first scale and mirroring, then tilt, and returns height
    // upwards. Shading in this frame makes paint and patterns stick to the ship however it is
    // placed.
    auto local = [&](int x, int y) {  // picture pixel to the ship's frame
        const double u = (x - p.cx) / k * (p.faceRight ? 1 : -1), v = (wl - y) / (k * 1.2);
        return Vec{u * ct + v * st + 500, -u * st + v * ct};
    };
    // Haze is mixed in last, so that grime and paint contrast fade with distance too.
    auto finish = [&](Rgb c, int x, int y) {
        const double grime = (Noise(x / 3.0, y / 9.0, seed + 2) - 0.5) * 0.1;
        return Mix(c * (1 + grime), look.haze, look.distance);
    };
    Composite(s, hm, [&](int x, int y) {
        const Vec l = local(x, y);
        Rgb c = look.hull;
        if (!look.dazzle.empty()) {
            // The hull is split into sections 150 units long, each with its own stripe angle and
            // offset, so the stripes break abruptly at the joins.
            const int section = static_cast<int>(std::floor(l.x / 150));
            const double a = (Hash01(section, 0, seed + 9) - 0.5) * 2.2;
            const double u = (l.x * std::sin(a) + l.y * std::cos(a)) / 16 + Hash01(section, 1, seed + 9) * 3;
            // The remainder is made positive before use, because % keeps the sign: stripe -1
            // becomes 2, not -1. The three results pick the ramp at 0, 0.5 and 1.
            c = Ramp(look.dazzle, (static_cast<int>(std::floor(u)) % 3 + 3) % 3 / 2.0);
        }
        c = c * (0.85 + 0.25 * Clamp01(l.y / 40));
        // Comes after the dazzle and the shading, so the strip along the waterline replaces both.
        if (l.y < 4.5) c = look.boot;
        return finish(c, x, y);
    }, 1, bx, by);
    Composite(s, um, [&](int x, int y) {
        const Vec l = local(x, y);
        Rgb c = look.upper * (0.9 + 0.15 * Clamp01(l.y / 200));
        // The pattern stops 90 units above the water and is mixed at 0.7, so masts and tower tops
        // keep the plain colour.
        if (!look.dazzle.empty() && l.y < 90) {
            const double u = (l.x * 0.8 + l.y * 0.6) / 22;
            c = Mix(c, Ramp(look.dazzle, (static_cast<int>(std::floor(u)) % 3 + 3) % 3 / 2.0), 0.7);
        }
        return finish(c, x, y);
    }, 1, bx, by);
    Composite(s, dm, [&](int x, int y) { return finish(look.dark, x, y); }, 0.9, bx, by);
    // Subtracting the mask moved down by one row leaves the pixels that have nothing of the ship
    // above them, a thin line along the upper edges.
    const Mask rim = whole.Minus(whole.Shifted(0, 1));
    Composite(s, rim, Mix(look.rim, look.haze, look.distance), look.rimStrength, bx, by);

    if (look.wake <= 0) return;
    // Bow wave, foam along the side and the wake astern.
    const Vec bow = p.At({985, 0}), stern = p.At({20, 0});
    const double dir = p.faceRight ? 1 : -1, L = p.length;
    // The foam needs its own, wider mask because the wake reaches beyond the ship's box. F
    // converts picture positions into it, and Composite must get the same fx and fy.
    Mask foam(box.Width() + static_cast<int>(L * 0.8) + 20, box.Height() + 40);
    const int fx = static_cast<int>(std::min({box.Left * 1.0, stern.x - L * 0.35, bow.x - L * 0.6})) - 10;
    const int fy = box.Top;
    auto F = [&](Vec v) { return Vec{v.x - fx, v.y - fy}; };
    // Foam thickness follows the ship's length but starts from 1.5 pixels, so small ships still
    // show it: 400 pixels gives 3.2 and 100 gives 1.5, before the wake factor.
    const double h = std::max(1.5, L * 0.008) * look.wake;
    foam.Paint(Ellipse(F(bow).x - dir * L * 0.02, F(bow).y - h * 0.2, L * 0.018 * look.wake, h * 0.9));
    foam.Paint(Stroke({F(bow), F({bow.x - dir * L * 0.25, bow.y + h * 0.5}), F({bow.x - dir * L * 0.55, bow.y + h * 0.7})}, h * 0.6), 0.5);
    foam.Paint(Stroke({F(bow), F({bow.x - dir * L * 0.12, bow.y + h * 2.2}), F({bow.x - dir * L * 0.22, bow.y + h * 3.5})}, h * 0.6), 0.55);
    foam.Paint(Ellipse(F(stern).x - dir * L * 0.02, F(stern).y + h * 0.3, L * 0.05 * look.wake, h * 0.9), 0.8);
    foam.Paint(Stroke({F(stern), F({stern.x - dir * L * 0.3, stern.y + h * 1.3})}, h * 1.2), 0.6);
    for (int y = 0; y < foam.Height(); ++y)
        for (int x = 0; x < foam.Width(); ++x) {
            float& v = foam.Ref(x, y);
            // The noise uses picture coordinates and a shorter scale in y than in x, which tears
            // the strokes into flat streaks.
            if (v > 0) v *= static_cast<float>(SmoothStep(0.3, 0.7, Fbm((x + fx) / 3.0, (y + fy) / 1.2, 3, seed + 4)));
        }
    Composite(s, foam, Mix(look.foam, look.haze, look.distance), 0.9, fx, fy);
}

// ---- Smoke and fire --------------------------------------------------------------------
void PaintSmoke(ui::Surface& s, const Smoke& sm) {
    Rng rng(sm.seed);
    Shape puffs;
    std::vector<double> alpha;
    for (int i = 0; i < sm.puffs; ++i) {
        const double u = static_cast<double>(i) / sm.puffs;
        const double x = sm.from.x + sm.drift * i + rng.Range(-2, 2) * (1 + i * 0.1);
        // The rise speeds up with the square of i: with a rise of 3, puff 10 is 30 + 6 = 36 pixels
        // up, before the random shift. The two draws per puff come in a fixed order, and swapping
        // them would change the picture for a given seed.
        const double y = sm.from.y - sm.rise * i - i * i * 0.02 * sm.rise + rng.Range(-2, 2);
        const double r = sm.size + i * sm.growth;
        puffs.push_back(Ellipse(x, y, r * 1.3, r));
        // Stays in step with puffs by index. Opacity falls from full at the source to nearly a
        // fifth at the last puff.
        alpha.push_back(sm.opacity * (1 - u * 0.8));
    }
    const ui::TRect box = ShapeBox(puffs, 8);
    Mask m(box.Width(), box.Height());
    // Each puff is painted on its own because each has its own opacity. The margin of 8 around the
    // box leaves room for the blur and for the shift by 3 below.
    for (std::size_t i = 0; i < puffs.size(); ++i)
        m.Paint(Transformed(puffs[i], Affine::Translate(-box.Left, -box.Top)), alpha[i]);
    m = m.Blurred(2);
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x) {
            float& v = m.Ref(x, y);
            // Thins or thickens the smoke by noise and caps it at 1, since the factor can exceed 1
            // in dense places.
            if (v > 0) v = static_cast<float>(std::min(1.0, v * (0.4 + 0.9 * Fbm((x + box.Left) / 12.0, (y + box.Top) / 12.0, 4, sm.seed + 1))));
        }
    // The part left after moving the mask down 3 rows is the upper side of the billows, which gets
    // the light colour.
    const Mask top = m.Minus(m.Shifted(0, 3));
    Composite(s, m, sm.color, 1, box.Left, box.Top);
    Composite(s, top, sm.lit, 0.45, box.Left, box.Top);
}

void PaintFire(ui::Surface& s, Vec at, double size, double glow, std::uint32_t seed) {
    const int R = static_cast<int>(size * 2 + glow) + 2;
    for (int y = std::max(0, static_cast<int>(at.y) - R); y < std::min(s.Height(), static_cast<int>(at.y) + R); ++y) {
        std::uint32_t* row = s.Row(y);
        for (int x = std::max(0, static_cast<int>(at.x) - R); x < std::min(s.Width(), static_cast<int>(at.x) + R); ++x) {
            const double dx = x - at.x, dy = y - at.y;
            const double n = Fbm(x / (size * 0.35 + 1), y / (size * 0.25 + 1) + 0.0, 3, seed);
            // Flames lean up: the shape is taller above the centre.
            const double d = std::hypot(dx / size, (dy < 0 ? dy / (size * 1.8) : dy / (size * 0.7)));
            const double flame = SmoothStep(1.0, 0.2, d + (n - 0.5) * 0.9);
            // The second factor brings the halo to zero at R, so the square loop area leaves no
            // visible edge. Testing glow first avoids a division by zero.
            const double halo = glow > 0 ? std::exp(-std::hypot(dx, dy) / glow) * 0.5 * SmoothStep(R, R * 0.4, std::hypot(dx, dy)) : 0;
            if (flame <= 0 && halo < 0.01) continue;
            Rgb c = FromPixel(row[x]) + Rgb{255, 130, 40} * halo;
            const Rgb hot = Ramp({{0, {200, 40, 10}}, {0.5, {255, 140, 30}}, {0.85, {255, 230, 140}}, {1, {255, 255, 230}}}, flame);
            // The flame colour is blended over the surface up to a strength of 0.35 and covers it
            // fully beyond that, so the edges stay soft.
            row[x] = ToPixel(Mix(c, hot, SmoothStep(0, 0.35, flame)));
        }
    }
}

// ---- Aircraft --------------------------------------------------------------------------
Shape Aircraft(PlaneView view, double cx, double cy, double span, double heading) {
    // Built around the origin with the nose towards +x and y downwards, then rotated by heading
    // and moved, so the aircraft turns about its own centre.
    const double k = span;
    Shape s;
    if (view == PlaneView::Side) {
        s = {Ellipse(0, 0, 0.5 * k, 0.075 * k),
             Oriented({{-0.3 * k, 0}, {-0.5 * k, -0.02 * k}, {-0.56 * k, -0.22 * k}, {-0.46 * k, -0.22 * k}, {-0.34 * k, -0.06 * k}}),
             Ellipse(0.1 * k, -0.07 * k, 0.12 * k, 0.05 * k),             // canopy
             Ellipse(0.05 * k, 0.04 * k, 0.2 * k, 0.03 * k),              // wing root
             Box(-0.52 * k, -0.01 * k, -0.36 * k, 0.02 * k),              // tailplane
             Box(0.49 * k, -0.1 * k, 0.52 * k, 0.1 * k)};                 // propeller
    } else {
        // Here span is the width from wing tip to wing tip, whereas in the side view it scales the
        // length, which comes to about 1.08 times span.
        s = {Ellipse(0, 0, 0.34 * k, 0.05 * k),
             Oriented({{0.10 * k, 0}, {0.02 * k, -0.5 * k}, {-0.05 * k, -0.5 * k}, {-0.07 * k, 0}}),
             Oriented({{0.10 * k, 0}, {0.02 * k, 0.5 * k}, {-0.05 * k, 0.5 * k}, {-0.07 * k, 0}}),
             Box(-0.33 * k, -0.17 * k, -0.27 * k, 0.17 * k),
             Ellipse(0.06 * k, -0.17 * k, 0.11 * k, 0.035 * k),
             Ellipse(0.06 * k, 0.17 * k, 0.11 * k, 0.035 * k)};
    }
    return Transformed(s, Affine::Rotate(heading).Then(Affine::Translate(cx, cy)));
}

// ---- Finishing -------------------------------------------------------------------------
void Vignette(ui::Surface& s, double strength, std::uint32_t seed) {
    const Vec centre{s.Width() / 2.0, s.Height() / 2.0};
    const VignetteSpec v{centre, centre, strength, 0.5, 1.2, 0, 0.04, seed};
    Modulate(s, {0, 0, s.Width(), s.Height()}, [&](int x, int y) { return VignetteAt(v, x, y); });
}

void Veil(ui::Surface& s, const ui::TRect& r, const Rgb& c, double a, int soft) {
    // Grown by the soft border and then clipped to the surface, so the rectangle may lie partly or
    // wholly outside it.
    const ui::TRect g = ui::Rect(r.Left - soft, r.Top - soft, r.Right + soft, r.Bottom + soft)
                            .Intersect({0, 0, s.Width(), s.Height()});
    for (int y = g.Top; y < g.Bottom; ++y) {
        std::uint32_t* row = s.Row(y);
        for (int x = g.Left; x < g.Right; ++x) {
            // Distance to the rectangle, 0 inside it. Right and Bottom are exclusive, hence the +
            // 1: with Right = 100, column 99 gives 0 and column 100 gives 1.
            const double dx = std::max({0, r.Left - x, x - r.Right + 1}), dy = std::max({0, r.Top - y, y - r.Bottom + 1});
            // With soft = 8 a pixel 4 away gets half the veil. A soft of 0 is handled apart, as
            // the step would then have no width; the loop covers just the rectangle in that case.
            const double w = soft > 0 ? 1 - SmoothStep(0, soft, std::hypot(dx, dy)) : 1;
            row[x] = ToPixel(Mix(FromPixel(row[x]), c, a * w));
        }
    }
}

}  // namespace gen::scene
