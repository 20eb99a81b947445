// The loading screen: font scale, the display check and switch, the one-shot sprite loading,
// and the main menu's first activation and EXIT GAME restore.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ProgramEntry.h"
#include "battle/Sprites.h"
#include "app/StartUp.h"
#include "campaign/DisplayMode.h"
#include "campaign/U00_MENI.h"
#include "campaign/U_FKARA.h"
#include "rtl/Errors.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "tests/game/support/GameFolderFixture.h"
#include "tests/rtl/TempDir.h"
#include "ui/Application.h"

namespace {

using gametest::OutDir;
using gametest::ScreenAt;

// Drives the loading form on the headless backend, mostly by showing it and sometimes by calling
// its timer or paint handler directly. Its first activation sets the font scale, checks the
// display and prepares the progress bar; the timer then loads the sprites, disables the form and
// hides it. Global flags such as SplashShown, SplashPaintReady, GraphicsLoaded and
// DisplayModeChanged make these steps run once, so tests that repeat a step clear the flags by
// hand first. A second fixture adds the main menu, whose first activation opens this screen.
class LoadingScreen : public gametest::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        DisplayModeChanged = false;
        SavedScreenWidth = SavedScreenHeight = SavedColorCount = 0;
        FontScale = 0;
        ScreenPixelsPerInch = sys::PixelsPerInch;
        ui::Application().CreateForm(F0_KARA);
        // Closing the loading screen hides it; it is not the program's main form.
        ui::Application().SetMainForm(nullptr);
    }
    void TearDown() override {
        ScreenPixelsPerInch = sys::PixelsPerInch;
        GameFolderTest::TearDown();
    }
    // Shows the screen without running the loop: its activation runs, the timer does not.
    void Activate() {
        // Show makes the form active and so runs its activation before returning. The assertion
        // below is fatal only to this helper: after a failure the calling test still goes on.
        F0_KARA->Show();
        ASSERT_TRUE(F0_KARA->Active());
    }
};

TEST_F(LoadingScreen, FontScaleFollowsThePixelsPerInch) {
    struct Case {
        Integer ppi;
        double scale;
    };
    // The scale is 96 divided by the pixels per inch, but only from 96 to 120: 96 / 100 = 0.96 and
    // 96 / 120 = 0.8. Outside that range, as at 72 or 121, it falls back to 1.
    const Case cases[] = {{96, 1.0}, {100, 0.96}, {120, 0.8}, {121, 1.0}, {144, 1.0}, {72, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ppi);
        ScreenPixelsPerInch = c.ppi;
        FontScale = 0;
        // Activation does its work only while this flag is false, and the form must be hidden for
        // the next Show to activate it again.
        SplashShown = false;
        F0_KARA->Hide();
        Activate();
        EXPECT_DOUBLE_EQ(FontScale, c.scale);
    }
}

TEST_F(LoadingScreen, ActivationShowsTheVersionAndPreparesTheProgressBar) {
    Activate();
    EXPECT_TRUE(SplashShown);
    EXPECT_EQ(F0_KARA->LBverzija->Caption(), "Ver 1.93");
    // Starting at 1 and moving by 1, the bar needs 17 steps to reach its end at 18.
    EXPECT_EQ(F0_KARA->ProgressBar1->Min(), 1);
    EXPECT_EQ(F0_KARA->ProgressBar1->Max(), 18);
    EXPECT_EQ(F0_KARA->ProgressBar1->Step(), 1);
    EXPECT_EQ(F0_KARA->ProgressBar1->Position(), 1);
    EXPECT_FALSE(F0_KARA->ProgressBar1->Visible());
    EXPECT_FALSE(F0_KARA->lBLOAD->Visible());
}

