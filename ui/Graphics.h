#pragma once
// Graphics of the class library: colours, surfaces, fonts, pens, brushes, the canvas,
// bitmaps, JPEG pictures, pictures and image lists.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// ---- Colours ---------------------------------------------------------------------------
// A colour as the game names it: 0x00BBGGRR. Pixels are stored as 0x00RRGGBB.
using TColor = std::uint32_t;
constexpr TColor RGBColor(int r, int g, int b) {
    return static_cast<TColor>((b & 255) << 16 | (g & 255) << 8 | (r & 255));
}
constexpr TColor clBlack = RGBColor(0, 0, 0), clMaroon = RGBColor(128, 0, 0),
                 clGreen = RGBColor(0, 128, 0), clOlive = RGBColor(128, 128, 0),
                 clNavy = RGBColor(0, 0, 128), clPurple = RGBColor(128, 0, 128),
                 clTeal = RGBColor(0, 128, 128), clGray = RGBColor(128, 128, 128),
                 clSilver = RGBColor(192, 192, 192), clRed = RGBColor(255, 0, 0),
                 clLime = RGBColor(0, 255, 0), clYellow = RGBColor(255, 255, 0),
                 clBlue = RGBColor(0, 0, 255), clFuchsia = RGBColor(255, 0, 255),
                 clAqua = RGBColor(0, 255, 255), clWhite = RGBColor(255, 255, 255),
                 clBtnFace = clSilver, clBtnShadow = clGray, clBtnHighlight = clWhite,
                 clWindow = clWhite, clWindowText = clBlack, clHighlight = clNavy,
                 clHighlightText = clWhite, clInfoBk = RGBColor(255, 255, 225);
constexpr TColor clNone = 0x1FFFFFFF;
constexpr std::uint32_t ColorToPixel(TColor c) {
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}
constexpr TColor PixelToColor(std::uint32_t p) {
    return (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
}
// "clYellow", "clNavy", "$00FF00" (BBGGRR hex), decimal; throws std::invalid_argument.
TColor ColorFromName(const std::string& name);

// ---- Geometry --------------------------------------------------------------------------
struct TPoint {
    int X = 0, Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};
// Right and bottom edges are excluded.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    TRect Intersect(const TRect& o) const;
    TRect Union(const TRect& o) const;  // an empty side is ignored
    friend bool operator==(const TRect&, const TRect&) = default;
};
inline TRect Rect(int l, int t, int r, int b) { return {l, t, r, b}; }
inline TRect Bounds(int l, int t, int w, int h) { return {l, t, l + w, t + h}; }

// ---- Surface ---------------------------------------------------------------------------
// A block of 0x00RRGGBB pixels, row-major.
class Surface {
public:
    Surface() = default;
    Surface(int w, int h, std::uint32_t fill = 0) { Resize(w, h, fill); }
    void Resize(int w, int h, std::uint32_t fill = 0);
    int Width() const { return w_; }
    int Height() const { return h_; }
    std::uint32_t* Row(int y) { return px_.data() + static_cast<std::size_t>(y) * w_; }
    const std::uint32_t* Row(int y) const { return px_.data() + static_cast<std::size_t>(y) * w_; }
    std::uint32_t* Data() { return px_.data(); }
    const std::uint32_t* Data() const { return px_.data(); }

private:
    int w_ = 0, h_ = 0;
    std::vector<std::uint32_t> px_;
};

// ---- Font, pen, brush ------------------------------------------------------------------
enum TFontStyle : std::uint32_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Fonts are FreeType faces found through fontconfig: "Arial", "MS Sans Serif",
// "Small Fonts" and unknown names use Liberation Sans, "Courier New" and "CURIER NEW"
// Liberation Mono, "Times New Roman" Liberation Serif.
class TFont {
public:
    std::string Name = "MS Sans Serif";
    TColor Color = clWindowText;
    std::uint32_t Style = 0;  // TFontStyle bits
    // Size in points: the em height becomes Round(points * 96 / 72) pixels.
    void SetSize(int points);
    int Size() const;
    // Height in pixels of em, used as it stands (a negative value counts as its magnitude).
    void SetHeight(int pixels);
    int Height() const { return pixelHeight_; }
    friend bool operator==(const TFont&, const TFont&) = default;

private:
    int pixelHeight_ = 11;  // 8 points
};

