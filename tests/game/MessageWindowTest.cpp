// The message window: its pages by message code, the about page's link, closing and the
// save button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle/MapFiles.h"
#include "rtl/Errors.h"
#include "app/ProgramEntry.h"
#include "battle/Sprites.h"
#include "app/StartUp.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "campaign/U00_MENI.h"
#include "sys/Headless.h"
#include "rtl/Errors.h"
#include "sys/Png.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"

namespace {

std::string OutDir() { return gametest::OutDir("/message"); }

using gametest::ScreenAt;

// The game as started from its folder, the menu showing, every sprite sheet loaded.
class MessageWindowTest : public gametest::GameFolderTest {
protected:
    // Runs once for the whole suite, so all tests share the headless backend and the sprite
    // sheets. State that a test changes is reset in SetUp instead.
    static void SetUpTestSuite() {
        sys::Init(sys::Backend::Headless);
        GameDir = IRONWAKE_GAME_DIR;
        LoadSprites();
    }
    void SetUp() override {
        GameFolderTest::SetUp();
        // Objectives, ports and the scenario are globals that outlive a test. Clearing them keeps
        // a port or objective set by one test off the pages of the next.
        Objectives.fill(TObjectiveRec{});
        Ports.fill(TPortRec{});
        PortCellCount = 0;
        CurrentScenario = TScenarioRec{};
        ui::TApplication& app = ui::Application();
        app.CreateForm(F2_MENI);
        app.CreateForm(Form1);
        app.CreateForm(F70_PORUKA);
        F2_MENI->Show();
        app.ProcessMessages();
        // Cleared last, so that whatever was recorded while the menu came up does not count. Tests
        // below expect exact numbers of sounds and shell requests.
        sys::headless::ClearRecords();
    }

    // Shows the page without a modal loop, so the test can look at it.
    void ShowPage(Byte code) {
        // Show takes no page argument: the window picks its page from this global, so the code has
        // to be set before the call.
        MessageCode = code;
        F70_PORUKA->Show();
        ui::Application().ProcessMessages();
    }
    void HidePage() {
        // Hiding between pages makes each ShowPage open a hidden window instead of one that still
        // shows the page before.
        F70_PORUKA->Hide();
        ui::Application().ProcessMessages();
    }

    // Runs show() (a modal showing); each step runs at one idle turn of the window's loop.
    // Once the steps are used up an open window is closed with a key; the result counts the
    // idle turns at which the window was still open after the last step.
    int RunModal(const std::function<void()>& show, const std::vector<std::function<void()>>& steps) {
        std::size_t next = 0;
        int leftOpen = 0;
        sys::headless::SetIdleHook([&] {
            // Another form in front is answered with Enter without using up a step. A box raised
            // by one step is therefore gone before the next step looks at the window.
            if (ui::ActiveForm() != F70_PORUKA) {
                sys::headless::PushKey(sys::VK_RETURN);  // a message box
            } else if (next < steps.size()) {
                // The index moves on before the step's body runs, so a step that itself leads to
                // another idle turn is not started twice.
                steps[next++]();
            } else {
                // Reached only when the steps did not close the window. The Escape lets show()
                // return, and the count tells the test that its own input was not enough; tests
                // expect 0.
                ++leftOpen;
                sys::headless::PushKey(sys::VK_ESCAPE);
            }
        });
        show();
        // The hook refers to this function's local variables, so it must be gone before they are.
        sys::headless::SetIdleHook(nullptr);
        // Fails when the window closed early and left steps that never ran.
        EXPECT_EQ(next, steps.size());
        return leftOpen;
    }
    static std::function<void()> ClickAt(const ui::TControl* c, ui::TPoint at) {
        // The control and the point are copied, so the step can run long after this call. The
        // screen position is worked out only when the step runs, which lets tables of clicks be
        // built while the window is still hidden.
        return [c, at] {
            const ui::TPoint p = c->ClientToScreen(at);
            sys::headless::PushClick(p.X, p.Y);
        };
    }
    // The centre is taken from the control's size at the time of this call, not when the step
    // runs. Inside a step, Click(c)() does both at once.
    static std::function<void()> Click(const ui::TControl* c) {
        return ClickAt(c, {c->Width() / 2, c->Height() / 2});
    }

