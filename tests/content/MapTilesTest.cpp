// The map's cell pictures in the assembled game folder: sheet sizes and frame grids, masked
// frames, the meaning of the land pieces and coasts that join, sea shades that stay apart in
// every view, symbols that tell owners and kinds apart, and previews of the compiled maps
// drawn with the tiles as the battle composes its cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "state/GameState.h"
#include "battle/MapFiles.h"
#include "rtl/Paths.h"
#include "sys/Png.h"
#include "tests/content/ContactSheet.h"
#include "tools/MapCompiler.h"
#include "ui/Graphics.h"

namespace {

constexpr int kCell = 42;

ui::TBitmap Load(const std::string& gamePath) {
    ui::TBitmap b;
    b.LoadFromFile(contact::GameFile(gamePath));
    return b;
}

std::uint32_t Px(const ui::TBitmap& b, int x, int y) { return b.Pixels()->Row(y)[x]; }

struct Color {
    double r = 0, g = 0, b = 0;
};
Color Of(std::uint32_t p) { return {double(p >> 16 & 255), double(p >> 8 & 255), double(p & 255)}; }
double Distance(const Color& a, const Color& b) { return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b); }

// A frame cut out of a sheet, as the game's picture lists cut them.
void CopyPixels(const ui::TBitmap& from, int x, int y, int w, int h, ui::TBitmap& to, int tx, int ty) {
    for (int r = 0; r < h; ++r) std::copy_n(from.Pixels()->Row(y + r) + x, w, to.Pixels().Row(ty + r) + tx);
}
ui::TBitmap Cut(const ui::TBitmap& sheet, int x, int y, int w = kCell, int h = kCell) {
    ui::TBitmap f(w, h);
    CopyPixels(sheet, x, y, w, h, f, 0, 0);
    return f;
}
ui::TBitmap CutCell(const ui::TBitmap& sheet, int c, int r) { return Cut(sheet, c * (kCell + 1), r * (kCell + 1)); }

// Mean colour of a frame's pixels other than its key (all pixels when `masked` is false).
Color Mean(const ui::TBitmap& f, bool masked) {
    const std::uint32_t key = Px(f, 0, f.Height() - 1);
    Color sum;
    int n = 0;
    for (int y = 0; y < f.Height(); ++y)
        for (int x = 0; x < f.Width(); ++x) {
            const std::uint32_t p = Px(f, x, y);
            if (masked && p == key) continue;
            const Color c = Of(p);
            sum.r += c.r, sum.g += c.g, sum.b += c.b, ++n;
        }
    return n ? Color{sum.r / n, sum.g / n, sum.b / n} : Color{};
}

constexpr std::uint32_t kKey = 0xFF00FF;  // the background of the masked frames

// Pixels not of the key: the frame's own bottom-left colour unless given (a shrunk copy
// keeps whatever its last row samples).
int Opaque(const ui::TBitmap& f, std::uint32_t key) {
    int n = 0;
    for (int y = 0; y < f.Height(); ++y)
        for (int x = 0; x < f.Width(); ++x) n += Px(f, x, y) != key;
    return n;
}
int Opaque(const ui::TBitmap& f) { return Opaque(f, Px(f, 0, f.Height() - 1)); }

// A frame shrunk by the strategic view's nearest-neighbour stretch.
ui::TBitmap Shrunk(const ui::TBitmap& f, int size) {
    ui::TBitmap s(size, size);
    s.Canvas().StretchDraw(ui::Rect(0, 0, size, size), f);
    return s;
}

struct SheetCase {
    const char* path;
    int cols, rows;
    bool masked;
};
const SheetCase kSheets[] = {
    {"\\BMP\\MR_POZ.BMP", 7, 1, false}, {"\\BMP\\MR_SIM.BMP", 12, 1, true}, {"\\BMP\\MR_ZEM.BMP", 5, 10, true},
    {"\\BMP\\MR_SARA.BMP", 3, 1, true}, {"\\BMP\\MR_BUM.BMP", 4, 3, true},
};

