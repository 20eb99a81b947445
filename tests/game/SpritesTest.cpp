// Cutting the sprite sheets into picture lists, the coast textures, the sea tiles, the view
// bitmaps and the range shapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "state/GameState.h"
#include "battle/Sprites.h"
#include "state/UnitClasses.h"
#include "rtl/Errors.h"
#include "sys/Sys.h"
#include "tests/rtl/TempDir.h"

namespace {

constexpr std::uint32_t LineColour = 0xFF00FF;  // the lines between frames

// A game folder whose sheets have the game's layouts and every frame filled with a colour of
// its own, so a cut frame tells exactly where it came from.
class SheetFolder {
public:
    // A frame's place in its sheet in pixels, without the line beside or below it.
    struct Frame {
        int x, y, w, h;
    };

    SheetFolder() {
        Grid("BRUSH2.BMP", 8, 8, 1, 1);
        Grid("0.BMP", 42, 42, 1, 1);
        Grid("MR_POZ.BMP", 42, 42, 7, 1);
        Grid("MR_SIM.BMP", 42, 42, 12, 1);
        Grid("MR_COSAK.BMP", 42, 42, 4, 4);
        Grid("MR_ZEM.BMP", 42, 42, 5, 10);
        Grid("ZASTAVE.BMP", 52, 33, 4, 1);
        for (const char* f : {"MR_OZN.BMP", "MR_OZN2.BMP", "MR_OZNpc.BMP"}) Grid(f, 14, 10, 3, 15);
        // The player's and the computer's pictures are each spread over three sheets of 128, 136
        // and 64 frames, 328 in all.
        for (const char* suffix : {"", "pc"}) {
            Grid(std::string("MR_OBJ") + suffix + ".BMP", 42, 42, 8, 16);
            Grid(std::string("MR_OBJ2") + suffix + ".BMP", 42, 42, 8, 17);
            Grid(std::string("MR_OBJ3") + suffix + ".BMP", 42, 42, 8, 8);
        }
        Grid("MR_SARA.BMP", 42, 42, 3, 1);
        // Two blocks of three rows: eight columns above, five below.
        std::vector<Frame> side;
        // The steps of 121 and 34 are the frame size of 120 x 33 plus the line. That makes 3 * 8 +
        // 3 * 5 = 39 frames, and the space right of the five lower columns keeps the line colour.
        for (int u = 0; u < 6; ++u)
            for (int s = 0; s < (u < 3 ? 8 : 5); ++s) side.push_back({121 * s, 34 * u, 120, 33});
        Sheet("VELIKA.BMP", 8 * 121 - 1, 6 * 34 - 1, side);
        Grid("MR_BUM.BMP", 42, 42, 4, 3);
        Grid("MR_MZAS.BMP", 17, 12, 4, 1);
        Grid("MR_STETA.BMP", 17, 17, 4, 1);
        // One row per tile set, 17 pairs of touching frames with a line after each pair.
        std::vector<Frame> tex;
        // A pair takes 42 + 42 + 1 = 85 pixels, so the second frame of a pair starts right at the
        // edge of the first. A row takes 42 + 1 = 43.
        for (int set = 0; set < 17; ++set)
            for (int i = 0; i < 17; ++i) {
                tex.push_back({85 * i, 43 * set, 42, 42});
                tex.push_back({85 * i + 42, 43 * set, 42, 42});
            }
        Sheet("MR_TEX.BMP", 85 * 17 - 1, 43 * 17 - 1, tex);
    }

    const std::string& Path() const { return dir_.path(); }
    void Remove(const std::string& file) { std::filesystem::remove(dir_ / ("BMP/" + file)); }

