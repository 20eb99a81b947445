// The program entry, the main menu and the form descriptions of the game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramEntry.h"
#include "app/StartUp.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "campaign/U00_MENI.h"
#include "campaign/U130_TEKST.h"
#include "campaign/U44_JPG.h"
#include "campaign/U_FKARA.h"
#include "campaign/U_SUBMIT.h"
#include "campaign/U_TUTOR.h"
#include "campaign/U88_SKOR.h"
#include "rtl/Paths.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"
#include "ui/FormDesc.h"

namespace {

using gametest::ClickOn;
using gametest::OutDir;
using gametest::ScreenAt;

// Runs with the game folder as the current directory, as the player starts the game.
class GameFolderTest : public gametest::GameFolderTest {
protected:
    // CreateForm must come first because it sets F2_MENI, which the next line dereferences.
    // ProcessMessages then handles the pending messages, so a test can read the screen or click as
    // soon as this returns.
    void ShowMenu() {
        ui::Application().CreateForm(F2_MENI);
        F2_MENI->Show();
        ui::Application().ProcessMessages();
    }
};

// The class library clears each form's pointer when the form goes: none of them is left
// naming a destroyed form (the score tables' SUBMIT calls FSUBMIT, for one).
TEST_F(GameFolderTest, DestroyingTheFormsClearsEveryFormPointer) {
    CreateGameForms();
    // The first entry of GameForms() must be the main form, so reordering that table changes which
    // form the application treats as its main one.
    EXPECT_EQ(ui::Application().MainForm(), GameForms().front().Current());
    for (const TGameForm& f : GameForms()) {
        SCOPED_TRACE(f.ClassName);
        ASSERT_NE(f.Current(), nullptr);
        // typeid sees the dynamic class of the created object, so this checks that the entry's
        // pointer holds a form of the class the entry names. The null check above has to stay in
        // front, as typeid on a dereferenced null pointer throws.
        const ui::FormClassInfo* info = ui::FindFormClass(typeid(*f.Current()));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->className, f.ClassName);
    }
    // Current() is called again after the reset, so the loop below reads the form variables as
    // they are now, not pointers kept from before.
    ui::Application().Reset();
    for (const TGameForm& f : GameForms()) EXPECT_EQ(f.Current(), nullptr) << f.ClassName;
}

TEST(GameForms, EveryDescriptionBuildsWithItsFormClass) {
    // This is a plain TEST without the game folder fixture, so it starts the headless backend and
    // registers the forms itself.
    sys::Init(sys::Backend::Headless);
    RegisterGameForms();
    const std::vector<std::string> names = ui::FormDescriptionNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A description's name is its class name without the leading T: description X is built as
        // class TX.
        EXPECT_NO_THROW(ui::CreateRegisteredForm("T" + name));
    }
    // The other direction: a registered class whose description is absent or empty would not show
    // up in the loop above, which starts from the descriptions.
    for (const std::string& cls : ui::RegisteredFormClasses()) {
        SCOPED_TRACE(cls);
        EXPECT_FALSE(ui::FormDescription(cls.substr(1)).empty());
    }
}

