// List boxes, memos, draw grids and page controls.
#include "ui/StdCtrlsLists.h"

#include <algorithm>
#include "sys/Sys.h"
#include "ui/Application.h"
#include "ui/FormDesc.h"
#include "ui/Forms.h"

namespace ui {

namespace {
// Names accepted for the ScrollBars property in a form description, shared by TMemo and TDrawGrid
// so both read the same spellings.
const std::initializer_list<std::pair<const char*, int>> kScrollStyles = {
    {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}};
constexpr int kBorder = 2;  // the sunken frame of lists, memos and grids
}  // namespace

// ---- TListBox ----------------------------------------------------------------------------
TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
    // The fields are written directly, so no setter runs its layout or repaint while the control
    // is still being built.
    width_ = 121;
    height_ = 97;
    color_ = clWindow;
    SetTabStop(true);
    // The callback is stored in the box's own items_ member, so the captured pointer lives as long
    // as the list that calls it. A selection past the new end is dropped, not moved: with five
    // items and index 4, losing one item gives index -1. An index that is still in range is kept
    // even if another item now sits there.
    items_.OnChange = [this] {
        if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
        Layout();
        Invalidate();
    };
}

// A positive itemHeight_ wins; zero or less means automatic, which is the text height of the
// current font plus 2 pixels. "Hg" is measured because it has both an ascender and a descender.
int TListBox::EffectiveItemHeight() const {
    if (itemHeight_ > 0) return itemHeight_;
    return look::MeasureCanvas(Font()).TextHeight("Hg") + 2;
}

void TListBox::Layout() {
    const int ih = EffectiveItemHeight();
    const int rows = std::max((height_ - 2 * kBorder) / ih, 1);
    barShown_ = items_.Count() > rows;
    bar_.area = barShown_ ? TRect{width_ - kBorder - VScrollBar::Size, kBorder, width_ - kBorder, height_ - kBorder}
                          : TRect{};
    bar_.page = rows;
    bar_.maximum = std::max(items_.Count() - rows, 0);
    // The old position is applied again only after maximum has its new value, so that it is judged
    // against the current range.
    bar_.SetPosition(bar_.position);
}

// An index of -1 means no selection. For an empty list both clamp bounds are -1, so any request
// ends there. Click is not raised here; the key and mouse handlers do that themselves, so a change
// made by the program stays silent.
void TListBox::SetItemIndex(int i) {
    i = std::clamp(i, -1, items_.Count() - 1);
    if (i == itemIndex_) return;
    itemIndex_ = i;
    ScrollIntoView();
    Invalidate();
}

void TListBox::SetItemHeight(int h) {
    itemHeight_ = std::max(h, 0);
    Layout();
    Invalidate();
}

// Layout comes first because the item count or height may have changed since the bar's range was
// last computed.
void TListBox::SetTopIndex(int i) {
    Layout();
    if (bar_.SetPosition(i)) Invalidate();
}

// Scrolls by the least amount that shows the selected item. With position 0 and page 6, selecting
// item 8 sets the position to 8 - 6 + 1 = 3, which makes it the bottom row. Without a selection
// the view stays where it is.
void TListBox::ScrollIntoView() {
    Layout();
    if (itemIndex_ < 0) return;
    if (itemIndex_ < bar_.position) bar_.SetPosition(itemIndex_);
    else if (itemIndex_ >= bar_.position + bar_.page) bar_.SetPosition(itemIndex_ - bar_.page + 1);
}

void TListBox::Paint(TCanvas& c) {
    // Laid out again on each paint because SetProperty stores values without calling Layout, and
    // the rows drawn below depend on the bar's position and area.
    Layout();
    const TRect r = ClientRect();
    look::FillRect(c, r, Color());
    const int ih = EffectiveItemHeight();
    const int right = barShown_ ? bar_.area.Left : width_ - kBorder;
    c.Font = Font();
    c.Brush.Style = TBrushStyle::bsClear;
    // The loop also draws a last row that is only partly visible. The frame is drawn after the
    // rows, so such a row does not end up on top of it.
    for (int i = bar_.position, y = kBorder; i < items_.Count() && y < height_ - kBorder; ++i, y += ih) {
        const TRect row{kBorder, y, right, y + ih};
        const bool sel = i == itemIndex_;
        if (sel) look::FillRect(c, row, Enabled() ? clHighlight : clBtnShadow);
        c.Font.Color = sel ? clHighlightText : (Enabled() ? Font().Color : clBtnShadow);
        // Centres the text in the row: an item height of 20 and a text height of 14 leave 3 pixels
        // above.
        c.TextRect(row, row.Left + 2, y + (ih - c.TextHeight("Hg")) / 2, items_[i]);
        if (sel && Focused()) look::DrawFocusRect(c, row);
    }
    look::DrawEdge(c, r, look::Edge::Sunken);
    if (barShown_) bar_.Paint(c, Enabled());
}

// clickPending_ records whether this press hit an item. It is cleared first, so a press on the
// scroll bar, on empty space or with another button does not lead to a Click in MouseClick.
void TListBox::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    clickPending_ = false;
    if (b == mbLeft) {
        VScrollBar::Part part = bar_.HitTest(x, y);
        if (part != VScrollBar::None) {
            if (bar_.Press(part, y)) Invalidate();
        } else {
            // With position 3 and items 15 high, y = 40 gives 3 + 38 / 15 = item 5. Division
            // rounds toward zero, so a y inside the top border would also count as the first row;
            // the test of y against kBorder excludes it.
            int i = bar_.position + (y - kBorder) / EffectiveItemHeight();
            if (y >= kBorder && i < items_.Count()) {
                SetItemIndex(i);
                clickPending_ = true;
            }
        }
    }
    TWinControl::MouseDown(b, s, x, y);
}

// Dragging moves the selection only if the press began on an item. A row below the visible ones is
// accepted as long as the item exists, and SetItemIndex then scrolls it into view.
void TListBox::MouseMove(TShiftState s, int x, int y) {
    if (bar_.dragging) {
        if (bar_.Drag(y)) Invalidate();
    } else if ((s & ssLeft) && clickPending_) {
        int i = bar_.position + (y - kBorder) / EffectiveItemHeight();
        if (y >= kBorder && i < items_.Count()) SetItemIndex(i);
    }
    TWinControl::MouseMove(s, x, y);
}

void TListBox::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    bar_.dragging = false;
    TWinControl::MouseUp(b, s, x, y);
}

// Turns the general mouse click into Click only for a press on an item. Click runs even if the
// item was already selected, unlike with the keys.
void TListBox::MouseClick() {
    if (clickPending_) Click();
    clickPending_ = false;
}

