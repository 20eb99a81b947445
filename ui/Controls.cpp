// Components, controls, windowed controls, the form as its controls see it, and the hook
// to the message loop.
#include "ui/Controls.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include "ui/FormDesc.h"

namespace ui {

// ---- The loop's hook ---------------------------------------------------------------------
namespace {
ControlLoop* g_loop = nullptr;
}  // namespace

// The loop must outlive its installation here; passing null puts the fallback back.
void InstallControlLoop(ControlLoop* loop) { g_loop = loop; }

ControlLoop& TheControlLoop() {
    // Never destroyed: controls that die during the program's exit still find it.
    static ControlLoop* const none = new NoControlLoop<ControlLoop>;
    return g_loop ? *g_loop : *none;
}

// ---- TComponent --------------------------------------------------------------------------
TComponent::TComponent(TComponent* owner) : owner_(owner) {
    // The owner takes this object into a unique_ptr, so a component given an owner must have been
    // created with new and must not be deleted by anything else while still owned, except through
    // its own destructor's unlinking.
    if (owner_) owner_->owned_.emplace_back(this);
}

TComponent::~TComponent() {
    // Owned components go first, the last created first.
    while (!owned_.empty()) {
        std::unique_ptr<TComponent> last = std::move(owned_.back());
        owned_.pop_back();
        // The entry is already off the list and the owner cleared, so the child's destructor does
        // not search a list that is being emptied. The loop tests owned_ afresh each time, so
        // destructors may delete other owned components.
        last->owner_ = nullptr;
        last.reset();
    }
    if (owner_) {
        auto& v = owner_->owned_;
        for (auto& p : v)
            if (p.get() == this) {
                // This object is already being destroyed, so the pointer is released before its
                // entry is erased; erasing it as it stood would delete the object twice.
                p.release();
                v.erase(std::find_if(v.begin(), v.end(), [](const auto& q) { return !q; }));
                break;
            }
    }
}

// Looks only at directly owned components, not at theirs, and returns the first match in creation
// order or null.
TComponent* TComponent::FindComponent(const std::string& name) const {
    for (const auto& c : owned_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

const ComponentRegistration<TComponent> TComponent::registration_(
    "TComponent", "", {{"Tag", [](auto& o, auto& v, auto&) { o.Tag = DescInt(v); }}},
    ComponentRegistration<TComponent>::Abstract);

// ---- TControl ----------------------------------------------------------------------------
TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
    TheControlLoop().ControlDestroyed(this);
    if (parent_) {
        // The area has to be invalidated while parent_ is still set, since the form is found
        // through it.
        Invalidate();
        parent_->RemoveChild(this);
    }
}

// Negative sizes become zero. The first Invalidate covers the old place and the second the new
// one, so both what was uncovered and the moved control are painted.
void TControl::SetBounds(int l, int t, int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (l == left_ && t == top_ && w == width_ && h == height_) return;
    Invalidate();
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
    Invalidate();
}

void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    // A hidden control has an empty visible rectangle, so hiding must invalidate before the flag
    // changes and showing after it.
    if (!v) Invalidate();
    visible_ = v;
    if (v) Invalidate();
    if (!v) TheControlLoop().ControlHidden(this);
}

// True only if this control and its ancestors up to a form are all visible; a control with no form
// above it is not showing.
bool TControl::Showing() const {
    const TControl* c = this;
    while (c) {
        if (!c->visible_) return false;
        if (dynamic_cast<const TCustomForm*>(c)) return true;
        c = c->parent_;
    }
    return false;
}

void TControl::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Invalidate();
    // The loop gets the same notice for a disabled control as for a hidden one.
    if (!v) TheControlLoop().ControlHidden(this);
}

void TControl::SetCaption(const std::string& s) {
    if (s == caption_) return;
    caption_ = s;
    AdjustSize();
    Invalidate();
}

void TControl::SetColor(TColor c) {
    // Setting the colour it already has still matters while the parent's is in use, because it
    // cuts that link.
    if (c == color_ && !parentColor_) return;
    color_ = c;
    parentColor_ = false;
    Invalidate();
}

TColor TControl::Color() const {
    // Climbs until a control has its own colour or has no parent.
    return parentColor_ && parent_ ? static_cast<const TControl*>(parent_)->Color() : color_;
}

