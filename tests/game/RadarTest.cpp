// Radar scans: range shapes, who detects whom, the contact list, coverage levels in the
// terrain word under the cell's stack, clearing scans and the sight test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/CellDrawing.h"
#include "battle/MapViews.h"
#include "app/ProgramEntry.h"
#include "battle/Radar.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "sys/Png.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

struct Offset {
    Integer dx, dy;
};

class RadarTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        BuildRangeMasks();
        CreateViewBitmaps();
        Fresh();
    }
    void TearDown() override {
        if (Form1) ui::Application().Reset();
        BattleFixture::TearDown();
    }

    // A new mission state for the next case of a table.
    static void Fresh() {
        ResetMissionState();
        RangeCircleOn = false;
        CommandMode = 1;
    }

    static void SeaMap(Integer w, Integer h) {
        GM.fill(0);
        MapWidth = w;
        MapHeight = h;
    }

    using Grid = std::vector<Word>;
    static Grid WholeGrid() {
        Grid g;
        for (Integer x = 1; x <= 100; ++x)
            for (Integer y = 1; y <= 100; ++y) g.push_back(GM[x][y]);
        return g;
    }

    static Integer Level(Integer x, Integer y) { return TerrainWordAt(x, y) % 100 / 10; }

    static std::vector<Word> Contacts() {
        std::vector<Word> v;
        for (Word i = 1; i <= AODSTREL[0]; ++i) v.push_back(AODSTREL[i]);
        return v;
    }

    // Cells of the map whose coverage level is not 0.
    static Integer CoveredCells() {
        Integer n = 0;
        for (Integer x = 1; x <= MapWidth; ++x)
            for (Integer y = 1; y <= MapHeight; ++y) n += Level(x, y) != 0;
        return n;
    }
};

// Each range class scans its own shape: the cells it covers, an opponent just inside the
// shape that it lists and sees, one just outside that it does not.
TEST_F(RadarTest, RangeClassShapesTheScanAndTheSightTest) {
    struct Case {
        Byte range;
        Integer cells;
        Offset in, out;
    };
    const Case cases[] = {
        {0, 5, {0, 1}, {1, 1}},   {1, 9, {1, 1}, {2, 0}},   {2, 13, {-2, 0}, {1, 2}},
        {3, 21, {1, -2}, {2, 2}}, {4, 25, {-2, 2}, {3, 0}}, {5, 37, {3, 1}, {-3, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.range));
        Fresh();
        SeaMap(9, 9);
        const Word scout = PlaceTestUnit(PlayerSide, 23, 5, 5);
        Units[scout].Range = c.range;  // the unit's own field, not its class's
        const Word in = PlaceTestUnit(ComputerSide, 43, 5 + c.in.dx, 5 + c.in.dy);
        const Word out = PlaceTestUnit(ComputerSide, 43, 5 + c.out.dx, 5 + c.out.dy);

        RadarScan(scout, 1);

        EXPECT_EQ(CoveredCells(), c.cells);
        EXPECT_EQ(Level(5 + c.in.dx, 5 + c.in.dy), 1);
        EXPECT_EQ(Level(5 + c.out.dx, 5 + c.out.dy), 0);
        EXPECT_EQ(Contacts(), std::vector<Word>{in});
        EXPECT_TRUE(CanSee(scout, in));
        EXPECT_FALSE(CanSee(scout, out));
        EXPECT_TRUE(RangeCircleOn);
    }
}

// Submarines need sonar, aircraft air search (or classes 72 and 82), and submarines never
// find port guns; both sides' scans and CanSee follow the same rules.
TEST_F(RadarTest, ClassesDecideWhoDetectsWhom) {
    struct Case {
        Byte side, observer, target;
        bool seen;
    };
    const Case cases[] = {
        {PlayerSide, 43, 13, true},    {PlayerSide, 50, 13, false},  {PlayerSide, 20, 10, true},
        {PlayerSide, 72, 16, true},    {PlayerSide, 82, 18, true},   {PlayerSide, 63, 13, false},
        {PlayerSide, 80, 84, true},    {PlayerSide, 72, 80, true},   {PlayerSide, 82, 80, true},
        {PlayerSide, 70, 86, true},    {PlayerSide, 63, 80, false},  {PlayerSide, 43, 88, false},
        {PlayerSide, 13, 100, false},  {PlayerSide, 16, 106, false}, {PlayerSide, 43, 100, true},
        {PlayerSide, 13, 43, true},    {PlayerSide, 23, 3, true},    {PlayerSide, 2, 96, true},
        {ComputerSide, 43, 13, true},  {ComputerSide, 53, 13, false}, {ComputerSide, 70, 81, true},
        {ComputerSide, 63, 81, false}, {ComputerSide, 13, 63, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.side) << ": " << int(c.observer) << " -> " << int(c.target));
        Fresh();
        SeaMap(9, 9);
        const Byte other = c.side == PlayerSide ? ComputerSide : PlayerSide;
        const Word observer = PlaceTestUnit(c.side, c.observer, 4, 4);  // a stern lies at (3, 4)
        Units[observer].Range = 1;
        const Word target = PlaceTestUnit(other, c.target, 5, 4);

        RadarScan(observer, 1);

        EXPECT_EQ(Contacts(), c.seen ? std::vector<Word>{target} : std::vector<Word>{});
        EXPECT_EQ(CanSee(observer, target), c.seen);
    }
}

