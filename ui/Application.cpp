// The application object and the message loop: input dispatch, timers, activation, hints,
// cursors, painting, composing the screen and presenting it.
#include "ui/Application.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include "sys/Sys.h"
#include "ui/Look.h"

namespace ui {

namespace {

// A hint goes from waiting to shown to spent. SetHover sets the waiting time, UpdateHint shows and
// times it out, and a spent hint stays away until the mouse reaches a control with another hint
// source.
struct Hint {
    TControl* control = nullptr;  // under the mouse, with a hint to show
    // Tick from which the hint may appear. It counts from the moment the hint source changed, so
    // moving the mouse within the same control does not postpone it.
    std::uint64_t due = 0;
    bool shown = false;
    bool spent = false;  // shown and timed out, or cancelled by a click or key
    std::uint64_t hideAt = 0;
    std::string text;
    TRect rect;
};

// The pointers here own nothing. The functions in namespace book clear or replace them when a
// control or form goes away, so a pointer added here needs the same care there.
struct Loop {
    std::vector<TForm*> forms;   // every form alive
    std::vector<TForm*> zorder;  // visible forms, bottom to top
    std::vector<TForm*> modal;   // running modal forms, innermost last
    TForm* active = nullptr;
    std::vector<TTimer*> timers;
    // Set by a press. Until the release, moves and releases go to this control even when the mouse
    // is outside it.
    TControl* capture = nullptr;
    TControl* pendingUp = nullptr;  // the control a release goes to, cleared if it dies
    TForm* closePress = nullptr;    // the form whose close box the left button went down on
    TControl* hover = nullptr;
    // The control whose left press may start a double click. It is null after a double click, so a
    // third quick press starts a new pair.
    TControl* lastDown = nullptr;
    std::uint64_t lastDownTick = 0;
    int mouseX = -1, mouseY = -1;
    // Set by whatever changes the composed picture and cleared by PresentScreen.
    bool dirty = true;
    Hint hint;
    sys::Cursor cursor = sys::Cursor::Default;
    Surface screen{sys::ScreenWidth, sys::ScreenHeight};
};

// The loop's state; it lives as long as the application (see Runtime below).
Loop& L();

}  // namespace

namespace book {
bool AcceptsInput(const TForm* f);
}

namespace {

constexpr int kHintDelayMs = 500;
constexpr int kHintShowMs = 2500;
constexpr int kDoubleClickMs = 500;

bool IsAncestorOrSelf(const TControl* a, const TControl* c) {
    for (; c; c = c->Parent())
        if (c == a) return true;
    return false;
}

bool EnabledChain(const TControl* c) {
    for (; c; c = c->Parent())
        if (!c->Enabled()) return false;
    return true;
}

// The platform layer is given a single sizing shape, so all the sizing cursors end up as SizeAll.
sys::Cursor ToSysCursor(TCursor c) {
    switch (c) {
        case crCross: return sys::Cursor::Cross;
        case crIBeam: return sys::Cursor::IBeam;
        case crHourGlass: return sys::Cursor::HourGlass;
        case crHandPoint: return sys::Cursor::Hand;
        case crNo: return sys::Cursor::No;
        case crSizeAll:
        case crSizeNS:
        case crSizeWE:
        case crSizeNESW:
        case crSizeNWSE: return sys::Cursor::SizeAll;
        case crArrow: return sys::Cursor::Arrow;
        default: return sys::Cursor::Default;
    }
}

void UpdateCursor() {
    Loop& l = L();
    sys::Cursor c = l.hover ? ToSysCursor(l.hover->EffectiveCursor()) : sys::Cursor::Default;
    if (c != l.cursor) {
        l.cursor = c;
        sys::SetCursor(c);
    }
}

// With spend true the hint will not return for the same source. With false it is only taken off
// the screen, as when the source itself changes or goes away.
void HideHint(bool spend) {
    Hint& h = L().hint;
    if (h.shown) L().dirty = true;
    h.shown = false;
    if (spend) h.spent = true;
}

// The control whose hint shows for the control under the mouse.
TControl* HintSource(TControl* c) {
    // The walk ends at the nearest control that has ShowHint on. If its text is empty no hint
    // shows, even when a parent further up has one.
    for (; c; c = c->Parent())
        if (c->ShowHint()) return c->Hint().empty() ? nullptr : c;
    return nullptr;
}

// The new hover is stored before the leave and enter calls, so code they run already sees it. The
// old control is told first, then the new one.
void SetHover(TControl* c) {
    Loop& l = L();
    if (c == l.hover) return;
    TControl* old = l.hover;
    l.hover = c;
    if (old) {
        old->SetMouseInside(false);
        old->MouseLeave();
    }
    if (c) {
        c->SetMouseInside(true);
        c->MouseEnter();
    }
    TControl* src = HintSource(c);
    // Compares sources, not controls: moving between two children that both take their parent's
    // hint leaves a shown hint up and does not restart the delay.
    if (src != l.hint.control) {
        HideHint(false);
        l.hint.control = src;
        l.hint.spent = false;
        l.hint.due = sys::TickMs() + kHintDelayMs;
    }
    UpdateCursor();
}

// The active form is switched before any handler runs. If the old form's Deactivate makes yet
// another form active, the last test fails and f is not told it was activated.
void Activate(TForm* f) {
    Loop& l = L();
    if (l.active == f) return;
    TForm* old = l.active;
    l.active = f;
    l.dirty = true;
    if (old) old->Deactivate();
    if (f && l.active == f) f->Activate();
}

// Searches from the top down and ignores whether the form accepts input. A form blocked by a modal
// one therefore still shields what lies beneath it, and the caller drops the event.
TForm* FormAt(int x, int y) {
    auto& z = L().zorder;
    for (auto it = z.rbegin(); it != z.rend(); ++it)
        if ((*it)->BoundsRect().Contains(x, y)) return *it;
    return nullptr;
}

TMouseButton ToButton(int b) {
    switch (b) {
        case sys::mbRight: return mbRight;
        case sys::mbMiddle: return mbMiddle;
        default: return mbLeft;
    }
}

TPoint Local(const TControl* c, int x, int y) { return c->ScreenToClient({x, y}); }
// The area that takes the mouse: a maximised form's surface covers the screen, past the
// client size its description gives.
TRect MouseArea(const TControl* c) {
    if (auto* f = dynamic_cast<const TForm*>(c))
        return {0, 0, f->FormSurface().Width(), f->FormSurface().Height()};
    return c->ClientRect();
}

// Finds the target first, either the capturing control or the one under the mouse, and then
// delivers the event in the target's own coordinates. Handlers run inside Guard and may destroy
// controls or run a nested loop, so the loop's state is tested again between calls.
void DispatchMouse(const sys::Event& ev) {
    Loop& l = L();
    TApplication& app = Application();
    l.mouseX = ev.x;
    l.mouseY = ev.y;
    const TShiftState shift = ev.shift;
    if (ev.type != sys::EventType::MouseMove) HideHint(true);

    TControl* target = nullptr;
    // A press made while another button is held skips the capture and looks up the control under
    // the mouse, which then becomes the new holder.
    if (l.capture && ev.type != sys::EventType::MouseDown) {
        target = l.capture;
        TPoint p = Local(target, ev.x, ev.y);
        bool inside = MouseArea(target).Contains(p.X, p.Y);
        // While captured, the hover control stays as it was. Only the inside mark changes, so the
        // holder gets one enter or leave call each time the mouse crosses its edge.
        if (inside != target->MouseInside()) {
            target->SetMouseInside(inside);
            if (inside) target->MouseEnter();
            else target->MouseLeave();
        }
    } else {
        TForm* f = FormAt(ev.x, ev.y);
        if (f == nullptr || !book::AcceptsInput(f)) {
            SetHover(nullptr);
            return;
        }
        TPoint o = f->ClientOrigin();
        int cx = ev.x - o.X, cy = ev.y - o.Y;
        // Client coordinates outside the surface mean the frame was hit. With a client origin of
        // (104, 123), a mouse at (101, 130) gives cx = -3 and takes this path.
        if (cx < 0 || cy < 0 || cx >= f->FormSurface().Width() || cy >= f->FormSurface().Height()) {
            // The frame: a press brings the form to the front; a left click on the close box
            // (pressed and released on it) closes the form.
            SetHover(nullptr);
            const bool onBox = f->CloseBoxRect().Contains(ev.x, ev.y);
            if (ev.type == sys::EventType::MouseDown) {
                if (f != l.active) f->BringToFront();
                // Any other press on a frame clears the mark, so a right press on the box, or a
                // press on the title, cannot be completed into a close.
                l.closePress = onBox && ToButton(ev.button) == mbLeft ? f : nullptr;
            } else if (ev.type == sys::EventType::MouseUp) {
                const bool close = onBox && l.closePress == f && ToButton(ev.button) == mbLeft;
                l.closePress = nullptr;
                if (close) app.Guard([f] { f->Close(); });
            }
            return;
        }
        target = f->ControlAt(cx, cy);
        SetHover(target);
        if (ev.type == sys::EventType::MouseDown && f != l.active) {
            f->BringToFront();
            // Raising a form can run handlers that destroy or hide controls, and those clear
            // hover. Comparing the pointers shows that target can no longer be used, without
            // touching it.
            if (L().hover != target) return;  // the activation changed what is there
        }
    }
    // Tested only after SetHover, so a disabled control, or one in a disabled parent, still sets
    // the cursor and the hint but gets no mouse events from here on.
    if (!EnabledChain(target)) return;
    TPoint p = Local(target, ev.x, ev.y);
    switch (ev.type) {
        case sys::EventType::MouseDown: {
            const TMouseButton b = ToButton(ev.button);
            if (auto* w = dynamic_cast<TWinControl*>(target);
                w && w->TabStop() && !dynamic_cast<TForm*>(w) && w->CanFocus())
                app.Guard([w] { w->SetFocus(); });
            // Both are set before MouseDown runs, so that a handler which hides or destroys the
            // control can clear them and the checks further down notice it.
            l.capture = target;
            l.pendingUp = target;
            const std::uint64_t now = sys::TickMs();
            // Left presses on one control at ticks 1000 and 1400 are 400 apart and make a double
            // click. At 1500 the gap is exactly 500 and they do not.
            const bool dbl = b == mbLeft && l.lastDown == target && now - l.lastDownTick < kDoubleClickMs;
            l.lastDown = dbl ? nullptr : (b == mbLeft ? target : nullptr);
            l.lastDownTick = now;
            app.Guard([&] { target->MouseDown(b, shift, p.X, p.Y); });
            // pendingUp no longer matches if the MouseDown handler destroyed the control, lost the
            // capture, or ran a nested loop that already handled the release.
            if (dbl && l.pendingUp == target) app.Guard([&] { target->DblClick(); });
            break;
        }
        case sys::EventType::MouseMove:
            app.Guard([&] { target->MouseMove(shift, p.X, p.Y); });
            break;
        case sys::EventType::MouseUp: {
            const TMouseButton b = ToButton(ev.button);
            if (l.capture == nullptr) {
                // A release without a press here (the press went to another form).
                app.Guard([&] { target->MouseUp(b, shift, p.X, p.Y); });
                break;
            }
            // The capture ends before the click is delivered, so a click handler that runs a modal
            // form finds the mouse free.
            l.capture = nullptr;
            const bool inside = MouseArea(target).Contains(p.X, p.Y);
            // The click comes before MouseUp and needs the release to be inside the control:
            // dragging off before letting go cancels it. MouseUp follows either way, unless the
            // click handler made the control go away.
            if (b == mbLeft && inside) app.Guard([&] { target->MouseClick(); });
            if (l.pendingUp == target) app.Guard([&] { target->MouseUp(b, shift, p.X, p.Y); });
            l.pendingUp = nullptr;
            // What is under the mouse now may differ from the captured control.
            if (TForm* f = FormAt(ev.x, ev.y); f && book::AcceptsInput(f)) {
                TPoint o = f->ClientOrigin();
                SetHover(f->ControlAt(ev.x - o.X, ev.y - o.Y));
            } else {
                SetHover(nullptr);
            }
            break;
        }
        default: break;
    }
}

// Keys go to the active form's preview handler, then to the focused control, or to the form if
// there is none, and last to the dialog keys. A handler that sets the key to 0 stops the rest.
void DispatchKey(const sys::Event& ev) {
    Loop& l = L();
    TApplication& app = Application();
    TForm* f = l.active;
    if (f == nullptr || !book::AcceptsInput(f)) return;
    HideHint(true);
    const TShiftState shift = ev.shift;
    TWinControl* ctl = f->ActiveControl();
    if (ctl && !ctl->CanFocus()) ctl = nullptr;
    // One Guard covers the whole sequence, so an error in an early handler also skips the later
    // steps, including the dialog keys.
    app.Guard([&] {
        if (ev.type == sys::EventType::Char) {
            char ch = ev.ch;
            if (f->KeyPreview() && f->OnKeyPress) f->OnKeyPress(f, ch);
            if (ch == 0) return;
            // With no focused control the form gets the key itself, but not when KeyPreview is on,
            // as its handler has already had its turn.
            if (ctl) ctl->KeyPress(ch);
            else if (!f->KeyPreview()) f->KeyPress(ch);
            return;
        }
        WORD key = static_cast<WORD>(ev.key);
        if (ev.type == sys::EventType::KeyUp) {
            if (f->KeyPreview() && f->OnKeyUp) f->OnKeyUp(f, key, shift);
            if (key == 0) return;
            if (ctl) ctl->KeyUp(key, shift);
            else if (!f->KeyPreview()) f->KeyUp(key, shift);
            return;
        }
        if (f->KeyPreview() && f->OnKeyDown) f->OnKeyDown(f, key, shift);
        if (key == 0) return;
        if (ctl) ctl->KeyDown(key, shift);
        else if (!f->KeyPreview()) f->KeyDown(key, shift);
        // WantsKey lets a control keep Tab, Enter or Escape for itself.
        if (key == 0 || (ctl && ctl->WantsKey(key))) return;
        // Dialog keys.
        if (key == sys::VK_TAB) {
            f->SelectNext((shift & ssShift) == 0);
        } else if (key == sys::VK_RETURN) {
            // A focused button takes Enter ahead of the form's default button.
            if (auto* b = dynamic_cast<TButton*>(ctl)) b->Click();
            else if (TButton* d = f->FindDefaultButton(false)) d->Click();
        } else if (key == sys::VK_ESCAPE) {
            if (TButton* c = f->FindDefaultButton(true)) c->Click();
        }
    });
}

void Dispatch(const sys::Event& ev) {
    switch (ev.type) {
        case sys::EventType::MouseDown:
        case sys::EventType::MouseUp:
        case sys::EventType::MouseMove: DispatchMouse(ev); break;
        case sys::EventType::KeyDown:
        case sys::EventType::KeyUp:
        case sys::EventType::Char: DispatchKey(ev); break;
        case sys::EventType::Expose: L().dirty = true; break;
        default: break;
    }
}

void FireTimers() {
    Loop& l = L();
    // One time serves the whole pass. A timer created by a handler is not in the copy and waits
    // for the next pass.
    const std::uint64_t now = sys::TickMs();
    // A handler may create or destroy timers: walk a copy, checking each is still alive.
    std::vector<TTimer*> list = l.timers;
    for (TTimer* t : list)
        if (std::find(l.timers.begin(), l.timers.end(), t) != l.timers.end()) t->FireIfDue(now);
}

// Called on every turn of the loop. It first retires a hint whose time is up, then shows the
// waiting one if it is due, no button holds the mouse, and its form takes input.
void UpdateHint() {
    Loop& l = L();
    Hint& h = l.hint;
    const std::uint64_t now = sys::TickMs();
    if (h.shown && now >= h.hideAt) HideHint(true);
    if (!h.control || h.shown || h.spent || now < h.due) return;
    if (l.capture) return;
    auto* f = static_cast<TForm*>(h.control->ParentForm());
    if (!f || !book::AcceptsInput(f) || !h.control->Showing()) return;
    std::string text = h.control->Hint();
    // Only the part before the bar is shown: "Open|Opens a file" gives "Open". A text that starts
    // with the bar leaves nothing and shows no hint.
    if (auto bar = text.find('|'); bar != std::string::npos) text = text.substr(0, bar);
    if (text.empty()) return;
    TFont font;
    font.Name = "MS Sans Serif";
    font.SetHeight(11);
    TCanvas& m = look::MeasureCanvas(font);
    int w = 0;
    auto lines = look::SplitLines(text);
    for (const auto& s : lines) w = std::max(w, m.TextWidth(s));
    // The extra 4 here and 8 in the width are the margins around the text that ComposeScreen draws
    // in. Change them together.
    int hgt = m.TextHeight("Hg") * static_cast<int>(lines.size()) + 4;
    w += 8;
    // Keeps the box on the screen. On a screen 800 wide, a hint 120 wide with the mouse at 750 is
    // placed at 680. The inner max keeps the clamp's limits in order when the hint is wider than
    // the screen.
    int x = std::clamp(l.mouseX, 0, std::max(sys::ScreenWidth - w, 0));
    int y = l.mouseY + 20;
    // When there is no room below the mouse, the box goes above it with a gap of 4, but not past
    // the top edge.
    if (y + hgt > sys::ScreenHeight) y = std::max(l.mouseY - hgt - 4, 0);
    h.text = text;
    h.rect = Bounds(x, y, w, hgt);
    h.shown = true;
    h.hideAt = now + kHintShowMs;
    l.dirty = true;
}

// Tells HandleMessage how long it may sleep. UINT64_MAX means nothing is pending, and the wait
// then has no limit. Something new that falls due by time has to be added here, or the loop may
// sleep past it.
std::uint64_t NextDeadline() {
    Loop& l = L();
    std::uint64_t next = UINT64_MAX;
    for (TTimer* t : l.timers)
        if (t->Armed() && !t->Running()) next = std::min(next, t->Due());
    const Hint& h = l.hint;
    if (h.shown) next = std::min(next, h.hideAt);
    else if (h.control && !h.spent) next = std::min(next, h.due);
    return next;
}

// Paints the visible forms that need it. A paint handler's error is shown at once, or, when
// `held` is given, kept there (the first one) for the caller to show later.
void PaintForms(std::exception_ptr* held = nullptr) {
    Loop& l = L();
    // Paint handlers can hide or destroy forms, so this walks a copy and looks each form up in the
    // live list before using it.
    std::vector<TForm*> z = l.zorder;
    for (TForm* f : z) {
        if (std::find(l.zorder.begin(), l.zorder.end(), f) == l.zorder.end() || !f->NeedsPaint()) continue;
        if (held == nullptr) {
            Application().Guard([f] { f->PaintInvalid(); });
            continue;
        }
        try {
            f->PaintInvalid();
        } catch (...) {
            if (!*held) *held = std::current_exception();
        }
    }
}

// Lets go of the mouse: the control that held it ends its pressed state, without a click.
void ReleaseCapture() {
    Loop& l = L();
    // The loop lets go before the control is told, so whatever MouseCaptureLost runs finds no
    // capture. Clearing pendingUp also stops DispatchMouse from sending a late double click or
    // release.
    TControl* c = l.capture;
    l.capture = nullptr;
    l.pendingUp = nullptr;
    if (c) Application().Guard([c] { c->MouseCaptureLost(); });
}

// Drops the input that came during a busy wait; a mouse-button release among it still lets
// go of the mouse, and a request to redraw the window is kept.
void DropWaitInput() {
    sys::Event ev;
    bool released = false;
    while (sys::PollEvent(ev)) {
        if (ev.type == sys::EventType::MouseUp) released = true;
        else if (ev.type == sys::EventType::Expose) L().dirty = true;
    }
    // Done once the queue is empty, so several releases end the capture only once.
    if (released) ReleaseCapture();
}

void PresentIfDirty() {
    if (!L().dirty) return;
    PresentScreen();
}

}  // namespace

// ---- Bookkeeping -------------------------------------------------------------------------
namespace book {

// The control is on its way out, so its address is only compared and none of its methods are
// called. The same holds in the loop below, where a form being destroyed is skipped.
void ControlDestroyed(TControl* c) {
    Loop& l = L();
    if (l.capture == c) l.capture = nullptr;
    if (l.pendingUp == c) l.pendingUp = nullptr;
    if (l.lastDown == c) l.lastDown = nullptr;
    if (l.hover == c) l.hover = nullptr;
    if (l.hint.control == c) {
        HideHint(false);
        l.hint.control = nullptr;
    }
    for (TForm* f : l.forms)
        if (f != c && f->ActiveControl() == c) f->SetActiveControl(nullptr);
}

// Hiding a control hides what is inside it, so each test also covers descendants: hiding a panel
// releases a pressed button on it and takes away its focus.
void ControlHidden(TControl* c) {
    Loop& l = L();
    if (l.capture && IsAncestorOrSelf(c, l.capture)) ReleaseCapture();
    if (l.hover && IsAncestorOrSelf(c, l.hover)) {
        l.hover->SetMouseInside(false);
        l.hover = nullptr;
        UpdateCursor();
    }
    if (l.hint.control && IsAncestorOrSelf(c, l.hint.control)) {
        HideHint(false);
        l.hint.control = nullptr;
    }
    if (TCustomForm* f = c->ParentForm(); f && f != c && f->ActiveControl() && IsAncestorOrSelf(c, f->ActiveControl()))
        f->SetActiveControl(nullptr);
}

void CursorChanged(TControl* c) {
    if (L().hover && IsAncestorOrSelf(c, L().hover)) UpdateCursor();
}

void SurfaceTouched(TCustomForm* f) {
    if (f->Visible()) L().dirty = true;
}

void TimerCreated(TTimer* t) { L().timers.push_back(t); }
void TimerDestroyed(TTimer* t) { std::erase(L().timers, t); }

void FormCreated(TForm* f) { L().forms.push_back(f); }

// No activation handlers run here. The next form down becomes active by plain assignment, unlike
// in FormHidden, which goes through Activate.
void FormDestroyed(TForm* f) {
    Loop& l = L();
    std::erase(l.forms, f);
    std::erase(l.zorder, f);
    std::erase(l.modal, f);
    if (l.capture && l.capture->ParentForm() == f) l.capture = nullptr;
    if (l.closePress == f) l.closePress = nullptr;
    if (l.hover && l.hover->ParentForm() == f) l.hover = nullptr;
    if (l.hint.control && l.hint.control->ParentForm() == f) {
        HideHint(false);
        l.hint.control = nullptr;
    }
    if (l.active == f) l.active = l.zorder.empty() ? nullptr : l.zorder.back();
    if (Application().MainForm() == f) Application().SetMainForm(nullptr);
    l.dirty = true;
}

void FormShown(TForm* f) {
    Loop& l = L();
    // Erasing first keeps a form in the list only once, so showing a visible form again just moves
    // it to the top.
    std::erase(l.zorder, f);
    l.zorder.push_back(f);
    l.dirty = true;
    Activate(f);
}

void FormHidden(TForm* f) {
    Loop& l = L();
    // Must come before the activation at the end, which takes the last entry of the list as the
    // next form.
    std::erase(l.zorder, f);
    if (l.capture && l.capture->ParentForm() == f) l.capture = nullptr;
    if (l.hover && l.hover->ParentForm() == f) SetHover(nullptr);
    if (l.hint.control && l.hint.control->ParentForm() == f) {
        HideHint(false);
        l.hint.control = nullptr;
    }
    l.dirty = true;
    if (l.active == f) {
        // Cleared first, so that Activate finds no old form and f is not deactivated twice.
        l.active = nullptr;
        f->Deactivate();
        if (!l.zorder.empty()) Activate(l.zorder.back());
    }
}

void FormToFront(TForm* f) {
    Loop& l = L();
    std::erase(l.zorder, f);
    l.zorder.push_back(f);
    l.dirty = true;
    Activate(f);
}

void ModalStarted(TForm* f) { L().modal.push_back(f); }
void ModalEnded(TForm* f) { std::erase(L().modal, f); }

// With the order main, dialog, tool from the bottom up and dialog modal, main is refused while
// dialog and tool accept. While a modal form runs, a hidden form is refused; if the modal form
// itself is not visible, every visible form accepts.
bool AcceptsInput(const TForm* f) {
    Loop& l = L();
    if (l.modal.empty()) return true;
    // The innermost modal form and the forms shown above it take input.
    const TForm* top = l.modal.back();
    auto itTop = std::find(l.zorder.begin(), l.zorder.end(), top);
    auto itF = std::find(l.zorder.begin(), l.zorder.end(), f);
    if (itF == l.zorder.end()) return false;
    if (itTop == l.zorder.end()) return true;
    return itF >= itTop;
}

}  // namespace book

namespace {
// The loop as the forms and controls reach it.
class AppLoop final : public FormLoop {
public:
    void ControlDestroyed(TControl* c) override { book::ControlDestroyed(c); }
    void ControlHidden(TControl* c) override { book::ControlHidden(c); }
    void CursorChanged(TControl* c) override { book::CursorChanged(c); }
    void SurfaceTouched(TCustomForm* f) override { book::SurfaceTouched(f); }
    void TimerCreated(TTimer* t) override { book::TimerCreated(t); }
    void TimerDestroyed(TTimer* t) override { book::TimerDestroyed(t); }
    void PresentScreen() override { ui::PresentScreen(); }
    void Guard(const std::function<void()>& fn) override { Application().Guard(fn); }
    void FormCreated(TForm* f) override { book::FormCreated(f); }
    void FormDestroyed(TForm* f) override { book::FormDestroyed(f); }
    void FormShown(TForm* f) override { book::FormShown(f); }
    void FormHidden(TForm* f) override { book::FormHidden(f); }
    void FormToFront(TForm* f) override { book::FormToFront(f); }
    void ModalStarted(TForm* f) override { book::ModalStarted(f); }
    void ModalEnded(TForm* f) override { book::ModalEnded(f); }
    TForm* ActiveForm() const override { return ui::ActiveForm(); }
    TForm* MainForm() const override { return Application().MainForm(); }
    void Terminate() override { Application().Terminate(); }
    bool Ending() const override { return Application().Terminated() || QuitRequested(); }
    void HandleMessage() override { Application().HandleMessage(); }
};
// The loop's state, the application and the hooks are made together and go together. At the
// program's exit the forms are destroyed first, while everything they report to still exists;
// then the hooks are taken away, so nothing can reach the loop once it is gone.
struct Runtime {
    // Declared first, so it is built first and destroyed last: the application and the hooks both
    // go before it.
    Loop loop;
    TApplication app;
    AppLoop hooks;
    Runtime() { InstallFormLoop(&hooks); }
    ~Runtime() {
        app.Reset();
        InstallFormLoop(nullptr);
    }
};

Runtime& Rt() {
    // Built on the first call, so it is ready even when another static object asks for it before
    // g_installed is set up.
    static Runtime rt;
    return rt;
}

// Installed before the program starts: the first form must find the loop.
const bool g_installed = (Rt(), true);

Loop& L() { return Rt().loop; }
}  // namespace

// ---- Screen --------------------------------------------------------------------------------
TForm* ActiveForm() { return L().active; }
// This is the live list, which changes as forms are shown, raised or hidden. Copy it before
// running handlers in a loop over it.
const std::vector<TForm*>& VisibleForms() { return L().zorder; }

void ComposeScreen() {
    Loop& l = L();
    Surface& s = l.screen;
    const int W = sys::ScreenWidth, H = sys::ScreenHeight;
    // Forms under a borderless one that covers the screen cannot be seen.
    std::size_t start = 0;
    // Counts down without wrapping the unsigned index: with three forms it visits 2, 1 and 0. The
    // topmost covering form wins.
    for (std::size_t i = l.zorder.size(); i-- > 0;) {
        const TForm* f = l.zorder[i];
        if (!f->Bordered() && f->Left() <= 0 && f->Top() <= 0 && f->Left() + f->FormSurface().Width() >= W &&
            f->Top() + f->FormSurface().Height() >= H) {
            start = i;
            break;
        }
    }
    // A start of 0 means either that no form covers the screen or that the bottom one does, so the
    // bottom form is tested again. The background is cleared only when some of it could show.
    if (start == 0 && (l.zorder.empty() || l.zorder[0]->Bordered() || l.zorder[0]->Left() > 0 ||
                       l.zorder[0]->Top() > 0 || l.zorder[0]->Left() + l.zorder[0]->FormSurface().Width() < W ||
                       l.zorder[0]->Top() + l.zorder[0]->FormSurface().Height() < H))
        std::fill_n(s.Data(), static_cast<std::size_t>(W) * H, 0u);
    TCanvas screen(&s);
    for (std::size_t i = start; i < l.zorder.size(); ++i) {
        const TForm* f = l.zorder[i];
        if (f->Bordered()) f->PaintFrame(screen);
        const Surface& fs = f->FormSurface();
        const TPoint o = f->ClientOrigin();
        // Clips the form to the screen. A surface 100 wide at x = -10 gives x0 = 0 and x1 = 90, so
        // 90 pixels are copied, starting at pixel 10 of the form's row.
        const int x0 = std::max(o.X, 0), x1 = std::min(o.X + fs.Width(), W);
        // A form wholly off to one side would give a zero or negative width, which the cast to
        // size_t would turn into a huge copy.
        if (x0 >= x1) continue;
        for (int y = std::max(o.Y, 0); y < std::min(o.Y + fs.Height(), H); ++y)
            std::memcpy(s.Row(y) + x0, fs.Row(y - o.Y) + (x0 - o.X), static_cast<std::size_t>(x1 - x0) * 4);
    }
    // Drawn after the forms so that it lies over all of them. The font must match the one
    // UpdateHint measured with, or the text will not fit its box.
    if (l.hint.shown) {
        const TRect r = l.hint.rect;
        look::FillRect(screen, r, clInfoBk);
        screen.Brush.Color = clBlack;
        screen.FrameRect(r);
        TFont font;
        font.Name = "MS Sans Serif";
        font.SetHeight(11);
        font.Color = clBlack;
        screen.Font = font;
        look::DrawText(screen, {r.Left + 4, r.Top + 2, r.Right - 2, r.Bottom - 2}, l.hint.text, taLeftJustify,
                       tlTop);
    }
    // The picture is finished in our own surface and copied in one go. This relies on both buffers
    // having the same size, four bytes per pixel and no gaps between rows.
    std::memcpy(sys::ScreenPixels(), s.Data(), static_cast<std::size_t>(W) * H * 4);
}

void PresentScreen() {
    ComposeScreen();
    sys::Present();
    L().dirty = false;
}

// ---- Waits ---------------------------------------------------------------------------------
bool QuitRequested() { return sys::QuitRequested(); }

void Delay(unsigned ms) {
    // What was changed just before the wait (a banner, a moved unit) is painted and shown; a
    // paint handler's error is shown once the wait is over, so the wait keeps its length.
    std::exception_ptr paintError;
    PaintForms(&paintError);
    PresentScreen();
    // Taken after painting, so the time spent on that does not shorten the wait.
    const std::uint64_t end = sys::TickMs() + ms;
    while (!QuitRequested()) {
        const std::uint64_t now = sys::TickMs();
        if (now >= end) break;
        // Short steps, so that a request to quit is seen soon.
        sys::SleepMs(static_cast<std::uint32_t>(std::min<std::uint64_t>(end - now, 50)));
        DropWaitInput();
    }
    // Catches input that came after the last step, or when the loop did not run at all, as with a
    // wait of 0.
    DropWaitInput();
    // Throwing it again inside Guard sends the kept error down the same path as any other
    // handler's error.
    if (paintError) Application().Guard([&] { std::rethrow_exception(paintError); });
}

void WaitUntil(const std::function<bool()>& done) {
    // The condition is tested between turns, and a turn may block until an event or timer arrives.
    // It should therefore depend on something the loop itself handles.
    TApplication& app = Application();
    while (!app.Terminated() && !QuitRequested() && !done()) app.HandleMessage();
}

// ---- TApplication --------------------------------------------------------------------------
TApplication& Application() { return Rt().app; }

void TApplication::Initialize() { terminated_ = false; }

void TApplication::SetTitle(const std::string& t) {
    title_ = t;
    sys::SetTitle(t);
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    // The plain pointer stays valid after the move below, since only the ownership moves and not
    // the form.
    if (mainForm_ == nullptr) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

// Returns at once if no form was created. The loop does not watch the main form itself: it ends
// only through Terminate or a quit request.
void TApplication::Run() {
    if (mainForm_ == nullptr) return;
    mainForm_->Show();
    while (!terminated_ && !QuitRequested()) HandleMessage();
}

void TApplication::HandleMessage() {
    PaintForms();
    PresentIfDirty();
    // Paint handlers may have ended the program. Without this test the loop could block in the
    // wait below.
    if (terminated_ || QuitRequested()) return;
    const std::uint64_t next = NextDeadline();
    int timeout = -1;
    if (next != UINT64_MAX) {
        const std::uint64_t now = sys::TickMs();
        // A deadline at 5000 with the time at 4800 waits 200 ms, and one already past does not
        // wait. The cap keeps the value within an int; after it the loop simply takes another
        // turn.
        timeout = next <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(next - now, 1u << 30));
    }
    sys::Event ev;
    if (sys::WaitEvent(ev, timeout)) Dispatch(ev);
    // Run whether or not an event came, so a steady stream of input cannot hold the timers back.
    FireTimers();
    UpdateHint();
}

// Input comes first and painting last, the reverse of HandleMessage, so on return the screen
// already shows what the handlers changed.
void TApplication::ProcessMessages() {
    sys::Event ev;
    while (!terminated_ && sys::PollEvent(ev)) Dispatch(ev);
    FireTimers();
    UpdateHint();
    PaintForms();
    PresentIfDirty();
}

void TApplication::ShowException(const std::exception& e) {
    try {
        if (exceptionView_) exceptionView_(e.what());
        else std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        // An error while reporting an error is dropped: the loop must go on.
    }
}

// No exception leaves this function, as ShowException drops its own errors too. Callers must not
// take a return as success: fn may have stopped halfway.
void TApplication::Guard(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(std::runtime_error("Unknown exception"));
    }
}

void TApplication::Reset() {
    // Comes first, because the forms report to the loop while they are destroyed and change the
    // state that is cleared below. The title and the exception view are kept.
    forms_.clear();
    mainForm_ = nullptr;
    terminated_ = false;
    Loop& l = L();
    l.modal.clear();
    l.capture = l.pendingUp = l.hover = l.lastDown = nullptr;
    l.hint = Hint{};
    l.mouseX = l.mouseY = -1;
    l.dirty = true;
    l.cursor = sys::Cursor::Default;
}

}  // namespace ui
