// Page controls and their tab sheets.
#include "ui/PageControl.h"

#include <algorithm>
#include "sys/Sys.h"
#include "ui/FormDesc.h"
#include "ui/Look.h"

namespace ui {

// ---- TTabSheet ---------------------------------------------------------------------------
TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    parentColor_ = true;
    // A sheet starts hidden and is shown when its page control makes it the active page.
    visible_ = false;
}

// Worked out from parent_ on each call, so there is no second pointer to keep in step. Null when
// the sheet has no parent or its parent is not a page control.
TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(parent_); }

// A linear search, giving -1 when the sheet has no page control.
int TTabSheet::PageIndex() const {
    TPageControl* pc = PageControl();
    if (!pc) return -1;
    for (int i = 0; i < pc->PageCount(); ++i)
        if (pc->Pages(i) == this) return i;
    return -1;
}

// Hides the tab only: the sheet stays in the page list, keeps its index and, if it is the active
// page, stays active.
void TTabSheet::SetTabVisible(bool v) {
    tabVisible_ = v;
    if (TPageControl* pc = PageControl()) pc->Invalidate();
}

void TTabSheet::SetCaption(const std::string& s) {
    caption_ = s;
    if (TPageControl* pc = PageControl()) pc->Invalidate();
}

// The order matters. The old control is found through parent_, so the sheet must leave it before
// the base class changes the parent. AddPage must come last, because it may call SetActivePage,
// which throws unless the sheet's parent is already this control.
void TTabSheet::SetParent(TWinControl* p) {
    if (TPageControl* old = PageControl()) old->RemovePage(this);
    TWinControl::SetParent(p);
    if (TPageControl* pc = PageControl()) pc->AddPage(this);
}

void TTabSheet::Paint(TCanvas& c) { look::FillRect(c, ClientRect(), Color()); }

const ComponentRegistration<TTabSheet> TTabSheet::registration_(
    "TTabSheet", "TWinControl",
    {{"TabVisible", [](auto& o, auto& v, auto&) { o.tabVisible_ = DescBool(v); }},
     {"Visible", nullptr}});  // not set by descriptions: the page control shows its sheets

// ---- TPageControl ------------------------------------------------------------------------
TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
    width_ = 289;
    height_ = 193;
    SetTabStop(true);
}

int TPageControl::TabHeight() const { return look::MeasureCanvas(Font()).TextHeight("Hg") + 8; }

// Adds up tab widths from the left; a hidden tab takes no room. With text widths 30 and 5 after a
// hidden first tab, the second tab spans x 2 to 44 and the third, raised to the minimum of 24,
// spans 44 to 68. A hidden tab or an index out of range gives a default rectangle, which Paint
// skips if empty.
TRect TPageControl::TabRect(int i) const {
    TCanvas& m = look::MeasureCanvas(Font());
    int x = 2;
    for (int k = 0; k < PageCount(); ++k) {
        TTabSheet* p = pages_[static_cast<std::size_t>(k)];
        if (!p->TabVisible()) {
            if (k == i) return {};
            continue;
        }
        int w = std::max(m.TextWidth(look::StripAccel(p->Caption())) + 12, 24);
        if (k == i) return {x, 2, x + w, TabHeight()};
        x += w;
    }
    return {};
}

TRect TPageControl::PageArea() const { return {0, TabHeight(), width_, height_}; }

// Sizes hidden sheets too, so switching pages needs no layout. At 289 by 193 with a tab height of
// 21, each sheet lies at (4, 25) and measures 281 by 164.
void TPageControl::LayoutPages() {
    const TRect a = PageArea();
    for (TTabSheet* p : pages_) p->SetBounds(a.Left + 4, a.Top + 4, a.Width() - 8, a.Height() - 8);
}

void TPageControl::SetBounds(int l, int t, int w, int h) {
    TWinControl::SetBounds(l, t, w, h);
    LayoutPages();
}

void TPageControl::AddPage(TTabSheet* p) {
    pages_.push_back(p);
    LayoutPages();
    // A sheet added while no page is active becomes the active one; otherwise it is hidden,
    // whatever its visibility was before.
    if (active_ == nullptr) SetActivePage(p);
    else p->TControl::SetVisible(false);
    Invalidate();
}

void TPageControl::RemovePage(TTabSheet* p) {
    std::erase(pages_, p);
    if (active_ == p) {
        // Cleared first so that SetActivePage sees no old page and leaves the departing sheet's
        // visibility alone.
        active_ = nullptr;
        if (!pages_.empty()) SetActivePage(pages_.front());
    }
    Invalidate();
}

// Null is allowed and leaves no page showing. The check comes before any change, so a throw leaves
// the old page active. The new sheet is shown before the old one is hidden, so a switch between
// two sheets has no moment with neither visible.
void TPageControl::SetActivePage(TTabSheet* p) {
    if (p == active_) return;
    if (p && p->PageControl() != this) throw std::invalid_argument("the sheet is not a page of this control");
    TTabSheet* old = active_;
    active_ = p;
    if (p) p->TControl::SetVisible(true);
    if (old) old->TControl::SetVisible(false);
    Invalidate();
}

int TPageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