TEST(ContentMapTiles, SheetsHaveTheirFrameGrids) {
    const ui::TBitmap buffer = Load("\\BMP\\0.BMP");
    EXPECT_EQ(buffer.Width(), kCell);
    EXPECT_EQ(buffer.Height(), kCell);
    for (const SheetCase& c : kSheets) {
        SCOPED_TRACE(c.path);
        const ui::TBitmap s = Load(c.path);
        ASSERT_EQ(s.Width(), c.cols * 43 - 1);
        ASSERT_EQ(s.Height(), c.rows * 43 - 1);
        // The lines between frames are of one colour (the key for masked sheets).
        const std::uint32_t line = c.cols > 1 ? Px(s, 42, 0) : Px(s, 0, 42);
        int offLine = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                if (x % 43 == 42 || y % 43 == 42) offLine += Px(s, x, y) != line;
        EXPECT_EQ(offLine, 0);
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.cols; ++col) {
                SCOPED_TRACE("frame " + std::to_string(r * c.cols + col));
                const ui::TBitmap f = CutCell(s, col, r);
                const std::uint32_t corner = Px(f, 0, kCell - 1);
                if (c.masked) {
                    EXPECT_EQ(corner, line) << "bottom-left pixel is background";
                    EXPECT_GT(Opaque(f), 30);
                } else {
                    // An opaque frame has no hole if a masked list takes it: its bottom-left
                    // colour appears nowhere else.
                    EXPECT_EQ(Opaque(f), kCell * kCell - 1);
                }
            }
    }
}

TEST(ContentMapTiles, HarbourTexturesLieInPairsPerTileSet) {
    const ui::TBitmap s = Load("\\BMP\\MR_TEX.BMP");
    ASSERT_EQ(s.Width(), 17 * 85 - 1);
    ASSERT_EQ(s.Height(), 17 * 43 - 1);
    const std::uint32_t key = Px(s, 84, 0);
    int offLine = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (x % 85 == 84 || y % 43 == 42) offLine += Px(s, x, y) != key;
    EXPECT_EQ(offLine, 0) << "lines after every pair and every row";

    std::vector<Color> quayColours;
    for (int set = 0; set < 17; ++set) {
        SCOPED_TRACE("tile set " + std::to_string(set + 1));
        for (int i = 0; i < 34; ++i) {
            const ui::TBitmap f = Cut(s, 85 * (i / 2) + 42 * (i % 2), 43 * set);
            EXPECT_EQ(Px(f, 0, kCell - 1), key) << "frame " << i;
            EXPECT_GT(Opaque(f), 40) << "frame " << i;
        }
        // Quays 0..3 stand along the north, east, south and west side: their drawn part
        // leans to that side of the cell.
        const int dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
        for (int q = 0; q < 4; ++q) {
            const ui::TBitmap f = Cut(s, 85 * (q / 2) + 42 * (q % 2), 43 * set);
            double sx = 0, sy = 0;
            int n = 0;
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x)
                    if (Px(f, x, y) != key) sx += x - 20.5, sy += y - 20.5, ++n;
            ASSERT_GT(n, 0);
            EXPECT_GT((sx * dx[q] + sy * dy[q]) / n, 8) << "quay " << q;
        }
        quayColours.push_back(Mean(Cut(s, 0, 43 * set), true));
    }
    // Each tile set has its own look: no two sets share the colours of their north quay.
    for (int a = 0; a < 17; ++a)
        for (int b = a + 1; b < 17; ++b)
            EXPECT_GT(Distance(quayColours[a], quayColours[b]), 4) << "sets " << a + 1 << " and " << b + 1;
}

// ---- Land pieces -----------------------------------------------------------------------
struct Piece {
    int frame;
    Byte sides, corners;
};
std::vector<Piece> AllPieces() {
    std::vector<Piece> p;
    for (int k = 0; k < 5; ++k) p.push_back({k, 0, 0});
    for (const TLandPiece& l : LandPieces) p.push_back({l.Value - 8, l.SeaSides, l.SeaCorners});
    return p;
}

