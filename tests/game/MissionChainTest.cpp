// The side and scenario selection and the mission introduction: the list per game type with
// its name cuts, the preview's scale for every map side, the objective and restriction texts,
// the mission's set-up on the first showing, and the chain from the main menu to the battle
// screen driven through the real forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle/MapFiles.h"
#include "battle/Sprites.h"
#include "battle/U1_GLAVNI.h"
#include "campaign/MissionSetUp.h"
#include "campaign/U05_KUPI.h"
#include "campaign/U04_SIDE.h"
#include "campaign/U44_JPG.h"
#include "campaign/u80_UVOD.h"
#include "state/UnitClasses.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "tests/game/support/FormScript.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"

namespace {

using gametest::Click;
using gametest::Picture;

// Puts the menu, the mission screens and the battle screen on top of the game-folder fixture. A
// test hands script_ a list of steps, each pairing a form with an action to run once that form is
// showing, then opens the first form or clicks a menu button. Actions reach the program through
// real clicks, so the forms' own handlers carry the chain on and the test only looks at the state
// they leave.
class MissionChain : public gametest::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        ResetMissionState();
        ResetCampaignState();
        SplashShown = true;
        GraphicsLoaded = true;
        InitClassTables();
        LoadSprites();
        // The menu is created before the other forms and so becomes the main form: closing a later
        // one, such as the side screen, then does not end the program.
        ui::Application().CreateForm(F2_MENI);
        ui::Application().CreateForm(Form1);
        ui::Application().CreateForm(F70_PORUKA);
        ui::Application().CreateForm(F130_TEKST);
        ui::Application().CreateForm(F04_SIDE);
        ui::Application().CreateForm(F08_UVOD);
        ui::Application().CreateForm(F_JPG);
        ui::Application().CreateForm(FTUTOR);
        ui::Application().CreateForm(F6_KUPI);
        F2_MENI->Show();
        ui::Application().ProcessMessages();
    }

    void Play(std::vector<gametest::FormScript::Step> steps) { script_.Play(std::move(steps)); }
    // Takes type 1 (death match) or 2 (mission). Campaigns have a test of their own, because their
    // chain has the nation's history as an extra step between the side screen and the
    // introduction.
    void MenuToBattle(Byte type);
    // Its next member counts the steps already played. Comparing it with the length of the list is
    // how a test proves that no form in the chain was skipped.
    gametest::FormScript script_;
};

// ---- The list and the preview ----

TEST_F(MissionChain, ListsEveryScenarioOfTheGameTypeWithItsNameCut) {
    // The rows exclude the heading, which sits in row 0 of the grid, so 22 scenarios need a
    // RowCount of 23.
    struct Case { Byte type; int rows; };
    for (const Case c : {Case{1, 22}, Case{2, 48}, Case{3, 4}}) {
        SCOPED_TRACE(int(c.type));
        GameType = c.type;
        PrepareSideScreen();
        EXPECT_EQ(F04_SIDE->dg1->RowCount(), c.rows + 1);
        EXPECT_EQ(ScenarioNames[0].str(), "Name");
        EXPECT_EQ(ScenarioNotes[0].str(), "Res.");
        for (int r = 1; r <= c.rows; ++r) {
            // ScenarioListData is indexed by column first and grid row second. Column 2 holds the
            // record number, 5 a campaign's first mission, 6 the map, 7 and 8 the player's and the
            // enemy's nation, and 11 the scenario index. Record 0 belongs to no scenario, so a
            // zero here means a row that was never filled.
            const Word n = ScenarioListData[2][r];
            ASSERT_NE(n, 0);
            // Loading overwrites CurrentScenario, which gives each row a fresh record to be
            // compared with. A failed load has to stop the test, or the row would be checked
            // against the previous record.
            ASSERT_TRUE(LoadScenarioRecord(static_cast<Byte>(n)));
            EXPECT_EQ(ScenarioNames[r].str(), CurrentScenario.Name.str().substr(0, 18));
            EXPECT_EQ(ScenarioListData[11][r], CurrentScenario.Index);
            // Campaign rows carry map 0, because a campaign is not tied to one map; its first
            // mission brings its own.
            EXPECT_EQ(ScenarioListData[6][r], c.type == 3 ? 0 : CurrentScenario.MapNumber);
        }
    }
}

