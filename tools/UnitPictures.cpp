// Unit pictures of both sides (\BMP\MR_OBJ*.BMP) and the corner pieces of diagonal two-cell
// ships (\BMP\MR_COSAK.BMP). Every unit is one vector drawing in its own frame (x toward the
// bow, y to starboard), rotated for the eight headings and rendered with antialiasing toward
// the sea. A two-cell ship is rendered once across a block of cells and cut into its bow
// cell, its stern cell and, on diagonals, the two side cells that its hull crosses: so the
// pieces join exactly.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/Paint.h"
#include "tools/Products.h"

namespace gen {
namespace {

constexpr int kCell = 42;
constexpr std::uint32_t kKey = 0xFF00FF;
constexpr double kPi = 3.14159265358979323846;
const Rgb kSeaEdge{34, 82, 140};   // what the edges of a ship blend toward
const Rgb kLandEdge{88, 116, 58};  // ... and of a battery on land
const Rgb kShadow{12, 30, 58};     // an aircraft's shadow on the water

// ---- Colours by role ---------------------------------------------------------------------
enum Role {
    kRim,        // hull side seen from above
    kDeck,       // main deck
    kSuper,      // superstructure
    kTurret,     // gun houses
    kGun,        // barrels, masts, derricks
    kFunnel,     // funnels and vents
    kCap,        // funnel tops
    kMark,       // the side's recognition markings
    kHatch,      // cargo hatches, dark openings
    kLight,      // boats, rafts, light fittings
    kFlight,     // flight deck
    kRoles
};
using Palette = std::array<Rgb, kRoles>;

const Palette kPlayer = {{
    {58, 62, 70},     // rim
    {172, 180, 190},  // deck
    {226, 228, 230},  // superstructure
    {92, 100, 114},   // turret
    {40, 42, 48},     // gun
    {120, 124, 130},  // funnel
    {30, 30, 34},     // cap
    {30, 48, 128},    // mark: navy blue
    {84, 90, 98},     // hatch
    {232, 232, 226},  // light
    {112, 104, 92},   // flight deck
}};
const Palette kComputer = {{
    {46, 38, 32},
    {116, 102, 86},
    {164, 146, 118},
    {60, 52, 44},
    {26, 22, 20},
    {96, 88, 80},
    {24, 22, 22},
    {178, 34, 28},    // mark: red
    {60, 52, 44},
    {196, 186, 166},
    {112, 104, 92},
}};
// Amidships of a two-cell ship, where the hull crosses into the side cells: the same for
// every class of a corner style and both sides, since the game draws one set of corner
// pieces for all of them.
const Palette kMidships = {{
    {54, 54, 58},
    {138, 138, 136},
    {164, 164, 160},
    {128, 128, 128},
    {52, 52, 56},
    {96, 96, 98},
    {28, 28, 30},
    {138, 138, 136},
    {80, 80, 82},
    {214, 212, 204},
    {112, 104, 92},
}};

// ---- A unit as a drawing -------------------------------------------------------------------
struct Piece {
    Shape shape;
    Role role;
    double raise = 0;     // relief strength (0: flat paint)
    bool shadow = false;  // casts a small shadow on the deck
    bool midships = false;  // part of a two-cell ship's midships band
};

enum class Kind { kShip, kAircraft, kBattery };

struct Design {
    Kind kind = Kind::kShip;
    Shape hull;  // outer outline (ships)
    Shape deck;  // inner deck (ships)
    std::vector<Piece> pieces;
    double bandHalf = 0;   // two-cell ships: |x| below this is drawn in the midships colours
    double awash = 0;      // submarines: |x| beyond this is under a film of water
    double noise = 0.05;   // deck grain
    double tone = 1;       // brightness of the deck and superstructure (submarines are dark)
};

void Add(Design& d, Shape s, Role r, double raise = 0, bool shadow = false) {
    d.pieces.push_back({std::move(s), r, raise, shadow});
}
void Add(Design& d, Contour c, Role r, double raise = 0, bool shadow = false) {
    Add(d, Shape{std::move(c)}, r, raise, shadow);
}

// A hull from above: half beam b over |x| <= flat (plus `flatFwd` more forward), a bow
// reaching fwd with fullness kb (1 sharp .. 4 blunt) and a stern reaching aft with fullness ka
// and a transom of tr times the beam.
struct HullForm {
    double fwd, aft, b, flat, flatFwd = 0, kb = 1.8, ka = 2.6, tr = 0.45;
};

Contour HullOutline(const HullForm& h, double inset) {
    const double b = h.b - inset, fwd = h.fwd - inset * 1.6, aft = h.aft - inset;
    const double f0 = h.flat + h.flatFwd, a0 = h.flat;
    auto half = [&](double x) {
        if (x >= f0) {
            const double t = std::clamp((x - f0) / (fwd - f0), 0.0, 1.0);
            return b * (1 - std::pow(t, h.kb));
        }
        if (x <= -a0) {
            const double t = std::clamp((-x - a0) / (aft - a0), 0.0, 1.0);
            return b * (h.tr + (1 - h.tr) * (1 - std::pow(t, h.ka)));
        }
        return b;
    };
    Contour c;
    const int n = 48;
    for (int i = 0; i <= n; ++i) {  // port side, stern to bow
        const double x = -aft + (fwd + aft) * i / n;
        c.push_back({x, -half(x)});
    }
    for (int i = n - 1; i >= 0; --i) {  // starboard side, bow to stern
        const double x = -aft + (fwd + aft) * i / n;
        c.push_back({x, half(x)});
    }
    return Oriented(c);
}

void SetHull(Design& d, const HullForm& h, double rim = 1.2) {
    d.hull = {HullOutline(h, 0)};
    d.deck = {HullOutline(h, rim)};
}

// A gun house at (x, y) with n barrels of length len, trained along angle a (0 ahead).
void Turret(Design& d, double x, double y, double r, int n, double len, double a = 0,
            double barrel = 1.0) {
    const Affine m = Affine::Rotate(a).Then(Affine::Translate(x, y));
    Shape guns;
    const double pitch = std::min(r * 0.6, 1.9);
    for (int i = 0; i < n; ++i) {
        const double off = (i - (n - 1) / 2.0) * pitch;
        guns.push_back(Transformed(Box(r * 0.3, off - barrel / 2, r * 0.7 + len, off + barrel / 2), m));
    }
    if (n > 0) Add(d, guns, kGun, 0, true);
    // flat face ahead, rounded back
    Contour house = {{r * 0.75, -r * 0.8}, {r * 0.75, r * 0.8}};
    for (int i = 0; i <= 8; ++i) {
        const double t = kPi / 2 + kPi * i / 8;
        house.push_back({-r * 0.15 + std::cos(t) * r * 0.85, -std::sin(t) * r * 0.9});
    }
    Add(d, Transformed(Oriented(house), m), kTurret, 0.5, true);
}

void Funnel(Design& d, double x, double y, double rx, double ry, double capShift = 0.2) {
    Add(d, Ellipse(x, y, rx, ry), kFunnel, 0.5, true);
    Add(d, Ellipse(x + capShift, y, rx * 0.62, ry * 0.58), kCap);
}

void Block(Design& d, double x0, double y0, double x1, double y1, Role r = kSuper, double raise = 0.5) {
    Add(d, RoundBox(x0, y0, x1, y1, std::min(1.2, std::min(x1 - x0, y1 - y0) / 3)), r, raise, true);
}

// A recognition band across the deck at x, w long, on a hull of half beam b.
void Band(Design& d, double x, double w, double b) {
    Add(d, Box(x - w / 2, -b + 1.3, x + w / 2, b - 1.3), kMark);
}

// ---- Warships ------------------------------------------------------------------------------
// Half beams amidships and the midships section of each corner style.
constexpr double kBattleBeam = 6.4, kCruiserBeam = 5.0, kCarrierBeam = 6.6;

// Marks the pieces added since `first` as midships pieces.
void MarkMidships(Design& d, std::size_t first) {
    for (std::size_t i = first; i < d.pieces.size(); ++i) d.pieces[i].midships = true;
}

// The deckhouse, funnel and boats that fill the midships band of a battleship or cruiser:
// symmetric under a half turn, since the corner pieces of a heading serve the opposite one.
void Midships(Design& d, double b) {
    const double h = b + 1.5;
    const std::size_t first = d.pieces.size();
    d.bandHalf = h;
    Add(d, RoundBox(-h + 0.6, -b + 1.8, h - 0.6, b - 1.8, 1.2), kSuper, 0.45, true);
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            Add(d, Ellipse(sx * (h - 3.2), sy * (b - 2.6), 1.9, 0.9), kLight, 0.3);
    Funnel(d, 0, 0, 2.9, 2.3, 0);
    MarkMidships(d, first);
}

Design Battleship(int variant) {
    // 0 battleship, 1 battlecruiser, 2 heavy battleship, 3 fleet battleship
    Design d;
    const double b = kBattleBeam;
    HullForm h{37, 36, b, b + 2.5, 8, 1.7, 2.4, 0.5};
    if (variant == 1) h = {38, 35, b, b + 2.5, 4, 1.45, 2.6, 0.45};
    if (variant == 2) h = {38, 37, b, b + 2.5, 12, 2.0, 2.2, 0.55};
    if (variant == 3) h = {38, 37, b, b + 2.5, 10, 1.8, 2.4, 0.5};
    SetHull(d, h);
    const double tr = variant == 2 ? 3.5 : 3.2;
    const int guns = variant == 2 ? 3 : 2;
    Band(d, h.fwd - 8.5, 2.6, b * 0.55);
    // forward turrets, superfiring
    Turret(d, 23, 0, tr, guns, 6.5);
    Turret(d, 16, 0, tr + 0.2, guns, 6.5);
    // bridge tower and fire control
    Block(d, 8.6, -3.0, 12.6, 3.0);
    Add(d, Ellipse(10.6, 0, 1.7, 1.7), kTurret, 0.5, true);
    // aft superstructure and turrets
    Block(d, -13.2, -3.0, -7.8, 3.0);
    if (variant == 1) {
        Funnel(d, -10.5, 0, 2.2, 1.9);
        Turret(d, -19, 0, tr, guns, 6.5, kPi);
    } else if (variant == 3) {
        Turret(d, -18, 0, tr + 0.2, guns, 6.5, kPi);
        Turret(d, -25, 0, tr, guns, 6.0, kPi);
    } else {
        Turret(d, -19, 0, tr + 0.1, guns, 6.5, kPi);
        if (variant == 2) Turret(d, -26.5, 0, 2.6, 2, 4.5, kPi);
    }
    // secondary mounts beside the tower
    for (int s : {-1, 1}) Turret(d, 11, s * (b - 2.0), 1.3, 1, 2.4, s * 0.5, 0.7);
    Midships(d, b);
    Band(d, -h.aft + 4.5, 2.2, b * 0.7);
    return d;
}

Design Cruiser(int variant) {
    // 0 cruiser, 1 heavy/fleet cruiser, 2 light cruiser, 3 escort/antisub cruiser
    Design d;
    const double b = kCruiserBeam;
    HullForm h{37, 35, b, b + 2, 6, 1.5, 2.5, 0.45};
    if (variant == 2) h = {34, 32, b, b + 2, 4, 1.5, 2.5, 0.45};
    if (variant == 3) h = {32, 32, b, b + 2, 4, 1.6, 2.2, 0.6};
    SetHull(d, h);
    const double tr = variant == 1 ? 2.7 : variant == 2 ? 2.2 : 2.4;
    const int guns = variant == 1 ? 2 : variant == 2 ? 2 : 3;
    Band(d, h.fwd - 7.5, 2.2, b * 0.6);
    Turret(d, h.fwd - 14, 0, tr, guns, 4.5);
    if (variant != 3) Turret(d, h.fwd - 19.5, 0, tr + 0.2, guns, 4.5);
    Block(d, 7.0, -2.8, 11.5, 2.8);
    Funnel(d, -9.2, 0, 1.9, 1.7);
    if (variant == 3) {
        // depth-charge rails and throwers on a long quarterdeck
        Turret(d, 13.5, 0, tr, 2, 4.5);
        for (int s : {-1, 1}) {
            Add(d, Box(-h.aft + 2, s * 2.6 - 0.5, -14, s * 2.6 + 0.5), kHatch);
            for (int i = 0; i < 4; ++i) Add(d, Ellipse(-15 - i * 3.6, s * 2.6, 0.9, 0.9), kGun, 0.3);
        }
        Add(d, Box(-13.5, -2.0, -11.2, 2.0), kMark);
    } else {
        Turret(d, -16, 0, tr + 0.1, guns, 4.5, kPi);
        if (variant != 0) Turret(d, -21.5, 0, tr, guns, 4.0, kPi);
        if (variant == 1) Add(d, Box(-13.5, -0.5, -11.5, 0.5), kGun);  // catapult abaft the funnel
        Band(d, -h.aft + 4, 2.0, b * 0.7);
    }
    Midships(d, b);
    return d;
}

// A small aircraft parked on a flight deck, nose along a.
Shape ParkedPlane(double x, double y, double s, double a) {
    Shape p = {Box(-0.5 * s, -0.12 * s, 0.55 * s, 0.12 * s), Box(0.0, -0.55 * s, 0.22 * s, 0.55 * s),
               Box(-0.5 * s, -0.22 * s, -0.36 * s, 0.22 * s)};
    return Transformed(p, Affine::Rotate(a).Then(Affine::Translate(x, y)));
}

Design Carrier(int variant, bool twoCell = true) {
    // 0 fleet carrier, 1 heavy/fleet carrier (row 0), 2 light/fast, 3 escort/antisub
    Design d;
    const double b = kCarrierBeam;
    HullForm h{37, 36, b, b + 2, 14, 2.6, 5, 0.82};
    if (variant == 1) h = {38, 37, b + 0.2, b + 2, 16, 3.0, 6, 0.85};
    if (variant == 2) h = {35, 34, b, b + 2, 12, 2.4, 5, 0.8};
    if (variant == 3) h = {31, 31, b, b + 2, 12, 3.2, 6, 0.9};
    SetHull(d, h, 1.0);
    const double fwd = h.fwd, aft = h.aft;
    // flight deck over the hull, deck lines, the side's stripes at both ends
    Add(d, Shape{HullOutline(h, 1.0)}, kFlight);
    for (int s : {-1, 1}) Add(d, Box(-aft + 3, s * (b - 2.2) - 0.3, fwd - 6, s * (b - 2.2) + 0.3), kLight);
    if (twoCell) {  // the same deck lines again as the midships band's own
        const std::size_t first = d.pieces.size();
        for (int s : {-1, 1}) Add(d, Box(-b - 2, s * (b - 2.2) - 0.3, b + 2, s * (b - 2.2) + 0.3), kLight);
        MarkMidships(d, first);
    }
    for (double x = b + 3; x < fwd - 8; x += 5) Add(d, Box(x, -0.35, x + 2.5, 0.35), kLight);
    for (double x = -b - 5.5; x > -aft + 6; x -= 5) Add(d, Box(x, -0.35, x + 2.5, 0.35), kLight);
    Add(d, Box(fwd - 9, -b + 2.2, fwd - 6.5, b - 2.2), kMark);
    Add(d, Box(-aft + 3.5, -b + 1.8, -aft + 6, b - 1.8), kMark);
    // island on the starboard edge with its funnel
    const double il = variant == 3 ? 4.5 : variant == 2 ? 6.5 : 10;
    const double ix = b + 4;
    Block(d, ix, b - 2.4, ix + il, b + 0.6, kSuper, 0.6);
    Funnel(d, ix + il * 0.35, b - 0.9, variant == 3 ? 1.0 : 1.5, 1.2);
    if (variant != 3) Add(d, Ellipse(ix + il * 0.8, b - 0.9, 0.9, 0.9), kGun);
    // aircraft ranged aft
    const int planes = variant == 3 ? 3 : 5;
    for (int i = 0; i < planes; ++i) {
        const double x = -b - 6 - (i / 2) * 5.5, y = i == 4 ? 0 : (i % 2 ? 2.5 : -2.5);
        Add(d, ParkedPlane(x, y, 4.2, 0), kMark, 0.3, true);
    }
    if (variant == 3) {  // escort carriers: a lift and a catapult track forward
        Add(d, Box(fwd - 16, -2.0, fwd - 12, 2.0), kHatch);
    } else {
        Add(d, Box(fwd - 19, -2.4, fwd - 14.5, 2.4), kHatch);
        Add(d, Box(-b - 4.5, -2.4, -b - 1.8, 2.4), kHatch);
    }
    if (twoCell) d.bandHalf = b + 1.5;
    d.noise = 0.04;
    return d;
}

// ---- Single-cell ships -----------------------------------------------------------------
Design Destroyer(bool fleet) {
    Design d;
    const double b = fleet ? 4.0 : 3.7;  // edges off half pixels, so they do not flicker
    SetHull(d, {19.5, 18, b, 2, 3, 1.5, 2.6, 0.5}, 1.0);
    Band(d, 14, 1.8, b * 0.6);
    Turret(d, 10.5, 0, 1.9, fleet ? 2 : 1, 3.4);
    Turret(d, 6, 0, 1.9, fleet ? 2 : 1, 3.4);
    Block(d, 1.4, -2.4, 4.2, 2.4);
    if (fleet) {
        Funnel(d, -2.5, 0, 2.3, 1.8);
    } else {
        Funnel(d, -1.0, 0, 1.5, 1.4);
        Funnel(d, -5.2, 0, 1.5, 1.4);
    }
    Add(d, Box(fleet ? -7.5 : -8.8, -1.0, fleet ? -5.5 : -7.2, 1.0), kGun, 0.3);  // torpedo tubes
    Turret(d, -11, 0, 1.9, fleet ? 2 : 1, 3.4, kPi);
    if (fleet) Turret(d, -15, 0, 1.8, 2, 2.8, kPi);
    else Add(d, Box(-17, -1.6, -14.5, 1.6), kHatch);
    return d;
}

Design Escort(bool boat) {
    Design d;
    if (boat) {  // patrol / torpedo boat: small planing hull, tubes on both sides
        SetHull(d, {13, 11.5, 3.0, 1, 2, 1.4, 4, 0.85}, 0.9);
        Block(d, 1.0, -1.8, 4.5, 1.8, kSuper, 0.5);
        for (int s : {-1, 1}) Add(d, Box(-6, s * 1.7 - 0.55, 0.5, s * 1.7 + 0.55), kGun, 0.35, true);
        Add(d, Ellipse(6.6, 0, 1.1, 1.1), kGun, 0.3);
        Add(d, Box(-8.5, -1.2, -7.0, 1.2), kMark);
        Add(d, Box(7.8, -0.9, 9.0, 0.9), kMark);
    } else {  // corvette / frigate
        SetHull(d, {15.5, 14.5, 3.7, 2, 2, 1.9, 2.4, 0.5}, 1.0);
        Band(d, 11.6, 1.6, 3.7 * 0.6);
        Turret(d, 7.5, 0, 1.9, 1, 3.2);
        Block(d, 1.5, -2.5, 4.5, 2.5);
        Funnel(d, -1.8, 0, 1.7, 1.5);
        Turret(d, -6.5, 0, 1.6, 1, 2.4, kPi);
        for (int s : {-1, 1}) Add(d, Box(-13.5, s * 2.0 - 0.5, -9.5, s * 2.0 + 0.5), kHatch);
    }
    return d;
}

Design Submarine(int variant) {
    // 0 submarine, 1 light, 2 fleet
    Design d;
    const double len = variant == 1 ? 16 : variant == 2 ? 19.5 : 18;
    const double b = variant == 1 ? 2.8 : variant == 2 ? 3.3 : 3.0;
    SetHull(d, {len, len - 1, b, 2, 2, 2.2, 1.6, 0.05}, 0.9);
    d.awash = len * 0.45;
    d.tone = 0.55;
    // the deck casing, conning tower, periscope and deck gun
    Add(d, Box(-len * 0.55, -0.7, len * 0.6, 0.7), kHatch);
    Add(d, RoundBox(-3.4, -1.7, 2.8, 1.7, 1.4), kSuper, 0.6, true);
    Add(d, Ellipse(0.4, 0, 0.8, 0.8), kGun);
    Add(d, Box(-1.9, -0.7, -0.9, 0.7), kMark);
    if (variant != 1) Turret(d, 5.2, 0, 1.0, 1, 2.4, 0, 0.6);
    if (variant == 2) Turret(d, -5.8, 0, 0.9, 1, 1.8, kPi, 0.5);
    d.noise = 0.03;
    return d;
}

Design Transport() {
    Design d;
    const double b = 5.6;
    SetHull(d, {18.5, 18, b, 6, 2, 3.2, 4.5, 0.7}, 1.1);
    // hatches with derrick posts between them
    for (double x : {9.5, 3.8, -6.6, -12.0})
        Add(d, Box(x - 2.0, -3.0, x + 2.0, 3.0), kHatch, 0.3);
    for (double x : {12.2, 6.7, -3.5, -9.3}) {
        Add(d, Ellipse(x, 0, 0.9, 0.9), kGun, 0.3, true);
        for (int s : {-1, 1}) Add(d, Box(x - 0.3, s * 0.3, x + 0.3, s * 3.6), kGun);
    }
    // bridge and engine house amidships with the funnel
    Block(d, -2.6, -4.2, 1.4, 4.2);
    Funnel(d, -1.0, 0, 1.6, 1.5);
    Add(d, Box(14.2, -2.4, 15.6, 2.4), kMark);
    Add(d, Box(-16.2, -3.0, -15.0, 3.0), kMark);
    return d;
}

Design Auxiliary() {
    // a fleet tanker: long hull, pipe run on a catwalk, bridge forward of midships, engine
    // house and funnel aft, tank lids along the deck
    Design d;
    const double b = 4.8;
    SetHull(d, {19.5, 18.5, b, 8, 2, 2.4, 3.5, 0.6}, 1.0);
    Add(d, Box(-12, -0.6, 9, 0.6), kGun);
    for (double x = -10.5; x < 8; x += 3.4)
        for (int s : {-1, 1}) Add(d, Ellipse(x, s * 2.4, 0.9, 0.9), kHatch, 0.3);
    Block(d, 9.5, -3.6, 12.8, 3.6);
    Block(d, -17.0, -3.8, -12.3, 3.8);
    Funnel(d, -14.8, 0, 1.5, 1.4);
    Add(d, Box(15, -2.2, 16.4, 2.2), kMark);
    for (int s : {-1, 1}) Add(d, Box(2.5, s * (b - 0.9) - 0.4, 6.5, s * (b - 0.9) + 0.4), kLight);
    return d;
}

// ---- Aircraft --------------------------------------------------------------------------
// One wing from the root (chord `root` centred on x) to the tip at span s (chord `tip`, swept
// back by `sweep`), between span fractions f0 and f1; side -1 port, 1 starboard.
Contour Wing(double x, double root, double tip, double s, double sweep, int side, double f0 = 0,
             double f1 = 1) {
    auto lead = [&](double f) { return Vec{x + root / 2 + (tip - root) / 2 * f - sweep * f, side * s * f}; };
    auto trail = [&](double f) { return Vec{x - root / 2 - (tip - root) / 2 * f - sweep * f, side * s * f}; };
    return Oriented({lead(f0), lead(f1), trail(f1), trail(f0)});
}

// A plane seen from above, nose ahead: fuselage, wings, tailplane, engines on
// the wings (or one in the nose), canopy, and the side's colours on the wings and the tail.
// A flying boat has a planing keel and wing floats.
void Plane(Design& d, double len, double fus, double span, double chord, double wingX, int engines,
           double tailSpan, bool flyingBoat = false) {
    d.kind = Kind::kAircraft;
    const double sweep = chord * 0.15;
    Shape wings = {Wing(wingX, chord, chord * 0.5, span / 2, sweep, -1),
                   Wing(wingX, chord, chord * 0.5, span / 2, sweep, 1)};
    Shape body;
    body.push_back(Ellipse(len * 0.02, 0, len * 0.5, fus));
    body.push_back(Oriented({{-len * 0.3, -tailSpan}, {-len * 0.37, -tailSpan}, {-len * 0.47, -tailSpan * 0.75},
                             {-len * 0.47, tailSpan * 0.75}, {-len * 0.37, tailSpan}, {-len * 0.3, tailSpan},
                             {-len * 0.22, 0.8}, {-len * 0.22, -0.8}}));
    Add(d, wings, kDeck, 0.35);
    for (int s : {-1, 1}) Add(d, Wing(wingX, chord, chord * 0.5, span / 2, sweep, s, 0.64, 0.82), kMark);
    Add(d, body, kDeck, 0.5);
    if (flyingBoat) {
        Add(d, Box(-len * 0.3, -0.5, len * 0.42, 0.5), kRim);
        for (int s : {-1, 1}) Add(d, Ellipse(wingX - 0.5, s * span * 0.45, 1.4, 0.7), kSuper);  // floats
    }
    if (engines == 1) {
        Add(d, Ellipse(len * 0.45, 0, 1.4, fus * 1.05), kRim, 0.3);
        Add(d, Box(len * 0.52, -2.4, len * 0.55, 2.4), kGun);
    } else {
        for (int i = 0; i < engines; ++i) {
            const int side = i % 2 ? 1 : -1;
            const double s = side * span / 2 * (engines == 2 ? 0.34 : (i < 2 ? 0.24 : 0.48));
            const double lx = wingX + chord / 2 - sweep * std::abs(s) / (span / 2);
            Add(d, Ellipse(lx, s, chord * 0.42, 1.1), kTurret, 0.45);
            Add(d, Box(lx + chord * 0.38, s - 1.6, lx + chord * 0.48, s + 1.6), kGun);
        }
    }
    Add(d, Ellipse(len * (engines == 1 ? 0.12 : 0.34), 0, len * 0.08, fus * 0.55), kHatch);
    Add(d, Box(-len * 0.29, -fus * 0.95, -len * 0.24, fus * 0.95), kMark);
}

Design Aircraft(int type) {
    Design d;
    switch (type) {
        case 0: Plane(d, 20, 1.6, 26, 5.2, 3, 1, 4.2); break;                 // fighter
        case 1: Plane(d, 21, 1.6, 26, 4.6, 2.5, 2, 4.2); break;               // long-range fighter
        case 2: Plane(d, 22, 1.8, 28, 6.0, 2, 1, 4.8); break;                 // naval (torpedo bomber)
        case 3: Plane(d, 23, 2.2, 31, 5.4, 0, 2, 5.0, true); break;    // long-range naval
        case 4: Plane(d, 23, 2.0, 29, 5.4, 2, 2, 5.0); break;                 // bomber
        case 5: Plane(d, 25, 2.3, 33, 5.8, 1.5, 4, 5.6); break;              // heavy bomber
        default: Plane(d, 26, 2.6, 34, 6.0, 1.0, 4, 6.2); break;             // strategic bomber
    }
    if (type == 2) Add(d, Box(-2, -0.5, 6.5, 0.5), kGun, 0.3);  // torpedo under the fuselage
    if (type == 5) {  // twin fins at the tailplane ends
        for (int s : {-1, 1}) Add(d, Ellipse(-25 * 0.44, s * 5.6, 1.6, 0.7), kSuper, 0.3);
    }
    return d;
}

// ---- Port artillery --------------------------------------------------------------------
Design Battery(int size, double trainAngle) {
    // size 0 heavy, 1 medium, 2 light: a gun on a concrete pit ringed with sandbags
    Design d;
    d.kind = Kind::kBattery;
    const double r = size == 0 ? 14.5 : size == 1 ? 12.5 : 11;
    Add(d, Ellipse(0, 0, r, r * 0.92, 28), kRim, 0.3);   // earth berm
    Shape bags;
    const int n = size == 0 ? 22 : 18;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        bags.push_back(Transformed(RoundBox(-1.6, -1.0, 1.6, 1.0, 0.8),
                                   Affine::Rotate(a + kPi / 2).Then(Affine::Translate(std::cos(a) * (r - 2.2), std::sin(a) * (r - 2.2) * 0.92))));
    }
    Add(d, bags, kLight, 0.7);
    Add(d, Ellipse(0, 0, r - 3.6, (r - 3.6) * 0.92, 24), kDeck, 0.25);  // concrete pad
    // ready-use ammunition lockers
    for (double a : {2.3, 3.9}) Add(d, Transformed(Box(-1.4, -1, 1.4, 1), Affine::Rotate(a).Then(Affine::Translate(std::cos(a) * (r - 5.6), std::sin(a) * (r - 5.6)))), kHatch, 0.4);
    const double tr = size == 0 ? 4.4 : size == 1 ? 3.6 : 2.8;
    const Affine m = Affine::Rotate(trainAngle);
    Shape guns;
    const int barrels = size == 0 ? 2 : 1;
    for (int i = 0; i < barrels; ++i) {
        const double off = (i - (barrels - 1) / 2.0) * 2.0;
        guns.push_back(Transformed(Box(tr * 0.4, off - 0.7, tr + (size == 0 ? 9 : 7.5), off + 0.7), m));
    }
    Add(d, guns, kGun, 0, true);
    Add(d, Transformed(Shape{RoundBox(-tr, -tr * 0.85, tr, tr * 0.85, tr * 0.5)}, m), kTurret, 0.6, true);
    Add(d, Transformed(Shape{Box(-tr * 0.6, -0.6, -tr * 0.2, 0.6)}, m), kMark);
    d.noise = 0.12;
    return d;
}

const Palette kBatteryPlayer = {{
    {104, 96, 66}, {156, 156, 150}, {0, 0, 0}, {84, 94, 86}, {34, 36, 34}, {0, 0, 0},
    {0, 0, 0},     {30, 48, 128},   {70, 66, 58}, {186, 168, 118}, {0, 0, 0},
}};
const Palette kBatteryComputer = {{
    {92, 82, 58}, {132, 126, 116}, {0, 0, 0}, {66, 58, 50}, {24, 22, 20}, {0, 0, 0},
    {0, 0, 0},    {178, 34, 28},   {58, 52, 44}, {168, 148, 104}, {0, 0, 0},
}};

// ---- Rendering -------------------------------------------------------------------------
struct Render {
    ui::Surface pic;
    Mask cover;
};

// Renders a design with its origin at `at`, bow toward heading h (0 east, clockwise).
// A coverage mask of one shape over the box it covers, placed at (ox, oy) of the canvas.
struct Layer {
    Mask m;
    int ox = 0, oy = 0;
    float At(int x, int y) const { return m.At(x - ox, y - oy); }  // canvas coordinates
};

Layer RasterizeLayer(const Shape& s, int w, int h, int margin) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Contour& c : s)
        for (const Vec& p : c) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    Layer l;
    if (x0 > x1) return l;
    l.ox = std::max(0, static_cast<int>(std::floor(x0)) - margin);
    l.oy = std::max(0, static_cast<int>(std::floor(y0)) - margin);
    const int r = std::min(w, static_cast<int>(std::ceil(x1)) + margin + 1);
    const int b = std::min(h, static_cast<int>(std::ceil(y1)) + margin + 1);
    if (r <= l.ox || b <= l.oy) return l;
    l.m = Mask(r - l.ox, b - l.oy);
    l.m.Paint(Transformed(s, Affine::Translate(-l.ox, -l.oy)));
    return l;
}

