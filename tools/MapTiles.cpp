// The map's cell pictures: sea shades by radar and sonar cover, map symbols (ports, the
// sector grid, last-seen contacts), land fills and coast pieces, the air-search pattern over
// land and the hit and sinking explosions.
#include "tools/MapTiles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/MapCompiler.h"
#include "tools/Products.h"

namespace gen {
namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

namespace tiles {

void Frame::Fill(const Shape& s, const Shader& color, double opacity) {
    Mask m(kCell, kCell);
    m.Paint(s);
    Composite(pic, m, color, opacity);
    cover.Join(m);
}

void Frame::Fill(const Shape& s, const Rgb& color, double opacity) {
    Fill(s, [&](int, int) { return color; }, opacity);
}

void Frame::Key() {
    cover.Ref(0, kCell - 1) = 0;
    ApplyKey(pic, cover, kKey);
}

void Put(ui::Surface& sheet, const ui::Surface& frame, int x, int y) {
    for (int r = 0; r < frame.Height(); ++r)
        std::copy_n(frame.Row(r), frame.Width(), sheet.Row(y + r) + x);
}

}  // namespace tiles

namespace {
using namespace tiles;
const Rgb kLineDark{14, 22, 36};  // the line between opaque frames

// A sheet of cols x rows cells with one-pixel lines between them.
ui::TBitmap Sheet(int cols, int rows, std::uint32_t line) {
    ui::TBitmap b(cols * (kCell + 1) - 1, rows * (kCell + 1) - 1);
    ui::Surface& s = b.Pixels();
    std::fill_n(s.Data(), static_cast<std::size_t>(s.Width()) * s.Height(), line);
    return b;
}

void PutCell(ui::TBitmap& sheet, int c, int r, const ui::Surface& frame) {
    Put(sheet.Pixels(), frame, c * (kCell + 1), r * (kCell + 1));
}

// ---- Sea shades ------------------------------------------------------------------------
struct SeaShade {
    Rgb base;
    int block;        // texture sampled in blocks of this many pixels (shrunk views)
    double strength;  // of the wave texture
};

// Open water with short wave crests; `block` coarsens the texture so that it survives the
// strategic view's nearest-neighbour shrinking.
ui::Surface SeaFrame(const SeaShade& s) {
    ui::Surface pic(kCell, kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const double bx = (x / s.block) * s.block + 0.5 * s.block, by = (y / s.block) * s.block + 0.5 * s.block;
            const double swell = TileFbm(bx, by, 2, 3, 41);
            // Rows of wavelets bent by a slow warp, their crests broken into short strokes.
            const double warp = 0.7 * TileFbm(bx, by, 4, 2, 43);
            const double wave = std::sin(2 * kPi * (4 * by / kCell + warp));
            const double broken = SmoothStep(0.4, 0.7, PeriodicNoise(bx * 6 / kCell, by * 4 / kCell, 6, 4, 47));
            const double crest = SmoothStep(0.55, 0.95, wave) * broken, trough = SmoothStep(-0.3, -0.9, wave);
            const double k = 1 + s.strength * (0.6 * (swell - 0.5) + 0.8 * crest - 0.3 * trough);
            pic.Row(y)[x] = ToPixel(s.base * k);
        }
    // A masked copy of the sheet would leave out every pixel of the bottom-left colour: keep
    // that colour to the one pixel.
    const std::uint32_t corner = pic.Row(kCell - 1)[0];
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            if ((x != 0 || y != kCell - 1) && pic.Row(y)[x] == corner) pic.Row(y)[x] ^= 0x000001;
    return pic;
}

// Uncovered, surface radar (and air search), sonar: tactical and strategic frames.
const Rgb kSeaOpen{22, 54, 112}, kSeaRadar{48, 116, 190}, kSeaSonar{28, 142, 136};

ui::TBitmap SeaSheet() {
    const SeaShade shades[7] = {
        {kSeaOpen, 1, 0.22},  {kSeaRadar, 1, 0.18}, {kSeaSonar, 1, 0.18},  // tactical
        {kSeaSonar, 2, 0.10}, {kSeaRadar, 2, 0.10},                       // strategic 2.0
        {kSeaOpen, 2, 0.12},  {kSeaRadar, 3, 0.10},                       // 5 open, 6 at 1.4
    };
    ui::TBitmap sheet = Sheet(7, 1, ToPixel(kLineDark));
    for (int i = 0; i < 7; ++i) PutCell(sheet, i, 0, SeaFrame(shades[i]));
    return sheet;
}

// ---- Land ------------------------------------------------------------------------------
// Open country: the colour every land cell has along its edges, so fills and coast pieces join.
Rgb LandBase(double x, double y) {
    static const std::vector<Stop> ramp = {{0.0, {80, 112, 52}}, {0.5, {100, 130, 62}}, {1.0, {124, 142, 74}}};
    const double meadow = TileFbm(x, y, 6, 3, 61);
    const double grain = TileFbm(x, y, 21, 1, 67);
    return Ramp(ramp, SmoothStep(0.3, 0.7, meadow)) * (0.94 + 0.12 * grain);
}

const Rgb kSand{214, 198, 142}, kFoam{196, 222, 232};
constexpr double kShoreInset = 4;  // sea between a straight shore and the cell border
constexpr double kShoreWobble = 2;
constexpr double kInland = 21 - kShoreInset;

// Distance inland from the shore, at most kInland: each quadrant by the sea sides and sea
// corner next to it, so that shores cross every cell border at kShoreInset from it.
double Inland(double x, double y, Byte seaSides, Byte seaCorners) {
    const bool east = x >= 21, south = y >= 21;
    const Byte sideV = south ? SideS : SideN, sideH = east ? SideE : SideW;
    const Byte corner = east ? (south ? CornerSE : CornerNE) : (south ? CornerSW : CornerNW);
    const bool seaV = seaSides & sideV, seaH = seaSides & sideH;
    const double fromV = south ? kCell - y : y, fromH = east ? kCell - x : x;
    double d = kInland;
    if (seaV && seaH)
        d = kInland - std::hypot(x - 21, y - 21);
    else if (seaV)
        d = fromV - kShoreInset;
    else if (seaH)
        d = fromH - kShoreInset;
    else if (seaCorners & corner)
        d = std::hypot(fromV, fromH) - kShoreInset;
    return std::min(d, kInland);
}

// A land cell: the coast piece of the given sea sides and corners (none: full land).
ui::Surface LandFrame(Byte seaSides, Byte seaCorners, const std::function<Rgb(int, int)>& inland) {
    Frame f(kSeaBehind);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double d = Inland(px, py, seaSides, seaCorners) + (TileFbm(px, py, 4, 3, 71) - 0.5) * 2 * kShoreWobble;
            std::uint32_t& p = f.pic.Row(y)[x];
            if (d > -0.5) {
                Rgb c = inland(x, y);
                const double beach = SmoothStep(4.5, 1.8, d);
                c = Mix(c, kSand * (0.94 + 0.1 * TileFbm(px, py, 21, 1, 73)), beach);
                c = Mix(c, c * 0.78, SmoothStep(6.5, 4.5, d) * SmoothStep(1.8, 3.5, d));  // shore scrub
                const double a = Clamp01(d + 0.5);
                p = ToPixel(Mix(kSeaBehind, c, a));
                f.cover.Ref(x, y) = static_cast<float>(a);
            } else if (d > -1.6 && TileFbm(px, py, 14, 2, 79) > 0.5) {
                p = ToPixel(Mix(kFoam, kSeaBehind, SmoothStep(-0.8, -1.6, d) * 0.5));
                f.cover.Ref(x, y) = 1;
            }
        }
    f.Key();
    return f.pic;
}

// Weight of a fill's own features: nothing along the cell's edges (where every land cell has
// the open-country colours), full inside.
double Inner(int x, int y, double from, double to) {
    const int e = std::min({x, y, kCell - 1 - x, kCell - 1 - y});
    const double ragged = (TileFbm(x + 0.5, y + 0.5, 6, 2, 89) - 0.5) * (to - from) * 1.2;
    return SmoothStep(from, to, e + ragged) * SmoothStep(-0.5, 1.5, e);
}

Rgb Woods(int x, int y) {
    Rgb c = LandBase(x, y);
    const double w = Inner(x, y, 0, 1);  // the wood runs on into the next wood
    if (w <= 0) return c;
    c = Mix(c, Rgb{52, 82, 38}, 0.6 * w);  // undergrowth
    // Crowns on a jittered grid, lit from the upper left, each casting a shadow.
    double shade = 0, crown = 0, lit = 0;
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i) {
            const double cx = 3 + i * 6 + (Hash01(i, j, 81) - 0.5) * 3.4;
            const double cy = 3 + j * 6 + (Hash01(i, j, 83) - 0.5) * 3.4;
            const double r = 3.0 + 1.3 * Hash01(i, j, 85);
            const double sd = std::hypot(x + 0.5 - cx - 1.4, y + 0.5 - cy - 1.6);
            if (sd < r) shade = std::max(shade, 1 - sd / r);
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d < r) {
                crown = 1;
                lit = std::clamp(((cx - x - 0.5) + (cy - y - 0.5)) / (1.4 * r), -1.0, 1.0);
            }
        }
    if (crown > 0) {
        const Rgb leaf = Mix(Rgb{30, 66, 30}, Rgb{74, 118, 48}, 0.5 + 0.5 * lit) * (0.9 + 0.2 * TileFbm(x, y, 21, 1, 87));
        return Mix(c, leaf, w);
    }
    return Mix(c, c * 0.62, std::min(1.0, shade * 2.2) * w);
}

