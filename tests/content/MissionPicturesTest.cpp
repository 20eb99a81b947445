// The mission pictures and the difficulty screen's small pictures in the assembled game
// folder: one picture for every code the mission picture screen can ask for, each a JPEG
// that fits the 800 x 595 area, with plain bands where the caption and "CLICK TO CONTINUE"
// are drawn, and no two alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/content/ContactSheet.h"
#include "sys/Png.h"
#include "ui/Graphics.h"

namespace {

// Every picture code of the mission picture table (U110 also stands for unlisted missions).
const char* const kCodes[] = {
    "E101", "E102", "E103", "E104", "E105", "E106", "E107", "E108", "E109", "E110", "E111",
    "E112", "G101", "G102", "G103", "G104", "G105", "G106", "G107", "G108", "G109", "G110",
    "G112", "G113", "G114", "G115", "G116", "J101", "J103", "J105", "J106", "J108", "J109",
    "J112", "U100", "U101", "U102", "U103", "U105", "U106", "U108", "U110", "U111", "U112",
    "U113", "U116", "U117", "U118", "U119", "U120", "U121", "U122", "U123", "U124"};

constexpr int kAreaW = 800, kAreaH = 595, kBand = 20;

std::string MissionPath(const std::string& code) { return "\\BMP\\1\\" + code + ".JPG"; }

ui::TJPEGImage LoadJpeg(const std::string& gamePath) {
    ui::TJPEGImage j;
    j.LoadFromFile(contact::GameFile(gamePath));
    return j;
}

double Luma(std::uint32_t p) { return 0.299 * (p >> 16 & 255) + 0.587 * (p >> 8 & 255) + 0.114 * (p & 255); }

// Standard deviation of each colour channel over a band of rows, the largest of the three.
double BandDeviation(const ui::Surface& s, int y0, int y1) {
    double worst = 0;
    for (int shift : {16, 8, 0}) {
        double sum = 0, sq = 0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const double v = s.Row(y)[x] >> shift & 255;
                sum += v, sq += v * v, ++n;
            }
        const double mean = sum / n;
        worst = std::max(worst, std::sqrt(std::max(0.0, sq / n - mean * mean)));
    }
    return worst;
}

// A small grey thumbnail (area averages) for comparing pictures.
std::vector<double> Thumbnail(const ui::Surface& s, int w, int h) {
    std::vector<double> t(static_cast<std::size_t>(w) * h);
    for (int ty = 0; ty < h; ++ty)
        for (int tx = 0; tx < w; ++tx) {
            double sum = 0;
            int n = 0;
            for (int y = ty * s.Height() / h; y < (ty + 1) * s.Height() / h; ++y)
                for (int x = tx * s.Width() / w; x < (tx + 1) * s.Width() / w; ++x) sum += Luma(s.Row(y)[x]), ++n;
            t[static_cast<std::size_t>(ty) * w + tx] = n ? sum / n : 0;
        }
    return t;
}

TEST(ContentMissionPictures, EveryCodeHasAPictureThatFitsTheScreen) {
    for (const char* code : kCodes) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(std::filesystem::is_regular_file(contact::GameFile(MissionPath(code))));
        const ui::TJPEGImage j = LoadJpeg(MissionPath(code));
        EXPECT_GT(j.Width(), 0);
        EXPECT_LE(j.Width(), kAreaW);
        EXPECT_LE(j.Height(), kAreaH);
    }
}

// The caption is drawn over the top rows and "CLICK TO CONTINUE" over the bottom rows of the
// 800 x 595 area: those rows of the picture stay one plain colour, and the scene between them
// is a real picture (light and dark, colour).
TEST(ContentMissionPictures, CaptionBandsArePlainAndTheSceneIsNot) {
    for (const char* code : kCodes) {
        SCOPED_TRACE(code);
        const ui::TJPEGImage j = LoadJpeg(MissionPath(code));
        ASSERT_GE(j.Height(), 3 * kBand);
        const ui::Surface& s = *j.Pixels();
        // Rows of the picture that land in the area's top and bottom 20 rows once centred.
        const int top = kBand - (kAreaH - j.Height()) / 2, bottom = j.Height() - top;
        // (JPEG leaves a faint ripple next to the scene's edge.)
        EXPECT_LT(BandDeviation(s, 0, top), 2.5) << "top band";
        EXPECT_LT(BandDeviation(s, bottom, j.Height()), 2.5) << "bottom band";
        EXPECT_GT(BandDeviation(s, top + 8, bottom - 8), 12.0) << "scene";
    }
}

