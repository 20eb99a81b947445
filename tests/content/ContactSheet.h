#pragma once
// Contact sheets: a picture of the game folder drawn enlarged, with its frame grid and frame
// numbers, written as a PNG for a person to review.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "rtl/Paths.h"
#include "sys/Png.h"
#include "tests/ui/FormsTestSupport.h"
#include "ui/Graphics.h"

namespace contact {

inline std::string OutDir() { return formstest::OutDir("/contact"); }

// The file-system path of a game path inside the assembled game folder.
inline std::string GameFile(const std::string& gamePath) {
    return rtl::ResolvePath(std::string(IRONWAKE_GAME_DIR) + gamePath);
}

// Draws the picture `scale` times enlarged; when frameW > 0, frame (c, r) starting at
// (c * (frameW + gapX), r * (frameH + gapY)) is outlined and numbered in adding order.
// Returns the PNG's path.
inline std::string WriteSheet(const ui::TBitmap& pic, const std::string& name, int scale,
                              int frameW = 0, int frameH = 0, int gapX = 1, int gapY = 1) {
    const int W = pic.Width() * scale, H = pic.Height() * scale;
    ui::TBitmap out(W, H);
    out.Canvas().StretchDraw(ui::Rect(0, 0, W, H), pic);
    if (frameW > 0 && frameH > 0) {
        ui::TCanvas& c = out.Canvas();
        c.Brush.Style = ui::TBrushStyle::bsClear;
        c.Pen.Color = ui::clFuchsia;
        c.Font.Name = "Arial";
        c.Font.SetHeight(10);
        c.Font.Color = ui::clYellow;
        int index = 0;
        for (int y = 0; y + frameH <= pic.Height(); y += frameH + gapY)
            for (int x = 0; x + frameW <= pic.Width(); x += frameW + gapX) {
                c.Rectangle(x * scale, y * scale, (x + frameW) * scale, (y + frameH) * scale);
                c.TextOut(x * scale + 2, y * scale + 1, std::to_string(index++));
            }
    }
    const std::string path = OutDir() + "/" + name + ".png";
    sys::SavePixelsPng(path, out.Pixels().Data(), W, H);
    return path;
}

// Relative luminance of a 0x00RRGGBB pixel, and the contrast ratio of two luminances.
inline double Luminance(std::uint32_t p) {
    auto lin = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p >> 16 & 255) + 0.7152 * lin(p >> 8 & 255) + 0.0722 * lin(p & 255);
}
inline double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace contact