TEST_F(MissionChain, PreviewFitsEveryMapSide) {
    struct Case { Integer side; Integer scale; };
    // The sides sit around the step in the scale. 60 * 5 = 300 just fills the preview, while 64 *
    // 5 = 320 would overflow, so 64 drops to 3. It drops past 4, although 64 * 4 = 256 would fit.
    // At the top end 100 * 3 = 300 fills the preview again.
    for (const Case c : {Case{18, 5}, Case{36, 5}, Case{40, 5}, Case{60, 5}, Case{64, 3},
                         Case{96, 3}, Case{100, 3}}) {
        SCOPED_TRACE(c.side);
        // The last argument is the scale to keep when there is no map. Passing 0 makes a wrong
        // fall-through visible, since 0 is not an expected scale.
        const Integer s = PreviewScaleFor(c.side, c.side, 0);
        EXPECT_EQ(s, c.scale);
        EXPECT_LE(c.side * s, 300);
    }
    EXPECT_EQ((300 - 96 * PreviewScaleFor(96, 96, 0)) / 2, 6);  // a 6-pixel margin each side
    EXPECT_EQ(PreviewScaleFor(0, 0, 4), 4);                      // no map keeps the last scale
}

// ---- The texts ----

TEST_F(MissionChain, ObjectiveTextsTakeTheirPlurals) {
    // The class name is read from the table InitClassTables filled, so the expected texts follow
    // the table and only the wording around the name is fixed here.
    const std::string cls = UnitClasses[30].Name.str();
    struct Case { TObjectiveRec goal; std::string text; };
    // The initialisers are positional: the type comes first, the unit class fifth, the count sixth
    // and the turn limit ninth, and a short list leaves the rest zero. Types 0 and 7 stand for
    // objectives without a text. The two rows of type 3 differ only in the count, 1 against 2,
    // which decides the plural.
    const Case cases[] = {
        {{0}, ""},
        {{1}, "Conquer all enemy major ports"},
        {{2, 0, 0, 0, 0, 0, 0, 0, 12}, "Defend your major ports for 12 turns"},
        {{3, 0, 0, 0, 30, 1}, "Eliminate 1 enemy " + cls},
        {{3, 0, 0, 0, 30, 2}, "Eliminate 2 enemy " + cls + "s"},
        {{5}, "Destroy all enemy units."},
        {{6, 0, 0, 0, 0, 0, 0, 0, 9}, "Destroy as many as possible enemy transporters in 9 turns"},
        {{7}, ""},
    };
    for (const Case& c : cases) {
        Objectives[1] = c.goal;
        EXPECT_EQ(ObjectiveText(1), c.text);
    }
    CurrentScenario.TileSet = 1;
    for (Byte victory : {1, 3}) {
        // An escort takes its number from the third field, the victory threshold, and not from the
        // count, which stays 0 here. The seventh field is the port. Using slot 2 also shows that
        // ObjectiveText reads the slot it is given.
        Objectives[2] = {4, 0, victory, 0, 30, 0, 1, 0, 15};
        // The port name comes from GetPortName under the same tile set, so this checks how the
        // sentence is built and not what the port is called.
        EXPECT_EQ(ObjectiveText(2), "Escort your " + std::to_string(victory) + " " + cls +
                                        (victory == 1 ? "" : "s") + " to the Port " +
                                        GetPortName(1) + " in 15 turns");
    }
}

