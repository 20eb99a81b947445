// Fog of war: which computer units the end of the player phase hides, the last-seen markers it
// leaves in the terrain word at the bottom of each cell's stack, their removal one cycle later
// with the former tile given back, and the marker list's capacity.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/CellDrawing.h"
#include "battle/FogOfWar.h"
#include "battle/MapViews.h"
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

class FogOfWarTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        CreateViewBitmaps();
    }
    void TearDown() override {
        if (Form1) ui::Application().Reset();
        BattleFixture::TearDown();
    }

    static void Fresh() {
        ResetMissionState();
        GhostList.fill(TGhostEntry{});
    }

    // A computer unit the player has just seen.
    Word Seen(Byte cls, Integer x, Integer y, Byte heading = 0) {
        const Word u = PlaceTestUnit(ComputerSide, cls, x, y, heading);
        Units[u].VID = 1;
        if (IsTwoCellClass(cls)) Units[u + 100].VID = 1;
        return u;
    }

    // Moves unit from its cell to (x, y) as a move does: the word it covered goes back.
    static void MoveTo(Word unit, Integer x, Integer y) {
        TUnitRec& u = Units[unit];
        ASSERT_TRUE(LiftUnit(unit, u.X, u.Y));
        u.X = static_cast<Byte>(x);
        u.Y = static_cast<Byte>(y);
        PushUnit(unit, x, y);
    }

    static Integer GhostCount() { return GhostList[0].X; }
};

// Every visible computer ship is hidden and marked; aircraft and port guns stay visible, unseen
// and sunk units are not touched, an auxiliary is hidden and listed as other ships are, but
// has no marker tile to show.
TEST_F(FogOfWarTest, HidesVisibleShipsOnly) {
    struct Case {
        Byte cls;
        Byte vid, alive;
        Byte vidAfter;
        bool listed, marked;
    };
    const Case cases[] = {
        {43, 1, 1, 0, true, true},    {13, 1, 1, 0, true, true},    {2, 1, 1, 0, true, true},
        {30, 1, 1, 0, true, true},    {80, 1, 1, 1, false, false},  {89, 1, 1, 1, false, false},
        {100, 1, 1, 1, false, false}, {106, 1, 1, 1, false, false}, {43, 0, 1, 0, false, false},
        {43, 1, 0, 1, false, false},  {90, 1, 1, 0, true, false},   {96, 1, 1, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "class " << int(c.cls) << " vid " << int(c.vid) << " alive "
                                          << int(c.alive));
        Fresh();
        LoadInlineMap({"....", "....", "...."});
        GM[2][2] = 12;
        const Word u = PlaceTestUnit(ComputerSide, c.cls, 2, 2);
        Units[u].VID = c.vid;
        Units[u].Alive = c.alive;

        HideEnemiesEndOfPhase();

        EXPECT_EQ(Units[u].VID, c.vidAfter);
        EXPECT_EQ(GhostCount(), c.listed ? 1 : 0);
        if (c.listed) {
            EXPECT_EQ(GhostList[1].X, 2);
            EXPECT_EQ(GhostList[1].Y, 2);
            EXPECT_EQ(GhostList[1].Tile, 0);
        }
        EXPECT_EQ(Units[u].POZADINA == 12, !c.marked);
        EXPECT_EQ(GM[2][2], u);
        // The next end of phase gives the listed cell its tile back.
        HideEnemiesEndOfPhase();
        EXPECT_EQ(Units[u].POZADINA, 12);
    }
}

// Each ship class leaves its own marker tile; the last two digits of the covered code stay,
// and the list keeps the cell and its former tile.
TEST_F(FogOfWarTest, MarkerTileByClass) {
    struct Case {
        Byte cls;
        Word tile;
    };
    const Case cases[] = {
        {2, 44},  {3, 45},  {6, 46},  {10, 47}, {13, 48}, {16, 49}, {18, 71}, {20, 50}, {23, 69},
        {26, 70}, {30, 51}, {40, 52}, {43, 53}, {46, 54}, {48, 75}, {50, 55}, {51, 67}, {52, 68},
        {53, 56}, {54, 74}, {56, 57}, {58, 73}, {60, 58}, {63, 59}, {66, 60}, {68, 72}, {70, 61},
        {71, 64}, {72, 65}, {73, 62}, {74, 76}, {76, 63}, {78, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.cls));
        Fresh();
        LoadInlineMap({".....", ".....", "....."});
        GM[3][2] = 521;  // coast texture 5, coverage 2, one corner piece
        const Word u = Seen(c.cls, 3, 2);

        EXPECT_EQ(GhostTile(u), c.tile * 100 + 21);
        ASSERT_EQ(GhostCount(), 1);
        EXPECT_EQ(GhostList[1].X, 3);
        EXPECT_EQ(GhostList[1].Y, 2);
        EXPECT_EQ(GhostList[1].Tile, 5);
    }
}