// The scanning unit is AddContact's own argument: called before any scan (no unit scanned for
// yet) or after a scan for another unit, the rules are those of the observer it is given.
TEST_F(RadarTest, AddContactJudgesByTheObserverItIsGiven) {
    Fresh();
    SeaMap(9, 9);
    const Word sonar = PlaceTestUnit(PlayerSide, 43, 2, 2);   // destroyer: sonar
    const Word plain = PlaceTestUnit(PlayerSide, 50, 4, 4);   // cruiser: no sonar
    const Word sub = PlaceTestUnit(ComputerSide, 13, 6, 6);
    AODSTREL.fill(0);
    ASSERT_NO_THROW(AddContact(plain, sub, 0));
    EXPECT_EQ(Contacts(), std::vector<Word>{});
    AddContact(sonar, sub, 0);
    EXPECT_EQ(Contacts(), std::vector<Word>{sub});

    RadarScan(sonar, 1);  // the last scan was the destroyer's
    AODSTREL.fill(0);
    AddContact(plain, sub, 0);
    EXPECT_EQ(Contacts(), std::vector<Word>{});
}

// New level by observer kind, cell kind and old level; the corner flag stays, the range-mark
// dot goes.
TEST_F(RadarTest, MarkingRaisesTheLevelByObserverAndGround) {
    struct Case {
        Byte observer;
        Word ground;    // tile * 100 of the scanned cell
        Integer tens;   // old tens digit (5 + level with a range mark)
        Integer level;  // new level
    };
    const Word sea = 0, land = LandFillWord, port = 3700, coast = 37400;  // coast: land layer 10, texture 4
    const Case cases[] = {
        {23, sea, 0, 1},  {23, sea, 1, 1},  {23, sea, 2, 2},  {23, sea, 3, 3},  {23, sea, 4, 4},
        {23, land, 0, 1}, {23, land, 3, 3}, {43, sea, 0, 2},  {43, sea, 1, 2},  {43, sea, 2, 2},
        {43, sea, 3, 4},  {43, sea, 4, 4},  {43, land, 0, 2}, {43, sea, 6, 2},  {70, sea, 0, 1},
        {70, sea, 2, 2},  {70, sea, 3, 3},  {70, land, 0, 3}, {70, land, 1, 3}, {70, land, 2, 4},
        {70, land, 3, 3}, {70, land, 4, 4}, {70, land, 7, 4}, {70, land, 5, 3}, {70, coast, 2, 4},
        {70, port, 0, 1}, {80, land, 1, 3}, {82, land, 0, 2}, {72, sea, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.observer) << " over " << c.ground << " tens " << c.tens);
        Fresh();
        SeaMap(5, 3);
        const Word observer = PlaceTestUnit(PlayerSide, c.observer, 2, 2);
        GM[3][2] = static_cast<Word>(c.ground + c.tens * 10 + 1);

        RadarScan(observer, 1);

        EXPECT_EQ(GM[3][2], c.ground + c.level * 10 + 1);
    }
}

