// The battle fixture itself: later tests trust the state it builds.
#include "tests/game/support/BattleFixture.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

class BattleFixtureTest : public battletest::BattleFixture {};

// The bow stands at (3, 2) of a 5 by 3 map so that the cell behind it is on the map in all eight
// headings. A heading step of (1, 0), for example, puts the stern at (2, 2).
TEST_F(BattleFixtureTest, TwoCellShipsGetTheirSternBehindTheBowInEveryHeading) {
    for (Byte h = 0; h < 8; ++h) {
        SCOPED_TRACE(static_cast<int>(h));
        // Without a reset on each pass, the ship would not be the first enemy unit, nor the force
        // value the price of one ship.
        ResetMissionState();
        LoadInlineMap({".....", ".....", "....."});
        const Word ship = PlaceTestUnit(ComputerSide, 63, 3, 2, h);
        // The stern has its own record, 100 entries after the bow's.
        const Word stern = ship + 100;
        EXPECT_EQ(ship, EnemyUnitBase + 1);
        EXPECT_EQ(TopUnitAt(3, 2), ship);
        const Integer sx = 3 - battletest::HeadingDX[h];
        const Integer sy = 2 - battletest::HeadingDY[h];
        EXPECT_EQ(TopUnitAt(sx, sy), stern);
        EXPECT_EQ(Units[stern].X, sx);
        EXPECT_EQ(Units[stern].Y, sy);
        EXPECT_EQ(Units[stern].Heading, h);
        EXPECT_EQ(Units[stern].TIP, 63);
        EXPECT_EQ(Units[stern].BMP, UnitClasses[63].PictureRow + 1);
        EXPECT_EQ(Units[ship].BMP, UnitClasses[63].PictureRow);
        // A ship of two records still counts its price once.
        EXPECT_EQ(EnemyForceValue, UnitClasses[63].Price);
    }
}

TEST_F(BattleFixtureTest, UnitsTakeClassValuesAndStackOnTheTerrain) {
    LoadInlineMap({"#P.", "..e"});
    // Entry 0 holds the number of ports in X; the ports themselves start at entry 1, here P and
    // then e.
    ASSERT_EQ(Ports[0].X, 2);
    EXPECT_EQ(Ports[1].Owner, 1);
    EXPECT_EQ(Ports[2].Owner, 2);
    EXPECT_EQ(Ports[2].Kind, 2);

    const Word destroyer = PlaceTestUnit(PlayerSide, 40, 2, 1, 2);
    // Placed after the destroyer on the same cell, so it must end up on top; swapping the two
    // lines would break the stack checks below.
    const Word plane = PlaceTestUnit(PlayerSide, 80, 2, 1, 2);
    const Word gun = PlaceTestUnit(ComputerSide, 100, 1, 1);
    EXPECT_EQ(destroyer, PlayerUnitBase + 1);
    EXPECT_EQ(plane, PlayerUnitBase + 2);
    EXPECT_EQ(PlayerUnitCount, 2);
    EXPECT_EQ(EnemyUnitCount, 1);

    const TUnitRec& d = Units[destroyer];
    const TClassRec& c = UnitClasses[40];
    EXPECT_EQ(d.Alive, 1);
    EXPECT_EQ(d.VID, 1);
    EXPECT_EQ(d.Speed, c.Speed);
    EXPECT_EQ(d.Range, c.Range);
    EXPECT_EQ(d.oklop, c.Armor);
    EXPECT_EQ(d.PALJBA, c.Fire);
    EXPECT_EQ(Units[gun].VID, 0);
    // The two player units add nothing to this sum.
    EXPECT_EQ(EnemyForceValue, UnitClasses[100].Price);

    // The aircraft stands over the destroyer over the port: decoding still finds the port.
    EXPECT_EQ(TopUnitAt(2, 1), plane);
    // POZADINA keeps the word the unit covers, which links the stack down to the terrain.
    EXPECT_EQ(Units[plane].POZADINA, destroyer);
    EXPECT_EQ(TerrainWordAt(2, 1), TileMajorPort1 * 100);
    // The gun stands on the # cell, which must still decode as land.
    DecodeCell(1, 1);
    EXPECT_EQ(CellInfo.Land, 1);
}

TEST_F(BattleFixtureTest, LoadsEveryTestMapOfTheGameFolder) {
    for (Integer side : {18, 24, 48, 96}) {
        SCOPED_TRACE(side);
        LoadTestMap(side);
        EXPECT_GT(Ports[0].X, 0);
    }
}

}  // namespace
