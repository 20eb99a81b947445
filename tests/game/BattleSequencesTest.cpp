// Picture sequences of the battle, written into test-out/battle/ to be looked at: a two-cell
// ship's diagonal move, a fire exchange with explosions and a sinking, and the phase banners
// over the map. Each busy wait presents the screen first, so every step, frame and banner is
// one picture. The tests also check what a picture must show.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "battle/CellDrawing.h"
#include "battle/ComputerTurn.h"
#include "battle/MapViews.h"
#include "battle/PathSearch.h"
#include "battle/Radar.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/TurnCycle.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "battle/UnitMoves.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "sys/Sys.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

// Runs a move, a fire exchange and an end of turn on a screen without a display, and saves what
// each present shows. SetUp puts the battle screen over a test map and installs an idle hook that
// answers other forms with Return and otherwise pushes a quit. The tests look for open water,
// place their units, hook the presents, run the game's own routine, then unhook and check the map
// and unit records. Record and Stop share the frame counter, so they enclose the action.
class BattleSequencesTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        gametest::ShowBattleScreen();
        ui::Application().CreateForm(F70_PORUKA);
        ui::Application().ProcessMessages();
        BuildRangeMasks();
        LoadTestMap(48);
        LayoutMinimap();
        GVREME = 1;
        GFINALE = true;
        CommandMode = 1;
        ViewX = ViewY = 0;
        sys::headless::SetIdleHook([] {
            if (ui::ActiveForm() != Form1) sys::headless::PushKey(sys::VK_RETURN);
            else sys::headless::PushQuit();
        });
    }
    void TearDown() override {
        // The hooks go before the forms do: they can refer to this fixture or to locals of a test
        // body that has ended.
        sys::headless::SetPresentHook(nullptr);
        sys::headless::SetIdleHook(nullptr);
        // The banner test swaps this global for an empty function, and it outlives the fixture.
        ComputerPhase = ComputerTurn;
        ui::Application().Reset();
        BattleFixture::TearDown();
    }

    // Saves a picture at every present, as name-NN.png; returns how many were saved.
    void Record(const std::string& name) {
        frames_ = 0;
        dir_ = gametest::OutDir("/battle");
        sys::headless::SetPresentHook([this, name] {
            char file[64];
            std::snprintf(file, sizeof file, "/%s-%02d.png", name.c_str(), ++frames_);
            sys::SaveScreenPng(dir_ + file);
        });
    }
    int Stop() {
        sys::headless::SetPresentHook(nullptr);
        return frames_;
    }

    // An open stretch of sea n cells wide inside the view, nearest its middle.
    std::pair<Integer, Integer> OpenWater(Integer n) {
        // Squares of growing size around cell (7, 7), up to columns and rows 2 to 12; the first
        // fit wins.
        for (Integer d = 0; d < 6; ++d)
            for (Integer y = 7 - d; y <= 7 + d; ++y)
                for (Integer x = 7 - d; x <= 7 + d; ++x) {
                    bool open = true;
                    // The block is checked with a border one cell wide, so n = 5 tests 7 by 7
                    // cells. The bounds come first in the condition, before the map is read.
                    for (Integer i = -1; i <= n && open; ++i)
                        for (Integer j = -1; j <= n && open; ++j)
                            open = x + i >= 1 && y + j >= 1 && TerrainWordAt(x + i, y + j) / 100 < 37 &&
                                   TerrainWordAt(x + i, y + j) / 100 == 0 && !TopUnitAt(x + i, y + j);
                    if (open) return {x, y};
                }
        // The failure does not stop the caller, which still needs a pair to go on with.
        ADD_FAILURE() << "no open water";
        return {1, 1};
    }

    int frames_ = 0;
    std::string dir_;
};

