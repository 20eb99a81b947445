// The screens' pictures: the nations' "ready" scenes behind the briefing, the fleet and the
// score tables, the victory and defeat scenes, the headquarters' chart table, the ship
// portraits of the difficulty screen and the tutorial, the purchase screen's strip, the unit
// panel's plates, the loading screen and the message window's pictures. Each keeps the
// places where the screens write text quiet, in tones that suit the colours written there.
#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "tools/Paint.h"
#include "tools/Products.h"
#include "tools/ScreenScenes.h"

namespace gen {
namespace {

using namespace scene;

// Tirp and BrightHaze loop over these sizes directly instead of asking the surface, so a surface
// handed to such a loop must be at least this large.
constexpr int kW = 800, kH = 600;  // full-screen pictures cover the maximised form
constexpr int kMsgW = 346, kMsgH = 240;

const ui::TRect All{0, 0, kW, kH};

// Builds the model anew at each call. Ship and FunnelSmoke both come here, so smoke fits a ship
// only when the two calls name the same type and style.
ShipModel Model(ShipType t, ShipStyle s) { return BuildShip(t, s); }

// A grey warship look lit by the scene: body colours from the light and the haze.
ShipLook Warship(const Rgb& grey, const Rgb& haze, const Rgb& rim, double distance, double wake = 1) {
    ShipLook l;
    // The body tones are all fractions of one grey, so a scene sets a single colour: {60, 58, 72}
    // gives a hull of about {49, 48, 59} and a dark tone of {15, 14.5, 18}.
    l.hull = grey * 0.82;
    l.upper = grey;
    l.dark = grey * 0.25;
    // Half dimmed grey and half red, so the boot follows the scene's light: a grey of {100, 106,
    // 112} gives about {80, 36, 35}.
    l.boot = Mix(grey * 0.4, Rgb{120, 30, 26}, 0.5);
    l.haze = haze;
    l.rim = rim;
    l.distance = distance;
    l.wake = wake;
    // A quarter of the haze goes into the near-white foam, which ties it to the scene; pure white
    // would stand out in the dusk pictures.
    l.foam = Mix({235, 238, 240}, haze, 0.25);
    return l;
}

// Puts one ship into the scene: cx, wl and len place it in picture pixels, and the look carries
// its colours, distance and wake. Ships drawn later cover earlier ones, so callers list them from
// far to near.
void Ship(ui::Surface& s, ShipType t, ShipStyle st, double cx, double wl, double len, bool right,
          const ShipLook& look, std::uint32_t seed, double tilt = 0) {
    Placement p;
    p.cx = cx, p.waterline = wl, p.length = len, p.faceRight = right, p.tilt = tilt;
    PaintShip(s, Model(t, st), p, look, seed);
}

// Smoke from each funnel of a ship placed as given.
void FunnelSmoke(ui::Surface& s, ShipType t, ShipStyle st, double cx, double wl, double len, bool right,
                 const Rgb& color, const Rgb& lit, double drift, std::uint32_t seed, double opacity = 0.5) {
    // The placement must repeat the numbers given to Ship, or the smoke will not start at the
    // painted funnels. There is no tilt here; the tilted battleship of Poraz gets its smoke from a
    // point given in picture pixels instead.
    Placement p;
    p.cx = cx, p.waterline = wl, p.length = len, p.faceRight = right;
    std::uint32_t n = 0;
    for (const Vec& f : Model(t, st).funnels) {
        Smoke sm;
        sm.from = p.At(f);
        // The smoke sizes are stated for a ship 500 pixels long and scale with it, so small ships
        // get small smoke: at a length of 560 the factor is 1.12, and a drift of 6 becomes 6.72
        // and the size 3.36.
        sm.drift = drift * len / 500;
        sm.rise = 2.2 * len / 500;
        sm.size = 3 * len / 500;
        sm.growth = 0.9 * len / 500;
        // Each funnel takes the next seed, so that the plumes of one ship do not repeat each
        // other's shape.
        sm.color = color, sm.lit = lit, sm.opacity = opacity, sm.seed = seed + n++;
        PaintSmoke(s, sm);
    }
}

void Planes(ui::Surface& s, PlaneView view, const std::vector<Vec>& at, double span, double heading, const Rgb& c) {
    // All the planes of a call join one mask as large as the surface, so places are plain picture
    // coordinates. Compositing the mask once gives the group a single flat colour, with no double
    // blending where wings overlap.
    Mask m(s.Width(), s.Height());
    for (const Vec& v : at) m.Paint(Aircraft(view, v.x, v.y, span, heading));
    Composite(s, m, c);
}

ui::TBitmap Picture(int w, int h) { return ui::TBitmap(w, h); }

// ---- The nations' "ready" scenes --------------------------------------------------------
// The briefing writes yellow and red text over the upper 260 pixels: those stay dark.

ui::TBitmap GotovUsa() {
    ui::TBitmap b = Picture(kW, kH);
    // Refers to the bitmap's own pixels, so drawing through s fills the picture that is returned.
    // The scene is built from back to front: sky, sea, far ships, smoke, near ship, planes, and
    // the darkened edges last.
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {6, 10, 30}}, {0.5, {16, 30, 66}}, {0.8, {70, 64, 96}}, {0.93, {200, 110, 80}}, {1, {250, 170, 100}}};
    sky.horizon = 410, sky.sun = {150, 420}, sky.sunColor = {255, 160, 90}, sky.glow = 0.6;
    sky.cover = 0.45, sky.cloudTop = 230, sky.cloudBottom = 400, sky.cloudDark = {40, 34, 56}, sky.cloudLit = {230, 130, 90};
    sky.stars = 0.6, sky.seed = 101;
    // The rectangle's bottom is exclusive: the sky fills rows 0 to 409 and the sea starts at 410.
    // When the horizon moves, both rectangles and both horizon fields have to move with it.
    PaintSky(s, {0, 0, kW, 410}, sky);
    Sea sea;
    sea.horizon = 410, sea.farColor = {120, 80, 86}, sea.nearColor = {10, 18, 36}, sea.crest = {90, 90, 130};
    // The sea does not know the sky's sun: sunX has to repeat its column, 150, and the glint stays
    // close to its colour, so that the light on the water lies under the sun.
    sea.sunX = 150, sea.glint = {255, 170, 100}, sea.glintStrength = 0.8, sea.seed = 103;
    PaintSea(s, {0, 410, kW, kH}, sea);
    // One haze and one rim colour serve every ship of the scene, which puts them all in the same
    // light.
    const Rgb haze{170, 110, 100}, rim{255, 170, 110};
    // Distance, waterline and length work together: the far ships stand 18 and 10 rows under the
    // horizon with distances near 0.5, while the battleship in front stands 120 rows under it at
    // 0.05.
    Ship(s, ShipType::Carrier, ShipStyle::American, 190, 428, 330, true, Warship({60, 58, 72}, haze, rim, 0.45, 0.4), 105);
    Ship(s, ShipType::Cruiser, ShipStyle::American, 660, 420, 180, false, Warship({60, 58, 72}, haze, rim, 0.55, 0.5), 106);
    // Painted before the ship with the same placement, so the ship covers the foot of the smoke.
    // The drift runs against the heading so that the smoke trails astern: positive for this ship
    // facing left, negative for those facing right.
    FunnelSmoke(s, ShipType::Battleship, ShipStyle::American, 470, 530, 560, false, {40, 36, 48}, {150, 90, 80}, 6, 107);
    Ship(s, ShipType::Battleship, ShipStyle::American, 470, 530, 560, false, Warship({52, 54, 66}, haze, rim, 0.05), 108);
    Planes(s, PlaneView::Below, {{560, 300}, {600, 285}, {600, 318}, {640, 270}}, 22, -0.25, {30, 28, 40});
    // Comes last so that the ships and planes darken toward the edges together with the sky and
    // sea.
    Vignette(s, 0.35, 109);
    return b;
}

