#pragma once
// The simple controls: labels, shapes, buttons, images, paint boxes, check and radio
// buttons, edits, static texts, group boxes, panels and progress bars.
#include "ui/Controls.h"

namespace ui {

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);
    const char* ClassName() const override { return "TLabel"; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout l);
    void SetCaption(const std::string& s) override;
    void Paint(TCanvas& c) override;
    bool SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) override;
    void Loaded() override;

protected:
    void AdjustSize() override;
    void FontChanged() override;

private:
    bool transparent_ = false;
    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
    bool wordWrap_ = false;
    TTextLayout layout_ = tlTop;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* owner);
    const char* ClassName() const override { return "TShape"; }
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType s);
    // Change through these and call Invalidate(), or use the setters.
    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    void SetPen(const TPen& p);
    void SetBrush(const TBrush& b);
    void Paint(TCanvas& c) override;
    bool SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) override;

private:
    TShapeType shape_ = stRectangle;
    TPen pen_;
    TBrush brush_;
};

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
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseClick() override;
    void SetEnabled(bool v) override;
    bool SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) override;
    bool Pressed() const { return pressed_ && mouseInside_; }

private:
    bool flat_ = false;
    bool down_ = false;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool pressed_ = false;
    TBitmap glyph_;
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
    void KeyDown(WORD& key, TShiftState s) override;
    void KeyUp(WORD& key, TShiftState s) override;
    void DoEnter() override;
    void DoExit() override;
    bool SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) override;

private:
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
    bool pressed_ = false;
    bool spaceDown_ = false;
};

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    const char* ClassName() const override { return "TImage"; }
    // The picture; the image repaints itself after it is reached through here.
    TPicture& Picture();
    const TPicture& Picture() const { return picture_; }
    // The canvas of the image's own bitmap (made at the image's size when the picture is
    // empty or not a bitmap); the image repaints itself after it is reached through here.
    TCanvas& Canvas();
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    bool Center() const { return center_; }
    void SetCenter(bool v);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    void Paint(TCanvas& c) override;
    bool SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) override;

private:
    void PictureChanged();
    TPicture picture_;
    bool stretch_ = false;
    bool transparent_ = false;
    bool center_ = false;
    bool autoSize_ = false;
};

// A paint box: drawing on its Canvas() writes to its form's surface at once, clipped to
// the box; OnPaint draws it when its form is painted.
class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* owner);
    const char* ClassName() const override { return "TPaintBox"; }
    TCanvas& Canvas() { return ControlCanvas(); }
    TNotifyEvent OnPaint;
    void Paint(TCanvas& c) override;
    bool SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) override;
};

// Check boxes and radio buttons. Setting Checked runs OnClick (as a click does); a radio
// button that becomes checked unchecks the radio buttons of the same parent.
class TButtonControl : public TWinControl {
public:
    explicit TButtonControl(TComponent* owner);
    bool Checked() const { return checked_; }
    virtual void SetChecked(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    void Paint(TCanvas& c) override;
    void KeyPress(char& key) override;
    bool SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) override;

protected:
    virtual bool Round() const = 0;
    bool checked_ = false;
    TAlignment alignment_ = taRightJustify;  // caption to the right of the box
};

class TCheckBox : public TButtonControl {
public:
    explicit TCheckBox(TComponent* owner) : TButtonControl(owner) {}
    const char* ClassName() const override { return "TCheckBox"; }
    void MouseClick() override;

protected:
    bool Round() const override { return false; }
};

class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* owner) : TButtonControl(owner) {}
    const char* ClassName() const override { return "TRadioButton"; }
    void SetChecked(bool v) override;
    void MouseClick() override;

protected:
    bool Round() const override { return true; }
};

// A one-line edit. Typing keeps printable ASCII (32..126) only.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    const char* ClassName() const override { return "TEdit"; }
    const std::string& Text() const { return caption_; }
    void SetText(const std::string& s);
    void SetCaption(const std::string& s) override { SetText(s); }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    int SelStart() const { return caret_; }
    void SetSelStart(int p);
    TNotifyEvent OnChange;
    void Paint(TCanvas& c) override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void KeyDown(WORD& key, TShiftState s) override;
    void KeyPress(char& key) override;
    void DoEnter() override;
    void DoExit() override;
    bool WantsKey(int vk) const override;
    TCursor EffectiveCursor() const override;
    bool SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) override;

private:
    void Changed();
    int maxLength_ = 0;
    bool readOnly_ = false;
    int caret_ = 0;
    int scroll_ = 0;  // first character shown
};

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

class TStaticText : public TWinControl {
public:
    explicit TStaticText(TComponent* owner);
    const char* ClassName() const override { return "TStaticText"; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TStaticBorderStyle BorderStyle() const { return border_; }
    void SetBorderStyle(TStaticBorderStyle b);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    void SetCaption(const std::string& s) override;
    void Paint(TCanvas& c) override;
    bool SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) override;
    void Loaded() override;

protected:
    void AdjustSize() override;

private:
    TAlignment alignment_ = taLeftJustify;
    TStaticBorderStyle border_ = sbsNone;
    bool autoSize_ = true;
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);
    const char* ClassName() const override { return "TGroupBox"; }
    void Paint(TCanvas& c) override;
};

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    const char* ClassName() const override { return "TPanel"; }
    TBevelCut BevelOuter() const { return outer_; }
    void SetBevelOuter(TBevelCut b);
    TBevelCut BevelInner() const { return inner_; }
    void SetBevelInner(TBevelCut b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    void Paint(TCanvas& c) override;
    bool SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) override;

private:
    TBevelCut outer_ = bvRaised;
    TBevelCut inner_ = bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
};

// A progress bar; changing the position paints it and presents the screen at once, so
// progress shows during long work that runs no message loop.
class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* owner);
    const char* ClassName() const override { return "TProgressBar"; }
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    int Step() const { return step_; }
    void SetMin(int v);
    void SetMax(int v);
    void SetPosition(int v);
    void SetStep(int v) { step_ = v; }
    void StepIt();
    void StepBy(int delta);
    void Paint(TCanvas& c) override;
    bool SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) override;

private:
    int min_ = 0, max_ = 100, position_ = 0, step_ = 10;
};

}  // namespace ui
