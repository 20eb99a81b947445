// The canvas: figures, pen modes, clipping, brush patterns, pictures and copies.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "tests/ui/GraphicsTestSupport.h"
#include "ui/Graphics.h"

using namespace ui;
using gfxtest::Changed;
using gfxtest::Noise;
using gfxtest::Picture;

namespace {

// Runs TCanvas calls on small in-memory surfaces and compares the pixels left behind with a
// reference set, a letter picture or a formula. A typical test fills a Surface, attaches a canvas
// by constructor or Bind, sets pen and brush, draws, and reads the result through Changed, Picture
// or Row. Changed lists the positions where two surfaces differ, so the reference copy has to be
// taken before drawing starts. Pixels are 0xRRGGBB while TColor keeps red in its low byte, hence
// the PixelToColor calls.
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0, kYellowPx = 0xFFFF00, kNavyPx = 0x000080;

// A named shape that a loop can replay on different canvases. The entries of Figures set no pen or
// brush, so the caller must do that first.
struct Figure {
    const char* name;
    std::function<void(TCanvas&)> draw;
    bool oneFigure = true;  // false: separate figures, which a wide pen may overlap
};

// Line entries begin with MoveTo, so a second drawing does not depend on the pen position left by
// the first. Where the polyline crosses itself, the shared pixel still has to be painted once.
std::vector<Figure> Figures() {
    return {
        {"line", [](TCanvas& c) { c.MoveTo(3, 4); c.LineTo(37, 19); }},
        {"steep line up", [](TCanvas& c) { c.MoveTo(30, 35); c.LineTo(24, 2); }},
        {"polyline crossing itself",
         [](TCanvas& c) { c.Polyline({{2, 2}, {35, 30}, {35, 2}, {2, 30}, {20, 36}}); }},
        {"two LineTo sharing a point", [](TCanvas& c) { c.MoveTo(5, 5); c.LineTo(25, 5); c.LineTo(25, 30); }, false},
        {"rectangle outline", [](TCanvas& c) { c.Rectangle(4, 6, 33, 29); }},
        {"ellipse outline", [](TCanvas& c) { c.Ellipse(3, 5, 36, 30); }},
        {"small circle outline", [](TCanvas& c) { c.Ellipse(10, 10, 17, 17); }},
        {"polygon outline", [](TCanvas& c) { c.Polygon({{5, 3}, {34, 12}, {20, 35}, {3, 20}}); }},
    };
}

}  // namespace

// In not-xor mode a figure changes exactly the pixels the same figure covers in copy mode,
// each once (a doubled pixel would flip back), and drawing it again restores every pixel.
TEST(UiGraphicsCanvas, NotXorFiguresChangeEachPixelOnceAndRedrawingRestores) {
    for (const Figure& f : Figures()) {
        for (int width : {1, 3}) {
            // The two lines meet at (25, 5). At width 1 the first stops before that pixel and the
            // second paints it; at width 3 their thick ends overlap, and a second flip would undo
            // the first.
            if (width > 1 && !f.oneFigure) continue;
            SCOPED_TRACE(std::string(f.name) + ", pen width " + std::to_string(width));
            // The figure's pixel set, drawn black over white in copy mode.
            Surface plain(40, 40, kWhite);
            TCanvas pc(&plain);
            pc.Pen.Color = clBlack;
            pc.Pen.Width = width;
            pc.Brush.Style = TBrushStyle::bsClear;
            f.draw(pc);
            const std::set<gfxtest::Pixel> shape = Changed(plain, Surface(40, 40, kWhite));
            // A figure that drew nothing in either mode would satisfy the comparisons below, so a
            // minimum size is required first.
            ASSERT_GT(shape.size(), 10u);

            Surface s(40, 40);
            Noise(s);
            const Surface before = s;
            TCanvas c(&s);
            c.Pen.Color = clBlack;  // not-xor with black inverts
            c.Pen.Width = width;
            c.Pen.Mode = TPenMode::pmNotXor;
            c.Brush.Style = TBrushStyle::bsClear;
            f.draw(c);
            // This fails for a stray pixel and also for one painted twice, since two inversions
            // leave it equal to before.
            EXPECT_EQ(Changed(before, s), shape);
            // With black, not-xor is the plain inverse of the destination: 0x123456 becomes
            // 0xEDCBA9.
            for (const auto& [x, y] : shape) EXPECT_EQ(s.Row(y)[x], before.Row(y)[x] ^ 0xFFFFFF) << x << "," << y;
            f.draw(c);
            EXPECT_TRUE(Changed(before, s).empty());
        }
    }
}

