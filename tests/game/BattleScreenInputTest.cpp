// The battle screen at its edges, driven through the mouse and keyboard events the program
// dispatches: pixel-to-cell at the view's borders, right clicks through the map view's handlers,
// a button released during a busy wait, a band dragged out of the view, a group move that the
// end of the mission stops or that loses a member on the way, Alt+F4 and the window's close,
// closing and painting a hidden screen, the first activation's two paths, the corner pieces
// after a load, the view switch's small maps, the developer controls, the idle loop's wait and
// what closing a message window repaints, a range circle at the view's right edge and the button
// row after a stand or a move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/FormRegistry.h"
#include "battle/CellDrawing.h"
#include "battle/ContactsFire.h"
#include "battle/MapInput.h"
#include "battle/MapViews.h"
#include "battle/MissionRules.h"
#include "battle/PathSearch.h"
#include "battle/Radar.h"
#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/TurnCycle.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "campaign/U00_MENI.h"
#include "state/UnitClasses.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "sys/Sys.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

constexpr Byte Destroyer = 43;
constexpr Byte Cruiser = 53;

class BattleScreenInputTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        BuildRangeMasks();
        CommandMode = 1;
        if (!saved_) {  // a table of cases calls SetUp again: keep the hooks of the first call
            saved_ = true;
            savedEnd_ = ShowEndOfMissionHook;
            savedRestore_ = RestoreDisplayModeHook;
            savedMenu_ = CloseMainMenuHook;
        }
        ShowEndOfMissionHook = [] { ++Ends(); };
        RestoreDisplayModeHook = [] { ++Restores(); };
        CloseMainMenuHook = [] { ++MenuCloses(); };
        Ends() = Restores() = MenuCloses() = 0;
    }
    void TearDown() override {
        sys::headless::SetIdleHook(nullptr);
        sys::headless::SetPresentHook(nullptr);
        DelayHook = nullptr;
        ui::Application().Reset();
        ShowEndOfMissionHook = savedEnd_;
        RestoreDisplayModeHook = savedRestore_;
        CloseMainMenuHook = savedMenu_;
        saved_ = false;
        BattleFixture::TearDown();
    }
    static int& Ends() { static int n; return n; }
    static int& Restores() { static int n; return n; }
    static int& MenuCloses() { static int n; return n; }

    // The battle screen and the message window. With side not 0 the map is open sea of that
    // side; with 0 the map loaded before stays. The battle is at turn `turn` when the screen is
    // shown (0: its first activation sets the battle up). Every window over the battle screen is
    // answered with Enter and its texts kept; with the battle screen active, `onIdle` may give
    // the next input, else the wait is counted as dry and ended.
    void Screen(Integer side = 30, Word turn = 1) {
        windows.clear();
        dry = 0;
        ui::Application().Reset();
        RegisterGameForms();
        ui::Application().CreateForm(F2_MENI);  // the main form, as in the game
        ui::Application().CreateForm(Form1);
        ui::Application().CreateForm(F70_PORUKA);
        if (side != 0) {
            GM.fill(0);
            GpM.fill(0);
            MapWidth = MapHeight = side;
        }
        ViewX = ViewY = 0;
        LoadSprites();
        LoadCoastTextures(1);
        BuildSeaTileList();
        CreateViewBitmaps();
        sys::headless::SetIdleHook([this] {
            ui::TForm* f = ui::ActiveForm();
            if (f != nullptr && f != Form1) {
                windows.push_back(f == F70_PORUKA ? "message " + std::to_string(MessageCode) : TextsOf(f));
                sys::headless::PushKey(sys::VK_RETURN);
                return;
            }
            if (onIdle && onIdle()) return;
            ++dry;
            sys::headless::PushQuit();
        });
        GVREME = turn;
        const bool setUp = turn == 0 || JustLoaded;
        Form1->Show();
        if (!setUp) LayoutMinimap();  // the set-up lays the small map out itself
        ui::Application().ProcessMessages();
    }

    // Places an own destroyer on the first open sea cell from (x, y) on, row by row.
    Word DestroyerAtSeaFrom(Integer x, Integer y) {
        for (; y <= MapHeight; ++y, x = 1)
            for (; x <= MapWidth; ++x)
                if (TerrainWordAt(x, y) < 100 && !IsUnitWord(GM[x][y])) return PlaceTestUnit(PlayerSide, Destroyer, x, y);
        ADD_FAILURE() << "no sea cell left";
        return 0;
    }

    // The texts of a form's labels, one after another.
    static std::string TextsOf(const ui::TWinControl* w) {
        std::string out;
        for (ui::TControl* c : w->Children()) {
            if (auto* l = dynamic_cast<ui::TLabel*>(c)) out += l->Caption();
            if (c->IsWindowed()) out += TextsOf(static_cast<ui::TWinControl*>(c));
        }
        return out;
    }

    // The screen point of pixel (px, py) of the map view, and of the centre of cell (x, y).
    static ui::TPoint Pixel(int px, int py) { return Form1->EKR->ClientToScreen({px, py}); }
    static ui::TPoint Cell(Integer x, Integer y) {
        return Pixel((x - ViewX - 1) * 42 + 21, (y - ViewY - 1) * 42 + 21);
    }
    static void Mouse(sys::EventType type, ui::TPoint p, int button = 0, std::uint32_t shift = 0) {
        sys::Event ev;
        ev.type = type;
        ev.x = p.X;
        ev.y = p.Y;
        ev.button = button;
        ev.shift = shift;
        sys::headless::PushEvent(ev);
    }
    static void Click(ui::TPoint p, int button = sys::mbLeft) {
        Mouse(sys::EventType::MouseDown, p, button, button == sys::mbLeft ? sys::ssLeft : sys::ssRight);
        Mouse(sys::EventType::MouseUp, p, button);
        ui::Application().ProcessMessages();
    }

    std::vector<std::string> windows;
    std::function<bool()> onIdle;
    int dry = 0;

private:
    bool saved_ = false;
    void (*savedEnd_)() = nullptr;
    void (*savedRestore_)() = nullptr;
    void (*savedMenu_)() = nullptr;
};