// Hills and mountains are drawn as a few rounded humps and peaks inside the cell, lit from
// the upper left, so that a range of them reads as a landscape of the same hills.
struct Hump {
    double x, y, r, h;
};
const Hump kHills[] = {{12, 13, 8, 1.0}, {29, 15, 7.5, 0.8}, {18, 29, 8.5, 0.9}, {33, 31, 6, 0.6}};
const Hump kPeaks[] = {{16, 17, 13, 1.0}, {29, 26, 11, 0.82}, {11, 32, 8, 0.5}};

double HillHeight(double x, double y) {
    double h = 0;
    for (const Hump& u : kHills) h += u.h * std::exp(-2 * std::pow(std::hypot(x - u.x, y - u.y) / u.r, 2));
    return h + 0.06 * TileFbm(x, y, 6, 2, 91);
}
double MountainHeight(double x, double y) {
    double h = 0;
    const double rough = (TileFbm(x, y, 7, 2, 95) - 0.5) * 5;
    for (const Hump& u : kPeaks) {
        const double d = std::hypot(x - u.x, (y - u.y) * 1.15) + rough;
        h = std::max(h, u.h * std::pow(std::max(0.0, 1 - d / u.r), 1.1));
    }
    return h;
}

// Light on a height field from the upper left: about -1..1.
double Light(double (*h)(double, double), double x, double y, double k) {
    const double gx = h(x + 1, y) - h(x - 1, y), gy = h(x, y + 1) - h(x, y - 1);
    return std::clamp((gx + gy) * k, -1.0, 1.0);  // slopes rising to the lower right face the light
}

