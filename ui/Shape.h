#pragma once
// The shape control.
#include "ui/Controls.h"

namespace ui {

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* owner);
    const char* ClassName() const override { return "TShape"; }
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType s);
    // Change through these and call Invalidate(), or use the setters.
    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    void SetPen(const TPen& p);
    void SetBrush(const TBrush& b);
    void Paint(TCanvas& c) override;

private:
    TShapeType shape_ = stRectangle;
    TPen pen_;
    TBrush brush_;

private:
    static const ComponentRegistration<TShape> registration_;  // its type and properties
};

}  // namespace ui