// The same order of layers as the American scene, with snowy ridges between the sky and the sea.
// The destroyer in front stays on the left, and the battlecruiser lies under the mountains on the
// right.
ui::TBitmap GotovSchar() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {8, 12, 26}}, {0.55, {26, 40, 64}}, {0.85, {80, 96, 118}}, {1, {150, 160, 170}}};
    sky.horizon = 400, sky.sun = {250, 380}, sky.sunColor = {200, 210, 230}, sky.glow = 0.3;
    sky.cover = 0.5, sky.cloudTop = 60, sky.cloudBottom = 330, sky.cloudDark = {26, 32, 46}, sky.cloudLit = {140, 150, 170};
    sky.stars = 0.4, sky.seed = 201;
    PaintSky(s, {0, 0, kW, 400}, sky);
    Ridge far;
    far.x0 = 330, far.x1 = 900, far.base = 402, far.height = 190, far.color = {40, 50, 64}, far.top = {70, 84, 100};
    far.snow = 0.5, far.seed = 203;
    // The tall pale ridge goes first and the lower, darker one over it, so that the nearer slope
    // hides the farther. Both end at x 900, beyond the picture's right edge, so no slope comes
    // down inside the view.
    PaintRidge(s, far);
    Ridge nearR;
    nearR.x0 = 560, nearR.x1 = 900, nearR.base = 404, nearR.height = 120, nearR.color = {22, 28, 36}, nearR.top = {44, 52, 62};
    nearR.snow = 0.7, nearR.roughness = 1.6, nearR.seed = 204;
    PaintRidge(s, nearR);
    Ridge west;
    west.x0 = -200, west.x1 = 180, west.base = 402, west.height = 50, west.color = {30, 38, 50}, west.top = {56, 66, 80};
    west.snow = 0.6, west.seed = 205;
    PaintRidge(s, west);
    Sea sea;
    sea.horizon = 402, sea.farColor = {70, 84, 100}, sea.nearColor = {10, 16, 26}, sea.crest = {110, 120, 140};
    sea.sunX = 250, sea.glint = {190, 200, 220}, sea.glintStrength = 0.4, sea.seed = 206;
    PaintSea(s, {0, 402, kW, kH}, sea);
    const Rgb haze{90, 100, 116}, rim{190, 200, 220};
    // The battlecruiser's waterline is 10 rows below the sea's horizon and the destroyer's 138, so
    // the destroyer looks near although it is the shorter of the two on the picture, 330 pixels
    // against 400.
    Ship(s, ShipType::Battlecruiser, ShipStyle::German, 590, 412, 400, false, Warship({70, 76, 86}, haze, rim, 0.25, 0.3), 207);
    FunnelSmoke(s, ShipType::Destroyer, ShipStyle::German, 250, 540, 330, true, {40, 44, 52}, {110, 116, 130}, -6, 208);
    Ship(s, ShipType::Destroyer, ShipStyle::German, 250, 540, 330, true, Warship({66, 72, 82}, haze, rim, 0.03), 209);
    Vignette(s, 0.35, 210);
    return b;
}

// A cloudier scene with a rougher sea: the cloud band starts at row 0, and waveScale and foam are
// set here, while the American, German and Japanese scenes leave them at their defaults.
ui::TBitmap GotovEng() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {14, 18, 28}}, {0.5, {38, 46, 60}}, {0.85, {110, 116, 124}}, {1, {190, 180, 160}}};
    sky.horizon = 420, sky.sun = {120, 400}, sky.sunColor = {240, 200, 150}, sky.glow = 0.45;
    sky.cover = 0.65, sky.cloudTop = 0, sky.cloudBottom = 400, sky.cloudDark = {34, 38, 48}, sky.cloudLit = {200, 180, 150};
    sky.cloudScaleY = 40, sky.seed = 301;
    PaintSky(s, {0, 0, kW, 420}, sky);
    Sea sea;
    sea.horizon = 420, sea.farColor = {110, 112, 112}, sea.nearColor = {18, 26, 34}, sea.crest = {130, 140, 150};
    sea.sunX = 120, sea.glint = {230, 200, 150}, sea.glintStrength = 0.5, sea.waveScale = 1.4, sea.foam = 0.5, sea.seed = 302;
    PaintSea(s, {0, 420, kW, kH}, sea);
    const Rgb haze{130, 130, 130}, rim{240, 210, 170};
    // The cruiser is painted before the battleship and its smoke because it lies behind them: its
    // waterline is 4 rows under the horizon, the battleship's 50.
    Ship(s, ShipType::Cruiser, ShipStyle::British, 690, 424, 170, true, Warship({90, 96, 104}, haze, rim, 0.5, 0.5), 303);
    FunnelSmoke(s, ShipType::Battleship, ShipStyle::British, 400, 470, 560, true, {50, 52, 58}, {170, 160, 140}, -6, 304);
    Ship(s, ShipType::Battleship, ShipStyle::British, 400, 470, 560, true, Warship({96, 102, 110}, haze, rim, 0.1), 305);
    Vignette(s, 0.35, 306);
    return b;
}

// The red scene. Its sun stands high, at y 150, with a visible disc, while the ships keep to dark
// silhouettes with warm rims.
ui::TBitmap GotovJapan() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {20, 6, 14}}, {0.45, {70, 16, 26}}, {0.8, {170, 60, 40}}, {1, {240, 150, 80}}};
    sky.horizon = 410, sky.sun = {700, 150}, sky.sunColor = {220, 60, 36}, sky.glow = 0.5, sky.sunDisc = 44;
    sky.cover = 0.35, sky.cloudTop = 200, sky.cloudBottom = 400, sky.cloudDark = {60, 16, 26}, sky.cloudLit = {250, 140, 80};
    sky.cloudScaleY = 18, sky.seed = 401;
    PaintSky(s, {0, 0, kW, 410}, sky);
    Sea sea;
    sea.horizon = 410, sea.farColor = {170, 80, 50}, sea.nearColor = {24, 10, 18}, sea.crest = {160, 70, 60};
    // The sun is 260 rows above the horizon here, yet its path on the water is still set by its
    // column alone, so sunX is 700 as in the sky.
    sea.sunX = 700, sea.glint = {255, 150, 70}, sea.glintStrength = 0.9, sea.seed = 402;
    PaintSea(s, {0, 410, kW, kH}, sea);
    const Rgb haze{190, 90, 60}, rim{255, 150, 80};
    Ship(s, ShipType::Cruiser, ShipStyle::Japanese, 640, 416, 150, false, Warship({50, 30, 36}, haze, rim, 0.5, 0.5), 403);
    FunnelSmoke(s, ShipType::Battleship, ShipStyle::Japanese, 300, 440, 560, true, {40, 20, 26}, {200, 90, 60}, -5, 404);
    Ship(s, ShipType::Battleship, ShipStyle::Japanese, 300, 440, 560, true, Warship({46, 30, 36}, haze, rim, 0.08, 0.8), 405);
    Vignette(s, 0.35, 406);
    return b;
}

// ---- Headquarters backgrounds ----------------------------------------------------------
// The roster writes yellow names with a navy shadow and red, black and navy dots: a middle
// tone. The button column on the right carries black, red and navy captions: lighter.
ui::TBitmap GotovHood() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {70, 78, 88}}, {0.6, {120, 128, 136}}, {1, {170, 172, 170}}};
    sky.horizon = 380, sky.sun = {620, 200}, sky.sunColor = {230, 230, 220}, sky.glow = 0.25;
    // No cloud band is given, unlike in the ready scenes, so the clouds take the default band. The
    // dark and lit cloud tones both stay in the middle greys that the roster's text needs.
    sky.cover = 0.75, sky.cloudDark = {82, 88, 96}, sky.cloudLit = {196, 198, 200}, sky.cloudScaleY = 45, sky.seed = 501;
    PaintSky(s, {0, 0, kW, 380}, sky);
    Sea sea;
    sea.horizon = 380, sea.farColor = {130, 136, 138}, sea.nearColor = {56, 68, 78}, sea.crest = {150, 160, 166};
    sea.sunX = 620, sea.glint = {220, 220, 210}, sea.glintStrength = 0.3, sea.waveScale = 1.5, sea.foam = 0.7, sea.seed = 502;
    PaintSea(s, {0, 380, kW, kH}, sea);
    const Rgb haze{150, 154, 156}, rim{230, 230, 225};
    Ship(s, ShipType::Destroyer, ShipStyle::British, 120, 386, 120, true, Warship({100, 106, 112}, haze, rim, 0.5, 0.6), 503);
    // The opacity is lowered to 0.4 from the default 0.5, which keeps the plumes faint. This scene
    // also ends without a vignette, so the button column at the right edge is not darkened.
    FunnelSmoke(s, ShipType::Battlecruiser, ShipStyle::British, 330, 450, 600, true, {80, 82, 88}, {170, 170, 170}, -7, 504, 0.4);
    Ship(s, ShipType::Battlecruiser, ShipStyle::British, 330, 450, 600, true, Warship({110, 116, 122}, haze, rim, 0.08), 505);
    return b;
}