void TControl::SetParentColor(bool v) {
    parentColor_ = v;
    Invalidate();
}

// Asking for a writable font makes it the control's own: the inherited one is copied first, then
// the link to the parent is cut. Code that only reads should go through the const overload, as the
// std::as_const calls here do, or the control stops following its parent.
TFont& TControl::Font() {
    if (parentFont_ && parent_) font_ = std::as_const(*parent_).Font();
    parentFont_ = false;
    return font_;
}

const TFont& TControl::Font() const {
    if (parentFont_ && parent_) return std::as_const(*parent_).Font();
    return font_;
}

void TControl::SetFont(const TFont& f) {
    font_ = f;
    parentFont_ = false;
    AdjustSize();
    FontChanged();
    ParentFontChanged();
}

void TControl::SetParentFont(bool v) {
    parentFont_ = v;
    AdjustSize();
    FontChanged();
    ParentFontChanged();
}

// Passes a font change down to children that still use their parent's font. A child with its own
// font stops the descent, since nothing below it can be affected.
void TControl::ParentFontChanged() {
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (TControl* c : w->Children())
            if (c->parentFont_) {
                c->AdjustSize();
                c->FontChanged();
                c->ParentFontChanged();
            }
}

bool TControl::ShowHint() const {
    if (parentShowHint_ && parent_) return parent_->ShowHint();
    return showHint_;
}

void TControl::SetCursor(TCursor c) {
    cursor_ = c;
    TheControlLoop().CursorChanged(this);
}

// Leaves the old parent before joining the new one, invalidating the old area while the form can
// still be reached. Null just detaches. Ownership does not change.
void TControl::SetParent(TWinControl* p) {
    if (p == parent_) return;
    if (parent_) {
        Invalidate();
        parent_->RemoveChild(this);
    }
    parent_ = p;
    if (parent_) {
        parent_->AddChild(this);
        // The new parent may bring another font, so the size is worked out again before the new
        // area is invalidated.
        AdjustSize();
        Invalidate();
    }
}

// A form returns itself; a control outside any form returns null.
TCustomForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c) {
        if (auto* f = dynamic_cast<const TCustomForm*>(c)) return const_cast<TCustomForm*>(f);
        c = c->parent_;
    }
    return nullptr;
}

// Sums offsets up to, but not including, the form, whose own position is not part of its surface.
// A button at (10, 5) in a panel at (100, 40) gives (110, 45).
TPoint TControl::FormOrigin() const {
    if (dynamic_cast<const TCustomForm*>(this)) return {0, 0};
    int x = left_, y = top_;
    for (const TWinControl* p = parent_; p && !dynamic_cast<const TCustomForm*>(p); p = p->parent_) {
        x += p->left_;
        y += p->top_;
    }
    return {x, y};
}

// The part of the control that its ancestors and the form's surface leave visible, in form
// coordinates. A control 50 wide at x = 80 in a panel 100 wide at x = 0 yields 80 to 100. Siblings
// lying on top are not subtracted.
TRect TControl::VisibleFormRect() const {
    if (!visible_) return {};
    if (auto* f = dynamic_cast<const TCustomForm*>(this))
        return {0, 0, f->FormSurface().Width(), f->FormSurface().Height()};
    TPoint o = FormOrigin();
    TRect r = Bounds(o.X, o.Y, width_, height_);
    for (const TWinControl* p = parent_; p; p = p->parent_) {
        // A hidden ancestor empties the result, but the form's own flag is passed over, so
        // children can be measured before the form is shown.
        if (!p->visible_ && !dynamic_cast<const TCustomForm*>(p)) return {};
        if (auto* f = dynamic_cast<const TCustomForm*>(p))
            return r.Intersect({0, 0, f->FormSurface().Width(), f->FormSurface().Height()});
        TPoint po = p->FormOrigin();
        r = r.Intersect(Bounds(po.X, po.Y, p->width_, p->height_));
    }
    return {};  // not on a form
}

void TControl::Invalidate() {
    TCustomForm* f = ParentForm();
    if (!f) return;
    TRect r = VisibleFormRect();
    if (r.Empty()) return;
    // Windowed controls keep their own invalid area; a graphic control has none and adds to its
    // parent's.
    if (IsWindowed()) static_cast<TWinControl*>(this)->InvalidateFormRect(r);
    else if (parent_) parent_->InvalidateFormRect(r);
}

