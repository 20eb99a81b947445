// Bitmaps: BMP files decoded by SDL, written as 24-bit BMP field by field; pictures.
#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "rtl/Errors.h"
#include "rtl/RecordFile.h"
#include "ui/Graphics.h"

namespace ui {

// Holds pictures in memory and moves them to and from disk. A BMP is read whole, its header is
// checked, and only then does SDL decode it into 32-bit rows holding 0xRRGGBB; saving writes the
// same rows back as an uncompressed 24-bit file. TPicture picks the decoder by file extension and
// holds the result behind a shared pointer. The loaders here build the new image aside and swap it
// in last, so a load that throws leaves the earlier picture in place. The transparent colour is
// the bottom-left pixel, or clNone when there are no pixels.
TColor TGraphic::TransparentColor() const {
    const Surface* s = Pixels();
    if (!s || s->Width() == 0 || s->Height() == 0) return clNone;
    return PixelToColor(s->Row(s->Height() - 1)[0] & 0xFFFFFF);
}

TBitmap::TBitmap(const TBitmap& o) : TBitmap() { Assign(o); }

TBitmap& TBitmap::operator=(const TBitmap& o) {
    Assign(o);
    return *this;
}

// Negative sides count as zero. The overlapping top-left part keeps its pixels and new area is
// white: going from 10 x 10 to 20 x 5 copies 10 pixels in each of 5 rows.
void TBitmap::SetSize(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == Width() && h == Height()) return;
    Surface next(w, h, 0xFFFFFF);
    const int cw = std::min(w, Width()), ch = std::min(h, Height());
    for (int y = 0; y < ch; ++y) std::copy_n(surface_.Row(y), cw, next.Row(y));
    surface_ = std::move(next);
}

// Copies the pixels and the Transparent flag; a graphic without pixels leaves this bitmap empty.
// Copy construction and copy assignment both come through here.
void TBitmap::Assign(const TGraphic& g) {
    if (&g == this) return;
    Transparent = g.Transparent;
    const Surface* s = g.Pixels();
    if (s)
        surface_ = *s;
    else
        surface_ = Surface();
}

namespace {

// Little-endian reads without a bounds check: the caller must know that the bytes exist. Shift
// binds tighter than |, so bytes 34 12 give 0x1234.
std::uint32_t Le16(const std::vector<std::uint8_t>& d, std::size_t at) { return d[at] | d[at + 1] << 8; }
std::uint32_t Le32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return Le16(d, at) | Le16(d, at + 2) << 16;
}

// Refuses a file whose header does not fit it, whose sides are beyond any game picture, or
// which is too short for the pixels it declares, before the decoder allocates anything.
void CheckBmpHeader(const std::vector<std::uint8_t>& d) {
    const auto invalid = [] { return rtl::EInvalidGraphic("Bitmap image is not valid"); };
    constexpr std::size_t fileHeader = 14;
    // 26 bytes cover the file header and the shortest info header, so the reads at 10 and 14, and
    // all those of the 12-byte form, stay inside the data.
    if (d.size() < fileHeader + 12 || d[0] != 'B' || d[1] != 'M') throw invalid();
    const std::uint32_t pixelsAt = Le32(d, 10);
    const std::uint32_t infoSize = Le32(d, 14);
    // The range test comes first, so the sum with infoSize is at most 138 and cannot wrap.
    if ((infoSize != 12 && (infoSize < 40 || infoSize > 124)) || d.size() < fileHeader + infoSize) throw invalid();
    std::int64_t w = 0, h = 0;
    std::uint32_t bits = 0, compression = 0;
    if (infoSize == 12) {
        // The 12-byte header stores its sides as unsigned 16-bit values, the longer ones as signed
        // 32-bit values.
        w = Le16(d, 18);
        h = Le16(d, 20);
        bits = Le16(d, 24);
    } else {
        w = static_cast<std::int32_t>(Le32(d, 18));
        h = static_cast<std::int32_t>(Le32(d, 22));
        bits = Le16(d, 28);
        compression = Le32(d, 30);
    }
    // The 64-bit type lets even the lowest 32-bit height be negated without overflow.
    if (h < 0) h = -h;  // top-down rows
    if (w < 0 || w > MaxPictureSide || h > MaxPictureSide) throw invalid();
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) throw invalid();
    if (pixelsAt < fileHeader + infoSize || pixelsAt > d.size()) throw invalid();
    // Plain rows (0) and rows with colour masks (3) have a known length; run-length
    // encoded pixels at least start inside the file.
    if (compression == 0 || compression == 3) {
        // Rows are padded to whole 32-bit words: 5 pixels of 24 bits give (120 + 31) / 32 * 4 = 16
        // bytes.
        const std::int64_t rowBytes = (w * bits + 31) / 32 * 4;
        if (static_cast<std::int64_t>(d.size()) - pixelsAt < rowBytes * h) throw invalid();
    } else if (pixelsAt == d.size() && w > 0 && h > 0) {
        throw invalid();
    }
}

}  // namespace

