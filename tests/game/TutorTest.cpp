// The tutorial: moving through its pages with the buttons and the tabs, and its pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "app/ProgramEntry.h"
#include "app/StartUp.h"
#include "campaign/U00_MENI.h"
#include "campaign/U_TUTOR.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"

namespace {

using gametest::ClickOn;
using gametest::OutDir;

// The union of two sets that share three files: seven pictures shown when the buttons change the
// page and seven shown when a tab does. SetUp loads each name, and PictureOn can only recognise
// pictures listed here, so a new expected picture has to be added to this list as well.
const char* const kPictures[] = {"HQ.BMP",        "BIZM.BMP",     "UVOD.BMP",     "TIRP.BMP",
                                 "GOTOVJAPAN.BMP", "PORAZ.BMP",   "GOTOVHOOD.BMP", "GOTOVnos.BMP",
                                 "GOTOVUSA.BMP",  "GOTOVSARA.BMP", "SARA.BMP"};

// Sizes are compared first, so memcmp only runs when both surfaces hold the same number of 32-bit
// pixels and one length fits both.
bool SamePixels(const ui::Surface& a, const ui::Surface& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::memcmp(a.Data(), b.Data(), sizeof(std::uint32_t) * a.Width() * a.Height()) == 0;
}

// Runs the real menu and tutorial forms headless, and identifies what a page shows by comparing
// its pixels with the picture files rather than by asking the form for a name.
class Tutor : public gametest::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        // The menu's first activation would bring the loading screen and the sprite sheets.
        SplashShown = true;
        GraphicsLoaded = true;
        ui::Application().CreateForm(F2_MENI);
        ui::Application().CreateForm(FTUTOR);
        F2_MENI->Show();
        ui::Application().ProcessMessages();
        // The reference pictures are read into memory before a test starts, so PictureOn still
        // works after a test has pointed GameDir at another folder.
        for (const char* name : kPictures) {
            ui::TBitmap bmp;
            bmp.LoadFromFile(GameDir + "\\BMP\\MENI\\" + name);
            pictures_[name] = bmp;
        }
    }
    void TearDown() override {
        GameFolderTest::TearDown();
    }
    // Opens the tutorial the way every caller does, without a modal loop.
    void Open() {
        // BACK is left alone here on purpose of the check in the first test, which enables it
        // beforehand and expects it disabled once the form is up.
        FTUTOR->btNEXT->SetEnabled(true);
        FTUTOR->PC->SetActivePage(FTUTOR->papir0);
        FTUTOR->Show();
        ui::Application().ProcessMessages();
    }
    void ClickTab(int page) {
        // The click goes to the middle of the tab, converted from the page control's coordinates
        // to the screen coordinates that PushClick takes.
        ui::TRect r = FTUTOR->PC->TabRect(page);
        ui::TPoint p = FTUTOR->PC->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        sys::headless::PushClick(p.X, p.Y);
        ui::Application().ProcessMessages();
    }
    // The page number indexes the array directly, so it must be 0 to 6.
    ui::TImage* ImageOf(int page) const {
        ui::TImage* const images[] = {FTUTOR->Image0, FTUTOR->Image1, FTUTOR->Image2, FTUTOR->Image3,
                                      FTUTOR->Image4, FTUTOR->Image5, FTUTOR->Image6};
        return images[page];
    }
    // The file whose picture the page's image holds; "" when empty or none matches.
    std::string PictureOn(int page) const {
        // An image without a graphic or pixels gives "", while pixels that equal none of the
        // loaded files give "?", so a failed expectation shows which of the two happened.
        const ui::TGraphic* g = ImageOf(page)->Picture().Graphic();
        if (g == nullptr || g->Pixels() == nullptr) return "";
        for (const auto& [name, bmp] : pictures_)
            if (SamePixels(*g->Pixels(), *bmp.Pixels())) return name;
        return "?";
    }
    // Counts the sounds recorded so far, so a test calls ClearRecords just before the press it
    // wants to measure.
    std::size_t Clicks() const { return sys::headless::PlayedSounds().size(); }

    std::map<std::string, ui::TBitmap> pictures_;
};

TEST_F(Tutor, ActivationShowsTheFirstPageWithItsPicture) {
    // Starts from a state the tutorial must undo: page 3 selected and BACK enabled.
    FTUTOR->PC->SetActivePageIndex(3);
    FTUTOR->btBACK->SetEnabled(true);
    Open();
    EXPECT_EQ(ui::ActiveForm(), FTUTOR);
    EXPECT_EQ(FTUTOR->PC->ActivePage(), FTUTOR->papir0);
    EXPECT_TRUE(FTUTOR->btNEXT->Enabled());
    EXPECT_FALSE(FTUTOR->btBACK->Enabled());
    EXPECT_EQ(PictureOn(0), "HQ.BMP");
    // Centred on the screen, at the form's size.
    EXPECT_EQ(FTUTOR->Width(), 764);
    EXPECT_EQ(FTUTOR->Height(), 489);
    EXPECT_EQ(FTUTOR->Left(), (sys::ScreenWidth - 764) / 2);
    EXPECT_EQ(FTUTOR->Top(), (sys::ScreenHeight - 489) / 2);
}