// These are the keys handled in KeyDown; the two lists have to be changed together.
bool TListBox::WantsKey(int vk) const {
    return vk == sys::VK_UP || vk == sys::VK_DOWN || vk == sys::VK_PRIOR || vk == sys::VK_NEXT ||
           vk == sys::VK_HOME || vk == sys::VK_END;
}

// The base class runs first and takes the key by reference, so the switch works on whatever value
// it leaves there. Without a selection the index is -1: Down and Up both lead to item 0, and Page
// Down with a page of 6 leads to item 5.
void TListBox::KeyDown(WORD& key, TShiftState s) {
    TWinControl::KeyDown(key, s);
    if (items_.Count() == 0) return;
    int i = itemIndex_;
    switch (key) {
        case sys::VK_UP: i = std::max(i - 1, 0); break;
        case sys::VK_DOWN: i = std::min(i + 1, items_.Count() - 1); break;
        case sys::VK_PRIOR: i = std::max(i - bar_.page, 0); break;
        case sys::VK_NEXT: i = std::min(i + bar_.page, items_.Count() - 1); break;
        case sys::VK_HOME: i = 0; break;
        case sys::VK_END: i = items_.Count() - 1; break;
        default: return;
    }
    // Click is raised only for a real move, so pressing Up on the first item raises nothing.
    if (i != itemIndex_) {
        SetItemIndex(i);
        Click();
    }
}

// ItemIndex and ItemHeight are stored as read, without the clamping, scrolling and repainting of
// their setters. A name not known here goes to the base class, whose result says whether it was
// accepted.
bool TListBox::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "Items") items_.Assign(DescStrings(v));
    else if (name == "ItemIndex") itemIndex_ = DescInt(v);
    else if (name == "ItemHeight") itemHeight_ = DescInt(v);
    else return TWinControl::SetProperty(name, v, ctx);
    return true;
}

// ---- TMemo -------------------------------------------------------------------------------
TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
    width_ = 185;
    height_ = 89;
    color_ = clWindow;
    SetTabStop(true);
    // Keeps caretLine_ on an existing line when lines are removed, or at 0 when the memo is empty.
    // The column is not touched here; KeyPress and the end of KeyDown cut it to the line length.
    lines_.OnChange = [this] {
        caretLine_ = std::min(caretLine_, std::max(lines_.Count() - 1, 0));
        Layout();
        Invalidate();
    };
}

int TMemo::LineHeight() const { return look::MeasureCanvas(Font()).TextHeight("Hg") + 1; }

// Splits the lines into the rows seen on screen. A row holds the line index, the start offset and
// the length in bytes, so joining the rows of a line gives the line back. Nothing is cached:
// layout, painting, clicking and caret scrolling each compute the rows anew, which lets them agree
// as long as text, font and size are unchanged.
std::vector<TMemo::Row> TMemo::VisualRows() {
    std::vector<Row> rows;
    TCanvas& m = look::MeasureCanvas(Font());
    const bool vbar = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    // The 4 pixels are the margin of 2 on each side that Paint leaves around the text. The default
    // width of 185 gives 177 without a vertical bar. A different margin in Paint would need the
    // same change here.
    const int width = width_ - 2 * kBorder - 4 - (vbar ? VScrollBar::Size : 0);
    // A style with a horizontal scroll bar turns wrapping off, whatever wordWrap_ says.
    const bool wrap = wordWrap_ && scrollBars_ != ssHorizontal && scrollBars_ != ssBoth;
    for (int li = 0; li < lines_.Count(); ++li) {
        const std::string& s = lines_[li];
        if (!wrap || m.TextWidth(s) <= width) {
            rows.push_back({li, 0, static_cast<int>(s.size())});
            continue;
        }
        int start = 0;
        const int n = static_cast<int>(s.size());
        while (start < n) {
            // end is the exclusive end of the row and grows while the text fits, one step too far.
            // If 11 characters of "hello big world" fit, the loop stops at 12 and steps back to
            // 11; the last space seen is at 9, so the row takes 10 characters, including that
            // space, and the next row starts at "world".
            int end = start + 1, lastSpace = -1;
            while (end <= n && m.TextWidth(s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start))) <= width) {
                if (end < n && s[static_cast<std::size_t>(end)] == ' ') lastSpace = end;
                ++end;
            }
            --end;
            if (end >= n) {
                // The rest of the line fits, so it forms the last row of this line.
                rows.push_back({li, start, n - start});
                break;
            }
            if (lastSpace > start) end = lastSpace + 1;
            // Takes at least one character even if the control is too narrow for it; otherwise
            // start would not advance and the loop would not end.
            if (end <= start) end = start + 1;
            rows.push_back({li, start, end - start});
            start = end;
        }
    }
    if (rows.empty()) rows.push_back({0, 0, 0});
    return rows;
}

// The bar counts visual rows, not lines, so one long wrapped line can need scrolling. Unlike in
// the list box, the bar is shown whenever the style asks for it, even if all rows fit.
void TMemo::Layout() {
    const bool vbar = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    const int page = std::max((height_ - 2 * kBorder) / LineHeight(), 1);
    const int n = static_cast<int>(VisualRows().size());
    barShown_ = vbar;
    bar_.area = vbar ? TRect{width_ - kBorder - VScrollBar::Size, kBorder, width_ - kBorder, height_ - kBorder}
                     : TRect{};
    bar_.page = page;
    bar_.maximum = std::max(n - page, 0);
    bar_.SetPosition(bar_.position);
}

void TMemo::SetScrollBars(TScrollStyle s) {
    scrollBars_ = s;
    Layout();
    Invalidate();
}
void TMemo::SetWordWrap(bool v) {
    wordWrap_ = v;
    Layout();
    Invalidate();
}
// Alignment moves text inside a row but does not change how lines are split, so a repaint is
// enough.
void TMemo::SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
}

void TMemo::Paint(TCanvas& c) {
    Layout();
    const TRect r = ClientRect();
    look::FillRect(c, r, Color());
    c.Font = Font();
    if (!Enabled()) c.Font.Color = clBtnShadow;
    c.Brush.Style = TBrushStyle::bsClear;
    const int lh = LineHeight();
    const int right = barShown_ ? bar_.area.Left : width_ - kBorder;
    const TRect text{kBorder + 2, kBorder, right - 2, height_ - kBorder};
    std::vector<Row> rows = VisualRows();
    int y = kBorder;
    for (std::size_t i = static_cast<std::size_t>(bar_.position); i < rows.size() && y < height_ - kBorder; ++i, y += lh) {
        const Row& row = rows[i];
        std::string part = row.line < lines_.Count()
                               ? lines_[row.line].substr(static_cast<std::size_t>(row.start), static_cast<std::size_t>(row.length))
                               : std::string();
        int w = c.TextWidth(part);
        int x = text.Left;
        if (alignment_ == taCenter) x = text.Left + (text.Width() - w) / 2;
        else if (alignment_ == taRightJustify) x = text.Right - w;
        c.TextRect(text, x, y, part);
        // At a wrap point one column is both the end of a row and the start of the next. The caret
        // is drawn on the later row, and at a row's end only if that row is the last of its line.
        // With rows "hello big " and "world", column 10 shows before the "w" and column 15 after
        // the "d".
        if (Focused() && !readOnly_ && row.line == caretLine_ && caretCol_ >= row.start &&
            (caretCol_ < row.start + row.length ||
             (caretCol_ == row.start + row.length && (i + 1 >= rows.size() || rows[i + 1].line != row.line)))) {
            int cx = x + c.TextWidth(part.substr(0, static_cast<std::size_t>(caretCol_ - row.start)));
            look::FillRect(c, {cx, y, cx + 1, y + lh - 1}, clBlack);
        }
    }
    look::DrawEdge(c, r, look::Edge::Sunken);
    if (barShown_) bar_.Paint(c, Enabled());
}