// A chart table seen from above: the chart with coasts, depth lines and a grid on a dark
// wooden table, dividers and a ruler, plotting markers of both sides.
ui::TBitmap Headquarters() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    FillShader(s, All, [](int x, int y) {
        // Dividing x by 90 and y by only 3 stretches the noise into streaks along the table. The
        // second noise shifts them by up to 4 lattice cells, so the grain bends instead of running
        // in straight lines.
        const double grain = Fbm(x / 90.0, y / 3.0 + Noise(x / 40.0, y / 40.0, 603) * 4, 4, 601);
        // Halving x as an integer gives two neighbouring pixels the same hash, so the speckles are
        // short horizontal dashes; they dim the wood by at most 15 percent.
        return Mix({44, 26, 16}, {92, 58, 34}, grain) * (0.85 + 0.15 * Hash01(x / 2, y, 602));
    });
    // Leaves wood showing on all sides: 54 rows at the top, 8 columns left and right, and 4 rows
    // at the bottom.
    const ui::TRect chart{8, 54, 792, 596};
    const Field land(kW, kH, 4, [](int x, int y) { return Fbm(x / 210.0, y / 170.0, 5, 611); });
    FillShader(s, chart, [&](int x, int y) {
        // The height h decides everything on the chart: land, sea and every line. The fine noise
        // adds at most 0.015 either way, enough to roughen the coasts without moving them far.
        const double h = land.At(x, y) + (Noise(x / 9.0, y / 9.0, 612) - 0.5) * 0.03;
        const double paper = 0.92 + 0.08 * Fbm(x / 30.0, y / 30.0, 3, 613);
        Rgb c;
        if (h > 0.6) {
            c = Mix({170, 156, 118}, {140, 120, 84}, SmoothStep(0.6, 0.8, h));
            // Scaling by 40 puts a line at every 0.025 of height: h = 0.626 gives 25.04, whose
            // fraction 0.04 is inside the line, while h = 0.61 gives 24.4 and stays plain.
            if (std::fmod(h * 40, 1.0) < 0.12) c = c * 0.85;  // height lines
        } else {
            // Water grows paler toward the coast, from the deep tone at h = 0.35 and below to the
            // light one near 0.6, where the land begins.
            c = Mix({126, 150, 160}, {150, 172, 178}, SmoothStep(0.35, 0.6, h));
            // The darkening runs up to the edge of the land: at h = 0.585 it is halfway and at 0.6
            // complete, where the land colour takes over. This makes the outline sharp on the land
            // side and soft on the water side.
            if (h > 0.57) c = Mix(c, {70, 80, 84}, SmoothStep(0.57, 0.6, h));  // coast line
            // Two depth lines, at heights 0.5 and 0.42. Their width is a range of height, so they
            // spread out where the bottom is flat and narrow where it is steep.
            if (std::abs(h - 0.5) < 0.004 || std::abs(h - 0.42) < 0.003) c = c * 0.88;  // depth lines
        }
        // Grid lines come every 80 pixels, the first 40 in from the chart's edge, at x 48 and y
        // 94. One test covers both directions, so crossings are not darkened twice.
        if ((x - chart.Left) % 80 == 40 || (y - chart.Top) % 80 == 40) c = c * 0.86;
        return c * paper;
    });
    // The chart's edge, a shadow on the wood.
    Veil(s, {chart.Right, chart.Top + 4, chart.Right + 4, chart.Bottom}, {10, 6, 4}, 0.5, 2);
    // A compass rose and plotting markers.
    Mask rose(kW, kH), ink(kW, kH), blue(kW, kH), red(kW, kH), brass(kW, kH);
    const Vec c{690, 340};  // between the upper buttons and the exits
    rose.Paint(Star(c.x, c.y, 58, 10, 4));
    // The second star is turned by an eighth of a circle, so its shorter points fall between the
    // long ones, and its lower alpha keeps them fainter.
    rose.Paint(Star(c.x, c.y, 36, 8, 4, kPi / 4), 0.7);
    ink.Paint(Stroke(Ellipse(c.x, c.y, 46, 46), 1.2, true));
    ink.Paint(Stroke(Ellipse(c.x, c.y, 50, 50), 0.8, true));
    Composite(s, rose, Rgb{60, 66, 80}, 0.75);
    Composite(s, ink, Rgb{50, 50, 60}, 0.8);
    // Each marker is a body 18 by 8 pixels with a tip 6 pixels long that shows its heading: the
    // blue ones point right and the red ones left.
    for (const Vec& v : std::vector<Vec>{{120, 140}, {190, 210}, {260, 160}, {330, 420}}) {
        blue.Paint(RoundBox(v.x - 9, v.y - 4, v.x + 9, v.y + 4, 2));
        blue.Paint(Oriented({{v.x + 9, v.y - 4}, {v.x + 15, v.y}, {v.x + 9, v.y + 4}}));
    }
    for (const Vec& v : std::vector<Vec>{{470, 260}, {520, 300}, {430, 330}}) {
        red.Paint(RoundBox(v.x - 9, v.y - 4, v.x + 9, v.y + 4, 2));
        // Mirroring the tip reverses the turn of its points compared with the blue one, and
        // Oriented brings both back to the helpers' orientation.
        red.Paint(Oriented({{v.x - 9, v.y - 4}, {v.x - 15, v.y}, {v.x - 9, v.y + 4}}));
    }
    // The shadows are copies of the finished masks, moved 2 right and 3 down, and both are laid
    // before any marker so that none falls on top of a marker. The offset agrees with PaintRaised,
    // which lights slopes facing the upper left.
    const Mask blueShadow = blue.Shifted(2, 3), redShadow = red.Shifted(2, 3);
    Composite(s, blueShadow, Rgb{20, 20, 20}, 0.35);
    Composite(s, redShadow, Rgb{20, 20, 20}, 0.35);
    PaintRaised(s, blue, [](int, int) { return Rgb{40, 60, 130}; }, 0.5, 1);
    PaintRaised(s, red, [](int, int) { return Rgb{150, 36, 30}; }, 0.5, 1);
    // Dividers and a parallel ruler.
    brass.Paint(Stroke({{600, 150}, {660, 330}}, 3));
    // Both legs start at (600, 150), where the round hinge covers the joint. Sharing one mask
    // makes the three parts shade as a single piece of brass.
    brass.Paint(Stroke({{600, 150}, {700, 300}}, 3));
    brass.Paint(Ellipse(600, 150, 6, 6));
    Composite(s, brass.Shifted(3, 4), Rgb{20, 16, 12}, 0.4);
    PaintRaised(s, brass, [](int, int) { return Rgb{190, 150, 70}; }, 0.6, 1);
    Mask ruler(kW, kH);
    // The ruler is drawn round the origin, turned there and only then moved to (420, 520). With
    // the move first, the turn would swing it away from that place.
    ruler.Paint(Transformed(Box(-150, -14, 150, 14), Affine::Rotate(-0.35).Then(Affine::Translate(420, 520))));
    Composite(s, ruler.Shifted(3, 4), Rgb{20, 16, 12}, 0.35);
    // Every tenth column is darker, which gives the ruler its divisions.
    PaintRaised(s, ruler, [](int x, int) { return Rgb{200, 190, 160} * (x % 10 == 0 ? 0.8 : 1.0); }, 0.4, 1);
    // Light from a lamp above the table.
    Modulate(s, All, [](int x, int y) {
        // The light is 1.1 at (330, 300) and falls with the square of the distance, to about 0.64
        // in the lower right corner. It is applied after everything else, so the instruments dim
        // together with the table.
        const double d = std::hypot((x - 330) / 520.0, (y - 300) / 420.0);
        return 1.1 - 0.35 * d * d;
    });
    return b;
}

// ---- Ship portraits --------------------------------------------------------------------
// The difficulty and side screens: the panels, the grid and the yellow labels lie over the
// upper two thirds; a winter fjord at dusk with a battleship at anchor under it.
ui::TBitmap Tirp() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {4, 8, 20}}, {0.6, {14, 30, 56}}, {0.9, {50, 70, 100}}, {1, {110, 110, 130}}};
    sky.horizon = 420, sky.sun = {520, 440}, sky.sunColor = {180, 160, 190}, sky.glow = 0.4;
    sky.cover = 0.25, sky.cloudTop = 250, sky.cloudBottom = 400, sky.cloudDark = {16, 24, 40}, sky.cloudLit = {90, 100, 130};
    sky.stars = 1, sky.seed = 701;
    PaintSky(s, {0, 0, kW, 420}, sky);
    // Aurora: soft curtains of green light.
    Modulate(s, All, [](int, int) { return 1.0; });
    // The aurora is added to the sky before the ridges are painted, so the mountains cover it
    // where they rise into its rows.
    for (int y = 30; y < 330; ++y) {
        std::uint32_t* row = s.Row(y);
        for (int x = 0; x < kW; ++x) {
            // The height of the curtain's middle at this column: the sine and the noise keep it
            // between rows 60 and 210.
            const double arc = 120 + 60 * std::sin(x / 170.0) + 30 * Noise(x / 60.0, 0.5, 702);
            // The brightness falls to about 0.37 at 55 rows from the middle. The noise changes
            // quickly across and slowly down, which splits the light into upright rays; its floor
            // of 0.4 keeps the gaps between them from going dark.
            const double v = std::exp(-std::pow((y - arc) / 55, 2)) * (0.4 + 0.6 * Fbm(x / 12.0, y / 140.0, 3, 703));
            // Light is added, not mixed, so the stars and clouds show through. The most it can add
            // is about {14, 67, 42}.
            row[x] = ToPixel(FromPixel(row[x]) + Rgb{40, 190, 120} * (v * 0.35));
        }
    }
    Ridge west;
    west.x0 = -300, west.x1 = 420, west.base = 422, west.height = 230, west.color = {16, 22, 32}, west.top = {40, 50, 66};
    west.snow = 0.45, west.seed = 704;
    PaintRidge(s, west);
    Ridge east;
    east.x0 = 560, east.x1 = 1100, east.base = 422, east.height = 170, east.color = {18, 24, 34}, east.top = {44, 54, 70};
    east.snow = 0.4, east.seed = 705;
    PaintRidge(s, east);
    Ridge shore;
    // The sky ends at row 420 and the sea starts at 424. This low shore, running past both sides
    // with its base at 424, lies across the rows between them, so it must stay as wide as the
    // picture.
    shore.x0 = -100, shore.x1 = 900, shore.base = 424, shore.height = 14, shore.color = {10, 14, 20}, shore.top = {20, 26, 34};
    shore.roughness = 3, shore.seed = 706;
    PaintRidge(s, shore);
    Sea sea;
    sea.horizon = 424, sea.farColor = {60, 70, 90}, sea.nearColor = {6, 10, 20}, sea.crest = {70, 90, 110};
    sea.sunX = 520, sea.glint = {150, 150, 180}, sea.glintStrength = 0.35, sea.waveScale = 0.6, sea.seed = 707;
    PaintSea(s, {0, 424, kW, kH}, sea);
    const Rgb haze{50, 60, 80}, rim{170, 170, 200};
    // A wake of 0 suits a ship at anchor. The look is kept in a variable because Warship sets no
    // dazzle; the stops added next run from dark to light grey.
    ShipLook look = Warship({62, 68, 80}, haze, rim, 0.05, 0);
    look.dazzle = {{0, {40, 44, 54}}, {0.5, {80, 86, 98}}, {1, {120, 126, 136}}};
    Ship(s, ShipType::Battleship, ShipStyle::German, 560, 500, 520, false, look, 708);
    Vignette(s, 0.3, 709);
    return b;
}

