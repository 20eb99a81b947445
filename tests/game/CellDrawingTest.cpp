// Cell and unit composition against pixels, the corner pieces of diagonal ships, and a look
// at a block of cells drawn from the game's own sheets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "battle/CellDrawing.h"
#include "app/ProgramEntry.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "sys/Png.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"
#include "ui/StdCtrls.h"

namespace {

// Picture lists whose every frame says which list and frame it is: an opaque list fills its
// frame with Code(list, frame); a masked list's frame is transparent but for its band (a short
// line at a row of its own, x 2..9), the centre block (17..23 both ways) and, for unit
// pictures, rows 30 and 31 across the cell.
enum ListId { kSea = 1, kCoast, kLand, kPattern, kSymbol, kCorner, kPlayer, kComputer, kIcon, kIconActed, kIconComputer };
// Fills the pixels of a masked frame that must stay transparent. Its upper part, 0xAB, is no list
// id, so FrameAt cannot take it for a frame.
constexpr std::uint32_t Key = 0xABCDEF;
// The list id sits above bit 16 and the frame plus one below it: land frame 5 is 0x30006. FrameAt
// takes the one off again.
constexpr std::uint32_t Code(int list, int frame) { return static_cast<std::uint32_t>(list << 16 | (frame + 1)); }
// Rows two apart, 16 for the coast up to 28 for the computer's pictures, so masked layers drawn
// over each other leave each other's bands readable.
constexpr int BandRow(int list) { return 12 + 2 * list; }

void MakeList(ui::TImageList& list, int id, int w, int h, bool masked, int count) {
    list.SetSize(w, h);
    list.SetMasked(masked);
    // Every pixel is written again for each frame, so nothing of the frame before stays in the
    // shared bitmap.
    ui::TBitmap f(w, h);
    for (int i = 0; i < count; ++i) {
        ui::Surface& s = f.Pixels();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The band tells whether a list was drawn, the centre block which list came last.
                // Rows 30 and 31 let a test see that a unit picture lies over its badge.
                bool on = !masked || (y == BandRow(id) && x >= 2 && x <= 9) ||
                          (x >= 17 && x <= 23 && y >= 17 && y <= 23) ||
                          ((id == kPlayer || id == kComputer) && (y == 30 || y == 31));
                s.Row(y)[x] = on ? Code(id, i) : Key;
            }
        list.Add(f);
    }
}

// The counts must reach the highest frame a test expects, such as land frame 49. Unit pictures
// take eight frames each, one per heading, so 328 frames are 41 pictures.
void MakeFixtureLists() {
    MakeList(SeaTiles, kSea, 42, 42, false, 7);
    MakeList(CoastTextures, kCoast, 42, 42, true, 34);
    MakeList(LandTiles, kLand, 42, 42, true, 50);
    MakeList(LandPatterns, kPattern, 42, 42, true, 3);
    MakeList(MapSymbols, kSymbol, 42, 42, true, 12);
    MakeList(CornerPieces, kCorner, 42, 42, true, 16);
    MakeList(PlayerPictures, kPlayer, 42, 42, true, 328);
    MakeList(ComputerPictures, kComputer, 42, 42, true, 328);
    MakeList(ClassIcons, kIcon, 14, 10, false, 45);
    MakeList(ClassIconsActed, kIconActed, 14, 10, false, 45);
    MakeList(ClassIconsComputer, kIconComputer, 14, 10, false, 45);
}

// Reads the cell composed last; a further DrawCell or DrawUnit replaces what the helpers below
// see.
std::uint32_t At(int x, int y) { return CellBitmap.Pixels().Row(y)[x]; }
// The frame of list id at pixel (x, y) of CellBitmap, -1 when another list shows there.
int FrameAt(int id, int x, int y) {
    const std::uint32_t p = At(x, y);
    return static_cast<int>(p >> 16) == id ? static_cast<int>(p & 0xFFFF) - 1 : -1;
}
// Column 4 lies inside the band's columns 2 to 9. The result is -1 when the list was not drawn or
// something covers its band.
int Band(int id) { return FrameAt(id, 4, BandRow(id)); }
// Pixel (40, 40) is outside the bands, the centre block and the unit rows, so the opaque sea tile
// shows through there.
int Sea() { return FrameAt(kSea, 40, 40); }
// The corner of the centre block, which all masked lists paint, so the last one drawn shows. The
// navy range mark starts at 19 and does not reach it.
int TopList() { return static_cast<int>(At(17, 17) >> 16); }
// No class icon anywhere in the cell.
bool NoIcon() {
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 42; ++x) {
            // Relies on the three icon lists being neighbours in ListId.
            const std::uint32_t id = At(x, y) >> 16;
            if (id >= kIcon && id <= kIconComputer) return false;
        }
    return true;
}
// Converted to the pixel layout that At returns, so the two can be compared directly.
const std::uint32_t Navy = ui::ColorToPixel(ui::clNavy);
const std::uint32_t Yellow = ui::ColorToPixel(ui::clYellow);
const std::uint32_t Red = ui::ColorToPixel(ui::clRed);