void TMemo::ScrollToCaret() {
    std::vector<Row> rows = VisualRows();
    int vr = 0;
    // Rows of a line come in ascending order of start, so the last match is the row that holds the
    // caret. At a wrap point this picks the later row, the same one on which Paint draws the
    // caret.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (rows[static_cast<std::size_t>(i)].line == caretLine_ && rows[static_cast<std::size_t>(i)].start <= caretCol_) vr = i;
    Layout();
    if (vr < bar_.position) bar_.SetPosition(vr);
    else if (vr >= bar_.position + bar_.page) bar_.SetPosition(vr - bar_.page + 1);
}

// Common ending of an edit made by key. The bar's range is refreshed before scrolling to the
// caret, and OnChange comes last so that its handler sees the finished state. No event is raised
// while the form is loading.
void TMemo::Edited() {
    Layout();
    ScrollToCaret();
    Invalidate();
    if (!Loading() && OnChange) OnChange(this);
}

void TMemo::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft) {
        VScrollBar::Part part = bar_.HitTest(x, y);
        if (part != VScrollBar::None) {
            if (bar_.Press(part, y)) Invalidate();
        } else {
            std::vector<Row> rows = VisualRows();
            // A click below the text goes to the last row. The upper bound is valid because
            // VisualRows returns at least one row.
            int vr = std::clamp(bar_.position + (y - kBorder) / LineHeight(), 0, static_cast<int>(rows.size()) - 1);
            const Row& row = rows[static_cast<std::size_t>(vr)];
            caretLine_ = row.line;
            caretCol_ = row.start;
            if (row.line < lines_.Count()) {
                TCanvas& m = look::MeasureCanvas(Font());
                const std::string& line = lines_[row.line];
                // Finds the longest prefix of the row that ends no more than 2 pixels right of the
                // click. With characters 8 wide the prefixes end at 4, 12, 20 and 28; a click at x
                // = 21 allows up to 23, so the caret goes after the second character.
                for (int i = 0; i <= row.length; ++i)
                    if (kBorder + 2 + m.TextWidth(line.substr(static_cast<std::size_t>(row.start), static_cast<std::size_t>(i))) <= x + 2)
                        caretCol_ = row.start + i;
            }
            Invalidate();
        }
    }
    TWinControl::MouseDown(b, s, x, y);
}

void TMemo::MouseMove(TShiftState s, int x, int y) {
    if (bar_.dragging && bar_.Drag(y)) Invalidate();
    TWinControl::MouseMove(s, x, y);
}

void TMemo::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    bar_.dragging = false;
    TWinControl::MouseUp(b, s, x, y);
}

// Return is claimed only while the memo can be edited, since a read-only memo has no use for it in
// KeyDown.
bool TMemo::WantsKey(int vk) const {
    return vk == sys::VK_UP || vk == sys::VK_DOWN || vk == sys::VK_LEFT || vk == sys::VK_RIGHT ||
           vk == sys::VK_HOME || vk == sys::VK_END || vk == sys::VK_PRIOR || vk == sys::VK_NEXT ||
           vk == sys::VK_DELETE || (vk == sys::VK_RETURN && !readOnly_);
}

void TMemo::KeyDown(WORD& key, TShiftState s) {
    TWinControl::KeyDown(key, s);
    // A read-only memo shows no caret, so the keys scroll the view instead: Up and Down by one
    // visual row, the page keys by the rows that fit.
    if (readOnly_) {
        int p = bar_.position;
        switch (key) {
            case sys::VK_UP: --p; break;
            case sys::VK_DOWN: ++p; break;
            case sys::VK_PRIOR: p -= bar_.page; break;
            case sys::VK_NEXT: p += bar_.page; break;
            case sys::VK_HOME: p = 0; break;
            case sys::VK_END: p = bar_.maximum; break;
            default: return;
        }
        if (bar_.SetPosition(p)) Invalidate();
        return;
    }
    // An empty memo has no line to move in. Delete may pass, because its branch checks for an
    // existing line itself.
    if (lines_.Count() == 0 && key != sys::VK_DELETE) return;
    auto lineLen = [this](int l) { return l < lines_.Count() ? static_cast<int>(lines_[l].size()) : 0; };
    switch (key) {
        // Up and Down move by whole lines of text, not by wrapped rows. The column is cut to the
        // new line after the switch, and the cut lasts: going from column 20 through a line of 5
        // characters leaves column 5.
        case sys::VK_UP:
            if (caretLine_ > 0) --caretLine_;
            break;
        case sys::VK_DOWN:
            if (caretLine_ + 1 < lines_.Count()) ++caretLine_;
            break;
        case sys::VK_LEFT:
            // At column 0 the caret goes to the end of the line above. The decrement takes place
            // before lineLen runs, so the length is that of the new line.
            if (caretCol_ > 0) --caretCol_;
            else if (caretLine_ > 0) caretCol_ = lineLen(--caretLine_);
            break;
        case sys::VK_RIGHT:
            if (caretCol_ < lineLen(caretLine_)) ++caretCol_;
            else if (caretLine_ + 1 < lines_.Count()) {
                ++caretLine_;
                caretCol_ = 0;
            }
            break;
        case sys::VK_HOME: caretCol_ = 0; break;
        case sys::VK_END: caretCol_ = lineLen(caretLine_); break;
        case sys::VK_DELETE:
            if (caretLine_ < lines_.Count()) {
                std::string line = lines_[caretLine_];
                // Inside the line, Delete removes the character right of the caret. At the end of
                // the line it pulls the next line up: the joined text is stored first and the
                // following line is removed after that, so the caret keeps its line and column.
                if (caretCol_ < static_cast<int>(line.size())) {
                    line.erase(static_cast<std::size_t>(caretCol_), 1);
                    lines_.SetStrings(caretLine_, line);
                } else if (caretLine_ + 1 < lines_.Count()) {
                    line += lines_[caretLine_ + 1];
                    lines_.SetStrings(caretLine_, line);
                    lines_.Delete(caretLine_ + 1);
                }
                Edited();
            }
            return;
        default: return;
    }
    caretCol_ = std::min(caretCol_, lineLen(caretLine_));
    ScrollToCaret();
    Invalidate();
}