// Filled figures in not-xor mode: outline and fill are disjoint, so the whole figure flips once.
TEST(UiGraphicsCanvas, NotXorFilledFiguresFlipOutlineAndFillOnce) {
    const std::vector<Figure> filled = {
        {"rectangle", [](TCanvas& c) { c.Rectangle(4, 6, 33, 29); }},
        {"ellipse", [](TCanvas& c) { c.Ellipse(3, 5, 36, 30); }},
        {"polygon", [](TCanvas& c) { c.Polygon({{5, 3}, {34, 12}, {20, 35}, {3, 20}}); }},
    };
    for (const Figure& f : filled) {
        for (int width : {1, 3}) {
            SCOPED_TRACE(std::string(f.name) + ", pen width " + std::to_string(width));
            Surface plain(40, 40, kWhite);
            TCanvas pc(&plain);
            pc.Pen.Width = width;
            pc.Brush.Color = clBlack;
            f.draw(pc);
            const auto shape = Changed(plain, Surface(40, 40, kWhite));

            Surface s(40, 40);
            Noise(s);
            const Surface before = s;
            TCanvas c(&s);
            c.Pen.Width = width;
            c.Pen.Mode = TPenMode::pmNotXor;
            c.Brush.Color = clBlack;
            f.draw(c);
            // A pixel shared by outline and fill would still count in shape, but here it would be
            // inverted twice and go missing from the changed set.
            EXPECT_EQ(Changed(before, s), shape);
            f.draw(c);
            EXPECT_TRUE(Changed(before, s).empty());
        }
    }
}

// Pixel 1 lies inside the line and pixel 3 is the end point that LineTo leaves out. Worked by
// hand, pmXor gives 0x1D3B59, pmNotXor its inverse 0xE2C4A6, and pmNot ignores the pen and gives
// 0xEDCBA9. The masks drop the top byte that ~ sets in a 32-bit value.
TEST(UiGraphicsCanvas, PenModesCombineWithTheDestination) {
    struct Case {
        TPenMode mode;
        std::uint32_t expected;  // over 0x123456 with a pen of pixel 0x0F0F0F
    } cases[] = {
        {TPenMode::pmCopy, 0x0F0F0F},
        {TPenMode::pmNotXor, ~(0x123456u ^ 0x0F0F0Fu) & 0xFFFFFF},
        {TPenMode::pmXor, 0x123456u ^ 0x0F0F0Fu},
        {TPenMode::pmNot, ~0x123456u & 0xFFFFFF},
    };
    for (const Case& k : cases) {
        Surface s(4, 1, 0x123456);
        TCanvas c(&s);
        c.Pen.Color = PixelToColor(0x0F0F0F);
        c.Pen.Mode = k.mode;
        c.MoveTo(0, 0);
        c.LineTo(3, 0);
        EXPECT_EQ(s.Row(0)[1], k.expected);
        EXPECT_EQ(s.Row(0)[3], 0x123456u) << "end point drawn";
    }
}

// In the first case the exact heights at x = 1 to 4 are 0.4, 0.8, 1.2 and 1.6, which round to 0,
// 1, 1 and 2. A line from a point to itself is all end point, so it paints nothing.
TEST(UiGraphicsCanvas, LinesFollowBresenhamWithoutTheEndPoint) {
    struct Case {
        TPoint a, b;
        std::vector<gfxtest::Pixel> pixels;
    } cases[] = {
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {{1, 4}, {1, 0}, {{1, 4}, {1, 3}, {1, 2}, {1, 1}}},
        {{5, 5}, {2, 2}, {{5, 5}, {4, 4}, {3, 3}}},
        {{3, 3}, {3, 3}, {}},
    };
    for (const Case& k : cases) {
        Surface s(8, 8, kWhite);
        TCanvas c(&s);
        c.MoveTo(k.a.X, k.a.Y);
        c.LineTo(k.b.X, k.b.Y);
        EXPECT_EQ(Changed(s, Surface(8, 8, kWhite)), std::set<gfxtest::Pixel>(k.pixels.begin(), k.pixels.end()));
        // PenPos reaches the end point although that pixel is unpainted, so a following LineTo
        // starts there and paints it.
        EXPECT_EQ(c.PenPos, k.b);
    }
}