bool IsLand(const ui::TBitmap& f, int x, int y) { return Px(f, x, y) != Px(f, 0, kCell - 1); }

// Each piece shows sea where its sides and corners say: the middle of a sea side, the cell
// corners next to sea; land along the middle of every land side and at the centre.
TEST(ContentMapTiles, LandPiecesShowTheirSeaSidesAndCorners) {
    const ui::TBitmap s = Load("\\BMP\\MR_ZEM.BMP");
    ASSERT_EQ(s.Width(), 214);
    struct Side {
        Byte bit;
        int x, y;  // the middle of the side
    };
    const Side sides[4] = {{SideN, 21, 0}, {SideE, 41, 21}, {SideS, 21, 41}, {SideW, 0, 21}};
    struct Corner {
        Byte bit, sideA, sideB;
        int x, y;
    };
    const Corner corners[4] = {{CornerNE, SideN, SideE, 41, 0}, {CornerSE, SideS, SideE, 41, 41},
                               {CornerSW, SideS, SideW, 0, 41}, {CornerNW, SideN, SideW, 0, 0}};
    for (const Piece& p : AllPieces()) {
        SCOPED_TRACE("frame " + std::to_string(p.frame));
        const ui::TBitmap f = CutCell(s, p.frame % 5, p.frame / 5);
        EXPECT_TRUE(IsLand(f, 21, 21));
        for (const Side& d : sides) EXPECT_EQ(IsLand(f, d.x, d.y), !(p.sides & d.bit)) << "side " << int(d.bit);
        for (const Corner& c : corners) {
            const bool sea = (p.corners & c.bit) || (p.sides & (c.sideA | c.sideB));
            if (c.bit == CornerSW && !sea) continue;  // that pixel is the frame's key
            EXPECT_EQ(IsLand(f, c.x, c.y), !sea) << "corner " << int(c.bit);
        }
    }
}

// Two pieces the compiler may put side by side (the first left of or above the second)
// have the same land and sea along their shared border, in the same colours.
TEST(ContentMapTiles, NeighbouringLandPiecesJoin) {
    const ui::TBitmap s = Load("\\BMP\\MR_ZEM.BMP");
    ASSERT_EQ(s.Width(), 214);
    const std::vector<Piece> pieces = AllPieces();
    // Sides and corners seen across the border: for a left/right pair, a = N or S (the side
    // both cells share a neighbour row on), first's corner toward the second and back.
    struct Across {
        Byte firstSide, secondSide;  // the sides that face each other (must be land)
        Byte sideA, cornerFirstA, cornerSecondA;
        Byte sideB, cornerFirstB, cornerSecondB;
    };
    const Across pairs[2] = {
        {SideE, SideW, SideN, CornerNE, CornerNW, SideS, CornerSE, CornerSW},  // left, right
        {SideS, SideN, SideW, CornerSW, CornerNW, SideE, CornerSE, CornerNE},  // above, below
    };
    // Neighbours of the two cells along one outer side: each is sea exactly when the cell
    // has that sea side, and a diagonal sea corner follows from them.
    auto consistent = [](const Piece& a, const Piece& b, Byte side, Byte ca, Byte cb) {
        const bool seaA = a.sides & side, seaB = b.sides & side;
        return bool(a.corners & ca) == (!seaA && seaB) && bool(b.corners & cb) == (seaA && !seaB);
    };
    int checked = 0;
    for (int dir = 0; dir < 2; ++dir) {
        const Across& ac = pairs[dir];
        for (const Piece& a : pieces)
            for (const Piece& b : pieces) {
                if ((a.sides & ac.firstSide) || (b.sides & ac.secondSide)) continue;
                if (!consistent(a, b, ac.sideA, ac.cornerFirstA, ac.cornerSecondA) ||
                    !consistent(a, b, ac.sideB, ac.cornerFirstB, ac.cornerSecondB))
                    continue;
                SCOPED_TRACE("frames " + std::to_string(a.frame) + " and " + std::to_string(b.frame) +
                             (dir ? " (above, below)" : " (left, right)"));
                const ui::TBitmap fa = CutCell(s, a.frame % 5, a.frame / 5);
                const ui::TBitmap fb = CutCell(s, b.frame % 5, b.frame / 5);
                int mismatch = 0, land = 0;
                double colour = 0;
                for (int i = 0; i < kCell; ++i) {
                    const int ax = dir ? i : 41, ay = dir ? 41 : i, bx = dir ? i : 0, by = dir ? 0 : i;
                    // The bottom-left pixel of the right or lower frame is always its key.
                    if (bx == 0 && by == kCell - 1) continue;
                    const bool la = IsLand(fa, ax, ay), lb = IsLand(fb, bx, by);
                    mismatch += la != lb;
                    if (la && lb) colour += Distance(Of(Px(fa, ax, ay)), Of(Px(fb, bx, by))), ++land;
                }
                EXPECT_LE(mismatch, 2);
                if (land > 0) {
                    EXPECT_LT(colour / land, 40);
                }
                ++checked;
            }
    }
    EXPECT_GT(checked, 400);  // every legal pairing, a few hundred
}

