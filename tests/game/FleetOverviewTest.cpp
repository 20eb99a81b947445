// The fleet overview: the order of battle with each unit in the box of its category, clipped to
// the background, and the loss tables as the end-of-mission screen draws them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle/Sprites.h"
#include "campaign/U85_KRAJ.h"
#include "campaign/U90_FLOTA.h"
#include "state/UnitClasses.h"
#include "sys/Png.h"
#include "tests/game/support/GameFolderFixture.h"
#include "tests/rtl/TempDir.h"

namespace {

// The form draws its picture at (2, 4).
constexpr int OffX = 2;
constexpr int OffY = 4;

std::uint32_t Rgb(std::uint32_t px) { return px & 0xFFFFFFu; }
constexpr std::uint32_t Blue = 0x0000FFu;

// A copy of the screen.
std::vector<std::uint32_t> Screen() {
    const std::uint32_t* p = sys::ScreenPixels();
    return {p, p + sys::ScreenWidth * sys::ScreenHeight};
}

class FleetOverviewTest : public gametest::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        ResetMissionState();
        ResetCampaignState();
        LoadSprites();
        CreateViewBitmaps();
        FontScale = 1.0;
        GameType = 2;
        PlayerNation = 1;
        EnemyNation = 2;
        ui::Application().CreateForm(F2_MENI);  // the main form, beneath as in the game
        ui::Application().CreateForm(F90_FLOTA);
    }
    // The next player slot gets an alive unit of class cls.
    Word Add(Byte cls, Byte alive = 1) {
        const Word n = static_cast<Word>(PlayerUnitBase + ++PlayerUnitCount);
        TUnitRec& u = Units[n];
        u = TUnitRec{};
        u.TIP = cls;
        u.BMP = UnitClasses[cls].PictureRow;
        u.Alive = alive;
        return n;
    }
    void Lose(Byte cls, Byte side) {
        const Byte n = static_cast<Byte>(LossList[0].Class + 1);
        LossList[0].Class = n;
        LossList[n] = TLossEntry{cls, side};
    }
    void ShowMode(Byte mode) {
        FleetScreenMode = mode;
        if (F90_FLOTA->Visible()) F90_FLOTA->Invalidate();
        else F90_FLOTA->Show();
        ui::Application().ProcessMessages();
    }
    // The slot rectangle of slot n of a box, on the screen: its blue inside.
    static ui::TRect SlotInside(int box, int n) {
        const TFleetBoxShape& s = FleetBoxShape(box);
        const int x = s.X + TileSize * (n % s.PerRow) + OffX;
        const int y = s.Y + s.CellHeight * (n / s.PerRow) + OffY;
        return ui::Rect(x + 5, y + 3, x + 37, y + s.CellHeight - 3);
    }
    // True when every pixel of r on the screen is blue: an empty slot.
    static bool AllBlue(const ui::TRect& r) {
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (Rgb(gametest::ScreenAt(x, y)) != Blue) return false;
        return true;
    }
    // Pixels inside a slot that differ from what frame, drawn over the blue slot, gives: the
    // tile whose top-left is (x, y) on the screen, rows y0..y1 of the tile, the class icon's
    // corner (27..41, 3..13) left out when skipIcon.
    static int TileMismatches(int x, int y, int frame, int y0, int y1, bool skipIcon) {
        ui::TBitmap want(42, 42);
        want.Canvas().Brush.Color = ui::clBlue;
        want.Canvas().FillRect(ui::Rect(0, 0, 42, 42));
        PlayerPictures.Draw(want.Canvas(), 0, 0, frame);
        int bad = 0;
        for (int ty = y0; ty < y1; ++ty)
            for (int tx = 5; tx < 37; ++tx) {
                if (skipIcon && tx >= 27 && ty >= 3 && ty < 13) continue;
                if (Rgb(want.Pixels().Row(ty)[tx]) != Rgb(gametest::ScreenAt(x + tx, y + ty))) ++bad;
            }
        return bad;
    }
};

