// Bitmaps: BMP files decoded by SDL, written as 24-bit BMP field by field; pictures.
#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "rtl/Errors.h"
#include "rtl/RecordFile.h"
#include "ui/Graphics.h"

namespace ui {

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

void TBitmap::SetSize(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == Width() && h == Height()) return;
    Surface next(w, h, 0xFFFFFF);
    const int cw = std::min(w, Width()), ch = std::min(h, Height());
    for (int y = 0; y < ch; ++y) std::copy_n(surface_.Row(y), cw, next.Row(y));
    surface_ = std::move(next);
}

void TBitmap::Assign(const TGraphic& g) {
    if (&g == this) return;
    Transparent = g.Transparent;
    const Surface* s = g.Pixels();
    if (s)
        surface_ = *s;
    else
        surface_ = Surface();
}

void TBitmap::LoadFromFile(const std::string& path) {
    const std::vector<std::uint8_t> data = rtl::ReadWholeFile(path);
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* raw = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
    if (!raw) throw rtl::EInvalidGraphic("Bitmap image is not valid");
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(raw);
    if (!rgb) throw rtl::EInvalidGraphic("Bitmap image is not valid");
    Surface next(rgb->w, rgb->h);
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y) {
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
    for (int y = h - 1; y >= 0; --y) {
        const std::uint32_t* row = surface_.Row(y);
        for (int x = 0; x < w; ++x) {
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
    auto b = std::make_shared<TBitmap>();
    b->Assign(g);
    graphic_ = std::move(b);
}

}  // namespace ui
