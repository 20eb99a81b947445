// Colours, geometry, surfaces, fonts' sizes and the canvas's figures.
#include "ui/Graphics.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "rtl/Round.h"
#include "sys/Sys.h"
#include "ui/Fonts.h"
#include "ui/GraphicsRaster.h"

namespace ui {

using raster::Ink;
using raster::kRgbMask;

// ---- Colours ---------------------------------------------------------------------------

namespace {

// One entry of the table ColorFromName searches before it tries to read its text as a number.
struct NamedColor {
    const char* name;
    TColor color;
};
constexpr NamedColor kColorNames[] = {
    {"clBlack", clBlack},       {"clMaroon", clMaroon},
    {"clGreen", clGreen},       {"clOlive", clOlive},
    {"clNavy", clNavy},         {"clPurple", clPurple},
    {"clTeal", clTeal},         {"clGray", clGray},
    {"clSilver", clSilver},     {"clRed", clRed},
    {"clLime", clLime},         {"clYellow", clYellow},
    {"clBlue", clBlue},         {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},         {"clWhite", clWhite},
    {"clBtnFace", clBtnFace},   {"clBtnShadow", clBtnShadow},
    {"clBtnHighlight", clBtnHighlight}, {"clWindow", clWindow},
    {"clWindowText", clWindowText},     {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText}, {"clInfoBk", clInfoBk},
    {"clNone", clNone},
};

// Compares without regard to case. The loop stops at the end of the shorter text, so the final
// test rejects a mere prefix: "clBlu" does not match "clBlue".
bool SameText(const std::string& a, const char* b) {
    std::size_t i = 0;
    // The casts to unsigned char are needed because tolower is undefined for negative values,
    // which a plain char above 127 may have.
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == 0;
}

}  // namespace

// Accepts a colour name, "$" with up to 8 hex digits, or up to 10 decimal digits; anything else
// throws std::invalid_argument. Names are tried first. "$FF" and "255" give the same value, while
// "$" alone, an empty text, signs and spaces are refused.
TColor ColorFromName(const std::string& name) {
    for (const NamedColor& c : kColorNames)
        if (SameText(name, c.name)) return c.color;
    const bool hex = !name.empty() && name[0] == '$';
    const std::string digits = hex ? name.substr(1) : name;
    // The length limit keeps v far from overflowing its 64 bits, so the range test after the loop
    // sees the true value. Ten decimal digits can still exceed 32 bits, as 4294967296 does.
    if (digits.empty() || digits.size() > (hex ? 8u : 10u))
        throw std::invalid_argument("Invalid colour: " + name);
    unsigned long long v = 0;
    for (char ch : digits) {
        // A digit gives its value, a hex letter 10 to 15 and then only after "$"; -1 marks any
        // other character.
        const int d = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                      : hex && std::isxdigit(static_cast<unsigned char>(ch))
                          ? std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10
                          : -1;
        if (d < 0) throw std::invalid_argument("Invalid colour: " + name);
        v = v * (hex ? 16 : 10) + static_cast<unsigned>(d);
    }
    if (v > 0xFFFFFFFFull) throw std::invalid_argument("Invalid colour: " + name);
    return static_cast<TColor>(v);
}

// ---- Geometry and surfaces -------------------------------------------------------------

TRect TRect::Intersect(const TRect& o) const {
    TRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
            std::min(Bottom, o.Bottom)};
    // Rectangles that do not meet would give crossed edges here, so every empty result is returned
    // as the default rectangle.
    if (r.Empty()) return {};
    return r;
}

// An empty side is ignored rather than merged, so a default rectangle can start an accumulation
// without stretching the result to its own corner.
TRect TRect::Union(const TRect& o) const {
    if (o.Empty()) return *this;
    if (Empty()) return o;
    return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right),
            std::max(Bottom, o.Bottom)};
}

// Discards the old pixels: the whole surface takes the fill value, also when the size stays the
// same. Negative sizes count as 0.
void Surface::Resize(int w, int h, std::uint32_t fill) {
    w_ = std::max(w, 0);
    h_ = std::max(h, 0);
    // Widened before multiplying, so a large surface does not overflow int.
    px_.assign(static_cast<std::size_t>(w_) * h_, fill);
}

// ---- Font sizes ------------------------------------------------------------------------