// ---- Sea shades ------------------------------------------------------------------------
TEST(ContentMapTiles, SeaShadesStayApartInEveryView) {
    const ui::TBitmap s = Load("\\BMP\\MR_POZ.BMP");
    ASSERT_EQ(s.Width(), 300);
    std::vector<ui::TBitmap> f;
    for (int i = 0; i < 7; ++i) f.push_back(CutCell(s, i, 0));
    const Color navy{0, 0, 128};  // the range-mark dot
    // The shades drawn together: tactical 0, 1, 2; strategic at 2.0 (21 px) 5, 4, 3; at 1.4
    // (30 px) 5, 6, 3.
    struct View {
        int frames[3];
        int size;
    };
    const View views[] = {{{0, 1, 2}, 42}, {{5, 4, 3}, 21}, {{5, 6, 3}, 30}};
    for (const View& v : views) {
        SCOPED_TRACE("view of " + std::to_string(v.size) + " px");
        Color mean[3];
        for (int i = 0; i < 3; ++i) {
            mean[i] = Mean(Shrunk(f[v.frames[i]], v.size), false);
            EXPECT_GT(Distance(mean[i], navy), 60) << "frame " << v.frames[i];
        }
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                EXPECT_GT(Distance(mean[i], mean[j]), 45) << v.frames[i] << " vs " << v.frames[j];
    }
    // The same level looks the same in the tactical and the strategic views.
    const int same[][2] = {{0, 5}, {1, 4}, {1, 6}, {2, 3}};
    for (const auto& p : same) EXPECT_LT(Distance(Mean(f[p[0]], false), Mean(f[p[1]], false)), 12);
}

// Sea and land fills repeat without a seam: the step from a frame's last column to its first
// (and row) is no larger than steps inside it.
TEST(ContentMapTiles, SeaAndLandFillsTileSeamlessly) {
    const ui::TBitmap sea = Load("\\BMP\\MR_POZ.BMP"), land = Load("\\BMP\\MR_ZEM.BMP");
    std::vector<std::pair<std::string, ui::TBitmap>> frames;
    for (int i = 0; i < 7; ++i) frames.push_back({"sea " + std::to_string(i), CutCell(sea, i, 0)});
    for (int k = 0; k < 5; ++k) frames.push_back({"land fill " + std::to_string(k), CutCell(land, k, 0)});
    for (const auto& [name, f] : frames) {
        SCOPED_TRACE(name);
        auto step = [&](int x0, int y0, int x1, int y1) { return Distance(Of(Px(f, x0, y0)), Of(Px(f, x1, y1))); };
        double seam = 0, inside = 0;
        for (int i = 1; i < kCell - 1; ++i) {  // the bottom-left pixel may be the key
            seam += (step(41, i, 0, i) + step(i, 41, i, 0)) / 2;
            // Steps between columns 5|6, 11|12, ...: block borders of the shrinkable shades too.
            for (int x = 5; x < kCell - 1; x += 6) inside += (step(x, i, x + 1, i) + step(i, x, i, x + 1)) / 2 / 6;
        }
        EXPECT_LE(seam, 2 * inside + 40);
    }
}

