// The air deployment played on the battle screen from the purchase to the planes on the map:
// the basket and FINISH make the planes, the battle's set-up shows the turn summary, the
// deployment timer the instructions, and the player picks rows of the list and clicks cells of
// the map, all through scripted mouse and key events. Pictures in test-out/air/.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/FormRegistry.h"
#include "battle/AirDeploy.h"
#include "battle/CellDrawing.h"
#include "battle/MapViews.h"
#include "battle/Sprites.h"
#include "battle/TurnCycle.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "campaign/U05_KUPI.h"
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

constexpr Byte Fighter = 80;
constexpr Byte Destroyer = 43;

class AirDeployTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ui::Application().Reset();
        RegisterGameForms();
        ui::Application().CreateForm(Form1);
        ui::Application().CreateForm(F70_PORUKA);
        LoadSprites();
        LoadCoastTextures(1);
        PlayerNation = 1;
        EnemyNation = 2;
        FontScale = 1.0;
        ClearPurchase();
        savedBox_ = PurchaseMessageHook;
        PurchaseMessageHook = [](const std::string& text) { ADD_FAILURE() << "purchase refused: " << text; };
        sys::headless::SetTime(10 * 3600 * 1000);
        sys::headless::SetAutoAdvance(0);
    }
    void TearDown() override {
        sys::headless::SetIdleHook(nullptr);
        sys::ClearQuitRequest();
        PurchaseMessageHook = savedBox_;
        ui::Application().Reset();
        BattleFixture::TearDown();
    }

    // Land along the top with the player's major port at (3, 2), open sea below; the
    // computer's port far off in the bottom right corner.
    void HarbourMap(std::initializer_list<std::string> top) {
        std::vector<std::string> rows(top);
        const std::string sea(24, '.');
        while (rows.size() < 23) rows.push_back(sea);
        rows.push_back(std::string(23, '.') + "E");
        GM.fill(0);
        GpM.fill(0);
        Ports.fill(TPortRec{});
        LoadInlineMapFrom(rows);
    }
    // The fixture's inline map from rows built at run time.
    void LoadInlineMapFrom(const std::vector<std::string>& rows);

    // The purchase: n fighters in the basket, then FINISH's creation of the bought units.
    void BuyPlanes(int n) {
        ProductionPoints = 5000;
        for (int i = 0; i < n; ++i) BuyOrSell(Fighter, true);
        CreatePurchasedUnits();
        ASSERT_TRUE(AirDeployMode);
        ASSERT_TRUE(Form1->TMavion->Enabled());
    }
    std::vector<Word> Planes() const {
        std::vector<Word> p;
        for (Integer i = 1; i <= PlayerUnitCount; ++i)
            if (Units[PlayerUnitBase + i].TIP == Fighter && Units[PlayerUnitBase + i].Alive) p.push_back(PlayerUnitBase + i);
        return p;
    }

    // Screen points of a list row and of a map cell.
    static ui::TPoint Row(Integer k) { return Form1->PBAVION->ClientToScreen({60, (k - 1) * 23 + 10}); }
    static ui::TPoint Cell(Integer x, Integer y) {
        return Form1->EKR->ClientToScreen({(x - ViewX - 1) * 42 + 21, (y - ViewY - 1) * 42 + 21});
    }
    static void Click(ui::TPoint p, int button = sys::mbLeft) { sys::headless::PushClick(p.X, p.Y, button); }
    static ui::TColor ListPixel(Integer row) {
        ui::TPoint p = Form1->PBAVION->ClientToScreen({100, (row - 1) * 23 + 19});
        return static_cast<ui::TColor>(gametest::ScreenAt(p) & 0xFFFFFF);
    }
    void Shot(const std::string& name) {
        ui::PresentScreen();
        sys::SaveScreenPng(gametest::OutDir("/air") + "/" + name + ".png");
    }

    // Shows the battle screen for a new mission and plays it: every message window is noted
    // and closed with a key; while the battle screen is active, each step of the script runs
    // once the one before it is done (a step that returns false is asked again at the next
    // idle moment, so timers get their ticks meanwhile). Returns when the script is done.
    void Play(std::deque<std::function<bool()>> script, const std::string& shotOf = "") {
        sys::headless::SetIdleHook([this, &script, shotOf] {
            ui::TForm* a = ui::ActiveForm();
            if (a == F70_PORUKA) {
                pages.push_back(MessageCode);
                if (!shotOf.empty() && MessageCode == AirDeployNoLandCode) Shot(shotOf);
                sys::headless::PushKey(sys::VK_RETURN);
                return;
            }
            if (a != Form1) {  // a message box
                ++boxes;
                sys::headless::PushKey(sys::VK_RETURN);
                return;
            }
            while (!script.empty() && sys::headless::PendingEvents() == 0) {
                if (!script.front()()) return;
                script.pop_front();
            }
            if (script.empty() && sys::headless::PendingEvents() == 0) sys::headless::PushQuit();
        });
        Form1->Show();
        for (int n = 0; n < 5000 && !sys::QuitRequested(); ++n) ui::Application().HandleMessage();
        sys::headless::SetIdleHook(nullptr);
        EXPECT_TRUE(script.empty()) << script.size() << " steps of the script were not reached";
        sys::ClearQuitRequest();
    }
    // A step: run f and go on.
    static std::function<bool()> Do(std::function<void()> f) {
        return [f] {
            f();
            return true;
        };
    }
    // A step that waits until the given page has been shown.
    std::function<bool()> AfterPage(Byte code) {
        return [this, code] { return std::find(pages.begin(), pages.end(), code) != pages.end(); };
    }

    std::vector<Byte> pages;
    int boxes = 0;
    void (*savedBox_)(const std::string&) = nullptr;
};

