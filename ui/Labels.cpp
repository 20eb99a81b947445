// Labels and static texts.
#include "ui/Labels.h"

#include <algorithm>
#include "ui/FormDesc.h"
#include "ui/Look.h"

namespace ui {

// ---- TLabel ------------------------------------------------------------------------------
TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    // The fields are set directly, as the setters would measure and repaint a control that is
    // still being built.
    width_ = 65;
    height_ = 13;
    parentColor_ = true;
}

void TLabel::SetTransparent(bool v) {
    transparent_ = v;
    Invalidate();
}
void TLabel::SetAutoSize(bool v) {
    // Turning this off keeps the last measured bounds, because AdjustSize then returns at once.
    autoSize_ = v;
    AdjustSize();
}
void TLabel::SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
}
void TLabel::SetWordWrap(bool v) {
    wordWrap_ = v;
    AdjustSize();
    Invalidate();
}
void TLabel::SetLayout(TTextLayout l) {
    layout_ = l;
    Invalidate();
}

// The control is invalidated once with its old bounds and once with the new ones, because
// AdjustSize may shrink or move it in between. An unchanged caption costs nothing.
void TLabel::SetCaption(const std::string& s) {
    if (s == caption_) return;
    Invalidate();
    caption_ = s;
    AdjustSize();
    Invalidate();
}

void TLabel::FontChanged() {
    AdjustSize();
    Invalidate();
}

void TLabel::AdjustSize() {
    // While loading, the caption, font and width may still be incomplete, so measuring waits for
    // Loaded.
    if (!autoSize_ || Loading()) return;
    TCanvas& m = look::MeasureCanvas(Font());
    std::string text = look::StripAccel(caption_);
    // An empty caption is measured as one space, so without wrapping the label keeps one line's
    // height and a space's width instead of shrinking to nothing.
    std::vector<std::string> lines = look::WrapText(m, text.empty() ? " " : text, width_, wordWrap_);
    int w = 0;
    for (const auto& l : lines) w = std::max(w, m.TextWidth(l));
    int h = m.TextHeight("Hg") * static_cast<int>(lines.size());
    // With wrapping, the width is what the lines were broken to, so it stays and just the height
    // follows the text. Taking the widest line instead would narrow the label step by step.
    if (wordWrap_) w = width_;
    int l = left_;
    // Keeps the right edge in place: with left 10, width 65 and text 40 wide, left becomes 35 and
    // the edge stays at 75.
    if (alignment_ == taRightJustify && !wordWrap_) l = left_ + width_ - w;
    SetBounds(l, top_, w, h);
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustSize();
}

void TLabel::Paint(TCanvas& c) {
    if (!transparent_) look::FillRect(c, ClientRect(), Color());
    // The font must be on the canvas before DrawText, which measures with it to wrap and align.
    look::UseFont(c, *this);
    look::DrawText(c, ClientRect(), look::StripAccel(caption_), alignment_, layout_, wordWrap_,
                   Enabled());
}

// The handlers write the fields without the setters, so no property triggers a resize by itself;
// Loaded measures when they are in place.
const ComponentRegistration<TLabel> TLabel::registration_(
    "TLabel", "TGraphicControl",
    {{"Transparent", [](auto& o, auto& v, auto&) { o.transparent_ = DescBool(v); }},
     {"AutoSize", [](auto& o, auto& v, auto&) { o.autoSize_ = DescBool(v); }},
     {"Alignment",
      [](auto& o, auto& v, auto&) { o.alignment_ = static_cast<TAlignment>(DescEnum(v, kAlignmentNames)); }},
     {"WordWrap", [](auto& o, auto& v, auto&) { o.wordWrap_ = DescBool(v); }},
     {"Layout", [](auto& o, auto& v, auto&) {
          o.layout_ = static_cast<TTextLayout>(
              DescEnum(v, {{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}}));
      }}});

// ---- TStaticText -------------------------------------------------------------------------
TStaticText::TStaticText(TComponent* owner) : TWinControl(owner) {
    width_ = 65;
    height_ = 17;
    parentColor_ = true;
}

void TStaticText::SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
}
void TStaticText::SetBorderStyle(TStaticBorderStyle b) {
    border_ = b;
    AdjustSize();
    Invalidate();
}
void TStaticText::SetAutoSize(bool v) {
    autoSize_ = v;
    AdjustSize();
}
void TStaticText::SetCaption(const std::string& s) {
    if (s == caption_) return;
    Invalidate();
    caption_ = s;
    AdjustSize();
    Invalidate();
}

// Unlike the label, this measures the caption as a single run and leaves the top left corner where
// it is, whatever the alignment.
void TStaticText::AdjustSize() {
    if (!autoSize_ || Loading()) return;
    TCanvas& m = look::MeasureCanvas(Font());
    // Room for the border on each side: a caption 40 wide and 13 high with sbsSunken gives a
    // control of 44 by 17.
    const int b = border_ == sbsNone ? 0 : border_ == sbsSingle ? 1 : 2;
    std::string t = look::StripAccel(caption_);
    SetBounds(left_, top_, m.TextWidth(t) + 2 * b, m.TextHeight("Hg") + 2 * b);
}

void TStaticText::Loaded() {
    TWinControl::Loaded();
    AdjustSize();
}

void TStaticText::Paint(TCanvas& c) {
    TRect r = ClientRect();
    look::FillRect(c, r, Color());
    int b = 0;
    if (border_ == sbsSingle) {
        c.Brush.Color = clBlack;
        c.FrameRect(r);
        b = 1;
    } else if (border_ == sbsSunken) {
        look::DrawEdge(c, r, look::Edge::SunkenThin);
        b = 1;
    }
    // Also clears the brush style, so the black brush used for a single border does not end up
    // behind the text.
    look::UseFont(c, *this);
    look::DrawText(c, {b, b, width_ - b, height_ - b}, look::StripAccel(caption_), alignment_, tlTop,
                   false, Enabled());
}

const ComponentRegistration<TStaticText> TStaticText::registration_(
    "TStaticText", "TWinControl",
    {{"Alignment",
      [](auto& o, auto& v, auto&) { o.alignment_ = static_cast<TAlignment>(DescEnum(v, kAlignmentNames)); }},
     {"AutoSize", [](auto& o, auto& v, auto&) { o.autoSize_ = DescBool(v); }},
     {"BorderStyle", [](auto& o, auto& v, auto&) {
          o.border_ = static_cast<TStaticBorderStyle>(
              DescEnum(v, {{"sbsNone", sbsNone}, {"sbsSingle", sbsSingle}, {"sbsSunken", sbsSunken}}));
      }}});

}  // namespace ui
