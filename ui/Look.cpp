// Drawing helpers of the standard look.
#include "ui/Look.h"

namespace ui {

namespace look {

constexpr TColor cl3DLight = RGBColor(223, 223, 223), cl3DDkShadow = RGBColor(0, 0, 0);

void FillRect(TCanvas& c, const TRect& r, TColor color) {
    if (r.Empty()) return;
    // The whole brush is put back afterwards, so callers can set a clear brush once and mix fills
    // with text, as the list box does for its selected row. The bitmap is dropped meanwhile so
    // that the plain colour is used.
    TBrush keep = c.Brush;
    c.Brush.Color = color;
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Bitmap = nullptr;
    c.FillRect(r);
    c.Brush = keep;
}

namespace {
// Draws four strips one pixel thick, with Right and Bottom exclusive. The top and left strips stop
// one pixel short, so the top right and bottom left corners take the br colour.
void Frame(TCanvas& c, const TRect& r, TColor tl, TColor br) {
    if (r.Empty()) return;
    FillRect(c, {r.Left, r.Top, r.Right - 1, r.Top + 1}, tl);
    FillRect(c, {r.Left, r.Top, r.Left + 1, r.Bottom - 1}, tl);
    FillRect(c, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, br);
    FillRect(c, {r.Right - 1, r.Top, r.Right, r.Bottom}, br);
}
TRect Shrink(const TRect& r, int n) { return {r.Left + n, r.Top + n, r.Right - n, r.Bottom - n}; }
}  // namespace

void DrawEdge(TCanvas& c, const TRect& r, Edge e) {
    switch (e) {
        case Edge::Raised:
            Frame(c, r, clBtnHighlight, cl3DDkShadow);
            Frame(c, Shrink(r, 1), cl3DLight, clBtnShadow);
            break;
        case Edge::Sunken:
            Frame(c, r, clBtnShadow, clBtnHighlight);
            Frame(c, Shrink(r, 1), cl3DDkShadow, cl3DLight);
            break;
        case Edge::RaisedThin: Frame(c, r, clBtnHighlight, clBtnShadow); break;
        case Edge::SunkenThin: Frame(c, r, clBtnShadow, clBtnHighlight); break;
        case Edge::Etched:
            Frame(c, {r.Left, r.Top, r.Right - 1, r.Bottom - 1}, clBtnShadow, clBtnShadow);
            Frame(c, {r.Left + 1, r.Top + 1, r.Right, r.Bottom}, clBtnHighlight, clBtnHighlight);
            // The highlight frame sits one pixel right and down and crosses the shadow frame at
            // two points, (8,1) and (1,8) in a 10 by 10 rectangle. Drawing the shadow again puts
            // it on top there.
            Frame(c, {r.Left, r.Top, r.Right - 1, r.Bottom - 1}, clBtnShadow, clBtnShadow);
            FillRect(c, {r.Left + 1, r.Top + 1, r.Right - 2, r.Top + 2}, clBtnHighlight);
            FillRect(c, {r.Left + 1, r.Top + 1, r.Left + 2, r.Bottom - 2}, clBtnHighlight);
            break;
        case Edge::Bump:
            Frame(c, r, clBtnHighlight, clBtnShadow);
            Frame(c, Shrink(r, 1), clBtnShadow, clBtnHighlight);
            break;
    }
}

// The result has at least one entry: empty text gives one empty line, and "a\n" gives "a" and an
// empty line. Callers rely on this when they multiply the count by the line height.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(cur);
            cur.clear();
            // Skips the LF of a CR LF pair, so "a\r\nb" is two lines, not three.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += ch;
        }
    }
    lines.push_back(cur);
    return lines;
}

std::string StripAccel(const std::string& s) {
    if (s.find('&') == std::string::npos) return s;
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Takes the character after '&' as it is, so "Save && &Exit" becomes "Save & Exit". A
        // single '&' at the very end has nothing to mark and stays.
        if (s[i] == '&' && i + 1 < s.size()) {
            out += s[++i];
            continue;
        }
        out += s[i];
    }
    return out;
}

