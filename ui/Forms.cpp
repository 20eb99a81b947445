// Forms: showing, modal loops, closing, painting into the backing surface, and building a
// form from its description.
#include "ui/Forms.h"

#include <algorithm>
#include <map>
#include <set>
#include "sys/Sys.h"
#include "ui/Buttons.h"
#include "ui/Look.h"

namespace ui {

// ---- The loop's hook ---------------------------------------------------------------------
namespace {
// No loop: the bookkeeping is dropped, modal loops end at once.
class NoFormLoop final : public NoControlLoop<FormLoop> {
public:
    void FormCreated(TForm*) override {}
    void FormDestroyed(TForm*) override {}
    void FormShown(TForm*) override {}
    void FormHidden(TForm*) override {}
    void FormToFront(TForm*) override {}
    void ModalStarted(TForm*) override {}
    void ModalEnded(TForm*) override {}
    TForm* ActiveForm() const override { return nullptr; }
    TForm* MainForm() const override { return nullptr; }
    void Terminate() override {}
    // This is what ends modal loops at once: ShowModal tests Ending before it asks for a message,
    // so with no loop installed HandleMessage is not reached from there.
    bool Ending() const override { return true; }
    void HandleMessage() override {}
};
FormLoop* g_formLoop = nullptr;
}  // namespace

void InstallFormLoop(FormLoop* loop) {
    // Both hooks are set together so that forms and plain controls report to the same loop. The
    // pointer is not owned; null brings back the do-nothing loop for forms.
    g_formLoop = loop;
    InstallControlLoop(loop);
}

FormLoop& TheFormLoop() {
    // Never destroyed: forms that die during the program's exit still find it.
    static FormLoop* const none = new NoFormLoop;
    // Looked up afresh on each call, so a newly installed loop takes effect at once. ShowModal
    // keeps the reference while it runs, so the loop must not be destroyed under a modal form.
    return g_formLoop ? *g_formLoop : *none;
}

namespace {
// Includes one spare row under the bar: PaintFrame and CloseBoxRect draw with kTitleHeight - 1.
constexpr int kTitleHeight = 18;
}

// ---- TForm -------------------------------------------------------------------------------
TForm::TForm(TComponent* owner) : TCustomForm(owner) {
    visible_ = false;
    color_ = clBtnFace;
    clientW_ = 312;
    clientH_ = 201;
    // The outer size is derived from the client size. With a 4-pixel frame and a title, 312 by 201
    // becomes 320 by 227.
    width_ = clientW_ + 2 * FrameWidth();
    height_ = clientH_ + 2 * FrameWidth() + TitleHeight();
    // Needs the sizes set above. It also reports SurfaceTouched, so the loop hears of the surface
    // before it hears FormCreated for this form.
    ResizeSurface();
    TheFormLoop().FormCreated(this);
}

TForm::~TForm() {
    if (modalDepth_ > 0) modalResult_ = mrCancel;
    // Any derived part of the form is already gone here, and the pointer is dead once the
    // destructor ends, so the loop must drop it during this call.
    TheFormLoop().FormDestroyed(this);
    if (clearGlobal_) clearGlobal_();
}

// Width of one side of the frame. The size formulas add it twice, so a new border style needs its
// width here to keep the client area and the outer size in step.
int TForm::FrameWidth() const {
    switch (borderStyle_) {
        case bsNone: return 0;
        case bsSizeable:
        case bsSizeToolWin: return 4;
        default: return 3;
    }
}

int TForm::TitleHeight() const { return borderStyle_ == bsNone ? 0 : kTitleHeight; }

// Screen position of the client area's top left corner. With a form at 100, 50 and a 3-pixel frame
// and title it is 103, 71.
TPoint TForm::ClientOrigin() const {
    return {left_ + FrameWidth(), top_ + FrameWidth() + TitleHeight()};
}

void TForm::ResizeSurface() {
    int w = clientW_, h = clientH_;
    // The maximized size is worked out in locals, leaving clientW_ and clientH_ at the normal size
    // for PlaceOnScreen to return to.
    if (windowState_ == wsMaximized) {
        w = sys::ScreenWidth - 2 * FrameWidth();
        h = sys::ScreenHeight - 2 * FrameWidth() - TitleHeight();
    }
    w = std::max(w, 0);
    h = std::max(h, 0);
    // An unchanged size keeps the existing surface, but the whole area is still marked for
    // repainting and the loop told, since callers also come here after changes of style or state.
    if (w != surface_.Width() || h != surface_.Height()) surface_.Resize(w, h, ColorToPixel(Color()));
    InvalidRect() = {0, 0, w, h};
    TheFormLoop().SurfaceTouched(this);
}

void TForm::PlaceOnScreen() {
    if (windowState_ == wsMaximized) {
        left_ = 0;
        top_ = 0;
        width_ = sys::ScreenWidth;
        height_ = sys::ScreenHeight;
    } else {
        // Recomputed from the client size because maximizing overwrote width_ and height_ with
        // those of the screen.
        width_ = clientW_ + 2 * FrameWidth();
        height_ = clientH_ + 2 * FrameWidth() + TitleHeight();
        // These four positions all centre on the screen; the main form and the owner are not
        // consulted. On a screen 800 wide, a form 320 wide gets a left of 240. A form larger than
        // the screen gets a negative one.
        if (position_ == poScreenCenter || position_ == poDesktopCenter ||
            position_ == poMainFormCenter || position_ == poOwnerFormCenter) {
            left_ = (sys::ScreenWidth - width_) / 2;
            top_ = (sys::ScreenHeight - height_) / 2;
        }
    }
    ResizeSurface();
}

void TForm::SetBounds(int l, int t, int w, int h) {
    left_ = l;
    top_ = t;
    width_ = std::max(w, 0);
    height_ = std::max(h, 0);
    // Here the outer size is given and the client size follows, the reverse of SetClientWidth. A
    // form narrower than its two frame sides gets a client width of 0, not a negative one.
    clientW_ = std::max(width_ - 2 * FrameWidth(), 0);
    clientH_ = std::max(height_ - 2 * FrameWidth() - TitleHeight(), 0);
    // A visible maximized form goes back to covering the screen, but the client size just computed
    // stays for when it returns to normal.
    if (windowState_ == wsMaximized && visible_) PlaceOnScreen();
    else ResizeSurface();
}

void TForm::SetClientWidth(int w) {
    clientW_ = std::max(w, 0);
    width_ = clientW_ + 2 * FrameWidth();
    // A maximized surface takes its size from the screen, so a new client width has no effect on
    // it yet.
    if (windowState_ != wsMaximized) ResizeSurface();
}

void TForm::SetClientHeight(int h) {
    clientH_ = std::max(h, 0);
    height_ = clientH_ + 2 * FrameWidth() + TitleHeight();
    if (windowState_ != wsMaximized) ResizeSurface();
}

void TForm::SetBorderStyle(TFormBorderStyle b) {
    // The client size stays and the outer size follows the new frame. SetClientWidth and
    // SetClientHeight use the same formulas, so a description may give BorderStyle before or after
    // them.
    borderStyle_ = b;
    width_ = clientW_ + 2 * FrameWidth();
    height_ = clientH_ + 2 * FrameWidth() + TitleHeight();
    if (visible_) PlaceOnScreen();
    else ResizeSurface();
}

void TForm::SetWindowState(TWindowState s) {
    if (s == windowState_) return;
    windowState_ = s;
    PlaceOnScreen();
}

void TForm::SetCaption(const std::string& s) {
    caption_ = s;
    // The caption is drawn by PaintFrame and not on the form's surface, so there is no area to
    // invalidate; telling the loop is enough.
    if (Bordered()) TheFormLoop().SurfaceTouched(this);
}

bool TForm::Active() const { return TheFormLoop().ActiveForm() == this; }

void TForm::SetVisible(bool v) {
    if (v) Show();
    else Hide();
}

void TForm::Show() {
    // A form that is already visible is only raised; OnShow does not run again.
    if (visible_) {
        BringToFront();
        return;
    }
    PlaceOnScreen();
    // Set before OnShow so that a handler can call Hide and have it work. The loop then gets
    // FormHidden for a form it was not told was shown.
    visible_ = true;
    InvalidRect() = {0, 0, surface_.Width(), surface_.Height()};
    if (OnShow) OnShow(this);
    if (!visible_) return;  // hidden again by OnShow
    // A control chosen by the description or by OnShow keeps the focus if it can take it;
    // otherwise the first in tab order gets it.
    if (activeControl_ == nullptr || !activeControl_->CanFocus()) FocusFirst();
    TheFormLoop().FormShown(this);
}

void TForm::Hide() {
    if (!visible_) return;
    // Cleared before the handler runs, so a Hide called from OnHide returns at once instead of
    // recursing.
    visible_ = false;
    if (OnHide) OnHide(this);
    TheFormLoop().FormHidden(this);
}

void TForm::BringToFront() {
    if (!visible_) return;
    TheFormLoop().FormToFront(this);
}

TModalResult TForm::ShowModal() {
    // A visible form that is not modal may still become modal; it is then just raised. What is
    // refused is a second modal loop for a form that is visible in one already.
    if (visible_ && modalDepth_ > 0) throw std::runtime_error("Cannot make a visible window modal");
    // Cleared so that the result of an earlier run does not end this one at once.
    modalResult_ = mrNone;
    ++modalDepth_;
    TheFormLoop().ModalStarted(this);
    // Undoes the two steps above even when an exception leaves ShowModal, for instance from
    // OnShow. On a normal return it runs after Hide, so the loop hears FormHidden before
    // ModalEnded.
    struct End {
        TForm* f;
        ~End() {
            --f->modalDepth_;
            TheFormLoop().ModalEnded(f);
        }
    } end{this};
    if (visible_) BringToFront();
    else Show();
    FormLoop& loop = TheFormLoop();
    for (;;) {
        // The program ending, or the form being hidden by other code, ends the loop without asking
        // OnClose. A result that is already set is kept, and otherwise the caller gets mrCancel.
        if (loop.Ending() || !visible_) {
            if (modalResult_ == mrNone) modalResult_ = mrCancel;
            break;
        }
        if (modalResult_ != mrNone) {
            // Setting a result is a request to close. OnClose may refuse it with caNone, which
            // clears the result so that the form stays open and the loop goes on to the next
            // message; otherwise a would be tested again at once.
            TCloseAction a = caHide;
            if (OnClose) loop.Guard([&] { OnClose(this, a); });
            if (a == caNone) modalResult_ = mrNone;
            else break;
        }
        loop.HandleMessage();
    }
    TModalResult r = modalResult_;
    Hide();
    return r;
}

void TForm::Close() {
    // In a modal loop closing only records a result, and ShowModal then runs OnClose itself.
    // Calling it here too would run it twice. A result chosen earlier is not replaced by mrCancel.
    if (modalDepth_ > 0) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        return;
    }
    TCloseAction a = caHide;
    if (OnClose) OnClose(this, a);
    if (a == caNone) return;
    // Closing the main form ends the program and does not hide the form. For other forms an action
    // other than caNone just hides the form; it is not destroyed here.
    if (TheFormLoop().MainForm() == this) {
        TheFormLoop().Terminate();
        return;
    }
    Hide();
}

