// A unit's action: the waypoint inside its speed box, the ring search, the spacing rule, the
// steps of one- and two-cell ships with their corner pieces, stacks, STAND and the pauses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/PathSearch.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/UnitMoves.h"
#include "sys/Headless.h"
#include "sys/Sys.h"
#include "tests/game/support/BattleFixture.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

class UnitMovesTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        BuildRangeMasks();
    }

    static void OpenSea(Integer side) {
        std::vector<std::string> rows(static_cast<std::size_t>(side), std::string(static_cast<std::size_t>(side), '.'));
        GM.fill(0);
        GpM.fill(0);
        MapWidth = MapHeight = side;
    }

    static void Order(Word unit, Integer x, Integer y) {
        Units[unit].X2 = static_cast<Byte>(x);
        Units[unit].Y2 = static_cast<Byte>(y);
    }

    using Grid = std::vector<Word>;
    static Grid Snapshot(const rtl::CheckedGrid<Word, 1, 100, 1, 100>& g) {
        Grid v;
        for (Integer x = 1; x <= 100; ++x)
            for (Integer y = 1; y <= 100; ++y) v.push_back(g[x][y]);
        return v;
    }
    // The cells where two snapshots differ, as "x,y".
    static std::vector<std::string> Changed(const Grid& a, const Grid& b) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) out.push_back(std::to_string(i / 100 + 1) + "," + std::to_string(i % 100 + 1));
        return out;
    }
};

// A player Destroyer (speed 3) at (10, 10) in open sea, ordered beyond its box and inside it.
TEST_F(UnitMovesTest, WaypointInsideTheSpeedBox) {
    struct Case {
        Integer toX, toY, x, y;
    } cases[] = {
        {20, 10, 13, 10}, {20, 14, 13, 12}, {11, 20, 10, 13}, {14, 14, 13, 12},
        {0 + 1, 10, 7, 10},  // west: the left column
        {10, 1, 10, 7},      // north: the top row
        {12, 11, 12, 11},    // inside the box: the cell itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.toX) + "," + std::to_string(c.toY));
        ResetMissionState();
        OpenSea(30);
        const Word d = PlaceTestUnit(PlayerSide, 43, 10, 10);
        Order(d, c.toX, c.toY);
        ChooseWaypoint(d);
        EXPECT_EQ(Units[d].X2, c.x);
        EXPECT_EQ(Units[d].Y2, c.y);
    }
}

// Land and occupied cells are never chosen: the ring search takes the first allowed cell,
// column by column from the west and north.
TEST_F(UnitMovesTest, RingSearchAroundAWantedCellThatCannotBeEntered) {
    LoadInlineMap({"..............",
                   "..............",
                   "..............",
                   "..............",
                   "..............",
                   "..............",
                   "..............",
                   "..............",
                   "..............",
                   "...........#..",
                   "..............",
                   ".............."});
    const Word d = PlaceTestUnit(PlayerSide, 43, 10, 10);
    Order(d, 12, 10);  // land
    ChooseWaypoint(d);
    EXPECT_EQ(Units[d].X2, 11);
    EXPECT_EQ(Units[d].Y2, 9);

    const Word blocker = PlaceTestUnit(PlayerSide, 43, 13, 10);
    ASSERT_NE(blocker, 0);
    Order(d, 13, 10);  // occupied: ring 1 may not leave the box to the east
    ChooseWaypoint(d);
    EXPECT_EQ(Units[d].X2, 12);
    EXPECT_EQ(Units[d].Y2, 9);

    TReachableCell cell;
    FindReachableCell(d, 13, 10, cell);
    EXPECT_EQ(cell.Ring, 1);
    FindReachableCell(d, 11, 11, cell);
    EXPECT_EQ(cell.Ring, 0);
}

// A search square side that would leave the speed box stays at the wanted cell's column or
// row; when every cell around is blocked nothing is found.
TEST_F(UnitMovesTest, RingBoundsAndNothingReachable) {
    OpenSea(20);
    const Word d = PlaceTestUnit(PlayerSide, 43, 10, 10);
    ComputeReach(d, ReachGridMode);
    ReachGrid.fill(0);
    ReachGrid[-3][1] = 1;  // only a cell one row below the wanted west edge cell
    TReachableCell cell;
    FindReachableCell(d, 7, 10, cell);  // dx0 = -3: lo_x is 0 at once (|-3 - k| > 3)
    EXPECT_EQ(cell.X, 7);
    EXPECT_EQ(cell.Y, 11);
    EXPECT_EQ(cell.Ring, 1);

    ReachGrid.fill(0);
    FindReachableCell(d, 7, 10, cell);
    EXPECT_EQ(cell.X, 0);
    EXPECT_EQ(cell.Y, 0);
    EXPECT_EQ(cell.Ring, 0);
}

