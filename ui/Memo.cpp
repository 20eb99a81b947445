// The memo: lines of text, wrapped to its width, with a caret and a scroll bar.
#include "ui/Memo.h"

#include <algorithm>
#include <array>
#include "sys/Sys.h"
#include "ui/FormDesc.h"
#include "ui/Look.h"
#include "ui/ScrollBar.h"

namespace ui {

// ---- TMemo -------------------------------------------------------------------------------
TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
    width_ = 185;
    height_ = 89;
    color_ = clWindow;
    SetTabStop(true);
    lines_.OnChange = [this] {
        caretLine_ = std::min(caretLine_, std::max(lines_.Count() - 1, 0));
        Layout();
        Invalidate();
    };
}

int TMemo::LineHeight() const { return look::MeasureCanvas(Font()).TextHeight("Hg") + 1; }

// Returns start and length pairs that cover s without gaps or overlaps, so a caret column can be
// found in them directly. Empty text gives no rows.
std::vector<MemoRow> WrapMemoLine(TCanvas& m, const std::string& s, int width) {
    std::vector<MemoRow> rows;
    // The width a character adds after its neighbour: its advance and the pair's kerning.
    std::array<int, 256> advance;
    // -1 marks a character not measured yet, so each one is measured once per call at most.
    advance.fill(-1);
    auto alone = [&](char c) {
        // The cast matters because char may be signed, and a negative value would index outside
        // the table.
        int& a = advance[static_cast<unsigned char>(c)];
        if (a < 0) a = m.TextWidth(std::string(1, c));
        return a;
    };
    // If "A" is 8 wide and "AV" is 15, V adds 7. Summing these steps follows the kerning without
    // measuring the whole run again for each character.
    auto after = [&](char prev, char c) {
        const char pair[2] = {prev, c};
        return m.TextWidth(std::string(pair, 2)) - alone(prev);
    };
    const int n = static_cast<int>(s.size());
    int start = 0;
    while (start < n) {
        // The longest run from start that fits, and the last space just after a fitting part.
        int end = start, w = 0, lastSpace = -1;
        while (end < n) {
            const char c = s[static_cast<std::size_t>(end)];
            // The first character of a row has no neighbour on its left, so it counts with its
            // full width.
            const int add = end == start ? alone(c) : after(s[static_cast<std::size_t>(end - 1)], c);
            if (w + add > width) break;
            w += add;
            ++end;
            // Looks one character ahead, so a space directly after the fitting part counts as a
            // break even if it does not fit itself.
            if (end < n && s[static_cast<std::size_t>(end)] == ' ') lastSpace = end;
        }
        if (end >= n) {
            rows.push_back({start, n - start});
            break;
        }
        // Breaks after the space, which stays on the upper row. With room for 8 characters, "hello
        // world" fits up to "hello wo"; the space is at 5, so the rows are {0, 6} and {6, 5}.
        if (lastSpace > start) end = lastSpace + 1;
        // Takes one character even if the width is too small for it; otherwise start would not
        // advance and the loop would not end.
        if (end <= start) end = start + 1;
        rows.push_back({start, end - start});
        start = end;
    }
    return rows;
}

std::vector<TMemo::Row> TMemo::VisualRows() {
    std::vector<Row> rows;
    TCanvas& m = look::MeasureCanvas(Font());
    const bool vbar = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    // The 4 is the 2-pixel margin on either side of the text. This must agree with the text
    // rectangle in Paint, or rows would be cut off or break too early.
    const int width = width_ - 2 * kListBorder - 4 - (vbar ? VScrollBar::Size : 0);
    // A horizontal scroll style switches wrapping off, whatever wordWrap_ says.
    const bool wrap = wordWrap_ && scrollBars_ != ssHorizontal && scrollBars_ != ssBoth;
    for (int li = 0; li < lines_.Count(); ++li) {
        const std::string& s = lines_[li];
        // An empty line normally passes here and gets a row of length 0, which gives it height and
        // a place for the caret.
        if (!wrap || m.TextWidth(s) <= width) {
            rows.push_back({li, 0, static_cast<int>(s.size())});
            continue;
        }
        for (const MemoRow& r : WrapMemoLine(m, s, width)) rows.push_back({li, r.start, r.length});
    }
    if (rows.empty()) rows.push_back({0, 0, 0});
    return rows;
}

