// The mission picture: which picture a scenario shows, where it is drawn, the caption over it
// and how the screen closes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "campaign/U44_JPG.h"
#include "rtl/Paths.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"

namespace {

using gametest::OutDir;
using gametest::ScreenAt;

// Covers scenarios with a picture of their own, pairs that share one (10 and 200 both give U121)
// and numbers without an entry. 0, 1, 136 and 255 fall back to U110, so both ends of the Byte
// range are included.
TEST(MissionPictureCode, ScenariosGetTheirPictures) {
    const struct {
        int scenario;
        const char* code;
    } cases[] = {
        {135, "U110"}, {1, "U110"},   {0, "U110"},   {255, "U110"}, {136, "U110"},
        {10, "U121"},  {200, "U121"}, {125, "G106"}, {192, "G106"}, {167, "E101"},
        {232, "E101"}, {252, "E105"}, {238, "E112"}, {15, "G101"},  {246, "G116"},
        {120, "G112"}, {224, "J101"}, {196, "J108"}, {226, "J112"}, {140, "U100"},
        {13, "U119"},  {236, "U124"}, {188, "U120"}, {147, "U111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        EXPECT_EQ(MissionPictureCode(static_cast<Byte>(c.scenario)), c.code);
    }
}

TEST(MissionPictureCode, TheTableHas54PicturesFor67ScenariosAndEachFileExists) {
    std::set<std::string> codes;
    int own = 0;  // scenarios with a picture other than the fallback
    // The counter is an int because a Byte would wrap from 255 to 0 and the loop would never end.
    for (int id = 0; id <= 255; ++id) {
        const std::string code = MissionPictureCode(static_cast<Byte>(id));
        ASSERT_EQ(code.size(), 4u);
        codes.insert(code);
        if (code != "U110") ++own;
        // The path is written with backslashes, which std::filesystem does not treat as separators
        // on a POSIX system, so ResolvePath turns it into one that can be looked up.
        EXPECT_TRUE(std::filesystem::exists(
            rtl::ResolvePath(std::string(IRONWAKE_GAME_DIR) + "\\BMP\\1\\" + code + ".JPG")))
            << code;
    }
    // The 54 codes include the fallback U110, which leaves 53 pictures for the 66 scenarios
    // counted below; some of them therefore share one.
    EXPECT_EQ(codes.size(), 54u);
    EXPECT_EQ(own, 66);  // 135 names the fallback picture itself
}

// Shows the picture form alone over an otherwise empty screen, so a test can compare the whole
// screen with the expected picture. Tests set ScenarioIndex, GameType or the game folder first and
// then call Open, since the form takes its picture and caption when it is shown.
class MissionPicture : public gametest::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        // The menu is the main form (closing the picture must not end the program); it stays
        // hidden so that only the picture is on the screen.
        ui::Application().CreateForm(F2_MENI);
        ui::Application().CreateForm(F_JPG);
        GameType = 2;
        CurrentScenario.Name = "BATTLE OF THE CAPE";
    }
    void TearDown() override {
        GameFolderTest::TearDown();
        // scratch_ stays empty unless a test asked for its own folder, so the real game folder is
        // never the one removed.
        if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
    }
    void Open() {
        F_JPG->Show();
        ui::Application().ProcessMessages();
    }
    // A game folder of its own holding only U110.JPG of the given size (or nothing).
    void UseScratchFolder(int w, int h) {
        // One folder per test process: the suite's tests run side by side.
        scratch_ = std::filesystem::temp_directory_path() /
                   ("ironwake-mission-picture-" + std::to_string(::getpid()));
        // A test may call this several times in one process, and the folder name stays the same,
        // so whatever the previous call left has to go first.
        std::filesystem::remove_all(scratch_);
        std::filesystem::create_directories(scratch_ / "BMP" / "1");
        GameDir = scratch_.string();
        if (w == 0) return;
        ui::Surface s(w, h);
        // Red switches between 0x20 and 0xE0 every 16 columns and green rises from top to bottom,
        // so a picture drawn off its place differs in either direction. At height 401, row 200
        // gets a green of 200 * 255 / 401 = 127.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                s.Row(y)[x] = ((x / 16 % 2) ? 0xE0u << 16 : 0x20u << 16) | ((y * 255 / h) << 8) | 0x40u;
        // JPEG loses detail even at quality 100, so tests load the saved file again for comparison
        // instead of using this surface.
        ui::SaveJpeg(s, (scratch_ / "BMP" / "1" / "U110.JPG").string(), 100);
    }
    static bool UnderLabel(ui::TPoint p) {
        for (const ui::TLabel* l : {F_JPG->Label1, F_JPG->Label2}) {
            const ui::TPoint o = l->ClientToScreen({0, 0});
            // The area reaches one pixel past the label on every side, so pixels right at its edge
            // are not compared with the picture either.
            if (p.X >= o.X - 1 && p.X <= o.X + l->Width() && p.Y >= o.Y - 1 && p.Y <= o.Y + l->Height())
                return true;
        }
        return false;
    }
    // Whether the screen shows the picture with its top-left corner at (left, top) of the form
    // and black elsewhere, labels aside.
    ::testing::AssertionResult ShowsPictureAt(const ui::TJPEGImage& pic, int left, int top) {
        const ui::Surface& px = *pic.Pixels();
        // Every third pixel in both directions is enough to catch a shifted picture and keeps the
        // comparison quick. The first difference ends it and is reported with its position.
        for (int y = 0; y < sys::ScreenHeight; y += 3)
            for (int x = 0; x < sys::ScreenWidth; x += 3) {
                const ui::TPoint s{x, y};
                if (UnderLabel(s)) continue;
                const ui::TPoint f = F_JPG->ScreenToClient(s);
                const int px_x = f.X - left, px_y = f.Y - top;
                // A picture without pixels has width and height 0, so nothing counts as inside and
                // the whole screen is expected to be black.
                const bool inside = px_x >= 0 && px_y >= 0 && px_x < px.Width() && px_y < px.Height();
                const std::uint32_t want = inside ? px.Row(px_y)[px_x] : ui::ColorToPixel(ui::clBlack);
                if (ScreenAt(s) != want)
                    return ::testing::AssertionFailure() << "screen (" << x << ", " << y << ")";
            }
        return ::testing::AssertionSuccess();
    }
    bool LabelHasColour(const ui::TLabel* l, ui::TColor colour) {
        const ui::TPoint o = l->ClientToScreen({0, 0});
        // One pixel of exactly this colour is enough, which shows that the text is drawn over the
        // picture without depending on the shape of the letters.
        for (int y = 0; y < l->Height(); ++y)
            for (int x = 0; x < l->Width(); ++x)
                if (ScreenAt(o.X + x, o.Y + y) == ui::ColorToPixel(colour)) return true;
        return false;
    }

