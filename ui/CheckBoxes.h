#pragma once
// Check boxes and radio buttons.
#include "ui/Controls.h"

namespace ui {

// Check boxes and radio buttons. Setting Checked runs OnClick (as a click does); a radio
// button that becomes checked unchecks the radio buttons of the same parent.
class TButtonControl : public TWinControl {
public:
    explicit TButtonControl(TComponent* owner);
    bool Checked() const { return checked_; }
    virtual void SetChecked(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    void Paint(TCanvas& c) override;
    void KeyPress(char& key) override;

protected:
    virtual bool Round() const = 0;
    bool checked_ = false;
    TAlignment alignment_ = taRightJustify;  // caption to the right of the box

private:
    static const ComponentRegistration<TButtonControl> registration_;  // its type and properties
};

class TCheckBox : public TButtonControl {
public:
    explicit TCheckBox(TComponent* owner) : TButtonControl(owner) {}
    const char* ClassName() const override { return "TCheckBox"; }
    void MouseClick() override;

protected:
    bool Round() const override { return false; }
};

class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* owner) : TButtonControl(owner) {}
    const char* ClassName() const override { return "TRadioButton"; }
    void SetChecked(bool v) override;
    void MouseClick() override;

protected:
    bool Round() const override { return true; }
};

}  // namespace ui