TEST_F(MissionChain, RestrictionTextsGiveWayToFreeHunt) {
    // The scenario's name takes part in the choice of text, so an ordinary one is set first to let
    // the restriction code decide.
    CurrentScenario.Name = "CONVOY";
    EXPECT_EQ(RestrictionTexts(0), (std::array<std::string, 2>{"None", ""}));
    EXPECT_EQ(RestrictionTexts(2), (std::array<std::string, 2>{"Storm ocean:", "Submarines can not operate."}));
    EXPECT_EQ(RestrictionTexts(4)[1], "Carriers and planes can not operate");
    // A code without a text gives two empty strings, which is not the same as code 0 with its
    // explicit "None".
    EXPECT_EQ(RestrictionTexts(9), (std::array<std::string, 2>{"", ""}));
    CurrentScenario.Name = "FREE HUNT ATLANTIC";
    // The same codes as above now give one answer: the name overrides the code, even for 0 and for
    // 9, which has no text of its own.
    for (Byte code : {0, 1, 4, 9})
        EXPECT_EQ(RestrictionTexts(code),
                  (std::array<std::string, 2>{"", "MAJOR VICTORY DISABLED IN FREE HUNT MISSIONS"}));
}

// ---- The side screen ----

TEST_F(MissionChain, AClickOnTheSelectedRowSelectsIt) {
    GameType = 2;
    F04_SIDE->SetDetailsVisible(true);
    // The list is built from GameType, so the type must be set before this call.
    PrepareSideScreen();
    bool started = false;
    Play({{F04_SIDE, [&] {
               // The activation found the selection on row 1 already: nothing is picked yet.
               EXPECT_FALSE(F04_SIDE->SBtNEXT->Enabled());
               // CellRect answers in the grid's client coordinates, while PushClick wants screen
               // coordinates. The offset of 10 and 5 moves the point off the cell's border into
               // the cell.
               const ui::TRect r = F04_SIDE->dg1->CellRect(3, 1);
               const ui::TPoint p = F04_SIDE->dg1->ClientToScreen({r.Left + 10, r.Top + 5});
               sys::headless::PushClick(p.X, p.Y);
           }},
          {F04_SIDE, [&] {
               // Pushed input is handled only after the step returns, so the effect of the click
               // is read in a second step on the same form. The value is taken before BACK is
               // clicked, because BACK can itself pick row 1 and would hide a click that did
               // nothing.
               started = F04_SIDE->SBtNEXT->Enabled();
               Click(F04_SIDE->SBtBACK);
           }}});
    F04_SIDE->ShowModal();
    EXPECT_TRUE(started);
    EXPECT_EQ(script_.next, 2u);
    EXPECT_EQ(ScenarioIndex, ScenarioListData[11][1]);
    EXPECT_EQ(MapNumber, ScenarioListData[6][1]);
    EXPECT_EQ(PlayerNation, ScenarioListData[7][1]);
}

TEST_F(MissionChain, PickingACampaignStartsItsRecord) {
    GameType = 3;
    F04_SIDE->SetDetailsVisible(false);
    PrepareSideScreen();
    Play({{F04_SIDE, [&] {
               const ui::TRect r = F04_SIDE->dg1->CellRect(3, 2);
               const ui::TPoint p = F04_SIDE->dg1->ClientToScreen({r.Left + 10, r.Top + 5});
               sys::headless::PushClick(p.X, p.Y);
           }},
          {F04_SIDE, [&] {
               Picture("side-campaign.png");
               // These checks belong inside the step: once BACK is clicked, the campaign state
               // describes row 1 and no longer the picked row 2.
               EXPECT_EQ(CampaignState.Number, ScenarioListData[2][2]);
               EXPECT_EQ(CampaignState.CampaignIndex, ScenarioListData[11][2]);
               EXPECT_EQ(CampaignState.CurrentMission, 1);
               // The list has already cut the name to 18 characters; the campaign state keeps only
               // the first 15 of those.
               EXPECT_EQ(CampaignState.Name.str(), ScenarioNames[2].str().substr(0, 15));
               // Two indices are in play: ScenarioIndex names the campaign's first mission, from
               // column 5, while CampaignIndex names the campaign itself, from column 11.
               EXPECT_EQ(ScenarioIndex, ScenarioListData[5][2]);
               EXPECT_TRUE(F04_SIDE->SBtNEXT->Enabled());
               EXPECT_FALSE(F04_SIDE->lbCILJ1->Visible());
               Click(F04_SIDE->SBtBACK);
           }}});
    F04_SIDE->ShowModal();
    // BACK TO MENU moved the selection to row 1 as a click there would.
    EXPECT_EQ(CampaignState.CampaignIndex, ScenarioListData[11][1]);
}