void TForm::Activate() {
    if (OnActivate) TheFormLoop().Guard([this] { OnActivate(this); });
}

void TForm::Deactivate() {
    if (OnDeactivate) TheFormLoop().Guard([this] { OnDeactivate(this); });
}

namespace {
// Windowed controls of a container in tab order, depth first.
void TabList(const TWinControl* w, std::vector<TWinControl*>& out) {
    std::vector<TWinControl*> kids;
    // The cast relies on IsWindowed being true only for classes derived from TWinControl. The
    // other tree walks in this file depend on the same rule.
    for (TControl* c : w->Children())
        if (c->IsWindowed()) kids.push_back(static_cast<TWinControl*>(c));
    // Stable, so controls with equal tab order keep their order as children.
    std::stable_sort(kids.begin(), kids.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TWinControl* k : kids) {
        // A container that is no tab stop is left out, but its children are still listed, ahead of
        // the container's later siblings. Whether a control can take the focus is not checked
        // here; callers filter with CanFocus.
        if (k->TabStop()) out.push_back(k);
        TabList(k, out);
    }
}
}  // namespace

// When no control can take the focus, the active control is left as it was.
void TForm::FocusFirst() {
    std::vector<TWinControl*> list;
    TabList(this, list);
    for (TWinControl* c : list)
        if (c->CanFocus()) {
            SetActiveControl(c);
            return;
        }
}