void AirDeployTest::LoadInlineMapFrom(const std::vector<std::string>& rows) {
    ViewX = ViewY = 0;
    Integer w = 0;
    for (const std::string& r : rows) w = std::max<Integer>(w, static_cast<Integer>(r.size()));
    MapWidth = w;
    MapHeight = static_cast<Integer>(rows.size());
    for (Integer y = 1; y <= MapHeight; ++y)
        for (Integer x = 1; x <= static_cast<Integer>(rows[y - 1].size()); ++x) {
            const char c = rows[y - 1][x - 1];
            auto port = [&](Integer tile, Byte owner) {
                const Byte n = static_cast<Byte>(++Ports[0].X);
                Ports[n] = TPortRec{static_cast<Byte>(x), static_cast<Byte>(y), owner, owner, 0, 1, static_cast<Byte>(owner == 1)};
                GM[x][y] = static_cast<Word>(tile * 100);
            };
            if (c == '#') GM[x][y] = LandFillWord;
            else if (c == 'P') port(TileMajorPort1, 1);
            else if (c == 'E') port(TileMajorPort2, 2);
        }
}

// Three planes bought: rows 1..3; a pick below the last row, a refused cell and the row of a
// placed plane change nothing; rows keep their places; after the third placement message 51,
// the card and HQ come back, the marks of the deployment are gone, and the turn goes on. While
// the planes wait no order is taken, so the turn cannot end before they are placed.
TEST_F(AirDeployTest, ThreePlanesFromThePurchaseToTheMap) {
    HarbourMap({"########################",
                "##P#####################",
                "########################",
                "########################"});
    const Word ship = PlaceTestUnit(PlayerSide, Destroyer, 5, 8);
    PlaceTestUnit(ComputerSide, Destroyer, 20, 20);
    BuyPlanes(3);
    const std::vector<Word> planes = Planes();
    ASSERT_EQ(planes.size(), 3u);
    for (Word p : planes) EXPECT_EQ(Units[p].X, 0);

    std::deque<std::function<bool()>> script = {
        AfterPage(52),
        Do([&] {
            EXPECT_EQ(pages, (std::vector<Byte>{1, 52}));  // the summary first, then the instructions
            EXPECT_FALSE(Form1->TMavion->Enabled());
            EXPECT_TRUE(Form1->PBAVION->Visible());
            EXPECT_FALSE(Form1->ISPIS->Visible());
            EXPECT_FALSE(Form1->btHQ->Enabled());
            for (Integer k = 1; k <= 3; ++k) EXPECT_EQ(ListPixel(k), ui::clSilver) << "row " << k;
            EXPECT_NE(ListPixel(4), ui::clSilver);
            Shot("list");
            // No order is taken meanwhile: STAND, a right click on a lit cell.
            Form1->btSTANDClick(nullptr);
            Click(Cell(6, 9), sys::mbRight);
        }),
        Do([&] {
            EXPECT_EQ(Units[ship].Acted, 0);
            EXPECT_EQ(Units[ship].X, 5);
            Click(Row(5));  // below the last row
        }),
        Do([&] {
            EXPECT_EQ(DeployPlane, 0);
            Click(Row(2));
        }),
        Do([&] {
            EXPECT_EQ(DeployPlane, planes[1]);
            Shot("picked");
            Click(Cell(4, 6));  // sea: refused with message 54, the pick stays
        }),
        AfterPage(54),
        Do([&] {
            EXPECT_EQ(DeployPlane, planes[1]);
            Click(Cell(5, 3));
        }),
        Do([&] {
            EXPECT_EQ(Units[planes[1]].X, 5);
            EXPECT_EQ(Units[planes[1]].Y, 3);
            EXPECT_EQ(GM[5][3], planes[1]);
            EXPECT_EQ(DeployPlane, 0);
            EXPECT_NE(ListPixel(2), ui::clSilver);  // its row is blanked
            Form1->Repaint();
        }),
        Do([&] {
            // A repaint keeps rows 1 and 3 where they were, and row 2 empty.
            EXPECT_EQ(ListPixel(1), ui::clSilver);
            EXPECT_NE(ListPixel(2), ui::clSilver);
            EXPECT_EQ(ListPixel(3), ui::clSilver);
            Shot("placed-one");
            Click(Row(2));  // the placed plane's row picks nothing
        }),
        Do([&] {
            EXPECT_EQ(DeployPlane, 0);
            Click(Row(3));
        }),
        Do([&] { Click(Cell(1, 1)); }),
        Do([&] { Click(Row(1)); }),
        Do([&] { Click(Cell(6, 4)); }),
        AfterPage(51),
        Do([&] {
            EXPECT_FALSE(AirDeployMode);
            EXPECT_FALSE(Form1->PBAVION->Visible());
            EXPECT_TRUE(Form1->ISPIS->Visible());
            EXPECT_TRUE(Form1->btHQ->Enabled());
            for (Word p : planes) {
                EXPECT_NE(Units[p].X, 0);
                EXPECT_EQ(Units[p].CornerStyle, 0);
                EXPECT_EQ(Units[p].Y2, 0);
                EXPECT_EQ(Units[p].Acted, 0);
            }
            EXPECT_EQ(battletest::StackProblems(), "");
            Shot("deployed");
            // The battle goes on: the selected ship stands.
            EXPECT_EQ(GMARKobj, ship);
            Form1->btSTANDClick(nullptr);
        }),
        Do([&] { EXPECT_EQ(Units[ship].Acted, 1); }),
    };
    Play(std::move(script));
    EXPECT_EQ(pages, (std::vector<Byte>{1, 52, 54, 51}));
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(Units[planes[0]].X, 6);
    EXPECT_EQ(Units[planes[2]].X, 1);
}