// Renders a design with its origin at `at`, bow toward heading h (0 east, clockwise).
Render Draw(const Design& d, const Palette& pal, int h, int w, int ht, Vec at) {
    const Rgb edge = d.kind == Kind::kBattery ? kLandEdge : kSeaEdge;
    Render r{ui::Surface(w, ht, ToPixel(edge)), Mask(w, ht)};
    const double a = d.kind == Kind::kBattery ? 0 : h * kPi / 4;
    const Affine m = Affine::Rotate(a).Then(Affine::Translate(at.x, at.y));
    const double ca = std::cos(a), sa = std::sin(a);
    // ship-local coordinates of a pixel centre
    auto local = [&](int x, int y) {
        const double dx = x + 0.5 - at.x, dy = y + 0.5 - at.y;
        return Vec{dx * ca + dy * sa, -dx * sa + dy * ca};
    };
    auto colour = [&](Role role, int x, int y, bool grain) {
        const Vec l = local(x, y);
        const bool mid = d.bandHalf > 0 && std::abs(l.x) < d.bandHalf;
        Rgb c = mid ? kMidships[role] : pal[role];
        if (role == kDeck || role == kSuper || role == kRim) c = c * d.tone;
        if (grain && d.noise > 0 && !mid) {
            double k = d.noise * (Fbm(l.x / 3.0 + 40, l.y / 1.4 + 40, 2, 91) - 0.5) * 2;
            if (d.bandHalf > 0) k *= SmoothStep(d.bandHalf, d.bandHalf + 3, std::abs(l.x));
            c = c * (1 + k);
        }
        return c;
    };
    // the midships band: class pieces stay out of it, so it is the same for a whole style
    Mask band;
    if (d.bandHalf > 0) {
        band = Mask(w, ht);
        band.Paint(Transformed(Box(-d.bandHalf, -30, d.bandHalf, 30), m));
    }
    auto clip = [&](Layer& l, bool midships) {
        if (d.bandHalf <= 0 || midships) return;
        for (int y = 0; y < l.m.Height(); ++y)
            for (int x = 0; x < l.m.Width(); ++x) l.m.Ref(x, y) *= 1 - band.At(x + l.ox, y + l.oy);
    };
    auto paint = [&](const Layer& l, Role role, double raise, bool grain, bool outline) {
        const Shader base = [&, role, grain](int x, int y) { return colour(role, x, y, grain); };
        // raised parts get a dark edge so they stand off the deck
        if (outline) Composite(r.pic, l.m.Dilated(0.6), Rgb{24, 24, 28}, 0.5, l.ox, l.oy);
        if (raise > 0) {
            PaintRaised(r.pic, l.m, base, raise * 0.4, 1, l.ox, l.oy);
        } else {
            Composite(r.pic, l.m, base, 1, l.ox, l.oy);
        }
        r.cover.Join(l.m, l.ox, l.oy);
    };

    if (d.kind == Kind::kAircraft) {
        // the shadow first, to the right of the plane so it stays clear of the badge
        Mask all(w, ht);
        for (const Piece& p : d.pieces) all.Paint(Transformed(p.shape, m));
        const Mask shadow = all.Shifted(4, 2);
        Composite(r.pic, shadow, kShadow, 0.32);
        r.cover.Join(shadow);
    }
    Layer hull;
    if (!d.hull.empty()) {
        hull = RasterizeLayer(Transformed(d.hull, m), w, ht, 2);
        paint(hull, kRim, 0, false, false);
        paint(RasterizeLayer(Transformed(d.deck, m), w, ht, 2), kDeck, 0, true, false);
    }
    for (const Piece& p : d.pieces) {
        Layer l = RasterizeLayer(Transformed(p.shape, m), w, ht, 3);
        if (l.m.Width() == 0) continue;
        if (p.shadow && !d.hull.empty()) {
            Layer sh{l.m.Shifted(1, 1), l.ox, l.oy};
            for (int y = 0; y < sh.m.Height(); ++y)
                for (int x = 0; x < sh.m.Width(); ++x) sh.m.Ref(x, y) *= hull.At(x + sh.ox, y + sh.oy);
            clip(sh, p.midships);
            Composite(r.pic, sh.m, Rgb{20, 22, 26}, 0.35, sh.ox, sh.oy);
        }
        clip(l, p.midships);
        paint(l, p.role, p.raise, p.role == kDeck || p.role == kFlight || p.role == kRim,
              p.shadow && p.role != kGun);
    }
    if (d.awash > 0) {
        // the ends of a submarine run under a film of water, with foam at the bow
        for (int y = 0; y < ht; ++y)
            for (int x = 0; x < w; ++x) {
                if (r.cover.Ref(x, y) <= 0) continue;
                const Vec l = local(x, y);
                const double t = SmoothStep(d.awash, d.awash + 5, std::abs(l.x));
                std::uint32_t& px = r.pic.Row(y)[x];
                Rgb col = Mix(FromPixel(px), kSeaEdge * 1.1, t * 0.7);
                const double foam = SmoothStep(d.awash + 2, d.awash + 6, l.x) * (0.4 + 0.6 * Hash01(x, y, 5));
                col = Mix(col, Rgb{214, 230, 236}, foam * 0.65);
                px = ToPixel(col);
            }
    }
    return r;
}

