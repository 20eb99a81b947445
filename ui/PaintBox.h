#pragma once
// The paint box.
#include "ui/Controls.h"

namespace ui {

// A paint box: drawing on its Canvas() writes to its form's surface at once, clipped to
// the box; OnPaint draws it when its form is painted.
class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* owner);
    const char* ClassName() const override { return "TPaintBox"; }
    TCanvas& Canvas() { return ControlCanvas(); }
    TNotifyEvent OnPaint;
    void Paint(TCanvas& c) override;

private:
    static const ComponentRegistration<TPaintBox> registration_;  // its type and properties
};

}  // namespace ui
