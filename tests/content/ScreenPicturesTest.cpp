// The screens' pictures in the assembled game folder: every file at its size, scenes rather
// than flat fills, the places where the screens write text quiet enough for the colours
// written there, and previews of each screen with its texts for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/content/ContactSheet.h"
#include "ui/Graphics.h"

namespace {

// One expected picture: the size test loads path and compares the bitmap with width and height
// exactly, and the scene test reuses the same entries as full-picture areas.
struct PictureCase {
    const char* path;  // as the game spells it
    int width, height;
};

// An entry's width also decides how it is tested. Anything wider than 205 must pass the scene test
// as a whole picture, while narrower ones such as maska.BMP (205) or MALIbrod.BMP (200) have a
// lower limit in the plate test, which names its files itself.
const PictureCase kPictures[] = {
    {"\\BMP\\MENI\\GOTOVUSA.BMP", 800, 600},   {"\\BMP\\MENI\\GOTOVSCHAR.BMP", 800, 600},
    {"\\BMP\\MENI\\GOTOVENG.BMP", 800, 600},   {"\\BMP\\MENI\\GOTOVJAPAN.BMP", 800, 600},
    {"\\BMP\\MENI\\GOTOVHOOD.BMP", 800, 600},  {"\\BMP\\MENI\\GOTOVnos.BMP", 800, 600},
    {"\\BMP\\MENI\\GOTOVSARA.BMP", 800, 600},  {"\\BMP\\MENI\\BIZM.BMP", 800, 600},
    {"\\BMP\\MENI\\TIRP.BMP", 800, 600},       {"\\BMP\\MENI\\SARA.BMP", 800, 600},
    {"\\BMP\\MENI\\HQ.BMP", 800, 600},         {"\\BMP\\MENI\\LEX.BMP", 800, 600},
    {"\\BMP\\MENI\\PORAZ.BMP", 800, 600},      {"\\BMP\\MENI\\POBusa.BMP", 800, 600},
    {"\\BMP\\MENI\\POBnem.BMP", 800, 600},     {"\\BMP\\MENI\\POBeng.BMP", 800, 600},
    {"\\BMP\\MENI\\POBjap.BMP", 800, 600},     {"\\BMP\\MENI\\KRATKITIRP.BMP", 800, 232},
    {"\\BMP\\MENI\\MALIbrod.BMP", 200, 39},    {"\\BMP\\MENI\\maska.BMP", 205, 285},
    {"\\BMP\\MENI\\maska2.BMP", 204, 156},     {"\\BMP\\MENI\\sareni.JPG", 800, 600},
    {"\\BMP\\MENI\\AVIO.JPG", 346, 240},       {"\\BMP\\MENI\\LUKAPC.JPG", 346, 240},
    {"\\BMP\\MENI\\LUKA.JPG", 346, 240},       {"\\BMP\\MENI\\PORUKA.JPG", 346, 240},
    // The tutorial reads the menu's background by this spelling.
    {"\\BMP\\MENI\\UVOD.BMP", 800, 600},
};

// Looks at the last four characters only, so ".jpeg" would not count as a JPEG. The path must have
// at least four characters: with fewer, size() - 4 wraps round and substr throws
// std::out_of_range.
bool IsJpeg(const std::string& path) {
    std::string ext = path.substr(path.size() - 4);
    // toupper is undefined for negative values, which a plain char may hold, hence the step
    // through unsigned char. The upper-casing lets ".jpg" and ".JPG" take the same branch in Load.
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext == ".JPG";
}

// Every picture as a bitmap, loaded the way the game loads it.
ui::TBitmap Load(const std::string& gamePath) {
    ui::TBitmap b;
    if (IsJpeg(gamePath)) {
        // A JPEG has to be decoded by its own class first and then assigned to the bitmap. The
        // tests can then read pixels the same way whichever format the file has.
        ui::TJPEGImage j;
        j.LoadFromFile(contact::GameFile(gamePath));
        b.Assign(j);
    } else {
        b.LoadFromFile(contact::GameFile(gamePath));
    }
    return b;
}

// Takes x and y but indexes the row first. There is no range check here, so callers must stay
// inside the bitmap, which is why the tests compare sizes before reading fixed rectangles. The
// whole 32-bit value is returned, top byte included.
std::uint32_t Px(const ui::TBitmap& b, int x, int y) { return b.Pixels()->Row(y)[x]; }

using contact::Contrast;
using contact::Luminance;

TEST(ContentScreenPictures, ExistAndLoadAtTheirSizes) {
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.path);
        // ASSERT leaves the test at the first missing file, since loading it would make no sense.
        // The size checks below use EXPECT, so one run can report several wrong sizes.
        ASSERT_TRUE(std::filesystem::is_regular_file(contact::GameFile(c.path)));
        const ui::TBitmap b = Load(c.path);
        EXPECT_EQ(b.Width(), c.width);
        EXPECT_EQ(b.Height(), c.height);
    }
}

