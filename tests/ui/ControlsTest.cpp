// Controls: hit testing, speed buttons, edits, list boxes, radio buttons, draw grids, page
// controls, progress bars and hints.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/ui/FormsTestSupport.h"

using namespace ui;
using namespace formstest;

namespace {

// A borderless form at 0,0, so the form's client coordinates, the screen coordinates of pushed
// mouse events and the bounds of its direct children are all the same numbers. The tests depend on
// this when they click at or read a pixel from a control's bounds.
const char* const kFormDesc = R"(
object TestForm: TTestForm
  BorderStyle = bsNone
  Left = 0
  Top = 0
  ClientWidth = 300
  ClientHeight = 200
  Color = clSilver
end
)";

class Controls : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        form = BuildForm(kFormDesc);
    }
    // The form is passed as the owner, so tests keep plain pointers and never delete them. With no
    // parent given the control sits on the form itself; with one, l and t count from that parent's
    // corner.
    template <class T>
    T* Add(int l, int t, int w, int h, TWinControl* parent = nullptr) {
        auto* c = new T(form.get());
        c->SetParent(parent ? parent : form.get());
        c->SetBounds(l, t, w, h);
        return c;
    }
    // The Push helpers only queue input. Nothing reaches a control until this drains the queue, so
    // a check on the outcome of pushed input has to follow it.
    void Run() { Application().ProcessMessages(); }
    // Owns the form under test. Assigning a new form, as SetUp does, destroys the previous one,
    // and pointers to its controls must not be used after that.
    std::unique_ptr<TForm> form;
};

// ---- Hit testing -----------------------------------------------------------------------------
class UiControlsHitTest : public Controls {};

TEST_F(UiControlsHitTest, ClicksGoToTheTopmostControlWindowedAboveGraphic) {
    // Made in this order, yet the button stands above the label above the paint box.
    auto* button = Add<TButton>(50, 50, 60, 30);
    auto* box = Add<TPaintBox>(0, 0, 200, 150);
    auto* label = Add<TLabel>(40, 40, 100, 60);
    // Keeps the 100 by 60 bounds; a label that sizes itself would shrink to its empty caption and
    // miss the test points.
    label->SetAutoSize(false);
    auto* off = Add<TLabel>(150, 100, 40, 40);
    off->SetAutoSize(false);
    off->SetEnabled(false);  // a disabled graphic control lets the click through
    std::vector<std::string> got;
    button->OnClick = [&](TObject*) { got.push_back("button"); };
    // Reports the position as the box sees it. The box starts at 0,0, so the numbers match the
    // click.
    box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        got.push_back("box " + std::to_string(x) + "," + std::to_string(y));
    };
    label->OnClick = [&](TObject*) { got.push_back("label"); };
    off->OnClick = [&](TObject*) { got.push_back("disabled"); };
    form->OnClick = [&](TObject*) { got.push_back("form"); };
    form->Show();
    struct Case {
        int x, y;
        const char* want;
    };
    // 60,60 lies in the button, the label and the box at once, and 45,45 in the label and the box
    // only. 160,110 is inside the disabled label (150 to 190, 100 to 140), so the box below must
    // get it. 250,180 is past the box's right and bottom edges.
    const Case cases[] = {{60, 60, "button"}, {45, 45, "label"}, {10, 10, "box 10,10"},
                          {160, 110, "box 160,110"}, {250, 180, "form"}};
    for (const Case& c : cases) {
        got.clear();
        sys::headless::PushClick(c.x, c.y);
        Run();
        // Comparing the whole list also fails when a second control hears the same click.
        EXPECT_EQ(got, std::vector<std::string>{c.want}) << c.x << "," << c.y;
    }
}

TEST_F(UiControlsHitTest, AClickNeedsPressAndReleaseOnTheSameControl) {
    auto* a = Add<TSpeedButton>(10, 10, 50, 20);
    int clicks = 0;
    a->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    // 20,20 is inside the button (10 to 60, 10 to 30) and 150,150 is outside it, so the release
    // does not complete a click.
    sys::Event down{sys::EventType::MouseDown, 20, 20, sys::mbLeft};
    sys::Event upOutside{sys::EventType::MouseUp, 150, 150, sys::mbLeft};
    sys::headless::PushEvent(down);
    sys::headless::PushEvent(upOutside);
    Run();
    EXPECT_EQ(clicks, 0);
    sys::headless::PushClick(20, 20, sys::mbRight);
    Run();
    EXPECT_EQ(clicks, 0);
    // A full left click must still count once, which shows that the abandoned press and the right
    // click left no state behind.
    sys::headless::PushClick(20, 20);
    Run();
    EXPECT_EQ(clicks, 1);
}