// Runs of colour c in row y: (start, length).
std::vector<std::pair<int, int>> Runs(int y, std::uint32_t c) {
    // Scans the row once. A row with colour at 1..3 and 5..7 gives (1, 3) and (5, 3).
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < 42; ++x) {
        if (At(x, y) != c) continue;
        int n = 0;
        while (x + n < 42 && At(x + n, y) == c) ++n;
        runs.push_back({x, n});
        // Lands on the pixel that ended the run; the loop's own step then passes it, which is fine
        // as it has another colour.
        x += n;
    }
    return runs;
}

// Fixture with a bare Form1 and coded picture lists in place of the game's sheets, so a pixel can
// be traced back to its list and frame.
class CellDrawingTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ui::Application().Reset();
        RegisterGameForms();
        ui::Application().CreateForm(Form1);
        Form1->sbtSTR->SetCaption("STR");
        // The cell bitmap has to exist before anything is composed into it.
        CreateViewBitmaps();
        MakeFixtureLists();
        MapWidth = MapHeight = 48;
    }
    void TearDown() override {
        ui::Application().Reset();
        BattleFixture::TearDown();
    }
    // mode 0 tactical, 1 strategic on a map with a side of 24, 2 strategic on any other.
    void SetMode(int mode) {
        // The button names the view it would switch to, so "STR" means the tactical view is
        // showing. Mode 1 changes the height alone and leaves the width at 48.
        Form1->sbtSTR->SetCaption(mode == 0 ? "STR" : "TAC");
        MapWidth = 48;
        MapHeight = mode == 1 ? 24 : 48;
    }
};

// One terrain word and the frame expected from each list, with -1 for a list that must leave no
// band.
struct CellCase {
    const char* what;
    Word code;
    int mode;
    int sea, coast, land, pattern, symbol, top;
    int icon;  // ClassIconsComputer frame at (15, 26), -1 none
};

// The hundreds of the word choose the terrain and the tens digit the cover. In 56040, 560 is a
// coast piece, frame 560 - 550 = 10, and cover 4 gives sea frame 2 and air search pattern 0 in the
// tactical view. Textured land gets its coast texture and no pattern.
TEST_F(CellDrawingTest, DrawCellLayersTerrainInOrder) {
    const CellCase cases[] = {
        {"open sea", 0, 0, 0, -1, -1, -1, -1, kSea, -1},
        {"open sea, strategic 2.0", 0, 2, 5, -1, -1, -1, -1, kSea, -1},
        {"open sea, strategic 1.4", 0, 1, 5, -1, -1, -1, -1, kSea, -1},
        {"sea cover 1", 10, 0, 1, -1, -1, -1, -1, kSea, -1},
        {"sea cover 3", 30, 2, 4, -1, -1, -1, -1, kSea, -1},
        {"sea cover 1, 1.4", 10, 1, 6, -1, -1, -1, -1, kSea, -1},
        {"sea cover 2", 20, 0, 2, -1, -1, -1, -1, kSea, -1},
        {"sea cover 4, 2.0", 40, 2, 3, -1, -1, -1, -1, kSea, -1},
        {"sea cover 4, 1.4", 40, 1, 3, -1, -1, -1, -1, kSea, -1},
        {"coast texture 15", 1500, 0, 0, 14, -1, -1, -1, kCoast, -1},
        {"major port of side 2", 3800, 0, 0, -1, -1, -1, 1, kSymbol, -1},
        {"grid crossing", 4300, 0, 0, -1, -1, -1, 6, kSymbol, -1},
        {"land fill 1", 37000, 0, 0, -1, 0, -1, -1, kLand, -1},
        {"land fill 2", 40700, 0, 0, -1, 1, -1, -1, kLand, -1},
        {"land fill 5", 51800, 0, 0, -1, 4, -1, -1, kLand, -1},
        {"land under air search", 37030, 0, 1, -1, 0, 0, -1, kPattern, -1},
        {"land under air search, 1.4", 37040, 1, 3, -1, 0, 1, -1, kPattern, -1},
        {"land under air search, 2.0", 37030, 2, 4, -1, 0, 2, -1, kPattern, -1},
        {"land under radar only", 37020, 0, 2, -1, 0, -1, -1, kLand, -1},
        {"textured land", 37500, 0, 0, 4, 2, -1, -1, kCoast, -1},
        {"textured land gets no pattern", 44540, 0, 2, 0, 4, -1, -1, kCoast, -1},
        {"coast piece", 55500, 0, 0, -1, 5, -1, -1, kLand, -1},
        {"highest coast piece", 59900, 0, 0, -1, 49, -1, -1, kLand, -1},
        {"coast piece under air search", 56040, 0, 2, -1, 10, 0, -1, kPattern, -1},
        {"marker of a light transporter", 4400, 0, 0, -1, -1, -1, 7, kSymbol, 23},
        {"marker of a fast carrier", 7600, 0, 0, -1, -1, -1, 11, kSymbol, 43},
        {"symbol tile beyond the markers", 8000, 0, 0, -1, -1, -1, -1, kSea, -1},
        // Not terrain codes: open sea, never what the bitmap held before.
        {"units digit 7", 3807, 0, 0, -1, -1, -1, -1, kSea, -1},
        {"units digit 5, strategic", 37005, 2, 5, -1, -1, -1, -1, kSea, -1},
        {"a unit number", 60001, 0, 0, -1, -1, -1, -1, kSea, -1},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetMode(c.mode);
        // Leaves a coast piece with a pattern in the bitmap, so a DrawCell that failed to repaint
        // would show it.
        DrawCell(55540, 3, 3);  // something else first
        // The canvas is shared between drawing routines, so DrawCell has to hand the pen back as
        // it found it.
        CellBitmap.Canvas().Pen.Color = ui::clLime;
        DrawCell(c.code, 3, 3);
        EXPECT_EQ(CellBitmap.Canvas().Pen.Color, ui::clLime);
        EXPECT_EQ(Sea(), c.sea);
        EXPECT_EQ(Band(kCoast), c.coast);
        EXPECT_EQ(Band(kLand), c.land);
        EXPECT_EQ(Band(kPattern), c.pattern);
        EXPECT_EQ(Band(kSymbol), c.symbol);
        EXPECT_EQ(TopList(), c.top);
        // The icon is 14 by 10 pixels: (15, 26) and (28, 35) are its opposite corners, and the two
        // points after them lie just outside.
        EXPECT_EQ(FrameAt(kIconComputer, 15, 26), c.icon);
        EXPECT_EQ(FrameAt(kIconComputer, 28, 35), c.icon);
        EXPECT_EQ(FrameAt(kIconComputer, 14, 26), -1);
        EXPECT_EQ(FrameAt(kIconComputer, 29, 36), -1);
        EXPECT_EQ(Band(kCorner), -1);
    }
}