Rgb Hills(int x, int y) {
    const double px = x + 0.5, py = y + 0.5, h = HillHeight(px, py);
    const double w = Inner(x, y, 0, 3) * SmoothStep(0.05, 0.35, h);
    const double l = Light(HillHeight, px, py, 4);
    Rgb c = Ramp({{0.2, {100, 126, 58}}, {0.6, {122, 132, 64}}, {1.0, {146, 140, 80}}}, h);
    c = c * (0.95 + 0.1 * TileFbm(px, py, 21, 1, 93));
    c = l > 0 ? Mix(c, Rgb{226, 216, 156}, 0.45 * l) : Mix(c, Rgb{40, 46, 24}, -0.65 * l);
    return Mix(LandBase(x, y), c, w);
}

Rgb Mountains(int x, int y) {
    const double px = x + 0.5, py = y + 0.5, h = MountainHeight(px, py);
    const double w = Inner(x, y, 0, 3) * SmoothStep(0.0, 0.12, h);
    const double l = Light(MountainHeight, px, py, 3.5);
    Rgb c = Ramp({{0.1, {118, 116, 80}}, {0.35, {126, 112, 96}}, {0.6, {150, 142, 134}}}, h);
    c = c * (0.92 + 0.16 * TileFbm(px, py, 21, 1, 97));
    c = Mix(c, Rgb{238, 240, 246}, SmoothStep(0.56, 0.64, h + 0.08 * l));  // snow on the peaks
    c = l > 0 ? Mix(c, Rgb{255, 250, 236}, 0.4 * l) : Mix(c, Rgb{34, 32, 40}, -0.7 * l);
    return Mix(LandBase(x, y), c, w);
}

