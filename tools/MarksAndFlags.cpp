// Class badges, side views, flags, damage marks, medals, rank insignia and the panel
// pattern (\BMP\).
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "state/UnitClasses.h"
#include "tools/MarksAndFlags.h"
#include "tools/Paint.h"
#include "tools/Products.h"

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::uint32_t kKey = 0xFF00FF;  // transparent colour of the medals
const Rgb kInk{18, 16, 14};

void Blit(ui::Surface& dst, const ui::Surface& src, int x0, int y0) {
    for (int y = 0; y < src.Height(); ++y)
        std::copy(src.Row(y), src.Row(y) + src.Width(), dst.Row(y0 + y) + x0);
}

// A sheet of frames w x h with one-pixel lines between them in a dark neutral colour.
ui::TBitmap Sheet(int w, int h, int columns, int rows) {
    ui::TBitmap b(columns * (w + 1) - 1, rows * (h + 1) - 1);
    FillShader(b.Pixels(), {0, 0, b.Width(), b.Height()}, [](int, int) { return Rgb{40, 44, 52}; });
    return b;
}

// ---- Class badges ----------------------------------------------------------------------
// A 5 x 7 pixel font for the two-letter class codes.
const std::map<char, std::array<const char*, 7>> kGlyphs = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "##..#", "#.#.#", "#..##", "#..##", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
};

struct BadgeLook {
    Rgb plate, light, dark, letter;
};

// Player units, player units that have acted, computer units.
const BadgeLook kBadgeLooks[3] = {
    {{22, 40, 132}, {96, 122, 206}, {4, 8, 52}, {255, 236, 96}},
    {{84, 88, 94}, {140, 144, 150}, {40, 42, 46}, {236, 236, 232}},
    {{172, 26, 24}, {232, 110, 96}, {70, 6, 6}, {255, 255, 255}},
};

constexpr int kBadgeW = 14, kBadgeH = 10, kBadgeColumns = 3, kBadgeRows = 15;

// The code shown by each badge frame: the first class (by class number) with that icon, so
// the carrier keeps frame 0 that the port guns share.
std::vector<std::string> BadgeCodes() {
    InitClassTables();
    std::vector<std::string> codes(kBadgeColumns * kBadgeRows);
    for (int c = 1; c <= 150; ++c) {
        const TClassRec& r = UnitClasses[c];
        if (r.Name.empty()) continue;
        std::string& code = codes.at(r.IconIndex);
        if (code.empty()) code = std::string(r.Code);
    }
    return codes;
}

ui::Surface Badge(const BadgeLook& look, const std::string& code) {
    ui::Surface s(kBadgeW, kBadgeH);
    for (int y = 0; y < kBadgeH; ++y)
        for (int x = 0; x < kBadgeW; ++x) {
            Rgb c = look.plate * (1.1 - 0.2 * y / (kBadgeH - 1.0));
            if (y == kBadgeH - 1 || x == kBadgeW - 1) c = look.dark;
            else if (y == 0 || x == 0) c = look.light;
            s.Row(y)[x] = ToPixel(c);
        }
    for (std::size_t i = 0; i < code.size() && i < 2; ++i) {
        const auto g = kGlyphs.find(code[i]);
        if (g == kGlyphs.end()) throw std::runtime_error("no badge glyph for class code " + code);
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < 5; ++gx)
                if (g->second[gy][gx] == '#') s.Row(2 + gy)[2 + 6 * static_cast<int>(i) + gx] = ToPixel(look.letter);
    }
    return s;
}

void MakeBadges(const GameFolder& out) {
    const std::vector<std::string> codes = BadgeCodes();
    const char* files[3] = {"\\BMP\\MR_OZN.BMP", "\\BMP\\MR_OZN2.BMP", "\\BMP\\MR_OZNpc.BMP"};
    for (int k = 0; k < 3; ++k) {
        ui::TBitmap sheet = Sheet(kBadgeW, kBadgeH, kBadgeColumns, kBadgeRows);
        for (int i = 0; i < kBadgeColumns * kBadgeRows; ++i)
            Blit(sheet.Pixels(), Badge(kBadgeLooks[k], codes[i]), (i % kBadgeColumns) * (kBadgeW + 1),
                 (i / kBadgeColumns) * (kBadgeH + 1));
        out.SaveBitmap(files[k], sheet);
    }
}

// ---- Flags -----------------------------------------------------------------------------
const Rgb kFlagRed{190, 30, 45}, kFlagWhite{244, 242, 236}, kFlagBlue{30, 40, 104},
    kUnionBlue{18, 36, 110}, kBlack{22, 22, 24};