// A scene, not a fill: a spread of tones and many colours, in every part of the picture
// that a screen shows (the side screen shows 400 x 400 parts of the nations' pictures).
TEST(ContentScreenPictures, ArePaintedScenes) {
    // An area to judge on its own, in picture pixels. Right and Bottom are exclusive, as the loops
    // below use them.
    struct Part {
        const char* path;
        ui::TRect r;
    };
    std::vector<Part> parts;
    for (const PictureCase& c : kPictures)
        if (c.width > 205) parts.push_back({c.path, {0, 0, c.width, c.height}});
    // These parts are judged apart from the full picture because a picture can have enough colours
    // overall and still be flat where a screen crops it. Each is 400 x 400: here rows 150 to 549
    // of the left half.
    parts.push_back({"\\BMP\\MENI\\GOTOVUSA.BMP", {0, 150, 400, 550}});
    parts.push_back({"\\BMP\\MENI\\GOTOVSCHAR.BMP", {400, 0, 800, 400}});
    parts.push_back({"\\BMP\\MENI\\GOTOVENG.BMP", {200, 40, 600, 440}});
    parts.push_back({"\\BMP\\MENI\\GOTOVJAPAN.BMP", {0, 0, 400, 400}});
    for (const Part& p : parts) {
        SCOPED_TRACE(std::string(p.path) + " from y " + std::to_string(p.r.Top));
        const ui::TBitmap b = Load(p.path);
        // Px does not check its coordinates, so a picture smaller than the area must end the test
        // before the loops run past its rows.
        ASSERT_GE(b.Width(), p.r.Right);
        ASSERT_GE(b.Height(), p.r.Bottom);
        std::set<std::uint32_t> colours;
        double sum = 0, sum2 = 0;
        for (int y = p.r.Top; y < p.r.Bottom; ++y)
            for (int x = p.r.Left; x < p.r.Right; ++x) {
                const std::uint32_t px = Px(b, x, y);
                colours.insert(px);
                // The square root stretches the dark end of the scale: luminances 0.01 and 0.04
                // become 0.1 and 0.2. Detail in a dark scene thus counts towards the spread
                // instead of vanishing beside the bright parts.
                const double l = std::sqrt(Luminance(px));
                sum += l, sum2 += l * l;
            }
        const double n = p.r.Width() * p.r.Height(), mean = sum / n;
        // The n / 20 term matters only for areas under 16000 pixels. The smallest area here, 346 x
        // 240, has 83040 pixels and would give 4152, so the limit in force is 800 colours, and
        // exactly 800 still fails.
        EXPECT_GT(colours.size(), std::min(800.0, n / 20)) << "distinct colours";
        // Standard deviation from the running sums: the mean of the squares minus the square of
        // the mean. For a nearly flat area rounding can push that difference just below zero, and
        // max keeps sqrt from returning NaN.
        EXPECT_GT(std::sqrt(std::max(0.0, sum2 / n - mean * mean)), 0.03) << "spread of tones";
    }
}