void TMemo::KeyPress(char& key) {
    TWinControl::KeyPress(key);
    // The base class gets the key by reference and runs first; a key that is zero afterwards is
    // not typed.
    if (readOnly_ || key == 0) return;
    // Gives an empty memo a first line, so that reading lines_[caretLine_] below has a line to
    // refer to.
    if (lines_.Count() == 0) lines_.Add("");
    std::string line = lines_[caretLine_];
    caretCol_ = std::min(caretCol_, static_cast<int>(line.size()));
    int total = 0;
    // Each line counts its bytes plus 2 for a line break, the last line too. "ab" and "cd" give 8,
    // though the text with one break between the lines is 6 long.
    for (const auto& l : lines_.Items()) total += static_cast<int>(l.size()) + 2;
    if (key == 8) {
        if (caretCol_ > 0) {
            // The column is reduced before the erase, so the character left of the caret goes:
            // from column 3 it is index 2.
            line.erase(static_cast<std::size_t>(--caretCol_), 1);
            lines_.SetStrings(caretLine_, line);
        } else if (caretLine_ > 0) {
            std::string prev = lines_[caretLine_ - 1];
            caretCol_ = static_cast<int>(prev.size());
            lines_.SetStrings(caretLine_ - 1, prev + line);
            lines_.Delete(caretLine_);
            --caretLine_;
        }
    } else if (key == 13) {
        if (maxLength_ > 0 && total + 2 > maxLength_) return;
        // Enter splits the line at the caret. line is a copy, so its tail can still be read after
        // the stored line has been cut. "hello" at column 2 becomes "he" and "llo", with the caret
        // in front of "llo".
        lines_.SetStrings(caretLine_, line.substr(0, static_cast<std::size_t>(caretCol_)));
        lines_.Insert(caretLine_ + 1, line.substr(static_cast<std::size_t>(caretCol_)));
        ++caretLine_;
        caretCol_ = 0;
    } else if (key >= 32 && key <= 126) {
        // Takes off the 2 counted for a break after the last line and adds the new character. With
        // lines "ab" and "cd" that is 8 - 2 + 1 = 7, so a limit of 7 still lets it in. A limit of
        // zero means no limit.
        if (maxLength_ > 0 && total - 2 + 1 > maxLength_) return;
        line.insert(static_cast<std::size_t>(caretCol_++), 1, key);
        lines_.SetStrings(caretLine_, line);
    } else {
        // Other control characters and bytes outside printable ASCII leave the text alone, and
        // returning here keeps OnChange from being raised for them.
        return;
    }
    Edited();
}

// Shows the text cursor unless another cursor was set explicitly.
TCursor TMemo::EffectiveCursor() const { return cursor_ != crDefault ? cursor_ : crIBeam; }

// Most values go straight into the fields, without layout or repaint per property; Paint runs
// Layout before it draws.
bool TMemo::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "Lines") lines_.Assign(DescStrings(v));
    else if (name == "ReadOnly") readOnly_ = DescBool(v);
    else if (name == "ScrollBars") scrollBars_ = static_cast<TScrollStyle>(DescEnum(v, kScrollStyles));
    else if (name == "WordWrap") wordWrap_ = DescBool(v);
    else if (name == "MaxLength") maxLength_ = DescInt(v);
    else if (name == "Alignment")
        alignment_ = static_cast<TAlignment>(DescEnum(
            v, {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}}));
    else if (name == "OnChange") ctx.BindEvent(v, OnChange);
    else return TWinControl::SetProperty(name, v, ctx);
    return true;
}

// ---- TDrawGrid ---------------------------------------------------------------------------
TDrawGrid::TDrawGrid(TComponent* owner) : TWinControl(owner) {
    width_ = 320;
    height_ = 120;
    color_ = clWindow;
    SetTabStop(true);
    // The number of columns and rows is kept as the length of these vectors, so a new grid is 5 by
    // 5.
    colWidths_.assign(5, defaultColWidth_);
    rowHeights_.assign(5, defaultRowHeight_);
}

// Existing widths are kept and new columns get the default. fixedCols_ is reduced first so that at
// least one column can scroll and the lower bound of the clamps does not exceed the upper: for n =
// 1 all three values become 0.
void TDrawGrid::SetColCount(int n) {
    n = std::max(n, 1);
    colWidths_.resize(static_cast<std::size_t>(n), defaultColWidth_);
    fixedCols_ = std::min(fixedCols_, n - 1);
    col_ = std::clamp(col_, fixedCols_, n - 1);
    leftCol_ = std::clamp(leftCol_, fixedCols_, n - 1);
    Layout();
    Invalidate();
}

void TDrawGrid::SetRowCount(int n) {
    n = std::max(n, 1);
    rowHeights_.resize(static_cast<std::size_t>(n), defaultRowHeight_);
    // The fixed rows are limited before row_ is clamped for the same reason as with the columns.
    // topRow_ needs no line here because Layout clamps it.
    fixedRows_ = std::min(fixedRows_, n - 1);
    row_ = std::clamp(row_, fixedRows_, n - 1);
    Layout();
    Invalidate();
}

// At least one column must remain that is not fixed. The current column is moved out of the fixed
// part, and horizontal scrolling starts again at the first free column.
void TDrawGrid::SetFixedCols(int n) {
    if (n < 0 || n >= ColCount()) throw std::invalid_argument("Fixed column count must be less than column count");
    fixedCols_ = n;
    col_ = std::max(col_, n);
    leftCol_ = n;
    Invalidate();
}

void TDrawGrid::SetFixedRows(int n) {
    if (n < 0 || n >= RowCount()) throw std::invalid_argument("Fixed row count must be less than row count");
    fixedRows_ = n;
    row_ = std::max(row_, n);
    topRow_ = n;
    // Fixed rows take height from the scrolling part, so the vertical bar must be recomputed.
    // Columns do not enter Layout, which is why SetFixedCols does without it.
    Layout();
    Invalidate();
}

// Overwrites every column width, including those set one by one with SetColWidths, and also sets
// the width for columns added later.
void TDrawGrid::SetDefaultColWidth(int w) {
    defaultColWidth_ = w;
    std::fill(colWidths_.begin(), colWidths_.end(), w);
    Invalidate();
}

void TDrawGrid::SetDefaultRowHeight(int h) {
    defaultRowHeight_ = h;
    std::fill(rowHeights_.begin(), rowHeights_.end(), h);
    Layout();
    Invalidate();
}