// The tutorial's first page: a battleship firing a broadside at dusk in a heavy sea.
ui::TBitmap Bizm() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {16, 18, 30}}, {0.6, {60, 56, 70}}, {0.9, {160, 110, 90}}, {1, {220, 160, 110}}};
    sky.horizon = 380, sky.sun = {680, 370}, sky.sunColor = {255, 170, 100}, sky.glow = 0.5;
    sky.cover = 0.6, sky.cloudDark = {40, 38, 50}, sky.cloudLit = {220, 150, 110}, sky.seed = 801;
    PaintSky(s, {0, 0, kW, 380}, sky);
    Sea sea;
    sea.horizon = 380, sea.farColor = {120, 100, 96}, sea.nearColor = {16, 20, 30}, sea.crest = {120, 110, 120};
    sea.sunX = 680, sea.glint = {255, 170, 100}, sea.glintStrength = 0.6, sea.waveScale = 1.6, sea.foam = 0.7, sea.seed = 802;
    PaintSea(s, {0, 380, kW, kH}, sea);
    const Rgb haze{150, 120, 110}, rim{255, 180, 120};
    Placement p;
    // The same placement serves the ship, the gun positions below and, as plain numbers, the
    // funnel smoke. All three have to change together when the ship is moved.
    p.cx = 380, p.waterline = 470, p.length = 620, p.faceRight = true;
    const ShipModel m = Model(ShipType::Battleship, ShipStyle::German);
    FunnelSmoke(s, ShipType::Battleship, ShipStyle::German, 380, 470, 620, true, {40, 38, 44}, {170, 130, 110}, -7, 803);
    PaintShip(s, m, p, Warship({66, 70, 80}, haze, rim, 0.04, 1.3), 804);
    std::uint32_t n = 0;
    // The muzzle smoke and fire come after the ship, so they lie in front of it. The model gives
    // each gun's place and p.At turns it into picture pixels, so the flashes follow the ship's
    // length and place.
    for (const Vec& g : m.guns) {
        const Vec at = p.At(g);
        Smoke sm;
        // The smoke starts 16 pixels and the fire 10 pixels to the right of the gun, ahead of a
        // ship that faces right. For one facing left, these offsets and the drift would have to
        // change sign.
        sm.from = {at.x + 16, at.y - 3}, sm.drift = 6, sm.rise = 1.2, sm.size = 4, sm.growth = 1.1, sm.puffs = 7;
        sm.color = {110, 100, 96}, sm.lit = {240, 190, 140}, sm.opacity = 0.3, sm.seed = 810 + n;
        PaintSmoke(s, sm);
        // Here n advances, after both uses of it, so each gun has its own pair of seeds. The smoke
        // counts from 810 and the fire from 820, which keeps the two ranges apart for up to ten
        // guns.
        PaintFire(s, {at.x + 10, at.y}, 9, 30, 820 + n++);
    }
    Vignette(s, 0.35, 805);
    return b;
}

// A carrier at speed, aircraft climbing away from it, on a bright day.
ui::TBitmap Sara() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {40, 90, 160}}, {0.7, {110, 160, 210}}, {1, {200, 216, 226}}};
    sky.horizon = 360, sky.sun = {150, 80}, sky.sunColor = {255, 250, 230}, sky.glow = 0.3;
    sky.cover = 0.45, sky.cloudDark = {150, 164, 184}, sky.cloudLit = {250, 250, 250}, sky.cloudScaleY = 40, sky.seed = 901;
    PaintSky(s, {0, 0, kW, 360}, sky);
    Sea sea;
    sea.horizon = 360, sea.farColor = {90, 130, 160}, sea.nearColor = {16, 50, 90}, sea.crest = {150, 190, 220};
    sea.sunX = 150, sea.glint = {255, 250, 230}, sea.glintStrength = 0.4, sea.foam = 0.4, sea.seed = 902;
    PaintSea(s, {0, 360, kW, kH}, sea);
    const Rgb haze{170, 196, 216}, rim{255, 255, 250};
    Ship(s, ShipType::Destroyer, ShipStyle::American, 660, 372, 140, false, Warship({110, 120, 134}, haze, rim, 0.45), 903);
    Ship(s, ShipType::Carrier, ShipStyle::American, 400, 480, 640, false, Warship({96, 106, 120}, haze, rim, 0.05, 1.2), 904);
    // The places climb from (250, 340) to (100, 250), toward the left, which is where the carrier
    // heads.
    Planes(s, PlaneView::Side, {{250, 340}, {170, 300}, {100, 250}}, 30, -0.18, {40, 50, 66});
    // A second group, with a smaller span and a paler colour, reads as farther away.
    Planes(s, PlaneView::Side, {{620, 150}, {660, 170}, {700, 145}}, 22, 3.0, {70, 84, 104});
    Vignette(s, 0.25, 905);
    return b;
}

// The carrier at rest at dusk, ready for the morning (the tutorial's last page).
ui::TBitmap GotovSara() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {14, 16, 40}}, {0.55, {60, 46, 90}}, {0.85, {200, 100, 90}}, {1, {250, 190, 120}}};
    // The sun's centre is 4 rows above the horizon, so its disc meets the water line, and the sea
    // below takes the strongest glint, 1, in the same column.
    sky.horizon = 400, sky.sun = {600, 396}, sky.sunColor = {255, 180, 110}, sky.glow = 0.7, sky.sunDisc = 20;
    sky.cover = 0.4, sky.cloudTop = 150, sky.cloudBottom = 380, sky.cloudDark = {50, 36, 70}, sky.cloudLit = {250, 150, 100};
    sky.cloudScaleY = 16, sky.seed = 1001;
    PaintSky(s, {0, 0, kW, 400}, sky);
    Sea sea;
    sea.horizon = 400, sea.farColor = {180, 110, 100}, sea.nearColor = {18, 16, 40}, sea.crest = {110, 80, 120};
    sea.sunX = 600, sea.glint = {255, 180, 110}, sea.glintStrength = 1, sea.waveScale = 0.7, sea.seed = 1002;
    PaintSea(s, {0, 400, kW, kH}, sea);
    const Rgb haze{190, 120, 110}, rim{255, 180, 120};
    // A wake of 0 and a calm sea, waveScale 0.7, show the carrier at rest. It has no smoke either.
    Ship(s, ShipType::Carrier, ShipStyle::American, 360, 500, 660, true, Warship({50, 44, 60}, haze, rim, 0.04, 0), 1003);
    Vignette(s, 0.3, 1004);
    return b;
}

// The campaign's side screen: a carrier force at first light under a dark sky; the grid
// and the labels lie on the left, the theatre picture on the right.
ui::TBitmap GotovNos() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {6, 8, 20}}, {0.6, {20, 30, 60}}, {0.88, {90, 100, 130}}, {1, {210, 180, 150}}};
    // The horizon lies at 470, lower than in the other full-screen scenes, which leaves the grid
    // and the labels a tall, dark sky.
    sky.horizon = 470, sky.sun = {700, 470}, sky.sunColor = {255, 200, 140}, sky.glow = 0.5;
    sky.cover = 0.35, sky.cloudTop = 300, sky.cloudBottom = 460, sky.cloudDark = {24, 30, 52}, sky.cloudLit = {220, 170, 140};
    sky.cloudScaleY = 20, sky.stars = 0.7, sky.seed = 1101;
    PaintSky(s, {0, 0, kW, 470}, sky);
    Sea sea;
    sea.horizon = 470, sea.farColor = {130, 120, 120}, sea.nearColor = {10, 16, 30}, sea.crest = {90, 100, 130};
    sea.sunX = 700, sea.glint = {255, 200, 140}, sea.glintStrength = 0.7, sea.seed = 1102;
    PaintSea(s, {0, 470, kW, kH}, sea);
    const Rgb haze{150, 130, 130}, rim{255, 200, 150};
    Ship(s, ShipType::Destroyer, ShipStyle::American, 120, 476, 110, true, Warship({50, 54, 70}, haze, rim, 0.4, 0.5), 1103);
    Ship(s, ShipType::Cruiser, ShipStyle::American, 720, 478, 150, false, Warship({50, 54, 70}, haze, rim, 0.4, 0.5), 1104);
    // Painted last of the three ships: its waterline at 560 and its length of 660 bring it in
    // front of the two escorts, which stand 6 and 8 rows under the horizon.
    Ship(s, ShipType::Carrier, ShipStyle::British, 420, 560, 660, false, Warship({52, 56, 70}, haze, rim, 0.03), 1105);
    Vignette(s, 0.3, 1106);
    return b;
}