// One row of the walk: the state expected after a single press of NEXT or BACK.
struct Step {
    int page;          // after the press
    bool back, next;   // enabled after the press
    std::size_t clicks;  // sounds of the press
    const char* picture;
};

TEST_F(Tutor, NextAndBackWalkThroughEveryPage) {
    Open();
    // Only the press that reaches the end of the walk makes a sound: the moves to pages 1 to 5
    // expect 0, the move to page 6 expects 1 and also disables NEXT.
    const Step forward[] = {{1, true, true, 0, "UVOD.BMP"},       {2, true, true, 0, "GOTOVJAPAN.BMP"},
                            {3, true, true, 0, "GOTOVHOOD.BMP"},  {4, true, true, 0, "GOTOVnos.BMP"},
                            {5, true, true, 0, "GOTOVUSA.BMP"},   {6, true, false, 1, "GOTOVSARA.BMP"}};
    for (const Step& s : forward) {
        SCOPED_TRACE("NEXT to page " + std::to_string(s.page));
        // Cleared for each step, so the count belongs to this press alone and is not a running
        // total.
        sys::headless::ClearRecords();
        FTUTOR->btNEXT->Click();  // the last press disables the button: a click would miss
        ui::Application().ProcessMessages();
        EXPECT_EQ(FTUTOR->PC->ActivePageIndex(), s.page);
        EXPECT_EQ(FTUTOR->btBACK->Enabled(), s.back);
        EXPECT_EQ(FTUTOR->btNEXT->Enabled(), s.next);
        EXPECT_EQ(Clicks(), s.clicks);
        EXPECT_EQ(PictureOn(s.page), s.picture);
    }
    // Pressing the disabled NEXT does nothing.
    sys::headless::ClearRecords();
    ClickOn(FTUTOR->btNEXT);
    EXPECT_EQ(FTUTOR->PC->ActivePageIndex(), 6);
    EXPECT_EQ(Clicks(), 0u);

    // The walk starts on page 6, so the first press lands on page 5 and enables NEXT again; the
    // last one lands on page 0, disables BACK and makes the single sound.
    const Step backward[] = {{5, true, true, 0, "GOTOVUSA.BMP"}, {4, true, true, 0, "GOTOVnos.BMP"},
                             {3, true, true, 0, "GOTOVHOOD.BMP"}, {2, true, true, 0, "GOTOVJAPAN.BMP"},
                             {1, true, true, 0, "UVOD.BMP"},      {0, false, true, 1, "HQ.BMP"}};
    for (const Step& s : backward) {
        SCOPED_TRACE("BACK to page " + std::to_string(s.page));
        sys::headless::ClearRecords();
        ClickOn(FTUTOR->btBACK);
        EXPECT_EQ(FTUTOR->PC->ActivePageIndex(), s.page);
        EXPECT_EQ(FTUTOR->btBACK->Enabled(), s.back);
        EXPECT_EQ(FTUTOR->btNEXT->Enabled(), s.next);
        EXPECT_EQ(Clicks(), s.clicks);
        EXPECT_EQ(PictureOn(s.page), s.picture);
    }
}

TEST_F(Tutor, TabsLoadTheirOwnPicturesAndLeaveTheButtonsAlone) {
    Open();
    // Indexed by page. Pages 3, 4 and 5 have the same picture in both sets; pages 0, 1, 2 and 6
    // differ, which shows whether a tab or a button loaded the image.
    const char* const tabSet[] = {"BIZM.BMP",     "TIRP.BMP",     "PORAZ.BMP", "GOTOVHOOD.BMP",
                                  "GOTOVnos.BMP", "GOTOVUSA.BMP", "SARA.BMP"};
    // Page 0 comes last because Open has already selected it; returning from page 6 is a real
    // change of page, and HQ.BMP must give way to BIZM.BMP.
    for (int page : {1, 2, 3, 4, 5, 6, 0}) {
        SCOPED_TRACE("tab " + std::to_string(page));
        ClickTab(page);
        EXPECT_EQ(FTUTOR->PC->ActivePageIndex(), page);
        EXPECT_EQ(PictureOn(page), tabSet[page]);
        EXPECT_TRUE(FTUTOR->btNEXT->Enabled());
        EXPECT_FALSE(FTUTOR->btBACK->Enabled());
    }
    // From the last tab NEXT stays enabled; pressing it only clicks.
    ClickTab(6);
    sys::headless::ClearRecords();
    ClickOn(FTUTOR->btNEXT);
    EXPECT_EQ(FTUTOR->PC->ActivePageIndex(), 6);
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(PictureOn(6), "SARA.BMP");
    // BACK pressed on page 0 only clicks too.
    ClickTab(0);
    ClickOn(FTUTOR->btNEXT);  // enables BACK
    // Returning by the tab leaves BACK enabled, the only way here to have it pressable on page 0.
    ClickTab(0);
    sys::headless::ClearRecords();
    ClickOn(FTUTOR->btBACK);
    EXPECT_EQ(FTUTOR->PC->ActivePageIndex(), 0);
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(PictureOn(0), "BIZM.BMP");
    // Back to page 0 with the buttons, the button set's picture replaces the tab set's.
    ClickOn(FTUTOR->btNEXT);
    ClickOn(FTUTOR->btBACK);
    EXPECT_EQ(PictureOn(0), "HQ.BMP");
}