// Two planes and land for one: the first is placed; the second has nowhere to go, so the game
// says so (message 56) and goes on. That plane stays off the map, alive, and never holds up a
// turn: the turn ends when the ship and the placed plane have acted, and the next one starts.
// With no land at all from the start, the instructions never come: message 56 at once.
TEST_F(AirDeployTest, APlaneWithNoCellNeverLocksTheGame) {
    struct Case {
        const char* what;
        bool oneCell;  // one free land cell near the port, else none
    } cases[] = {{"land for one plane", true}, {"no land for any plane", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // The port stands on a spit of land in the sea: its one free land cell at (4, 2).
        HarbourMap({"........................",
                    "..P#....................",
                    "........................"});
        const Word ship = PlaceTestUnit(PlayerSide, Destroyer, 8, 8);
        PlaceTestUnit(ComputerSide, Destroyer, 20, 20);
        if (!c.oneCell) PlaceTestUnit(ComputerSide, 100, 4, 2);  // a gun on the only land
        BuyPlanes(2);
        const std::vector<Word> planes = Planes();
        std::deque<std::function<bool()>> script;
        if (c.oneCell) {
            script = {AfterPage(52), Do([&] { Click(Row(1)); }), Do([&] { Click(Cell(4, 2)); }),
                      AfterPage(AirDeployNoLandCode)};
        } else {
            script = {AfterPage(AirDeployNoLandCode)};
        }
        script.push_back(Do([&] {
            EXPECT_FALSE(AirDeployMode);
            EXPECT_TRUE(Form1->ISPIS->Visible());
            EXPECT_FALSE(Form1->PBAVION->Visible());
            EXPECT_TRUE(Form1->btHQ->Enabled());
            EXPECT_EQ(Units[planes[0]].X, c.oneCell ? 4 : 0);
            EXPECT_EQ(Units[planes[1]].X, 0);
            EXPECT_EQ(Units[planes[1]].Alive, 1);
            EXPECT_EQ(Units[planes[1]].CornerStyle, 0);
            EXPECT_EQ(GVREME, 1);
            // Every unit on the map acts; the waiting plane is never selected.
            EXPECT_EQ(GMARKobj, ship);
            Form1->btSTANDClick(nullptr);
        }));
        if (c.oneCell)
            script.push_back(Do([&] {
                EXPECT_EQ(GMARKobj, planes[0]);
                Form1->btSTANDClick(nullptr);
            }));
        script.push_back([&] { return GVREME == 2; });
        script.push_back(Do([&] {
            EXPECT_FALSE(AirDeployMode);
            EXPECT_EQ(Units[planes[1]].X, 0);
            EXPECT_EQ(battletest::StackProblems(), "");
        }));
        Play(std::move(script), c.oneCell ? "no-land" : "");
        const std::vector<Byte> want = c.oneCell ? std::vector<Byte>{1, 52, AirDeployNoLandCode, 1}
                                                 : std::vector<Byte>{1, AirDeployNoLandCode, 1};
        EXPECT_EQ(pages, want);
        pages.clear();
        TearDown();
    }
}

// Planes waiting in a loaded game with no free cell near an own port: as in the battle, the
// game says so (message 56) after the turn summary and goes on; the planes stay off the map.
TEST_F(AirDeployTest, AfterALoadPlanesWithNoCellAreToldOf) {
    HarbourMap({"........................",
                "..P#....................",
                "........................"});
    const Word ship = PlaceTestUnit(PlayerSide, Destroyer, 8, 8);
    PlaceTestUnit(ComputerSide, Destroyer, 20, 20);
    PlaceTestUnit(ComputerSide, 100, 4, 2);  // a gun on the only land
    BuyPlanes(2);
    const std::vector<Word> planes = Planes();
    // The load: a new run's state, then the waiting planes resumed.
    AirDeployMode = false;
    Form1->TMavion->SetEnabled(false);
    ResumeWaitingPlanes();
    Play({AfterPage(AirDeployNoLandCode), Do([&] {
              EXPECT_FALSE(AirDeployMode);
              EXPECT_TRUE(Form1->ISPIS->Visible());
              EXPECT_TRUE(Form1->btHQ->Enabled());
              EXPECT_FALSE(Form1->TMavion->Enabled());
              for (Word p : planes) EXPECT_EQ(Units[p].X, 0);
              EXPECT_EQ(GMARKobj, ship);
          })});
    EXPECT_EQ(pages, (std::vector<Byte>{1, AirDeployNoLandCode}));
}

// The deployment timer stops itself when there is no deployment, whichever form is active, so
// no 10 ms tick runs for the rest of the game.
TEST_F(AirDeployTest, TheDeploymentTimerStopsWithoutADeployment) {
    AirDeployMode = false;
    Form1->TMavion->SetEnabled(true);
    sys::headless::Advance(20);
    ui::Application().ProcessMessages();
    EXPECT_FALSE(Form1->TMavion->Enabled()) << "battle screen not shown";
    GVREME = 1;
    Form1->Show();
    ui::Application().ProcessMessages();
    Form1->TMavion->SetEnabled(true);
    sys::headless::Advance(20);
    ui::Application().ProcessMessages();
    EXPECT_FALSE(Form1->TMavion->Enabled()) << "battle screen active";
}

// Thirteen planes: ten rows a page; once the first page is placed, the other three are listed
// and picked the same way, and every plane ends on the map.
TEST_F(AirDeployTest, MorePlanesThanRowsComeOnTheNextPage) {
    HarbourMap({"########################",
                "##P#####################",
                "########################",
                "########################",
                "########################",
                "########################"});
    PlaceTestUnit(PlayerSide, Destroyer, 5, 9);
    PlaceTestUnit(ComputerSide, Destroyer, 20, 20);
    BuyPlanes(13);
    const std::vector<Word> planes = Planes();
    ASSERT_EQ(planes.size(), 13u);
    std::deque<std::function<bool()>> script = {AfterPage(52)};
    Integer n = 0;
    for (Integer y = 1; y <= 6 && n < 13; ++y)
        for (Integer x = 1; x <= 6 && n < 13; ++x) {
            if (x == 3 && y == 2) continue;  // the port
            const Integer row = n < 10 ? 10 - n : 13 - n;  // from the bottom row up
            script.push_back(Do([row] { Click(Row(row)); }));
            script.push_back(Do([x, y] { Click(Cell(x, y)); }));
            if (n == 9) script.push_back(Do([this] {
                for (Integer k = 1; k <= 3; ++k) EXPECT_EQ(ListPixel(k), ui::clSilver) << "second page row " << k;
                EXPECT_NE(ListPixel(4), ui::clSilver);
                Shot("second-page");
            }));
            ++n;
        }
    script.push_back(AfterPage(51));
    Play(std::move(script));
    for (Word p : planes) EXPECT_NE(Units[p].X, 0) << p;
    EXPECT_FALSE(AirDeployMode);
    EXPECT_EQ(battletest::StackProblems(), "");
}

}  // namespace
