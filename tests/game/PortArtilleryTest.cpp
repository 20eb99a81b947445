// Port artillery around the computer's ports and the land-cell search near a port.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "battle/PortArtillery.h"
#include "rtl/Random.h"
#include "tests/game/support/BattleFixture.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

constexpr std::uint32_t PinnedTime = 36000000;  // 10:00, the headless clock's start

// The larger of the two axis gaps, so a diagonal neighbour counts as 1 and the cells at distance d
// form a square ring of 8 * d cells.
Integer Distance(Integer x1, Integer y1, Integer x2, Integer y2) {
    return std::max(std::abs(x1 - x2), std::abs(y1 - y2));
}

// Pins the clock before each test so that the random draws repeat from run to run, and supplies
// ExpectGun to compare a gun's record with the map and the class table.
class PortArtilleryTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Auto-advance goes off first, so the time moves only when a test sets it.
        sys::headless::SetAutoAdvance(0);
        sys::headless::SetTime(PinnedTime);
        // With the clock pinned every re-seeding gives the same draws; the extra-gun draw
        // Random(101) must not be 0 here, or spec 100 and 200 would add a gun at every port.
        rtl::RandomizeFrom(PinnedTime);
        ASSERT_NE(rtl::Random(101), 0u);
    }
    // Checks one gun record against its port, the map and its class. A failing ASSERT here leaves
    // the helper but not the calling test.
    void ExpectGun(Word unit, const TPortRec& port) {
        SCOPED_TRACE(unit);
        const TUnitRec& u = Units[unit];
        ASSERT_EQ(u.Alive, 1);
        // The cast makes the failure message print the class as a number.
        EXPECT_TRUE(u.TIP == 100 || u.TIP == 103 || u.TIP == 106) << int(u.TIP);
        EXPECT_LE(Distance(u.X, u.Y, port.X, port.Y), 3);
        EXPECT_EQ(TopUnitAt(u.X, u.Y), unit);
        // POZADINA keeps the word the gun covers, so plain land here shows that it was put on a
        // free land cell.
        EXPECT_EQ(u.POZADINA, LandFillWord);
        EXPECT_EQ(u.VID, 0);
        EXPECT_EQ(u.Speed, 0);
        EXPECT_EQ(u.Heading, 0);
        const TClassRec& c = UnitClasses[u.TIP];
        EXPECT_EQ(u.Range, c.Range);
        EXPECT_EQ(u.oklop, c.Armor);
        EXPECT_EQ(u.PALJBA, c.Fire);
        EXPECT_EQ(u.BMP, c.PictureRow);
    }
};

// Three ships fill slots 1 to 3. Spec 200 then gives two guns to each of the two computer ports, 3
// + 2 * 2 = 7, in port order: slots 4 and 5 for port 1, 6 and 7 for port 3.
TEST_F(PortArtilleryTest, GunsAreNumberedAfterTheComputerUnitsAndStandNearTheirPort) {
    LoadInlineMap({"######.#####.#######",
                   "######.#####.#######",
                   "######.#####.#######",
                   "##E###.##P##.###E###",
                   "######.#####.#######",
                   "######.#####.#######",
                   "######.#####.#######"});
    // Column 7 is sea, so the ships take no land away from the guns.
    for (Integer y : {1, 4, 7}) PlaceTestUnit(ComputerSide, 20, 7, y);
    // Read after the ships are placed, so a later difference could come only from the guns.
    const Word force = EnemyForceValue;

    PlacePortArtillery(200, 3);

    EXPECT_EQ(EnemyUnitCount, 7);
    EXPECT_EQ(EnemyForceValue, force);  // guns are not bought
    ExpectGun(EnemyUnitBase + 4, Ports[1]);
    ExpectGun(EnemyUnitBase + 5, Ports[1]);
    ExpectGun(EnemyUnitBase + 6, Ports[3]);
    ExpectGun(EnemyUnitBase + 7, Ports[3]);
    EXPECT_EQ(Units[EnemyUnitBase + 8].Alive, 0);
    // The player's port in the middle block gets none.
    for (Integer x = 8; x <= 12; ++x)
        for (Integer y = 1; y <= 7; ++y) EXPECT_EQ(TopUnitAt(x, y), 0) << x << "," << y;
}

TEST_F(PortArtilleryTest, NearerLandIsLikelierInProportionToItsWeight) {
    LoadInlineMap({"#######", "#######", "#######", "###E###", "#######", "#######", "#######"});
    // Ring 1: 8 cells entered 3 times, ring 2: 16 cells twice, ring 3: 24 once; 80 candidates.
    Integer perRing[4] = {};
    std::set<std::pair<Integer, Integer>> seen;
    constexpr int Draws = 8000;
    // Each pass moves the clock by one and so changes the seed; at a fixed time the same cell
    // would come back 8000 times.
    for (int i = 0; i < Draws; ++i) {
        sys::headless::SetTime(PinnedTime + static_cast<std::uint32_t>(i));
        TCell cell;
        RandomLandCellNear(4, 4, 3, cell);
        const Integer d = Distance(cell.x, cell.y, 4, 4);
        // Distance 0 would be the port itself. The two bounds also keep the index into perRing
        // valid.
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 3);
        ++perRing[d];
        seen.insert({cell.x, cell.y});
    }
    // The 7 by 7 map has 49 cells, less the one with the port.
    EXPECT_EQ(seen.size(), 48u);  // every land cell can be drawn
    // Dividing by the cells in the ring gives the draws per cell. The 80 candidates are 24 + 32 +
    // 24, so 8000 draws should give about 2400 / 8 = 300, 3200 / 16 = 200 and 2400 / 24 = 100.
    const double cell1 = perRing[1] / 8.0;
    const double cell2 = perRing[2] / 16.0;
    const double cell3 = perRing[3] / 24.0;
    EXPECT_NEAR(cell1 / cell3, 3.0, 0.15);
    EXPECT_NEAR(cell2 / cell3, 2.0, 0.1);
    EXPECT_NEAR(perRing[1] / double(Draws), 24.0 / 80, 0.01);
}

