#pragma once
// Page controls and their tab sheets.
#include "ui/Controls.h"

namespace ui {

class TPageControl;

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner);
    const char* ClassName() const override { return "TTabSheet"; }
    TPageControl* PageControl() const;
    int PageIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool v);
    void SetCaption(const std::string& s) override;
    void SetParent(TWinControl* p) override;
    void Paint(TCanvas& c) override;

private:
    bool tabVisible_ = true;

private:
    static const ComponentRegistration<TTabSheet> registration_;  // its type and properties
};

// Tab sheets under a row of tabs. OnChange runs only when the player picks a tab, not when
// the program sets the page.
class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* owner);
    const char* ClassName() const override { return "TPageControl"; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int i) const { return pages_.at(static_cast<std::size_t>(i)); }
    TTabSheet* ActivePage() const { return active_; }
    void SetActivePage(TTabSheet* p);
    int ActivePageIndex() const;
    void SetActivePageIndex(int i);
    void SelectNextPage(bool forward);
    TNotifyEvent OnChange;
    TRect TabRect(int i) const;  // client coordinates
    TRect PageArea() const;      // where the sheets lie
    void SetBounds(int l, int t, int w, int h) override;
    void Paint(TCanvas& c) override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void KeyDown(WORD& key, TShiftState s) override;
    void Loaded() override;

private:
    friend class TTabSheet;
    void AddPage(TTabSheet* p);
    void RemovePage(TTabSheet* p);
    void LayoutPages();
    int TabHeight() const;
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;

private:
    static const ComponentRegistration<TPageControl> registration_;  // its type and properties
};

}  // namespace ui
