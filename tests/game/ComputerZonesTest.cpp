// Computer zones: strip and diagonal sectors, lane scans against the map, capacities, the
// pulls of diagonal ends off land and the bounds on zone and sector numbers.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "battle/ComputerZones.h"
#include "battle/Terrain.h"
#include "tests/game/support/BattleFixture.h"

namespace {

// Checks how patrol zones are cut into sectors: horizontal strips first, then vertical strips,
// then diagonals, with up to three lanes each. A test lays land and sea into the global map,
// describes a zone in the global zone table, runs the builder and reads the sector records back
// from that same table. The map has to be ready before the build, because lane ends and qualities
// come from the terrain under them. Since map and zones are globals that outlive a single case,
// the looping tests set them up again for each case. Stale marker values planted beforehand show
// which fields a build writes and which it leaves alone. The last test repeats the rules on loaded
// maps and works out the expected lanes from the terrain itself.
struct Cell {
    Integer x, y;
    bool operator==(const Cell&) const = default;
};

// Both corners belong to the rectangle, so {10, 20, 12, 22} is nine cells and a single cell
// repeats its coordinates.
struct Rect {
    Integer x1, y1, x2, y2;
};

// Pairs the separate X and Y fields of a lane end, so that one comparison covers both and a
// failure prints the whole point.
Cell End0(const TLaneRec& l) { return {l.EKS0X, l.EKS0Y}; }
Cell End1(const TLaneRec& l) { return {l.EKS1X, l.EKS1Y}; }

// GoogleTest picks this operator up by argument-dependent lookup, so it has to stay in the
// namespace of Cell; without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& os, const Cell& c) { return os << "(" << c.x << ", " << c.y << ")"; }

class ComputerZonesTest : public battletest::BattleFixture {
protected:
    // An open sea map of the given side.
    void OpenSeaMap(Integer side) {
        // Word 0 reads as open sea, so clearing the whole array also removes land left by an
        // earlier case, even outside the new side.
        GM.fill(0);
        GpM.fill(0);
        MapWidth = MapHeight = side;
    }
    static void Land(const Rect& r) {
        // The map is indexed column first, GM[x][y]. Swapping the indices would go unnoticed on
        // symmetric islands but mirror the others.
        for (Integer x = r.x1; x <= r.x2; ++x)
            for (Integer y = r.y1; y <= r.y2; ++y) GM[x][y] = LandFillWord;
    }
    // Patrol zone 5, the only one, with stale sectors from an earlier battle.
    static TZoneRec& OnlyZone(Byte size, Byte x0, Byte y0, Byte port = 0) {
        // Returns a reference into the global table, so a test sees the results of a later build
        // through the same variable. Zones 1 to 4 are home zones, which makes 5 the first index
        // that gets sectors.
        TZoneRec& z = Zones[5];
        z.Size = size;
        z.X0 = x0;
        z.Y0 = y0;
        z.Port = port;
        // The full table length, larger than the count most cases expect, so a build that fails to
        // set the count is noticed.
        z.SectorCount = 30;
        // 'Z' is not a kind the builder assigns. A sector that still shows it after a build was
        // not touched, which is how the tests check the entries past the count. Lanes are not
        // reset here, so their old contents remain.
        for (TSectorRec& s : z.Sectors) {
            s.Kind = 'Z';
            s.Occupant = 9;
            s.VELICINA = 9;
        }
        // The count covers patrol zones only: the last one used has index 4 + ZoneCount, here 5.
        ZoneCount = 1;
        return z;
    }
    static bool SeaAt(Integer x, Integer y) {
        // The decoder leaves its answer in the shared CellInfo, so the land flag has to be read
        // before another cell is decoded.
        DecodeCell(x, y);
        return CellInfo.Land == 0;
    }
};

// The step is never 0 on either axis: equal coordinates count as positive. From (5, 8) to (5, 2)
// the result is therefore (1, -1), a diagonal step although the target lies straight along one
// axis.
TEST(ComputerZonesStep, StepsDiagonallyTowardTheTarget) {
    struct Case {
        ShortInt x1, y1, x2, y2;
        Integer dx, dy;
    } cases[] = {
        {5, 5, 9, 9, 1, 1},   {9, 9, 5, 5, -1, -1}, {9, 2, 5, 7, -1, 1},
        {2, 9, 7, 3, 1, -1},  {5, 5, 5, 5, 1, 1},   {5, 8, 5, 2, 1, -1},
        {8, 5, 2, 5, -1, 1},
    };
    for (const Case& c : cases) {
        // Zero is not a possible result, so an output that was not written fails the comparison.
        Integer dx = 0, dy = 0;
        StepToward(c.x1, c.y1, c.x2, c.y2, dx, dy);
        EXPECT_EQ(dx, c.dx) << int(c.x1) << "," << int(c.y1) << " -> " << int(c.x2) << "," << int(c.y2);
        EXPECT_EQ(dy, c.dy) << int(c.x1) << "," << int(c.y1) << " -> " << int(c.x2) << "," << int(c.y2);
    }
}

TEST_F(ComputerZonesTest, ZoneOf18WithoutPortGetsStripsAndDiagonals) {
    OpenSeaMap(48);
    TZoneRec& z = OnlyZone(18, 10, 20);
    BuildZoneSectors();
    ASSERT_EQ(z.SectorCount, 12);

    // A strip is 6 cells wide and its lanes lie at offsets 0, 3 and 5. The second horizontal strip
    // starts at 20 + 6 = 26, which gives rows 26, 29 and 31; the vertical strips count from column
    // 10 in the same way.
    const std::array<std::array<Integer, 3>, 6> fu = {{
        {20, 23, 25}, {26, 29, 31}, {32, 35, 37},  // 'H': rows
        {10, 13, 15}, {16, 19, 21}, {22, 25, 27},  // 'V': columns
    }};
    for (Integer s = 1; s <= 6; ++s) {
        const TSectorRec& sec = z.Sectors[s];
        const bool across = s <= 3;
        EXPECT_EQ(sec.Kind, across ? 'H' : 'V') << "sector " << s;
        EXPECT_EQ(sec.Occupant, 0) << "sector " << s;
        EXPECT_EQ(sec.VELICINA, 3) << "sector " << s;
        // Lanes are numbered from 1 as sectors are, while the expected table counts from 0, hence
        // the two subtractions below.
        for (Integer l = 1; l <= 3; ++l) {
            const TLaneRec& lane = sec.Lanes[l];
            const Integer f = fu[s - 1][l - 1];
            EXPECT_EQ(lane.FU, f) << "sector " << s << " lane " << l;
            // The outer parentheses are needed: the preprocessor does not treat braces as
            // grouping, so the commas inside Cell{10, f} would otherwise split the macro's
            // arguments.
            EXPECT_EQ(End0(lane), (across ? Cell{10, f} : Cell{f, 20})) << "sector " << s << " lane " << l;
            EXPECT_EQ(End1(lane), (across ? Cell{27, f} : Cell{f, 37})) << "sector " << s << " lane " << l;
            EXPECT_EQ(lane.Quality, 3) << "sector " << s << " lane " << l;
        }
    }

    // For each direction the main diagonal comes first with three lanes, then its two parallels,
    // shifted by 4 cells, with one lane. The zone spans columns 10 to 27 and rows 20 to 37, so the
    // first parallel starts at row 24 and meets the last row at column 27 - 4 = 23.
    struct Diagonal {
        Cell a, b;
        Byte capacity;
    } diagonals[] = {
        {{10, 20}, {27, 37}, 3}, {{10, 24}, {23, 37}, 1}, {{14, 20}, {27, 33}, 1},
        {{10, 37}, {27, 20}, 3}, {{14, 37}, {27, 24}, 1}, {{10, 33}, {23, 20}, 1},
    };
    for (Integer i = 0; i < 6; ++i) {
        // Diagonals follow directly after the strips, and 18 / 6 = 3 strips of each kind occupy
        // sectors 1 to 6.
        const TSectorRec& sec = z.Sectors[7 + i];
        const Diagonal& d = diagonals[i];
        EXPECT_EQ(sec.Kind, 'K') << "sector " << 7 + i;
        EXPECT_EQ(sec.Occupant, 0) << "sector " << 7 + i;
        EXPECT_EQ(sec.VELICINA, d.capacity) << "sector " << 7 + i;
        // A parallel has only lane 1 filled, so its other two lanes are not compared. The three
        // lanes of a main diagonal share the same ends.
        const Integer lanes = d.capacity == 3 ? 3 : 1;
        for (Integer l = 1; l <= lanes; ++l) {
            const TLaneRec& lane = sec.Lanes[l];
            EXPECT_EQ(lane.FU, 0) << "sector " << 7 + i << " lane " << l;
            EXPECT_EQ(End0(lane), d.a) << "sector " << 7 + i << " lane " << l;
            EXPECT_EQ(End1(lane), d.b) << "sector " << 7 + i << " lane " << l;
            EXPECT_EQ(lane.Quality, 3) << "sector " << 7 + i << " lane " << l;
        }
    }
    EXPECT_EQ(z.Sectors[13].Kind, 'Z') << "sectors past the count are left alone";
}

// Lane spans in a zone of 18 at (1, 1): 75 % is 13 cells, 45 % is 8.
TEST_F(ComputerZonesTest, LaneSpansGiveQualityAndSectorCapacity) {
    // The span runs from the first to the last sea cell and includes land in between:
    // "######.##.#..#####" has sea at 7 and at 13, so its span is 7 although only four cells are
    // water. Capacity is 3 less the number of lanes of quality 1.
    struct LaneCase {
        std::string cells;  // the lane's 18 cells, '#' land
        Integer first, last;  // expected ends along the lane, 0 = the ends are kept
        Byte quality;
    };
    struct Case {
        const char* name;
        std::array<LaneCase, 3> lanes;
        Byte capacity;
    } cases[] = {
        {"spans 13, 8 and 7 with land inside",
         {{{"###.............##", 4, 16, 3},
           {"#####........#####", 6, 13, 2},
           {"######.##.#..#####", 7, 13, 1}}},
         2},
        {"two short lanes",
         {{{"#################.", 18, 18, 1},
           {"##################", 0, 0, 1},
           {"..................", 1, 18, 3}}},
         1},
        {"all land",
         {{{"##################", 0, 0, 1},
           {"##################", 0, 0, 1},
           {"##################", 0, 0, 1}}},
         0},
        {"full and medium",
         {{{"..................", 1, 18, 3},
           {"#####.......######", 6, 12, 1},
           {"####.........#####", 5, 13, 2}}},
         2},
    };
    const Integer laneLine[3] = {1, 4, 6};  // sector 1 of each strip
    // The same strings are laid along rows and then along columns, so both scan directions have to
    // give the same result with x and y exchanged.
    for (const bool across : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (across ? " across" : " down"));
            // Needed per case, since the loop below only adds land and would otherwise pile it
            // onto the previous layout.
            OpenSeaMap(18);
            for (Integer l = 0; l < 3; ++l)
                for (Integer k = 1; k <= 18; ++k)
                    if (c.lanes[l].cells[k - 1] == '#') {
                        if (across) GM[k][laneLine[l]] = LandFillWord;
                        else GM[laneLine[l]][k] = LandFillWord;
                    }
            TZoneRec& z = OnlyZone(18, 1, 1);
            // With three strips of each kind, the first vertical one is sector 4.
            const Integer s = across ? 1 : 4;
            for (Integer l = 1; l <= 3; ++l) {
                TLaneRec& lane = z.Sectors[s].Lanes[l];
                // Four different marker values outside this 18-cell map. A lane without sea must
                // keep them, which proves that neither of the two calls below writes ends it has
                // not found.
                lane.EKS0X = 41;
                lane.EKS0Y = 42;
                lane.EKS1X = 43;
                lane.EKS1Y = 44;
            }
            // The strips come first because they give the lanes their lines; the scan then walks
            // those lines to set ends, quality and capacity. Called separately here, the pair
            // leaves the diagonals out.
            BuildStripSectors(5);
            ScanSectorLines(5);
            const TSectorRec& sec = z.Sectors[s];
            EXPECT_EQ(sec.Kind, across ? 'H' : 'V');
            EXPECT_EQ(sec.VELICINA, c.capacity);
            for (Integer l = 1; l <= 3; ++l) {
                const LaneCase& e = c.lanes[l - 1];
                const TLaneRec& lane = sec.Lanes[l];
                const Integer f = laneLine[l - 1];
                EXPECT_EQ(lane.Quality, e.quality) << "lane " << l;
                if (e.first == 0) {
                    EXPECT_EQ(End0(lane), (Cell{41, 42})) << "lane " << l;
                    EXPECT_EQ(End1(lane), (Cell{43, 44})) << "lane " << l;
                } else {
                    EXPECT_EQ(End0(lane), (across ? Cell{e.first, f} : Cell{f, e.first})) << "lane " << l;
                    EXPECT_EQ(End1(lane), (across ? Cell{e.last, f} : Cell{f, e.last})) << "lane " << l;
                }
            }
        }
    }
}