// ---- End of mission --------------------------------------------------------------------
// The result, rank and score texts lie over the upper middle and the medal at (362, 190);
// the loss tables with their red lines fill the lower half, with yellow captions at the
// bottom. The scene keeps to the upper half; the lower half is dark, quiet sea.
// Under navy and red texts a pale sky: a bright haze round the sun behind them.
void BrightHaze(ui::Surface& s, const Rgb& c) {
    // Works on rows 0 to 299 and the full 800 columns of the picture. Callers run it after their
    // ships, so masts and smoke that reach into the haze are paled too and do not disturb the
    // text.
    for (int y = 0; y < 300; ++y) {
        std::uint32_t* row = s.Row(y);
        for (int x = 0; x < kW; ++x) {
            // The distance in units of an ellipse 260 wide and 110 high round (400, 113). The two
            // pale victory scenes put their sun at (400, 110), almost at its centre, so the haze
            // passes for the sun's light.
            const double d = std::hypot((x - 400) / 260.0, (y - 113) / 110.0);
            // The edges are given in falling order, so the weight is full up to 0.55 and gone from
            // 1.35, with about one half at 0.95. The noise moves the distance by up to 0.15 either
            // way, which breaks up the outline of the ellipse.
            const double w = SmoothStep(1.35, 0.55, d + (Fbm(x / 40.0, y / 20.0, 3, 2301) - 0.5) * 0.3);
            // Even at the centre a tenth of the sky is kept, so clouds show faintly behind the
            // text.
            if (w > 0) row[x] = ToPixel(Mix(FromPixel(row[x]), c, 0.9 * w));
        }
    }
}

// Darkens the sea under the loss tables, and the strip from row 566 a second time with a deeper
// tone for the yellow captions. It is called last, so it covers whatever the scene painted there;
// ships therefore keep their waterlines above row 318.
void QuietLowerSea(ui::Surface& s, const Rgb& c) {
    Veil(s, {0, 318, kW, kH}, c, 0.55, 12);
    Veil(s, {0, 566, kW, kH}, c * 0.6, 0.6, 6);
}

// A dark evening sky carries the texts here, so BrightHaze is not used, and the planes at both
// sides leave the middle free.
ui::TBitmap PobUsa() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {8, 12, 36}}, {0.6, {30, 40, 86}}, {0.88, {150, 80, 90}}, {1, {250, 160, 90}}};
    sky.horizon = 300, sky.sun = {640, 300}, sky.sunColor = {255, 170, 90}, sky.glow = 0.7, sky.sunDisc = 16;
    sky.cover = 0.35, sky.cloudTop = 150, sky.cloudBottom = 290, sky.cloudDark = {40, 30, 60}, sky.cloudLit = {250, 150, 90};
    sky.cloudScaleY = 14, sky.seed = 1201;
    PaintSky(s, {0, 0, kW, 300}, sky);
    Sea sea;
    sea.horizon = 300, sea.farColor = {160, 90, 80}, sea.nearColor = {8, 14, 34}, sea.crest = {90, 80, 120};
    sea.sunX = 640, sea.glint = {255, 170, 90}, sea.glintStrength = 0.8, sea.seed = 1202;
    PaintSea(s, {0, 300, kW, kH}, sea);
    const Rgb haze{170, 100, 100}, rim{255, 170, 100};
    // The two ships are pushed to the left and right with waterlines at 308 and 312, just above
    // the veil that starts at 318.
    Ship(s, ShipType::Carrier, ShipStyle::American, 150, 308, 240, true, Warship({40, 36, 56}, haze, rim, 0.3, 0.4), 1203);
    Ship(s, ShipType::Battleship, ShipStyle::American, 640, 312, 300, false, Warship({40, 36, 56}, haze, rim, 0.25, 0.4), 1204);
    Planes(s, PlaneView::Below, {{120, 90}, {150, 70}, {150, 110}, {180, 50}, {180, 130}}, 24, -0.2, {24, 24, 40});
    Planes(s, PlaneView::Below, {{650, 80}, {690, 100}, {690, 60}}, 20, 3.3, {24, 24, 40});
    QuietLowerSea(s, {6, 10, 26});
    return b;
}

// The bright counterpart of the American scene: under a pale sky the ships are light grey, and the
// haze clears the middle for dark text.
ui::TBitmap PobNem() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {130, 160, 196}}, {0.7, {190, 206, 220}}, {1, {226, 230, 232}}};
    sky.horizon = 300, sky.sun = {400, 110}, sky.sunColor = {255, 250, 230}, sky.glow = 0.25;
    sky.cover = 0.35, sky.cloudDark = {180, 190, 204}, sky.cloudLit = {252, 252, 252}, sky.cloudScaleY = 30, sky.seed = 1301;
    PaintSky(s, {0, 0, kW, 300}, sky);
    Ridge far;
    far.x0 = -100, far.x1 = 340, far.base = 302, far.height = 60, far.color = {140, 150, 160}, far.top = {170, 178, 188};
    far.snow = 0.5, far.seed = 1302;
    PaintRidge(s, far);
    Sea sea;
    sea.horizon = 302, sea.farColor = {150, 166, 180}, sea.nearColor = {30, 50, 70}, sea.crest = {190, 200, 210};
    sea.sunX = 400, sea.glint = {255, 250, 230}, sea.glintStrength = 0.35, sea.seed = 1303;
    PaintSea(s, {0, 302, kW, kH}, sea);
    const Rgb haze{196, 204, 214}, rim{255, 255, 250};
    Ship(s, ShipType::Battleship, ShipStyle::German, 610, 316, 330, false, Warship({110, 116, 126}, haze, rim, 0.15, 0.6), 1304);
    Ship(s, ShipType::Destroyer, ShipStyle::German, 150, 310, 150, true, Warship({110, 116, 126}, haze, rim, 0.3, 0.6), 1305);
    // The haze comes before the dark veil. Its rows end at 300 and the veil starts at 318, so
    // neither touches the other.
    BrightHaze(s, {240, 242, 244});
    QuietLowerSea(s, {20, 34, 50});
    return b;
}

// Built like the German scene, with a warmer light and cliffs in place of the low distant coast.
ui::TBitmap PobEng() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {120, 140, 170}}, {0.7, {196, 200, 206}}, {1, {236, 226, 206}}};
    sky.horizon = 300, sky.sun = {400, 110}, sky.sunColor = {255, 240, 210}, sky.glow = 0.3;
    sky.cover = 0.5, sky.cloudDark = {150, 156, 170}, sky.cloudLit = {250, 248, 240}, sky.cloudScaleY = 30, sky.seed = 1401;
    PaintSky(s, {0, 0, kW, 300}, sky);
    // White cliffs on the right.
    Ridge cliffs;
    // The ridge runs on to x 1200, far beyond the picture's edge at 800, so its right end is never
    // seen. Low roughness and a pale face under a green top turn the same painter into cliffs.
    cliffs.x0 = 560, cliffs.x1 = 1200, cliffs.base = 302, cliffs.height = 50, cliffs.roughness = 0.5;
    cliffs.color = {226, 222, 206}, cliffs.top = {120, 140, 90}, cliffs.seed = 1402;
    PaintRidge(s, cliffs);
    Sea sea;
    sea.horizon = 302, sea.farColor = {140, 156, 166}, sea.nearColor = {24, 40, 56}, sea.crest = {190, 200, 210};
    sea.sunX = 400, sea.glint = {255, 240, 210}, sea.glintStrength = 0.4, sea.seed = 1403;
    PaintSea(s, {0, 302, kW, kH}, sea);
    const Rgb haze{190, 196, 204}, rim{255, 250, 240};
    Ship(s, ShipType::Battleship, ShipStyle::British, 180, 316, 320, true, Warship({104, 110, 118}, haze, rim, 0.15, 0.6), 1404);
    Ship(s, ShipType::Cruiser, ShipStyle::British, 470, 308, 160, true, Warship({104, 110, 118}, haze, rim, 0.35, 0.6), 1405);
    BrightHaze(s, {244, 240, 232});
    QuietLowerSea(s, {18, 30, 44});
    return b;
}

// Like the American scene it keeps a dark sky and leaves out BrightHaze. The sun sits far to the
// left, at x 110, with sunX to match, so its disc stays clear of the texts in the middle.
ui::TBitmap PobJap() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {16, 6, 20}}, {0.55, {60, 20, 40}}, {0.88, {190, 70, 50}}, {1, {250, 160, 90}}};
    sky.horizon = 300, sky.sun = {110, 230}, sky.sunColor = {250, 80, 40}, sky.glow = 0.7, sky.sunDisc = 38;
    sky.cover = 0.3, sky.cloudTop = 160, sky.cloudBottom = 290, sky.cloudDark = {70, 20, 30}, sky.cloudLit = {250, 140, 80};
    sky.cloudScaleY = 12, sky.seed = 1501;
    PaintSky(s, {0, 0, kW, 300}, sky);
    Sea sea;
    sea.horizon = 300, sea.farColor = {170, 80, 50}, sea.nearColor = {20, 8, 18}, sea.crest = {150, 70, 60};
    sea.sunX = 110, sea.glint = {255, 140, 60}, sea.glintStrength = 0.9, sea.seed = 1502;
    PaintSea(s, {0, 300, kW, kH}, sea);
    const Rgb haze{190, 90, 60}, rim{255, 150, 80};
    Ship(s, ShipType::Battleship, ShipStyle::Japanese, 620, 314, 330, false, Warship({44, 26, 34}, haze, rim, 0.15, 0.5), 1503);
    Ship(s, ShipType::Carrier, ShipStyle::Japanese, 280, 306, 200, true, Warship({44, 26, 34}, haze, rim, 0.35, 0.4), 1504);
    QuietLowerSea(s, {14, 6, 16});
    return b;
}