// Rectangles cover x1..x2-1, y1..y2-1; the pen grows inward and the brush fills the rest.
TEST(UiGraphicsCanvas, RectangleOutlineAndFillCoverTheBox) {
    // In the second case the box is 7 x 6 pixels; a pen of width 2 takes two from each side and
    // leaves 3 x 2 for the brush. In the last case the outline uses up all four pixels, so even a
    // solid brush has no room.
    struct Case {
        TRect r;
        int width;
        bool clearBrush;
        const char* picture;
    } cases[] = {
        {{0, 0, 6, 6}, 1, false,
         "PPPPPP..\n"
         "PBBBBP..\n"
         "PBBBBP..\n"
         "PBBBBP..\n"
         "PBBBBP..\n"
         "PPPPPP..\n"
         "........\n"
         "........\n"},
        {{1, 1, 8, 7}, 2, false,
         "........\n"
         ".PPPPPPP\n"
         ".PPPPPPP\n"
         ".PPBBBPP\n"
         ".PPBBBPP\n"
         ".PPPPPPP\n"
         ".PPPPPPP\n"
         "........\n"},
        {{6, 5, 2, 1}, 1, true,  // corners given the other way round
         "........\n"
         "..PPPP..\n"
         "..P..P..\n"
         "..P..P..\n"
         "..PPPP..\n"
         "........\n"
         "........\n"
         "........\n"},
        {{2, 2, 4, 4}, 1, false,  // the 2 x 2 range mark
         "........\n"
         "........\n"
         "..PP....\n"
         "..PP....\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"},
    };
    for (const Case& k : cases) {
        Surface s(8, 8, kWhite);
        TCanvas c(&s);
        c.Pen.Color = clYellow;
        c.Pen.Width = k.width;
        c.Brush.Color = clNavy;
        if (k.clearBrush) c.Brush.Style = TBrushStyle::bsClear;
        c.Rectangle(k.r);
        EXPECT_EQ(Picture(s, {{kWhite, '.'}, {kYellowPx, 'P'}, {kNavyPx, 'B'}}), k.picture);
    }
}

TEST(UiGraphicsCanvas, EllipseFitsItsBoxSymmetricallyWithAThinOutline) {
    // The sizes are 28 x 17, 7 x 7 and 3 x 21, mixing even, odd and very narrow. The boxes stay at
    // least one pixel from the surface border, so the neighbour reads below remain on the surface.
    for (TRect box : {TRect{2, 3, 30, 20}, TRect{5, 5, 12, 12}, TRect{1, 1, 4, 24}}) {
        SCOPED_TRACE(std::to_string(box.Width()) + "x" + std::to_string(box.Height()));
        Surface s(32, 32, kWhite);
        TCanvas c(&s);
        c.Pen.Color = clBlack;
        c.Brush.Color = clYellow;
        c.Ellipse(box);
        TRect used{99, 99, -1, -1};
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const std::uint32_t p = s.Row(y)[x];
                if (p == kWhite) continue;
                used = used.Union(Bounds(x, y, 1, 1));
                // Mirror images across both axes of the box are the same.
                EXPECT_EQ(p, s.Row(y)[box.Left + box.Right - 1 - x]) << x << "," << y;
                // Bottom is exclusive, hence the - 1: for a box from 3 to 20, row 3 pairs with row
                // 19.
                EXPECT_EQ(p, s.Row(box.Top + box.Bottom - 1 - y)[x]) << x << "," << y;
                // The outline is thin: each outline pixel touches the outside; the fill never does.
                const bool touchesOutside = s.Row(y)[x - 1] == kWhite || s.Row(y)[x + 1] == kWhite ||
                                            s.Row(y - 1)[x] == kWhite || s.Row(y + 1)[x] == kWhite;
                // The comparison works both ways: a black pixel without a white neighbour means
                // the outline is too thick, a yellow one with a white neighbour means it has a
                // gap.
                EXPECT_EQ(p == kBlack, touchesOutside) << x << "," << y;
            }
        EXPECT_EQ(used, box);
    }
}