// A pixel at or below the first gives the first column; a cell's last pixel is still its own;
// the view's last pixel gives its last column, in each cell size.
TEST_F(BattleScreenInputTest, PixelToCellAtTheEdges) {
    struct Case {
        int p, s;
        Integer cell;
    } cases[] = {
        {-40, 42, 1}, {0, 42, 1}, {1, 42, 1}, {41, 42, 1}, {42, 42, 1}, {43, 42, 2}, {84, 42, 2},
        {85, 42, 3}, {587, 42, 14}, {21, 21, 1}, {22, 21, 2}, {587, 21, 28}, {30, 30, 1}, {31, 30, 2},
        {587, 30, 20},
    };
    for (const Case& c : cases) EXPECT_EQ(PixelToCell(c.p, c.s), c.cell) << c.p << " in cells of " << c.s;

    // The view's first and last pixels select the units of its first and last cells. The edge
    // strips lie over the view's first three pixels, so a click of the mouse reaches it from the
    // fourth on; the handler itself takes pixel 0.
    Screen();
    ViewX = ViewY = 5;
    const Word first = PlaceTestUnit(PlayerSide, Destroyer, 6, 6);
    const Word last = PlaceTestUnit(PlayerSide, Destroyer, 19, 19);
    PlaceTestUnit(PlayerSide, Destroyer, 5, 5);  // the cell before the view's first
    RedrawMapView();
    Form1->EKRMouseDown(nullptr, ui::mbLeft, 0, 0, 0);
    EXPECT_EQ(GMARKobj, first);
    Click(Pixel(587, 587));
    EXPECT_EQ(GMARKobj, last);
    Click(Pixel(3, 3));
    EXPECT_EQ(GMARKobj, first);
    Mouse(sys::EventType::MouseMove, Pixel(3, 587));
    ui::Application().ProcessMessages();
    EXPECT_EQ(Form1->lbX->Caption(), "6");
    EXPECT_EQ(Form1->lbY->Caption(), "19");
}

