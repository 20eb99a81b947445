// JPEG pictures through libjpeg's release-6 interface. libjpeg's errors jump back out of
// the C-style routines below, which own nothing that needs a destructor; the C++ side
// turns the error code into an exception after the library has cleaned up.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "rtl/Errors.h"
#include "rtl/RecordFile.h"
#include "sys/Sys.h"
#include "ui/Graphics.h"

namespace ui {

namespace {

// Loads JPEG files into a picture's surface and saves surfaces as JPEG files. LoadFromFile reads
// the file, has DecodeJpeg turn it into packed RGB bytes, and repacks those as 32-bit pixels;
// SaveJpeg takes the same path backwards through EncodeJpeg. Both C-style routines report through
// a small result struct holding either a malloc'd block, which the caller must free, or a libjpeg
// message code. Each sets its jump target before its first call that can fail, because
// JpegErrorExit jumps there.
struct JpegError {
    // Has to stay the first member: libjpeg only knows the address of mgr, and JpegErrorExit casts
    // that address back to the whole JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    int code;
};

// libjpeg requires that its error_exit does not return, and the jump ensures that. The code is
// saved first, since it is all that the landing side reports.
extern "C" void JpegErrorExit(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<JpegError*>(cinfo->err);
    e->code = e->mgr.msg_code;
    std::longjmp(e->jump, 1);
}
extern "C" void JpegOutputMessage(j_common_ptr) {}  // warnings stay quiet
// Data that ends before the picture does fails as an error; other warnings stay quiet.
extern "C" void JpegEmitMessage(j_common_ptr cinfo, int level) {
    // Warnings arrive with level -1 and trace messages with 0 or more. Without the jump, libjpeg
    // would supply an end marker of its own and finish the picture with made-up content.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) JpegErrorExit(cinfo);
}

// Decoded pixels in a malloc'd block (0x00RRGGBB), or an error code.
struct Decoded {
    // Set only on success, and then the caller's to release with std::free.
    unsigned char* rgb = nullptr;  // w * h * 3
    int w = 0, h = 0;
    int code = 0;  // libjpeg message code when failed
    bool failed = false;
};

void DecodeJpeg(const unsigned char* data, unsigned long size, bool eightBit, Decoded* out) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    // Both pointers change after setjmp and are read after the jump. Without volatile their values
    // would be indeterminate there, and the cleanup could free the wrong address.
    unsigned char* volatile buf = nullptr;
    unsigned char* volatile row = nullptr;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.output_message = JpegOutputMessage;
    err.mgr.emit_message = JpegEmitMessage;
    err.code = 0;
    // The first pass returns 0 and goes on; a jump comes back here with 1. Either buffer may still
    // be null then, which free accepts.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::free(buf);
        std::free(row);
        out->failed = true;
        out->code = err.code;
        return;
    }
    jpeg_create_decompress(&cinfo);
    // The source is read in place, so data must stay valid until decoding ends.
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    // Sides beyond any game picture are refused before the decoder allocates for them.
    if (cinfo.image_width > static_cast<JDIMENSION>(MaxPictureSide) ||
        cinfo.image_height > static_cast<JDIMENSION>(MaxPictureSide)) {
        // Raised by hand through the library's own handler, so this refusal takes the same cleanup
        // path as any libjpeg error. A side of exactly MaxPictureSide passes.
        cinfo.err->msg_code = JERR_IMAGE_TOO_BIG;
        cinfo.err->error_exit(reinterpret_cast<j_common_ptr>(&cinfo));
    }
    // Output settings belong between reading the header, which fills in defaults, and starting the
    // decompressor, which fixes the output size and component count.
    cinfo.out_color_space = JCS_RGB;
    if (eightBit) {
        cinfo.quantize_colors = TRUE;
        cinfo.desired_number_of_colors = 256;
    }
    jpeg_start_decompress(&cinfo);
    const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    // This is 3 for RGB but 1 when colours are quantized, where each row byte is a colour map
    // index.
    const int comps = cinfo.output_components;
    // The extra byte keeps the request above zero, as malloc(0) may return null and would look
    // like a lack of memory.
    buf = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(w) * h * 3 + 1));
    row = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(w) * comps + 1));
    if (!buf || !row) {
        cinfo.err->msg_code = JERR_OUT_OF_MEMORY;
        cinfo.err->error_exit(reinterpret_cast<j_common_ptr>(&cinfo));
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        // Taken before the read, which advances output_scanline. For row 2 of a 100 wide picture
        // the target offset is 600.
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&cinfo, rows, 1);
        unsigned char* dst = buf + static_cast<std::size_t>(y) * w * 3;
        if (eightBit) {
            // Expand the quantizer's colour map indices.
            for (int x = 0; x < w; ++x) {
                const int i = row[x];
                dst[3 * x] = cinfo.colormap[0][i];
                dst[3 * x + 1] = cinfo.colormap[1][i];
                dst[3 * x + 2] = cinfo.colormap[2][i];
            }
        } else {
            std::memcpy(dst, row, static_cast<std::size_t>(w) * 3);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::free(row);
    // Handed over only after the last library call that can fail, so an error never leaves the
    // caller with a freed block.
    out->rgb = buf;
    out->w = w;
    out->h = h;
}