    std::vector<std::string> Lines() const {
        const TF70_PORUKA& f = *F70_PORUKA;
        return {f.LB1->Caption(), f.LB2->Caption(), f.LB3->Caption(), f.LB4->Caption(), f.lb5->Caption()};
    }
};

// ---- Pages ---------------------------------------------------------------------------------

struct PageCase {
    Byte code;
    std::vector<std::string> lines;  // LB1..lb5
    // File name within the game folder's BMP\MENI; the test loads that file itself and compares it
    // with the screen.
    const char* picture;
    ui::TColor lb1, lb2;
    int portLineSize;  // LB2 and LB3
};

TEST_F(MessageWindowTest, EveryCodeFillsItsLinesAndPicture) {
    GVREME = 7;
    PlayerNation = 2;
    EnemyNation = 4;
    // The port's number is part of the message code: 103 is the player taking port 3 (100 + 3),
    // 105 the player taking port 5, and 133 the enemy taking port 3 (130 + 3). Kind 1 reads as
    // Major Port and kind 2 as Port, followed by X-Y.
    Ports[3].Kind = 1;  // no names on the map: labelled by place
    Ports[3].X = 12;
    Ports[3].Y = 34;
    Ports[5].Kind = 2;
    Ports[5].X = 3;
    Ports[5].Y = 4;
    // Page 55 shows the window's own caption as the mission name in its fifth line. The row
    // expects it cut after 40 characters, which ends it at "Past Fo".
    F70_PORUKA->SetCaption("Operation Long Name That Goes On Past Forty Characters");
    using ui::clBlack, ui::clNavy, ui::clRed;
    // The rows run in order on one window, so text, colour or size left by an earlier page shows
    // up as a failure. Code 58 follows a page with all five lines filled, and 251 follows a port
    // page whose size 13 must go back to 11. Code 20 stands for a code without a text: empty lines
    // on the plain picture.
    const PageCase cases[] = {
        {51, {"INFORMATION", "Air Force deployment is complete.", "Continue the mission", "", ""},
         "AVIO.JPG", clRed, clRed, 11},
        {52, {"INFORMATION", "Deploy Air Force units:", "1. Left click to select plane",
              "2. Left click to deploy on map", ""},
         "AVIO.JPG", clRed, clRed, 11},
        {53, {"IRONWAKE Ver 1.93.0.3", "Ironwake Homepage", "Check for new updates and missions", "", ""},
         "PORUKA.JPG", clNavy, clNavy, 11},
        {54, {"INFORMATION", "Air unit must be placed on", "clear land in radius of 3 squares",
              "around friendly controlled port", ""},
         "AVIO.JPG", clRed, clRed, 11},
        {55, {"INFORMATION", "", "YOUR NEXT MISSION:", "", "Operation Long Name That Goes On Past Fo"},
         "PORUKA.JPG", clNavy, clNavy, 11},
        {57, {"INFORMATION", "", "OUT OF RESOURCES", "", ""}, "PORUKA.JPG", clNavy, clNavy, 11},
        {AirDeployNoLandCode, {"INFORMATION", "No clear land is left around", "friendly controlled ports.",
                               "Remaining planes wait for the next", "Air Force deployment."},
         "AVIO.JPG", clRed, clRed, 11},
        {58, {"INFORMATION", "", "", "", ""}, "PORUKA.JPG", clNavy, clNavy, 11},
        {103, {"7. TURN", "You have liberated", "Major Port 12-34", "", ""}, "LUKAPC.JPG", clBlack, clNavy, 13},
        {105, {"7. TURN", "You have liberated", "Port 3-4", "", ""}, "LUKAPC.JPG", clBlack, clNavy, 13},
        {133, {"7. TURN", "Enemy has conquered", "Major Port 12-34", "", ""}, "LUKA.JPG", clBlack, clRed, 13},
        {251, {"WARNING", "Factories under heavy attack", "You cant purchase any ship/plane in this mission.", "", ""},
         "PORUKA.JPG", clNavy, clNavy, 11},
        {252, {"WARNING", "Storm ocean", "You cant have subs in this mission.", "", ""}, "PORUKA.JPG", clNavy, clNavy, 11},
        {253, {"WARNING", "Bad airfields on islands.", "You cant have planes in this mission.", "", ""},
         "PORUKA.JPG", clNavy, clNavy, 11},
        {254, {"WARNING", "Bad weather.", "You cant have planes or carriers", "in this mission", ""},
         "PORUKA.JPG", clNavy, clNavy, 11},
        {255, {"WARNING", "You dont control any port", "to deploy planes around", "", ""}, "PORUKA.JPG", clNavy,
         clNavy, 11},
        {20, {"", "", "", "", ""}, "PORUKA.JPG", clNavy, clNavy, 11},
    };
    // The pictures differ in the band below the lines, where no control covers them.
    const ui::TRect band{0, 160, 346, 215};
    // Reads the expected pixels straight from the picture file, row by row in the same order as
    // the screen loop below, so the two lists compare one to one. The band is 346 by 55 pixels,
    // 19030 in all, as its right and bottom edges are left out.
    auto bandOf = [&](const std::string& name) {
        ui::TJPEGImage j;
        j.LoadFromFile(GameDir + "\\BMP\\MENI\\" + name);
        std::vector<std::uint32_t> px;
        for (int y = band.Top; y < band.Bottom; ++y)
            for (int x = band.Left; x < band.Right; ++x) px.push_back(j.Pixels()->Row(y)[x]);
        return px;
    };
    // If two pictures were alike in this band, the comparison below could pass with the wrong one
    // showing, so the test stops here in that case.
    ASSERT_NE(bandOf("AVIO.JPG"), bandOf("PORUKA.JPG"));
    ASSERT_NE(bandOf("LUKA.JPG"), bandOf("LUKAPC.JPG"));
    ASSERT_NE(bandOf("LUKA.JPG"), bandOf("PORUKA.JPG"));

    for (const PageCase& c : cases) {
        // The cast makes a failure name the message code as a number.
        SCOPED_TRACE(static_cast<int>(c.code));
        ShowPage(c.code);
        EXPECT_EQ(Lines(), c.lines);
        // Taken from the screen, not from the window's picture object, so it covers the drawing
        // too. Each pixel must equal the one at the same place in the file, so the picture has to
        // sit unscaled at the window's top left corner.
        std::vector<std::uint32_t> shown;
        for (int y = band.Top; y < band.Bottom; ++y)
            for (int x = band.Left; x < band.Right; ++x) shown.push_back(ScreenAt(F70_PORUKA->ClientToScreen({x, y})));
        EXPECT_EQ(shown, bandOf(c.picture)) << c.picture;
        EXPECT_EQ(F70_PORUKA->LB1->Font().Color, c.lb1);
        EXPECT_EQ(F70_PORUKA->LB2->Font().Color, c.lb2);
        EXPECT_EQ(F70_PORUKA->LB2->Font().Size(), c.portLineSize);
        EXPECT_EQ(F70_PORUKA->LB3->Font().Size(), c.portLineSize);
        EXPECT_EQ(F70_PORUKA->LB4->Font().Size(), 11);
        EXPECT_EQ(F70_PORUKA->lb5->Font().Color, ui::clNavy);
        // Without a home-page address no page has a link; no page but the turn summary
        // offers a save.
        EXPECT_EQ(F70_PORUKA->LB2->Font().Style, ui::fsBold);
        EXPECT_EQ(F70_PORUKA->LB2->Cursor(), ui::crArrow);
        EXPECT_FALSE(F70_PORUKA->BTsave->Visible());
        // Three pages are kept as images for a person to look at; nothing compares them.
        if (c.code == 53 || c.code == 133 || c.code == 51) {
            const std::string name = c.code == 53 ? "about" : c.code == 133 ? "port-conquered" : "air-deployed";
            sys::SaveScreenPng(OutDir() + "/" + name + ".png");
        }
        HidePage();
    }
}

TEST_F(MessageWindowTest, WindowIsCentredAndBorderless) {
    ShowPage(57);
    EXPECT_EQ(F70_PORUKA->ClientWidth(), 346);
    EXPECT_EQ(F70_PORUKA->ClientHeight(), 240);
    // On the 800 by 600 screen this comes to (227, 180).
    EXPECT_EQ(F70_PORUKA->ClientOrigin(), (ui::TPoint{(800 - 346) / 2, (600 - 240) / 2}));
    EXPECT_FALSE(F70_PORUKA->Bordered());
    EXPECT_EQ(F70_PORUKA->Hint(), "CLICK TO CONTINUE");
    EXPECT_EQ(F70_PORUKA->LB3->Hint(), "CLICK TO CONTINUE");
}

// What the three victory values mean depends on the type. For types 1, 3 and 5 they are turn
// numbers to count down to; for types 2 and 4 they are numbers of ports or ships, and turnLimit
// gives the countdown.
struct SummaryCase {
    const char* what;
    Byte type, major, victory, minor, turnLimit;
    Word turn;
    std::vector<std::string> lines;
};

TEST_F(MessageWindowTest, TurnSummaryCountsDownToTheObjective) {
    // The turns left include the current one: threshold - turn + 1. In the first row 10 - 9 + 1
    // gives 2 turns, 12 gives 4 and 20 gives 12. A result of 1 reads LAST TURN and a passed
    // threshold reads "-", as in the second row with 10 and 9 on turn 10. The time limit counts
    // the same way: 20 - 18 + 1 gives 3 turns. Types 0 and 6 show only the turn, although their
    // values are filled in.
    const SummaryCase cases[] = {
        {"turn thresholds, before", 1, 10, 12, 20, 0, 9,
         {"TURN 9", "MAJOR VICTORY: 2 TURNS", "VICTORY: 4 TURNS", "MINOR VICTORY: 12 TURNS", ""}},
        {"turn thresholds, on and after", 3, 10, 11, 9, 0, 10,
         {"TURN 10", "MAJOR VICTORY: LAST TURN", "VICTORY: 2 TURNS", "MINOR VICTORY: -", ""}},
        {"turn thresholds, type 5", 5, 10, 10, 10, 0, 11,
         {"TURN 11", "MAJOR VICTORY: -", "VICTORY: -", "MINOR VICTORY: -", ""}},
        {"hold ports, last turn", 2, 3, 2, 1, 15, 15,
         {"TURN 15", "Time left: LAST TURN", "Major victory: 3 friendly Major Ports",
          "Victory: 2 friendly Major Ports", "Minor victory: 1 friendly Major Ports"}},
        {"escort", 4, 6, 4, 2, 20, 18,
         {"TURN 18", "Time left: 3 TURNS", "Major victory: 6 escorted ships", "Victory: 4 escorted ships",
          "Minor victory: 2 escorted ships"}},
        {"no objective", 0, 10, 10, 10, 10, 4, {"TURN 4", "", "", "", ""}},
        {"unknown type", 6, 10, 10, 10, 10, 4, {"TURN 4", "", "", "", ""}},
    };
    MissionOver = false;
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.what);
        Objectives[1] = TObjectiveRec{};
        Objectives[1].Type = c.type;
        Objectives[1].MajorVictory = c.major;
        Objectives[1].Victory = c.victory;
        Objectives[1].MinorVictory = c.minor;
        Objectives[1].TurnLimit = c.turnLimit;
        GVREME = c.turn;
        // Each row is shown twice, first without a hook and then with one, because the save button
        // depends on whether a hook is set. The empty hook is enough, as nothing here presses the
        // button.
        SaveGameHook = nullptr;
        ShowPage(1);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_FALSE(F70_PORUKA->BTsave->Visible()) << "no saved games to write";
        HidePage();
        SaveGameHook = [] {};
        ShowPage(1);
        EXPECT_TRUE(F70_PORUKA->BTsave->Visible());
        HidePage();
        SaveGameHook = nullptr;
    }
    // A page shown after the summary starts clean: lines, colours and no save button.
    ShowPage(52);
    EXPECT_EQ(Lines()[4], "");
    EXPECT_FALSE(F70_PORUKA->BTsave->Visible());
    HidePage();
}

