// The main menu's pictures in the assembled game folder: their sizes, the hard transparent
// key of the emblem and the logo, captions that read over the background, and a preview of
// the menu as the form composes it.
#include <gtest/gtest.h>

#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "rtl/Paths.h"
#include "sys/Png.h"
#include "ui/Graphics.h"

namespace {

const std::string kGame = IRONWAKE_GAME_DIR;

struct PictureCase {
    const char* path;  // as the game spells it
    int width, height;
    bool transparent;
};

const PictureCase kPictures[] = {
    {"\\BMP\\MENI\\uvod.bmp", 800, 600, false},
    {"\\BMP\\MENI\\ZNAK.BMP", 200, 145, true},
    {"\\BMP\\MENI\\LOGO.BMP", 180, 110, true},
};

ui::TBitmap Load(const std::string& gamePath) {
    ui::TBitmap b;
    b.LoadFromFile(kGame + gamePath);
    return b;
}

std::uint32_t Px(const ui::TBitmap& b, int x, int y) { return b.Pixels()->Row(y)[x]; }

using contact::Contrast;
using contact::Luminance;

TEST(ContentMenuPictures, ExistAndLoadAtTheirSizes) {
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(std::filesystem::is_regular_file(rtl::ResolvePath(kGame + c.path)));
        const ui::TBitmap b = Load(c.path);
        EXPECT_EQ(b.Width(), c.width);
        EXPECT_EQ(b.Height(), c.height);
    }
}

// Transparent drawing leaves out exactly the bottom-left pixel's colour: the border must be
// mostly that colour, the body opaque, and no edge pixel may be a blend toward it (that
// would show as a fringe of the key colour on the menu).
TEST(ContentMenuPictures, TransparentPicturesHaveAHardKey) {
    for (const PictureCase& c : kPictures) {
        if (!c.transparent) continue;
        SCOPED_TRACE(c.path);
        const ui::TBitmap b = Load(c.path);
        ASSERT_EQ(b.Width(), c.width);
        const int w = b.Width(), h = b.Height();
        const std::uint32_t key = Px(b, 0, h - 1);

        int border = 0, keyed = 0;
        for (int x = 0; x < w; ++x)
            for (int y : {0, h - 1}) border++, keyed += Px(b, x, y) == key;
        for (int y = 1; y < h - 1; ++y)
            for (int x : {0, w - 1}) border++, keyed += Px(b, x, y) == key;
        EXPECT_GT(keyed, border * 3 / 4) << "border pixels in the key colour";

        int middle = 0, opaqueMiddle = 0, fringe = 0;
        const int kr = key >> 16 & 255, kg = key >> 8 & 255, kb = key & 255;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = Px(b, x, y);
                if (x >= w / 3 && x < 2 * w / 3 && y >= h / 3 && y < 2 * h / 3)
                    middle++, opaqueMiddle += p != key;
                const int d = std::abs(static_cast<int>(p >> 16 & 255) - kr) +
                              std::abs(static_cast<int>(p >> 8 & 255) - kg) +
                              std::abs(static_cast<int>(p & 255) - kb);
                fringe += p != key && d < 150;
            }
        EXPECT_GT(opaqueMiddle, middle / 3) << "opaque pixels in the middle third";
        EXPECT_EQ(fringe, 0) << "pixels blended toward the key colour";
    }
    const ui::TBitmap emblem = Load("\\BMP\\MENI\\ZNAK.BMP");
    EXPECT_NE(Px(emblem, 100, 72), Px(emblem, 0, emblem.Height() - 1)) << "emblem centre";
}

