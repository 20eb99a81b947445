// The application: the default exception handler, timers, busy waits, quit requests,
// message boxes, file dialogs, the real window and the idle loop.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "rtl/Errors.h"
#include "sys/Probe.h"
#include "tests/ui/FormsTestSupport.h"

using namespace ui;
using namespace formstest;

namespace {

// Without a border the client area begins at the form's own corner, which is what lets the
// busy-wait test find client point (5, 5) on the screen at Left + 5, Top + 5.
const char* const kFormDesc = R"(
object TestForm: TTestForm
  BorderStyle = bsNone
  Position = poScreenCenter
  ClientWidth = 300
  ClientHeight = 200
end
)";

// Takes the first label among the form's components, which for a message box is its text. A null
// form or one without a label gives an empty string.
std::string LabelText(TForm* f) {
    for (int i = 0; f && i < f->ComponentCount(); ++i)
        if (auto* l = dynamic_cast<TLabel*>(f->Components(i))) return l->Caption();
    return {};
}

// ---- The default exception handler -------------------------------------------------------------
class UiAppExceptions : public HeadlessTest {};

TEST_F(UiAppExceptions, AHandlerErrorShowsItsTextInAMessageBoxAndTheLoopGoesOn) {
    auto owned = BuildForm(kFormDesc);
    // The plain pointer is kept because owned is empty after the move into Adopt.
    TForm* main = owned.get();
    Application().Adopt(std::move(owned));
    Application().SetTitle("Ironwake");
    auto* bad = new TButton(main);
    bad->SetParent(main);
    bad->OnClick = [](TObject*) { throw rtl::EInOutError(rtl::IoCode::FileNotFound); };
    auto* good = new TButton(main);
    good->SetParent(main);
    good->SetLeft(100);
    int goodClicks = 0;
    good->OnClick = [&](TObject*) { ++goodClicks; };
    std::vector<std::string> seen;
    int step = 0;
    // The hook runs when the loop has nothing left to do, and each run plays one step of the
    // script. Step 1 already runs in the error box's own loop, while the failed click is still
    // being handled.
    sys::headless::SetIdleHook([&] {
        TForm* box = ActiveForm();
        switch (step++) {
            case 0: Click(bad); break;
            case 1:
                EXPECT_NE(box, main);
                seen.push_back(box->Caption() + ": " + LabelText(box));
                Click(FindButton(box, "OK"));
                break;
            case 2:
                EXPECT_EQ(box, main);
                Click(good);
                break;
            default: main->Close(); break;
        }
        // Posts an event, so the loop comes round again and reaches the next step.
        sys::Wake();
    });
    Application().Run();
    // The box's caption is the application's title, and its text is the one that belongs to the
    // error code.
    EXPECT_EQ(seen, std::vector<std::string>{"Ironwake: File not found"});
    EXPECT_EQ(goodClicks, 1);
}

// ---- Timers ------------------------------------------------------------------------------------
class UiAppTimers : public HeadlessTest {};

