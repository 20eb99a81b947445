// Mission objectives: the immediate and the end-of-turn test for every objective type, and the
// end of a mission with its score and campaign bookkeeping.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/MissionRules.h"
#include "battle/TurnCycle.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "battle/Sprites.h"
#include "battle/UnitMoves.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

class MissionRulesTest : public battletest::BattleFixture {
protected:
    void TearDown() override {
        CampaignMissionIdHook = nullptr;
        RecordCampaignMissionHook = nullptr;
        ShowEndOfMissionHook = nullptr;
        ui::Application().Reset();
        BattleFixture::TearDown();
    }
};

// One table of cases for every objective type. Each case sets up a state and runs one test;
// MissionResult starts at `before` (0 during play; a stale victory in the regression case).
TEST_F(MissionRulesTest, EveryObjectiveType) {
    enum Test { Immediate, EndOfTurn };
    struct Case {
        const char* name;
        Byte type, major, victory, minor, cls, count, limit;
        Test test;
        Word turn;
        std::function<void()> state;
        bool over;
        Byte result;
        Byte before = 0;
    };
    // Helpers that shape the state.
    auto computerPorts = [](int majorsLeft) {
        return [majorsLeft] {
            Ports[0].X = 3;
            Ports[1] = {1, 1, Byte(majorsLeft >= 1 ? 2 : 1), 2, 0, 1, 0};
            Ports[2] = {2, 1, Byte(majorsLeft >= 2 ? 2 : 1), 2, 0, 1, 0};
            Ports[3] = {3, 1, 2, 2, 0, 2, 0};  // a minor port never counts
        };
    };
    auto losses = [](std::vector<std::pair<Byte, Byte>> list) {
        return [list] {
            LossList[0].Class = static_cast<Byte>(list.size());
            for (std::size_t i = 0; i < list.size(); ++i) LossList[i + 1] = {list[i].first, list[i].second};
        };
    };
    auto heldPorts = [](int held) {
        return [held] {
            Ports[0].X = 4;
            for (Byte p = 1; p <= 4; ++p) Ports[p] = {p, 1, Byte(p <= held ? 1 : 2), 1, 0, 1, 1};
        };
    };
    auto escort = [](Byte progress, bool shipLeft, bool allActed) {
        return [=] {
            Objectives[1].Progress = progress;
            Units[PlayerUnitBase + 1].TIP = shipLeft ? 3 : 43;
            Units[PlayerUnitBase + 2].Acted = allActed ? 1 : 0;
            Units[PlayerUnitBase + 1].Acted = 1;
        };
    };
    auto enemiesLeft = [](bool left) { return [left] { Units[EnemyUnitBase + 1].Alive = left ? 1 : 0; }; };
    auto nothing = [] {};

    const Case cases[] = {
        // Type 1: conquer the computer's major ports, thresholds 8 / 12 / 16.
        {"1 taken in turn 8", 1, 8, 12, 16, 0, 0, 0, Immediate, 8, computerPorts(0), true, 3},
        {"1 taken in turn 12", 1, 8, 12, 16, 0, 0, 0, Immediate, 12, computerPorts(0), true, 2},
        {"1 taken in turn 16", 1, 8, 12, 16, 0, 0, 0, Immediate, 16, computerPorts(0), true, 1},
        {"1 one left", 1, 8, 12, 16, 0, 0, 0, Immediate, 10, computerPorts(1), false, 0},
        {"1 time up at 16", 1, 8, 12, 16, 0, 0, 0, EndOfTurn, 16, computerPorts(1), true, 0},
        {"1 before 16", 1, 8, 12, 16, 0, 0, 0, EndOfTurn, 15, computerPorts(1), false, 0},
        {"1 late: an earlier victory does not carry over", 1, 8, 12, 16, 0, 0, 0, Immediate, 17, computerPorts(0),
         true, 0, 0},
        // Type 2: hold major ports, thresholds 4 / 3 / 2, limit 15.
        {"2 three held at 15", 2, 4, 3, 2, 0, 0, 15, EndOfTurn, 15, heldPorts(3), true, 2},
        {"2 one held at 15", 2, 4, 3, 2, 0, 0, 15, EndOfTurn, 15, heldPorts(1), true, 0},
        {"2 four held after 15", 2, 4, 3, 2, 0, 0, 15, EndOfTurn, 16, heldPorts(4), true, 3},
        {"2 before the limit", 2, 4, 3, 2, 0, 0, 15, EndOfTurn, 14, heldPorts(4), false, 0},
        {"2 no immediate end", 2, 4, 3, 2, 0, 0, 15, Immediate, 15, heldPorts(4), false, 0},
        // Type 3: eliminate 4 Destroyers (43), thresholds 9 / 12 / 15.
        {"3 fourth in turn 10", 3, 9, 12, 15, 43, 4, 0, Immediate, 10,
         losses({{43, 2}, {43, 2}, {30, 2}, {43, 2}, {43, 1}, {43, 2}}), true, 2},
        {"3 own losses and other classes do not count", 3, 9, 12, 15, 43, 4, 0, Immediate, 10,
         losses({{43, 2}, {43, 1}, {30, 2}, {43, 2}, {43, 1}, {40, 2}}), false, 0},
        {"3 time up", 3, 9, 12, 15, 43, 4, 0, EndOfTurn, 15, losses({}), true, 0},
        // Type 4: escort class 3, thresholds 3 / 2 / 1, limit 12.
        {"4 three arrived, none left", 4, 3, 2, 1, 3, 0, 12, Immediate, 7, escort(3, false, false), true, 3},
        {"4 two arrived, third sunk", 4, 3, 2, 1, 3, 0, 12, Immediate, 9, escort(2, false, false), true, 2},
        {"4 at the limit after the last action", 4, 3, 2, 1, 3, 0, 12, Immediate, 12, escort(1, true, true), true, 1},
        {"4 at the limit, units still to act", 4, 3, 2, 1, 3, 0, 12, Immediate, 12, escort(1, true, false), false, 0},
        {"4 end of turn at the limit", 4, 3, 2, 1, 3, 0, 12, EndOfTurn, 12, escort(0, true, true), true, 0},
        {"4 end of turn, none left", 4, 3, 2, 1, 3, 0, 12, EndOfTurn, 5, escort(2, false, true), true, 2},
        // Type 5: destroy all, thresholds 5 / 8 / 12.
        {"5 last sunk in turn 5", 5, 5, 8, 12, 0, 0, 0, Immediate, 5, enemiesLeft(false), true, 3},
        {"5 enemies at the end of 12", 5, 5, 8, 12, 0, 0, 0, EndOfTurn, 12, enemiesLeft(true), true, 0},
        {"5 none at the end of 13", 5, 5, 8, 12, 0, 0, 0, EndOfTurn, 13, enemiesLeft(false), true, 1},
        {"5 still fighting", 5, 5, 8, 12, 0, 0, 0, Immediate, 6, enemiesLeft(true), false, 0},
        // Types 0 and 6 end only by defeat or abort.
        {"0 never", 0, 0, 0, 0, 0, 0, 0, EndOfTurn, 40, nothing, false, 0},
        {"6 never", 6, 0, 0, 0, 2, 0, 9, Immediate, 9, nothing, false, 0},
        {"6 no own unit left", 6, 0, 0, 0, 2, 0, 9, EndOfTurn, 3, [] { Units[PlayerUnitBase + 1].Alive = 0;
                                                                        Units[PlayerUnitBase + 2].Alive = 0; },
         true, 0},
        {"aborted", 1, 8, 12, 16, 0, 0, 0, Immediate, 3, computerPorts(0), true, 100, 100},
        // The last own unit sunk as the objective is reached: the immediate test still wins.
        {"5 both at once", 5, 5, 8, 12, 0, 0, 0, Immediate, 6, [] { Units[EnemyUnitBase + 1].Alive = 0;
                                                                      Units[PlayerUnitBase + 1].Alive = 0;
                                                                      Units[PlayerUnitBase + 2].Alive = 0; },
         true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetMissionState();
        LossList.fill(TLossEntry{});
        Objectives[1] = TObjectiveRec{c.type, c.major, c.victory, c.minor, c.cls, c.count, 1, 0, c.limit};
        PlayerUnitCount = 2;
        EnemyUnitCount = 1;
        Units[PlayerUnitBase + 1].Alive = 1;
        Units[PlayerUnitBase + 2].Alive = 1;
        Units[EnemyUnitBase + 1].Alive = 1;
        Units[EnemyUnitBase + 1].Acted = 1;
        GVREME = c.turn;
        MissionResult = c.before;
        c.state();
        if (c.test == Immediate) CheckMissionEnd();
        else CheckMissionEndOfTurn();
        EXPECT_EQ(MissionOver, c.over);
        EXPECT_EQ(MissionResult, c.result);
    }
}

// The hold-ports objective ends at or after its limit: a computer unit left without an action
// at the limit only puts it off to the next end of turn.
TEST_F(MissionRulesTest, HoldPortsEndsAtTheFirstEndOfTurnAfterTheLimit) {
    Objectives[1] = TObjectiveRec{2, 4, 3, 2, 0, 0, 0, 0, 15};
    PlayerUnitCount = EnemyUnitCount = 1;
    Units[PlayerUnitBase + 1].Alive = 1;
    Units[EnemyUnitBase + 1].Alive = 1;
    Ports[0].X = 1;
    Ports[1] = {1, 1, 1, 1, 0, 1, 1};
    GVREME = 15;
    CheckMissionEndOfTurn();
    EXPECT_FALSE(MissionOver);
    GVREME = 16;
    Units[EnemyUnitBase + 1].Acted = 1;
    CheckMissionEndOfTurn();
    EXPECT_TRUE(MissionOver);
    EXPECT_EQ(MissionResult, 0);  // one port held: below the minor threshold
}

// A result from an earlier mission is gone when the next battle starts its first turn.
TEST_F(MissionRulesTest, NoResultCarriesOverIntoANewBattle) {
    gametest::ShowBattleScreen();
    ui::Application().ProcessMessages();
    MissionResult = 3;
    GVREME = 0;
    Objectives[1] = TObjectiveRec{1, 8, 12, 16, 0, 0, 0, 0, 0};
    LoadInlineMap({"E....", "....."});
    PlaceTestUnit(PlayerSide, 43, 3, 2);
    StartPlayerTurn();
    EXPECT_EQ(GVREME, 1);
    EXPECT_EQ(MissionResult, 0);
    GVREME = 20;  // the port taken long after the last threshold: no victory
    Ports[1].Owner = 1;
    CheckMissionEnd();
    EXPECT_TRUE(MissionOver);
    EXPECT_EQ(MissionResult, 0);
}

// The end of a mission: the score, the campaign bookkeeping by result, the battle closed and
// the end screen shown.
TEST_F(MissionRulesTest, EndMissionScoresClosesAndKeepsTheCampaignBooks) {
    static int recorded, shown;
    static Byte askedCampaign, askedSlot, nextMission;
    CampaignMissionIdHook = [](Byte campaign, Byte slot) -> Byte {
        askedCampaign = campaign;
        askedSlot = slot;
        return nextMission;
    };
    RecordCampaignMissionHook = [] { ++recorded; };
    ShowEndOfMissionHook = [] {
        ++shown;
        EXPECT_FALSE(Form1->Visible());
    };
    struct Case {
        const char* name;
        Byte result, next;
        Byte finished;
        int records;
    } cases[] = {{"won, a next mission", 2, 7, 0, 1},
                 {"won the last mission", 3, 0, 1, 1},
                 {"lost", 0, 7, 1, 0},
                 {"aborted", 100, 7, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::ShowBattleScreen();
        ui::Application().ProcessMessages();
        Form1->LBinfo->Items().Add("line");
        GameType = 3;
        CampaignState.Finished = 0;
        CampaignState.CampaignIndex = 4;
        CampaignState.CurrentMission = 2;
        Objectives[1] = TObjectiveRec{1, 8, 12, 16, 0, 0, 0, 0, 0};
        GVREME = 10;
        Difficulty = 2;
        MissionScore = 0;
        MissionResult = c.result;
        recorded = shown = 0;
        askedSlot = 0;
        nextMission = c.next;
        EndMission();
        EXPECT_EQ(CampaignState.Finished, c.finished);
        EXPECT_EQ(recorded, c.records);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(Form1->LBinfo->Items().Count(), 0);
        EXPECT_FALSE(Form1->Visible());
        if (c.result >= 1 && c.result <= 3) {
            EXPECT_EQ(askedCampaign, 4);
            EXPECT_EQ(askedSlot, 3);
        }
    }
    // Won in turn 10 with thresholds 8 / 12 / 16 at CAPTAIN: victory 300, two turns left 50.
    EXPECT_EQ(GameType, 3);
    GameType = 2;
    gametest::ShowBattleScreen();
    MissionScore = 0;
    MissionResult = 2;
    GVREME = 10;
    EndMission();
    EXPECT_EQ(MissionScore, 350);
    // A result won after the threshold it names leaves no negative turns.
    MissionScore = 0;
    MissionResult = 3;
    GVREME = 9;
    EndMission();
    EXPECT_EQ(MissionScore, 500);
}

// Until the end-of-mission screen is bound, the end of a mission closes the battle and leaves
// a clean state behind for the next game from the main menu.
TEST_F(MissionRulesTest, WithoutTheEndScreenTheGameGoesBackToTheMenuClean) {
    gametest::ShowBattleScreen();
    ui::Application().ProcessMessages();
    LoadInlineMap({"E....", "....."});
    PlaceTestUnit(PlayerSide, 43, 3, 2);
    GameType = 2;
    GVREME = 9;
    MissionResult = 2;
    ProductionPoints = 40;
    EndMission();
    EXPECT_FALSE(Form1->Visible());
    EXPECT_EQ(GVREME, 0);
    EXPECT_EQ(Units[PlayerUnitBase + 1].Alive, 0);
    EXPECT_EQ(MissionResult, 0);
    EXPECT_EQ(ProductionPoints, 0);
}

// Under the conquest objective, a player ship whose stern comes to lie on the last computer
// major port takes it and the mission ends at once with its result.
TEST_F(MissionRulesTest, TakingTheLastMajorPortEndsTheMission) {
    static int shown;
    static Byte result;
    shown = 0;
    ShowEndOfMissionHook = [] {
        ++shown;
        result = MissionResult;
    };
    gametest::ShowBattleScreen();
    ui::Application().ProcessMessages();
    LoadInlineMap({"..........", "....E.....", "..........", ".........."});
    Objectives[1] = TObjectiveRec{1, 8, 12, 16, 0, 0, 0, 0, 0};
    BuildRangeMasks();
    const Word cruiser = PlaceTestUnit(PlayerSide, 50, 2, 2, 0);  // speed 4, stern at (1, 2)
    GVREME = 9;
    Units[cruiser].X2 = 6;  // the stern follows into (5, 2), the port
    Units[cruiser].Y2 = 2;
    ExecuteUnitMove(cruiser);
    EXPECT_EQ(Units[cruiser + 100].X, 5);
    EXPECT_EQ(Ports[1].Owner, 1);
    EXPECT_TRUE(MissionOver);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(result, 2);
    EXPECT_FALSE(Form1->Visible());
}

}  // namespace