void TFont::SetSize(int points) {
    // Only the pixel height is stored, and a point is 1/72 inch: at 96 pixels per inch, 9 points
    // become 9 * 96 / 72 = 12 pixels. The sign of the argument is dropped.
    pixelHeight_ = static_cast<int>(rtl::RoundDiv(static_cast<std::int64_t>(std::abs(points)) * sys::PixelsPerInch, 72));
}

int TFont::Size() const {
    // Worked back from the pixel height, so the result is rounded and need not be a size that was
    // ever set.
    return static_cast<int>(rtl::RoundDiv(static_cast<std::int64_t>(pixelHeight_) * 72, sys::PixelsPerInch));
}

// The sign is dropped here too: -12 and 12 both give a height of 12 pixels.
void TFont::SetHeight(int pixels) { pixelHeight_ = std::abs(pixels); }

// ---- Canvas ----------------------------------------------------------------------------

namespace {

// A quarter of the int range leaves room to add an origin or take the width (about 2^30) without
// overflow, which the full range would not.
constexpr TRect kWholeSurface{INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4};

// A set of pixels of one figure, so that each is painted once whatever the strokes that
// make it: 1 = pen, 2 = brush (the pen wins where both claim a pixel).
class PixelMask {
public:
    // Holds one byte per pixel of the box, 0 meaning untouched. Boxes are in canvas coordinates;
    // callers cut them to the visible part first, which bounds the memory, and return early when
    // nothing is left.
    explicit PixelMask(const TRect& box) : box_(box) {
        if (!box_.Empty()) bits_.assign(static_cast<std::size_t>(box_.Width()) * box_.Height(), 0);
    }
    bool Empty() const { return box_.Empty(); }
    const TRect& Box() const { return box_; }
    // Overwrites a brush mark, while Brush takes only untouched pixels, so outline and filling may
    // be entered in either order. Points outside the box are dropped.
    void Pen(int x, int y) {
        if (box_.Contains(x, y)) At(x, y) = 1;
    }
    // Marks a w by w square around the point. For an even width the extra pixel lies to the right
    // and below: w = 3 covers offsets -1 to 1, w = 4 covers -1 to 2.
    void Stamp(int x, int y, int w) {
        const int lo = -(w - 1) / 2;
        for (int dy = lo; dy < lo + w; ++dy)
            for (int dx = lo; dx < lo + w; ++dx) Pen(x + dx, y + dy);
    }
    // Marks the pixels x0 up to but not including x1, cut to the box.
    void Brush(int y, int x0, int x1) {
        if (y < box_.Top || y >= box_.Bottom) return;
        x0 = std::max(x0, box_.Left);
        x1 = std::min(x1, box_.Right);
        for (int x = x0; x < x1; ++x) {
            std::uint8_t& b = At(x, y);
            if (b == 0) b = 2;
        }
    }
    // Paints the set; (ox, oy) turns mask coordinates into surface coordinates.
    void Paint(Surface& s, const TRect& clip, int ox, int oy, const Ink* pen, const Ink* brush) const {
        for (int y = box_.Top; y < box_.Bottom; ++y) {
            const std::uint8_t* row = &bits_[static_cast<std::size_t>(y - box_.Top) * box_.Width()];
            int x = 0;
            const int w = box_.Width();
            while (x < w) {
                const std::uint8_t v = row[x];
                // Equal neighbours are joined into one span, so each pixel receives its ink once.
                // This matters for pen modes that combine the ink with what is already on the
                // surface.
                int e = x + 1;
                while (e < w && row[e] == v) ++e;
                // Untouched pixels get no ink and are skipped, as are marks whose ink the caller
                // passed as null.
                const Ink* ink = v == 1 ? pen : v == 2 ? brush : nullptr;
                if (ink)
                    raster::PaintSpanClipped(s, clip, y + oy, box_.Left + x + ox, box_.Left + e + ox, *ink);
                x = e;
            }
        }
    }

private:
    std::uint8_t& At(int x, int y) {
        return bits_[static_cast<std::size_t>(y - box_.Top) * box_.Width() + (x - box_.Left)];
    }
    TRect box_;
    std::vector<std::uint8_t> bits_;
};

// On/off lengths of the dashed pen styles, in pixels along the line.
bool DashOn(TPenStyle style, int step) {
    switch (style) {
        case TPenStyle::psDash: return step % 24 < 18;
        case TPenStyle::psDot: return step % 6 < 3;
        default: return true;
    }
}

// Bresenham from a to b without b, stamping each point; step counts along the whole path.
void TraceLine(PixelMask& m, TPoint a, TPoint b, const TPen& pen, int& step) {
    const int w = std::max(pen.Width, 1);
    const int dx = std::abs(b.X - a.X), sx = a.X < b.X ? 1 : -1;
    const int dy = -std::abs(b.Y - a.Y), sy = a.Y < b.Y ? 1 : -1;
    int err = dx + dy, x = a.X, y = a.Y;
    while (x != b.X || y != b.Y) {
        // The step advances for every point, also in gaps and outside the mask, so clipping does
        // not shift the dashes.
        if (DashOn(pen.Style, step++)) {
            if (w == 1)
                m.Pen(x, y);
            else
                m.Stamp(x, y, w);
        }
        // dy is negative here, so err balances both axes and all directions share one loop. Both
        // tests use the same e2; when both hold the step is diagonal.
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

// The box of all points, widened by grow on each side for the pen's thickness. Needs at least one
// point, since the starting values would overflow when grown. Right and Bottom are exclusive,
// hence the + 1.
TRect PointsBox(const std::vector<TPoint>& pts, int grow) {
    TRect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const TPoint& p : pts) {
        r.Left = std::min(r.Left, p.X);
        r.Top = std::min(r.Top, p.Y);
        r.Right = std::max(r.Right, p.X + 1);
        r.Bottom = std::max(r.Bottom, p.Y + 1);
    }
    return {r.Left - grow, r.Top - grow, r.Right + grow, r.Bottom + grow};
}

// Horizontal extent [l, r) of the ellipse inscribed in a box, on one row; empty rows give l >= r.
struct Span {
    // The empty span has its ends crossed but far from the int limits, so Ellipse can add or
    // subtract 1 without overflow.
    int l = INT_MAX / 4, r = INT_MIN / 4;
};
// A pixel belongs to the row when its centre lies in the ellipse. In the box (0,0)-(4,4), row 0
// has t = -0.75 and half about 2.65, giving [1, 3); row 1 has t = -0.25 and gives [0, 4).
Span EllipseRow(int x1, int y1, int x2, int y2, int y) {
    const int w = x2 - x1, h = y2 - y1;
    if (w <= 0 || h <= 0 || y < y1 || y >= y2) return {};
    // Doubled coordinates: pixel centres are odd offsets from the doubled centre.
    const double t = static_cast<double>(2 * y + 1 - (y1 + y2)) / h;
    // The small addition keeps a pixel whose centre lies exactly on the curve from being lost to
    // rounding; max guards the root against a slightly negative argument.
    const double half = w * std::sqrt(std::max(0.0, 1.0 - t * t)) + 1e-9;
    const int c = x1 + x2;
    const int l = static_cast<int>(std::ceil((c - half - 1) / 2));
    const int r = static_cast<int>(std::floor((c + half - 1) / 2)) + 1;
    if (l >= r) return {};
    return {l, r};
}

// The clip rectangle in surface coordinates, within the surface.
TRect SurfaceClip(const TCanvas& c) {
    if (!c.Target()) return {};
    return c.ClipRect().Offset(c.Origin().X, c.Origin().Y);
}

// The ink for a brush: its bitmap as a pattern if it has one with pixels, else its plain colour.
// The canvas origin goes along as the pattern's position. The brush style is not looked at here;
// callers test for bsClear.
Ink BrushInk(const TBrush& b, TPenMode mode, TPoint origin) {
    Ink ink{mode, ColorToPixel(b.Color) & kRgbMask};
    if (b.Bitmap && !b.Bitmap->Empty()) {
        ink.pattern = b.Bitmap->Pixels();
        ink.patX = origin.X;
        ink.patY = origin.Y;
    }
    return ink;
}

void BlitStretched(TCanvas& c, const TRect& dst, const Surface& src, const TRect& srcRect, bool transparent,
                   std::uint32_t key);

// Text clipped to r; a solid brush fills r (or the text's box when boxOnly).
void DrawTextIn(TCanvas& c, const TRect& r, int x, int y, const std::string& text, bool boxOnly) {
    Surface* s = c.Target();
    if (!s) return;
    const TPoint o = c.Origin();
    const TRect clip = r.Offset(o.X, o.Y).Intersect(SurfaceClip(c));
    if (clip.Empty()) return;
    const fonts::SizedFont& f = fonts::Lookup(c.Font);
    if (c.Brush.Style != TBrushStyle::bsClear) {
        const Ink bg{TPenMode::pmCopy, ColorToPixel(c.Brush.Color) & kRgbMask};
        // The background is laid before the text and takes only the brush's colour, in copy mode
        // whatever the pen's mode is.
        const TRect box = boxOnly ? Bounds(x, y, fonts::TextWidth(f, text), f.Height()) : r;
        const TRect d = box.Offset(o.X, o.Y).Intersect(clip);
        for (int sy = d.Top; sy < d.Bottom; ++sy) raster::PaintSpan(*s, sy, d.Left, d.Right, bg);
    }
    fonts::DrawText(*s, clip, x + o.X, y + o.Y, f, c.Font, text);
}

}  // namespace

void TCanvas::Bind(Surface* s) {
    surface_ = s;
    clip_ = kWholeSurface;
    origin_ = {};
}

void TCanvas::Bind(Surface* s, const TRect& clip, TPoint origin) {
    surface_ = s;
    clip_ = clip;
    origin_ = origin;
    holes_.clear();
}

// Holes are in surface coordinates like the clip. Those that miss the clip are dropped, so they
// cost no splitting later.
void TCanvas::Bind(Surface* s, const TRect& clip, TPoint origin, const std::vector<TRect>& holes) {
    Bind(s, clip, origin);
    for (const TRect& h : holes)
        if (!h.Intersect(clip).Empty()) holes_.push_back(h);
}

// Runs draw once for each visible piece of a clip with holes, or not at all if the holes cover it.
// The pieces do not overlap, so no pixel is painted twice by one figure.
void TCanvas::DrawPieces(const std::function<void()>& draw) {
    // The clip cut around each hole: what is above, below, left and right of it.
    std::vector<TRect> pieces{clip_}, next;
    for (const TRect& h : holes_) {
        next.clear();
        for (const TRect& p : pieces) {
            const TRect o = p.Intersect(h);
            if (o.Empty()) {
                next.push_back(p);
                continue;
            }
            // Above and below take the full width, left and right only the hole's rows. A clip
            // (0,0)-(10,10) with a hole (2,3)-(5,6) gives (0,0)-(10,3), (0,6)-(10,10), (0,3)-(2,6)
            // and (5,3)-(10,6): 91 of the 100 pixels.
            if (p.Top < o.Top) next.push_back({p.Left, p.Top, p.Right, o.Top});
            if (o.Bottom < p.Bottom) next.push_back({p.Left, o.Bottom, p.Right, p.Bottom});
            if (p.Left < o.Left) next.push_back({p.Left, o.Top, o.Left, o.Bottom});
            if (o.Right < p.Right) next.push_back({o.Right, o.Top, p.Right, o.Bottom});
        }
        pieces.swap(next);
    }
    // Each piece is drawn as a canvas without holes; the canvas is whole again afterwards,
    // also when a drawing throws.
    struct Restore {
        TCanvas& c;
        TRect clip;
        std::vector<TRect> holes;
        ~Restore() {
            c.clip_ = clip;
            c.holes_.swap(holes);
        }
    } restore{*this, clip_, {}};
    // Moves the holes into the guard, which leaves holes_ empty while draw runs; the guard's
    // destructor swaps them back.
    restore.holes.swap(holes_);
    // Each piece must start from the same pen position, because draw may move it. The position
    // left by the last piece is kept, so TextOut still advances the pen.
    const TPoint pen = PenPos;
    for (const TRect& p : pieces) {
        clip_ = p;
        PenPos = pen;
        draw();
    }
}

TRect TCanvas::ClipRect() const {
    if (!surface_) return {};
    return clip_.Intersect({0, 0, surface_->Width(), surface_->Height()}).Offset(-origin_.X, -origin_.Y);
}

// The pen moves to the end even when nothing is painted. The end point itself is left out, and a
// following LineTo begins by painting it.
void TCanvas::LineTo(int x, int y) {
    Polyline({PenPos, {x, y}});
    PenPos = {x, y};
}

void TCanvas::Polyline(const std::vector<TPoint>& pts) {
    if (EachPiece([&] { Polyline(pts); })) return;
    if (pts.size() < 2 || Pen.Style == TPenStyle::psClear) return;
    const TRect clip = SurfaceClip(*this);
    // The clip is moved into canvas coordinates to match the points. Without a surface it is
    // empty, so the test below also keeps surface_ from being used when null.
    const TRect box = PointsBox(pts, std::max(Pen.Width, 1)).Intersect(clip.Offset(-origin_.X, -origin_.Y));
    if (box.Empty()) return;
    PixelMask m(box);
    // One counter runs over all segments, so dashes continue around corners instead of restarting
    // at each point.
    int step = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) TraceLine(m, pts[i - 1], pts[i], Pen, step);
    const Ink pen = raster::PenInk(Pen);
    m.Paint(*surface_, clip, origin_.X, origin_.Y, &pen, nullptr);
}

