// Image lists: frames cut from a sheet, masked and opaque drawing, bad indices.
#include <gtest/gtest.h>

#include "tests/ui/GraphicsTestSupport.h"
#include "ui/Graphics.h"

using namespace ui;

namespace {

constexpr std::uint32_t kKey = 0xFF00FF, kGround = 0x204060;
constexpr int kW = 6, kH = 5;

// Frame i of the fixture: the key colour as background, a bar of colour 0x10 * (i + 1)
// on row 1 that is i + 1 pixels long, and a corner pixel at the top right.
TBitmap MakeFrame(int i) {
    TBitmap b(kW + 3, kH + 2);  // larger than the frame: only the top-left part is taken
    b.Canvas().Brush.Color = PixelToColor(kKey);
    b.Canvas().FillRect({0, 0, kW, kH});
    for (int x = 0; x <= i; ++x) b.Pixels().Row(1)[x] = static_cast<std::uint32_t>(0x10 * (i + 1));
    b.Pixels().Row(0)[kW - 1] = 0xABCDEF;
    return b;
}

std::string Drawn(const TImageList& list, int index) {
    Surface s(kW + 2, kH + 2, kGround);
    TCanvas c(&s);
    list.Draw(c, 1, 1, index);
    std::vector<std::pair<std::uint32_t, char>> legend = {{kGround, '.'}, {kKey, 'K'}, {0xABCDEF, 'C'}, {0xFFFFFF, 'W'}};
    for (int i = 0; i < 3; ++i) legend.push_back({static_cast<std::uint32_t>(0x10 * (i + 1)), static_cast<char>('0' + i)});
    return gfxtest::Picture(s, legend);
}

}  // namespace

TEST(UiGraphicsImageList, MaskedFramesLeaveTheirBackgroundOutOpaqueOnesDoNot) {
    for (bool masked : {true, false}) {
        TImageList list(kW, kH, masked);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Add(MakeFrame(i)), i);
        ASSERT_EQ(list.Count(), 3);
        const std::string bg = masked ? "." : "K";
        auto row = [&](const std::string& body) {
            std::string r = "." + body + ".\n";
            for (char& ch : r)
                if (ch == 'k') ch = bg[0];
            return r;
        };
        const std::string edge = "........\n";
        EXPECT_EQ(Drawn(list, 2), edge + row("kkkkkC") + row("222kkk") + row("kkkkkk") + row("kkkkkk") +
                                      row("kkkkkk") + edge);
        EXPECT_EQ(Drawn(list, 0), edge + row("kkkkkC") + row("0kkkkk") + row("kkkkkk") + row("kkkkkk") +
                                      row("kkkkkk") + edge);
    }
}

TEST(UiGraphicsImageList, AnIndexOutsideTheListDrawsNothing) {
    TImageList list(kW, kH, true);
    list.Add(MakeFrame(0));
    const std::string nothing = Drawn(TImageList(kW, kH), 0);
    for (int index : {-1, 1, 500}) EXPECT_EQ(Drawn(list, index), nothing) << index;
    TBitmap out(2, 2);
    list.GetBitmap(7, out);
    EXPECT_EQ(out.Width(), 2);
}

TEST(UiGraphicsImageList, EachFrameMasksByItsOwnBottomLeftPixel) {
    // The second frame's bottom-left is white: there white is the see-through colour and
    // the magenta it also carries is drawn.
    TImageList list(kW, kH, true);
    list.Add(MakeFrame(0));
    TBitmap white = MakeFrame(1);
    white.Pixels().Row(kH - 1)[0] = 0xFFFFFF;
    white.Pixels().Row(3)[3] = 0xFFFFFF;
    list.Add(white);
    const std::string pic = Drawn(list, 1);
    EXPECT_EQ(pic.substr(9 * 4, 9), ".KKK.KK.\n");  // row 3 of the frame
    EXPECT_EQ(pic.substr(9 * 5, 9), "..KKKKK.\n");  // row 4, its bottom-left left out
}

TEST(UiGraphicsImageList, GetBitmapCopiesTheFrame) {
    TImageList list(kW, kH, true);
    list.Add(MakeFrame(0));
    list.Add(MakeFrame(2));
    TBitmap out;
    list.GetBitmap(1, out);
    ASSERT_EQ(out.Width(), kW);
    ASSERT_EQ(out.Height(), kH);
    const TBitmap src = MakeFrame(2);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) EXPECT_EQ(out.Pixels().Row(y)[x], src.Pixels()->Row(y)[x]) << x << "," << y;
    list.SetSize(3, 3);
    EXPECT_EQ(list.Count(), 0);
}

// Frames of many short runs (dithered edges, speckled land) mask the same way, also when
// the frame is cut by the clip rectangle.
TEST(UiGraphicsImageList, SpeckledFramesMaskPixelByPixelWithinTheClip) {
    const int n = 12;
    TBitmap frame(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) frame.Pixels().Row(y)[x] = (x + y) % 2 ? 0x101010u * static_cast<std::uint32_t>(x % 8 + 1) : kKey;
    frame.Pixels().Row(n - 1)[0] = kKey;
    TImageList list(n, n, true);
    list.Add(frame);
    for (TPoint at : {TPoint{2, 2}, TPoint{-5, 7}, TPoint{9, -3}}) {
        Surface s(16, 16, kGround);
        TCanvas c;
        const TRect clip{1, 1, 14, 15};
        c.Bind(&s, clip, {0, 0});
        list.Draw(c, at.X, at.Y, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int fx = x - at.X, fy = y - at.Y;
                std::uint32_t want = kGround;
                if (clip.Contains(x, y) && fx >= 0 && fy >= 0 && fx < n && fy < n && frame.Pixels().Row(fy)[fx] != kKey)
                    want = frame.Pixels().Row(fy)[fx];
                EXPECT_EQ(s.Row(y)[x], want) << at.X << "," << at.Y << " pixel " << x << "," << y;
            }
    }
}