TEST(FleetBoxes, EachCategoryHasItsBox) {
    struct Case {
        Byte cls;
        int box;
    } cases[] = {
        {70, 1}, {73, 1}, {79, 1}, {60, 2}, {66, 2}, {69, 2}, {50, 3}, {58, 3}, {59, 3},
        {40, 4}, {48, 4}, {49, 4}, {20, 5}, {26, 5}, {30, 5}, {10, 6}, {18, 6}, {19, 6},
        {80, 7}, {84, 7}, {89, 7}, {1, 8},  {2, 8},  {9, 8},  {90, 8}, {96, 8}, {99, 8},
        // No box: nothing, the unused escort decade, port artillery.
        {0, 0},  {31, 0}, {39, 0}, {100, 0}, {106, 0}, {255, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FleetBoxOfClass(c.cls), c.box) << int(c.cls);
    // The boxes of two-cell ships hold their ships in two-tile cells.
    for (int b = 1; b <= FleetBoxCount; ++b) EXPECT_EQ(FleetBoxShape(b).CellHeight, b <= 3 ? 84 : 42) << b;
}

// One unit of each category, a dead one, and one above PlayerUnitCount: each alive unit in the
// first slot of its box, bow above stern for two-cell ships, every other slot still empty.
TEST_F(FleetOverviewTest, EachUnitStandsInTheBoxOfItsCategory) {
    const Byte classes[] = {73, 63, 53, 43, 30, 13, 83, 3};
    for (Byte cls : classes) Add(cls);
    Add(56, 0);                                   // sunk: not shown
    Units[PlayerUnitBase + PlayerUnitCount + 1].TIP = 66;  // beyond the last slot in use
    Units[PlayerUnitBase + PlayerUnitCount + 1].Alive = 1;
    ShowMode(1);
    sys::SaveScreenPng(gametest::OutDir("/fleet") + "/one-of-each.png");
    for (int b = 1; b <= FleetBoxCount; ++b) {
        SCOPED_TRACE(FleetBoxShape(b).Caption);
        EXPECT_EQ(FleetBoxes[b].Count, 1);
        const TFleetBoxShape& s = FleetBoxShape(b);
        const Word bmp = UnitClasses[classes[b - 1]].PictureRow;
        EXPECT_EQ(TileMismatches(s.X + OffX, s.Y + OffY, bmp * 8 + 6, 3, b <= 3 ? 42 : 39, true), 0);
        if (b <= 3) {
            EXPECT_EQ(TileMismatches(s.X + OffX, s.Y + OffY + 42, (bmp + 1) * 8 + 6, 0, 39, false), 0);
        }
        // Its class icon, in the upper tile.
        EXPECT_FALSE(AllBlue(ui::Rect(s.X + OffX + 27, s.Y + OffY + 3, s.X + OffX + 37, s.Y + OffY + 13)));
        for (int n = 1; n < s.Capacity; ++n) EXPECT_TRUE(AllBlue(SlotInside(b, n))) << n;
    }
}

// A full box: the unit past its capacity is left out, and the picture is the same as with
// the box just full.
TEST_F(FleetOverviewTest, AFullBoxLeavesTheRestOut) {
    struct Case {
        Byte cls;
        int box, capacity;
    } cases[] = {{43, 4, 15}, {80, 7, 8}, {93, 8, 8}, {76, 1, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.cls));
        ResetMissionState();
        for (int k = 0; k < c.capacity; ++k) Add(c.cls);
        ShowMode(1);
        const std::vector<std::uint32_t> full = Screen();
        for (int n = 0; n < c.capacity; ++n) EXPECT_FALSE(AllBlue(SlotInside(c.box, n))) << n;
        Add(c.cls);
        ShowMode(1);
        EXPECT_EQ(FleetBoxes[c.box].Count, c.capacity);
        EXPECT_TRUE(Screen() == full);
        if (c.box == 4) sys::SaveScreenPng(gametest::OutDir("/fleet") + "/sixteen-destroyers.png");
    }
}