// The checked access throws std::out_of_range for a column that does not exist.
int TDrawGrid::ColWidths(int c) const { return colWidths_.at(static_cast<std::size_t>(c)); }
int TDrawGrid::RowHeights(int r) const { return rowHeights_.at(static_cast<std::size_t>(r)); }

void TDrawGrid::SetColWidths(int c, int w) {
    int& cur = colWidths_.at(static_cast<std::size_t>(c));
    if (cur == w) return;
    cur = w;
    Invalidate();
}

void TDrawGrid::SetRowHeights(int r, int h) {
    int& cur = rowHeights_.at(static_cast<std::size_t>(r));
    if (cur == h) return;
    cur = h;
    Layout();
    Invalidate();
}

void TDrawGrid::SetGridLineWidth(int w) {
    lineWidth_ = std::max(w, 0);
    Layout();
    Invalidate();
}

void TDrawGrid::SetOptions(std::uint32_t o) {
    options_ = o;
    Layout();
    Invalidate();
}

void TDrawGrid::SetScrollBars(TScrollStyle s) {
    scrollBars_ = s;
    Layout();
    Invalidate();
}

void TDrawGrid::SetFixedColor(TColor c) {
    fixedColor_ = c;
    Invalidate();
}

namespace {
// Line space is added to every row if either the normal or the fixed cells have horizontal lines,
// so all rows use one spacing. Paint decides per cell whether the line is drawn.
int HLine(std::uint32_t o, int w) { return (o & (goHorzLine | goFixedHorzLine)) ? w : 0; }
int VLine(std::uint32_t o, int w) { return (o & (goVertLine | goFixedVertLine)) ? w : 0; }
}  // namespace

// Depends on barShown_, so the result is right only after Layout has run for the current state.
int TDrawGrid::InnerWidth() const { return width_ - 2 * border_ - (barShown_ ? VScrollBar::Size : 0); }
int TDrawGrid::InnerHeight() const { return height_ - 2 * border_; }

// Recomputes topRow_ and the vertical bar. Example with no grid lines: inner height 100, ten rows
// of 20 and one fixed row leave 80, so rows 9, 8, 7 and 6 fit and maxTop is 6. The bar then runs
// from 0 to 5, since its position counts from the first row that is not fixed. The mouse handlers
// add fixedRows_ back.
void TDrawGrid::Layout() {
    const int lw = HLine(options_, lineWidth_);
    int fixedH = 0;
    for (int r = 0; r < fixedRows_; ++r) fixedH += rowHeights_[static_cast<std::size_t>(r)] + lw;
    const int avail = InnerHeight() - fixedH;
    // The last top row at which the final rows fill the view.
    int maxTop = RowCount() - 1, used = 0;
    for (int r = RowCount() - 1; r >= fixedRows_; --r) {
        used += rowHeights_[static_cast<std::size_t>(r)] + lw;
        if (used > avail) break;
        maxTop = r;
    }
    // Keeps the lower bound of the clamp below from exceeding the upper.
    maxTop = std::max(maxTop, fixedRows_);
    const bool wantBar = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    barShown_ = wantBar && maxTop > fixedRows_;
    topRow_ = std::clamp(topRow_, fixedRows_, maxTop);
    bar_.area = barShown_ ? TRect{width_ - border_ - VScrollBar::Size, border_, width_ - border_, height_ - border_}
                          : TRect{};
    bar_.maximum = maxTop - fixedRows_;
    bar_.position = topRow_ - fixedRows_;
    // Must follow the assignment of topRow_, because VisibleRowCount counts from there.
    bar_.page = std::max(VisibleRowCount(), 1);
}

// Counts the scrolling rows that fit completely, starting at topRow_. It can be 0 in a low grid,
// so callers that need a step or page raise it to 1.
int TDrawGrid::VisibleRowCount() const {
    const int lw = HLine(options_, lineWidth_);
    int y = 0;
    for (int r = 0; r < fixedRows_; ++r) y += rowHeights_[static_cast<std::size_t>(r)] + lw;
    int n = 0;
    for (int r = topRow_; r < RowCount(); ++r) {
        y += rowHeights_[static_cast<std::size_t>(r)] + lw;
        if (y > InnerHeight()) break;
        ++n;
    }
    return n;
}

// Brings the current row into view with the least scrolling. Downward it goes one row at a time
// because row heights may differ and the number of visible rows changes with the top row. The
// final Layout carries the new topRow_ over to the bar.
void TDrawGrid::ClampTop() {
    Layout();
    if (row_ < topRow_) topRow_ = std::max(row_, fixedRows_);
    while (row_ >= topRow_ + std::max(VisibleRowCount(), 1) && topRow_ < row_) ++topRow_;
    Layout();
}

// Returns an empty rectangle for a cell that does not exist, is scrolled away or starts beyond the
// inner area. Scrolled columns are left out of the sum: with border 2, one fixed column, leftCol_
// 3 and widths of 64 without lines, column 4 starts at 2 + 64 + 64 = 130. The result may reach
// past the inner area, so Paint clips it.
TRect TDrawGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return {};
    if (col >= fixedCols_ && col < leftCol_) return {};
    if (row >= fixedRows_ && row < topRow_) return {};
    const int lwh = HLine(options_, lineWidth_), lwv = VLine(options_, lineWidth_);
    int x = border_;
    for (int c = 0; c < col; ++c) {
        if (c >= fixedCols_ && c < leftCol_) continue;
        x += colWidths_[static_cast<std::size_t>(c)] + lwv;
    }
    int y = border_;
    for (int r = 0; r < row; ++r) {
        if (r >= fixedRows_ && r < topRow_) continue;
        y += rowHeights_[static_cast<std::size_t>(r)] + lwh;
    }
    if (x >= border_ + InnerWidth() || y >= border_ + InnerHeight()) return {};
    return {x, y, x + colWidths_[static_cast<std::size_t>(col)], y + rowHeights_[static_cast<std::size_t>(row)]};
}

// Tries the cells through CellRect, so hits match what is painted. Fixed cells are reported too,
// and the callers sort them out. col and row are written only when the result is true.
bool TDrawGrid::MouseToCell(int x, int y, int& col, int& row) const {
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c) {
            TRect cr = CellRect(c, r);
            if (cr.Empty()) continue;
            // The grid line after a cell counts to the cell.
            cr.Right += VLine(options_, lineWidth_);
            cr.Bottom += HLine(options_, lineWidth_);
            if (cr.Contains(x, y)) {
                col = c;
                row = r;
                return true;
            }
        }
    return false;
}

