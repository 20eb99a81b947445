// The one-line edit.
#include "ui/Edit.h"

#include <algorithm>
#include "sys/Sys.h"
#include "ui/FormDesc.h"
#include "ui/Look.h"

namespace ui {

// ---- TEdit -------------------------------------------------------------------------------
TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    width_ = 121;
    height_ = 21;
    color_ = clWindow;
    SetTabStop(true);
}

// Setting the same text again does nothing, so OnChange isn't raised. The caret is pulled back
// into the new text before Changed runs, so a handler sees a valid position.
void TEdit::SetText(const std::string& s) {
    if (s == caption_) return;
    caption_ = s;
    caret_ = std::min<int>(caret_, static_cast<int>(caption_.size()));
    Changed();
}

void TEdit::SetSelStart(int p) {
    caret_ = std::clamp(p, 0, static_cast<int>(caption_.size()));
    Invalidate();
}

// Each edit ends here. While the component is loading, the repaint is requested but OnChange stays
// silent.
void TEdit::Changed() {
    Invalidate();
    if (!Loading() && OnChange) OnChange(this);
}

void TEdit::Paint(TCanvas& c) {
    TRect r = ClientRect();
    look::FillRect(c, r, Color());
    look::DrawEdge(c, r, look::Edge::Sunken);
    look::UseFont(c, *this);
    if (!Enabled()) c.Font.Color = clBtnShadow;
    const int inner = width_ - 6;
    // Keep the caret in view.
    const std::string& t = caption_;
    // Both offsets are measured from the start of the text, so their difference is the caret's
    // distance from the left edge of the visible part.
    int caretX = c.TextWidth(t.substr(0, static_cast<std::size_t>(caret_)));
    int scrollX = c.TextWidth(t.substr(0, static_cast<std::size_t>(scroll_)));
    if (caret_ < scroll_) scroll_ = caret_;
    // Drops characters on the left until the caret fits. With 8-pixel characters and an inner
    // width of 115, a caret at 20 (160 pixels) stops at scroll_ 6, since 160 - 48 = 112.
    while (scroll_ < caret_ && caretX - scrollX > inner) {
        ++scroll_;
        scrollX = c.TextWidth(t.substr(0, static_cast<std::size_t>(scroll_)));
    }
    // Measured again because moving scroll_ back to the caret above leaves scrollX stale.
    scrollX = c.TextWidth(t.substr(0, static_cast<std::size_t>(scroll_)));
    const int th = c.TextHeight("Hg");
    const int ty = (height_ - th) / 2;
    TRect tr{3, 2, width_ - 3, height_ - 2};
    c.TextRect(tr, 3 - scrollX, ty, t);
    if (Focused() && !readOnly_) {
        int x = 3 + caretX - scrollX;
        look::FillRect(c, {x, ty, x + 1, ty + th}, clBlack);
    }
}

void TEdit::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft) {
        TCanvas& m = look::MeasureCanvas(Font());
        int scrollX = m.TextWidth(caption_.substr(0, static_cast<std::size_t>(scroll_)));
        int best = 0;
        // Takes the last character boundary at or left of x + 2. With 8-pixel characters and no
        // scroll the boundaries are 3, 11, 19, so a click at 17 gives 2 and one at 16 gives 1.
        for (int i = 0; i <= static_cast<int>(caption_.size()); ++i) {
            int cx = 3 + m.TextWidth(caption_.substr(0, static_cast<std::size_t>(i))) - scrollX;
            if (cx <= x + 2) best = i;
        }
        SetSelStart(best);
    }
    TWinControl::MouseDown(b, s, x, y);
}

// These are the five keys KeyDown acts on; keep the two lists in step.
bool TEdit::WantsKey(int vk) const {
    return vk == sys::VK_LEFT || vk == sys::VK_RIGHT || vk == sys::VK_HOME || vk == sys::VK_END ||
           vk == sys::VK_DELETE;
}

// The base class goes first and gets key by reference, so the value it leaves there decides what
// happens here.
void TEdit::KeyDown(WORD& key, TShiftState s) {
    TWinControl::KeyDown(key, s);
    const int n = static_cast<int>(caption_.size());
    switch (key) {
        case sys::VK_LEFT: SetSelStart(caret_ - 1); break;
        case sys::VK_RIGHT: SetSelStart(caret_ + 1); break;
        case sys::VK_HOME: SetSelStart(0); break;
        case sys::VK_END: SetSelStart(n); break;
        case sys::VK_DELETE:
            if (!readOnly_ && caret_ < n) {
                caption_.erase(static_cast<std::size_t>(caret_), 1);
                Changed();
            }
            break;
        default: break;
    }
}

void TEdit::KeyPress(char& key) {
    TWinControl::KeyPress(key);
    if (readOnly_ || key == 0) return;
    // Backspace arrives as character 8, whereas Delete is handled in KeyDown.
    if (key == 8) {
        if (caret_ > 0) {
            caption_.erase(static_cast<std::size_t>(caret_ - 1), 1);
            --caret_;
            Changed();
        }
        return;
    }
    if (key < 32 || key > 126) return;  // printable ASCII only
    if (maxLength_ > 0 && static_cast<int>(caption_.size()) >= maxLength_) return;
    caption_.insert(static_cast<std::size_t>(caret_), 1, key);
    ++caret_;
    Changed();
}

// Gaining focus puts the caret after the last character.
void TEdit::DoEnter() {
    caret_ = static_cast<int>(caption_.size());
    TWinControl::DoEnter();
}
void TEdit::DoExit() { TWinControl::DoExit(); }

TCursor TEdit::EffectiveCursor() const { return cursor_ != crDefault ? cursor_ : crIBeam; }

// Text is written straight into caption_, past SetText, so loading raises no OnChange and leaves
// the caret alone.
const ComponentRegistration<TEdit> TEdit::registration_(
    "TEdit", "TWinControl",
    {{"Text", [](auto& o, auto& v, auto&) { o.caption_ = DescString(v); }},
     {"MaxLength", [](auto& o, auto& v, auto&) { o.maxLength_ = DescInt(v); }},
     {"ReadOnly", [](auto& o, auto& v, auto&) { o.readOnly_ = DescBool(v); }},
     {"OnChange", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnChange); }},
     {"Caption", [](auto&, auto&, auto&) { return false; }}});

}  // namespace ui