TEST_F(LoadingScreen, DisplayCheckSwitchesOnlyAnotherSize) {
    struct Case {
        sys::DisplayMode desktop;
        // The count is 1 shifted left by the colour depth: 256 for 8 bits, 65536 for 16. A 32-bit
        // desktop is recorded as 1, and SetDisplayMode expects the same 1 when it looks for a
        // 32-bit mode.
        Integer colors;
        bool switched;
    };
    const Case cases[] = {
        {{800, 600, 32}, 1, false},
        {{800, 600, 8}, 256, false},
        {{1024, 768, 32}, 1, true},
        {{1920, 1080, 16}, 65536, true},
        {{640, 480, 24}, 1 << 24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.desktop.width) + "x" + std::to_string(c.desktop.height));
        F0_KARA->Hide();
        sys::SetFullscreen(false);
        sys::headless::SetDesktopMode(c.desktop);
        SplashPaintReady = false;
        SplashShown = false;
        // Starts as the opposite of the expected result, so the check further down passes only if
        // the activation really writes the flag.
        DisplayModeChanged = !c.switched;
        // The elapsed time tells the two paths apart: a switch pauses for the announcement and
        // takes at least 900 ms, while a desktop that already fits stays under 500.
        const std::uint64_t before = sys::TickMs();
        Activate();
        EXPECT_EQ(SavedScreenWidth, c.desktop.width);
        EXPECT_EQ(SavedScreenHeight, c.desktop.height);
        EXPECT_EQ(SavedColorCount, c.colors);
        EXPECT_EQ(DisplayModeChanged, c.switched);
        EXPECT_EQ(sys::IsFullscreen(), c.switched);
        EXPECT_TRUE(SplashPaintReady);
        // The switch is announced and waited for; an 800 x 600 desktop goes straight on.
        if (c.switched) EXPECT_GE(sys::TickMs() - before, 900u);
        else EXPECT_LT(sys::TickMs() - before, 500u);
        EXPECT_FALSE(ui::Application().Terminated());
    }
}