// The colour of a flag at (u, v) in pixels of a w x h flag, nation 1..4.
Rgb FlagColor(int nation, double u, double v, int w, int h) {
    switch (nation) {
        case 1: {  // stars and stripes: the stripes and the canton follow whole pixel rows
            const int stripes = h >= 20 ? 13 : 7;
            const int row = static_cast<int>(std::floor(v));
            const int stripe = std::min(stripes - 1, static_cast<int>((row + 0.5) * stripes / h));
            const int cantonRows = static_cast<int>(std::ceil(h * (stripes / 2 + 1.0) / stripes - 0.5));
            if (u < std::round(w * 0.4) && row < cantonRows) return kFlagBlue;
            return stripe % 2 == 0 ? kFlagRed : kFlagWhite;
        }
        case 2:  // black, white and red
            return v < h / 3.0 ? kBlack : v < 2 * h / 3.0 ? kFlagWhite : Rgb{200, 24, 30};
        case 3: {  // the union flag, in units of a 60 x 30 flag
            const double x = u / w * 60 - 30, y = v / h * 30 - 15;
            if (std::abs(x) < 3 || std::abs(y) < 3) return kFlagRed;
            if (std::abs(x) < 5 || std::abs(y) < 5) return kFlagWhite;
            // Distances to the two diagonals, signed.
            const double n = std::hypot(60.0, 30.0);
            const double d1 = (x * 30 - y * 60) / n;   // top-left to bottom-right
            const double d2 = (x * 30 + y * 60) / n;   // bottom-left to top-right
            const bool left = x < 0, top = y < 0;
            if (std::abs(d1) < 3 && (left == top)) {
                // Red band on the clockwise side of the diagonal.
                const bool red = top ? (d1 > 0 && d1 < 2) : (d1 < 0 && d1 > -2);
                return red ? kFlagRed : kFlagWhite;
            }
            if (std::abs(d2) < 3 && (left != top)) {
                const bool red = top ? (d2 < 0 && d2 > -2) : (d2 > 0 && d2 < 2);
                return red ? kFlagRed : kFlagWhite;
            }
            return kUnionBlue;
        }
        default: {  // the red disc
            const double r = h * 0.3;
            return std::hypot(u - w / 2.0, v - h / 2.0) < r ? Rgb{196, 22, 40} : kFlagWhite;
        }
    }
}

// A flag of w x h with cloth shading; the stripes of the first nation stay on pixel rows.
ui::Surface Flag(int nation, int w, int h) {
    ui::Surface s(w, h);
    constexpr int ss = 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb sum;
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i) {
                    const double u = x + (i + 0.5) / ss, v = nation == 1 ? y + 0.5 : y + (j + 0.5) / ss;
                    sum = sum + FlagColor(nation, u, v, w, h) * (1.0 / (ss * ss));
                }
            s.Row(y)[x] = ToPixel(sum);
        }
    if (nation == 1) {
        // Stars: one light pixel each, in staggered rows over the canton.
        const int cw = static_cast<int>(std::round(w * 0.4));
        int ch = 0;
        while (ch < h && s.Row(ch)[0] == ToPixel(kFlagBlue)) ++ch;
        const int rows = h >= 20 ? 6 : 3, cols = h >= 20 ? 8 : 3;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const int sx = static_cast<int>((c + 0.5 + (r % 2) * 0.25 - 0.125) * cw / cols);
                const int sy = static_cast<int>((r + 0.5) * ch / rows);
                if (sx >= 0 && sx < cw && sy < ch) s.Row(sy)[sx] = ToPixel(kFlagWhite);
            }
    }
    // Folds of the cloth and a slight darkening toward the fly.
    Modulate(s, {0, 0, w, h}, [w, h](int x, int y) {
        const double fold = std::sin((x * 1.0 / w) * 2.6 * kPi + y * 0.9 / h);
        return 1 + 0.07 * fold - 0.06 * x / w;
    });
    return s;
}

void MakeFlags(const GameFolder& out) {
    struct FlagSheet {
        const char* file;
        int w, h;
    };
    for (const FlagSheet& f : {FlagSheet{"\\BMP\\ZASTAVE.BMP", 52, 33}, FlagSheet{"\\BMP\\MR_MZAS.BMP", 17, 12}}) {
        ui::TBitmap sheet = Sheet(f.w, f.h, 4, 1);
        for (int n = 1; n <= 4; ++n) Blit(sheet.Pixels(), Flag(n, f.w, f.h), (n - 1) * (f.w + 1), 0);
        out.SaveBitmap(f.file, sheet);
    }
}

