// The vertical scroll bar of list boxes, memos and grids.
#include "ui/ScrollBar.h"

#include <algorithm>
#include "ui/Look.h"

namespace ui {

// The thumb's share of the track is page out of maximum + page lines, but at least 8 pixels. With
// a track of 100, page 10 and maximum 30 it is 25 long, and position 15 puts it 75 * 15 / 30 = 37
// pixels down the track. Empty when there is nothing to scroll or the track is too short.
TRect VScrollBar::ThumbRect() const {
    const int track = area.Height() - 2 * Size;
    if (maximum <= 0 || track <= 8) return {};
    int len = std::max(8, track * page / (maximum + page));
    len = std::min(len, track);
    int top = area.Top + Size + (track - len) * position / maximum;
    return {area.Left, top, area.Right, top + len};
}

VScrollBar::Part VScrollBar::HitTest(int x, int y) const {
    if (!area.Contains(x, y)) return None;
    if (y < area.Top + Size) return LineUp;
    if (y >= area.Bottom - Size) return LineDown;
    TRect t = ThumbRect();
    // Without a thumb the track does not respond, though the arrows above still do.
    if (t.Empty()) return None;
    if (y < t.Top) return PageUp;
    if (y >= t.Bottom) return PageDown;
    return Thumb;
}

void VScrollBar::Paint(TCanvas& c, bool enabled) const {
    if (area.Empty()) return;
    // Track: a light dither as classic scroll bars have.
    const TRect track{area.Left, area.Top + Size, area.Right, area.Bottom - Size};
    look::FillRect(c, track, RGBColor(224, 224, 224));
    for (int y = track.Top; y < track.Bottom; ++y)
        for (int x = track.Left + ((y + track.Left) & 1); x < track.Right; x += 2)
            c.SetPixel(x, y, clBtnHighlight);
    const bool live = enabled && maximum > 0;
    const TColor arrow = live ? clBlack : clBtnShadow;
    TRect up{area.Left, area.Top, area.Right, area.Top + Size};
    TRect down{area.Left, area.Bottom - Size, area.Right, area.Bottom};
    for (const TRect& b : {up, down}) {
        look::FillRect(c, b, clBtnFace);
        look::DrawEdge(c, b, look::Edge::Raised);
    }
    look::DrawArrow(c, up.Left + Size / 2 - 1, up.Top + Size / 2, 0, arrow);
    look::DrawArrow(c, down.Left + Size / 2 - 1, down.Top + Size / 2 - 1, 1, arrow);
    if (live) {
        TRect t = ThumbRect();
        look::FillRect(c, t, clBtnFace);
        look::DrawEdge(c, t, look::Edge::Raised);
    }
}

// Returns true only for a real change, so a caller can tell whether anything moved.
bool VScrollBar::SetPosition(int pos) {
    pos = std::clamp(pos, 0, std::max(maximum, 0));
    if (pos == position) return false;
    position = pos;
    return true;
}

bool VScrollBar::Press(Part p, int y) {
    switch (p) {
        case LineUp: return SetPosition(position - 1);
        case LineDown: return SetPosition(position + 1);
        case PageUp: return SetPosition(position - std::max(page, 1));
        case PageDown: return SetPosition(position + std::max(page, 1));
        case Thumb:
            // Pressing the thumb only starts a drag, so the position is unchanged. No method here
            // clears dragging; the owner has to when the drag ends.
            dragging = true;
            // Remembers where the thumb was gripped, so it does not jump to the mouse on the first
            // move.
            dragOffset = y - ThumbRect().Top;
            return false;
        case None: break;
    }
    return false;
}

bool VScrollBar::Drag(int y) {
    if (!dragging) return false;
    TRect t = ThumbRect();
    const int track = area.Height() - 2 * Size - t.Height();
    if (track <= 0) return false;
    int top = y - dragOffset - (area.Top + Size);
    // The reverse of ThumbRect, with half the free travel added to round to the nearest line: with
    // 75 pixels of travel and maximum 30, 39 pixels down gives 16 rather than 15. Positions beyond
    // the ends are clamped by SetPosition.
    return SetPosition((top * maximum + track / 2) / track);
}

}  // namespace ui
