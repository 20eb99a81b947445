// Class badges, side views, flags, damage marks, medals, rank insignia and the panel pattern
// in the assembled game folder: sizes and frame grids, badges that spell their class codes,
// profiles of the right kind in the frames the classes show, flags in nation order, medals
// with a hard transparent key; and enlarged contact sheets for a person to review.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "state/UnitClasses.h"
#include "tests/content/ContactSheet.h"
#include "ui/Graphics.h"

namespace {

ui::TBitmap Load(const std::string& gamePath) {
    ui::TBitmap b;
    b.LoadFromFile(contact::GameFile(gamePath));
    return b;
}

std::uint32_t Px(const ui::TBitmap& b, int x, int y) { return b.Pixels()->Row(y)[x]; }
int R(std::uint32_t p) { return p >> 16 & 255; }
int G(std::uint32_t p) { return p >> 8 & 255; }
int B(std::uint32_t p) { return p & 255; }

double Contrast(std::uint32_t a, std::uint32_t b) {
    return contact::Contrast(contact::Luminance(a), contact::Luminance(b));
}

std::vector<std::uint32_t> Cut(const ui::TBitmap& b, const ui::TRect& r) {
    std::vector<std::uint32_t> v;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) v.push_back(Px(b, x, y));
    return v;
}

// ---- Files and frame grids -------------------------------------------------------------
struct SheetCase {
    const char* path;
    int width, height;
    int frameW, frameH, pitchX, pitchY, columns, rows;  // frameW 0: a single picture
    bool distinct;  // every frame a different picture
};

const SheetCase kSheets[] = {
    {"\\BMP\\MR_OZN.BMP", 44, 164, 14, 10, 15, 11, 3, 15, false},
    {"\\BMP\\MR_OZN2.BMP", 44, 164, 14, 10, 15, 11, 3, 15, false},
    {"\\BMP\\MR_OZNpc.BMP", 44, 164, 14, 10, 15, 11, 3, 15, false},
    {"\\BMP\\VELIKA.BMP", 967, 203, 120, 33, 121, 34, 8, 6, false},
    {"\\BMP\\ZASTAVE.BMP", 211, 33, 52, 33, 53, 34, 4, 1, true},
    {"\\BMP\\MR_MZAS.BMP", 71, 12, 17, 12, 18, 13, 4, 1, true},
    {"\\BMP\\MR_STETA.BMP", 71, 17, 17, 17, 18, 18, 4, 1, true},
    {"\\BMP\\MR_CIN.BMP", 51, 128, 51, 15, 52, 16, 1, 8, true},
    {"\\BMP\\MR_MED.BMP", 220, 410, 70, 100, 71, 101, 3, 2, true},
    {"\\BMP\\BRUSH2.BMP", 8, 8, 0, 0, 0, 0, 0, 0, false},
    {"\\BMP\\bmPOM1.BMP", 51, 15, 0, 0, 0, 0, 0, 0, false},
};

TEST(ContentMarksFiles, ExistWithTheirFrameGrids) {
    for (const SheetCase& c : kSheets) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(std::filesystem::is_regular_file(contact::GameFile(c.path)));
        const ui::TBitmap b = Load(c.path);
        ASSERT_EQ(b.Width(), c.width);
        ASSERT_EQ(b.Height(), c.height);
        if (c.frameW == 0) {
            std::set<std::uint32_t> colours;
            for (std::uint32_t p : Cut(b, {0, 0, c.width, c.height})) colours.insert(p);
            EXPECT_GE(colours.size(), 4u) << "a flat picture";
            continue;
        }
        // Block 1 of the side views has five columns; the rest of its area is line colour.
        auto used = [&](int col, int row) { return !(c.columns == 8 && row >= 3 && col >= 5); };
        std::vector<ui::TRect> frames;
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.columns; ++col)
                if (used(col, r)) frames.push_back(ui::Bounds(col * c.pitchX, r * c.pitchY, c.frameW, c.frameH));
        // Every pixel outside the frames is one line colour, different from the frames' edges.
        const std::uint32_t line = c.columns > 1 ? Px(b, c.frameW, 0) : Px(b, 0, c.frameH);
        int stray = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const bool inFrame = std::any_of(frames.begin(), frames.end(),
                                                 [&](const ui::TRect& f) { return f.Contains(x, y); });
                stray += !inFrame && Px(b, x, y) != line;
            }
        EXPECT_EQ(stray, 0) << "pixels between the frames not in the line colour";
        std::set<std::vector<std::uint32_t>> pictures;
        for (const ui::TRect& f : frames) {
            const std::vector<std::uint32_t> px = Cut(b, f);
            const std::set<std::uint32_t> colours(px.begin(), px.end());
            EXPECT_GE(colours.size(), 4u) << "flat frame at " << f.Left << "," << f.Top;
            pictures.insert(px);
        }
        if (c.distinct) {
            EXPECT_EQ(pictures.size(), frames.size()) << "frames repeat";
        }
    }
}

