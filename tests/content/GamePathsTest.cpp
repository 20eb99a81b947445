// Every picture, sound and page the game opens is in the assembled game folder, found the
// way the game spells it, at the size and frame grid the game cuts it by.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "rtl/Paths.h"
#include "sys/Sys.h"
#include "ui/Graphics.h"

namespace {

// Checks the game's files under the names the game uses: pictures are loaded and measured, while
// sounds and the help page are only looked up and sized. GamePath appends each literal to the game
// folder and lets rtl::ResolvePath turn the result into a usable path. The picture tests start the
// headless backend first, so they need no display. Each loop traces the current path, so a failure
// names its file.
std::string GamePath(const std::string& literal) {
    return rtl::ResolvePath(std::string(IRONWAKE_GAME_DIR) + literal);
}

// A sheet of cols x rows frames of w x h with one-pixel lines between them.
struct Sheet {
    // Starts with a backslash, because GamePath joins it to the folder without adding a separator.
    const char* path;
    // The size of one frame without its dividing line, then the number of frames across and down.
    int w, h, cols, rows;
};

TEST(ContentGamePaths, SpriteSheetsHoldTheirFrameGrid) {
    const Sheet sheets[] = {
        {"\\BMP\\0.BMP", 42, 42, 1, 1},          {"\\BMP\\MR_POZ.BMP", 42, 42, 7, 1},
        {"\\BMP\\MR_SIM.BMP", 42, 42, 12, 1},    {"\\BMP\\MR_COSAK.BMP", 42, 42, 4, 4},
        {"\\BMP\\MR_ZEM.BMP", 42, 42, 5, 10},    {"\\BMP\\ZASTAVE.BMP", 52, 33, 4, 1},
        {"\\BMP\\MR_OZN.BMP", 14, 10, 3, 15},    {"\\BMP\\MR_OZN2.BMP", 14, 10, 3, 15},
        {"\\BMP\\MR_OZNpc.BMP", 14, 10, 3, 15},  {"\\BMP\\MR_OBJ.BMP", 42, 42, 8, 16},
        {"\\BMP\\MR_OBJ2.BMP", 42, 42, 8, 17},   {"\\BMP\\MR_OBJ3.BMP", 42, 42, 8, 8},
        {"\\BMP\\MR_OBJpc.BMP", 42, 42, 8, 16},  {"\\BMP\\MR_OBJ2pc.BMP", 42, 42, 8, 17},
        {"\\BMP\\MR_OBJ3pc.BMP", 42, 42, 8, 8},  {"\\BMP\\MR_SARA.BMP", 42, 42, 3, 1},
        {"\\BMP\\MR_BUM.BMP", 42, 42, 4, 3},     {"\\BMP\\MR_MZAS.BMP", 17, 12, 4, 1},
        {"\\BMP\\MR_STETA.BMP", 17, 17, 4, 1},
    };
    sys::Init(sys::Backend::Headless);
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.path);
        ui::TBitmap b;
        // A failed load ends the whole test, so later sheets go unchecked; a wrong size below is
        // only recorded and the loop goes on.
        ASSERT_NO_THROW(b.LoadFromFile(GamePath(s.path)));
        // Each frame takes its own size plus one line, less the line after the last frame. Seven
        // columns of 42 give 7 * 43 - 1 = 300 pixels, and one row gives 42.
        const int w = s.cols * (s.w + 1) - 1, h = s.rows * (s.h + 1) - 1;
        EXPECT_GE(b.Width(), w);
        // One extra pixel is allowed for a closing line at the right or bottom edge, so the
        // seven-column sheet may be 300 or 301 wide. Anything larger means the grid doesn't match.
        EXPECT_LE(b.Width(), w + 1);
        EXPECT_GE(b.Height(), h);
        EXPECT_LE(b.Height(), h + 1);
    }
}

// Pictures cut by offsets of their own, and screens: (path, least and largest size).
struct Picture {
    const char* path;
    // The least size that still holds what is cut from the picture; 1 x 1 asks only that it loads
    // with some content.
    int minW, minH;
    // The default limit is the 800 x 600 screen. A larger sheet must give its own limit, as the
    // first two entries do: the first is 967 to 968 wide and 203 to 204 high, the second 1444 to
    // 1445 by 730 to 731.
    int maxW = 800, maxH = 600;
};

