/*
 * Checks the tables that InitClassTables writes into globals: UnitClasses, SpiralOffsets,
 * SonarClasses and AirSightClasses. The fixture runs that call before each of its tests, so a test
 * may overwrite a table without spoiling the next one. Some tests sweep whole tables for rules
 * that hold across rows, others compare chosen rows with literal values, and one damages the
 * tables and calls InitClassTables again. The category test at the end runs without the fixture
 * and works from literal class codes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "state/UnitClasses.h"
#include "rtl/Round.h"

namespace {

// Numbers are tested as well as the two strings, so a value left behind in an unnamed row is
// caught.
bool IsEmpty(const TClassRec& c) {
    return c.Name.empty() && c.Code.empty() && c.Speed == 0 && c.Range == 0 && c.Armor == 0 &&
           c.Fire == 0 && c.Price == 0 && c.CornerStyle == 0 && c.PictureRow == 0 &&
           c.IconIndex == 0 && c.CircleRadius == 0.0f && c.Rating == 0;
}

// Compares field by field. A field added to TClassRec must be added here and in IsEmpty, or these
// tests will not notice when it changes.
bool Same(const TClassRec& a, const TClassRec& b) {
    return a.Name == b.Name && a.Code == b.Code && a.Speed == b.Speed && a.Range == b.Range &&
           a.Armor == b.Armor && a.Fire == b.Fire && a.Price == b.Price &&
           a.CornerStyle == b.CornerStyle && a.PictureRow == b.PictureRow &&
           a.IconIndex == b.IconIndex && a.CircleRadius == b.CircleRadius && a.Rating == b.Rating;
}

class UnitClassesTable : public ::testing::Test {
protected:
    void SetUp() override { InitClassTables(); }
};

TEST_F(UnitClassesTable, FortySevenClassesFillTheTableAndTheRestIsEmpty) {
    int filled = 0;
    for (long c = 0; c <= 150; ++c) {
        const TClassRec& rec = UnitClasses[c];
        // An empty name marks an unused row. The rest of it must then be blank too, and the rules
        // below are skipped because a blank row would break them, for example the two-letter code.
        if (rec.Name.empty()) {
            EXPECT_TRUE(IsEmpty(rec)) << "class " << c;
            continue;
        }
        ++filled;
        EXPECT_NE(CategoryOf(static_cast<Byte>(c)), ClassCategory::None) << c;
        EXPECT_EQ(rec.Code.size(), 2u) << c;
        // A two-cell class also needs the picture row after its own, so it may start at 39 at the
        // latest, while a one-cell class such as 87 may use row 40 itself.
        EXPECT_LE(rec.PictureRow + (IsTwoCellClass(static_cast<Byte>(c)) ? 1 : 0), 40) << c;
        EXPECT_EQ(rec.CornerStyle != 0, IsTwoCellClass(static_cast<Byte>(c)) && c != 76 && c != 78)
            << "corner pieces belong to two-cell ships; the heavy and fleet carriers draw none: " << c;
        // The comparison works both ways: a port gun with a speed fails, and so does a ship or
        // aircraft without one.
        EXPECT_EQ(rec.Speed == 0, c >= 100) << "only port artillery stands still: " << c;
    }
    EXPECT_EQ(filled, 47);
    // The count alone would still be 47 if a row were stored under the wrong code, so some unused
    // codes are pinned here.
    for (long c : {1, 4, 99, 150}) EXPECT_TRUE(IsEmpty(UnitClasses[c])) << c;
}

TEST_F(UnitClassesTable, RowsAsStored) {
    struct Row {
        Byte code;
        const char* name;
        const char* shortCode;
        Byte speed, range, armor, fire, price, corner, picture, icon;
        // Kept as float because the comparison is exact: 1.6 as a double differs from 1.6f.
        float radius;
        Byte rating;
    };
    const Row rows[] = {
        {2, "Light Transporter", "TL", 3, 0, 3, 0, 25, 0, 29, 23, 0.0f, 0},
        {18, "Fleet Submarine", "SF", 3, 1, 5, 3, 70, 0, 37, 17, 1.0f, 16},
        {54, "Hvy AntiSub Cruiser", "CS", 3, 2, 7, 3, 85, 2, 21, 42, 1.6f, 18},
        {66, "Heavy Battleship", "BH", 3, 3, 10, 5, 120, 1, 23, 3, 2.0f, 30},
        {76, "Heavy Air.Carrier", "AH", 3, 5, 8, 4, 150, 0, 0, 0, 3.0f, 36},
        {80, "Figher", "FT", 5, 1, 5, 2, 75, 0, 7, 20, 1.0f, 10},
        {81, "Long Range Figher", "FL", 7, 1, 5, 2, 82, 0, 35, 40, 1.0f, 10},
        {87, "Heavy Bomber", "BH", 7, 2, 7, 4, 105, 0, 40, 41, 1.6f, 14},
        {93, "Auxiliary ship", "XS", 3, 0, 6, 0, 90, 0, 33, 34, 0.0f, 0},
        {106, "Heavy Port Artillery", "PH", 0, 5, 5, 3, 35, 0, 25, 0, 2.0f, 3},
    };
    for (const Row& r : rows) {
        const TClassRec& c = UnitClasses[r.code];
        SCOPED_TRACE(r.code);
        EXPECT_EQ(c.Name.str(), r.name);
        EXPECT_EQ(c.Code.str(), r.shortCode);
        EXPECT_EQ(c.Speed, r.speed);
        EXPECT_EQ(c.Range, r.range);
        EXPECT_EQ(c.Armor, r.armor);
        EXPECT_EQ(c.Fire, r.fire);
        EXPECT_EQ(c.Price, r.price);
        EXPECT_EQ(c.CornerStyle, r.corner);
        EXPECT_EQ(c.PictureRow, r.picture);
        EXPECT_EQ(c.IconIndex, r.icon);
        EXPECT_EQ(c.CircleRadius, r.radius);
        EXPECT_EQ(c.Rating, r.rating);
    }
    EXPECT_EQ(UnitClasses[54].Name.size(), 19u);
    EXPECT_EQ(UnitClasses[106].Name.size(), 20u) << "the longest name fills string[20]";
}

TEST_F(UnitClassesTable, CodesAreUniqueExceptTheTwoBH) {
    std::set<std::string> seen;
    std::vector<long> bh;
    for (long c = 1; c <= 150; ++c) {
        if (UnitClasses[c].Name.empty()) continue;
        const std::string code = UnitClasses[c].Code.str();
        // Codes are visited in ascending order, so the list must be exactly 66 then 87. A
        // two-letter code alone therefore cannot identify a class.
        if (code == "BH") bh.push_back(c);
        else EXPECT_TRUE(seen.insert(code).second) << code;
    }
    EXPECT_EQ(bh, (std::vector<long>{66, 87}));
}

TEST_F(UnitClassesTable, RangeCircleReachByRadius) {
    struct Case {
        Byte code;
        long reach;
    };
    const Case cases[] = {{20, 25}, {43, 42}, {53, 67}, {63, 84}, {73, 126}};
    for (const Case& c : cases) {
        // Radius 0.6 gives 25.2, which rounds to 25, and 1.6 gives 67.2, which rounds to 67. The
        // other three products are whole numbers.
        EXPECT_EQ(rtl::Round(42 * UnitClasses[c.code].CircleRadius), c.reach) << int(c.code);
    }
    // Every radius of the table is one of those five, or 0.
    for (long c = 1; c <= 150; ++c) {
        const float r = UnitClasses[c].CircleRadius;
        EXPECT_TRUE(r == 0.0f || r == 0.6f || r == 1.0f || r == 1.6f || r == 2.0f || r == 3.0f) << c;
    }
}

TEST_F(UnitClassesTable, ClassSets) {
    const std::set<int> sonar = {20, 30, 40, 43, 46, 48, 52, 54, 72, 82};
    const std::set<int> air = {70, 71, 73, 74, 76, 78, 80, 81, 83, 86, 87, 88};
    // Runs past the last table row to cover every Byte value, so a stray member above 150 is found
    // too. The counter is an int because a Byte would wrap to 0 and never end the loop.
    for (int c = 0; c <= 255; ++c) {
        EXPECT_EQ(SonarClasses.contains(static_cast<Byte>(c)), sonar.count(c) == 1) << c;
        EXPECT_EQ(AirSightClasses.contains(static_cast<Byte>(c)), air.count(c) == 1) << c;
    }
    for (int c : sonar) EXPECT_FALSE(UnitClasses[c].Name.empty()) << "sonar class " << c;
    for (int c : air) EXPECT_FALSE(UnitClasses[c].Name.empty()) << "air-search class " << c;
}

TEST_F(UnitClassesTable, SpiralWalksTheDiscRingByRing) {
    std::set<std::pair<int, int>> cells;
    for (long i = 1; i <= 37; ++i) {
        const int dx = SpiralOffsets[i].DX, dy = SpiralOffsets[i].DY;
        cells.insert({dx, dy});
        const int ring = std::max(std::abs(dx), std::abs(dy));
        // Ring n of a full square has 8n cells: entry 1 is the centre, 2 to 9 are ring 1, and 10
        // to 25 are ring 2. The last 12 entries belong to ring 3.
        const int expected = i == 1 ? 0 : i <= 9 ? 1 : i <= 25 ? 2 : 3;
        EXPECT_EQ(ring, expected) << "entry " << i;
        if (ring == 3) {
            // Ring 3 is cut at its corners: (3, 1) is allowed but (3, 2) is not. That leaves three
            // cells on each of four sides, which are the 12 entries from 26 to 37.
            EXPECT_LE(std::min(std::abs(dx), std::abs(dy)), 1) << "entry " << i;
        }
    }
    // With no cell repeated, the ring checks above also prove that no cell of the disc is left
    // out.
    EXPECT_EQ(cells.size(), 37u);
    // Within ring 1 the four straight neighbours come first: north, east, south, west.
    const std::pair<int, int> first[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (long i = 2; i <= 5; ++i)
        EXPECT_EQ(std::make_pair(int(SpiralOffsets[i].DX), int(SpiralOffsets[i].DY)), first[i - 2]);
}

TEST_F(UnitClassesTable, SecondCallRewritesTheSameValues) {
    const auto classes = UnitClasses;
    const auto spiral = SpiralOffsets;
    const TClassSet sonar = SonarClasses, air = AirSightClasses;

    // Row 4 is unused, so its stray name goes away only if the second call clears blank rows as
    // well as filling the used ones. The other changes hit a used row, the last row, the last
    // spiral entry and both sets.
    UnitClasses[4].Name = "Stray";
    UnitClasses[54].Price = 1;
    UnitClasses[150].Speed = 9;
    SpiralOffsets[37] = {9, 9};
    SonarClasses = TClassSet{13};
    AirSightClasses = TClassSet{};
    InitClassTables();

    for (long c = 0; c <= 150; ++c) EXPECT_TRUE(Same(UnitClasses[c], classes[c])) << c;
    for (long i = 1; i <= 37; ++i) {
        EXPECT_EQ(SpiralOffsets[i].DX, spiral[i].DX);
        EXPECT_EQ(SpiralOffsets[i].DY, spiral[i].DY);
    }
    EXPECT_TRUE(SonarClasses == sonar);
    EXPECT_TRUE(AirSightClasses == air);
}

TEST(UnitClassesCategory, DecadesAndTwoCellShips) {
    struct Case {
        Byte code;
        ClassCategory category;
        bool twoCell;
    };
    // Both ends of each range are listed to catch a boundary that is off by one. Codes 1 and 99
    // have a category although their table rows are empty, so the category follows from the number
    // and does not show that a class exists.
    const Case cases[] = {
        {0, ClassCategory::None, false},          {1, ClassCategory::Transport, false},
        {9, ClassCategory::Transport, false},     {10, ClassCategory::Submarine, false},
        {19, ClassCategory::Submarine, false},    {20, ClassCategory::Escort, false},
        {39, ClassCategory::Escort, false},       {40, ClassCategory::Destroyer, false},
        {49, ClassCategory::Destroyer, false},    {50, ClassCategory::Cruiser, true},
        {59, ClassCategory::Cruiser, true},       {60, ClassCategory::Battleship, true},
        {69, ClassCategory::Battleship, true},    {70, ClassCategory::Carrier, true},
        {79, ClassCategory::Carrier, true},       {80, ClassCategory::Aircraft, false},
        {89, ClassCategory::Aircraft, false},     {90, ClassCategory::Auxiliary, false},
        {99, ClassCategory::Auxiliary, false},    {100, ClassCategory::PortArtillery, false},
        {109, ClassCategory::PortArtillery, false}, {110, ClassCategory::None, false},
        {255, ClassCategory::None, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CategoryOf(c.code), c.category) << int(c.code);
        EXPECT_EQ(IsTwoCellClass(c.code), c.twoCell) << int(c.code);
    }
}

}  // namespace
