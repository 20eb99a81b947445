// The turn cycle and unit selection: the banners with their texts, colours and pauses, what the
// cycle does to the units, the ring order of the next-unit search, view centring, repairs, a
// range error in the computer's phase, and three whole turns played through the routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/CellDrawing.h"
#include "battle/ComputerTurn.h"
#include "battle/ContactsFire.h"
#include "battle/FogOfWar.h"
#include "battle/MapViews.h"
#include "battle/MissionRules.h"
#include "battle/Radar.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/TurnCycle.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "battle/UnitMoves.h"
#include "rtl/Errors.h"
#include "state/UnitClasses.h"
#include "sys/Headless.h"
#include "sys/Sys.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

std::vector<std::string>& ShownErrors() {
    static std::vector<std::string> v;
    return v;
}

class TurnCycleTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        BuildRangeMasks();
        CommandMode = 1;
        ShownErrors().clear();
    }
    void TearDown() override {
        sys::headless::SetIdleHook(nullptr);
        sys::headless::SetPresentHook(nullptr);
        ComputerPhase = ComputerTurn;
        ui::Application().SetExceptionView([](const std::string& text) { ui::ShowMessage(text); });
        ui::Application().Reset();
        BattleFixture::TearDown();
    }

    // The battle screen and the message window over an open-sea map. Every modal window that
    // waits for the player (the turn summary) is answered with a key; an idle wait with no
    // window to answer ends the program's waits and is counted.
    void Screen(Integer side = 30) {
        summaries = dry = 0;
        gametest::ShowOpenSeaBattleScreen(side);
        ui::Application().SetExceptionView([](const std::string& text) { ShownErrors().push_back(text); });
        sys::headless::SetIdleHook([this] {
            if (ui::ActiveForm() != Form1) {
                ++summaries;
                sys::headless::PushKey(sys::VK_RETURN);
            } else {
                ++dry;
                sys::headless::PushQuit();
            }
        });
    }

    int summaries = 0;
    int dry = 0;

    static void Act(Word unit, Integer x, Integer y) {
        Units[unit].X2 = static_cast<Byte>(x);
        Units[unit].Y2 = static_cast<Byte>(y);
        ExecuteUnitMove(unit);
    }
};

// The banners in their order, texts, colours and times, each on the screen as soon as it is
// set; with GFINALE clear only the three plain pauses remain.
TEST_F(TurnCycleTest, BannersInTheirOrderAndTimes) {
    struct State {
        std::string text;  // empty: hidden
        ui::TColor back, fore;
        std::uint64_t ms;
    };
    for (bool final : {true, false}) {
        SCOPED_TRACE(final);
        Screen();
        GFINALE = final;
        ComputerPhase = [] {};  // its own pauses are not the cycle's
        PlaceTestUnit(PlayerSide, 43, 5, 5);
        GVREME = 1;
        std::vector<State> seen;
        std::vector<std::uint64_t> ticks;
        const ui::TLabel* b = Form1->lbENDTURNPORUKA;
        const ui::TPoint at = b->ClientToScreen({3, 8});
        sys::headless::SetPresentHook([&] {
            if (ui::ActiveForm() != Form1) return;  // the turn summary at the end
            const std::string text = b->Visible() ? b->Caption() : "";
            if (!seen.empty() && seen.back().text == text) return;
            if (b->Visible()) {
                EXPECT_EQ(gametest::ScreenAt(at), ui::ColorToPixel(b->Color())) << text << " not on the screen";
            }
            seen.push_back({text, b->Color(), b->Font().Color, 0});
            ticks.push_back(sys::TickMs());
        });
        const std::uint64_t t0 = sys::TickMs();
        EndPlayerPhase();
        sys::headless::SetPresentHook(nullptr);
        ASSERT_GE(seen.size(), 2u);
        for (std::size_t i = 0; i + 1 < seen.size(); ++i) seen[i].ms = ticks[i + 1] - ticks[i];
        EXPECT_EQ(ticks[0] - t0, 0u);
        const std::vector<State> want = {
            {"", 0, 0, 485},
            {"END OF PLAYER PHASE", ui::clNavy, ui::clYellow, final ? 985u : 0u},
            {"CLEARING RADAR RANGES", ui::clNavy, ui::clAqua, final ? 685u : 0u},
            {"", 0, 0, 0},
            {"START OF ENEMY PHASE", ui::clRed, ui::clYellow, final ? 985u : 785u},
            {"ENEMY PHASE", ui::clRed, ui::clBlack, 385},
            {"END OF ENEMY PHASE", ui::clRed, ui::clYellow, final ? 885u : 0u},
            {"", 0, 0, 0},
        };
        ASSERT_EQ(seen.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(seen[i].text, want[i].text);
            if (i + 1 < want.size()) {
                EXPECT_EQ(seen[i].ms, want[i].ms);
            }
            if (!want[i].text.empty()) {
                EXPECT_EQ(seen[i].back, want[i].back);
                EXPECT_EQ(seen[i].fore, want[i].fore);
            }
        }
        EXPECT_EQ(GVREME, 2);
        EXPECT_EQ(summaries, 1);
        EXPECT_EQ(MessageCode, 1);
        EXPECT_EQ(dry, 0);
        TearDown();
        SetUp();
    }
}