// Right clicks reach the orders through the program's mouse dispatch: a lit cell moves the unit,
// also when a hidden enemy lies there; a visible enemy in normal orders stops the order; a left
// click while the unit waits for its shots selects nothing.
TEST_F(BattleScreenInputTest, RightClicksThroughTheMapView) {
    struct Case {
        const char* what;
        bool enemy, visible;
        Byte commandMode;
        bool leftClick;
        bool moves;
    } cases[] = {
        {"a lit open cell", false, false, 1, false, true},
        {"a lit cell with a hidden enemy", true, false, 1, false, true},
        {"a visible enemy in normal orders", true, true, 1, false, false},
        {"a left click while waiting for shots", false, false, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Screen();
        const Word d = PlaceTestUnit(PlayerSide, Destroyer, 5, 5);
        const Word other = PlaceTestUnit(PlayerSide, Destroyer, 12, 12);  // still to act: the turn goes on
        Units[d].PALJBA = 0;  // no shots: a move never waits for fire
        Word enemy = 0;
        if (c.enemy) {
            enemy = PlaceTestUnit(ComputerSide, Destroyer, 7, 5);
            Units[enemy].VID = c.visible ? 1 : 0;
        }
        RedrawMapView();
        Click(Cell(5, 5));
        ASSERT_EQ(GMARKobj, d);
        DecodeCell(7, 5);
        if (!c.visible) {
            ASSERT_EQ(CellInfo.RangeMark, 1);  // lit as reachable
        }
        CommandMode = c.commandMode;
        if (c.leftClick) {
            Click(Cell(12, 12));
            EXPECT_EQ(GMARKobj, d);
        } else {
            Click(Cell(7, 5), sys::mbRight);
        }
        EXPECT_EQ(Units[d].Acted, c.moves ? 1 : 0);
        EXPECT_EQ(Units[d].X != 5, c.moves);
        if (c.moves) {
            EXPECT_EQ(GMARKobj, other);
        }
        if (enemy != 0) {
            EXPECT_EQ(Units[enemy].oklop, UnitClasses[Destroyer].Armor);
        }
        EXPECT_EQ(battletest::StackProblems(), "");
        EXPECT_EQ(dry, 0);
        TearDown();
    }
}

// A right button let go while the move it ordered pauses between steps is dropped with the
// other input, but the map view no longer holds the mouse: the next move over the right edge
// strip starts the scroll there.
TEST_F(BattleScreenInputTest, AButtonReleasedDuringABusyWaitEndsTheCapture) {
    Screen();
    GFINALE = true;  // the steps pause
    const Word d = PlaceTestUnit(PlayerSide, Destroyer, 5, 5);
    PlaceTestUnit(PlayerSide, Destroyer, 10, 20);  // the next unit: the view stays off the right edge
    Units[d].PALJBA = 0;
    RedrawMapView();
    Click(Cell(5, 5));
    ASSERT_EQ(GMARKobj, d);
    bool released = false;
    sys::headless::SetPresentHook([&] {
        if (!released && Units[d].X != 5) {
            released = true;
            Mouse(sys::EventType::MouseUp, Cell(8, 5), sys::mbRight);
        }
    });
    Mouse(sys::EventType::MouseDown, Cell(8, 5), sys::mbRight, sys::ssRight);
    ui::Application().ProcessMessages();
    sys::headless::SetPresentHook(nullptr);
    ASSERT_TRUE(released);
    EXPECT_EQ(Units[d].Acted, 1);
    EXPECT_FALSE(Form1->T1SKROL->Enabled());
    Mouse(sys::EventType::MouseMove, Form1->Pdesni->ClientToScreen({2, 300}));
    ui::Application().ProcessMessages();
    EXPECT_TRUE(Form1->T1SKROL->Enabled());
    EXPECT_EQ(ScrollDirection, 2);
}

// A band dragged past the view's corner is drawn inside the view, takes only units of the
// visible cells, and leaves no trace of its frame.
TEST_F(BattleScreenInputTest, ABandDraggedOutOfTheViewStaysInIt) {
    Screen();
    ViewX = ViewY = 3;
    const Word inside = PlaceTestUnit(PlayerSide, Destroyer, 16, 16);
    const Word beyond = PlaceTestUnit(PlayerSide, Destroyer, 18, 18);
    RedrawMapView();
    const ui::TPoint start = Cell(15, 15);
    const ui::TPoint local = Form1->EKR->ScreenToClient(start);
    auto row = [&] {  // the band's top edge, from its start to the view's right border
        std::vector<std::uint32_t> px;
        const ui::TPoint o = Form1->EKR->ClientToScreen({0, 0});
        for (int x = local.X; x < 588; ++x) px.push_back(Form1->FormSurface().Row(o.Y + local.Y)[o.X + x]);
        return px;
    };
    const std::vector<std::uint32_t> before = row();
    Mouse(sys::EventType::MouseDown, start, sys::mbLeft, sys::ssLeft);
    Mouse(sys::EventType::MouseMove, {799, 599}, 0, sys::ssLeft);
    ui::Application().ProcessMessages();
    ASSERT_TRUE(BandActive);
    EXPECT_EQ(BandEnd.X, 587);
    EXPECT_EQ(BandEnd.Y, 587);
    EXPECT_NE(row(), before);
    Mouse(sys::EventType::MouseUp, {799, 599}, sys::mbLeft);
    ui::Application().ProcessMessages();
    EXPECT_FALSE(BandActive);
    EXPECT_EQ(row(), before);
    ASSERT_EQ(GroupList[0], 1);
    EXPECT_EQ(GroupList[1], inside);
    EXPECT_EQ(Units[beyond].Marked, 0);
    EXPECT_EQ(GroupMode, 1);
}

// The group moves nearest first; when the first member's move takes the computer's last major
// port the mission is over and the others stay where they are; no next unit is selected.
TEST_F(BattleScreenInputTest, AGroupMoveStopsWhenTheMissionIsOver) {
    Screen();
    LoadInlineMap({"..............................",
                   "..............................",
                   ".P............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "........E.....................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   "..............................",
                   ".............................."});
    LayoutMinimap();
    Objectives[1].Type = 1;
    Objectives[1].MinorVictory = 30;
    // The first member stands at the group's centre, so its destination is the port itself,
    // and it is the nearest to it.
    const Word a = PlaceTestUnit(PlayerSide, Destroyer, 9, 12);
    const Word b = PlaceTestUnit(PlayerSide, Destroyer, 5, 12);
    const Word c = PlaceTestUnit(PlayerSide, Destroyer, 13, 12);
    for (Word u : {a, b, c}) Units[u].PALJBA = 0;
    RedrawMapView();
    Mouse(sys::EventType::MouseDown, Cell(4, 11), sys::mbLeft, sys::ssLeft);
    Mouse(sys::EventType::MouseMove, Cell(14, 13), 0, sys::ssLeft);
    Mouse(sys::EventType::MouseUp, Cell(14, 13), sys::mbLeft);
    ui::Application().ProcessMessages();
    ASSERT_EQ(GroupList[0], 3);
    Click(Cell(9, 9), sys::mbRight);
    EXPECT_TRUE(MissionOver);
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(Ports[2].Owner, 1);
    EXPECT_EQ(Units[a].Acted, 1);
    EXPECT_EQ(Units[a].X, 9);
    EXPECT_EQ(Units[a].Y, 9);
    for (Word u : {b, c}) {
        EXPECT_EQ(Units[u].Acted, 0) << u;
        EXPECT_EQ(Units[u].Y, 12) << u;
        EXPECT_EQ(Units[u].Y2, 9) << u;  // its order was given but never carried out
    }
    EXPECT_EQ(GroupList[0], 0);
    EXPECT_EQ(GMARKobj, a);
    EXPECT_EQ(battletest::StackProblems(), "");
}

// Each member is read from the list when its turn comes: one sunk during an earlier member's
// move is passed over, and the map stays sound.
TEST_F(BattleScreenInputTest, AGroupMoveReadsEachMemberAfresh) {
    Screen();
    const Word a = PlaceTestUnit(PlayerSide, Destroyer, 5, 5);
    const Word b = PlaceTestUnit(PlayerSide, Destroyer, 6, 6);
    const Word c = PlaceTestUnit(PlayerSide, Destroyer, 7, 7);
    PlaceTestUnit(PlayerSide, Destroyer, 28, 28);
    const Word enemy = PlaceTestUnit(ComputerSide, Destroyer, 20, 3);
    for (Word u : {a, b, c}) Units[u].PALJBA = 0;
    RedrawMapView();
    Mouse(sys::EventType::MouseDown, Cell(4, 4), sys::mbLeft, sys::ssLeft);
    Mouse(sys::EventType::MouseMove, Cell(8, 8), 0, sys::ssLeft);
    Mouse(sys::EventType::MouseUp, Cell(8, 8), sys::mbLeft);
    ui::Application().ProcessMessages();
    ASSERT_EQ(GroupList[0], 3);
    // The target (9, 9): c is nearest, then b, then a. While c moves, b is sunk.
    static Word sink, during;
    static bool fired;
    sink = b;
    during = c;
    fired = false;
    DelayHook = [](Integer) {
        if (!fired && GroupMode == 2 && GMARKobj == during) {
            fired = true;
            Units[sink].oklop = 1;
            FireShot(EnemyUnitBase + 1, sink);
        }
    };
    Click(Cell(9, 9), sys::mbRight);
    EXPECT_EQ(Units[b].Alive, 0);
    EXPECT_EQ(Units[b].X, 0);
    EXPECT_EQ(Units[c].Acted, 1);
    EXPECT_EQ(Units[a].Acted, 1);
    EXPECT_EQ(Units[enemy].Alive, 1);
    EXPECT_EQ(GroupList[0], 0);
    EXPECT_EQ(battletest::StackProblems(), "");
}

// Alt+F4 typed on the keyboard ends the game only with Alt alone; a close of the window while a
// battle is open ends it the same way, with the same message, once the loop has stopped.
TEST_F(BattleScreenInputTest, AltF4AndTheWindowCloseEndTheGame) {
    for (std::uint32_t shift : {sys::ssAlt | sys::ssShift, sys::ssAlt | sys::ssCtrl, 0u, std::uint32_t{sys::ssAlt}}) {
        SCOPED_TRACE(shift);
        SetUp();
        Screen();
        sys::headless::PushKey(sys::VK_F4, shift);
        ui::Application().ProcessMessages();
        const bool ends = shift == sys::ssAlt;
        EXPECT_EQ(MissionOver, ends);
        EXPECT_EQ(Form1->Visible(), !ends);
        EXPECT_EQ(Restores(), ends ? 1 : 0);
        EXPECT_EQ(MenuCloses(), ends ? 1 : 0);
        EXPECT_EQ(windows, ends ? std::vector<std::string>{AltF4Text} : std::vector<std::string>{});
        TearDown();
    }

    // The window manager's close: every wait ends; then the player is told and the display
    // restored. A close without a battle open, or no close at all, does nothing.
    Screen();
    EXPECT_FALSE(EndBattleOnWindowClose());
    sys::headless::PushQuit();
    ui::Application().ProcessMessages();
    ASSERT_TRUE(ui::QuitRequested());
    EXPECT_TRUE(EndBattleOnWindowClose());
    EXPECT_EQ(windows, std::vector<std::string>{AltF4Text});
    EXPECT_TRUE(MissionOver);
    EXPECT_FALSE(Form1->Visible());
    EXPECT_FALSE(PanelBitmapsCreated);
    EXPECT_EQ(Restores(), 1);
    EXPECT_EQ(MenuCloses(), 1);
    sys::headless::PushQuit();
    ui::Application().ProcessMessages();
    EXPECT_FALSE(EndBattleOnWindowClose());
    EXPECT_EQ(Restores(), 1);
}

// Closing the screen frees the panel bitmaps and the next activation makes them again; a paint
// of the hidden screen draws nothing and leaves the corner flag for the next one.
TEST_F(BattleScreenInputTest, ClosingFreesThePanelsAndAHiddenScreenPaintsNothing) {
    Screen();
    ASSERT_TRUE(PanelBitmapsCreated);
    const Word d = PlaceTestUnit(PlayerSide, Destroyer, 5, 5);
    GMARKobj = d;
    Form1->Close();
    EXPECT_FALSE(Form1->Visible());
    EXPECT_FALSE(PanelBitmapsCreated);
    EXPECT_EQ(UnitPanelBitmap, nullptr);
    const ui::Surface& s = Form1->FormSurface();
    const std::size_t size = static_cast<std::size_t>(s.Width()) * s.Height();
    const std::vector<std::uint32_t> surface(s.Data(), s.Data() + size);
    DiagonalCornersPending = true;
    ProductionPoints = 777;
    Form1->FormPaint(Form1);
    EXPECT_EQ(std::vector<std::uint32_t>(s.Data(), s.Data() + size), surface);
    EXPECT_TRUE(DiagonalCornersPending);
    EXPECT_NE(Form1->LBpare->Caption(), "PP: 777");
    Form1->Show();
    ui::Application().ProcessMessages();
    EXPECT_TRUE(PanelBitmapsCreated);
    EXPECT_EQ(Form1->LBpare->Caption(), "PP: 777");
    EXPECT_FALSE(DiagonalCornersPending);
}

// The long path of the activation runs for a new mission or a loaded game only; every
// activation hides the banner, and the developer controls while GFINALE is set.
TEST_F(BattleScreenInputTest, ActivationSetsTheBattleUpOnlyForANewOrLoadedGame) {
    struct Case {
        Word turn;
        bool loaded, final;
        bool setUp;
    } cases[] = {
        {0, false, true, true}, {3, false, true, false}, {3, true, true, true}, {3, false, false, false},
        {0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn * 100 + c.loaded * 10 + c.final);
        SetUp();
        LoadTestMap(48);
        DestroyerAtSeaFrom(10, 10);
        GroupList[0] = 2;
        JustLoaded = c.loaded;
        GFINALE = c.final;
        Screen(0, c.turn);
        EXPECT_EQ(GVREME, c.setUp ? c.turn + 1 : c.turn);
        EXPECT_EQ(GroupList[0], c.setUp ? 0 : 2);
        EXPECT_EQ(windows, c.setUp ? std::vector<std::string>{"message 1"} : std::vector<std::string>{});
        EXPECT_FALSE(JustLoaded);
        EXPECT_FALSE(Form1->lbENDTURNPORUKA->Visible());
        for (ui::TControl* dev : {static_cast<ui::TControl*>(Form1->BtPARE), static_cast<ui::TControl*>(Form1->LbSKOR),
                                  static_cast<ui::TControl*>(Form1->BTinfo)})
            EXPECT_EQ(dev->Visible(), !c.final) << dev->Name();
        // A later activation (a window over the screen closing) sets nothing up.
        const Word turn = GVREME;
        MessageCode = 52;
        F70_PORUKA->ShowModal();
        EXPECT_EQ(GVREME, turn);
        TearDown();
    }
}

// After a load the first paint draws the corner pieces of the diagonal two-cell ships again;
// a paint that fails leaves them for the next one and never brings the set-up back.
TEST_F(BattleScreenInputTest, CornerPiecesAfterALoadSurviveAFailedPaint) {
    auto corners = [] {
        Integer n = 0;
        for (Integer x = 1; x <= MapWidth; ++x)
            for (Integer y = 1; y <= MapHeight; ++y) n += GpM[x][y] != 0;
        return n;
    };
    GM.fill(0);
    GpM.fill(0);
    MapWidth = MapHeight = 30;
    PlaceTestUnit(PlayerSide, Cruiser, 6, 6, 1);
    PlaceTestUnit(ComputerSide, Cruiser, 12, 6, 3);
    Units[EnemyUnitBase + 1].VID = 1;
    GpM.fill(0);  // a saved game holds no corner pieces
    const std::string game = GameDir;
    const std::filesystem::path damaged = std::filesystem::path(::testing::TempDir()) / "battle-no-strip";
    std::filesystem::remove_all(damaged);
    GameDir = gametest::DamagedGameFolder(damaged, "BMP/MENI/MALIbrod.BMP", "");
    JustLoaded = true;
    Screen(0, 4);
    // Every paint failed with its box; each box's close activated the screen again.
    ASSERT_GE(windows.size(), 2u);
    EXPECT_EQ(std::count(windows.begin(), windows.end(), "message 1"), 1);
    EXPECT_EQ(GVREME, 5);
    EXPECT_TRUE(DiagonalCornersPending);
    EXPECT_EQ(corners(), 0);
    GameDir = game;
    Form1->Repaint();
    EXPECT_FALSE(DiagonalCornersPending);
    EXPECT_EQ(corners(), 4);  // two cells beside each diagonal ship
    EXPECT_EQ(GVREME, 5);
    std::filesystem::remove_all(damaged);
}

// The strip under the event list is read from its file once: a later paint shows it from
// memory, also when the file has gone since. (Missing at the first paint, every paint fails:
// see the corner pieces above.)
TEST_F(BattleScreenInputTest, ThePanelStripIsReadOnce) {
    const std::string game = GameDir;
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "battle-strip-once";
    std::filesystem::remove_all(dir);
    GameDir = gametest::DamagedGameFolder(dir, "BMP/MENI/unused.txt", "");
    Screen();
    ui::TCanvas& strip = Form1->IMAGEpaneL->Canvas();
    const ui::TColor shown = strip.GetPixel(100, 20);
    strip.Brush.Style = ui::TBrushStyle::bsSolid;
    strip.Brush.Color = ui::clFuchsia;
    strip.FillRect({0, 0, 200, 39});
    std::filesystem::remove(dir / "BMP/MENI/MALIbrod.BMP");
    EXPECT_NO_THROW(Form1->FormPaint(Form1));
    EXPECT_EQ(strip.GetPixel(100, 20), shown);
    EXPECT_NE(shown, ui::clFuchsia);
    GameDir = game;
    std::filesystem::remove_all(dir);
}

// Selecting a unit by a click draws its card and group list on the unit panel, whose paint box
// reaches under STAND, REPAIR, the view switch and HQ: that row looks as a repaint of the whole
// screen draws it, with nothing of the panel over it.
TEST_F(BattleScreenInputTest, TheUnitPanelLeavesTheButtonRowAlone) {
    Screen();
    const Word d = PlaceTestUnit(PlayerSide, Destroyer, 5, 5);
    PlaceTestUnit(PlayerSide, Destroyer, 7, 5);  // a group list below the card
    const ui::TRect row = Form1->Panel1->BoundsRect();
    ASSERT_LT(row.Top, Form1->ISPIS->Top() + 290);
    auto rowPixels = [&] {
        ui::ComposeScreen();
        std::vector<std::uint32_t> px;
        for (int y = row.Top; y < Form1->ISPIS->Top() + 290; ++y)
            for (int x = row.Left; x < row.Right; ++x) px.push_back(gametest::ScreenAt(x, y) & 0xFFFFFF);
        return px;
    };
    Click(Cell(5, 5));
    ASSERT_EQ(GMARKobj, d);
    Delay(50);
    ui::Application().ProcessMessages();
    const std::vector<std::uint32_t> selected = rowPixels();
    Form1->Repaint();
    EXPECT_TRUE(selected == rowPixels()) << "the unit panel painted over the button row";
    ui::PresentScreen();
    sys::SaveScreenPng(gametest::OutDir("/screen") + "/unit-selected-button-row.png");
}

// Maps of 18 have no view switch; on a 48 map the strategic view keeps the shift of 7, clamped
// to 48 - 28 at the right and bottom edges.
TEST_F(BattleScreenInputTest, ViewSwitchOnSmallAndMiddleMaps) {
    GFINALE = true;  // in play: the developer controls hide, so nothing lies over the switch
    LoadTestMap(18);
    DestroyerAtSeaFrom(9, 9);
    Screen(0, 0);
    EXPECT_FALSE(Form1->sbtSTR->Enabled());
    ui::TPoint p = Form1->sbtSTR->ClientToScreen({10, 8});
    Click(p);
    EXPECT_EQ(Form1->sbtSTR->Caption(), "STR");

    SetUp();
    GFINALE = true;
    LoadTestMap(48);
    DestroyerAtSeaFrom(30, 30);
    Screen(0, 0);
    ASSERT_TRUE(Form1->sbtSTR->Enabled());
    ViewX = ViewY = 30;
    p = Form1->sbtSTR->ClientToScreen({10, 8});
    Click(p);
    EXPECT_EQ(Form1->sbtSTR->Caption(), "TAC");
    EXPECT_EQ(ViewX, 20);
    EXPECT_EQ(ViewY, 20);
    // A left press in the strategic view gives no order and starts no band.
    Click(Cell(ViewX + 3, ViewY + 3));
    EXPECT_FALSE(BandActive);
    Click(p);
    EXPECT_EQ(Form1->sbtSTR->Caption(), "STR");
    EXPECT_EQ(ViewX, 27);
    EXPECT_EQ(ViewY, 27);
}

// With no unit selected the open battle screen arms no timer: the loop waits for input without
// a time limit (the headless backend answers such a wait with a quit and no time passes). A
// selected unit's blink wakes it every 300 ms.
TEST_F(BattleScreenInputTest, TheIdleScreenWaitsWithoutATimer) {
    Screen();
    const Word d = PlaceTestUnit(PlayerSide, Destroyer, 5, 5);
    Click(Cell(5, 5));
    ASSERT_EQ(GMARKobj, d);
    sys::headless::SetIdleHook(nullptr);
    std::uint64_t t = sys::TickMs();
    ui::Application().HandleMessage();
    EXPECT_FALSE(ui::QuitRequested());
    EXPECT_GT(sys::TickMs() - t, 0u);
    EXPECT_LE(sys::TickMs() - t, 300u);
    DeselectUnit();
    GMARKobj = 0;
    UpdateBlinkTimer();
    t = sys::TickMs();
    ui::Application().HandleMessage();
    EXPECT_TRUE(ui::QuitRequested());
    EXPECT_EQ(sys::TickMs(), t);
}

// Closing a message window repaints the map view's part of the screen once: the screen's paint
// runs with the view as its clip, not the whole form.
TEST_F(BattleScreenInputTest, ClosingAMessageRepaintsTheMapViewOnce) {
    Screen();
    PlaceTestUnit(PlayerSide, Destroyer, 5, 5);
    std::vector<ui::TRect> clips;
    const ui::TNotifyEvent paint = Form1->OnPaint;
    Form1->OnPaint = [&](ui::TObject* s) {
        clips.push_back(Form1->PaintClip());
        paint(s);
    };
    MessageCode = 52;
    F70_PORUKA->ShowModal();
    ui::Application().ProcessMessages();
    ASSERT_EQ(clips.size(), 1u);
    const ui::TRect ekr = Form1->EKR->BoundsRect();
    EXPECT_EQ(clips[0].Left, ekr.Left);
    EXPECT_EQ(clips[0].Top, ekr.Top);
    EXPECT_EQ(clips[0].Right, ekr.Right);
    EXPECT_EQ(clips[0].Bottom, ekr.Bottom);
}

// A battle on the 48 map played only with the mouse and the keyboard, from the first turn
// summary on: each action selects a unit by a click (scrolling the view by its edge strips to
// reach it), then moves it by a right click on a lit cell, forms a group with the band and moves
// it with its preview, stands, repairs, or switches the view there and back; every contact the
// fire wait offers is shot at with right clicks. The turns end when every unit has acted; after
// ten turns Alt+F4 ends the game, if the mission has not ended first. After every action each
// unit must be in its cell's stack and no cell may name a unit that stands elsewhere.
TEST_F(BattleScreenInputTest, ABattlePlayedWithTheMouseAndKeys) {
    GFINALE = true;  // as in play: the pauses, and the developer controls hidden
    LoadTestMap(48);
    Objectives[1].Type = 5;
    Objectives[1].MajorVictory = 20;
    Objectives[1].Victory = 25;
    Objectives[1].MinorVictory = 30;
    std::vector<std::pair<Integer, Integer>> sea;
    for (Integer y = 3; y <= 44; ++y)
        for (Integer x = 3; x <= 44; ++x)
            if (TerrainWordAt(x, y) < 100 && TerrainWordAt(x - 1, y) < 100 && TerrainWordAt(x + 1, y) < 100 &&
                (x + 2 * y) % 5 == 0)
                sea.emplace_back(x, y);
    ASSERT_GE(sea.size(), 40u);
    const Byte ours[] = {43, 43, 53, 23, 63, 43, 20};
    for (std::size_t i = 0; i < std::size(ours); ++i)
        PlaceTestUnit(PlayerSide, ours[i], sea[i * 3].first, sea[i * 3].second, 0);
    // A damaged destroyer alongside an auxiliary can be repaired.
    const auto [ax, ay] = sea[30];
    const Word aux = PlaceTestUnit(PlayerSide, 90, ax, ay);
    const Word damaged = PlaceTestUnit(PlayerSide, 43, ax + 1, ay);
    Units[damaged].oklop = 1;
    const Byte theirs[] = {43, 30, 53, 13, 43, 23};
    for (std::size_t i = 0; i < std::size(theirs); ++i)
        PlaceTestUnit(ComputerSide, theirs[i], sea[i * 3 + 1].first, sea[i * 3 + 1].second, 2);
    ASSERT_EQ(battletest::StackProblems(), "");

    auto inView = [](Integer x, Integer y) { return x > ViewX && x <= ViewX + 14 && y > ViewY && y <= ViewY + 14; };
    // The edge strip that scrolls the view toward (x, y).
    auto stripToward = [](Integer x, Integer y) -> ui::TPoint {
        if (x <= ViewX) return Form1->Plevi->ClientToScreen({1, 300});
        if (x > ViewX + 14) return Form1->Pdesni->ClientToScreen({1, 300});
        if (y <= ViewY) return Form1->Pgore->ClientToScreen({300, 1});
        return Form1->Pdole->ClientToScreen({300, 1});
    };
    ui::TPoint middle{};  // the view's middle, once the screen is up
    int scrolls = 0;
    // Scrolls with the edge strips until (x, y) is in the view, then takes the mouse back.
    auto bringIntoView = [&](Integer x, Integer y) {
        for (int guard = 0; !inView(x, y) && guard < 4; ++guard) {
            const ui::TPoint strip = stripToward(x, y);
            Mouse(sys::EventType::MouseMove, strip);
            ui::Application().ProcessMessages();
            ASSERT_TRUE(Form1->T1SKROL->Enabled());
            ++scrolls;
            const Integer before = ViewX * 100 + ViewY;
            // The scroll timer's ticks, until this strip's axis shows the cell.
            for (int tick = 0; tick < 100 && Form1->T1SKROL->Enabled() && !inView(x, y); ++tick) {
                const ui::TPoint now = stripToward(x, y);
                if (now.X != strip.X || now.Y != strip.Y) break;
                ui::Application().HandleMessage();
            }
            Mouse(sys::EventType::MouseMove, middle);
            ui::Application().ProcessMessages();
            ASSERT_FALSE(Form1->T1SKROL->Enabled());
            ASSERT_NE(ViewX * 100 + ViewY, before);
        }
        ASSERT_TRUE(inView(x, y)) << x << "," << y << " from the view at " << ViewX << "," << ViewY;
    };

    // The fire wait: a right click on a contact the firing unit can see, scrolled into the view
    // by the edge strips first; the timer's ticks make the loop's waits timed meanwhile.
    int shots = 0;
    onIdle = [&]() -> bool {
        if (CommandMode != 2) return Form1->T1SKROL->Enabled();  // a scroll's timed waits
        Word target = 0;
        for (Word c = EnemyUnitBase + 1; c <= EnemyUnitBase + EnemyUnitCount && target == 0; ++c)
            if (Units[c].Alive == 1 && Units[c].X != 0 && Units[c].VID == 1 && CanSee(GMARKobj, c)) target = c;
        if (target == 0) return false;
        const TUnitRec& t = Units[target];
        if (!inView(t.X, t.Y)) {
            if (!Form1->T1SKROL->Enabled()) Mouse(sys::EventType::MouseMove, stripToward(t.X, t.Y));
            return true;
        }
        if (Form1->T1SKROL->Enabled()) {
            Mouse(sys::EventType::MouseMove, middle);
            return true;
        }
        Mouse(sys::EventType::MouseDown, Cell(t.X, t.Y), sys::mbRight, sys::ssRight);
        Mouse(sys::EventType::MouseUp, Cell(t.X, t.Y), sys::mbRight);
        ++shots;
        return true;
    };

    // A lit free cell of the view: the one nearest to a visible enemy, else the farthest from
    // the unit. 0 when none is lit.
    auto litCell = [&](Word u) -> std::pair<Integer, Integer> {
        std::pair<Integer, Integer> best{0, 0};
        Integer bestScore = -1;
        Word foe = 0;
        for (Word c = EnemyUnitBase + 1; c <= EnemyUnitBase + EnemyUnitCount; ++c)
            if (Units[c].Alive == 1 && Units[c].X != 0 && Units[c].VID == 1) foe = c;
        for (Integer y = ViewY + 1; y <= ViewY + 14; ++y)
            for (Integer x = ViewX + 1; x <= ViewX + 14; ++x) {
                DecodeCell(x, y);
                if (CellInfo.RangeMark != 1 || IsUnitWord(GM[x][y])) continue;
                const Integer dx = x - (foe ? Units[foe].X : Units[u].X), dy = y - (foe ? Units[foe].Y : Units[u].Y);
                const Integer score = foe ? 10000 - dx * dx - dy * dy : dx * dx + dy * dy;
                if (score > bestScore) {
                    bestScore = score;
                    best = {x, y};
                }
            }
        return best;
    };
    auto clickOn = [&](const ui::TControl* c) { Click(c->ClientToScreen({c->Width() / 2, c->Height() / 2})); };

    Screen(0, 0);  // the first activation sets the battle up and shows the turn summary
    middle = Pixel(294, 294);
    ASSERT_EQ(GVREME, 1);
    ASSERT_EQ(windows, std::vector<std::string>{"message 1"});
    int actions = 0, moves = 0, groups = 0, previews = 0, stands = 0, repairs = 0, switches = 0;
    for (; !MissionOver && GVREME <= 10 && actions < 400; ++actions) {
        SCOPED_TRACE("turn " + std::to_string(GVREME) + ", action " + std::to_string(actions));
        // The first own unit that can still act, selected by a click.
        Word u = 0;
        for (Integer i = 1; i <= PlayerUnitCount && u == 0; ++i) {
            const TUnitRec& r = Units[PlayerUnitBase + i];
            if (r.Alive == 1 && r.X != 0 && r.Acted == 0) u = static_cast<Word>(PlayerUnitBase + i);
        }
        ASSERT_NE(u, 0) << "a turn without a unit to act";
        bringIntoView(Units[u].X, Units[u].Y);
        Click(Cell(Units[u].X, Units[u].Y));
        ASSERT_EQ(GMARKobj, u);
        const Word turn = GVREME;
        const int kind = u == damaged && Form1->BtREPAIR->Enabled() ? 3 : actions % 5;
        if (kind == 1) {
            // A band round the unit from a free corner, then the group's order with its preview.
            std::pair<Integer, Integer> corner{0, 0};
            for (auto [dx, dy] : {std::pair{-1, -1}, {1, 1}, {-1, 1}, {1, -1}}) {
                const Integer x = Units[u].X + dx, y = Units[u].Y + dy;
                if (corner.first == 0 && inView(x, y) && !IsUnitWord(GM[x][y])) corner = {x, y};
            }
            if (corner.first != 0) {
                const Integer ox = 2 * Units[u].X - corner.first, oy = 2 * Units[u].Y - corner.second;
                Mouse(sys::EventType::MouseDown, Cell(corner.first, corner.second), sys::mbLeft, sys::ssLeft);
                Mouse(sys::EventType::MouseMove, Cell(ox, oy), 0, sys::ssLeft);
                Mouse(sys::EventType::MouseUp, Cell(ox, oy), sys::mbLeft);
                ui::Application().ProcessMessages();
                ASSERT_GE(GroupList[0], 1);
                ASSERT_EQ(GroupMode, 1);
                ++groups;
                // The target inside the view, so the preview's top edge shows in it.
                const Integer tx = std::clamp<Integer>(Units[u].X + 2, ViewX + 4, ViewX + 11);
                const Integer ty = std::clamp<Integer>(Units[u].Y + 2, ViewY + 4, ViewY + 11);
                const ui::TPoint edge = Pixel((tx - ViewX) * 42 - 21, (ty - 3 - ViewY) * 42 - 42);
                const std::uint32_t before = gametest::ScreenAt(edge);
                bool first = true;
                sys::headless::SetPresentHook([&] {
                    if (first && GroupMode == 1) {
                        previews += gametest::ScreenAt(edge) != before;
                        if (previews == 1) sys::SaveScreenPng(gametest::OutDir("/screen") + "/input-group-preview.png");
                    }
                    first = false;
                });
                Click(Cell(tx, ty), sys::mbRight);
                sys::headless::SetPresentHook(nullptr);
                EXPECT_EQ(GroupMode, 0);
                EXPECT_EQ(GroupList[0], 0);
                EXPECT_EQ(Units[u].Acted == 1, GVREME == turn);
                ASSERT_EQ(battletest::StackProblems(), "");
                ASSERT_EQ(dry, 0);
                continue;
            }
        }
        if (kind == 2) {
            clickOn(Form1->btSTAND);
            ++stands;
        } else if (kind == 3 && Form1->BtREPAIR->Enabled()) {
            const Byte armour = Units[u].oklop;
            clickOn(Form1->BtREPAIR);
            EXPECT_GT(Units[u].oklop, armour);
            EXPECT_LE(Units[u].oklop, UnitClasses[Units[u].TIP].Armor);
            ++repairs;
        } else {
            if (kind == 4) {
                clickOn(Form1->sbtSTR);
                EXPECT_EQ(Form1->sbtSTR->Caption(), "TAC");
                EXPECT_FALSE(Form1->btSTAND->Enabled());
                Click(middle, sys::mbRight);  // no orders in the strategic view
                EXPECT_EQ(Units[u].Acted, 0);
                clickOn(Form1->sbtSTR);
                EXPECT_EQ(Form1->sbtSTR->Caption(), "STR");
                ++switches;
                bringIntoView(Units[u].X, Units[u].Y);
                Click(Cell(Units[u].X, Units[u].Y));  // the unit's range, lit again
            }
            const auto [tx, ty] = litCell(u);
            if (tx == 0) {
                clickOn(Form1->btSTAND);
                ++stands;
            } else {
                Click(Cell(tx, ty), sys::mbRight);
                ++moves;
            }
        }
        EXPECT_TRUE(Units[u].Acted == 1 || GVREME != turn || MissionOver) << "unit " << u << " did not act";
        if (actions == 40 && !MissionOver) {
            ui::PresentScreen();
            sys::SaveScreenPng(gametest::OutDir("/screen") + "/input-battle.png");
        }
        ASSERT_EQ(battletest::StackProblems(), "");
        ASSERT_EQ(dry, 0);
    }
    const Word turns = GVREME;
    if (!MissionOver) {
        sys::headless::PushKey(sys::VK_F4, sys::ssAlt);
        ui::Application().ProcessMessages();
        EXPECT_EQ(windows.back(), AltF4Text);
    }
    EXPECT_TRUE(MissionOver);
    EXPECT_FALSE(Form1->Visible());
    EXPECT_GE(turns, 4) << "turns played";
    EXPECT_GE(std::count(windows.begin(), windows.end(), "message 1"), std::min<int>(turns, 10));
    EXPECT_GT(moves, 10);
    EXPECT_GT(groups, 3);
    EXPECT_EQ(previews, groups) << "the group's preview on the screen";
    EXPECT_GT(stands, 3);
    EXPECT_GE(repairs, 1);
    EXPECT_GT(switches, 3);
    EXPECT_GT(scrolls, 0);
    EXPECT_GT(shots, 0);
    EXPECT_EQ(battletest::StackProblems(), "");
    (void)aux;
}

}  // namespace

