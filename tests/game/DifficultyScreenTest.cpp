// The difficulty screen and the national history text: the levels, the example panels drawn
// from LEVEL.TXT, the history files by nation, the menu's game-type buttons and the file errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/Sprites.h"
#include "state/UnitClasses.h"
#include "campaign/U00_MENI.h"
#include "campaign/U130_TEKST.h"
#include "rtl/Errors.h"
#include "rtl/Paths.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"

namespace {

using gametest::ClickOn;
using gametest::OutDir;

constexpr std::uint32_t kMagenta = ui::ColorToPixel(ui::clFuchsia);

class TekstScreen : public gametest::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        SplashShown = true;
        GraphicsLoaded = true;
        InitClassTables();
        ui::Application().CreateForm(F2_MENI);
        ui::Application().CreateForm(F130_TEKST);
        F2_MENI->Show();
        ui::Application().ProcessMessages();
    }
    void Open(int tag) {
        F130_TEKST->Tag = tag;
        F130_TEKST->Show();
        ui::Application().ProcessMessages();
    }
    // The screen pixel at the form's (x, y), with what was drawn since the last frame.
    std::uint32_t At(int x, int y) {
        ui::ComposeScreen();
        return Px(x, y);
    }
    std::uint32_t Px(int x, int y) {
        ui::TPoint p = F130_TEKST->ClientToScreen({x, y});
        return gametest::ScreenAt(p.X, p.Y);
    }
    // Whether the form's area at (x, y) shows exactly the given bitmap.
    bool ShowsBitmap(int x, int y, ui::TBitmap& expected) {
        const ui::Surface& s = expected.Pixels();
        ui::ComposeScreen();
        for (int j = 0; j < s.Height(); ++j)
            for (int i = 0; i < s.Width(); ++i)
                if (Px(x + i, y + j) != s.Row(j)[i]) return false;
        return true;
    }
    // Paints the form's area magenta, so an item drawn over it can be compared with a bitmap.
    void Clear(int x, int y, int w, int h) {
        ui::TCanvas& c = F130_TEKST->Canvas();
        c.Brush.Color = ui::clFuchsia;
        c.Brush.Style = ui::TBrushStyle::bsSolid;
        c.FillRect({x, y, x + w, y + h});
    }
    static ui::TBitmap Magenta(int w, int h) {
        ui::TBitmap b(w, h);
        b.Canvas().Brush.Color = ui::clFuchsia;
        b.Canvas().FillRect({0, 0, w, h});
        return b;
    }
    // A folder with the game's pictures and, when given, its own LEVEL.TXT.
    std::string FolderWithPictures(const std::string& level) {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ironwake-tekst";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "BAZE");
        std::filesystem::create_directory_symlink(std::filesystem::path(IRONWAKE_GAME_DIR) / "BMP", dir / "BMP");
        if (!level.empty()) std::ofstream(dir / "BAZE" / "LEVEL.TXT") << level;
        return dir.string();
    }
};

TEST_F(TekstScreen, DifficultyModeStartsAtCaptainAndShowsTheLevels) {
    Difficulty = 3;
    LoadSprites();
    Open(0);
    EXPECT_EQ(Difficulty, 2);
    EXPECT_FALSE(F130_TEKST->Memo->Visible());
    for (ui::TControl* c : {static_cast<ui::TControl*>(F130_TEKST->SBtCAD), static_cast<ui::TControl*>(F130_TEKST->SBtCAP),
                            static_cast<ui::TControl*>(F130_TEKST->SBtADM), static_cast<ui::TControl*>(F130_TEKST->LbTEZINA)})
        EXPECT_TRUE(c->Visible()) << c->Name();
    EXPECT_EQ(F130_TEKST->SBtCAP->Font().Size(), 14);
    EXPECT_EQ(F130_TEKST->SBtCAD->Font().Size(), 10);
    EXPECT_EQ(RankInsignia.Count(), 8);
    // Blue panel borders, the grey shadow right of the CADET picture, the picture itself.
    EXPECT_EQ(At(40, 200), ui::ColorToPixel(ui::clBlue));
    EXPECT_EQ(At(757, 299), ui::ColorToPixel(ui::clBlue));
    EXPECT_EQ(At(100, 120), ui::ColorToPixel(ui::RGBColor(128, 128, 128)));
    ui::TJPEGImage kim;
    kim.LoadFromFile(GameDir + "\\BMP\\1\\KIM.JPG");
    EXPECT_EQ(At(23 + 38, 72 + 46), kim.Pixels()->Row(46)[38]);
    // LEVEL.TXT's first item: a light transporter, facing up, in cell (1, 3) of the CADET panel.
    ui::TBitmap blue(TileSize, TileSize);
    blue.Canvas().Brush.Color = ui::clBlue;
    blue.Canvas().FillRect({0, 0, TileSize, TileSize});
    PlayerPictures.Draw(blue.Canvas(), 0, 0, UnitClasses[2].PictureRow * 8 + 6);
    EXPECT_TRUE(ShowsBitmap(42, 88 + 2 * TileSize, blue));
    sys::SaveScreenPng(OutDir() + "/difficulty-screen.png");
}

