// Picture files: BMP reading and writing, JPEG decoding (24- and 8-bit) and encoding, pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "rtl/Errors.h"
#include "rtl/RecordFile.h"
#include "sys/Sys.h"
#include "tests/ui/GraphicsTestSupport.h"
#include "ui/Graphics.h"

using namespace ui;

namespace {

// Puts saved pictures and hand-built byte strings into a temporary folder, loads them through
// TBitmap, TJPEGImage or TPicture, and checks pixels, header fields or the error raised. Slurp and
// Spit move raw bytes between disk and memory, so a test can save a good file, damage its bytes
// and load the result. A refused file must leave the loading object as it was, which is why those
// tests start from an object of known width. The screen depth override is shared state that
// selects the JPEG path, so it has to be set before the load.
std::vector<std::uint8_t> Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the file is complete before the next
// load. Opening truncates, so a name reused in a loop keeps no bytes of the previous case.
void Spit(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

// Reads a little-endian value: 4E 01 00 00 gives 334. The top byte is cast first because shifting
// it by 24 as an int could reach the sign bit. The caller must make sure that at + 3 is inside the
// vector.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// A picture of four colour blocks, 16 x 16 each, as the content tools make them.
Surface Blocks() {
    const std::uint32_t colors[4] = {0xC01010, 0x10C010, 0x1010C0, 0xE0E040};
    Surface s(64, 32);
    // The left half shows the four base colours and the right half repeats them xor 0x3F3F3F,
    // eight blocks in all. At (40, 20) the index is 0 + 2 * 1 = 2, so 0x1010C0 becomes 0x2F2FFF.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) s.Row(y)[x] = colors[(x / 16) % 2 + 2 * (y / 16)] ^ ((x / 32) ? 0x3F3F3F : 0);
    return s;
}

// Gives the largest difference of the three channels, not their sum: 0x102030 against 0x152838 is
// 8.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int sh : {0, 8, 16}) d = std::max(d, std::abs(static_cast<int>(a >> sh & 255) - static_cast<int>(b >> sh & 255)));
    return d;
}

class UiGraphicsFiles : public ::testing::Test {
protected:
    void SetUp() override { sys::Init(sys::Backend::Headless); }
    // Runs even when an ASSERT ends the test early, so a depth of 8 does not carry over into the
    // next test.
    void TearDown() override { sys::SetScreenDepthOverride(0); }
    gfxtest::TempFolder dir;
};

}  // namespace

TEST_F(UiGraphicsFiles, BmpRoundTripKeepsEveryPixelAndWritesTheSameBytes) {
    // An odd width, so rows carry padding.
    TBitmap b(13, 7);
    // The channels peak at 228, 216 and 72, so no value spills into its neighbour.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) b.Pixels().Row(y)[x] = static_cast<std::uint32_t>((x * 19) << 16 | (y * 36) << 8 | ((x * y) & 255));
    b.SaveToFile(dir / "a.bmp");
    b.SaveToFile(dir / "b.bmp");
    const auto bytes = Slurp(dir / "a.bmp");
    // Saving the same picture twice must give identical files, so nothing in the output may vary
    // between runs.
    EXPECT_EQ(bytes, Slurp(dir / "b.bmp"));
    ASSERT_EQ(bytes.size(), 54u + 40u * 7u);  // 13 * 3 = 39 bytes padded to 40
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(Le32(bytes, 2), bytes.size());
    EXPECT_EQ(Le32(bytes, 10), 54u);
    EXPECT_EQ(Le32(bytes, 18), 13u);
    EXPECT_EQ(Le32(bytes, 22), 7u);  // positive: bottom-up
    EXPECT_EQ(bytes[28], 24);
    // The first stored row is the bottom one, blue first.
    EXPECT_EQ(bytes[54], b.Pixels().Row(6)[0] & 255);
    EXPECT_EQ(bytes[56], b.Pixels().Row(6)[0] >> 16 & 255);

    TBitmap back;
    back.LoadFromFile(dir / "a.bmp");
    ASSERT_EQ(back.Width(), 13);
    ASSERT_EQ(back.Height(), 7);
    EXPECT_TRUE(gfxtest::Changed(back.Pixels(), b.Pixels()).empty());
}