// The maintainers' page lists every form with its module, description and test file, and
// nothing else: a screen added to the registry without its row fails here.
TEST(GameForms, EveryFormIsInTheMaintainersTable) {
    const std::filesystem::path root = IRONWAKE_SOURCE_DIR;
    std::ifstream page(root / "docs" / "architecture.md");
    ASSERT_TRUE(page) << "docs/architecture.md";
    std::map<std::string, std::vector<std::string>> rows;  // by form class
    bool inTable = false;
    for (std::string line; std::getline(page, line);) {
        // Each second-level heading switches the flag, so the table ends at the next "## " line.
        // Inside the section, only lines whose first cell opens with a backtick count as rows,
        // which skips the column titles and the separator.
        if (line.rfind("## ", 0) == 0) inTable = line == "## Screens";
        if (!inTable || line.rfind("| `", 0) != 0) continue;
        std::vector<std::string> cells;
        // Dropping the leading bar avoids an empty first cell. The closing bar adds none either,
        // since getline yields nothing after the last delimiter: "| `a` | b | c | d | e |" gives
        // exactly five cells.
        std::stringstream cut(line.substr(1));
        for (std::string cell; std::getline(cut, cell, '|');) {
            std::erase(cell, '`');
            // A blank cell works too: the first erase empties it, and npos + 1 wraps to 0 in the
            // second.
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        ASSERT_EQ(cells.size(), 5u) << line;  // module, class, variable, description, tests
        // emplace keeps the first row of a class and returns false for a repeat, so a duplicate is
        // reported instead of overwriting.
        EXPECT_TRUE(rows.emplace(cells[1], cells).second) << "two rows for " << cells[1];
    }
    std::set<std::string> registered;
    for (const TGameForm& f : GameForms()) {
        SCOPED_TRACE(f.ClassName);
        registered.insert(f.ClassName);
        const auto row = rows.find(f.ClassName);
        ASSERT_NE(row, rows.end()) << "no row in the table of screens";
        const std::vector<std::string>& c = row->second;
        EXPECT_EQ(c[3], "forms/" + std::string(f.ClassName).substr(1) + ".txt");
        // Three files are fixed: header, source and description. The test cell adds the rest, so
        // an empty cell leaves the count at 3 and fails the check below.
        std::vector<std::string> files = {c[0] + ".h", c[0] + ".cpp", c[3]};
        std::stringstream tests(c[4]);  // one test file or several, parted by ", "
        for (std::string t; std::getline(tests, t, ',');) files.push_back(t.erase(0, t.find_first_not_of(' ')));
        EXPECT_GT(files.size(), 3u) << "no test file";
        for (const std::string& file : files) EXPECT_TRUE(std::filesystem::exists(root / file)) << file;
    }
    // The loop above finds forms without a row; this one finds rows without a form.
    for (const auto& [cls, cells] : rows) EXPECT_TRUE(registered.count(cls)) << cls << " is not a form of the game";
}

TEST_F(GameFolderTest, MenuPaintsItsPicturesAndButtons) {
    ShowMenu();
    EXPECT_EQ(F2_MENI->lbVERZIJA->Caption(), "Ver 1.93");
    EXPECT_EQ(ui::Application().MainForm(), F2_MENI);
    // The emblem's centre is drawn over the background; the buttons' captions are yellow.
    ui::TBitmap emblem;
    emblem.LoadFromFile(GameDir + "\\BMP\\MENI\\ZNAK.BMP");
    // The emblem's top left corner is expected at (580, 85); half its size leads to the centre.
    // The bitmap is read as row first, then column, while ScreenAt takes x first.
    const int ex = 580 + emblem.Width() / 2, ey = 85 + emblem.Height() / 2;
    EXPECT_EQ(ScreenAt(ex, ey), emblem.Pixels().Row(emblem.Height() / 2)[emblem.Width() / 2]);
    int yellow = 0;
    for (int y = F2_MENI->BTsSCEN->Top(); y < F2_MENI->BTsSCEN->Top() + 33; ++y)
        for (int x = 2; x < 172; ++x) yellow += ScreenAt(x, y) == ui::ColorToPixel(ui::clYellow);
    // The scan covers 33 rows of 170 columns. A lower bound instead of an exact count lets the
    // letter shapes change without breaking the test.
    EXPECT_GT(yellow, 50);
    sys::SaveScreenPng(OutDir() + "/main-menu.png");
}

struct GameTypeCase {
    // Component name rather than a pointer, as the table is filled before ShowMenu creates the
    // form.
    const char* button;
    Byte gameType;
    Byte scenarioAfter;  // 99: unchanged
};

TEST_F(GameFolderTest, GameTypeButtonsSetTheGameType) {
    const GameTypeCase cases[] = {{"SBtDEATH", 1, 1}, {"BTsSCEN", 2, 1}, {"SBtCAMP", 3, 99}};
    ShowMenu();
    for (const GameTypeCase& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case starts from values the click has to change: type 0 is in no row, and 99 shows
        // whether the scenario number was written at all.
        MissionOver = true;
        ScenarioNumber = 99;
        GameType = 0;
        ui::TControl* b = nullptr;
        for (int i = 0; i < F2_MENI->ComponentCount(); ++i)
            if (F2_MENI->Components(i)->Name() == c.button) b = dynamic_cast<ui::TControl*>(F2_MENI->Components(i));
        ASSERT_NE(b, nullptr);
        ClickOn(b);
        EXPECT_EQ(GameType, c.gameType);
        EXPECT_FALSE(MissionOver);
        EXPECT_EQ(ScenarioNumber, c.scenarioAfter);
    }
}

// Starting a game type or loading a game puts the battle screen's view switch back to the
// tactical view, where a new battle starts.
TEST_F(GameFolderTest, GameTypesAndLoadGameResetTheBattleView) {
    ShowMenu();
    ui::Application().CreateForm(Form1);
    // A modal screen runs its own loop inside the click, so ClickOn could not return until
    // something closes it. The hook closes whichever form is active, except the menu.
    sys::headless::SetIdleHook([] {
        if (ui::TForm* f = ui::ActiveForm(); f && f != F2_MENI) f->Close();
    });
    for (ui::TSpeedButton* b : {F2_MENI->SBtDEATH, F2_MENI->BTsSCEN, F2_MENI->SBtCAMP, F2_MENI->SBtLOAD}) {
        SCOPED_TRACE(b->Name());
        // Set anew for every button, so that "STR" after the click comes from this button and not
        // from the one before.
        Form1->sbtSTR->SetCaption("TAC");
        ClickOn(b);
        EXPECT_EQ(Form1->sbtSTR->Caption(), "STR");
        if (ui::TForm* f = ui::ActiveForm(); f != F2_MENI) f->Close();
    }
    sys::headless::SetIdleHook(nullptr);
}

TEST_F(GameFolderTest, EveryMenuButtonClicks) {
    ShowMenu();
    // Screens the buttons open modally are closed at once.
    ui::Application().CreateForm(F88_SKOR);
    ui::Application().CreateForm(FTUTOR);
    ui::Application().CreateForm(F70_PORUKA);
    sys::headless::SetIdleHook([] {
        if (ui::TForm* f = ui::ActiveForm(); f && f != F2_MENI) f->Close();
    });
    // Exit last: it ends the loop.
    ui::TSpeedButton* const buttons[] = {F2_MENI->SBtDEATH, F2_MENI->BTsSCEN, F2_MENI->SBtCAMP,
                                         F2_MENI->SBtLOAD,  F2_MENI->sbtTUTOR, F2_MENI->SBtHELP,
                                         F2_MENI->sbSKOR,   F2_MENI->SBtABOUT, F2_MENI->SBtEXIT};
    for (ui::TSpeedButton* b : buttons) {
        SCOPED_TRACE(b->Name());
        // Without clearing, the sounds of earlier buttons would add up and the count of one would
        // fail from the second button on.
        sys::headless::ClearRecords();
        ClickOn(b);
        ASSERT_EQ(sys::headless::PlayedSounds().size(), 1u);
        EXPECT_EQ(sys::headless::PlayedSounds()[0], GameDir + "\\EFF\\1CLICK.wav");
        // The recorded name has backslashes, so it goes through ResolvePath before the file system
        // is asked.
        EXPECT_TRUE(std::filesystem::exists(rtl::ResolvePath(sys::headless::PlayedSounds()[0])));
    }
}

TEST_F(GameFolderTest, HelpOpensTheHelpPageInTheGameFolder) {
    ShowMenu();
    ClickOn(F2_MENI->SBtHELP);
    // The headless backend records the request, and the size is asserted before the first element
    // is read.
    ASSERT_EQ(sys::headless::ShellRequests().size(), 1u);
    const std::string target = sys::headless::ShellRequests()[0];
    EXPECT_TRUE(std::filesystem::exists(target)) << target;
    EXPECT_NE(target.find("/help/help.htm"), std::string::npos);
}

TEST_F(GameFolderTest, MissingPictureShowsTheErrorAndTheMenuStaysUsable) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "ironwake-empty-folder";
    std::filesystem::create_directories(empty);
    // Redirected before the form is created, so the menu looks for its pictures in the empty
    // folder from the start.
    GameDir = empty.string();
    std::string shown;
    sys::headless::SetIdleHook([&] {
        if (ui::TForm* f = ui::ActiveForm(); f && f != F2_MENI) {
            // A form with at least one component counts as the box. Return is then pushed to
            // dismiss it, which lets the blocked paint go on.
            shown = f->ComponentCount() > 0 ? "box" : "";
            sys::headless::PushKey(sys::VK_RETURN);
        }
    });
    ui::Application().CreateForm(F2_MENI);
    F2_MENI->Show();
    ui::Application().ProcessMessages();
    // The paint's file error is shown in a message box; once it is closed the menu is
    // the active form again, with its buttons painted and working.
    ui::WaitUntil([&] { return ui::ActiveForm() == F2_MENI; });
    EXPECT_EQ(shown, "box");
    int yellow = 0;
    for (int y = F2_MENI->BTsSCEN->Top(); y < F2_MENI->BTsSCEN->Top() + 33; ++y)
        for (int x = 2; x < 172; ++x) yellow += ScreenAt(x, y) == ui::ColorToPixel(ui::clYellow);
    EXPECT_GT(yellow, 50);
    // The hook holds a reference to the local variable shown, so it must be removed before the
    // test ends.
    sys::headless::SetIdleHook(nullptr);
    ClickOn(F2_MENI->SBtDEATH);
    EXPECT_EQ(GameType, 1);
}