    // The colour of the frame whose top-left corner is (x, y) of the sheet.
    std::uint32_t ColourAt(const std::string& file, int x, int y) const {
        // Asking for a place where no frame starts is a mistake in the test table and is reported
        // as a failure. The 0 returned then matches no frame, since the colours start at 97.
        auto it = colours_.find({file, x, y});
        if (it == colours_.end()) ADD_FAILURE() << "no frame of " << file << " at " << x << "," << y;
        return it == colours_.end() ? 0 : it->second;
    }

private:
    // Lays out equal frames row by row with a one-pixel line between them and none at the outer
    // edge: 5 columns of 42 make a sheet 5 * 43 - 1 = 214 pixels wide.
    void Grid(const std::string& file, int w, int h, int columns, int rows) {
        std::vector<Frame> frames;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) frames.push_back({c * (w + 1), r * (h + 1), w, h});
        Sheet(file, columns * (w + 1) - 1, rows * (h + 1) - 1, frames);
    }
    void Sheet(const std::string& file, int w, int h, const std::vector<Frame>& frames) {
        ui::TBitmap b(w, h);
        ui::Surface& s = b.Pixels();
        // The whole sheet gets the line colour first and the frames are painted over it, so a cut
        // that strays outside a frame picks up either the line colour or a neighbour's colour.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) s.Row(y)[x] = LineColour;
        for (const Frame& f : frames) {
            // next_ runs on from sheet to sheet, so a colour names one frame of one file and not
            // just a place within a file. The 1522 frames reach 1522 * 97 = 147634, far below
            // LineColour.
            const std::uint32_t colour = ++next_ * 97;  // distinct, never the line colour
            colours_[{file, f.x, f.y}] = colour;
            for (int y = f.y; y < f.y + f.h; ++y)
                for (int x = f.x; x < f.x + f.w; ++x) s.Row(y)[x] = colour;
        }
        dir_.MakeDir("BMP");
        b.SaveToFile(dir_ / ("BMP/" + file));
    }

    rtltest::TempDir dir_;
    std::map<std::tuple<std::string, int, int>, std::uint32_t> colours_;
    std::uint32_t next_ = 0;
};

// The one colour of a whole frame, or LineColour + 1 when the frame is not of one colour.
std::uint32_t FrameColour(const ui::TImageList& list, int index) {
    ui::TBitmap b;
    list.GetBitmap(index, b);
    const ui::Surface& s = b.Pixels();
    // A frame of the wrong size gets the same answer as a mixed one, so callers have one value to
    // test for. No painted frame has that colour.
    if (s.Width() != list.Width() || s.Height() != list.Height()) return LineColour + 1;
    const std::uint32_t first = s.Row(0)[0];
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Row(y)[x] != first) return LineColour + 1;
    return first;
}

// The lists that LoadSprites fills. CoastTextures and SeaTiles are left out because
// LoadCoastTextures and BuildSeaTileList fill them, and they would upset the totals.
std::vector<ui::TImageList*> AllLists() {
    return {&SeaTileSheet, &MapSymbols, &CornerPieces,     &LandTiles,  &Flags,      &ClassIcons,
            &ClassIconsActed, &ClassIconsComputer, &PlayerPictures, &ComputerPictures, &LandPatterns,
            &SideViews,  &Explosions, &SmallFlags, &DamageMarks};
}

int TotalFrames() {
    int n = 0;
    for (const ui::TImageList* l : AllLists()) n += l->Count();
    return n;
}

class SpritesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The headless backend is started before the first bitmap is drawn. The sheets are then
        // made once and shared, so a test must not change them.
        sys::Init(sys::Backend::Headless);
        folder_ = new SheetFolder;
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override {
        savedDir_ = GameDir;
        GameDir = folder_->Path();
        // The lists are globals and keep their frames from one test to the next; the frame totals
        // and the empty list after a failed load depend on starting from nothing.
        for (ui::TImageList* l : AllLists()) l->Clear();
    }
    void TearDown() override { GameDir = savedDir_; }

    static SheetFolder* folder_;
    std::string savedDir_;
};
SheetFolder* SpritesTest::folder_ = nullptr;

// Frame index of a list must be the frame whose top-left corner is (x, y) in file.
struct Sample {
    int index;
    const char* file;
    int x, y;
};
struct ListCase {
    const char* name;
    ui::TImageList* list;
    int w, h, count;
    bool masked;
    std::vector<Sample> samples;
};

