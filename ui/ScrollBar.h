#pragma once
// The vertical scroll bar that list boxes, memos and grids draw inside themselves.
#include <initializer_list>
#include <utility>
#include "ui/Graphics.h"

namespace ui {

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
// The names descriptions give the scroll styles.
inline constexpr std::initializer_list<std::pair<const char*, int>> kScrollStyleNames = {
    {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}};
constexpr int kListBorder = 2;  // the sunken frame of lists, memos and grids

// A vertical scroll bar drawn inside a control (list box, memo, grid).
struct VScrollBar {
    static constexpr int Size = 16;
    TRect area;        // in the control's client coordinates
    int position = 0;  // first visible line
    int maximum = 0;   // last possible position
    int page = 1;      // lines seen at once
    // Dragging the thumb.
    bool dragging = false;
    int dragOffset = 0;
    enum Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };
    TRect ThumbRect() const;
    Part HitTest(int x, int y) const;
    void Paint(TCanvas& c, bool enabled) const;
    // Applies a press on a part; returns true when the position changed.
    bool Press(Part p, int y);
    bool Drag(int y);
    bool SetPosition(int pos);
};

}  // namespace ui