// ---- Damage marks ----------------------------------------------------------------------
// Air attack, artillery, torpedo, port artillery: a symbol on a scorched plate.
ui::Surface DamageMark(int kind) {
    constexpr int n = 17;
    ui::Surface s(n, n);
    FillShader(s, {0, 0, n, n}, [](int x, int y) {
        const double d = std::hypot(x - 8, y - 8) / 9;
        Rgb c = Mix({96, 36, 22}, {34, 22, 20}, Clamp01(d));
        return c * (0.92 + 0.16 * Fbm(x / 3.0, y / 3.0, 2, 91));
    });
    Mask flash(n, n);
    flash.Paint(Star(8.5, 8.5, 8, 4.2, 9, 0.2));
    Composite(s, flash.Blurred(1), Rgb{236, 120, 40}, 0.55);
    Mask sym(n, n);
    switch (kind) {
        case 0:  // an aircraft diving, seen from above, and its bomb
            sym.Paint(Ellipse(8.5, 6.5, 1.4, 5.5));
            sym.Paint(Oriented({{1, 4.2}, {7.5, 6}, {9.5, 6}, {16, 4.2}, {16, 6}, {9.5, 8.8}, {7.5, 8.8}, {1, 6}}));
            sym.Paint(Oriented({{5.5, 1}, {11.5, 1}, {11.5, 2.2}, {9, 3}, {8, 3}, {5.5, 2.2}}));
            sym.Paint(Ellipse(8.5, 14.6, 1.3, 1.8));
            break;
        case 1:  // a shell
            sym.Paint(Oriented({{6.5, 15}, {10.5, 15}, {10.5, 7}, {8.5, 2}, {6.5, 7}}));
            sym.Paint(Box(6, 12.5, 11, 13.4));
            break;
        case 2:  // a torpedo with its wake
            sym.Paint(Oriented({{2, 7.5}, {13, 7.5}, {15.5, 8.5}, {13, 9.5}, {2, 9.5}}));
            sym.Paint(Oriented({{0.8, 6}, {2.6, 7.6}, {2.6, 9.4}, {0.8, 11}}));
            sym.Paint(Stroke({{1, 12.5}, {5, 13}, {10, 12.6}}, 0.9), 0.7);
            break;
        default:  // a coast gun on its mound
            sym.Paint(Oriented({{1.5, 15}, {4, 10.5}, {13, 10.5}, {15.5, 15}}));
            sym.Paint(Oriented({{5, 10.8}, {6, 7.5}, {10.5, 7.5}, {11.5, 10.8}}));
            sym.Paint(Stroke({{9.5, 8.6}, {15.2, 4.2}}, 1.5));
            break;
    }
    Composite(s, sym.Dilated(0.9), kInk, 0.85);
    PaintRaised(s, sym, [](int, int y) { return Mix({255, 240, 190}, {210, 180, 120}, y / 17.0); }, 0.5, 1);
    // A thin bevelled edge.
    for (int i = 0; i < n; ++i) {
        s.Row(0)[i] = s.Row(i)[0] = ToPixel({150, 92, 70});
        s.Row(n - 1)[i] = s.Row(i)[n - 1] = ToPixel({20, 12, 10});
    }
    return s;
}

void MakeDamageMarks(const GameFolder& out) {
    ui::TBitmap sheet = Sheet(17, 17, 4, 1);
    for (int k = 0; k < 4; ++k) Blit(sheet.Pixels(), DamageMark(k), k * 18, 0);
    out.SaveBitmap("\\BMP\\MR_STETA.BMP", sheet);
}

// ---- Panel pattern and the scratch picture ---------------------------------------------
// BRUSH2: an 8 x 8 tread-plate tile that repeats without seams; its last row and column are
// a dark seam, so the tile drawn on a 7 x 7 square of the range diagram keeps the grid.
void MakeBrush(const GameFolder& out) {
    ui::TBitmap b(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            Rgb c;
            if (x == 7 || y == 7) c = {36, 48, 76};
            else if ((x + y) % 4 == 0) c = {214, 222, 234};
            else if ((x + y) % 4 == 1) c = {150, 166, 192};
            else c = {110, 126, 156};
            b.Pixels().Row(y)[x] = ToPixel(c);
        }
    out.SaveBitmap("\\BMP\\BRUSH2.BMP", b);
}

