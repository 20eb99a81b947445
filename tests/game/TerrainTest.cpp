#include <gtest/gtest.h>

#include <bitset>

#include "state/GameState.h"
#include "battle/Terrain.h"
#include "state/UnitClasses.h"
#include "rtl/Errors.h"

namespace {

class TerrainTest : public ::testing::Test {
protected:
    void SetUp() override { ResetMissionState(); }
};

struct CellCase {
    Word word;
    Integer tile;
    Byte cover, symbol, portSymbol, rangeMark, cornerFlag, land;
};

TEST_F(TerrainTest, DecodeCellSplitsTheWord) {
    const CellCase cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0},           // open sea
        {3800, 38, 0, 38, 2, 0, 0, 0},      // major port of side 2
        {4000, 40, 0, 40, 4, 0, 0, 0},      // minor port of side 2
        {37000, 370, 0, 0, 0, 0, 0, 1},     // land fill from a land line
        {55562, 555, 1, 0, 0, 1, 2, 1},     // coast piece, cover 1, range mark, two corners
        {4122, 41, 2, 41, 0, 0, 2, 0},      // sector-grid line with cover and corners
        {1590, 15, 4, 0, 0, 1, 0, 0},       // coast texture: sea, cover 4 under a range mark
        {59999, 599, 4, 0, 0, 1, 9, 1},     // the highest terrain word
        {7600, 76, 0, 76, 0, 0, 0, 0},      // the last contact marker
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.word);
        GM[3][4] = c.word;
        CellInfo = TCellInfo{9, 9, 9, 9, 9, 9, 9};  // stale values must not survive
        DecodeCell(3, 4);
        EXPECT_EQ(CellInfo.Tile, c.tile);
        EXPECT_EQ(CellInfo.Cover, c.cover);
        EXPECT_EQ(CellInfo.Symbol, c.symbol);
        EXPECT_EQ(CellInfo.PortSymbol, c.portSymbol);
        EXPECT_EQ(CellInfo.RangeMark, c.rangeMark);
        EXPECT_EQ(CellInfo.CornerFlag, c.cornerFlag);
        EXPECT_EQ(CellInfo.Land, c.land);
    }
}

TEST_F(TerrainTest, DecodeCellFollowsTheStackToTheTerrain) {
    // A unit on 4122 decodes the grid line under it.
    GM[10][10] = 4122;
    PushUnit(60001, 10, 10);
    DecodeCell(10, 10);
    EXPECT_EQ(CellInfo.Tile, 41);
    EXPECT_EQ(CellInfo.Cover, 2);
    EXPECT_EQ(CellInfo.CornerFlag, 2);

    // An aircraft over a ship over a port decodes the port, not the ship's number.
    GM[5][6] = 3810;
    PushUnit(60205, 5, 6);
    PushUnit(60281, 5, 6);
    ASSERT_EQ(GM[5][6], 60281);
    DecodeCell(5, 6);
    EXPECT_EQ(CellInfo.Tile, 38);
    EXPECT_EQ(CellInfo.PortSymbol, 2);
    EXPECT_EQ(CellInfo.Cover, 1);
    EXPECT_EQ(CellInfo.Land, 0);
}

TEST_F(TerrainTest, DecodeCellRefusesWordsOutsideTheCode) {
    GM[1][1] = PlayerUnitBase;  // no unit 60000
    EXPECT_THROW(DecodeCell(1, 1), rtl::ERangeError);
    GM[1][1] = 26000;  // symbol layer, tile 260 does not fit the Symbol byte
    EXPECT_THROW(DecodeCell(1, 1), rtl::ERangeError);
    EXPECT_THROW(DecodeCell(0, 1), rtl::ERangeError);
    EXPECT_THROW(DecodeCell(1, 101), rtl::ERangeError);
}

struct CornerCase {
    Word word;
    TCornerInfo first, second;
};

void ExpectCorner(const TCornerInfo& got, const TCornerInfo& want) {
    EXPECT_EQ(got.Piece, want.Piece);
    EXPECT_EQ(got.Row, want.Row);
    EXPECT_EQ(got.Corner, want.Corner);
    EXPECT_EQ(got.RowFlag, want.RowFlag);
    EXPECT_EQ(got.Hidden, want.Hidden);
}

TEST_F(TerrainTest, DecodeCornersSplitsBothPieces) {
    const CornerCase cases[] = {
        {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {2715, {27, 2, 3, 0, 0}, {15, 1, 1, 0, 0}},
        {62, {0, 0, 0, 0, 1}, {62, 1, 2, 1, 1}},
        {8576, {85, 3, 1, 1, 0}, {76, 2, 2, 1, 0}},  // computer carrier and cruiser, visible
        {3400, {34, 3, 4, 0, 1}, {0, 0, 0, 0, 1}},   // hidden piece in slot 1 only
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.word);
        GpM[7][8] = c.word;
        CornerInfo[1] = TCornerInfo{9, 9, 9, 9, 9};
        DecodeCorners(7, 8);
        ExpectCorner(CornerInfo[1], c.first);
        ExpectCorner(CornerInfo[2], c.second);
    }
}

TEST_F(TerrainTest, DecodeCornersRefusesCornerDigitNine) {
    GpM[7][8] = 1519;
    EXPECT_THROW(DecodeCorners(7, 8), rtl::ERangeError);
}

