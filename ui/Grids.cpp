// The draw grid.
#include "ui/Grids.h"

#include <algorithm>
#include "sys/Sys.h"
#include "ui/FormDesc.h"
#include "ui/Look.h"
#include "ui/ScrollBar.h"

namespace ui {

// ---- TDrawGrid ---------------------------------------------------------------------------
TDrawGrid::TDrawGrid(TComponent* owner) : TWinControl(owner) {
    width_ = 320;
    height_ = 120;
    color_ = clWindow;
    SetTabStop(true);
    // The sizes are set directly, giving a grid of 5 columns by 5 rows until the count setters
    // resize these vectors.
    colWidths_.assign(5, defaultColWidth_);
    rowHeights_.assign(5, defaultRowHeight_);
}

// Columns that remain keep their widths, and only added ones get the default. A count below 1
// becomes 1, so there is a cell to select.
void TDrawGrid::SetColCount(int n) {
    n = std::max(n, 1);
    colWidths_.resize(static_cast<std::size_t>(n), defaultColWidth_);
    // The fixed count shrinks first, leaving at least one scrollable column, because the clamps
    // below need fixedCols_ to be no greater than n - 1. With 3 fixed columns and n = 2 it becomes
    // 1, and col_ and leftCol_ both end at 1.
    fixedCols_ = std::min(fixedCols_, n - 1);
    col_ = std::clamp(col_, fixedCols_, n - 1);
    leftCol_ = std::clamp(leftCol_, fixedCols_, n - 1);
    Layout();
    Invalidate();
}

void TDrawGrid::SetRowCount(int n) {
    n = std::max(n, 1);
    rowHeights_.resize(static_cast<std::size_t>(n), defaultRowHeight_);
    fixedRows_ = std::min(fixedRows_, n - 1);
    row_ = std::clamp(row_, fixedRows_, n - 1);
    // topRow_ is not clamped above because Layout does it, using the new row count and heights.
    Layout();
    Invalidate();
}

void TDrawGrid::SetFixedCols(int n) {
    // The check is against the current column count, so a larger grid needs SetColCount first: 5
    // fixed columns are refused while the grid still has 5.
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
    // Scrolls back to the first scrollable row. Layout then derives the bar's range and position,
    // which are counted from fixedRows_.
    topRow_ = n;
    Layout();
    Invalidate();
}

void TDrawGrid::SetDefaultColWidth(int w) {
    defaultColWidth_ = w;
    // Overwrites widths set one by one with SetColWidths. No Layout is needed, since it works from
    // row heights and never reads column widths.
    std::fill(colWidths_.begin(), colWidths_.end(), w);
    Invalidate();
}

void TDrawGrid::SetDefaultRowHeight(int h) {
    defaultRowHeight_ = h;
    std::fill(rowHeights_.begin(), rowHeights_.end(), h);
    // Row heights decide how far the grid can scroll and whether the bar shows, so unlike a width
    // change this needs a new layout.
    Layout();
    Invalidate();
}

// at() throws std::out_of_range for a bad index. A negative one becomes a huge unsigned value and
// is caught the same way.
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
    // The horizontal line flags change the space each row takes, and with it the scroll range.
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
// Either flag reserves the line's space after every row, fixed or not, so that all rows share one
// spacing rule. Paint decides for each cell whether the line is drawn; where it is not, the gap
// shows the background.
int HLine(std::uint32_t o, int w) { return (o & (goHorzLine | goFixedHorzLine)) ? w : 0; }
int VLine(std::uint32_t o, int w) { return (o & (goVertLine | goFixedVertLine)) ? w : 0; }
}  // namespace

// Depends on barShown_, so it is right only after Layout has run for the current state.
int TDrawGrid::InnerWidth() const { return width_ - 2 * border_ - (barShown_ ? VScrollBar::Size : 0); }
int TDrawGrid::InnerHeight() const { return height_ - 2 * border_; }