TEST(ProgramEntry, RunsTheMenuUntilExitGame) {
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(IRONWAKE_GAME_DIR);
    ui::Application().Reset();
    StartUpCounter = 0;
    bool clicked = false;
    // The callback runs once the main form exists, and the idle hook it installs acts later, when
    // the menu is active. The flag limits it to a single click on Exit, which ends RunProgram.
    const int rc = RunProgram(sys::Backend::Headless, [&] {
        EXPECT_EQ(ui::Application().MainForm(), F2_MENI);
        EXPECT_EQ(ui::Application().Title(), "Ironwake");
        EXPECT_EQ(GameDir, std::filesystem::current_path().string());
        sys::headless::SetIdleHook([&] {
            if (!clicked && ui::ActiveForm() == F2_MENI) {
                clicked = true;
                // PushClick takes screen coordinates, so a point inside the button, (20, 10) from
                // its corner, is converted first.
                ui::TPoint p = F2_MENI->SBtEXIT->ClientToScreen({20, 10});
                sys::headless::PushClick(p.X, p.Y);
            }
        });
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(ui::Application().Terminated());
    // The current directory belongs to the whole process, so later tests would otherwise resolve
    // relative paths from the game folder.
    std::filesystem::current_path(old);
    ui::Application().Reset();
}

}  // namespace
