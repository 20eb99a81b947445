// The shape control.
#include "ui/Shape.h"

#include "ui/FormDesc.h"
#include "ui/Look.h"

namespace ui {

// ---- TShape ------------------------------------------------------------------------------
TShape::TShape(TComponent* owner) : TGraphicControl(owner) {
    width_ = 65;
    height_ = 65;
}

void TShape::SetShape(TShapeType s) {
    shape_ = s;
    Invalidate();
}
// Takes the whole pen, including its width, from which Paint derives the outline's place and size.
void TShape::SetPen(const TPen& p) {
    pen_ = p;
    Invalidate();
}
void TShape::SetBrush(const TBrush& b) {
    brush_ = b;
    Invalidate();
}

// Fills no background of its own, so the area around a centred square or circle keeps what was
// drawn there before.
void TShape::Paint(TCanvas& c) {
    c.Pen = pen_;
    c.Brush = brush_;
    // Moves the outline in by half the pen so that a thick line stays within the control: at 65
    // pixels wide, a pen of 5 gives x from 2 to 63, and a pen of 1 gives 0 to 65.
    int x = pen_.Width / 2, y = x;
    int w = width_ - pen_.Width + 1, h = height_ - pen_.Width + 1;
    // A width of 0 would make the size one too large, 66 for a control of 65; this gives it the
    // same outline as a width of 1.
    if (pen_.Width == 0) {
        --w;
        --h;
    }
    // The square and circle kinds take the shorter side and are centred along the longer one. At
    // 65 by 41 with a pen of 1, x becomes 12 and the width 41, so the shape spans 12 to 53.
    if (w < h && (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle)) {
        y += (h - w) / 2;
        h = w;
    } else if (h < w && (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle)) {
        x += (w - h) / 2;
        w = h;
    }
    if (shape_ == stEllipse || shape_ == stCircle) c.Ellipse(x, y, x + w, y + h);
    else c.Rectangle(x, y, x + w, y + h);
}

// The dotted names each set one field of the pen or brush and leave the others at their present
// values. The handlers write to the fields directly and do not ask for a redraw, unlike the
// setters.
const ComponentRegistration<TShape> TShape::registration_(
    "TShape", "TGraphicControl",
    {{"Shape",
      [](auto& o, auto& v, auto&) {
          o.shape_ = static_cast<TShapeType>(DescEnum(v, {{"stRectangle", stRectangle},
                                                          {"stSquare", stSquare},
                                                          {"stRoundRect", stRoundRect},
                                                          {"stRoundSquare", stRoundSquare},
                                                          {"stEllipse", stEllipse},
                                                          {"stCircle", stCircle}}));
      }},
     {"Pen.Color", [](auto& o, auto& v, auto&) { o.pen_.Color = DescColor(v); }},
     {"Pen.Width", [](auto& o, auto& v, auto&) { o.pen_.Width = DescInt(v); }},
     {"Pen.Style",
      [](auto& o, auto& v, auto&) {
          // The table holds plain ints, so the enumerators are cast on the way in and the result
          // is cast back.
          o.pen_.Style = static_cast<TPenStyle>(DescEnum(v, {{"psSolid", int(TPenStyle::psSolid)},
                                                             {"psDash", int(TPenStyle::psDash)},
                                                             {"psDot", int(TPenStyle::psDot)},
                                                             {"psClear", int(TPenStyle::psClear)}}));
      }},
     {"Pen.Mode",
      [](auto& o, auto& v, auto&) {
          o.pen_.Mode = static_cast<TPenMode>(DescEnum(v, {{"pmCopy", int(TPenMode::pmCopy)},
                                                           {"pmNotXor", int(TPenMode::pmNotXor)},
                                                           {"pmXor", int(TPenMode::pmXor)},
                                                           {"pmNot", int(TPenMode::pmNot)}}));
      }},
     {"Brush.Color", [](auto& o, auto& v, auto&) { o.brush_.Color = DescColor(v); }},
     {"Brush.Style", [](auto& o, auto& v, auto&) {
          o.brush_.Style = static_cast<TBrushStyle>(
              DescEnum(v, {{"bsSolid", int(TBrushStyle::bsSolid)}, {"bsClear", int(TBrushStyle::bsClear)}}));
      }}});

}  // namespace ui