TEST(UiGraphicsCanvas, PolygonFillsByTheEvenOddRule) {
    Surface s(40, 40, kWhite);
    TCanvas c(&s);
    c.Pen.Style = TPenStyle::psClear;
    c.Brush.Color = clBlack;
    // A five-pointed star drawn in one stroke: its centre is crossed twice and stays empty.
    c.Polygon({{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}});
    // Along row 22 the edges cross near x = 12.5, 13.5, 26.5 and 27.5. Two lie left of x = 20, an
    // even count, so the centre is outside; at (20, 8) one edge lies to the left and the point is
    // filled.
    EXPECT_EQ(s.Row(22)[20], kWhite);
    EXPECT_EQ(s.Row(8)[20], kBlack);    // top point
    EXPECT_EQ(s.Row(15)[5], kBlack);    // left point
    EXPECT_EQ(s.Row(30)[28], kBlack);   // lower right point
    EXPECT_EQ(s.Row(2)[2], kWhite);
}

// Every drawing operation leaves the pixels outside the clip rectangle as they were,
// and draws through the origin.
TEST(UiGraphicsCanvas, NothingOutsideTheClipChanges) {
    TBitmap pic(30, 30);
    pic.Canvas().Brush.Color = clRed;
    pic.Canvas().FillRect({0, 0, 30, 30});
    pic.Canvas().Brush.Color = clBlue;
    pic.Canvas().FillRect({5, 5, 25, 25});
    // A masked list leaves out the colour of the frame's bottom-left pixel, here red, so the blue
    // centre is what gets drawn. At (25, 15) that centre runs past the right and bottom of the
    // clip.
    TImageList list(30, 30, true);
    list.Add(pic);
    Surface other(60, 60, 0x00FF00);
    TCanvas src(&other);
    // These are canvas coordinates, in which the clip runs from (3, 3) to (43, 35). The frame, for
    // instance, has its left and top edges outside the clip and the other two inside.
    const std::vector<Figure> ops = {
        {"line", [](TCanvas& c) { c.Pen.Width = 5; c.MoveTo(-20, -10); c.LineTo(70, 50); }},
        {"polyline", [](TCanvas& c) { c.Polyline({{-5, 10}, {80, 12}, {10, 70}}); }},
        {"rectangle", [](TCanvas& c) { c.Pen.Width = 3; c.Rectangle(-10, -10, 90, 90); }},
        {"ellipse", [](TCanvas& c) { c.Ellipse(-20, -15, 70, 60); }},
        {"polygon", [](TCanvas& c) { c.Polygon({{-30, 0}, {90, 5}, {20, 90}}); }},
        {"fill", [](TCanvas& c) { c.FillRect({-100, -100, 100, 100}); }},
        {"frame", [](TCanvas& c) { c.FrameRect({-1, 2, 41, 29}); }},
        {"text", [](TCanvas& c) { c.Font.SetHeight(30); c.TextOut(-8, -6, "WWWWWWW"); }},
        {"text rect", [](TCanvas& c) { c.TextRect({-10, -10, 80, 80}, 0, 0, "Mj"); }},
        {"draw", [&](TCanvas& c) { c.Draw(-10, 20, pic); }},
        {"stretch draw", [&](TCanvas& c) { c.StretchDraw({-10, -10, 70, 70}, pic); }},
        {"copy rect", [&](TCanvas& c) { c.CopyRect({-20, -20, 40, 40}, src, {0, 0, 60, 60}); }},
        {"stretched copy", [&](TCanvas& c) { c.CopyRect({-20, -20, 80, 80}, src, {0, 0, 30, 30}); }},
        {"pixels", [](TCanvas& c) { for (int i = -5; i < 60; ++i) c.SetPixel(i, i / 2, clBlue); }},
        {"image list", [&](TCanvas& c) { list.Draw(c, 25, 15, 0); }},
    };
    const TRect clip{10, 8, 50, 40};  // surface coordinates
    const TPoint origin{7, 5};
    for (const Figure& op : ops) {
        SCOPED_TRACE(op.name);
        Surface s(64, 48);
        Noise(s);
        const Surface before = s;
        TCanvas c;
        c.Bind(&s, clip, origin);
        c.Brush.Color = clYellow;
        op.draw(c);
        const auto changed = Changed(before, s);
        // An operation that painted nothing would pass the loop below unchecked.
        EXPECT_FALSE(changed.empty());
        for (const auto& [x, y] : changed) EXPECT_TRUE(clip.Contains(x, y)) << x << "," << y;
    }
}