// A destroyer seen on a cell coded 12 hides with 5312 under it, leaves marker 53 behind when it
// moves, and the next end of phase gives the cell its tile back with the digits it has then.
TEST_F(FogOfWarTest, MarkerOutlivesTheMoveForOneCycle) {
    LoadInlineMap({".....", ".....", "....."});
    GM[2][2] = 12;
    GM[4][2] = 30;
    const Word d = Seen(43, 2, 2);

    HideEnemiesEndOfPhase();
    EXPECT_EQ(Units[d].POZADINA, 5312);

    MoveTo(d, 4, 2);
    EXPECT_EQ(GM[2][2], 5312);
    DecodeCell(2, 2);
    EXPECT_EQ(CellInfo.Tile, 53);
    EXPECT_EQ(CellInfo.Symbol, 53);
    GM[2][2] = 5341;  // a later scan changed the coverage and range mark

    HideEnemiesEndOfPhase();  // not seen again: nothing new is marked
    EXPECT_EQ(GM[2][2], 41);
    EXPECT_EQ(Units[d].POZADINA, 30);
    EXPECT_EQ(GhostCount(), 0);
    for (Integer i = 0; i <= GhostCapacity; ++i) EXPECT_EQ(GhostList[i].Tile, 0) << i;

    // Seen again where it stands: marked anew at the new cell, the old one stays plain.
    Units[d].VID = 1;
    HideEnemiesEndOfPhase();
    EXPECT_EQ(Units[d].POZADINA, 5330);
    EXPECT_EQ(GM[2][2], 41);
    // A ship that stays on its marked cell gets its ground back under it.
    HideEnemiesEndOfPhase();
    EXPECT_EQ(Units[d].POZADINA, 30);
}

// A two-cell ship leaves one marker on its front cell; the stern is hidden over plain terrain
// and the corner pieces of a diagonal ship stop being drawn.
TEST_F(FogOfWarTest, TwoCellShipGetsOneMarker) {
    for (Byte heading : {Byte(0), Byte(1)}) {
        SCOPED_TRACE(int(heading));
        Fresh();
        LoadInlineMap({".....", ".....", ".....", "....."});
        const Word c = Seen(50, 3, 3, heading);
        const Word stern = c + 100;
        if (heading == 1) UpdateDiagonalCorners(c, false);

        HideEnemiesEndOfPhase();

        EXPECT_EQ(Units[c].VID, 0);
        EXPECT_EQ(Units[stern].VID, 0);
        EXPECT_EQ(Units[c].POZADINA, 5500);
        EXPECT_EQ(Units[stern].POZADINA, 0);
        EXPECT_EQ(GhostCount(), 1);
        if (heading == 1) {
            for (auto [x, y] : {std::pair<Integer, Integer>{2, 3}, {3, 2}}) {
                DecodeCorners(x, y);
                EXPECT_NE(CornerInfo[1].Piece, 0) << x << "," << y;
                EXPECT_EQ(CornerInfo[1].Hidden, 1) << x << "," << y;
                EXPECT_EQ(TerrainWordAt(x, y), 1) << x << "," << y;  // the corner count stays
            }
        }
    }
}

// A ship seen in a port is hidden without a marker or a list entry.
TEST_F(FogOfWarTest, ShipInPortLeavesNoMarker) {
    for (const char* row : {"..E..", "..e..", "..P.."}) {
        SCOPED_TRACE(row);
        Fresh();
        LoadInlineMap({".....", row, "....."});
        const Word port = GM[3][2];
        const Word d = Seen(40, 3, 2);

        HideEnemiesEndOfPhase();

        EXPECT_EQ(Units[d].VID, 0);
        EXPECT_EQ(Units[d].POZADINA, port);
        EXPECT_EQ(GhostCount(), 0);
    }
}

// Markers and their removal change only the terrain word at the bottom of a stack; the unit
// numbers in the stack stay in place.
TEST_F(FogOfWarTest, StacksKeepTheirUnits) {
    LoadInlineMap({".....", ".....", "....."});
    GM[2][2] = 10;
    // A player aircraft over a computer ship being hidden.
    const Word ship = Seen(63, 2, 2);
    const Word plane = PlaceTestUnit(PlayerSide, 80, 2, 2);
    HideEnemiesEndOfPhase();
    EXPECT_EQ(GM[2][2], plane);
    EXPECT_EQ(Units[plane].POZADINA, ship);
    EXPECT_EQ(Units[ship].POZADINA, 5910);
    EXPECT_EQ(Units[plane].VID, 1);

    // The ship slips away; a player ship and an aircraft over it stand on the marker when it
    // is cleared.
    ASSERT_TRUE(LiftUnit(plane, 2, 2));
    MoveTo(ship, 4, 3);
    const Word escort = PlaceTestUnit(PlayerSide, 23, 2, 2);
    PushUnit(plane, 2, 2);
    ASSERT_EQ(Units[escort].POZADINA, 5910);
    HideEnemiesEndOfPhase();
    EXPECT_EQ(GM[2][2], plane);
    EXPECT_EQ(Units[plane].POZADINA, escort);
    EXPECT_EQ(Units[escort].POZADINA, 10);
    EXPECT_EQ(GhostCount(), 0);
}

