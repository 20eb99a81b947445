// Image lists: frames of one size, each with its opaque pixels worked out once as runs,
// so drawing a frame is a few raw row copies.
#include <algorithm>

#include "ui/Graphics.h"

namespace ui {

// Stores bitmaps as frames of one shared size and draws them by index onto a canvas's target
// surface, clipped. The size has to be set before frames are added, since setting it drops those
// already held. Add fits a bitmap to that size and prepares either runs or a per-pixel mask, and
// the index it returns is what Draw and GetBitmap take. Draw uses whichever form the frame has, or
// copies the full rectangle when masked_ is off.
void TImageList::SetSize(int w, int h) {
    width_ = std::max(w, 0);
    height_ = std::max(h, 0);
    Clear();
}

void TImageList::Clear() { frames_.clear(); }

int TImageList::Add(const TBitmap& frame) {
    Frame f;
    f.pixels.Resize(width_, height_, 0xFFFFFF);
    const Surface& src = *frame.Pixels();
    const int cw = std::min(width_, src.Width()), ch = std::min(height_, src.Height());
    // Only the overlap is copied, aligned top left. In a 16 by 16 list, a 10 by 20 bitmap gives 10
    // columns of 16 rows, and columns 10 to 15 keep the fill colour.
    for (int y = 0; y < ch; ++y) std::copy_n(src.Row(y), cw, f.pixels.Row(y));
    f.opaque.assign(static_cast<std::size_t>(width_) * height_, 1);
    if (width_ > 0 && height_ > 0) {
        // Transparent where the frame has the colour of its own bottom-left pixel.
        const std::uint32_t key = f.pixels.Row(height_ - 1)[0];
        for (int y = 0; y < height_; ++y) {
            const std::uint32_t* row = f.pixels.Row(y);
            std::uint8_t* op = &f.opaque[static_cast<std::size_t>(y) * width_];
            int x = 0;
            // Each turn skips key pixels, then measures the stretch up to the next one. With K as
            // key, the row K K A B K C gives runs at 2 of length 2 and at 5 of length 1.
            while (x < width_) {
                while (x < width_ && row[x] == key) op[x++] = 0;
                const int start = x;
                while (x < width_ && row[x] != key) ++x;
                if (x > start) f.runs.push_back({y, start, x - start});
            }
        }
    }
    // Frames cut into many short runs draw faster through a per-pixel select.
    if (f.runs.size() > static_cast<std::size_t>(height_) * 3) {
        // At height 16 this starts at 49 runs. A filled select is also the sign Draw goes by, so
        // the runs are no longer needed.
        f.select.resize(f.opaque.size());
        for (std::size_t i = 0; i < f.opaque.size(); ++i) f.select[i] = f.opaque[i] ? ~0u : 0u;
        f.runs.clear();
    }
    frames_.push_back(std::move(f));
    return Count() - 1;
}

void TImageList::Draw(TCanvas& c, int x, int y, int index) const {
    if (c.EachPiece([&] { Draw(c, x, y, index); })) return;
    Surface* s = c.Target();
    if (!s || index < 0 || index >= Count() || width_ == 0 || height_ == 0) return;
    const Frame& f = frames_[static_cast<std::size_t>(index)];
    const TPoint o = c.Origin();
    // The clip is moved by the canvas origin, as dx and dy are, so everything below is in surface
    // coordinates.
    const TRect clip = c.ClipRect().Offset(o.X, o.Y);
    const int dx = x + o.X, dy = y + o.Y;
    if (!masked_) {
        const TRect v = Bounds(dx, dy, width_, height_).Intersect(clip);
        for (int sy = v.Top; sy < v.Bottom; ++sy)
            std::copy_n(f.pixels.Row(sy - dy) + (v.Left - dx), v.Width(), s->Row(sy) + v.Left);
        return;
    }
    if (!f.select.empty()) {
        const TRect v = Bounds(dx, dy, width_, height_).Intersect(clip);
        for (int sy = v.Top; sy < v.Bottom; ++sy) {
            // One offset serves both pixels and mask, which relies on the pixel rows lying back to
            // back, width_ apart.
            const std::size_t at = static_cast<std::size_t>(sy - dy) * width_ + (v.Left - dx);
            const std::uint32_t* __restrict sp = f.pixels.Data() + at;
            const std::uint32_t* __restrict m = f.select.data() + at;
            std::uint32_t* __restrict dp = s->Row(sy) + v.Left;
            for (int i = 0, n = v.Width(); i < n; ++i) dp[i] = (sp[i] & m[i]) | (dp[i] & ~m[i]);
        }
        return;
    }
    // A frame wholly inside the clip skips the tests made for each run.
    const bool whole = clip.Left <= dx && clip.Top <= dy && dx + width_ <= clip.Right && dy + height_ <= clip.Bottom;
    for (const Frame::Run& r : f.runs) {
        const int sy = dy + r.y;
        int a = dx + r.x, b = a + r.n;
        if (!whole) {
            if (sy < clip.Top || sy >= clip.Bottom) continue;
            a = std::max(a, clip.Left);
            b = std::min(b, clip.Right);
            if (a >= b) continue;
        }
        // Subtracting dx turns the clipped start back into a frame column. With dx 10, a run at 2
        // of length 5 covers 12 to 17; a clip starting at 14 copies 3 pixels from column 4.
        std::copy_n(f.pixels.Row(r.y) + (a - dx), b - a, s->Row(sy) + a);
    }
}

void TImageList::GetBitmap(int index, TBitmap& out) const {
    // A bad index leaves out as it was.
    if (index < 0 || index >= Count()) return;
    out.SetSize(width_, height_);
    out.Pixels() = frames_[static_cast<std::size_t>(index)].pixels;
}

}  // namespace ui