void TForm::SelectNext(bool forward) {
    std::vector<TWinControl*> list;
    TabList(this, list);
    // Filtered before the position is looked up, so a step cannot land on a control that is unable
    // to take the focus. If the active control drops out itself, it counts as not found.
    list.erase(std::remove_if(list.begin(), list.end(), [](TWinControl* c) { return !c->CanFocus(); }),
               list.end());
    if (list.empty()) return;
    auto it = std::find(list.begin(), list.end(), activeControl_);
    int i = it == list.end() ? -1 : static_cast<int>(it - list.begin());
    int n = static_cast<int>(list.size());
    // Wraps at both ends: with three controls, forward from 2 gives 0 and back from 0 gives 2. Not
    // found is -1, which leads forward to the first control and back to the last.
    i = forward ? (i + 1) % n : (i <= 0 ? n - 1 : i - 1);
    SetActiveControl(list[static_cast<std::size_t>(i)]);
}

TButton* TForm::FindDefaultButton(bool cancel) const {
    std::vector<TWinControl*> list;
    std::vector<const TWinControl*> stack{this};
    // Walks the tree with an explicit stack. A container's direct children are checked before
    // anything nested in them, and of several waiting containers the one pushed last comes first,
    // so with two matching buttons the choice does not follow tab order.
    while (!stack.empty()) {
        const TWinControl* w = stack.back();
        stack.pop_back();
        for (TControl* c : w->Children()) {
            if (auto* b = dynamic_cast<TButton*>(c))
                if ((cancel ? b->Cancel() : b->Default()) && b->CanFocus()) return b;
            if (c->IsWindowed()) stack.push_back(static_cast<TWinControl*>(c));
        }
    }
    return nullptr;
}

