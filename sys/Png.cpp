// PNG writing with libpng: 8-bit RGB, no alpha.
#include "sys/Png.h"

#include <png.h>

#include <cstdio>
#include <vector>
#include "sys/Sys.h"

namespace sys {
namespace {

// Kept free of C++ objects with destructors: libpng reports errors by longjmp.
bool WriteRows(std::FILE* f, png_bytep* rows, int w, int h) {
    // With no error handlers given, libpng reports a failure by jumping to the point set with
    // setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Control comes back here with a nonzero value when a later libpng call fails. It must be set
    // after both structs exist, so they can be freed, and before the first call that writes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool SavePixelsPng(const std::string& path, const std::uint32_t* px, int w, int h) {
    if (!px || w <= 0 || h <= 0) return false;
    // Widening before the multiplication keeps the size out of int arithmetic.
    std::vector<png_byte> rgb(std::size_t(w) * h * 3);
    std::vector<png_bytep> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        png_bytep row = rgb.data() + std::size_t(y) * w * 3;
        // The row pointers point into rgb, so it must not be resized before the file is written.
        rows[std::size_t(y)] = row;
        const std::uint32_t* src = px + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            // Pixel 0x00112233 becomes the bytes 11, 22, 33 in hex; the top byte is dropped.
            row[3 * x] = png_byte(src[x] >> 16);
            row[3 * x + 1] = png_byte(src[x] >> 8);
            row[3 * x + 2] = png_byte(src[x]);
        }
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = WriteRows(f, rows.data(), w, h);
    // Buffered data may reach the disk only here, so a failed close counts as a failed save.
    if (std::fclose(f) != 0) ok = false;
    // No half-written picture is left behind.
    if (!ok) std::remove(path.c_str());
    return ok;
}

bool SaveScreenPng(const std::string& path) {
    return SavePixelsPng(path, ScreenPixels(), ScreenWidth, ScreenHeight);
}

}  // namespace sys