// The units digit counts the corner pieces, and 5 added to the tens digit sets the range mark:
// 55562 is terrain 555, cover 1 with a mark, two pieces.
TEST_F(CellDrawingTest, RangeMarkAndCornerPieces) {
    struct Case {
        const char* what;
        Word code, corners;
        int corner;  // CornerPieces frame on top, -1 none
        bool mark;
    };
    // The corner word holds two slots of two digits, style times ten plus corner, with 4 more when
    // visible. In 2715, 27 is style 2 corner 3, frame 2 * 4 + 3 - 1 = 10, and 15 is style 1 corner
    // 1, frame 4, drawn last. 11 and 62 are hidden pieces.
    const Case cases[] = {
        {"coast piece, cover 1, mark, two visible pieces", 55562, 2715, 4, true},  // 27 then 15 over it
        {"one visible piece in slot 1", 1061, 2700, 10, true},
        {"visible piece, hidden piece", 1012, 2711, 10, false},
        {"only a hidden computer piece", 1011, 62, -1, false},
        {"pieces ignored without a count", 1050, 2715, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // DrawCell looks the pieces up by the coordinates it is given, so the word goes into the
        // same cell.
        GpM[7][8] = c.corners;
        DrawCell(c.code, 7, 8);
        EXPECT_EQ(Band(kCorner), c.corner);
        EXPECT_EQ(At(17, 17) >> 16, static_cast<std::uint32_t>(c.corner >= 0 ? kCorner : TopList()));
        for (int y = 18; y <= 22; ++y)
            for (int x = 18; x <= 22; ++x) {
                // The mark is 3 by 3 pixels; the loop goes one pixel further on each side to catch
                // a mark that is too large.
                const bool inMark = c.mark && x >= 19 && x <= 21 && y >= 19 && y <= 21;
                EXPECT_EQ(At(x, y) == Navy, inMark) << x << "," << y;
            }
    }
}

// Tries both position tables with a sonar and a non-sonar class each, through all eight headings.
// The heading is passed in, so the unit itself stays at heading 0.
TEST_F(CellDrawingTest, BadgeSitsByHeadingWithSonarBar) {
    struct Pos {
        int x, y;
    };
    // By heading: aircraft, any other class.
    const Pos aircraft[8] = {{0, 29}, {0, 0}, {0, 29}, {0, 0}, {0, 0}, {14, 29}, {0, 29}, {14, 29}};
    const Pos other[8] = {{13, 3}, {28, 8}, {28, 30}, {28, 26}, {13, 3}, {28, 8}, {28, 4}, {28, 26}};
    struct ClassCase {
        Byte cls;
        const Pos* at;
        bool sonar;
    };
    const ClassCase classes[] = {{80, aircraft, false}, {82, aircraft, true}, {63, other, false}, {43, other, true}};
    for (const ClassCase& k : classes) {
        const Word u = PlaceTestUnit(battletest::PlayerSide, k.cls, 20, 20, 0);
        const int icon = UnitClasses[k.cls].IconIndex;
        for (Byte h = 0; h < 8; ++h) {
            SCOPED_TRACE(testing::Message() << "class " << int(k.cls) << " heading " << int(h));
            // DrawClassBadge paints over what is there, so a fresh cell removes the badge of the
            // heading before.
            DrawCell(0, 1, 1);
            DrawClassBadge(u, h);
            const Pos p = k.at[h];
            EXPECT_EQ(FrameAt(kIcon, p.x, p.y), icon);
            EXPECT_EQ(FrameAt(kIcon, p.x + 13, p.y + 9), icon);
            // These guards keep the probes for spill inside the 42 pixel cell when the badge
            // touches its edge.
            if (p.x > 0) {
                EXPECT_EQ(FrameAt(kIcon, p.x - 1, p.y), -1);
            }
            if (p.y > 0) {
                EXPECT_EQ(FrameAt(kIcon, p.x, p.y - 1), -1);
            }
            if (p.x + 14 < 42) {
                EXPECT_EQ(FrameAt(kIcon, p.x + 14, p.y + 9), -1);
            }
            // The bar is 6 by 2 pixels, one pixel in from the badge's left edge and directly under
            // it. The area checked is wider and one row deeper, cut at the cell's bottom: for a
            // badge at y 30 only rows 40 and 41 remain.
            for (int x = p.x; x < p.x + 8; ++x)
                for (int y = p.y + 10; y < p.y + 13 && y < 42; ++y) {
                    const bool bar = k.sonar && x >= p.x + 1 && x < p.x + 7 && y < p.y + 12;
                    EXPECT_EQ(At(x, y) == Yellow, bar) << x << "," << y;
                }
        }
    }
}

// The unit number picks the list: 60091 and 60098 take the computer's icons although 60099 has the
// player's again. Having acted changes the icon for the player's numbers but not for the
// computer's.
TEST_F(CellDrawingTest, BadgeListBySideAndActed) {
    struct Case {
        Word unit;
        Byte acted;
        int list;
    };
    const Case cases[] = {
        {60001, 0, kIcon},         {60001, 1, kIconActed},    {60090, 1, kIconActed},
        {60091, 0, kIconComputer}, {60098, 1, kIconComputer}, {60099, 0, kIcon},
        {60201, 0, kIconComputer}, {60201, 1, kIconComputer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        MakeTestUnit(c.unit, 43, 0, 0, 0);
        Units[c.unit].Acted = c.acted;
        DrawCell(0, 1, 1);
        DrawClassBadge(c.unit, 0);
        // (13, 3) is where a ship's badge starts at heading 0.
        EXPECT_EQ(FrameAt(c.list, 13, 3), UnitClasses[43].IconIndex);
    }
}

// One segment per armour point left, four pixels apart, or three for the bomber. The start centres
// the class's full bar: (42 - 10 * 4) / 2 = 1 for a battleship, which stays 1 with 4 points left.
// A two-cell ship carries the bar on the cell that is higher on the map, or on the bow when both
// are level.
TEST_F(CellDrawingTest, StrengthBarGeometry) {
    struct Case {
        const char* what;
        Byte side, cls, heading;
        bool stern;
        int armour;
        int row;  // -1 no bar
        std::vector<int> xs;
        int width;
    };
    const std::vector<int> battleship = {1, 5, 9, 13, 17, 21, 25, 29, 33, 37};
    // The destroyer follows the bomber on purpose, so that the bomber's narrow segments would show
    // up if they carried over.
    const Case cases[] = {
        {"battleship undamaged", 1, 63, 0, false, 10, 0, battleship, 3},
        {"battleship with 4 left", 1, 63, 4, false, 4, 0, {1, 5, 9, 13}, 3},
        {"bomber", 1, 86, 3, false, 8, 0, {9, 12, 15, 18, 21, 24, 27, 30}, 2},
        {"destroyer after the bomber", 2, 43, 2, false, 5, 0, {11, 15, 19, 23, 27}, 3},
        {"bow heading 2", 1, 63, 2, false, 10, -1, {}, 3},
        {"stern heading 2", 1, 63, 2, true, 10, 1, battleship, 3},
        {"bow heading 1", 2, 63, 1, false, 10, -1, {}, 3},
        {"stern heading 1", 2, 63, 1, true, 10, 5, battleship, 3},
        {"stern heading 3", 1, 53, 3, true, 7, 5, {7, 11, 15, 19, 23, 27, 31}, 3},
        {"bow heading 5", 1, 53, 5, false, 3, 3, {7, 11, 15}, 3},
        {"bow heading 7", 2, 73, 7, false, 8, 3, {5, 9, 13, 17, 21, 25, 29, 33}, 3},
        {"bow heading 4", 1, 73, 4, false, 8, 0, {5, 9, 13, 17, 21, 25, 29, 33}, 3},
        {"stern heading 0", 1, 73, 0, true, 8, -1, {}, 3},
        {"stern heading 6", 1, 73, 6, true, 8, -1, {}, 3},
        {"port gun", 2, 100, 0, false, 3, 0, {15, 19, 23}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Word bow = PlaceTestUnit(c.side, c.cls, 30, 30, c.heading);
        Units[bow].oklop = static_cast<Byte>(c.armour);
        // The stern's record is the bow's number plus 100. Armour was set on the bow alone, so a
        // stern bar has to read it from there.
        const Word u = c.stern ? static_cast<Word>(bow + 100) : bow;
        const std::uint32_t colour = c.side == 1 ? Navy : Red;
        DrawCell(0, 1, 1);
        CellBitmap.Canvas().Pen.Color = ui::clLime;
        CellBitmap.Canvas().Brush.Color = ui::clAqua;
        DrawStrengthBar(u);
        EXPECT_EQ(CellBitmap.Canvas().Pen.Color, ui::clLime);
        EXPECT_EQ(CellBitmap.Canvas().Brush.Color, ui::clAqua);
        std::vector<std::pair<int, int>> want;
        for (int x : c.xs) want.push_back({x, c.width});
        const std::vector<std::pair<int, int>> none;
        for (int y = 0; y < 42; ++y) {
            // The bar is two rows high; all other rows must hold none of its colour, which also
            // proves the cells that get no bar.
            const bool barRow = c.row >= 0 && (y == c.row || y == c.row + 1);
            EXPECT_EQ(Runs(y, colour), barRow ? want : none) << "row " << y;
        }
    }
}

TEST_F(CellDrawingTest, DrawUnitComposesGroundBadgePictureBarAndMark) {
    // A player destroyer heading 2 on a coast piece with a range mark.
    const Word d = PlaceTestUnit(battletest::PlayerSide, 43, 5, 5, 2);
    // Writes the word under the unit that already stands in the cell, so the unit stays on top.
    SetTerrainWordAt(5, 5, 55500);
    Units[d].Marked = 1;
    DrawUnit(d);
    EXPECT_EQ(Band(kLand), 5);
    // A picture has eight frames, one per heading, so heading 2 is the third frame of its row.
    EXPECT_EQ(Band(kPlayer), Units[d].BMP * 8 + 2);
    EXPECT_EQ(FrameAt(kIcon, 30, 35), UnitClasses[43].IconIndex);     // badge at (28, 30)
    EXPECT_EQ(FrameAt(kPlayer, 30, 30), Units[d].BMP * 8 + 2);        // the picture covers it
    EXPECT_EQ(FrameAt(kPlayer, 17, 17), Units[d].BMP * 8 + 2);        // over the ground
    EXPECT_EQ(Runs(0, Navy).size(), 5u);                              // bar segments
    // Selection mark: yellow border, navy inside, 6 x 6 at the top-left.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(At(i, 0), Yellow);
        EXPECT_EQ(At(0, i), Yellow);
        EXPECT_EQ(At(5, i), Yellow);
    }
    EXPECT_EQ(At(2, 2), Navy);
    EXPECT_NE(At(6, 6), Yellow);

    // A computer cruiser's stern: its own picture row and heading, no badge, its bar from the bow.
    const Word c = PlaceTestUnit(battletest::ComputerSide, 53, 10, 10, 2);
    // Both halves have their own visibility flag, and a computer unit with the flag at 0 draws as
    // bare ground.
    Units[c].VID = Units[c + 100].VID = 1;
    DrawUnit(static_cast<Word>(c + 100));
    // The stern uses the picture row after the bow's. Heading south puts the stern on top, so it
    // carries the seven segments of the cruiser's bar, starting at row 1.
    EXPECT_EQ(Band(kComputer), (Units[c].BMP + 1) * 8 + 2);
    EXPECT_EQ(Runs(1, Red).size(), 7u);
    EXPECT_TRUE(NoIcon());
}

TEST_F(CellDrawingTest, HiddenUnitShowsOnlyItsGround) {
    const Word c = PlaceTestUnit(battletest::ComputerSide, 63, 10, 10, 1);
    ASSERT_EQ(Units[c].VID, 0);
    SetTerrainWordAt(9, 10, 55561);
    GpM[9][10] = 1600;
    // The ship was placed at (10, 10); it is stacked onto the prepared cell by hand, and its X is
    // changed to match because DrawUnit gets no coordinates.
    PushUnit(c, 9, 10);  // stand it on a marked coast piece with a corner piece
    Units[c].X = 9;
    DrawCell(55561, 9, 10);
    // Kept aside because the next draws overwrite the cell bitmap.
    const ui::Surface ground = CellBitmap.Pixels();
    // Wipes the cell, so DrawUnit has to rebuild the ground itself rather than leave it standing.
    DrawCell(0, 1, 1);
    DrawUnit(c);
    EXPECT_EQ(Band(kCorner), 5);
    EXPECT_EQ(At(20, 20), Navy);
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 42; ++x) ASSERT_EQ(At(x, y), ground.Row(y)[x]) << x << "," << y;
}

// Classes 100, 103 and 106 have a picture and the other two have none, yet all draw their strength
// bar. The frame ignores heading 5: with picture 3 it is 3 * 8 plus the class's frame, so 26 for
// class 100.
TEST_F(CellDrawingTest, PortGunsShowTheirFrameAndNoBadge) {
    struct Case {
        Byte cls;
        int frame;  // of the picture row, -1 none
    };
    const Case cases[] = {{100, 2}, {103, 1}, {106, 0}, {101, -1}, {109, -1}};
    Integer x = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cls));
        const Word g = PlaceTestUnit(battletest::ComputerSide, c.cls, ++x, 12, 5);
        Units[g].BMP = 3;
        Units[g].VID = 1;
        DrawUnit(g);
        EXPECT_EQ(Band(kComputer), c.frame < 0 ? -1 : 24 + c.frame);
        EXPECT_EQ(Runs(0, Red).size(), static_cast<std::size_t>(Units[g].oklop));
        EXPECT_TRUE(NoIcon());
    }
}