TEST_F(SpritesTest, EveryListGetsItsFramesFromTheirPlaces) {
    LoadSprites();
    // In a plain grid the index runs along the rows: LandTiles 7 is row 1, column 2 of five, at (2
    // * 43, 43) = (86, 43). PlayerPictures runs on across its sheets, so 128 opens the second and
    // 128 + 136 = 264 the third. In SideViews 38 is 24 + 4 * 3 + 2, which is column 4, row 2 of
    // the lower block, at (484, 170).
    const ListCase cases[] = {
        {"SeaTileSheet", &SeaTileSheet, 42, 42, 7, true, {{0, "MR_POZ.BMP", 0, 0}, {6, "MR_POZ.BMP", 258, 0}}},
        {"MapSymbols", &MapSymbols, 42, 42, 12, true, {{1, "MR_SIM.BMP", 43, 0}, {11, "MR_SIM.BMP", 473, 0}}},
        {"CornerPieces", &CornerPieces, 42, 42, 16, true, {{5, "MR_COSAK.BMP", 43, 43}, {15, "MR_COSAK.BMP", 129, 129}}},
        {"LandTiles", &LandTiles, 42, 42, 50, true, {{7, "MR_ZEM.BMP", 86, 43}, {49, "MR_ZEM.BMP", 172, 387}}},
        {"Flags", &Flags, 52, 33, 4, false, {{0, "ZASTAVE.BMP", 0, 0}, {3, "ZASTAVE.BMP", 159, 0}}},
        {"ClassIcons", &ClassIcons, 14, 10, 45, false, {{1, "MR_OZN.BMP", 15, 0}, {44, "MR_OZN.BMP", 30, 154}}},
        {"ClassIconsActed", &ClassIconsActed, 14, 10, 45, false, {{3, "MR_OZN2.BMP", 0, 11}, {44, "MR_OZN2.BMP", 30, 154}}},
        {"ClassIconsComputer", &ClassIconsComputer, 14, 10, 45, false, {{44, "MR_OZNpc.BMP", 30, 154}}},
        {"PlayerPictures", &PlayerPictures, 42, 42, 328, true,
         {{0, "MR_OBJ.BMP", 0, 0}, {9, "MR_OBJ.BMP", 43, 43}, {127, "MR_OBJ.BMP", 301, 645},
          {128, "MR_OBJ2.BMP", 0, 0}, {263, "MR_OBJ2.BMP", 301, 688}, {264, "MR_OBJ3.BMP", 0, 0},
          {327, "MR_OBJ3.BMP", 301, 301}}},
        {"ComputerPictures", &ComputerPictures, 42, 42, 328, true,
         {{0, "MR_OBJpc.BMP", 0, 0}, {127, "MR_OBJpc.BMP", 301, 645}, {128, "MR_OBJ2pc.BMP", 0, 0},
          {327, "MR_OBJ3pc.BMP", 301, 301}}},
        {"LandPatterns", &LandPatterns, 42, 42, 3, true, {{2, "MR_SARA.BMP", 86, 0}}},
        // Column by column: three rows of each column before the next column.
        {"SideViews", &SideViews, 120, 33, 39, false,
         {{0, "VELIKA.BMP", 0, 0}, {1, "VELIKA.BMP", 0, 34}, {3, "VELIKA.BMP", 121, 0},
          {23, "VELIKA.BMP", 847, 68}, {24, "VELIKA.BMP", 0, 102}, {38, "VELIKA.BMP", 484, 170}}},
        {"Explosions", &Explosions, 42, 42, 12, true, {{4, "MR_BUM.BMP", 0, 43}, {11, "MR_BUM.BMP", 129, 86}}},
        {"SmallFlags", &SmallFlags, 17, 12, 4, false, {{3, "MR_MZAS.BMP", 54, 0}}},
        {"DamageMarks", &DamageMarks, 17, 17, 4, false, {{3, "MR_STETA.BMP", 54, 0}}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.list->Width(), c.w);
        EXPECT_EQ(c.list->Height(), c.h);
        EXPECT_EQ(c.list->Masked(), c.masked);
        // This has to stop the test, because the loop below reads frames up to c.count.
        ASSERT_EQ(c.list->Count(), c.count);
        // Each frame is one whole frame of a sheet (no line, no neighbour), each a different one.
        std::set<std::uint32_t> seen;
        for (int i = 0; i < c.count; ++i) {
            const std::uint32_t colour = FrameColour(*c.list, i);
            EXPECT_NE(colour, LineColour + 1) << "frame " << i << " is not one whole frame";
            EXPECT_TRUE(seen.insert(colour).second) << "frame " << i << " repeats another";
        }
        // Whole and distinct frames could still be in the wrong order; the samples pin the order
        // down, above all at the ends and where one sheet follows another.
        for (const Sample& s : c.samples)
            EXPECT_EQ(FrameColour(*c.list, s.index), folder_->ColourAt(s.file, s.x, s.y)) << "frame " << s.index;
    }
    EXPECT_EQ(BrushBitmap.Width(), 8);
}

