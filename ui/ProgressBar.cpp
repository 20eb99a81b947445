// The progress bar.
#include "ui/ProgressBar.h"

#include <algorithm>
#include "ui/FormDesc.h"
#include "ui/Look.h"

namespace ui {

// ---- TProgressBar ------------------------------------------------------------------------
TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
    width_ = 150;
    height_ = 16;
}

// Raising the minimum pulls the position up with it; the maximum is left as it is, even if it is
// now lower.
void TProgressBar::SetMin(int v) {
    min_ = v;
    position_ = std::max(position_, min_);
    Invalidate();
}
void TProgressBar::SetMax(int v) {
    max_ = v;
    position_ = std::min(position_, max_);
    Invalidate();
}

void TProgressBar::SetPosition(int v) {
    // The upper limit is never below min_, because std::clamp is undefined when its limits are
    // reversed.
    v = std::clamp(v, min_, std::max(min_, max_));
    if (v == position_) return;
    position_ = v;
    if (Loading()) return;
    Repaint();
}

void TProgressBar::StepIt() { StepBy(step_); }

void TProgressBar::StepBy(int delta) {
    // Stepping past the end wraps to the start, as the classic control does.
    int p = position_ + delta;
    // From 95 with a step of 10 and a range of 0 to 100, 105 becomes 5. Landing exactly on max_
    // stays there, and a negative step stops at min_ through the clamp in SetPosition.
    if (p > max_) p = min_ + (p - max_);
    SetPosition(p);
}

void TProgressBar::Paint(TCanvas& c) {
    TRect r = ClientRect();
    look::FillRect(c, r, clBtnFace);
    look::DrawEdge(c, r, look::Edge::SunkenThin);
    // An empty range would divide by zero below.
    if (max_ <= min_) return;
    const TRect in{2, 2, width_ - 2, height_ - 2};
    const int span = in.Width();
    // Multiplied as long long so a large range cannot overflow int. At width 150, position 50 of
    // 100 fills 73 of 146 pixels.
    const int filled = static_cast<int>(static_cast<long long>(span) * (position_ - min_) / (max_ - min_));
    const int block = std::max(in.Height() * 2 / 3, 4);
    // Blocks are drawn whole, cut only at the end of the span: at height 16 they are 8 wide and 10
    // apart, so 73 filled pixels give a last block from 70 to 78.
    for (int x = 0; x < filled; x += block + 2)
        look::FillRect(c, {in.Left + x, in.Top, in.Left + std::min(x + block, span), in.Bottom},
                       clHighlight);
}

const ComponentRegistration<TProgressBar> TProgressBar::registration_(
    "TProgressBar", "TWinControl",
    {{"Min", [](auto& o, auto& v, auto&) { o.min_ = DescInt(v); }},
     {"Max", [](auto& o, auto& v, auto&) { o.max_ = DescInt(v); }},
     {"Position", [](auto& o, auto& v, auto&) { o.position_ = DescInt(v); }},
     {"Step", [](auto& o, auto& v, auto&) { o.step_ = DescInt(v); }}});

}  // namespace ui