// Moves the current cell for mouse and keys, which may pass targets outside the grid since they
// are clamped here. With goRowSelect the column stays as it is, so only a new row counts as a
// move.
bool TDrawGrid::MoveTo(int col, int row) {
    col = std::clamp(col, fixedCols_, ColCount() - 1);
    row = std::clamp(row, fixedRows_, RowCount() - 1);
    if (options_ & goRowSelect) col = col_;
    if (col == col_ && row == row_) return false;
    bool can = true;
    // The handler is asked before anything changes: it gets the target cell while col_ and row_
    // still hold the old one, and setting can to false cancels the move.
    if (OnSelectCell) OnSelectCell(this, col, row, can);
    if (!can) return false;
    col_ = col;
    row_ = row;
    ClampTop();
    Invalidate();
    Click();
    return true;
}

void TDrawGrid::SetRow(int r) {
    if (r < 0 || r >= RowCount()) throw std::out_of_range("Grid index out of range");
    if (r == row_) return;
    // During loading the row is only stored, without asking OnSelectCell or raising Click; Loaded
    // limits it to the rows that are not fixed.
    if (Loading()) {
        row_ = r;
        return;
    }
    MoveTo(col_, r);
}

void TDrawGrid::SetCol(int c) {
    if (c < 0 || c >= ColCount()) throw std::out_of_range("Grid index out of range");
    if (c == col_) return;
    if (Loading()) {
        col_ = c;
        return;
    }
    // Repeats the question to OnSelectCell instead of calling MoveTo, because MoveTo would keep
    // the old column when goRowSelect is set.
    bool can = true;
    if (OnSelectCell) OnSelectCell(this, c, row_, can);
    if (!can) return;
    col_ = c;
    Invalidate();
    Click();
}

// Any value may be passed, since Layout clamps it between the first scrolling row and the last
// useful top row.
void TDrawGrid::SetTopRow(int r) {
    topRow_ = r;
    Layout();
    Invalidate();
}

void TDrawGrid::SetLeftCol(int c) {
    leftCol_ = std::clamp(c, fixedCols_, ColCount() - 1);
    Invalidate();
}

void TDrawGrid::Paint(TCanvas& c) {
    Layout();
    const TRect r = ClientRect();
    look::FillRect(c, r, Color());
    const int lwh = HLine(options_, lineWidth_), lwv = VLine(options_, lineWidth_);
    const TRect inner{border_, border_, border_ + InnerWidth(), border_ + InnerHeight()};
    TCanvas& uc = ControlCanvas();
    for (int row = 0; row < RowCount(); ++row) {
        for (int col = 0; col < ColCount(); ++col) {
            TRect cell = CellRect(col, row);
            if (cell.Width() <= 0 || cell.Height() <= 0) continue;
            // Clipping keeps a partly visible cell off the frame and the scroll bar. The handler
            // also receives this clipped rectangle.
            cell = cell.Intersect(inner);
            if (cell.Empty()) continue;
            const bool fixed = col < fixedCols_ || row < fixedRows_;
            const bool selected = !fixed && row == row_ && ((options_ & goRowSelect) || col == col_);
            TGridDrawState state = 0;
            if (fixed) state |= gdFixed;
            if (selected) state |= gdSelected;
            if (!fixed && row == row_ && col == col_ && Focused()) state |= gdFocused;
            // Without default drawing the cell background is left to OnDrawCell, while the grid
            // lines are still drawn here.
            if (defaultDrawing_) {
                if (fixed) {
                    look::FillRect(c, cell, fixedColor_);
                    look::DrawEdge(c, cell, look::Edge::RaisedThin);
                } else {
                    look::FillRect(c, cell, selected ? clHighlight : Color());
                }
            }
            // Grid lines right of and below the cell.
            if (lwv > 0 && (options_ & (fixed ? goFixedVertLine : goVertLine)))
                look::FillRect(c, {cell.Right, cell.Top, cell.Right + lwv, cell.Bottom + lwh},
                               fixed ? clBlack : clBtnFace);
            // Both line strips include the corner at the lower right of the cell, so crossing
            // lines leave no gap.
            if (lwh > 0 && (options_ & (fixed ? goFixedHorzLine : goHorzLine)))
                look::FillRect(c, {cell.Left, cell.Bottom, cell.Right + lwv, cell.Bottom + lwh},
                               fixed ? clBlack : clBtnFace);
            if (OnDrawCell) {
                // Font and brush are set again for each cell, so changes made by the handler for
                // one cell do not carry over to the next.
                uc.Font = Font();
                uc.Brush.Style = TBrushStyle::bsSolid;
                uc.Brush.Bitmap = nullptr;
                uc.Brush.Color = fixed ? fixedColor_ : selected ? clHighlight : Color();
                if (selected && defaultDrawing_) uc.Font.Color = clHighlightText;
                OnDrawCell(this, col, row, cell, state);
            }
            // Drawn after the handler so that its painting does not cover the focus frame. With
            // goRowSelect the cell gets no frame of its own; the row is framed after the loops.
            if ((state & gdFocused) && defaultDrawing_ && !(options_ & goRowSelect)) look::DrawFocusRect(c, cell);
        }
    }
    if ((options_ & goRowSelect) && Focused()) {
        TRect first = CellRect(fixedCols_, row_), last = CellRect(ColCount() - 1, row_);
        if (!first.Empty()) look::DrawFocusRect(c, first.Union(last).Intersect(inner));
    }
    if (border_ > 0) look::DrawEdge(c, r, look::Edge::Sunken);
    if (barShown_) bar_.Paint(c, Enabled());
}

void TDrawGrid::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft) {
        VScrollBar::Part part = bar_.HitTest(x, y);
        if (part != VScrollBar::None) {
            // The bar has already moved its position; SetTopRow turns it into a row number and
            // repaints.
            if (bar_.Press(part, y)) SetTopRow(fixedRows_ + bar_.position);
        } else {
            int col, row;
            // col and row have no value until MouseToCell succeeds, so it must stay first in this
            // condition.
            if (MouseToCell(x, y, col, row) && col >= fixedCols_ && row >= fixedRows_) {
                // Set even if OnSelectCell refuses this cell, so a drag can still go on to another
                // one.
                selecting_ = true;
                MoveTo(col, row);
            }
        }
    }
    TWinControl::MouseDown(b, s, x, y);
}

void TDrawGrid::MouseMove(TShiftState s, int x, int y) {
    if (bar_.dragging) {
        if (bar_.Drag(y)) SetTopRow(fixedRows_ + bar_.position);
    } else if (selecting_ && (s & ssLeft)) {
        int col, row;
        if (MouseToCell(x, y, col, row) && col >= fixedCols_ && row >= fixedRows_) MoveTo(col, row);
    }
    TWinControl::MouseMove(s, x, y);
}

// Ends both kinds of drag, whichever button is released.
void TDrawGrid::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    bar_.dragging = false;
    selecting_ = false;
    TWinControl::MouseUp(b, s, x, y);
}

bool TDrawGrid::WantsKey(int vk) const {
    return vk == sys::VK_UP || vk == sys::VK_DOWN || vk == sys::VK_LEFT || vk == sys::VK_RIGHT ||
           vk == sys::VK_PRIOR || vk == sys::VK_NEXT || vk == sys::VK_HOME || vk == sys::VK_END;
}

