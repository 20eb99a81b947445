// The headquarters window: the roster's two columns, the status line by objective, each
// button during a battle (the briefing, purchases, the tutorial, help, the two ways out with
// their questions answered both ways, the return that repaints the battle), and pictures of
// the window over a shipped mission in test-out/headquarters/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/BattleHooks.h"
#include "app/StartUp.h"
#include "battle/PortArtillery.h"
#include "battle/Sprites.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "campaign/DisplayMode.h"
#include "campaign/MissionSetUp.h"
#include "campaign/U05_KUPI.h"
#include "campaign/U85_KRAJ.h"
#include "campaign/U90_FLOTA.h"
#include "campaign/U95_HQ.h"
#include "campaign/UnitCreation.h"
#include "campaign/U_TUTOR.h"
#include "campaign/u80_UVOD.h"
#include "state/UnitClasses.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "sys/Probe.h"
#include "tests/game/support/FormScript.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"

namespace {

using gametest::Click;
using gametest::OutDir;
using gametest::Picture;

constexpr std::uint32_t Px(ui::TColor c) { return ui::ColorToPixel(c) & 0xFFFFFF; }

// An alive player unit in slot k, as the unit creation leaves one.
void GiveUnit(Word k, Byte cls, const std::string& name, Byte shots, Byte armour, Byte speed) {
    TUnitRec& u = Units[PlayerUnitBase + k];
    u.Alive = 1;
    u.TIP = cls;
    u.IME = name;
    u.PALJBA = shots;
    u.oklop = armour;
    u.Speed = speed;
    if (k > PlayerUnitCount) PlayerUnitCount = k;
}

class Headquarters : public gametest::GameFolderTest {
protected:
    static void SetUpTestSuite() {
        sys::Init(sys::Backend::Headless);
        GameDir = IRONWAKE_GAME_DIR;
        LoadSprites();
    }
    void SetUp() override {
        GameFolderTest::SetUp();
        ResetMissionState();
        ResetCampaignState();
        InitClassTables();
        SplashShown = true;
        GraphicsLoaded = true;
        FontScale = 1.0;
        MissionOver = false;
        MissionResult = 0;
        GameType = 2;
        PlayerNation = 1;
        oldSetUp_ = SetUpMessageHook;
        SetUpMessageHook = [](const std::string&) {};
        ui::TApplication& app = ui::Application();
        for (auto create : {+[] { ui::Application().CreateForm(F2_MENI); },
                            +[] { ui::Application().CreateForm(Form1); },
                            +[] { ui::Application().CreateForm(F70_PORUKA); },
                            +[] { ui::Application().CreateForm(F08_UVOD); },
                            +[] { ui::Application().CreateForm(F6_KUPI); },
                            +[] { ui::Application().CreateForm(FTUTOR); },
                            +[] { ui::Application().CreateForm(F85_KRAJ); },
                            +[] { ui::Application().CreateForm(F90_FLOTA); },
                            +[] { ui::Application().CreateForm(F95_HQ); }})
            create();
        F2_MENI->Show();
        app.ProcessMessages();
        sys::headless::ClearRecords();
    }
    void TearDown() override {
        SetUpMessageHook = oldSetUp_;
        GameFolderTest::TearDown();
    }

    // The mission of scenario Index 80 set up as its briefing does, and the battle screen's
    // first turn under way (its turn summary answered).
    void StartBattle() {
        ScenarioNumber = static_cast<Byte>(FindScenarioRecord(80));
        ASSERT_TRUE(LoadScenarioRecord(ScenarioNumber));
        MapNumber = CurrentScenario.MapNumber;
        PlayerNation = CurrentScenario.PlayerNation;
        EnemyNation = CurrentScenario.EnemyNation;
        ProductionPoints = CurrentScenario.ProductionPoints;
        ASSERT_TRUE(SetUpMissionForces());
        PlacePortArtillery(CurrentScenario.PortGuns, CurrentScenario.PortGunKinds);
        MissionSetUpDone = true;
        sys::headless::SetIdleHook([] {
            if (ui::ActiveForm() == F70_PORUKA) sys::headless::PushKey(sys::VK_RETURN);
        });
        Form1->Show();
        ui::Application().ProcessMessages();
        sys::headless::SetIdleHook(nullptr);
        ASSERT_EQ(GVREME, 1);
        ASSERT_TRUE(Form1->Visible());
        ASSERT_EQ(ui::ActiveForm(), Form1);
    }

