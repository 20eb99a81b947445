// The unit pictures of both sides and the corner pieces in the assembled game folder: sheet
// sizes and frame grids, masked frames, room for the class badge, two-cell ships that join
// across the cell border as the game places their halves, and contact sheets for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "state/UnitClasses.h"
#include "tests/content/ContactSheet.h"
#include "ui/Graphics.h"

namespace {

constexpr int kCell = 42;

struct SheetCase {
    const char* name;
    int cols, rows;
};
const SheetCase kSheets[] = {
    {"MR_OBJ.BMP", 8, 16},    {"MR_OBJ2.BMP", 8, 17},   {"MR_OBJ3.BMP", 8, 8},
    {"MR_OBJpc.BMP", 8, 16},  {"MR_OBJ2pc.BMP", 8, 17}, {"MR_OBJ3pc.BMP", 8, 8},
    {"MR_COSAK.BMP", 4, 4},
};

ui::TBitmap Load(const std::string& name) {
    ui::TBitmap b;
    b.LoadFromFile(contact::GameFile("\\BMP\\" + name));
    return b;
}

std::uint32_t Px(const ui::TBitmap& b, int x, int y) { return b.Pixels()->Row(y)[x] & 0xFFFFFF; }

// A frame cut from a sheet as the picture lists cut it.
struct Frame {
    std::uint32_t px[kCell][kCell];
    std::uint32_t key() const { return px[kCell - 1][0]; }
    bool opaque(int x, int y) const { return px[y][x] != key(); }
    int Opaque(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, kCell); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, kCell); ++x) n += opaque(x, y);
        return n;
    }
};

Frame Cut(const ui::TBitmap& b, int c, int r) {
    Frame f;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) f.px[y][x] = Px(b, c * (kCell + 1) + x, r * (kCell + 1) + y);
    return f;
}

// The unit pictures of one side, indexed PictureRow * 8 + heading.
std::vector<Frame> Pictures(bool player) {
    const std::string sfx = player ? "" : "pc";
    std::vector<Frame> out;
    for (const auto& [name, rows] : {std::pair{"MR_OBJ", 16}, {"MR_OBJ2", 17}, {"MR_OBJ3", 8}}) {
        const ui::TBitmap b = Load(std::string(name) + sfx + ".BMP");
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 8; ++c) out.push_back(Cut(b, c, r));
    }
    return out;
}

std::vector<Frame> CornerPieces() {
    const ui::TBitmap b = Load("MR_COSAK.BMP");
    std::vector<Frame> out;
    for (int i = 0; i < 16; ++i) out.push_back(Cut(b, i % 4, i / 4));
    return out;
}

struct ClassRows {
    std::set<int> aircraft, battery, twoCell;  // picture rows; twoCell: head rows
    int cornerStyle[41] = {};
};

ClassRows RowsOfClasses() {
    InitClassTables();
    ClassRows r;
    for (int code = 1; code <= 150; ++code) {
        const TClassRec& c = UnitClasses[code];
        if (c.Name.empty()) continue;
        if (code >= 80 && code <= 89) r.aircraft.insert(c.PictureRow);
        if (code >= 100) r.battery.insert(c.PictureRow);
        if (code >= 50 && code <= 79) {
            r.twoCell.insert(c.PictureRow);
            r.cornerStyle[c.PictureRow] = c.CornerStyle;
        }
    }
    return r;
}

constexpr int kDir[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

TEST(ContentUnitPictures, SheetsHaveTheirFrameGrids) {
    for (const SheetCase& s : kSheets) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(std::filesystem::is_regular_file(contact::GameFile(std::string("\\BMP\\") + s.name)));
        const ui::TBitmap b = Load(s.name);
        ASSERT_EQ(b.Width(), s.cols * (kCell + 1) - 1);
        ASSERT_EQ(b.Height(), s.rows * (kCell + 1) - 1);
        const std::uint32_t line = Px(b, kCell, 0);
        for (int c = 1; c < s.cols; ++c)
            for (int y = 0; y < b.Height(); ++y) ASSERT_EQ(Px(b, c * (kCell + 1) - 1, y), line) << c << "," << y;
        for (int r = 1; r < s.rows; ++r)
            for (int x = 0; x < b.Width(); ++x) ASSERT_EQ(Px(b, x, r * (kCell + 1) - 1), line) << x << "," << r;
        for (int r = 0; r < s.rows; ++r)
            for (int c = 0; c < s.cols; ++c) {
                const Frame f = Cut(b, c, r);
                // the frame's key is its background: along the frame edges, not inside the picture
                EXPECT_EQ(f.key(), 0xFF00FFu) << "frame " << c << "," << r;
                const int ink = f.Opaque(0, 0, kCell, kCell);
                EXPECT_GT(ink, 25) << "frame " << c << "," << r << " is empty";
                EXPECT_LT(ink, kCell * kCell * 3 / 4) << "frame " << c << "," << r << " has no background";
            }
    }
}