// The unit panel's plates stay quiet under the card, but are worked metal, not a fill.
TEST(ContentScreenPictures, PanelPlatesAreTextured) {
    // The plates are too narrow for the scene test's filter and are meant to be quiet, so they get
    // a much lower limit: at least 61 distinct pixel values over the whole plate, with no demand
    // on the spread of tones.
    for (const char* path : {"\\BMP\\MENI\\maska.BMP", "\\BMP\\MENI\\maska2.BMP", "\\BMP\\MENI\\MALIbrod.BMP"}) {
        SCOPED_TRACE(path);
        const ui::TBitmap b = Load(path);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) colours.insert(Px(b, x, y));
        EXPECT_GT(colours.size(), 60u);
    }
}

// The screens write their texts straight over the pictures: the background under each must
// stay dark (or light) enough for the colour written there. Boxes are in picture pixels.
TEST(ContentScreenPictures, TextsReadOverThePictures) {
    // One text placement: the pixels of box in the picture at path are compared with the text
    // colour, and minContrast is the ratio they must reach. The field what serves only to name the
    // place in a failure.
    struct Area {
        const char* path;
        const char* what;
        // Screen position minus the point where the picture is drawn. In the purchase preview the
        // strip is drawn at (1, 368) and a caption at (228, 387), which is (227, 19) in the
        // picture and so inside the box that starts at (227, 18).
        ui::TRect box;
        std::uint32_t text;  // 0x00RRGGBB
        double minContrast;
    };
    // Written in the order of the bitmap's pixels, because Luminance is applied to the text colour
    // and to the background pixel alike. The previews use the ui::cl constants instead.
    constexpr std::uint32_t yellow = 0xFFFF00, red = 0xFF0000, navy = 0x000080, black = 0, blue = 0x0000FF;
    std::vector<Area> areas = {
        {"\\BMP\\MENI\\maska.BMP", "card titles", ui::Rect(2, 1, 140, 30), yellow, 7},
        {"\\BMP\\MENI\\maska.BMP", "bar labels", ui::Rect(2, 70, 50, 128), yellow, 7},
        {"\\BMP\\MENI\\maska.BMP", "sonar text", ui::Rect(50, 114, 80, 128), red, 3},
        {"\\BMP\\MENI\\maska2.BMP", "card titles", ui::Rect(2, 1, 140, 30), yellow, 7},
        {"\\BMP\\MENI\\MALIbrod.BMP", "turn and points", ui::Rect(2, 4, 198, 20), black, 7},
        {"\\BMP\\MENI\\KRATKITIRP.BMP", "points and restriction", ui::Rect(227, 18, 800, 80), black, 7},
        {"\\BMP\\MENI\\KRATKITIRP.BMP", "red points", ui::Rect(395, 18, 800, 80), red, 3},
        {"\\BMP\\MENI\\sareni.JPG", "loading texts", ui::Rect(248, 512, 560, 566), black, 7},
        {"\\BMP\\MENI\\sareni.JPG", "version", ui::Rect(21, 7, 110, 24), blue, 4},
        {"\\BMP\\MENI\\TIRP.BMP", "difficulty caption", ui::Rect(286, 450, 520, 468), yellow, 4},
        {"\\BMP\\MENI\\HQ.BMP", "status line", ui::Rect(179, 25, 560, 42), yellow, 3},
    };
    for (const char* m : {"\\BMP\\MENI\\PORUKA.JPG", "\\BMP\\MENI\\LUKAPC.JPG"})
        areas.push_back({m, "lines", ui::Rect(40, 60, 306, 148), navy, 7});
    for (const char* m : {"\\BMP\\MENI\\AVIO.JPG", "\\BMP\\MENI\\LUKA.JPG"})
        areas.push_back({m, "red lines", ui::Rect(40, 0, 306, 148), red, 3});
    // The end of mission (drawn at 3, 3): the red result, the rank in the nation's colour,
    // the yellow captions of the loss tables.
    const struct {
        const char* path;
        std::uint32_t rank;
    } ends[] = {{"\\BMP\\MENI\\POBusa.BMP", yellow}, {"\\BMP\\MENI\\POBnem.BMP", navy},
                {"\\BMP\\MENI\\POBeng.BMP", navy},   {"\\BMP\\MENI\\POBjap.BMP", yellow},
                {"\\BMP\\MENI\\PORAZ.BMP", navy}};
    for (const auto& e : ends) {
        // The picture is drawn at (3, 3), so the result line at y 57 in the preview lies at y 54
        // here. The rank at 96 becomes 93 and the captions at 575 become 572 in the same way.
        areas.push_back({e.path, "result", ui::Rect(280, 54, 520, 81), red, 3});
        areas.push_back({e.path, "rank and scores", ui::Rect(260, 93, 540, 172), e.rank, 4});
        areas.push_back({e.path, "loss captions", ui::Rect(100, 572, 700, 590), yellow, 4});
    }
    // The briefing (drawn at 2, 4) writes yellow texts over the upper part.
    for (const char* g : {"\\BMP\\MENI\\GOTOVUSA.BMP", "\\BMP\\MENI\\GOTOVSCHAR.BMP",
                          "\\BMP\\MENI\\GOTOVENG.BMP", "\\BMP\\MENI\\GOTOVJAPAN.BMP"})
        areas.push_back({g, "briefing", ui::Rect(19, 9, 700, 240), yellow, 3});

    for (const Area& a : areas) {
        SCOPED_TRACE(std::string(a.path) + ": " + a.what);
        const ui::TBitmap b = Load(a.path);
        ASSERT_GE(b.Width(), a.box.Right);
        ASSERT_GE(b.Height(), a.box.Bottom);
        // One ratio for each pixel of the box, as if the text colour lay on that pixel alone. The
        // box must not be empty, because the check below reads an element without testing the
        // size.
        std::vector<double> contrast;
        for (int y = a.box.Top; y < a.box.Bottom; ++y)
            for (int x = a.box.Left; x < a.box.Right; ++x)
                contrast.push_back(Contrast(Luminance(a.text), Luminance(Px(b, x, y))));
        std::sort(contrast.begin(), contrast.end());
        // After the ascending sort this is the 2% point, so a few stray pixels do not fail the
        // picture. The "turn and points" box has 196 x 16 = 3136 pixels and 3136 / 50 = 62: the 62
        // worst may fall short, the 63rd must reach the minimum.
        EXPECT_GE(contrast[contrast.size() / 50], a.minContrast);
    }
}