    using Step = gametest::FormScript::Step;
    // Opens the window with the battle screen's HQ button and runs the script inside it.
    void FromBattle(std::vector<Step> steps) {
        script_.Play(std::move(steps), 1000);
        gametest::ClickOn(Form1->btHQ);
        ui::Application().ProcessMessages();
        sys::headless::SetIdleHook(nullptr);
        EXPECT_EQ(script_.next, script_.Steps()) << "steps run";
    }
    // The window shown without its modal loop, painted, so a test can look at it.
    static void ShowAndPaint() {
        CreateViewBitmaps();  // as the battle under the window made them
        F95_HQ->Show();
        F95_HQ->Invalidate();
        ui::Application().ProcessMessages();
        ui::ComposeScreen();
    }
    static std::uint32_t At(int x, int y) { return gametest::ScreenAt(F95_HQ->ClientToScreen({x, y})) & 0xFFFFFF; }

    gametest::FormScript script_;
    void (*oldSetUp_)(const std::string&) = nullptr;
};

// ---- The roster ----

// 21 rows to a column; the 22nd listed unit opens the second column (whichever slot it has),
// which then gets its heading and the rule between the columns; slots above 42 are never
// listed, nor do they bring a heading over an empty column.
TEST_F(Headquarters, RosterBreaksIntoItsSecondColumnAtTheTwentySecondUnit) {
    struct Case {
        const char* what;
        std::vector<Word> alive;
        std::vector<std::pair<Word, ui::TPoint>> places;  // slot: row corner
        std::size_t listed;
    };
    auto range = [](Word from, Word to) {
        std::vector<Word> v;
        for (Word k = from; k <= to; ++k) v.push_back(k);
        return v;
    };
    auto without = [](std::vector<Word> v, Word k) {
        std::erase(v, k);
        return v;
    };
    auto with = [](std::vector<Word> v, Word k) {
        v.push_back(k);
        return v;
    };
    const Case cases[] = {
        {"21 units: one column", range(1, 21), {{1, {10, 72}}, {21, {10, 572}}}, 21},
        {"22 units: the 22nd opens the second", range(1, 22), {{21, {10, 572}}, {22, {310, 72}}}, 22},
        {"slot 22 lost: slot 23 is the 22nd", without(range(1, 23), 22), {{21, {10, 572}}, {23, {310, 72}}}, 22},
        {"slot 22 alone past 4: still the first column", with(range(1, 4), 22), {{4, {10, 147}}, {22, {10, 172}}}, 5},
        {"45 units: 42 listed", range(1, 45), {{42, {310, 572}}, {43, {-1, -1}}}, 42},
        {"20 listed and 3 past slot 42: one column", with(with(with(range(1, 20), 43), 44), 45),
         {{20, {10, 547}}, {43, {-1, -1}}}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetMissionState();
        for (Word k : c.alive) GiveUnit(k, 43, "DD " + std::to_string(k), 2, 3, 4);
        const std::vector<THQRosterRow> rows = HQRosterRows();
        ASSERT_EQ(rows.size(), c.listed);
        for (const auto& [slot, corner] : c.places) {
            SCOPED_TRACE(slot);
            const THQRosterRow* row = nullptr;
            for (const THQRosterRow& r : rows)
                if (r.Unit == PlayerUnitBase + slot) row = &r;
            if (corner.X < 0) {
                EXPECT_EQ(row, nullptr);
                continue;
            }
            ASSERT_NE(row, nullptr);
            EXPECT_EQ((ui::TPoint{row->X, row->Y}), corner);
        }
        ShowAndPaint();
        // The code box in yellow at each row's corner, as drawn.
        for (const THQRosterRow& r : rows) ASSERT_EQ(At(r.X, r.Y), Px(ui::clYellow)) << r.Unit;
        const bool two = c.listed > 21;
        EXPECT_EQ(At(305, 95) == Px(ui::clBlack), two) << "rule between the columns";
        EXPECT_EQ(At(310, 72) == Px(ui::clYellow), two) << "second column's first row";
    }
    Picture("roster-two-columns.png", "/headquarters");
}

// Red shots, black armour, navy speed: one 3 x 3 dot each, 5 pixels apart from their offsets;
// no shots left shows no red dot, the rest still show. The picture of a two-cell ship has its
// stern left of its bow.
TEST_F(Headquarters, DotsShowShotsArmourAndSpeed) {
    GiveUnit(1, 43, "Fletcher", 0, 3, 5);
    GiveUnit(2, 63, "Iowa", 4, 9, 3);
    ShowAndPaint();
    Picture("roster-dots.png", "/headquarters");
    struct Case {
        Word slot;
        int offset;
        Byte count;
        ui::TColor colour;
    };
    const Case cases[] = {{1, 2, 0, ui::clRed}, {1, 35, 3, ui::clBlack}, {1, 88, 5, ui::clNavy},
                          {2, 2, 4, ui::clRed}, {2, 35, 9, ui::clBlack}, {2, 88, 3, ui::clNavy}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot * 100 + c.offset);
        const int y = 72 + 25 * (c.slot - 1);
        for (int n = 1; n <= c.count + 1; ++n) {
            const int x = 10 + 170 + c.offset + 5 * (n - 1);
            const bool dot = n <= c.count;
            EXPECT_EQ(At(x + 1, y + 6) == Px(c.colour), dot) << "dot " << n;
            if (dot) {
                EXPECT_EQ(At(x + 2, y + 7), Px(c.colour));
            }
        }
    }
    // The battleship's bow (x + 141) and stern (x + 120) pictures on blue, the destroyer's
    // bow only.
    auto blueIn = [&](int left, int y) {
        int blue = 0;
        for (int dy = 0; dy < 21; ++dy)
            for (int dx = 0; dx < 21; ++dx) blue += At(left + dx, y + dy) == Px(ui::clBlue);
        return blue;
    };
    EXPECT_GT(blueIn(10 + 141, 72), 0);
    EXPECT_EQ(blueIn(10 + 120, 72), 0);
    EXPECT_GT(blueIn(10 + 141, 97), 0);
    EXPECT_GT(blueIn(10 + 120, 97), 0);
}

// The status line is the objective's: escorted ships, active enemy units (those alive among
// the computer's first EnemyUnitCount), or nothing.
TEST_F(Headquarters, StatusLineFollowsTheObjective) {
    for (Word k = 1; k <= 5; ++k) Units[EnemyUnitBase + k].Alive = 1;
    Units[EnemyUnitBase + 3].Alive = 0;
    EnemyUnitCount = 4;  // slot 5 is past the count
    struct Case {
        Byte type;
        std::string text;  // empty: none
        int size;
        bool bold;
    };
    const Case cases[] = {{4, "MISSION OBJECTIVE: Safely escorted ships: 2", 10, false},
                          {5, "TOTAL ACTIVE ENEMY UNITS: 3", 11, true},
                          {1, "", 0, false},
                          {3, "", 0, false}};
    ui::TBitmap back;
    back.LoadFromFile(GameDir + "\\BMP\\MENI\\HQ.BMP");
    const ui::TRect line{170, 20, 565, 48};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        Objectives[1].Type = c.type;
        Objectives[1].Progress = 2;
        ShowAndPaint();
        // What the line must look like: the text in yellow and its black copy, on the picture.
        ui::TBitmap want;
        want.Assign(back);
        ui::TCanvas& w = want.Canvas();
        if (!c.text.empty()) {
            w.Font.Name = "Arial";
            w.Font.SetSize(c.size);
            w.Font.Style = c.bold ? std::uint32_t{ui::fsBold} : 0u;
            w.Brush.Style = ui::TBrushStyle::bsClear;
            w.Font.Color = ui::clYellow;
            w.TextOut(180, 26, c.text);
            w.Font.Color = ui::clBlack;
            w.TextOut(179, 25, c.text);
        }
        int differ = 0;
        for (int y = line.Top; y < line.Bottom; ++y)
            for (int x = line.Left; x < line.Right; ++x) differ += At(x, y) != (want.Pixels().Row(y)[x] & 0xFFFFFF);
        EXPECT_EQ(differ, 0);
        if (c.type == 5) Picture("status-destroy-all.png", "/headquarters");
    }
}