TEST_F(UiGraphicsFiles, BmpFailuresGiveTheRunTimesTexts) {
    TBitmap b(3, 3);
    try {
        b.LoadFromFile(dir / "NOPE.BMP");
        FAIL() << "no error";
    } catch (const rtl::EInOutError& e) {
        EXPECT_EQ(e.code, rtl::IoCode::FileNotFound);
        EXPECT_STREQ(e.what(), "File not found");
    }
    TBitmap good(4, 4);
    good.SaveToFile(dir / "good.bmp");
    auto bytes = Slurp(dir / "good.bmp");
    // The intact file has 54 + 4 * 12 = 102 bytes; the third entry keeps 60, a whole header and
    // half a row.
    const std::vector<std::vector<std::uint8_t>> corrupt = {
        {'B', 'M', 1, 2, 3},                                   // cut inside the header
        std::vector<std::uint8_t>(200, 0x5A),                  // not a bitmap at all
        std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 60),  // pixels missing
        {},
    };
    // The same b serves all cases, so its width of 3 has to survive each failure in turn.
    for (std::size_t i = 0; i < corrupt.size(); ++i) {
        SCOPED_TRACE(i);
        Spit(dir / "bad.bmp", corrupt[i]);
        try {
            b.LoadFromFile(dir / "bad.bmp");
            FAIL() << "no error";
        } catch (const rtl::EInvalidGraphic& e) {
            EXPECT_STREQ(e.what(), "Bitmap image is not valid");
        }
        EXPECT_EQ(b.Width(), 3);  // the bitmap is left as it was
    }
}

// A BMP file header and 40-byte information header declaring w x h at bits per pixel,
// followed by pixelBytes bytes of pixels.
std::vector<std::uint8_t> BmpOf(std::int32_t w, std::int32_t h, std::uint16_t bits, std::size_t pixelBytes,
                                std::uint32_t infoSize = 40) {
    // The header is 14 + 40 = 54 bytes whatever infoSize claims, and the size fields match the
    // bytes really written; just the declared shape can be false.
    rtl::ByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(static_cast<std::uint32_t>(54 + pixelBytes));
    out.U32(0);
    out.U32(54);
    out.U32(infoSize);
    out.I32(w);
    out.I32(h);
    out.U16(1);
    out.U16(bits);
    out.U32(0);
    out.U32(static_cast<std::uint32_t>(pixelBytes));
    out.U32(2835);
    out.U32(2835);
    out.U32(0);
    out.U32(0);
    out.Zeros(pixelBytes);
    return out.Data();
}