// The plane's POZADINA holds the ship and the ship's holds the terrain, so DrawUnit has to go down
// the chain and paint from the bottom up. The two pictures have bands in different rows, which is
// why both can be read.
TEST_F(CellDrawingTest, AircraftOverAShipShowsBoth) {
    const Word ship = PlaceTestUnit(battletest::ComputerSide, 43, 15, 15, 0);
    Units[ship].VID = 1;
    const Word plane = PlaceTestUnit(battletest::PlayerSide, 80, 15, 15, 4);
    ASSERT_EQ(Units[plane].POZADINA, ship);
    SetTerrainWordAt(15, 15, 20);
    DrawUnit(plane);
    EXPECT_EQ(Sea(), 2);
    EXPECT_EQ(Band(kComputer), Units[ship].BMP * 8);
    EXPECT_EQ(Band(kPlayer), Units[plane].BMP * 8 + 4);
    EXPECT_EQ(FrameAt(kIcon, 0, 0), UnitClasses[80].IconIndex);  // the plane's badge
}

// ---- Corner pieces of diagonal two-cell ships ----

class DiagonalCornersTest : public CellDrawingTest {
protected:
    // The pixels of cell (x, y) on the map view against a fresh composition of that cell.
    void ExpectCellOnMapView(Integer x, Integer y) {
        // Composing afresh overwrites the cell bitmap, so a Band call after this helper reads this
        // cell.
        const Word top = TopUnitAt(x, y);
        if (top)
            DrawUnit(top);
        else
            DrawCell(GM[x][y], x, y);
        ui::TCanvas& ekr = Form1->EKR->Canvas();
        // Map cells count from 1. With ViewX 2, cell 9 starts at (9 - 2 - 1) * 42 = 252. The cell
        // must lie inside the view.
        const int left = (x - ViewX - 1) * 42, topY = (y - ViewY - 1) * 42;
        // Every third pixel each way, 196 samples, is enough to notice a wrong layer.
        for (int py = 0; py < 42; py += 3)
            for (int px = 0; px < 42; px += 3)
                ASSERT_EQ(ui::ColorToPixel(ekr.GetPixel(left + px, topY + py)), At(px, py))
                    << "cell " << x << "," << y << " pixel " << px << "," << py;
    }
    // The number of corner pieces is the units digit of the terrain word, read beneath any units
    // in the cell.
    Integer Count(Integer x, Integer y) { return TerrainWordAt(x, y) % 10; }
};