void TControl::Update() {
    TCustomForm* f = ParentForm();
    // The Painting test keeps a paint handler that calls Update from starting a second paint
    // inside the first. PresentScreen runs in every case.
    if (f && f->Showing() && !f->Painting()) f->PaintInvalid();
    TheControlLoop().PresentScreen();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

// The order of children_ is the stacking order, last on top, which is why ControlAt searches from
// the end.
void TControl::BringToFront() {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    v.push_back(this);
    Invalidate();
}

// The front of the list is the bottom of the stack.
void TControl::SendToBack() {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    v.insert(v.begin(), this);
    Invalidate();
}

// Without a form the result is only relative to the topmost parent.
TPoint TControl::ClientToScreen(TPoint p) const {
    TCustomForm* f = ParentForm();
    TPoint o = FormOrigin();
    TPoint c = f ? f->ClientOrigin() : TPoint{};
    return {p.X + o.X + c.X, p.Y + o.Y + c.Y};
}

// The mapping is a pure shift, so subtracting the screen position of (0, 0) undoes it.
TPoint TControl::ScreenToClient(TPoint p) const {
    TPoint z = ClientToScreen({0, 0});
    return {p.X - z.X, p.Y - z.Y};
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::Paint(TCanvas&) {}

void TControl::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, b, s, x, y);
}
void TControl::MouseMove(TShiftState s, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, s, x, y);
}
void TControl::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, b, s, x, y);
}

// crDefault means "ask the parent"; if nobody up the chain has chosen a cursor, it is also the
// answer.
TCursor TControl::EffectiveCursor() const {
    if (cursor_ != crDefault) return cursor_;
    return parent_ ? parent_->EffectiveCursor() : crDefault;
}

// Prepares c so that its (0, 0) is this control's corner on the form's surface. The clip is the
// visible part, narrowed during a form paint to the part being painted. Without a form the canvas
// is bound to nothing.
void TControl::BindPaintCanvas(TCanvas& c) const {
    TCustomForm* f = ParentForm();
    if (!f) {
        c.Bind(nullptr);
        return;
    }
    TRect r = VisibleFormRect();
    if (f->Painting()) r = r.Intersect(f->PaintClip());
    // Windowed controls (and so their children) stand above a graphic control of the same
    // parent and above their own parent: drawing on either leaves them alone.
    std::vector<TRect> holes;
    // A windowed control is covered by its windowed children, a graphic one by its windowed
    // siblings.
    const TWinControl* above = IsWindowed() ? static_cast<const TWinControl*>(this) : parent_;
    if (above)
        for (const TControl* s : above->Children())
            if (s != this && s->IsWindowed() && s->Visible()) {
                const TRect h = s->VisibleFormRect();
                if (!h.Intersect(r).Empty()) holes.push_back(h);
            }
    c.Bind(&f->FormSurface(), r, FormOrigin(), holes);
}

// Binds afresh on each call, because moves, hiding or new siblings change the origin, clip and
// holes; a canvas kept from an earlier call can be out of date. The loop is told at once that the
// surface will change.
TCanvas& TControl::ControlCanvas() {
    BindPaintCanvas(canvas_);
    if (TCustomForm* f = ParentForm()) TheControlLoop().SurfaceTouched(f);
    return canvas_;
}

namespace {
const std::initializer_list<std::pair<const char*, int>> kCursorNames = {
    {"crDefault", crDefault}, {"crNone", crNone}, {"crArrow", crArrow}, {"crCross", crCross},
    {"crIBeam", crIBeam}, {"crSizeNESW", crSizeNESW}, {"crSizeNS", crSizeNS},
    {"crSizeNWSE", crSizeNWSE}, {"crSizeWE", crSizeWE}, {"crUpArrow", crUpArrow},
    {"crHourGlass", crHourGlass}, {"crDrag", crDrag}, {"crNo", crNo}, {"crSizeAll", crSizeAll},
    {"crHandPoint", crHandPoint}};
}  // namespace

