// Components, controls, windowed controls, string lists, the timer and the drawing helpers
// of the standard look.
#include "ui/Controls.h"

#include <algorithm>
#include <utility>
#include "sys/Sys.h"
#include "ui/Application.h"
#include "ui/FormDesc.h"
#include "ui/Forms.h"

namespace ui {

// ---- TStrings ----------------------------------------------------------------------------
void TStrings::SetStrings(int i, const std::string& s) {
    items_.at(static_cast<std::size_t>(i)) = s;
    Changed();
}
int TStrings::Add(const std::string& s) {
    items_.push_back(s);
    Changed();
    return Count() - 1;
}
void TStrings::Insert(int i, const std::string& s) {
    if (i < 0 || i > Count()) throw std::out_of_range("List index out of bounds");
    items_.insert(items_.begin() + i, s);
    Changed();
}
void TStrings::Delete(int i) {
    if (i < 0 || i >= Count()) throw std::out_of_range("List index out of bounds");
    items_.erase(items_.begin() + i);
    Changed();
}
void TStrings::Clear() {
    items_.clear();
    Changed();
}
int TStrings::IndexOf(const std::string& s) const {
    auto it = std::find(items_.begin(), items_.end(), s);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}
std::string TStrings::Text() const {
    std::string t;
    for (const auto& s : items_) t += s + "\n";
    return t;
}
void TStrings::SetText(const std::string& text) {
    items_.clear();
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            items_.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) items_.push_back(cur);
    Changed();
}
void TStrings::Assign(const std::vector<std::string>& lines) {
    items_ = lines;
    Changed();
}

// ---- TComponent --------------------------------------------------------------------------
TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) owner_->owned_.emplace_back(this);
}

TComponent::~TComponent() {
    // Owned components go first, the last created first.
    while (!owned_.empty()) {
        std::unique_ptr<TComponent> last = std::move(owned_.back());
        owned_.pop_back();
        last->owner_ = nullptr;
        last.reset();
    }
    if (owner_) {
        auto& v = owner_->owned_;
        for (auto& p : v)
            if (p.get() == this) {
                p.release();
                v.erase(std::find_if(v.begin(), v.end(), [](const auto& q) { return !q; }));
                break;
            }
    }
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    for (const auto& c : owned_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

bool TComponent::SetProperty(const std::string& name, const DescValue& v, PropertyContext&) {
    if (name == "Tag") {
        Tag = DescInt(v);
        return true;
    }
    return false;
}

// ---- TControl ----------------------------------------------------------------------------
TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
    detail::ControlDestroyed(this);
    if (parent_) {
        Invalidate();
        parent_->RemoveChild(this);
    }
}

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
    if (!v) Invalidate();
    visible_ = v;
    if (v) Invalidate();
    if (!v) detail::ControlHidden(this);
}

bool TControl::Showing() const {
    const TControl* c = this;
    while (c) {
        if (!c->visible_) return false;
        if (dynamic_cast<const TForm*>(c)) return true;
        c = c->parent_;
    }
    return false;
}

void TControl::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Invalidate();
    if (!v) detail::ControlHidden(this);
}

void TControl::SetCaption(const std::string& s) {
    if (s == caption_) return;
    caption_ = s;
    AdjustSize();
    Invalidate();
}

void TControl::SetColor(TColor c) {
    if (c == color_ && !parentColor_) return;
    color_ = c;
    parentColor_ = false;
    Invalidate();
}

TColor TControl::Color() const {
    return parentColor_ && parent_ ? static_cast<const TControl*>(parent_)->Color() : color_;
}

void TControl::SetParentColor(bool v) {
    parentColor_ = v;
    Invalidate();
}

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
    detail::CursorChanged(this);
}

void TControl::SetParent(TWinControl* p) {
    if (p == parent_) return;
    if (parent_) {
        Invalidate();
        parent_->RemoveChild(this);
    }
    parent_ = p;
    if (parent_) {
        parent_->AddChild(this);
        AdjustSize();
        Invalidate();
    }
}

TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c) {
        if (auto* f = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(f);
        c = c->parent_;
    }
    return nullptr;
}

TPoint TControl::FormOrigin() const {
    if (dynamic_cast<const TForm*>(this)) return {0, 0};
    int x = left_, y = top_;
    for (const TWinControl* p = parent_; p && !dynamic_cast<const TForm*>(p); p = p->parent_) {
        x += p->left_;
        y += p->top_;
    }
    return {x, y};
}