// A death match has its own background; the flag is the player's.
TEST_F(Headquarters, BackgroundByGameTypeAndThePlayersFlag) {
    for (Byte type : {1, 2, 3}) {
        SCOPED_TRACE(int(type));
        GameType = type;
        PlayerNation = type == 1 ? 3 : 2;
        ShowAndPaint();
        ui::TBitmap back;
        back.LoadFromFile(GameDir + (type == 1 ? "\\BMP\\MENI\\GOTOVHOOD.BMP" : "\\BMP\\MENI\\HQ.BMP"));
        EXPECT_EQ(At(400, 590), back.Pixels().Row(590)[400] & 0xFFFFFF);
        ui::TBitmap flag(52, 33);
        Flags.Draw(flag.Canvas(), 0, 0, PlayerNation - 1);
        int differ = 0;
        for (int y = 0; y < 33; ++y)
            for (int x = 0; x < 52; ++x) differ += At(13 + x, 13 + y) != (flag.Pixels().Row(y)[x] & 0xFFFFFF);
        EXPECT_EQ(differ, 0);
    }
}

// ---- The buttons, during a battle ----

// HQ opens the window modally over the battle; RETURN TO GAME closes it and the battle screen
// is painted again, so what changed meanwhile shows.
TEST_F(Headquarters, HqButtonOpensTheWindowAndReturnRepaintsTheBattle) {
    StartBattle();
    const int pointsBefore = ProductionPoints;
    bool modal = false;
    FromBattle({{F95_HQ, [&] {
                     modal = F95_HQ->Modal();
                     EXPECT_TRUE(Form1->Visible());
                     Picture("over-the-battle.png", "/headquarters");
                     ProductionPoints += 250;  // as the battle screen would not know
                     Click(F95_HQ->btRETURN);
                 }}});
    EXPECT_TRUE(modal);
    EXPECT_FALSE(F95_HQ->Visible());
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(ui::ActiveForm(), Form1);
    EXPECT_EQ(Form1->LBpare->Caption(), "PP: " + std::to_string(pointsBefore + 250));
    const auto& sounds = sys::headless::PlayedSounds();
    EXPECT_FALSE(sounds.empty());
}