TEST_F(UiAppTimers, TimersTickInsideModalLoopsDoNotReenterAndCoalesceAfterABusyWait) {
    auto main = BuildForm(kFormDesc);
    auto modal = BuildForm(kFormDesc);
    auto* t1 = new TTimer(main.get());
    auto* t2 = new TTimer(main.get());
    t1->SetInterval(100);
    t2->SetInterval(100);
    t2->SetEnabled(false);
    int n1 = 0, n2 = 0, n1DuringModal = -1;
    t1->OnTimer = [&](TObject*) {
        // The first tick alone opens the modal form; later ones merely count.
        if (++n1 == 1) {
            t2->SetEnabled(true);
            modal->ShowModal();  // t1's handler runs a modal loop: t1 waits, t2 ticks
            // Taken as ShowModal returns. It would be above 1 had t1 ticked again inside its own
            // handler.
            n1DuringModal = n1;
        }
    };
    t2->OnTimer = [&](TObject*) {
        if (++n2 == 5) {
            modal->SetModalResult(mrOk);
            t2->SetEnabled(false);
        }
    };
    main->Show();
    const std::uint64_t start = sys::TickMs();
    WaitUntil([&] { return n1DuringModal >= 0; });
    EXPECT_EQ(n1DuringModal, 1);
    EXPECT_EQ(n2, 5);
    // One interval until t1 first ticks and five of t2 inside the modal loop make 600 ms at the
    // least.
    EXPECT_GE(sys::TickMs() - start, 600u);

    // A busy wait of ten intervals: one tick afterwards, not ten.
    const int before = n1;
    Delay(1000);
    Application().ProcessMessages();
    // The second pass would bring out further ticks left over from the wait, if there were any.
    Application().ProcessMessages();
    EXPECT_EQ(n1, before + 1);
    const std::uint64_t t = sys::TickMs();
    WaitUntil([&] { return sys::TickMs() >= t + 450; });
    // Counting starts again from the late tick: 450 ms later four intervals have passed, as 450 /
    // 100 is 4. The time is read again here, so a wait that overshoots is allowed for.
    EXPECT_EQ(n1, before + 1 + static_cast<int>((sys::TickMs() - t) / 100));
}

// ---- Busy waits and quitting -------------------------------------------------------------------
class UiAppDelay : public HeadlessTest {};

TEST_F(UiAppDelay, ABusyWaitPresentsFirstAndDropsTheInputThatCameMeanwhile) {
    auto f = BuildForm(kFormDesc);
    int clicks = 0;
    f->OnClick = [&](TObject*) { ++clicks; };
    f->Show();
    Application().ProcessMessages();
    f->Canvas().Brush.Color = clRed;
    f->Canvas().FillRect({0, 0, 10, 10});  // drawn directly, seen at the next present
    // The click and the key are queued before the wait and not yet handled, so they stand for
    // input that came during it.
    Click(f.get());
    sys::headless::PushKey(sys::VK_RETURN);
    const std::uint64_t presents = sys::PresentCount(), start = sys::TickMs();
    Delay(200);
    // Exactly one more: the direct drawing becomes visible at the start, and the wait does not go
    // on presenting.
    EXPECT_EQ(sys::PresentCount(), presents + 1);
    EXPECT_EQ(ScreenAt(f->Left() + 5, f->Top() + 5), Px(clRed));
    EXPECT_GE(sys::TickMs() - start, 200u);
    EXPECT_EQ(sys::headless::PendingEvents(), 0u);
    // An empty queue alone would not show that the click was dropped rather than delivered, so the
    // loop runs once more before the count is checked.
    Application().ProcessMessages();
    EXPECT_EQ(clicks, 0);
}

// A release that arrives during a busy wait is dropped like any input, but the control that
// held the mouse lets it go: it is no longer pressed, no click comes of it, and the next
// movement goes to what is under the mouse.
TEST_F(UiAppDelay, AReleaseDroppedByABusyWaitStillLetsGoOfTheMouse) {
    auto f = BuildForm(R"(
object TestForm: TTestForm
  BorderStyle = bsNone
  ClientWidth = 300
  ClientHeight = 200
  object SB1: TSpeedButton
    Left = 10
    Top = 10
    Width = 80
    Height = 30
  end
  object PB1: TPaintBox
    Left = 150
    Top = 10
    Width = 100
    Height = 100
  end
end
)");
    auto* sb = dynamic_cast<TSpeedButton*>(f->FindComponent("SB1"));
    auto* pb = dynamic_cast<TPaintBox*>(f->FindComponent("PB1"));
    ASSERT_TRUE(sb && pb);
    int clicks = 0, moves = 0;
    sb->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { Delay(300); };
    sb->OnClick = [&](TObject*) { ++clicks; };
    pb->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++moves; };
    f->Show();
    Application().ProcessMessages();
    Click(sb);  // the press runs the wait; the release comes during it
    Application().ProcessMessages();
    EXPECT_EQ(sys::headless::PendingEvents(), 0u);
    EXPECT_FALSE(sb->Pressed());
    EXPECT_EQ(clicks, 0);
    const TPoint over = CentreOf(pb);
    // Were the button still holding the mouse, this movement would go to it and the paint box
    // would count nothing.
    sys::headless::PushEvent({sys::EventType::MouseMove, over.X, over.Y});
    Application().ProcessMessages();
    EXPECT_EQ(moves, 1);
    // And the button works again at the first click.
    sb->OnMouseDown = nullptr;
    Click(sb);
    Application().ProcessMessages();
    EXPECT_EQ(clicks, 1);
}