// Levels accumulate over a phase: a sonar scan after a surface scan raises 1 to 2 and 3 to 4,
// a later surface scan lowers nothing, and the clearing scan puts the mask back to 0.
TEST_F(RadarTest, SuccessiveScansOnlyRaiseUntilTheClearingScan) {
    SeaMap(6, 3);
    GM[4][2] = 30;  // air search reached this cell earlier
    const Word surface = PlaceTestUnit(PlayerSide, 23, 2, 2);
    Units[surface].Range = 1;
    const Word sonar = PlaceTestUnit(PlayerSide, 43, 3, 2);

    RadarScan(surface, 1);
    EXPECT_EQ(Level(1, 1), 1);
    EXPECT_EQ(Level(4, 2), 3);
    RadarScan(sonar, 1);
    EXPECT_EQ(Level(1, 1), 1);  // outside the destroyer's mask
    EXPECT_EQ(Level(2, 1), 2);
    EXPECT_EQ(Level(2, 2), 2);  // under the patrol boat
    EXPECT_EQ(Level(4, 2), 4);
    RadarScan(surface, 1);
    EXPECT_EQ(Level(2, 1), 2);
    EXPECT_EQ(Level(4, 2), 4);

    RadarScan(surface, 0);
    RadarScan(sonar, 0);
    EXPECT_EQ(CoveredCells(), 0);
}

// Coverage goes into the terrain word at the bottom of the stack: the top unit stays in GM,
// a ship under a returned aircraft stays in the aircraft's POZADINA.
TEST_F(RadarTest, CoverageIsWrittenUnderStacks) {
    SeaMap(7, 7);
    GM[3][4] = 2;  // corner pieces lie there
    const Word scout = PlaceTestUnit(PlayerSide, 43, 4, 4);
    const Word enemy = PlaceTestUnit(ComputerSide, 3, 5, 4);
    const Word ship = PlaceTestUnit(PlayerSide, 40, 3, 4);
    const Word plane = PlaceTestUnit(PlayerSide, 80, 0, 0);
    PushUnit(plane, 3, 4);
    Units[plane].X = 3;
    Units[plane].Y = 4;

    RadarScan(scout, 1);

    EXPECT_EQ(GM[4][4], scout);
    EXPECT_EQ(Units[scout].POZADINA, 20);
    EXPECT_EQ(GM[5][4], enemy);
    EXPECT_EQ(Units[enemy].POZADINA, 20);
    EXPECT_EQ(GM[3][4], plane);
    EXPECT_EQ(Units[plane].POZADINA, ship);
    EXPECT_EQ(Units[ship].POZADINA, 22);
    EXPECT_EQ(Contacts(), std::vector<Word>{enemy});

    RadarScan(scout, 0);

    EXPECT_EQ(GM[3][4], plane);
    EXPECT_EQ(Units[plane].POZADINA, ship);
    EXPECT_EQ(Units[ship].POZADINA, 2);
    EXPECT_EQ(Units[enemy].POZADINA, 0);
    EXPECT_EQ(Units[scout].POZADINA, 0);
}

// A clearing scan zeroes the tens digit of every cell in the mask (range marks too), keeps the
// corner flags, leaves the rest of the map alone and lists no contact.
TEST_F(RadarTest, ClearingScanZeroesTheMaskAndListsNothing) {
    SeaMap(7, 7);
    const Integer tens[] = {1, 4, 7, 3};  // 7: level 2 with a range mark
    auto oldWord = [&](Integer x, Integer y) {
        return static_cast<Word>(LandFillWord + tens[(x + 2 * y) % 4] * 10 + 1);
    };
    for (Integer x = 1; x <= 7; ++x)
        for (Integer y = 1; y <= 7; ++y) GM[x][y] = oldWord(x, y);
    const Word scout = PlaceTestUnit(PlayerSide, 23, 4, 4);  // range class 0: a cross of 5
    const Word enemy = PlaceTestUnit(ComputerSide, 43, 5, 4);
    AODSTREL[0] = 1;
    AODSTREL[1] = enemy;

    RadarScan(scout, 0);

    EXPECT_EQ(AODSTREL[0], 0);
    EXPECT_EQ(AODSTREL[1], 0);
    EXPECT_FALSE(RangeCircleOn);
    EXPECT_EQ(GM[4][4], scout);
    EXPECT_EQ(GM[5][4], enemy);
    for (Integer x = 1; x <= 7; ++x)
        for (Integer y = 1; y <= 7; ++y) {
            const bool inMask = std::abs(x - 4) + std::abs(y - 4) <= 1;
            EXPECT_EQ(TerrainWordAt(x, y), inMask ? LandFillWord + 1 : oldWord(x, y)) << x << "," << y;
        }
}