// The row keys rely on MoveTo for clamping: Page Up from row 3 with a page of 6 asks for row -3
// and lands on the first row that is not fixed. Home and End change the row and keep the column.
void TDrawGrid::KeyDown(WORD& key, TShiftState s) {
    TWinControl::KeyDown(key, s);
    const int page = std::max(VisibleRowCount(), 1);
    switch (key) {
        case sys::VK_UP: MoveTo(col_, row_ - 1); break;
        case sys::VK_DOWN: MoveTo(col_, row_ + 1); break;
        case sys::VK_PRIOR: MoveTo(col_, row_ - page); break;
        case sys::VK_NEXT: MoveTo(col_, row_ + page); break;
        case sys::VK_HOME: MoveTo(col_, fixedRows_); break;
        case sys::VK_END: MoveTo(col_, RowCount() - 1); break;
        case sys::VK_LEFT:
            // The target is clamped before the call because SetCol throws for an index outside the
            // grid and would accept a fixed column.
            if (!(options_ & goRowSelect)) SetCol(std::max(col_ - 1, fixedCols_));
            break;
        case sys::VK_RIGHT:
            if (!(options_ & goRowSelect)) SetCol(std::min(col_ + 1, ColCount() - 1));
            break;
        default: break;
    }
}

// Brings the stored row and column out of the fixed part once all counts are known, as SetRow and
// SetCol skip this while loading.
void TDrawGrid::Loaded() {
    TWinControl::Loaded();
    row_ = std::clamp(row_, fixedRows_, RowCount() - 1);
    col_ = std::clamp(col_, fixedCols_, ColCount() - 1);
    Layout();
}

bool TDrawGrid::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    // The counts go through their setters, so the order in the description matters: a FixedCols of
    // 6 is refused while the grid still has its initial 5 columns, and works if a larger ColCount
    // comes first.
    if (name == "ColCount") SetColCount(DescInt(v));
    else if (name == "RowCount") SetRowCount(DescInt(v));
    else if (name == "FixedCols") SetFixedCols(DescInt(v));
    else if (name == "FixedRows") SetFixedRows(DescInt(v));
    else if (name == "DefaultColWidth") SetDefaultColWidth(DescInt(v));
    else if (name == "DefaultRowHeight") SetDefaultRowHeight(DescInt(v));
    else if (name == "GridLineWidth") SetGridLineWidth(DescInt(v));
    else if (name == "FixedColor") fixedColor_ = DescColor(v);
    else if (name == "DefaultDrawing") defaultDrawing_ = DescBool(v);
    else if (name == "ScrollBars") scrollBars_ = static_cast<TScrollStyle>(DescEnum(v, kScrollStyles));
    else if (name == "BorderStyle") border_ = DescEnum(v, {{"bsNone", 0}, {"bsSingle", kBorder}});
    else if (name == "Options")
        options_ = DescSet(v, {{"goFixedVertLine", goFixedVertLine}, {"goFixedHorzLine", goFixedHorzLine},
                               {"goVertLine", goVertLine}, {"goHorzLine", goHorzLine},
                               {"goRangeSelect", goRangeSelect}, {"goDrawFocusSelected", goDrawFocusSelected},
                               {"goRowSizing", goRowSizing}, {"goColSizing", goColSizing},
                               {"goRowMoving", goRowMoving}, {"goColMoving", goColMoving},
                               {"goEditing", goEditing}, {"goTabs", goTabs}, {"goRowSelect", goRowSelect},
                               {"goAlwaysShowEditor", goAlwaysShowEditor}, {"goThumbTracking", goThumbTracking}});
    else if (name == "OnDrawCell") ctx.BindEvent(v, OnDrawCell);
    else if (name == "OnSelectCell") ctx.BindEvent(v, OnSelectCell);
    else return TWinControl::SetProperty(name, v, ctx);
    return true;
}

// ---- TTabSheet ---------------------------------------------------------------------------
TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    // A sheet starts hidden; its page control makes it visible when it becomes the active page.
    parentColor_ = true;
    visible_ = false;
}

// Null if the sheet has no parent or sits in another kind of control, so callers test the result.
TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(parent_); }

int TTabSheet::PageIndex() const {
    TPageControl* pc = PageControl();
    if (!pc) return -1;
    for (int i = 0; i < pc->PageCount(); ++i)
        if (pc->Pages(i) == this) return i;
    return -1;
}

// Affects the tab alone: the active page is not changed. The page control draws the tabs, so it is
// the one to repaint.
void TTabSheet::SetTabVisible(bool v) {
    tabVisible_ = v;
    if (TPageControl* pc = PageControl()) pc->Invalidate();
}

void TTabSheet::SetCaption(const std::string& s) {
    caption_ = s;
    if (TPageControl* pc = PageControl()) pc->Invalidate();
}

// PageControl() reads the current parent, which fixes the order: leave the old control before the
// parent changes, and join the new one afterwards. AddPage may activate the sheet, and
// SetActivePage throws unless the sheet already has this control as its parent.
void TTabSheet::SetParent(TWinControl* p) {
    if (TPageControl* old = PageControl()) old->RemovePage(this);
    TWinControl::SetParent(p);
    if (TPageControl* pc = PageControl()) pc->AddPage(this);
}

void TTabSheet::Paint(TCanvas& c) { look::FillRect(c, ClientRect(), Color()); }

bool TTabSheet::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "TabVisible") tabVisible_ = DescBool(v);
    else if (name == "Visible") return false;  // the page control shows its sheets
    else return TWinControl::SetProperty(name, v, ctx);
    return true;
}

// ---- TPageControl ------------------------------------------------------------------------
TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
    width_ = 289;
    height_ = 193;
    SetTabStop(true);
}

int TPageControl::TabHeight() const { return look::MeasureCanvas(Font()).TextHeight("Hg") + 8; }

// Tabs follow each other from x = 2, and hidden ones take no space and give an empty rectangle.
// Captions 30 and 5 wide give tabs from 2 to 44 and from 44 to 68, the second raised to the
// minimum width of 24. An index out of range also gives an empty rectangle.
TRect TPageControl::TabRect(int i) const {
    TCanvas& m = look::MeasureCanvas(Font());
    int x = 2;
    for (int k = 0; k < PageCount(); ++k) {
        TTabSheet* p = pages_[static_cast<std::size_t>(k)];
        if (!p->TabVisible()) {
            if (k == i) return {};
            continue;
        }
        int w = std::max(m.TextWidth(look::StripAccel(p->Caption())) + 12, 24);
        if (k == i) return {x, 2, x + w, TabHeight()};
        x += w;
    }
    return {};
}