// The screen's pixels in r, as the window shows them.
std::vector<std::uint32_t> ScreenPixels(const ui::TRect& r) {
    ui::ComposeScreen();
    std::vector<std::uint32_t> px;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) px.push_back(gametest::ScreenAt(x, y) & 0xFFFFFF);
    return px;
}

// The screen point of a control's middle.
ui::TPoint Middle(const ui::TControl* c) { return c->ClientToScreen({c->Width() / 2, c->Height() / 2}); }

// A unit at the view's right edge scans after its stand and shows its range circle while the
// screen waits: the circle is cut at the view, the panel beside it keeps every pixel.
TEST_F(BattleScreenInputTest, ARangeCircleAtTheRightEdgeStaysInTheView) {
    Screen();
    const Word d = PlaceTestUnit(PlayerSide, Destroyer, 14, 7);
    PlaceTestUnit(PlayerSide, Destroyer, 3, 3);  // the turn goes on after the stand
    const ui::TRect ekr = Form1->EKR->BoundsRect();
    // The view's last column, and the strip right of the view the circle would cross.
    static ui::TRect edge, panel;
    edge = ui::Rect(ekr.Right - 1, ekr.Top, ekr.Right, ekr.Bottom);
    panel = ui::Rect(ekr.Right, ekr.Top, ekr.Right + 45, ekr.Bottom);
    Click(Cell(14, 7));
    ASSERT_EQ(GMARKobj, d);
    struct Frame {
        std::vector<std::uint32_t> edge, panel;
    };
    static std::vector<Frame> frames;  // one at each wait of the stand
    frames.clear();
    const std::vector<std::uint32_t> before = ScreenPixels(panel);
    DelayHook = [](Integer) {
        frames.push_back({ScreenPixels(edge), ScreenPixels(panel)});
        if (!RangeCircleOn) return;
        ui::PresentScreen();
        sys::SaveScreenPng(gametest::OutDir("/screen") + "/range-circle-right-edge.png");
    };
    Click(Middle(Form1->btSTAND));
    DelayHook = nullptr;
    ASSERT_EQ(Units[d].Acted, 1);
    ASSERT_FALSE(frames.empty()) << "the stand did not wait";
    const std::vector<std::uint32_t> edgeAfter = ScreenPixels(edge);
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const Frame& f) { return f.edge != edgeAfter; }))
        << "no circle at the view's last column while the stand waited";
    for (std::size_t k = 0; k < frames.size(); ++k)
        EXPECT_TRUE(frames[k].panel == before) << "the range circle reached the right panel at wait " << k;
}