// Damaged or hostile headers are refused before any pixel is allocated: sides beyond any game
// picture, and files shorter than the pixels they declare.
TEST_F(UiGraphicsFiles, BmpSizeIsCheckedAgainstTheCapAndTheFileFirst) {
    const std::size_t row5000 = (5000 * 3 + 3) / 4 * 4;
    // The 5000-wide picture has all its bytes, so the side limit alone can refuse it, while 100 x
    // 100 is within the limit but needs 30000 bytes and has 300. A negative height means top-down
    // rows and must be measured by its magnitude. In the last case a row of 9 bytes is padded to
    // 12.
    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
        bool loads;
    } cases[] = {
        {"30000 x 30000 at 32 bits, header only", BmpOf(30000, 30000, 32, 0), false},
        {"20000 x 20000 at 24 bits, header only", BmpOf(20000, 20000, 24, 0), false},
        {"top-down 30000 rows", BmpOf(10, -30000, 24, 0), false},
        {"a complete picture 5000 wide", BmpOf(5000, 2, 24, 2 * row5000), false},
        {"100 x 100 with one row of pixels", BmpOf(100, 100, 24, 300), false},
        {"an information header longer than the file", BmpOf(4, 4, 24, 48, 0x7FFFFFF0), false},
        {"an unknown pixel depth", BmpOf(4, 4, 7, 64), false},
        {"the widest picture allowed", BmpOf(MaxPictureSide, 1, 24, MaxPictureSide * 3), true},
        {"top-down rows", BmpOf(3, -2, 24, 2 * 12), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spit(dir / "big.bmp", c.file);
        TBitmap b(3, 3);
        const auto start = std::chrono::steady_clock::now();
        if (c.loads) {
            EXPECT_NO_THROW(b.LoadFromFile(dir / "big.bmp"));
            continue;
        }
        try {
            b.LoadFromFile(dir / "big.bmp");
            // ADD_FAILURE does not return, unlike FAIL, so the remaining checks and cases still
            // run.
            ADD_FAILURE() << "loaded " << b.Width() << " x " << b.Height();
        } catch (const rtl::EInvalidGraphic& e) {
            EXPECT_STREQ(e.what(), "Bitmap image is not valid");
        }
        EXPECT_EQ(b.Width(), 3);
        // Refused from the header: no time goes into pixels that are not there.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    }
}

// An 8-bit paletted bitmap, written here field by field, decodes to its palette colours.
TEST_F(UiGraphicsFiles, PalettedBmpDecodes) {
    const int w = 5, h = 3;
    const std::uint32_t palette[4] = {0x000080, 0xFFFF00, 0x808080, 0x00FF00};
    const int index[h][w] = {{0, 1, 2, 3, 0}, {1, 1, 1, 1, 1}, {3, 2, 1, 0, 3}};  // top row first
    rtl::ByteWriter out;
    // Five index bytes are padded to 8, and the pixels start after both headers and four palette
    // entries of 4 bytes, at 70.
    const std::uint32_t rowBytes = 8, dataAt = 14 + 40 + 4 * 4;
    out.U8('B');
    out.U8('M');
    out.U32(dataAt + rowBytes * h);
    out.U32(0);
    out.U32(dataAt);
    out.U32(40);
    out.I32(w);
    out.I32(h);
    out.U16(1);
    out.U16(8);
    out.U32(0);
    out.U32(rowBytes * h);
    out.U32(2835);
    out.U32(2835);
    // The number of palette entries; 0 here would mean the full 256 for an 8-bit bitmap.
    out.U32(4);
    out.U32(0);
    // Palette entries are stored blue, green, red and a spare byte.
    for (std::uint32_t c : palette) {
        out.U8(c & 255);
        out.U8(c >> 8 & 255);
        out.U8(c >> 16 & 255);
        out.U8(0);
    }
    // Rows go out from the last to the first, since a positive height means bottom-up storage.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) out.U8(static_cast<std::uint8_t>(index[y][x]));
        out.Zeros(rowBytes - w);
    }
    Spit(dir / "pal.bmp", out.Data());
    TBitmap b;
    b.LoadFromFile(dir / "PAL.BMP");  // the resolver finds the file in another case
    ASSERT_EQ(b.Width(), w);
    ASSERT_EQ(b.Height(), h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) EXPECT_EQ(b.Pixels().Row(y)[x], palette[index[y][x]]) << x << "," << y;
    // The bottom-left index is index[2][0] = 3, so the key is 0x00FF00.
    EXPECT_EQ(b.TransparentColor(), PixelToColor(palette[3]));
}

TEST_F(UiGraphicsFiles, JpegRoundTripKeepsSizeAndColours) {
    const Surface src = Blocks();
    SaveJpeg(src, dir / "blocks.jpg", 92);
    SaveJpeg(src, dir / "again.jpg", 92);
    EXPECT_EQ(Slurp(dir / "blocks.jpg"), Slurp(dir / "again.jpg"));
    TJPEGImage j;
    j.LoadFromFile(dir / "blocks.jpg");
    EXPECT_FALSE(j.Decoded8Bit());
    ASSERT_EQ(j.Width(), 64);
    ASSERT_EQ(j.Height(), 32);
    for (int by = 0; by < 2; ++by)
        for (int bx = 0; bx < 4; ++bx) {
            // Samples the middle of a block, such as (8, 8), away from the colour edges where
            // lossy compression disturbs pixels most.
            const int x = bx * 16 + 8, y = by * 16 + 8;
            EXPECT_LE(ChannelDistance(j.Pixels()->Row(y)[x], src.Row(y)[x]), 12) << bx << "," << by;
        }
}