// Blocks of houses between streets, gardens at the edge of the town.
Rgb Town(int x, int y) {
    Rgb c = LandBase(x, y);
    const double w = Inner(x, y, 1.5, 4.5);
    if (w <= 0) return c;
    const Rgb street{150, 146, 136};
    // Blocks 9 pixels apart from x, y = 3; each holds up to four houses.
    const int bx = (x - 3) / 9, by = (y - 3) / 9, ix = (x - 3) % 9, iy = (y - 3) % 9;
    if (x < 3 || y < 3 || bx > 3 || by > 3) return c;
    if (ix >= 7 || iy >= 7) return Mix(c, street, w);
    const int hx = ix / 4, hy = iy / 4;  // house of the block (a 2 x 2 plan, 3-pixel houses)
    const int lx = ix % 4, ly = iy % 4;
    if (lx == 3 || ly == 3) return Mix(c, street * 0.96, w);
    if (Hash01(bx * 2 + hx, by * 2 + hy, 101) < 0.16) return Mix(c, Rgb{82, 118, 58}, w);  // a garden
    static const Rgb roofs[] = {{176, 84, 60}, {150, 70, 52}, {120, 112, 110}, {190, 110, 76}};
    Rgb roof = roofs[static_cast<int>(Hash01(bx * 2 + hx, by * 2 + hy, 103) * 4)];
    if (lx == 0 && ly < 2) roof = Mix(roof, Rgb{255, 240, 220}, 0.25);  // lit side
    if (lx == 2 || ly == 2) roof = roof * 0.7;                          // shaded side
    return Mix(c, roof, w);
}

ui::TBitmap LandSheet() {
    ui::TBitmap sheet = Sheet(5, 10, kKey);
    const std::function<Rgb(int, int)> fills[5] = {
        [](int x, int y) { return LandBase(x, y); }, Woods, Hills, Mountains, Town};
    for (int k = 0; k < 5; ++k) PutCell(sheet, k, 0, LandFrame(0, 0, fills[k]));
    for (const TLandPiece& p : LandPieces) {
        const int f = p.Value - 8;
        PutCell(sheet, f % 5, f / 5, LandFrame(p.SeaSides, p.SeaCorners, fills[0]));
    }
    return sheet;
}

// Air-search cover over land: a light hatch, coarser for the strategic views so that the
// nearest-neighbour shrinking keeps it.
ui::TBitmap LandPatternSheet() {
    ui::TBitmap sheet = Sheet(3, 1, kKey);
    struct Hatch {
        int period, width;
    };
    const Hatch hatches[3] = {{6, 1}, {7, 2}, {8, 2}};
    for (int i = 0; i < 3; ++i) {
        Frame f(Rgb{170, 226, 255});
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
                if ((x + y) % hatches[i].period < hatches[i].width) f.cover.Ref(x, y) = 1;
        f.Key();
        PutCell(sheet, i, 0, f.pic);
    }
    return sheet;
}

// ---- Map symbols -----------------------------------------------------------------------
const Rgb kPlayer{0, 0, 128}, kComputer{196, 20, 20};
const Rgb kMajor{255, 226, 40}, kMinor{200, 202, 208};

// A shape drawn at the top-left corner, repeated at all four corners of the cell.
Shape AtCorners(const Shape& topLeft) {
    Shape all;
    for (int c = 0; c < 4; ++c) {
        const Shape s = Transformed(topLeft, Affine::Rotate(c * kPi / 2, {21, 21}));
        all.insert(all.end(), s.begin(), s.end());
    }
    return all;
}