TEST_F(FleetOverviewTest, NoUnitsShowsEmptyBoxesUnderTheFlag) {
    ShowMode(1);
    for (int b = 1; b <= FleetBoxCount; ++b) {
        EXPECT_EQ(FleetBoxes[b].Count, 0);
        for (int n = 0; n < FleetBoxShape(b).Capacity; ++n) EXPECT_TRUE(AllBlue(SlotInside(b, n))) << b << " " << n;
    }
    // The flag at (372, 5) of the picture: the US flag is not a plain background.
    ui::TBitmap flag(52, 33);
    Flags.Draw(flag.Canvas(), 0, 0, 0);
    EXPECT_EQ(Rgb(gametest::ScreenAt(372 + OffX + 26, 5 + OffY + 16)), Rgb(flag.Pixels().Row(16)[26]));
}

// A background smaller than the screen: the picture is that size, and whatever lies past it
// (boxes, units, captions) is cut off; the form shows its own colour there.
TEST_F(FleetOverviewTest, ThePictureIsClippedToItsBackground) {
    rtltest::TempDir dir;
    ui::TBitmap small(300, 200);
    small.Canvas().Brush.Color = ui::clGreen;
    small.Canvas().FillRect(ui::Rect(0, 0, 300, 200));
    const std::string path = (std::filesystem::path(dir.path()) / "small.bmp").string();
    small.SaveToFile(path);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GameDir = gametest::DamagedGameFolder(std::filesystem::path(dir.path()) / "game", "BMP/MENI/GOTOVUSA.BMP", bytes);
    for (Byte cls : {73, 63, 53, 43, 43, 43, 30, 13, 83, 3}) Add(cls);
    ShowMode(1);
    sys::SaveScreenPng(gametest::OutDir("/fleet") + "/clipped.png");
    const ui::TRect pic = ui::Rect(OffX, OffY, OffX + 300, OffY + 200);
    const ui::TRect ok = F90_FLOTA->btOK->BoundsRect();
    int outside = 0, inside = 0;
    for (int y = 0; y < sys::ScreenHeight; ++y)
        for (int x = 0; x < sys::ScreenWidth; ++x) {
            if (ok.Contains(x, y)) continue;
            const std::uint32_t px = Rgb(gametest::ScreenAt(x, y));
            if (pic.Contains(x, y)) inside += px != 0;
            else outside += px != 0;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 300 * 200 / 2);
    // The carrier at (41, 70) lies inside and is drawn.
    EXPECT_EQ(FleetBoxes[1].Count, 1);
    EXPECT_FALSE(AllBlue(SlotInside(1, 0)));
}

}  // namespace

namespace {

// The destroyed units against the end-of-mission screen for the same losses: the abbreviation
// grids with their counts and every loss icon, pixel for pixel, only moved by where each screen
// puts its tables (the end screen's player table at x 1 of the form, the overview's at x 2 of
// its picture, drawn at (2, 4)).
class FleetLossesTest : public FleetOverviewTest {
protected:
    void SetUp() override {
        FleetOverviewTest::SetUp();
        ui::Application().CreateForm(F85_KRAJ);
        EndMedalImages = ui::TImageList();
    }
    std::vector<std::uint32_t> EndScreen() {
        MissionResult = 0;
        F85_KRAJ->Show();
        ui::Application().ProcessMessages();
        std::vector<std::uint32_t> s = Screen();
        F85_KRAJ->Hide();
        ui::Application().ProcessMessages();
        return s;
    }
    // Pixels of the rectangle r of the end screen that differ on the overview moved by (dx, dy).
    static int Differences(const std::vector<std::uint32_t>& end, const std::vector<std::uint32_t>& fleet,
                           const ui::TRect& r, int dx, int dy) {
        int bad = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (Rgb(end[y * sys::ScreenWidth + x]) != Rgb(fleet[(y + dy) * sys::ScreenWidth + x + dx])) ++bad;
        return bad;
    }
    // Over the two different backgrounds: the pixels of r that either screen draws over its
    // picture (the end screen's PORAZ at (3, 3), the overview's LEX at (2, 4)), counted in
    // drawn, and how many of them differ between the two.
    static int DrawnDifferences(const std::vector<std::uint32_t>& end, const std::vector<std::uint32_t>& fleet,
                                const ui::TRect& r, int dx, int dy, int& drawn) {
        ui::TBitmap endBack, fleetBack;
        endBack.LoadFromFile(GameDir + "\\BMP\\MENI\\PORAZ.BMP");
        fleetBack.LoadFromFile(GameDir + "\\BMP\\MENI\\LEX.BMP");
        int bad = 0;
        drawn = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const std::uint32_t e = Rgb(end[y * sys::ScreenWidth + x]);
                const std::uint32_t f = Rgb(fleet[(y + dy) * sys::ScreenWidth + x + dx]);
                const bool endDrawn = e != Rgb(endBack.Pixels().Row(y - 3)[x - 3]);
                const bool fleetDrawn = f != Rgb(fleetBack.Pixels().Row(y + dy - OffY)[x + dx - OffX]);
                if (!endDrawn && !fleetDrawn) continue;
                ++drawn;
                if (e != f) ++bad;
            }
        return bad;
    }
};