// The nation buttons pick the player's nation (RBt1..RBt4) and the enemy's (RBt5..RBt8) with
// their flags; the menu hides them in every game type, and a scenario's pick sets the nations
// from its record whatever they say.
TEST_F(MissionChain, NationButtonsPickTheNationsAndStayHidden) {
    for (ui::TSpeedButton* b : {F2_MENI->SBtDEATH, F2_MENI->BTsSCEN, F2_MENI->SBtCAMP}) {
        // The groups are shown on purpose before each pass, so that finding them hidden proves the
        // menu's path hid them and not that they had started out hidden.
        F04_SIDE->GBox1->Show();
        F04_SIDE->GBOX2->Show();
        Play({{F130_TEKST, [&] { Click(F130_TEKST->Button1); }},
              {F04_SIDE, [&] {
                   EXPECT_FALSE(F04_SIDE->GBox1->Visible()) << b->Caption();
                   EXPECT_FALSE(F04_SIDE->GBOX2->Visible()) << b->Caption();
                   EXPECT_FALSE(F04_SIDE->GBox3->Visible()) << b->Caption();
                   Click(F04_SIDE->SBtBACK);
               }}});
        gametest::ClickOn(b);
        // Both steps must be done and the menu active again before the next pass loads a new
        // script; otherwise the next click could land while the side screen is still closing.
        ui::WaitUntil([&] { return script_.next == 2 && ui::ActiveForm() == F2_MENI; });
    }
    GameType = 2;
    F04_SIDE->SetDetailsVisible(true);
    PrepareSideScreen();
    // Shown by hand after the list is prepared, since the buttons can be clicked only while their
    // groups are visible.
    F04_SIDE->GBox1->Show();
    F04_SIDE->GBOX2->Show();
    struct Case { ui::TRadioButton* button; Byte player, enemy; };
    std::vector<Case> cases;
    Play({{F04_SIDE, [&] {
               // Each click may change one side only. RBt3 makes the player 3 and leaves the enemy
               // at 2, RBt8 makes the enemy 4 (8 - 4) and leaves the player at 3, then RBt1 and
               // RBt6 do the same for 1 and 2. A button that touched the other side would fail on
               // its own row.
               const Case picks[] = {{F04_SIDE->RBt3, 3, 2}, {F04_SIDE->RBt8, 3, 4},
                                     {F04_SIDE->RBt1, 1, 4}, {F04_SIDE->RBt6, 1, 2}};
               for (const Case& c : picks) {
                   Click(c.button);
                   // The flags are compared as pixels on the screen, so the pending repaint has to
                   // run and the screen has to be composed before either is read.
                   ui::Application().ProcessMessages();
                   ui::ComposeScreen();
                   EXPECT_EQ(PlayerNation, c.player);
                   EXPECT_EQ(EnemyNation, c.enemy);
                   for (auto [image, nation] : {std::pair{F04_SIDE->IM1zastava, c.player},
                                                std::pair{F04_SIDE->IM2zastava, c.enemy}}) {
                       // The expected flag is drawn off-screen and compared at one point, (26,
                       // 16), near the middle of its 52 x 33 pixels. Nations count from 1 and the
                       // flag images from 0, hence nation - 1. The mask leaves the top byte out of
                       // the comparison.
                       ui::TBitmap flag(52, 33);
                       Flags.Draw(flag.Canvas(), 0, 0, nation - 1);
                       const ui::TPoint p = image->ClientToScreen({26, 16});
                       EXPECT_EQ(gametest::ScreenAt(p) & 0xFFFFFF, flag.Pixels().Row(16)[26] & 0xFFFFFF);
                   }
               }
               EXPECT_TRUE(F04_SIDE->RBt6->Checked());
               EXPECT_FALSE(F04_SIDE->RBt5->Checked());
               const ui::TRect r = F04_SIDE->dg1->CellRect(3, 2);
               const ui::TPoint p = F04_SIDE->dg1->ClientToScreen({r.Left + 10, r.Top + 5});
               sys::headless::PushClick(p.X, p.Y);
           }},
          {F04_SIDE, [&] {
               // The last buttons clicked had set nations 1 and 2; picking row 2 replaces both
               // with the values of its record.
               EXPECT_EQ(PlayerNation, ScenarioListData[7][2]);
               EXPECT_EQ(EnemyNation, ScenarioListData[8][2]);
               Click(F04_SIDE->SBtBACK);
           }}});
    F04_SIDE->ShowModal();
    EXPECT_EQ(script_.next, 2u);
}