// The loading screen draws the menu's emblem and logo over its own picture; their edges
// are blended toward the menu's sky, so the loading picture must be of like tones there.
TEST(ContentScreenPictures, LoadingScreenMatchesTheEmblemsBackdrop) {
    // kPictures lists the menu picture as UVOD.BMP, so this lower-case name relies on GameFile
    // finding the same file in either spelling.
    const ui::TBitmap loading = Load("\\BMP\\MENI\\sareni.JPG"), menu = Load("\\BMP\\MENI\\uvod.bmp");
    ASSERT_EQ(loading.Width(), 800);
    ASSERT_EQ(menu.Width(), 800);
    double sum = 0;
    int n = 0;
    // The area begins at (580, 85), where the loading preview draws the emblem, and spans 210 x
    // 240 pixels. If the emblem or logo moves, this area has to move with it.
    for (int y = 85; y < 325; ++y)
        for (int x = 580; x < 790; ++x) {
            // Taking the absolute difference at each pixel keeps a lighter patch from cancelling a
            // darker one, which comparing the two averages would allow. The square root weighs
            // dark tones as in the scene test.
            sum += std::abs(std::sqrt(Luminance(Px(loading, x, y))) - std::sqrt(Luminance(Px(menu, x, y))));
            ++n;
        }
    EXPECT_LT(sum / n, 0.12);
}

// ---- Previews --------------------------------------------------------------------------
struct Text {
    int x, y;
    // Not owned: the previews pass string literals, which outlive the drawing.
    const char* s;
    ui::TColor color;
    int height;
};

