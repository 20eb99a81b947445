// Check boxes and radio buttons.
#include "ui/CheckBoxes.h"

#include <algorithm>
#include "ui/FormDesc.h"
#include "ui/Look.h"

namespace ui {

// ---- Check boxes and radio buttons -------------------------------------------------------
TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
    width_ = 97;
    height_ = 17;
    parentColor_ = true;
    SetTabStop(true);
}

// A change repaints and then runs Click, so code that sets the state triggers OnClick just as the
// user does. Setting the same value does nothing, which also ends a handler that sets it again.
void TButtonControl::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Invalidate();
    // While the control is loading, the state changes without running handlers.
    if (!Loading()) Click();
}

void TButtonControl::SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
}

namespace {
// The classic round radio button, 12 x 12: g gray, k black, w white, l light, f face.
const char* const kRadio[12] = {
    "....gggg....", "..ggkkkkgg..", ".gkkwwwwkkl.", ".gkwwwwwwfl.", "gkwwwwwwwwfl", "gkwwwwwwwwfl",
    "gkwwwwwwwwfl", "gkwwwwwwwwfl", ".gkwwwwwwfl.", ".gffwwwwffl.", "..llffffll..", "....llll....",
};
}  // namespace

void TButtonControl::Paint(TCanvas& c) {
    look::FillRect(c, ClientRect(), Color());
    const int box = 13;
    const int by = (height_ - box) / 2;
    // The alignment names the caption's side, so taRightJustify puts the box at the left edge.
    // Otherwise a width of 97 puts it at 97 - 13 = 84.
    const int bx = alignment_ == taRightJustify ? 0 : width_ - box;
    const bool on = Enabled();
    if (Round()) {
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                TColor col;
                switch (kRadio[y][x]) {
                    case 'g': col = clBtnShadow; break;
                    case 'k': col = RGBColor(64, 64, 64); break;
                    case 'w': col = on ? clWindow : clBtnFace; break;
                    case 'l': col = clBtnHighlight; break;
                    case 'f': col = RGBColor(223, 223, 223); break;
                    // Dots are skipped, leaving the background filled above visible around the
                    // circle.
                    default: continue;
                }
                c.SetPixel(bx + x, by + y, col);
            }
        if (checked_)
            for (int y = 4; y < 8; ++y)
                for (int x = 4; x < 8; ++x)
                    if (!((y == 4 || y == 7) && (x == 4 || x == 7)))
                        c.SetPixel(bx + x, by + y, on ? clBlack : clBtnShadow);
    } else {
        TRect r = Bounds(bx, by, box, box);
        look::FillRect(c, r, on ? clWindow : clBtnFace);
        look::DrawEdge(c, r, look::Edge::Sunken);
        if (checked_) {
            // The tick: 7 pixels wide, 3 thick.
            const TColor k = on ? clBlack : clBtnShadow;
            const int ox = bx + 3, oy = by + 5;
            for (int i = 0; i < 7; ++i) {
                int y = i < 3 ? oy + i : oy + 4 - i + 2;
                for (int t = 0; t < 3; ++t) c.SetPixel(ox + i, y + t, k);
            }
        }
    }
    look::UseFont(c, *this);
    std::string cap = look::StripAccel(caption_);
    const int tx = alignment_ == taRightJustify ? box + 4 : 0;
    // The caption gets what the box and a 4-pixel gap leave: at width 97 it spans 17 to 97, or 0
    // to 80 with the box on the right.
    TRect tr{tx, 0, alignment_ == taRightJustify ? width_ : width_ - box - 4, height_};
    look::DrawText(c, tr, cap, taLeftJustify, tlCenter, false, on);
    if (Focused() && !cap.empty()) {
        int tw = c.TextWidth(cap), th = c.TextHeight(cap);
        int ty = (height_ - th) / 2;
        // The focus frame hugs the text rather than the control, and its right side is held within
        // the control's width.
        look::DrawFocusRect(c, {tx - 1, ty - 1, std::min(tx + tw + 2, width_), ty + th + 1});
    }
}

void TButtonControl::KeyPress(char& key) {
    TWinControl::KeyPress(key);
    // OnKeyPress has already run and may have changed key, in which case nothing toggles.
    // MouseClick is virtual, so space checks a radio button but flips a check box.
    if (key == ' ') MouseClick();
}

// Checked goes straight into the field, so reading a description neither runs OnClick nor unchecks
// other radio buttons.
const ComponentRegistration<TButtonControl> TButtonControl::registration_(
    "TButtonControl", "TWinControl",
    {{"Checked", [](auto& o, auto& v, auto&) { o.checked_ = DescBool(v); }},
     {"Alignment", [](auto& o, auto& v, auto&) {
          o.alignment_ = static_cast<TAlignment>(
              DescEnum(v, {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}}));
      }}});

void TCheckBox::MouseClick() { SetChecked(!checked_); }

// Replaces the base version because only becoming checked counts as a click; unchecking repaints
// and stops there.
void TRadioButton::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Invalidate();
    if (!v) return;
    if (parent_)
        for (TControl* c : parent_->Children())
            if (auto* r = dynamic_cast<TRadioButton*>(c))
                if (r != this && r->checked_) {
                    // Siblings are cleared directly, so their OnClick does not run, and before
                    // Click, so this button's handler finds just one radio button checked under
                    // the parent.
                    r->checked_ = false;
                    r->Invalidate();
                }
    if (!Loading()) Click();
}

// Clicking a checked radio button changes nothing, as SetChecked returns early; it is cleared by
// checking another or by code.
void TRadioButton::MouseClick() { SetChecked(true); }

namespace {
const ComponentRegistration<TCheckBox> kCheckBox("TCheckBox", "TButtonControl", {});
const ComponentRegistration<TRadioButton> kRadioButton("TRadioButton", "TButtonControl", {});
}  // namespace

}  // namespace ui
