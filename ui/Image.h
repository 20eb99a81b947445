#pragma once
// The image control.
#include "ui/Controls.h"

namespace ui {

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    const char* ClassName() const override { return "TImage"; }
    // The picture; the image repaints itself after it is reached through here.
    TPicture& Picture();
    const TPicture& Picture() const { return picture_; }
    // The canvas of the image's own bitmap (made at the image's size when the picture is
    // empty or not a bitmap); the image repaints itself after it is reached through here.
    TCanvas& Canvas();
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    bool Center() const { return center_; }
    void SetCenter(bool v);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    void Paint(TCanvas& c) override;

private:
    void PictureChanged();
    TPicture picture_;
    bool stretch_ = false;
    bool transparent_ = false;
    bool center_ = false;
    bool autoSize_ = false;

private:
    static const ComponentRegistration<TImage> registration_;  // its type and properties
};

}  // namespace ui
