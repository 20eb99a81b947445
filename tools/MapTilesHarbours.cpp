// Harbour and coast textures drawn over the sea around ports, one row per tile set: quays,
// moorings, piers, moles, beaches, slips and the like, each set in its own building style.
#include <cmath>
#include <vector>

#include "tools/MapTiles.h"

namespace gen {
namespace {
using namespace tiles;

constexpr double kPi = 3.14159265358979323846;

// Selects the branch in Painter::Tree. None makes Tree return before it draws, so a beach or islet
// in such a set stays bare.
enum class Trees { None, Broadleaf, Palms, Pines };

// The kStyles rows fill these fields by position, and neighbouring colours share one type, so
// swapping two of them here would still compile but recolour all the sets.
struct HarbourStyle {
    Rgb quay, wall;    // quay deck and the face of its wall
    Rgb roofA, roofB;  // sheds and warehouses
    // Islet also uses this, slightly darkened, for the ground inside its ring of sand.
    Rgb yard;          // ground behind the quay
    Rgb sand, rock;
    Trees trees;
    // Deck reads this to choose between its two patterns; the shape of the structure does not
    // change.
    bool timber;  // plank decks instead of stone
    // Quay tests for more than 0 and more than 1, so a value above 2 still draws two cranes.
    int cranes;   // on a quay
};

// Tile sets 1..17.
const HarbourStyle kStyles[17] = {
    {{158, 156, 150}, {92, 90, 86}, {128, 62, 50}, {140, 138, 132}, {110, 120, 84}, {208, 194, 146}, {118, 112, 104}, Trees::Broadleaf, false, 2},
    {{150, 128, 112}, {88, 68, 58}, {92, 96, 112}, {160, 82, 60}, {96, 116, 76}, {200, 186, 140}, {110, 106, 100}, Trees::Pines, false, 1},
    {{146, 112, 74}, {80, 60, 40}, {172, 92, 60}, {124, 112, 100}, {104, 122, 74}, {212, 196, 150}, {120, 116, 108}, Trees::Broadleaf, true, 0},
    {{172, 172, 170}, {96, 96, 100}, {110, 118, 126}, {84, 92, 102}, {120, 124, 110}, {204, 196, 160}, {112, 112, 112}, Trees::None, false, 2},
    {{204, 186, 150}, {140, 120, 90}, {228, 218, 198}, {198, 170, 120}, {190, 170, 120}, {228, 208, 158}, {164, 140, 110}, Trees::Palms, false, 1},
    {{206, 198, 178}, {140, 130, 112}, {194, 92, 56}, {216, 122, 72}, {150, 140, 96}, {222, 204, 160}, {172, 162, 142}, Trees::Broadleaf, false, 1},
    {{140, 142, 148}, {78, 80, 88}, {76, 84, 100}, {124, 72, 60}, {92, 120, 72}, {186, 178, 156}, {104, 104, 106}, Trees::Broadleaf, false, 2},
    {{152, 112, 70}, {90, 64, 40}, {156, 156, 146}, {126, 94, 60}, {90, 120, 60}, {230, 214, 170}, {120, 110, 96}, Trees::Palms, true, 0},
    {{178, 172, 158}, {108, 102, 92}, {112, 132, 102}, {164, 154, 132}, {100, 130, 70}, {232, 220, 180}, {128, 120, 108}, Trees::Palms, false, 1},
    {{162, 122, 80}, {96, 70, 44}, {180, 154, 92}, {142, 122, 82}, {88, 126, 58}, {236, 222, 176}, {116, 108, 96}, Trees::Palms, true, 0},
    {{186, 186, 180}, {104, 104, 106}, {98, 112, 106}, {152, 152, 148}, {96, 136, 70}, {220, 206, 170}, {72, 68, 66}, Trees::Palms, false, 2},
    {{228, 224, 210}, {150, 146, 134}, {142, 152, 142}, {204, 200, 190}, {222, 214, 180}, {244, 236, 206}, {212, 202, 182}, Trees::Palms, false, 0},
    {{148, 120, 86}, {90, 70, 50}, {182, 162, 112}, {122, 132, 112}, {130, 140, 80}, {240, 228, 188}, {150, 140, 120}, Trees::Palms, true, 0},
    {{122, 102, 82}, {66, 56, 48}, {70, 76, 90}, {112, 92, 72}, {90, 112, 70}, {196, 186, 150}, {96, 92, 90}, Trees::Pines, true, 1},
    {{170, 166, 158}, {96, 92, 88}, {172, 152, 122}, {122, 126, 130}, {140, 136, 90}, {214, 196, 150}, {130, 118, 100}, Trees::Broadleaf, false, 2},
    {{172, 132, 88}, {104, 78, 52}, {172, 72, 52}, {152, 158, 152}, {150, 140, 80}, {236, 214, 160}, {162, 112, 82}, Trees::Palms, false, 1},
    {{112, 98, 86}, {60, 54, 50}, {236, 238, 242}, {220, 224, 232}, {226, 230, 236}, {182, 178, 164}, {88, 88, 92}, Trees::Pines, true, 1},
};

// TextureFrame has one case for each kind and no default. A kind added here without a case there
// draws nothing, and its frame comes out as plain key colour.
enum class Kind { Quay, Moorings, QuayCorner, Pier, Mole, Beach, Slip, Lighthouse, Channel, Boom, Islet, Wreck, FuelPier, Pontoons };

struct Texture {
    Kind kind;
    // Read as a number of quarter turns from north. QuayCorner uses this side and the next one, so
    // 3 means west and north. For Moorings it also picks the layout: 0 gives four buoys round a
    // stage, anything else the spread buoys.
    int side;  // 0 north, 1 east, 2 south, 3 west: where the land or the structure's root is
};

// The 34 frames of a tile set. The map compiler uses 0..3 (quays along N, E, S, W) and 4.
const Texture kTextures[34] = {
    {Kind::Quay, 0},      {Kind::Quay, 1},       {Kind::Quay, 2},       {Kind::Quay, 3},
    {Kind::Moorings, 0},  {Kind::QuayCorner, 0}, {Kind::QuayCorner, 1}, {Kind::QuayCorner, 2},
    {Kind::QuayCorner, 3}, {Kind::Pier, 0},      {Kind::Pier, 1},       {Kind::Pier, 2},
    {Kind::Pier, 3},      {Kind::Mole, 0},       {Kind::Mole, 1},       {Kind::Mole, 2},
    {Kind::Mole, 3},      {Kind::Beach, 0},      {Kind::Beach, 1},      {Kind::Beach, 2},
    {Kind::Beach, 3},     {Kind::Slip, 0},       {Kind::Slip, 1},       {Kind::Slip, 2},
    {Kind::Slip, 3},      {Kind::Lighthouse, 0}, {Kind::Channel, 0},    {Kind::Boom, 0},
    {Kind::Boom, 1},      {Kind::Islet, 0},      {Kind::Wreck, 0},      {Kind::FuelPier, 0},
    {Kind::Pontoons, 0},  {Kind::Moorings, 2},
};

// Draws one texture: shapes are given as if the structure's root were on the north side and
// turned into place; shaders get the local (unturned) coordinates.
class Painter {
public:
    // Turning about (21, 21), the middle of the 42-pixel cell, maps the cell onto itself for each
    // quarter turn. turn_ is declared before side_ and so is initialised first, which is why it is
    // computed from the parameter and not from the member. The frame and style are held by
    // reference and must outlive the painter.
    Painter(Frame& f, const HarbourStyle& st, int side, std::uint32_t seed)
        : f_(f), st_(st), turn_(Affine::Rotate(side * kPi / 2, {21, 21})), side_(side), seed_(seed) {}

