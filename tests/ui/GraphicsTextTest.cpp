// Text: font mapping, sizes, where TextOut draws and what it fills.
#include <gtest/gtest.h>

#include <cstdlib>

#include "sys/Png.h"
#include "tests/ui/GraphicsTestSupport.h"
#include "ui/Fonts.h"
#include "ui/Graphics.h"

using namespace ui;

namespace {

// Surface pixels carry red in the high byte: the tests below look for clRed as 0xFF0000 and clNavy
// as 0x000080.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Rows and columns that hold any pixel of the given colour.
TRect InkBox(const Surface& s, std::uint32_t ink) {
    // Only pixels exactly equal to the ink join the box, so blended glyph edges are left out.
    // Without a match the default TRect is returned, and the callers' Empty() checks then fail.
    TRect box;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Row(y)[x] == ink) box = box.Union(Bounds(x, y, 1, 1));
    return box;
}

}  // namespace

// Each case resolves a requested name and style to a font file and checks its family, style words
// and extension. A misspelt Courier name still has to give the mono family, an unknown name gives
// the sans family, and underline asks for no style word of its own.
TEST(UiGraphicsText, FontNamesMapToLiberationFamiliesAndStyles) {
    struct Case {
        const char* name;
        std::uint32_t style;
        const char* family;
        const char* style1;  // words the chosen style must contain
        const char* style2;
    } cases[] = {
        {"MS Sans Serif", 0, "Liberation Sans", "Regular", ""},
        {"Arial", fsBold, "Liberation Sans", "Bold", ""},
        {"Small Fonts", fsItalic, "Liberation Sans", "Italic", ""},
        {"Some Font Nobody Has", 0, "Liberation Sans", "Regular", ""},
        {"Courier New", 0, "Liberation Mono", "Regular", ""},
        {"CURIER NEW", fsBold | fsItalic, "Liberation Mono", "Bold", "Italic"},
        {"Times New Roman", fsBold | fsUnderline, "Liberation Serif", "Bold", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const FontFile f = ResolveFontFile(k.name, k.style);
        EXPECT_EQ(f.family, k.family);
        EXPECT_NE(f.style.find(k.style1), std::string::npos) << f.style;
        // An empty style2 is found at position 0 of any string, so cases with one style word pass
        // this check.
        EXPECT_NE(f.style.find(k.style2), std::string::npos) << f.style;
        EXPECT_NE(f.path.find(".ttf"), std::string::npos) << f.path;
    }
}

// The glyphs land inside the box TextWidth x TextHeight from (x, y) and nowhere else.
TEST(UiGraphicsText, TextOutDrawsInsideItsPredictedBox) {
    struct Case {
        const char* name;
        int height;
        std::uint32_t style;
        const char* text;
    } cases[] = {
        {"MS Sans Serif", 11, 0, "Destroyer Ajax 12"},
        {"Arial", 16, fsBold, "WAVE jumpy Qg"},
        {"Times New Roman", 20, fsItalic, "Fleet ffj"},
        {"Courier New", 13, 0, "{|}_"},
        {"Arial", 14, fsUnderline | fsStrikeOut, "Hit"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        Surface s(300, 60, kWhite);
        TCanvas c(&s);
        c.Font.Name = k.name;
        c.Font.SetHeight(k.height);
        c.Font.Style = k.style;
        c.Font.Color = clRed;
        // A clear brush leaves the background alone, so every changed pixel comes from the glyphs
        // or their lines. A solid brush would fill the box and hide where the ink really lies.
        c.Brush.Style = TBrushStyle::bsClear;
        const int w = c.TextWidth(k.text), h = c.TextHeight(k.text);
        c.TextOut(20, 15, k.text);
        const TRect box = Bounds(20, 15, w, h);
        const auto changed = gfxtest::Changed(Surface(300, 60, kWhite), s);
        // Without this stop, text that drew nothing would pass the loop below with no pixel to
        // check.
        ASSERT_FALSE(changed.empty());
        for (const auto& [x, y] : changed) EXPECT_TRUE(box.Contains(x, y)) << x << "," << y;
        // Stems are fully covered, so the font colour itself appears.
        EXPECT_FALSE(InkBox(s, 0xFF0000).Empty());
        // TextOut moves the pen to the right end of the text and keeps the top row, so a following
        // text can start at PenPos.
        EXPECT_EQ(c.PenPos, (TPoint{20 + w, 15}));
    }
}

TEST(UiGraphicsText, SolidBrushFillsTheTextBoxFirst) {
    Surface s(120, 40, kWhite);
    TCanvas c(&s);
    c.Font.SetSize(8);
    c.Brush.Color = clNavy;
    c.Font.Color = clYellow;
    c.TextOut(5, 6, "Port 7");
    const TRect box = Bounds(5, 6, c.TextWidth("Port 7"), c.TextHeight("Port 7"));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const std::uint32_t p = s.Row(y)[x];
            // Outside the box the white must be untouched, and the first and last rows inside must
            // be pure brush colour. The rows between are not compared, because glyph edges blend
            // the two colours there.
            if (!box.Contains(x, y)) {
                EXPECT_EQ(p, kWhite) << x << "," << y;
            } else if (y == box.Top || y == box.Bottom - 1) {
                EXPECT_EQ(p, 0x000080u) << x << "," << y;  // above the capitals, below the baseline: no ink
            }
        }
    EXPECT_FALSE(InkBox(s, 0xFFFF00).Empty());
}

TEST(UiGraphicsText, TextRectClipsToItsRectangle) {
    Surface s(100, 30, kWhite);
    TCanvas c(&s);
    c.Font.SetHeight(20);
    c.Font.Color = clBlack;
    c.Brush.Style = TBrushStyle::bsClear;
    // The rectangle covers columns 10 to 29 and rows 5 to 17. The text starts at (8, 2), 2 pixels
    // left of it and 3 above, so unclipped drawing would spill over its edges.
    const TRect r{10, 5, 30, 18};
    c.TextRect(r, 8, 2, "MMMMMM");
    const auto changed = gfxtest::Changed(Surface(100, 30, kWhite), s);
    ASSERT_FALSE(changed.empty());
    for (const auto& [x, y] : changed) EXPECT_TRUE(r.Contains(x, y)) << x << "," << y;
}

// An 8-point font is 11 pixels of em: a capital's ink is about 0.72 em tall, its baseline at
// the top of the cell plus the ascender.
TEST(UiGraphicsText, EightPointsIsElevenPixelsOfEm) {
    TFont f;
    f.SetSize(8);
    ASSERT_EQ(f.Height(), 11);
    Surface s(40, 30, kWhite);
    TCanvas c(&s);
    c.Font = f;
    c.Font.Color = clBlack;
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextOut(2, 3, "H");
    // Any pixel that is not white counts here, blended edges included, unlike in InkBox.
    TRect ink;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (s.Row(y)[x] != kWhite) ink = ink.Union(Bounds(x, y, 1, 1));
    // 0.72 * 11 is about 7.9 rows; 7 to 9 leaves room for a row of blending or rounding.
    EXPECT_GE(ink.Height(), 7);
    EXPECT_LE(ink.Height(), 9);
    EXPECT_EQ(c.TextHeight("H"), 13);  // ascender 10 + descender 3 of Liberation Sans at 11 px
    // Bottom is exclusive: text at row 3 with ascender 10 has its last ink in row 12, so the box
    // ends at 13.
    EXPECT_EQ(ink.Bottom, 3 + 10);     // sits on the baseline
}

TEST(UiGraphicsText, BoldIsWiderAndSizesScaleTheWidth) {
    // This canvas has no surface; measuring text needs only the font.
    TCanvas c;
    c.Font.SetSize(10);
    const int regular = c.TextWidth("Battleship Yamato");
    c.Font.Style = fsBold;
    const int bold = c.TextWidth("Battleship Yamato");
    EXPECT_GT(bold, regular);
    c.Font.Style = 0;
    c.Font.SetSize(20);
    const int large = c.TextWidth("Battleship Yamato");
    // Glyph widths are rounded at each size, so twice the size is only roughly twice the width. A
    // regular width of 120 would allow 225 to 255.
    EXPECT_NEAR(large, 2 * regular, regular / 8);
    EXPECT_EQ(c.TextWidth(""), 0);
}

// A sample of the faces at the sizes the forms use, for a person to look at.
TEST(UiGraphicsText, SampleSheetForALook) {
    const char* out = std::getenv("IRONWAKE_TEST_OUT");
    if (!out) GTEST_SKIP() << "IRONWAKE_TEST_OUT not set";
    TBitmap b(460, 330);
    TCanvas& c = b.Canvas();
    c.Brush.Color = clBtnFace;
    // The background is filled while the brush is solid; the clear brush set next keeps each text
    // from painting a box of its own.
    c.FillRect({0, 0, 460, 330});
    c.Brush.Style = TBrushStyle::bsClear;
    int y = 4;
    for (const char* name : {"MS Sans Serif", "Times New Roman", "Courier New"})
        for (int px : {11, 13, 16, 20}) {
            c.Font.Name = name;
            c.Font.SetHeight(px);
            c.Font.Style = 0;
            c.TextOut(4, y, std::string(name) + " " + std::to_string(px) + " Fleet");
            c.Font.Style = fsBold;
            c.TextOut(280, y, "Bold Cruiser");
            // Each sample moves down by its own cell height plus one row, since the twelve lines
            // differ in size.
            y += c.TextHeight("A") + 1;
        }
    std::filesystem::create_directories(out);
    EXPECT_TRUE(sys::SavePixelsPng(std::string(out) + "/graphics-fonts.png", b.Pixels().Data(), b.Width(), b.Height()));
}