// bmPOM1: the starting content of the insignia's working picture, a plain grey plate.
void MakeScratch(const GameFolder& out) {
    ui::TBitmap b(51, 15);
    FillShader(b.Pixels(), {0, 0, 51, 15}, [](int x, int y) {
        const bool edge = x < 3 || y < 3 || x > 47 || y > 11;
        return (edge ? Rgb{128, 128, 128} : Rgb{70, 72, 78}) * (0.96 + 0.08 * Hash01(x, y, 97));
    });
    out.SaveBitmap("\\BMP\\bmPOM1.BMP", b);
}

// ---- Rank insignia ---------------------------------------------------------------------
// Eight shoulder boards of rising rank: gold stripes across a navy board pointed at the
// left with its button; the highest is a gold admiral's board with stars.
ui::Surface Insignia(int rank) {
    constexpr int w = 51, h = 15;
    ui::Surface s(w, h);
    FillShader(s, {0, 0, w, h}, [](int x, int y) { return Rgb{116, 118, 124} * (0.95 + 0.1 * Hash01(x, y, 101)); });
    const Contour board = Oriented({{1.5, 7.5}, {8, 1.5}, {49.5, 1.5}, {49.5, 13.5}, {8, 13.5}});
    Mask bm(w, h);
    bm.Paint(board);
    const bool admiral = rank == 7;
    Composite(s, bm.Dilated(0.8), kInk);
    PaintRaised(s, bm, [admiral](int x, int y) {
        if (admiral) return Mix({252, 220, 120}, {190, 140, 50}, y / 15.0) * (0.9 + 0.2 * Hash01(x / 2, y, 103));
        return Mix({34, 44, 86}, {18, 22, 50}, y / 15.0) * (0.92 + 0.16 * Hash01(x, y / 2, 103));
    }, 0.4, 1);
    Mask gold(w, h), silver(w, h);
    if (admiral) {
        for (double x : {24.0, 38.0}) silver.Paint(Star(x, 7.5, 5.2, 2.1, 5));
    } else {
        // Stripe widths from the bow end: 1.2 narrow, 2.4 full.
        static const std::vector<std::vector<double>> kStripes = {
            {1.2}, {2.4}, {2.4, 1.2}, {2.4, 2.4}, {2.4, 1.2, 2.4}, {2.4, 2.4, 2.4}, {2.4, 2.4, 2.4, 2.4}};
        double x = 46;
        for (double sw : kStripes[rank]) {
            gold.Paint(Box(x - sw, 2, x, 13));
            x -= sw + 1.6;
        }
        // A star over the stripes for the line officer.
        gold.Paint(Star(x - 5.5, 7.5, 3.2, 1.3, 5));
    }
    PaintRaised(s, gold, [](int, int y) { return Mix({255, 226, 120}, {196, 140, 46}, y / 15.0); }, 0.5, 1);
    Composite(s, silver.Dilated(0.7), kInk, 0.8);
    PaintRaised(s, silver, [](int, int y) { return Mix({250, 250, 252}, {150, 156, 168}, y / 15.0); }, 0.6, 1);
    // The button at the pointed end.
    Mask button(w, h);
    button.Paint(Ellipse(7.5, 7.5, 2.3, 2.3));
    Composite(s, button.Dilated(0.6), kInk, 0.8);
    PaintRaised(s, button, [](int, int) { return Rgb{222, 184, 88}; }, 0.8, 1);
    return s;
}

void MakeInsignia(const GameFolder& out) {
    ui::TBitmap sheet(51, 8 * 16);
    FillShader(sheet.Pixels(), {0, 0, 51, 8 * 16}, [](int, int) { return Rgb{40, 44, 52}; });
    for (int r = 0; r < 8; ++r) Blit(sheet.Pixels(), Insignia(r), 0, 16 * r);
    out.SaveBitmap("\\BMP\\MR_CIN.BMP", sheet);
}

// ---- Medals ----------------------------------------------------------------------------
constexpr int kMedalW = 70, kMedalH = 100;

Shader Metal(int kind) {  // 0 gold, 1 silver, 2 bronze
    return [kind](int, int y) {
        static const std::vector<Stop> stops[3] = {
            {{0, {255, 236, 150}}, {0.5, {228, 176, 60}}, {1, {150, 96, 24}}},
            {{0, {250, 252, 255}}, {0.5, {190, 196, 208}}, {1, {110, 116, 130}}},
            {{0, {240, 186, 130}}, {0.5, {184, 116, 60}}, {1, {110, 62, 30}}}};
        return Ramp(stops[kind], (y - 42) / 56.0);
    };
}