TEST_F(SpritesTest, ProgressStepsFallAfterTheirSheets) {
    // Frames in all lists at each of the 17 steps.
    std::vector<int> atStep;
    // The callback runs in the middle of loading, so each entry is the number of frames cut before
    // that step.
    LoadSprites([&] { atStep.push_back(TotalFrames()); });
    // The differences are the frames cut between steps: 35 to 89 is LandTiles and Flags together
    // (50 + 4), 224 to 488 the first two player sheets (128 + 136), and 680 to 880 the last two
    // computer sheets (136 + 64). The repeated 552 is a step with no new frames.
    const std::vector<int> want = {0,   7,   19,  35,  89,  134, 179, 224, 488,
                                   552, 552, 680, 880, 883, 922, 934, 938};
    EXPECT_EQ(atStep, want);
    EXPECT_EQ(static_cast<int>(atStep.size()), SpriteLoadSteps);
    // The last four frames come after the last step: 938 + 4 = 942.
    EXPECT_EQ(TotalFrames(), 942);
}

TEST_F(SpritesTest, MissingSheetRaisesFileNotFoundAndKeepsWhatWasCut) {
    // A folder of its own, because removing a sheet from the shared one would break the other
    // tests.
    SheetFolder broken;
    broken.Remove("MR_SARA.BMP");
    GameDir = broken.Path();
    int steps = 0;
    try {
        LoadSprites([&] { ++steps; });
        FAIL() << "no error";
    } catch (const rtl::EInOutError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    // The thirteenth step falls when 880 frames are cut, just before MR_SARA.BMP is needed. The
    // error comes before the fourteenth, so the lists already filled stay whole and LandPatterns
    // stays empty.
    EXPECT_EQ(steps, 13);
    EXPECT_EQ(ComputerPictures.Count(), 328);
    EXPECT_EQ(LandPatterns.Count(), 0);
}

TEST_F(SpritesTest, CoastTexturesComeFromTheRowOfTheTileSet) {
    struct Case {
        Byte set;
        std::vector<Sample> samples;
    };
    // Set n is row n - 1, so set 9 starts at y = 8 * 43 = 344. Frame 5 is the second of pair 2, at
    // x = 2 * 85 + 42 = 212, and frame 33 the second of pair 16, at 1402.
    const Case cases[] = {
        {1, {{0, "MR_TEX.BMP", 0, 0}, {1, "MR_TEX.BMP", 42, 0}, {2, "MR_TEX.BMP", 85, 0}, {33, "MR_TEX.BMP", 1402, 0}}},
        {17, {{0, "MR_TEX.BMP", 0, 688}, {33, "MR_TEX.BMP", 1402, 688}}},
        {9, {{5, "MR_TEX.BMP", 212, 344}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.set));
        LoadCoastTextures(c.set);  // replaces the previous set's frames
        ASSERT_EQ(CoastTextures.Count(), 34);
        EXPECT_TRUE(CoastTextures.Masked());
        // The frames of a pair touch, so a cut one pixel too wide or too far over takes in the
        // neighbour's colour and is caught here.
        for (int i = 0; i < 34; ++i) EXPECT_NE(FrameColour(CoastTextures, i), LineColour + 1) << i;
        for (const Sample& s : c.samples)
            EXPECT_EQ(FrameColour(CoastTextures, s.index), folder_->ColourAt(s.file, s.x, s.y)) << s.index;
    }
}

TEST_F(SpritesTest, SeaTilesAreTheSheetsFramesDrawnOpaque) {
    LoadSprites();
    // Set the wrong way round on purpose: the check for an unmasked list then proves that
    // BuildSeaTileList switches masking off.
    SeaTiles.SetMasked(true);
    BuildSeaTileList();
    BuildSeaTileList();  // a second battle starts from an empty list
    ASSERT_EQ(SeaTiles.Count(), 7);
    EXPECT_FALSE(SeaTiles.Masked());
    ui::TBitmap target(42, 42);
    for (int i = 0; i < 7; ++i) {
        // White is none of the frames' colours, so a frame drawn as transparent would leave the
        // cell white and fail the comparison.
        target.Canvas().Brush.Color = ui::clWhite;
        target.Canvas().FillRect(ui::Rect(0, 0, 42, 42));
        SeaTiles.Draw(target.Canvas(), 0, 0, i);
        // A frame of one colour is all transparent in a masked list; here it covers the cell.
        EXPECT_EQ(target.Pixels().Row(41)[0], folder_->ColourAt("MR_POZ.BMP", 43 * i, 0)) << i;
    }
}

TEST_F(SpritesTest, ViewBitmapsAreMadeAfresh) {
    CreateViewBitmaps();
    // The brush and pen are changed between the two calls, so the red brush and pmCopy found
    // afterwards must come from the second call and are not left over from the first.
    CellBitmap.Canvas().Brush.Color = ui::clBlue;
    CellBitmap.Canvas().Pen.Mode = ui::TPenMode::pmNotXor;
    CreateViewBitmaps();
    EXPECT_EQ(ViewBitmap.Width(), 588);
    EXPECT_EQ(ViewBitmap.Height(), 588);
    EXPECT_FALSE(ViewBitmap.Transparent);
    EXPECT_EQ(CellBitmap.Width(), 42);
    EXPECT_EQ(CellBitmap.Height(), 42);
    EXPECT_EQ(CellBitmap.Canvas().Brush.Color, ui::clRed);
    EXPECT_EQ(CellBitmap.Canvas().Pen.Mode, ui::TPenMode::pmCopy);
}

TEST(RangeMasks, ShapesOfTheSixRangeClasses) {
    InitClassTables();
    // Every cell starts as true, so BuildRangeMasks has to clear the cells outside a shape as well
    // as set those inside.
    for (auto& m : RangeMasks)
        for (auto& col : m) col.fill(true);
    BuildRangeMasks();
    // The counts and the cells tested below fit a cross (5), a 3 x 3 square (9), a diamond of
    // radius 2 (13), a 5 x 5 square without its corners (21), the full 5 x 5 square (25) and a
    // disc (37).
    const int cells[6] = {5, 9, 13, 21, 25, 37};
    for (int cls = 0; cls <= 5; ++cls) {
        SCOPED_TRACE(cls);
        int n = 0;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy) {
                n += RangeMasks[cls][dx][dy];
                // Swapping dx and dy or turning both signs must not change the answer, so one
                // tested cell also speaks for its mirror images.
                EXPECT_EQ(RangeMasks[cls][dx][dy], RangeMasks[cls][dy][dx]);
                EXPECT_EQ(RangeMasks[cls][dx][dy], RangeMasks[cls][-dx][-dy]);
            }
        EXPECT_EQ(n, cells[cls]);
        EXPECT_TRUE(RangeMasks[cls][0][0]);
    }
    // The disc takes cells up to dx * dx + dy * dy = 10: (-3, -1) gives 10 and is in, (2, 3) gives
    // 13 and is out.
    EXPECT_TRUE(RangeMasks[5][-3][-1]);
    EXPECT_TRUE(RangeMasks[5][1][3]);
    EXPECT_FALSE(RangeMasks[5][2][3]);
    EXPECT_TRUE(RangeMasks[3][1][2]);
    EXPECT_FALSE(RangeMasks[3][2][2]);
    EXPECT_TRUE(RangeMasks[0][0][1]);
    EXPECT_FALSE(RangeMasks[0][1][1]);
    EXPECT_TRUE(RangeMasks[1][1][1]);
    EXPECT_FALSE(RangeMasks[1][0][2]);
    EXPECT_TRUE(RangeMasks[2][0][-2]);
    EXPECT_FALSE(RangeMasks[2][1][-2]);
    EXPECT_TRUE(RangeMasks[4][-2][2]);
    EXPECT_FALSE(RangeMasks[4][0][3]);
    // The widest shape is the search spiral's disc.
    for (const TOffset& o : SpiralOffsets) EXPECT_TRUE(RangeMasks[5][o.DX][o.DY]);
}

}  // namespace