// Drawing straight on a paint box leaves the windowed controls above it alone, wherever they
// cover it (a band across it, a corner, the middle), and a not-xor figure drawn twice over the
// cut-up box still restores every pixel of it.
TEST_F(UiControlsHitTest, DrawingOnAGraphicControlLeavesTheWindowedControlsAboveIt) {
    struct Case {
        const char* what;
        TRect cover;     // the panel's bounds
        TPoint under;    // a point of the box under the panel
        TPoint outside;  // a point of the box the panel leaves free
    } cases[] = {
        {"across the lower part", {0, 80, 150, 150}, {60, 90}, {60, 40}},
        {"down the right side", {90, 0, 150, 150}, {105, 50}, {40, 50}},
        {"across the top", {0, 0, 120, 30}, {60, 15}, {60, 60}},
        {"a corner", {60, 60, 150, 150}, {90, 90}, {20, 20}},
        {"the middle", {30, 30, 60, 60}, {45, 45}, {10, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Run by hand for every case, on top of the run the framework makes, so each case starts
        // with a new form and no panel from the case before.
        SetUp();
        auto* box = Add<TPaintBox>(0, 0, 120, 100);
        auto* panel = Add<TPanel>(c.cover.Left, c.cover.Top, c.cover.Width(), c.cover.Height());
        panel->SetColor(clRed);
        // Covers the panel from 2 to 12 in both directions, so the pixel 5,5 into the panel
        // belongs to this button. The "under" points all fall outside it, on the panel proper.
        Add<TButton>(2, 2, 10, 10, panel);  // a child of the panel is left alone with it
        form->Show();
        Run();
        // Must be read before any drawing, as it is the reference the button is compared with
        // afterwards.
        const TColor buttonPixel = form->Canvas().GetPixel(c.cover.Left + 5, c.cover.Top + 5);
        TCanvas& canvas = box->Canvas();
        canvas.Brush.Color = clBlue;
        // Fills the box's whole area, including what the panel covers; only clipping keeps the
        // blue off the panel.
        canvas.FillRect({0, 0, 120, 100});
        EXPECT_NE(form->Canvas().GetPixel(c.under.X, c.under.Y), clBlue);
        EXPECT_EQ(form->Canvas().GetPixel(c.cover.Left + 5, c.cover.Top + 5), buttonPixel);
        EXPECT_EQ(form->Canvas().GetPixel(c.outside.X, c.outside.Y), clBlue);
        // Taken after the fill and before the figure, so it holds the blue box together with the
        // parts of the panel and button over it.
        std::vector<std::uint32_t> before;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x) before.push_back(form->Canvas().GetPixel(x, y));
        // Each pixel becomes not (pen xor pixel), which undoes itself when repeated: with a pen
        // bit of 0, a pixel bit of 1 turns to 0 and then back to 1. Where the rectangle and the
        // diagonal cross, a pixel is touched an even number of times over the two passes as well.
        canvas.Pen.Mode = TPenMode::pmNotXor;
        canvas.Pen.Color = clYellow;
        // Without a clear brush the rectangle would also paint its inside.
        canvas.Brush.Style = TBrushStyle::bsClear;
        for (int k = 0; k < 2; ++k) {
            canvas.Rectangle(5, 5, 115, 95);
            canvas.MoveTo(0, 0);
            canvas.LineTo(119, 99);
        }
        std::vector<std::uint32_t> after;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x) after.push_back(form->Canvas().GetPixel(x, y));
        EXPECT_EQ(before, after);
    }
}

