#pragma once
// The class library's object model: components, controls, windowed controls, the string
// lists of list boxes and memos, and the timer.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "ui/Graphics.h"

namespace ui {

class TForm;
class TWinControl;
struct DescValue;
class PropertyContext;

using WORD = std::uint16_t;

// ---- Input and event types -------------------------------------------------------------
enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift state bits (the same values as sys::ShiftBits).
using TShiftState = std::uint32_t;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32;

enum TCursor : int {
    crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
    crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11,
    crDrag = -12, crNo = -18, crSizeAll = -22, crHandPoint = -21
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

// Modal results (also the values the message boxes return).
using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                       mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8;

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// ---- Strings of list boxes and memos -----------------------------------------------------
class TStrings {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int i) const { return items_.at(static_cast<std::size_t>(i)); }
    const std::string& Strings(int i) const { return (*this)[i]; }
    void SetStrings(int i, const std::string& s);
    int Add(const std::string& s);
    void Insert(int i, const std::string& s);
    void Delete(int i);
    void Clear();
    int IndexOf(const std::string& s) const;
    // Lines joined with "\n"; SetText splits on "\r\n", "\n" and "\r".
    std::string Text() const;
    void SetText(const std::string& text);
    void Assign(const std::vector<std::string>& lines);
    const std::vector<std::string>& Items() const { return items_; }
    std::function<void()> OnChange;  // the owning control's repaint hook

private:
    void Changed() {
        if (OnChange) OnChange();
    }
    std::vector<std::string> items_;
};

// ---- Components --------------------------------------------------------------------------
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(owned_.size()); }
    TComponent* Components(int i) const { return owned_.at(static_cast<std::size_t>(i)).get(); }
    TComponent* FindComponent(const std::string& name) const;
    // The type name the form descriptions use ("TButton").
    virtual const char* ClassName() const { return "TComponent"; }

    int Tag = 0;

    // Form descriptions: sets one property; false when the type has no such property.
    // A bad value throws std::invalid_argument with the reason.
    virtual bool SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx);
    // After every property of the form has been read.
    virtual void Loaded() { loading_ = false; }
    bool Loading() const { return loading_; }
    void BeginLoading() { loading_ = true; }

private:
    friend class TControl;
    std::string name_;
    TComponent* owner_ = nullptr;
    std::vector<std::unique_ptr<TComponent>> owned_;
    bool loading_ = false;
};

// ---- Controls ----------------------------------------------------------------------------
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    const char* ClassName() const override { return "TControl"; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int l, int t, int w, int h);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and every parent up to a visible form too.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);

    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& s);
    const std::string& Text() const { return caption_; }
    void SetText(const std::string& s) { SetCaption(s); }
    // With ParentColor the control shows its parent's colour.
    TColor Color() const;
    void SetColor(TColor c);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v);
    // The font. Changing it through this reference takes effect at the next paint: call
    // Invalidate() (or use SetFont). A control with ParentFont follows its parent's font
    // until its own font is touched.
    TFont& Font();
    const TFont& Font() const;
    void SetFont(const TFont& f);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& h) { hint_ = h; }
    bool ShowHint() const;
    void SetShowHint(bool v) {
        showHint_ = v;
        parentShowHint_ = false;
    }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* p);
    // The form this control is on (itself for a form).
    TForm* ParentForm() const;

    void Invalidate();
    // Paints what is invalid on the control's form now and presents the screen.
    void Update();
    void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();

    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;
    // Left/top of the control in its form's client coordinates.
    TPoint FormOrigin() const;
    // The part of the control that can be seen, in form client coordinates.
    TRect VisibleFormRect() const;

    virtual bool IsWindowed() const { return false; }
    // Runs OnClick (what a click of the player does).
    virtual void Click();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    bool SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) override;

    // ---- Used by the form's painter and the input dispatcher ----
    // Draws the control; the canvas' origin is the control's top-left and it is clipped to
    // the part being painted.
    virtual void Paint(TCanvas& c);
    virtual void MouseDown(TMouseButton b, TShiftState s, int x, int y);
    virtual void MouseMove(TShiftState s, int x, int y);
    virtual void MouseUp(TMouseButton b, TShiftState s, int x, int y);
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    // Left button released over the control after being pressed on it.
    virtual void MouseClick() { Click(); }
    virtual void DblClick() {
        if (OnDblClick) OnDblClick(this);
    }
    // The cursor the screen shows over the control.
    virtual TCursor EffectiveCursor() const;
    bool MouseInside() const { return mouseInside_; }
    void SetMouseInside(bool v) { mouseInside_ = v; }