// Closes the figure from the last point back to the first. Fewer than three points give only an
// outline.
void TCanvas::Polygon(const std::vector<TPoint>& pts) {
    if (EachPiece([&] { Polygon(pts); })) return;
    if (pts.empty()) return;
    const TRect clip = SurfaceClip(*this);
    const TRect box = PointsBox(pts, std::max(Pen.Width, 1)).Intersect(clip.Offset(-origin_.X, -origin_.Y));
    if (box.Empty()) return;
    PixelMask m(box);
    const bool outline = Pen.Style != TPenStyle::psClear;
    if (outline) {
        int step = 0;
        for (std::size_t i = 0; i < pts.size(); ++i)
            TraceLine(m, pts[i], pts[(i + 1) % pts.size()], Pen, step);
        // A single point is a segment of no length, for which TraceLine marks nothing.
        if (pts.size() == 1) m.Pen(pts[0].X, pts[0].Y);
    }
    const bool fill = Brush.Style != TBrushStyle::bsClear;
    if (fill && pts.size() >= 3) {
        // Even-odd rule, sampled at pixel centres.
        std::vector<double> xs;
        for (int y = box.Top; y < box.Bottom; ++y) {
            const double yc = y + 0.5;
            xs.clear();
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const TPoint a = pts[i], b = pts[(i + 1) % pts.size()];
                // Horizontal edges are skipped, which also keeps the division below from being by
                // zero. The sample height ends in .5 and so never meets a vertex, and the
                // crossings of a row always come in pairs.
                if (a.Y == b.Y) continue;
                const double lo = std::min(a.Y, b.Y), hi = std::max(a.Y, b.Y);
                if (yc < lo || yc >= hi) continue;
                xs.push_back(a.X + (yc - a.Y) * (b.X - a.X) / (b.Y - a.Y));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
                m.Brush(y, static_cast<int>(std::ceil(xs[i] - 0.5)), static_cast<int>(std::ceil(xs[i + 1] - 0.5)));
        }
    }
    const Ink pen = raster::PenInk(Pen);
    // The filling follows the pen's mode here, as in Rectangle and Ellipse; FillRect always
    // copies.
    const Ink brush = BrushInk(Brush, Pen.Mode, origin_);
    m.Paint(*surface_, clip, origin_.X, origin_.Y, &pen, &brush);
}