// ---- Painting ----------------------------------------------------------------------------
void TForm::Paint(TCanvas& c) {
    // Covers the whole client area, but the canvas from PaintTree is bound to the damaged
    // rectangle. The background has to come before OnPaint or it would cover what the handler
    // draws.
    look::FillRect(c, {0, 0, surface_.Width(), surface_.Height()}, Color());
    if (OnPaint) OnPaint(this);
}

bool TForm::NeedsPaint() const {
    std::vector<const TWinControl*> stack{this};
    while (!stack.empty()) {
        const TWinControl* w = stack.back();
        stack.pop_back();
        // A hidden container takes its whole subtree out of the check. The form itself is looked
        // at even when hidden.
        if (!w->Visible() && w != this) continue;
        if (!const_cast<TWinControl*>(w)->InvalidRect().Empty()) return true;
        for (TControl* c : w->Children())
            if (c->IsWindowed()) stack.push_back(static_cast<TWinControl*>(c));
    }
    return false;
}

void TForm::PaintInvalid() {
    // The painting_ test stops a paint handler from starting a second paint inside the first.
    if (!visible_ || painting_) return;
    // A paint handler that fails still leaves the rest of the form painted (so its buttons
    // stay usable); the first error is raised once everything is drawn.
    paintError_ = nullptr;
    // The form starts with no inherited damage; only its own invalid area and those of its
    // controls count.
    PaintTree(this, {});
    if (paintError_) {
        std::exception_ptr e = paintError_;
        paintError_ = nullptr;
        std::rethrow_exception(e);
    }
}

void TForm::PaintGuarded(TControl* ctl, TCanvas& c) {
    try {
        ctl->Paint(c);
    } catch (...) {
        // Only the first error is kept; later ones in the same pass are dropped.
        if (!paintError_) paintError_ = std::current_exception();
    }
}