// ---- Class badges ----------------------------------------------------------------------
const char* const kBadgeSheets[] = {"\\BMP\\MR_OZN.BMP", "\\BMP\\MR_OZN2.BMP", "\\BMP\\MR_OZNpc.BMP"};

ui::TRect BadgeFrame(int index) { return ui::Bounds(index % 3 * 15, index / 3 * 11, 14, 10); }

// The code each used frame must show. The port guns share the heavy carrier's frame 0 and
// never show a badge on the map, so that frame shows the carrier's code.
std::map<int, std::string> CodeByFrame() {
    InitClassTables();
    std::map<int, std::string> codes;
    for (int c = 1; c <= 150; ++c) {
        const TClassRec& r = UnitClasses[c];
        if (r.Name.empty() || c >= 100) continue;
        const auto [it, fresh] = codes.emplace(r.IconIndex, std::string(r.Code));
        EXPECT_TRUE(fresh || it->second == std::string(r.Code)) << "classes of two codes share frame " << +r.IconIndex;
    }
    return codes;
}

// Each letter sits in its own 5 x 7 cell: frames whose codes share a letter in a place show
// the same pixels there, frames whose letters differ show different pixels. The ink of the
// letters stands out from the plate (judged against the gap column between the letters).
TEST(ContentMarksBadges, EachFrameSpellsItsClassCode) {
    const std::map<int, std::string> codes = CodeByFrame();
    ASSERT_GE(codes.size(), 40u);
    for (const char* path : kBadgeSheets) {
        SCOPED_TRACE(path);
        const ui::TBitmap b = Load(path);
        ASSERT_EQ(b.Width(), 44);
        auto cell = [&](int frame, int place) {
            const ui::TRect f = BadgeFrame(frame);
            return Cut(b, ui::Bounds(f.Left + 2 + 6 * place, f.Top + 2, 5, 7));
        };
        for (const auto& [frame, code] : codes) {
            SCOPED_TRACE(code);
            const ui::TRect f = BadgeFrame(frame);
            for (int place = 0; place < 2; ++place) {
                int ink = 0;
                double weakest = 100;
                for (int y = 0; y < 7; ++y) {
                    const std::uint32_t plate = Px(b, f.Left + 7, f.Top + 2 + y);
                    for (int x = 0; x < 5; ++x) {
                        const double k = Contrast(Px(b, f.Left + 2 + 6 * place + x, f.Top + 2 + y), plate);
                        if (k >= 2) ++ink, weakest = std::min(weakest, k);
                    }
                }
                EXPECT_GE(ink, 7) << "letter " << place + 1;
                EXPECT_GE(weakest, 4.5) << "faint ink in letter " << place + 1;
            }
            for (const auto& [other, otherCode] : codes)
                for (int place = 0; place < 2; ++place)
                    EXPECT_EQ(code[place] == otherCode[place], cell(frame, place) == cell(other, place))
                        << code << " and " << otherCode << ", letter " << place + 1;
        }
    }
}