// With the mission over even the turn line stays empty, although an objective of type 1 on turn 5
// would otherwise give TURN 5 and a countdown.
TEST_F(MessageWindowTest, TurnSummaryAfterTheMissionIsEmpty) {
    Objectives[1].Type = 1;
    GVREME = 5;
    MissionOver = true;
    ShowPage(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "", "", "", ""}));
    EXPECT_FALSE(F70_PORUKA->BTsave->Visible());
}

// ---- Flag ------------------------------------------------------------------------------------

TEST_F(MessageWindowTest, FlagIsThePlayersOrOnAConquestTheComputers) {
    // Nations count from 1 and the flag sheet from 0, hence the minus one. One pixel at x 26, y 16
    // stands for the whole flag.
    auto flagCentre = [](int nation) {
        ui::TBitmap b;
        Flags.GetBitmap(nation - 1, b);
        return b.Pixels().Row(16)[26];
    };
    // The sampled pixel must differ within each player and enemy pair used below, or the wrong
    // side's flag would pass.
    ASSERT_NE(flagCentre(1), flagCentre(2));
    ASSERT_NE(flagCentre(3), flagCentre(4));
    Ports[2].Kind = 1;
    struct FlagCase {
        // 102 and 132 both concern port 2 with the same two nations: the first shows the player's
        // flag (3), the second the enemy's (4). Page 52 shows the player's, and page 53 with no
        // nation chosen shows nation 1.
        Byte code, player, enemy, nationShown;
    } const cases[] = {{102, 3, 4, 3}, {132, 3, 4, 4}, {52, 2, 1, 2}, {53, 0, 0, 1}};
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        PlayerNation = c.player;
        EnemyNation = c.enemy;
        ShowPage(c.code);
        // The same offset as in flagCentre, so the flag must be drawn unscaled from the corner of
        // its control.
        EXPECT_EQ(ScreenAt(F70_PORUKA->IMzastava->ClientToScreen({26, 16})), flagCentre(c.nationShown));
        HidePage();
    }
    // Before any game the about page takes nation 1 for the player.
    EXPECT_EQ(PlayerNation, 1);
}