    // Undoes the turn for the centre of a frame pixel, hence the 0.5. With side 1, pixel (41, 0)
    // has its centre at (41.5, 0.5) and comes back as local (0.5, 0.5), the north-west corner of
    // the unturned drawing.
    Vec Local(int x, int y) const {
        const Affine back = Affine::Rotate(-side_ * kPi / 2, {21, 21});
        return back({x + 0.5, y + 0.5});
    }
    void Fill(const Shape& s, const Rgb& c) { f_.Fill(Transformed(s, turn_), c); }
    // The shape is turned forward into the frame while each pixel is turned back before shading,
    // so planks, eaves and highlights stay attached to the structure on any side.
    void Fill(const Shape& s, const std::function<Rgb(double, double)>& shade) {
        f_.Fill(Transformed(s, turn_), [&](int x, int y) {
            const Vec l = Local(x, y);
            return shade(l.x, l.y);
        });
    }
    // A deck or a wall-topped quay: stone blocks or planks along x, a little grime.
    Rgb Deck(double x, double y) const {
        double k = 0.94 + 0.12 * Fbm(x / 5, y / 5, 2, seed_);
        // Planks are one pixel wide, every second one darker. Each row shifts its joints by its
        // own hashed amount, so the dark joint found every 9 pixels does not line up from plank to
        // plank.
        if (st_.timber) {
            if (static_cast<int>(std::floor(y)) % 2) k *= 0.9;
            if (static_cast<int>(std::floor(x + 7 * Hash01(0, static_cast<int>(std::floor(y)), seed_))) % 9 == 0) k *= 0.8;
        } else {
            // Stone courses are 3 pixels high with a joint every 6 pixels, and odd courses move by
            // half a block: row 0 has joints at x 0, 6, 12 and row 1 at 3, 9, 15. One shared test
            // darkens both kinds of joint, so crossings get no darker than the lines.
            const int row = static_cast<int>(std::floor(y / 3));
            if (static_cast<int>(std::floor(y)) % 3 == 0 ||
                static_cast<int>(std::floor(x + (row % 2) * 3)) % 6 == 0)
                k *= 0.88;
        }
        return st_.quay * k;
    }

