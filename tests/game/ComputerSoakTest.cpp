// Long battles headless: on each test map both sides' forces are placed, a scripted player
// moves, stands and fires at what it sees, and the computer plays its phase, for 200 turns.
// No exception, no hang, and after every phase the map's stacks hold every unit on the map
// and name no unit that stands elsewhere.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/ComputerGroups.h"
#include "battle/ComputerTurn.h"
#include "battle/ComputerZones.h"
#include "battle/ContactsFire.h"
#include "battle/FogOfWar.h"
#include "battle/MissionRules.h"
#include "battle/PortArtillery.h"
#include "battle/Radar.h"
#include "battle/Sprites.h"
#include "battle/UnitMoves.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/ScriptedPlayer.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

constexpr Integer Turns = 200;

class ComputerSoakTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        BuildRangeMasks();
        sys::headless::SetAutoAdvance(1);  // the clock moves, so the re-seeded draws vary
        sys::headless::SetIdleHook([this] { player.Shoot(); });
    }
    void TearDown() override {
        sys::headless::SetIdleHook(nullptr);
        sys::headless::SetAutoAdvance(0);
        BattleFixture::TearDown();
    }

    // A free sea cell near (cx, cy) with no unit in its 3 x 3 block (and a free sea cell west
    // of it for a two-cell ship), drawn from the soak's generator; the search widens when the
    // area is full; 0, 0 when the map is.
    std::pair<Integer, Integer> FreeCell(bool twoCell, Integer cx, Integer cy) {
        for (Integer r = 8; r <= 2 * MapWidth; r *= 2)
            for (Integer tries = 0; tries < 400; ++tries) {
                const Integer x = cx - r + player.Next(2 * r + 1);
                const Integer y = cy - r + player.Next(2 * r + 1);
                if (x < 2 || y < 2 || x > MapWidth - 1 || y > MapHeight - 1) continue;
                bool ok = true;
                for (Integer dx = -1; dx <= 1 && ok; ++dx)
                    for (Integer dy = -1; dy <= 1 && ok; ++dy) ok = !IsUnitWord(GM[x + dx][y + dy]);
                DecodeCell(x, y);
                if (!ok || CellInfo.Land || CellInfo.PortSymbol) continue;
                if (twoCell) {
                    DecodeCell(x - 1, y);
                    if (CellInfo.Land || CellInfo.PortSymbol) continue;
                }
                return {x, y};
            }
        return {0, 0};
    }

    // The corner of the home zone of a nation, as the home-corner placement starts from it.
    static std::pair<Integer, Integer> HomeCorner(Byte nation) {
        for (Integer k = 1; k <= 4; ++k)
            if (Zones[k].Nation == nation) return {Zones[k].X0, Zones[k].Y0};
        return {MapWidth / 2, MapHeight / 2};
    }

    void Forces(Integer players, Integer groups) {
        static const Byte playerClasses[] = {43, 46, 20, 53, 63, 13, 83, 3, 30, 73, 93, 86};
        static const Byte groupClasses[] = {43, 20, 53, 46, 30, 63, 13, 26, 73, 3, 48, 96};
        const auto own = HomeCorner(PlayerNation);
        const auto enemy = HomeCorner(EnemyNation);
        for (Integer i = 0; i < players; ++i) {
            const Byte cls = playerClasses[i % 12];
            const auto c = FreeCell(IsTwoCellClass(cls), own.first, own.second);
            if (c.first == 0) continue;
            PlaceTestUnit(PlayerSide, cls, c.first, c.second);
        }
        Integer k = 0;
        for (Integer g = 1; g <= groups; ++g) {
            GroupCount = static_cast<Byte>(g);
            const Integer members = 1 + g % 3;
            for (Integer m = 0; m < members; ++m) {
                const Byte cls = groupClasses[k++ % 12];
                const auto c = FreeCell(IsTwoCellClass(cls), enemy.first, enemy.second);
                if (c.first == 0) continue;
                PlaceTestUnit(ComputerSide, cls, c.first, c.second, 0, static_cast<Byte>(g));
            }
        }
        for (Integer a = 0; a < groups / 3 + 1; ++a) {
            const auto c = FreeCell(false, enemy.first, enemy.second);
            if (c.first != 0) PlaceTestUnit(ComputerSide, a % 2 ? 86 : 83, c.first, c.second);
        }
        InitComputerGroups();
        PlacePortArtillery(100, 3);
    }

    void Soak(Integer side, Integer players, Integer groups, std::uint32_t seed) {
        player.seed = seed;
        LoadTestMap(side);
        PlayerNation = 1;
        EnemyNation = 2;
        CurrentScenario.PortAttackPeriod = 3;
        Objectives[1].Type = 2;  // hold ports: the computer's groups answer captures
        Objectives[1].TurnLimit = 250;
        BuildZoneSectors();
        Forces(players, groups);
        ASSERT_EQ(battletest::StackProblems(), "") << "after the set-up";

        std::vector<std::pair<Integer, Integer>> start(101);
        for (Integer n = 1; n <= EnemyUnitCount; ++n) start[n] = {Units[EnemyUnitBase + n].X, Units[EnemyUnitBase + n].Y};
        // Until turn 200, or until the player has no unit left (the mission is lost).
        for (Integer turn = 0; turn < Turns && !MissionOver && battletest::ScriptedPlayer::PlayerLeft(); ++turn) {
            ++GVREME;
            for (Integer i = 1; i <= PlayerUnitCount; ++i) Units[PlayerUnitBase + i].Acted = 0;
            player.Phase([] { return std::string(); });
            ASSERT_EQ(battletest::StackProblems(), "") << "turn " << GVREME << ", player phase";
            battletest::ScriptedPlayer::EndOfPhase();
            ComputerTurn();
            ASSERT_EQ(battletest::StackProblems(), "") << "turn " << GVREME << ", computer phase";
            ASSERT_FALSE(ComputerTurnActive);
        }
        Integer moved = 0;
        for (Integer n = 1; n <= EnemyUnitCount; ++n) {
            const TUnitRec& e = Units[EnemyUnitBase + n];
            if (e.Alive && (e.X != start[n].first || e.Y != start[n].second)) ++moved;
        }
        Integer playerLosses = 0;
        for (Integer i = 1; i <= LossList[0].Class; ++i) playerLosses += LossList[i].Side == 1;
        EXPECT_GT(moved, 0) << "the computer's units patrol";
        EXPECT_GT(playerLosses, 0) << "the computer fires";
        EXPECT_GT(player.shots, 0) << "the player fires";
    }

    battletest::ScriptedPlayer player;
};

TEST_F(ComputerSoakTest, Map18) { Soak(18, 5, 3, 11); }
TEST_F(ComputerSoakTest, Map24) { Soak(24, 8, 4, 12); }
TEST_F(ComputerSoakTest, Map48) { Soak(48, 20, 10, 13); }
TEST_F(ComputerSoakTest, Map96) { Soak(96, 45, 20, 14); }

}  // namespace
