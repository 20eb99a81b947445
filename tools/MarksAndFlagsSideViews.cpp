// Side views of the unit classes for the unit panel and the purchase grid: each class in
// profile, bow to the right, on a strip of sea under a pale sky (aircraft in the air, port
// guns on their stretch of shore).
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/MarksAndFlags.h"
#include "tools/Paint.h"

namespace gen {
namespace {

constexpr double W = 26;  // the waterline
constexpr double kPi = 3.14159265358979323846;

// Materials, painted in this order.
enum Mat { mGround, mConcrete, mFar, mHull, mDeck, mHouse, mFunnel, mCap, mGun, mBarrel, mMast, mDark,
           mPlane, mGlass, mProp, kMats };

struct MatLook {
    Rgb top, bottom;  // colour at the top and the bottom of the frame
    double rim;       // lightening of the top edge
};

const MatLook kLooks[kMats] = {
    {{112, 124, 78}, {84, 90, 58}, 0.25},    // Ground
    {{168, 166, 156}, {120, 118, 110}, 0.3},  // Concrete
    {{96, 110, 78}, {96, 110, 78}, 0.2},      // Far (the far wing of an aircraft)
    {{104, 110, 120}, {66, 70, 78}, 0.35},   // Hull
    {{88, 80, 72}, {70, 64, 58}, 0.3},       // Deck
    {{150, 156, 166}, {110, 116, 126}, 0.35},  // House
    {{124, 128, 136}, {96, 100, 108}, 0.3},  // Funnel
    {{30, 30, 34}, {30, 30, 34}, 0},         // Cap
    {{128, 134, 144}, {96, 102, 112}, 0.4},  // Gun
    {{56, 60, 66}, {56, 60, 66}, 0},         // Barrel
    {{58, 62, 70}, {58, 62, 70}, 0},         // Mast
    {{34, 38, 46}, {34, 38, 46}, 0},         // Dark
    {{120, 132, 110}, {84, 94, 78}, 0.35},   // Plane
    {{176, 214, 236}, {120, 160, 190}, 0.2},  // Glass
    {{200, 204, 210}, {200, 204, 210}, 0},   // Prop
};

// A profile being built: one coverage mask per material, and the hull's deck line.
struct Profile {
    std::array<Mask, kMats> m;
    double x0 = 0, x1 = 0, fs = 0, fm = 0, fb = 0;
    double belly = 0;  // an aircraft's underside, light below this row
    Profile() {
        for (Mask& k : m) k = Mask(kSideW, kSideH);
    }
    void Add(Mat mat, const Shape& s, double a = 1) { m[mat].Paint(s, a); }
    void Add(Mat mat, const Contour& c, double a = 1) { m[mat].Paint(c, a); }
    // Freeboard along the hull: through the stern, midships and bow heights.
    double Freeboard(double x) const {
        const double t = std::clamp((x - x0) / (x1 - x0), 0.0, 1.0);
        return fs * (1 - t) * (1 - 2 * t) + 4 * fm * t * (1 - t) + fb * t * (2 * t - 1);
    }
    double DeckY(double x) const { return W - Freeboard(x); }
};

// The hull from stern x0 to bow x1 with a raked bow and a rounded stern.
void Hull(Profile& p, double x0, double x1, double fs, double fm, double fb, double rake = 5,
          double sternCut = 2) {
    p.x0 = x0, p.x1 = x1, p.fs = fs, p.fm = fm, p.fb = fb;
    Contour c;
    for (int i = 0; i <= 24; ++i) {
        const double x = x0 + (x1 - x0) * i / 24.0;
        c.push_back({x, p.DeckY(x)});
    }
    c.push_back({x1 - rake * 0.55, W - 1});
    c.push_back({x1 - rake, W + 1.5});
    c.push_back({x0 + sternCut, W + 1.5});
    c.push_back({x0 + sternCut * 0.3, W - 1.5});
    p.Add(mHull, Oriented(c));
}

// A block standing on the deck from x0 to x1, h pixels high.
void Block(Profile& p, Mat mat, double x0, double x1, double h, double lift = 0) {
    const double base = std::max(p.DeckY(x0), p.DeckY(x1)) + 0.8 - lift;
    p.Add(mat, Box(x0, std::min(p.DeckY(x0), p.DeckY(x1)) - h - lift, x1, base));
}

// A row of dark ports or windows along a block.
void Windows(Profile& p, double x0, double x1, double y, double pitch = 2.5) {
    for (double x = x0; x < x1 - 0.5; x += pitch) p.Add(mDark, Box(x, y, x + 1, y + 1), 0.8);
}

// A gun turret on the deck (or raised by lift) facing dir (+1 bow, -1 stern).
void Turret(Profile& p, double x, double w, double h, int dir, double len, bool twin = true,
            double lift = 0) {
    const double base = p.DeckY(x) - lift + 0.6, top = base - 0.6 - h;
    const double back = x - dir * w / 2, front = x + dir * w / 2;
    p.Add(mGun, Oriented({{back, base}, {back, top}, {front - dir * 1.4, top},
                         {front, top + h * 0.55}, {front, base}}));
    const double by = top + h * 0.45;
    p.Add(mBarrel, Stroke({{x + dir * w * 0.25, by}, {front + dir * len, by - len * 0.06}},
                         twin ? 1.25 : 0.9));
    if (lift > 0) p.Add(mHouse, Box(x - w * 0.35, base - 0.2, x + w * 0.35, base + lift));
}

// A raked funnel from the deck (or lift) up h pixels, with a dark cap.
void Funnel(Profile& p, double x, double w, double h, double lift = 0, double rake = 1.6) {
    const double base = p.DeckY(x) + 0.8 - lift, top = base - 0.8 - h;
    p.Add(mFunnel, Oriented({{x - w / 2, base}, {x + w / 2, base}, {x + w / 2 - rake, top},
                            {x - w / 2 - rake, top}}));
    p.Add(mCap, Oriented({{x - w / 2 - rake * 0.92, top + 1.4}, {x + w / 2 - rake * 0.92, top + 1.4},
                         {x + w / 2 - rake, top}, {x - w / 2 - rake, top}}));
}

// A pole mast with a yard; top given as a height above the waterline.
void Mast(Profile& p, double x, double topAbove, double yard = 3, double lean = -0.6) {
    const double top = W - topAbove;
    p.Add(mMast, Stroke({{x, p.DeckY(x)}, {x + lean, top}}, 0.8));
    if (yard > 0) p.Add(mMast, Stroke({{x + lean * 0.9 - yard, top + 2}, {x + lean * 0.9 + yard, top + 2}}, 0.6));
}

// A tripod mast with a fighting top.
void Tripod(Profile& p, double x, double topAbove, double lift) {
    const double base = p.DeckY(x) - lift, top = W - topAbove;
    p.Add(mMast, Stroke({{x - 2.2, base}, {x, top + 2}}, 0.8));
    p.Add(mMast, Stroke({{x + 1.6, base}, {x, top + 2}}, 0.8));
    p.Add(mHouse, Box(x - 2, top, x + 2, top + 2.6));
    p.Add(mMast, Stroke({{x, top}, {x, top - 3}}, 0.7));
}

// A derrick boom leaning out from a mast.
void Boom(Profile& p, double x, double topAbove, double reach) {
    p.Add(mMast, Stroke({{x, p.DeckY(x) - 1}, {x + reach, W - topAbove}}, 0.6));
}

void Crane(Profile& p, double x, double h) {
    const double base = p.DeckY(x);
    p.Add(mMast, Stroke({{x, base}, {x, base - h}, {x + 5, base - h + 3}}, 0.7));
}

// ---- Warships --------------------------------------------------------------------------
void Battleship(Profile& p, int kind) {
    // kind 0 heavy battleship, 1 battleship, 2 battlecruiser
    if (kind == 0) {
        Hull(p, 4, 116, 5, 5, 8, 7, 3);
        Block(p, mHouse, 46, 72, 3);
        Block(p, mHouse, 50, 66, 7);
        Block(p, mHouse, 58, 66, 12);
        p.Add(mHouse, Box(59.5, W - 23, 64.5, W - 17));
        p.Add(mHouse, Box(57, W - 25, 66, W - 23));
        Windows(p, 52, 64, W - 10);
        Funnel(p, 47, 6, 10, 3);
        Mast(p, 40, 25, 4);
        Turret(p, 76, 10, 4, 1, 10, true, 3.5);
        Turret(p, 90, 10, 4, 1, 10);
        Turret(p, 28, 10, 4, -1, 10);
        for (double x : {38.0, 70.0}) Turret(p, x, 4.5, 2, 1, 3, false, 3);
        Crane(p, 14, 5);
    } else if (kind == 1) {
        Hull(p, 6, 114, 4.5, 4.5, 7, 6, 3);
        Block(p, mHouse, 44, 70, 3);
        Block(p, mHouse, 50, 64, 8);
        p.Add(mHouse, Box(56, W - 20, 63, W - 13));
        p.Add(mHouse, Box(55, W - 22, 64, W - 20));
        Windows(p, 51, 62, W - 9);
        Funnel(p, 45, 6, 9, 3);
        Tripod(p, 36, 21, 3);
        Turret(p, 77, 9, 3.5, 1, 9, true);
        Turret(p, 89, 9, 3.5, 1, 9);
        Turret(p, 30, 9, 3.5, -1, 9, true, 3);
        Turret(p, 18, 9, 3.5, -1, 9);
    } else {
        Hull(p, 3, 117, 4, 4, 6.5, 7, 3);
        Block(p, mHouse, 40, 74, 2.5);
        Block(p, mHouse, 62, 72, 7);
        Tripod(p, 67, 22, 7);
        Funnel(p, 56, 5, 8, 2.5);
        Funnel(p, 45, 5, 8, 2.5);
        Tripod(p, 36, 18, 2.5);
        Turret(p, 82, 9, 3.5, 1, 9, true, 2.5);
        Turret(p, 95, 9, 3.5, 1, 9);
        Turret(p, 25, 9, 3.5, -1, 9, true, 2.5);
        Turret(p, 13, 9, 3.5, -1, 9);
    }
}

void Cruiser(Profile& p, int kind) {
    // kind 0 heavy cruiser, 1 cruiser, 2 light cruiser, 3 escort cruiser
    if (kind == 0) {
        Hull(p, 8, 112, 4, 4, 6.5, 6, 2.5);
        Block(p, mHouse, 44, 72, 3);
        Block(p, mHouse, 60, 70, 8);
        p.Add(mHouse, Box(62, W - 19, 68, W - 12));
        Windows(p, 61, 69, W - 10);
        Funnel(p, 53, 5, 8, 3);
        Funnel(p, 46, 5, 7, 3, 1.8);
        Mast(p, 65, 24, 3);
        Mast(p, 38, 17, 2);
        Crane(p, 40, 6);
        Turret(p, 80, 8, 3, 1, 8, true);
        Turret(p, 92, 8, 3, 1, 8);
        Turret(p, 28, 8, 3, -1, 8, true, 2.5);
        Turret(p, 17, 8, 3, -1, 8);
    } else if (kind == 1) {
        Hull(p, 12, 108, 3.8, 3.8, 6, 6, 2.5);
        Block(p, mHouse, 46, 72, 3);
        Block(p, mHouse, 62, 71, 7.5);
        p.Add(mHouse, Box(64, W - 17, 70, W - 11));
        Funnel(p, 54, 5, 8, 3);
        Funnel(p, 47, 5, 7, 3, 1.8);
        Mast(p, 67, 22, 3);
        Mast(p, 41, 16, 2);
        Turret(p, 80, 7, 3, 1, 7, true);
        Turret(p, 90, 7, 3, 1, 7);
        Turret(p, 31, 7, 3, -1, 7, true, 2);
        Turret(p, 21, 7, 3, -1, 7);
    } else if (kind == 2) {
        Hull(p, 16, 104, 3.5, 3.5, 5.5, 5, 2);
        Block(p, mHouse, 45, 70, 3);
        Block(p, mHouse, 60, 69, 7);
        p.Add(mHouse, Box(62, W - 16, 68, W - 11));
        Funnel(p, 52, 4.5, 7.5, 3);
        Mast(p, 65, 21, 3);
        Mast(p, 42, 15, 2);
        Turret(p, 78, 6.5, 2.8, 1, 6, true, 2);
        Turret(p, 88, 6.5, 2.8, 1, 6);
        Turret(p, 33, 6.5, 2.8, -1, 6, true, 2);
        Turret(p, 24, 6.5, 2.8, -1, 6);
    } else {
        Hull(p, 18, 102, 3.5, 3.5, 5.5, 5, 2);
        Block(p, mHouse, 42, 72, 3);
        Block(p, mHouse, 62, 71, 6.5);
        p.Add(mHouse, Box(64, W - 15, 70, W - 10));
        Funnel(p, 55, 4.5, 7, 3);
        Funnel(p, 48, 4.5, 7, 3);
        Mast(p, 67, 20, 3);
        for (double x : {79.0, 86.0}) Turret(p, x, 5, 2.4, 1, 4, true, x < 82 ? 2 : 0);
        for (double x : {36.0, 29.0, 22.0}) Turret(p, x, 5, 2.4, -1, 4, true, x > 33 ? 2 : 0);
    }
}

void Destroyer(Profile& p, int kind) {
    // kind 0 heavy destroyer, 1 destroyer, 2 light destroyer
    const double s = kind == 0 ? 1.0 : kind == 1 ? 0.93 : 0.86, c = 60;
    auto X = [&](double x) { return c + (x - c) * s; };
    Hull(p, X(18), X(102), 3, 3, 5, 5, 2);
    Block(p, mHouse, X(60), X(80), 2.5);
    Block(p, mHouse, X(70), X(78), 5.5);
    p.Add(mHouse, Box(X(72), W - 13.5, X(77.5), W - 9));
    Windows(p, X(72.5), X(77), W - 12.5, 1.8);
    Funnel(p, X(63), 4, 6, 2.5);
    if (kind != 2) Funnel(p, X(52), 4, 5.5, 0);
    Mast(p, X(69), 18, 2.5);
    // Torpedo tubes amidships.
    p.Add(mGun, Box(X(42), p.DeckY(X(44)) - 1.5, X(47), p.DeckY(X(44)) + 0.5));
    p.Add(mBarrel, Stroke({{X(41), p.DeckY(X(44)) - 1}, {X(49), p.DeckY(X(44)) - 1}}, 0.9));
    Turret(p, X(85), 5, 2.5, 1, 4, kind == 0, 1.5);
    Turret(p, X(93), 5, 2.5, 1, 4, kind == 0);
    Turret(p, X(32), 5, 2.5, -1, 4, kind == 0, 1.5);
    if (kind != 2) Turret(p, X(24), 5, 2.5, -1, 4, kind == 0);
}

void Escort(Profile& p, int kind) {
    // kind 0 frigate, 1 corvette, 2 patrol or torpedo boat
    if (kind == 0) {
        Hull(p, 30, 92, 3, 3, 5, 4, 1.5);
        Block(p, mHouse, 56, 74, 2.5);
        Block(p, mHouse, 64, 73, 5.5);
        p.Add(mHouse, Box(66, W - 13, 72, W - 9));
        Windows(p, 66.5, 71.5, W - 12, 1.8);
        Funnel(p, 58, 4, 5.5, 2.5);
        Mast(p, 63, 17, 2.5);
        Turret(p, 81, 4.5, 2.3, 1, 4, false, 1);
        Turret(p, 39, 4.5, 2.3, -1, 4, false);
        p.Add(mDark, Box(31.5, p.DeckY(32) - 1.5, 34, p.DeckY(32) + 0.5));  // depth charges
    } else if (kind == 1) {
        Hull(p, 36, 86, 2.8, 2.8, 6, 4, 1.5);
        p.Add(mHull, Box(62, p.DeckY(62) - 1.5, 84, W));  // raised forecastle
        Block(p, mHouse, 58, 68, 4.5, 1.5);
        p.Add(mHouse, Box(60, W - 13, 67, W - 9));
        Funnel(p, 53, 4, 6, 1);
        Mast(p, 66, 17, 2.5);
        Turret(p, 75, 4, 2.2, 1, 4, false, 1.5);
        p.Add(mDark, Box(37.5, p.DeckY(38) - 1.5, 40, p.DeckY(38) + 0.5));
    } else {
        Hull(p, 42, 82, 2, 2.3, 3.5, 4, 1);
        Block(p, mHouse, 60, 70, 3.5);
        p.Add(mGlass, Box(66, p.DeckY(66) - 3, 69, p.DeckY(66) - 1.5));
        Mast(p, 63, 12, 1.5);
        // Torpedo tubes on both beams, a light gun forward.
        p.Add(mGun, Box(47, p.DeckY(48) - 1.6, 56, p.DeckY(48) + 0.4));
        p.Add(mBarrel, Stroke({{76, p.DeckY(76) - 1.2}, {80, p.DeckY(76) - 1.6}}, 0.7));
        p.Add(mGun, Box(75, p.DeckY(76) - 1.8, 77, p.DeckY(76) + 0.5));
    }
}

void Submarine(Profile& p, int kind) {
    // kind 0 heavy or fleet submarine, 1 submarine, 2 light submarine
    const double x0 = kind == 0 ? 10 : kind == 1 ? 18 : 26, x1 = 120 - x0;
    const double mid = (x0 + x1) / 2;
    // A low deck just above the water, the bow lifting a little.
    Contour hull;
    for (int i = 0; i <= 20; ++i) {
        const double t = i / 20.0, x = x0 + (x1 - x0) * t;
        hull.push_back({x, W - 2.2 - 1.2 * t * t + (t < 0.06 ? (0.06 - t) * 12 : 0)});
    }
    hull.push_back({x1 - 3, W + 1});
    hull.push_back({x0 + 2, W + 1});
    p.Add(mHull, Oriented(hull));
    p.x0 = x0, p.x1 = x1, p.fs = 1.6, p.fm = 1.8, p.fb = 2.5;
    // Conning tower with the bridge and the periscope standards.
    const double tw = kind == 0 ? 13 : kind == 1 ? 11 : 9, th = kind == 0 ? 6.5 : 5.5;
    const double tx = mid - 4;
    p.Add(mHouse, Oriented({{tx - tw / 2 - 2, W - 1.5}, {tx + tw / 2 + 1, W - 1.5}, {tx + tw / 2, W - 1.5 - th},
                           {tx - tw / 2 + 1.5, W - 1.5 - th}}));
    p.Add(mDark, Box(tx - tw / 2 + 2, W - 1 - th, tx + tw / 2 - 1, W - th + 0.2), 0.7);
    p.Add(mMast, Stroke({{tx + 1, W - 1 - th}, {tx + 1, W - 5 - th}}, 0.8));
    p.Add(mMast, Stroke({{tx - 2, W - 1 - th}, {tx - 2, W - 3.5 - th}}, 0.7));
    // Deck gun forward of the tower (and a second aft on the big boats).
    p.Add(mGun, Box(tx + tw / 2 + 5, W - 3.6, tx + tw / 2 + 7, W - 1.8));
    p.Add(mBarrel, Stroke({{tx + tw / 2 + 6, W - 3}, {tx + tw / 2 + 11, W - 3.6}}, 0.8));
    if (kind == 0) {
        p.Add(mGun, Box(tx - tw / 2 - 7, W - 3.4, tx - tw / 2 - 5, W - 1.8));
        p.Add(mBarrel, Stroke({{tx - tw / 2 - 6, W - 3}, {tx - tw / 2 - 10, W - 3.4}}, 0.8));
    }
    // Saddle tanks just awash along the hull.
    p.Add(mDark, Box(x0 + 8, W - 1.2, x1 - 10, W - 0.6), 0.5);
}

void Carrier(Profile& p, int kind) {
    // kind 0 heavy or fleet carrier, 1 carrier, 2 light carrier, 3 escort carrier
    const double x0 = kind == 0 ? 5 : kind == 1 ? 8 : kind == 2 ? 14 : 20, x1 = 120 - x0 + (kind == 0 ? 1 : 0);
    const double hangar = kind == 0 ? 8 : kind == 1 ? 7 : kind == 2 ? 6 : 6.5;
    Hull(p, x0 + 3, x1 - 2, hangar, hangar, hangar + 0.8, 6, 2);
    const double deck = W - hangar - 1.8;
    // The flight deck overhangs both ends of the hull.
    p.Add(mDeck, Box(x0, deck, x1, deck + 1.6));
    p.Add(mDark, Box(x0 + 4, deck + 1.6, x1 - 8, deck + 2.4), 0.8);
    // Hangar openings along the side.
    for (double x = x0 + 10; x < x1 - 16; x += 9) p.Add(mDark, Box(x, deck + 3.2, x + 5, deck + 5), 0.75);
    // Island to starboard forward of midships.
    const double ix = (x0 + x1) / 2 + (kind == 3 ? 22 : 14), iw = kind == 0 ? 14 : kind == 1 ? 12 : kind == 2 ? 8 : 6;
    p.Add(mHouse, Box(ix - iw / 2, deck - 5, ix + iw / 2, deck + 0.2));
    p.Add(mHouse, Box(ix - iw / 4, deck - 8, ix + iw / 4 + 1, deck - 4));
    Windows(p, ix - iw / 2 + 1, ix + iw / 2 - 1, deck - 4, 2);
    if (kind != 3) {
        const double fx = ix - iw / 2 + (kind == 0 ? 4 : 3);
        p.Add(mFunnel, Oriented({{fx - 2.5, deck - 4}, {fx + 2.5, deck - 4}, {fx + 1.8, deck - 10},
                                {fx - 3.4, deck - 10}}));
        p.Add(mCap, Box(fx - 3.4, deck - 10, fx + 1.8, deck - 8.8));
    }
    p.Add(mMast, Stroke({{ix + iw / 4, deck - 8}, {ix + iw / 4 - 0.5, deck - 13}}, 0.8));
    p.Add(mMast, Stroke({{ix + iw / 4 - 2.5, deck - 11}, {ix + iw / 4 + 1.5, deck - 11}}, 0.6));
    // Aircraft parked aft on the deck.
    for (int i = 0; i < (kind == 0 ? 4 : kind == 3 ? 2 : 3); ++i) {
        const double ax = x0 + 6 + i * 7;
        p.Add(mPlane, Oriented({{ax, deck}, {ax + 5, deck}, {ax + 4.5, deck - 1.4}, {ax + 0.8, deck - 1.2}}));
        p.Add(mPlane, Box(ax + 0.2, deck - 2.6, ax + 1.2, deck - 1));
    }
    if (kind == 0) {
        // Twin gun houses fore and aft of the island.
        p.Add(mGun, Box(ix - iw / 2 - 7, deck - 2, ix - iw / 2 - 2, deck + 0.2));
        p.Add(mGun, Box(ix + iw / 2 + 2, deck - 2, ix + iw / 2 + 7, deck + 0.2));
    }
}

// ---- Transports ------------------------------------------------------------------------
void Freighter(Profile& p, int kind) {
    // kind 0 heavy, 1 medium, 2 light
    if (kind == 0) {
        Hull(p, 8, 112, 5, 4.5, 7, 4, 1.5);
        Block(p, mHouse, 54, 70, 3.5);
        Block(p, mHouse, 57, 68, 7);
        p.Add(mHouse, Box(58, W - 15.5, 67, W - 12.5));
        Windows(p, 55, 69, W - 8.5, 2);
        Windows(p, 58, 67, W - 11, 2);
        Block(p, mHouse, 10, 22, 3);
        Funnel(p, 62, 5, 6, 7, 1);
        for (double x : {36.0, 88.0}) {
            Mast(p, x, 22, 3, 0);
            Boom(p, x, 15, -9);
            Boom(p, x, 15, 9);
        }
        for (double x : {28.0, 42.0, 78.0, 96.0}) p.Add(mDark, Box(x, p.DeckY(x) - 1.2, x + 6, p.DeckY(x) + 0.6));
    } else if (kind == 1) {
        Hull(p, 16, 104, 4.5, 4, 6.5, 4, 1.5);
        Block(p, mHouse, 54, 68, 3.5);
        Block(p, mHouse, 56, 66, 6.5);
        p.Add(mHouse, Box(57, W - 14, 65, W - 11.5));
        Windows(p, 55, 67, W - 8, 2);
        Funnel(p, 60, 4.5, 5.5, 6.5, 1);
        for (double x : {38.0, 84.0}) {
            Mast(p, x, 20, 2.5, 0);
            Boom(p, x, 14, x < 60 ? -8 : 8);
        }
        for (double x : {27.0, 44.0, 76.0, 90.0}) p.Add(mDark, Box(x, p.DeckY(x) - 1.1, x + 5, p.DeckY(x) + 0.6));
    } else {
        Hull(p, 30, 90, 3.5, 3, 5.5, 4, 1);
        Block(p, mHouse, 33, 47, 3.5);
        p.Add(mHouse, Box(35, W - 11, 44, W - 8));
        Windows(p, 34, 46, W - 6.5, 2);
        Funnel(p, 38, 3.5, 5, 6, 1);
        Mast(p, 66, 17, 2, 0);
        Boom(p, 66, 12, 8);
        Boom(p, 66, 12, -8);
        for (double x : {54.0, 76.0}) p.Add(mDark, Box(x, p.DeckY(x) - 1, x + 5, p.DeckY(x) + 0.6));
    }
}

// ---- Aircraft --------------------------------------------------------------------------
// An aircraft in profile, nose to the right and banked a little toward the viewer, so the
// near wing shows below the fuselage and the far wing above it.
void Aircraft(Profile& p, int kind) {
    // kind 0 fighter, 1 naval (torpedo) aircraft, 2 bomber, 3 strategic bomber
    const double y = kind >= 2 ? 12.5 : 13;
    const double x0 = kind == 0 ? 38 : kind == 1 ? 32 : kind == 2 ? 20 : 12;
    const double x1 = kind == 0 ? 84 : kind == 1 ? 88 : kind == 2 ? 98 : 106;
    const double r = kind == 0 ? 3 : kind == 1 ? 3.2 : kind == 2 ? 3.8 : 4.4;
    const double len = x1 - x0;
    p.belly = y + r * 0.15;
    Contour body;
    for (int i = 0; i <= 20; ++i) {  // top edge, tail to nose
        const double t = i / 20.0;
        const double h = r * (0.25 + 0.75 * std::sqrt(std::sin(std::min(1.0, t * 1.25) * kPi / 2)));
        body.push_back({x0 + len * t, y - h * (t > 0.92 ? (1 - (t - 0.92) * 4) : 1)});
    }
    for (int i = 20; i >= 0; --i) {  // bottom edge, nose to tail
        const double t = i / 20.0;
        const double h = r * (0.2 + 0.8 * std::sqrt(std::sin(std::min(1.0, t * 1.4) * kPi / 2)));
        body.push_back({x0 + len * t, y + h * 0.8 * (t > 0.92 ? (1 - (t - 0.92) * 4) : 1)});
    }
    p.Add(mPlane, Oriented(body));
    // Fin, and the tailplane in perspective.
    const double fin = kind >= 2 ? 8.5 : 6.5;
    p.Add(mPlane, Oriented({{x0, y - r * 0.2}, {x0 + 1, y - fin}, {x0 + 5, y - fin + 0.5},
                            {x0 + len * 0.2, y - r * 0.8}}));
    p.Add(mFar, Oriented({{x0 + 1, y - r * 0.3}, {x0 + 7, y - r * 0.3}, {x0 + 3, y - r - 2.5}, {x0, y - r - 2.5}}));
    p.Add(mFar, Oriented({{x0 + 0.5, y + r * 0.2}, {x0 + 8, y + r * 0.2}, {x0 + 4, y + r + 3.5}, {x0, y + r + 3.5}}));
    // Wings: the chord at the root and the tip, swept back a little.
    const double wx = x0 + len * (kind == 0 ? 0.62 : 0.58), chord = len * (kind >= 2 ? 0.19 : 0.24);
    const double span = kind >= 2 ? 10 : 8;
    p.Add(mFar, Oriented({{wx - chord / 2, y - r * 0.5}, {wx + chord / 2, y - r * 0.5},
                          {wx + chord * 0.1, y - r - span * 0.45}, {wx - chord * 0.4, y - r - span * 0.45}}));
    const Vec rootA{wx - chord / 2, y + r * 0.3}, rootB{wx + chord / 2, y + r * 0.3};
    const Vec tipA{wx - chord * 0.75, y + r * 0.3 + span}, tipB{wx - chord * 0.1, y + r * 0.3 + span};
    p.Add(mFar, Oriented({rootA, rootB, tipB, tipA}));
    // Canopy, glazed nose of the bombers.
    const double cx = kind >= 2 ? x1 - len * 0.14 : x0 + len * 0.6;
    p.Add(mGlass, Ellipse(cx, y - r * 0.9, kind >= 2 ? 3.5 : 4, 1.8));
    if (kind >= 2) p.Add(mGlass, Ellipse(x1 - 1.5, y + 0.3, 1.8, r * 0.55));
    // Engines with their propeller discs.
    auto engine = [&](Vec at, double size) {
        p.Add(mPlane, Ellipse(at.x, at.y, 4.5 * size, 1.7 * size));
        p.Add(mDark, Ellipse(at.x, at.y + 0.9 * size, 4.2 * size, 0.6 * size), 0.35);
        p.Add(mDark, Box(at.x + 2.8 * size, at.y - 1.3 * size, at.x + 3.5 * size, at.y + 1.3 * size), 0.6);
        p.Add(mProp, Ellipse(at.x + 4.8 * size, at.y, 0.6, 4.2 * size), 0.7);
    };
    if (kind <= 1) {
        p.Add(mDark, Box(x1 - 5.5, y - r * 0.7, x1 - 4.7, y + r * 0.6), 0.6);
        p.Add(mProp, Ellipse(x1 + 0.6, y - 0.2, 0.7, 5.5), 0.75);
        p.Add(mDark, Ellipse(x1 + 0.8, y - 0.2, 1, 1));
    } else {
        const std::vector<double> at = kind == 2 ? std::vector<double>{0.5} : std::vector<double>{0.35, 0.8};
        for (double t : at) {
            const Vec a{rootA.x + (tipA.x - rootA.x) * t, rootA.y + (tipA.y - rootA.y) * t};
            const Vec b{rootB.x + (tipB.x - rootB.x) * t, rootB.y + (tipB.y - rootB.y) * t};
            engine({b.x - (b.x - a.x) * 0.25, (a.y + b.y) / 2}, kind == 2 ? 1.0 : 0.9);
        }
        // Gun positions on the back and in the tail.
        p.Add(mGlass, Ellipse(x0 + len * 0.45, y - r, 2, 1.2));
        if (kind == 3) p.Add(mGlass, Ellipse(x0 + len * 0.3, y - r * 0.9, 1.8, 1.1));
        p.Add(mGlass, Ellipse(x0 + 1.2, y, 1.4, 1.6));
    }
    if (kind == 1) {
        // A torpedo slung under the fuselage.
        p.Add(mDark, Box(x0 + len * 0.36, y + r * 0.8 + 0.2, x0 + len * 0.7, y + r * 0.8 + 1.4));
        p.Add(mDark, Ellipse(x0 + len * 0.7, y + r * 0.8 + 0.8, 1, 0.6));
    }
}

// ---- Port artillery --------------------------------------------------------------------
void Battery(Profile& p, int kind) {
    // kind 0 heavy, 1 medium, 2 light
    // A stretch of shore: the ground rises from the water at the right to a bank at the left.
    Contour ground = {{0, 20}, {54, 19}, {78, 21}, {96, 24.5}, {108, W + 1}, {0, W + 1}};
    p.Add(mGround, Oriented(ground));
    if (kind == 0) {
        // Concrete emplacement with an armoured twin turret and a range-finder post.
        p.Add(mConcrete, Oriented({{18, 20}, {22, 15}, {70, 15}, {76, 20}}));
        p.Add(mDark, Box(26, 17, 32, 18.4), 0.8);
        p.Add(mGun, Oriented({{34, 15.2}, {35, 9.5}, {52, 9.5}, {57, 12}, {57, 15.2}}));
        p.Add(mBarrel, Stroke({{52, 11}, {76, 7.4}}, 1.5));
        p.Add(mGun, Box(41, 8, 46, 9.6));
        p.Add(mConcrete, Box(78, 15, 86, 21));
        p.Add(mHouse, Box(79, 12, 85, 15));
        p.Add(mGlass, Box(80, 12.8, 84, 13.8));
    } else if (kind == 1) {
        // A casemate with a gun through its embrasure.
        p.Add(mConcrete, Oriented({{24, 20}, {27, 12}, {58, 12}, {64, 20}}));
        p.Add(mConcrete, Box(25, 10.5, 58, 12.2));
        p.Add(mDark, Box(52, 14, 58, 17), 0.9);
        p.Add(mBarrel, Stroke({{55, 15.3}, {78, 13.6}}, 1.3));
        p.Add(mDark, Box(31, 15, 35, 17), 0.6);
        p.Add(mMast, Stroke({{34, 10.5}, {34, 3}}, 0.7));
        p.Add(mMast, Stroke({{31, 4.5}, {37, 4.5}}, 0.5));
    } else {
        // A gun on its pedestal behind a shield, in a ring of sandbags.
        for (double x = 30; x < 62; x += 4.5) p.Add(mConcrete, Ellipse(x, 18.5, 2.6, 1.7));
        for (double x = 32; x < 60; x += 4.5) p.Add(mConcrete, Ellipse(x, 16.5, 2.6, 1.6));
        p.Add(mGun, Box(44, 12, 47, 16));
        p.Add(mGun, Oriented({{46, 16}, {47, 9.5}, {52, 9.5}, {52, 15}}));
        p.Add(mBarrel, Stroke({{50, 12}, {70, 8.8}}, 1.0));
        p.Add(mDark, Ellipse(45.5, 15.5, 1.8, 1.8));
    }
}

// ---- Painting --------------------------------------------------------------------------
Rgb Backdrop(int x, int y, bool sea) {
    if (!sea || y < W) {
        const double t = std::clamp(y / W, 0.0, 1.0);
        const Rgb sky = Mix({150, 182, 212}, {214, 226, 232}, t * t);
        const double cloud = SmoothStep(0.55, 0.8, Fbm(x / 26.0, y / 5.0, 3, 71)) * (1 - t) * 0.5;
        return Mix(sky, {236, 240, 244}, cloud);
    }
    const double t = (y - W) / (kSideH - W);
    const Rgb sea0 = Mix({78, 112, 140}, {40, 66, 96}, t);
    const double wave = SmoothStep(0.6, 0.85, Noise(x / 7.0, y * 1.3, 73));
    return Mix(sea0, {150, 180, 200}, wave * 0.35);
}

void PaintProfile(ui::Surface& s, const Profile& p, bool sea) {
    FillShader(s, {0, 0, kSideW, kSideH}, [sea](int x, int y) { return Backdrop(x, y, sea); });
    for (int k = 0; k < kMats; ++k) {
        const Mask& m = p.m[k];
        const MatLook look = kLooks[k];
        Composite(s, m, [&](int x, int y) {
            Rgb c = Mix(look.top, look.bottom, y / double(kSideH));
            if (k == mPlane && p.belly > 0) c = y + 0.5 < p.belly ? Rgb{104, 118, 86} : Rgb{168, 178, 186};
            if (k == mHull && y >= W - 1) c = {122, 44, 38};  // boot topping
            return c * (1 + (Hash01(x, y, 77 + k) - 0.5) * 0.05);
        });
        if (look.rim > 0) Composite(s, m.Minus(m.Shifted(0, 1)), Rgb{236, 238, 242}, look.rim);
    }
    if (!sea) return;
    // The water over the hull's foot, a bow wave and a short wake.
    Mask water(kSideW, kSideH);
    water.Paint(Box(0, W, kSideW, kSideH));
    Composite(s, water, [](int x, int y) { return Backdrop(x, y, true); });
    if (p.x1 > p.x0) {
        Mask foam(kSideW, kSideH);
        foam.Paint(Ellipse(p.x1 - 4, W + 0.6, 4.5, 1.1));
        foam.Paint(Ellipse(p.x0 - 2, W + 0.5, 6, 0.9), 0.7);
        foam.Paint(Stroke({{p.x0 + 4, W + 0.6}, {p.x1 - 10, W + 0.6}}, 0.7), 0.45);
        Composite(s, foam, Rgb{230, 238, 242}, 0.8);
    }
}

using Builder = std::function<void(Profile&)>;

struct SideFrame {
    Builder build;
    bool sea;
};

std::vector<SideFrame> Frames() {
    auto ship = [](void (*f)(Profile&, int), int kind) {
        return SideFrame{[f, kind](Profile& p) { f(p, kind); }, true};
    };
    auto air = [](int kind) { return SideFrame{[kind](Profile& p) { Aircraft(p, kind); }, false}; };
    auto port = [](int kind) { return SideFrame{[kind](Profile& p) { Battery(p, kind); }, true}; };
    return {
        ship(Carrier, 0),    ship(Carrier, 1),    ship(Carrier, 2),    ship(Submarine, 0),
        ship(Submarine, 1),  ship(Submarine, 2),  ship(Cruiser, 0),    ship(Cruiser, 1),
        ship(Cruiser, 2),    ship(Destroyer, 0),  ship(Destroyer, 1),  ship(Destroyer, 2),
        air(0),              air(1),              air(2),              ship(Escort, 0),
        ship(Escort, 1),     ship(Escort, 2),     ship(Battleship, 0), ship(Battleship, 1),
        ship(Battleship, 2), ship(Freighter, 0),  ship(Freighter, 1),  ship(Freighter, 2),
        port(0),             port(1),             port(2),             ship(Carrier, 3),
        ship(Cruiser, 3),    air(3),
    };
}

}  // namespace

ui::TPoint SideViewCorner(int frame) {
    const int b = frame / 24, s = (frame % 24) / 3, u = frame % 3;
    return {121 * s, 102 * b + 34 * u};
}

ui::TBitmap PaintSideViews() {
    ui::TBitmap sheet(8 * (kSideW + 1) - 1, 6 * (kSideH + 1) - 1);
    ui::Surface& out = sheet.Pixels();
    FillShader(out, {0, 0, out.Width(), out.Height()}, [](int, int) { return Rgb{40, 44, 52}; });
    const std::vector<SideFrame> frames = Frames();
    for (int f = 0; f < kSideFrames; ++f) {
        Profile p;
        const bool sea = f < static_cast<int>(frames.size()) ? frames[f].sea : true;
        if (f < static_cast<int>(frames.size())) frames[f].build(p);
        ui::Surface pic(kSideW, kSideH);
        PaintProfile(pic, p, sea);
        const ui::TPoint at = SideViewCorner(f);
        for (int y = 0; y < kSideH; ++y)
            std::copy(pic.Row(y), pic.Row(y) + kSideW, out.Row(at.Y + y) + at.X);
    }
    return sheet;
}

}  // namespace gen