    // Paints from the deck upwards, since later fills cover earlier ones. At depth 19 the wall
    // face takes y 17.8 to 19 and the bollards sit at 16.7, just inside it. The depth must stay
    // above 7.5, or the second shed has no height left.
    void Quay(double depth) {
        Fill({Box(0, 0, 42, depth)}, [&](double x, double y) { return Deck(x, y); });
        Fill({Box(0, depth - 1.2, 42, depth)}, st_.wall);
        Sheds(depth);
        Shape bollards;
        for (double x = 4; x < 42; x += 9) bollards.push_back(Ellipse(x, depth - 2.3, 0.9, 0.9));
        Fill(bollards, Rgb{36, 34, 32});
        if (st_.cranes > 0) Crane(12, depth);
        if (st_.cranes > 1) Crane(31, depth);
    }
    void Sheds(double depth) {
        // Keeps at least 6 pixels of open deck in front of the sheds for cranes and bollards.
        // Depth 19 gives the full 11, while depth 14 would give 8.
        const double h = std::min(11.0, depth - 6);
        Roof(Box(1, 0, 17, h), st_.roofA, true);
        Roof(Box(20, 0, 40, h - 1.5), st_.roofB, true);
    }
    // A pitched roof: the half toward the light brighter, a dark eave.
    void Roof(const Contour& box, const Rgb& c, bool ridgeAlongX) {
        // The bounds are taken from the contour's points, so the shading assumes an upright
        // rectangle. For a box from y 0 to 11 with the ridge along x, rows above 5.5 are lit, the
        // rest are shaded and the last pixel row is the eave.
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const Vec& p : box) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        Fill({box}, [=](double x, double y) {
            const bool lit = ridgeAlongX ? y < (y0 + y1) / 2 : x < (x0 + x1) / 2;
            const bool eave = ridgeAlongX ? y > y1 - 1 : x > x1 - 1;
            return eave ? c * 0.55 : lit ? Mix(c, Rgb{255, 250, 240}, 0.18) : c * 0.82;
        });
    }
    void Crane(double x, double depth) {
        const Rgb steel{196, 164, 60}, dark{70, 60, 30};
        Shape legs = {Box(x - 3, depth - 7, x - 1.8, depth - 1), Box(x + 1.8, depth - 7, x + 3, depth - 1),
                      Box(x - 3, depth - 7, x + 3, depth - 5.8)};
        Fill(legs, dark);
        // The jib reaches 6 pixels past the quay edge, over the water. The cab is filled after it
        // to cover the end where it starts.
        Shape jib = Stroke({{x, depth - 6.5}, {x + 1.5, depth + 6}}, 1.3);
        Fill(jib, steel);
        Fill({Box(x - 2.2, depth - 8.5, x + 2.2, depth - 5)}, steel);
    }
    // Three stacked discs: a dark rim 0.7 wider than the buoy, the body, and a small highlight up
    // and to the left.
    void Buoy(double x, double y, const Rgb& c, double r = 1.8) {
        Fill({Ellipse(x, y, r + 0.7, r + 0.7)}, Rgb{30, 32, 36});
        Fill({Ellipse(x, y, r, r)}, c);
        Fill({Ellipse(x - 0.5, y - 0.5, r * 0.4, r * 0.4)}, Mix(c, Rgb{255, 255, 255}, 0.6));
    }
    void Tree(double x, double y, double r) {
        switch (st_.trees) {
        case Trees::None:
            return;
        case Trees::Palms:
            // The shadow and the crown hash the same position, so both stars have the same
            // rotation. Palms at other whole-pixel positions get their own.
            Fill({Star(x + 0.8, y + 0.8, r, r * 0.35, 6, Hash01(static_cast<int>(x), static_cast<int>(y), seed_) * kPi)}, Rgb{26, 44, 24});
            Fill({Star(x, y, r, r * 0.35, 6, Hash01(static_cast<int>(x), static_cast<int>(y), seed_) * kPi)}, Rgb{70, 136, 52});
            Fill({Ellipse(x, y, 0.8, 0.8)}, Rgb{96, 70, 40});
            return;
        case Trees::Pines:
            Fill({Star(x + 0.7, y + 0.7, r, r * 0.6, 8)}, Rgb{18, 30, 20});
            Fill({Star(x, y, r, r * 0.6, 8)}, Rgb{36, 78, 48});
            return;
        case Trees::Broadleaf:
            Fill({Ellipse(x + 0.8, y + 0.8, r, r)}, Rgb{24, 40, 22});
            Fill({Ellipse(x, y, r, r)}, [=](double px, double py) {
                // The blend is 0.5 at the centre and rises toward the upper left. At the rim on
                // that diagonal it would reach about 1.07, and on the opposite side fall below 0,
                // so the clamp is needed.
                return Mix(Rgb{44, 84, 36}, Rgb{92, 140, 60}, Clamp01(0.5 + ((x - px) + (y - py)) / (2.5 * r)));
            });
            return;
        }
    }
    void Rocks(double cx, double cy, double rx, double ry, int n) {
        // Seeding from the frame seed and the centre gives the same rocks on every run. The centre
        // must not be negative, because it is converted to an unsigned number.
        Rng rng(seed_ * 31 + static_cast<std::uint64_t>(cx * 7 + cy));
        for (int i = 0; i < n; ++i) {
            // The square root spreads rocks evenly over the ellipse instead of crowding them in
            // the middle: a draw of 0.25 lands at half the radius, which encloses a quarter of the
            // area. Adding or reordering draws in this loop changes the rocks that follow.
            const double a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Real());
            const double x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d, r = rng.Range(1.6, 3.2);
            Fill({Ellipse(x, y, r, r * 0.85)}, [=, this](double px, double py) {
                // Positive on the upper left, negative on the lower right. Both branches give the
                // plain rock colour at 0, so no seam shows where they meet.
                const double l = ((x - px) + (y - py)) / (1.6 * r);
                return l > 0 ? Mix(st_.rock, Rgb{240, 236, 226}, 0.35 * l) : Mix(st_.rock, Rgb{20, 20, 24}, -0.5 * l);
            });
        }
    }
    void Foam(const Contour& around, double width) {
        Shape s = Stroke(around, width, true);
        Fill(s, Rgb{200, 224, 232});
    }
    Frame& frame() { return f_; }
    const HarbourStyle& style() const { return st_; }
    std::uint32_t seed() const { return seed_; }

private:
    Frame& f_;
    const HarbourStyle& st_;
    Affine turn_;
    int side_;
    std::uint32_t seed_;
};