// Every map side the shipped missions and death matches use fits the 300 x 300 preview.
TEST_F(MissionChain, PreviewFitsEveryShippedMap) {
    // Type 3 is left out because campaign rows carry map 0, so there is no file to load for them.
    for (Byte type : {1, 2}) {
        GameType = type;
        PrepareSideScreen();
        for (int r = 1; r < F04_SIDE->dg1->RowCount(); ++r) {
            ClearMapGrids();
            ASSERT_TRUE(LoadMapFile(ScenarioListData[6][r])) << ScenarioNames[r].str();
            // Maps need not be square: both sides go in, and the longer one must still fit at the
            // scale that comes back.
            const Integer s = PreviewScaleFor(MapWidth, MapHeight, 0);
            EXPECT_GE(s, 3) << MapWidth << "x" << MapHeight;
            EXPECT_LE(std::max(MapWidth, MapHeight) * s, 300) << MapWidth << "x" << MapHeight;
        }
    }
}

// The campaign's medal strip: a medal for each mission played, by its result, in slot order;
// the quick help closed stays closed; TUTORIAL opens the tutorial at its first page.
TEST_F(MissionChain, IntroductionMedalsQuickHelpAndTutorial) {
    GameType = 3;
    PlayerNation = 3;
    MissionSetUpDone = true;  // the mission is set up: the introduction only shows it
    CampaignState.Name = "ROYAL NAVY";
    // The strip has five places to a row, each 24 x 33 pixels, of which the inner 22 x 31 are
    // compared. Place 6 gives i = 5 % 5 + 1 = 1 and j = 5 / 5 + 1 = 2, the first place of the
    // second row. The screen is composed on each call, so the result reflects the last repaint.
    auto slot = [](int k) {  // the strip's place k (1..15) on the screen
        ui::ComposeScreen();
        const int i = (k - 1) % 5 + 1, j = (k - 1) / 5 + 1;
        const ui::TPoint o = F08_UVOD->ClientToScreen({CampaignStripLeft + 24 * (i - 1), CampaignStripTop + 33 * (j - 1)});
        std::vector<std::uint32_t> px;
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 22; ++x) px.push_back(gametest::ScreenAt(o.X + x, o.Y + y) & 0xFFFFFF);
        return px;
    };
    // The test changes the campaign state directly, which repaints nothing; without the Invalidate
    // the strip would keep its old picture.
    auto paint = [] {
        F08_UVOD->Invalidate();
        ui::Application().ProcessMessages();
    };
    F08_UVOD->Show();
    paint();
    // The empty places are recorded before any mission has a result, as the reference for what "no
    // medal" looks like on this background.
    const auto empty1 = slot(1), empty2 = slot(2), empty3 = slot(3);
    CampaignState.Missions[1].Result = 3;
    CampaignState.Missions[2].Result = 1;
    paint();
    const auto major = slot(1), minor = slot(2);
    EXPECT_NE(major, empty1);
    EXPECT_NE(minor, empty2);
    EXPECT_NE(major, minor);
    EXPECT_EQ(slot(3), empty3) << "a mission not played shows no medal";
    CampaignState.Missions[1].Result = 1;
    // Missions 3 to 5 still have no result, so a medal in place 6 also proves that the place
    // follows the mission's number and not the count of medals won so far.
    CampaignState.Missions[6].Result = 3;
    paint();
    EXPECT_EQ(slot(1), minor) << "the same result, the same medal";
    EXPECT_EQ(slot(6), major) << "slot 6 opens the second row";
    Picture("intro-medal-strip.png");

    EXPECT_TRUE(F08_UVOD->pnHELP->Visible());
    gametest::ClickOn(F08_UVOD->Label19);
    EXPECT_FALSE(F08_UVOD->pnHELP->Visible());
    EXPECT_FALSE(QuickHelpOn);
    F08_UVOD->Hide();
    F08_UVOD->Show();
    ui::Application().ProcessMessages();
    EXPECT_FALSE(F08_UVOD->pnHELP->Visible()) << "closed for the rest of the run";

    bool tutorial = false;
    // Disabled beforehand so that finding it enabled in the step proves that opening the tutorial
    // resets the button.
    FTUTOR->btNEXT->SetEnabled(false);
    Play({{FTUTOR, [&] {
               tutorial = FTUTOR->btNEXT->Enabled() && FTUTOR->PC->ActivePage() == FTUTOR->papir0;
               Click(FTUTOR->btCLOSE);
           }}});
    sys::headless::Advance(1000);
    gametest::ClickOn(F08_UVOD->sbtTUTOR);
    EXPECT_TRUE(tutorial);
    EXPECT_EQ(script_.next, 1u);
    EXPECT_TRUE(F08_UVOD->Visible());
}

