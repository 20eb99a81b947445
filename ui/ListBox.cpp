// The list box.
#include "ui/ListBox.h"

#include <algorithm>
#include "sys/Sys.h"
#include "ui/FormDesc.h"
#include "ui/Look.h"
#include "ui/ScrollBar.h"

namespace ui {

// ---- TListBox ----------------------------------------------------------------------------
TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
    width_ = 121;
    height_ = 97;
    color_ = clWindow;
    SetTabStop(true);
    // Runs when the items change. An index past the new end becomes -1 rather than moving to the
    // last item; an index still in range keeps its number, even if another item now stands there.
    items_.OnChange = [this] {
        if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
        Layout();
        Invalidate();
    };
}

int TListBox::EffectiveItemHeight() const {
    // Zero or less means the height follows the font, with 2 pixels to spare.
    if (itemHeight_ > 0) return itemHeight_;
    return look::MeasureCanvas(Font()).TextHeight("Hg") + 2;
}

void TListBox::Layout() {
    const int ih = EffectiveItemHeight();
    // Counts whole rows: an inner height of 93 with 15-pixel items gives 6. The minimum of 1 keeps
    // the page usable in a very low control.
    const int rows = std::max((height_ - 2 * kListBorder) / ih, 1);
    barShown_ = items_.Count() > rows;
    bar_.area = barShown_ ? TRect{width_ - kListBorder - VScrollBar::Size, kListBorder, width_ - kListBorder, height_ - kListBorder}
                          : TRect{};
    bar_.page = rows;
    bar_.maximum = std::max(items_.Count() - rows, 0);
    // Setting the position to itself lets the bar check it against the new maximum, which may have
    // shrunk.
    bar_.SetPosition(bar_.position);
}

void TListBox::SetItemIndex(int i) {
    // With no items the upper bound is -1 too, so the result can be nothing but "none".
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

void TListBox::SetTopIndex(int i) {
    // Brings the bar's range up to date before the new position is applied.
    Layout();
    if (bar_.SetPosition(i)) Invalidate();
}

// Scrolls as little as needed. With position 0 and a page of 6, index 8 moves the position to 3,
// so rows 3 to 8 show.
void TListBox::ScrollIntoView() {
    Layout();
    if (itemIndex_ < 0) return;
    if (itemIndex_ < bar_.position) bar_.SetPosition(itemIndex_);
    else if (itemIndex_ >= bar_.position + bar_.page) bar_.SetPosition(itemIndex_ - bar_.page + 1);
}

void TListBox::Paint(TCanvas& c) {
    Layout();
    const TRect r = ClientRect();
    look::FillRect(c, r, Color());
    const int ih = EffectiveItemHeight();
    const int right = barShown_ ? bar_.area.Left : width_ - kListBorder;
    c.Font = Font();
    c.Brush.Style = TBrushStyle::bsClear;
    // Goes on while a row's top is inside the border, so a last row that fits in part is drawn
    // too.
    for (int i = bar_.position, y = kListBorder; i < items_.Count() && y < height_ - kListBorder; ++i, y += ih) {
        const TRect row{kListBorder, y, right, y + ih};
        const bool sel = i == itemIndex_;
        if (sel) look::FillRect(c, row, Enabled() ? clHighlight : clBtnShadow);
        c.Font.Color = sel ? clHighlightText : (Enabled() ? Font().Color : clBtnShadow);
        c.TextRect(row, row.Left + 2, y + (ih - c.TextHeight("Hg")) / 2, items_[i]);
        if (sel && Focused()) look::DrawFocusRect(c, row);
    }
    // Drawn after the rows, since the last one may run into the bottom border.
    look::DrawEdge(c, r, look::Edge::Sunken);
    if (barShown_) bar_.Paint(c, Enabled());
}

void TListBox::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    clickPending_ = false;
    if (b == mbLeft) {
        VScrollBar::Part part = bar_.HitTest(x, y);
        if (part != VScrollBar::None) {
            if (bar_.Press(part, y)) Invalidate();
        } else {
            int i = bar_.position + (y - kListBorder) / EffectiveItemHeight();
            // The test on y is needed because integer division rounds towards zero: a press one
            // pixel above the first row would also give row 0.
            if (y >= kListBorder && i < items_.Count()) {
                SetItemIndex(i);
                clickPending_ = true;
            }
        }
    }
    TWinControl::MouseDown(b, s, x, y);
}

void TListBox::MouseMove(TShiftState s, int x, int y) {
    if (bar_.dragging) {
        // Dragging from an item moves the selection without a Click. Below the visible rows the
        // index runs past the page, and SetItemIndex scrolls to it.
        if (bar_.Drag(y)) Invalidate();
    } else if ((s & ssLeft) && clickPending_) {
        int i = bar_.position + (y - kListBorder) / EffectiveItemHeight();
        if (y >= kListBorder && i < items_.Count()) SetItemIndex(i);
    }
    TWinControl::MouseMove(s, x, y);
}

void TListBox::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    bar_.dragging = false;
    TWinControl::MouseUp(b, s, x, y);
}

void TListBox::MouseCaptureLost() {
    bar_.dragging = false;
    clickPending_ = false;
}

// Raises Click for a press that began on an item, so using the scroll bar or the empty area does
// not count as choosing one.
void TListBox::MouseClick() {
    if (clickPending_) Click();
    clickPending_ = false;
}

bool TListBox::WantsKey(int vk) const {
    return vk == sys::VK_UP || vk == sys::VK_DOWN || vk == sys::VK_PRIOR || vk == sys::VK_NEXT ||
           vk == sys::VK_HOME || vk == sys::VK_END;
}

void TListBox::KeyDown(WORD& key, TShiftState s) {
    TWinControl::KeyDown(key, s);
    if (items_.Count() == 0) return;
    int i = itemIndex_;
    // Also works with nothing selected: from -1, Up and Down both give 0, and Next with a page of
    // 6 gives 5.
    switch (key) {
        case sys::VK_UP: i = std::max(i - 1, 0); break;
        case sys::VK_DOWN: i = std::min(i + 1, items_.Count() - 1); break;
        case sys::VK_PRIOR: i = std::max(i - bar_.page, 0); break;
        case sys::VK_NEXT: i = std::min(i + bar_.page, items_.Count() - 1); break;
        case sys::VK_HOME: i = 0; break;
        case sys::VK_END: i = items_.Count() - 1; break;
        default: return;
    }
    if (i != itemIndex_) {
        SetItemIndex(i);
        Click();
    }
}

// ItemIndex is stored without the clamp in SetItemIndex, which would turn it into -1 while the
// list is still empty.
const ComponentRegistration<TListBox> TListBox::registration_(
    "TListBox", "TWinControl",
    {{"Items", [](auto& o, auto& v, auto&) { o.items_.Assign(DescStrings(v)); }},
     {"ItemIndex", [](auto& o, auto& v, auto&) { o.itemIndex_ = DescInt(v); }},
     {"ItemHeight", [](auto& o, auto& v, auto&) { o.itemHeight_ = DescInt(v); }}});

}  // namespace ui