// ---- Symbols, patterns, explosions -----------------------------------------------------
TEST(ContentMapTiles, PortSymbolsTellOwnerAndKindApart) {
    const ui::TBitmap s = Load("\\BMP\\MR_SIM.BMP");
    ASSERT_EQ(s.Width(), 515);
    struct Port {
        int frame;
        bool player, major;
    };
    const Port ports[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, false, false}};
    for (int size : {42, 21}) {
        for (const Port& p : ports) {
            SCOPED_TRACE("port frame " + std::to_string(p.frame) + " at " + std::to_string(size) + " px");
            const ui::TBitmap f = Shrunk(CutCell(s, p.frame, 0), size);
            int navy = 0, red = 0, yellow = 0, silver = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const Color c = Of(Px(f, x, y));
                    navy += c.b > 90 && c.r < 40 && c.g < 40;
                    red += c.r > 150 && c.g < 60 && c.b < 60;
                    yellow += c.r > 200 && c.g > 180 && c.b < 110;
                    silver += c.r > 170 && std::abs(c.r - c.b) < 20 && std::abs(c.g - c.b) < 20;
                }
            const int area = size * size;
            EXPECT_GT(p.player ? navy : red, area / 10) << "the owner's colour";
            EXPECT_LT(p.player ? red : navy, area / 100) << "not the other side's";
            EXPECT_GT(p.major ? yellow : silver, area / 25) << "the kind's trim";
            EXPECT_LT(p.major ? silver : yellow, area / 100);
        }
    }
}

// Grid lines run along the east edge (columns), the south edge (rows) or both, and survive
// shrinking to the strategic view.
TEST(ContentMapTiles, SectorGridLinesRunAlongTheCellEdges) {
    const ui::TBitmap s = Load("\\BMP\\MR_SIM.BMP");
    ASSERT_EQ(s.Width(), 515);
    struct Grid {
        int frame;
        bool east, south;
    };
    for (const Grid g : {Grid{4, true, false}, Grid{5, false, true}, Grid{6, true, true}}) {
        for (int size : {42, 30, 21}) {
            SCOPED_TRACE("grid frame " + std::to_string(g.frame) + " at " + std::to_string(size) + " px");
            const ui::TBitmap f = Shrunk(CutCell(s, g.frame, 0), size);
            const int last = size - 1;
            int east = 0, south = 0, elsewhere = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    if (Px(f, x, y) == kKey) continue;
                    if (x == last) ++east;
                    if (y == last) ++south;
                    if (x < last - 1 && y < last - 1) ++elsewhere;
                }
            EXPECT_EQ(east > size / 2, g.east);
            EXPECT_EQ(south > size / 2, g.south);
            EXPECT_EQ(elsewhere, 0);
        }
    }
}

TEST(ContentMapTiles, AirSearchPatternSurvivesItsView) {
    const ui::TBitmap s = Load("\\BMP\\MR_SARA.BMP");
    ASSERT_EQ(s.Width(), 128);
    const int sizes[3] = {42, 30, 21};  // tactical, strategic at 1.4, at 2.0
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("pattern " + std::to_string(i));
        const ui::TBitmap f = Shrunk(CutCell(s, i, 0), sizes[i]);
        const int area = sizes[i] * sizes[i], drawn = Opaque(f, kKey);
        EXPECT_GT(drawn, area / 10);
        EXPECT_LT(drawn, area / 2) << "the land shows through";
    }
}