// Draws in list order, so a later text covers an earlier one. The previews use this for shadows by
// listing the dark copy first and the bright one a pixel or more away after it.
void Write(ui::TCanvas& c, const std::vector<Text>& texts, const char* font = "Arial") {
    // Without a clear brush each text would paint a filled box over the picture. The brush stays
    // clear afterwards, so Boxes has to set it back to solid.
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Font.Name = font;
    c.Font.Style = ui::fsBold;
    for (const Text& t : texts) {
        c.Font.Color = t.color;
        c.Font.SetHeight(t.height);
        c.TextOut(t.x, t.y, t.s);
    }
}

// Fills with the form colour before drawing the picture, so the colour shows wherever an offset
// leaves a margin. An 800 x 600 picture at (2, 4) leaves two columns on the left and four rows on
// top, and loses as much at the far edges.
ui::TBitmap Screen(int w, int h, ui::TColor form, const char* picture, int px, int py) {
    ui::TBitmap s(w, h);
    ui::TCanvas& c = s.Canvas();
    c.Brush.Color = form;
    c.FillRect(ui::Rect(0, 0, w, h));
    c.Draw(px, py, Load(picture));
    return s;
}

void Boxes(ui::TCanvas& c, const std::vector<ui::TRect>& boxes, ui::TColor fill) {
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Brush.Color = fill;
    // The outline takes the fill colour too, otherwise Rectangle would frame each box with
    // whatever pen was used last. Code that draws lines after this must set its own pen colour.
    c.Pen.Color = fill;
    for (const ui::TRect& r : boxes) c.Rectangle(r);
}