// Two ships hidden on one cell: the cell is listed once, with the tile it had before either
// marker, so the clearing brings back the terrain and not the first ship's marker.
TEST_F(FogOfWarTest, CellMarkedTwiceIsListedOnce) {
    LoadInlineMap({"...", "...", "..."});
    GM[2][2] = 20;
    const Word lower = Seen(43, 2, 2);
    const Word upper = Seen(13, 2, 2);
    HideEnemiesEndOfPhase();
    ASSERT_EQ(GhostCount(), 1);
    EXPECT_EQ(GhostList[1].Tile, 0);
    EXPECT_EQ(Units[upper].POZADINA, lower);
    EXPECT_EQ(Units[lower].POZADINA, 4820);  // the later ship's marker
    HideEnemiesEndOfPhase();
    EXPECT_EQ(Units[lower].POZADINA, 20);
}

// The list holds 29 markers: further ships are hidden without one, and a count beyond the
// capacity (a damaged saved list) reads only the 29 entries.
TEST_F(FogOfWarTest, ListCapacity) {
    LoadInlineMap({"..........", "..........", "..........", "..........", ".........."});
    std::vector<Word> ships;
    for (Integer i = 0; i < 31; ++i) ships.push_back(Seen(43, 1 + i % 10, 1 + i / 10));

    HideEnemiesEndOfPhase();

    EXPECT_EQ(GhostCount(), GhostCapacity);
    for (std::size_t i = 0; i < ships.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Units[ships[i]].VID, 0);
        EXPECT_EQ(Units[ships[i]].POZADINA, i < 29 ? 5300 : 0);
    }
    EXPECT_EQ(GhostList[29].X, 9);
    EXPECT_EQ(GhostList[29].Y, 3);

    GhostList[0].X = 200;
    ClearGhosts();
    EXPECT_EQ(GhostCount(), 0);
    for (std::size_t i = 0; i < ships.size(); ++i) EXPECT_EQ(Units[ships[i]].POZADINA, 0) << i;
}

// On the battle screen the hidden ship's cell shows its marker at once and the small map loses
// the red mark; the picture goes to the test output folder.
TEST_F(FogOfWarTest, HiddenShipsShowTheirMarkersOnTheView) {
    ASSERT_TRUE(battletest::SheetsInGameFolder({"MR_POZ.BMP", "MR_SIM.BMP", "MR_ZEM.BMP", "MR_OBJ.BMP", "MR_OBJpc.BMP", "MR_TEX.BMP"}));
    gametest::ShowBattleScreen();
    LoadTestMap(24);
    ViewX = ViewY = 0;
    FogOfWar = true;
    LayoutMinimap();

    std::vector<std::pair<Integer, Integer>> sea;
    for (Integer y = 3; y <= 12; y += 3)
        for (Integer x = 3; x <= 12; x += 3)
            if (TerrainWordAt(x, y) / 100 < TileLayerSize && !TopUnitAt(x, y) && !TopUnitAt(x - 1, y))
                sea.emplace_back(x, y);
    ASSERT_GE(sea.size(), 6u);
    const Byte classes[] = {43, 13, 50, 63, 72, 80};
    std::vector<Word> units;
    for (std::size_t i = 0; i < std::size(classes); ++i)
        units.push_back(Seen(classes[i], sea[i].first, sea[i].second));
    PlaceTestUnit(PlayerSide, 23, sea.back().first + 1, sea.back().second);
    RedrawMapView();
    RedrawMinimap();

    HideEnemiesEndOfPhase();

    auto viewPixel = [](Integer x, Integer y, int i, int j) {
        return Form1->EKR->Canvas().GetPixel((x - 1) * 42 + i, (y - 1) * 42 + j);
    };
    for (std::size_t i = 0; i + 1 < units.size(); ++i) {
        SCOPED_TRACE(int(classes[i]));
        const TUnitRec& u = Units[units[i]];
        DrawCell(u.POZADINA, u.X, u.Y);
        for (auto [i2, j2] : {std::pair<int, int>{21, 21}, {20, 33}, {8, 8}})
            EXPECT_EQ(viewPixel(u.X, u.Y, i2, j2), CellBitmap.Canvas().GetPixel(i2, j2));
        const int s = MiniMapScale;
        EXPECT_NE(Form1->SMPBox->Canvas().GetPixel(s * (u.X - 1), s * (u.Y - 1)), ui::clRed);
    }
    ui::Application().ProcessMessages();
    const std::string path = gametest::OutDir() + "/fog-markers.png";
    EXPECT_TRUE(sys::SaveScreenPng(path)) << path;
}

}  // namespace