TEST_F(FleetLossesTest, TheLossTablesAreTheEndScreens) {
    struct Case {
        const char* what;
        std::vector<TLossEntry> losses;
    } cases[] = {
        {"no losses: every abbreviation with 0", {}},
        {"both sides, two-cell ships, classes without a cell",
         {{43, 1}, {43, 1}, {48, 1}, {63, 1}, {13, 1}, {80, 1}, {96, 1},
          {73, 2}, {56, 2}, {53, 2}, {40, 2}, {40, 2}, {40, 2}, {96, 2}, {3, 2}, {84, 2}, {26, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LossList[0].Class = 0;
        for (const TLossEntry& e : c.losses) Lose(e.Class, e.Side);
        const std::vector<std::uint32_t> end = EndScreen();
        ShowMode(2);
        const std::vector<std::uint32_t> fleet = Screen();
        sys::SaveScreenPng(gametest::OutDir("/fleet") + "/losses-" + std::to_string(c.losses.size()) + ".png");
        // The grids: the black boxes with the red rules and counts (the player's from its
        // second column, where the rules start on the end screen).
        EXPECT_EQ(Differences(end, fleet, ui::Rect(2, 309, 101, 571), 3, OffY), 0);
        EXPECT_EQ(Differences(end, fleet, ui::Rect(400, 309, 500, 571), OffX, OffY), 0);
        // The icons and the rules beside the grids; a two-cell ship reaches into the next row.
        int drawn = 0;
        EXPECT_EQ(DrawnDifferences(end, fleet, ui::Rect(101, 309, 396, 571), 3, OffY, drawn), 0);
        EXPECT_GT(drawn, 0);  // the rules, at least
        const int playerDrawn = drawn;
        EXPECT_EQ(DrawnDifferences(end, fleet, ui::Rect(500, 309, 790, 571), OffX, OffY, drawn), 0);
        if (!c.losses.empty()) {
            EXPECT_GT(playerDrawn, 5 * 21 * 21);
            EXPECT_GT(drawn, 8 * 21 * 21);
        }
    }
    // Both flags over the picture: the player's at (102, 260), the enemy's at (500, 260).
    for (int k = 0; k < 2; ++k) {
        ui::TBitmap flag(52, 33);
        Flags.Draw(flag.Canvas(), 0, 0, k == 0 ? PlayerNation - 1 : EnemyNation - 1);
        const int x = (k == 0 ? 102 : 500) + OffX, y = 260 + OffY;
        EXPECT_EQ(Rgb(gametest::ScreenAt(x + 26, y + 16)), Rgb(flag.Pixels().Row(16)[26])) << k;
    }
}

// Every paint is the current state: a loss after the overview was first shown appears when it
// is painted again, and the mode switch changes the picture.
TEST_F(FleetLossesTest, EveryPaintShowsTheCurrentState) {
    ShowMode(2);
    const std::vector<std::uint32_t> before = Screen();
    Lose(43, 2);
    ShowMode(2);
    EXPECT_GT(Differences(before, Screen(), ui::Rect(400, 309, 500 + 21, 572), 0, 0), 0);
    const ui::TRect icon = ui::Rect(500 + OffX, 310 + 22 * 6 + OffY, 521 + OffX, 331 + 22 * 6 + OffY);
    EXPECT_FALSE(AllBlue(icon));  // a picture on blue
    Add(43);
    ShowMode(1);
    EXPECT_EQ(FleetBoxes[4].Count, 1);
    EXPECT_FALSE(AllBlue(SlotInside(4, 0)));
}

TEST_F(FleetLossesTest, OkClosesWithTheClick) {
    ShowMode(2);
    sys::headless::ClearRecords();
    gametest::ClickOn(F90_FLOTA->btOK);
    EXPECT_FALSE(F90_FLOTA->Visible());
    ASSERT_EQ(sys::headless::PlayedSounds().size(), 1u);
    EXPECT_NE(sys::headless::PlayedSounds()[0].find("1CLICK"), std::string::npos);
}

// A missing picture: its error box comes once, the form stays up without its picture, and OK
// still closes it.
TEST_F(FleetLossesTest, AMissingPictureIsShownOnceAndOkStillCloses) {
    rtltest::TempDir dir;
    GameDir = gametest::DamagedGameFolder(dir.path(), "BMP/MENI/LEX.BMP", "");
    std::vector<std::string> boxes;
    sys::headless::SetIdleHook([&] {
        ui::TForm* f = ui::ActiveForm();
        if (f == nullptr || f == F90_FLOTA) return;
        ui::TButton* ok = nullptr;
        std::string text;
        for (int i = 0; i < f->ComponentCount(); ++i) {
            if (auto* l = dynamic_cast<ui::TLabel*>(f->Components(i))) text += l->Caption();
            if (auto* b = dynamic_cast<ui::TButton*>(f->Components(i))) ok = b;
        }
        boxes.push_back(text);
        if (boxes.size() > 3 || ok == nullptr) sys::headless::PushQuit();
        else gametest::ClickOn(ok);
    });
    ShowMode(2);
    sys::headless::SetIdleHook(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("not valid"), std::string::npos) << boxes[0];
    EXPECT_TRUE(F90_FLOTA->Visible());
    EXPECT_TRUE(FleetBitmap.Empty());
    gametest::ClickOn(F90_FLOTA->btOK);
    EXPECT_FALSE(F90_FLOTA->Visible());
}

}  // namespace

namespace {

// Pictures to look at: a fleet in the middle of a battle, for each nation, and what it has
// lost and sunk so far.
TEST_F(FleetLossesTest, PicturesOfAFleetInBattle) {
    const Byte fleet[] = {73, 76, 70, 63, 66, 60, 60, 56, 53, 53, 50, 51, 43, 43, 43, 46, 40, 40, 48, 43,
                          30, 20, 26, 23, 13, 16, 10, 80, 80, 83, 86, 88, 82, 3, 6, 2, 90, 93};
    const Byte sunk[] = {46, 43, 20, 13, 80, 3};
    const Byte destroyed[] = {73, 63, 56, 53, 50, 43, 43, 40, 40, 46, 30, 26, 13, 10, 83, 86, 6, 3, 3, 96};
    for (Byte nation = 1; nation <= 4; ++nation) {
        SCOPED_TRACE(int(nation));
        ResetMissionState();
        PlayerNation = nation;
        EnemyNation = nation == 2 ? 3 : 2;
        for (Byte cls : fleet) Add(cls);
        Add(53, 0);  // sunk, not in the order of battle
        for (Byte cls : sunk) Lose(cls, 1);
        for (Byte cls : destroyed) Lose(cls, 2);
        ShowMode(1);
        sys::SaveScreenPng(gametest::OutDir("/fleet") + "/order-of-battle-" + std::to_string(nation) + ".png");
        const int want[FleetBoxCount] = {3, 4, 5, 8, 4, 3, 6, 5};
        for (int b = 1; b <= FleetBoxCount; ++b) EXPECT_EQ(FleetBoxes[b].Count, want[b - 1]) << b;
        ShowMode(2);
        sys::SaveScreenPng(gametest::OutDir("/fleet") + "/destroyed-units-" + std::to_string(nation) + ".png");
    }
}

}  // namespace
