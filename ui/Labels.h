/*
 * Two controls that show a caption and can size themselves to it: a graphic one with wrapping and
 * vertical layout, and a windowed one with an optional border. Setters store a value, then measure
 * or repaint as that value requires. While auto-sizing is on and loading is over, AdjustSize
 * derives the bounds from caption and font, and Paint draws inside them. The registration tables
 * fill the fields directly, so Loaded has to run afterwards to bring the size in line.
 */
#pragma once
// Labels and static texts.
#include "ui/Controls.h"

namespace ui {

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);
    const char* ClassName() const override { return "TLabel"; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout l);
    void SetCaption(const std::string& s) override;
    void Paint(TCanvas& c) override;
    void Loaded() override;

protected:
    void AdjustSize() override;
    void FontChanged() override;

private:
    bool transparent_ = false;
    // While this is true, a height set from outside lasts until the next measurement.
    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
    // Makes the width an input to AdjustSize rather than a result.
    bool wordWrap_ = false;
    TTextLayout layout_ = tlTop;

private:
    static const ComponentRegistration<TLabel> registration_;  // its type and properties
};

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

class TStaticText : public TWinControl {
public:
    explicit TStaticText(TComponent* owner);
    const char* ClassName() const override { return "TStaticText"; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TStaticBorderStyle BorderStyle() const { return border_; }
    void SetBorderStyle(TStaticBorderStyle b);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    void SetCaption(const std::string& s) override;
    void Paint(TCanvas& c) override;
    void Loaded() override;

protected:
    void AdjustSize() override;

private:
    TAlignment alignment_ = taLeftJustify;
    TStaticBorderStyle border_ = sbsNone;
    bool autoSize_ = true;

private:
    static const ComponentRegistration<TStaticText> registration_;  // its type and properties
};

}  // namespace ui