// Drawing straight on a form leaves its windowed children alone (a panel with its button),
// while a graphic child under the drawing is drawn over.
TEST_F(UiControlsHitTest, DrawingOnAFormLeavesItsWindowedChildren) {
    auto* panel = Add<TPanel>(40, 40, 80, 60);
    panel->SetColor(clRed);
    Add<TButton>(10, 10, 20, 20, panel);
    Add<TPaintBox>(0, 100, 30, 30);
    form->Show();
    Run();
    // The panel starts at 40,40 and its button at 50,50 on the form, so the first point is bare
    // panel and the second is in the button.
    const TColor panelPixel = form->Canvas().GetPixel(45, 45), buttonPixel = form->Canvas().GetPixel(55, 55);
    form->Canvas().Brush.Color = clBlue;
    form->Canvas().FillRect({0, 0, 150, 150});
    EXPECT_EQ(form->Canvas().GetPixel(10, 10), clBlue);
    EXPECT_EQ(form->Canvas().GetPixel(10, 110), clBlue);  // the paint box
    EXPECT_EQ(form->Canvas().GetPixel(45, 45), panelPixel);
    EXPECT_EQ(form->Canvas().GetPixel(55, 55), buttonPixel);
    // The panel spans 40 to 120 by 40 to 100 with the far edges excluded. 110,90 is therefore
    // still panel, while 120,100 is the first pixel diagonally past its corner and must be
    // painted.
    EXPECT_EQ(form->Canvas().GetPixel(110, 90), panelPixel);
    EXPECT_EQ(form->Canvas().GetPixel(120, 100), clBlue);
}

// ---- Speed buttons ---------------------------------------------------------------------------
class UiControlsSpeedButton : public Controls {};

TEST_F(UiControlsSpeedButton, FlatButtonShowsOnlyItsCaptionUntilHoveredThenRaisedThenSunken) {
    auto* b = Add<TSpeedButton>(20, 20, 100, 30);
    b->SetFlat(true);
    b->SetCaption("NEW MISSION");
    // Teal differs from the silver, white and gray of the button, so a form pixel showing through
    // can't be mistaken for part of a frame.
    form->SetColor(clTeal);
    form->Show();
    Run();
    const Surface& s = form->FormSurface();
    // The button covers 20 to 119 by 20 to 49, so these are its first and last pixels. The frame's
    // light and dark edges meet the two corners, and pressing swaps the colours. The surface is
    // read anew on each call.
    auto corner = [&] { return std::pair{s.Row(20)[20], s.Row(49)[119]}; };
    EXPECT_EQ(corner(), std::pair(Px(clTeal), Px(clTeal)));  // no frame: the form shows
    sys::headless::PushEvent({sys::EventType::MouseMove, 60, 35});
    Run();
    EXPECT_EQ(corner(), std::pair(Px(clWhite), Px(clGray)));  // raised
    sys::headless::PushEvent({sys::EventType::MouseDown, 60, 35, sys::mbLeft});
    Run();
    EXPECT_EQ(corner(), std::pair(Px(clGray), Px(clWhite)));  // sunken
    sys::headless::PushEvent({sys::EventType::MouseUp, 60, 35, sys::mbLeft});
    // After the release the pointer is still over the button, so it has to leave before the flat
    // look can return.
    sys::headless::PushEvent({sys::EventType::MouseMove, 250, 150});
    Run();
    EXPECT_EQ(corner(), std::pair(Px(clTeal), Px(clTeal)));
}

TEST_F(UiControlsSpeedButton, GroupedButtonsStayDownOneAtATime) {
    auto* a = Add<TSpeedButton>(0, 0, 30, 20);
    auto* b = Add<TSpeedButton>(40, 0, 30, 20);
    // The shared non-zero index is what ties the two buttons together; pressing one then releases
    // the other.
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    form->Show();
    sys::headless::PushClick(10, 10);
    Run();
    EXPECT_TRUE(a->Down());
    sys::headless::PushClick(50, 10);
    Run();
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Down());
    sys::headless::PushClick(50, 10);  // all up is not allowed
    Run();
    EXPECT_TRUE(b->Down());
}

// ---- Edits -----------------------------------------------------------------------------------
class UiControlsEdit : public Controls {};