// Player, acted and computer badges: navy, grey and red plates.
TEST(ContentMarksBadges, TheThreeSheetsDifferInColour) {
    struct Look {
        const char* path;
        bool (*fits)(int r, int g, int b);
        const char* what;
    };
    const Look looks[] = {
        {kBadgeSheets[0], [](int r, int, int b) { return b > r + 50; }, "navy"},
        {kBadgeSheets[1], [](int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) < 24; }, "grey"},
        {kBadgeSheets[2], [](int r, int, int b) { return r > b + 80; }, "red"},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.path);
        const ui::TBitmap b = Load(l.path);
        for (int i = 0; i < 45; ++i) {
            const ui::TRect f = BadgeFrame(i);
            const std::uint32_t plate = Px(b, f.Left + 7, f.Top + 5);
            EXPECT_TRUE(l.fits(R(plate), G(plate), B(plate))) << "frame " << i << " plate not " << l.what;
        }
    }
}

// ---- Side views ------------------------------------------------------------------------
ui::TRect SideFrame(int frame) {
    const int b = frame / 24, s = frame % 24 / 3, u = frame % 3;
    return ui::Bounds(121 * s, 102 * b + 34 * u, 120, 33);
}

// Hull, superstructure and guns are painted grey; the sky, the sea and the shore are not.
bool Steel(std::uint32_t p) {
    return std::max({R(p), G(p), B(p)}) - std::min({R(p), G(p), B(p)}) < 28 && std::max({R(p), G(p), B(p)}) < 200;
}

struct Silhouette {
    int count = 0, top = 99, bottom = -1, left = 999, right = -1, longestRow = 0;
};

Silhouette Measure(const ui::TBitmap& b, int frame) {
    const ui::TRect f = SideFrame(frame);
    Silhouette s;
    for (int y = 0; y < 33; ++y) {
        int run = 0;
        for (int x = 0; x < 120; ++x) {
            if (!Steel(Px(b, f.Left + x, f.Top + y))) {
                run = 0;
                continue;
            }
            ++s.count, ++run;
            s.longestRow = std::max(s.longestRow, run);
            s.top = std::min(s.top, y), s.bottom = std::max(s.bottom, y);
            s.left = std::min(s.left, x), s.right = std::max(s.right, x);
        }
    }
    return s;
}

// The frames the classes show hold a profile of their kind; the frames no class shows hold
// only the empty sea. Frame numbers run column by column through the two blocks.
TEST(ContentMarksSideViews, ProfilesOfTheirKindInTheirFrames) {
    const ui::TBitmap b = Load("\\BMP\\VELIKA.BMP");
    ASSERT_EQ(b.Width(), 967);
    for (int f = 30; f < 39; ++f) EXPECT_EQ(Measure(b, f).count, 0) << "frame " << f;

    enum Kind { Carrier, Submarine, Aircraft, Battleship, Other };
    struct Case {
        std::vector<int> frames;
        Kind kind;
    };
    const Case cases[] = {
        {{0, 1, 2, 27}, Carrier},     {{3, 4, 5}, Submarine},     {{12, 13, 14, 29}, Aircraft},
        {{18, 19, 20}, Battleship},   {{6, 7, 8, 9, 10, 11, 15, 16, 17, 21, 22, 23, 24, 25, 26, 28}, Other},
    };
    std::set<std::vector<std::uint32_t>> pictures;
    for (const Case& c : cases)
        for (int f : c.frames) {
            SCOPED_TRACE("frame " + std::to_string(f));
            const Silhouette s = Measure(b, f);
            EXPECT_GE(s.count, 100) << "no profile";
            pictures.insert(Cut(b, SideFrame(f)));
            switch (c.kind) {
                case Carrier:  // a long flat flight deck above the hull
                    EXPECT_GE(s.longestRow, 70);
                    break;
                case Submarine:  // low in the water
                    EXPECT_GE(s.top, 11);
                    EXPECT_GE(s.right - s.left, 60);
                    break;
                case Aircraft:  // clear of the water
                    EXPECT_LE(s.bottom, 24);
                    break;
                case Battleship:  // long, with tall masts
                    EXPECT_GE(s.right - s.left, 100);
                    EXPECT_LE(s.top, 6);
                    break;
                case Other:
                    break;
            }
        }
    EXPECT_EQ(pictures.size(), 30u) << "profiles repeat";
}