// Some names are listed twice in different letter case, since each spelling has to resolve on its
// own, even where file names are case-sensitive.
TEST(ContentGamePaths, PicturesAndSheetsWithTheirOwnLayouts) {
    const Picture pictures[] = {
        // Side views: two blocks of 8 and 5 columns of three 120 x 33 frames, 121 and 34 apart.
        {"\\BMP\\VELIKA.BMP", 121 * 7 + 120, 102 + 34 * 2 + 33, 121 * 8, 102 + 34 * 3},
        // Coast textures: 17 rows 43 apart, each with 17 pairs of frames 85 apart.
        {"\\BMP\\MR_TEX.BMP", 85 * 16 + 84, 43 * 16 + 42, 85 * 17, 43 * 17},
        {"\\BMP\\MR_MED.BMP", 220, 410},
        {"\\BMP\\MR_CIN.BMP", 51, 16 * 7 + 15},
        {"\\BMP\\BRUSH2.BMP", 1, 1},
        {"\\BMP\\bmPOM1.BMP", 1, 1},
        {"\\BMP\\MENI\\uvod.bmp", 800, 575},
        {"\\BMP\\MENI\\UVOD.BMP", 800, 575},
        {"\\BMP\\MENI\\ZNAK.BMP", 62, 45},
        {"\\BMP\\MENI\\LOGO.BMP", 100, 50},
        {"\\BMP\\MENI\\maska.BMP", 1, 1},
        {"\\BMP\\MENI\\maska2.BMP", 1, 1},
        {"\\BMP\\MENI\\MALIbrod.BMP", 1, 1},
        {"\\BMP\\MENI\\KRATKITIRP.BMP", 1, 1},
        {"\\BMP\\MENI\\GOTOVUSA.BMP", 400, 400},
        {"\\BMP\\MENI\\gotovusa.BMP", 400, 400},
        {"\\BMP\\MENI\\GOTOVSCHAR.BMP", 400, 400},
        {"\\BMP\\MENI\\gotovSCHAR.BMP", 400, 400},
        {"\\BMP\\MENI\\GOTOVENG.BMP", 400, 400},
        {"\\BMP\\MENI\\gotovENG.BMP", 400, 400},
        {"\\BMP\\MENI\\GOTOVJAPAN.BMP", 400, 400},
        {"\\BMP\\MENI\\gotovJAPAN.BMP", 400, 400},
        {"\\BMP\\MENI\\GOTOVHOOD.BMP", 1, 1},
        {"\\BMP\\MENI\\GOTOVnos.BMP", 1, 1},
        {"\\BMP\\MENI\\GOTOVSARA.BMP", 1, 1},
        {"\\BMP\\MENI\\BIZM.BMP", 1, 1},
        {"\\BMP\\MENI\\TIRP.BMP", 1, 1},
        {"\\BMP\\MENI\\SARA.BMP", 1, 1},
        {"\\BMP\\MENI\\HQ.BMP", 1, 1},
        {"\\BMP\\MENI\\LEX.BMP", 1, 1},
        {"\\BMP\\MENI\\PORAZ.BMP", 1, 1},
        {"\\BMP\\MENI\\POBusa.BMP", 1, 1},
        {"\\BMP\\MENI\\POBnem.BMP", 1, 1},
        {"\\BMP\\MENI\\POBeng.BMP", 1, 1},
        {"\\BMP\\MENI\\POBjap.BMP", 1, 1},
        {"\\BMP\\MENI\\sareni.JPG", 800, 579},
        {"\\BMP\\MENI\\AVIO.JPG", 1, 1},
        {"\\BMP\\MENI\\LUKAPC.JPG", 1, 1},
        {"\\BMP\\MENI\\LUKA.JPG", 1, 1},
        {"\\BMP\\MENI\\PORUKA.JPG", 1, 1},
        {"\\BMP\\1\\KIM.JPG", 1, 1},
        {"\\BMP\\1\\SPR.JPG", 1, 1},
        {"\\BMP\\1\\NIM.JPG", 1, 1},
    };
    sys::Init(sys::Backend::Headless);
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.path);
        // The list mixes BMP and JPG files, so it loads through TPicture rather than the TBitmap
        // used for the sprite sheets.
        ui::TPicture pic;
        ASSERT_NO_THROW(pic.LoadFromFile(GamePath(p.path)));
        EXPECT_GE(pic.Width(), p.minW);
        EXPECT_GE(pic.Height(), p.minH);
        EXPECT_LE(pic.Width(), p.maxW);
        EXPECT_LE(pic.Height(), p.maxH);
    }
}

// Needs no backend, as it only asks the file system; the sounds are not decoded or played.
TEST(ContentGamePaths, SoundsAndHelpPage) {
    const char* files[] = {
        "\\EFF\\SIR10.WAV",    "\\EFF\\SIR_SON.WAV", "\\EFF\\SIR20.WAV",  "\\EFF\\SIR30.WAV",
        "\\EFF\\SIR_AV.WAV",   "\\EFF\\BUM_FRCO.WAV", "\\EFF\\BUM_SUB.WAV", "\\EFF\\BUM_DE.WAV",
        "\\EFF\\BUM_CR.WAV",   "\\EFF\\BUM_BB.WAV",  "\\EFF\\BUM_AV.WAV", "\\EFF\\BUM_ART.WAV",
        "\\EFF\\POTOP.WAV",    "\\EFF\\1CLICK.wav",  "\\help\\help.htm",
    };
    for (const char* f : files) {
        SCOPED_TRACE(f);
        const std::filesystem::path p = GamePath(f);
        // Must come before file_size, which throws when the file doesn't exist.
        ASSERT_TRUE(std::filesystem::is_regular_file(p)) << p;
        // Catches an empty or stub file: a plain wave header alone takes 44 bytes, so one without
        // samples fails here.
        EXPECT_GT(std::filesystem::file_size(p), 100u);
    }
}

}  // namespace