// ---- The about page from the main menu ---------------------------------------------------------

TEST_F(MessageWindowTest, AboutPageLinkOpensTheHomePageAndKeepsTheWindow) {
    // The address is a global, and the next test relies on it being empty, so it is put back at
    // the end.
    const std::string built = HomePageAddress;
    HomePageAddress = "https://www.example.org/ironwake";
    PlayerNation = 0;
    std::vector<std::string> lines;
    bool openAfterLink = false;
    const int leftOpen = RunModal([] { F2_MENI->SBtABOUT->Click(); },
                                  {[&] {
                                       lines = Lines();
                                       sys::SaveScreenPng(OutDir() + "/about-over-menu.png");
                                       Click(F70_PORUKA->LB2)();
                                   },
                                   [&] {
                                       openAfterLink = F70_PORUKA->Visible();
                                       Click(F70_PORUKA->LB1)();
                                   }});
    EXPECT_EQ(leftOpen, 0);
    EXPECT_EQ(MessageCode, 53);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "IRONWAKE Ver 1.93.0.3");
    EXPECT_TRUE(openAfterLink);
    EXPECT_FALSE(F70_PORUKA->Visible());
    ASSERT_EQ(sys::headless::ShellRequests().size(), 1u);
    EXPECT_EQ(sys::headless::ShellRequests()[0], HomePageAddress);
    // One click sound over the whole run, from pressing the menu button to closing the window.
    ASSERT_EQ(sys::headless::PlayedSounds().size(), 1u);
    EXPECT_EQ(sys::headless::PlayedSounds()[0], GameDir + "\\EFF\\1CLICK.wav");
    EXPECT_EQ(ui::ActiveForm(), F2_MENI);
    HomePageAddress = built;
}