// A diagonal ship touches two cells beside its line. With the bow at (10, 10) and heading 1 these
// are (9, 10) and (10, 9), and each gets a piece in its first slot.
TEST_F(DiagonalCornersTest, FourHeadingsSetAndEraseTheirPieces) {
    struct Side {
        Integer x, y;
        int corner;
    };
    struct Case {
        Byte heading;
        Side first, second;
    };
    const Case cases[] = {
        {1, {9, 10, 2}, {10, 9, 4}},
        {3, {10, 9, 3}, {11, 10, 1}},
        {5, {10, 11, 2}, {11, 10, 4}},
        {7, {9, 10, 3}, {10, 11, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.heading));
        // A new map for each heading clears the ship and pieces of the case before, and the count
        // restarts the player's units with it.
        LoadInlineMap({"............", "............", "............", "............", "............",
                       "............", "............", "............", "............", "............",
                       "............", "............"});
        PlayerUnitCount = 0;
        // A view away from the origin also tests the offset used when the side cells are
        // repainted.
        ViewX = 2;
        ViewY = 3;
        for (const Side& s : {c.first, c.second}) SetTerrainWordAt(s.x, s.y, 3810);  // a port under cover 1
        const Word bb = PlaceTestUnit(battletest::PlayerSide, 63, 10, 10, c.heading);
        UpdateDiagonalCorners(bb, false);
        for (const Side& s : {c.first, c.second}) {
            SCOPED_TRACE(testing::Message() << "cell " << s.x << "," << s.y);
            // A battleship has style 1 and 4 marks a visible piece, so corner 2 is 16 in the upper
            // slot: 1600.
            EXPECT_EQ(GpM[s.x][s.y], (10 + s.corner + 4) * 100);
            EXPECT_EQ(TerrainWordAt(s.x, s.y), 3811);
            ExpectCellOnMapView(s.x, s.y);
            EXPECT_EQ(Band(kCorner), 4 + s.corner - 1);
            // The port symbol is still there under the piece.
            EXPECT_EQ(Band(kSymbol), 1);
        }
        UpdateDiagonalCorners(bb, true);
        for (const Side& s : {c.first, c.second}) {
            EXPECT_EQ(GpM[s.x][s.y], 0);
            EXPECT_EQ(TerrainWordAt(s.x, s.y), 3810);
            ExpectCellOnMapView(s.x, s.y);
            EXPECT_EQ(Band(kCorner), -1);
        }
    }
}