Shape Anchor(double cx, double cy, double k) {
    Shape s;
    s.push_back(Box(cx - 1.1 * k, cy - 6.5 * k, cx + 1.1 * k, cy + 7 * k));  // shank
    s.push_back(Box(cx - 5 * k, cy - 4.3 * k, cx + 5 * k, cy - 2.6 * k));      // stock
    for (const Contour& c : Stroke(Ellipse(cx, cy - 8.3 * k, 2.1 * k, 2.1 * k), 1.5 * k, true)) s.push_back(c);
    for (const Contour& c : Stroke(Arc(cx, cy + 0.5 * k, 7 * k, 0.12 * kPi, 0.88 * kPi), 2.0 * k)) s.push_back(c);
    for (int side : {-1, 1}) {  // flukes
        const double fx = cx + side * 6.9 * k, fy = cy + 1.6 * k;
        s.push_back(Oriented({{fx - 2.2 * k, fy + 0.4 * k}, {fx + 2.2 * k, fy + 0.4 * k}, {fx, fy - 3 * k}}));
    }
    return s;
}

// A port: the owner's colour (navy or red) in a frame round the cell (a full frame for a major
// port, corner brackets for a minor one) and an anchor badge, trimmed in yellow or silver.
ui::Surface PortFrame(const Rgb& owner, bool major) {
    Frame f(kSeaBehind);
    const Rgb trim = major ? kMajor : kMinor;
    Shape band;
    if (major) {
        band = {Box(1, 1, 41, 41), Reversed(Box(5, 5, 37, 37))};
    } else {
        band = AtCorners({Box(1, 1, 14, 5), Box(1, 1, 5, 14)});
    }
    Shape trimBand;
    if (major) trimBand = {Box(4, 4, 38, 38), Reversed(Box(5.5, 5.5, 36.5, 36.5))};
    f.Fill(band, owner);
    if (major) f.Fill(trimBand, trim);
    // Rivets of the trim colour on the frame's corners.
    Shape rivets;
    for (double cx : {3.0, 39.0})
        for (double cy : {3.0, 39.0}) rivets.push_back(Ellipse(cx, cy, 1.2, 1.2));
    f.Fill(rivets, trim);
    // The badge: a disc of the owner's colour with a trim ring and the anchor.
    f.Fill(Shape{Ellipse(21, 21, 12.5, 12.5)}, trim);
    f.Fill(Shape{Ellipse(21, 21, major ? 10.5 : 11, major ? 10.5 : 11)},
           [&](int x, int y) { return Mix(owner, owner * 0.6, Clamp01((x + y - 30) / 24.0)); });
    if (major) f.Fill(Shape{Star(21, 11.2, 2.6, 1.1, 5, -kPi / 2)}, trim);
    f.Fill(Anchor(21, major ? 22.5 : 21.5, major ? 0.95 : 1.05), trim);
    f.Key();
    return f.pic;
}

// The sector grid: a line along the east edge of a grid column, the south edge of a grid row.
ui::Surface GridFrame(bool column, bool row) {
    Frame f(Rgb{120, 170, 214});
    for (int i = 0; i < kCell; ++i) {
        const bool dash = (i / 3) % 3 != 2;
        for (int t = 40; t < 42; ++t) {
            if (column && dash) f.cover.Ref(t, i) = 1;
            if (row && dash) f.cover.Ref(i, t) = 1;
        }
    }
    for (int y = 0; y < kCell; ++y)  // the outer pixel darker: a groove in the water
        for (int x = 0; x < kCell; ++x)
            if (x == 41 || y == 41) f.pic.Row(y)[x] = ToPixel(Rgb{88, 130, 178});
    f.Key();
    return f.pic;
}

// Hull outlines seen from above (bow to the right), centred on (21, 14).
Shape Silhouette(int category) {
    const double cy = 14;
    switch (category) {
    case 0:  // transport: a full hull, bridge amidships, hatches
        return {Oriented({{6, cy - 4}, {30, cy - 4}, {36, cy - 2}, {38, cy}, {36, cy + 2}, {30, cy + 4}, {6, cy + 4}, {4, cy}})};
    case 1:  // submarine: a long thin cigar with its tower
        return {Ellipse(21, cy, 16, 2.4), Ellipse(19, cy, 3.2, 1.8)};
    case 2:  // escort or destroyer: slim and pointed
        return {Oriented({{7, cy - 2.6}, {28, cy - 2.6}, {37, cy}, {28, cy + 2.6}, {7, cy + 2.6}, {5, cy}})};
    case 3:  // cruiser or battleship: broad, long, turrets fore and aft
        return {Oriented({{3, cy - 5}, {30, cy - 5}, {39, cy}, {30, cy + 5}, {3, cy + 5}, {1.5, cy}})};
    default:  // carrier: the flight deck
        return {Oriented({{3, cy - 6}, {35, cy - 6}, {39, cy - 3}, {39, cy + 5}, {36, cy + 6}, {3, cy + 6}}),
                Box(20, cy - 9, 28, cy - 6)};
    }
}