// Each block draws one screen or a family of screens into out, and the loop at the end writes them
// to files. Only the existence of those files is checked; whether the screens look right is left
// to the person viewing them.
TEST(ContentScreenPictures, ScreenPreviews) {
    std::vector<std::pair<std::string, ui::TBitmap>> out;
    const char* nations[] = {"GOTOVUSA", "GOTOVSCHAR", "GOTOVENG", "GOTOVJAPAN"};
    for (int n = 0; n < 4; ++n) {
        // The joined path is a temporary string. Its c_str() stays valid until the end of this
        // full expression, which is long enough because Screen loads the picture before it
        // returns.
        ui::TBitmap s = Screen(800, 600, ui::clGray, (std::string("\\BMP\\MENI\\") + nations[n] + ".BMP").c_str(), 2, 4);
        // Index 3 is GOTOVJAPAN, the one briefing whose turn counts are yellow instead of red.
        // Reordering nations would move this exception to another picture.
        const ui::TColor levels = n == 3 ? ui::clYellow : ui::clRed;
        Write(s.Canvas(), {{21, 13, "DEATH MATCH", ui::clYellow, 15}, {276, 14, "MISSION:", ui::clYellow, 15},
                           {275, 28, "BATTLE OF THE STRAIT", ui::clRed, 15}, {276, 65, "OBJECTIVE:", ui::clYellow, 15},
                           {275, 81, "Destroy all enemy units.", ui::clRed, 15},
                           {525, 16, "MAJOR VICTORY", ui::clYellow, 15}, {645, 16, "10 TURNS", levels, 15},
                           {525, 39, "VICTORY", ui::clYellow, 15}, {645, 39, "14 TURNS", levels, 15},
                           {276, 123, "RESTRICTION:", ui::clYellow, 15}, {277, 138, "None", ui::clRed, 15},
                           {276, 176, "PRODUCTION POINTS:", ui::clYellow, 15}, {424, 176, "900 PP", ui::clYellow, 15},
                           {276, 235, "LEVEL:", ui::clYellow, 15}, {331, 235, "CAPTAIN", ui::clYellow, 15},
                           {21, 141, "1. TURN", ui::clRed, 15}, {690, 444, "PURCHASE", ui::clYellow, 15},
                           {690, 500, "TUTORIAL", ui::clYellow, 15}, {700, 554, "OK", ui::clYellow, 15}});
        out.emplace_back(std::string("screen-briefing-") + nations[n], s);
    }
    {
        ui::TBitmap s = Screen(800, 600, ui::clGray, "\\BMP\\MENI\\TIRP.BMP", 0, 0);
        ui::TCanvas& c = s.Canvas();
        Boxes(c, {ui::Rect(39, 85, 255, 301), ui::Rect(291, 85, 507, 301), ui::Rect(543, 85, 759, 301)}, ui::clBlue);
        Write(c, {{100, 318, "CADET", ui::clRed, 13}, {340, 316, "CAPTAIN", ui::clYellow, 19},
                  {600, 318, "ADMIRAL", ui::clRed, 13}, {286, 450, "SELECT DIFFICULTY LEVEL", ui::clYellow, 16},
                  {380, 552, "OK", ui::clBlack, 19}});
        out.emplace_back("screen-difficulty", s);
    }
    for (const char* side : {"TIRP", "GOTOVnos"}) {
        ui::TBitmap s = Screen(800, 600, ui::clBlack, (std::string("\\BMP\\MENI\\") + side + ".BMP").c_str(), 0, 0);
        ui::TCanvas& c = s.Canvas();
        Boxes(c, {ui::Bounds(27, 46, 278, 153)}, ui::clBlack);
        // side is wrapped in a std::string because == on two char pointers would compare
        // addresses. TIRP gets a 300 x 300 box, the nation's picture a 400 x 400 one.
        Boxes(c, {std::string(side) == "TIRP" ? ui::Bounds(446, 19, 300, 300) : ui::Rect(360, 50, 760, 450)}, ui::clNavy);
        Write(c, {{31, 12, "SELECT GAME:", ui::clYellow, 15}, {27, 27, "MISSION:", ui::clBlack, 19},
                  {25, 285, "OBJECTIVE:", ui::clYellow, 15}, {25, 303, "Conquer all enemy major ports", ui::clYellow, 15},
                  {23, 352, "TIME:", ui::clYellow, 15}, {25, 378, "RESOURCE:", ui::clYellow, 15},
                  {380, 568, "BACK TO MENU", ui::clYellow, 15}, {630, 568, "START GAME", ui::clYellow, 15}});
        out.emplace_back(std::string("screen-side-") + side, s);
    }
    for (const char* hq : {"HQ", "GOTOVHOOD"}) {
        ui::TBitmap s = Screen(800, 600, ui::clSilver, (std::string("\\BMP\\MENI\\") + hq + ".BMP").c_str(), 0, 0);
        ui::TCanvas& c = s.Canvas();
        Write(c, {{72, 6, "HQ", ui::clBlack, 40}, {75, 8, "HQ", ui::clYellow, 40},
                  {179, 25, "TOTAL ACTIVE ENEMY UNITS: 7", ui::clBlack, 15}, {180, 26, "TOTAL ACTIVE ENEMY UNITS: 7", ui::clYellow, 15}});
        Write(c, {{179, 56, "Fire", ui::clRed, 12}, {214, 56, "Armor", ui::clBlack, 12}, {265, 56, "Speed", ui::clNavy, 12}});
        for (int r = 0; r < 12; ++r) {
            // Twelve rows 25 pixels apart, from y 72 to 347.
            const int y = 72 + 25 * r;
            Boxes(c, {ui::Bounds(10, y, 16, 13)}, ui::clYellow);
            Write(c, {{11, y, "DE", ui::clBlack, 12}, {31, y + 1, "USS Fletcher", ui::clNavy, 12},
                      {30, y, "USS Fletcher", ui::clYellow, 12}});
            for (int k = 0; k < 6; ++k) {
                // Six 3-pixel marks in steps of 5 make a small bar. The three bars start at x 182,
                // 215 and 268, below the Fire, Armor and Speed captions and in the same colours.
                Boxes(c, {ui::Bounds(182 + 5 * k, y + 5, 3, 3)}, ui::clRed);
                Boxes(c, {ui::Bounds(215 + 5 * k, y + 5, 3, 3)}, ui::clBlack);
                Boxes(c, {ui::Bounds(268 + 5 * k, y + 5, 3, 3)}, ui::clNavy);
            }
        }
        Write(c, {{585, 29, "OBJECTIVE", ui::clBlack, 16}, {585, 77, "ORDER OF BATTLE", ui::clBlack, 16},
                  {585, 123, "DESTROYED UNITS", ui::clBlack, 16}, {585, 432, "EXIT TO MENU", ui::clBlack, 16},
                  {585, 479, "EXIT TO WINDOWS", ui::clRed, 16}, {585, 527, "RETURN TO GAME", ui::clNavy, 16}},
              "Courier New");
        out.emplace_back(std::string("screen-headquarters-") + hq, s);
    }
    const struct {
        const char* file;
        ui::TColor rank;
    } ends[] = {{"POBusa", ui::clYellow}, {"POBnem", ui::clNavy}, {"POBeng", ui::clNavy}, {"POBjap", ui::clYellow},
                {"PORAZ", ui::clNavy}, {"LEX", ui::clYellow}};
    for (const auto& e : ends) {
        ui::TBitmap s = Screen(800, 600, ui::clSilver, (std::string("\\BMP\\MENI\\") + e.file + ".BMP").c_str(), 3, 3);
        ui::TCanvas& c = s.Canvas();
        // LEX is drawn with the loss tables but without result, rank or score, so its rank entry
        // goes unused.
        if (std::string(e.file) != "LEX")
            Write(c, {{300, 57, std::string(e.file) == "PORAZ" ? "DEFEAT" : "VICTORY", ui::clRed, 27},
                      {300, 96, "RANK: Commander", e.rank, 19}, {320, 126, "SCORE: 412", e.rank, 19}});
        // Two tables, with label columns at x 1 and x 400. The rules are drawn across the full
        // width on both passes because the second black column covers those of the first pass
        // between x 400 and 500.
        for (int side : {1, 400}) {
            Boxes(c, {ui::Rect(side, 310, side + 100, 571)}, ui::clBlack);
            for (int r = 0; r < 12; ++r) {
                // Skipped rows get neither a rule nor a label, so rows 0, 2 and 4 look twice as
                // high as the later ones.
                if (r == 1 || r == 3 || r == 5) continue;
                // Boxes has just left the pen black, which would hide the rules on the black
                // column.
                c.Pen.Color = ui::clRed;
                c.MoveTo(2, 309 + 22 * r);
                c.LineTo(797, 309 + 22 * r);
                Write(c, {{side, 310 + 22 * r, "DE:0", ui::clRed, 12}});
            }
            // Two cells to the right of the label column in row 6, at y 310 + 132 = 442. For the
            // left table they start at x 101 and 122.
            Boxes(c, {ui::Bounds(side + 100, 310 + 22 * 6, 21, 21), ui::Bounds(side + 121, 310 + 22 * 6, 21, 21)}, ui::clBlue);
        }
        Write(c, {{101, 575, "LOST UNITS", ui::clYellow, 12}, {500, 575, "DESTROYED ENEMY UNITS", ui::clYellow, 12}});
        out.emplace_back(std::string("screen-end-") + e.file, s);
    }
    {
        ui::TBitmap s(804, 600);
        ui::TCanvas& c = s.Canvas();
        c.Brush.Color = ui::clSilver;
        c.FillRect(ui::Rect(0, 0, 804, 600));
        // The strip is 232 pixels high, so from y 368 it ends exactly at the bottom edge, 600. The
        // grey box drawn next reaches down to y 377 and overlaps its top rows.
        c.Draw(1, 368, Load("\\BMP\\MENI\\KRATKITIRP.BMP"));
        Boxes(c, {ui::Rect(4, 42, 798, 377)}, ui::clGray);
        Boxes(c, {ui::Bounds(8, 392, 205, 132)}, ui::clNavy);
        Write(c, {{228, 387, "PRODUCTION POINTS:", ui::clBlack, 11}, {395, 386, "900", ui::clRed, 16},
                  {518, 388, "RESTRICTION:", ui::clBlack, 11}, {518, 407, "Storm ocean:", ui::clRed, 13},
                  {518, 428, "Submarines can not operate.", ui::clRed, 13}});
        out.emplace_back("screen-purchase", s);
    }
    {
        ui::TBitmap s = Screen(800, 600, ui::clBlack, "\\BMP\\MENI\\sareni.JPG", 0, 0);
        ui::TCanvas& c = s.Canvas();
        ui::TBitmap emblem = Load("\\BMP\\MENI\\ZNAK.BMP"), logo = Load("\\BMP\\MENI\\LOGO.BMP");
        // Must be set before the two Draw calls, or the background of each picture would be
        // painted as a solid rectangle over the loading picture.
        emblem.Transparent = logo.Transparent = true;
        c.Draw(580, 85, emblem);
        c.Draw(607, 215, logo);
        Write(c, {{21, 7, "Ver 1.93", ui::clBlue, 15}, {596, 14, "IRONWAKE", ui::clWhite, 26},
                  {358, 514, "LOADING...", ui::clBlack, 13}});
        Boxes(c, {ui::Bounds(248, 530, 140, 17)}, ui::clNavy);
        Write(c, {{263, 550, "BEST PERFORMANCE WITH RESOLUTION 800x600", ui::clBlack, 11}});
        out.emplace_back("screen-loading", s);
    }
    const struct {
        const char* file;
        ui::TColor color;
        const char* line;
    } messages[] = {{"PORUKA", ui::clNavy, "MAJOR VICTORY: 9 TURNS"}, {"AVIO", ui::clRed, "Deploy Air Force units:"},
                    {"LUKAPC", ui::clNavy, "You have liberated"}, {"LUKA", ui::clRed, "Enemy has conquered"}};
    for (const auto& m : messages) {
        ui::TBitmap s = Screen(346, 240, ui::clSilver, (std::string("\\BMP\\MENI\\") + m.file + ".JPG").c_str(), 0, 0);
        ui::TCanvas& c = s.Canvas();
        Boxes(c, {ui::Bounds(145, 20, 52, 33)}, ui::clNavy);
        Write(c, {{110, 1, "INFORMATION", m.color, 15}, {70, 60, m.line, m.color, 15},
                  {70, 83, "Major Port Valletta", m.color, 15}}, "Courier New");
        out.emplace_back(std::string("screen-message-") + m.file, s);
    }
    {
        ui::TBitmap s(207, 290 + 131);
        ui::TCanvas& c = s.Canvas();
        c.Brush.Color = ui::clSilver;
        c.FillRect(ui::Rect(0, 0, 207, 421));
        c.Draw(0, 0, Load("\\BMP\\MENI\\maska.BMP"));
        // Drawn after maska.BMP, which is 285 high, so that plate stays visible only down to y
        // 130. This one ends at 130 + 156 = 286, just above the strip at 290.
        c.Draw(0, 130, Load("\\BMP\\MENI\\maska2.BMP"));
        Boxes(c, {ui::Rect(3, 34, 143, 67), ui::Rect(3, 164, 143, 197)}, ui::clSilver);
        Write(c, {{2, 1, "DE Destroyer", ui::clBlack, 12}, {3, 2, "DE Destroyer", ui::clYellow, 12},
                  {2, 17, "Fletcher", ui::clNavy, 13}, {3, 18, "Fletcher", ui::clYellow, 13},
                  {3, 71, "FIRE", ui::clYellow, 12}, {3, 86, "ARMOR", ui::clYellow, 12},
                  {51, 109, "YES", ui::clRed, 12}, {3, 132, "BB Battleship", ui::clYellow, 12}});
        // The strip has to be drawn before the texts on it. Its turn text at (2, 294) is picture
        // pixel (2, 4), the corner of the "turn and points" box in the contrast test.
        c.Draw(0, 290, Load("\\BMP\\MENI\\MALIbrod.BMP"));
        Write(c, {{2, 294, "1.turn", ui::clBlack, 12}, {51, 294, "PP: 900", ui::clRed, 12}});
        out.emplace_back("screen-unit-panel", s);
    }
    for (const auto& [name, bmp] : out) {
        SCOPED_TRACE(name);
        // EXPECT lets the remaining previews be written when one fails, and the trace names the
        // one that did.
        EXPECT_TRUE(std::filesystem::is_regular_file(contact::WriteSheet(bmp, name, 1)));
    }
}

}  // namespace