// After the cycle: shots full, attack marks cleared, coverage cleared, aircraft back where
// their moves began (on top of what stands there), visible computer ships hidden.
TEST_F(TurnCycleTest, CycleRefillsReturnsAircraftAndHidesTheEnemy) {
    Screen();
    GVREME = 1;
    const Word d = PlaceTestUnit(PlayerSide, 43, 5, 5);
    const Word carrier = PlaceTestUnit(PlayerSide, 73, 10, 10, 0);
    const Word plane = PlaceTestUnit(PlayerSide, 80, 20, 20);
    const Word enemy = PlaceTestUnit(ComputerSide, 43, 25, 25);
    const Word gun = PlaceTestUnit(ComputerSide, 100, 28, 28);
    Units[enemy].VID = 1;
    Units[gun].VID = 1;
    Units[d].PALJBA = 0;
    Units[d].AttackCode = 120;
    Units[d].PortGunHit = 4;
    Units[d].Acted = 1;
    Units[plane].X3 = 10;  // began its move on the carrier
    Units[plane].Y3 = 10;
    RadarScan(d, 1);
    ASSERT_NE(TerrainWordAt(5, 6) % 100 / 10, 0);

    EndPlayerPhase();
    EXPECT_EQ(Units[d].PALJBA, UnitClasses[43].Fire);
    EXPECT_EQ(Units[d].AttackCode, 0);
    EXPECT_EQ(Units[d].PortGunHit, 0);
    EXPECT_EQ(Units[d].Acted, 0);
    EXPECT_EQ(TerrainWordAt(5, 6) % 100 / 10 % 5, 0);  // cleared (the new turn's range mark stays)
    EXPECT_EQ(GM[10][10], plane);
    EXPECT_EQ(Units[plane].POZADINA, carrier);
    EXPECT_EQ(Units[plane].X, 10);
    EXPECT_EQ(GM[20][20], 0);
    EXPECT_EQ(Units[enemy].VID, 0);
    EXPECT_EQ(Units[gun].VID, 1);
    EXPECT_EQ(GhostList[0].X, 1);
    EXPECT_EQ(GVREME, 2);
    EXPECT_EQ(GMARKobj, d);
    EXPECT_EQ(Units[d].Marked, 1);
    EXPECT_EQ(battletest::StackProblems(), "");
}