// A stand or a move: the selected unit's turn ends, the unit strip is drawn again and the next
// unit is selected. The button panel under the unit card, with STAND and REPAIR over it, stays
// shown and looks as a full repaint draws it (the strip beside it leaves its corner alone).
TEST_F(BattleScreenInputTest, StandAndMoveLeaveTheButtonRowShown) {
    for (const bool stand : {true, false}) {
        SCOPED_TRACE(stand ? "stand" : "move");
        Screen();
        const Word d = PlaceTestUnit(PlayerSide, Destroyer, 5, 5);
        PlaceTestUnit(PlayerSide, Destroyer, 9, 9);
        const ui::TRect row = Form1->Panel1->BoundsRect();  // STAND and REPAIR lie over it
        Click(Cell(5, 5));
        ASSERT_EQ(GMARKobj, d);
        if (stand) Click(Middle(Form1->btSTAND));
        else Click(Cell(6, 5), sys::mbRight);
        EXPECT_EQ(Units[d].Acted, 1);
        EXPECT_EQ(Units[d].X, stand ? 5 : 6);
        Delay(50);
        ui::Application().ProcessMessages();
        ui::PresentScreen();
        sys::SaveScreenPng(gametest::OutDir("/screen") + (stand ? "/after-stand.png" : "/after-move.png"));
        const std::vector<std::uint32_t> after = ScreenPixels(row);
        Form1->Repaint();
        EXPECT_TRUE(after == ScreenPixels(row)) << "the button panel differs from a full repaint";
        for (const ui::TControl* b : {static_cast<ui::TControl*>(Form1->btSTAND), static_cast<ui::TControl*>(Form1->BtREPAIR),
                                      static_cast<ui::TControl*>(Form1->sbtSTR), static_cast<ui::TControl*>(Form1->btHQ)})
            EXPECT_TRUE(b->Visible()) << b->Name();
    }
}