// Corners may come in any order; the right and bottom edges are exclusive. A box without width or
// height paints nothing.
void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (EachPiece([&] { Rectangle(x1, y1, x2, y2); })) return;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2 || !surface_) return;
    const bool fill = Brush.Style != TBrushStyle::bsClear;
    // Broken outlines need the step count of a traced line, so this case is split in two: the
    // inside through a call with a clear pen, then the border as a path.
    if (Pen.Style == TPenStyle::psDash || Pen.Style == TPenStyle::psDot) {
        if (fill) {
            TPen saved = Pen;
            Pen.Style = TPenStyle::psClear;
            Rectangle(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
            Pen = saved;
        }
        TPen saved = Pen;
        // The path runs along the outermost pixels, so a wider pen would reach outside the box.
        // Its closing point is left out by TraceLine, having been painted as the first.
        Pen.Width = 1;
        Polyline({{x1, y1}, {x2 - 1, y1}, {x2 - 1, y2 - 1}, {x1, y2 - 1}, {x1, y1}});
        Pen = saved;
        return;
    }
    const TRect clip = SurfaceClip(*this);
    const Ink pen = raster::PenInk(Pen);
    const Ink brush = BrushInk(Brush, Pen.Mode, origin_);
    Surface& s = *surface_;
    const int ox = origin_.X, oy = origin_.Y;
    // The outline grows inward from the box's edges.
    const int w = Pen.Style == TPenStyle::psClear ? 0 : std::max(Pen.Width, 1);
    const int top = std::max(y1 + oy, clip.Top), bottom = std::min(y2 + oy, clip.Bottom);
    for (int sy = top; sy < bottom; ++sy) {
        const int y = sy - oy;
        // Top and bottom rows are all pen, and so is every row once the two side edges meet, as
        // with a pen of 3 in a box 6 wide. With a clear pen w is 0 and the brush gets the whole
        // box.
        if (y < y1 + w || y >= y2 - w || 2 * w >= x2 - x1) {
            raster::PaintSpanClipped(s, clip, sy, x1 + ox, x2 + ox, pen);
            continue;
        }
        raster::PaintSpanClipped(s, clip, sy, x1 + ox, x1 + w + ox, pen);
        if (fill) raster::PaintSpanClipped(s, clip, sy, x1 + w + ox, x2 - w + ox, brush);
        raster::PaintSpanClipped(s, clip, sy, x2 - w + ox, x2 + ox, pen);
    }
}

