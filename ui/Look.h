#pragma once
// Drawing helpers of the standard look: 3-D edges, text with alignment and wrapping, focus
// rectangles, arrow glyphs.
#include <string>
#include <vector>
#include "ui/Controls.h"

namespace ui {

namespace look {
enum class Edge { Raised, Sunken, RaisedThin, SunkenThin, Etched, Bump };
// A 3-D frame drawn inside r.
void DrawEdge(TCanvas& c, const TRect& r, Edge e);
void FillRect(TCanvas& c, const TRect& r, TColor color);
// Text lines split on '\n' and '\r' (CR counts as a line break).
std::vector<std::string> SplitLines(const std::string& text);
// Caption text with "&x" accelerators removed ("&&" is one '&').
std::string StripAccel(const std::string& s);
// Draws text in r with the alignment and layout; disabled text is drawn embossed.
void DrawText(TCanvas& c, const TRect& r, const std::string& text, TAlignment a, TTextLayout l,
              bool wordWrap = false, bool enabled = true);
// Lines of text broken to fit a width (breaks at spaces).
std::vector<std::string> WrapText(TCanvas& c, const std::string& text, int width, bool wrap);
void DrawFocusRect(TCanvas& c, const TRect& r);
// The arrow glyph of scroll bars: dir 0 up, 1 down, 2 left, 3 right.
void DrawArrow(TCanvas& c, int cx, int cy, int dir, TColor color);
// Sets a canvas up for drawing a control's text: its font, no background.
void UseFont(TCanvas& c, const TControl& ctl);
// A measuring canvas for text widths outside a paint.
TCanvas& MeasureCanvas(const TFont& f);
}  // namespace look

}  // namespace ui