// Brings topRow_, barShown_ and the bar into line with the rows, options and control size. Code
// that changes any of these must call it before relying on visible rows or the bar.
void TDrawGrid::Layout() {
    const int lw = HLine(options_, lineWidth_);
    int fixedH = 0;
    for (int r = 0; r < fixedRows_; ++r) fixedH += rowHeights_[static_cast<std::size_t>(r)] + lw;
    const int avail = InnerHeight() - fixedH;
    // The last top row at which the final rows fill the view.
    int maxTop = RowCount() - 1, used = 0;
    // Adds up rows from the last one upwards. With 10 rows taking 25 pixels each, 1 fixed row and
    // avail = 91, rows 9, 8 and 7 use 75 and row 6 would make 100, so maxTop is 7. If even the
    // last row is too tall, maxTop stays at that row, so it can still be reached.
    for (int r = RowCount() - 1; r >= fixedRows_; --r) {
        used += rowHeights_[static_cast<std::size_t>(r)] + lw;
        if (used > avail) break;
        maxTop = r;
    }
    maxTop = std::max(maxTop, fixedRows_);
    const bool wantBar = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    barShown_ = wantBar && maxTop > fixedRows_;
    // Must come before the page size below, because VisibleRowCount counts from topRow_.
    topRow_ = std::clamp(topRow_, fixedRows_, maxTop);
    bar_.area = barShown_ ? TRect{width_ - border_ - VScrollBar::Size, border_, width_ - border_, height_ - border_}
                          : TRect{};
    // The bar counts from 0 at the first scrollable row. With 1 fixed row and maxTop 7 its maximum
    // is 6, and the mouse code adds fixedRows_ back.
    bar_.maximum = maxTop - fixedRows_;
    bar_.position = topRow_ - fixedRows_;
    bar_.page = std::max(VisibleRowCount(), 1);
}

// Counts only scrollable rows that fit whole, grid line included; a row cut off at the bottom is
// painted but not counted. The result can be 0, so callers raise it to 1.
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

void TDrawGrid::ClampTop() {
    Layout();
    // A selection above the view becomes the top row. For one below, the loop steps down a row at
    // a time, since the visible count varies with row heights: with 3 rows visible, top 1 and row_
    // 5, it stops at top 3. Its second condition ends it when the selected row alone is taller
    // than the view.
    if (row_ < topRow_) topRow_ = std::max(row_, fixedRows_);
    while (row_ >= topRow_ + std::max(VisibleRowCount(), 1) && topRow_ < row_) ++topRow_;
    Layout();
}

// Gives the cell's place in control coordinates, or an empty rectangle for a bad index or a cell
// scrolled out of view. A cell that crosses the right or bottom edge comes back at full size, so
// callers must clip it.
TRect TDrawGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return {};
    if (col >= fixedCols_ && col < leftCol_) return {};
    if (row >= fixedRows_ && row < topRow_) return {};
    const int lwh = HLine(options_, lineWidth_), lwv = VLine(options_, lineWidth_);
    int x = border_;
    for (int c = 0; c < col; ++c) {
        // Columns scrolled away take no space. With 1 fixed column and leftCol_ 3, column 4 starts
        // after the widths of columns 0 and 3 and their lines.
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

// Finds fixed cells too, so callers that select must rule them out. On false, col and row are left
// unset.
bool TDrawGrid::MouseToCell(int x, int y, int& col, int& row) const {
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c) {
            TRect cr = CellRect(c, r);
            // Must precede the widening below: an empty rectangle at (0, 0) would otherwise grow
            // by the line width and match a click in the corner.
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

// Moves the selection to the nearest scrollable cell, so callers may pass positions beyond the
// grid. Returns false when nothing changed or OnSelectCell refused.
bool TDrawGrid::MoveTo(int col, int row) {
    col = std::clamp(col, fixedCols_, ColCount() - 1);
    row = std::clamp(row, fixedRows_, RowCount() - 1);
    // With whole rows selected the column stays put, whichever cell was clicked.
    if (options_ & goRowSelect) col = col_;
    if (col == col_ && row == row_) return false;
    bool can = true;
    if (OnSelectCell) OnSelectCell(this, col, row, can);
    if (!can) return false;
    col_ = col;
    row_ = row;
    // Scrolls the new row into view. Click comes last, so whatever it runs already finds the new
    // selection and scroll position.
    ClampTop();
    Invalidate();
    Click();
    return true;
}

void TDrawGrid::SetRow(int r) {
    if (r < 0 || r >= RowCount()) throw std::out_of_range("Grid index out of range");
    if (r == row_) return;
    // While loading, the value is stored without asking OnSelectCell or scrolling; Loaded later
    // clamps it to the scrollable rows.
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
    // Asks OnSelectCell here instead of going through MoveTo, which would keep the old column
    // under goRowSelect.
    bool can = true;
    if (OnSelectCell) OnSelectCell(this, c, row_, can);
    if (!can) return;
    col_ = c;
    Invalidate();
    Click();
}

void TDrawGrid::SetTopRow(int r) {
    topRow_ = r;
    // Takes any value for topRow_, because Layout clamps it to the scroll range and moves the bar
    // to match.
    Layout();
    Invalidate();
}

void TDrawGrid::SetLeftCol(int c) {
    leftCol_ = std::clamp(c, fixedCols_, ColCount() - 1);
    Invalidate();
}

void TDrawGrid::Paint(TCanvas& c) {
    // The layout also depends on the control's size, which the setters here do not follow, so it
    // is refreshed before anything is measured.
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
            // Crops cells that cross the right or bottom edge, keeping them off the border and the
            // bar. OnDrawCell receives the cropped rectangle: a cell from 101 to 125 in a view
            // ending at 118 is passed as 101 to 118.
            cell = cell.Intersect(inner);
            if (cell.Empty()) continue;
            const bool fixed = col < fixedCols_ || row < fixedRows_;
            // Fixed cells are never selected. Under goRowSelect every scrollable cell of the row
            // is, while gdFocused still marks just the one at col_.
            const bool selected = !fixed && row == row_ && ((options_ & goRowSelect) || col == col_);
            TGridDrawState state = 0;
            if (fixed) state |= gdFixed;
            if (selected) state |= gdSelected;
            if (!fixed && row == row_ && col == col_ && Focused()) state |= gdFocused;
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
            if (lwh > 0 && (options_ & (fixed ? goFixedHorzLine : goHorzLine)))
                look::FillRect(c, {cell.Left, cell.Bottom, cell.Right + lwv, cell.Bottom + lwh},
                               fixed ? clBlack : clBtnFace);
            if (OnDrawCell) {
                // Set again for each cell, since the handler may have changed font or brush for
                // the previous one. The brush matches the cell's background, so the box that
                // TextOut fills behind text blends in, and a leftover pattern bitmap would be
                // tiled instead of the colour.
                uc.Font = Font();
                uc.Brush.Style = TBrushStyle::bsSolid;
                uc.Brush.Bitmap = nullptr;
                uc.Brush.Color = fixed ? fixedColor_ : selected ? clHighlight : Color();
                if (selected && defaultDrawing_) uc.Font.Color = clHighlightText;
                OnDrawCell(this, col, row, cell, state);
            }
            // Drawn after the handler so that its painting does not cover the focus rectangle. Row
            // selection gets a single rectangle around the row instead, below.
            if ((state & gdFocused) && defaultDrawing_ && !(options_ & goRowSelect)) look::DrawFocusRect(c, cell);
        }
    }
    if ((options_ & goRowSelect) && Focused()) {
        TRect first = CellRect(fixedCols_, row_), last = CellRect(ColCount() - 1, row_);
        if (!first.Empty()) look::DrawFocusRect(c, first.Union(last).Intersect(inner));
    }
    // Edge and bar are painted last because the grid lines of a cropped cell start where the inner
    // area ends and run into their space.
    if (border_ > 0) look::DrawEdge(c, r, look::Edge::Sunken);
    if (barShown_) bar_.Paint(c, Enabled());
}