// Defeat: a burning battleship going down by the stern under a grey, smoky sky.
ui::TBitmap Poraz() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {110, 110, 112}}, {0.7, {170, 166, 160}}, {1, {196, 186, 170}}};
    sky.horizon = 300, sky.sun = {300, 100}, sky.sunColor = {240, 236, 220}, sky.glow = 0.15;
    sky.cover = 0.7, sky.cloudDark = {130, 128, 128}, sky.cloudLit = {214, 210, 204}, sky.cloudScaleY = 40, sky.seed = 1601;
    PaintSky(s, {0, 0, kW, 300}, sky);
    Sea sea;
    sea.horizon = 300, sea.farColor = {150, 146, 140}, sea.nearColor = {30, 34, 40}, sea.crest = {170, 170, 170};
    sea.sunX = 300, sea.glint = {230, 220, 200}, sea.glintStrength = 0.2, sea.seed = 1602;
    PaintSea(s, {0, 300, kW, kH}, sea);
    const Rgb haze{170, 166, 160}, rim{220, 210, 200};
    Smoke column;
    // The column rises from almost the same point as the first fire, (585, 268), and is painted
    // before the ship, so the hull hides its foot while the fires, painted after the ship, burn in
    // front.
    column.from = {585, 270}, column.drift = 4, column.rise = 7, column.size = 10, column.growth = 2.2, column.puffs = 26;
    column.color = {40, 38, 38}, column.lit = {120, 110, 100}, column.opacity = 0.7, column.seed = 1603;
    PaintSmoke(s, column);
    // The last argument tilts the hull, and the wake is 0 because the ship no longer moves.
    // Funnels and fires are not tied to the tilt, so a change to it means moving the smoke and
    // fire points by hand.
    Ship(s, ShipType::Battleship, ShipStyle::American, 600, 322, 340, true, Warship({76, 76, 80}, haze, rim, 0.1, 0), 1604, 0.12);
    PaintFire(s, {585, 268}, 12, 40, 1605);
    PaintFire(s, {640, 282}, 7, 20, 1606);
    Ship(s, ShipType::Destroyer, ShipStyle::American, 170, 306, 140, false, Warship({90, 92, 96}, haze, rim, 0.35, 0), 1607, -0.3);
    PaintFire(s, {170, 296}, 6, 16, 1608);
    // Coming after the smoke, the haze also pales whatever part of the column reaches the text
    // area.
    BrightHaze(s, {244, 242, 238});
    QuietLowerSea(s, {22, 24, 30});
    return b;
}

// The losses table of the fleet overview: a carrier burning after an air attack.
ui::TBitmap Lex() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {20, 24, 36}}, {0.6, {70, 74, 86}}, {1, {170, 150, 130}}};
    sky.horizon = 300, sky.sun = {200, 290}, sky.sunColor = {240, 170, 110}, sky.glow = 0.4;
    sky.cover = 0.55, sky.cloudDark = {44, 46, 56}, sky.cloudLit = {190, 150, 120}, sky.seed = 1701;
    PaintSky(s, {0, 0, kW, 300}, sky);
    Sea sea;
    sea.horizon = 300, sea.farColor = {130, 116, 110}, sea.nearColor = {12, 16, 26}, sea.crest = {110, 110, 120};
    sea.sunX = 200, sea.glint = {240, 170, 110}, sea.glintStrength = 0.5, sea.seed = 1702;
    PaintSea(s, {0, 300, kW, kH}, sea);
    const Rgb haze{150, 130, 120}, rim{240, 180, 130};
    for (int i = 0; i < 2; ++i) {
        Smoke column;
        // Two columns from one loop: the first starts at (430, 256) and the second at (520, 250),
        // the places where the two fires are painted after the ship. The seeds 1703 and 1704 keep
        // them from looking alike.
        column.from = {i ? 520.0 : 430.0, i ? 250.0 : 256.0}, column.drift = -6, column.rise = 6, column.size = 8;
        column.growth = 1.8, column.puffs = 24, column.color = {30, 30, 32}, column.lit = {140, 110, 90};
        column.opacity = 0.7, column.seed = 1703 + i;
        PaintSmoke(s, column);
    }
    Ship(s, ShipType::Carrier, ShipStyle::American, 460, 306, 460, true, Warship({60, 62, 72}, haze, rim, 0.1, 0.2), 1705);
    PaintFire(s, {430, 256}, 9, 30, 1706);
    PaintFire(s, {520, 252}, 7, 24, 1707);
    QuietLowerSea(s, {8, 12, 22});
    return b;
}

// ---- Purchase screen -------------------------------------------------------------------
// Drawn at (1, 368) under the class grid: black and red labels over its upper third, the
// unit card on the left. A pale sky there, the battleship low on the right.
ui::TBitmap KratkiTirp() {
    // This picture has its own size. Drawn at row 368, its 232 rows end at 600, the bottom of the
    // form, so the height and the place on the screen depend on each other.
    constexpr int w = 800, h = 232;
    ui::TBitmap b = Picture(w, h);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {222, 228, 234}}, {1, {238, 238, 236}}};
    sky.horizon = 168, sky.sun = {300, 40}, sky.sunColor = {255, 255, 245}, sky.glow = 0.1;
    sky.cover = 0.4, sky.cloudDark = {212, 218, 224}, sky.cloudLit = {250, 250, 250}, sky.cloudScaleY = 20, sky.seed = 1801;
    PaintSky(s, {0, 0, w, 168}, sky);
    Ridge far;
    far.x0 = 420, far.x1 = 1000, far.base = 169, far.height = 26, far.color = {160, 170, 180}, far.top = {180, 188, 196};
    far.snow = 0.6, far.seed = 1802;
    PaintRidge(s, far);
    Sea sea;
    sea.horizon = 169, sea.farColor = {150, 164, 176}, sea.nearColor = {60, 80, 100}, sea.crest = {200, 210, 220};
    sea.sunX = 300, sea.glint = {255, 255, 245}, sea.glintStrength = 0.25, sea.seed = 1803;
    PaintSea(s, {0, 169, w, h}, sea);
    const Rgb haze{200, 206, 212}, rim{255, 255, 255};
    // The waterline at 196 and the centre at x 560 keep the ship low and to the right, away from
    // the labels above and the unit card on the left.
    Ship(s, ShipType::Battleship, ShipStyle::German, 560, 196, 420, true, Warship({104, 110, 120}, haze, rim, 0.06, 0.7), 1804);
    return b;
}

// ---- Battle screen panels --------------------------------------------------------------
// Steel plates behind the unit cards: dark enough for the yellow texts, the grey bar slots
// and the red sonar line; the own card in blue steel, the enemy's in dark red steel.
ui::TBitmap PanelPlate(int w, int h, const Rgb& steel, std::uint32_t seed, int split) {
    // Split is the row of an extra seam across the plate, with its own rivets; 0 leaves it out.
    // The larger plate uses 129, the smaller one 0.
    ui::TBitmap b = Picture(w, h);
    ui::Surface& s = b.Pixels();
    FillShader(s, {0, 0, w, h}, [&](int x, int y) {
        // The noise changes quickly across and very slowly down, which gives upright brush marks.
        // Subtracting 0.5 centres it, so the marks lighten as much as they darken.
        const double brush = Fbm(x * 0.6, y * 0.02, 3, seed) - 0.5;
        // Three factors on the steel: brush marks of up to 7 percent, speckle of up to 2.5
        // percent, and a shade that falls from 1 at the top to about 0.82 at the bottom.
        // Multiplying by 0.18 first makes y / h a real division, not one of integers.
        return steel * (1 + brush * 0.14 + (Hash01(x, y / 2, seed + 1) - 0.5) * 0.05) * (1 - 0.18 * y / h);
    });
    Mask seams(w, h), rivets(w, h);
    // A line of width 1 centred on 0.5 covers exactly the first row of pixels; centred on 0 it
    // would be cut in half and look grey.
    seams.Paint(Stroke(Contour{{0, 0.5}, {double(w), 0.5}}, 1));
    seams.Paint(Stroke(Contour{{0.5, 0}, {0.5, double(h)}}, 1));
    if (split > 0) seams.Paint(Stroke(Contour{{0, split + 0.5}, {double(w), split + 0.5}}, 1));
    for (int y : {6, h - 6})
        for (int x : {5, w - 6}) rivets.Paint(Ellipse(x, y, 1.8, 1.8));
    // The rivets lie evenly about the seam: with split 129 the seam is centred on 129.5 and the
    // rivets on 124 and 135, each 5.5 away.
    if (split > 0)
        for (int x : {5, w - 6}) rivets.Paint(Ellipse(x, split - 5, 1.8, 1.8)), rivets.Paint(Ellipse(x, split + 6, 1.8, 1.8));
    Composite(s, seams, steel * 0.45);
    // A light copy one pixel right and down of the dark line makes the seam look cut into the
    // plate. It has to follow the dark line, which would otherwise cover it where the two overlap.
    Composite(s, seams.Shifted(1, 1), steel * 1.5, 0.4);
    PaintRaised(s, rivets, [&](int, int) { return steel * 1.3; }, 0.8, 1);
    return b;
}