TRect TPageControl::PageArea() const { return {0, TabHeight(), width_, height_}; }

// Places hidden sheets too, so switching pages needs no layout. The inset of 4 leaves room for the
// frame: at 289 by 193 with tabs 21 high, a sheet gets position 4, 25 and size 281 by 164.
void TPageControl::LayoutPages() {
    const TRect a = PageArea();
    for (TTabSheet* p : pages_) p->SetBounds(a.Left + 4, a.Top + 4, a.Width() - 8, a.Height() - 8);
}

void TPageControl::SetBounds(int l, int t, int w, int h) {
    // The base class must store the new size first, because PageArea is computed from it.
    TWinControl::SetBounds(l, t, w, h);
    LayoutPages();
}

void TPageControl::AddPage(TTabSheet* p) {
    pages_.push_back(p);
    LayoutPages();
    // The first sheet becomes the active page and later ones are hidden. The qualified call runs
    // TControl's version directly, bypassing any override.
    if (active_ == nullptr) SetActivePage(p);
    else p->TControl::SetVisible(false);
    Invalidate();
}

void TPageControl::RemovePage(TTabSheet* p) {
    // The sheet leaves the list before a successor is chosen, so the front page cannot be the one
    // being removed. active_ is cleared first, so SetActivePage sees no old page to hide.
    std::erase(pages_, p);
    if (active_ == p) {
        active_ = nullptr;
        if (!pages_.empty()) SetActivePage(pages_.front());
    }
    Invalidate();
}

// Null is allowed and leaves no page shown. OnChange is not raised here; the mouse and key
// handlers do that, so a switch made by the program stays silent.
void TPageControl::SetActivePage(TTabSheet* p) {
    if (p == active_) return;
    if (p && p->PageControl() != this) throw std::invalid_argument("the sheet is not a page of this control");
    TTabSheet* old = active_;
    active_ = p;
    if (p) p->TControl::SetVisible(true);
    if (old) old->TControl::SetVisible(false);
    Invalidate();
}

int TPageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

// An index outside the list deselects the page instead of throwing.
void TPageControl::SetActivePageIndex(int i) {
    if (i < 0 || i >= PageCount()) SetActivePage(nullptr);
    else SetActivePage(pages_[static_cast<std::size_t>(i)]);
}

// Walks around the ring of pages and stops at the first visible tab; from the last page, forward
// leads to page 0. The loop is limited to n steps, which from an active page lead back to that
// page if no other tab is visible.
void TPageControl::SelectNextPage(bool forward) {
    const int n = PageCount();
    if (n == 0) return;
    int i = ActivePageIndex();
    for (int k = 0; k < n; ++k) {
        i = forward ? (i + 1) % n : (i <= 0 ? n - 1 : i - 1);
        if (pages_[static_cast<std::size_t>(i)]->TabVisible()) break;
    }
    SetActivePageIndex(i);
}

void TPageControl::Paint(TCanvas& c) {
    const TColor back = parent_ ? parent_->Color() : clBtnFace;
    const int th = TabHeight();
    look::FillRect(c, {0, 0, width_, th}, back);
    const TRect body{0, th, width_, height_};
    look::FillRect(c, body, clBtnFace);
    look::DrawEdge(c, body, look::Edge::Raised);
    c.Font = Font();
    for (int i = 0; i < PageCount(); ++i) {
        TRect t = TabRect(i);
        if (t.Empty()) continue;
        const bool act = pages_[static_cast<std::size_t>(i)] == active_;
        // The active tab is enlarged to stand out from its neighbours and to reach into the body
        // below.
        if (act) t = {t.Left - 2, t.Top - 2, t.Right + 2, t.Bottom + 1};
        look::FillRect(c, t, clBtnFace);
        look::FillRect(c, {t.Left, t.Top + 2, t.Left + 1, t.Bottom}, clBtnHighlight);
        look::FillRect(c, {t.Left + 1, t.Top + 1, t.Left + 2, t.Top + 2}, clBtnHighlight);
        look::FillRect(c, {t.Left + 2, t.Top, t.Right - 2, t.Top + 1}, clBtnHighlight);
        look::FillRect(c, {t.Right - 2, t.Top + 1, t.Right - 1, t.Bottom}, clBtnShadow);
        look::FillRect(c, {t.Right - 1, t.Top + 2, t.Right, t.Bottom}, clBlack);
        // Covers the top edge of the body under the active tab, so tab and page look joined. This
        // works only because the body was drawn before the tabs.
        if (act) look::FillRect(c, {t.Left + 1, t.Bottom - 1, t.Right - 2, t.Bottom + 1}, clBtnFace);
        TRect text = t;
        text.Top += act ? 1 : 2;
        look::DrawText(c, text, look::StripAccel(pages_[static_cast<std::size_t>(i)]->Caption()), taCenter,
                       tlCenter, false, Enabled());
        if (act && Focused()) look::DrawFocusRect(c, {t.Left + 3, t.Top + 3, t.Right - 3, t.Bottom - 2});
    }
}

void TPageControl::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft)
        for (int i = 0; i < PageCount(); ++i)
            if (TabRect(i).Contains(x, y)) {
                // A click on the tab that is already active raises no OnChange.
                if (pages_[static_cast<std::size_t>(i)] != active_) {
                    SetActivePageIndex(i);
                    if (OnChange) OnChange(this);
                }
                break;
            }
    TWinControl::MouseDown(b, s, x, y);
}

void TPageControl::KeyDown(WORD& key, TShiftState s) {
    TWinControl::KeyDown(key, s);
    if (key == sys::VK_LEFT || key == sys::VK_RIGHT) {
        // SelectNextPage may end on the same page, for example with a single tab, so the pages are
        // compared before OnChange is raised.
        TTabSheet* before = active_;
        SelectNextPage(key == sys::VK_RIGHT);
        if (active_ != before && OnChange) OnChange(this);
    }
}

// The tab height follows the font, so bounds computed when the sheets were added may no longer fit
// once all properties are read.
void TPageControl::Loaded() {
    TWinControl::Loaded();
    LayoutPages();
}

bool TPageControl::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "ActivePage") {
        std::string id = DescIdent(v);
        // The name is looked up later, since the sheet may not exist yet when this property is
        // read. id is copied into the callback, but ctx is held by reference and must outlive the
        // deferred call. A name that is not a page of this control raises an exception.
        ctx.Defer([this, id, &ctx] {
            auto* p = dynamic_cast<TTabSheet*>(ctx.FindByName(id));
            if (p == nullptr || p->PageControl() != this)
                throw std::invalid_argument("ActivePage: " + id + " is not a page of " + Name());
            SetActivePage(p);
        });
    } else if (name == "OnChange") ctx.BindEvent(v, OnChange);
    else return TWinControl::SetProperty(name, v, ctx);
    return true;
}

}  // namespace ui
