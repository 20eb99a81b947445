#pragma once
// Speed buttons and push buttons.
#include "ui/Controls.h"

namespace ui {

// A speed button: a graphic button. Flat ones show only their caption over what lies
// beneath until the mouse is over them (raised frame), and a sunken frame while pressed.
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* owner);
    const char* ClassName() const override { return "TSpeedButton"; }
    bool Flat() const { return flat_; }
    void SetFlat(bool v);
    bool Down() const { return down_; }
    void SetDown(bool v);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g) { groupIndex_ = g; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool v) { allowAllUp_ = v; }
    // An optional picture drawn left of the caption (its bottom-left colour is transparent).
    TBitmap& Glyph() { return glyph_; }
    void SetGlyph(const TBitmap& b);
    void Paint(TCanvas& c) override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseMove(TShiftState s, int x, int y) override;
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseCaptureLost() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseClick() override;
    void SetEnabled(bool v) override;
    bool Pressed() const { return pressed_ && mouseInside_; }

private:
    bool flat_ = false;
    bool down_ = false;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool pressed_ = false;
    TBitmap glyph_;

private:
    static const ComponentRegistration<TSpeedButton> registration_;  // its type and properties
};

// A push button; Default answers Enter and Cancel answers Escape on its form; a non-zero
// ModalResult ends its form's modal loop with that result when clicked.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    const char* ClassName() const override { return "TButton"; }
    bool Default() const { return default_; }
    void SetDefault(bool v);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }
    void Click() override;
    void Paint(TCanvas& c) override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseMove(TShiftState s, int x, int y) override;
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseCaptureLost() override;
    void KeyDown(WORD& key, TShiftState s) override;
    void KeyUp(WORD& key, TShiftState s) override;
    void DoEnter() override;
    void DoExit() override;

private:
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
    bool pressed_ = false;
    bool spaceDown_ = false;

private:
    static const ComponentRegistration<TButton> registration_;  // its type and properties
};

}  // namespace ui