TRect TForm::PaintTree(TWinControl* w, const TRect& inherited) {
    const TRect vis = w->VisibleFormRect();
    // A control needs painting where it was invalidated itself and where something was painted
    // beneath it, limited to the part that shows.
    TRect damage = w->InvalidRect().Union(inherited).Intersect(vis);
    // Cleared before painting, so that an invalidation made by a paint handler is kept for the
    // next pass.
    w->InvalidRect() = {};
    if (vis.Empty()) return {};
    if (!damage.Empty()) {
        // The guard lives only for this block, so painting_ is already false again when the
        // windowed children are visited below. Each of them sets it for itself.
        struct Painting {
            TForm* f;
            ~Painting() { f->painting_ = false; }
        } guard{this};
        painting_ = true;
        paintClip_ = damage;
        TCanvas c;
        c.Bind(&surface_, damage, w->FormOrigin());
        c.Font = w->Font();
        PaintGuarded(w, c);
        // Non-windowed children are drawn straight after their container, in child order, so later
        // ones lie over earlier ones. Windowed children follow in the second loop and therefore
        // cover them.
        for (TControl* child : w->Children()) {
            if (child->IsWindowed() || !child->Visible()) continue;
            TRect r = child->VisibleFormRect().Intersect(damage);
            if (r.Empty()) continue;
            paintClip_ = r;
            TCanvas cc;
            cc.Bind(&surface_, r, child->FormOrigin());
            cc.Font = child->Font();
            PaintGuarded(child, cc);
        }
    }
    // Grows with what each child paints, so a later sibling that overlaps an earlier one is
    // redrawn on top of it. If the parent painted 0, 0 to 100, 100, a child at 50, 50 to 80, 80 is
    // repainted whole.
    TRect painted = damage;
    for (TControl* child : w->Children()) {
        if (!child->IsWindowed() || !child->Visible()) continue;
        TRect r = child->VisibleFormRect();
        TRect d = PaintTree(static_cast<TWinControl*>(child), painted.Intersect(r));
        painted = painted.Union(d);
    }
    if (!painted.Empty()) TheFormLoop().SurfaceTouched(this);
    return painted;
}

// In screen coordinates, like the frame. For a form at 100, 50, 320 wide with a 3-pixel frame, the
// box runs from 399, 55 to 415, 68. It is empty for a form without a border.
TRect TForm::CloseBoxRect() const {
    if (!Bordered()) return {};
    const int fw = FrameWidth();
    const int right = left_ + width_ - fw, top = top_ + fw;
    return {right - 18, top + 2, right - 2, top + kTitleHeight - 1 - 2};
}

void TForm::PaintFrame(TCanvas& c) const {
    if (!Bordered()) return;
    const TRect r = Bounds(left_, top_, width_, height_);
    // Fills the full outer rectangle, client area included, so the form's surface has to be drawn
    // after the frame.
    look::FillRect(c, r, clBtnFace);
    look::DrawEdge(c, r, look::Edge::Raised);
    const int fw = FrameWidth();
    const TRect title{r.Left + fw, r.Top + fw, r.Right - fw, r.Top + fw + kTitleHeight - 1};
    // The classic title bar: a gradient from navy to light blue when active, greys when not.
    const bool active = Active();
    const int r0 = active ? 0 : 128, g0 = active ? 0 : 128, b0 = active ? 128 : 128;
    const int r1 = active ? 16 : 192, g1 = active ? 132 : 192, b1 = active ? 208 : 192;
    const int w = std::max(title.Width(), 1);
    for (int x = title.Left; x < title.Right; ++x) {
        // Multiplying before dividing keeps the integer steps fine. Halfway along an active bar
        // 100 wide, t is 50 and the colour is 8, 66, 168.
        int t = x - title.Left;
        TColor col = RGBColor(r0 + (r1 - r0) * t / w, g0 + (g1 - g0) * t / w, b0 + (b1 - b0) * t / w);
        look::FillRect(c, {x, title.Top, x + 1, title.Bottom}, col);
    }
    TFont f;
    f.Name = "MS Sans Serif";
    f.SetHeight(11);
    f.Style = fsBold;
    f.Color = active ? clWhite : RGBColor(212, 208, 200);
    c.Font = f;
    // The text area stops 20 pixels short of the right edge, which leaves 2 pixels before the
    // close box that starts at 18.
    look::DrawText(c, {title.Left + 4, title.Top, title.Right - 20, title.Bottom}, caption_,
                   taLeftJustify, tlCenter);
    const TRect box = CloseBoxRect();
    look::FillRect(c, box, clBtnFace);
    look::DrawEdge(c, box, look::Edge::Raised);
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Pen.Mode = TPenMode::pmCopy;
    // The cross is drawn twice, one pixel apart, to get thicker strokes from a one-pixel pen.
    for (int i = 0; i < 2; ++i) {
        c.MoveTo(box.Left + 4 + i, box.Top + 3);
        c.LineTo(box.Right - 5 + i, box.Bottom - 3);
        c.MoveTo(box.Right - 6 + i, box.Top + 3);
        c.LineTo(box.Left + 3 + i, box.Bottom - 3);
    }
}