// ---- From the menu to the battle ----

// The menu's game-type button, the difficulty, a scenario picked on the side screen, the
// introduction with the mission set up, the mission picture, and the battle under way.
void MissionChain::MenuToBattle(Byte type) {
    {
        bool sawIntro = false, sawPicture = false;
        std::string name;
        Play({{F130_TEKST, [&] { Click(F130_TEKST->Button1); }},
              {F04_SIDE, [&] {
                   // Row 1 was already selected; a click on row 2 picks it.
                   const ui::TRect r = F04_SIDE->dg1->CellRect(3, 2);
                   const ui::TPoint p = F04_SIDE->dg1->ClientToScreen({r.Left + 10, r.Top + 5});
                   sys::headless::PushClick(p.X, p.Y);
               }},
              {F04_SIDE, [&] {
                   EXPECT_TRUE(F04_SIDE->SBtNEXT->Enabled());
                   EXPECT_FALSE(F04_SIDE->lbCILJ1->Caption().empty());
                   Picture(type == 2 ? "side-mission.png" : "side-deathmatch.png");
                   Click(F04_SIDE->SBtNEXT);
               }},
              {F08_UVOD, [&] {
                   sawIntro = true;
                   name = F08_UVOD->LbIMEsc->Caption();
                   EXPECT_TRUE(MissionSetUpDone);
                   // A non-zero X for the player's first unit shows that the set-up has placed
                   // units, beyond the flag that says it is done.
                   EXPECT_NE(Units[PlayerUnitBase + 1].X, 0);
                   EXPECT_EQ(F08_UVOD->LBvreme->Caption(), "1. TURN");
                   EXPECT_EQ(F08_UVOD->lbLEV->Caption(), "CAPTAIN");
                   EXPECT_EQ(F08_UVOD->LbIMEkamp->Visible(), type == 1);
                   Picture(type == 2 ? "intro-mission.png" : "intro-deathmatch.png");
                   Click(F08_UVOD->SBTok);
               }},
              {F_JPG, [&] {
                   sawPicture = true;
                   sys::headless::PushClick(400, 300);
               }}});
        // The script has to be loaded before this click, because the click starts the whole chain
        // and the forms open one after another from it.
        gametest::ClickOn(type == 2 ? F2_MENI->BTsSCEN : F2_MENI->SBtDEATH);
        ui::Application().ProcessMessages();
        EXPECT_EQ(script_.next, 5u);
        EXPECT_TRUE(sawIntro);
        EXPECT_TRUE(sawPicture);
        EXPECT_EQ(name, CurrentScenario.Name.str());
        // Row 2 was the one picked, so the index must come from there; row 1, selected when the
        // screen opened, would give another value.
        EXPECT_EQ(ScenarioIndex, ScenarioListData[11][2]);
        EXPECT_TRUE(Form1->Visible());
        EXPECT_FALSE(F08_UVOD->Visible());
        EXPECT_FALSE(F04_SIDE->Visible());
        EXPECT_GE(GVREME, 1);
        Picture(type == 2 ? "battle-from-menu-mission.png" : "battle-from-menu-deathmatch.png");
    }
}