// Wraps the entire text again to count its rows, so the cost grows with the text. Unlike in the
// list box, the bar depends on the style alone and shows even when everything fits.
void TMemo::Layout() {
    const bool vbar = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    const int page = std::max((height_ - 2 * kListBorder) / LineHeight(), 1);
    const int n = static_cast<int>(VisualRows().size());
    barShown_ = vbar;
    bar_.area = vbar ? TRect{width_ - kListBorder - VScrollBar::Size, kListBorder, width_ - kListBorder, height_ - kListBorder}
                     : TRect{};
    bar_.page = page;
    // With 20 rows and a page of 6 the last position is 14, which puts the final row at the
    // bottom.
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
    const int right = barShown_ ? bar_.area.Left : width_ - kListBorder;
    const TRect text{kListBorder + 2, kListBorder, right - 2, height_ - kListBorder};
    std::vector<Row> rows = VisualRows();
    int y = kListBorder;
    for (std::size_t i = static_cast<std::size_t>(bar_.position); i < rows.size() && y < height_ - kListBorder; ++i, y += lh) {
        const Row& row = rows[i];
        std::string part = row.line < lines_.Count()
                               ? lines_[row.line].substr(static_cast<std::size_t>(row.start), static_cast<std::size_t>(row.length))
                               : std::string();
        int w = c.TextWidth(part);
        int x = text.Left;
        if (alignment_ == taCenter) x = text.Left + (text.Width() - w) / 2;
        else if (alignment_ == taRightJustify) x = text.Right - w;
        c.TextRect(text, x, y, part);
        // Where a line wraps, the end of one row and the start of the next are the same column.
        // The caret is drawn at the start of the lower row, and at a row's end just when no
        // further row of that line follows. For rows {0, 6} and {6, 5}, column 6 shows on the
        // second row and column 11 at its end.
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
    // The last row that starts at or before the column wins, which matches the row where Paint
    // puts the caret at a wrap.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (rows[static_cast<std::size_t>(i)].line == caretLine_ && rows[static_cast<std::size_t>(i)].start <= caretCol_) vr = i;
    Layout();
    if (vr < bar_.position) bar_.SetPosition(vr);
    else if (vr >= bar_.position + bar_.page) bar_.SetPosition(vr - bar_.page + 1);
}

void TMemo::Edited() {
    Layout();
    ScrollToCaret();
    Invalidate();
    // Tells the owner about edits made with the keyboard. The hook on lines_ does not raise this
    // event, so assigning lines from code stays silent.
    if (!Loading() && OnChange) OnChange(this);
}

void TMemo::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft) {
        VScrollBar::Part part = bar_.HitTest(x, y);
        if (part != VScrollBar::None) {
            if (bar_.Press(part, y)) Invalidate();
        } else {
            std::vector<Row> rows = VisualRows();
            // A press below the text counts as one on the last row. The lower bound of the range
            // relies on VisualRows giving at least one row.
            int vr = std::clamp(bar_.position + (y - kListBorder) / LineHeight(), 0, static_cast<int>(rows.size()) - 1);
            const Row& row = rows[static_cast<std::size_t>(vr)];
            caretLine_ = row.line;
            caretCol_ = row.start;
            if (row.line < lines_.Count()) {
                TCanvas& m = look::MeasureCanvas(Font());
                const std::string& line = lines_[row.line];
                // Tries each prefix of the row and keeps the longest that ends no more than 2
                // pixels right of the mouse. With 7-pixel characters, a press 13 pixels into the
                // text gives column 2, one at 11 gives column 1.
                for (int i = 0; i <= row.length; ++i)
                    if (kListBorder + 2 + m.TextWidth(line.substr(static_cast<std::size_t>(row.start), static_cast<std::size_t>(i))) <= x + 2)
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

void TMemo::MouseCaptureLost() { bar_.dragging = false; }

bool TMemo::WantsKey(int vk) const {
    // Return is claimed just when it can insert a line; a read-only memo leaves it to others.
    return vk == sys::VK_UP || vk == sys::VK_DOWN || vk == sys::VK_LEFT || vk == sys::VK_RIGHT ||
           vk == sys::VK_HOME || vk == sys::VK_END || vk == sys::VK_PRIOR || vk == sys::VK_NEXT ||
           vk == sys::VK_DELETE || (vk == sys::VK_RETURN && !readOnly_);
}

void TMemo::KeyDown(WORD& key, TShiftState s) {
    TWinControl::KeyDown(key, s);
    // Without editing there is no caret to move, so the keys scroll by rows instead. The new
    // position may be out of range here and is left to SetPosition to limit.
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
    // With no lines there is nowhere to move. Delete gets past this test but finds no line at the
    // caret below and does nothing.
    if (lines_.Count() == 0 && key != sys::VK_DELETE) return;
    auto lineLen = [this](int l) { return l < lines_.Count() ? static_cast<int>(lines_[l].size()) : 0; };
    switch (key) {
        // Up and Down go by lines of text, not by wrapped rows. The column is cut to the new
        // line's length after the switch.
        case sys::VK_UP:
            if (caretLine_ > 0) --caretLine_;
            break;
        case sys::VK_DOWN:
            if (caretLine_ + 1 < lines_.Count()) ++caretLine_;
            break;
        case sys::VK_LEFT:
            // At column 0, Left goes on to the end of the line above, just as Right at a line's
            // end goes to the start of the next.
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
                if (caretCol_ < static_cast<int>(line.size())) {
                    line.erase(static_cast<std::size_t>(caretCol_), 1);
                    lines_.SetStrings(caretLine_, line);
                } else if (caretLine_ + 1 < lines_.Count()) {
                    // At the end of a line, Delete pulls up the next one: "ab" and "cd" become
                    // "abcd" and the caret stays after "ab".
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
    // A key that the base handler has set to 0 counts as handled.
    if (readOnly_ || key == 0) return;
    // Gives typing a line to work on, since the code below reads the caret's line without
    // checking.
    if (lines_.Count() == 0) lines_.Add("");
    std::string line = lines_[caretLine_];
    // The column may be left over from a longer line, and erase, substr and insert need it within
    // this one.
    caretCol_ = std::min(caretCol_, static_cast<int>(line.size()));
    int total = 0;
    // Counts 2 for the line break after each line, the last one included.
    for (const auto& l : lines_.Items()) total += static_cast<int>(l.size()) + 2;
    if (key == 8) {
        if (caretCol_ > 0) {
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
        lines_.SetStrings(caretLine_, line.substr(0, static_cast<std::size_t>(caretCol_)));
        // The tail is inserted before the caret moves down, so the line it moves to exists. "abcd"
        // split at column 2 gives "ab" and "cd", with the caret before "c".
        lines_.Insert(caretLine_ + 1, line.substr(static_cast<std::size_t>(caretCol_)));
        ++caretLine_;
        caretCol_ = 0;
    } else if (key >= 32 && key <= 126) {
        // Takes off the break counted for the last line and adds the new character. Lines "ab" and
        // "cd" total 8, so the text is 6 long; a limit of 7 accepts one more character and refuses
        // the next. A limit of 0 means none.
        if (maxLength_ > 0 && total - 2 + 1 > maxLength_) return;
        // Moves the caret behind the new character before Edited scrolls to it.
        line.insert(static_cast<std::size_t>(caretCol_++), 1, key);
        lines_.SetStrings(caretLine_, line);
    } else {
        // Leaves before Edited, so other control characters and anything outside plain ASCII cause
        // no change event.
        return;
    }
    Edited();
}

// Shows the text cursor unless another one was chosen explicitly.
TCursor TMemo::EffectiveCursor() const { return cursor_ != crDefault ? cursor_ : crIBeam; }

// Most values go straight into the fields, while Lines passes through lines_ and so triggers its
// hook. OnChange is bound like a property, and Edited stays quiet while loading.
const ComponentRegistration<TMemo> TMemo::registration_(
    "TMemo", "TWinControl",
    {{"Lines", [](auto& o, auto& v, auto&) { o.lines_.Assign(DescStrings(v)); }},
     {"ReadOnly", [](auto& o, auto& v, auto&) { o.readOnly_ = DescBool(v); }},
     {"ScrollBars", [](auto& o, auto& v,
                       auto&) { o.scrollBars_ = static_cast<TScrollStyle>(DescEnum(v, kScrollStyleNames)); }},
     {"WordWrap", [](auto& o, auto& v, auto&) { o.wordWrap_ = DescBool(v); }},
     {"MaxLength", [](auto& o, auto& v, auto&) { o.maxLength_ = DescInt(v); }},
     {"Alignment",
      [](auto& o, auto& v, auto&) {
          o.alignment_ = static_cast<TAlignment>(DescEnum(v, {{"taLeftJustify", taLeftJustify},
                                                              {"taRightJustify", taRightJustify},
                                                              {"taCenter", taCenter}}));
      }},
     {"OnChange", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnChange); }}});

}  // namespace ui
