// The battle screen at the moments the game changes it: the unit strip after moves and losses,
// the blink of the selected unit and its timer, the message pages a move brings (ports
// changing hands, the conquest that ends the mission), an escorted ship arriving, and the turn
// summary that opens the next turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CellDrawing.h"
#include "battle/ComputerTurn.h"
#include "battle/MapInput.h"
#include "battle/MapViews.h"
#include "battle/MissionRules.h"
#include "battle/PathSearch.h"
#include "battle/Sprites.h"
#include "battle/TurnCycle.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "battle/UnitMoves.h"
#include "state/UnitClasses.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "sys/Sys.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

constexpr Byte Destroyer = 43;

// A page of the message window as the player saw it.
struct Page {
    Byte code;
    std::string lb1, lb2, lb3;
};

class BattleMomentsTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        gametest::ShowBattleScreen();
        ui::Application().CreateForm(F70_PORUKA);
        BuildRangeMasks();
        PlayerNation = 1;
        EnemyNation = 2;
        CommandMode = 1;
        GVREME = 1;
        ComputerPhase = [] {};
        ShowEndOfMissionHook = [] { ++EndScreens(); };
        EndScreens() = 0;
        // Every message window is noted with its lines and closed with a key.
        sys::headless::SetIdleHook([this] {
            if (ui::ActiveForm() == F70_PORUKA) {
                pages.push_back({MessageCode, F70_PORUKA->LB1->Caption(), F70_PORUKA->LB2->Caption(),
                                 F70_PORUKA->LB3->Caption()});
                endScreensAtPage.push_back(EndScreens());
                sys::headless::PushKey(sys::VK_RETURN);
            } else if (ui::ActiveForm() != Form1) {
                sys::headless::PushKey(sys::VK_RETURN);
            }
        });
        ui::Application().ProcessMessages();  // the battle screen is the active form
    }
    void TearDown() override {
        sys::headless::SetIdleHook(nullptr);
        ComputerPhase = ComputerTurn;
        ShowEndOfMissionHook = nullptr;
        ui::Application().Reset();
        BattleFixture::TearDown();
    }
    static int& EndScreens() {
        static int n = 0;
        return n;
    }
    // Open sea of 30 by 30 cells.
    static void OpenSea() {
        GM.fill(0);
        GpM.fill(0);
        Ports.fill(TPortRec{});
        MapWidth = MapHeight = 30;
        ViewX = ViewY = 0;
    }
    void ShowMap() {
        LayoutMinimap();
        RedrawMinimap();
        RedrawMapView();
    }
    static ui::TColor FormPixel(int x, int y) { return Form1->Canvas().GetPixel(x, y); }

    std::vector<Page> pages;
    std::vector<int> endScreensAtPage;
};

// One box per living own unit at a pitch of 12 from x 9, as many silver ones first as own
// units have acted; a move and a loss redraw it.
TEST_F(BattleMomentsTest, UnitStripCountsLivingUnitsAndThoseThatActed) {
    OpenSea();
    const Word a = PlaceTestUnit(PlayerSide, Destroyer, 2, 2);
    const Word lost = PlaceTestUnit(PlayerSide, Destroyer, 4, 2);
    const Word b = PlaceTestUnit(PlayerSide, Destroyer, 6, 2);
    const Word c = PlaceTestUnit(PlayerSide, Destroyer, 8, 2);
    Units[lost].Alive = 0;
    LiftUnit(lost, 4, 2);
    Units[lost].X = Units[lost].Y = 0;
    Units[c].Acted = 1;
    ShowMap();
    DrawUnitStrip();
    // Box k fills x 9 + 12 (k - 1) .. + 8, y 592..597, outlined in its pen.
    auto fill = [](int k) { return FormPixel(9 + 12 * (k - 1) + 4, 595); };
    EXPECT_EQ(fill(1), ui::clSilver);
    EXPECT_EQ(fill(2), ui::clNavy);
    EXPECT_EQ(fill(3), ui::clNavy);
    EXPECT_EQ(FormPixel(21, 592), ui::clYellow);  // the outline of a box not yet acted
    EXPECT_EQ(FormPixel(9, 592), ui::clNavy);     // a silver box is outlined in navy
    EXPECT_EQ(fill(4), ui::clGray);
    EXPECT_EQ(FormPixel(18, 595), ui::clGray);   // the gap between two boxes

    // A move counts one more at once; the unit strip goes on with the next unit selected.
    GMARKobj = a;
    Units[a].X2 = 2;
    Units[a].Y2 = 4;
    ExecuteUnitMove(a);
    EXPECT_EQ(fill(1), ui::clSilver);
    EXPECT_EQ(fill(2), ui::clSilver);
    EXPECT_EQ(fill(3), ui::clNavy);
    (void)b;
}