TEST_F(MissionChain, MenuToBattleInAMission) { MenuToBattle(2); }
TEST_F(MissionChain, MenuToBattleInADeathMatch) { MenuToBattle(1); }

TEST_F(MissionChain, AFailedSetUpIsNotDoneAndOpensNoBattle) {
    GameType = 2;
    ScenarioNumber = 0;  // a record no scenario carries: the set-up is refused
    int boxes = 0;
    // A message box waits for an answer and would hold the test up. The hook answers with Enter
    // whenever a form other than the menu or the introduction is active, and counts how often that
    // happens.
    sys::headless::SetIdleHook([&] {
        ui::TForm* f = ui::ActiveForm();
        if (f == nullptr || f == F2_MENI) return;
        if (f != F08_UVOD) {
            ++boxes;
            sys::headless::PushKey(sys::VK_RETURN);
        }
    });
    F08_UVOD->Show();
    ui::Application().ProcessMessages();
    EXPECT_EQ(boxes, 1);  // shown once, not again by the activation the box causes
    EXPECT_FALSE(MissionSetUpDone);
    // OK after a failed set-up must keep the player on the introduction: no battle opens, and the
    // set-up still counts as not done, so it can be tried again.
    gametest::ClickOn(F08_UVOD->SBTok);
    EXPECT_FALSE(MissionSetUpDone);
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(F08_UVOD->Visible());
    // With a scenario the next try succeeds.
    boxes = 0;
    // ScenarioNumber is a record number, so 80 has to be turned into one first.
    ScenarioNumber = static_cast<Byte>(FindScenarioRecord(80));
    ASSERT_TRUE(LoadScenarioRecord(ScenarioNumber));
    // As the side screen leaves them.
    MapNumber = CurrentScenario.MapNumber;
    PlayerNation = CurrentScenario.PlayerNation;
    EnemyNation = CurrentScenario.EnemyNation;
    ClearMapGrids();
    ASSERT_TRUE(LoadMapFile(MapNumber));
    // The set-up is tried when the introduction is shown, and the form is still visible from the
    // first try; only hiding it and showing it again brings a second one.
    F08_UVOD->Hide();
    ui::Application().ProcessMessages();
    F08_UVOD->Show();
    ui::Application().ProcessMessages();
    EXPECT_EQ(boxes, 0);
    EXPECT_TRUE(MissionSetUpDone);
}