TEST_F(UiGraphicsFiles, JpegOnAnEightBitScreenGoesThroughThePalette) {
    SaveJpeg(Blocks(), dir / "blocks.jpg", 92);
    // Must come before the load, because the decoded form depends on the screen depth at that
    // time.
    sys::SetScreenDepthOverride(8);
    TJPEGImage j;
    j.LoadFromFile(dir / "blocks.jpg");
    EXPECT_TRUE(j.Decoded8Bit());
    ASSERT_EQ(j.Width(), 64);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) colours.insert(j.Pixels()->Row(y)[x]);
    EXPECT_LE(colours.size(), 256u);
    const Surface src = Blocks();
    for (int by = 0; by < 2; ++by)
        for (int bx = 0; bx < 4; ++bx) {
            const int x = bx * 16 + 8, y = by * 16 + 8;
            // Reducing to at most 256 colours adds its own error, so the tolerance is 40 instead
            // of 12.
            EXPECT_LE(ChannelDistance(j.Pixels()->Row(y)[x], src.Row(y)[x]), 40) << bx << "," << by;
        }
}

TEST_F(UiGraphicsFiles, BrokenJpegThrowsAndLeavesThePictureAlone) {
    SaveJpeg(Blocks(), dir / "ok.jpg");
    const auto good = Slurp(dir / "ok.jpg");
    TJPEGImage j;
    // A good picture is loaded first, so that the width of 64 can show whether a failed load
    // changed it.
    j.LoadFromFile(dir / "ok.jpg");
    const std::vector<std::vector<std::uint8_t>> broken = {
        std::vector<std::uint8_t>(100, 0x42),                     // no start marker
        std::vector<std::uint8_t>(good.begin(), good.begin() + 30),  // cut inside the header
        {0xFF, 0xD8},
    };
    for (std::size_t i = 0; i < broken.size(); ++i) {
        SCOPED_TRACE(i);
        Spit(dir / "bad.jpg", broken[i]);
        try {
            j.LoadFromFile(dir / "bad.jpg");
            FAIL() << "no error";
        } catch (const rtl::EInvalidGraphic& e) {
            // A result of 0 from rfind with start 0 means the text begins with this prefix; what
            // follows the # is left open.
            EXPECT_EQ(std::string(e.what()).rfind("JPEG error #", 0), 0u) << e.what();
        }
        EXPECT_EQ(j.Width(), 64);
    }
    EXPECT_THROW(j.LoadFromFile(dir / "missing.jpg"), rtl::EInOutError);
}

// The position of the first marker FF code in a JPEG file.
std::size_t JpegMarker(const std::vector<std::uint8_t>& b, std::uint8_t code) {
    // Testing i + 1 < size keeps the two-byte read in range and handles an empty vector without
    // wrapping. When the marker is absent the result is b.size().
    for (std::size_t i = 0; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == code) return i;
    return b.size();
}