// Most entries use the public setters, so clamping and repainting apply here too. The Font entries
// go through the writable Font(), so naming any of them gives the control its own font.
const ComponentRegistration<TControl> TControl::registration_(
    "TControl", "TComponent",
    {{"Left", [](auto& o, auto& v, auto&) { o.SetLeft(DescInt(v)); }},
     {"Top", [](auto& o, auto& v, auto&) { o.SetTop(DescInt(v)); }},
     {"Width", [](auto& o, auto& v, auto&) { o.SetWidth(DescInt(v)); }},
     {"Height", [](auto& o, auto& v, auto&) { o.SetHeight(DescInt(v)); }},
     {"Visible", [](auto& o, auto& v, auto&) { o.SetVisible(DescBool(v)); }},
     {"Enabled", [](auto& o, auto& v, auto&) { o.SetEnabled(DescBool(v)); }},
     {"Caption", [](auto& o, auto& v, auto&) { o.SetCaption(DescString(v)); }},
     {"Color", [](auto& o, auto& v, auto&) { o.SetColor(DescColor(v)); }},
     {"ParentFont", [](auto& o, auto& v, auto&) { o.SetParentFont(DescBool(v)); }},
     {"ParentColor", [](auto& o, auto& v, auto&) { o.SetParentColor(DescBool(v)); }},
     {"Font.Name", [](auto& o, auto& v, auto&) { o.Font().Name = DescString(v); }},
     {"Font.Color", [](auto& o, auto& v, auto&) { o.Font().Color = DescColor(v); }},
     {"Font.Height", [](auto& o, auto& v, auto&) { o.Font().SetHeight(DescInt(v)); }},
     {"Font.Size", [](auto& o, auto& v, auto&) { o.Font().SetSize(DescInt(v)); }},
     {"Font.Style",
      [](auto& o, auto& v, auto&) {
          // The whole set is replaced, so styles not listed are switched off.
          o.Font().Style = DescSet(v, {{"fsBold", fsBold},
                                       {"fsItalic", fsItalic},
                                       {"fsUnderline", fsUnderline},
                                       {"fsStrikeOut", fsStrikeOut}});
      }},
     {"Hint", [](auto& o, auto& v, auto&) { o.hint_ = DescString(v); }},
     {"ShowHint", [](auto& o, auto& v, auto&) { o.SetShowHint(DescBool(v)); }},
     {"ParentShowHint", [](auto& o, auto& v, auto&) { o.parentShowHint_ = DescBool(v); }},
     {"Cursor", [](auto& o, auto& v, auto&) { o.cursor_ = static_cast<TCursor>(DescEnum(v, kCursorNames)); }},
     {"OnClick", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnClick); }},
     {"OnDblClick", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnDblClick); }},
     {"OnMouseDown", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnMouseDown); }},
     {"OnMouseUp", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnMouseUp); }},
     {"OnMouseMove", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnMouseMove); }}},
    ComponentRegistration<TControl>::Abstract);

namespace {
const ComponentRegistration<TGraphicControl> kGraphicControl(
    "TGraphicControl", "TControl", {}, ComponentRegistration<TGraphicControl>::Abstract);
}  // namespace

// ---- TWinControl -------------------------------------------------------------------------
TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// This body runs before ~TComponent deletes the owned components, so children deleted there find
// no parent and do not reach back into this object.
TWinControl::~TWinControl() {
    // Children still here belong to other owners: detach them.
    for (TControl* c : children_) c->parent_ = nullptr;
}

void TWinControl::AddChild(TControl* c) {
    children_.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
        // A negative tab order means none was given. The new control then gets the number of
        // windowed siblings already present, so the third one gets 2; graphic controls are not
        // counted.
        if (w->tabOrder_ < 0) {
            int n = 0;
            for (TControl* o : children_)
                if (o != c && o->IsWindowed()) ++n;
            w->tabOrder_ = n;
        }
    }
}

// Only unlinks and does nothing if c is absent; the caller looks after c's parent_.
void TWinControl::RemoveChild(TControl* c) {
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
}

// Every control up to and including the form must be visible and enabled, and there must be a
// form.
bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled()) return false;
        if (dynamic_cast<const TCustomForm*>(c)) return true;
    }
    return false;
}