TEST(ContentMapTiles, ExplosionFramesAreDistinctAndCentred) {
    const ui::TBitmap s = Load("\\BMP\\MR_BUM.BMP");
    ASSERT_EQ(s.Width(), 171);
    std::vector<ui::TBitmap> f;
    for (int i = 0; i < 12; ++i) f.push_back(CutCell(s, i % 4, i / 4));
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const std::uint32_t key = Px(f[i], 0, kCell - 1);
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
                if (Px(f[i], x, y) != key) sx += x, sy += y, ++n;
        ASSERT_GT(n, 60);
        EXPECT_NEAR(sx / n, 20.5, 5);
        EXPECT_NEAR(sy / n, 20.5, 5);
        for (int j = 0; j < i; ++j) {
            int differ = 0;
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) differ += Px(f[i], x, y) != Px(f[j], x, y);
            EXPECT_GT(differ, 100) << "same as frame " << j;
        }
    }
    // A sinking is bigger than a hit at its height.
    EXPECT_GT(Opaque(f[4]), Opaque(f[1]));
}

// ---- Contact sheets and map previews ---------------------------------------------------
TEST(ContentMapTiles, ContactSheets) {
    for (const SheetCase& c : kSheets) {
        const std::string stem = std::filesystem::path(std::string(c.path).substr(5)).stem().string();
        EXPECT_TRUE(std::filesystem::exists(contact::WriteSheet(Load(c.path), "map-tiles-" + stem, 5, kCell, kCell)));
    }
    // Harbour textures: one row of 34 frames per tile set, laid out on the common grid.
    const ui::TBitmap tex = Load("\\BMP\\MR_TEX.BMP");
    ASSERT_EQ(tex.Width(), 1444);
    ui::TBitmap grid(34 * 43 - 1, 17 * 43 - 1);
    grid.Canvas().Brush.Color = ui::clFuchsia;
    grid.Canvas().FillRect(ui::Rect(0, 0, grid.Width(), grid.Height()));
    for (int set = 0; set < 17; ++set)
        for (int i = 0; i < 34; ++i)
            CopyPixels(tex, 85 * (i / 2) + 42 * (i % 2), 43 * set, kCell, kCell, grid, 43 * i, 43 * set);
    EXPECT_TRUE(std::filesystem::exists(contact::WriteSheet(grid, "map-tiles-MR_TEX", 2, kCell, kCell)));
    EXPECT_TRUE(std::filesystem::exists(contact::WriteSheet(Load("\\BMP\\0.BMP"), "map-tiles-0", 5)));
}

// A map loaded with the game's loader and composed cell by cell as the battle draws it:
// sea shade by cover, harbour texture, land, symbol. Some cover is laid on to show the
// shades: radar round one point, sonar round another, air search over the land near a third.
class MapPreview {
public:
    MapPreview() {
        auto list = [](const ui::TBitmap& sheet, int cols, int rows, bool masked) {
            ui::TImageList l(kCell, kCell, masked);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) l.Add(CutCell(sheet, c, r));
            return l;
        };
        sea_ = list(Load("\\BMP\\MR_POZ.BMP"), 7, 1, false);
        symbols_ = list(Load("\\BMP\\MR_SIM.BMP"), 12, 1, true);
        land_ = list(Load("\\BMP\\MR_ZEM.BMP"), 5, 10, true);
        patterns_ = list(Load("\\BMP\\MR_SARA.BMP"), 3, 1, true);
        tex_ = Load("\\BMP\\MR_TEX.BMP");
    }

    void UseTileSet(int set) {
        coast_ = ui::TImageList(kCell, kCell, true);
        for (int i = 0; i < 34; ++i) coast_.Add(Cut(tex_, 85 * (i / 2) + 42 * (i % 2), 43 * (set - 1)));
    }

    // Composes cell code w into `cell`; strategic: 0 tactical, 1 at 1.4, 2 at 2.0.
    void Compose(Word w, int strategic, ui::TBitmap& cell) const {
        ui::TCanvas& c = cell.Canvas();
        const int q = w / 100, s = w / 10 % 5, k = q / 37;
        const int shadeT[5] = {0, 1, 2, 1, 2}, shade20[5] = {5, 4, 3, 4, 3}, shade14[5] = {5, 6, 3, 6, 3};
        const int shade = strategic == 0 ? shadeT[s] : strategic == 2 ? shade20[s] : shade14[s];
        sea_.Draw(c, 0, 0, w == 0 ? (strategic ? 5 : 0) : shade);
        if (w == 0) return;
        if (k == 0 && q > 0) coast_.Draw(c, 0, 0, q - 1);
        if (k >= 1 && k <= 9 && q <= 43) symbols_.Draw(c, 0, 0, q - 37);
        if (k >= 10 && k <= 14) land_.Draw(c, 0, 0, k - 10);
        if (k >= 15 && k <= 16) land_.Draw(c, 0, 0, q - 550);
        if (k >= 10 && k <= 16 && s >= 3) patterns_.Draw(c, 0, 0, strategic);
    }

    // The whole map at `cell` pixels per cell.
    ui::TBitmap Draw(int cell, int strategic) const {
        ui::TBitmap out(MapWidth * cell, MapHeight * cell), one(kCell, kCell);
        for (int x = 1; x <= MapWidth; ++x)
            for (int y = 1; y <= MapHeight; ++y) {
                Compose(GM[x][y], strategic, one);
                out.Canvas().StretchDraw(ui::Bounds((x - 1) * cell, (y - 1) * cell, cell, cell), one);
            }
        return out;
    }