// The pen plays no part: no outline is drawn and its mode is ignored. The right and bottom edges
// are exclusive.
void TCanvas::FillRect(const TRect& r) {
    if (EachPiece([&] { FillRect(r); })) return;
    if (!surface_ || Brush.Style == TBrushStyle::bsClear) return;
    const TRect clip = SurfaceClip(*this);
    const TRect d = r.Offset(origin_.X, origin_.Y).Intersect(clip);
    const Ink brush = BrushInk(Brush, TPenMode::pmCopy, origin_);
    for (int y = d.Top; y < d.Bottom; ++y) raster::PaintSpan(*surface_, y, d.Left, d.Right, brush);
}

// Draws a frame one pixel wide in the brush's colour, not the pen's. The brush's style and bitmap
// are not used, so a clear brush draws it too.
void TCanvas::FrameRect(const TRect& r) {
    if (EachPiece([&] { FrameRect(r); })) return;
    if (!surface_ || r.Empty()) return;
    const TRect clip = SurfaceClip(*this);
    const Ink ink{TPenMode::pmCopy, ColorToPixel(Brush.Color) & kRgbMask};
    // Left uncut by the clip on purpose of the edge tests: cutting it would draw a border along
    // the clip where the rectangle merely continues.
    const TRect d = r.Offset(origin_.X, origin_.Y);
    for (int y = d.Top; y < d.Bottom; ++y) {
        if (y == d.Top || y == d.Bottom - 1) {
            raster::PaintSpanClipped(*surface_, clip, y, d.Left, d.Right, ink);
        } else {
            raster::PaintSpanClipped(*surface_, clip, y, d.Left, d.Left + 1, ink);
            raster::PaintSpanClipped(*surface_, clip, y, d.Right - 1, d.Right, ink);
        }
    }
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (EachPiece([&] { Ellipse(x1, y1, x2, y2); })) return;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2 || !surface_) return;
    const TRect clip = SurfaceClip(*this);
    const Ink pen = raster::PenInk(Pen);
    const Ink brush = BrushInk(Brush, Pen.Mode, origin_);
    const bool fill = Brush.Style != TBrushStyle::bsClear;
    const bool outline = Pen.Style != TPenStyle::psClear;
    // The outline is the outer pixel set less the 4-connected interior of the ellipse
    // shrunk by the pen width less one; the brush fills that interior.
    const int k = outline ? std::max(Pen.Width, 1) - 1 : -1;
    const int ix1 = x1 + std::max(k, 0), iy1 = y1 + std::max(k, 0);
    const int ix2 = x2 - std::max(k, 0), iy2 = y2 - std::max(k, 0);
    const int ox = origin_.X, oy = origin_.Y;
    const int top = std::max(y1, clip.Top - oy), bottom = std::min(y2, clip.Bottom - oy);
    for (int y = top; y < bottom; ++y) {
        const Span o = EllipseRow(x1, y1, x2, y2, y);
        if (o.l >= o.r) continue;
        Span in;
        if (!outline) {
            in = o;
        } else {
            const Span c = EllipseRow(ix1, iy1, ix2, iy2, y);
            const Span u = EllipseRow(ix1, iy1, ix2, iy2, y - 1);
            const Span d = EllipseRow(ix1, iy1, ix2, iy2, y + 1);
            // A pixel is inside only if its neighbours left, right, above and below are in the
            // shrunk ellipse. In a 4 by 4 box with a pen of 1, row 1 has c = [0, 4), u = [1, 3)
            // and d = [0, 4), so the inside is [1, 3) and the pen gets pixels 0 and 3.
            in.l = std::max({c.l + 1, u.l, d.l, o.l});
            in.r = std::min({c.r - 1, u.r, d.r, o.r});
        }
        const int sy = y + oy;
        // Happens on the rows at the top and bottom, where a row above or below is empty: the
        // outline covers the full width.
        if (in.l >= in.r) {
            if (outline) raster::PaintSpanClipped(*surface_, clip, sy, o.l + ox, o.r + ox, pen);
            continue;
        }
        if (outline) {
            raster::PaintSpanClipped(*surface_, clip, sy, o.l + ox, in.l + ox, pen);
            raster::PaintSpanClipped(*surface_, clip, sy, in.r + ox, o.r + ox, pen);
        }
        if (fill) raster::PaintSpanClipped(*surface_, clip, sy, in.l + ox, in.r + ox, brush);
    }
}