TEST(UiGraphicsCanvas, CoordinatesGoThroughTheOriginAndClipIsReportedInCanvasTerms) {
    Surface s(20, 20, kWhite);
    TCanvas c;
    c.Bind(&s, {4, 4, 16, 16}, {10, 5});
    // The bound clip less the origin: 4 - 10 = -6, 4 - 5 = -1, 16 - 10 = 6, 16 - 5 = 11.
    EXPECT_EQ(c.ClipRect(), (TRect{-6, -1, 6, 11}));
    c.Brush.Color = clBlack;
    c.FillRect({0, 0, 2, 1});
    EXPECT_EQ(Changed(s, Surface(20, 20, kWhite)), (std::set<gfxtest::Pixel>{{10, 5}, {11, 5}}));
    EXPECT_EQ(c.GetPixel(1, 0), clBlack);
    EXPECT_EQ(c.GetPixel(-11, 0), clNone);  // off the surface
}

// A pattern brush tiles its bitmap from the canvas origin, wherever the fill starts.
TEST(UiGraphicsCanvas, PatternBrushTilesFromTheCanvasOrigin) {
    TBitmap pattern(3, 2);
    const std::uint32_t tile[2][3] = {{0x110000, 0x220000, 0x330000}, {0x001100, 0x002200, 0x003300}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) pattern.Pixels().Row(y)[x] = tile[y][x];
    for (TPoint origin : {TPoint{0, 0}, TPoint{5, 3}, TPoint{-1, 7}}) {
        Surface s(30, 30, kWhite);
        TCanvas c;
        c.Bind(&s, {0, 0, 30, 30}, origin);
        c.Brush.Bitmap = &pattern;
        // The first pixel filled is (1, 1), so it must show tile[1][1], 0x002200; tiling from the
        // rectangle's own corner would put tile[0][0] there.
        c.FillRect({1, 1, 12, 9});
        c.Pen.Style = TPenStyle::psClear;
        c.Rectangle(13, 2, 19, 8);  // a figure's fill uses the pattern too
        for (int y = 1; y < 9; ++y)
            for (int x = 1; x < 19; ++x) {
                if (x == 12 || (x >= 13 && (y < 2 || y >= 8))) continue;
                const TColor want = PixelToColor(tile[(y % 2 + 2) % 2][(x % 3 + 3) % 3]);
                EXPECT_EQ(c.GetPixel(x, y), want) << "origin " << origin.X << "," << origin.Y << " at " << x << "," << y;
            }
    }
}

TEST(UiGraphicsCanvas, DrawAndStretchDrawSkipTheTransparentColour) {
    TBitmap pic(2, 2);
    Surface& p = pic.Pixels();
    p.Row(0)[0] = 0x0000FF;
    p.Row(0)[1] = 0xFF00FF;  // key colour, also elsewhere
    p.Row(1)[0] = 0xFF00FF;  // bottom-left: the transparent colour
    p.Row(1)[1] = 0x00FF00;
    // The colour is taken from the bottom-left pixel but matched by value, so the top-right pixel
    // is skipped as well.
    EXPECT_EQ(pic.TransparentColor(), PixelToColor(0xFF00FF));
    for (bool transparent : {false, true}) {
        pic.Transparent = transparent;
        Surface s(6, 4, kWhite);
        TCanvas c(&s);
        c.Draw(0, 0, pic);
        c.StretchDraw({2, 0, 6, 4}, pic);  // twice the size: every pixel a 2 x 2 block
        std::string want = "BKBBKK\nKGBBKK\n..KKGG\n..KKGG\n";
        if (transparent)
            for (char& ch : want)
                if (ch == 'K') ch = '.';
        EXPECT_EQ(Picture(s, {{kWhite, '.'}, {0x0000FF, 'B'}, {0xFF00FF, 'K'}, {0x00FF00, 'G'}}), want);
    }
}

