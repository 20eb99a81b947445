// The battle screen's own handlers: the view switch, REPAIR, Alt+F4, the map input (band,
// group order, hover), the unit card, the air deployment; pictures of the screen for a person
// to look at in test-out/screen/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/AirDeploy.h"
#include "battle/CellDrawing.h"
#include "battle/MapInput.h"
#include "battle/MapViews.h"
#include "battle/Sprites.h"
#include "battle/TurnCycle.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "battle/UnitPanel.h"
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

class BattleScreenTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        BuildRangeMasks();
        CommandMode = 1;
    }
    void TearDown() override {
        sys::headless::SetIdleHook(nullptr);
        ui::Application().Reset();
        BattleFixture::TearDown();
    }
    // The battle screen over an open-sea map; every modal window is answered with a key.
    void Screen(Integer side = 30) {
        gametest::ShowOpenSeaBattleScreen(side);
        sys::headless::SetIdleHook([this] {
            if (ui::ActiveForm() != Form1) {
                ++modals;
                sys::headless::PushKey(sys::VK_RETURN);
            } else {
                sys::headless::PushQuit();
            }
        });
    }
    static ui::TPoint CellCentre(Integer x, Integer y) {
        return {(x - ViewX - 1) * 42 + 21, (y - ViewY - 1) * 42 + 21};
    }
    void Shot(const std::string& name) {
        ui::PresentScreen();
        sys::SaveScreenPng(gametest::OutDir("/screen") + "/" + name + ".png");
    }
    int modals = 0;
};

// Going to the strategic view keeps the tactical area in its middle, clamped to the map; the
// way back adds the shift without clamping; maps of 18 have no switch.
TEST_F(BattleScreenTest, ViewSwitchOrigins) {
    struct Case {
        Integer side, x, y, wantX, wantY, backX, backY;
    } cases[] = {
        {96, 20, 30, 13, 23, 20, 30},   // shift 7
        {96, 3, 80, 0, 68, 7, 75},      // clamped left and bottom (96 - 28)
        {24, 5, 10, 2, 4, 5, 7},        // shift 3, bottom clamped to 24 - 20
        {24, 0, 0, 0, 0, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side * 1000 + c.x * 10 + c.y);
        Screen(c.side);
        ViewX = c.x;
        ViewY = c.y;
        Form1->sbtSTRClick(nullptr);
        EXPECT_EQ(Form1->sbtSTR->Caption(), "TAC");
        EXPECT_FALSE(Form1->btSTAND->Enabled());
        EXPECT_EQ(ViewX, c.wantX);
        EXPECT_EQ(ViewY, c.wantY);
        Form1->sbtSTRClick(nullptr);
        EXPECT_EQ(Form1->sbtSTR->Caption(), "STR");
        EXPECT_TRUE(Form1->btSTAND->Enabled());
        EXPECT_EQ(ViewX, c.backX);
        EXPECT_EQ(ViewY, c.backY);
    }
}

// REPAIR never passes the class's armour and writes the unit line above the repair line.
TEST_F(BattleScreenTest, RepairAndItsEventLines) {
    Screen();
    Ports[0].X = 1;
    Ports[1].X = 5;
    Ports[1].Y = 5;
    Ports[1].Owner = 1;
    const Word d = PlaceTestUnit(PlayerSide, 43, 5, 5);
    PlaceTestUnit(PlayerSide, 43, 9, 9);
    Units[d].oklop = static_cast<Byte>(UnitClasses[43].Armor - 1);
    GMARKobj = d;
    GVREME = 1;
    Form1->LBinfo->Clear();
    Form1->BtREPAIRClick(nullptr);
    EXPECT_EQ(Units[d].oklop, UnitClasses[43].Armor);
    EXPECT_EQ(Units[d].Acted, 1);
    ASSERT_EQ(Form1->LBinfo->Items().Count(), 2);
    EXPECT_EQ(Form1->LBinfo->Items()[0], UnitClasses[43].Code.str() + " " + TrimmedName(d));
    EXPECT_EQ(Form1->LBinfo->Items()[1], "           repaired for 1 armor");
    EXPECT_NE(GMARKobj, d);  // the next unit is selected
}

