// Speed buttons and push buttons.
#include "ui/Buttons.h"

#include "sys/Sys.h"
#include "ui/FormDesc.h"
#include "ui/Look.h"

namespace ui {

// ---- TSpeedButton ------------------------------------------------------------------------
TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    width_ = 23;
    height_ = 22;
}

void TSpeedButton::SetFlat(bool v) {
    flat_ = v;
    Invalidate();
}

// Latches or releases the button within its group, which is the set of speed buttons with the same
// parent and the same groupIndex_. This does not run OnClick.
void TSpeedButton::SetDown(bool v) {
    // Group 0 means no group, and such a button cannot stay down.
    if (groupIndex_ == 0) v = false;
    if (v == down_) return;
    if (!v && !allowAllUp_) {
        // One button of a group must stay down unless the group allows all up.
        bool other = false;
        if (parent_)
            for (TControl* c : parent_->Children())
                if (auto* b = dynamic_cast<TSpeedButton*>(c))
                    if (b != this && b->groupIndex_ == groupIndex_ && b->down_) other = true;
        // With no other button of the group down, the release is refused: if A alone is down,
        // A.SetDown(false) changes nothing.
        if (!other) return;
    }
    down_ = v;
    if (v && parent_)
        for (TControl* c : parent_->Children())
            if (auto* b = dynamic_cast<TSpeedButton*>(c))
                if (b != this && b->groupIndex_ == groupIndex_ && b->down_) {
                    // The field is written directly because SetDown(false) would apply the group
                    // rule again and walk the siblings once more.
                    b->down_ = false;
                    b->Invalidate();
                }
    Invalidate();
}

void TSpeedButton::SetGlyph(const TBitmap& b) {
    glyph_ = b;
    Invalidate();
}

void TSpeedButton::SetEnabled(bool v) {
    // Dropping the press here means that a button disabled while held does not look pressed when
    // it is enabled again.
    if (!v) pressed_ = false;
    TGraphicControl::SetEnabled(v);
}

// Draws the face and edge first, then the glyph with the caption to its right, or the caption
// alone centred. A flat button fills no background, so what lies beneath shows through.
void TSpeedButton::Paint(TCanvas& c) {
    const TRect r = ClientRect();
    // Pressed() also needs the mouse inside, so dragging off a held button raises it again unless
    // it is latched.
    const bool sunk = Pressed() || down_;
    if (!flat_) {
        look::FillRect(c, r, clBtnFace);
        if (down_ && !Pressed()) {
            // A latched button shows a light dither.
            for (int y = 2; y < height_ - 2; ++y)
                for (int x = 2 + (y & 1); x < width_ - 2; x += 2) c.SetPixel(x, y, clBtnHighlight);
        }
        look::DrawEdge(c, r, sunk ? look::Edge::Sunken : look::Edge::Raised);
    } else if (Enabled()) {
        if (sunk) look::DrawEdge(c, r, look::Edge::SunkenThin);
        else if (mouseInside_) look::DrawEdge(c, r, look::Edge::RaisedThin);
    }
    // Sunken content moves one pixel right and down.
    const int shift = sunk ? 1 : 0;
    TRect text = r.Offset(shift, shift);
    look::UseFont(c, *this);
    std::string cap = look::StripAccel(caption_);
    if (!glyph_.Empty()) {
        int tw = cap.empty() ? 0 : c.TextWidth(cap) + 4;
        // Glyph, gap and caption are centred as one block. With width 75, a glyph of 16 and a
        // caption of 30, tw is 34, gx is (75 - 16 - 34) / 2 = 12 and the text starts at 12 + 16 +
        // 4 = 32.
        int gx = (width_ - glyph_.Width() - tw) / 2 + shift;
        int gy = (height_ - glyph_.Height()) / 2 + shift;
        glyph_.Transparent = true;
        c.Draw(gx, gy, glyph_);
        text.Left = gx + glyph_.Width() + 4;
        if (!cap.empty()) look::DrawText(c, text, cap, taLeftJustify, tlCenter, false, Enabled());
        return;
    }
    look::DrawText(c, text, cap, taCenter, tlCenter, false, Enabled());
}

void TSpeedButton::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft && Enabled()) {
        pressed_ = true;
        Invalidate();
    }
    TGraphicControl::MouseDown(b, s, x, y);
}

void TSpeedButton::MouseMove(TShiftState s, int x, int y) {
    // The sunken look depends on whether the mouse is inside, so a held button is repainted as the
    // mouse moves.
    if (pressed_) Invalidate();
    TGraphicControl::MouseMove(s, x, y);
}

void TSpeedButton::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    // Releasing only ends the pressed look; latching and OnClick belong to MouseClick.
    if (b == mbLeft && pressed_) {
        pressed_ = false;
        Invalidate();
    }
    TGraphicControl::MouseUp(b, s, x, y);
}

// Without this a press whose release goes elsewhere would leave the button looking held. No click
// follows.
void TSpeedButton::MouseCaptureLost() {
    if (!pressed_) return;
    pressed_ = false;
    Invalidate();
}

void TSpeedButton::MouseEnter() {
    // Only flat or held buttons look different with the mouse over them; others need no repaint.
    if (flat_ || pressed_) Invalidate();
}
void TSpeedButton::MouseLeave() {
    if (flat_ || pressed_) Invalidate();
}