TEST_F(Tutor, AMissingPictureKeepsThePreviousOneAndTheMoveStands) {
    Open();
    // The path 0, 1, 2, 1 gives pages 1 and 2 their pictures while the files can still be found,
    // so each has a previous picture to keep.
    ClickOn(FTUTOR->btNEXT);
    ClickOn(FTUTOR->btNEXT);
    ClickOn(FTUTOR->btBACK);
    ASSERT_EQ(PictureOn(1), "UVOD.BMP");
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "ironwake-tutor-empty";
    std::filesystem::create_directories(empty);
    GameDir = empty.string();
    int boxes = 0;
    // Any active form other than the tutorial and the menu is taken for a message box, counted and
    // answered with Return; without this the wait for the tutorial would not end.
    sys::headless::SetIdleHook([&] {
        if (ui::TForm* f = ui::ActiveForm(); f && f != FTUTOR && f != F2_MENI) {
            ++boxes;
            sys::headless::PushKey(sys::VK_RETURN);
        }
    });
    ClickOn(FTUTOR->btNEXT);
    ui::WaitUntil([&] { return ui::ActiveForm() == FTUTOR; });
    EXPECT_EQ(FTUTOR->PC->ActivePageIndex(), 2);
    EXPECT_EQ(PictureOn(2), "GOTOVJAPAN.BMP");
    ClickOn(FTUTOR->btBACK);
    ui::WaitUntil([&] { return ui::ActiveForm() == FTUTOR; });
    EXPECT_EQ(FTUTOR->PC->ActivePageIndex(), 1);
    EXPECT_EQ(PictureOn(1), "UVOD.BMP");
    // Two moves failed to load a picture, so at least one box is expected for each.
    EXPECT_GE(boxes, 2);
}

TEST_F(Tutor, TheMenuOpensItModallyOnTheFirstPageEveryTime) {
    // Each showing records what the player sees, walks to page 4 and leaves with CLOSE.
    std::vector<std::string> seen;
    for (int showing = 0; showing < 2; ++showing) {
        // The idle hook can run many times during one showing; the flag makes it record and queue
        // its clicks once.
        bool done = false;
        sys::headless::SetIdleHook([&] {
            if (done || ui::ActiveForm() != FTUTOR) return;
            done = true;
            // Page 0 with only NEXT enabled gives "0 NEXT HQ.BMP"; with BACK enabled too it would
            // read "0 BACK NEXT HQ.BMP".
            seen.push_back(std::to_string(FTUTOR->PC->ActivePageIndex()) + (FTUTOR->btBACK->Enabled() ? " BACK" : "") +
                           (FTUTOR->btNEXT->Enabled() ? " NEXT " : " ") + PictureOn(0));
            const ui::TPoint next = FTUTOR->btNEXT->ClientToScreen({10, 10});
            const ui::TPoint close = FTUTOR->btCLOSE->ClientToScreen({10, 10});
            for (int i = 0; i < 4; ++i) sys::headless::PushClick(next.X, next.Y);
            sys::headless::PushClick(close.X, close.Y);
        });
        // The tutorial runs modally inside this click, so the hook has to be in place beforehand
        // and its queued CLOSE is what lets the call return.
        ClickOn(F2_MENI->sbtTUTOR);
        sys::headless::SetIdleHook(nullptr);
        EXPECT_EQ(ui::ActiveForm(), F2_MENI);
        EXPECT_FALSE(FTUTOR->Visible());
        // CLOSE leaves page 0 and both buttons enabled.
        EXPECT_EQ(FTUTOR->PC->ActivePageIndex(), 0);
        // BACK stays enabled on page 0 after closing, so the second showing also proves that
        // opening disables it again.
        EXPECT_TRUE(FTUTOR->btBACK->Enabled());
        EXPECT_TRUE(FTUTOR->btNEXT->Enabled());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0 NEXT HQ.BMP", "0 NEXT HQ.BMP"}));
}

TEST_F(Tutor, PagesLookFinished) {
    Open();
    ui::Application().ProcessMessages();  // the image takes its picture's size as it paints
    sys::SaveScreenPng(OutDir() + "/tutor-main.png");
    ClickTab(2);
    ui::Application().ProcessMessages();
    sys::SaveScreenPng(OutDir() + "/tutor-move.png");
    // The page's labels stand over its picture: the title's navy box is drawn on the screen.
    const ui::TPoint title = FTUTOR->papir2->ClientToScreen({75, 16});
    // Screen pixels are stored row by row, so the index is Y times the screen width plus X.
    EXPECT_EQ(sys::ScreenPixels()[title.Y * sys::ScreenWidth + title.X], ui::ColorToPixel(ui::clNavy));
}

}  // namespace