// A form that must be painted when a wait starts is painted before it; when its paint handler
// fails, the error box comes after the wait, which keeps its length.
TEST_F(UiAppDelay, APaintErrorAtTheStartOfAWaitIsShownAfterTheWait) {
    auto f = BuildForm(kFormDesc);
    bool fail = true;
    f->OnPaint = [&](TObject*) {
        if (!fail) return;
        // Cleared before the throw, so the handler fails once and a later repaint of the form does
        // not bring up another box.
        fail = false;
        throw std::runtime_error("paint failed");
    };
    f->Show();
    std::uint64_t shownAt = 0;
    std::string text;
    sys::headless::SetIdleHook([&] {
        TForm* a = ActiveForm();
        // Acts only when a form other than f is active, which is the error box, and only for the
        // first one.
        if (a == nullptr || a == f.get() || !text.empty()) return;
        shownAt = sys::TickMs();
        text = LabelText(a);
        sys::headless::PushKey(sys::VK_RETURN);
    });
    const std::uint64_t start = sys::TickMs();
    Delay(300);
    // Checked straight after Delay, so the box has to be shown and closed before Delay returns.
    EXPECT_EQ(text, "paint failed");
    EXPECT_GE(shownAt - start, 300u);
    EXPECT_TRUE(f->Active());
}

// Three loops are nested here: Run activates main, which shows b modally, which shows c modally,
// and c starts a long wait with a quit already queued. One request has to unwind them from the
// inside out.
TEST_F(UiAppDelay, AQuitRequestEndsWaitsNestedModalLoopsAndTheRun) {
    auto owned = BuildForm(kFormDesc);
    TForm* main = owned.get();
    Application().Adopt(std::move(owned));
    auto b = BuildForm(kFormDesc), c = BuildForm(kFormDesc);
    std::vector<std::string> log;
    main->OnActivate = [&](TObject*) {
        // Closing an inner form activates the one behind it again. The log is no longer empty by
        // then, which keeps this handler from opening b a second time.
        if (!log.empty()) return;
        log.push_back("b " + std::to_string(b->ShowModal()));
    };
    b->OnActivate = [&](TObject*) {
        if (c->Visible() || !log.empty()) return;
        log.push_back("c " + std::to_string(c->ShowModal()));
    };
    c->OnActivate = [&](TObject*) {
        sys::headless::PushQuit();
        const std::uint64_t t = sys::TickMs();
        Delay(10000);
        // The wait asks for ten seconds, so anything under one second shows that the quit ended it
        // early.
        log.push_back(sys::TickMs() - t < 1000 ? "delay cut short" : "delay ran");
    };
    Application().Run();
    EXPECT_TRUE(QuitRequested());
    // The order of the entries shows the unwinding, the wait first and then c before b; both modal
    // calls return 2.
    EXPECT_EQ(log, (std::vector<std::string>{"delay cut short", "c 2", "b 2"}));
}

// ---- Message boxes -----------------------------------------------------------------------------
class UiAppMessageBox : public HeadlessTest {};