// The count is twice size / 6 in whole numbers, plus 6 diagonals when the port is 0. Size 23 gives
// 3 strips of each kind and 12 sectors, just as 18 does, while size 5 has no strip and keeps only
// the diagonals.
TEST_F(ComputerZonesTest, SectorCountsBySizeAndPort) {
    struct Case {
        Byte size, port;
        Byte count, strips;  // strips = sectors of each of 'H' and 'V'
    } cases[] = {
        {6, 1, 2, 1},   {6, 0, 8, 1},   {12, 3, 4, 2},  {18, 1, 6, 3},  {18, 0, 12, 3},
        {20, 0, 12, 3}, {23, 0, 12, 3}, {24, 0, 14, 4}, {5, 0, 6, 0},   {1, 0, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " port " + std::to_string(c.port));
        OpenSeaMap(48);
        TZoneRec& z = OnlyZone(c.size, 10, 10, c.port);
        BuildZoneSectors();
        ASSERT_EQ(z.SectorCount, c.count);
        for (Integer s = 1; s <= c.count; ++s) {
            // The order of kinds is fixed, so the kind follows from the number: with 4 strips, 1
            // to 4 are 'H', 5 to 8 'V' and the rest 'K'.
            const char kind = s <= c.strips ? 'H' : s <= 2 * c.strips ? 'V' : 'K';
            EXPECT_EQ(z.Sectors[s].Kind, kind) << "sector " << s;
            EXPECT_EQ(z.Sectors[s].Occupant, 0) << "sector " << s;
        }
        EXPECT_EQ(z.Sectors[c.count + 1].Kind, 'Z');
    }
}