void TDrawGrid::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft) {
        // The bar is tested first, since MouseToCell works with uncropped cells and a wide column
        // can reach underneath it.
        VScrollBar::Part part = bar_.HitTest(x, y);
        if (part != VScrollBar::None) {
            if (bar_.Press(part, y)) SetTopRow(fixedRows_ + bar_.position);
        } else {
            int col, row;
            if (MouseToCell(x, y, col, row) && col >= fixedCols_ && row >= fixedRows_) {
                selecting_ = true;
                MoveTo(col, row);
            }
        }
    }
    TWinControl::MouseDown(b, s, x, y);
}

void TDrawGrid::MouseMove(TShiftState s, int x, int y) {
    // A bar drag goes on wherever the pointer is, and does not select cells on the way.
    if (bar_.dragging) {
        if (bar_.Drag(y)) SetTopRow(fixedRows_ + bar_.position);
    } else if (selecting_ && (s & ssLeft)) {
        int col, row;
        // MoveTo ignores the current cell, so dragging within one cell raises no further events.
        if (MouseToCell(x, y, col, row) && col >= fixedCols_ && row >= fixedRows_) MoveTo(col, row);
    }
    TWinControl::MouseMove(s, x, y);
}

void TDrawGrid::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    bar_.dragging = false;
    selecting_ = false;
    TWinControl::MouseUp(b, s, x, y);
}

void TDrawGrid::MouseCaptureLost() {
    // MouseMove checks the drag flag without looking at the button, so a drag cut short must be
    // ended here or the bar would keep following the pointer.
    bar_.dragging = false;
    selecting_ = false;
}

// Lists the keys that KeyDown acts on, so the two must be changed together.
bool TDrawGrid::WantsKey(int vk) const {
    return vk == sys::VK_UP || vk == sys::VK_DOWN || vk == sys::VK_LEFT || vk == sys::VK_RIGHT ||
           vk == sys::VK_PRIOR || vk == sys::VK_NEXT || vk == sys::VK_HOME || vk == sys::VK_END;
}