TEST_F(UiAppMessageBox, KeysAndButtonsGiveTheirResults) {
    struct Case {
        const char* what;
        // Shows the box and returns its result. ShowMessage has none, so its entry returns a fixed
        // 0 to fit the table.
        std::function<int()> show;
        int key;              // 0: click the button below
        const char* button;
        int want;
    };
    const Case cases[] = {
        {"Enter on yes/no", [] { return MessageDlg("Quit?", mtConfirmation, mbYesNo); }, sys::VK_RETURN, nullptr, mrYes},
        {"Escape on yes/no", [] { return MessageDlg("Quit?", mtConfirmation, mbYesNo); }, sys::VK_ESCAPE, nullptr, mrNo},
        {"Escape on ok/cancel", [] { return MessageDlg("Go?", mtWarning, mbOKCancel); }, sys::VK_ESCAPE, nullptr, mrCancel},
        {"click No", [] { return MessageBox("Sure?", "Ironwake", MB_YESNO | MB_ICONQUESTION); }, 0, "No", IDNO},
        {"Enter on ok/cancel box", [] { return MessageBox("Sure?", "Ironwake", MB_OKCANCEL); }, sys::VK_RETURN, nullptr, IDOK},
        {"Escape on a message", [] { ShowMessage("Maximum 15 characters"); return 0; }, sys::VK_ESCAPE, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A request left by a case that went wrong would end the following boxes at once and make
        // them fail as well.
        sys::ClearQuitRequest();
        int shown = 0;
        sys::headless::SetIdleHook([&] {
            if (shown++ > 0) return;  // the script runs dry: the box is left by quitting
            TForm* box = ActiveForm();
            ASSERT_NE(box, nullptr);
            if (c.key) sys::headless::PushKey(c.key);
            else Click(FindButton(box, c.button));
        });
        EXPECT_EQ(c.show(), c.want);
        // Shows that the key or the click closed the box, and not the quit that follows when the
        // script has run dry.
        EXPECT_FALSE(QuitRequested());
        EXPECT_EQ(ActiveForm(), nullptr);
    }
}

TEST_F(UiAppMessageBox, CarriageReturnsAndNewlinesBreakTheLines) {
    Application().SetTitle("Ironwake");
    std::vector<int> heights;
    sys::headless::SetIdleHook([&] {
        TForm* box = ActiveForm();
        heights.push_back(box->ClientHeight());
        EXPECT_EQ(box->Caption(), "Ironwake");
        sys::headless::PushKey(sys::VK_RETURN);
    });
    ShowMessage("one line");
    ShowMessage("one\rtwo\nthree");
    ASSERT_EQ(heights.size(), 2u);
    // Both \r and \n count as a break, so the second text has two lines more than the first; each
    // must add at least 11 pixels.
    EXPECT_GE(heights[1] - heights[0], 2 * 11);
    std::string text;
    sys::headless::SetIdleHook([&] {
        text = LabelText(ActiveForm());
        sys::SaveScreenPng(OutDir() + "/message-box.png");
        sys::headless::PushKey(sys::VK_RETURN);
    });
    MessageDlg("Are you sure you want to quit the mission?", mtConfirmation, mbYesNo);
    EXPECT_EQ(text, "Are you sure you want to quit the mission?");
}

// ---- The close box -----------------------------------------------------------------------------
class UiAppCloseBox : public HeadlessTest {};

// A left click on a bordered form's close box, pressed and released on it, closes the form as
// Close does (OnClose runs; a modal form ends with mrCancel); a click elsewhere on the frame, a
// right click, and a press on the box released off it do not.
TEST_F(UiAppCloseBox, ALeftClickOnTheCloseBoxClosesTheForm) {
    auto f = BuildForm(R"(
object TestForm: TTestForm
  BorderStyle = bsSizeable
  Left = 100
  Top = 50
  ClientWidth = 300
  ClientHeight = 200
end
)");
    int closes = 0;
    f->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    const TRect box = f->CloseBoxRect();
    ASSERT_FALSE(box.Empty());
    EXPECT_EQ(box.Right, 100 + f->Width() - 4 - 2);  // inside the sizeable frame's 4 pixels
    // The middle of the box in screen coordinates. 40 pixels to the left is still on the title bar
    // but outside the box.
    const int bx = (box.Left + box.Right) / 2, by = (box.Top + box.Bottom) / 2;
    using sys::EventType;
    struct Case {
        const char* what;
        std::vector<sys::Event> events;
        bool closes;
    };
    // Press and release have to be on the box together and with the left button; the entries
    // before the last break one of these conditions each.
    const Case cases[] = {
        {"the title beside the box", {{EventType::MouseDown, bx - 40, by, sys::mbLeft}, {EventType::MouseUp, bx - 40, by, sys::mbLeft}}, false},
        {"a right click on the box", {{EventType::MouseDown, bx, by, sys::mbRight}, {EventType::MouseUp, bx, by, sys::mbRight}}, false},
        {"pressed on the box, released off it", {{EventType::MouseDown, bx, by, sys::mbLeft}, {EventType::MouseUp, bx - 40, by, sys::mbLeft}}, false},
        {"pressed off the box, released on it", {{EventType::MouseDown, bx - 40, by, sys::mbLeft}, {EventType::MouseUp, bx, by, sys::mbLeft}}, false},
        {"a left click on the box", {{EventType::MouseDown, bx, by, sys::mbLeft}, {EventType::MouseUp, bx, by, sys::mbLeft}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closes = 0;
        f->Show();
        Application().ProcessMessages();
        for (const sys::Event& e : c.events) sys::headless::PushEvent(e);
        Application().ProcessMessages();
        EXPECT_EQ(f->Visible(), !c.closes);
        EXPECT_EQ(closes, c.closes ? 1 : 0);
    }
    // Shown modally, the click ends the loop with mrCancel.
    f->Hide();
    // Runs when the modal loop is idle, so the click arrives with the form already shown.
    sys::headless::SetIdleHook([&] { sys::headless::PushClick(bx, by); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_FALSE(f->Visible());
    // A form without a border has no box.
    f->SetBorderStyle(bsNone);
    EXPECT_TRUE(f->CloseBoxRect().Empty());
}

// ---- File dialogs ------------------------------------------------------------------------------
class UiAppFileDialog : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("iw-dialog-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, since a stray file
        // would show up in the listings.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "sub");
        // The two extensions differ in case to show that the filter ignores it, and the text file
        // is there to be filtered out.
        for (const char* n : {"b.SAV", "a.sav", "notes.txt"}) std::ofstream(dir / n) << "x";
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        HeadlessTest::TearDown();
    }
    // Runs the dialog; the hook sees the list and types what to answer.
    bool Run(TOpenDialog& d, std::vector<std::string>& listed, const std::string& typed) {
        // The first idle moment copies the list and types the answer. If the dialog takes it,
        // Execute returns and the other branch is not used; if it refuses, the Escapes close the
        // warning and then cancel the dialog, which makes the result false.
        int step = 0;
        sys::headless::SetIdleHook([&] {
            TForm* f = ActiveForm();
            if (step++ == 0) {
                for (int i = 0; i < f->ComponentCount(); ++i)
                    if (auto* lb = dynamic_cast<TListBox*>(f->Components(i))) listed = lb->Items().Items();
                sys::SaveScreenPng(OutDir() + "/file-dialog.png");
                for (char ch : typed) sys::headless::PushChar(ch);
                sys::headless::PushKey(sys::VK_RETURN);
            } else {
                sys::headless::PushKey(sys::VK_ESCAPE);  // a warning, then the dialog
            }
        });
        return d.Execute();
    }
    std::filesystem::path dir;
};

TEST_F(UiAppFileDialog, ListsTheFilterMatchesAndReturnsTheChosenPath) {
    TSaveDialog d;
    d.Title = "Ironwake  Save game";
    d.Filter = "Saved games|*.sav";
    d.InitialDir = dir.string();
    std::vector<std::string> listed;
    ASSERT_TRUE(Run(d, listed, "a.sav"));
    // Folders come first, in brackets, and then the files sorted without regard to case. The
    // filter removes notes.txt.
    EXPECT_EQ(listed, (std::vector<std::string>{"[..]", "[sub]", "a.sav", "b.SAV"}));
    EXPECT_EQ(d.FileName, (dir / "a.sav").string());

    TOpenDialog o;
    o.InitialDir = dir.string();
    o.Options = ofNoChangeDir | ofFileMustExist;
    ASSERT_TRUE(Run(o, listed, "notes.txt"));
    // With ofNoChangeDir the folders are not offered, and without a filter the text file is listed
    // too.
    EXPECT_EQ(listed, (std::vector<std::string>{"a.sav", "b.SAV", "notes.txt"}));
    EXPECT_EQ(o.FileName, (dir / "notes.txt").string());
    // The answer of the run before is taken out, so it plays no part in this one.
    o.FileName.clear();
    EXPECT_FALSE(Run(o, listed, "missing.sav"));  // refused, then cancelled
}

// ---- The real window -----------------------------------------------------------------------------
class UiAppWindow : public HeadlessTest {};

// The client height of 575 is less than the screen's 600 on purpose: navy at y 590 shows that the
// maximized form really fills the screen. The panel covers x 100 to 300 and y 100 to 200.
const char* const kScreenDesc = R"(
object TestForm: TTestForm
  BorderStyle = bsNone
  WindowState = wsMaximized
  ClientWidth = 800
  ClientHeight = 575
  Color = clNavy
  object Panel1: TPanel
    Left = 100
    Top = 100
    Width = 200
    Height = 100
    BevelOuter = bvNone
    Color = clYellow
  end
end
)";

// One real SDL window under the display: a form shows in it, and the real loop over the
// idle form for ten seconds, with a timer like the battle screen's blink (300 ms) and one
// of 100 ms whose ticks do nothing, uses well under 1 % of a core.
TEST_F(UiAppWindow, AFormShowsInTheSdlWindowAndTheIdleLoopUsesAlmostNoCpu) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    sys::Init(sys::Backend::Sdl);
    // Declared outside the block, as it is reported only after the headless backend is back.
    double used = 0;
    {
        auto owned = BuildForm(kScreenDesc);
        TForm* f = owned.get();
        Application().Adopt(std::move(owned));
        f->Show();
        Application().ProcessMessages();
        PresentScreen();
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(sys::ReadWindowPixels(px, w, h));
        ASSERT_GT(w, 0);
        // Takes a point of the 800 x 600 screen and scales it to the window's real size; in a
        // window of 1600 x 1200, (150, 150) is read at (300, 300). The mask drops the top byte,
        // which is no part of the colour.
        auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y * h / 600) * w + x * w / 800] & 0xFFFFFF; };
        EXPECT_EQ(at(150, 150), Px(clYellow));
        EXPECT_EQ(at(50, 50), Px(clNavy));
        EXPECT_EQ(at(400, 590), Px(clNavy));

        auto* blink = new TTimer(f);
        blink->SetInterval(300);
        blink->OnTimer = [](TObject*) {};
        auto* other = new TTimer(f);
        other->SetInterval(100);
        other->OnTimer = [](TObject*) {};
        // Ends the run by itself after ten seconds, the span against which the CPU time is judged.
        auto* end = new TTimer(f);
        end->SetInterval(10000);
        end->OnTimer = [](TObject*) { Application().Terminate(); };
        rusage before{}, after{};
        // Read directly before and after Run, so the cost of opening the window and building the
        // form is not counted.
        getrusage(RUSAGE_SELF, &before);
        Application().Run();
        getrusage(RUSAGE_SELF, &after);
        auto secs = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
        // User and system time together, over all threads of the process, including those SDL may
        // have started.
        used = secs(after.ru_utime) - secs(before.ru_utime) + secs(after.ru_stime) - secs(before.ru_stime);
    }
    // Resets the application while the SDL backend is still up; the headless one that the rest of
    // the fixture expects comes after it.
    Application().Reset();
    sys::Init(sys::Backend::Headless);
    RecordProperty("idle_cpu_seconds", std::to_string(used));
    std::printf("idle loop: %.3f s of CPU in 10 s\n", used);
    // 0.1 s out of 10 s is 1 % of one core.
    EXPECT_LT(used, 0.1);
}

}  // namespace
