/*
 * Shows strings in a scrollable column with at most one of them selected. The scroll bar's
 * position is also the index of the top row, and Layout derives its page and range from the
 * control's height, the item height and the item count before painting or scrolling uses them.
 * Selecting by mouse or key goes through SetItemIndex, which scrolls and repaints but raises no
 * Click; the input handlers do that themselves.
 */
#pragma once
// The list box.
#include "ui/Controls.h"
#include "ui/ScrollBar.h"
#include "ui/Strings.h"

namespace ui {

class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* owner);
    const char* ClassName() const override { return "TListBox"; }
    // The items; the list repaints itself when they change.
    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i);  // -1 = none
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);
    int TopIndex() const { return bar_.position; }
    void SetTopIndex(int i);
    void Clear() { items_.Clear(); }
    void Paint(TCanvas& c) override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseMove(TShiftState s, int x, int y) override;
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseCaptureLost() override;
    void MouseClick() override;
    void KeyDown(WORD& key, TShiftState s) override;
    bool WantsKey(int vk) const override;

private:
    void Layout();
    int EffectiveItemHeight() const;
    void ScrollIntoView();
    TStrings items_;
    int itemIndex_ = -1;
    int itemHeight_ = 0;  // 0: from the font
    VScrollBar bar_;
    bool barShown_ = false;
    // Set by a left press on an item; cleared by the next press, by MouseClick or when capture is
    // lost.
    bool clickPending_ = false;

private:
    static const ComponentRegistration<TListBox> registration_;  // its type and properties
};

}  // namespace ui
