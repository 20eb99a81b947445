// The main menu's pictures: the background (a console column for the buttons beside a dusk
// sea with a battleship under searchlights), and the emblem and the logo that the menu and
// the loading screen draw transparent over it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/Paint.h"
#include "tools/Products.h"

namespace gen {
namespace {

constexpr int kW = 800, kH = 600;  // the form is maximised over the 800 x 600 screen
constexpr int kConsole = 178;  // the button column, x 0..177
constexpr int kHorizon = 372;
constexpr int kWaterline = 438;
// The glow's centre is row 378, six rows below the horizon at 372. PaintSky stops at the horizon,
// so the sky shows just the upper part of the glow, and the sea's light path starts from the same
// column.
constexpr double kSunX = 455, kSunY = kHorizon + 6;
constexpr std::uint32_t kKey = 0xFF00FF;  // transparent colour of the emblem and the logo
// Both rectangles are in background coordinates and fix the size of the saved pictures as well as
// the area cropped from the background. They overlap in rows 215 to 229, but each picture is
// cropped from the plain background, so neither contains the other.
const ui::TRect kEmblemAt = ui::Bounds(580, 85, 200, 145);
const ui::TRect kLogoAt = ui::Bounds(607, 215, 180, 110);
// Top row of each button's well; PaintConsole sinks a well from top + 2 to top + 31. One entry
// must stay equal to kExitTop, or no button gets the red rim.
constexpr int kButtonTops[] = {49, 106, 164, 221, 276, 330, 383, 435, 541};
constexpr int kExitTop = 541;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
const Rgb kInk{14, 11, 10};

// 1 inside the area under the emblem and the logo, falling to 0 within 40 pixels of it.
double CalmArea(double x, double y) {
    // The clamped differences give the distance to the rectangle x 580..800, y 85..330, and 0
    // inside it. At (560, 200) dx is 20 and dy is 0, so the point lies half way through the 40
    // pixel fade.
    const double dx = std::max({0.0, 580 - x, x - 800}), dy = std::max({0.0, 85 - y, y - 330});
    return 1 - SmoothStep(0, 40, std::hypot(dx, dy));
}

// ---- Sky -------------------------------------------------------------------------------
Rgb SkyGradient(double x, double y) {
    static const std::vector<Stop> stops = {
        {0.00, {5, 7, 22}},     {0.30, {14, 18, 48}},   {0.55, {40, 34, 80}},
        {0.74, {100, 54, 84}},  {0.87, {186, 88, 68}},  {0.95, {236, 140, 74}},
        {1.00, {250, 188, 112}}};
    static const Glow sun{{kSunX, kSunY}, {{0.5, 45}, {0.22, 170}}, 1, 1.8};
    // The glow is added to the gradient and not mixed in, so it can brighten the dusk colours but
    // never darken them.
    return SkyGradient(stops, y, 0, kHorizon) + Rgb{255, 160, 80} * GlowAt(sun, x, y);
}

double CloudDensity(double x, double y) {
    // Two bell-shaped bands keep the clouds around rows 300 and 150, the lower one stronger. The
    // noise is sampled at x / 240 but y / 22, which stretches the clouds about eleven times wider
    // than high. Under the emblem and the logo the density drops to 30 percent, so the pictures
    // stay readable there.
    const double band = 0.9 * std::exp(-std::pow((y - 300) / 46, 2)) +
                        0.55 * std::exp(-std::pow((y - 150) / 40, 2));
    const double n = Fbm(x / 240.0, y / 22.0, 5, 11);
    return SmoothStep(0.45, 0.72, n) * band * (1 - 0.7 * CalmArea(x, y));
}

Rgb SkyColor(int x, int y) {
    const Rgb sky = SkyGradient(x, y);
    const double dens = CloudDensity(x, y);
    if (dens <= 0) return sky;
    // A cloud is lit from below: where the density five rows further down is smaller, this pixel
    // is on an underside. With 0.5 here and 0.4 below, lit is 0.1 * 5 = 0.5. Line by line the sun
    // factor then weakens this away from column 455; 260 pixels off it is 0.37, which leaves 0.35
    // + 0.65 * 0.37 = 0.59 of the light.
    const double lit = Clamp01((dens - CloudDensity(x, y + 5)) * 5);
    const double sun = std::exp(-std::abs(x - kSunX) / 260);
    const Rgb body = Mix({30, 22, 44}, {120, 58, 70}, SmoothStep(200, 360, y));
    return Mix(sky, Mix(body, {255, 150, 86}, lit * (0.35 + 0.65 * sun)), dens * 0.9);
}

// Two searchlights sweeping the sky from the fleet.
const std::vector<Beam>& Beams() {
    // PaintSky draws these beams and BeamsAt samples them to light the bombers, so both must use
    // this one list. The two lines cross near (387, 194), close to the largest bomber at (384,
    // 186); moving a beam changes which aircraft stand out.
    static const std::vector<Beam> beams = {
        Beam::Toward({440, 372}, {330, 0}, 2.5, 0.055, 0.55),
        Beam::Toward({300, 398}, {470, 0}, 2.5, 0.05, 0.45),
    };
    return beams;
}

double BeamsAt(double x, double y) {
    double l = 0;
    for (const Beam& b : Beams()) l += BeamAt(b, x, y);
    return l;
}

void PaintSky(ui::Surface& s) {
    FillShader(s, {kConsole, 0, kW, kHorizon}, SkyColor);
    // Stars in the upper sky, thinning toward the glow.
    Rng rng(5);
    // The factor 1 - y / 230 reaches 0 at the lower edge of the star area, so the stars end
    // without a visible border: at row 115 half the brightness is left. The cloud factor dims
    // stars behind clouds, since they are painted over the finished sky.
    PaintStars(s, rng, 170, {kConsole, 0, kW, 230}, {200, 210, 255}, [](int x, int y, double b) {
        return b * (1 - y / 230.0) * (1 - CloudDensity(x, y));
    });
    // Searchlight beams with haze.
    PaintBeams(s, {kConsole, 0, kW, kHorizon}, Beams(), {170, 190, 235},
               [](int x, int y) { return 0.7 + 0.6 * Fbm(x / 50.0, y / 50.0, 3, 17); }, 0.002);
}

// A twin-engined bomber seen from below, nose along the heading.
Shape Bomber(double cx, double cy, double span, double heading) {
    // The parts are laid out around the origin with the nose toward +x and scaled by the span, so
    // the wing tips lie at plus and minus half of it.
    const double k = span;
    Shape s = {
        Ellipse(0, 0, 0.34 * k, 0.05 * k),                                                // fuselage
        Oriented({{0.10 * k, 0}, {0.02 * k, -0.5 * k}, {-0.05 * k, -0.5 * k}, {-0.07 * k, 0}}),  // wing
        Oriented({{0.10 * k, 0}, {0.02 * k, 0.5 * k}, {-0.05 * k, 0.5 * k}, {-0.07 * k, 0}}),
        Box(-0.33 * k, -0.17 * k, -0.27 * k, 0.17 * k),                                   // tailplane
        Ellipse(0.06 * k, -0.17 * k, 0.11 * k, 0.035 * k),                                // engines
        Ellipse(0.06 * k, 0.17 * k, 0.11 * k, 0.035 * k),
    };
    // The rotation must come before the translation, so that the aircraft turns about its own
    // centre; the other way round it would swing about the picture's corner. As y grows downward,
    // the caller's -35 degrees points the nose up and to the right.
    return Transformed(s, Affine::Rotate(heading).Then(Affine::Translate(cx, cy)));
}

void PaintAircraft(ui::Surface& s) {
    Mask planes(kW, kH);
    planes.Paint(Bomber(384, 186, 38, -35 * kDeg));
    planes.Paint(Bomber(430, 150, 32, -35 * kDeg));
    planes.Paint(Bomber(340, 146, 30, -35 * kDeg));
    // An aircraft outside the beams is a dark silhouette. It pales with the light at each pixel
    // and is fully pale once the summed beams reach 0.625, because 0.625 * 1.6 is 1.
    Composite(s, planes, [](int x, int y) {
        return Mix({20, 20, 30}, {170, 178, 200}, Clamp01(BeamsAt(x, y) * 1.6));
    });
}

// ---- Sea -------------------------------------------------------------------------------
// Wave crests on the sea plane (lateral X, distance Z): sharp ridges, their detail faded out
// where a pixel row spans more than a wave.
double Crests(double X, double Z, double rowDepth) {
    double sum = 0, weight = 1, total = 0, f = 1;
    for (int i = 0; i < 3; ++i) {
        const double warp = 1.2 * Noise(X * f * 0.7, Z * f * 0.25, 27 + i);
        // Folding the noise about 0.5 turns its middle value into a ridge, and squaring r narrows
        // it: noise 0.5 gives 1, while 0.25 gives 0.5 and then 0.25. Dividing by total at the end
        // keeps the sum in the same range if the number of octaves changes.
        const double r = 1 - std::abs(2 * Noise(X * f * 2.4 + warp, Z * f * 15, 23 + i) - 1);
        sum += r * r * weight;
        total += weight;
        weight *= 0.55;
        f *= 2.1;
    }
    // The 15 is the first octave's frequency along Z, so rowDepth * 15 says how many of its noise
    // cells one pixel row spans. Detail is complete up to 0.25 and gone from 0.8, which avoids
    // flicker-like speckle near the horizon. Change both 15s together.
    return sum / total * (1 - SmoothStep(0.25, 0.8, rowDepth * 15));
}

Rgb SeaColor(int x, int y) {
    static const std::vector<Stop> stops = {{0.00, {156, 88, 74}}, {0.04, {84, 56, 74}},
                                            {0.25, {32, 36, 62}},  {1.00, {8, 14, 30}}};
    const SeaRow row = SeaRowAt(y, kHorizon, kH - kHorizon, 0.02);
    const double t = row.t, Z = row.Z;
    // Perspective about the middle column: the same pixel offset covers more sea the greater the
    // distance, so waves narrow toward the horizon.
    const double X = (x - 400) * Z / 400;
    const double crest = Crests(X, Z, row.span);
    // The edges for shade are given from high to low, so it rises as the crest value falls: 0 from
    // 0.3 upward and 1 in the deepest troughs.
    const double lit = SmoothStep(0.45, 0.9, crest), shade = SmoothStep(0.3, 0.0, crest);
    // Glitter: short bright streaks, finest near the horizon.
    const double g = Fbm((x - 400) / (3 + 70 * t) * 0.35, (1 / (t + 0.015)) * 0.9, 4, 29);
    // The glitter fades toward the viewer through 1 - t; taking the larger of it and lit lets the
    // wave crests carry the sparkle in the foreground.
    const double glint = std::max(SmoothStep(0.55, 0.8, g) * (1 - t), lit);
    static const SunPath sun{kSunX, 14, 260, 1, 1.3};
    const double path = sun.At(sun.AtRow(t), x);
    const Rgb base = Ramp(stops, t) * (1 - 0.25 * shade);
    // The violet crest light falls across the whole sea, but the orange part is scaled by path and
    // so stays in the column under the sun. Its path * 0.12 term keeps that column faintly warm
    // between glints.
    return base + Rgb{92, 84, 130} * (lit * 0.45 * (1 - 0.4 * t)) +
           Rgb{255, 170, 90} * (glint * path * 1.1 + path * 0.12);
}

void PaintSea(ui::Surface& s) { FillShader(s, {kConsole, kHorizon, kW, kH}, SeaColor); }

// ---- Ships -----------------------------------------------------------------------------
// A battleship in profile, bow to the right, on the waterline.
Shape Battleship() {
    // The outlines are in background coordinates, with the hull's foot on kWaterline. The foam
    // strokes in PaintBattleship and the start of the smoke in PaintSmoke are placed by hand to
    // match, so a moved ship needs those moved too.
    Shape s = {
        // hull with sheer rising to the bow
        Oriented({{566, 403}, {561, 416}, {554, kWaterline}, {216, kWaterline}, {209, 431},
                  {205, 421}, {240, 420.5}, {300, 419.5}, {370, 418.5}, {430, 417}, {480, 414.5},
                  {520, 411}, {545, 407.5}}),
        // forward turrets
        Oriented({{486, 414}, {486, 402}, {491, 398}, {512, 398}, {518, 403}, {518, 414}}),
        Box(458, 400, 488, 415),
        Oriented({{455, 397}, {455, 387}, {461, 383}, {481, 383}, {487, 388}, {487, 397}}),
        // bridge, tower mast and fire control
        Box(402, 398, 458, 417),
        Oriented({{412, 398}, {446, 398}, {440, 360}, {436, 336}, {420, 336}, {416, 360}}),
        Box(402, 370, 452, 374), Box(408, 354, 446, 357.5), Box(414, 330, 442, 340),
        Box(404, 341, 452, 343.5),
        // funnel, raked aft, with its cap
        Oriented({{356, 402}, {382, 402}, {375, 356}, {352, 356}}),
        Oriented({{349, 357}, {377, 357}, {376, 352}, {350, 352}}),
        // midships deckhouses and boats
        Box(326, 402, 406, 419),
        Oriented({{336, 404}, {336, 394}, {341, 391}, {398, 391}, {402, 394}, {402, 404}}),
        RoundBox(331, 386, 350, 391.5, 2), RoundBox(384, 386, 401, 391.5, 2),
        // aft superstructure with searchlight platform
        Box(284, 404, 330, 419), Box(292, 396, 322, 404), Box(296, 392, 304, 396),
        // aft turrets facing astern
        Box(256, 404, 286, 420),
        Oriented({{287, 401}, {287, 391}, {281, 387}, {261, 387}, {255, 392}, {255, 401}}),
        Oriented({{254, 422}, {254, 411}, {248, 407}, {228, 407}, {222, 412}, {222, 422}}),
        // ensign on the stern staff, streaming aft
        Oriented({{205, 399}, {194, 401}, {195, 407}, {205, 405}}),
    };
    struct Segment {
        Vec a, b;
        double width;
    };
    const Segment parts[] = {
        {{516, 402.5}, {548, 398}, 2.2}, {{516, 405.5}, {547, 401.5}, 2.2},  // A turret guns
        {{485, 388}, {522, 383}, 2.2},   {{485, 391}, {521, 386.5}, 2.2},    // B turret guns
        {{257, 392}, {222, 387}, 2.2},   {{257, 395}, {223, 390.5}, 2.2},    // X turret guns
        {{224, 412}, {196, 408}, 2.2},   {{224, 415}, {197, 411.5}, 2.2},    // Y turret guns
        {{428, 330}, {428, 294}, 2.2},   {{312, 404}, {312, 316}, 2.2},      // masts
        {{300, 405}, {311, 350}, 1.6},   {{324, 405}, {313, 350}, 1.6},      // tripod legs
        {{420, 308}, {436, 308}, 0.9},   {{302, 330}, {322, 330}, 0.9},      // yards
        {{207, 421}, {205, 396}, 0.9},   {{563, 404}, {565, 392}, 0.9},      // ensign staff, jackstaff
        {{428, 298}, {564, 393}, 0.9},   {{312, 318}, {206, 397}, 0.9},      // stays
        {{428, 302}, {312, 320}, 0.9},   {{320, 397}, {338, 381}, 1.3},      // boat crane
    };
    for (const Segment& p : parts) {
        // Guns, masts and rigging become outlines in the same shape as the hull. The ship is thus
        // a single mask, and reflection, body colour and rim light treat it as one silhouette.
        const Shape piece = Stroke({p.a, p.b}, p.width);
        s.insert(s.end(), piece.begin(), piece.end());
    }
    return s;
}

// A destroyer hull down on the horizon.
Shape DistantDestroyer() {
    // The hull reaches down to row 373, just past the horizon at 372, so this must be painted
    // after the sea, which would otherwise cover its foot.
    Shape s = {Oriented({{650, 368}, {732, 366.5}, {728, 373}, {656, 373}}),
               Box(690, 361, 705, 368), Box(676, 359, 681, 368), Box(667, 360, 672, 368),
               Box(716, 363, 722, 368), Box(659, 364, 665, 368)};
    const Shape mast = Stroke({{698, 362}, {698, 351}}, 1);
    s.insert(s.end(), mast.begin(), mast.end());
    return s;
}

void PaintSmoke(ui::Surface& s) {
    Mask smoke(kW, kH);
    Rng rng(7);
    constexpr int kPuffs = 30;
    for (int i = 0; i < kPuffs; ++i) {
        const double u = static_cast<double>(i) / kPuffs;
        // The puffs start at the funnel top, drift aft by 7 pixels each and climb faster with the
        // square of i, while they grow and thin out. The last one, i = 29, lies near (157, 209)
        // with a radius of about 40 and an opacity of 0.165. It reaches under the console column,
        // which is painted later and covers it.
        const double x = 360 - i * 7 + rng.Range(-3, 3);
        const double y = 350 - i * 3.4 - i * i * 0.05 + rng.Range(-2, 2);
        const double r = 5 + i * 1.2;
        smoke.Paint(Ellipse(x, y, r * 1.3, r), 0.6 * (1 - u * 0.75));
    }
    // The blur melts the separate puffs into one plume. It must precede the noise below, or it
    // would smear the billows as well.
    smoke = smoke.Blurred(3);
    for (int y = 0; y < kH; ++y)
        for (int x = kConsole; x < kW; ++x) {
            float& v = smoke.Ref(x, y);
            if (v > 0) v *= static_cast<float>(0.45 + 0.8 * Fbm(x / 14.0, y / 14.0, 4, 31));
        }
    // Taking away the plume shifted four rows up leaves the parts where the smoke thins out
    // downward, its undersides, which then receive the warm light of the low sun.
    const Mask under = smoke.Minus(smoke.Shifted(0, -4));
    Composite(s, smoke, [](int, int y) {
        // The edges run from 350 up to 250, so the smoke is reddish brown near the funnel and dark
        // grey from row 250 upward.
        return Mix({92, 62, 66}, {40, 36, 46}, SmoothStep(350, 250, y));
    });
    Composite(s, under, Rgb{210, 120, 80}, 0.35);
}

void PaintBattleship(ui::Surface& s) {
    Mask ship(kW, kH);
    ship.Paint(Battleship());
    // Reflection, broken by the waves.
    PaintReflection(s, {kConsole, kWaterline, kW, kWaterline + 46}, ship, 0, 0,
                    {kWaterline, 46, 0.55, [](int) { return Rgb{}; }, [](int x, int y) {
                         // The sine gives up to 2.5 and the noise up to 1.5 either way, so the
                         // offset stays within 4 pixels. Its quick change from row to row breaks
                         // the mirrored hull into ripples.
                         return 2.5 * std::sin(y * 1.3 + x * 0.05) + 3 * (Noise(x / 9.0, y / 2.0, 3) - 0.5);
                     }});
    Composite(s, ship, [](int, int y) {
        const Rgb c = Mix({22, 18, 28}, {10, 9, 15}, SmoothStep(300, 420, y));
        return Mix(c, {46, 30, 40}, SmoothStep(424, 437, y));
    });
    // Rim light from the low sun behind.
    const Mask rim = ship.Minus(ship.Shifted(0, 1));
    Composite(s, rim, [](int x, int) {
        return Mix({150, 70, 50}, {255, 150, 90}, std::exp(-std::abs(x - kSunX) / 90));
    }, 0.8);
    // Bow wave, foam along the hull and the wake astern.
    Mask foam(kW, kH);
    foam.Paint(Ellipse(554, 435, 9, 4));
    foam.Paint(Stroke({{556, 437.5}, {520, 440}, {470, 441.5}, {420, 441}}, 2.2));
    foam.Paint(Stroke({{556, 438}, {530, 444}, {490, 450}}, 1.4), 0.6);
    foam.Paint(Ellipse(200, 440, 24, 3.5));
    foam.Paint(Stroke({{214, 439}, {190, 446}, {178, 449}}, 1.6), 0.7);
    // Noise breaks the smooth strokes into flecks. Columns left of kConsole can be skipped because
    // the console is painted over them later.
    for (int y = 0; y < kH; ++y)
        for (int x = kConsole; x < kW; ++x) {
            float& v = foam.Ref(x, y);
            if (v > 0) v *= static_cast<float>(0.3 + 0.8 * Fbm(x / 3.0, y / 1.5, 3, 37));
        }
    Composite(s, foam, Rgb{236, 204, 176}, 0.85);
}

void PaintHorizonShips(ui::Surface& s) {
    Mask far(kW, kH);
    far.Paint(DistantDestroyer());
    Composite(s, far, Rgb{46, 30, 50});
}

// ---- The console column ----------------------------------------------------------------
Rgb SteelDark(int x, int y) {
    // The high frequency in x and the very low one in y draw long vertical brush marks; SteelLight
    // swaps the two for horizontal ones.
    const double brush = Fbm(x * 0.8, y * 0.012, 3, 41) - 0.5;
    // The integer division holds each random value for three rows, which makes short vertical
    // flecks instead of single dots.
    const double fine = Hash01(x, y / 3, 43) - 0.5;
    return Mix({30, 37, 56}, {16, 20, 33}, static_cast<double>(y) / kH) +
           Rgb{1, 1, 1.2} * (brush * 14 + fine * 4);
}

Rgb SteelLight(int x, int y) {
    const double brush = Fbm(x * 0.012, y * 0.8, 3, 47) - 0.5;
    // The divisor is the height of the plate that PaintConsole draws from row 0 to 32, so the
    // gradient spans it exactly once.
    return Mix({214, 218, 226}, {178, 184, 196}, y / 32.0) + Rgb{1, 1, 1} * (brush * 16);
}

void PaintConsole(ui::Surface& s) {
    FillShader(s, {0, 0, kConsole, kH}, SteelDark);
    // These masks cover just the column and 8 spare pixels, so a part drawn beyond x 186 would not
    // appear.
    auto mask = [] { return Mask(kConsole + 8, kH); };

    Mask bar = mask();
    bar.Paint(Box(172, 0, 178, kH));
    PaintRaised(s, bar, [](int, int) { return Rgb{66, 76, 98}; }, 0.6, 1);
    // The column throws a shadow on the scene: the first 14 columns beside it are darkened, from
    // 0.45 at x 178 through 0.725 at 185 to full brightness at 192. This multiplies pixels already
    // there, so the scene has to be finished first.
    Modulate(s, {kConsole, 0, kConsole + 14, kH},
             [](int x, int) { return 0.45 + 0.55 * SmoothStep(kConsole, kConsole + 14, x); });

    Mask plate = mask();
    plate.Paint(Box(0, 0, 172, 32));
    PaintRaised(s, plate, SteelLight, 0.6, 1);

    Mask wells = mask(), exitRim = mask(), rivets = mask();
    for (int top : kButtonTops) {
        const Contour well = RoundBox(7, top + 2, 167, top + 31, 5);
        wells.Paint(well);
        rivets.Paint(Ellipse(14, top + 16.5, 2.4, 2.4));
        rivets.Paint(Ellipse(160, top + 16.5, 2.4, 2.4));
        // The rim is 1.2 pixels larger than the well on each side. It is composited before the
        // wells are, so the well covers its middle and a thin red border is left.
        if (top == kExitTop) exitRim.Paint(RoundBox(5.8, top + 0.8, 168.2, top + 32.2, 6));
    }
    Composite(s, exitRim, Rgb{130, 26, 26}, 0.8);
    // Five slots, from rows 484..489 to 520..525, fill the gap between the last two buttons. They
    // are added to the wells' mask and so get the same sunken relief.
    for (int i = 0; i < 5; ++i) wells.Paint(RoundBox(30, 484 + i * 9, 148, 489 + i * 9, 2.5));
    // The shading repeats every 60 rows of the screen and does not restart at each well, so wells
    // differ slightly in tone. The negative relief sinks them, where the bar, plate and rivets use
    // a positive one.
    PaintRaised(s, wells, [](int, int y) { return Mix({13, 16, 27}, {8, 10, 18}, (y % 60) / 60.0); },
                -0.7, 1);
    rivets.Paint(Ellipse(7, 16, 2.6, 2.6));
    rivets.Paint(Ellipse(165, 16, 2.6, 2.6));
    // The two rivets at row 16 sit on the bright plate and take a light steel; those beside the
    // buttons take the dark one.
    PaintRaised(s, rivets, [](int, int y) { return y < 32 ? Rgb{150, 156, 168} : Rgb{64, 74, 96}; },
                0.9, 1);
}

// ---- Finishing -------------------------------------------------------------------------
void Finish(ui::Surface& s) {
    // The centre, x 490, is the middle of the scene to the right of the console, (178 + 800) / 2 =
    // 489, and not of the whole screen.
    static const VignetteSpec v{{490, 300}, {430, 340}, 0.35, 1, 1.1, 0, 0.05, 53};
    Modulate(s, {kConsole, 0, kW, kH}, [](int x, int y) { return VignetteAt(v, x, y); });
}

// Paints from back to front, each step over the last: the aircraft need the beams behind them, the
// smoke must go before the ship that hides its foot, and the vignette must precede the console,
// which shadows the scene's edge but keeps its own brightness.
ui::TBitmap PaintBackground() {
    ui::TBitmap bmp(kW, kH);
    ui::Surface& s = bmp.Pixels();
    PaintSky(s);
    PaintAircraft(s);
    PaintSea(s);
    PaintHorizonShips(s);
    PaintSmoke(s);
    PaintBattleship(s);
    Finish(s);
    PaintConsole(s);
    return bmp;
}

// ---- Emblem ----------------------------------------------------------------------------
// Draws a part of a badge: a dark line around it, then the part in relief; its outline
// joins the picture's coverage.
void BadgePart(ui::Surface& pic, Mask& coverage, const Mask& part, const Shader& base,
               double relief = 0.6, double line = 1.3) {
    // The whole widened shape is inked and the part then covers its middle, leaving an outline of
    // the given width. That ink also separates the part from whatever was drawn before, so the
    // order of the calls is the stacking order.
    const Mask edge = part.Dilated(line);
    Composite(pic, edge, kInk);
    PaintRaised(pic, part, base, relief, 1);
    // Joining the widened edge and not the part itself keeps the dark outline from being replaced
    // by the key colour.
    coverage.Join(edge);
}

// The ramp runs from y0 at the top to y1 at the bottom, which must differ because their difference
// is a divisor. Gold(4, 30) is half way at row 17. Both values are captured by copy, so the shader
// outlives this call.
Shader Gold(double y0, double y1) {
    return [=](int, int y) {
        static const std::vector<Stop> stops = {
            {0, {255, 232, 140}}, {0.45, {232, 176, 64}}, {1, {150, 96, 26}}};
        return Ramp(stops, (y - y0) / (y1 - y0));
    };
}

ui::TBitmap PaintEmblem(const ui::Surface& backdrop) {
    const int w = kEmblemAt.Width(), h = kEmblemAt.Height();
    const double cx = 100, cy = 68;
    ui::TBitmap bmp(w, h);
    ui::Surface& pic = bmp.Pixels();
    // Starting from the real background lets the soft edges of the badge blend with what lies
    // behind it on screen. The picture therefore fits just this position, and coordinates from
    // here on are relative to its corner.
    pic = CropSurface(backdrop, kEmblemAt);
    Mask coverage(w, h);

    // Crossed guns, muzzles up.
    for (double r : {-0.40, kPi + 0.40}) {
        const Contour spine = {{-88, 0}, {-80, 0}, {-78.5, 0}, {-70, 0}, {80, 0}, {84, 0}, {85, 0}, {92, 0}};
        const Affine place = Affine::Rotate(r).Then(Affine::Translate(cx, cy + 4));
        Mask gun(w, h);
        // Each width belongs to the spine point at the same index, so the two lists must keep
        // equal length. Closely spaced points make the steps: 13 to 10 behind the barrel, and 6.2
        // to 8 at the muzzle.
        gun.Paint(Transformed(Tapered(spine, {13, 13, 10, 9.5, 6.2, 6.2, 8, 8}), place));
        gun.Paint(Transformed(Box(-93, -7.5, -86, 7.5), place));
        const double sn = std::sin(r), cs = std::cos(r), flip = cs > 0 ? 1 : -1;
        BadgePart(pic, coverage, gun, [=](int x, int y) {
            static const std::vector<Stop> steel = {{-1, {90, 98, 112}},  {-0.55, {226, 230, 238}},
                                                    {-0.1, {160, 168, 182}}, {0.5, {90, 96, 110}},
                                                    {1, {40, 44, 52}}};
            // Signed distance from the barrel's axis, negative above it. The left gun is turned
            // past half a circle, which reverses the sign, so flip restores it and both barrels
            // have their highlight on the upper side.
            const double across = (-sn * (x - cx) + cs * (y - cy - 4)) * flip;
            return Ramp(steel, across / 5);
        }, 0.3);
    }

    // Laurel wreath around the lower half.
    Mask wreath(w, h);
    for (int side : {-1, 1}) {
        // With y downward, 90 degrees is the bottom. One branch runs from 80 to -35 degrees and
        // the other from 100 to 215, leaving a gap of 20 degrees at the foot.
        const double a0 = (90 - side * 10) * kDeg, a1 = (90 - side * 125) * kDeg, R = 55;
        const double grow = a1 > a0 ? 1 : -1;
        wreath.Paint(Stroke(Arc(cx, cy + 2, R, a0, a1), 2.2));
        constexpr int kLeaves = 7;
        for (int k = 0; k < kLeaves; ++k) {
            const double t = a0 + (a1 - a0) * (k + 0.5) / kLeaves;
            const Vec at{cx + R * std::cos(t), cy + 2 + R * std::sin(t)};
            const Vec tangent{-std::sin(t) * grow, std::cos(t) * grow}, out{std::cos(t), std::sin(t)};
            const double heading = std::atan2(tangent.y, tangent.x);
            const double len = 8 - 2.5 * k / kLeaves;
            for (int o : {-1, 1}) {
                const Vec c{at.x + tangent.x * 3 + out.x * o * 4.5, at.y + tangent.y * 3 + out.y * o * 4.5};
                // The tilt turns each leaf of a pair 0.6 radians away from the stem, toward its
                // own side. The factor grow is needed because the outward side lies on opposite
                // hands of the two branches' directions.
                const double tilt = heading - o * 0.6 * grow;
                wreath.Paint(Transformed(Ellipse(0, 0, len, 3.1), Affine::Rotate(tilt).Then(Affine::Translate(c.x, c.y))));
            }
        }
    }
    BadgePart(pic, coverage, wreath, [](int, int y) {
        return Mix({214, 178, 70}, {150, 110, 36}, Clamp01((y - 40) / 90.0));
    });

    // The roundel: a gold ring round a navy field.
    Mask ring(w, h), field(w, h), hairline(w, h);
    // The ring is a full disc; the field of radius 34 painted over it leaves a gold band 6 pixels
    // wide.
    ring.Paint(Ellipse(cx, cy, 40, 40));
    field.Paint(Ellipse(cx, cy, 34, 34));
    hairline.Paint(Stroke(Ellipse(cx, cy, 31.5, 31.5), 1.1, true));
    BadgePart(pic, coverage, ring, Gold(cy - 40, cy + 40));
    PaintRaised(pic, field, [=](int x, int y) {
        return Mix({34, 66, 140}, {10, 22, 64}, Clamp01(std::hypot(x - cx + 8, y - cy + 10) / 40));
    }, -0.6, 1);
    Composite(pic, hairline, Rgb{220, 170, 70}, 0.9);

    // The anchor.
    Mask anchor(w, h);
    // The inner ellipse runs the opposite way to the outer one, which cuts the hole in the
    // anchor's eye.
    anchor.Paint(Shape{Ellipse(cx, cy - 26, 5.6, 5.6), Reversed(Ellipse(cx, cy - 26, 2.6, 2.6))});
    anchor.Paint(RoundBox(cx - 17, cy - 19.5, cx + 17, cy - 15.5, 2));
    anchor.Paint(Ellipse(cx - 17.5, cy - 17.5, 2.8, 2.8));
    anchor.Paint(Ellipse(cx + 17.5, cy - 17.5, 2.8, 2.8));
    anchor.Paint(Tapered({{cx, cy - 21}, {cx, cy + 24}}, {5.2, 4.4}));
    // The arc passes through 90 degrees, the bottom, and its lowest point is cy + 24, exactly
    // where the shank ends.
    anchor.Paint(Stroke(Arc(cx, cy + 4, 20, 20 * kDeg, 160 * kDeg), 4.4));
    for (double deg : {20.0, 160.0}) {
        const double t = deg * kDeg, dir = deg < 90 ? 1 : -1;
        const Vec e{cx + 20 * std::cos(t), cy + 4 + 20 * std::sin(t)};
        // The direction along the arc, with dir choosing the upward sense on both ends. Each fluke
        // has its point 9 pixels further along it and a base 11 pixels wide set 2 pixels back.
        const Vec up{std::sin(t) * dir, -std::cos(t) * dir}, out{std::cos(t), std::sin(t)};
        anchor.Paint(Oriented({{e.x + up.x * 9, e.y + up.y * 9},
                               {e.x - up.x * 2 + out.x * 5.5, e.y - up.y * 2 + out.y * 5.5},
                               {e.x - up.x * 2 - out.x * 5.5, e.y - up.y * 2 - out.y * 5.5}}));
    }
    anchor.Paint(Star(cx, cy + 25, 4.5, 2.2, 4, 0));
    BadgePart(pic, coverage, anchor, [=](int, int y) {
        return Mix({252, 250, 244}, {192, 198, 212}, Clamp01((y - cy + 30) / 60));
    }, 0.55, 1.2);

    // A star above.
    Mask star(w, h);
    star.Paint(Star(cx, 17, 13.5, 5.6, 5));
    BadgePart(pic, coverage, star, Gold(4, 30));

    // The ribbon below, its tails folded behind.
    Mask tails(w, h), band(w, h), dots(w, h);
    // The tails reach in to x 50 and 150 while the band covers 42 to 158, so painting them first
    // tucks 8 pixels of each behind it.
    tails.Paint(Oriented({{28, 119}, {50, 114}, {50, 131}, {28, 136}, {36, 127.5}}));
    tails.Paint(Oriented({{172, 119}, {150, 114}, {150, 131}, {172, 136}, {164, 127.5}}));
    Contour ribbon;
    // The outline goes along the upper edge from left to right and returns along the lower one, 15
    // pixels below. As u runs from -1 to 1, the upper edge goes from row 112 to 118 and back, so
    // the ribbon sags in the middle.
    for (int i = 0; i <= 24; ++i) {
        const double x = 42 + 116.0 * i / 24, u = (x - cx) / 58;
        ribbon.push_back({x, 118 - 6 * u * u});
    }
    for (int i = 24; i >= 0; --i) {
        const double x = 42 + 116.0 * i / 24, u = (x - cx) / 58;
        ribbon.push_back({x, 133 - 6 * u * u});
    }
    band.Paint(Oriented(ribbon));
    for (double x : {78.0, 100.0, 122.0}) {
        const double u = (x - cx) / 58;
        dots.Paint(Star(x, 126 - 6 * u * u, 3.6, 1.5, 5));
    }
    BadgePart(pic, coverage, tails, [](int, int) { return Rgb{118, 20, 26}; });
    BadgePart(pic, coverage, band, [](int, int y) {
        return Mix({204, 44, 46}, {140, 24, 30}, Clamp01((y - 112) / 22.0));
    });
    Composite(pic, dots, Rgb{246, 206, 96});

    // Must come last, once coverage holds each part's outline. The field, hairline and stars on
    // the ribbon were not joined to it because they lie inside parts that were.
    ApplyKey(pic, coverage, kKey);
    return bmp;
}

// ---- Logo ------------------------------------------------------------------------------
ui::TBitmap PaintLogo(const ui::Surface& backdrop) {
    const int w = kLogoAt.Width(), h = kLogoAt.Height();
    ui::TBitmap bmp(w, h);
    ui::Surface& pic = bmp.Pixels();
    pic = CropSurface(backdrop, kLogoAt);
    Mask coverage(w, h);

    // The title in bold, condensed, chrome letters with a gold rim.
    constexpr int kTop = 7, kHeight = 47;
    Mask title(w, h);
    // The text is forced to 168 by 47 pixels whatever size the font yields, which also condenses
    // it. Placed at x 6 it leaves 6 pixels on either side of the 180, enough for the widest border
    // of 3.4.
    title.Join(TextMask("IRONWAKE", "Arial", 64, ui::fsBold).Resized(168, kHeight), 6, kTop);
    // Painted from widest to narrowest, these nest into bands around the letters: 1.3 pixels dark,
    // 1.2 gold and 0.9 dark. The outer one contains the others, so it alone is joined to coverage.
    const Mask outer = title.Dilated(3.4), rim = title.Dilated(2.1), line = title.Dilated(0.9);
    Composite(pic, outer, Rgb{8, 10, 22});
    Composite(pic, rim, Gold(kTop - 2, kTop + kHeight + 2));
    Composite(pic, line, Rgb{10, 12, 24});
    PaintRaised(pic, title, [](int x, int y) {
        static const std::vector<Stop> chrome = {{0, {246, 248, 252}}, {0.42, {168, 178, 196}},
                                                 {0.5, {70, 80, 102}},   {0.57, {122, 134, 152}},
                                                 {1, {222, 228, 236}}};
        const double streak = Fbm(x * 0.06, y * 0.7, 2, 61) - 0.5;
        return Ramp(chrome, (y - kTop) / static_cast<double>(kHeight)) + Rgb{1, 1, 1} * (streak * 18);
    }, 0.7, 1);
    coverage.Join(outer);

    // An ornamental rule with a star, the subtitle, and a closing rule.
    Mask rules(w, h);
    rules.Paint(Stroke({{12, 64}, {78, 64}}, 1.8));
    rules.Paint(Stroke({{102, 64}, {168, 64}}, 1.8));
    rules.Paint(Star(90, 64, 7, 3, 5));
    rules.Paint(Stroke({{36, 96}, {144, 96}}, 1.6));
    for (double x : {30.0, 150.0}) rules.Paint(Star(x, 96, 4, 1.6, 4));
    BadgePart(pic, coverage, rules, Gold(58, 100), 0.5, 1.1);

    Mask sub = TextMask("NAVAL WAR 1939-1945", "Arial", 15, ui::fsBold, 1.2);
    // The text's width depends on the font, so it is squeezed when it would exceed 168 and
    // otherwise keeps its shape. The next step centres it: a width of 150 starts at x 15.
    if (sub.Width() > 168) sub = sub.Resized(168, sub.Height());
    Mask subtitle(w, h);
    subtitle.Join(sub, (w - sub.Width()) / 2, 74);
    const Mask subEdge = subtitle.Dilated(1.6);
    Composite(pic, subEdge, Rgb{10, 12, 24});
    Composite(pic, subtitle, Rgb{246, 230, 184});
    coverage.Join(subEdge);

    ApplyKey(pic, coverage, kKey);
    return bmp;
}

}  // namespace

void MakeMenuPictures(const GameFolder& out) {
    // The background must be complete first, because the emblem and the logo are cut from it and
    // carry its pixels in their soft edges. Any change to the scene behind them means saving all
    // three again.
    const ui::TBitmap background = PaintBackground();
    out.SaveBitmap("\\BMP\\MENI\\uvod.bmp", background);
    out.SaveBitmap("\\BMP\\MENI\\ZNAK.BMP", PaintEmblem(*background.Pixels()));
    out.SaveBitmap("\\BMP\\MENI\\LOGO.BMP", PaintLogo(*background.Pixels()));
}

}  // namespace gen