// A last-seen contact: target brackets round the cell and the red ghost of the category's
// hull; the game draws the class icon below it at (15, 26).
ui::Surface MarkerFrame(int category) {
    Frame f(kSeaBehind);
    f.Fill(AtCorners({Box(1, 1, 9, 3), Box(1, 1, 3, 9)}), Rgb{236, 60, 44});
    const Shape hull = Silhouette(category);
    Mask body(kCell, kCell);
    body.Paint(hull);
    const Mask ring = body.Dilated(1.3);
    Composite(f.pic, ring, Rgb{250, 90, 70});
    Composite(f.pic, body, [](int x, int y) { return ((x + y) / 2) % 2 ? Rgb{110, 24, 26} : Rgb{140, 34, 32}; });
    f.cover.Join(ring);
    // Detail on the ghost: turrets, tower, deck line.
    Shape detail;
    if (category == 3) detail = {Ellipse(10, 14, 2, 2), Ellipse(29, 14, 2, 2), Box(16, 11.5, 23, 16.5)};
    if (category == 0) detail = {Box(17, 11, 22, 17), Box(9, 12, 13, 16), Box(26, 12, 30, 16)};
    if (category == 4) detail = {Box(6, 13.3, 36, 14.7)};
    if (category == 2) detail = {Box(16, 12.5, 21, 15.5)};
    if (!detail.empty()) f.Fill(detail, Rgb{250, 110, 90});
    f.Key();
    return f.pic;
}

ui::TBitmap SymbolSheet() {
    ui::TBitmap sheet = Sheet(12, 1, kKey);
    PutCell(sheet, 0, 0, PortFrame(kPlayer, true));
    PutCell(sheet, 1, 0, PortFrame(kComputer, true));
    PutCell(sheet, 2, 0, PortFrame(kPlayer, false));
    PutCell(sheet, 3, 0, PortFrame(kComputer, false));
    PutCell(sheet, 4, 0, GridFrame(true, false));
    PutCell(sheet, 5, 0, GridFrame(false, true));
    PutCell(sheet, 6, 0, GridFrame(true, true));
    for (int i = 0; i < 5; ++i) PutCell(sheet, 7 + i, 0, MarkerFrame(i));
    return sheet;
}

// ---- Explosions ------------------------------------------------------------------------
struct Blast {
    double radius;  // of the fireball (0: none)
    double heat;    // 1 all fire, 0 all smoke
    double ring;    // radius of a ring of spray or foam (0: none)
    double oil;     // radius of an oil slick (0: none)
    int debris;     // fragments thrown out
    double splash;  // radius of a white water splash (0: none)
    std::uint32_t seed;
};

// Frames 0..3 a hit, 4..7 a sinking, 8..11 shells falling short (splashes).
const Blast kBlasts[12] = {
    {8, 1.0, 0, 0, 6, 0, 1},     {13, 0.85, 0, 0, 8, 0, 2},   {16, 0.5, 0, 0, 4, 0, 3},
    {15, 0.12, 0, 0, 0, 0, 4},   {19, 1.0, 0, 0, 14, 0, 5},   {20, 0.6, 17, 0, 10, 0, 6},
    {16, 0.25, 19, 12, 6, 0, 7}, {9, 0.05, 18, 16, 0, 0, 8},  {0, 0, 0, 0, 0, 7, 9},
    {0, 0, 0, 0, 0, 12, 10},     {0, 0, 10, 0, 0, 15, 11},    {0, 0, 16, 0, 0, 8, 12},
};

