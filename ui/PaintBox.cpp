// The paint box.
#include "ui/PaintBox.h"

#include "ui/FormDesc.h"
#include "ui/Look.h"

namespace ui {

// ---- TPaintBox ---------------------------------------------------------------------------
TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
    width_ = 105;
    height_ = 105;
    parentColor_ = true;
}

// Leaves the canvas it is given unused and draws through ControlCanvas(), the one Canvas() returns
// to the handler. Font and brush colour are set anew on each paint, so changes a handler made to
// them last time do not carry over.
void TPaintBox::Paint(TCanvas&) {
    TCanvas& c = ControlCanvas();
    c.Font = Font();
    c.Brush.Color = Color();
    if (OnPaint) OnPaint(this);
}

const ComponentRegistration<TPaintBox> TPaintBox::registration_("TPaintBox", "TGraphicControl",
                                                                {{"OnPaint", [](auto& o, auto& v, auto& ctx) {
                                                                      ctx.BindEvent(v, o.OnPaint);
                                                                  }}});

}  // namespace ui