void TDrawGrid::KeyDown(WORD& key, TShiftState s) {
    // key is a reference, so the switch below acts on whatever value the inherited handler leaves
    // in it.
    TWinControl::KeyDown(key, s);
    const int page = std::max(VisibleRowCount(), 1);
    switch (key) {
        case sys::VK_UP: MoveTo(col_, row_ - 1); break;
        case sys::VK_DOWN: MoveTo(col_, row_ + 1); break;
        // Overshooting is fine, as MoveTo clamps: from row 2 with a page of 5, row -3 becomes the
        // first scrollable row.
        case sys::VK_PRIOR: MoveTo(col_, row_ - page); break;
        case sys::VK_NEXT: MoveTo(col_, row_ + page); break;
        case sys::VK_HOME: MoveTo(col_, fixedRows_); break;
        case sys::VK_END: MoveTo(col_, RowCount() - 1); break;
        case sys::VK_LEFT:
            // Limited here because SetCol throws for an index outside the grid instead of clamping
            // it.
            if (!(options_ & goRowSelect)) SetCol(std::max(col_ - 1, fixedCols_));
            break;
        case sys::VK_RIGHT:
            if (!(options_ & goRowSelect)) SetCol(std::min(col_ + 1, ColCount() - 1));
            break;
        default: break;
    }
}

void TDrawGrid::Loaded() {
    TWinControl::Loaded();
    // Settles values that SetRow and SetCol stored unclamped during loading, now that the counts
    // are known.
    row_ = std::clamp(row_, fixedRows_, RowCount() - 1);
    col_ = std::clamp(col_, fixedCols_, ColCount() - 1);
    // Needed because some properties, such as Options, ScrollBars and BorderStyle, are written
    // straight to their fields without a layout.
    Layout();
}

// Properties with a checking setter go through it, so FixedCols and FixedRows are tested against
// the counts in force when they are applied.
const ComponentRegistration<TDrawGrid> TDrawGrid::registration_(
    "TDrawGrid", "TWinControl",
    {{"ColCount", [](auto& o, auto& v, auto&) { o.SetColCount(DescInt(v)); }},
     {"RowCount", [](auto& o, auto& v, auto&) { o.SetRowCount(DescInt(v)); }},
     {"FixedCols", [](auto& o, auto& v, auto&) { o.SetFixedCols(DescInt(v)); }},
     {"FixedRows", [](auto& o, auto& v, auto&) { o.SetFixedRows(DescInt(v)); }},
     {"DefaultColWidth", [](auto& o, auto& v, auto&) { o.SetDefaultColWidth(DescInt(v)); }},
     {"DefaultRowHeight", [](auto& o, auto& v, auto&) { o.SetDefaultRowHeight(DescInt(v)); }},
     {"GridLineWidth", [](auto& o, auto& v, auto&) { o.SetGridLineWidth(DescInt(v)); }},
     {"FixedColor", [](auto& o, auto& v, auto&) { o.fixedColor_ = DescColor(v); }},
     {"DefaultDrawing", [](auto& o, auto& v, auto&) { o.defaultDrawing_ = DescBool(v); }},
     {"ScrollBars", [](auto& o, auto& v,
                       auto&) { o.scrollBars_ = static_cast<TScrollStyle>(DescEnum(v, kScrollStyleNames)); }},
     {"BorderStyle",
      [](auto& o, auto& v, auto&) {
          // With bsNone the border is 0: cells start at the control's edge and Paint leaves out
          // the sunken frame.
          o.border_ = DescEnum(v, {{"bsNone", 0}, {"bsSingle", kListBorder}});
      }},
     {"Options",
      [](auto& o, auto& v, auto&) {
          // Replaces the whole option set, so a default option missing from the description is
          // switched off.
          o.options_ = DescSet(v, {{"goFixedVertLine", goFixedVertLine},
                                   {"goFixedHorzLine", goFixedHorzLine},
                                   {"goVertLine", goVertLine},
                                   {"goHorzLine", goHorzLine},
                                   {"goRangeSelect", goRangeSelect},
                                   {"goDrawFocusSelected", goDrawFocusSelected},
                                   {"goRowSizing", goRowSizing},
                                   {"goColSizing", goColSizing},
                                   {"goRowMoving", goRowMoving},
                                   {"goColMoving", goColMoving},
                                   {"goEditing", goEditing},
                                   {"goTabs", goTabs},
                                   {"goRowSelect", goRowSelect},
                                   {"goAlwaysShowEditor", goAlwaysShowEditor},
                                   {"goThumbTracking", goThumbTracking}});
      }},
     {"OnDrawCell", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnDrawCell); }},
     {"OnSelectCell", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnSelectCell); }}});

}  // namespace ui