void TBitmap::LoadFromFile(const std::string& path) {
    const std::vector<std::uint8_t> data = rtl::ReadWholeFile(path);
    CheckBmpHeader(data);
    // SDL reads straight from data, which therefore has to live until decoding ends. The 1 passed
    // to SDL_LoadBMP_RW makes it close rw, also on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* raw = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
    if (!raw) throw rtl::EInvalidGraphic("Bitmap image is not valid");
    // One known layout with 32 bits per pixel lets the copy loop read whole words, whatever depth
    // the file had.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(raw);
    if (!rgb) throw rtl::EInvalidGraphic("Bitmap image is not valid");
    Surface next(rgb->w, rgb->h);
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y) {
        // pitch is in bytes and may exceed the row's pixels, so rows are found by byte offset.
        const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * rgb->pitch);
        std::uint32_t* dst = next.Row(y);
        for (int x = 0; x < rgb->w; ++x) dst[x] = src[x] & 0xFFFFFF;
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    surface_ = std::move(next);
}

void TBitmap::SaveToFile(const std::string& path) const {
    const int w = Width(), h = Height();
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes and takes 16, so one zero byte
    // follows each row.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(h);
    rtl::ByteWriter out;
    // File header.
    out.U8('B');
    out.U8('M');
    out.U32(14 + 40 + imageBytes);
    out.U16(0);
    out.U16(0);
    out.U32(14 + 40);
    // Info header: bottom-up, 24 bits, no compression, 96 pixels per inch.
    out.U32(40);
    out.I32(w);
    out.I32(h);
    out.U16(1);
    out.U16(24);
    out.U32(0);
    out.U32(imageBytes);
    out.I32(3780);
    out.I32(3780);
    out.U32(0);
    out.U32(0);
    // A positive height in the header means bottom-up rows, so the last row goes first.
    for (int y = h - 1; y >= 0; --y) {
        const std::uint32_t* row = surface_.Row(y);
        for (int x = 0; x < w; ++x) {
            // BMP stores blue, green, red, which is the pixel value from its low byte up.
            out.U8(static_cast<std::uint8_t>(row[x]));
            out.U8(static_cast<std::uint8_t>(row[x] >> 8));
            out.U8(static_cast<std::uint8_t>(row[x] >> 16));
        }
        out.Zeros(rowBytes - static_cast<std::uint32_t>(w) * 3);
    }
    rtl::WriteWholeFile(path, out.Data());
}

// ---- Pictures --------------------------------------------------------------------------

void TPicture::LoadFromFile(const std::string& path) {
    std::string ext;
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot inside a folder name is no extension: "a.b/c" leaves ext empty and is read as a BMP.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ext = path.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".jpg" || ext == ".jpeg") {
        auto j = std::make_shared<TJPEGImage>();
        j->LoadFromFile(path);
        graphic_ = std::move(j);
    } else {
        auto b = std::make_shared<TBitmap>();
        b->LoadFromFile(path);
        graphic_ = std::move(b);
    }
}

void TPicture::Assign(const TGraphic& g) {
    // The picture gets its own bitmap copy, whatever kind of graphic g is; anyone still sharing
    // the former graphic keeps it unchanged.
    auto b = std::make_shared<TBitmap>();
    b->Assign(g);
    graphic_ = std::move(b);
}

}  // namespace ui