    std::filesystem::path scratch_;
};

TEST_F(MissionPicture, CaptionNamesTheGameTypeAndTheMission) {
    const struct {
        Byte type;
        const char* caption;
    } cases[] = {{1, "DEATH-MATCH: BATTLE OF THE CAPE"},
                 {2, "MISSION: BATTLE OF THE CAPE"},
                 {3, "CAMPAIGN MISSION: BATTLE OF THE CAPE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        GameType = c.type;
        Open();
        EXPECT_EQ(F_JPG->Label1->Caption(), c.caption);
        F_JPG->Close();
        ui::Application().ProcessMessages();
    }
    // The longest name still fits whole after the longest prefix.
    GameType = 3;
    CurrentScenario.Name = "OPERATION NORTHERN LIGHTS";
    Open();
    EXPECT_EQ(F_JPG->Label1->Caption(), "CAMPAIGN MISSION: OPERATION NORTHERN LIGHTS");
    EXPECT_EQ(F_JPG->Label2->Caption(), "CLICK TO CONTINUE");
}

TEST_F(MissionPicture, ShowsTheScenariosPictureUnderTheLabels) {
    // 10 and 200 share a picture; 1 is not in the table.
    for (int scenario : {10, 200, 125, 1}) {
        SCOPED_TRACE(scenario);
        ScenarioIndex = static_cast<Byte>(scenario);
        ui::TJPEGImage pic;
        pic.LoadFromFile(GameDir + "\\BMP\\1\\" + MissionPictureCode(ScenarioIndex) + ".JPG");
        // Pictures of 800 x 595 fill the picture area exactly, which is why the comparison below
        // expects them at (0, 0). Another size would be centred and fail there for a reason that
        // has nothing to do with the choice of picture.
        ASSERT_EQ(pic.Width(), 800);
        ASSERT_EQ(pic.Height(), 595);
        Open();
        EXPECT_EQ(F_JPG->Left(), 0);
        EXPECT_EQ(F_JPG->Width(), 800);
        EXPECT_TRUE(ShowsPictureAt(pic, 0, 0));
        EXPECT_TRUE(LabelHasColour(F_JPG->Label1, ui::clYellow));
        EXPECT_TRUE(LabelHasColour(F_JPG->Label2, ui::clRed));
        F_JPG->Close();
        ui::Application().ProcessMessages();
    }
}

TEST_F(MissionPicture, PictureIsCentredInTheAreaAboveTheBottomStrip) {
    // The corner is half the space left in an area of 800 x 595. For 600 x 401 that is 200 / 2 =
    // 100 and 194 / 2 = 97. A larger picture gets a negative corner and is cut on all sides: (800
    // - 840) / 2 = -20. For 803 the half of -3 is -1, where rounding down would give -2.
    const struct {
        int w, h, left, top;
    } cases[] = {
        {800, 595, 0, 0},
        {600, 401, 100, 97},
        {840, 635, -20, -20},
        {803, 598, -1, -1},  // halves go toward zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        UseScratchFolder(c.w, c.h);
        // 135 maps to U110, the only picture the scratch folder holds.
        ScenarioIndex = 135;
        ui::TJPEGImage pic;
        pic.LoadFromFile(GameDir + "\\BMP\\1\\U110.JPG");
        Open();
        EXPECT_TRUE(ShowsPictureAt(pic, c.left, c.top));
        F_JPG->Close();
        ui::Application().ProcessMessages();
    }
}

TEST_F(MissionPicture, AMissingPictureLeavesTheFormBlackAndAClickStillCloses) {
    UseScratchFolder(0, 0);
    ScenarioIndex = 10;
    int boxes = 0;
    sys::headless::SetIdleHook([&] {
        // Any active form other than the picture is taken to be the error box; it is counted and
        // closed with Enter so that the test can go on.
        if (ui::TForm* f = ui::ActiveForm(); f && f != F_JPG) {
            ++boxes;
            sys::headless::PushKey(sys::VK_RETURN);
        }
    });
    Open();
    ui::WaitUntil([&] { return ui::ActiveForm() == F_JPG; });
    // The hook refers to the local counter, and the picture's own closing click below should run
    // without it.
    sys::headless::SetIdleHook(nullptr);
    EXPECT_EQ(boxes, 1);  // the file error is shown once, not on every repaint
    ui::TJPEGImage none;
    EXPECT_TRUE(ShowsPictureAt(none, 0, 0));
    EXPECT_TRUE(LabelHasColour(F_JPG->Label1, ui::clYellow));
    EXPECT_TRUE(LabelHasColour(F_JPG->Label2, ui::clRed));
    sys::headless::PushClick(400, 300);
    ui::Application().ProcessMessages();
    EXPECT_FALSE(F_JPG->Visible());
}

TEST_F(MissionPicture, AClickAnywhereEndsTheModalShowing) {
    ScenarioIndex = 30;
    // The middle of the picture, a point just below the 595 rows of the picture area, and one near
    // the right edge, so that no part of the form swallows the click.
    for (const ui::TPoint p : {ui::TPoint{400, 300}, ui::TPoint{5, 595}, ui::TPoint{790, 40}}) {
        SCOPED_TRACE(std::to_string(p.X) + ", " + std::to_string(p.Y));
        // The idle hook can run many times while the form is open; the flag limits it to one click
        // for each showing.
        bool clicked = false;
        sys::headless::SetIdleHook([&] {
            if (clicked || ui::ActiveForm() != F_JPG) return;
            clicked = true;
            sys::headless::PushClick(p.X, p.Y);
        });
        // ShowModal returns only once the form has closed, so the click has to come from the hook
        // while the modal loop is idle.
        F_JPG->ShowModal();
        sys::headless::SetIdleHook(nullptr);
        EXPECT_TRUE(clicked);
        // The click ended the loop, not the quit an empty input script brings.
        ASSERT_FALSE(ui::QuitRequested());
        EXPECT_FALSE(F_JPG->Visible());
    }
}

TEST_F(MissionPicture, LooksFinished) {
    GameType = 3;
    CurrentScenario.Name = "HUNT FOR THE RAIDER";
    // Scenario 30 shows U106, the file loaded below for the comparison with the screen that was
    // saved.
    ScenarioIndex = 30;
    Open();
    sys::SaveScreenPng(OutDir() + "/mission-picture.png");
    ui::TJPEGImage pic;
    pic.LoadFromFile(GameDir + "\\BMP\\1\\U106.JPG");
    EXPECT_TRUE(ShowsPictureAt(pic, 0, 0));
}

}  // namespace