TEST_F(UnitMovesTest, ComputerShipsKeepTheirSpacing) {
    struct Case {
        Byte cls;
        Byte state;
        bool nextTo;  // may stop next to another computer ship
    } cases[] = {{43, 0, false}, {20, 0, true}, {30, 0, true}, {43, 12, true}, {53, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cls));
        ResetMissionState();
        OpenSea(30);
        const Word other = PlaceTestUnit(ComputerSide, 43, 13, 10);
        const Word u = PlaceTestUnit(ComputerSide, c.cls, 10, 10);
        Units[u].STANJE = c.state;
        EXPECT_EQ(NoOwnNeighbour(u, 12, 10), c.nextTo);
        EXPECT_TRUE(NoOwnNeighbour(u, 10, 10));  // its own cell and stern do not count
        Order(u, 12, 10);
        ChooseWaypoint(u);
        if (c.nextTo) {
            EXPECT_EQ(Units[u].X2, 12);
        } else {
            EXPECT_LE(Units[u].X2, 11);
        }
        EXPECT_NE(other, 0);
    }
    const Word player = PlaceTestUnit(PlayerSide, 43, 20, 20);
    EXPECT_TRUE(NoOwnNeighbour(player, 12, 10));
}

// A Cruiser moves three steps with one diagonal: the stern always takes the bow's last cell
// and heading, the corner pieces of the diagonal step come and go, and nothing else changes.
TEST_F(UnitMovesTest, CruiserMoveLeavesTheGridAsItWas) {
    OpenSea(20);
    const Word c = PlaceTestUnit(PlayerSide, 53, 5, 5, 0);
    const Grid gm0 = Snapshot(GM), gp0 = Snapshot(GpM);
    Order(c, 8, 6);
    ExecuteUnitMove(c);
    EXPECT_EQ(Units[c].X, 8);
    EXPECT_EQ(Units[c].Y, 6);
    EXPECT_EQ(Units[c + 100].X, 7);
    EXPECT_EQ(Units[c + 100].Y, 6);
    EXPECT_EQ(Units[c].Heading, 0);
    EXPECT_EQ(Units[c + 100].Heading, 0);
    EXPECT_EQ(Units[c].Acted, 1);
    EXPECT_EQ(Units[c].X2, 0);
    EXPECT_EQ(Units[c].Y2, 0);
    EXPECT_EQ(Changed(gp0, Snapshot(GpM)), std::vector<std::string>{});
    // Only the ship's old and new cells differ (its radar scan only shades the terrain words
    // at the bottom of the cells, which the comparison skips).
    std::vector<std::string> moved;
    for (const std::string& cell : Changed(gm0, Snapshot(GM))) {
        const auto comma = cell.find(',');
        const Integer x = std::stoi(cell.substr(0, comma)), y = std::stoi(cell.substr(comma + 1));
        if (IsUnitWord(GM[x][y]) || IsUnitWord(gm0[static_cast<std::size_t>((x - 1) * 100 + y - 1)]))
            moved.push_back(cell);
        else
            EXPECT_EQ(gm0[static_cast<std::size_t>((x - 1) * 100 + y - 1)] / 100, GM[x][y] / 100) << cell;
    }
    EXPECT_EQ(moved, (std::vector<std::string>{"4,5", "5,5", "7,6", "8,6"}));
    EXPECT_EQ(battletest::StackProblems(), "");
}

TEST_F(UnitMovesTest, SternFollowsTheBowAndDiagonalCornersMoveWithIt) {
    OpenSea(20);
    const Word c = PlaceTestUnit(PlayerSide, 53, 5, 5, 0);
    struct Step {
        Byte x, y, dir;
    } steps[] = {{6, 6, 1}, {7, 7, 1}, {8, 7, 0}};
    Byte fromX = 5, fromY = 5;
    for (const Step& s : steps) {
        MoveUnitStep(c, Units[c].X, Units[c].Y, s.x, s.y, s.dir, false);
        MoveUnitStep(c + 100, Units[c + 100].X, Units[c + 100].Y, fromX, fromY, s.dir, true);
        EXPECT_EQ(Units[c + 100].X, fromX);
        EXPECT_EQ(Units[c + 100].Y, fromY);
        EXPECT_EQ(Units[c + 100].Heading, s.dir);
        fromX = s.x;
        fromY = s.y;
        Integer pieces = 0, counted = 0;
        for (Integer x = 1; x <= 20; ++x)
            for (Integer y = 1; y <= 20; ++y) {
                pieces += (GpM[x][y] / 100 != 0) + (GpM[x][y] % 100 != 0);
                counted += TerrainWordAt(x, y) % 10;
            }
        if (s.dir == 1) {
            // Heading 1: pieces in the cells west of and north of the bow.
            EXPECT_NE(GpM[s.x - 1][s.y], 0);
            EXPECT_NE(GpM[s.x][s.y - 1], 0);
            EXPECT_EQ(TerrainWordAt(s.x - 1, s.y) % 10, 1);
            EXPECT_EQ(pieces, 2);
        } else {
            EXPECT_EQ(pieces, 0);
        }
        EXPECT_EQ(counted, pieces);
        EXPECT_EQ(battletest::StackProblems(), "");
    }
}