TEST(UiGraphicsCanvas, CopyRectMovesPixelsWithinOneSurfaceAndStretches) {
    Surface s(8, 1);
    for (int x = 0; x < 8; ++x) s.Row(0)[x] = static_cast<std::uint32_t>(x + 1);
    TCanvas c(&s);
    // A plain left-to-right copy would read cells it had already overwritten and give 1 2 1 2 1 2
    // 1 2.
    c.CopyRect({2, 0, 8, 1}, c, {0, 0, 6, 1});  // overlapping, as a scroll does
    EXPECT_EQ(std::vector<std::uint32_t>(s.Row(0), s.Row(0) + 8), (std::vector<std::uint32_t>{1, 2, 1, 2, 3, 4, 5, 6}));

    Surface big(4, 2, 0);
    TCanvas b(&big);
    // Cells 2 and 3 hold 1 and 2 because of the copy above. Reading row 1 shows the stretch in
    // height as well as width.
    b.CopyRect({0, 0, 4, 2}, c, {2, 0, 4, 1});  // 2 x 1 stretched to 4 x 2
    EXPECT_EQ(std::vector<std::uint32_t>(big.Row(1), big.Row(1) + 4), (std::vector<std::uint32_t>{1, 1, 2, 2}));
}

// Numbers are TColor values with red in the low byte, so $FF0000 is blue and 255 is red. Names
// match in any letter case.
TEST(UiGraphicsBasics, ColourNames) {
    struct Case {
        const char* text;
        TColor color;
    } cases[] = {
        {"clYellow", clYellow}, {"clnavy", clNavy}, {"clBtnFace", clSilver}, {"clInfoBk", RGBColor(255, 255, 225)},
        {"$0000FF00", clLime},  {"$000000FF", clRed},  {"$00C0C0C0", clSilver}, {"$FF0000", clBlue},
        {"255", clRed},         {"16777215", clWhite}, {"0", clBlack},
    };
    for (const Case& k : cases) EXPECT_EQ(ColorFromName(k.text), k.color) << k.text;
    for (const char* bad : {"", "clPink", "$", "$12G", "12a", "-1", "99999999999"})
        EXPECT_THROW(ColorFromName(bad), std::invalid_argument) << bad;
}

TEST(UiGraphicsBasics, RectIntersectionAndUnion) {
    struct Case {
        TRect a, b, inter, uni;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {}, {0, 0, 20, 10}},  // touching edges share nothing
        {{2, 2, 4, 4}, {}, {}, {2, 2, 4, 4}},                    // an empty side is ignored
        {{}, {-3, 1, 0, 2}, {}, {-3, 1, 0, 2}},
    };
    for (const Case& k : cases) {
        // For touching rectangles the larger left and the smaller right are both 10, so the width
        // is 0 and the result must equal the default rectangle.
        EXPECT_EQ(k.a.Intersect(k.b), k.inter);
        EXPECT_EQ(k.a.Union(k.b), k.uni);
        EXPECT_EQ(k.b.Union(k.a), k.uni);
    }
}

TEST(UiGraphicsBasics, FontSizesAndHeights) {
    // The pixel height is points * 96 / 72, rounded: 8 points give 10.67, so 11. Back again, 11 *
    // 72 / 96 is 8.25, so 8.
    struct Case {
        int points, pixels;
    } cases[] = {{8, 11}, {9, 12}, {10, 13}, {12, 16}, {14, 19}, {7, 9}, {20, 27}};
    for (const Case& k : cases) {
        TFont f;
        f.SetSize(k.points);
        EXPECT_EQ(f.Height(), k.pixels) << k.points;
        EXPECT_EQ(f.Size(), k.points) << k.points;
    }
    TFont f;
    f.SetHeight(-13);
    EXPECT_EQ(f.Height(), 13);
    EXPECT_EQ(f.Size(), 10);  // 9.75 points
}
