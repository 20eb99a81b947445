// The computer's phase: reach and attack cells, closing in on known player units, the passes
// for port guns and holding units, the sweep rule, the orders by state and the end of phase.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "battle/ComputerGroups.h"
#include "battle/ComputerTurn.h"
#include "battle/ComputerZones.h"
#include "battle/ContactsFire.h"
#include "battle/MapViews.h"
#include "battle/Sprites.h"
#include "sys/Png.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/GameFolderFixture.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

// Checks the computer's phase by setting up small battles in the global tables (Units, Groups,
// Zones, the GM map), running either one step of the phase or the whole of ComputerTurn, and
// reading the same tables back. SetUp leaves an empty 48 x 48 sea in turn 5 with nation 2 as the
// enemy. Tests then place units, tie them to a patrol group where orders matter, and set their
// states before the phase runs. Because the state is global, loops over cases must reset it and
// clear the sea before they place anything.
class ComputerTurnTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        BuildRangeMasks();
        // The clock stands still at a fixed time, so draws re-seeded from it repeat from run to
        // run and the exact cells and shot counts below can be expected.
        sys::headless::SetAutoAdvance(0);
        sys::headless::SetTime(43200000);
        EnemyNation = 2;
        GVREME = 5;
        OpenSea(48, 48);
    }
    // Call this before placing units: it wipes the map words but leaves Units alone, so a unit
    // placed earlier would keep its X and Y while its cell reads as empty sea.
    static void OpenSea(Integer w, Integer h) {
        GM.fill(0);
        GpM.fill(0);
        Ports.fill(TPortRec{});
        MapWidth = w;
        MapHeight = h;
    }
    static std::pair<Integer, Integer> Cell(Word u) { return {Units[u].X, Units[u].Y}; }
    // Turns the cell handed back through the last parameter into a pair that EXPECT_EQ can
    // compare; (0, 0) means that no attack cell was found.
    static std::pair<Integer, Integer> AttackCell(Word u, Integer x, Integer y) {
        TCell c;
        AiFindAttackSquare(u, static_cast<Byte>(x), static_cast<Byte>(y), c);
        return {c.x, c.y};
    }
    // One patrol zone of 18 at (1, 1) with its sectors and one group of the given units.
    Byte PatrolGroup(std::initializer_list<Word> members) {
        // The zone must have its size and corner before BuildZoneSectors divides it. Each call
        // rebuilds the sectors of zone 5, which would disturb a group already assigned there.
        TZoneRec& z = Zones[5];
        z.Size = 18;
        z.X0 = 1;
        z.Y0 = 1;
        ZoneCount = 1;
        BuildZoneSectors();
        const Byte g = ++GroupCount;
        Integer slot = 0;
        // Membership is stored twice, as the group number in the unit and as the unit number in
        // the group, and both must agree. Member slots start at 1, so after the loop slot equals
        // the number of members.
        for (Word m : members) {
            Units[m].GRUPA = g;
            Groups[g].BRODOVI[++slot] = m;
        }
        Groups[g].ShipCount = static_cast<Byte>(slot);
        Groups[g].Zone = 5;
        return g;
    }
};

TEST_F(ComputerTurnTest, ReachOfADestroyer) {
    // The result is the rounded distance, or 0 for out of reach. For (23, 21) sqrt(10) is about
    // 3.16 and gives 3; four cells is already too far. The unit's own cell also gives 0, so a
    // caller can't tell it from an unreachable one.
    const Word d = PlaceTestUnit(ComputerSide, 43, 20, 20);  // speed 3, range 1: reach below 4 + 1
    EXPECT_EQ(AiInReach(d, 23, 21), 3);
    EXPECT_EQ(AiInReach(d, 24, 20), 0);
    EXPECT_EQ(AiInReach(d, 20, 20), 0) << "standing on the cell";
    EXPECT_EQ(AiInReach(d, 17, 22), 0) << "sqrt(13) rounds to 4";
}

