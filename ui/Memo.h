#pragma once
// The memo: lines of text, wrapped to its width, with a caret and a scroll bar.
#include <string>
#include <vector>
#include "ui/Controls.h"
#include "ui/ScrollBar.h"
#include "ui/Strings.h"

namespace ui {

// One line of a memo broken into rows that fit width pixels, measured as the text is drawn
// (control characters take no room): after the last space that fits, else after the last
// character that fits; a character wider than the width gets a row of its own. Measures as it
// goes: the time grows with the line's length, not with its square.
struct MemoRow {
    int start, length;
};
std::vector<MemoRow> WrapMemoLine(TCanvas& m, const std::string& line, int width);

class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* owner);
    const char* ClassName() const override { return "TMemo"; }
    TStrings& Lines() { return lines_; }
    const TStrings& Lines() const { return lines_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n; }
    TNotifyEvent OnChange;
    void Clear() { lines_.Clear(); }
    void Paint(TCanvas& c) override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseMove(TShiftState s, int x, int y) override;
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseCaptureLost() override;
    void KeyDown(WORD& key, TShiftState s) override;
    void KeyPress(char& key) override;
    bool WantsKey(int vk) const override;
    TCursor EffectiveCursor() const override;

private:
    struct Row {
        int line, start, length;
    };
    std::vector<Row> VisualRows();
    void Layout();
    int LineHeight() const;
    void ScrollToCaret();
    void Edited();
    TStrings lines_;
    bool readOnly_ = false;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
    TAlignment alignment_ = taLeftJustify;
    int maxLength_ = 0;
    int caretLine_ = 0, caretCol_ = 0;
    VScrollBar bar_;
    bool barShown_ = false;

private:
    static const ComponentRegistration<TMemo> registration_;  // its type and properties
};

}  // namespace ui
