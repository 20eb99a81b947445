#pragma once
// Private raster helpers shared by the graphics sources of ui/: span filling with the pen
// modes and brush patterns, and clipped pixel copies.
#include <algorithm>
#include <cstdint>
#include "ui/Graphics.h"

namespace ui::raster {

constexpr std::uint32_t kRgbMask = 0x00FFFFFF;

// What a span is painted with: a plain pixel or a tiled pattern, through a pen mode.
// Every mode but copy is an exclusive-or with a constant, so painting twice restores.
struct Ink {
    TPenMode mode = TPenMode::pmCopy;
    std::uint32_t pixel = 0;           // 0x00RRGGBB
    const Surface* pattern = nullptr;  // tiles aligned to (patX, patY) in surface coordinates
    int patX = 0, patY = 0;
};

inline Ink PenInk(const TPen& pen) { return {pen.Mode, ColorToPixel(pen.Color) & kRgbMask}; }

// Pixels of [x0, x1) on surface row y; the caller has clipped.
inline void PaintSpan(Surface& s, int y, int x0, int x1, const Ink& ink) {
    if (x0 >= x1) return;
    std::uint32_t* p = s.Row(y) + x0;
    const int n = x1 - x0;
    if (ink.pattern == nullptr || ink.mode == TPenMode::pmNot) {
        switch (ink.mode) {
            case TPenMode::pmCopy: std::fill_n(p, n, ink.pixel); return;
            case TPenMode::pmNotXor: {
                const std::uint32_t k = ~ink.pixel & kRgbMask;
                for (int i = 0; i < n; ++i) p[i] ^= k;
                return;
            }
            case TPenMode::pmXor:
                for (int i = 0; i < n; ++i) p[i] ^= ink.pixel;
                return;
            case TPenMode::pmNot:
                for (int i = 0; i < n; ++i) p[i] ^= kRgbMask;
                return;
        }
        return;
    }
    const Surface& pat = *ink.pattern;
    const int pw = pat.Width(), ph = pat.Height();
    int py = (y - ink.patY) % ph;
    if (py < 0) py += ph;
    int px = (x0 - ink.patX) % pw;
    if (px < 0) px += pw;
    const std::uint32_t* src = pat.Row(py);
    const std::uint32_t flip = ink.mode == TPenMode::pmNotXor ? kRgbMask : 0;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t v = src[px] & kRgbMask;
        if (ink.mode == TPenMode::pmCopy)
            p[i] = v;
        else
            p[i] ^= v ^ flip;
        if (++px == pw) px = 0;
    }
}

// Paints [x0, x1) of row y given in surface coordinates, clipped to clip.
inline void PaintSpanClipped(Surface& s, const TRect& clip, int y, int x0, int x1, const Ink& ink) {
    if (y < clip.Top || y >= clip.Bottom) return;
    PaintSpan(s, y, std::max(x0, clip.Left), std::min(x1, clip.Right), ink);
}

}  // namespace ui::raster