// As built there is no real home-page address: the about page's second line is plain text
// and closes the window like every other line.
TEST_F(MessageWindowTest, AboutPageWithoutAnAddressOffersNoLink) {
    ASSERT_EQ(HomePageAddress, "");
    bool plain = false;
    const int leftOpen = RunModal([] { F2_MENI->SBtABOUT->Click(); },
                                  {[&] {
                                      // The look of the line has to be read while the page is
                                      // open; its click then closes the window, which ends the
                                      // run.
                                      plain = F70_PORUKA->LB2->Font().Style == ui::fsBold &&
                                              F70_PORUKA->LB2->Cursor() == ui::crArrow &&
                                              F70_PORUKA->LB2->Font().Color == ui::clNavy;
                                      Click(F70_PORUKA->LB2)();
                                  }});
    EXPECT_EQ(leftOpen, 0);
    EXPECT_TRUE(plain);
    EXPECT_FALSE(F70_PORUKA->Visible());
    EXPECT_TRUE(sys::headless::ShellRequests().empty());
}

// ---- Closing -----------------------------------------------------------------------------------

TEST_F(MessageWindowTest, AnyClickOrKeyClosesAndTheBattleMapIsRepainted) {
    CurrentScenario.TileSet = 1;
    ASSERT_TRUE(LoadMapFile(1));
    LoadCoastTextures(1);
    CreateViewBitmaps();
    GVREME = 1;  // a battle under way: the screen's activation does not set one up
    Form1->Show();
    ui::Application().ProcessMessages();
    Form1->Repaint();
    const ui::TRect ekr = Form1->EKR->BoundsRect();
    // Samples every seventh pixel of the map area in both directions from the form's own surface,
    // enough to notice a map that was not redrawn.
    auto grabMap = [&] {
        std::vector<std::uint32_t> px;
        for (int y = ekr.Top; y < ekr.Bottom; y += 7)
            for (int x = ekr.Left; x < ekr.Right; x += 7) px.push_back(Form1->FormSurface().Row(y)[x]);
        return px;
    };
    const std::vector<std::uint32_t> map = grabMap();
    // The map must be free of fuchsia at the sampled points, so that any fill left over later
    // makes the lists differ.
    ASSERT_EQ(std::count(map.begin(), map.end(), ui::ColorToPixel(ui::clFuchsia)), 0);

    struct CloseCase {
        const char* what;
        Byte code;
        std::function<void()> step;
    };
    TF70_PORUKA* f = F70_PORUKA;
    const CloseCase cases[] = {
        {"the picture", 52, ClickAt(f, {300, 190})},
        {"the flag", 52, Click(f->IMzastava)},
        {"line 1", 52, Click(f->LB1)},
        {"line 2 (not the about page)", 52, Click(f->LB2)},
        {"line 3", 131, Click(f->LB3)},
        {"line 4", 52, Click(f->LB4)},
        {"line 5", 55, Click(f->lb5)},
        {"a key", 1, [] { sys::headless::PushKey('A'); }},
        {"Enter on the turn summary", 1, [] { sys::headless::PushKey(sys::VK_RETURN); }},
    };
    // Port 1 is the one named by code 131, and the objective below gives the summary of code 1
    // something to count.
    Ports[1].Kind = 1;
    PlayerNation = 1;
    EnemyNation = 2;
    Objectives[1].Type = 1;
    MissionOver = false;
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each row and compared after closing: closing the window must not move the
        // turn on.
        const Word turn = GVREME = 6;
        // Something drew over the map while the window was up.
        Form1->EKR->Canvas().Brush.Color = ui::clFuchsia;
        Form1->EKR->Canvas().FillRect(Form1->EKR->ClientRect());
        MessageCode = c.code;
        // A result of 0 means that the row's own input closed the window, not the Escape that
        // RunModal sends as a last resort.
        EXPECT_EQ(RunModal([] { F70_PORUKA->ShowModal(); }, {c.step}), 0);
        EXPECT_FALSE(F70_PORUKA->Visible());
        EXPECT_EQ(grabMap(), map);
        EXPECT_EQ(GVREME, turn);
    }
}