// PURCHASE leaves the introduction for the purchase screen; FINISH comes back to it with the
// mission set up once and the points label showing what is left.
TEST_F(MissionChain, PurchaseAndBackToTheIntroduction) {
    GameType = 2;
    ScenarioNumber = static_cast<Byte>(FindScenarioRecord(80));
    ASSERT_TRUE(LoadScenarioRecord(ScenarioNumber));
    MapNumber = CurrentScenario.MapNumber;
    PlayerNation = CurrentScenario.PlayerNation;
    EnemyNation = CurrentScenario.EnemyNation;
    ProductionPoints = CurrentScenario.ProductionPoints;
    ClearMapGrids();
    ASSERT_TRUE(LoadMapFile(MapNumber));
    Word firstUnitX = 0;
    Play({{F08_UVOD, [&] {
               EXPECT_TRUE(MissionSetUpDone);
               EXPECT_TRUE(F08_UVOD->SBTproduct->Visible());
               // Kept from the first showing and compared at the end: the introduction is shown
               // twice, and a repeated set-up could move the unit.
               firstUnitX = Units[PlayerUnitBase + 1].X;
               Click(F08_UVOD->SBTproduct);
           }},
          {F6_KUPI, [&] {
               Picture("purchase-from-intro.png");
               ProductionPoints -= 7;  // as a purchase takes them
               Click(F6_KUPI->BTfinish);
           }},
          {F08_UVOD, [&] {
               Picture("intro-after-purchase.png");
               Click(F08_UVOD->SBTok);
           }},
          {F_JPG, [&] { sys::headless::PushClick(400, 300); }}});
    F08_UVOD->ShowModal();
    // The introduction gives way to the purchase screen and comes back, so steps may still be due
    // when ShowModal returns. The wait lasts until all four have run and the battle is on the
    // screen.
    ui::WaitUntil([&] { return script_.next == 4 && Form1->Visible(); });
    EXPECT_EQ(F08_UVOD->lbPP->Caption(), std::to_string(ProductionPoints) + " PP");
    EXPECT_EQ(Units[PlayerUnitBase + 1].X, firstUnitX);  // not set up a second time
    EXPECT_TRUE(Form1->Visible());
}

// NEW CAMPAIGN: the difficulty without waiting, the campaign picked, the nation's history,
// and the introduction that sets the campaign's first mission up.
TEST_F(MissionChain, MenuToTheFirstCampaignMission) {
    Play({{F130_TEKST, [&] { Click(F130_TEKST->Button1); }},
          {F04_SIDE, [&] {
               const ui::TRect r = F04_SIDE->dg1->CellRect(3, 2);
               const ui::TPoint p = F04_SIDE->dg1->ClientToScreen({r.Left + 10, r.Top + 5});
               sys::headless::PushClick(p.X, p.Y);
           }},
          {F04_SIDE, [&] { Click(F04_SIDE->SBtNEXT); }},
          {F130_TEKST, [&] {
               // The same form serves for the difficulty and for the history, so the step list
               // alone cannot tell them apart; the Tag of 1 marks the history.
               EXPECT_EQ(F130_TEKST->Tag, 1);
               Picture("campaign-history.png");
               Click(F130_TEKST->Button1);
           }},
          {F08_UVOD, [&] {
               Picture("intro-campaign.png");
               EXPECT_TRUE(MissionSetUpDone);
               EXPECT_EQ(F08_UVOD->LbIMEkamp->Caption(), CampaignState.Name.str());
               EXPECT_TRUE(F08_UVOD->lbKSC->Visible());
               // A campaign mission starts with the scenario's own points plus those carried over
               // in the campaign state.
               EXPECT_EQ(ProductionPoints, CurrentScenario.ProductionPoints + CampaignState.CarriedPoints);
               Click(F08_UVOD->SBTok);
           }},
          {F_JPG, [&] { sys::headless::PushClick(400, 300); }}});
    gametest::ClickOn(F2_MENI->SBtCAMP);
    ui::WaitUntil([&] { return script_.next == 6 && Form1->Visible(); });
    EXPECT_EQ(GameType, 3);
    EXPECT_EQ(CampaignState.CampaignIndex, ScenarioListData[11][2]);
    // CurrentScenario has to hold the mission by now and not the campaign entry that was picked
    // from the list.
    EXPECT_EQ(CurrentScenario.Index, ScenarioListData[5][2]);  // the campaign's first mission
    EXPECT_EQ(PlayerNation, ScenarioListData[7][2]);
    EXPECT_NE(Units[PlayerUnitBase + 1].X, 0);
}

}  // namespace