ui::Surface BlastFrame(const Blast& b) {
    Frame f(Rgb{60, 56, 54});
    auto pixel = [&](int x, int y, const Rgb& c) {
        f.pic.Row(y)[x] = ToPixel(c);
        f.cover.Ref(x, y) = 1;
    };
    const double cx = 21, cy = 21;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::hypot(dx, dy);
            const double a = std::atan2(dy, dx);
            const double n = Fbm(std::cos(a) * 2 + 5, std::sin(a) * 2 + 5, 3, b.seed);
            const double turb = Fbm(x / 6.0, y / 6.0, 3, b.seed + 50);
            if (b.oil > 0) {  // dark slick with a rainbow sheen
                const double edge = b.oil * (0.8 + 0.4 * n);
                if (r < edge && turb > 0.32)
                    pixel(x, y, Mix(Rgb{22, 24, 28}, Rgb{70, 60, 96}, SmoothStep(0.5, 0.8, turb)));
            }
            if (b.ring > 0) {  // spray or foam
                const double d = std::abs(r - b.ring * (0.92 + 0.16 * n));
                if (d < 1.6 && turb > 0.38) pixel(x, y, Mix(Rgb{236, 244, 248}, Rgb{170, 200, 214}, d / 1.6));
            }
            if (b.splash > 0) {  // a column of white water, brightest at its middle
                const double edge = b.splash * (0.7 + 0.5 * n);
                if (r < edge && (r < edge * 0.55 || turb > 0.42))
                    pixel(x, y, Mix(Rgb{252, 252, 250}, Rgb{150, 190, 212}, SmoothStep(0.2, 1.0, r / edge)));
            }
            if (b.radius > 0) {
                const double edge = b.radius * (0.72 + 0.5 * n);
                if (r < edge) {
                    const double t = r / edge;
                    const Rgb fire = Ramp({{0.0, {255, 252, 226}}, {0.3, {255, 222, 96}}, {0.6, {250, 140, 40}},
                                           {0.85, {200, 64, 24}}, {1.0, {110, 36, 20}}},
                                          t + 0.25 * (turb - 0.5));
                    const Rgb smoke = Mix(Rgb{34, 32, 32}, Rgb{120, 114, 108}, turb) * (1 - 0.3 * t);
                    // Smoke takes the outer part first as the fire dies.
                    const double s = Clamp01((1 - b.heat) * 1.6 - (1 - t) * (b.heat > 0.3 ? 0.8 : 0.2) + 0.4 * (turb - 0.5));
                    pixel(x, y, Mix(fire, smoke, s));
                }
            }
        }
    Rng rng(b.seed * 7919);
    for (int i = 0; i < b.debris; ++i) {  // fragments and sparks
        const double a = rng.Range(0, 2 * kPi), d = rng.Range(b.radius * 0.8, b.radius * 1.15 + 2);
        const int x = static_cast<int>(cx + std::cos(a) * d), y = static_cast<int>(cy + std::sin(a) * d);
        if (x < 1 || y < 0 || x >= kCell - 1 || y >= kCell - 1) continue;
        const Rgb c = i % 3 ? Rgb{255, 210, 90} : Rgb{40, 36, 34};
        pixel(x, y, c);
        pixel(x + 1, y, c);
    }
    f.Key();
    return f.pic;
}

ui::TBitmap BlastSheet() {
    ui::TBitmap sheet = Sheet(4, 3, kKey);
    for (int i = 0; i < 12; ++i) PutCell(sheet, i % 4, i / 4, BlastFrame(kBlasts[i]));
    return sheet;
}

}  // namespace

void MakeMapTiles(const GameFolder& out) {
    const ui::TBitmap sea = SeaSheet();
    ui::TBitmap buffer(kCell, kCell);
    Put(buffer.Pixels(), CropSurface(*sea.Pixels(), ui::Bounds(0, 0, kCell, kCell)), 0, 0);
    out.SaveBitmap("\\BMP\\0.BMP", buffer);
    out.SaveBitmap("\\BMP\\MR_POZ.BMP", sea);
    out.SaveBitmap("\\BMP\\MR_SIM.BMP", SymbolSheet());
    out.SaveBitmap("\\BMP\\MR_ZEM.BMP", LandSheet());
    out.SaveBitmap("\\BMP\\MR_SARA.BMP", LandPatternSheet());
    out.SaveBitmap("\\BMP\\MR_TEX.BMP", MakeHarbourTextures());
    out.SaveBitmap("\\BMP\\MR_BUM.BMP", BlastSheet());
}

}  // namespace gen