// The badge is drawn first and the picture over it: the picture must leave its rectangle
// (and the sonar bar under it) clear.
TEST(ContentUnitPictures, BadgeCornersStayClear) {
    const ClassRows rows = RowsOfClasses();
    const int shipAt[8][2] = {{13, 3}, {28, 8}, {28, 30}, {28, 26}, {13, 3}, {28, 8}, {28, 4}, {28, 26}};
    const int planeAt[8][2] = {{0, 29}, {0, 0}, {0, 29}, {0, 0}, {0, 0}, {14, 29}, {0, 29}, {14, 29}};
    std::set<int> sterns;
    for (int r : rows.twoCell) sterns.insert(r + 1);
    for (bool player : {true, false}) {
        const std::vector<Frame> pics = Pictures(player);
        for (int row = 0; row < 41; ++row) {
            if (sterns.count(row) || rows.battery.count(row)) continue;
            for (int h = 0; h < 8; ++h) {
                const auto& at = rows.aircraft.count(row) ? planeAt[h] : shipAt[h];
                const int covered = pics[row * 8 + h].Opaque(at[0], at[1], at[0] + 14, at[1] + 12);
                EXPECT_LE(covered, 14 * 12 / 8) << (player ? "player" : "computer") << " row " << row
                                                 << " heading " << h;
            }
        }
    }
}

// A 3 x 3 cell picture composed as the game composes it: sea, the bow in the middle, the
// stern in the cell behind it and, for diagonal headings, the corner pieces of the ship's
// corner style in the two side cells. Transparent pixels stay 0.
struct Composed {
    std::uint32_t px[3 * kCell][3 * kCell] = {};
    bool opaque(int x, int y) const { return px[y][x] != 0; }
};

void Put(Composed& c, const Frame& f, int cx, int cy) {
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            if (f.opaque(x, y)) c.px[cy * kCell + y][cx * kCell + x] = f.px[y][x] | 0xFF000000u;
}

Composed Compose(const std::vector<Frame>& pics, const std::vector<Frame>& corners, int row, int style, int h) {
    Composed c;
    const int dx = kDir[h][0], dy = kDir[h][1];
    Put(c, pics[row * 8 + h], 1, 1);
    Put(c, pics[(row + 1) * 8 + h], 1 - dx, 1 - dy);
    if (dx != 0 && dy != 0 && style != 0) {
        // the side cells beside the bow and their corners, as the game sets them
        const int cornerH = dy > 0 ? (dx > 0 ? 2 : 1) : (dx > 0 ? 3 : 4);
        const int cornerV = dx > 0 ? (dy > 0 ? 4 : 1) : (dy > 0 ? 3 : 2);
        Put(c, corners[4 * style + cornerH - 1], 1 - dx, 1);
        Put(c, corners[4 * style + cornerV - 1], 1, 1 - dy);
    }
    return c;
}

double ColourStep(std::uint32_t a, std::uint32_t b) {
    double d = 0;
    for (int s : {0, 8, 16}) d += std::abs(static_cast<int>(a >> s & 255) - static_cast<int>(b >> s & 255));
    return d / 3;
}

// Along a border between two cells of a composed picture: how many neighbour pairs straddle
// it with exactly one side opaque, how many with both, and how much the colour step across
// the border exceeds the steps on either side of it (a seam shows as a jump that the picture
// has nowhere else).
struct Seam {
    int broken = 0, joined = 0;
    double jump = 0;
};

Seam Across(const Composed& c, int ax, int ay, int bx, int by) {
    Seam s;
    // cells (ax, ay) and (bx, by) are 4-neighbours; walk their shared edge, pixels p0 p1 | p2 p3
    const bool vertical = ax != bx;
    const int e = vertical ? std::max(ax, bx) * kCell : std::max(ay, by) * kCell;
    for (int i = 0; i < kCell; ++i) {
        std::uint32_t p[4];
        bool o[4];
        for (int k = 0; k < 4; ++k) {
            const int along = (vertical ? ay : ax) * kCell + i, across = e - 2 + k;
            const int x = vertical ? across : along, y = vertical ? along : across;
            p[k] = c.px[y][x];
            o[k] = c.opaque(x, y);
        }
        if (o[1] && o[2]) {
            ++s.joined;
            double inside = 0;
            if (o[0]) inside = std::max(inside, ColourStep(p[0], p[1]));
            if (o[3]) inside = std::max(inside, ColourStep(p[2], p[3]));
            s.jump = std::max(s.jump, ColourStep(p[1], p[2]) - inside);
        } else if (o[1] != o[2]) {
            ++s.broken;
        }
    }
    return s;
}