// Fills only the text's own box behind the letters, and moves the pen to the right end of the text
// even when nothing is visible.
void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (EachPiece([&] { TextOut(x, y, text); })) return;
    DrawTextIn(*this, kWholeSurface, x, y, text, true);
    PenPos = {x + TextWidth(text), y};
}

// Unlike TextOut, a brush that is not clear fills all of r, also beyond the text, and the pen
// position stays.
void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
    if (EachPiece([&] { TextRect(r, x, y, text); })) return;
    DrawTextIn(*this, r, x, y, text, false);
}

int TCanvas::TextWidth(const std::string& text) { return fonts::TextWidth(fonts::Lookup(Font), text); }

// The height depends on the font alone; the text is not examined, so line breaks in it add
// nothing.
int TCanvas::TextHeight(const std::string&) { return fonts::Lookup(Font).Height(); }

// ---- Pictures on the canvas ------------------------------------------------------------

void TCanvas::Draw(int x, int y, const TGraphic& g) {
    if (!surface_ || g.Empty()) return;
    StretchDraw(Bounds(x, y, g.Width(), g.Height()), g);
}

void TCanvas::StretchDraw(const TRect& r, const TGraphic& g) {
    if (!surface_ || g.Empty()) return;
    const Surface& src = *g.Pixels();
    const bool transparent = g.Transparent;
    // The bottom left pixel names the transparent colour. The check for an empty picture above
    // guarantees that this row exists.
    const std::uint32_t key = src.Row(src.Height() - 1)[0];
    BlitStretched(*this, r, src, {0, 0, src.Width(), src.Height()}, transparent, key);
}