TEST_F(TekstScreen, LevelButtonsPickTheLevelAndHighlightIt) {
    struct Case {
        ui::TSpeedButton* TF130_TEKST::*button;
        Byte level;
    };
    const Case cases[] = {{&TF130_TEKST::SBtCAD, 1}, {&TF130_TEKST::SBtADM, 3}, {&TF130_TEKST::SBtCAP, 2}};
    Open(0);
    ui::TSpeedButton* all[] = {F130_TEKST->SBtCAD, F130_TEKST->SBtCAP, F130_TEKST->SBtADM};
    for (const Case& c : cases) {
        ui::TSpeedButton* clicked = F130_TEKST->*c.button;
        SCOPED_TRACE(clicked->Name());
        sys::headless::ClearRecords();
        ClickOn(clicked);
        EXPECT_EQ(Difficulty, c.level);
        EXPECT_EQ(sys::headless::PlayedSounds().size(), 1u);
        for (ui::TSpeedButton* b : all) {
            EXPECT_EQ(b->Font().Size(), b == clicked ? 14 : 10) << b->Name();
            EXPECT_EQ(b->Font().Color, b == clicked ? ui::clYellow : ui::clRed) << b->Name();
        }
    }
    ClickOn(F130_TEKST->SBtADM);
    ClickOn(F130_TEKST->Button1);
    EXPECT_FALSE(F130_TEKST->Visible());
    EXPECT_EQ(RankInsignia.Count(), 0);
    EXPECT_EQ(Difficulty, 3);
}

TEST_F(TekstScreen, ExampleItemsDrawShipsFramesAndInsignia) {
    LoadSprites();
    Open(0);
    // A two-cell class in the last row: its stern goes one cell below the CAPTAIN panel.
    const int x = 294 + 2 * TileSize, y = 88 + 4 * TileSize;
    Clear(x, y, TileSize, 2 * TileSize);
    F130_TEKST->DrawLevelExampleItem(2, 3, 5, 60);
    ui::TBitmap two = Magenta(TileSize, 2 * TileSize);
    PlayerPictures.Draw(two.Canvas(), 0, 0, UnitClasses[60].PictureRow * 8 + 6);
    PlayerPictures.Draw(two.Canvas(), 0, TileSize, UnitClasses[60].PictureRow * 8 + 14);
    EXPECT_TRUE(ShowsBitmap(x, y, two));

    // C = 10: only a grey frame; C = 3: insignia 3 at the same place (top = Y + 14).
    F130_TEKST->Canvas().Pen = ui::TPen{ui::RGBColor(128, 128, 128), 3};
    F130_TEKST->Canvas().Brush.Style = ui::TBrushStyle::bsClear;
    const int fx = 546 + 20, fy = 200 + 14;
    Clear(fx, fy, 51, 15);
    F130_TEKST->DrawLevelExampleItem(30, 20, 200, 10);
    ui::TBitmap frame = Magenta(51, 15);
    frame.Canvas().Pen = ui::TPen{ui::RGBColor(128, 128, 128), 3};
    frame.Canvas().Brush.Style = ui::TBrushStyle::bsClear;
    frame.Canvas().Rectangle(0, 0, 51, 15);
    EXPECT_TRUE(ShowsBitmap(fx, fy, frame));
    EXPECT_EQ(At(fx + 25, fy + 7), kMagenta);

    Clear(fx, fy, 51, 15);
    F130_TEKST->DrawLevelExampleItem(30, 20, 200, 3);
    ui::TBitmap insignia;
    RankInsignia.GetBitmap(3, insignia);
    EXPECT_TRUE(ShowsBitmap(fx, fy, insignia));
    ui::TBitmap sheet;
    sheet.LoadFromFile(GameDir + "\\BMP\\MR_CIN.BMP");
    EXPECT_EQ(insignia.Pixels().Row(7)[25], sheet.Pixels().Row(16 * 3 + 7)[25]);

    // A class beyond the table has no picture.
    Clear(294, 88, TileSize, TileSize);
    F130_TEKST->DrawLevelExampleItem(2, 1, 1, 200);
    EXPECT_EQ(At(294 + 21, 88 + 21), kMagenta);
}