TRect TControl::VisibleFormRect() const {
    if (!visible_) return {};
    if (auto* f = dynamic_cast<const TForm*>(this))
        return {0, 0, f->FormSurface().Width(), f->FormSurface().Height()};
    TPoint o = FormOrigin();
    TRect r = Bounds(o.X, o.Y, width_, height_);
    for (const TWinControl* p = parent_; p; p = p->parent_) {
        if (!p->visible_ && !dynamic_cast<const TForm*>(p)) return {};
        if (auto* f = dynamic_cast<const TForm*>(p))
            return r.Intersect({0, 0, f->FormSurface().Width(), f->FormSurface().Height()});
        TPoint po = p->FormOrigin();
        r = r.Intersect(Bounds(po.X, po.Y, p->width_, p->height_));
    }
    return {};  // not on a form
}

void TControl::Invalidate() {
    TForm* f = ParentForm();
    if (!f) return;
    TRect r = VisibleFormRect();
    if (r.Empty()) return;
    if (IsWindowed()) static_cast<TWinControl*>(this)->InvalidateFormRect(r);
    else if (parent_) parent_->InvalidateFormRect(r);
}

void TControl::Update() {
    TForm* f = ParentForm();
    if (f && f->Showing() && !f->Painting()) f->PaintInvalid();
    PresentScreen();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::BringToFront() {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    v.push_back(this);
    Invalidate();
}

void TControl::SendToBack() {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    v.insert(v.begin(), this);
    Invalidate();
}

TPoint TControl::ClientToScreen(TPoint p) const {
    TForm* f = ParentForm();
    TPoint o = FormOrigin();
    TPoint c = f ? f->ClientOrigin() : TPoint{};
    return {p.X + o.X + c.X, p.Y + o.Y + c.Y};
}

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

TCursor TControl::EffectiveCursor() const {
    if (cursor_ != crDefault) return cursor_;
    return parent_ ? parent_->EffectiveCursor() : crDefault;
}

void TControl::BindPaintCanvas(TCanvas& c) const {
    TForm* f = ParentForm();
    if (!f) {
        c.Bind(nullptr);
        return;
    }
    TRect r = VisibleFormRect();
    if (f->Painting()) r = r.Intersect(f->PaintClip());
    c.Bind(&f->FormSurface(), r, FormOrigin());
}

TCanvas& TControl::ControlCanvas() {
    BindPaintCanvas(canvas_);
    if (TForm* f = ParentForm()) detail::SurfaceTouched(f);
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

bool TControl::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "Left") SetLeft(DescInt(v));
    else if (name == "Top") SetTop(DescInt(v));
    else if (name == "Width") SetWidth(DescInt(v));
    else if (name == "Height") SetHeight(DescInt(v));
    else if (name == "Visible") SetVisible(DescBool(v));
    else if (name == "Enabled") SetEnabled(DescBool(v));
    else if (name == "Caption") SetCaption(DescString(v));
    else if (name == "Color") SetColor(DescColor(v));
    else if (name == "ParentFont") SetParentFont(DescBool(v));
    else if (name == "ParentColor") SetParentColor(DescBool(v));
    else if (name == "Font.Name") Font().Name = DescString(v);
    else if (name == "Font.Color") Font().Color = DescColor(v);
    else if (name == "Font.Height") Font().SetHeight(DescInt(v));
    else if (name == "Font.Size") Font().SetSize(DescInt(v));
    else if (name == "Font.Style")
        Font().Style = DescSet(v, {{"fsBold", fsBold}, {"fsItalic", fsItalic},
                                   {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}});
    else if (name == "Hint") hint_ = DescString(v);
    else if (name == "ShowHint") SetShowHint(DescBool(v));
    else if (name == "ParentShowHint") parentShowHint_ = DescBool(v);
    else if (name == "Cursor") cursor_ = static_cast<TCursor>(DescEnum(v, kCursorNames));
    else if (name == "OnClick") ctx.BindEvent(v, OnClick);
    else if (name == "OnDblClick") ctx.BindEvent(v, OnDblClick);
    else if (name == "OnMouseDown") ctx.BindEvent(v, OnMouseDown);
    else if (name == "OnMouseUp") ctx.BindEvent(v, OnMouseUp);
    else if (name == "OnMouseMove") ctx.BindEvent(v, OnMouseMove);
    else return TComponent::SetProperty(name, v, ctx);
    return true;
}

// ---- TWinControl -------------------------------------------------------------------------
TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // Children still here belong to other owners: detach them.
    for (TControl* c : children_) c->parent_ = nullptr;
}

