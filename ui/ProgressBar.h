#pragma once
// The progress bar.
#include "ui/Controls.h"

namespace ui {

// A progress bar; changing the position paints it and presents the screen at once, so
// progress shows during long work that runs no message loop.
class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* owner);
    const char* ClassName() const override { return "TProgressBar"; }
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    int Step() const { return step_; }
    void SetMin(int v);
    void SetMax(int v);
    void SetPosition(int v);
    void SetStep(int v) { step_ = v; }
    void StepIt();
    void StepBy(int delta);
    void Paint(TCanvas& c) override;

private:
    int min_ = 0, max_ = 100, position_ = 0, step_ = 10;

private:
    static const ComponentRegistration<TProgressBar> registration_;  // its type and properties
};

}  // namespace ui
