// Group boxes and panels.
#include "ui/Panels.h"

#include <algorithm>
#include "ui/FormDesc.h"
#include "ui/Look.h"

namespace ui {

// ---- TGroupBox ---------------------------------------------------------------------------
TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {
    width_ = 185;
    height_ = 105;
    parentColor_ = true;
}

void TGroupBox::Paint(TCanvas& c) {
    look::FillRect(c, ClientRect(), Color());
    look::UseFont(c, *this);
    const int th = c.TextHeight("Hg");
    // The frame starts at half the text height, so its top edge runs through the middle of the
    // caption: at a height of 16 it starts at y 8.
    look::DrawEdge(c, {0, th / 2, width_, height_}, look::Edge::Etched);
    std::string cap = look::StripAccel(caption_);
    if (!cap.empty()) {
        int tw = c.TextWidth(cap);
        // Clears the edge behind the caption with 2 pixels to spare on both sides; a caption 40
        // wide clears x 6 to 50. It must follow DrawEdge and precede the text.
        look::FillRect(c, {6, 0, 8 + tw + 2, th}, Color());
        look::DrawText(c, {8, 0, 8 + tw, th}, cap, taLeftJustify, tlTop, false, Enabled());
    }
}

// ---- TPanel ------------------------------------------------------------------------------
TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
    width_ = 185;
    height_ = 41;
}

void TPanel::SetBevelOuter(TBevelCut b) {
    outer_ = b;
    Invalidate();
}
void TPanel::SetBevelInner(TBevelCut b) {
    inner_ = b;
    Invalidate();
}
void TPanel::SetBevelWidth(int w) {
    // At least 1, so a bevel other than bvNone takes up room.
    bevelWidth_ = std::max(w, 1);
    Invalidate();
}
void TPanel::SetBorderWidth(int w) {
    borderWidth_ = std::max(w, 0);
    Invalidate();
}
void TPanel::SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
}

void TPanel::Paint(TCanvas& c) {
    TRect r = ClientRect();
    look::FillRect(c, r, Color());
    // Works on r by reference: each turn draws one ring and moves r in by a pixel, so the next
    // part starts inside the last. bvSpace draws nothing but still moves r in; bvNone leaves it
    // alone. With both bevels on, a bevel width of 2 and a border of 3, r ends 2 + 3 + 2 = 7
    // pixels in on each side.
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone) return;
        for (int i = 0; i < bevelWidth_; ++i) {
            if (cut == bvRaised) look::DrawEdge(c, r, look::Edge::RaisedThin);
            else if (cut == bvLowered) look::DrawEdge(c, r, look::Edge::SunkenThin);
            r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        }
    };
    bevel(outer_);
    r = {r.Left + borderWidth_, r.Top + borderWidth_, r.Right - borderWidth_, r.Bottom - borderWidth_};
    bevel(inner_);
    look::UseFont(c, *this);
    TRect tr{r.Left + 1, r.Top, r.Right - 1, r.Bottom};
    look::DrawText(c, tr, look::StripAccel(caption_), alignment_, tlCenter, false, Enabled());
}

namespace {
const std::initializer_list<std::pair<const char*, int>> kBevels = {
    {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};
}

// The handlers store straight into the fields without asking for a redraw, and repeat the setters'
// lower limits so that both ways in keep the same ranges.
const ComponentRegistration<TPanel> TPanel::registration_(
    "TPanel", "TWinControl",
    {{"BevelOuter", [](auto& o, auto& v, auto&) { o.outer_ = static_cast<TBevelCut>(DescEnum(v, kBevels)); }},
     {"BevelInner", [](auto& o, auto& v, auto&) { o.inner_ = static_cast<TBevelCut>(DescEnum(v, kBevels)); }},
     {"BevelWidth", [](auto& o, auto& v, auto&) { o.bevelWidth_ = std::max(DescInt(v), 1); }},
     {"BorderWidth", [](auto& o, auto& v, auto&) { o.borderWidth_ = std::max(DescInt(v), 0); }},
     {"Alignment", [](auto& o, auto& v, auto&) {
          o.alignment_ = static_cast<TAlignment>(DescEnum(v, kAlignmentNames));
      }}});

namespace {
// The empty list means a group box adds no properties of its own to those registered for
// TWinControl.
const ComponentRegistration<TGroupBox> kGroupBox("TGroupBox", "TWinControl", {});
}  // namespace

}  // namespace ui