TEST_F(DiagonalCornersTest, SetTwiceCountsOnceAndEraseThenSetMovesThePiece) {
    const Word cr = PlaceTestUnit(battletest::PlayerSide, 53, 10, 10, 1);  // cruiser: style 2
    UpdateDiagonalCorners(cr, false);
    // The second set finds its own piece in the slot and must not raise the count again.
    UpdateDiagonalCorners(cr, false);
    EXPECT_EQ(GpM[9][10], 2600);
    EXPECT_EQ(Count(9, 10), 1);
    EXPECT_EQ(GpM[10][9], 2800);
    EXPECT_EQ(Count(10, 9), 1);

    // The cells are worked out from the current heading, so the old pieces must be erased before
    // the ship turns.
    UpdateDiagonalCorners(cr, true);
    Units[cr].Heading = 7;  // turned north-east on the same cell
    UpdateDiagonalCorners(cr, false);
    // Style 2 with corner 3 visible is 20 + 4 + 3 = 27; the same cell now holds another corner
    // than before.
    EXPECT_EQ(GpM[9][10], 2700);
    EXPECT_EQ(Count(9, 10), 1);
    EXPECT_EQ(GpM[10][11], 2500);
    EXPECT_EQ(GpM[10][9], 0);
    EXPECT_EQ(Count(10, 9), 0);
}