void TWinControl::AddChild(TControl* c) {
    children_.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
        if (w->tabOrder_ < 0) {
            int n = 0;
            for (TControl* o : children_)
                if (o != c && o->IsWindowed()) ++n;
            w->tabOrder_ = n;
        }
    }
}

void TWinControl::RemoveChild(TControl* c) {
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
}

bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled()) return false;
        if (dynamic_cast<const TForm*>(c)) return true;
    }
    return false;
}

bool TWinControl::Focused() const {
    TForm* f = ParentForm();
    return f && f != this && f->ActiveControl() == this && f->Active();
}

void TWinControl::SetFocus() {
    TForm* f = ParentForm();
    if (!f) return;
    if (f == this) return;
    if (!CanFocus()) throw std::runtime_error("Cannot focus a disabled or invisible window");
    f->SetActiveControl(this);
}

void TWinControl::InvalidateFormRect(const TRect& r0) {
    TRect r = r0.Intersect(VisibleFormRect());
    if (r.Empty()) return;
    TForm* f = ParentForm();
    // Inside the form's own OnPaint, whatever lies in the part being painted is painted
    // after it anyway: do not ask for another paint.
    if (f && f->Painting() && f->PaintClip().Intersect(r) == r) return;
    invalid_ = invalid_.Union(r);
    if (f) detail::SurfaceTouched(f);
}

TControl* TWinControl::ControlAt(int x, int y, bool allowDisabled) {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        TControl* c = *it;
        if (!c->IsWindowed() || !c->Visible() || !c->BoundsRect().Contains(x, y)) continue;
        return static_cast<TWinControl*>(c)->ControlAt(x - c->Left(), y - c->Top(), allowDisabled);
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        TControl* c = *it;
        if (c->IsWindowed() || !c->Visible() || !c->BoundsRect().Contains(x, y)) continue;
        if (!c->Enabled() && !allowDisabled) continue;
        return c;
    }
    return this;
}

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
    Invalidate();
    if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
    Invalidate();
    if (OnExit) OnExit(this);
}

bool TWinControl::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "TabStop") tabStop_ = DescBool(v);
    else if (name == "TabOrder") tabOrder_ = DescInt(v);
    else if (name == "OnKeyDown") ctx.BindEvent(v, OnKeyDown);
    else if (name == "OnKeyUp") ctx.BindEvent(v, OnKeyUp);
    else if (name == "OnKeyPress") ctx.BindEvent(v, OnKeyPress);
    else if (name == "OnEnter") ctx.BindEvent(v, OnEnter);
    else if (name == "OnExit") ctx.BindEvent(v, OnExit);
    else return TControl::SetProperty(name, v, ctx);
    return true;
}

// ---- TTimer ------------------------------------------------------------------------------
TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    detail::TimerCreated(this);
    Restart();
}

TTimer::~TTimer() { detail::TimerDestroyed(this); }

void TTimer::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Restart();
}

void TTimer::SetInterval(unsigned ms) {
    if (ms == interval_) return;
    interval_ = ms;
    Restart();
}

void TTimer::Restart() { due_ = sys::TickMs() + interval_; }

bool TTimer::FireIfDue(std::uint64_t now) {
    if (!Armed() || running_ || now < due_) return false;
    running_ = true;
    due_ = now + interval_;
    Application().Guard([this] { OnTimer(this); });
    running_ = false;
    return true;
}

bool TTimer::SetProperty(const std::string& name, const DescValue& v, PropertyContext& ctx) {
    if (name == "Enabled") SetEnabled(DescBool(v));
    else if (name == "Interval") {
        int ms = DescInt(v);
        if (ms < 0) throw std::invalid_argument("negative interval");
        SetInterval(static_cast<unsigned>(ms));
    } else if (name == "OnTimer") ctx.BindEvent(v, OnTimer);
    else return TComponent::SetProperty(name, v, ctx);
    return true;
}