TEST_F(BattleSequencesTest, TwoCellShipMovesDiagonally) {
    const auto [x, y] = OpenWater(5);
    const Word cruiser = PlaceTestUnit(PlayerSide, 53, x + 1, y + 1, 0);
    GMARKobj = cruiser;
    Units[cruiser].Marked = 1;
    RedrawMapView();
    ShowUnitRange(cruiser, true);
    Record("diagonal-move");
    // The target must be set before the move runs. Bow from (x + 1, y + 1) to (x + 4, y + 4) is
    // three diagonal steps, hence at least three pictures.
    Units[cruiser].X2 = static_cast<Byte>(x + 4);
    Units[cruiser].Y2 = static_cast<Byte>(y + 4);
    ExecuteUnitMove(cruiser);
    ui::Application().ProcessMessages();
    sys::SaveScreenPng(dir_ + "/diagonal-move-end.png");
    EXPECT_GE(Stop(), 3);
    EXPECT_EQ(Units[cruiser].X, x + 4);
    EXPECT_EQ(Units[cruiser + 100].X, x + 3);
    EXPECT_EQ(Units[cruiser].Heading, 1);
    // The cells on either side of the final diagonal hold the ship's corner pieces.
    EXPECT_NE(GpM[x + 3][y + 4], 0);
    EXPECT_NE(GpM[x + 4][y + 3], 0);
}

TEST_F(BattleSequencesTest, FireExchangeWithASinking) {
    const auto [x, y] = OpenWater(3);
    const Word d = PlaceTestUnit(PlayerSide, 43, x, y);
    const Word cruiser = PlaceTestUnit(ComputerSide, 53, x + 1, y + 1, 0);  // stern at (x, y + 1)
    Units[cruiser].oklop = 2;
    Units[d].PALJBA = 2;
    GMARKobj = d;
    RedrawMapView();
    int clicks = 0;
    sys::headless::SetIdleHook([&] {
        // Clicks are counted in command mode 2 alone, and the limit of four keeps a shot that
        // never lands from looping.
        if (CommandMode == 2 && clicks++ < 4) {
            const ui::TPoint p =
                Form1->EKR->ClientToScreen({(x - ViewX - 1) * 42 + 21, (y + 1 - ViewY - 1) * 42 + 21});  // the stern
            sys::headless::PushClick(p.X, p.Y, sys::mbRight);
        } else {
            sys::headless::PushQuit();
        }
    });
    Record("fire-exchange");
    RadarScan(d, 1);
    ui::Application().ProcessMessages();
    sys::SaveScreenPng(dir_ + "/fire-exchange-end.png");
    EXPECT_GE(Stop(), 2 * 4);  // four frames a shot, and the event list shown at once
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Units[cruiser].Alive, 0);
    EXPECT_FALSE(IsUnitWord(GM[x + 1][y + 1]));
    EXPECT_FALSE(IsUnitWord(GM[x][y + 1]));
}

TEST_F(BattleSequencesTest, PhaseBannersOverTheMap) {
    const auto [x, y] = OpenWater(2);
    PlaceTestUnit(PlayerSide, 43, x, y);
    // With an empty computer phase the banners follow one another without enemy moves between
    // them.
    ComputerPhase = [] {};
    RedrawMapView();
    // No banner reads "-", so the first present counts even when the label is hidden.
    std::string last = "-";
    int n = 0;
    dir_ = gametest::OutDir("/battle");
    const ui::TLabel* b = Form1->lbENDTURNPORUKA;
    sys::headless::SetPresentHook([&] {
        if (ui::ActiveForm() != Form1) return;
        // A hidden banner counts as an empty caption, so its disappearance is a picture too and is
        // part of the eight.
        const std::string now = b->Visible() ? b->Caption() : "";
        if (now == last) return;
        last = now;
        char file[64];
        std::snprintf(file, sizeof file, "/banner-%02d.png", ++n);
        sys::SaveScreenPng(dir_ + file);
    });
    EndPlayerPhase();
    sys::headless::SetPresentHook(nullptr);
    EXPECT_EQ(n, 8);
}

}  // namespace
