#pragma once
// A battle state for tests: the headless backend, the class tables, a reset game state, a map
// (one of the game folder's test maps or a small picture drawn in the test) and units of both
// sides placed by class and heading as the unit creation would leave them.
//
//   class MyTest : public battletest::BattleFixture {};
//   TEST_F(MyTest, ...) {
//       LoadInlineMap({"..##",
//                      ".E#.",
//                      "...."});
//       Word cruiser = PlaceTestUnit(battletest::ComputerSide, 50, 2, 3, 0);  // stern at (1, 3)
//   }
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "state/GameState.h"
#include "battle/MapFiles.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "state/UnitClasses.h"
#include "sys/Headless.h"
#include "sys/Sys.h"
#include "tests/game/support/StackCheck.h"
#include "tests/game/support/TestUnits.h"

namespace battletest {

// Succeeds when every named sheet is in the assembled game folder's BMP folder. The tests
// that draw with the real pictures assert it, so a generator fault fails them.
inline ::testing::AssertionResult SheetsInGameFolder(std::initializer_list<const char*> sheets) {
    for (const char* sheet : sheets)
        if (!std::filesystem::exists(std::string(IRONWAKE_GAME_DIR) + "/BMP/" + sheet))
            return ::testing::AssertionFailure() << sheet << " is missing from " << IRONWAKE_GAME_DIR << "/BMP";
    return ::testing::AssertionSuccess();
}

constexpr Byte PlayerSide = 1;
constexpr Byte ComputerSide = 2;

// Terrain words of the inline map characters.
constexpr Word PortWord(Integer tile) { return static_cast<Word>(tile * 100); }
constexpr Word HarbourWord = 100;  // first harbour texture (map object 101)

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        sys::Init(sys::Backend::Headless);
        InitClassTables();
        ResetMissionState();
        ResetCampaignState();
        Zones.fill(TZoneRec{});
        Objectives.fill(TObjectiveRec{});
        AODSTREL.fill(0);  // the contact lists live for the whole run
        AGONIC.fill(0);
        MissionOver = false;  // the resets leave these to the end of a mission
        MissionResult = 0;
        GameDir = IRONWAKE_GAME_DIR;
        GameType = 2;
        GFINALE = false;
        Form1 = nullptr;  // no battle screen unless the test creates one
        MapErrors().clear();
        savedHook_ = MapLoadErrorHook;
        MapLoadErrorHook = [](const std::string& text) { MapErrors().push_back(text); };
    }
    void TearDown() override { MapLoadErrorHook = savedHook_; }

    // Texts the map loader would have shown in a message box.
    static std::vector<std::string>& MapErrors() {
        static std::vector<std::string> errors;
        return errors;
    }

    // Loads the game folder's test map of the given side (18, 24, 48 or 96: maps F1..F4) the
    // way the set-up does (grids cleared first). With portObjective the first objective is
    // about ports, so major ports stay major; otherwise every port is read as minor.
    void LoadTestMap(Integer side, bool portObjective = true) {
        Word n = 0;
        switch (side) {
            case 18: n = 1; break;
            case 24: n = 2; break;
            case 48: n = 3; break;
            case 96: n = 4; break;
            default: FAIL() << "no test map of side " << side; return;
        }
        Objectives[1].Type = portObjective ? 1 : 0;
        MapWidth = MapHeight = side;
        ClearMapGrids();
        ASSERT_TRUE(LoadMapFile(n)) << "map F" << n << "_OST.TXT in " << GameDir;
        ASSERT_EQ(MapWidth, side);
        ASSERT_TRUE(MapErrors().empty());
    }

    // Draws a map from rows of characters, row 1 first; the width is the longest row.
    //   '.' open sea  '#' land fill  'h' harbour texture
    //   'P' / 'p' major / minor port of the player, 'E' / 'e' of the computer
    // Ports enter the port table in reading order. No sector grid is laid.
    void LoadInlineMap(std::initializer_list<std::string> rows) {
        GM.fill(0);
        GpM.fill(0);
        Ports.fill(TPortRec{});
        ViewX = ViewY = 0;
        Integer w = 0;
        for (const std::string& r : rows) w = std::max<Integer>(w, static_cast<Integer>(r.size()));
        MapWidth = w;
        MapHeight = static_cast<Integer>(rows.size());
        Integer y = 0;
        for (const std::string& r : rows) {
            ++y;
            for (Integer x = 1; x <= static_cast<Integer>(r.size()); ++x) {
                const char c = r[static_cast<std::size_t>(x - 1)];
                switch (c) {
                    case '.': break;
                    case '#': GM[x][y] = LandFillWord; break;
                    case 'h': GM[x][y] = HarbourWord; break;
                    case 'P': AddPort(x, y, TileMajorPort1, 1, 1); break;
                    case 'E': AddPort(x, y, TileMajorPort2, 2, 1); break;
                    case 'p': AddPort(x, y, TileMinorPort1, 1, 2); break;
                    case 'e': AddPort(x, y, TileMinorPort2, 2, 2); break;
                    default: ADD_FAILURE() << "unknown map character '" << c << "'"; break;
                }
            }
        }
    }

    // Makes the next free unit of a side (player slots 1..89, computer slots 1..100) a unit of
    // class cls with its bow on (x, y) facing heading, and returns its number. See MakeTestUnit.
    Word PlaceTestUnit(Byte side, Byte cls, Integer x, Integer y, Byte heading = 0, Byte group = 0) {
        Word unit = 0;
        if (side == PlayerSide) {
            EXPECT_LT(PlayerUnitCount, MaxPlayerSlot) << "no player slot left";
            ++PlayerUnitCount;
            unit = static_cast<Word>(PlayerUnitBase + PlayerUnitCount);
        } else {
            EXPECT_LT(EnemyUnitCount, 100) << "no computer slot left";
            ++EnemyUnitCount;
            unit = static_cast<Word>(EnemyUnitBase + EnemyUnitCount);
        }
        MakeTestUnit(unit, cls, x, y, heading, group);
        return unit;
    }

    // See battletest::MakeTestUnit (TestUnits.h).
    void MakeTestUnit(Word unit, Byte cls, Integer x, Integer y, Byte heading, Byte group = 0) {
        battletest::MakeTestUnit(unit, cls, x, y, heading, group);
    }

private:
    static void AddPort(Integer x, Integer y, Integer tile, Byte owner, Byte kind) {
        GM[x][y] = PortWord(tile);
        const Byte n = static_cast<Byte>(Ports[0].X + 1);
        Ports[0].X = n;
        TPortRec& p = Ports[n];
        p.X = static_cast<Byte>(x);
        p.Y = static_cast<Byte>(y);
        p.Owner = owner;
        p.StartOwner = owner;
        p.Kind = kind;
        p.HeldByPlayer = (owner == 1 && kind == 1) ? 1 : 0;
    }

    void (*savedHook_)(const std::string&) = nullptr;
};

}  // namespace battletest