// ---- The standard look -----------------------------------------------------------------------
namespace look {

constexpr TColor cl3DLight = RGBColor(223, 223, 223), cl3DDkShadow = RGBColor(0, 0, 0);

void FillRect(TCanvas& c, const TRect& r, TColor color) {
    if (r.Empty()) return;
    TBrush keep = c.Brush;
    c.Brush.Color = color;
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Bitmap = nullptr;
    c.FillRect(r);
    c.Brush = keep;
}

namespace {
void Frame(TCanvas& c, const TRect& r, TColor tl, TColor br) {
    if (r.Empty()) return;
    FillRect(c, {r.Left, r.Top, r.Right - 1, r.Top + 1}, tl);
    FillRect(c, {r.Left, r.Top, r.Left + 1, r.Bottom - 1}, tl);
    FillRect(c, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, br);
    FillRect(c, {r.Right - 1, r.Top, r.Right, r.Bottom}, br);
}
TRect Shrink(const TRect& r, int n) { return {r.Left + n, r.Top + n, r.Right - n, r.Bottom - n}; }
}  // namespace

void DrawEdge(TCanvas& c, const TRect& r, Edge e) {
    switch (e) {
        case Edge::Raised:
            Frame(c, r, clBtnHighlight, cl3DDkShadow);
            Frame(c, Shrink(r, 1), cl3DLight, clBtnShadow);
            break;
        case Edge::Sunken:
            Frame(c, r, clBtnShadow, clBtnHighlight);
            Frame(c, Shrink(r, 1), cl3DDkShadow, cl3DLight);
            break;
        case Edge::RaisedThin: Frame(c, r, clBtnHighlight, clBtnShadow); break;
        case Edge::SunkenThin: Frame(c, r, clBtnShadow, clBtnHighlight); break;
        case Edge::Etched:
            Frame(c, {r.Left, r.Top, r.Right - 1, r.Bottom - 1}, clBtnShadow, clBtnShadow);
            Frame(c, {r.Left + 1, r.Top + 1, r.Right, r.Bottom}, clBtnHighlight, clBtnHighlight);
            Frame(c, {r.Left, r.Top, r.Right - 1, r.Bottom - 1}, clBtnShadow, clBtnShadow);
            FillRect(c, {r.Left + 1, r.Top + 1, r.Right - 2, r.Top + 2}, clBtnHighlight);
            FillRect(c, {r.Left + 1, r.Top + 1, r.Left + 2, r.Bottom - 2}, clBtnHighlight);
            break;
        case Edge::Bump:
            Frame(c, r, clBtnHighlight, clBtnShadow);
            Frame(c, Shrink(r, 1), clBtnShadow, clBtnHighlight);
            break;
    }
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += ch;
        }
    }
    lines.push_back(cur);
    return lines;
}

std::string StripAccel(const std::string& s) {
    if (s.find('&') == std::string::npos) return s;
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size()) {
            out += s[++i];
            continue;
        }
        out += s[i];
    }
    return out;
}

std::vector<std::string> WrapText(TCanvas& c, const std::string& text, int width, bool wrap) {
    std::vector<std::string> out;
    for (const std::string& line : SplitLines(text)) {
        if (!wrap || c.TextWidth(line) <= width) {
            out.push_back(line);
            continue;
        }
        std::string cur;
        std::size_t i = 0;
        while (i < line.size()) {
            std::size_t j = line.find(' ', i);
            if (j == std::string::npos) j = line.size();
            std::string word = line.substr(i, j - i);
            std::string trial = cur.empty() ? word : cur + " " + word;
            if (!cur.empty() && c.TextWidth(trial) > width) {
                out.push_back(cur);
                cur = word;
            } else {
                cur = trial;
            }
            i = j + 1;
        }
        out.push_back(cur);
    }
    return out;
}

void DrawText(TCanvas& c, const TRect& r, const std::string& text, TAlignment a, TTextLayout l,
              bool wordWrap, bool enabled) {
    std::vector<std::string> lines = WrapText(c, text, r.Width(), wordWrap);
    const int lh = c.TextHeight("Hg");
    const int total = lh * static_cast<int>(lines.size());
    int y = r.Top;
    if (l == tlCenter) y = r.Top + (r.Height() - total) / 2;
    else if (l == tlBottom) y = r.Bottom - total;
    TBrushStyle keep = c.Brush.Style;
    c.Brush.Style = TBrushStyle::bsClear;
    TColor color = c.Font.Color;
    for (const std::string& line : lines) {
        int w = c.TextWidth(line);
        int x = r.Left;
        if (a == taCenter) x = r.Left + (r.Width() - w) / 2;
        else if (a == taRightJustify) x = r.Right - w;
        if (!enabled) {
            c.Font.Color = clBtnHighlight;
            c.TextRect(r, x + 1, y + 1, line);
            c.Font.Color = clBtnShadow;
        }
        c.TextRect(r, x, y, line);
        c.Font.Color = color;
        y += lh;
    }
    c.Brush.Style = keep;
}