// A two-cell ship is listed under its bow record, once, whichever of its halves lie in the
// mask; CanSee tests each record at its own cell.
TEST_F(RadarTest, TwoCellShipIsOneContactUnderItsBow) {
    struct Case {
        const char* what;
        Byte scoutSide;
        Byte range;
        Integer bowX, bowY;
        bool bowInMask;
    };
    const Case cases[] = {
        {"stern alone", PlayerSide, 0, 6, 4, false},
        {"both halves", PlayerSide, 1, 5, 5, true},
        {"player stern alone", ComputerSide, 0, 6, 4, false},
        {"player both halves", ComputerSide, 1, 5, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SeaMap(9, 9);
        const Word scout = PlaceTestUnit(c.scoutSide, 23, 4, 4);
        Units[scout].Range = c.range;
        const Word cruiser = PlaceTestUnit(c.scoutSide == PlayerSide ? ComputerSide : PlayerSide, 53, c.bowX, c.bowY);

        RadarScan(scout, 1);

        EXPECT_EQ(Contacts(), std::vector<Word>{cruiser});
        EXPECT_TRUE(CanSee(scout, cruiser + 100));
        EXPECT_EQ(CanSee(scout, cruiser), c.bowInMask);
    }
}

// Contacts enter row by row from the top, left to right in a row; a scan that finds more than
// the list holds keeps the first 20.
TEST_F(RadarTest, ContactsComeInScanOrderUpToTheListsCapacity) {
    SeaMap(7, 7);
    const Word scout = PlaceTestUnit(PlayerSide, 23, 4, 4);
    Units[scout].Range = 5;
    const Word a = PlaceTestUnit(ComputerSide, 20, 5, 6);
    const Word b = PlaceTestUnit(ComputerSide, 20, 2, 4);
    const Word c = PlaceTestUnit(ComputerSide, 20, 6, 2);
    const Word d = PlaceTestUnit(ComputerSide, 20, 4, 2);
    RadarScan(scout, 1);
    EXPECT_EQ(Contacts(), (std::vector<Word>{d, c, b, a}));

    // Every other cell of the mask too, numbered against the scan order: 36 candidates.
    Fresh();
    SeaMap(7, 7);
    const Word big = PlaceTestUnit(PlayerSide, 23, 4, 4);
    Units[big].Range = 5;
    for (Integer y = 7; y >= 1; --y)
        for (Integer x = 7; x >= 1; --x)
            if (RangeMasks[5][x - 4][y - 4] && !(x == 4 && y == 4)) PlaceTestUnit(ComputerSide, 20, x, y);
    ASSERT_EQ(EnemyUnitCount, 36);
    RadarScan(big, 1);
    ASSERT_EQ(AODSTREL[0], 20);
    for (Word i = 1; i <= 20; ++i) EXPECT_EQ(AODSTREL[i], EnemyUnitBase + 37 - i) << i;
    EXPECT_EQ(CoveredCells(), 37);  // a full list stops no marking
}

// Slots 91..99 of the player's range are opponents of the player's scan and targets of the
// computer's.
TEST_F(RadarTest, PlayerSlotsAbove90AreOpponents) {
    SeaMap(5, 3);
    const Word scout = PlaceTestUnit(PlayerSide, 43, 2, 2);
    Units[scout].Range = 2;
    const Word hunter = PlaceTestUnit(ComputerSide, 43, 4, 2);
    const Word odd = PlayerUnitBase + 95;
    MakeTestUnit(odd, 23, 3, 2, 0);

    RadarScan(scout, 1);
    EXPECT_EQ(Contacts(), (std::vector<Word>{odd, hunter}));
    RadarScan(hunter, 1);
    EXPECT_EQ(Contacts(), (std::vector<Word>{odd}));
}

// A computer aircraft scans around its waypoint (X3, Y3), marks nothing, and collects in both
// modes; CanSee takes its drawn cell.
TEST_F(RadarTest, ComputerAircraftScansAroundItsWaypoint) {
    SeaMap(9, 9);
    const Word plane = PlaceTestUnit(ComputerSide, 80, 2, 2);
    Units[plane].X3 = 7;
    Units[plane].Y3 = 7;
    const Word nearDrawn = PlaceTestUnit(PlayerSide, 23, 3, 2);
    const Word nearWaypoint = PlaceTestUnit(PlayerSide, 23, 7, 8);
    const Grid before = WholeGrid();

    for (Byte mode : {1, 0}) {
        SCOPED_TRACE(int(mode));
        RadarScan(plane, mode);
        EXPECT_EQ(Contacts(), std::vector<Word>{nearWaypoint});
        EXPECT_EQ(CoveredCells(), 0);
        EXPECT_FALSE(RangeCircleOn);
    }
    EXPECT_EQ(WholeGrid(), before);
    EXPECT_TRUE(CanSee(plane, nearDrawn));
    EXPECT_FALSE(CanSee(plane, nearWaypoint));
}

// A lost unit's scan only resets the command mode; cells beyond the map's width and height
// (inside the grid) are never touched.
TEST_F(RadarTest, LostUnitsAndMapEdges) {
    SeaMap(9, 5);
    const Word lost = PlaceTestUnit(PlayerSide, 43, 5, 3);
    Units[lost].Alive = 0;
    AODSTREL[0] = 1;
    AODSTREL[1] = EnemyUnitBase + 1;
    CommandMode = 2;
    RadarScan(lost, 1);
    EXPECT_EQ(CommandMode, 1);
    EXPECT_EQ(AODSTREL[0], 1);
    EXPECT_EQ(CoveredCells(), 0);

    const Word corner = PlaceTestUnit(PlayerSide, 23, 9, 1);
    Units[corner].Range = 5;
    const Word beyond = PlaceTestUnit(ComputerSide, 23, 0, 0);
    Units[beyond].X = 10;  // a record pointing past the map edge
    Units[beyond].Y = 1;
    GM[10][1] = beyond;
    RadarScan(corner, 1);
    EXPECT_EQ(CoveredCells(), 13);
    EXPECT_EQ(AODSTREL[0], 0);
    EXPECT_FALSE(CanSee(corner, beyond));
    for (Integer y = 2; y <= 6; ++y) EXPECT_EQ(GM[10][y], 0);
    for (Integer x = 6; x <= 10; ++x) EXPECT_EQ(GM[x][6], 0);
}

using gametest::OutDir;

// On the battle screen each scanned cell is drawn at its place in the view at once; cells
// outside the mask keep their pixels.
TEST_F(RadarTest, ScanShadesTheViewCellByCell) {
    ASSERT_TRUE(battletest::SheetsInGameFolder({"MR_POZ.BMP", "MR_SIM.BMP", "MR_ZEM.BMP", "MR_OBJ.BMP", "MR_OBJpc.BMP", "MR_TEX.BMP"}));
    gametest::ShowBattleScreen();
    LoadTestMap(24);
    ViewX = ViewY = 0;

    // Sea cells for the fleet, nearest the top-left corner.
    std::vector<std::pair<Integer, Integer>> sea;
    for (Integer y = 2; y <= 13 && sea.size() < 40; ++y)
        for (Integer x = 2; x <= 13; ++x)
            if (TerrainWordAt(x, y) / 100 < TileLayerSize && !TopUnitAt(x, y)) sea.emplace_back(x, y);
    ASSERT_GE(sea.size(), 12u);
    const auto [dx, dy] = sea[0];
    const Word destroyer = PlaceTestUnit(PlayerSide, 43, dx, dy);
    RedrawMapView();

    auto cellPixels = [](Integer x, Integer y) {
        std::vector<ui::TColor> px;
        for (int j = 0; j < 42; ++j)
            for (int i = 0; i < 42; ++i)
                px.push_back(Form1->EKR->Canvas().GetPixel((x - 1) * 42 + i, (y - 1) * 42 + j));
        return px;
    };
    const Integer farX = dx + 5 <= 14 ? dx + 5 : dx - 5;
    const auto farBefore = cellPixels(farX, dy);
    const ui::TColor nearBefore = Form1->EKR->Canvas().GetPixel(dx * 42 + 21, (dy - 1) * 42 + 21);

    RadarScan(destroyer, 1);

    EXPECT_EQ(cellPixels(farX, dy), farBefore);
    DrawCell(TerrainWordAt(dx + 1, dy), dx + 1, dy);
    const ui::TColor nearAfter = Form1->EKR->Canvas().GetPixel(dx * 42 + 21, (dy - 1) * 42 + 21);
    EXPECT_EQ(nearAfter, CellBitmap.Canvas().GetPixel(21, 21));
    if (Level(dx + 1, dy) == 2 && TerrainWordAt(dx + 1, dy) < 100) {
        EXPECT_NE(nearAfter, nearBefore);
    }

    // A few more scans for the picture: surface, air search, sonar, a hidden contact.
    const Byte more[] = {23, 70, 53, 20, 80};
    for (std::size_t i = 0; i < std::size(more); ++i) {
        const auto [x, y] = sea[2 + i * 2];
        RadarScan(PlaceTestUnit(PlayerSide, more[i], x, y, 0), 1);
    }
    ui::Application().ProcessMessages();
    const std::string path = OutDir() + "/radar-coverage.png";
    EXPECT_TRUE(sys::SaveScreenPng(path)) << path;
}

}  // namespace