// The next unit: rings around the last one, inside the view only, top row, bottom row, left
// column, right column; then slot order in the view; then just outside it (the view scrolls
// just enough); then anywhere (centred). Units off the map are never chosen.
TEST_F(TurnCycleTest, SelectNextUnitRingOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<Integer, Integer>> units;  // the first is the unit that has acted
        Integer pick;                                    // index into units
        Integer viewX, viewY;                            // the view after the choice
    } cases[] = {
        {"two away inside before one away outside", {{14, 7}, {15, 7}, {12, 7}}, 2, 0, 0},
        {"top row first", {{7, 7}, {6, 8}, {8, 6}}, 2, 0, 0},
        {"top row west before east", {{7, 7}, {8, 6}, {6, 6}}, 2, 0, 0},
        {"bottom row before the columns", {{7, 7}, {6, 7}, {8, 8}}, 2, 0, 0},
        {"left column before right", {{7, 7}, {8, 7}, {6, 7}}, 2, 0, 0},
        {"nearer ring first", {{7, 7}, {9, 9}, {7, 8}}, 2, 0, 0},
        {"slot order in the view when the ring misses", {{3, 3}, {14, 14}, {1, 14}}, 1, 0, 0},
        {"just outside: scroll to the last column", {{3, 3}, {17, 5}}, 1, 3, 0},
        {"just outside above: scroll to the first row", {{3, 20}, {5, 16}}, 1, 0, 15},
        {"far away: centred", {{3, 3}, {25, 25}}, 1, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen();
        if (c.units[0].second == 20) ViewY = 16;
        std::vector<Word> u;
        for (const auto& [x, y] : c.units) u.push_back(PlaceTestUnit(PlayerSide, 43, x, y));
        Units[u[0]].Acted = 1;
        GMARKobj = u[0];
        const std::uint64_t t0 = sys::TickMs();
        SelectNextUnit();
        EXPECT_EQ(GMARKobj, u[static_cast<std::size_t>(c.pick)]);
        EXPECT_EQ(Units[GMARKobj].Marked, 1);
        EXPECT_EQ(Units[u[0]].Marked, 0);
        EXPECT_EQ(ViewX, c.viewX);
        EXPECT_EQ(ViewY, c.viewY);
        EXPECT_EQ(sys::TickMs() - t0, std::string(c.name) == "far away: centred" ? 135u : 0u);
        ResetMissionState();
    }
}

TEST_F(TurnCycleTest, SelectionSkipsUnitsOffTheMapAndEndsThePhase) {
    Screen();
    GVREME = 1;
    const Word a = PlaceTestUnit(PlayerSide, 43, 5, 5);
    const Word waiting = PlaceTestUnit(PlayerSide, 80, 0, 0);  // an aircraft not yet placed
    Units[a].Acted = 1;
    GMARKobj = a;
    SelectNextUnit();  // nothing left that can act: the cycle runs and turn 2 starts
    EXPECT_EQ(GVREME, 2);
    EXPECT_EQ(GMARKobj, a);
    EXPECT_NE(GMARKobj, waiting);
    EXPECT_EQ(summaries, 1);
    EXPECT_EQ(Units[a].Acted, 0);
}

TEST_F(TurnCycleTest, CentreViewOnLimitsTheOrigin) {
    struct Case {
        Integer x, y, viewX, viewY;
    } cases[] = {{3, 50, 0, 43}, {95, 95, 82, 82}, {50, 50, 43, 43}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Screen(96);
        const Word u = PlaceTestUnit(PlayerSide, 43, c.x, c.y);
        CentreViewOn(u);
        EXPECT_EQ(ViewX, c.viewX);
        EXPECT_EQ(ViewY, c.viewY);
        ResetMissionState();
    }
    // Strictly inside: nothing; on the last column: centred all the same.
    Screen(96);
    ViewX = ViewY = 10;
    const Word in = PlaceTestUnit(PlayerSide, 43, 15, 15);
    CentreViewOn(in);
    EXPECT_EQ(ViewX, 10);
    const Word edge = PlaceTestUnit(PlayerSide, 43, 24, 15);
    CentreViewOn(edge);
    EXPECT_EQ(ViewX, 17);
    EXPECT_EQ(ClampX(0), 1);
    EXPECT_EQ(ClampX(97), 96);
    EXPECT_EQ(ClampY(40), 40);
}