TEST_F(TerrainTest, MarkerToClassFollowsTheCategoryOfTheClass) {
    InitClassTables();
    Integer symbol = -1, cls = -1;
    MarkerToClass(44, symbol, cls);
    EXPECT_EQ(symbol, 8);
    EXPECT_EQ(cls, 2);
    for (Word outside : {Word{0}, Word{43}, Word{77}, Word{300}}) {
        MarkerToClass(outside, symbol, cls);
        EXPECT_EQ(symbol, 0) << outside;
        EXPECT_EQ(cls, 0) << outside;
    }
    // Every marker names a distinct ship class whose category gives the symbol.
    std::bitset<256> seen;
    for (Word tile = 44; tile <= 76; ++tile) {
        SCOPED_TRACE(tile);
        MarkerToClass(tile, symbol, cls);
        ASSERT_GT(cls, 0);
        EXPECT_FALSE(seen.test(static_cast<std::size_t>(cls)));
        seen.set(static_cast<std::size_t>(cls));
        int want = 0;
        switch (CategoryOf(static_cast<Byte>(cls))) {
            case ClassCategory::Transport: want = 8; break;
            case ClassCategory::Submarine: want = 9; break;
            case ClassCategory::Escort:
            case ClassCategory::Destroyer: want = 10; break;
            case ClassCategory::Cruiser:
            case ClassCategory::Battleship: want = 11; break;
            case ClassCategory::Carrier: want = 12; break;
            default: break;
        }
        EXPECT_EQ(symbol, want);
    }
}

// A stack three deep on a port: a ship, an aircraft above it, a second aircraft on top.
class TerrainStackTest : public TerrainTest {
protected:
    void SetUp() override {
        TerrainTest::SetUp();
        GM[20][30] = 3910;
        for (Word u : {Ship, Plane, Top}) {
            Units[u].X = 20;
            Units[u].Y = 30;
            PushUnit(u, 20, 30);
        }
    }
    static constexpr Word Ship = 60003, Plane = 60082, Top = 60211;
};

TEST_F(TerrainStackTest, PushKeepsTheChain) {
    EXPECT_EQ(GM[20][30], Top);
    EXPECT_EQ(Units[Top].POZADINA, Plane);
    EXPECT_EQ(Units[Plane].POZADINA, Ship);
    EXPECT_EQ(Units[Ship].POZADINA, 3910);
    EXPECT_EQ(TopUnitAt(20, 30), Top);
    EXPECT_EQ(TerrainWordAt(20, 30), 3910);
}

TEST_F(TerrainStackTest, LiftTakesAUnitOutOfAnyLevel) {
    struct Case {
        Word lifted;
        Word top, below;  // the top unit and the one beneath it afterwards
    };
    const Case cases[] = {{Top, Plane, Ship}, {Plane, Top, Ship}, {Ship, Top, Plane}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifted);
        SetUp();
        ASSERT_TRUE(LiftUnit(c.lifted, 20, 30));
        EXPECT_EQ(GM[20][30], c.top);
        EXPECT_EQ(Units[c.top].POZADINA, c.below);
        EXPECT_EQ(Units[c.below].POZADINA, 3910);
        EXPECT_EQ(TerrainWordAt(20, 30), 3910);
    }
}

TEST_F(TerrainStackTest, LiftOfAUnitNotInTheStackChangesNothing) {
    EXPECT_FALSE(LiftUnit(60004, 20, 30));
    EXPECT_FALSE(LiftUnit(Ship, 21, 30));
    EXPECT_EQ(GM[20][30], Top);
    EXPECT_EQ(Units[Ship].POZADINA, 3910);
    // Lifting everything leaves the terrain.
    for (Word u : {Plane, Ship, Top}) EXPECT_TRUE(LiftUnit(u, 20, 30));
    EXPECT_EQ(GM[20][30], 3910);
    EXPECT_EQ(TopUnitAt(20, 30), 0);
}

TEST_F(TerrainStackTest, TerrainWordChangesOnlyAtTheBottom) {
    // A corner count and a coverage level go into the port's word, never into a unit number.
    SetTerrainWordAt(20, 30, TerrainWordAt(20, 30) + 1);
    SetTerrainWordAt(20, 30, TerrainWordAt(20, 30) + 20);
    EXPECT_EQ(GM[20][30], Top);
    EXPECT_EQ(Units[Top].POZADINA, Plane);
    EXPECT_EQ(Units[Plane].POZADINA, Ship);
    EXPECT_EQ(Units[Ship].POZADINA, 3931);
    DecodeCell(20, 30);
    EXPECT_EQ(CellInfo.Cover, 3);
    EXPECT_EQ(CellInfo.CornerFlag, 1);

    // Without a unit the word is the grid cell itself.
    SetTerrainWordAt(1, 2, 4200);
    EXPECT_EQ(GM[1][2], 4200);
}

TEST_F(TerrainStackTest, ABrokenChainEndsWithARangeError) {
    Units[Ship].POZADINA = Top;  // a loop: top -> plane -> ship -> top
    EXPECT_THROW(TerrainWordAt(20, 30), rtl::ERangeError);
    EXPECT_THROW(DecodeCell(20, 30), rtl::ERangeError);
    EXPECT_THROW(LiftUnit(60004, 20, 30), rtl::ERangeError);
}

}  // namespace