// The ribbon: vertical stripes given as (share of the width, colour), left to right.
using Stripes = std::vector<std::pair<double, Rgb>>;

void Part(ui::Surface& pic, Mask& coverage, const Mask& part, const Shader& base, double relief = 0.6) {
    const Mask edge = part.Dilated(1.1);
    Composite(pic, edge, kInk);
    PaintRaised(pic, part, base, relief, 1);
    coverage.Join(edge);
}

// An anchor centred at (cx, cy) of height hgt.
Shape Anchor(double cx, double cy, double hgt) {
    const double k = hgt / 20;
    Shape s = {Box(cx - 1.1 * k, cy - 8 * k, cx + 1.1 * k, cy + 8 * k),
               Box(cx - 5 * k, cy - 6 * k, cx + 5 * k, cy - 4.4 * k)};
    for (const Contour& c : Stroke(Ellipse(cx, cy - 9.6 * k, 1.8 * k, 1.8 * k), 1.1 * k, true)) s.push_back(c);
    for (const Contour& c : Stroke(Arc(cx, cy + 1 * k, 7 * k, 0.25 * kPi, 0.75 * kPi), 2 * k)) s.push_back(c);
    s.push_back(Oriented({{cx - 7.8 * k, cy + 1.2 * k}, {cx - 5.2 * k, cy + 3.2 * k}, {cx - 8.6 * k, cy + 4.4 * k}}));
    s.push_back(Oriented({{cx + 7.8 * k, cy + 1.2 * k}, {cx + 5.2 * k, cy + 3.2 * k}, {cx + 8.6 * k, cy + 4.4 * k}}));
    return s;
}