// OBJECTIVE shows the briefing over the window without setting the mission up again; its OK
// comes back to the window.
TEST_F(Headquarters, ObjectiveShowsTheBriefingOnly) {
    StartBattle();
    const Word x1 = Units[PlayerUnitBase + 1].X;
    bool shown = false;
    FromBattle({{F95_HQ, [&] { Click(F95_HQ->BTobj); }},
                {F08_UVOD, [&] {
                     shown = true;
                     EXPECT_TRUE(F95_HQ->Visible());
                     EXPECT_EQ(F08_UVOD->LBvreme->Caption(), "1. TURN");
                     Click(F08_UVOD->SBTok);
                 }},
                {F95_HQ, [&] {
                     EXPECT_FALSE(F08_UVOD->Visible());
                     Click(F95_HQ->btRETURN);
                 }}});
    EXPECT_TRUE(shown);
    EXPECT_EQ(Units[PlayerUnitBase + 1].X, x1);
    EXPECT_EQ(GVREME, 1);
    EXPECT_TRUE(Form1->Visible());
}

// ORDER OF BATTLE and DESTROYED UNITS show the fleet overview over the window in their mode;
// its OK comes back to the window.
TEST_F(Headquarters, FleetOverviewInBothModes) {
    StartBattle();
    std::vector<int> modes;
    auto look = [&](const char* name) {
        return [&, name] {
            modes.push_back(FleetScreenMode);
            EXPECT_TRUE(F95_HQ->Visible());
            EXPECT_FALSE(F90_FLOTA->Modal());
            Picture(name, "/headquarters");
            Click(F90_FLOTA->btOK);
        };
    };
    FromBattle({{F95_HQ, [&] { Click(F95_HQ->btORDER); }},
                {F90_FLOTA, look("order-of-battle.png")},
                {F95_HQ, [&] { Click(F95_HQ->btLOSSES); }},
                {F90_FLOTA, look("destroyed-units.png")},
                {F95_HQ, [&] {
                     EXPECT_FALSE(F90_FLOTA->Visible());
                     Click(F95_HQ->btRETURN);
                 }}});
    EXPECT_EQ(modes, (std::vector<int>{1, 2}));
}