// The strip under the battle screen's turn and point labels: a pale sea with a small ship.
ui::TBitmap MaliBrod() {
    constexpr int w = 200, h = 39;
    ui::TBitmap b = Picture(w, h);
    ui::Surface& s = b.Pixels();
    FillShader(s, {0, 0, w, h}, [](int x, int y) {
        // The strip is only 39 rows high, so sky and sea are two short ramps in one shader instead
        // of the scene painters. Rows 0 to 27 are sky, and row 28 is the horizon.
        const Rgb sky = Mix({206, 212, 218}, {226, 228, 228}, y / 28.0);
        if (y < 28) return sky;
        const double wave = Noise(x / 7.0, y * 1.3, 1901);
        // The sea ramp spans the last 11 rows, and the noise varies it by 4 percent either way. It
        // changes faster down than across, which draws the waves out sideways.
        return Mix({176, 190, 200}, {150, 166, 180}, (y - 28) / 11.0) * (0.96 + 0.08 * wave);
    });
    Ship(s, ShipType::Destroyer, ShipStyle::British, 150, 29, 70, false, Warship({130, 138, 146}, {200, 206, 212}, {250, 250, 250}, 0.15, 0.6), 1902);
    return b;
}

// ---- Loading screen --------------------------------------------------------------------
// The emblem and the logo lie over the dark dusk sky on the right (their edges were
// blended toward the menu's sky there); the version label on a light plate at the top left
// and the loading texts and the progress bar on a light steel band at the bottom.
ui::TBitmap Sareni() {
    ui::TBitmap b = Picture(kW, kH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    sky.ramp = {{0, {5, 7, 22}}, {0.3, {14, 18, 48}}, {0.6, {40, 34, 80}}, {0.8, {110, 60, 86}}, {0.93, {200, 100, 70}}, {1, {250, 180, 110}}};
    sky.horizon = 400, sky.sun = {330, 404}, sky.sunColor = {255, 160, 80}, sky.glow = 0.6;
    sky.cover = 0.35, sky.cloudTop = 230, sky.cloudBottom = 390, sky.cloudDark = {30, 22, 44}, sky.cloudLit = {240, 140, 86};
    sky.cloudScaleY = 18, sky.stars = 0.8, sky.seed = 2001;
    PaintSky(s, {0, 0, kW, 400}, sky);
    Sea sea;
    sea.horizon = 400, sea.farColor = {150, 86, 74}, sea.nearColor = {8, 14, 30}, sea.crest = {92, 84, 130};
    sea.sunX = 330, sea.glint = {255, 170, 90}, sea.glintStrength = 1, sea.seed = 2002;
    PaintSea(s, {0, 400, kW, kH}, sea);
    const Rgb haze{160, 90, 90}, rim{255, 170, 100};
    // The hull's look is adjusted after Warship has filled it: the dazzle stops reach {210, 214,
    // 220}, far lighter than the body grey.
    ShipLook look = Warship({80, 80, 96}, haze, rim, 0.03);
    look.dazzle = {{0, {26, 30, 44}}, {0.5, {120, 130, 150}}, {1, {210, 214, 220}}};
    FunnelSmoke(s, ShipType::Cruiser, ShipStyle::British, 330, 470, 520, true, {40, 34, 46}, {170, 100, 80}, -6, 2003);
    Ship(s, ShipType::Cruiser, ShipStyle::British, 330, 470, 520, true, look, 2004);
    // The vignette is done before the plates are laid, so the plates in the corners keep an even,
    // light tone under their text.
    Vignette(s, 0.3, 2005);
    // The plates.
    auto plate = [&](const ui::TRect& r) {
        // The mask covers the whole picture, so the rectangle can be used in picture coordinates
        // as it is.
        Mask m(kW, kH);
        m.Paint(Box(r.Left, r.Top, r.Right, r.Bottom));
        PaintRaised(s, m, [](int x, int y) {
            // Slow change across and fast change down gives level brush marks, the opposite of the
            // unit panel's plates. They shift the colour by at most 8 levels either way.
            const double brush = Fbm(x * 0.012, y * 0.8, 3, 2006) - 0.5;
            return Rgb{206, 210, 218} + Rgb{1, 1, 1} * (brush * 16);
        }, 0.6, 1);
    };
    plate({0, 0, 172, 32});
    // The lower band takes the last 96 rows at full width, so nothing of the scene shows beneath
    // the loading texts and the progress bar.
    plate({0, 504, kW, kH});
    return b;
}

// ---- Message window --------------------------------------------------------------------
// Five centred lines in navy, red or black fill the upper 150 pixels with the flag: a pale
// sky there; the scene keeps to the bottom and the corners.
struct Harbour {
    double y = 200;  // the quay's edge
    // Only the colour of the windows depends on this; MessagePicture adds the smoke and the flames
    // itself.
    bool burning = false;
};

// Collects sheds, windows, cranes and quay in separate masks and then paints them from back to
// front, so each part has one colour and overlapping pieces join without seams.
void PaintHarbour(ui::Surface& s, const Harbour& h, std::uint32_t seed) {
    Mask quay(s.Width(), s.Height()), sheds(s.Width(), s.Height()), windows(s.Width(), s.Height());
    Mask cranes(s.Width(), s.Height());
    quay.Paint(Box(0, h.y - 6, s.Width(), h.y + 2));
    // The row of sheds comes from this generator alone, so a seed gives the same harbour each
    // time. Adding or reordering draws would change every shed after that point.
    Rng rng(seed);
    double x = -10;
    // Starts left of the picture so that the first shed is cut by the edge. Each turn moves on by
    // at least 28 pixels, 24 of shed and 4 of gap, so the loop ends.
    while (x < s.Width()) {
        const double w = rng.Range(24, 60), ht = rng.Range(14, 40);
        sheds.Paint(Box(x, h.y - 6 - ht, x + w, h.y - 5));
        // The roof overhangs the walls by 2 pixels on each side and rises 8 above them.
        sheds.Paint(Oriented({{x - 2, h.y - 6 - ht}, {x + w + 2, h.y - 6 - ht}, {x + w / 2, h.y - 14 - ht}}));
        // The windows' rows start 6 pixels under the top of the wall and stop 12 above the quay's
        // edge. A shed with a height of 14 gets one row and one of 40 gets four, at 40, 32, 24 and
        // 16 pixels above the edge.
        for (double wy = h.y - ht; wy < h.y - 12; wy += 8)
            for (double wx = x + 4; wx < x + w - 6; wx += 9) windows.Paint(Box(wx, wy, wx + 4, wy + 4));
        x += w + rng.Range(4, 30);
    }
    // The cranes stand at fixed columns and take nothing from the generator, so they can be
    // changed without altering the sheds. Each has a mast, a sloping arm, a hanging cable and a
    // foot.
    for (double cx : {60.0, 150.0, 250.0}) {
        cranes.Paint(Stroke({{cx, h.y - 6}, {cx, h.y - 62}}, 2.2));
        cranes.Paint(Stroke({{cx - 10, h.y - 55}, {cx + 42, h.y - 68}}, 1.6));
        cranes.Paint(Stroke({{cx + 36, h.y - 66}, {cx + 36, h.y - 36}}, 0.8));
        cranes.Paint(Box(cx - 6, h.y - 16, cx + 6, h.y - 6));
    }
    Composite(s, sheds, Rgb{96, 86, 80});
    // Taking away the copy moved down one row leaves only pixels with no shed directly above them:
    // a thin light edge along the roofs.
    Composite(s, sheds.Minus(sheds.Shifted(0, 1)), Rgb{200, 190, 170}, 0.6);
    Composite(s, windows, h.burning ? Rgb{255, 150, 60} : Rgb{40, 40, 46});
    Composite(s, cranes, Rgb{60, 56, 56});
    // The quay goes last and covers the feet of the sheds and cranes.
    Composite(s, quay, Rgb{120, 112, 104});
}

// One painter for the four message pictures. The switch sets only what differs, the colours, the
// sun and the horizon; the common steps follow it and must stay after it, because they read these
// values.
ui::TBitmap MessagePicture(int kind) {
    ui::TBitmap b = Picture(kMsgW, kMsgH);
    ui::Surface& s = b.Pixels();
    Sky sky;
    Sea sea;
    // The horizon for kind 0. The other cases move it, setting both fields in one statement so
    // that the sky and the sea cannot part.
    sky.horizon = 196, sea.horizon = 196;
    sky.cover = 0.4, sky.cloudScaleX = 120, sky.cloudScaleY = 26;
    sea.crest = {230, 236, 240}, sea.crestStrength = 0.3, sea.waveScale = 0.5;
    switch (kind) {
    case 0:  // general: a morning sea with a destroyer
        sky.ramp = {{0, {190, 206, 222}}, {1, {236, 236, 230}}};
        sky.cloudDark = {200, 210, 222}, sky.cloudLit = {252, 252, 250}, sky.sun = {60, 60};
        sea.farColor = {150, 170, 186}, sea.nearColor = {60, 90, 120};
        break;
    case 1:  // air: a clear high sky over an airfield coast
        sky.ramp = {{0, {160, 190, 224}}, {1, {232, 238, 240}}};
        sky.cloudDark = {200, 214, 230}, sky.cloudLit = {255, 255, 255}, sky.sun = {300, 40};
        sea.farColor = {140, 170, 190}, sea.nearColor = {50, 90, 130};
        sky.horizon = sea.horizon = 206;
        break;
    case 2:  // a port won
        sky.ramp = {{0, {186, 204, 220}}, {1, {240, 234, 220}}};
        sky.cloudDark = {204, 212, 222}, sky.cloudLit = {252, 250, 246}, sky.sun = {280, 80};
        sea.farColor = {150, 166, 176}, sea.nearColor = {70, 90, 106};
        sky.horizon = sea.horizon = 214;
        break;
    // Takes kind 3 and any other number, while the burning harbour further down asks for exactly
    // 3.
    default:  // a port lost: smoke-stained sky
        sky.ramp = {{0, {218, 214, 208}}, {1, {240, 226, 208}}};
        sky.cloudDark = {180, 170, 166}, sky.cloudLit = {236, 226, 216}, sky.sun = {300, 200};
        sky.sunColor = {255, 160, 90}, sky.glow = 0.2;
        sea.farColor = {170, 150, 136}, sea.nearColor = {70, 66, 70};
        sky.horizon = sea.horizon = 214;
        break;
    }
    // The seeds depend on the kind, so the four pictures do not share the same clouds and waves.
    sky.seed = 2101 + kind, sea.seed = 2111 + kind;
    sea.sunX = sky.sun.x, sea.glint = {255, 250, 230}, sea.glintStrength = 0.2;
    PaintSky(s, {0, 0, kMsgW, sky.horizon}, sky);
    PaintSea(s, {0, sea.horizon, kMsgW, kMsgH}, sea);
    // Position 1 of the ramp is the sky's colour at the horizon, so distant ships fade into the
    // sky that was chosen in the switch.
    const Rgb haze = Ramp(sky.ramp, 1), rim{255, 255, 250};
    if (kind == 0) {
        Ship(s, ShipType::Destroyer, ShipStyle::British, 250, 222, 150, false, Warship({100, 108, 118}, haze, rim, 0.1), 2121);
        Ship(s, ShipType::Freighter, ShipStyle::British, 60, 200, 70, true, Warship({110, 110, 110}, haze, rim, 0.4, 0.4), 2122);
    } else if (kind == 1) {
        Ridge land;
        // The base lies one row below this kind's horizon, 206, so the coast overlaps the water
        // line. It reaches 200 pixels or more past both sides of the picture.
        land.x0 = -200, land.x1 = 560, land.base = 207, land.height = 10, land.roughness = 2;
        land.color = {110, 130, 90}, land.top = {140, 150, 110}, land.seed = 2123;
        PaintRidge(s, land);
        Planes(s, PlaneView::Side, {{40, 170}, {80, 182}, {290, 160}, {320, 175}}, 34, -0.08, {60, 70, 80});
        Planes(s, PlaneView::Below, {{30, 40}, {316, 32}}, 30, 0.3, {90, 100, 116});
    } else {
        Harbour h;
        h.y = 215, h.burning = kind == 3;
        // The seed is 2126 for a port won and 2127 for a port lost, so the two messages show
        // different harbours.
        PaintHarbour(s, h, 2124 + kind);
        Ship(s, ShipType::Freighter, ShipStyle::British, 220, 232, 120, true, Warship({90, 86, 84}, haze, rim, 0.05, 0), 2126);
        if (kind == 3) {
            for (int i = 0; i < 2; ++i) {
                Smoke sm;
                // The two fires stand at x 24 and 318, just outside the calmed band from 30 to
                // 316, and the smoke drifts outward from each, away from the lines of text.
                sm.from = {i ? 318.0 : 24.0, 190}, sm.drift = i ? 2.0 : -2.0, sm.rise = 4, sm.size = 6, sm.growth = 1.2, sm.puffs = 16;
                sm.color = {60, 56, 56}, sm.lit = {150, 130, 120}, sm.opacity = 0.6, sm.seed = 2130 + i;
                PaintSmoke(s, sm);
                PaintFire(s, {i ? 318.0 : 24.0, 192}, 6, 14, 2132 + i);
            }
        }
    }
    // Calm the band behind the lines.
    Veil(s, {30, 0, kMsgW - 30, 150}, Mix(Ramp(sky.ramp, 0.3), {250, 250, 250}, 0.7), 0.7, 24);
    return b;
}

// One entry of the work list: the path in the game folder, the painter and the file format. A
// painter runs on a worker thread beside others, so it may use only its own data and constants
// that nobody changes.
struct Job {
    const char* path;
    std::function<ui::TBitmap()> paint;
    bool jpeg = false;
};

}  // namespace