TEST_F(ComputerTurnTest, AttackSquareByClass) {
    // The land lies at (20, 19) and the second player unit at (21, 20), which leaves (19, 20) and
    // (20, 21) as free side neighbours. From (18, 18) the nearer one is sqrt(5), about 2.24, away
    // and so beyond speed 2; the free diagonal (19, 19) is close enough, yet the escort doesn't
    // take it. The destroyer and the aircraft start from the same cell, so their different answers
    // come from the class alone.
    struct Case {
        const char* name;
        Byte cls;
        Integer x, y;  // the unit; the target stands at (20, 20)
        std::pair<Integer, Integer> cell;
    } cases[] = {
        {"escort: a side neighbour in its move radius", 20, 17, 20, {19, 20}},
        {"escort: no side neighbour within speed 2", 20, 18, 18, {0, 0}},
        {"carrier of speed 3 stops three cells away", 73, 20, 14, {20, 17}},
        {"destroyer: the land neighbour is skipped, a diagonal is next", 43, 22, 17, {21, 19}},
        {"aircraft may take the land cell", 83, 22, 17, {20, 19}},
        {"transport never closes in", 3, 20, 18, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Units of the previous case must go first, or they would occupy cells and change which
        // neighbour is free.
        ResetMissionState();
        OpenSea(48, 48);
        GM[20][19] = LandFillWord;
        PlaceTestUnit(PlayerSide, 43, 20, 20);
        PlaceTestUnit(PlayerSide, 43, 21, 20);  // an occupied side neighbour is never taken
        const Word u = PlaceTestUnit(ComputerSide, c.cls, c.x, c.y);
        EXPECT_EQ(AttackCell(u, 20, 20), c.cell);
    }
}

TEST_F(ComputerTurnTest, AircraftCloseInBeforeShipsAndStopWhenTheTargetSinks) {
    const Word target = PlaceTestUnit(PlayerSide, 46, 20, 20);
    // Armour 4 is chosen to lie between the aircraft's 3 shots and the 5 of aircraft and first
    // ship together, so the shots left over reveal who fired first.
    Units[target].oklop = 4;
    const Word ship = PlaceTestUnit(ComputerSide, 43, 17, 20);    // fire 2, three cells west
    const Word plane = PlaceTestUnit(ComputerSide, 83, 26, 20);   // fire 3, numbered after the ship
    const Word late = PlaceTestUnit(ComputerSide, 43, 20, 23);    // in reach too
    // AiCloseInOnUnit is called directly here, without ComputerTurn, so the target is entered in
    // AGONIC by hand.
    AGONIC[0] = 1;
    AGONIC[1] = target;
    AiCloseInOnUnit(target);
    EXPECT_EQ(Units[target].Alive, 0);
    EXPECT_EQ(Units[plane].Acted, 1);
    // Had the ship, with its lower number, gone first, it would have ended with 0 shots and the
    // aircraft with 1.
    EXPECT_EQ(Units[plane].PALJBA, 0) << "the aircraft fired first, all three shots";
    EXPECT_EQ(Cell(plane), std::make_pair(26, 20)) << "a computer aircraft does not fly";
    EXPECT_EQ(Units[ship].Acted, 1);
    EXPECT_EQ(Units[ship].PALJBA, 1) << "one shot was left to fire";
    // The ship moves two cells to the target's west neighbour, since its range of 1 doesn't reach
    // from three cells away.
    EXPECT_EQ(Cell(ship), std::make_pair(19, 20));
    EXPECT_EQ(Units[late].Acted, 0) << "the closing-in ends with the target";
    EXPECT_EQ(Cell(late), std::make_pair(20, 23));
    EXPECT_EQ(battletest::StackProblems(), "");
}

TEST_F(ComputerTurnTest, AContactOfThePhaseDrawsTheOthersIn) {
    const Word target = PlaceTestUnit(PlayerSide, 46, 20, 20);  // armour 6
    const Word frigate = PlaceTestUnit(ComputerSide, 30, 21, 20);  // holds, sees the target
    // Holding keeps the frigate in place; its sighting of the target next to it is what brings in
    // the aircraft and the ship, which have no orders of their own.
    Units[frigate].STANJE = StateHolding;
    const Word far = PlaceTestUnit(ComputerSide, 43, 40, 40);    // out of reach, no orders
    const Word plane = PlaceTestUnit(ComputerSide, 83, 26, 20);
    const Word ship = PlaceTestUnit(ComputerSide, 43, 17, 20);
    ComputerTurn();
    EXPECT_EQ(Units[target].Alive, 0) << "2 + 3 + 1 shots";
    EXPECT_EQ(Cell(frigate), std::make_pair(21, 20));
    EXPECT_EQ(Units[plane].Acted, 1);
    EXPECT_EQ(Units[ship].Acted, 1);
    EXPECT_EQ(Units[far].Acted, 0);
    // The end of the phase refills the shots, so PALJBA can't show here who fired; the Acted flags
    // above do that.
    for (Word u : {frigate, far, plane, ship}) EXPECT_EQ(Units[u].PALJBA, UnitClasses[Units[u].TIP].Fire);
    EXPECT_EQ(ComputerTurnActive, false);
}

TEST_F(ComputerTurnTest, PortGunsAndHoldingUnitsFireWhereTheyStand) {
    // Lay the land before placing the gun, as writing it afterwards would overwrite the gun's word
    // in the map.
    GM[10][10] = LandFillWord;
    const Word gun = PlaceTestUnit(ComputerSide, 103, 10, 10);  // range 4
    const Word holder = PlaceTestUnit(ComputerSide, 43, 30, 30);
    Units[holder].STANJE = StateHolding;
    // The target is sqrt(5), about 2.24, cells from the gun and within its range of 4; the other
    // one touches the holding ship diagonally. Neither shooter has to move.
    const Word a = PlaceTestUnit(PlayerSide, 20, 12, 11);
    const Word b = PlaceTestUnit(PlayerSide, 20, 31, 31);
    ComputerTurn();
    EXPECT_EQ(Cell(gun), std::make_pair(10, 10));
    EXPECT_EQ(Cell(holder), std::make_pair(30, 30));
    EXPECT_LT(Units[a].oklop, UnitClasses[20].Armor);
    EXPECT_LT(Units[b].oklop, UnitClasses[20].Armor);
}

TEST_F(ComputerTurnTest, SweepRuleByState) {
    struct Case {
        const char* name;
        Byte state;
        bool newSector;
    } cases[] = {
        {"sweeping", StateSweeping, true},
        {"heading for its lane", StateToLane, true},
        {"no orders", StateNone, false},
        {"in transit", StateTransit, false},
        {"heading for the port", StateToPort, false},
        {"holding", StateHolding, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetMissionState();
        EnemyNation = 2;
        GVREME = 5;
        // Nation, turn and sea are set again after the reset, so each case starts as SetUp leaves
        // it.
        OpenSea(48, 48);
        const Word u = PlaceTestUnit(ComputerSide, 43, 9, 9);
        const Byte g = PatrolGroup({u});
        Units[u].STANJE = c.state;
        // A non-zero start is needed because the check below takes a count of 0 as the sign that a
        // new sweep began.
        Units[u].SweepCount = 100;  // hit in the player's phase
        Units[u].X3 = 9;
        Units[u].Y3 = 12;
        Units[u].ZONA = 5;
        ComputerTurn();
        // A new sector and a cleared count must come together: the first two states give both, the
        // other four neither.
        EXPECT_EQ(Groups[g].Sector != 0, c.newSector);
        EXPECT_EQ(Units[u].SweepCount == 0, c.newSector);
    }
}

TEST_F(ComputerTurnTest, WithoutAFreeSectorTheGroupKeepsSweeping) {
    const Word u = PlaceTestUnit(ComputerSide, 43, 9, 9);
    const Word v = PlaceTestUnit(ComputerSide, 43, 9, 13);
    const Byte g = PatrolGroup({u, v});
    // Marking each sector with a group number other than g leaves none free for AssignSector to
    // hand out.
    for (Integer s = 1; s <= Zones[5].SectorCount; ++s) Zones[5].Sectors[s].Occupant = 9;
    for (Word m : {u, v}) {
        Units[m].STANJE = StateSweeping;
        // The count starts at 5, so finding at most 1 afterwards shows that it was restarted; the
        // margin allows for one step counted later in the same phase.
        Units[m].SweepCount = 5;
        Units[m].X3 = Units[m].X;
        Units[m].Y3 = Units[m].Y;
    }
    ComputerTurn();
    EXPECT_EQ(Groups[g].Sector, 0);
    for (Word m : {u, v}) {
        EXPECT_EQ(Units[m].STANJE, StateSweeping);
        EXPECT_LE(Units[m].SweepCount, 1);
    }
}

TEST_F(ComputerTurnTest, ArrivedUnitStartsItsPatrolAndMovesToward) {
    const Word u = PlaceTestUnit(ComputerSide, 43, 9, 9);
    const Byte g = PatrolGroup({u});
    Units[u].STANJE = StateArrived;
    ComputerTurn();
    // Stops the test here if no sector was given; otherwise the next comparison could pass with 0
    // on both sides.
    ASSERT_NE(Groups[g].Sector, 0);
    EXPECT_EQ(Units[u].SEKTOR, Groups[g].Sector);
    EXPECT_EQ(Units[u].STANJE, StateToLane);
    EXPECT_NE(Cell(u), std::make_pair(9, 9)) << "state 11 moves in the turn it starts its patrol";
    EXPECT_EQ(Units[u].Acted, 1);
}

TEST_F(ComputerTurnTest, EndOfPhaseRefillsAndAgesTheGroups) {
    const Word u = PlaceTestUnit(ComputerSide, 43, 9, 9);
    // Position (0, 0) lies outside the map, whose cells start at 1, and the refill must pass such
    // a unit over.
    const Word off = PlaceTestUnit(ComputerSide, 83, 0, 0);  // not on the map
    const Byte g = PatrolGroup({u});
    Units[u].PALJBA = 0;
    Units[off].PALJBA = 0;
    // Both counters go up by exactly one per phase, from 4 to 5 and from 10 to 11.
    Groups[g].TimeInZone = 4;
    Groups[g].T = 10;
    ComputerTurn();
    EXPECT_EQ(Units[u].PALJBA, UnitClasses[43].Fire);
    EXPECT_EQ(Units[off].PALJBA, 0);
    EXPECT_EQ(Groups[g].TimeInZone, 5);
    EXPECT_EQ(Groups[g].T, 11);
}

TEST_F(ComputerTurnTest, AGroupThatLosesItsLastMemberFreesItsSector) {
    const Word u = PlaceTestUnit(ComputerSide, 43, 9, 9);
    const Word v = PlaceTestUnit(ComputerSide, 43, 9, 13);
    const Byte g = PatrolGroup({u, v});
    AssignSector(g);
    // The number is kept in a local so the sector can still be checked after the group has lost
    // its last member, whatever the group's own field then holds.
    const Byte s = Groups[g].Sector;
    ASSERT_NE(s, 0);
    const Word shooter = PlaceTestUnit(PlayerSide, 63, 20, 20);
    // With armour 1 a single shot sinks the ship, so each FireShot below removes one member and
    // the group goes from two to one to none.
    Units[u].oklop = 1;
    FireShot(shooter, u);
    EXPECT_EQ(Zones[5].Sectors[s].Occupant, g) << "one member is still afloat";
    Units[v].oklop = 1;
    FireShot(shooter, v);
    EXPECT_EQ(Groups[g].ShipCount, 0);
    EXPECT_EQ(Zones[5].Sectors[s].Occupant, 0);
}

// ---- On the battle screen ----

class ComputerBattleScreenTest : public ComputerTurnTest {
protected:
    void TearDown() override {
        // The hook may hold references to a test's local variables, so it is removed before
        // closing the screen can present another picture.
        sys::headless::SetPresentHook(nullptr);
        if (Form1) {
            // Reset disposes of the forms, after which Form1 would dangle; clearing it keeps the
            // next test from using it.
            ui::Application().Reset();
            Form1 = nullptr;
        }
        ComputerTurnTest::TearDown();
    }
    // The battle screen with its pictures, shown: its first activation sets the battle up.
    static void ShowScreen() {
        // Map, units and GVREME must be ready before this call, because the set-up reads them.
        // Pictures are loaded before Show so the first drawing has them, and once ProcessMessages
        // returns the activation has been handled.
        ui::Application().Reset();
        RegisterGameForms();
        ui::Application().CreateForm(Form1);
        LoadSprites();
        LoadCoastTextures(1);
        Form1->Show();
        ui::Application().ProcessMessages();
    }
    // New messages are inserted at the top of the list, so back() gives the oldest entry.
    static std::vector<std::string> Events() { return Form1->LBinfo->Items().Items(); }
};

TEST_F(ComputerBattleScreenTest, FirstActivationBuildsTheSectorsAndStartsTheFirstTurn) {
    LoadTestMap(48);
    Zones[5].SectorCount = 30;  // left from an earlier battle
    Zones[5].Sectors[1].Occupant = 7;
    PlaceTestUnit(PlayerSide, 43, 10, 12);
    GVREME = 0;
    ShowScreen();
    EXPECT_EQ(GVREME, 1);
    // For a zone of size 12 this is 2 * 2 + 6 = 10, which must replace the stale 30.
    EXPECT_EQ(Zones[5].SectorCount, 2 * (12 / 6) + 6);
    EXPECT_EQ(Zones[5].Sectors[1].Occupant, 0);
    EXPECT_EQ(Form1->sbtSTR->Caption(), "STR");

    // Later activations leave the battle as it is.
    Zones[5].Sectors[1].Occupant = 3;
    // The handler is called directly, as a later activation would. The mark 3 survives only if the
    // sectors aren't rebuilt.
    Form1->FormActivate(nullptr);
    EXPECT_EQ(GVREME, 1);
    EXPECT_EQ(Zones[5].Sectors[1].Occupant, 3);
    // A loaded game sets the battle up again.
    JustLoaded = true;
    Form1->FormActivate(nullptr);
    EXPECT_EQ(Zones[5].Sectors[1].Occupant, 0);
    // Setting up again also starts a turn, hence 2.
    EXPECT_EQ(GVREME, 2);
}

// A set-up that fails (here a damaged zone reaching past the map) shows its error once: the
// box over the screen activates it again when it closes, and that does not start another try.
TEST_F(ComputerBattleScreenTest, AFailingSetUpIsShownOnce) {
    LoadTestMap(48);
    PlaceTestUnit(PlayerSide, 43, 10, 12);
    // The zone would span columns 95 to 106, far past the 48-wide map, which makes the set-up
    // fail.
    Zones[5].X0 = 95;
    Zones[5].Size = 12;
    GVREME = 0;
    int boxes = 0;
    // While the program waits, an active form other than the battle screen is taken for the error
    // box and closed with Return. After more than three boxes it asks to quit, so endless retries
    // end as a failed check and not as a hang.
    sys::headless::SetIdleHook([&] {
        if (ui::ActiveForm() == Form1) return;
        if (++boxes > 3) sys::headless::PushQuit();  // a set-up that fails for ever
        sys::headless::PushKey(sys::VK_RETURN);
    });
    ShowScreen();
    // The hook refers to the local boxes, so it must be gone before the test returns.
    sys::headless::SetIdleHook(nullptr);
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(sys::QuitRequested());
    // The turn stays at 0 because a failed set-up doesn't reach the start of the first turn.
    EXPECT_EQ(GVREME, 0);
    // The next showing tries again, and a sound battle sets up.
    Form1->Hide();
    // Columns 5 to 16 fit on the map again.
    Zones[5].X0 = 5;
    Form1->Show();
    ui::Application().ProcessMessages();
    EXPECT_EQ(GVREME, 1);
}

TEST_F(ComputerBattleScreenTest, ThePhaseOnTheScreen) {
    LoadTestMap(48);
    const Word own = PlaceTestUnit(PlayerSide, 46, 20, 30);
    PlaceTestUnit(PlayerSide, 53, 24, 33);
    GVREME = 0;
    ShowScreen();
    // Three computer ships in reach of the player's destroyer, one holding beside it.
    const Word holder = PlaceTestUnit(ComputerSide, 30, 21, 30);
    Units[holder].STANJE = StateHolding;
    PlaceTestUnit(ComputerSide, 43, 17, 30);
    PlaceTestUnit(ComputerSide, 83, 25, 31);
    // The computer's units were placed after the set-up had drawn the map, so it is redrawn to
    // show them.
    RedrawMapView();
    // The set-up has moved the turn to 1; 7 gives the end-of-turn message a number that can't come
    // from there.
    GVREME = 7;
    std::vector<std::uint32_t> frame;
    Integer presents = 0;
    sys::headless::SetPresentHook([&] {
        // The picture of the third present after the first shot: an explosion on the map.
        if (Units[own].oklop < UnitClasses[46].Armor && ++presents == 3)
            frame.assign(sys::ScreenPixels(), sys::ScreenPixels() + sys::ScreenWidth * sys::ScreenHeight);
    });
    ComputerTurn();
    sys::headless::SetPresentHook(nullptr);
    const auto events = Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "--------------------------End of 7. turn") << "inserted first, now lowest";
    EXPECT_EQ(Units[own].Alive, 0) << "2 + 3 + 1 shots sink a heavy destroyer of armour 6";
    const std::string dir = gametest::OutDir("/computer");
    // Fewer than three presents after the first hit leave the frame empty; the picture is then
    // skipped and the test doesn't fail for it.
    if (!frame.empty()) sys::SavePixelsPng(dir + "/phase-fire.png", frame.data(), sys::ScreenWidth, sys::ScreenHeight);
    // Pending messages are handled first so that the saved screen shows the finished phase.
    ui::Application().ProcessMessages();
    EXPECT_TRUE(sys::SaveScreenPng(dir + "/phase-end.png"));
}

}  // namespace