// SAVE GAME saves with the turn one lower, closes the window when the save went through and
// keeps it open with its button when the save failed; without a way to save, the summary
// offers none and the window reports nothing.
TEST_F(MessageWindowTest, SaveButtonReportsOnlyASaveThatHappened) {
    Objectives[1].Type = 2;
    Objectives[1].TurnLimit = 12;
    Objectives[1].MajorVictory = 3;
    Objectives[1].Victory = 2;
    Objectives[1].MinorVictory = 1;
    MissionOver = false;
    // The hooks are plain function pointers, so their lambdas cannot capture anything. A static
    // variable can be used in them without a capture.
    static Word savedTurn;
    struct Case {
        const char* what;
        void (*hook)();
        bool closes;
    } const cases[] = {
        {"a save that goes through", [] { savedTurn = GVREME; }, true},
        {"a save that fails", [] {
             savedTurn = GVREME;
             // The error leaves the hook while the turn is still lowered, so this row also checks
             // that the turn is restored when the save fails.
             throw rtl::EInOutError(rtl::IoCode::DiskFull);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveGameHook = c.hook;
        // Reset so that a hook that was never called shows as 0 and not as the 8 left by the row
        // before.
        savedTurn = 0;
        GVREME = 9;
        bool shownOnSummary = false, openAfterSave = false;
        std::vector<std::function<void()>> steps = {[&] {
            shownOnSummary = F70_PORUKA->BTsave->Visible();
            sys::SaveScreenPng(OutDir() + "/turn-summary.png");
            Click(F70_PORUKA->BTsave)();
        }};
        // Only a failed save leaves a window for a second step. After a good save the step would
        // never run, and RunModal would report it as unused.
        if (!c.closes)
            steps.push_back([&] {
                openAfterSave = F70_PORUKA->Visible() && F70_PORUKA->BTsave->Visible();
                sys::headless::PushKey(sys::VK_ESCAPE);
            });
        const int leftOpen = RunModal([] {
            MessageCode = 1;
            F70_PORUKA->ShowModal();
        },
                                      steps);
        EXPECT_TRUE(shownOnSummary);
        // Turn 9 is saved as 8, while the turn itself reads 9 again once the window has closed.
        EXPECT_EQ(savedTurn, 8);
        EXPECT_EQ(leftOpen, 0);
        // Only the second step sets this flag, so it stays false when the save closes the window.
        EXPECT_EQ(openAfterSave, !c.closes);
        EXPECT_FALSE(F70_PORUKA->Visible());
        EXPECT_EQ(GVREME, 9);
    }

    SaveGameHook = nullptr;
    GVREME = 9;
    ShowPage(1);
    EXPECT_FALSE(F70_PORUKA->BTsave->Visible());
    // The button is hidden and cannot be clicked, so its handler is called directly. Without a
    // hook it must leave both the window and the turn as they were.
    F70_PORUKA->BTsaveClick(nullptr);
    EXPECT_TRUE(F70_PORUKA->Visible()) << "closed as if saved";
    EXPECT_EQ(GVREME, 9);
    HidePage();
}

}  // namespace