TEST_F(UiControlsEdit, TypingKeepsPrintableAsciiWithinMaxLengthAndEditsAtTheCaret) {
    auto* ed = Add<TEdit>(10, 10, 120, 21);
    ed->SetMaxLength(6);
    int changes = 0;
    ed->OnChange = [&](TObject*) { ++changes; };
    form->Show();
    // Keys go to the focused control. If the edit did not get the focus on show, every later check
    // would fail for the wrong reason, so the test stops here.
    ASSERT_TRUE(ed->Focused());
    // The literal is split after \x7f because a hex escape takes in every hex digit that follows,
    // and d is one.
    for (char ch : std::string("ab\tc\x7f" "d\x01"))  // tab, DEL and control characters are dropped
        sys::headless::PushChar(ch);
    Run();
    EXPECT_EQ(ed->Text(), "abcd");
    // The caret moves from the end of "abcd" to between b and c. X gives "abXcd", backspace "abcd"
    // again, Y "abYcd"; Home and Delete leave "bYcd". Then 1 and 2 go in front and fill the six
    // places, so 3 is dropped.
    sys::headless::PushKey(sys::VK_LEFT);
    sys::headless::PushKey(sys::VK_LEFT);
    sys::headless::PushChar('X');
    sys::headless::PushChar(8);  // backspace
    sys::headless::PushChar('Y');
    sys::headless::PushKey(sys::VK_HOME);
    sys::headless::PushKey(sys::VK_DELETE);
    for (char ch : std::string("123")) sys::headless::PushChar(ch);  // only two fit
    Run();
    EXPECT_EQ(ed->Text(), "12bYcd");
    // Four letters typed, then X, backspace and Y, then Delete, then 1 and 2. Caret moves and
    // dropped characters must not report a change.
    EXPECT_EQ(changes, 4 + 3 + 1 + 2);
}

// ---- List boxes and radio buttons ------------------------------------------------------------
class UiControlsList : public Controls {};

TEST_F(UiControlsList, KeysMoveTheSelectionScrollItIntoViewAndClick) {
    auto* lb = Add<TListBox>(10, 10, 120, 60);
    lb->SetItemHeight(13);  // four rows of the 56 inside the frame
    for (int i = 0; i < 10; ++i) lb->Items().Add("item " + std::to_string(i));
    int clicks = 0;
    lb->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    // The y adds up the box's top, its two-pixel frame, the whole first row and five pixels into
    // the second.
    sys::headless::PushClick(30, 10 + 2 + 13 + 5);  // the second row
    Run();
    EXPECT_EQ(lb->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    for (int i = 0; i < 4; ++i) sys::headless::PushKey(sys::VK_DOWN);
    Run();
    EXPECT_EQ(lb->ItemIndex(), 5);
    // One mouse click plus four key presses: each key that moves the selection counts as a click.
    EXPECT_EQ(clicks, 5);
    // Four rows show, so with row 5 at the bottom the top one is 5 - 3 = 2. In the same way End
    // gives 9 - 3 = 6.
    EXPECT_EQ(lb->TopIndex(), 2);
    sys::headless::PushKey(sys::VK_END);
    Run();
    EXPECT_EQ(lb->ItemIndex(), 9);
    EXPECT_EQ(lb->TopIndex(), 6);
    lb->Items().Clear();
    EXPECT_EQ(lb->ItemIndex(), -1);
}

TEST_F(UiControlsList, CheckingARadioButtonUnchecksOnlyItsSiblings) {
    auto* g1 = Add<TGroupBox>(0, 0, 140, 100);
    auto* g2 = Add<TGroupBox>(150, 0, 140, 100);
    auto* a = Add<TRadioButton>(5, 20, 100, 17, g1);
    auto* b = Add<TRadioButton>(5, 40, 100, 17, g1);
    auto* c = Add<TRadioButton>(5, 20, 100, 17, g2);
    std::vector<std::string> clicks;
    // The name is captured by copy because the loop variables are gone by the time a click
    // arrives; the list outlives the clicks, so a reference will do.
    for (auto [r, n] : {std::pair{a, "a"}, std::pair{b, "b"}, std::pair{c, "c"}})
        r->OnClick = [&clicks, n](TObject*) { clicks.push_back(n); };
    // Setting the state from code runs OnClick too, which is why "a" and "c" come first in the
    // list below. Unchecking a through b adds no entry.
    a->SetChecked(true);
    c->SetChecked(true);
    form->Show();
    Click(b);
    Run();
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(c->Checked());
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "c", "b"}));
}