// The computer's styles are five higher, so its visible cruiser corner 3 is 70 + 4 + 3 = 77.
// Beside the battleship's 16 the word becomes 1677.
TEST_F(DiagonalCornersTest, TwoShipsShareACellAndEachErasesOnlyItsOwn) {
    const Word a = PlaceTestUnit(battletest::PlayerSide, 63, 10, 10, 1);  // (9, 10) corner 2
    const Word b = PlaceTestUnit(battletest::ComputerSide, 53, 9, 11, 3);  // (9, 10) corner 3
    Units[b].VID = 1;
    UpdateDiagonalCorners(a, false);
    UpdateDiagonalCorners(b, false);
    EXPECT_EQ(GpM[9][10], 1677);
    EXPECT_EQ(Count(9, 10), 2);
    ExpectCellOnMapView(9, 10);
    EXPECT_EQ(Band(kCorner), 4 * 2 + 3 - 1);  // the second slot is drawn last

    UpdateDiagonalCorners(a, true);
    // Erasing empties the first slot and leaves the other piece in the second, where it is still
    // drawn.
    EXPECT_EQ(GpM[9][10], 77);
    EXPECT_EQ(Count(9, 10), 1);
    ExpectCellOnMapView(9, 10);
    EXPECT_EQ(Band(kCorner), 4 * 2 + 3 - 1);
}

// A hidden piece lacks the added 4, so the carrier's corner 2 is 82 in the upper slot. It is
// counted in the terrain word but not drawn.
TEST_F(DiagonalCornersTest, HiddenComputerShipWritesHiddenPieces) {
    const Word c = PlaceTestUnit(battletest::ComputerSide, 73, 10, 10, 5);  // carrier: style 3
    ASSERT_EQ(Units[c].VID, 0);
    UpdateDiagonalCorners(c, false);
    EXPECT_EQ(GpM[10][11], 8200);
    EXPECT_EQ(GpM[11][10], 8400);
    EXPECT_EQ(Count(10, 11), 1);
    DrawCell(GM[10][11], 10, 11);
    EXPECT_EQ(Band(kCorner), -1);

    Units[c].VID = 1;  // revealed: the set rewrites them visible
    UpdateDiagonalCorners(c, false);
    // 82 becomes 86 in the same slot, so the count stays 1.
    EXPECT_EQ(GpM[10][11], 8600);
    EXPECT_EQ(Count(10, 11), 1);
    ExpectCellOnMapView(10, 11);
    EXPECT_EQ(Band(kCorner), 4 * 3 + 2 - 1);
}

// The cell's own word is the plane's number, so the count must be added at the bottom of the
// chain, in the destroyer's POZADINA: 4120 becomes 4121 and the links above stay as they were.
TEST_F(DiagonalCornersTest, CountGoesIntoTheTerrainUnderAStack) {
    // A computer destroyer with a plane above it stands in the side cell (9, 10).
    const Word d = PlaceTestUnit(battletest::ComputerSide, 43, 9, 10, 0);
    const Word plane = PlaceTestUnit(battletest::PlayerSide, 80, 9, 10, 0);
    SetTerrainWordAt(9, 10, 4120);
    const Word bb = PlaceTestUnit(battletest::PlayerSide, 63, 10, 10, 1);
    UpdateDiagonalCorners(bb, false);
    EXPECT_EQ(GM[9][10], plane);
    EXPECT_EQ(Units[plane].POZADINA, d);
    EXPECT_EQ(Units[d].POZADINA, 4121);
    ExpectCellOnMapView(9, 10);
    EXPECT_EQ(Band(kPlayer), Units[plane].BMP * 8);  // recomposed with the unit on top
    EXPECT_EQ(Band(kCorner), 4 + 2 - 1);             // over the pieces
    UpdateDiagonalCorners(bb, true);
    EXPECT_EQ(Units[plane].POZADINA, d);
    EXPECT_EQ(Units[d].POZADINA, 4120);
}