struct Encoded {
    unsigned char* data = nullptr;  // malloc'd by libjpeg
    unsigned long size = 0;
    int code = 0;
    bool failed = false;
};

void EncodeJpeg(const unsigned char* rgb, int w, int h, int quality, Encoded* out) {
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.output_message = JpegOutputMessage;
    err.code = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(out->data);
        out->data = nullptr;
        out->failed = true;
        out->code = err.code;
        return;
    }
    jpeg_create_compress(&cinfo);
    // The destination buffer lives in *out, so it is still known after a jump.
    jpeg_mem_dest(&cinfo, &out->data, &out->size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it is set first. They also set a quality, so the
    // caller's has to follow.
    jpeg_set_defaults(&cinfo);
    // libjpeg brings quality into 1 to 100; TRUE limits the quantizer values to what baseline JPEG
    // allows.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The cast is needed because libjpeg's row type is not const, though the encoder only
        // reads the rows. Writing advances next_scanline, which moves the loop on.
        JSAMPROW rows[1] = {const_cast<unsigned char*>(rgb) + static_cast<std::size_t>(cinfo.next_scanline) * w * 3};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Writes out what is still buffered and sets the final data pointer and size in *out, so
    // neither is ready earlier.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
}

}  // namespace

void TJPEGImage::LoadFromFile(const std::string& path) {
    const std::vector<std::uint8_t> data = rtl::ReadWholeFile(path);
    // On screens of 8 bits or fewer the picture is reduced to at most 256 colours of its own.
    const bool eightBit = sys::ScreenDepth() <= 8;
    Decoded d;
    DecodeJpeg(data.data(), static_cast<unsigned long>(data.size()), eightBit, &d);
    if (d.failed) throw rtl::EInvalidGraphic("JPEG error #" + std::to_string(d.code));
    Surface next(d.w, d.h);
    for (int y = 0; y < d.h; ++y) {
        const unsigned char* src = d.rgb + static_cast<std::size_t>(y) * d.w * 3;
        std::uint32_t* dst = next.Row(y);
        // Red goes highest: the bytes 0x12, 0x34, 0x56 become 0x123456.
        for (int x = 0; x < d.w; ++x)
            dst[x] = static_cast<std::uint32_t>(src[3 * x]) << 16 | static_cast<std::uint32_t>(src[3 * x + 1]) << 8 |
                     src[3 * x + 2];
    }
    std::free(d.rgb);
    // The old picture is replaced only here, so a file that fails to read or decode leaves it in
    // place.
    surface_ = std::move(next);
    eightBit_ = eightBit;
}

void SaveJpeg(const Surface& s, const std::string& path, int quality) {
    const int w = s.Width(), h = s.Height();
    // The vector lives in this function, outside the frames that a libjpeg jump discards, so it is
    // destroyed normally even when encoding fails.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = s.Row(y);
        unsigned char* dst = rgb.data() + static_cast<std::size_t>(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            // The casts keep the low 8 bits, so the top byte of each pixel is dropped.
            dst[3 * x] = static_cast<unsigned char>(row[x] >> 16);
            dst[3 * x + 1] = static_cast<unsigned char>(row[x] >> 8);
            dst[3 * x + 2] = static_cast<unsigned char>(row[x]);
        }
    }
    Encoded e;
    EncodeJpeg(rgb.data(), w, h, quality, &e);
    if (e.failed) throw rtl::EInvalidGraphic("JPEG error #" + std::to_string(e.code));
    std::vector<std::uint8_t> bytes(e.data, e.data + e.size);
    // Freed before the write, so an exception from writing the file cannot leak the block.
    std::free(e.data);
    rtl::WriteWholeFile(path, bytes);
}

}  // namespace ui
