/*
 * Draws two kinds of framed control: one has an etched frame interrupted by its caption, the other
 * up to two bevels around its text. The panel's setters store a value and ask for a redraw, and
 * Paint works out the whole frame from those fields each time.
 */
#pragma once
// Group boxes and panels.
#include "ui/Controls.h"

namespace ui {

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);
    const char* ClassName() const override { return "TGroupBox"; }
    void Paint(TCanvas& c) override;
};

// bvSpace keeps a bevel's width free without drawing in it.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    const char* ClassName() const override { return "TPanel"; }
    TBevelCut BevelOuter() const { return outer_; }
    void SetBevelOuter(TBevelCut b);
    TBevelCut BevelInner() const { return inner_; }
    void SetBevelInner(TBevelCut b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    void Paint(TCanvas& c) override;

private:
    TBevelCut outer_ = bvRaised;
    TBevelCut inner_ = bvNone;
    // Applies to each bevel separately.
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;

private:
    static const ComponentRegistration<TPanel> registration_;  // its type and properties
};

}  // namespace ui