// A display that refuses the switch: the player is told to change the resolution by hand, and
// the loading screen, the battle screen and the program close.
TEST_F(LoadingScreen, RefusedSwitchTellsThePlayerAndEndsTheProgram) {
    ui::Application().CreateForm(Form1);
    ui::Application().SetMainForm(nullptr);  // the menu is the main form, not the battle screen
    GVREME = 1;  // a battle under way: its screen sets nothing up
    Form1->Show();
    sys::headless::SetDesktopMode({1024, 768, 32});
    sys::headless::SetFullscreenRefused(true);
    std::vector<std::string> boxes;
    // The message box waits for input inside Show, so the hook has to answer it. It ignores the
    // two game forms and the moments with no active form, gathers the label texts of whatever else
    // is in front, and presses Return to close it.
    sys::headless::SetIdleHook([&] {
        ui::TForm* f = ui::ActiveForm();
        if (f == F0_KARA || f == Form1 || f == nullptr) return;
        std::string text;
        for (int i = 0; i < f->ComponentCount(); ++i)
            if (auto* l = dynamic_cast<ui::TLabel*>(f->Components(i))) text += l->Caption();
        boxes.push_back(text);
        sys::headless::PushKey(sys::VK_RETURN);
    });
    // The refusal, the message box and the closing of the forms all happen within this call.
    F0_KARA->Show();
    // The hook refers to local variables of this test, so it must be gone before they are.
    sys::headless::SetIdleHook(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("AUTOMATIC CHANGE FAILED!"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("800x600 WITH 256 COLORS"), std::string::npos) << boxes[0];
    // A refused switch must leave no trace: the flag stays false, so nothing would later try to
    // restore the display, and painting stays blocked.
    EXPECT_FALSE(DisplayModeChanged);
    EXPECT_FALSE(SplashPaintReady);
    EXPECT_FALSE(sys::IsFullscreen());
    EXPECT_FALSE(F0_KARA->Visible());
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(ui::Application().Terminated());
}

TEST_F(LoadingScreen, ActivatingAgainRepeatsNothing) {
    sys::headless::SetDesktopMode({1024, 768, 32});
    Activate();
    ASSERT_TRUE(DisplayModeChanged);
    // A box over the screen closes and the screen is active again.
    ui::TForm box;
    box.BuildFromText("TBox", "object Box: TBox\n  ClientWidth = 100\n  ClientHeight = 50\nend\n");
    // These values differ from what an activation would write: a scale of 0 instead of 1 or less,
    // and a bar ending at 40 instead of 18. Any repeated work would overwrite them.
    FontScale = 0;
    DisplayModeChanged = false;
    F0_KARA->ProgressBar1->SetMax(40);
    const std::uint64_t before = sys::TickMs();
    box.Show();
    box.Hide();
    ASSERT_TRUE(F0_KARA->Active());
    EXPECT_EQ(FontScale, 0);
    EXPECT_FALSE(DisplayModeChanged);
    EXPECT_EQ(F0_KARA->ProgressBar1->Max(), 40);
    // A second display check on this 1024 x 768 desktop would announce the switch again and take
    // at least 900 ms.
    EXPECT_LT(sys::TickMs() - before, 500u);
}

TEST_F(LoadingScreen, SetDisplayModeUsesTheLastMatchingMode) {
    struct Case {
        const char* what;
        sys::DisplayMode desktop;
        bool fullscreenBefore;
        Integer width, height, colors;
        bool result;
        bool fullscreenAfter;
    };
    // Size and colour count must both match. The desktop's own mode and a full-screen 800 x 600
    // mode are on offer; on an 800 x 600 desktop both match and the later, full-screen one wins.
    // When nothing matches, the result is false and the screen stays as it was, full screen or
    // not.
    const Case cases[] = {
        {"switch to 800x600", {1280, 1024, 32}, false, 800, 600, 1, true, true},
        {"restore the desktop", {1280, 1024, 32}, true, 1280, 1024, 1, true, false},
        {"800x600 desktop: the full-screen mode comes last", {800, 600, 32}, false, 800, 600, 1, true, true},
        {"other colour depth", {1280, 1024, 32}, false, 800, 600, 256, false, false},
        {"other colour depth while full screen", {1280, 1024, 16}, true, 1280, 1024, 1, false, true},
        {"a size nobody offers", {1280, 1024, 32}, false, 1024, 768, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sys::headless::SetDesktopMode(c.desktop);
        sys::SetFullscreen(c.fullscreenBefore);
        EXPECT_EQ(SetDisplayMode(c.width, c.height, c.colors), c.result);
        EXPECT_EQ(sys::IsFullscreen(), c.fullscreenAfter);
    }
}

TEST_F(LoadingScreen, TimerActsOnlyWhileActiveAndEnabled) {
    ui::TForm cover;
    cover.BuildFromText("TCover", "object Cover: TCover\n  ClientWidth = 100\n  ClientHeight = 50\nend\n");
    struct Case {
        const char* what;
        bool shown;
        bool enabled;
        bool covered;
        bool acts;
    };
    const Case cases[] = {
        {"not shown yet", false, true, false, false},
        {"disabled", true, false, false, false},
        {"another form in front", true, true, true, false},
        {"active and enabled", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GraphicsLoaded = false;
        // Set anew for each case, because a timer call that loads the sprites leaves the form
        // disabled.
        F0_KARA->SetEnabled(c.enabled);
        if (c.shown) Activate();
        if (c.covered) cover.Show();
        const int position = F0_KARA->ProgressBar1->Position();
        // Called directly, without waiting for the real timer, so exactly one tick is tested.
        F0_KARA->Timer1Timer(nullptr);
        EXPECT_EQ(GraphicsLoaded, c.acts);
        EXPECT_EQ(F0_KARA->lBLOAD->Visible(), c.acts);
        // A tick that acts runs the whole load at once and leaves the bar at its end; one that is
        // turned away must not move it at all.
        EXPECT_EQ(F0_KARA->ProgressBar1->Position(), c.acts ? 18 : position);
        if (c.acts) {
            EXPECT_FALSE(F0_KARA->Enabled());
            EXPECT_FALSE(F0_KARA->Visible());
        }
        // The covering form goes first and the loading screen after it, so the next case starts
        // with neither on screen.
        cover.Hide();
        F0_KARA->Hide();
    }
}

TEST_F(LoadingScreen, ModalRunLoadsOnceAndCloses) {
    sys::headless::SetDesktopMode({1024, 768, 32});
    const std::uint64_t before = sys::TickMs();
    // Returns only once the form has closed, so here the real timer has to fire, load the sprites
    // and end the modal run.
    F0_KARA->ShowModal();
    EXPECT_TRUE(GraphicsLoaded);
    EXPECT_TRUE(DisplayModeChanged);
    EXPECT_EQ(F0_KARA->ProgressBar1->Position(), 18);
    EXPECT_FALSE(F0_KARA->Visible());
    EXPECT_FALSE(F0_KARA->Enabled());
    // The announcement's pause and the pause before closing.
    EXPECT_GE(sys::TickMs() - before, 3400u);
    // Ticks after the close change nothing.
    F0_KARA->ProgressBar1->SetPosition(5);
    // The bar was just put at 5 and the flag is cleared here, so a late tick that loaded again
    // would show up as 18 and true.
    GraphicsLoaded = false;
    F0_KARA->Timer1Timer(nullptr);
    EXPECT_EQ(F0_KARA->ProgressBar1->Position(), 5);
    EXPECT_FALSE(GraphicsLoaded);
}

TEST_F(LoadingScreen, PaintsItsPicturesMidLoad) {
    Activate();
    // As the screen looks halfway through the sheets.
    F0_KARA->lBLOAD->SetVisible(true);
    F0_KARA->ProgressBar1->SetVisible(true);
    // Position 9 on a bar from 1 to 18 is 8 / 17 of the way, about 47 percent.
    F0_KARA->ProgressBar1->SetPosition(9);
    ui::Application().ProcessMessages();
    sys::SaveScreenPng(OutDir() + "/loading-screen.png");

    ui::TJPEGImage back;
    back.LoadFromFile(GameDir + "\\BMP\\MENI\\sareni.JPG");
    // The same coordinates are read on the screen and in the picture, so the background has to be
    // drawn from the top left corner at its own size.
    EXPECT_EQ(ScreenAt(400, 150), back.Pixels()->Row(150)[400]);
    ui::TBitmap emblem;
    emblem.LoadFromFile(GameDir + "\\BMP\\MENI\\ZNAK.BMP");
    // The emblem is compared at its middle pixel, with (580, 85) as its top left corner on the
    // screen.
    const int ex = emblem.Width() / 2, ey = emblem.Height() / 2;
    EXPECT_EQ(ScreenAt(580 + ex, 85 + ey), emblem.Pixels().Row(ey)[ex]);
    // The bar is filled about halfway.
    const std::uint32_t fill = ui::ColorToPixel(ui::clHighlight);
    int left = 0, right = 0;
    // Counts highlighted pixels along row 538, split at the bar's middle. 47 percent of these 277
    // columns is about 130, so the fill ends near column 380, just left of 388. The limits are
    // loose, so the exact drawing style of the bar does not matter.
    for (int x = 250; x < 527; ++x) (x < 388 ? left : right) += ScreenAt(x, 538) == fill;
    EXPECT_GT(left, 60);
    EXPECT_LT(right, 30);
}

TEST_F(LoadingScreen, PaintReadsNoPicturesBeforeTheDisplayCheck) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "ironwake-no-pictures";
    // This folder gets no pictures, so any attempt to read one raises an error.
    std::filesystem::create_directories(empty);
    GameDir = empty.string();
    SplashPaintReady = false;
    EXPECT_NO_THROW(F0_KARA->FormPaint(nullptr));
    SplashPaintReady = true;
    // The same call fails once painting is allowed, which proves that the quiet call before it
    // never tried to open a file.
    EXPECT_THROW(F0_KARA->FormPaint(nullptr), rtl::EInOutError);
}

// Adds the menu as the main form on top of the loading screen and counts how often the loading
// screen is shown, so tests can tell a first activation of the menu from later ones.
class MenuWithLoadingScreen : public LoadingScreen {
protected:
    void SetUp() override {
        LoadingScreen::SetUp();
        ui::Application().CreateForm(F2_MENI);
        ui::Application().SetMainForm(F2_MENI);
        F0_KARA->OnShow = [this](ui::TObject*) { ++shows_; };
    }
    int shows_ = 0;
};

TEST_F(MenuWithLoadingScreen, FirstActivationShowsTheLoadingScreenOnce) {
    // The loading screen opens and closes inside this call, because the menu's activation runs it
    // before the menu can be used.
    F2_MENI->Show();
    ui::Application().ProcessMessages();
    EXPECT_EQ(shows_, 1);
    EXPECT_TRUE(SplashShown);
    EXPECT_TRUE(GraphicsLoaded);
    EXPECT_EQ(ui::ActiveForm(), F2_MENI);
    // A chain of screens over the menu closes: the menu activates again, nothing reloads.
    ui::TForm chain;
    chain.BuildFromText("TChain", "object Chain: TChain\n  ClientWidth = 100\n  ClientHeight = 50\nend\n");
    // Two rounds, since a menu that only skipped the reload once would pass a single one.
    for (int round = 0; round < 2; ++round) {
        const std::uint64_t before = sys::TickMs();
        chain.Show();
        ASSERT_EQ(ui::ActiveForm(), &chain);
        chain.Hide();
        ui::Application().ProcessMessages();
        EXPECT_EQ(ui::ActiveForm(), F2_MENI);
        EXPECT_EQ(shows_, 1);
        EXPECT_LT(sys::TickMs() - before, 1000u);
    }
}

TEST_F(MenuWithLoadingScreen, LoadsTheSheetsWhenTheLoadingScreenDidNot) {
    SplashShown = true;
    // Emptied so that the count checked below can only come from sheets loaded during this test.
    // With SplashShown already true the menu does not open the loading screen and has to load them
    // itself.
    Flags = ui::TImageList();
    F2_MENI->Show();
    EXPECT_EQ(shows_, 0);
    EXPECT_TRUE(GraphicsLoaded);
    EXPECT_GT(Flags.Count(), 0);
}

// A sprite sheet that fails to load shows its error; the loading screen closes all the same
// and the menu is the active screen, usable.
TEST_F(MenuWithLoadingScreen, AFailingSheetClosesTheLoadingScreen) {
    rtltest::TempDir dir;
    for (const char* sheet : {"MR_POZ.BMP", "MR_OBJ2.BMP"}) {
        SCOPED_TRACE(sheet);
        GameDir = gametest::DamagedGameFolder(dir / sheet, std::string("BMP/") + sheet, "");
        // Brings back the state of a first start. The form is enabled again because a finished
        // load leaves it disabled, and then its timer would do nothing.
        SplashShown = false;
        GraphicsLoaded = false;
        F0_KARA->SetEnabled(true);
        F2_MENI->Hide();
        std::vector<ui::TForm*> boxes;
        // Any form other than the two screens is taken for the error box; it is noted and closed
        // with Return, without which the run would wait for ever.
        sys::headless::SetIdleHook([&] {
            ui::TForm* f = ui::ActiveForm();
            if (f == F0_KARA || f == F2_MENI) return;
            boxes.push_back(f);
            sys::headless::PushKey(sys::VK_RETURN);
        });
        F2_MENI->Show();
        ui::Application().ProcessMessages();
        sys::headless::SetIdleHook(nullptr);
        // One box for one bad sheet: the load must not go on to report further errors or start
        // over.
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_FALSE(F0_KARA->Visible());
        EXPECT_EQ(ui::ActiveForm(), F2_MENI);
        EXPECT_FALSE(ui::Application().Terminated());
        // The menu's own painting still works after the failed load.
        EXPECT_NO_THROW(F2_MENI->FormPaint(nullptr));
    }
}

TEST_F(MenuWithLoadingScreen, ExitGameRestoresOnlyASwitchedDisplay) {
    struct Case {
        sys::DisplayMode desktop;
        bool fullscreenAfterExit;
    };
    // An 800 x 600 desktop is never touched: full screen set by hand stays as it is.
    const Case cases[] = {{{800, 600, 32}, true}, {{1280, 1024, 32}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop.width);
        SplashShown = false;
        GraphicsLoaded = false;
        F0_KARA->SetEnabled(true);
        F2_MENI->Hide();
        sys::headless::SetDesktopMode(c.desktop);
        sys::SetFullscreen(false);
        F2_MENI->Show();
        ASSERT_TRUE(GraphicsLoaded);
        // On the 800 x 600 desktop nothing was switched, so full screen is set by hand. Both cases
        // then reach the exit in full screen, and only DisplayModeChanged decides whether it is
        // undone.
        if (!DisplayModeChanged) sys::SetFullscreen(true);
        EXPECT_TRUE(sys::IsFullscreen());
        F2_MENI->SBtEXITClick(nullptr);
        EXPECT_EQ(sys::IsFullscreen(), c.fullscreenAfterExit);
        EXPECT_TRUE(ui::Application().Terminated());
        // Exit has ended the application, so it is reset and its forms are registered and created
        // again before the next case can show the menu.
        ui::Application().Reset();
        RegisterGameForms();
        ui::Application().CreateForm(F2_MENI);
        ui::Application().CreateForm(F0_KARA);
    }
}

}  // namespace