// PURCHASE NEW UNITS hides the battle and keeps the window open below the purchase screen;
// FINISH comes back to the window, and the return shows the battle with the new unit.
TEST_F(Headquarters, PurchaseFromTheWindowAndBack) {
    StartBattle();
    ProductionPoints = 5000;
    const Integer countBefore = PlayerUnitCount;
    FromBattle({{F95_HQ, [&] { Click(F95_HQ->btBUY); }},
                {F6_KUPI, [&] {
                     EXPECT_FALSE(Form1->Visible());
                     EXPECT_TRUE(F95_HQ->Visible());
                     Picture("purchase-from-headquarters.png", "/headquarters");
                     F6_KUPI->DG1->SetRow(ClassToRow(43));
                     Click(F6_KUPI->btKUPI);
                 }},
                {F6_KUPI, [&] { Click(F6_KUPI->BTfinish); }},
                {F95_HQ, [&] {
                     EXPECT_FALSE(F6_KUPI->Visible());
                     EXPECT_FALSE(Form1->Visible());
                     // The roster is painted again with the bought destroyer in its last row.
                     const std::vector<THQRosterRow> rows = HQRosterRows();
                     ASSERT_FALSE(rows.empty());
                     EXPECT_EQ(rows.back().Unit, PlayerUnitBase + PlayerUnitCount);
                     ui::ComposeScreen();
                     EXPECT_EQ(At(rows.back().X, rows.back().Y), Px(ui::clYellow));
                     Picture("after-purchase.png", "/headquarters");
                     Click(F95_HQ->btRETURN);
                 }}});
    EXPECT_GT(PlayerUnitCount, countBefore);
    EXPECT_EQ(Units[PlayerUnitBase + PlayerUnitCount].TIP, 43);
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(Form1->LBpare->Caption(), "PP: " + std::to_string(5000 - UnitClasses[43].Price));
}

// TUTORIAL opens on its first page with NEXT enabled, modally over the window.
TEST_F(Headquarters, TutorialOpensOnItsFirstPage) {
    StartBattle();
    FTUTOR->PC->SetActivePage(FTUTOR->papir3);
    FTUTOR->btNEXT->SetEnabled(false);
    bool first = false, next = false, modal = false;
    FromBattle({{F95_HQ, [&] { Click(F95_HQ->sbtTUTOR); }},
                {FTUTOR, [&] {
                     first = FTUTOR->PC->ActivePage() == FTUTOR->papir0;
                     next = FTUTOR->btNEXT->Enabled();
                     modal = FTUTOR->Modal();
                     Click(FTUTOR->btCLOSE);
                 }},
                {F95_HQ, [&] { Click(F95_HQ->btRETURN); }}});
    EXPECT_TRUE(first);
    EXPECT_TRUE(next);
    EXPECT_TRUE(modal);
}

// HELP asks the desktop for the game folder's help page.
TEST_F(Headquarters, HelpOpensTheHelpPage) {
    StartBattle();
    FromBattle({{F95_HQ, [&] { Click(F95_HQ->btHELP); }}, {F95_HQ, [&] { Click(F95_HQ->btRETURN); }}});
    const auto& asked = sys::headless::ShellRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::string(IRONWAKE_GAME_DIR) + "/help/help.htm");
}

// EXIT TO MENU asks first: No leaves the battle as it was; Yes ends the mission as aborted
// and shows the end of the mission with the battle and the window closed.
TEST_F(Headquarters, ExitToMenuAsksFirst) {
    StartBattle();
    FromBattle({{F95_HQ, [&] { Click(F95_HQ->btEND); }},
                {nullptr, [] { sys::headless::PushKey(sys::VK_ESCAPE); }},  // No
                {F95_HQ, [&] {
                     EXPECT_FALSE(MissionOver);
                     EXPECT_EQ(MissionResult, 0);
                     Click(F95_HQ->btRETURN);
                 }}});
    ASSERT_FALSE(script_.questions.empty());
    EXPECT_EQ(script_.questions[0], "Are you sure you want to quit the mission?");
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(GVREME, 1);

    bool ended = false;
    FromBattle({{F95_HQ, [&] { Click(F95_HQ->btEND); }},
                {nullptr, [] { sys::headless::PushKey(sys::VK_RETURN); }},  // Yes
                {F85_KRAJ, [&] {
                     ended = true;
                     EXPECT_TRUE(MissionOver);
                     EXPECT_EQ(MissionResult, 100);
                     EXPECT_FALSE(F95_HQ->Visible());
                     EXPECT_FALSE(Form1->Visible());
                     Picture("mission-aborted.png", "/headquarters");
                     Click(F85_KRAJ->SBtOK);
                 }}});
    EXPECT_TRUE(ended);
    EXPECT_FALSE(F85_KRAJ->Visible());
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(F2_MENI->Visible());
    EXPECT_EQ(ui::ActiveForm(), F2_MENI);
}