ui::Surface Medal(int index) {
    ui::Surface pic(kMedalW, kMedalH, 0);
    FillShader(pic, {0, 0, kMedalW, kMedalH}, [](int, int) { return Rgb{70, 66, 60}; });
    Mask coverage(kMedalW, kMedalH);
    const double cx = 35, cy = 68;
    static const Stripes kRibbons[6] = {
        {{0.2, {240, 236, 228}}, {0.6, {36, 70, 150}}, {0.2, {240, 236, 228}}},
        {{0.15, {36, 60, 140}}, {0.2, {240, 236, 228}}, {0.3, {180, 30, 40}}, {0.2, {240, 236, 228}},
         {0.15, {36, 60, 140}}},
        {{0.35, {36, 70, 150}}, {0.3, {230, 186, 70}}, {0.35, {36, 70, 150}}},
        {{0.25, {24, 24, 26}}, {0.1, {240, 236, 228}}, {0.3, {200, 30, 36}}, {0.1, {240, 236, 228}},
         {0.25, {24, 24, 26}}},
        {{0.2, {200, 30, 40}}, {0.6, {240, 236, 228}}, {0.2, {200, 30, 40}}},
        {{0.3, {40, 110, 70}}, {0.4, {240, 236, 228}}, {0.3, {40, 110, 70}}},
    };
    // Ribbon folded to a point behind the clasp.
    const double rx0 = 19, rx1 = 51, ry0 = 4, ry1 = 40;
    Mask ribbon(kMedalW, kMedalH);
    ribbon.Paint(Oriented({{rx0, ry0}, {rx1, ry0}, {rx1, ry1}, {cx, ry1 + 5}, {rx0, ry1}}));
    const Stripes& st = kRibbons[index];
    Part(pic, coverage, ribbon, [&st, rx0, rx1](int x, int y) {
        double at = (x + 0.5 - rx0) / (rx1 - rx0), acc = 0;
        Rgb c = st.back().second;
        for (const auto& [share, col] : st) {
            if (at < acc + share) {
                c = col;
                break;
            }
            acc += share;
        }
        const double weave = 0.94 + 0.06 * ((y % 2) ? 1 : 0) + 0.04 * Hash01(x, y, 107);
        return c * weave * (1 - 0.15 * y / 45.0);
    }, 0.3);
    // The clasp and the ring.
    Mask clasp(kMedalW, kMedalH);
    clasp.Paint(RoundBox(rx0 - 2, ry1 - 3, rx1 + 2, ry1 + 1, 1.2));
    const int metal = index % 3;
    Part(pic, coverage, clasp, Metal(metal), 0.7);
    Mask ring(kMedalW, kMedalH);
    ring.Paint(Stroke(Ellipse(cx, ry1 + 4.5, 3, 3), 1.6, true));
    Part(pic, coverage, ring, Metal(metal), 0.7);

    Mask body(kMedalW, kMedalH), inner(kMedalW, kMedalH);
    Rgb enamel{0, 0, 0};
    switch (index) {
        case 0:  // gold star
            body.Paint(Star(cx, cy + 1, 25, 10.5, 5));
            inner.Paint(Ellipse(cx, cy + 1, 6.5, 6.5));
            enamel = {36, 70, 150};
            break;
        case 1:  // silver cross with flared arms
            for (int a = 0; a < 4; ++a) {
                const Affine r = Affine::Rotate(a * kPi / 2, {cx, cy});
                body.Paint(Transformed(Oriented({{cx - 3, cy}, {cx - 9, cy - 23}, {cx + 9, cy - 23}, {cx + 3, cy}}), r));
            }
            inner.Paint(Ellipse(cx, cy, 7, 7));
            enamel = {180, 30, 40};
            break;
        case 2:  // bronze disc with an anchor
            body.Paint(Ellipse(cx, cy, 22, 22));
            break;
        case 3:  // gold eight-pointed star with a red centre
            body.Paint(Star(cx, cy, 26, 14, 8));
            inner.Paint(Ellipse(cx, cy, 8, 8));
            enamel = {196, 30, 36};
            break;
        case 4:  // silver ship's wheel
            body.Paint(Stroke(Ellipse(cx, cy, 15, 15), 5, true));
            for (int a = 0; a < 8; ++a) {
                const double t = a * kPi / 4;
                body.Paint(Stroke({{cx + 4 * std::cos(t), cy + 4 * std::sin(t)},
                                   {cx + 23 * std::cos(t), cy + 23 * std::sin(t)}}, 2.6));
                body.Paint(Ellipse(cx + 23 * std::cos(t), cy + 23 * std::sin(t), 2.2, 2.2));
            }
            body.Paint(Ellipse(cx, cy, 5.5, 5.5));
            break;
        default:  // bronze diamond with an anchor
            body.Paint(Oriented({{cx, cy - 26}, {cx + 21, cy}, {cx, cy + 26}, {cx - 21, cy}}));
            break;
    }
    Part(pic, coverage, body, Metal(metal), 0.75);
    if (index == 2 || index == 5) {
        Mask rim(kMedalW, kMedalH);
        if (index == 2) rim.Paint(Stroke(Ellipse(cx, cy, 18.5, 18.5), 1.2, true));
        else rim.Paint(Stroke(Oriented({{cx, cy - 21.5}, {cx + 17, cy}, {cx, cy + 21.5}, {cx - 17, cy}}), 1.2, true));
        Composite(pic, rim, Rgb{90, 50, 24}, 0.7);
        Mask anchor(kMedalW, kMedalH);
        anchor.Paint(Anchor(cx, cy + 1, index == 2 ? 26 : 24));
        Composite(pic, anchor.Dilated(0.6), Rgb{80, 44, 20}, 0.8);
        PaintRaised(pic, anchor, Metal(2), 0.9, 1);
    }
    if (enamel.r + enamel.g + enamel.b > 0) {
        Composite(pic, inner.Dilated(1), kInk, 0.8);
        PaintRaised(pic, inner, [enamel](int, int) { return enamel; }, 0.6, 1);
        Mask shine(kMedalW, kMedalH);
        shine.Paint(Ellipse(cx - 2.2, cy - 2.5 + (index == 0 ? 1 : 0), 1.8, 1.3));
        Composite(pic, shine, Rgb{255, 255, 255}, 0.55);
    }
    ApplyKey(pic, coverage, kKey);
    return pic;
}

void MakeMedals(const GameFolder& out) {
    ui::TBitmap sheet(220, 410);
    ui::Surface& s = sheet.Pixels();
    FillShader(s, {0, 0, 220, 410}, [](int, int) { return FromPixel(kKey); });
    for (int i = 0; i < 6; ++i) Blit(s, Medal(i), 71 * (i % 3), 101 * (i / 3));
    out.SaveBitmap("\\BMP\\MR_MED.BMP", sheet);
}

}  // namespace

void MakeMarksAndFlags(const GameFolder& out) {
    MakeBadges(out);
    out.SaveBitmap("\\BMP\\VELIKA.BMP", PaintSideViews());
    MakeFlags(out);
    MakeDamageMarks(out);
    MakeBrush(out);
    MakeScratch(out);
    MakeInsignia(out);
    MakeMedals(out);
}

}  // namespace gen