void Moorings(Painter& p, bool spread) {
    const Rgb red{206, 40, 36}, white{236, 236, 230}, yellow{232, 190, 40};
    // The table uses this layout with side 2, so it appears turned half round: the buoy at (9, 9)
    // ends up at (33, 33).
    if (spread) {
        p.Buoy(9, 9, yellow, 2.2);
        p.Buoy(33, 11, yellow, 2.2);
        p.Buoy(21, 32, yellow, 2.2);
        p.Buoy(21, 18, white, 1.4);
    } else {
        p.Buoy(10, 10, red, 2.2);
        p.Buoy(32, 10, white, 2.2);
        p.Buoy(10, 32, white, 2.2);
        p.Buoy(32, 32, red, 2.2);
        // A small landing stage moored in the middle.
        p.Fill({RoundBox(15, 17, 27, 25, 1.2)}, [&](double x, double y) { return p.Deck(x, y); });
        p.Fill({Box(15, 24, 27, 25)}, p.style().wall);
    }
}

void Pier(Painter& p, bool fuel) {
    const double w = fuel ? 4 : 6;
    // The arguments to Deck are swapped so that planks or stone courses run along the length of
    // the pier. The head below is a separate fill with its pattern running across.
    p.Fill({Box(21 - w / 2, 0, 21 + w / 2, 30)}, [&](double x, double y) { return p.Deck(y, x); });
    p.Fill({Box(12, 27, 30, 33)}, [&](double x, double y) { return p.Deck(x, y); });
    // Wall faces go on the outer edge of the head and one flank of the shaft. The flank stops at y
    // 27, where the head begins, so it does not cut across the head's deck.
    p.Fill({Box(12, 32, 30, 33), Box(21 + w / 2 - 0.8, 0, 21 + w / 2, 27)}, p.style().wall);
    Shape bollards;
    for (double x : {14.0, 28.0}) bollards.push_back(Ellipse(x, 30.5, 0.9, 0.9));
    p.Fill(bollards, Rgb{36, 34, 32});
    if (fuel) {  // tanks at the root, a pipe along the pier
        // This shore strip is painted after the pier and covers its root. The pipe comes last so
        // that it lies over both the strip and the pier.
        p.Fill({Box(0, 0, 42, 9)}, [&](double x, double y) { return p.Deck(x, y); });
        p.Fill({Box(0, 8, 42, 9)}, p.style().wall);
        for (double x : {9.0, 33.0}) {
            p.Fill({Ellipse(x + 0.8, 4.8, 4.2, 4.2)}, Rgb{40, 40, 42});
            p.Fill({Ellipse(x, 4, 4.2, 4.2)}, [=](double px, double py) {
                return Mix(Rgb{150, 150, 146}, Rgb{238, 236, 228}, Clamp01(0.5 + ((x - px) + (4 - py)) / 7));
            });
        }
        p.Fill({Box(20.6, 4, 21.6, 29)}, Rgb{60, 56, 52});
    }
}