// ---- Properties --------------------------------------------------------------------------
const ComponentRegistration<TForm> TForm::registration_(
    "TForm", "TCustomForm",
    {{"BorderStyle",
      [](auto& o, auto& v, auto&) {
          o.SetBorderStyle(static_cast<TFormBorderStyle>(DescEnum(v, {{"bsNone", bsNone},
                                                                      {"bsSingle", bsSingle},
                                                                      {"bsSizeable", bsSizeable},
                                                                      {"bsDialog", bsDialog},
                                                                      {"bsToolWindow", bsToolWindow},
                                                                      {"bsSizeToolWin", bsSizeToolWin}})));
      }},
     {"WindowState",
      [](auto& o, auto& v, auto&) {
          // Written directly, since SetWindowState would place and resize the form in the middle
          // of loading. Build calls ResizeSurface at the end, and Show places the form.
          o.windowState_ = static_cast<TWindowState>(DescEnum(
              v, {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}}));
      }},
     {"Position",
      [](auto& o, auto& v, auto&) {
          o.position_ = static_cast<TPosition>(DescEnum(v, {{"poDesigned", poDesigned},
                                                            {"poDefault", poDefault},
                                                            {"poDefaultPosOnly", poDefaultPosOnly},
                                                            {"poDefaultSizeOnly", poDefaultSizeOnly},
                                                            {"poScreenCenter", poScreenCenter},
                                                            {"poDesktopCenter", poDesktopCenter},
                                                            {"poMainFormCenter", poMainFormCenter},
                                                            {"poOwnerFormCenter", poOwnerFormCenter}}));
      }},
     {"ClientWidth", [](auto& o, auto& v, auto&) { o.SetClientWidth(DescInt(v)); }},
     {"ClientHeight", [](auto& o, auto& v, auto&) { o.SetClientHeight(DescInt(v)); }},
     {"KeyPreview", [](auto& o, auto& v, auto&) { o.keyPreview_ = DescBool(v); }},
     {"Visible", [](auto& o, auto& v, auto&) { o.showAfterBuild_ = DescBool(v); }},
     {"Scaled", [](auto&, auto& v, auto&) { DescBool(v); }},  // always 96 pixels per inch
     {"BorderIcons",
      [](auto&, auto& v, auto&) {
          // The names are checked and the bits dropped: a misspelt icon is an error, a correct one
          // has no effect.
          DescSet(v, {{"biSystemMenu", 1}, {"biMinimize", 2}, {"biMaximize", 4}, {"biHelp", 8}});
      }},
     {"ActiveControl",
      [](auto& o, auto& v, auto& ctx) {
          std::string id = DescIdent(v);
          // The named control is a child and does not exist yet while the form's own properties
          // are being set. The lambda refers to o and ctx, so it has to run while both live, as it
          // does inside Build.
          ctx.Defer([&o, id, &ctx] {
              auto* w = dynamic_cast<TWinControl*>(ctx.FindByName(id));
              if (w == nullptr) throw std::invalid_argument("ActiveControl: no windowed control " + id);
              // Only the starting choice is stored. Show later keeps it if the control can take
              // the focus.
              o.activeControl_ = w;
          });
      }},
     {"OnActivate", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnActivate); }},
     {"OnDeactivate", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnDeactivate); }},
     {"OnShow", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnShow); }},
     {"OnHide", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnHide); }},
     {"OnPaint", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnPaint); }},
     {"OnCreate", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnCreate); }},
     {"OnClose", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnClose); }}},
    ComponentRegistration<TForm>::Abstract);