// ---- Sheets ----------------------------------------------------------------------------
constexpr int kDir[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// A 42 x 42 frame cut from a render at cell (cx, cy), keyed; its bottom-left stays background.
ui::Surface Cut(const Render& r, int cx, int cy) {
    ui::Surface f(kCell, kCell);
    Mask m(kCell, kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            f.Row(y)[x] = r.pic.Row(cy * kCell + y)[cx * kCell + x];
            m.Ref(x, y) = r.cover.Ref(cx * kCell + x, cy * kCell + y);
        }
    m.Ref(0, kCell - 1) = 0;
    ApplyKey(f, m, kKey);
    return f;
}

ui::TBitmap Sheet(int cols, int rows) {
    ui::TBitmap b(cols * (kCell + 1) - 1, rows * (kCell + 1) - 1);
    std::fill_n(b.Pixels().Data(), static_cast<std::size_t>(b.Width()) * b.Height(), kKey);
    return b;
}

void PutFrame(ui::TBitmap& sheet, int c, int r, const ui::Surface& f) {
    for (int y = 0; y < kCell; ++y)
        std::copy_n(f.Row(y), kCell, sheet.Pixels().Row(r * (kCell + 1) + y) + c * (kCell + 1));
}

struct Row {
    int row;
    std::function<Design()> make;
    bool twoCell;
    int cornerStyle;  // corner-piece row drawn from this class (-1: none)
};

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {0, [] { return Carrier(1, false); }, true, 0},
        {2, [] { return Battleship(0); }, true, 1},
        {4, [] { return Destroyer(false); }, false, -1},
        {5, [] { return Cruiser(1); }, true, -1},
        {7, [] { return Aircraft(0); }, false, -1},
        {8, [] { return Aircraft(6); }, false, -1},
        {9, [] { return Aircraft(2); }, false, -1},
        {10, [] { return Escort(false); }, false, -1},
        {11, [] { return Submarine(0); }, false, -1},
        {12, [] { return Battleship(1); }, true, -1},
        {14, [] { return Cruiser(0); }, true, 2},
        {16, [] { return Cruiser(2); }, true, -1},
        {18, [] { return Carrier(0); }, true, 3},
        {20, [] { return Aircraft(4); }, false, -1},
        {21, [] { return Cruiser(3); }, true, -1},
        {23, [] { return Battleship(2); }, true, -1},
        {25, [] { return Design{}; }, false, -1},  // port artillery, drawn apart
        {26, [] { return Carrier(2); }, true, -1},
        {28, [] { return Submarine(1); }, false, -1},
        {29, [] { return Transport(); }, false, -1},
        {30, [] { return Escort(true); }, false, -1},
        {31, [] { return Carrier(3); }, true, -1},
        {33, [] { return Auxiliary(); }, false, -1},
        {34, [] { return Destroyer(true); }, false, -1},
        {35, [] { return Aircraft(1); }, false, -1},
        {36, [] { return Aircraft(3); }, false, -1},
        {37, [] { return Submarine(2); }, false, -1},
        {38, [] { return Battleship(3); }, true, -1},
        {40, [] { return Aircraft(5); }, false, -1},
    };
    return rows;
}