// ---- Draw grids ------------------------------------------------------------------------------
class UiControlsDrawGrid : public Controls {};

TEST_F(UiControlsDrawGrid, SettingRowRunsSelectCellWhenTheRowChanges) {
    auto* g = Add<TDrawGrid>(0, 0, 200, 150);
    g->SetColCount(3);
    g->SetRowCount(20);
    g->SetDefaultRowHeight(20);
    g->SetOptions(g->Options() | goRowSelect);
    std::vector<std::string> calls;
    bool refuse = false;
    // The handler answers through can. It reads refuse by reference, so each step can change the
    // answer without a new handler.
    g->OnSelectCell = [&](TObject*, int c, int r, bool& can) {
        calls.push_back(std::to_string(c) + "," + std::to_string(r));
        can = !refuse;
    };
    form->Show();
    struct Step {
        int setRow;
        bool refuse;
        const char* call;  // nullptr: none
        int rowAfter;
    };
    // Row 0 is fixed, so the grid starts on row 1 and setting 1 is no change. Setting 4 twice asks
    // once. Row 7 is asked for but refused, so the row stays 4, and the next step shows that a
    // refusal does not block a later move.
    const Step steps[] = {{1, false, nullptr, 1}, {4, false, "1,4", 4}, {4, false, nullptr, 4},
                          {7, true, "1,7", 4}, {15, false, "1,15", 15}};
    for (const Step& s : steps) {
        calls.clear();
        refuse = s.refuse;
        g->SetRow(s.setRow);
        EXPECT_EQ(calls.size(), s.call ? 1u : 0u) << s.setRow;
        if (s.call && !calls.empty()) {
            EXPECT_EQ(calls[0], s.call);
        }
        EXPECT_EQ(g->Row(), s.rowAfter);
    }
    // At 20 pixels a row, the 150-pixel grid shows about seven rows, so row 15 can't be seen from
    // the top.
    EXPECT_GT(g->TopRow(), 1);  // row 15 scrolled into view
    EXPECT_FALSE(g->CellRect(1, 15).Empty());
    // The keyboard and the mouse select through the same event.
    refuse = false;
    calls.clear();
    sys::headless::PushKey(sys::VK_DOWN);
    Run();
    EXPECT_EQ(g->Row(), 16);
    // Scrolls back so that row 3 is on screen, without moving the selection. The cell's rectangle
    // depends on the scroll position, so it is asked for afterwards.
    g->SetTopRow(1);
    TRect cell = g->CellRect(2, 3);
    sys::headless::PushClick(cell.Left + 5, cell.Top + 5);
    Run();
    EXPECT_EQ(g->Row(), 3);
    // The click was in column 2, yet the event reports column 1: with whole rows selected only the
    // row follows the mouse.
    EXPECT_EQ(calls, (std::vector<std::string>{"1,16", "1,3"}));
}

TEST_F(UiControlsDrawGrid, DrawCellGetsEachVisibleCellWithItsState) {
    auto* g = Add<TDrawGrid>(0, 0, 200, 150);
    g->SetColCount(2);
    g->SetRowCount(4);
    g->SetColWidths(0, 30);
    g->SetColWidths(1, 0);  // hidden column
    g->SetRowHeights(0, 1);  // header row one pixel high
    g->SetOptions(g->Options() | goRowSelect);
    std::vector<std::string> drawn;
    g->OnDrawCell = [&](TObject*, int c, int r, TRect rect, TGridDrawState st) {
        drawn.push_back(std::to_string(c) + "," + std::to_string(r) + ((st & gdFixed) ? "F" : "") +
                        ((st & gdSelected) ? "S" : ""));
        EXPECT_EQ(rect.Width(), 30);
    };
    form->Show();
    Run();
    // Column 1 has no width and gets no calls. The selection is in that hidden column, so no S
    // appears, and column 0 is fixed in every row.
    EXPECT_EQ(drawn, (std::vector<std::string>{"0,0F", "0,1F", "0,2F", "0,3F"}));
    g->SetFixedCols(0);
    // Cleared before the queue runs, so the list holds just the repaint that the new column count
    // asks for. Row 0 is still fixed, and the selected row 1 now shows in column 0.
    drawn.clear();
    Run();
    EXPECT_EQ(drawn, (std::vector<std::string>{"0,0F", "0,1S", "0,2", "0,3"}));
}