TEST_F(TurnCycleTest, RepairAmountAndButton) {
    struct Case {
        const char* name;
        Byte helper;     // auxiliary class beside the ship, 0 none
        bool inPort;
        Byte amount;
    } cases[] = {{"heavy auxiliary", 96, false, 3}, {"light auxiliary", 90, false, 2},
                 {"auxiliary ship", 93, false, 2}, {"own port", 0, true, 2}, {"nothing", 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen();
        LoadInlineMap({"..........", "..........", "....P.....", "..........", ".........."});
        const Word d = PlaceTestUnit(PlayerSide, 43, c.inPort ? 5 : 2, c.inPort ? 3 : 2);
        if (c.helper) PlaceTestUnit(PlayerSide, c.helper, 3, 3);
        Units[d].oklop = 2;
        EXPECT_EQ(RepairAmount(d), c.amount);
        UpdateRepairButton(d);
        EXPECT_EQ(Form1->BtREPAIR->Enabled(), c.amount > 0);
        Units[d].Acted = 1;  // a unit that has acted never repairs
        UpdateRepairButton(d);
        EXPECT_FALSE(Form1->BtREPAIR->Enabled());
        ResetMissionState();
    }
    // An undamaged unit, an aircraft: never; a cruiser's stern beside the auxiliary counts.
    Screen();
    const Word whole = PlaceTestUnit(PlayerSide, 43, 5, 5);
    PlaceTestUnit(PlayerSide, 96, 6, 6);
    UpdateRepairButton(whole);
    EXPECT_FALSE(Form1->BtREPAIR->Enabled());
    const Word plane = PlaceTestUnit(PlayerSide, 80, 7, 7);
    Units[plane].oklop = 1;
    UpdateRepairButton(plane);
    EXPECT_FALSE(Form1->BtREPAIR->Enabled());
    const Word cruiser = PlaceTestUnit(PlayerSide, 53, 10, 6, 0);  // stern at (9, 6)
    EXPECT_EQ(RepairAmount(cruiser), 0);
    PlaceTestUnit(PlayerSide, 90, 8, 7);
    EXPECT_EQ(RepairAmount(cruiser), 2);
}

// A range error in the computer's phase is shown; the cycle still refills the computer's
// shots and starts the next turn.
TEST_F(TurnCycleTest, RangeErrorInTheComputerPhaseLetsTheTurnGoOn) {
    Screen();
    GVREME = 3;
    PlaceTestUnit(PlayerSide, 43, 5, 5);
    const Word e = PlaceTestUnit(ComputerSide, 43, 20, 20);
    ComputerPhase = [] {
        Units[EnemyUnitBase + 1].PALJBA = 0;
        ComputerTurnActive = true;
        throw rtl::ERangeError();
    };
    EndPlayerPhase();
    ASSERT_EQ(ShownErrors().size(), 1u);
    EXPECT_EQ(ShownErrors()[0], "Range check error");
    EXPECT_EQ(Units[e].PALJBA, UnitClasses[43].Fire);
    EXPECT_FALSE(ComputerTurnActive);
    EXPECT_EQ(GVREME, 4);
    EXPECT_EQ(summaries, 1);
}

// Three whole turns on a test map: every own unit moves (towards the enemy, firing when it
// can) or stands, the computer's ships sit in range; after every action the stack invariant
// holds.
TEST_F(TurnCycleTest, ThreeTurnsKeepEveryStackSound) {
    Screen();
    LoadTestMap(48);
    LayoutMinimap();
    Objectives[1].Type = 5;
    Objectives[1].MajorVictory = 20;
    Objectives[1].Victory = 25;
    Objectives[1].MinorVictory = 30;
    // Sea cells in the upper left, for both fleets.
    std::vector<std::pair<Integer, Integer>> sea;
    for (Integer y = 3; y <= 40 && sea.size() < 60; ++y)
        for (Integer x = 3; x <= 40; ++x)
            if (TerrainWordAt(x, y) / 100 < TileLayerSize && !TopUnitAt(x, y) && TerrainWordAt(x, y) < 100)
                if ((x + y) % 3 == 0) sea.emplace_back(x, y);
    ASSERT_GE(sea.size(), 20u);
    const Byte ours[] = {43, 53, 23, 80, 63, 20, 3};
    for (std::size_t i = 0; i < std::size(ours); ++i)
        PlaceTestUnit(PlayerSide, ours[i], sea[i * 2].first, sea[i * 2].second, 0);
    const Byte theirs[] = {43, 30, 53, 13};
    for (std::size_t i = 0; i < std::size(theirs); ++i)
        PlaceTestUnit(ComputerSide, theirs[i], sea[i * 2 + 1].first, sea[i * 2 + 1].second, 2);
    ASSERT_EQ(battletest::StackProblems(), "");

    // The player fires at every contact it is waiting for, then moves on.
    int clicks = 0;
    sys::headless::SetIdleHook([this, &clicks] {
        if (ui::ActiveForm() != Form1) {
            ++summaries;
            sys::headless::PushKey(sys::VK_RETURN);
            return;
        }
        if (CommandMode == 2 && ++clicks < 1000) {
            for (Word c = EnemyUnitBase + 1; c <= EnemyUnitBase + EnemyUnitCount; ++c)
                if (Units[c].Alive && Units[c].VID == 1 && CanSee(GMARKobj, c)) {
                    // The player scrolls a contact at the view's edge into sight first.
                    if (!(ViewX < Units[c].X && Units[c].X <= ViewX + 14 && ViewY < Units[c].Y &&
                          Units[c].Y <= ViewY + 14)) {
                        ViewX = std::clamp<Integer>(Units[c].X - 7, 0, MapWidth - 14);
                        ViewY = std::clamp<Integer>(Units[c].Y - 7, 0, MapHeight - 14);
                        RedrawMapView();
                    }
                    const ui::TPoint p = Form1->EKR->ClientToScreen(
                        {(Units[c].X - ViewX - 1) * 42 + 21, (Units[c].Y - ViewY - 1) * 42 + 21});
                    sys::headless::PushClick(p.X, p.Y, sys::mbRight);
                    return;
                }
        }
        ++dry;
        sys::headless::PushQuit();
    });
    ui::Application().ProcessMessages();  // the battle screen is the active form
    GVREME = 0;
    StartPlayerTurn();
    ASSERT_EQ(GVREME, 1);
    int actions = 0;
    while (GVREME <= 3 && !MissionOver && actions < 200 && dry == 0) {
        const Word u = GMARKobj;
        ASSERT_NE(u, 0);
        ASSERT_EQ(Units[u].Acted, 0);
        // Alternate: a move three cells south-east, or STAND.
        if (actions % 3 == 2)
            Act(u, Units[u].X, Units[u].Y);
        else
            Act(u, Units[u].X + 3, Units[u].Y + 3);
        ++actions;
        ASSERT_EQ(battletest::StackProblems(), "") << "after action " << actions;
    }
    EXPECT_EQ(dry, 0);
    EXPECT_GE(GVREME, 4);
    EXPECT_GE(summaries, 4);
    EXPECT_GT(actions, 3 * 7 - 3);
    Integer armourLost = 0;
    for (Word c = EnemyUnitBase + 1; c <= EnemyUnitBase + EnemyUnitCount; ++c)
        armourLost += UnitClasses[Units[c].TIP].Armor - (Units[c].Alive ? Units[c].oklop : 0);
    EXPECT_GT(armourLost, 0) << "the player's units never fired";
}

}  // namespace