TEST(ContentMissionPictures, NoTwoPicturesAlike) {
    constexpr int kW = 40, kH = 30;
    std::vector<std::vector<double>> thumbs;
    for (const char* code : kCodes) thumbs.push_back(Thumbnail(*LoadJpeg(MissionPath(code)).Pixels(), kW, kH));
    for (std::size_t a = 0; a < thumbs.size(); ++a)
        for (std::size_t b = a + 1; b < thumbs.size(); ++b) {
            double diff = 0;
            for (std::size_t i = 0; i < thumbs[a].size(); ++i) diff += std::abs(thumbs[a][i] - thumbs[b][i]);
            EXPECT_GT(diff / thumbs[a].size(), 4.0) << kCodes[a] << " and " << kCodes[b] << " look the same";
        }
}

// The difficulty screen draws these at (23, 72), (271, 72) and (521, 72) on a grey shadow
// 76 x 93 pixels, offset by 3 pixels.
TEST(ContentMissionPictures, DifficultyPicturesFillTheirShadows) {
    for (const char* name : {"KIM", "SPR", "NIM"}) {
        SCOPED_TRACE(name);
        const ui::TJPEGImage j = LoadJpeg(std::string("\\BMP\\1\\") + name + ".JPG");
        EXPECT_EQ(j.Width(), 76);
        EXPECT_EQ(j.Height(), 93);
        EXPECT_GT(BandDeviation(*j.Pixels(), 0, j.Height()), 20.0);
    }
}

// Thumbnails of every mission picture with its code, and the small pictures enlarged.
TEST(ContentMissionPictures, ContactSheets) {
    constexpr int kCols = 6, kScale = 4, kTw = kAreaW / kScale, kTh = kAreaH / kScale, kGap = 4, kLabel = 14;
    const int rows = (static_cast<int>(std::size(kCodes)) + kCols - 1) / kCols;
    ui::TBitmap sheet(kCols * (kTw + kGap), rows * (kTh + kGap + kLabel));
    ui::TCanvas& c = sheet.Canvas();
    c.Brush.Color = ui::RGBColor(32, 32, 32);
    c.FillRect(ui::Rect(0, 0, sheet.Width(), sheet.Height()));
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Font.Name = "Arial";
    c.Font.SetHeight(11);
    c.Font.Color = ui::clYellow;
    for (std::size_t i = 0; i < std::size(kCodes); ++i) {
        const ui::TJPEGImage j = LoadJpeg(MissionPath(kCodes[i]));
        const ui::Surface& s = *j.Pixels();
        const int ox = static_cast<int>(i % kCols) * (kTw + kGap) + kGap / 2;
        const int oy = static_cast<int>(i / kCols) * (kTh + kGap + kLabel) + kLabel;
        ui::Surface& out = sheet.Pixels();
        for (int y = 0; y < kTh; ++y)
            for (int x = 0; x < kTw; ++x) {
                double r = 0, g = 0, b = 0;
                int n = 0;
                for (int dy = 0; dy < kScale; ++dy)
                    for (int dx = 0; dx < kScale; ++dx) {
                        const int sx = x * kScale + dx, sy = y * kScale + dy;
                        if (sx >= s.Width() || sy >= s.Height()) continue;
                        const std::uint32_t p = s.Row(sy)[sx];
                        r += p >> 16 & 255, g += p >> 8 & 255, b += p & 255, ++n;
                    }
                if (n) out.Row(oy + y)[ox + x] = static_cast<std::uint32_t>(r / n) << 16 | static_cast<std::uint32_t>(g / n) << 8 | static_cast<std::uint32_t>(b / n);
            }
        c.TextOut(ox, oy - kLabel + 1, kCodes[i]);
    }
    const std::string path = contact::OutDir() + "/missions.png";
    EXPECT_TRUE(sys::SavePixelsPng(path, sheet.Pixels().Data(), sheet.Width(), sheet.Height()));

    ui::TBitmap ranks(3 * 80, 93);
    int x = 0;
    for (const char* name : {"KIM", "SPR", "NIM"}) {
        ranks.Canvas().Draw(x, 0, LoadJpeg(std::string("\\BMP\\1\\") + name + ".JPG"));
        x += 80;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(contact::WriteSheet(ranks, "mission-ranks", 4)));
}

}  // namespace