// ---- Page controls ---------------------------------------------------------------------------
class UiControlsPageControl : public Controls {};

TEST_F(UiControlsPageControl, OnChangeRunsOnlyWhenThePlayerClicksATab) {
    auto* pc = Add<TPageControl>(0, 0, 290, 190);
    TTabSheet* pages[3];
    const char* captions[3] = {"main", "map", "move"};
    for (int i = 0; i < 3; ++i) {
        pages[i] = new TTabSheet(form.get());
        pages[i]->SetParent(pc);
        pages[i]->SetCaption(captions[i]);
    }
    int changes = 0;
    pc->OnChange = [&](TObject*) { ++changes; };
    // The first sheet added becomes the active page without being asked for.
    EXPECT_EQ(pc->ActivePage(), pages[0]);
    pc->SetActivePageIndex(2);
    EXPECT_EQ(pc->ActivePage(), pages[2]);
    EXPECT_TRUE(pages[2]->Visible());
    EXPECT_FALSE(pages[0]->Visible());
    form->Show();
    TRect tab = pc->TabRect(1);
    sys::headless::PushClick(tab.Left + 5, tab.Top + 5);
    Run();
    EXPECT_EQ(pc->ActivePageIndex(), 1);
    // Exactly one: the earlier switch to page 2 from code was not reported, only this click.
    EXPECT_EQ(changes, 1);
    sys::headless::PushClick(tab.Left + 5, tab.Top + 5);  // the active tab again
    Run();
    EXPECT_EQ(changes, 1);
    pc->SetActivePage(pages[0]);
    EXPECT_EQ(changes, 1);
}

// ---- Progress bars ---------------------------------------------------------------------------
class UiControlsProgress : public Controls {};

TEST_F(UiControlsProgress, ChangingThePositionPaintsAndPresentsAtOnce) {
    auto* pb = Add<TProgressBar>(10, 10, 200, 16);
    pb->SetMax(10);
    form->Show();
    Run();
    // Read after the first paint has been handled, so the difference counts only what SetPosition
    // presents.
    const std::uint64_t before = sys::PresentCount();
    pb->SetPosition(5);
    // There is no Run between the change and the checks: the bar must reach the screen with no
    // messages handled, as in a long job that never returns to the loop.
    EXPECT_EQ(sys::PresentCount(), before + 1);
    EXPECT_EQ(ScreenAt(10 + 3, 18), Px(clNavy));     // a block at the start
    // The bar spans 10 to 210 and stands at 5 of 10, so x = 203 stays empty until the next step
    // brings it to the maximum.
    EXPECT_EQ(ScreenAt(10 + 193, 18), Px(clSilver));  // the end still empty
    pb->StepBy(5);
    EXPECT_EQ(ScreenAt(10 + 193, 18), Px(clNavy));
}

// ---- Hints -----------------------------------------------------------------------------------
class UiControlsMemo : public Controls {};

// The rows a line breaks into, measuring every candidate part of the line whole (the memo
// measures as it goes; both must break at the same places).
std::vector<MemoRow> WrapByWholeParts(TCanvas& m, const std::string& s, int width) {
    std::vector<MemoRow> rows;
    const int n = static_cast<int>(s.size());
    for (int start = 0; start < n;) {
        int fit = start;  // the longest part from start that fits
        while (fit < n && m.TextWidth(s.substr(start, fit + 1 - start)) <= width) ++fit;
        if (fit >= n) {
            rows.push_back({start, n - start});
            break;
        }
        int end = fit;
        // The search starts at the first character that did not fit, so a space there may hang
        // over the edge. If three characters of "abc def" fit, fit is 3, the space at 3 is taken
        // and the row is 0 to 4. With no space found, the row ends at fit.
        for (int i = fit; i > start; --i)
            if (s[i] == ' ') {
                end = i + 1;
                break;
            }
        // When not even one character fits, a row still takes one; otherwise start would never
        // advance. "WWW" at width 5 gives three rows.
        if (end <= start) end = start + 1;
        rows.push_back({start, end - start});
        start = end;
    }
    return rows;
}