// ---- Registries --------------------------------------------------------------------------
namespace {
struct FormClasses {
    std::map<std::type_index, FormClassInfo> byType;
    std::map<std::string, std::type_index> byName;
};
FormClasses& Classes() {
    static FormClasses c;
    return c;
}
}  // namespace

void RegisterFormClassInfo(std::type_index type, FormClassInfo info) {
    auto& c = Classes();
    // emplace leaves an existing entry alone, so an earlier class of the same name has to be
    // erased for the new one to count.
    c.byName.erase(info.className);
    c.byName.emplace(info.className, type);
    // Comes last because it moves info, whose className the lines above still read.
    c.byType.insert_or_assign(type, std::move(info));
}

const FormClassInfo* FindFormClass(std::type_index type) {
    auto& c = Classes();
    auto it = c.byType.find(type);
    return it == c.byType.end() ? nullptr : &it->second;
}

const FormClassInfo* FindFormClass(const std::string& className) {
    auto& c = Classes();
    auto it = c.byName.find(className);
    // The name gives the type and the type gives the info, so both maps must hold the class for a
    // lookup by name to succeed.
    return it == c.byName.end() ? nullptr : FindFormClass(it->second);
}

std::vector<std::string> RegisteredFormClasses() {
    std::vector<std::string> names;
    for (const auto& [n, t] : Classes().byName) names.push_back(n);
    return names;
}

std::unique_ptr<TForm> CreateRegisteredForm(const std::string& className) {
    const FormClassInfo* info = FindFormClass(className);
    if (info == nullptr) throw EFormError(className, 0, "form class " + className + " is not registered");
    // Held by the unique_ptr during the build, so a form whose description fails is destroyed as
    // the exception passes.
    std::unique_ptr<TForm> f = info->make();
    f->BuildFromDescription(className);
    return f;
}

// ---- Building from a description ---------------------------------------------------------
namespace {

class BuildContext : public PropertyContext {
public:
    BuildContext(const FormBinder& b, TForm* form, bool bind) : binder_(b), form_(form), bind_(bind) {}
    bool BindsHandlers() const override { return bind_; }
    const std::any* FindHandler(const std::string& name) const override { return binder_.FindHandler(name); }
    // Stores the line of the property being set now, so that a failure found much later is still
    // reported at the right place.
    void Defer(std::function<void()> fixup) override { fixups_.push_back({line, std::move(fixup)}); }
    TComponent* FindByName(const std::string& name) const override {
        // The form is checked first, as FindComponent searches what it owns.
        if (name == form_->Name()) return form_;
        return form_->FindComponent(name);
    }
    struct Fixup {
        int line;
        std::function<void()> run;
    };
    std::vector<Fixup> fixups_;
    int line = 0;

private:
    const FormBinder& binder_;
    TForm* form_;
    bool bind_;
};

// typeName: the registered type whose properties obj has (a form class has the form's).
void ApplyProperties(TComponent* obj, const std::string& typeName, const DescObject& o, BuildContext& ctx,
                     const std::string& form) {
    for (const DescProperty& p : o.properties) {
        // Must be set before the setter runs, because Defer reads it.
        ctx.line = p.line;
        bool known;
        try {
            known = SetDescProperty(*obj, typeName, p.name, p.value, ctx);
        } catch (const std::invalid_argument& e) {
            throw EFormError(form, p.line, p.name + " of " + o.name + ": " + e.what());
        } catch (const std::exception& e) {
            // Errors of other standard types get the form, line and property added as well.
            throw EFormError(form, p.line, p.name + " of " + o.name + ": " + e.what());
        }
        // Also reached when a type refuses a base's property. The message names the type written
        // in the description, which for the form is its class and not TForm.
        if (!known) throw EFormError(form, p.line, "unknown property " + p.name + " of " + o.type);
    }
}

void CreateChildren(TForm* formObj, TComponent* parent, const DescObject& o, BuildContext& ctx,
                    const std::string& form, std::set<std::string>& names,
                    std::vector<TComponent*>& created) {
    for (const DescObject& child : o.children) {
        const ComponentType* type = FindComponentType(child.type);
        if (type == nullptr || !type->make)
            throw EFormError(form, child.line, "unknown control type " + child.type);
        // The set is shared by all levels and starts with the form's name, so names are unique
        // across the whole form and not just within one container.
        if (!names.insert(child.name).second)
            throw EFormError(form, child.line, "duplicate name " + child.name);
        // The form is the owner at every depth; parent only decides where a control is placed.
        // That is why FindComponent on the form can find nested controls.
        TComponent* c = type->make(formObj);
        c->SetName(child.name);
        c->BeginLoading();
        created.push_back(c);
        if (auto* ctl = dynamic_cast<TControl*>(c)) {
            auto* w = dynamic_cast<TWinControl*>(parent);
            if (w == nullptr)
                throw EFormError(form, child.line, child.name + " cannot be placed on " + o.name);
            ctl->SetParent(w);
        } else if (!child.children.empty()) {
            throw EFormError(form, child.line, child.name + " cannot hold controls");
        }
        // The object's own properties come before its children, so children are created in a
        // container that is already set up.
        ApplyProperties(c, child.type, child, ctx, form);
        CreateChildren(formObj, c, child, ctx, form, names, created);
    }
}

}  // namespace