void Mole(Painter& p) {
    // The rocks go down first and the narrow walkway covers their middle, leaving them showing on
    // both sides of it.
    p.Rocks(21, 6, 20, 3.5, 26);
    p.Fill({Box(0, 4, 42, 7)}, [&](double x, double y) { return p.Deck(x, y); });
    p.Fill({Box(0, 6.2, 42, 7)}, p.style().wall);
    Shape foam;
    for (double x = 2; x < 42; x += 7) foam.push_back(Ellipse(x + 2 * Hash01(static_cast<int>(x), 1, p.seed()), 11, 2.2, 0.8));
    p.Fill(foam, Rgb{206, 228, 236});
}

void Beach(Painter& p) {
    const HarbourStyle& st = p.style();
    Contour edge;  // the waterline, a gentle wave
    // The wave has a period of 21 pixels, so two whole waves fit the cell and the line stands at
    // 12 at both ends. Beaches placed side by side therefore join without a step.
    for (int i = 0; i <= 42; i += 2) edge.push_back({static_cast<double>(i), 12 + 1.6 * std::sin(i * 2 * kPi / 21)});
    edge.push_back({42, 0});
    edge.push_back({0, 0});
    p.Fill({Oriented(edge)}, [&](double x, double y) {
        // Repeats the waterline formula so the wet band follows the curve; change this, the edge
        // above and the foam line below together. Where the line is at 12, sand is dry up to y 8
        // and fully wet from 11.
        const double wave = 12 + 1.6 * std::sin(x * 2 * kPi / 21);
        const double wet = SmoothStep(wave - 4, wave - 1, y);
        return Mix(st.sand, st.sand * 0.78, wet) * (0.95 + 0.1 * Fbm(x / 3, y / 3, 2, p.seed()));
    });
    Contour foam;
    for (int i = 0; i <= 42; i += 2) foam.push_back({static_cast<double>(i), 13.4 + 1.6 * std::sin(i * 2 * kPi / 21)});
    p.Fill(Stroke(foam, 1.1), Rgb{214, 232, 238});
    for (double x : {5.0, 16.0, 29.0, 38.0}) p.Tree(x, 3.5, 3.2);
    // Two boats pulled up on the sand.
    for (double x : {10.0, 24.0}) {
        p.Fill({Ellipse(x, 9, 1.6, 3.4)}, Rgb{120, 70, 40});
        p.Fill({Ellipse(x, 9, 0.9, 2.6)}, Rgb{190, 150, 100});
    }
}