// The selected unit blinks every 300 ms tick between its picture without and with the mark,
// only on the tactical view and while the screen is active; the timer runs only while a living
// own unit is selected, and a selection that follows a band starts it again.
TEST_F(BattleMomentsTest, TheSelectedUnitBlinksWhileTheTimerRuns) {
    OpenSea();
    const Word d = PlaceTestUnit(PlayerSide, Destroyer, 3, 3);
    PlaceTestUnit(PlayerSide, Destroyer, 9, 5);
    ShowMap();
    EXPECT_FALSE(Form1->Tblink->Enabled());
    Form1->EKRMouseDown(nullptr, ui::mbLeft, 0, 2 * 42 + 21, 2 * 42 + 21);
    ASSERT_EQ(GMARKobj, d);
    EXPECT_TRUE(Form1->Tblink->Enabled());

    // The two pictures of the cell.
    auto picture = [d](Byte marked) {
        Units[d].Marked = marked;
        DrawUnit(d);
        std::vector<ui::TColor> p;
        for (int y = 0; y < 42; ++y)
            for (int x = 0; x < 42; ++x) p.push_back(CellBitmap.Canvas().GetPixel(x, y));
        return p;
    };
    const std::vector<ui::TColor> plain = picture(0), marked = picture(1);
    ASSERT_NE(plain, marked);
    auto onView = [] {
        std::vector<ui::TColor> p;
        for (int y = 0; y < 42; ++y)
            for (int x = 0; x < 42; ++x) p.push_back(Form1->EKR->Canvas().GetPixel(2 * 42 + x, 2 * 42 + y));
        return p;
    };
    EXPECT_EQ(onView(), marked);
    Form1->TblinkTimer(nullptr);
    EXPECT_EQ(onView(), plain);
    EXPECT_EQ(Units[d].Marked, 1);  // the mark stays set while it is not shown
    Form1->TblinkTimer(nullptr);
    EXPECT_EQ(onView(), marked);

    // The strategic view and an open window stop the blink without stopping the timer.
    Form1->sbtSTRClick(nullptr);
    const bool phase = BlinkPhase;
    Form1->TblinkTimer(nullptr);
    EXPECT_EQ(BlinkPhase, phase);
    Form1->sbtSTRClick(nullptr);
    EXPECT_TRUE(Form1->Tblink->Enabled());

    // A band on empty sea deselects: the timer stops; its release selects the next unit and
    // starts it again.
    const int sea = 10 * 42 + 21;
    Form1->EKRMouseDown(nullptr, ui::mbLeft, 0, sea, sea);
    EXPECT_FALSE(Form1->Tblink->Enabled());
    Form1->EKRMouseUp(nullptr, ui::mbLeft, 0, sea, sea);
    EXPECT_NE(GMARKobj, 0);
    EXPECT_TRUE(Form1->Tblink->Enabled());

    // A lost selected unit stops it at the next tick.
    Units[GMARKobj].Alive = 0;
    Form1->TblinkTimer(nullptr);
    EXPECT_FALSE(Form1->Tblink->Enabled());
}

// The pages a move brings, at the moment of the move: a player ship ending on a computer port
// shows "You have liberated" during its action, and the next unit is selected after it; a
// computer ship ending on a player port under the hold-ports objective shows "Enemy has
// conquered" and holds the port with its zone's group called in.
TEST_F(BattleMomentsTest, PortPagesComeWithTheMovesThatTakeThePorts) {
    LoadInlineMap({"....................", "..e.........P.......", "....................",
                   "....................", "...................."});
    Ports[2].Zone = 4;
    Objectives[1].Type = 2;
    Objectives[1].TurnLimit = 20;
    Objectives[1].MajorVictory = Objectives[1].Victory = Objectives[1].MinorVictory = 1;
    GVREME = 5;
    const Word d = PlaceTestUnit(PlayerSide, Destroyer, 4, 3);
    const Word other = PlaceTestUnit(PlayerSide, Destroyer, 6, 4);
    const Word raider = PlaceTestUnit(ComputerSide, Destroyer, 14, 3);
    const Word mate = PlaceTestUnit(ComputerSide, Destroyer, 18, 5);
    GroupCount = 1;
    Groups[1].Zone = 4;
    Groups[1].BRODOVI[1] = raider;
    Groups[1].BRODOVI[2] = mate;
    ShowMap();
    ProductionPoints = 100;

    GMARKobj = d;
    Units[d].X2 = 3;
    Units[d].Y2 = 2;
    ExecuteUnitMove(d);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].code, 101);
    EXPECT_EQ(pages[0].lb1, "5. TURN");
    EXPECT_EQ(pages[0].lb2, "You have liberated");
    EXPECT_EQ(Ports[1].Owner, 1);
    EXPECT_EQ(ProductionPoints, 115);
    EXPECT_EQ(GMARKobj, other);  // the action went on after the page

    Units[raider].X2 = 13;
    Units[raider].Y2 = 2;
    ExecuteUnitMove(raider);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].code, 132);
    EXPECT_EQ(pages[1].lb2, "Enemy has conquered");
    EXPECT_EQ(Ports[2].Owner, 2);
    EXPECT_EQ(Units[raider].STANJE, 20);
    EXPECT_EQ(Units[mate].STANJE, 11);
    EXPECT_FALSE(MissionOver);
    EXPECT_EQ(battletest::StackProblems(), "");
}