// Alt+F4 ends the game only with Alt alone.
TEST_F(BattleScreenTest, AltF4OnlyWithAltAlone) {
    for (ui::TShiftState shift : {ui::ssAlt | ui::ssShift, ui::ssAlt | ui::ssCtrl, ui::TShiftState(0), ui::ssAlt}) {
        SCOPED_TRACE(shift);
        Screen();
        MissionOver = false;
        int restored = 0;
        static int* count;
        count = &restored;
        RestoreDisplayModeHook = [] { ++*count; };
        sys::headless::SetKeyDown(sys::VK_F4, true);
        ui::WORD key = sys::VK_F4;
        Form1->FormKeyDown(nullptr, key, shift);
        sys::headless::SetKeyDown(sys::VK_F4, false);
        const bool ends = shift == ui::ssAlt;
        EXPECT_EQ(MissionOver, ends);
        EXPECT_EQ(restored, ends ? 1 : 0);
        EXPECT_EQ(modals, ends ? 1 : 0);  // the message box
        RestoreDisplayModeHook = nullptr;
    }
}

// Members A, B, C, D at squared distances 5, 2, 2, 1 from the target, in that list order, move
// D, C, B, A: the exchange sort decides the tie of B and C, not the order of selection.
TEST_F(BattleScreenTest, SortByDistanceIsTheExchangeSort) {
    Screen();
    const Word a = PlaceTestUnit(PlayerSide, 43, 12, 11);  // 4 + 1
    const Word b = PlaceTestUnit(PlayerSide, 43, 11, 11);  // 1 + 1
    const Word c = PlaceTestUnit(PlayerSide, 43, 9, 11);   // 1 + 1
    const Word d = PlaceTestUnit(PlayerSide, 43, 10, 11);  // 0 + 1
    GroupList.fill(0);
    GroupList[0] = 4;
    GroupList[1] = a;
    GroupList[2] = b;
    GroupList[3] = c;
    GroupList[4] = d;
    SortGroupByDistance(10, 10);
    EXPECT_EQ(GroupList[1], d);
    EXPECT_EQ(GroupList[2], c);
    EXPECT_EQ(GroupList[3], b);
    EXPECT_EQ(GroupList[4], a);
}

// The band takes own ships that can act inside the visible cells, never aircraft or units that
// have acted; an empty band selects the next unit.
TEST_F(BattleScreenTest, BandFormsTheGroup) {
    Screen();
    const Word s1 = PlaceTestUnit(PlayerSide, 43, 3, 3);
    const Word s2 = PlaceTestUnit(PlayerSide, 53, 5, 4, 0);
    const Word plane = PlaceTestUnit(PlayerSide, 80, 4, 5);
    const Word acted = PlaceTestUnit(PlayerSide, 43, 6, 6);
    const Word outside = PlaceTestUnit(PlayerSide, 43, 20, 20);
    Units[acted].Acted = 1;
    GVREME = 1;
    const ui::TPoint from = CellCentre(2, 2), to = CellCentre(7, 7);
    Form1->EKRMouseDown(nullptr, ui::mbLeft, 0, from.X, from.Y);
    ASSERT_TRUE(BandActive);
    Form1->EKRMouseMove(nullptr, ui::ssLeft, to.X, to.Y);
    Shot("band");
    Form1->EKRMouseUp(nullptr, ui::mbLeft, 0, to.X, to.Y);
    EXPECT_FALSE(BandActive);
    EXPECT_EQ(GroupMode, 1);
    ASSERT_EQ(GroupList[0], 2);
    EXPECT_EQ(GroupList[1], s1);
    EXPECT_EQ(GroupList[2], s2);
    EXPECT_EQ(Units[plane].Marked, 0);
    EXPECT_EQ(Units[outside].Marked, 0);
    Shot("group-list");

    // The order: members keep their formation; at the map's edge an axis keeps the target.
    Form1->EKRMouseDown(nullptr, ui::mbRight, 0, CellCentre(1, 10).X, CellCentre(1, 10).Y);
    EXPECT_EQ(GroupMode, 0);
    EXPECT_EQ(GroupList[0], 0);
    EXPECT_EQ(Units[s1].Acted, 1);
    EXPECT_EQ(Units[s2].Acted, 1);
    EXPECT_EQ(battletest::StackProblems(), "");

    // A band with nothing in it selects the next own unit that can act.
    const ui::TPoint e = CellCentre(12, 2);
    Form1->EKRMouseDown(nullptr, ui::mbLeft, 0, e.X, e.Y);
    Form1->EKRMouseUp(nullptr, ui::mbLeft, 0, e.X, e.Y);
    EXPECT_EQ(GroupMode, 0);
    EXPECT_TRUE(GMARKobj == outside || GMARKobj == plane);
}

