#pragma once
// The class library's object model: components, controls, windowed controls, the part of a
// form that controls see, and the small interface through which controls reach the message
// loop (which lies above them and installs itself).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <memory>
#include <string>
#include <vector>
#include "ui/Graphics.h"

namespace ui {

class TCustomForm;
class TWinControl;
class TControl;
class TTimer;
template <class T>
struct ComponentRegistration;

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
// The names descriptions give the alignments.
inline constexpr std::initializer_list<std::pair<const char*, int>> kAlignmentNames = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};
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

    // After every property of the form has been read from its description.
    virtual void Loaded() { loading_ = false; }
    bool Loading() const { return loading_; }
    void BeginLoading() { loading_ = true; }

private:
    friend class TControl;
    std::string name_;
    TComponent* owner_ = nullptr;
    std::vector<std::unique_ptr<TComponent>> owned_;
    bool loading_ = false;

private:
    static const ComponentRegistration<TComponent> registration_;  // its type and properties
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
    void SetParentShowHint(bool v) { parentShowHint_ = v; }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* p);
    // The form this control is on (itself for a form).
    TCustomForm* ParentForm() const;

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

    // ---- Used by the form's painter and the input dispatcher ----
    // Draws the control; the canvas' origin is the control's top-left and it is clipped to
    // the part being painted.
    virtual void Paint(TCanvas& c);
    virtual void MouseDown(TMouseButton b, TShiftState s, int x, int y);
    virtual void MouseMove(TShiftState s, int x, int y);
    virtual void MouseUp(TMouseButton b, TShiftState s, int x, int y);
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    // The mouse was let go without its release reaching the control (the release came during
    // a busy wait, or the control was hidden or disabled while pressed): it ends its pressed
    // state without a click.
    virtual void MouseCaptureLost() {}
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

private:
    static const ComponentRegistration<TControl> registration_;  // its type and properties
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

private:
    static const ComponentRegistration<TWinControl> registration_;  // its type and properties
};

// ---- The form, as its controls see it ---------------------------------------------------
// A top-level window with its own backing surface; the forms layer defines the real one.
class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* owner) : TWinControl(owner) {}
    const char* ClassName() const override { return "TCustomForm"; }
    // The form's backing store: 0x00RRGGBB pixels of its client area.
    Surface& FormSurface() { return surface_; }
    const Surface& FormSurface() const { return surface_; }
    // While the form paints, drawing is clipped to the part being painted.
    bool Painting() const { return painting_; }
    const TRect& PaintClip() const { return paintClip_; }
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* c);
    // The client area's top-left on the screen.
    virtual TPoint ClientOrigin() const = 0;
    // The form taking the keys.
    virtual bool Active() const = 0;
    // Paints the invalid parts of the form and its controls into the surface.
    virtual void PaintInvalid() = 0;
    // Ends the form's modal loop with r (mrNone: goes on).
    virtual void SetModalResult(TModalResult r) = 0;

protected:
    Surface surface_;
    TWinControl* activeControl_ = nullptr;
    bool painting_ = false;
    TRect paintClip_;
};

// ---- The message loop, as controls see it -------------------------------------------------
// The loop lies above the controls: it implements this and installs itself. Until it does,
// and once it is gone, nothing is reported and presenting does nothing.
class ControlLoop {
public:
    virtual ~ControlLoop() = default;
    virtual void ControlDestroyed(TControl* c) = 0;
    // Hidden or disabled: it loses the mouse capture, the hover and the focus.
    virtual void ControlHidden(TControl* c) = 0;
    virtual void CursorChanged(TControl* c) = 0;
    // Something may have been drawn on the form: the screen is presented at the next turn.
    virtual void SurfaceTouched(TCustomForm* f) = 0;
    virtual void TimerCreated(TTimer* t) = 0;
    virtual void TimerDestroyed(TTimer* t) = 0;
    // Composes the visible forms onto the screen and presents it.
    virtual void PresentScreen() = 0;
    // Runs an event handler with the application's exception handler around it.
    virtual void Guard(const std::function<void()>& fn) = 0;
};

// The part of a loop that does nothing, for the time none is installed; Loop is ControlLoop or
// an interface built on it.
template <class Loop>
class NoControlLoop : public Loop {
public:
    void ControlDestroyed(TControl*) override {}
    void ControlHidden(TControl*) override {}
    void CursorChanged(TControl*) override {}
    void SurfaceTouched(TCustomForm*) override {}
    void TimerCreated(TTimer*) override {}
    void TimerDestroyed(TTimer*) override {}
    void PresentScreen() override {}
    void Guard(const std::function<void()>& fn) override { fn(); }
};

void InstallControlLoop(ControlLoop* loop);  // nullptr: none
ControlLoop& TheControlLoop();
}  // namespace ui