void Slip(Painter& p) {
    const HarbourStyle& st = p.style();
    const double depth = 12;
    // Between x 15 and 27 the deck is only 4 deep, which leaves a notch for the ramp. The ramp is
    // one pixel narrower on each side, so a strip of sea shows between it and the quay.
    p.Fill({Box(0, 0, 15, depth), Box(27, 0, 42, depth), Box(15, 0, 27, 4)}, [&](double x, double y) { return p.Deck(x, y); });
    p.Fill({Box(0, depth - 1.2, 15, depth), Box(27, depth - 1.2, 42, depth)}, st.wall);
    // Columns 17, 21 and 25 are darkened to form rails running down the ramp, which carries on 8
    // pixels beyond the quay edge at y 12.
    p.Fill({Box(16, 4, 26, 20)}, [&](double x, double y) { return Mix(st.wall, st.quay, SmoothStep(20, 4, y)) * (static_cast<int>(x) % 4 == 1 ? 0.7 : 1.0); });
    // A hull on the ways.
    p.Fill({Oriented({{21, 5}, {24, 9}, {24, 17}, {21, 19}, {18, 17}, {18, 9}})}, Rgb{96, 100, 108});
    p.Fill({Box(19.5, 10, 22.5, 14)}, Rgb{150, 154, 160});
    p.Roof(Box(2, 0, 13, 7), st.roofA, true);
    p.Roof(Box(29, 0, 40, 7), st.roofB, true);
}

void Lighthouse(Painter& p) {
    // Ellipses are painted from the largest inwards, each leaving a rim of the one before: foam,
    // then sand, and later the tower's shadow, wall, red top and lamp.
    p.Fill({Ellipse(21, 22, 11, 9)}, Rgb{200, 224, 232});
    p.Fill({Ellipse(21, 22, 9.5, 7.5)}, p.style().sand);
    p.Rocks(21, 22, 7, 5, 12);
    p.Fill({Ellipse(22, 21, 3.8, 3.8)}, Rgb{40, 38, 40});
    p.Fill({Ellipse(21, 20, 3.6, 3.6)}, Rgb{236, 234, 228});
    p.Fill({Ellipse(21, 20, 2.2, 2.2)}, Rgb{200, 40, 34});
    p.Fill({Ellipse(21, 20, 1, 1)}, Rgb{255, 240, 150});
}

void Channel(Painter& p) {
    const Rgb red{210, 40, 36}, green{40, 160, 70};
    // The rows are 14 pixels apart, a third of the cell, so the spacing carries on into a tile
    // above or below: after 35 comes 49, which is 7 in the next cell.
    for (double y : {7.0, 21.0, 35.0}) {
        p.Buoy(9, y, red);
        p.Buoy(33, y, green);
    }
}

void Boom(Painter& p) {
    // Runs the full width and is centred on 21, so neighbouring booms meet, and the turned version
    // also lies in the middle of its cell.
    p.Fill({Box(0, 20.5, 42, 21.5)}, Rgb{46, 44, 42});
    for (double x = 2.5; x < 42; x += 5) p.Fill({Ellipse(x, 21, 1.9, 1.4)}, Rgb{214, 196, 80});
}

void Islet(Painter& p) {
    Contour shore;
    for (int i = 0; i < 24; ++i) {
        // The noise is sampled round a circle, so the last point leads back to the first without a
        // jump in the shore. The offset of 3 keeps the sample coordinates positive, between 1.5
        // and 4.5.
        const double a = i * 2 * kPi / 24, r = 11 + 2.5 * (Fbm(std::cos(a) * 1.5 + 3, std::sin(a) * 1.5 + 3, 2, p.seed()) - 0.5) * 2;
        shore.push_back({21 + std::cos(a) * r, 21 + std::sin(a) * r * 0.85});
    }
    shore = Oriented(shore);
    // Must come before the sand, which then covers the inner part of the stroke and leaves foam
    // only outside the shore.
    p.Foam(shore, 1.4);
    p.Fill({shore}, p.style().sand);
    p.Fill({Ellipse(21, 21, 8, 6.5)}, p.style().yard * 0.9);
    p.Rocks(17, 24, 4, 3, 4);
    p.Tree(19, 17, 3.2);
    p.Tree(25, 21, 3.2);
}