void TSpeedButton::MouseClick() {
    pressed_ = false;
    Invalidate();
    // The latch changes before Click, so a handler reading Down() sees the new state. With
    // allowAllUp_ a second click releases the button; otherwise a click can only press it.
    if (groupIndex_ != 0) SetDown(allowAllUp_ ? !down_ : true);
    Click();
}

// These setters write the fields directly, without repainting or enforcing the group rule on
// siblings. Down is kept only if groupIndex_ is already non-zero, so GroupIndex has to be applied
// before it.
const ComponentRegistration<TSpeedButton> TSpeedButton::registration_(
    "TSpeedButton", "TGraphicControl",
    {{"Flat", [](auto& o, auto& v, auto&) { o.flat_ = DescBool(v); }},
     {"GroupIndex", [](auto& o, auto& v, auto&) { o.groupIndex_ = DescInt(v); }},
     {"AllowAllUp", [](auto& o, auto& v, auto&) { o.allowAllUp_ = DescBool(v); }},
     {"Down", [](auto& o, auto& v, auto&) { o.down_ = DescBool(v) && o.groupIndex_ != 0; }}});

// ---- TButton -----------------------------------------------------------------------------
TButton::TButton(TComponent* owner) : TWinControl(owner) {
    width_ = 75;
    height_ = 25;
    SetTabStop(true);
}

void TButton::SetDefault(bool v) {
    default_ = v;
    Invalidate();
}

void TButton::Click() {
    // The modal result is set before the OnClick handler runs, so the handler can still replace it
    // on the form.
    if (TCustomForm* f = ParentForm(); f && modalResult_ != mrNone) f->SetModalResult(modalResult_);
    TWinControl::Click();
}

void TButton::Paint(TCanvas& c) {
    TRect r = ClientRect();
    look::FillRect(c, r, clBtnFace);
    // A mouse press sinks the button only while the pointer is over it; the space bar sinks it
    // wherever the pointer is.
    const bool sunk = (pressed_ && mouseInside_) || spaceDown_;
    const bool framed = default_ || Focused();
    if (framed) {
        c.Brush.Color = clBlack;
        c.FrameRect(r);
        // The black frame takes the outermost pixel on each side, so the edge is drawn one pixel
        // further in.
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    if (sunk) {
        c.Brush.Color = clBtnShadow;
        c.FrameRect(r);
    } else {
        look::DrawEdge(c, r, look::Edge::Raised);
    }
    const int shift = sunk ? 1 : 0;
    look::UseFont(c, *this);
    look::DrawText(c, ClientRect().Offset(shift, shift), look::StripAccel(caption_), taCenter,
                   tlCenter, false, Enabled());
    if (Focused()) look::DrawFocusRect(c, {4, 4, width_ - 4, height_ - 4});
}

void TButton::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft) {
        pressed_ = true;
        Invalidate();
    }
    TWinControl::MouseDown(b, s, x, y);
}

void TButton::MouseMove(TShiftState s, int x, int y) {
    if (pressed_) Invalidate();
    TWinControl::MouseMove(s, x, y);
}

void TButton::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft && pressed_) {
        pressed_ = false;
        Invalidate();
    }
    TWinControl::MouseUp(b, s, x, y);
}

void TButton::MouseCaptureLost() {
    if (!pressed_) return;
    pressed_ = false;
    Invalidate();
}

// The base class runs OnKeyDown first with key by reference, so a handler that changes key keeps
// the space bar from pressing the button.
void TButton::KeyDown(WORD& key, TShiftState s) {
    TWinControl::KeyDown(key, s);
    if (key == sys::VK_SPACE) {
        spaceDown_ = true;
        Invalidate();
    }
}

void TButton::KeyUp(WORD& key, TShiftState s) {
    TWinControl::KeyUp(key, s);
    // spaceDown_ ties the click to a press that began here: a space pressed in another control and
    // released after focus moved does nothing.
    if (key == sys::VK_SPACE && spaceDown_) {
        spaceDown_ = false;
        Invalidate();
        Click();
    }
}

void TButton::DoEnter() {
    TWinControl::DoEnter();
    Invalidate();
}
void TButton::DoExit() {
    // Both presses are dropped before OnExit runs, so a space released after focus has gone cannot
    // click this button.
    pressed_ = spaceDown_ = false;
    TWinControl::DoExit();
    Invalidate();
}

const ComponentRegistration<TButton> TButton::registration_(
    "TButton", "TWinControl",
    {{"Default", [](auto& o, auto& v, auto&) { o.default_ = DescBool(v); }},
     {"Cancel", [](auto& o, auto& v, auto&) { o.cancel_ = DescBool(v); }},
     {"ModalResult", [](auto& o, auto& v, auto&) {
          // ModalResult may be given as a number or as one of these names.
          o.modalResult_ = v.kind == DescValue::Kind::Integer ? DescInt(v)
                                                              : DescEnum(v, {{"mrNone", mrNone},
                                                                             {"mrOk", mrOk},
                                                                             {"mrCancel", mrCancel},
                                                                             {"mrAbort", mrAbort},
                                                                             {"mrRetry", mrRetry},
                                                                             {"mrIgnore", mrIgnore},
                                                                             {"mrYes", mrYes},
                                                                             {"mrNo", mrNo},
                                                                             {"mrAll", mrAll}});
      }}});

}  // namespace ui