// Paints the whole list into memory first and only then saves it, so the folder object is used by
// the calling thread alone and the files come out in the same order on every machine.
void MakeScreenPictures(const GameFolder& out) {
    // The list is complete and constant before the first thread starts, so the workers can read it
    // without a lock.
    const std::vector<Job> jobs = {
        {"\\BMP\\MENI\\GOTOVUSA.BMP", GotovUsa},
        {"\\BMP\\MENI\\GOTOVSCHAR.BMP", GotovSchar},
        {"\\BMP\\MENI\\GOTOVENG.BMP", GotovEng},
        {"\\BMP\\MENI\\GOTOVJAPAN.BMP", GotovJapan},
        {"\\BMP\\MENI\\GOTOVHOOD.BMP", GotovHood},
        {"\\BMP\\MENI\\GOTOVnos.BMP", GotovNos},
        {"\\BMP\\MENI\\GOTOVSARA.BMP", GotovSara},
        {"\\BMP\\MENI\\BIZM.BMP", Bizm},
        {"\\BMP\\MENI\\TIRP.BMP", Tirp},
        {"\\BMP\\MENI\\SARA.BMP", Sara},
        {"\\BMP\\MENI\\HQ.BMP", Headquarters},
        {"\\BMP\\MENI\\LEX.BMP", Lex},
        {"\\BMP\\MENI\\PORAZ.BMP", Poraz},
        {"\\BMP\\MENI\\POBusa.BMP", PobUsa},
        {"\\BMP\\MENI\\POBnem.BMP", PobNem},
        {"\\BMP\\MENI\\POBeng.BMP", PobEng},
        {"\\BMP\\MENI\\POBjap.BMP", PobJap},
        {"\\BMP\\MENI\\KRATKITIRP.BMP", KratkiTirp},
        {"\\BMP\\MENI\\MALIbrod.BMP", MaliBrod},
        {"\\BMP\\MENI\\maska.BMP", [] { return PanelPlate(205, 285, {40, 50, 66}, 2201, 129); }},
        {"\\BMP\\MENI\\maska2.BMP", [] { return PanelPlate(204, 156, {64, 38, 42}, 2202, 0); }},
        {"\\BMP\\MENI\\sareni.JPG", Sareni, true},
        {"\\BMP\\MENI\\PORUKA.JPG", [] { return MessagePicture(0); }, true},
        {"\\BMP\\MENI\\AVIO.JPG", [] { return MessagePicture(1); }, true},
        {"\\BMP\\MENI\\LUKAPC.JPG", [] { return MessagePicture(2); }, true},
        {"\\BMP\\MENI\\LUKA.JPG", [] { return MessagePicture(3); }, true},
    };
    // The pictures are independent: paint them side by side, then write them in order.
    std::vector<ui::TBitmap> pictures(jobs.size());
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the number is unknown, and the outer max turns that
    // into one worker. With 16 it stays at 8.
    const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    // Each worker needs its own copy of w, because the loop goes on changing the variable while
    // the threads already run. The list, the results and n are shared by reference and outlive the
    // threads, which are joined below.
    for (unsigned w = 0; w < n; ++w)
        workers.emplace_back([&, w] {
            // Worker w takes every n-th job: with 8 workers, worker 0 paints entries 0, 8, 16 and
            // 24 of the 26. No slot is written by two threads and the vector already has its full
            // size, so no lock is needed.
            for (std::size_t i = w; i < jobs.size(); i += n) pictures[i] = jobs[i].paint();
        });
    // The pictures may be read only after this, when every worker has finished. A thread object
    // destroyed without a join would end the program.
    for (std::thread& t : workers) t.join();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // The format comes from the flag, not from the path's ending, so the two have to agree in
        // the list. JPEG files are saved at quality 90 instead of the default 88.
        if (jobs[i].jpeg) out.SaveJpeg(jobs[i].path, pictures[i].Pixels(), 90);
        else out.SaveBitmap(jobs[i].path, pictures[i]);
    }
}

}  // namespace gen