TEST_F(TekstScreen, HistoryModeLoadsThePlayersNation) {
    struct Case {
        Byte nation;
        const char* file;
        double fontScale;
        int points;
    };
    const Case cases[] = {{1, "USA.TXT", 0.8, 12}, {2, "ger.TXT", 0.8, 8}, {2, "ger.TXT", 1.0, 10},
                          {3, "GB.TXT", 0.8, 12},  {4, "JAP.TXT", 1.0, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PlayerNation = c.nation;
        FontScale = c.fontScale;
        Difficulty = 3;
        Open(1);
        EXPECT_EQ(Difficulty, 3);
        EXPECT_TRUE(F130_TEKST->Memo->Visible());
        EXPECT_FALSE(F130_TEKST->SBtCAP->Visible());
        EXPECT_EQ(F130_TEKST->Memo->Font().Size(), c.points);
        std::ifstream in(rtl::ResolvePath(GameDir + "\\BAZE\\TXT\\" + c.file));
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
        ASSERT_GT(lines.size(), 5u);
        EXPECT_EQ(F130_TEKST->Memo->Lines().Items(), lines);
        if (c.nation == 1) sys::SaveScreenPng(OutDir() + "/history-screen.png");
        ClickOn(F130_TEKST->Button1);
        EXPECT_FALSE(F130_TEKST->Visible());
        EXPECT_EQ(F130_TEKST->Memo->Lines().Count(), 0);
        EXPECT_EQ(Difficulty, 3);
    }
    PlayerNation = 0;
    Open(1);
    EXPECT_EQ(F130_TEKST->Memo->Lines().Count(), 0);
}

TEST_F(TekstScreen, GameTypeButtonsOpenTheDifficultyScreen) {
    struct Case {
        ui::TSpeedButton* TF2_MENI::*button;
        bool modal;
    };
    const Case cases[] = {{&TF2_MENI::SBtDEATH, true}, {&TF2_MENI::BTsSCEN, true}, {&TF2_MENI::SBtCAMP, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE((F2_MENI->*c.button)->Name());
        F130_TEKST->Tag = 1;
        Difficulty = 1;
        bool seen = false;
        // Inside a modal loop: note the screen and press OK at once.
        sys::headless::SetIdleHook([&] {
            if (!seen && ui::ActiveForm() == F130_TEKST && c.modal) {
                seen = true;
                EXPECT_EQ(F130_TEKST->Tag, 0);
                EXPECT_EQ(Difficulty, 2);
                ui::TPoint p = F130_TEKST->Button1->ClientToScreen({10, 10});
                sys::headless::PushClick(p.X, p.Y);
            }
        });
        ClickOn(F2_MENI->*c.button);
        sys::headless::SetIdleHook(nullptr);
        EXPECT_EQ(seen, c.modal);
        EXPECT_EQ(F130_TEKST->Visible(), !c.modal);
        if (!c.modal) {
            EXPECT_EQ(F130_TEKST->Tag, 0);
            ClickOn(F130_TEKST->Button1);
        }
        EXPECT_EQ(Difficulty, 2);  // OK at once plays at CAPTAIN
    }
}

TEST_F(TekstScreen, FileErrorsStopOnlyTheirStep) {
    // No history file: the error comes from the activation, the memo stays empty.
    const std::string gameDir = GameDir;
    GameDir = FolderWithPictures("");
    PlayerNation = 3;
    F130_TEKST->Tag = 1;
    try {
        F130_TEKST->FormActivate(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const rtl::EInOutError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_EQ(F130_TEKST->Memo->Lines().Count(), 0);

    // No LEVEL.TXT: the paint ends with the file error after the buttons are shown. The
    // history page's memo goes with its step.
    F130_TEKST->Memo->Hide();
    GameDir = gameDir;
    LoadSprites();
    Open(0);
    GameDir = FolderWithPictures("");
    F130_TEKST->SBtCAD->Hide();
    try {
        F130_TEKST->FormPaint(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const rtl::EInOutError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_TRUE(F130_TEKST->SBtCAD->Visible());

    // A bad line: the items before it stay drawn.
    GameDir = FolderWithPictures("2 1 3 43\r\n2 x 3 40\r\n");
    try {
        F130_TEKST->FormPaint(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const rtl::EInOutError& e) {
        EXPECT_STREQ(e.what(), "Invalid numeric input");
    }
    ui::TBitmap ship(TileSize, TileSize);
    ship.Canvas().Brush.Color = ui::clBlue;
    ship.Canvas().FillRect({0, 0, TileSize, TileSize});
    PlayerPictures.Draw(ship.Canvas(), 0, 0, UnitClasses[43].PictureRow * 8 + 6);
    EXPECT_TRUE(ShowsBitmap(294, 88 + 2 * TileSize, ship));
    std::filesystem::remove_all(GameDir);
}

}  // namespace