TEST(ContentUnitPictures, TwoCellShipsJoinAcrossTheCellBorder) {
    const ClassRows rows = RowsOfClasses();
    const std::vector<Frame> corners = CornerPieces();
    for (bool player : {true, false}) {
        const std::vector<Frame> pics = Pictures(player);
        for (int row : rows.twoCell)
            for (int h = 0; h < 8; ++h) {
                SCOPED_TRACE(std::string(player ? "player" : "computer") + " row " + std::to_string(row) +
                             " heading " + std::to_string(h));
                const int style = rows.cornerStyle[row];
                const Composed c = Compose(pics, corners, row, style, h);
                const int dx = kDir[h][0], dy = kDir[h][1];
                std::vector<Seam> seams;
                // a hull edge that meets the border at 45 degrees may end a pixel early on
                // either side of it
                const int slack = dx != 0 && dy != 0 ? 2 : 0;
                if (dx == 0 || dy == 0) {
                    seams.push_back(Across(c, 1, 1, 1 - dx, 1 - dy));
                    EXPECT_GE(seams.back().joined, 8) << "the hull must run to the border";
                } else if (style != 0) {
                    // bow and stern each meet both side cells
                    for (auto [sx, sy] : {std::pair{1 - dx, 1}, {1, 1 - dy}}) {
                        seams.push_back(Across(c, 1, 1, sx, sy));
                        seams.push_back(Across(c, 1 - dx, 1 - dy, sx, sy));
                        EXPECT_GE(seams[seams.size() - 2].joined + seams.back().joined, 6);
                    }
                }
                for (const Seam& s : seams) {
                    EXPECT_LE(s.broken, slack) << "hull outline breaks at the border";
                    EXPECT_LT(s.jump, 40) << "colour jumps at the border";
                }
            }
    }
}

// For review: every sheet enlarged, and every unit on sea in all headings with the halves
// of two-cell ships and their corner pieces joined as the game draws them.
TEST(ContentUnitPictures, ContactSheets) {
    for (const SheetCase& s : kSheets) {
        const std::string path = contact::WriteSheet(Load(s.name), "units-" + std::string(s.name).substr(0, std::string(s.name).find('.')), 3, kCell, kCell);
        EXPECT_TRUE(std::filesystem::is_regular_file(path));
    }
    const ClassRows rows = RowsOfClasses();
    const std::vector<Frame> corners = CornerPieces();
    std::set<int> sterns;
    for (int r : rows.twoCell) sterns.insert(r + 1);
    std::vector<int> units;
    for (int r = 0; r < 41; ++r)
        if (!sterns.count(r)) units.push_back(r);
    // the map tiles' sea shades under ships, their land under gun batteries
    const ui::TBitmap sea = Load("MR_POZ.BMP"), land = Load("MR_ZEM.BMP");
    constexpr std::size_t kPerSheet = 6;
    for (bool player : {true, false}) {
        const std::vector<Frame> pics = Pictures(player);
        // a 3 x 3 cell block per unit and heading, six units to a sheet
        const int bw = 3 * kCell;
        for (std::size_t first = 0; first < units.size(); first += kPerSheet) {
        const std::size_t n = std::min(kPerSheet, units.size() - first);
        ui::TBitmap out(8 * bw, static_cast<int>(n) * bw);
        for (std::size_t u = 0; u < n; ++u)
            for (int h = 0; h < 8; ++h) {
                const int row = units[first + u], ox = h * bw, oy = static_cast<int>(u) * bw;
                Composed c;
                if (rows.twoCell.count(row)) {
                    c = Compose(pics, corners, row, rows.cornerStyle[row], h);
                } else {
                    Put(c, pics[row * 8 + h], 1, 1);
                }
                for (int y = 0; y < bw; ++y)
                    for (int x = 0; x < bw; ++x) {
                        // sea shades by block: open sea, radar cover, sonar cover
                        const int shade = (x / kCell + y / kCell + static_cast<int>(u)) % 3;
                        const std::uint32_t ground = rows.battery.count(row)
                                                         ? Px(land, x % kCell, y % kCell)
                                                         : Px(sea, shade * (kCell + 1) + x % kCell, y % kCell);
                        out.Pixels().Row(oy + y)[ox + x] = c.opaque(x, y) ? c.px[y][x] & 0xFFFFFF : ground;
                    }
            }
        const std::string name = std::string(player ? "units-composed-player-" : "units-composed-computer-") +
                                 std::to_string(first / kPerSheet + 1);
        EXPECT_TRUE(std::filesystem::is_regular_file(contact::WriteSheet(out, name, 2, bw, bw, 0, 0)));
        }
    }
}

}  // namespace