// Hovering a visible enemy (its stern too) shows its card from y 130; a hidden one changes
// nothing; leaving clears the card.
TEST_F(BattleScreenTest, HoverCardOfVisibleEnemies) {
    Screen();
    const Word own = PlaceTestUnit(PlayerSide, 43, 3, 3);
    GMARKobj = own;
    SelectUnitAt(3, 3);
    const Word cruiser = PlaceTestUnit(ComputerSide, 50, 6, 6, 0);
    const Word hidden = PlaceTestUnit(ComputerSide, 43, 9, 9);
    Units[cruiser].VID = 1;
    Units[cruiser + 100].VID = 1;
    Units[hidden].VID = 0;
    RedrawMapView();
    const ui::TPoint stern = CellCentre(Units[cruiser + 100].X, Units[cruiser + 100].Y);
    Form1->EKRMouseMove(nullptr, 0, stern.X, stern.Y);
    EXPECT_EQ(HoverEnemy, cruiser);
    EXPECT_EQ(Form1->lbX->Caption(), std::to_string(Units[cruiser + 100].X));
    EXPECT_EQ(Form1->lbT->Caption(), std::to_string(GVREME) + ". turn");
    Shot("hover-card");
    const ui::TPoint h = CellCentre(9, 9);
    Form1->EKRMouseMove(nullptr, 0, h.X, h.Y);
    EXPECT_EQ(HoverEnemy, cruiser);
    const ui::TPoint sea = CellCentre(12, 12);
    Form1->EKRMouseMove(nullptr, 0, sea.X, sea.Y);
    EXPECT_EQ(HoverEnemy, 0);
    // A drag far outside the view reads cells on the map.
    Form1->EKRMouseMove(nullptr, ui::ssLeft, -500, 5000);
    EXPECT_EQ(Form1->lbX->Caption(), "1");
    EXPECT_EQ(Form1->lbY->Caption(), std::to_string(MapHeight));
}

// The card's damage marks: air, torpedo and port artillery at 145, 165, 185.
TEST_F(BattleScreenTest, CardShowsDamageMarksInTheirSlots) {
    Screen();
    const Word d = PlaceTestUnit(PlayerSide, 43, 3, 3);
    Units[d].AttackCode = 101;
    Units[d].PortGunHit = 1;
    ShowUnitInfo(d, true);
    ui::TCanvas& c = Form1->ISPIS->Canvas();
    ui::TBitmap mark;
    for (auto [frame, x] : {std::pair{0, 145}, {2, 165}, {3, 185}}) {
        DamageMarks.GetBitmap(frame, mark);
        int same = 0;
        for (int i = 0; i < 17; ++i) same += c.GetPixel(x + i, 2 + i) == mark.Canvas().GetPixel(i, i);
        EXPECT_GE(same, 15) << "frame " << frame << " at " << x;
    }
    // A silver empty slot and a red full one in the FIRE row.
    Units[d].PALJBA = 1;
    DrawUnitStatRowDirect(d, 1);
    EXPECT_EQ(c.GetPixel(75, 76), ui::clRed);
    EXPECT_EQ(c.GetPixel(82, 76), ui::clSilver);
    Shot("unit-card");
}

// Both views with the selected unit's card, and the paint's time.
TEST_F(BattleScreenTest, PicturesOfBothViews) {
    Screen(48);
    LoadTestMap(48);
    LayoutMinimap();
    std::vector<std::pair<Integer, Integer>> sea;
    for (Integer y = 3; y <= 14 && sea.size() < 12; ++y)
        for (Integer x = 3; x <= 14; ++x)
            if (TerrainWordAt(x, y) < 100 && (x + y) % 4 == 0) sea.emplace_back(x, y);
    ASSERT_GE(sea.size(), 6u);
    const Word d = PlaceTestUnit(PlayerSide, 43, sea[0].first, sea[0].second);
    PlaceTestUnit(PlayerSide, 53, sea[2].first, sea[2].second, 0);
    PlaceTestUnit(ComputerSide, 23, sea[4].first, sea[4].second);
    GVREME = 1;
    ProductionPoints = 250;
    GMARKobj = d;
    SelectUnitAt(Units[d].X, Units[d].Y);
    Form1->Repaint();
    ui::Application().ProcessMessages();
    EXPECT_EQ(Form1->LBpare->Caption(), "PP: 250");
    Shot("tactical");
    Form1->sbtSTRClick(nullptr);
    Form1->Repaint();
    ui::Application().ProcessMessages();
    Shot("strategic");
}

}  // namespace