// ---- Flags -----------------------------------------------------------------------------
enum Hue { Red, White, Blue, Black };
bool IsHue(std::uint32_t p, Hue h) {
    const int r = R(p), g = G(p), b = B(p);
    switch (h) {
        case Red: return r > 140 && g < 90 && b < 100;
        case White: return r > 190 && g > 190 && b > 180;
        case Blue: return b > r + 40 && r < 90;
        default: return r < 60 && g < 60 && b < 60;
    }
}

// Nation − 1 order: United States, Germany, Great Britain, Japan; probed by regions given
// in shares of the flag, on both flag sizes.
TEST(ContentMarksFlags, NationsInOrder) {
    struct Probe {
        int nation;
        double u0, v0, u1, v1;
        Hue hue;
    };
    const Probe probes[] = {
        {1, 0.02, 0.03, 0.35, 0.45, Blue},   {1, 0.55, 0.0, 0.98, 0.06, Red},
        {1, 0.55, 0.94, 0.98, 1.0, Red},     {2, 0.1, 0.05, 0.9, 0.28, Black},
        {2, 0.1, 0.4, 0.9, 0.6, White},      {2, 0.1, 0.72, 0.9, 0.95, Red},
        {3, 0.45, 0.42, 0.55, 0.58, Red},    {3, 0.34, 0.06, 0.4, 0.16, Blue},
        {3, 0.6, 0.84, 0.66, 0.94, Blue},    {3, 0.05, 0.46, 0.3, 0.54, Red},
        {4, 0.42, 0.4, 0.58, 0.6, Red},      {4, 0.0, 0.0, 0.15, 0.2, White},
        {4, 0.85, 0.8, 1.0, 1.0, White},
    };
    struct Size {
        const char* path;
        int w, h;
    };
    for (const Size& s : {Size{"\\BMP\\ZASTAVE.BMP", 52, 33}, Size{"\\BMP\\MR_MZAS.BMP", 17, 12}}) {
        SCOPED_TRACE(s.path);
        const ui::TBitmap b = Load(s.path);
        ASSERT_EQ(b.Height(), s.h);
        for (const Probe& p : probes) {
            const int x0 = static_cast<int>(p.u0 * s.w), y0 = static_cast<int>(p.v0 * s.h);
            const int x1 = std::max(x0 + 1, static_cast<int>(std::ceil(p.u1 * s.w)));
            const int y1 = std::max(y0 + 1, static_cast<int>(std::ceil(p.v1 * s.h)));
            int fit = 0, all = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) ++all, fit += IsHue(Px(b, (p.nation - 1) * (s.w + 1) + x, y), p.hue);
            EXPECT_GE(fit * 10, all * 6) << "nation " << p.nation << " region " << p.u0 << "," << p.v0;
        }
    }
}

// ---- Medals and insignia ---------------------------------------------------------------
// Medals are masked by each frame's bottom-left pixel: the key surrounds the medal, the
// medal's middle is opaque, and no edge pixel is a blend toward the key.
TEST(ContentMarksMedals, MaskedWithAHardKey) {
    const ui::TBitmap b = Load("\\BMP\\MR_MED.BMP");
    ASSERT_EQ(b.Width(), 220);
    const std::uint32_t key = Px(b, 0, 99);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("medal " + std::to_string(i));
        const int fx = 71 * (i % 3), fy = 101 * (i / 3);
        EXPECT_EQ(Px(b, fx, fy + 99), key);
        int border = 0, keyed = 0, fringe = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 70; ++x) {
                const std::uint32_t p = Px(b, fx + x, fy + y);
                if (x == 0 || y == 0 || x == 69 || y == 99) ++border, keyed += p == key;
                const int d = std::abs(R(p) - R(key)) + std::abs(G(p) - G(key)) + std::abs(B(p) - B(key));
                fringe += p != key && d < 150;
            }
        EXPECT_GT(keyed * 10, border * 9);
        EXPECT_EQ(fringe, 0);
        for (auto [x, y] : {std::pair{35, 20}, std::pair{35, 68}, std::pair{25, 68}}) EXPECT_NE(Px(b, fx + x, fy + y), key);
    }
}

