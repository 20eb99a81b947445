/*
 * Writes small map files as text into a temporary game folder, loads them and compares the global
 * grids, port records and zone records with what the text should give. A file holds a size line,
 * objects up to a line of zeros, three lines of which one number is read, then zones up to a zero
 * line. The fixture resets the shared state before a test and collects load error messages through
 * a hook. Grids are cleared before a file is read, because clearing lays the sector lines and the
 * objects are then written over them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/GameState.h"
#include "battle/MapFiles.h"
#include "battle/Terrain.h"
#include "rtl/Errors.h"
#include "tests/rtl/TempDir.h"

namespace {

// The hook is a plain function pointer and cannot carry the fixture with it, so the messages go to
// a variable at file scope.
std::vector<std::string> Shown;
void RecordShown(const std::string& text) { Shown.push_back(text); }

class MapFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMissionState();
        Zones.fill(TZoneRec{});
        GameDir = dir_.path();
        Shown.clear();
        // The hook is global and outlives the fixture, so the old one is kept here and put back in
        // TearDown.
        savedHook_ = MapLoadErrorHook;
        MapLoadErrorHook = RecordShown;
        Objectives[1].Type = 1;  // ports keep their kind unless a test says otherwise
    }
    void TearDown() override { MapLoadErrorHook = savedHook_; }

    void PutMap(Word n, const std::string& text) {
        // The path is relative to the temporary folder that SetUp made GameDir; map 7 becomes
        // BAZE/ZEM/F7_OST.TXT.
        dir_.Put("BAZE/ZEM/F" + std::to_string(n) + "_OST.TXT", text);
    }
    // Clears the grids and loads map n from the given text.
    bool Load(const std::string& text, Word n = 7) {
        PutMap(n, text);
        ClearMapGrids();
        return LoadMapFile(n);
    }
    // Record 0 is no port: its X holds the number of ports, and the ports themselves start at
    // index 1.
    Byte PortCount() const { return Ports[0].X; }

    rtltest::TempDir dir_;
    void (*savedHook_)(const std::string&) = nullptr;
};

// The end of the objects, three skipped lines and no zones.
const std::string NoZones = "0 0 0 0\n1\n0\n0\n0\n";

TEST_F(MapFilesTest, ClearMapGridsClearsEverythingAndLaysTheSectorGrid) {
    struct Case {
        Integer side;
        std::vector<Integer> lines;
    };
    const Case cases[] = {{96, {8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96}}, {18, {8, 16}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // Junk in both grids and a non-zero view origin, so that a zero found afterwards must have
        // been written by ClearMapGrids.
        GM.fill(1234);
        GpM.fill(2715);
        ViewX = 5;
        ViewY = 6;
        MapWidth = MapHeight = c.side;
        ClearMapGrids();
        EXPECT_EQ(ViewX, 0);
        EXPECT_EQ(ViewY, 0);
        int grid = 0;
        for (Integer x = 1; x <= 100; ++x)
            for (Integer y = 1; y <= 100; ++y) {
                EXPECT_EQ(GpM[x][y], 0);
                const bool col = x <= c.side && y <= c.side && x % 8 == 0;
                const bool row = x <= c.side && y <= c.side && y % 8 == 0;
                // A sector line runs along each eighth column and row within the map: 4100 on a
                // column, 4200 on a row, 4300 where they cross. Cells beyond the side stay 0,
                // although the arrays reach 100.
                const Word want = col && row ? 4300 : col ? 4100 : row ? 4200 : 0;
                if (GM[x][y] != want) ADD_FAILURE() << "cell " << x << "," << y << " is " << GM[x][y];
                grid += want != 0;
            }
        // Every line crosses the whole map.
        const int n = static_cast<int>(c.lines.size());
        // The n columns and n rows have c.side cells each, and their n * n crossings would be
        // counted twice. For side 18 that gives 2 * 2 * 18 - 4 = 68 cells, for side 96 it gives
        // 2160.
        EXPECT_EQ(grid, 2 * n * c.side - n * n);
    }
}

TEST_F(MapFilesTest, EveryObjectKindWritesItsWord) {
    GM[40][40] = 0;
    // An object line is kind, v, x, y; whatever follows the fourth number is ignored, even more
    // digits. Thus "1 8 11 1" puts the word for v = 8 at cell (11, 1).
    const std::string text =
        "48 42 the size line may carry text\n"
        "1 1 2 3 Alfa\n"
        "1 2 4 5 Bravo\n"
        "1 3 6 7\n"
        "1 4 8 9 a name far longer than ten characters 1 2 3\n"
        "1 5 10 1 grid\n"
        "1 6 10 2 grid\n"
        "1 7 10 3 grid\n"
        "1 8 11 1\n1 9 11 2\n1 10 11 3\n1 11 11 4\n1 12 11 5\n"
        "1 13 12 1 coast\n"
        "1 57 12 2 coast\n"
        "1 58 12 3 ignored\n"
        "1 59 12 4 ignored\n"
        "1 101 13 1 harbour\n"
        "1 120 13 2 harbour\n"
        "1 61 14 1 nothing\n"
        "1 100 14 2 nothing\n"
        "1 121 14 3 nothing\n"
        "2 8 15 1 kind 2 is read and ignored\n"
        "1 257 14 4 kind modulo 256 is 1, v 257 is 1: a port\n" +
        NoZones;
    ASSERT_TRUE(Load(text));
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(MapWidth, 48);
    EXPECT_EQ(MapHeight, 42);
    EXPECT_EQ(MapFileW, 48);
    EXPECT_EQ(MapFileH, 42);

    struct Cell {
        Integer x, y;
        Word word;
    };
    // Values 8 to 12 step by 3700 from 37000, while 101 and 120 give (v - 100) * 100, that is 100
    // and 2000. The port at (8, 9) replaces a sector line. The last three cells show that sector
    // lines survive loading where no object lies.
    const Cell cells[] = {
        {2, 3, 3700},   {4, 5, 3800},   {6, 7, 3900},   {8, 9, 4000},   {10, 1, 4100},
        {10, 2, 4200},  {10, 3, 4300},  {11, 1, 37000}, {11, 2, 40700}, {11, 3, 44400},
        {11, 4, 48100}, {11, 5, 51800}, {12, 1, 55500}, {12, 2, 59900}, {12, 3, 0},
        {12, 4, 0},     {13, 1, 100},   {13, 2, 2000},  {14, 1, 0},     {14, 2, 0},
        {14, 3, 0},     {15, 1, 0},     {14, 4, 3700},  {16, 3, 4100},  {3, 16, 4200},
        {16, 16, 4300},
    };
    for (const Cell& c : cells) EXPECT_EQ(GM[c.x][c.y], c.word) << c.x << "," << c.y;

    // PortCellCount is a separate figure from the number of ports: here it is 2 with five ports
    // loaded.
    EXPECT_EQ(PortCellCount, 2);
    ASSERT_EQ(PortCount(), 5);
    struct PortCase {
        Byte x, y, owner, kind, held;
    };
    // Values 1 to 4 encode owner and kind together: odd ones belong to owner 1, even ones to owner
    // 2, and 1 and 2 are kind 1 while 3 and 4 are kind 2. HeldByPlayer is set just for owner 1
    // with kind 1.
    const PortCase ports[] = {{2, 3, 1, 1, 1}, {4, 5, 2, 1, 0}, {6, 7, 1, 2, 0}, {8, 9, 2, 2, 0}, {14, 4, 1, 1, 1}};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const PortCase& w = ports[i - 1];
        EXPECT_EQ(Ports[i].X, w.x);
        EXPECT_EQ(Ports[i].Y, w.y);
        EXPECT_EQ(Ports[i].Owner, w.owner);
        EXPECT_EQ(Ports[i].StartOwner, w.owner);
        EXPECT_EQ(Ports[i].Kind, w.kind);
        EXPECT_EQ(Ports[i].HeldByPlayer, w.held);
    }
}

TEST_F(MapFilesTest, PortsAreMinorUnlessAnObjectiveIsAboutPorts) {
    struct Case {
        Byte type1, type2;
        bool major;
    };
    // Type 1 or 2 in either objective is enough to keep major ports.
    const Case cases[] = {{0, 0, false}, {3, 3, false}, {4, 6, false}, {5, 0, false},
                          {1, 0, true},  {2, 0, true},  {0, 1, true},  {3, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type1) + "/" + std::to_string(c.type2));
        Objectives[1].Type = c.type1;
        Objectives[2].Type = c.type2;
        ASSERT_TRUE(Load("18 18\n1 1 2 2\n1 2 3 3\n1 4 4 4\n" + NoZones));
        ASSERT_EQ(PortCount(), 3);
        // Demotion adds 200 to the word, 3700 to 3900 and 3800 to 4000, and changes Kind from 1 to
        // 2. The owner stays, but HeldByPlayer drops to 0 because it follows the kind finally
        // stored. The port that was minor in the file is the same either way.
        EXPECT_EQ(GM[2][2], c.major ? 3700 : 3900);
        EXPECT_EQ(GM[3][3], c.major ? 3800 : 4000);
        EXPECT_EQ(GM[4][4], 4000);
        EXPECT_EQ(Ports[1].Kind, c.major ? 1 : 2);
        EXPECT_EQ(Ports[2].Kind, c.major ? 1 : 2);
        EXPECT_EQ(Ports[1].Owner, 1);
        EXPECT_EQ(Ports[2].Owner, 2);
        EXPECT_EQ(Ports[1].HeldByPlayer, c.major ? 1 : 0);
        EXPECT_EQ(Ports[2].HeldByPlayer, 0);
    }
}

TEST_F(MapFilesTest, LandLinesFillUpwardOnly) {
    struct Case {
        const char* name;
        std::string points;
        std::vector<std::pair<Integer, Integer>> land;
    };
    // Two objects with v = 60 form the ends of a line. Equal x makes a column from the first y to
    // the second; otherwise it is a row at the first point's y. If the second end is lower than
    // the first, nothing is filled.
    const Case cases[] = {
        {"column", "1 60 5 3\n1 60 5 9\n", {{5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}}},
        {"row falling", "1 60 9 4\n1 60 2 4\n", {}},
        {"column falling", "1 60 5 9\n1 60 5 3\n", {}},
        {"row, second y unused", "1 60 2 4\n1 60 6 7\n", {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}},
        {"one cell", "1 60 3 3\n1 60 3 3\n", {{3, 3}}},
        // The point counter spans other objects and starts again after each pair.
        {"pairs apart", "1 60 1 1\n1 13 9 9\n1 60 2 1\n1 60 4 2\n1 60 4 3\n",
         {{1, 1}, {2, 1}, {4, 2}, {4, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Load("18 18\n" + c.points + NoZones));
        int count = 0;
        for (Integer x = 1; x <= 18; ++x)
            for (Integer y = 1; y <= 18; ++y) count += GM[x][y] == LandFillWord;
        // The total catches land in cells that are not listed, which the check of the listed cells
        // alone would miss.
        EXPECT_EQ(count, static_cast<int>(c.land.size()));
        for (auto [x, y] : c.land) EXPECT_EQ(GM[x][y], LandFillWord) << x << "," << y;
    }
}

TEST_F(MapFilesTest, ZonesAreReadToTheEndLineAndLinkedToPorts) {
    // A previous map's zone records and port zones must not survive.
    Zones[9].Size = 30;
    Zones[9].Nation = 4;
    Ports[3].Zone = 9;
    ZoneCount = 9;
    const std::string text =
        "24 24\n"
        "1 3 5 5 Fox\n"
        "1 4 20 20 Golf\n"
        "1 4 12 3 Hotel\n"
        "0 0 0 0\n"
        "17 anything may follow the first number\n"
        "0 x y z\n"
        "3\n"
        "1 0 1 1 5 0 0 0 0 1 0 home zones first\n"
        "2 4 19 1 5 6 0 0 0 2 0\n"
        "5 12 6 6 1 2 6 7 0 0 0\n"
        "6 6 2 2 5 0 0 0 0 0 1\n"
        "7 6 17 17 5 0 0 0 0 0 2\n"
        "0 0 0 0 0 0 0 0 0 0 0\n"
        "8 6 9 9 0 0 0 0 0 0 3 after the end line: not read\n";
    // A zone line holds index, size, X0, Y0, five neighbours, nation and port. In "2 4 19 1 5 6 0
    // 0 0 2 0" zone 2 has size 4 at (19, 1), neighbours 5 and 6, nation 2 and no port.
    ASSERT_TRUE(Load(text));
    // Three is also the number of zones from 5 to 7; the home zones 1 and 2 in the text do not add
    // to it.
    EXPECT_EQ(ZoneCount, 3);  // set by the last zone line, 7
    EXPECT_EQ(Zones[2].Size, 4);
    EXPECT_EQ(Zones[2].X0, 19);
    EXPECT_EQ(Zones[2].Y0, 1);
    EXPECT_EQ(Zones[2].Neighbours[1], 5);
    EXPECT_EQ(Zones[2].Neighbours[2], 6);
    EXPECT_EQ(Zones[2].Neighbours[3], 0);
    EXPECT_EQ(Zones[2].Nation, 2);
    EXPECT_EQ(Zones[5].Size, 12);
    EXPECT_EQ(Zones[5].Neighbours[4], 7);
    EXPECT_EQ(Zones[5].Port, 0);
    EXPECT_EQ(Zones[6].Port, 1);
    // Unlisted zones are cleared, owned by nation 1.
    EXPECT_EQ(Zones[9].Size, 0);
    EXPECT_EQ(Zones[9].Nation, 1);
    EXPECT_EQ(Zones[8].X0, 0);
    // Port zones point back at their ports; a port without one has no zone.
    EXPECT_EQ(Ports[1].Zone, 6);
    EXPECT_EQ(Ports[2].Zone, 7);
    EXPECT_EQ(Ports[3].Zone, 0);
}

TEST_F(MapFilesTest, AFileThatEndsEarlyReadsAsEnded) {
    ZoneCount = 2;
    // The last object has no line break after it and still counts. Past the end, the missing
    // numbers act like the closing zero lines, so the load succeeds.
    ASSERT_TRUE(Load("30 30\n1 3 5 5\n1 8 6 6"));  // no end line, no zones
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(MapWidth, 30);
    EXPECT_EQ(PortCount(), 1);
    EXPECT_EQ(GM[6][6], LandFillWord);
    EXPECT_EQ(Zones[5].Size, 0);
    EXPECT_EQ(ZoneCount, 2);  // no zone line sets it
}

TEST_F(MapFilesTest, TextWhereANumberIsDueFailsWithPartialState) {
    struct Case {
        const char* name;
        std::string text;
        Byte ports;
        Byte zoneSize5;
    };
    // Loading stops at the first bad number and keeps what was stored before it. A bad object
    // leaves the one port read earlier, a bad skipped line means zone 5 is not reached, and a bad
    // zone 6 leaves zone 5 with size 12.
    const Case cases[] = {
        {"in the objects", "24 24\n1 3 5 5\n1 4 x 6\n1 4 7 7\n" + NoZones, 1, 0},
        {"in a skipped line", "24 24\n1 3 5 5\n0 0 0 0\nnone\n0\n0\n5 12 1 1 0 0 0 0 0 0 0\n0\n", 1, 0},
        {"in the zones", "24 24\n1 3 5 5\n0 0 0 0\n1\n0\n0\n5 12 1 1 0 0 0 0 0 0 0\n6 6 x\n0\n", 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shown.clear();
        // Cleared for each case so that a size of 12 can come only from the text being loaded now.
        Zones.fill(TZoneRec{});
        EXPECT_FALSE(Load(c.text));
        // Comparing the whole list also proves that the message was shown once and not repeated.
        EXPECT_EQ(Shown, std::vector<std::string>{"FATAL ERROR LOADING FILE"});
        EXPECT_EQ(MapWidth, 24);
        EXPECT_EQ(PortCount(), c.ports);
        EXPECT_EQ(GM[5][5], 3900);
        EXPECT_EQ(Zones[5].Size, c.zoneSize5);
        EXPECT_EQ(Ports[1].Zone, 0);
    }
}

TEST_F(MapFilesTest, AMissingFileFailsOnceAndLeavesTheClearedMap) {
    ASSERT_TRUE(Load("18 18\n1 3 5 5\n" + NoZones, 8));
    // The size is still 18 from map 8, so the sector lines are laid at 8 and 16. That is why (8,
    // 8) holds 4300 after the failed load, while the port at (5, 5) is gone.
    ClearMapGrids();
    EXPECT_FALSE(LoadMapFile(9));
    EXPECT_EQ(Shown, std::vector<std::string>{"FATAL ERROR LOADING FILE"});
    EXPECT_EQ(PortCount(), 0);
    EXPECT_EQ(PortCellCount, 0);
    EXPECT_EQ(GM[5][5], 0);
    EXPECT_EQ(GM[8][8], 4300);
}

TEST_F(MapFilesTest, MapZeroIsNoMap) {
    ASSERT_TRUE(Load("18 18\n1 3 5 5\n" + NoZones));
    // No file was written for number 0, yet the call succeeds, shows nothing and keeps the port of
    // the map loaded before.
    EXPECT_TRUE(LoadMapFile(0));
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(PortCount(), 1);
}

TEST_F(MapFilesTest, OnlyMapSidesWithEveryScaleLoad) {
    const Integer good[] = {18, 24, 28, 31, 36, 42, 48, 54, 60, 66, 72, 90, 96};
    // Apart from 0 and 100 these lie one away from an accepted side, such as 17 and 19 around 18.
    // Being between 18 and 96 is therefore not enough.
    const Integer bad[] = {0, 17, 19, 23, 25, 27, 37, 41, 49, 53, 61, 65, 67, 71, 97, 100};
    for (Integer side : good) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(IsValidMapSide(side));
        EXPECT_TRUE(Load(std::to_string(side) + " " + std::to_string(side) + "\n" + NoZones));
        EXPECT_EQ(MapWidth, side);
    }
    for (Integer side : bad) EXPECT_FALSE(IsValidMapSide(side)) << side;

    // A refused size is a load error that leaves the size in force.
    ASSERT_TRUE(Load("24 24\n" + NoZones));
    Shown.clear();
    // The width is acceptable here and the height is not, so both are checked before either is
    // stored. The port on the next line is not loaded.
    EXPECT_FALSE(Load("24 20\n1 3 5 5\n" + NoZones));
    EXPECT_FALSE(Load("37 37\n1 3 5 5\n" + NoZones));
    EXPECT_EQ(Shown.size(), 2u);
    EXPECT_EQ(MapWidth, 24);
    EXPECT_EQ(MapHeight, 24);
    EXPECT_EQ(PortCount(), 0);
}

TEST_F(MapFilesTest, APatrolZoneReachingOutsideTheMapIsALoadError) {
    // Zone 1 starts at (30, 30) on a map of side 24 and is still accepted, since the bounds apply
    // to patrol zones and not to home zones.
    const std::string head = "24 24\n0 0 0 0\n1\n0\n0\n1 0 30 30 0 0 0 0 0 1 0 home zone: codes\n";
    struct Case {
        const char* zone;
        bool loads;
    } cases[] = {
        {"5 12 13 13 0 0 0 0 0 0 0", true},   // ends on (24, 24)
        {"5 12 14 13 0 0 0 0 0 0 0", false},  // one column past the map
        {"5 12 13 14 0 0 0 0 0 0 0", false},  // one row past
        {"5 6 0 5 0 0 0 0 0 0 0", false},     // column 0
        {"5 6 5 0 0 0 0 0 0 0 0", false},     // row 0
        {"5 200 1 1 0 0 0 0 0 0 0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        Shown.clear();
        // A zone covers X0 to X0 + size - 1, and likewise in y. With size 12, a start at 13 ends
        // on 24 and fits, while a start at 14 ends on 25 and is refused.
        EXPECT_EQ(Load(head + c.zone + "\n0\n"), c.loads);
        EXPECT_EQ(Shown, c.loads ? std::vector<std::string>{} : std::vector<std::string>{MapLoadErrorText});
    }
}

TEST_F(MapFilesTest, OutOfRangeValuesAreRangeErrorsNotLoadErrors) {
    std::string ports = "24 24\n";
    // Columns 25 and 26 are outside the map of side 24 but inside the grid of 100. The port in
    // column 25 is accepted, so it is the number of ports that raises the error.
    for (int i = 1; i <= 26; ++i) ports += "1 4 " + std::to_string(i) + " 1\n";
    const std::string cases[] = {
        "24 24\n1 8 101 5\n" + NoZones,
        "24 24\n1 8 5 0\n" + NoZones,
        "24 24\n0 0 0 0\n1\n0\n0\n27 6 1 1 0 0 0 0 0 0 0\n0\n",
        ports + NoZones,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        // A bad array index, such as x = 101, y = 0 or zone 27, leaves LoadMapFile as an
        // exception. It is not turned into a false result with a message, as unreadable text is.
        EXPECT_THROW(Load(text), rtl::ERangeError);
        EXPECT_TRUE(Shown.empty());
    }
    EXPECT_EQ(PortCount(), 25);  // the 26th port raised
}

TEST_F(MapFilesTest, PortLabelsUseTheNameTableWhileThePortCellsCoverThem) {
    ASSERT_TRUE(Load("96 96\n1 1 12 34\n1 4 50 60\n1 3 7 8\n" + NoZones));
    // Port 11 is a copy of port 3, so its fallback label shows the same coordinates, 7-8.
    Ports[11] = Ports[3];
    Ports[11].Kind = 2;
    struct Case {
        Byte set, port, cells;
        const char* label;
    };
    // A name is used while the port number is at most half of PortCellCount and the tile set has a
    // name for it; otherwise the label shows the coordinates. Kind 1 adds "Major" in both forms.
    const Case cases[] = {
        {1, 1, 2, "Major Port Alfa"},
        {1, 2, 4, "Port Bravo"},
        {1, 3, 4, "Port 7-8"},        // 3 > 4 div 2, though the set has a third name
        {1, 3, 6, "Port Charlie"},
        {1, 1, 0, "Major Port 12-34"},
        {8, 3, 6, "Port 7-8"},        // set 8 has no third name
        {8, 2, 6, "Port Kuala Lumpur"},
        {9, 11, 30, "Port 7-8"},      // beyond the ten names of the table
    };
    for (const Case& c : cases) {
        CurrentScenario.TileSet = c.set;
        PortCellCount = c.cells;
        EXPECT_EQ(GetPortLabel(c.port), c.label);
    }
    CurrentScenario.TileSet = 11;
    // Names are cut at twelve characters, so the last letter of this one is lost; "Kuala Lumpur"
    // just fits.
    EXPECT_EQ(GetPortName(1), "Pearl Harbou");
    EXPECT_EQ(GetPortName(6), "");
    // PortNameOf takes the tile set as an argument, so the current scenario, still set to 11, does
    // not matter here.
    EXPECT_EQ(PortNameOf(15, 3), "San Francisc");
    EXPECT_EQ(PortNameOf(13, 10), "Auckland");
}

}  // namespace