// An index out of range, such as -1, clears the active page instead of throwing.
void TPageControl::SetActivePageIndex(int i) {
    if (i < 0 || i >= PageCount()) SetActivePage(nullptr);
    else SetActivePage(pages_[static_cast<std::size_t>(i)]);
}

// Steps round the list in either direction, passing over hidden tabs: of three visible pages,
// going back from 0 gives 2. With no active page the index starts at -1, so forward tries 0 first
// and backward the last page. The loop is bounded by n steps, which lead from an active page back
// to itself, so that page stays if no tab is visible.
void TPageControl::SelectNextPage(bool forward) {
    const int n = PageCount();
    if (n == 0) return;
    int i = ActivePageIndex();
    for (int k = 0; k < n; ++k) {
        i = forward ? (i + 1) % n : (i <= 0 ? n - 1 : i - 1);
        if (pages_[static_cast<std::size_t>(i)]->TabVisible()) break;
    }
    SetActivePageIndex(i);
}

void TPageControl::Paint(TCanvas& c) {
    const TColor back = parent_ ? parent_->Color() : clBtnFace;
    const int th = TabHeight();
    look::FillRect(c, {0, 0, width_, th}, back);
    const TRect body{0, th, width_, height_};
    look::FillRect(c, body, clBtnFace);
    look::DrawEdge(c, body, look::Edge::Raised);
    c.Font = Font();
    for (int i = 0; i < PageCount(); ++i) {
        TRect t = TabRect(i);
        if (t.Empty()) continue;
        const bool act = pages_[static_cast<std::size_t>(i)] == active_;
        // The active tab grows over its surroundings: {44, 2, 68, 21} becomes {42, 0, 70, 22}.
        // TabRect starts at 2, 2 to leave room for this.
        if (act) t = {t.Left - 2, t.Top - 2, t.Right + 2, t.Bottom + 1};
        look::FillRect(c, t, clBtnFace);
        look::FillRect(c, {t.Left, t.Top + 2, t.Left + 1, t.Bottom}, clBtnHighlight);
        look::FillRect(c, {t.Left + 1, t.Top + 1, t.Left + 2, t.Top + 2}, clBtnHighlight);
        look::FillRect(c, {t.Left + 2, t.Top, t.Right - 2, t.Top + 1}, clBtnHighlight);
        look::FillRect(c, {t.Right - 2, t.Top + 1, t.Right - 1, t.Bottom}, clBtnShadow);
        look::FillRect(c, {t.Right - 1, t.Top + 2, t.Right, t.Bottom}, clBlack);
        // Wipes out the body's top edge below the active tab, so that tab and page look joined.
        // This works only because the body is drawn before the tabs.
        if (act) look::FillRect(c, {t.Left + 1, t.Bottom - 1, t.Right - 2, t.Bottom + 1}, clBtnFace);
        TRect text = t;
        text.Top += act ? 1 : 2;
        look::DrawText(c, text, look::StripAccel(pages_[static_cast<std::size_t>(i)]->Caption()), taCenter,
                       tlCenter, false, Enabled());
        if (act && Focused()) look::DrawFocusRect(c, {t.Left + 3, t.Top + 3, t.Right - 3, t.Bottom - 2});
    }
}

void TPageControl::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft)
        for (int i = 0; i < PageCount(); ++i)
            if (TabRect(i).Contains(x, y)) {
                // A click on the tab that is already active runs no OnChange.
                if (pages_[static_cast<std::size_t>(i)] != active_) {
                    SetActivePageIndex(i);
                    if (OnChange) OnChange(this);
                }
                break;
            }
    TWinControl::MouseDown(b, s, x, y);
}

void TPageControl::KeyDown(WORD& key, TShiftState s) {
    // The base class sees the key first and gets it by reference, so the test below uses whatever
    // value it leaves there.
    TWinControl::KeyDown(key, s);
    if (key == sys::VK_LEFT || key == sys::VK_RIGHT) {
        TTabSheet* before = active_;
        SelectNextPage(key == sys::VK_RIGHT);
        // Compared with the page before, as the step can end where it began, for instance with a
        // single visible tab.
        if (active_ != before && OnChange) OnChange(this);
    }
}

void TPageControl::Loaded() {
    TWinControl::Loaded();
    // The tab height depends on the font, and otherwise only SetBounds and AddPage lay the sheets
    // out.
    LayoutPages();
}

const ComponentRegistration<TPageControl> TPageControl::registration_(
    "TPageControl", "TWinControl",
    {{"ActivePage",
      [](auto& o, auto& v, auto& ctx) {
          std::string id = DescIdent(v);
          // Deferred because the named sheet may not exist yet when this property is read. The
          // name is captured by copy since the local is gone by the time the closure runs; the
          // control and the context are captured by reference and must still be alive then.
          ctx.Defer([&o, id, &ctx] {
              auto* p = dynamic_cast<TTabSheet*>(ctx.FindByName(id));
              if (p == nullptr || p->PageControl() != &o)
                  throw std::invalid_argument("ActivePage: " + id + " is not a page of " + o.Name());
              o.SetActivePage(p);
          });
      }},
     {"OnChange", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnChange); }}});

}  // namespace ui