// Ranks 0..7 rise: each carries more gold lace than the one below it.
TEST(ContentMarksInsignia, GoldGrowsWithRank) {
    const ui::TBitmap b = Load("\\BMP\\MR_CIN.BMP");
    ASSERT_EQ(b.Height(), 128);
    int previous = -1;
    for (int r = 0; r < 8; ++r) {
        int gold = 0;
        for (std::uint32_t p : Cut(b, ui::Bounds(0, 16 * r, 51, 15))) gold += R(p) > 170 && G(p) > 120 && B(p) < 130 && R(p) > B(p) + 60;
        EXPECT_GT(gold, previous) << "rank " << r;
        previous = gold;
    }
}

// ---- Contact sheets --------------------------------------------------------------------
TEST(ContentMarksContactSheets, Written) {
    struct Out {
        const char* path;
        const char* name;
        int scale, w, h;
    };
    const Out outs[] = {
        {"\\BMP\\MR_OZN.BMP", "badges-player", 8, 14, 10},
        {"\\BMP\\MR_OZN2.BMP", "badges-acted", 8, 14, 10},
        {"\\BMP\\MR_OZNpc.BMP", "badges-computer", 8, 14, 10},
        {"\\BMP\\VELIKA.BMP", "side-views", 3, 120, 33},
        {"\\BMP\\ZASTAVE.BMP", "flags", 6, 52, 33},
        {"\\BMP\\MR_MZAS.BMP", "flags-small", 10, 17, 12},
        {"\\BMP\\MR_STETA.BMP", "damage-marks", 10, 17, 17},
        {"\\BMP\\MR_MED.BMP", "medals", 3, 70, 100},
        {"\\BMP\\MR_CIN.BMP", "insignia", 8, 51, 15},
        {"\\BMP\\bmPOM1.BMP", "scratch", 8, 0, 0},
    };
    for (const Out& o : outs) {
        const ui::TBitmap b = Load(o.path);
        EXPECT_TRUE(std::filesystem::exists(contact::WriteSheet(b, o.name, o.scale, o.w, o.h))) << o.name;
    }
    // The panel pattern tiled as a brush fills an area.
    const ui::TBitmap brush = Load("\\BMP\\BRUSH2.BMP");
    ui::TBitmap tiled(64, 64);
    tiled.Canvas().Brush.Bitmap = &brush;
    tiled.Canvas().FillRect({0, 0, 64, 64});
    contact::WriteSheet(tiled, "brush-tiled", 6);

    // The badges at their own size over the tactical sea, each with the sonar bar under it,
    // and the same picture four times enlarged.
    ui::TBitmap sea = [] {
        ui::TBitmap s;
        const std::string tiles = contact::GameFile("\\BMP\\MR_POZ.BMP");
        if (std::filesystem::exists(tiles)) s.LoadFromFile(tiles);
        return s;
    }();
    ui::TBitmap preview(3 * 15 * 16 + 6, 3 * 16 + 6);
    ui::TCanvas& c = preview.Canvas();
    c.Brush.Color = ui::RGBColor(30, 70, 128);
    c.FillRect({0, 0, preview.Width(), preview.Height()});
    if (sea.Width() >= 42)
        for (int y = 0; y < preview.Height(); y += 42)
            for (int x = 0; x < preview.Width(); x += 42) c.CopyRect(ui::Bounds(x, y, 42, 42), sea.Canvas(), ui::Bounds(0, 0, 42, 42));
    for (int k = 0; k < 3; ++k) {
        ui::TBitmap sheet = Load(kBadgeSheets[k]);
        for (int i = 0; i < 45; ++i) {
            const int x = 6 + k * 240 + (i % 15) * 16, y = 6 + (i / 15) * 16;
            c.CopyRect(ui::Bounds(x, y, 14, 10), sheet.Canvas(), BadgeFrame(i));
            c.Brush.Color = ui::clYellow;
            if (i % 2 == 0) c.FillRect(ui::Bounds(x + 1, y + 10, 6, 2));
        }
    }
    const std::string one = contact::OutDir() + "/badges-over-sea-1x.png";
    EXPECT_TRUE(sys::SavePixelsPng(one, preview.Pixels().Data(), preview.Width(), preview.Height()));
    contact::WriteSheet(preview, "badges-over-sea-4x", 4);
}

}  // namespace