protected:
    // The persistent canvas for drawing on the control, bound to its form's surface and
    // clipped to the control (and, during a paint, to the part being painted).
    TCanvas& ControlCanvas();
    // Font and colour as drawn.
    virtual void FontChanged() { Invalidate(); }
    // Called when the control's size follows its content (labels with AutoSize).
    virtual void AdjustSize() {}
    void ParentFontChanged();
    // A canvas for the library's own drawing, clipped like ControlCanvas.
    void BindPaintCanvas(TCanvas& c) const;

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    TFont font_;
    bool parentFont_ = true;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TCursor cursor_ = crDefault;
    TWinControl* parent_ = nullptr;
    TCanvas canvas_;
    bool mouseInside_ = false;

    friend class TWinControl;
};

// A control without a window of its own: drawn on its parent, below the parent's windowed
// controls.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner) : TControl(owner) {}
    const char* ClassName() const override { return "TGraphicControl"; }
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    const char* ClassName() const override { return "TWinControl"; }
    bool IsWindowed() const override { return true; }

    int ControlCount() const { return static_cast<int>(children_.size()); }
    TControl* Controls(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    const std::vector<TControl*>& Children() const { return children_; }

    // Keyboard focus.
    virtual bool CanFocus() const;
    bool Focused() const;
    void SetFocus();
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v) { tabStop_ = v; }
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int v) { tabOrder_ = v; }

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    bool SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) override;

    // ---- Used by the painter and the dispatcher ----
    // Adds a rectangle (form client coordinates) to what must be painted.
    void InvalidateFormRect(const TRect& r);
    TRect& InvalidRect() { return invalid_; }
    // The topmost visible control at (x, y) in this control's client coordinates: windowed
    // children above graphic ones, later ones above earlier ones; this control when none.
    TControl* ControlAt(int x, int y, bool allowDisabled = false);
    // Keys that reach the control: OnKeyDown, then the control's own handling.
    virtual void KeyDown(WORD& key, TShiftState s);
    virtual void KeyUp(WORD& key, TShiftState s);
    virtual void KeyPress(char& key);
    virtual void DoEnter();
    virtual void DoExit();
    // Controls that take the Enter and arrow keys themselves (edit, list, grid).
    virtual bool WantsKey(int /*vk*/) const { return false; }

private:
    friend class TControl;
    void AddChild(TControl* c);
    void RemoveChild(TControl* c);
    std::vector<TControl*> children_;
    TRect invalid_;
    bool tabStop_ = false;
    int tabOrder_ = -1;
};

// ---- Timer -------------------------------------------------------------------------------
// Fires OnTimer from the message loop (also inside modal loops) once its interval has
// elapsed. After a long busy wait it fires once, not once per missed interval; a timer whose
// handler is running does not fire again until the handler returns.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    const char* ClassName() const override { return "TTimer"; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned ms);
    TNotifyEvent OnTimer;
    bool SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) override;

    // ---- Used by the message loop ----
    std::uint64_t Due() const { return due_; }
    bool Running() const { return running_; }
    bool Armed() const { return enabled_ && interval_ > 0 && OnTimer != nullptr; }
    // Runs OnTimer when due at tick now; the next due time is one interval after now.
    bool FireIfDue(std::uint64_t now);

private:
    void Restart();
    bool enabled_ = true;
    unsigned interval_ = 1000;
    std::uint64_t due_ = 0;
    bool running_ = false;
};

// ---- Drawing helpers of the standard look ----------------------------------------------------
namespace look {
enum class Edge { Raised, Sunken, RaisedThin, SunkenThin, Etched, Bump };
// A 3-D frame drawn inside r.
void DrawEdge(TCanvas& c, const TRect& r, Edge e);
void FillRect(TCanvas& c, const TRect& r, TColor color);
// Text lines split on '\n' and '\r' (CR counts as a line break).
std::vector<std::string> SplitLines(const std::string& text);
// Caption text with "&x" accelerators removed ("&&" is one '&').
std::string StripAccel(const std::string& s);
// Draws text in r with the alignment and layout; disabled text is drawn embossed.
void DrawText(TCanvas& c, const TRect& r, const std::string& text, TAlignment a, TTextLayout l,
              bool wordWrap = false, bool enabled = true);
// Lines of text broken to fit a width (breaks at spaces).
std::vector<std::string> WrapText(TCanvas& c, const std::string& text, int width, bool wrap);
void DrawFocusRect(TCanvas& c, const TRect& r);
// The arrow glyph of scroll bars: dir 0 up, 1 down, 2 left, 3 right.
void DrawArrow(TCanvas& c, int cx, int cy, int dir, TColor color);
// A measuring canvas for text widths outside a paint.
TCanvas& MeasureCanvas(const TFont& f);
}  // namespace look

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