// Sides beyond any game picture are refused right after the header, and data that ends
// before the picture does is an error, on the 24-bit and on the 8-bit path.
TEST_F(UiGraphicsFiles, JpegSizeIsCappedAndCutDataFails) {
    SaveJpeg(Blocks(), dir / "ok.jpg");
    const auto good = Slurp(dir / "ok.jpg");
    const std::size_t sof = JpegMarker(good, 0xC0), sos = JpegMarker(good, 0xDA);
    ASSERT_LT(sos, good.size());
    // The frame header: FF C0, length, precision, height, width (big-endian).
    auto declaring = [&](int w, int h) {
        // Edits a copy, so good stays intact for the other cases. The offsets skip the marker (2),
        // length (2) and precision (1), which puts the height at 5 and the width at 7. A width of
        // 16648 is 0x4108, stored as 41 then 08.
        auto b = good;
        b[sof + 5] = static_cast<std::uint8_t>(h >> 8);
        b[sof + 6] = static_cast<std::uint8_t>(h);
        b[sof + 7] = static_cast<std::uint8_t>(w >> 8);
        b[sof + 8] = static_cast<std::uint8_t>(w);
        return b;
    };
    Surface wide(MaxPictureSide, 8);
    SaveJpeg(wide, dir / "wide.jpg");
    // The third file ends halfway between the scan marker and the end of the data, so its headers
    // are whole and the failure has to come from decoding pixels.
    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
        bool loads;
    } cases[] = {
        {"16648 x 12548 declared", declaring(16648, 12548), false},
        {"5000 x 8 declared", declaring(5000, 8), false},
        {"cut in the middle of the picture data",
         std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>((sos + good.size()) / 2)),
         false},
        {"the widest picture allowed", Slurp(dir / "wide.jpg"), true},
    };
    for (int depth : {32, 8}) {
        sys::SetScreenDepthOverride(depth);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at depth " + std::to_string(depth));
            Spit(dir / "bad.jpg", c.file);
            TJPEGImage j;
            // A fresh object with a known picture for each case and depth.
            j.LoadFromFile(dir / "ok.jpg");
            if (c.loads) {
                EXPECT_NO_THROW(j.LoadFromFile(dir / "bad.jpg"));
                EXPECT_EQ(j.Width(), MaxPictureSide);
                continue;
            }
            const auto start = std::chrono::steady_clock::now();
            try {
                j.LoadFromFile(dir / "bad.jpg");
                ADD_FAILURE() << "loaded " << j.Width() << " x " << j.Height();
            } catch (const rtl::EInvalidGraphic& e) {
                EXPECT_EQ(std::string(e.what()).rfind("JPEG error #", 0), 0u) << e.what();
            }
            EXPECT_EQ(j.Width(), 64);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
        }
    }
}

TEST_F(UiGraphicsFiles, PictureChoosesTheDecoderByExtension) {
    SaveJpeg(Blocks(), dir / "pic.JPG");
    TBitmap(6, 2).SaveToFile(dir / "pic.bmp");
    TPicture p;
    p.LoadFromFile(dir / "pic.JPG");
    EXPECT_NE(dynamic_cast<TJPEGImage*>(p.Graphic()), nullptr);
    EXPECT_EQ(p.Width(), 64);
    p.LoadFromFile(dir / "pic.bmp");
    EXPECT_NE(dynamic_cast<TBitmap*>(p.Graphic()), nullptr);
    EXPECT_EQ(p.Height(), 2);
    // A JPEG file named .bmp is read as a bitmap, and fails as one.
    SaveJpeg(Blocks(), dir / "fake.bmp");
    // The extension alone picks the bitmap reader, which then meets JPEG bytes and must refuse
    // them.
    EXPECT_THROW(p.LoadFromFile(dir / "fake.bmp"), rtl::EInvalidGraphic);
}

TEST(UiGraphicsBitmap, CopiesOwnTheirPixelsAndKeepTransparency) {
    TBitmap a(3, 2);
    a.Transparent = true;
    a.Canvas().Brush.Color = clRed;
    a.Canvas().FillRect({0, 0, 3, 2});
    // Copy construction here and assignment below are separate paths, and both must duplicate the
    // pixels and the Transparent flag.
    TBitmap b = a;
    TBitmap c;
    c = a;
    // Painted after the copies were made; if pixels were shared, b and c would read blue below.
    a.Canvas().SetPixel(0, 0, clBlue);
    for (TBitmap* x : {&b, &c}) {
        EXPECT_TRUE(x->Transparent);
        EXPECT_EQ(x->Width(), 3);
        EXPECT_EQ(x->Canvas().GetPixel(0, 0), clRed);
        x->Canvas().SetPixel(1, 1, clLime);  // each copy's canvas draws on its own pixels
        EXPECT_EQ(x->Canvas().GetPixel(1, 1), clLime);
    }
    EXPECT_EQ(a.Canvas().GetPixel(1, 1), clRed);
    // Growing keeps the old pixels and makes the new ones white; the canvas follows.
    a.SetSize(5, 3);
    EXPECT_EQ(a.Canvas().GetPixel(0, 0), clBlue);
    EXPECT_EQ(a.Canvas().GetPixel(4, 2), clWhite);
    // If the canvas still pointed at the old 3 x 2 pixels, this position would lie outside them.
    a.Canvas().SetPixel(4, 2, clBlack);
    EXPECT_EQ(a.Canvas().GetPixel(4, 2), clBlack);
}