TEST_F(ComputerZonesTest, RemainderRowsAndColumnsCarryNoLane) {
    OpenSeaMap(48);
    std::vector<Integer> lines[2];
    for (Byte size : {Byte{18}, Byte{20}}) {
        TZoneRec& z = OnlyZone(size, 10, 20, 1);
        BuildZoneSectors();
        ASSERT_EQ(z.SectorCount, 6);
        // The comparison serves as the index: 0 for size 18, 1 for size 20.
        std::vector<Integer>& v = lines[size == 20];
        for (Integer s = 1; s <= 6; ++s)
            for (Integer l = 1; l <= 3; ++l) v.push_back(z.Sectors[s].Lanes[l].FU);
        // The scan still runs along the whole side.
        EXPECT_EQ(End1(z.Sectors[1].Lanes[1]), (Cell{10 + size - 1, 20}));
        // For size 20 the lane ends at row 39, although the strips cover only 18 of the 20
        // columns. The two cells left over shorten the set of lines, not the lines themselves.
        EXPECT_EQ(End1(z.Sectors[4].Lanes[1]), (Cell{10, 20 + size - 1}));
    }
    EXPECT_EQ(lines[0], lines[1]);
}

// An end on land moves one diagonal step at a time toward the other end, until it reaches sea or
// has made five steps. On the rising diagonal, (10, 37) passes (11, 36) and stops at (12, 35). In
// the swinging case end 0 alternates between columns 10 and 11 because the direction is taken anew
// at each step; five steps, an odd number, leave it at 11.
TEST_F(ComputerZonesTest, DiagonalEndsArePulledOffLand) {
    struct Case {
        const char* name;
        Byte size;
        std::vector<Rect> land;
        Integer sector;  // 1..6 among the diagonal sectors
        Cell end0, end1;
    } cases[] = {
        {"corner island, three steps", 18, {{10, 20, 12, 22}}, 1, {13, 23}, {27, 37}},
        {"far corner, end 1 toward end 0", 18, {{25, 35, 27, 37}}, 1, {10, 20}, {24, 34}},
        {"large island: five steps, still on land", 18, {{10, 20, 17, 27}}, 1, {15, 25}, {27, 37}},
        {"large island: parallel leaves it", 18, {{10, 20, 17, 27}}, 2, {14, 28}, {23, 37}},
        {"large island: other parallel", 18, {{10, 20, 17, 27}}, 3, {18, 24}, {27, 33}},
        {"rising diagonal", 18, {{10, 36, 11, 37}, {26, 20, 27, 21}}, 4, {12, 35}, {25, 22}},
        // Zone 5 at (10, 20) covers rows 20..24: a step past its edge stays on the edge.
        {"equal ends step the positive way, inside the zone", 5, {{10, 24, 10, 24}}, 2, {11, 24}, {11, 24}},
        {"ends on land swing and stop after five steps", 5, {{10, 10, 30, 30}}, 2, {11, 24}, {11, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSeaMap(48);
        // Land must be down before the build, as the ends are pulled during it and not corrected
        // later.
        for (const Rect& r : c.land) Land(r);
        TZoneRec& z = OnlyZone(c.size, 10, 20);
        BuildZoneSectors();
        // Number of strip sectors before the diagonals: 6 for size 18, but 0 for size 5, where
        // diagonal 2 is simply sector 2.
        const Integer sc = 2 * (c.size / 6);
        ASSERT_EQ(z.SectorCount, sc + 6);
        const TSectorRec& sec = z.Sectors[sc + c.sector];
        ASSERT_EQ(sec.Kind, 'K');
        const Integer lanes = (c.sector == 1 || c.sector == 4) ? 3 : 1;
        for (Integer l = 1; l <= lanes; ++l) {
            EXPECT_EQ(End0(sec.Lanes[l]), c.end0) << "lane " << l;
            EXPECT_EQ(End1(sec.Lanes[l]), c.end1) << "lane " << l;
            // Pulling an end does not lower the quality, even when the end is still on land after
            // five steps; the rating by span applies to strips only.
            EXPECT_EQ(sec.Lanes[l].Quality, 3) << "lane " << l;
        }
    }
}

// A zone smaller than the parallels' offset of 4 would put their ends outside it, and at the map's
// edge outside the map: every end stays inside the zone and the map, also when it is pulled.
TEST_F(ComputerZonesTest, SmallZonesKeepTheirDiagonalEndsInside) {
    for (Byte size = 1; size <= 5; ++size)
        for (const bool farCorner : {false, true})
            for (const bool landAll : {false, true}) {
                SCOPED_TRACE("size " + std::to_string(size) + (farCorner ? " far corner" : " near corner") +
                             (landAll ? " on land" : " at sea"));
                OpenSeaMap(18);
                // Puts the zone's last cell exactly on 18, the map's edge: size 5 starts at 14.
                // From there an offset of 4 overshoots for sizes below 5, while at the near corner
                // the opposite ends would fall below 1.
                const Byte x0 = farCorner ? static_cast<Byte>(18 - size + 1) : 1;
                TZoneRec& z = OnlyZone(size, x0, x0);
                if (landAll) Land({1, 1, 18, 18});
                ASSERT_NO_THROW(BuildZoneSectors());
                ASSERT_EQ(z.SectorCount, 6);
                for (Integer s = 1; s <= 6; ++s)
                    for (Integer l = 1; l <= 3; ++l) {
                        const TLaneRec& lane = z.Sectors[s].Lanes[l];
                        // The capacity tells a parallel from a main diagonal, so lanes that were
                        // not filled are not held to the bounds.
                        if (l > 1 && z.Sectors[s].VELICINA == 1) continue;  // the parallels have one lane
                        for (const Cell& e : {End0(lane), End1(lane)}) {
                            // One start value serves both axes because the zone lies on the map's
                            // main diagonal.
                            EXPECT_GE(e.x, x0) << "sector " << s << " lane " << l << " " << e;
                            EXPECT_LE(e.x, x0 + size - 1) << "sector " << s << " lane " << l << " " << e;
                            EXPECT_GE(e.y, x0) << "sector " << s << " lane " << l << " " << e;
                            EXPECT_LE(e.y, x0 + size - 1) << "sector " << s << " lane " << l << " " << e;
                        }
                    }
            }
}

TEST_F(ComputerZonesTest, ZoneNumbersAndSectorListStayInBounds) {
    OpenSeaMap(96);
    // No patrol zones: nothing is built.
    TZoneRec& z5 = OnlyZone(18, 1, 1);
    // Has to follow OnlyZone, which sets the count to 1.
    ZoneCount = 0;
    BuildZoneSectors();
    // The stale count and kind survive, so the build did not enter zone 5.
    EXPECT_EQ(z5.SectorCount, 30);
    EXPECT_EQ(z5.Sectors[1].Kind, 'Z');

    // Home zones are never cut; a count past the table stops at zone 26.
    for (Integer z = 1; z <= 26; ++z) {
        // Clears the markers left in zone 5 and gives the table's 26 zones the same size, so that
        // the two results differ only by zone number.
        Zones[z] = TZoneRec{};
        Zones[z].Size = 12;
        Zones[z].X0 = Zones[z].Y0 = 1;
        Zones[z].SectorCount = 17;
    }
    // Would reach index 44 if followed literally; the build is expected to fill zones 5 to 26 and
    // stop.
    ZoneCount = 40;
    ASSERT_NO_THROW(BuildZoneSectors());
    for (Integer z = 1; z <= 4; ++z) EXPECT_EQ(Zones[z].SectorCount, 17) << "home zone " << z;
    // Size 12 without a port: two strips of each kind plus six diagonals.
    for (Integer z = 5; z <= 26; ++z) EXPECT_EQ(Zones[z].SectorCount, 10) << "zone " << z;

    // Zones too large for the sector list keep to its 30 entries.
    struct Case {
        Byte size, port;
        Byte strips, count;
        char last;
    } cases[] = {{72, 0, 12, 30, 'K'}, {78, 0, 13, 26, 'V'}, {84, 0, 14, 28, 'V'}, {95, 1, 15, 30, 'V'},
                 {96, 0, 15, 30, 'V'}};
    // Strips stop at 15 of each kind, and the six diagonals are added only if they fit as a group.
    // Size 72 needs 24 + 6 = 30 and just fits; size 78 would need 32, so it ends at 26 with a
    // vertical strip; size 96 would give 16 strips of each kind and is held to 15.
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        TZoneRec& z = OnlyZone(c.size, 1, 1, c.port);
        ASSERT_NO_THROW(BuildZoneSectors());
        EXPECT_EQ(z.SectorCount, c.count);
        EXPECT_EQ(z.Sectors[c.strips].Kind, 'H');
        EXPECT_EQ(z.Sectors[c.strips + 1].Kind, 'V');
        EXPECT_EQ(z.Sectors[c.count].Kind, c.last);
    }
}

// Every test map: the sectors obey their rules on real coasts, and a rebuild frees them all.
TEST_F(ComputerZonesTest, TestMapsGiveConsistentSectors) {
    // Counted over the four maps together. The checks at the end use these totals to prove that
    // the coast and all-land branches really ran, since a map of pure sea would pass the loops
    // without testing them.
    Integer shortOrMedium = 0;
    Integer allLand = 0;
    for (Integer side : {18, 24, 48, 96}) {
        SCOPED_TRACE("map side " + std::to_string(side));
        LoadTestMap(side);
        // A fatal assertion inside the loader returns only from the loader, so the test has to
        // stop itself before working on a half-loaded map.
        if (HasFatalFailure()) return;
        ASSERT_GT(ZoneCount, 0);
        std::array<TZoneRec, 4> home;
        // Home zones are copied before the build, to show afterwards that it left them as loaded.
        for (Integer z = 1; z <= 4; ++z) home[z - 1] = Zones[z];
        BuildZoneSectors();
        for (Integer zi = 5; zi <= 4 + ZoneCount; ++zi) {
            SCOPED_TRACE("zone " + std::to_string(zi));
            TZoneRec& z = Zones[zi];
            const Integer n = z.Size / 6;
            ASSERT_EQ(z.SectorCount, 2 * n + (z.Port == 0 ? 6 : 0));
            for (Integer s = 1; s <= 2 * n; ++s) {
                const TSectorRec& sec = z.Sectors[s];
                const bool across = s <= n;
                ASSERT_EQ(sec.Kind, across ? 'H' : 'V');
                Integer shortLanes = 0;
                for (Integer l = 1; l <= 3; ++l) {
                    const TLaneRec& lane = sec.Lanes[l];
                    shortLanes += lane.Quality == 1;
                    if (lane.Quality < 3) ++shortOrMedium;
                    // The terrain is searched independently of the stored ends, so an error in the
                    // scan cannot hide itself.
                    bool anySea = false;
                    for (Integer k = 1; k <= z.Size; ++k)
                        anySea = anySea || (across ? SeaAt(z.X0 - 1 + k, lane.FU) : SeaAt(lane.FU, z.Y0 - 1 + k));
                    if (!anySea) {
                        EXPECT_EQ(lane.Quality, 1) << "sector " << s << " lane " << l << " all land";
                        ++allLand;
                        // A lane without sea has no ends to check: they keep whatever was there
                        // before.
                        continue;
                    }
                    // Walk the lane: land up to the first end, sea on both ends, land after.
                    const Integer a = across ? lane.EKS0X : lane.EKS0Y;
                    const Integer b = across ? lane.EKS1X : lane.EKS1Y;
                    const Integer start = across ? z.X0 : z.Y0;
                    // The coordinate across the lane must equal its line; only the one along it
                    // may move with the coast.
                    EXPECT_EQ(across ? lane.EKS0Y : lane.EKS0X, lane.FU);
                    EXPECT_EQ(across ? lane.EKS1Y : lane.EKS1X, lane.FU);
                    ASSERT_LE(start, a);
                    ASSERT_LE(a, b);
                    ASSERT_LE(b, start + z.Size - 1);
                    for (Integer k = start; k < start + z.Size; ++k) {
                        const bool sea = across ? SeaAt(k, lane.FU) : SeaAt(lane.FU, k);
                        if (k < a || k > b) {
                            // Sea outside the ends would mean that the scan stopped too early.
                            // Cells strictly between the ends may be either, as islands inside a
                            // lane are allowed.
                            EXPECT_FALSE(sea) << "sector " << s << " lane " << l << " cell " << k;
                        } else if (k == a || k == b) {
                            EXPECT_TRUE(sea) << "sector " << s << " lane " << l << " cell " << k;
                        }
                    }
                    const Integer span = b + 1 - a;
                    // The whole-number division is part of the rule: for size 18 the limits are 13
                    // and 8, not 13.5 and 8.1, so a span of 13 still earns quality 3.
                    const Byte q = span >= z.Size * 75 / 100 ? 3 : span < z.Size * 45 / 100 ? 1 : 2;
                    EXPECT_EQ(lane.Quality, q) << "sector " << s << " lane " << l;
                }
                EXPECT_EQ(sec.VELICINA, 3 - shortLanes) << "sector " << s;
            }
            for (Integer s = 2 * n + 1; s <= z.SectorCount; ++s) {
                const TSectorRec& sec = z.Sectors[s];
                ASSERT_EQ(sec.Kind, 'K');
                const TLaneRec& lane = sec.Lanes[1];
                // Ends stay on the zone's diagonal lines, at most five steps in.
                for (const Cell e : {End0(lane), End1(lane)}) {
                    EXPECT_GE(e.x, z.X0);
                    EXPECT_GE(e.y, z.Y0);
                    EXPECT_LE(e.x, z.X0 + z.Size - 1);
                    EXPECT_LE(e.y, z.Y0 + z.Size - 1);
                }
                // A diagonal step changes x and y by one each, so a pulled end keeps the line at
                // 45 degrees: (13, 23) to (27, 37) is 14 both ways.
                EXPECT_EQ(std::abs(lane.EKS1X - lane.EKS0X), std::abs(lane.EKS1Y - lane.EKS0Y)) << "sector " << s;
            }
            // Occupies the sectors on purpose; otherwise the check for free sectors after the
            // rebuild would pass even if nothing had been reset.
            for (Integer s = 1; s <= z.SectorCount; ++s) z.Sectors[s].Occupant = 5;
        }
        for (Integer z = 1; z <= 4; ++z) {
            EXPECT_EQ(Zones[z].SectorCount, home[z - 1].SectorCount) << "home zone " << z;
            EXPECT_EQ(Zones[z].Size, home[z - 1].Size) << "home zone " << z;
        }
        // A rebuild, as after loading a saved game, frees every sector and gives the same lanes.
        const auto before = Zones;
        // Runs on sectors that already hold results, so the comparison below also shows that old
        // lane ends do not influence new ones.
        BuildZoneSectors();
        for (Integer zi = 5; zi <= 4 + ZoneCount; ++zi)
            for (Integer s = 1; s <= Zones[zi].SectorCount; ++s) {
                const TSectorRec& now = Zones[zi].Sectors[s];
                const TSectorRec& was = before[zi].Sectors[s];
                EXPECT_EQ(now.Occupant, 0) << "zone " << zi << " sector " << s;
                EXPECT_EQ(now.VELICINA, was.VELICINA) << "zone " << zi << " sector " << s;
                for (Integer l = 1; l <= 3; ++l) {
                    EXPECT_EQ(End0(now.Lanes[l]), End0(was.Lanes[l])) << "zone " << zi << " sector " << s;
                    EXPECT_EQ(End1(now.Lanes[l]), End1(was.Lanes[l])) << "zone " << zi << " sector " << s;
                }
            }
    }
    EXPECT_GT(shortOrMedium, 0) << "the test maps have coasts across some lanes";
    EXPECT_GT(allLand, 0) << "and lanes on land in a port zone";
}

}  // namespace