TEST_F(UiControlsMemo, LinesBreakAtTheLastSpaceThatFitsElseAtTheLastCharacter) {
    TFont font;
    font.Name = "Arial";
    font.SetHeight(-13);
    TCanvas& m = look::MeasureCanvas(font);
    const std::string kerned = "AVAWAVAWAVAW To Ty Yo WA.";  // pairs the font kerns
    const struct {
        const char* what;
        std::string line;
        int width;
    } cases[] = {
        {"words", "the quick brown fox jumps over the lazy dog again and again", 90},
        {"one long word", "antidisestablishmentarianism", 40},
        {"a character wider than the width", "WWW", 5},
        {"spaces in a row", "a      b      c      d", 20},
        {"kerning pairs", kerned + kerned, 60},
        {"control characters take no room", std::string(50, '\x01') + "abc def" + std::string(9, '\t') + "ghi jkl", 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<MemoRow> got = WrapMemoLine(m, c.line, c.width);
        const std::vector<MemoRow> want = WrapByWholeParts(m, c.line, c.width);
        // Stops the test on a mismatch, as the loop below indexes both lists by the same count.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].start, want[i].start) << "row " << i;
            EXPECT_EQ(got[i].length, want[i].length) << "row " << i;
        }
        // A case that fits on one row would agree without testing any break, so each must wrap.
        EXPECT_GT(got.size(), 1u);
    }
    // Control characters are drawn with no width: they wrap as if they were not there.
    const std::string letters(300, 'e');
    // The letters alone set the row count: 32,000 characters without width must add no row in
    // front of them.
    EXPECT_EQ(WrapMemoLine(m, std::string(32000, '\x02') + letters, 200).size(),
              WrapMemoLine(m, letters, 200).size());
}

// A national history damaged into one line of 32,000 control characters and 300 letters is
// laid out and drawn at once (measuring every part of the line whole took seconds).
TEST_F(UiControlsMemo, AVeryLongLineIsWrappedInLinearTime) {
    auto* memo = Add<TMemo>(10, 10, 260, 150);
    memo->SetScrollBars(ssVertical);
    std::string line;
    for (int i = 0; i < 32000; ++i) {
        // Runs through the codes 1 to 31. Line feed and carriage return are replaced, since they
        // could split the text into several lines and spoil the test.
        const char c = static_cast<char>(1 + i % 31);
        line += c == '\n' || c == '\r' ? '\x01' : c;
    }
    line += std::string(300, 'w');
    form->Show();
    Application().ProcessMessages();
    // Started once the empty memo is on screen, so showing the form is not part of the measured
    // time.
    const auto t0 = std::chrono::steady_clock::now();
    memo->Lines().Add(line);
    Application().ProcessMessages();
    for (int i = 0; i < 20; ++i) {  // the caret walks the rows, each step lays the memo out
        WORD key = sys::VK_DOWN;
        // Called directly, so the step depends on neither the focus nor the event queue.
        memo->KeyDown(key, 0);
    }
    Application().ProcessMessages();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(seconds, 5.0) << "the old wrapping took minutes here";
    sys::SaveScreenPng(OutDir() + "/memo-long-line.png");
}

class UiControlsHint : public Controls {};

TEST_F(UiControlsHint, AHintShowsAfterHoveringAndGoesOnAClick) {
    auto* b = Add<TButton>(20, 20, 80, 25);
    // The part before the bar is the short hint shown by the pointer; the rest is the long one.
    b->SetHint("SAVE THE CURRENT GAME|long text");
    b->SetShowHint(true);
    form->Show();
    sys::headless::PushEvent({sys::EventType::MouseMove, 40, 30});
    // Taken one message at a time because Run returns as soon as the queue is empty and would not
    // wait for the hint's delay.
    Application().HandleMessage();  // the move
    Application().HandleMessage();  // waits out the delay
    Application().HandleMessage();  // presents
    const std::uint32_t yellow = Px(clInfoBk);
    // The button ends at y = 45, so yellow at y = 52 can only come from the hint below it.
    EXPECT_EQ(ScreenAt(45, 52), yellow);
    sys::headless::PushClick(40, 30);
    Run();
    EXPECT_NE(ScreenAt(45, 52), yellow);
}

}  // namespace