TEST_F(DiagonalCornersTest, CountStaysWithinZeroToTwo) {
    const Word bb = PlaceTestUnit(battletest::PlayerSide, 63, 10, 10, 1);  // (9, 10) corner 2
    // An erase with nothing there must not borrow from the tens digit.
    SetTerrainWordAt(9, 10, 4120);
    // Taking one from 4120 would give 4119 and so change the cover digit from 2 to 1.
    UpdateDiagonalCorners(bb, true);
    EXPECT_EQ(TerrainWordAt(9, 10), 4120);
    EXPECT_EQ(GpM[9][10], 0);

    // A third piece takes slot 2 and the count stays 2.
    GpM[9][10] = 2577;
    // Both slots are taken, by 25 and 77. The battleship's 16 replaces the second, and raising
    // 4122 further would promise a third piece that has no slot.
    SetTerrainWordAt(9, 10, 4122);
    UpdateDiagonalCorners(bb, false);
    EXPECT_EQ(GpM[9][10], 2516);
    EXPECT_EQ(TerrainWordAt(9, 10), 4122);
}

// ---- A look at real cells ----

TEST_F(CellDrawingTest, BlockOfRealCellsToLookAt) {
    // Stops here when a sheet is absent, as the pictures below need the real ones.
    ASSERT_TRUE(battletest::SheetsInGameFolder(
        {"MR_POZ.BMP", "MR_SIM.BMP", "MR_COSAK.BMP", "MR_ZEM.BMP", "MR_OZN.BMP", "MR_OBJ.BMP", "MR_OBJ2.BMP",
         "MR_OBJ3.BMP", "MR_OBJpc.BMP", "MR_SARA.BMP", "MR_TEX.BMP", "VELIKA.BMP", "MR_BUM.BMP", "MR_MZAS.BMP",
         "MR_STETA.BMP"}));
    // The real sheets replace the coded frames, so Band and FrameAt mean nothing from here on; the
    // checks compare whole pixels instead.
    LoadSprites();
    LoadCoastTextures(1);
    BuildSeaTileList();
    LoadTestMap(24);

    // A mixed fleet of both sides in every heading, visible; diagonal two-cell ships with their
    // corner pieces.
    struct Placed {
        Byte side, cls;
        Integer x, y;
        Byte heading;
    };
    const Placed fleet[] = {
        {1, 63, 3, 3, 1},   {1, 73, 6, 4, 0},  {1, 53, 10, 3, 2}, {1, 43, 3, 7, 3},  {1, 13, 5, 8, 4},
        {1, 20, 5, 10, 5},  {1, 2, 9, 7, 6},   {1, 80, 11, 8, 7}, {1, 86, 12, 12, 2}, {2, 66, 4, 12, 7},
        {2, 70, 3, 10, 5},  {2, 56, 9, 5, 3},  {2, 40, 13, 8, 0}, {2, 16, 6, 13, 6},  {2, 3, 2, 14, 4},
    };
    ViewX = ViewY = 0;
    std::vector<Word> ships;
    for (const Placed& p : fleet) {
        // Ships float: a map change that puts land under one shows up here, not as a ship ashore.
        if (p.cls < 80) {
            // Words from 37000 up are land. The check does not stop the test, so the picture is
            // still written and shows the place.
            EXPECT_LT(TerrainWordAt(p.x, p.y) / 100, 370) << "land at " << p.x << "," << p.y;
        }
        const Word u = PlaceTestUnit(p.side, p.cls, p.x, p.y, p.heading);
        // Set before the corner pieces are made, since a hidden ship would write hidden ones.
        Units[u].VID = 1;
        if (IsTwoCellClass(p.cls)) Units[u + 100].VID = 1;
        ships.push_back(u);
    }
    // Puts a selection mark and a shortened strength bar into the picture.
    Units[ships[0]].Marked = 1;
    Units[ships[1]].oklop = 3;
    // Odd headings are the diagonal ones, and one-cell ships have no side cells to fill.
    for (Word u : ships)
        if (IsTwoCellClass(Units[u].TIP) && Units[u].Heading % 2 == 1) UpdateDiagonalCorners(u, false);

    // 14 cells of 42 pixels each way; map cell (1, 1) goes to pixel (0, 0).
    ui::TBitmap block(588, 588);
    for (Integer x = 1; x <= 14; ++x)
        for (Integer y = 1; y <= 14; ++y) {
            const Word top = TopUnitAt(x, y);
            if (top)
                DrawUnit(top);
            else
                DrawCell(GM[x][y], x, y);
            block.Canvas().Draw((x - 1) * 42, (y - 1) * 42, CellBitmap);
        }
    const std::string path = gametest::OutDir() + "/cells.png";
    // Written before the last check, so the picture is there to look at when that check fails.
    ASSERT_TRUE(sys::SavePixelsPng(path, block.Pixels().Data(), 588, 588)) << path;

    // Every ship is drawn over the ground it covers.
    for (Word u : ships) {
        // POZADINA is the word the unit covers, so this draws the cell as it would be without it.
        DrawCell(Units[u].POZADINA, Units[u].X, Units[u].Y);
        const ui::Surface ground = CellBitmap.Pixels();
        DrawUnit(u);
        int changed = 0;
        for (int y = 0; y < 42; ++y)
            for (int x = 0; x < 42; ++x) changed += At(x, y) != ground.Row(y)[x];
        // A full strength bar changes at most 60 pixels, ten segments of 3 by 2, so a bar alone
        // does not pass.
        EXPECT_GT(changed, 100) << "unit " << u;
    }
}

}  // namespace