void DrawFocusRect(TCanvas& c, const TRect& r) {
    TPen keep = c.Pen;
    for (int x = r.Left; x < r.Right; x += 2) {
        c.SetPixel(x, r.Top, clBlack);
        c.SetPixel(x, r.Bottom - 1, clBlack);
    }
    for (int y = r.Top; y < r.Bottom; y += 2) {
        c.SetPixel(r.Left, y, clBlack);
        c.SetPixel(r.Right - 1, y, clBlack);
    }
    c.Pen = keep;
}

void DrawArrow(TCanvas& c, int cx, int cy, int dir, TColor color) {
    // A small filled triangle, 7 pixels wide.
    for (int i = 0; i < 4; ++i) {
        switch (dir) {
            case 0: FillRect(c, {cx - i, cy - 2 + i, cx + i + 1, cy - 1 + i}, color); break;
            case 1: FillRect(c, {cx - 3 + i, cy - 1 + i, cx + 4 - i, cy + i}, color); break;
            case 2: FillRect(c, {cx - 2 + i, cy - i, cx - 1 + i, cy + i + 1}, color); break;
            default: FillRect(c, {cx - 1 + i, cy - 3 + i, cx + i, cy + 4 - i}, color); break;
        }
    }
}

TCanvas& MeasureCanvas(const TFont& f) {
    static Surface s(1, 1);
    static TCanvas c(&s);
    c.Font = f;
    return c;
}

}  // namespace look

// ---- VScrollBar --------------------------------------------------------------------------
TRect VScrollBar::ThumbRect() const {
    const int track = area.Height() - 2 * Size;
    if (maximum <= 0 || track <= 8) return {};
    int len = std::max(8, track * page / (maximum + page));
    len = std::min(len, track);
    int top = area.Top + Size + (track - len) * position / maximum;
    return {area.Left, top, area.Right, top + len};
}

VScrollBar::Part VScrollBar::HitTest(int x, int y) const {
    if (!area.Contains(x, y)) return None;
    if (y < area.Top + Size) return LineUp;
    if (y >= area.Bottom - Size) return LineDown;
    TRect t = ThumbRect();
    if (t.Empty()) return None;
    if (y < t.Top) return PageUp;
    if (y >= t.Bottom) return PageDown;
    return Thumb;
}

void VScrollBar::Paint(TCanvas& c, bool enabled) const {
    if (area.Empty()) return;
    // Track: a light dither as classic scroll bars have.
    const TRect track{area.Left, area.Top + Size, area.Right, area.Bottom - Size};
    look::FillRect(c, track, RGBColor(224, 224, 224));
    for (int y = track.Top; y < track.Bottom; ++y)
        for (int x = track.Left + ((y + track.Left) & 1); x < track.Right; x += 2)
            c.SetPixel(x, y, clBtnHighlight);
    const bool live = enabled && maximum > 0;
    const TColor arrow = live ? clBlack : clBtnShadow;
    TRect up{area.Left, area.Top, area.Right, area.Top + Size};
    TRect down{area.Left, area.Bottom - Size, area.Right, area.Bottom};
    for (const TRect& b : {up, down}) {
        look::FillRect(c, b, clBtnFace);
        look::DrawEdge(c, b, look::Edge::Raised);
    }
    look::DrawArrow(c, up.Left + Size / 2 - 1, up.Top + Size / 2, 0, arrow);
    look::DrawArrow(c, down.Left + Size / 2 - 1, down.Top + Size / 2 - 1, 1, arrow);
    if (live) {
        TRect t = ThumbRect();
        look::FillRect(c, t, clBtnFace);
        look::DrawEdge(c, t, look::Edge::Raised);
    }
}

bool VScrollBar::SetPosition(int pos) {
    pos = std::clamp(pos, 0, std::max(maximum, 0));
    if (pos == position) return false;
    position = pos;
    return true;
}

bool VScrollBar::Press(Part p, int y) {
    switch (p) {
        case LineUp: return SetPosition(position - 1);
        case LineDown: return SetPosition(position + 1);
        case PageUp: return SetPosition(position - std::max(page, 1));
        case PageDown: return SetPosition(position + std::max(page, 1));
        case Thumb:
            dragging = true;
            dragOffset = y - ThumbRect().Top;
            return false;
        case None: break;
    }
    return false;
}

bool VScrollBar::Drag(int y) {
    if (!dragging) return false;
    TRect t = ThumbRect();
    const int track = area.Height() - 2 * Size - t.Height();
    if (track <= 0) return false;
    int top = y - dragOffset - (area.Top + Size);
    return SetPosition((top * maximum + track / 2) / track);
}

}  // namespace ui