void TForm::BuildFromDescription(const std::string& className) {
    // TF2_MENI becomes F2_MENI. A name without a leading T, or a lone T, is used as it stands.
    std::string formName = className.size() > 1 && className[0] == 'T' ? className.substr(1) : className;
    std::string_view text = FormDescription(formName);
    if (text.empty()) throw EFormError(formName, 0, "no description registered for " + formName);
    BuildFromText(className, text);
}

void TForm::BuildFromText(const std::string& className, std::string_view text) { Build(className, text, true); }

void CheckFormDescription(const std::string& formName, std::string_view text) {
    // Parsed here just to learn the class name, which Build compares with the root's type. Build
    // then parses the text again and, without a class, checks that handler values are names but
    // does not look them up.
    DescObject root = ParseFormDescription(text, formName);
    TForm probe;
    probe.Build(root.type, text, false);
}

void TForm::Build(const std::string& className, std::string_view text, bool withClass) {
    std::string formName = className.size() > 1 && className[0] == 'T' ? className.substr(1) : className;
    if (built_) throw EFormError(formName, 0, "the form is built already");
    DescObject root = ParseFormDescription(text, formName);
    if (root.type != className)
        throw EFormError(formName, root.line, "the description is of " + root.type + ", not " + className);
    // The object's name must be its class name without the leading T, the same name the
    // description is registered under.
    if (root.name != formName)
        throw EFormError(formName, root.line, "the form is named " + root.name + ", not " + formName);
    SetName(root.name);
    FormBinder binder(this);
    // Has to come before any property is applied, since On* properties look their handlers up in
    // the binder at once.
    if (withClass) DeclareMembers(binder);
    BuildContext ctx(binder, this, withClass);
    BeginLoading();
    ApplyProperties(this, "TForm", root, ctx, formName);
    std::set<std::string> names{root.name};
    std::vector<TComponent*> created;
    CreateChildren(this, this, root, ctx, formName, names, created);
    // Runs once the whole tree exists, so names can refer to controls declared later. A fixup must
    // not call Defer itself, as that would grow the vector being walked.
    for (const auto& f : ctx.fixups_) {
        try {
            f.run();
        } catch (const std::exception& e) {
            throw EFormError(formName, f.line, e.what());
        }
    }
    for (const FormBinder::Slot& s : binder.Components()) {
        TComponent* c = FindComponent(s.name);
        if (c == nullptr)
            throw EFormError(formName, 0, "component " + s.name + " is not in the description");
        if (!s.assign(c))
            throw EFormError(formName, 0, "component " + s.name + " is a " + c->ClassName() +
                                              ", not the type the form class declares");
    }
    // In order of creation, so a container comes before what it holds, and the form itself comes
    // last.
    for (TComponent* c : created) c->Loaded();
    Loaded();
    built_ = true;
    // Brings the surface in line with a WindowState that was stored without resizing.
    ResizeSurface();
    if (!withClass) return;
    // By now handlers are bound and declared components assigned, so OnCreate can use them.
    // Showing waits until after it, which is why Visible is only remembered while the properties
    // are read.
    if (OnCreate) OnCreate(this);
    if (showAfterBuild_) Show();
}

}  // namespace ui