void Wreck(Painter& p) {
    // The hull is laid out nearly level and then tilted by 0.5 radians. The hatch and the hole
    // below repeat the same turn about the same centre, so the angle has to change in all three
    // places.
    const Shape hull = Transformed(Shape{Oriented({{8, 19}, {26, 17}, {33, 20}, {26, 23}, {8, 22}})},
                                   Affine::Rotate(-0.5, {21, 21}));
    p.Fill(Stroke(hull[0], 2.6, true), Rgb{200, 222, 230});
    p.Fill(hull, Rgb{104, 60, 40});
    p.Fill(Transformed(Shape{Box(16, 18.5, 20, 21.5)}, Affine::Rotate(-0.5, {21, 21})), Rgb{54, 48, 46});
    p.Fill(Transformed(Shape{Ellipse(12, 20.5, 1.3, 1.3)}, Affine::Rotate(-0.5, {21, 21})), Rgb{30, 30, 30});
}

void Pontoons(Painter& p) {
    p.Fill({Box(0, 0, 42, 5)}, [&](double x, double y) { return p.Deck(x, y); });
    p.Fill({Box(0, 4, 42, 5)}, p.style().wall);
    p.Fill({Box(19, 5, 23, 38)}, [&](double x, double y) { return p.Deck(y, x); });
    // Gives four walkways, at y 10, 18, 26 and 34. The last ends at 36.5, just short of the end of
    // the spine at 38.
    for (double y = 10; y < 38; y += 8) p.Fill({Box(6, y, 36, y + 2.5)}, [&](double x, double yy) { return p.Deck(x, yy); });
}

ui::Surface TextureFrame(const HarbourStyle& st, const Texture& t, std::uint32_t seed) {
    Frame f(kSeaBehind);
    Painter p(f, st, t.side, seed);
    switch (t.kind) {
    case Kind::Quay: p.Quay(19); break;
    case Kind::QuayCorner: {
        p.Quay(19);
        // A second painter on the same frame, one quarter turn further, adds the other arm. It is
        // drawn later, so in the shared 19 by 19 corner its deck and sheds cover the first quay.
        // The changed seed gives it a different grain.
        Painter q(f, st, (t.side + 1) % 4, seed + 1);
        q.Quay(19);
        break;
    }
    case Kind::Moorings: Moorings(p, t.side != 0); break;
    case Kind::Pier: Pier(p, false); break;
    case Kind::FuelPier: Pier(p, true); break;
    case Kind::Mole: Mole(p); break;
    case Kind::Beach: Beach(p); break;
    case Kind::Slip: Slip(p); break;
    case Kind::Lighthouse: Lighthouse(p); break;
    case Kind::Channel: Channel(p); break;
    case Kind::Boom: Boom(p); break;
    case Kind::Islet: Islet(p); break;
    case Kind::Wreck: Wreck(p); break;
    case Kind::Pontoons: Pontoons(p); break;
    }
    // Has to follow all drawing, because it replaces whatever no fill has covered, including the
    // sea colour the frame started with.
    f.Key();
    return f.pic;
}

}  // namespace

ui::TBitmap MakeHarbourTextures() {
    // Each column holds two 42-pixel frames and a 1-pixel gap, each row one frame and a gap, and
    // the last gap is dropped: 1444 by 730 pixels.
    ui::TBitmap sheet(17 * 85 - 1, 17 * 43 - 1);
    // Gives the gaps between frames the key colour too, since Put writes only the frames. The fill
    // treats the pixels as one unbroken run of width times height.
    std::fill_n(sheet.Pixels().Data(), static_cast<std::size_t>(sheet.Width()) * sheet.Height(), kKey);
    for (int set = 0; set < 17; ++set)
        for (int i = 0; i < 34; ++i) {
            // The index stays below 97, so no two frames of the sheet are given the same seed.
            const ui::Surface frame = TextureFrame(kStyles[set], kTextures[i], 1000u + 97u * set + i);
            // Even and odd frames of a pair touch, and the gap follows the pair. Frame 5 of set 2
            // goes to x 85 * 2 + 42 = 212 and y 86.
            Put(sheet.Pixels(), frame, 85 * (i / 2) + 42 * (i % 2), 43 * set);
        }
    return sheet;
}

}  // namespace gen