enum class TPenMode { pmCopy, pmNotXor, pmXor, pmNot };
enum class TPenStyle { psSolid, psDash, psDot, psClear };
struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenMode Mode = TPenMode::pmCopy;
    TPenStyle Style = TPenStyle::psSolid;
};

class TBitmap;
enum class TBrushStyle { bsSolid, bsClear };
struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
    // A pattern: when set (and the style is solid), fills tile this bitmap, aligned to the
    // canvas origin. Not owned.
    const TBitmap* Bitmap = nullptr;
};

// ---- Canvas ----------------------------------------------------------------------------
class TGraphic;

// Draws on a surface through an origin and a clip rectangle. Coordinates given to the
// canvas are relative to the origin; nothing outside the clip rectangle (surface
// coordinates) is changed. In not-xor mode each pixel of a figure is changed exactly once,
// so drawing a figure twice restores the pixels.
class TCanvas {
public:
    TCanvas() = default;
    explicit TCanvas(Surface* s) { Bind(s); }
    void Bind(Surface* s);                                  // whole surface, origin (0, 0)
    void Bind(Surface* s, const TRect& clip, TPoint origin);
    // As above, and drawing leaves the holes (surface coordinates) alone: the windowed
    // controls that stand above a graphic control.
    void Bind(Surface* s, const TRect& clip, TPoint origin, const std::vector<TRect>& holes);
    Surface* Target() const { return surface_; }
    TRect ClipRect() const;  // in canvas coordinates
    TPoint Origin() const { return origin_; }
    void SetClip(const TRect& clipInSurface) { clip_ = clipInSurface; }

    // With holes in the clip, runs draw once for each rectangle of the clip outside them
    // (disjoint, so not-xor still changes each pixel once), with the clip set to that
    // rectangle and PenPos as it was, and returns true; without holes runs nothing.
    template <class F>
    bool EachPiece(F&& draw) {
        if (holes_.empty()) return false;
        DrawPieces(std::function<void()>(std::forward<F>(draw)));
        return true;
    }

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TPoint PenPos;

    void MoveTo(int x, int y) { PenPos = {x, y}; }
    void LineTo(int x, int y);  // the end point is not drawn
    void Polyline(const std::vector<TPoint>& pts);
    void Polygon(const std::vector<TPoint>& pts);  // pen outline, brush fill
    // Covers x1..x2-1, y1..y2-1: an outline Pen.Width pixels wide inside the box, the
    // brush inside the outline (or the whole box with a clear pen).
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void FillRect(const TRect& r);   // brush only
    void FrameRect(const TRect& r);  // one-pixel frame in the brush colour
    void Ellipse(int x1, int y1, int x2, int y2);  // inside the box, pen outline, brush fill
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }

    // Text with its top-left at (x, y); a solid brush fills the text's box (TextWidth x
    // TextHeight) first. Ink never leaves that box. PenPos moves to the end of the text.
    void TextOut(int x, int y, const std::string& text);
    // Text clipped to r (also clipped by the canvas); a solid brush fills r first.
    void TextRect(const TRect& r, int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);

    // Pictures; a transparent graphic leaves its transparent colour's pixels unchanged.
    void Draw(int x, int y, const TGraphic& g);
    void StretchDraw(const TRect& r, const TGraphic& g);  // nearest neighbour
    // Copies srcRect of another canvas into dst (stretched, nearest neighbour, when sizes differ).
    void CopyRect(const TRect& dst, const TCanvas& src, const TRect& srcRect);

    TColor GetPixel(int x, int y) const;  // clNone outside the surface
    void SetPixel(int x, int y, TColor c);

private:
    void DrawPieces(const std::function<void()>& draw);

    Surface* surface_ = nullptr;
    TRect clip_;      // surface coordinates
    TPoint origin_;   // surface coordinates of canvas (0, 0)
    std::vector<TRect> holes_;  // surface coordinates, each meeting the clip
};