TEST_F(PortArtilleryTest, OnlyFreeLandOnTheMapIsEverChosen) {
    LoadInlineMap({".......",
                   ".#.....",   // (2, 2): land under a ship
                   "..hp...",
                   "...E...",
                   ".....#.",   // (6, 5): free land
                   "..#....",   // (3, 6): becomes a coast piece
                   "......."});
    PlaceTestUnit(PlayerSide, 20, 2, 2);
    SetTerrainWordAt(3, 6, 55500);  // coast pieces are land too
    SetTerrainWordAt(5, 2, 4100);   // sector-grid symbols are not
    SetTerrainWordAt(6, 3, 4300);
    GM[8][4] = LandFillWord;        // beyond the map's width
    // Both cells lie two away from the port. The assertion in the loop rejects a cell outside this
    // set, and the final comparison demands that both turn up.
    const std::set<std::pair<Integer, Integer>> allowed = {{6, 5}, {3, 6}};
    std::set<std::pair<Integer, Integer>> seen;
    for (std::uint32_t i = 0; i < 300; ++i) {
        sys::headless::SetTime(PinnedTime + i);
        TCell cell;
        RandomLandCellNear(4, 4, 3, cell);
        ASSERT_TRUE(allowed.count({cell.x, cell.y})) << cell.x << "," << cell.y;
        seen.insert({cell.x, cell.y});
    }
    EXPECT_EQ(seen, allowed);
}

TEST_F(PortArtilleryTest, NoCandidateGivesNoCell) {
    LoadInlineMap({"#####", "#####", "##E##", "#####", "#####"});
    // Starts at a value other than zero, so the zeros below must have been written by the call.
    TCell cell{9, 9};
    RandomLandCellNear(3, 3, 0, cell);  // radius 0
    EXPECT_EQ(cell.x, 0);
    EXPECT_EQ(cell.y, 0);

    LoadInlineMap({"........", ".E......", "........", "........", "........"});
    // Set again because the first search left zeros in it.
    cell = TCell{9, 9};
    RandomLandCellNear(2, 2, 3, cell);  // sea all round
    EXPECT_EQ(cell.x, 0);
    EXPECT_EQ(cell.y, 0);
}

// Port 1 has sea on every cell within reach, so its gun is skipped without using up a slot. The
// gun of port 2 therefore gets number 1, not 2.
TEST_F(PortArtilleryTest, APortWithoutLandPassesItsNumberOn) {
    LoadInlineMap({"E.......#e#", "........###"});
    PlacePortArtillery(100, 3);
    EXPECT_EQ(EnemyUnitCount, 1);
    ExpectGun(EnemyUnitBase + 1, Ports[2]);
    EXPECT_EQ(Units[EnemyUnitBase + 2].Alive, 0);
}

TEST_F(PortArtilleryTest, NothingIsPlacedWithoutASpecOrAComputerPort) {
    struct Case {
        const char* name;
        Word spec;
        std::initializer_list<std::string> map;
    };
    const Case cases[] = {
        {"spec 0", 0, {"###", "#E#", "###"}},
        {"player ports only", 250, {"###", "#P#", "#p#"}},
        {"no port", 250, {"###", "###"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run inside one test, so the state of the previous case has to be cleared by
        // hand.
        ResetMissionState();
        LoadInlineMap(c.map);
        PlaceTestUnit(ComputerSide, 20, 1, 1);
        PlacePortArtillery(c.spec, 3);
        // The one unit counted is the ship placed above, not a gun.
        EXPECT_EQ(EnemyUnitCount, 1);
        EXPECT_EQ(Units[EnemyUnitBase + 2].Alive, 0);
    }
}

TEST_F(PortArtilleryTest, GunsStopAtTheComputersLastSlot) {
    LoadInlineMap({"#######", "#######", "###E###", "#######", "#######"});
    // Spec 500 asks for five guns at the port, but with 98 slots taken just 99 and 100 are left.
    // The other three are dropped without an exception.
    EnemyUnitCount = 98;
    ASSERT_NO_THROW(PlacePortArtillery(500, 1));
    EXPECT_EQ(EnemyUnitCount, 100);
    ExpectGun(EnemyUnitBase + 99, Ports[1]);
    ExpectGun(EnemyUnitBase + 100, Ports[1]);
    EXPECT_EQ(Units[EnemyUnitBase + 99].TIP, 100);  // one kind: light guns only
    EXPECT_EQ(Units[EnemyUnitBase + 100].TIP, 100);
    // The stern slots above stay untouched.
    EXPECT_EQ(Units[EnemyUnitBase + 101].Alive, 0);
}

}  // namespace