// The 41 picture rows x 8 headings of one side, and (for the player) the corner pieces.
void MakeSide(bool player, std::vector<std::array<ui::Surface, 8>>& frames,
              std::array<ui::Surface, 16>* corners) {
    const Palette& pal = player ? kPlayer : kComputer;
    frames.assign(41, {});
    for (const Row& row : Rows()) {
        if (row.row == 25) {
            for (int c = 0; c < 8; ++c) {
                // frames 0, 1, 2: heavy, medium, light battery; the rest trained elsewhere
                const Design d = Battery(c % 3, -kPi / 2 - 0.6 + c * 0.55);
                frames[25][c] = Cut(Draw(d, player ? kBatteryPlayer : kBatteryComputer, 0, kCell, kCell,
                                         {21, 23}), 0, 0);
            }
            continue;
        }
        const Design d = row.make();
        for (int h = 0; h < 8; ++h) {
            if (!row.twoCell) {
                // aircraft keep off the corner where their badge goes
                static const Vec away[8] = {{22, 19}, {22.5, 22.5}, {22, 19}, {22.5, 22.5},
                                            {22.5, 22.5}, {20.5, 18.5}, {22, 19}, {20.5, 18.5}};
                const Vec at = d.kind == Kind::kAircraft ? away[h] : Vec{21, 21};
                frames[row.row][h] = Cut(Draw(d, pal, h, kCell, kCell, at), 0, 0);
                continue;
            }
            const int dx = kDir[h][0], dy = kDir[h][1];
            const Render r = Draw(d, pal, h, 3 * kCell, 3 * kCell, {63.0 - 21 * dx, 63.0 - 21 * dy});
            frames[row.row][h] = Cut(r, 1, 1);
            frames[row.row + 1][h] = Cut(r, 1 - dx, 1 - dy);
            if (corners && row.cornerStyle >= 0 && (h == 1 || h == 3)) {
                // the side cells and the corner of each that the hull crosses
                const int hx = 1 - dx, vy = 1 - dy;
                const int cornerH = dy > 0 ? (dx > 0 ? 2 : 1) : (dx > 0 ? 3 : 4);
                const int cornerV = dx > 0 ? (dy > 0 ? 4 : 1) : (dy > 0 ? 3 : 2);
                (*corners)[4 * row.cornerStyle + cornerH - 1] = Cut(r, hx, 1);
                (*corners)[4 * row.cornerStyle + cornerV - 1] = Cut(r, 1, vy);
            }
        }
    }
}

}  // namespace

void MakeUnitPictures(const GameFolder& out) {
    std::array<ui::Surface, 16> corners;
    for (bool player : {true, false}) {
        std::vector<std::array<ui::Surface, 8>> frames;
        MakeSide(player, frames, player ? &corners : nullptr);
        const char* suffix = player ? "" : "pc";
        const struct {
            const char* name;
            int first, rows;
        } sheets[] = {{"MR_OBJ", 0, 16}, {"MR_OBJ2", 16, 17}, {"MR_OBJ3", 33, 8}};
        for (const auto& s : sheets) {
            ui::TBitmap sheet = Sheet(8, s.rows);
            for (int r = 0; r < s.rows; ++r)
                for (int c = 0; c < 8; ++c) PutFrame(sheet, c, r, frames[s.first + r][c]);
            out.SaveBitmap(std::string("\\BMP\\") + s.name + suffix + ".BMP", sheet);
        }
    }
    ui::TBitmap sheet = Sheet(4, 4);
    for (int i = 0; i < 16; ++i) PutFrame(sheet, i % 4, i / 4, corners[i]);
    out.SaveBitmap("\\BMP\\MR_COSAK.BMP", sheet);
}

}  // namespace gen