// The source rectangle is in the source canvas's coordinates. That canvas's clip is not applied,
// only the limits of its surface.
void TCanvas::CopyRect(const TRect& dst, const TCanvas& src, const TRect& srcRect) {
    if (!surface_ || !src.surface_) return;
    const TRect s = srcRect.Offset(src.origin_.X, src.origin_.Y);
    // An overlapping copy in place would read pixels it has already written. Copying first also
    // lets every piece around the holes read the original picture.
    if (src.surface_ == surface_) {
        // Same pixels on both sides: copy the source out first.
        const TRect in = s.Intersect({0, 0, surface_->Width(), surface_->Height()});
        if (in.Empty()) return;
        Surface tmp(in.Width(), in.Height());
        for (int y = 0; y < in.Height(); ++y)
            std::copy_n(surface_->Row(in.Top + y) + in.Left, in.Width(), tmp.Row(y));
        // The full requested rectangle is passed on, not just the part copied, so the scale stays
        // right. A source starting at -2 leaves the columns that map to -2 and -1 unpainted.
        BlitStretched(*this, dst, tmp, s.Offset(-in.Left, -in.Top), false, 0);
        return;
    }
    BlitStretched(*this, dst, *src.surface_, s, false, 0);
}

namespace {

// Copies srcRect of src, in surface coordinates, to dst, in canvas coordinates, scaling when the
// sizes differ. Where the source has no pixels the target keeps its own, and so it does for pixels
// equal to key when transparent is set. Empty or reversed rectangles copy nothing.
void BlitStretched(TCanvas& c, const TRect& dst, const Surface& src, const TRect& srcRect, bool transparent,
                   std::uint32_t key) {
    if (c.EachPiece([&] { BlitStretched(c, dst, src, srcRect, transparent, key); })) return;
    if (dst.Empty() || srcRect.Empty()) return;
    const TRect clip = SurfaceClip(c);
    const TRect d = dst.Offset(c.Origin().X, c.Origin().Y);
    const TRect vis = d.Intersect(clip);
    if (vis.Empty()) return;
    const int dw = d.Width(), dh = d.Height(), sw = srcRect.Width(), sh = srcRect.Height();
    const TRect srcBounds{0, 0, src.Width(), src.Height()};
    Surface& out = *c.Target();
    if (dw == sw && dh == sh) {
        // One to one: rows of raw copies within both surfaces.
        const int dx = srcRect.Left - d.Left, dy = srcRect.Top - d.Top;
        const TRect v = vis.Intersect(srcBounds.Offset(-dx, -dy));
        for (int y = v.Top; y < v.Bottom; ++y) {
            const std::uint32_t* sp = src.Row(y + dy) + v.Left + dx;
            std::uint32_t* dp = out.Row(y) + v.Left;
            const int n = v.Width();
            if (!transparent) {
                std::copy_n(sp, n, dp);
            } else {
                for (int i = 0; i < n; ++i)
                    if (sp[i] != key) dp[i] = sp[i];
            }
        }
        return;
    }
    // Nearest neighbour: destination pixel i of the box takes source i * sw / dw.
    std::vector<int> xmap(static_cast<std::size_t>(vis.Width()));
    for (int x = vis.Left; x < vis.Right; ++x) {
        // Measured from the full target box, not its visible part, so clipping does not shift the
        // picture. Two columns stretched to four give 0, 0, 1, 1. The product needs 64 bits for
        // large sizes.
        const int sx = srcRect.Left + static_cast<int>(static_cast<std::int64_t>(x - d.Left) * sw / dw);
        xmap[static_cast<std::size_t>(x - vis.Left)] = sx >= 0 && sx < src.Width() ? sx : -1;
    }
    for (int y = vis.Top; y < vis.Bottom; ++y) {
        const int sy = srcRect.Top + static_cast<int>(static_cast<std::int64_t>(y - d.Top) * sh / dh);
        if (sy < 0 || sy >= src.Height()) continue;
        const std::uint32_t* sp = src.Row(sy);
        std::uint32_t* dp = out.Row(y) + vis.Left;
        for (std::size_t i = 0; i < xmap.size(); ++i) {
            const int sx = xmap[i];
            if (sx < 0) continue;
            const std::uint32_t v = sp[sx];
            if (!transparent || v != key) dp[i] = v;
        }
    }
}

}  // namespace

// Reads any pixel of the surface, also outside the clip or in a hole; clNone means there is no
// such pixel.
TColor TCanvas::GetPixel(int x, int y) const {
    if (!surface_) return clNone;
    const int sx = x + origin_.X, sy = y + origin_.Y;
    if (sx < 0 || sy < 0 || sx >= surface_->Width() || sy >= surface_->Height()) return clNone;
    return PixelToColor(surface_->Row(sy)[sx] & kRgbMask);
}

// Respects the clip and the holes, unlike GetPixel, and stores the colour directly without regard
// to the pen's mode.
void TCanvas::SetPixel(int x, int y, TColor c) {
    if (EachPiece([&] { SetPixel(x, y, c); })) return;
    if (!surface_) return;
    const int sx = x + origin_.X, sy = y + origin_.Y;
    if (!SurfaceClip(*this).Contains(sx, sy)) return;
    surface_->Row(sy)[sx] = ColorToPixel(c) & kRgbMask;
}

}  // namespace ui