// ---- Pictures --------------------------------------------------------------------------
class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const { return Width() == 0 || Height() == 0; }
    // The decoded pixels (nullptr when empty).
    virtual const Surface* Pixels() const = 0;
    bool Transparent = false;
    // The transparent colour: the colour of the bottom-left pixel.
    TColor TransparentColor() const;
};

// The largest picture side the readers accept; the game's largest picture is 1444 x 730.
constexpr int MaxPictureSide = 4096;

// A bitmap with its own canvas. LoadFromFile reads BMP files through the game-folder
// resolver: "File not found" when missing, "Bitmap image is not valid" when corrupt, when
// a side exceeds MaxPictureSide or when the file is too short for the pixels it declares.
class TBitmap : public TGraphic {
public:
    TBitmap() { canvas_.Bind(&surface_); }
    TBitmap(int w, int h) : TBitmap() { SetSize(w, h); }
    TBitmap(const TBitmap& o);
    TBitmap& operator=(const TBitmap& o);
    int Width() const override { return surface_.Width(); }
    int Height() const override { return surface_.Height(); }
    const Surface* Pixels() const override { return &surface_; }
    Surface& Pixels() { return surface_; }
    void SetSize(int w, int h);  // new pixels are white
    TCanvas& Canvas() { return canvas_; }
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;  // 24-bit BMP
    void Assign(const TGraphic& g);

private:
    Surface surface_;
    TCanvas canvas_;
};

// A JPEG picture decoded with libjpeg: 24-bit, or 8-bit through the library's colour
// quantizer when the display depth is 8 or less (sys::ScreenDepth()).
// "File not found" when missing, "JPEG error #n" when corrupt.
class TJPEGImage : public TGraphic {
public:
    int Width() const override { return surface_.Width(); }
    int Height() const override { return surface_.Height(); }
    const Surface* Pixels() const override { return &surface_; }
    void LoadFromFile(const std::string& path);
    bool Decoded8Bit() const { return eightBit_; }

private:
    Surface surface_;
    bool eightBit_ = false;
};
// Writes a JPEG with libjpeg's compressor (content tools only; the game only decodes).
void SaveJpeg(const Surface& s, const std::string& path, int quality = 90);

// A picture of either kind, chosen by the file's extension (.jpg/.jpeg or .bmp).
class TPicture {
public:
    void LoadFromFile(const std::string& path);
    void Assign(const TGraphic& g);  // copies the pixels into a bitmap
    void Clear() { graphic_.reset(); }
    TGraphic* Graphic() const { return graphic_.get(); }
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

private:
    std::shared_ptr<TGraphic> graphic_;
};

// ---- Image list ------------------------------------------------------------------------
// Frames of one size. A masked list draws each frame with its transparent colour (the
// colour of the frame's bottom-left pixel) left out; an unmasked list draws opaque.
class TImageList {
public:
    TImageList() = default;
    TImageList(int w, int h, bool masked = false) : width_(w), height_(h), masked_(masked) {}
    void SetSize(int w, int h);  // clears the list
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Masked() const { return masked_; }
    void SetMasked(bool m) { masked_ = m; }
    // Appends a frame (the top-left Width x Height of the bitmap); its mask is derived from
    // the frame's own colours. Returns the frame index.
    int Add(const TBitmap& frame);
    void Clear();
    int Count() const { return static_cast<int>(frames_.size()); }
    // Draws frame index at (x, y); an index outside the list draws nothing.
    void Draw(TCanvas& c, int x, int y, int index) const;
    void GetBitmap(int index, TBitmap& out) const;

private:
    struct Frame {
        Surface pixels;
        std::vector<std::uint8_t> opaque;  // 1 = drawn
        struct Run {
            int y, x, n;  // n opaque pixels from (x, y)
        };
        std::vector<Run> runs;  // the opaque pixels, row by row
        std::vector<std::uint32_t> select;  // per pixel ~0 = drawn, for frames of many runs
    };
    int width_ = 0, height_ = 0;
    bool masked_ = false;
    std::vector<Frame> frames_;
};

}  // namespace ui
