// PNG writing, read back with libpng.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include "sys/Png.h"
#include "sys/Sys.h"

namespace fs = std::filesystem;

namespace {

// Reads an 8-bit RGB PNG into 0x00RRGGBB pixels; false when it is not one.
bool ReadPng(const std::string& path, std::vector<std::uint32_t>& px, int& w, int& h) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    // Begin reads the header, which gives the width, height and format used below; the pixels come
    // with the finish call.
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    if (img.format != PNG_FORMAT_RGB) {
        // Leaving between begin and finish needs this free, while png_image_finish_read releases
        // the image itself.
        png_image_free(&img);
        return false;
    }
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) return false;
    w = int(img.width);
    h = int(img.height);
    // Rows are packed, since a row stride of 0 was asked for, so pixel i starts at byte 3 * i: the
    // bytes 12 34 56 (hex) become 0x123456.
    px.resize(std::size_t(w) * h);
    for (std::size_t i = 0; i < px.size(); ++i)
        px[i] = std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    return true;
}

class SysPng : public ::testing::Test {
protected:
    void SetUp() override {
        sys::Init(sys::Backend::Headless);
        // The process id in the name keeps test programs running side by side out of each other's
        // files.
        dir = fs::temp_directory_path() / ("ironwake-sys-png-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        sys::Shutdown();
    }
    fs::path dir;
};

TEST_F(SysPng, PixelsRoundTripExactly) {
    // Odd width, and the top byte set: it is not part of the colour.
    const std::uint32_t src[] = {0x000000, 0xFF0000, 0x00FF00,
                                 0x0000FF, 0x123456, 0xFFFFFFFF};
    const std::string path = (dir / "small.png").string();
    ASSERT_TRUE(sys::SavePixelsPng(path, src, 3, 2));
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPng(path, px, w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // The last source pixel, 0xFFFFFFFF, is expected back as 0xFFFFFF.
    EXPECT_EQ(px, (std::vector<std::uint32_t>{0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456,
                                              0xFFFFFF}));
}

TEST_F(SysPng, ScreenIsSavedWhole) {
    std::uint32_t* screen = sys::ScreenPixels();
    // x stays below 800 and y below 600, so x << 12 and y share no bits: each pixel gets its own
    // value and a swapped or shifted row shows. The largest is below 1 << 24, so the top byte is 0
    // and the screen can be compared directly.
    for (int y = 0; y < sys::ScreenHeight; ++y)
        for (int x = 0; x < sys::ScreenWidth; ++x)
            screen[y * sys::ScreenWidth + x] = std::uint32_t(x) << 12 ^ std::uint32_t(y);
    const std::string path = (dir / "screen.png").string();
    ASSERT_TRUE(sys::SaveScreenPng(path));
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPng(path, px, w, h));
    ASSERT_EQ(w, sys::ScreenWidth);
    ASSERT_EQ(h, sys::ScreenHeight);
    EXPECT_TRUE(std::equal(px.begin(), px.end(), screen));
}

TEST_F(SysPng, BadTargetsFail) {
    const std::uint32_t one = 0x808080;
    EXPECT_FALSE(sys::SavePixelsPng((dir / "no" / "such" / "x.png").string(), &one, 1, 1));
    // A width of 0 must be refused without leaving an empty file behind.
    EXPECT_FALSE(sys::SavePixelsPng((dir / "empty.png").string(), &one, 0, 1));
    EXPECT_FALSE(fs::exists(dir / "empty.png"));
}

}  // namespace