// Widths come from the font already set on the canvas. Line breaks in the text are kept whether or
// not wrap is on.
std::vector<std::string> WrapText(TCanvas& c, const std::string& text, int width, bool wrap) {
    std::vector<std::string> out;
    for (const std::string& line : SplitLines(text)) {
        if (!wrap || c.TextWidth(line) <= width) {
            out.push_back(line);
            continue;
        }
        std::string cur;
        std::size_t i = 0;
        while (i < line.size()) {
            std::size_t j = line.find(' ', i);
            if (j == std::string::npos) j = line.size();
            std::string word = line.substr(i, j - i);
            std::string trial = cur.empty() ? word : cur + " " + word;
            // Fills each line as far as it goes: with room for 10 equal characters, "one two
            // three" becomes "one two" and "three". A word that is too wide by itself stays whole
            // on its own line and runs over.
            if (!cur.empty() && c.TextWidth(trial) > width) {
                out.push_back(cur);
                cur = word;
            } else {
                cur = trial;
            }
            // Steps over the space, which is why the space at a break appears on neither line.
            i = j + 1;
        }
        out.push_back(cur);
    }
    return out;
}

void DrawText(TCanvas& c, const TRect& r, const std::string& text, TAlignment a, TTextLayout l,
              bool wordWrap, bool enabled) {
    std::vector<std::string> lines = WrapText(c, text, r.Width(), wordWrap);
    const int lh = c.TextHeight("Hg");
    const int total = lh * static_cast<int>(lines.size());
    int y = r.Top;
    // Two lines of 13 in a rectangle 40 high start 7 pixels down. Text taller than the rectangle
    // starts above it and loses its top and bottom evenly.
    if (l == tlCenter) y = r.Top + (r.Height() - total) / 2;
    else if (l == tlBottom) y = r.Bottom - total;
    TBrushStyle keep = c.Brush.Style;
    c.Brush.Style = TBrushStyle::bsClear;
    TColor color = c.Font.Color;
    for (const std::string& line : lines) {
        int w = c.TextWidth(line);
        int x = r.Left;
        if (a == taCenter) x = r.Left + (r.Width() - w) / 2;
        else if (a == taRightJustify) x = r.Right - w;
        // The light copy goes down first, one pixel right and lower, and the dark copy covers it,
        // which gives the embossed look.
        if (!enabled) {
            c.Font.Color = clBtnHighlight;
            c.TextRect(r, x + 1, y + 1, line);
            c.Font.Color = clBtnShadow;
        }
        c.TextRect(r, x, y, line);
        // Restores the caller's colour for the next line and for whatever is drawn after this
        // call.
        c.Font.Color = color;
        y += lh;
    }
    c.Brush.Style = keep;
}

void DrawFocusRect(TCanvas& c, const TRect& r) {
    TPen keep = c.Pen;
    // Plain black dots on every second pixel, not inverted ones, so drawing the rectangle twice
    // does not remove it; the area has to be repainted.
    for (int x = r.Left; x < r.Right; x += 2) {
        c.SetPixel(x, r.Top, clBlack);
        c.SetPixel(x, r.Bottom - 1, clBlack);
    }
    for (int y = r.Top; y < r.Bottom; y += 2) {
        c.SetPixel(r.Left, y, clBlack);
        c.SetPixel(r.Right - 1, y, clBlack);
    }
    c.Pen = keep;
}

void DrawArrow(TCanvas& c, int cx, int cy, int dir, TColor color) {
    // A small filled triangle, 7 pixels wide.
    for (int i = 0; i < 4; ++i) {
        // Each pass adds one strip of the triangle. Up and left start at the tip with lengths 1,
        // 3, 5 and 7; down and right start at the base with 7, 5, 3 and 1.
        switch (dir) {
            case 0: FillRect(c, {cx - i, cy - 2 + i, cx + i + 1, cy - 1 + i}, color); break;
            case 1: FillRect(c, {cx - 3 + i, cy - 1 + i, cx + 4 - i, cy + i}, color); break;
            case 2: FillRect(c, {cx - 2 + i, cy - i, cx - 1 + i, cy + i + 1}, color); break;
            default: FillRect(c, {cx - 1 + i, cy - 3 + i, cx + i, cy + 4 - i}, color); break;
        }
    }
}

void UseFont(TCanvas& c, const TControl& ctl) {
    c.Font = ctl.Font();
    c.Brush.Style = TBrushStyle::bsClear;
}

// One canvas is shared by all callers, and each call replaces its font. Finish measuring with one
// font before asking for another, and do not keep the reference.
TCanvas& MeasureCanvas(const TFont& f) {
    static Surface s(1, 1);
    static TCanvas c(&s);
    c.Font = f;
    return c;
}

}  // namespace look

}  // namespace ui