// The form draws yellow (EXIT GAME red) captions over the console column and the blue
// version label over the top strip: the background there must stay dark, or light.
TEST(ContentMenuPictures, CaptionsReadOverTheBackground) {
    struct Area {
        const char* what;
        ui::TRect box;
        std::uint32_t text;
        double minContrast;
    };
    std::vector<Area> areas;
    const int tops[] = {49, 106, 164, 221, 276, 330, 383, 435};
    for (int top : tops) areas.push_back({"button", ui::Bounds(20, top + 8, 134, 17), 0xFFFF00, 7});
    areas.push_back({"EXIT GAME", ui::Bounds(20, 549, 134, 17), 0xFF0000, 4});
    areas.push_back({"version", ui::Bounds(34, 7, 90, 17), 0x0000FF, 4});

    const ui::TBitmap bg = Load("\\BMP\\MENI\\uvod.bmp");
    ASSERT_EQ(bg.Width(), 800);
    for (const Area& a : areas) {
        SCOPED_TRACE(std::string(a.what) + " at y " + std::to_string(a.box.Top));
        // The worst pixel but a few: a stray rivet highlight may be brighter.
        std::vector<double> contrast;
        for (int y = a.box.Top; y < a.box.Bottom; ++y)
            for (int x = a.box.Left; x < a.box.Right; ++x)
                contrast.push_back(Contrast(Luminance(a.text), Luminance(Px(bg, x, y))));
        std::sort(contrast.begin(), contrast.end());
        EXPECT_GE(contrast[contrast.size() / 50], a.minContrast);
    }
}

// The menu as the form paints it, written large for a person to look at.
TEST(ContentMenuPictures, MenuPreview) {
    const ui::TBitmap bg = Load("\\BMP\\MENI\\uvod.bmp");
    ui::TBitmap emblem = Load("\\BMP\\MENI\\ZNAK.BMP"), logo = Load("\\BMP\\MENI\\LOGO.BMP");
    emblem.Transparent = logo.Transparent = true;
    ui::TBitmap menu(800, 600);
    ui::TCanvas& c = menu.Canvas();
    c.Draw(0, 0, bg);
    c.Draw(580, 85, emblem);
    c.Draw(607, 215, logo);

    // Nothing of the key colour may be left on the menu.
    const std::uint32_t keys[] = {Px(emblem, 0, emblem.Height() - 1), Px(logo, 0, logo.Height() - 1)};
    int leaked = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            for (std::uint32_t k : keys) leaked += Px(menu, x, y) == k;
    EXPECT_EQ(leaked, 0);

    struct Button {
        const char* caption;
        int left, top;
    };
    const Button buttons[] = {{"NEW MISSION", 2, 49}, {"NEW CAMPAIGN", 2, 106}, {"DEATH MATCH", 1, 164},
                              {"LOAD GAME", 2, 221},   {"TUTORIAL", 2, 276},     {"HELP", 2, 330},
                              {"HALL OF FAME", 2, 383}, {"ABOUT", 3, 435},       {"EXIT GAME", 4, 541}};
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Font.Name = "Arial";
    c.Font.Style = ui::fsBold;
    c.Font.SetHeight(15);
    for (const Button& b : buttons) {
        c.Font.Color = std::string(b.caption) == "EXIT GAME" ? ui::clRed : ui::clYellow;
        c.TextOut(b.left + (170 - c.TextWidth(b.caption)) / 2,
                  b.top + (33 - c.TextHeight(b.caption)) / 2, b.caption);
    }
    c.Font.Color = ui::clBlue;
    c.TextOut(34, 7, "Ver 1.93");
    c.Pen.Color = ui::clBlack;
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Brush.Color = ui::clYellow;
    c.Rectangle(19, 9, 31, 21);

    const char* out = std::getenv("IRONWAKE_TEST_OUT");
    if (!out) GTEST_SKIP() << "IRONWAKE_TEST_OUT not set";
    std::filesystem::create_directories(out);
    constexpr int kScale = 2;
    std::vector<std::uint32_t> big(800 * kScale * 600 * kScale);
    for (int y = 0; y < 600 * kScale; ++y)
        for (int x = 0; x < 800 * kScale; ++x)
            big[static_cast<std::size_t>(y) * 800 * kScale + x] = Px(menu, x / kScale, y / kScale);
    EXPECT_TRUE(sys::SavePixelsPng(std::string(out) + "/menu-preview.png", big.data(), 800 * kScale,
                                   600 * kScale));
}

}  // namespace
