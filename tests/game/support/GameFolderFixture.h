#pragma once
// Shared set-up for tests that run the game's forms on the headless backend: the output folder
// for pictures, a screen pixel, a click on a control, the battle screen with its pictures, and
// a fixture that runs each test from the game folder, as the player starts the game.
//
//   class MyScreen : public gametest::GameFolderTest {
//   protected:
//       void SetUp() override {
//           GameFolderTest::SetUp();
//           ui::Application().CreateForm(F2_MENI);
//       }
//   };
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/BattleHooks.h"
#include "app/ProgramEntry.h"
#include "battle/MapViews.h"
#include "battle/Sprites.h"
#include "app/StartUp.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "campaign/U00_MENI.h"
#include "campaign/U130_TEKST.h"
#include "campaign/U88_SKOR.h"
#include "campaign/U_FKARA.h"
#include "campaign/U44_JPG.h"
#include "campaign/U_TUTOR.h"
#include "sys/Headless.h"
#include "sys/Sys.h"
#include "tests/ui/FormsTestSupport.h"
#include "ui/Application.h"

namespace gametest {

using formstest::Click;
using formstest::OutDir;

// The pixel of the headless screen at (x, y).
using formstest::ScreenAt;
inline std::uint32_t ScreenAt(ui::TPoint p) { return ScreenAt(p.X, p.Y); }

// Clicks the centre of a control and lets the program handle the click.
inline void ClickOn(const ui::TControl* c) {
    Click(c);
    ui::Application().ProcessMessages();
}

// Shows a fresh battle screen with the sprite sheets, the first coast textures, the sea tiles
// and the view bitmaps loaded.
inline void ShowBattleScreen() {
    ui::Application().Reset();
    RegisterGameForms();
    ui::Application().CreateForm(Form1);
    Form1->Show();
    LoadSprites();
    LoadCoastTextures(1);
    BuildSeaTileList();
    CreateViewBitmaps();
}

// The battle screen and its message window over an open sea of side x side cells, the view at
// the corner, drawn once.
inline void ShowOpenSeaBattleScreen(Integer side) {
    ShowBattleScreen();
    ui::Application().CreateForm(F70_PORUKA);
    GM.fill(0);
    GpM.fill(0);
    MapWidth = MapHeight = side;
    ViewX = ViewY = 0;
    LayoutMinimap();
    RedrawMapView();
}

// Mirrors the game folder into dir (every file a link to the real one) with the file rel (a
// path below the game folder, spelled as on disk) replaced by content, as a player who damaged
// one file has it. Returns dir.
inline std::string DamagedGameFolder(const std::filesystem::path& dir, const std::string& rel,
                                     const std::string& content) {
    namespace fs = std::filesystem;
    const fs::path game = IRONWAKE_GAME_DIR;
    for (const auto& e : fs::recursive_directory_iterator(game)) {
        const fs::path to = dir / fs::relative(e.path(), game);
        if (e.is_directory()) fs::create_directories(to);
        else fs::create_symlink(e.path(), to);
    }
    const fs::path damaged = dir / rel;
    fs::remove(damaged);
    std::ofstream(damaged, std::ios::binary) << content;
    return dir.string();
}

// Runs with the game folder as the current directory, the game's forms registered, the
// battle's hooks bound and the program settings as the start-up leaves them. Derived
// fixtures call these first in SetUp and last in TearDown.
class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(IRONWAKE_GAME_DIR);
        sys::Init(sys::Backend::Headless);
        ui::Application().Reset();
        RegisterGameForms();
        BindBattleHooks();
        StartUpCounter = 0;
        InitProgramSettings();
    }
    void TearDown() override {
        sys::headless::SetIdleHook(nullptr);
        ui::Application().Reset();  // the class library clears every form's pointer
        std::filesystem::current_path(old_);
    }

private:
    std::filesystem::path old_;
};

}  // namespace gametest
