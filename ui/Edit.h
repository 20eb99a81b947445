/*
 * Declares a text box whose text lives in the inherited caption_, so Text and Caption are one
 * string. Typing and deleting go through KeyPress and KeyDown, which end in Changed to repaint and
 * raise OnChange.
 */
#pragma once
// The one-line edit.
#include "ui/Controls.h"

namespace ui {

// A one-line edit. Typing keeps printable ASCII (32..126) only.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    const char* ClassName() const override { return "TEdit"; }
    const std::string& Text() const { return caption_; }
    void SetText(const std::string& s);
    void SetCaption(const std::string& s) override { SetText(s); }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    int SelStart() const { return caret_; }
    void SetSelStart(int p);
    TNotifyEvent OnChange;
    void Paint(TCanvas& c) override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void KeyDown(WORD& key, TShiftState s) override;
    void KeyPress(char& key) override;
    void DoEnter() override;
    void DoExit() override;
    bool WantsKey(int vk) const override;
    TCursor EffectiveCursor() const override;

private:
    void Changed();
    // Zero means no limit. It stops typing only; SetText may exceed it.
    int maxLength_ = 0;
    bool readOnly_ = false;
    // Insertion point, from 0 to the text's length.
    int caret_ = 0;
    int scroll_ = 0;  // first character shown

private:
    static const ComponentRegistration<TEdit> registration_;  // its type and properties
};

}  // namespace ui