// EXIT TO WINDOWS asks first: No changes nothing; Yes ends the program by closing the menu.
TEST_F(Headquarters, ExitToWindowsAsksFirst) {
    StartBattle();
    FromBattle({{F95_HQ, [&] { Click(F95_HQ->btWIN); }},
                {nullptr, [] { sys::headless::PushKey(sys::VK_ESCAPE); }},  // No
                {F95_HQ, [&] {
                     EXPECT_FALSE(MissionOver);
                     EXPECT_FALSE(ui::Application().Terminated());
                     Click(F95_HQ->btRETURN);
                 }}});
    ASSERT_FALSE(script_.questions.empty());
    EXPECT_EQ(script_.questions[0], "Are you sure you want to quit the game?");
    EXPECT_TRUE(Form1->Visible());
    EXPECT_TRUE(F2_MENI->Visible());

    DisplayModeChanged = false;
    FromBattle({{F95_HQ, [&] { Click(F95_HQ->btWIN); }},
                {nullptr, [] { sys::headless::PushKey(sys::VK_RETURN); }}});  // Yes
    EXPECT_TRUE(MissionOver);
    EXPECT_FALSE(F95_HQ->Visible());
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(ui::Application().Terminated());  // the main menu closed
}

// The window over a shipped mission in the real window under the display, as the player sees
// it: what the window shows is the screen the game composed.
TEST(HeadquartersRealWindow, OverABattle) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(IRONWAKE_GAME_DIR);
    sys::Init(sys::Backend::Sdl);
    ui::Application().Reset();
    RegisterGameForms();
    BindBattleHooks();
    StartUpCounter = 0;
    InitProgramSettings();
    ResetMissionState();
    ResetCampaignState();
    InitClassTables();
    SplashShown = true;
    GraphicsLoaded = true;
    FontScale = 1.0;
    GameType = 2;
    MissionOver = false;  // the resets leave it to the end of a mission
    LoadSprites();
    ui::Application().CreateForm(F2_MENI);
    ui::Application().CreateForm(Form1);  // no message window: the first turn opens no summary
    ui::Application().CreateForm(F95_HQ);
    ScenarioNumber = static_cast<Byte>(FindScenarioRecord(80));
    ASSERT_TRUE(LoadScenarioRecord(ScenarioNumber));
    MapNumber = CurrentScenario.MapNumber;
    PlayerNation = CurrentScenario.PlayerNation;
    EnemyNation = CurrentScenario.EnemyNation;
    ProductionPoints = CurrentScenario.ProductionPoints;
    Objectives[1].Type = 5;  // with a status line
    ASSERT_TRUE(SetUpMissionForces());
    F2_MENI->Show();
    Form1->Show();
    ui::Application().ProcessMessages();
    ASSERT_EQ(GVREME, 1);
    F95_HQ->Show();
    ui::Application().ProcessMessages();
    ui::PresentScreen();
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(sys::ReadWindowPixels(px, w, h));
    ASSERT_EQ(w, sys::ScreenWidth);
    ASSERT_EQ(h, sys::ScreenHeight);
    sys::SavePixelsPng(OutDir("/headquarters") + "/real-window.png", px.data(), w, h);
    int differ = 0;
    for (std::size_t i = 0; i < px.size(); ++i) differ += (px[i] & 0xFFFFFF) != (sys::ScreenPixels()[i] & 0xFFFFFF);
    EXPECT_EQ(differ, 0);
    const std::vector<THQRosterRow> rows = HQRosterRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(px[rows[0].Y * w + rows[0].X] & 0xFFFFFF, Px(ui::clYellow));
    ui::Application().Reset();
    sys::Shutdown();
    sys::Init(sys::Backend::Headless);
    std::filesystem::current_path(old);
}

}  // namespace