// An aircraft that landed on a ship stays on the cell when the ship moves away, and the ship
// stays reachable when the aircraft takes off again.
TEST_F(UnitMovesTest, StackedUnitsSurviveAMoveOutOfTheMiddle) {
    OpenSea(20);
    const Word ship = PlaceTestUnit(PlayerSide, 43, 5, 5);
    const Word plane = PlaceTestUnit(PlayerSide, 80, 5, 5);
    ASSERT_EQ(GM[5][5], plane);
    Order(ship, 8, 5);
    ExecuteUnitMove(ship);
    EXPECT_EQ(GM[5][5], plane);
    EXPECT_FALSE(IsUnitWord(Units[plane].POZADINA));
    EXPECT_EQ(GM[8][5], ship);
    EXPECT_EQ(battletest::StackProblems(), "");

    // The other way: the aircraft lands on the ship again, and the ship is left below.
    ResetMissionState();
    OpenSea(20);
    const Word s2 = PlaceTestUnit(PlayerSide, 43, 5, 5);
    const Word p2 = PlaceTestUnit(PlayerSide, 80, 5, 5);
    Order(p2, 9, 9);
    ExecuteUnitMove(p2);
    EXPECT_EQ(GM[5][5], s2);
    EXPECT_EQ(Units[p2].X3, 5);
    EXPECT_EQ(Units[p2].Y3, 5);
    EXPECT_EQ(battletest::StackProblems(), "");
}

TEST_F(UnitMovesTest, StandScansWithoutMovingOrMoveSound) {
    OpenSea(20);
    const Word d = PlaceTestUnit(PlayerSide, 43, 10, 10);
    const Word enemy = PlaceTestUnit(ComputerSide, 43, 11, 10);
    Units[d].PALJBA = 0;  // no shots: the scan reveals but does not wait for fire
    sys::headless::ClearRecords();
    Order(d, 10, 10);
    ExecuteUnitMove(d);
    EXPECT_EQ(Units[d].X, 10);
    EXPECT_EQ(Units[d].Acted, 1);
    EXPECT_TRUE(sys::headless::PlayedSounds().empty());
    EXPECT_EQ(Units[enemy].VID, 1);
    EXPECT_EQ(TerrainWordAt(10, 11) % 100 / 10 % 5, 2);  // a destroyer has sonar

    // A moving ship plays its class's move sound.
    const Word e = PlaceTestUnit(PlayerSide, 53, 3, 3);
    Order(e, 5, 3);
    ExecuteUnitMove(e);
    ASSERT_FALSE(sys::headless::PlayedSounds().empty());
    EXPECT_NE(sys::headless::PlayedSounds().back().find("SIR20.WAV"), std::string::npos);
}

// A player ship waits 18 ms between its steps (not after the last) when GFINALE is set; an
// aircraft never does. Each wait is 15 ms shorter than asked.
TEST_F(UnitMovesTest, StepPausesOfShipsAndAircraft) {
    struct Case {
        Byte cls;
        bool final;
        std::uint64_t ms;
    } cases[] = {{43, true, 185 + 2 * 3}, {43, false, 185}, {80, true, 185}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cls));
        ResetMissionState();
        OpenSea(20);
        GFINALE = c.final;
        const Word u = PlaceTestUnit(PlayerSide, c.cls, 5, 5);
        Order(u, 8, 5);
        const std::uint64_t t0 = sys::TickMs();
        ExecuteUnitMove(u);
        EXPECT_EQ(sys::TickMs() - t0, c.ms);
        EXPECT_EQ(Units[u].X, 8);
    }
}

// Port guns and units holding a position never move but still scan; a computer aircraft
// does not fly.
TEST_F(UnitMovesTest, UnitsThatStayWhereTheyAre) {
    OpenSea(20);
    const Word gun = PlaceTestUnit(ComputerSide, 100, 5, 5);
    const Word held = PlaceTestUnit(ComputerSide, 43, 10, 10);
    Units[held].STANJE = 20;
    const Word plane = PlaceTestUnit(ComputerSide, 80, 15, 15);
    Units[plane].X3 = 3;
    Units[plane].Y3 = 3;
    for (Word u : {gun, held, plane}) {
        const Byte x = Units[u].X, y = Units[u].Y;
        Order(u, 12, 12);
        ExecuteUnitMove(u);
        EXPECT_EQ(Units[u].X, x);
        EXPECT_EQ(Units[u].Y, y);
        EXPECT_EQ(Units[u].Acted, 1);
    }
    EXPECT_EQ(battletest::StackProblems(), "");
}

}  // namespace