// The form itself never counts as focused, and a control on an inactive form does not either, even
// though it remains the active control there.
bool TWinControl::Focused() const {
    TCustomForm* f = ParentForm();
    return f && f != this && f->ActiveControl() == this && f->Active();
}

// Does nothing for a form or for a control without one; otherwise a control that cannot take focus
// raises an exception, so callers should test CanFocus first.
void TWinControl::SetFocus() {
    TCustomForm* f = ParentForm();
    if (!f) return;
    if (f == this) return;
    if (!CanFocus()) throw std::runtime_error("Cannot focus a disabled or invisible window");
    f->SetActiveControl(this);
}

void TWinControl::InvalidateFormRect(const TRect& r0) {
    // Callers may pass any form rectangle; only what shows of this control is recorded, and a
    // hidden control records nothing.
    TRect r = r0.Intersect(VisibleFormRect());
    if (r.Empty()) return;
    TCustomForm* f = ParentForm();
    // Inside the form's own OnPaint, whatever lies in the part being painted is painted
    // after it anyway: do not ask for another paint.
    if (f && f->Painting() && f->PaintClip().Intersect(r) == r) return;
    invalid_ = invalid_.Union(r);
    if (f) TheControlLoop().SurfaceTouched(f);
}

// Finds the topmost control at a point in this control's coordinates and returns this when no
// child is hit, never null. Windowed children are tried first because they stand above graphic
// ones whatever their order in the list.
TControl* TWinControl::ControlAt(int x, int y, bool allowDisabled) {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        TControl* c = *it;
        if (!c->IsWindowed() || !c->Visible() || !c->BoundsRect().Contains(x, y)) continue;
        // The point is shifted into the child's coordinates: (110, 45) over a panel at (100, 40)
        // becomes (10, 5). A disabled windowed child still takes the point, so what lies behind it
        // is not hit.
        return static_cast<TWinControl*>(c)->ControlAt(x - c->Left(), y - c->Top(), allowDisabled);
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        TControl* c = *it;
        if (c->IsWindowed() || !c->Visible() || !c->BoundsRect().Contains(x, y)) continue;
        // Disabled graphic controls let the point through to whatever lies beneath, unless the
        // caller asks for them.
        if (!c->Enabled() && !allowDisabled) continue;
        return c;
    }
    return this;
}

// key is passed by reference, so a handler can change it; derived controls that call this first
// then act on the changed value.
void TWinControl::KeyDown(WORD& key, TShiftState s) {
    if (OnKeyDown) OnKeyDown(this, key, s);
}
void TWinControl::KeyUp(WORD& key, TShiftState s) {
    if (OnKeyUp) OnKeyUp(this, key, s);
}
void TWinControl::KeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}
void TWinControl::DoEnter() {
    // Focus changes the look, so the repaint is requested before the handler, which may move focus
    // again.
    Invalidate();
    if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
    Invalidate();
    if (OnExit) OnExit(this);
}

const ComponentRegistration<TWinControl> TWinControl::registration_(
    "TWinControl", "TControl",
    {{"TabStop", [](auto& o, auto& v, auto&) { o.tabStop_ = DescBool(v); }},
     {"TabOrder", [](auto& o, auto& v, auto&) { o.tabOrder_ = DescInt(v); }},
     {"OnKeyDown", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnKeyDown); }},
     {"OnKeyUp", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnKeyUp); }},
     {"OnKeyPress", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnKeyPress); }},
     {"OnEnter", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnEnter); }},
     {"OnExit", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnExit); }}},
    ComponentRegistration<TWinControl>::Abstract);

// ---- TCustomForm ------------------------------------------------------------------------
void TCustomForm::SetActiveControl(TWinControl* c) {
    if (c == activeControl_) return;
    TWinControl* old = activeControl_;
    // Set before either handler runs, so OnExit already sees the new active control.
    activeControl_ = c;
    if (old) old->DoExit();
    // OnExit may itself move the focus. The nested call has then already entered its own control,
    // and entering c as well would leave two controls believing they have focus. A null c just
    // clears the focus.
    if (c && activeControl_ == c) c->DoEnter();
}

namespace {
const ComponentRegistration<TCustomForm> kCustomForm("TCustomForm", "TWinControl", {});
}  // namespace

}  // namespace ui