// Under the conquest objective the last computer major port taken by a move shows its page
// first, and then the mission ends with its result and the end screen.
TEST_F(BattleMomentsTest, TheLastMajorPortShowsItsPageThenEndsTheMission) {
    LoadInlineMap({"..........", "....E.....", "..........", ".........."});
    Objectives[1] = TObjectiveRec{1, 8, 12, 16, 0, 0, 0, 0, 0};
    GVREME = 9;
    const Word d = PlaceTestUnit(PlayerSide, Destroyer, 3, 3);
    PlaceTestUnit(PlayerSide, Destroyer, 8, 4);
    ShowMap();
    GMARKobj = d;
    Units[d].X2 = 5;
    Units[d].Y2 = 2;
    ExecuteUnitMove(d);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].code, 101);
    EXPECT_EQ(endScreensAtPage[0], 0);  // the page came before the end
    EXPECT_TRUE(MissionOver);
    EXPECT_EQ(MissionResult, 2);
    EXPECT_EQ(EndScreens(), 1);
}

// An escorted ship that reaches the destination port is counted and leaves the map in that
// action without a radar scan (a hidden enemy in its range stays hidden); its card is cleared
// and the next unit is selected.
TEST_F(BattleMomentsTest, AnEscortedShipArrivesWithoutAScan) {
    LoadInlineMap({"..........", "..p.......", "..........", "..........", ".........."});
    Objectives[1].Type = 4;
    Objectives[1].Class = Destroyer;
    Objectives[1].Port = 1;
    Objectives[1].MajorVictory = Objectives[1].Victory = Objectives[1].MinorVictory = 3;
    Objectives[1].TurnLimit = 20;
    const Word escorted = PlaceTestUnit(PlayerSide, Destroyer, 4, 3);
    const Word next = PlaceTestUnit(PlayerSide, Destroyer, 8, 5);
    const Word hidden = PlaceTestUnit(ComputerSide, Destroyer, 4, 1);
    ShowMap();
    ProductionPoints = 100;
    GMARKobj = escorted;
    SelectUnitAt(4, 3);
    Units[escorted].X2 = 3;
    Units[escorted].Y2 = 2;
    ExecuteUnitMove(escorted);
    EXPECT_EQ(Objectives[1].Progress, 1);
    EXPECT_EQ(ProductionPoints, 120);
    EXPECT_EQ(Units[escorted].X, 0);
    EXPECT_EQ(Units[escorted].Alive, 0);
    EXPECT_EQ(GM[3][2], battletest::PortWord(39));
    EXPECT_EQ(Units[hidden].VID, 0);
    EXPECT_FALSE(MissionOver);
    EXPECT_EQ(GMARKobj, next);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(battletest::StackProblems(), "");
}

// When the last own unit has acted the turn cycle runs and the next turn opens with its
// summary, counting down to the objective; the first unit is selected and blinks after it.
TEST_F(BattleMomentsTest, TheTurnSummaryOpensTheNextTurn) {
    OpenSea();
    Objectives[1].Type = 5;
    Objectives[1].MajorVictory = 10;
    Objectives[1].Victory = 12;
    Objectives[1].MinorVictory = 14;
    const Word d = PlaceTestUnit(PlayerSide, Destroyer, 4, 3);
    PlaceTestUnit(ComputerSide, Destroyer, 25, 25);
    ShowMap();
    GMARKobj = d;
    SelectUnitAt(4, 3);
    Form1->btSTANDClick(nullptr);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].code, 1);
    EXPECT_EQ(pages[0].lb1, "TURN 2");
    EXPECT_EQ(pages[0].lb2, "MAJOR VICTORY: 9 TURNS");
    EXPECT_EQ(pages[0].lb3, "VICTORY: 11 TURNS");
    EXPECT_EQ(GVREME, 2);
    EXPECT_EQ(Units[d].Acted, 0);
    EXPECT_EQ(GMARKobj, d);
    EXPECT_TRUE(Form1->Tblink->Enabled());
}

}  // namespace