private:
    ui::TImageList sea_, symbols_, land_, patterns_, coast_;
    ui::TBitmap tex_;
};

// The tile set a compiled map names on the line after its objects.
int TileSetOf(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line) && line.rfind("0 0 0 0", 0) != 0) {
    }
    int set = 1;
    in >> set;
    return set;
}

// Lays cover level `level` in a disc round (cx, cy); air search (3) over land only.
void LayCover(int cx, int cy, int r, int level) {
    for (int x = std::max(1, cx - r); x <= std::min<int>(MapWidth, cx + r); ++x)
        for (int y = std::max(1, cy - r); y <= std::min<int>(MapHeight, cy + r); ++y) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) continue;
            const Word w = GM[x][y];
            const bool land = w / 100 / 37 >= 10;
            if (level == 3 && !land) continue;
            GM[x][y] = static_cast<Word>(w - w / 10 % 10 * 10 + level * 10);
        }
}

TEST(ContentMapTiles, MapPreviews) {
    const std::string saveDir = GameDir;
    GameDir = IRONWAKE_GAME_DIR;
    ResetMissionState();
    Objectives[1].Type = 1;
    MapPreview preview;
    int maps = 0;
    for (Word n = 1; n <= 4; ++n) {
        const std::string file = rtl::ResolvePath(std::string(IRONWAKE_GAME_DIR) + "\\BAZE\\ZEM\\F" + std::to_string(n) + "_OST.TXT");
        if (!std::filesystem::exists(file)) continue;
        SCOPED_TRACE(file);
        MapWidth = MapHeight = 100;
        ClearMapGrids();
        ASSERT_TRUE(LoadMapFile(n));
        preview.UseTileSet(TileSetOf(file));
        LayCover(MapWidth / 4, MapHeight / 4, 3, 1);
        LayCover(MapWidth / 4, MapHeight * 3 / 4, 3, 2);
        LayCover(Ports[1].X, Ports[1].Y, 3, 1);  // an aircraft over the first port's land
        LayCover(Ports[1].X, Ports[1].Y, 3, 3);
        const ui::TBitmap tactical = preview.Draw(kCell, 0);
        // Every masked frame drew its background transparent: no key colour is left.
        int leaked = 0;
        for (int y = 0; y < tactical.Height(); ++y)
            for (int x = 0; x < tactical.Width(); ++x) leaked += Px(tactical, x, y) == 0xFF00FF;
        EXPECT_EQ(leaked, 0);
        const std::string name = "map-preview-F" + std::to_string(n);
        EXPECT_TRUE(std::filesystem::exists(contact::WriteSheet(tactical, name, 1)));
        const bool small = MapWidth == 24 || MapHeight == 24;
        contact::WriteSheet(preview.Draw(small ? 30 : 21, small ? 1 : 2), name + "-strategic", 1);
        ++maps;
    }
    EXPECT_GT(maps, 0);
    GameDir = saveDir;
}

}  // namespace
