// The image control.
#include "ui/Image.h"

#include <algorithm>
#include "ui/FormDesc.h"
#include "ui/Look.h"

namespace ui {

// ---- TImage ------------------------------------------------------------------------------
TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    width_ = 105;
    height_ = 105;
}

// The repaint is asked for when the reference is handed out, not when the picture changes. Code
// that keeps the reference and alters the picture later has to ask for a repaint itself.
TPicture& TImage::Picture() {
    Invalidate();
    return picture_;
}

TCanvas& TImage::Canvas() {
    auto* bmp = dynamic_cast<TBitmap*>(picture_.Graphic());
    if (bmp == nullptr) {
        // Each side is at least 1, so an image 0 wide and 40 high gets a 1 by 40 bitmap. An
        // existing picture of another kind is drawn unscaled at the top left, so what lies beyond
        // the image's size is lost.
        TBitmap b(std::max(width_, 1), std::max(height_, 1));
        if (picture_.Graphic()) b.Canvas().Draw(0, 0, *picture_.Graphic());
        picture_.Assign(b);
        // Fetched again from picture_, because b ends with this block and the returned canvas must
        // outlive it.
        bmp = dynamic_cast<TBitmap*>(picture_.Graphic());
        if (bmp == nullptr) throw std::runtime_error("Can only modify an image if it contains a bitmap");
    }
    Invalidate();
    return bmp->Canvas();
}

void TImage::PictureChanged() { Invalidate(); }

void TImage::SetStretch(bool v) {
    stretch_ = v;
    Invalidate();
}
void TImage::SetTransparent(bool v) {
    transparent_ = v;
    Invalidate();
}
void TImage::SetCenter(bool v) {
    center_ = v;
    Invalidate();
}
void TImage::SetAutoSize(bool v) {
    autoSize_ = v;
    Invalidate();
}

void TImage::Paint(TCanvas& c) {
    TGraphic* g = picture_.Graphic();
    if (g == nullptr || g->Empty()) return;
    if (autoSize_ && (g->Width() != width_ || g->Height() != height_)) {
        // The image takes its picture's size; the rest follows at the next paint.
        SetBounds(left_, top_, g->Width(), g->Height());
    }
    g->Transparent = transparent_;
    // Stretch wins over Center. Centring a 45 wide picture in 105 gives a left edge of 30; a 165
    // wide one gives -30, so both sides overhang equally.
    if (stretch_) c.StretchDraw(ClientRect(), *g);
    else if (center_) c.Draw((width_ - g->Width()) / 2, (height_ - g->Height()) / 2, *g);
    else c.Draw(0, 0, *g);
}

const ComponentRegistration<TImage> TImage::registration_(
    "TImage", "TGraphicControl",
    {{"Stretch", [](auto& o, auto& v, auto&) { o.stretch_ = DescBool(v); }},
     {"Transparent", [](auto& o, auto& v, auto&) { o.transparent_ = DescBool(v); }},
     {"Center", [](auto& o, auto& v, auto&) { o.center_ = DescBool(v); }},
     {"AutoSize", [](auto& o, auto& v, auto&) { o.autoSize_ = DescBool(v); }}});

}  // namespace ui
