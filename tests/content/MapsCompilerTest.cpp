/*
 * Sources are built as vectors of lines, altered in memory and compiled, and the outcome is
 * checked at three depths: the compiled result itself, the game's global map state once its own
 * loader has read the text, and the files made from a whole folder of sources. Most faults are
 * single edits to one valid base map, so element i of a vector being line i + 1 of the source is
 * what the expected error positions rest on. The fixture tests look at globals and one written
 * file, so they depend on the set-up having compiled and loaded map 7 first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "state/GameState.h"
#include "battle/MapFiles.h"
#include "battle/Terrain.h"
#include "tests/content/MapsValidator.h"
#include "tests/rtl/TempDir.h"
#include "tools/MapCompiler.h"

namespace {

// Two islands, the player's major port on the northern one, the computer's on the southern.
std::vector<std::string> BaseSource() {
    return {
        "# test map",                                            // 1
        "map 7",                                                 // 2
        "tileset 1",                                             // 3
        "|..................|",                                  // 4   row 1
        "|.......####.......|",                                  // 5   row 2
        "|......##hh##......|  # hills inland",                  // 6   row 3
        "|.......####.......|",                                  // 7   row 4
        "|........P##.......|",                                  // 8   row 5
        "|..................|",                                  // 9   row 6
        "|..................|",                                  // 10  row 7
        "|..................|",                                  // 11  row 8
        "|..................|",                                  // 12  row 9
        "|..................|",                                  // 13  row 10
        "|..................|",                                  // 14  row 11
        "|.........E........|",                                  // 15  row 12
        "|.......#####......|",                                  // 16  row 13
        "|......######......|",                                  // 17  row 14
        "|.......####.......|",                                  // 18  row 15
        "|..................|",                                  // 19  row 16
        "|..................|",                                  // 20  row 17
        "|..................|",                                  // 21  row 18
        "zone 1 home nation 1 edge west corner 1 1 neighbours 5",  // 22
        "zone 2 home nation 2 edge east corner 13 1 neighbours 5", // 23
        "zone 3 home nation 3 edge west corner 1 13 neighbours 5", // 24
        "zone 4 home nation 4 edge east corner 13 13 neighbours 5",  // 25
        "zone 5 patrol size 18 corner 1 1 neighbours 6 7  # the whole map",  // 26
        "zone 6 port 9 5 corner 7 4 neighbours 5",               // 27
        "zone 7 port 10 12 corner 7 8 neighbours 5",             // 28
    };
}

constexpr int FirstRowLine = 4;

// Every element gets its own newline, the last one too, so compiler line numbers follow directly
// from vector positions.
std::string Text(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// A sea picture of side n as source lines, with the header of map 7.
std::vector<std::string> SeaSource(int n) {
    // Two header lines come before the picture, so row y is element 1 + y, and the opening bar
    // puts column x at character x. Callers index the result this way to place land.
    std::vector<std::string> lines = {"map 7", "tileset 1"};
    for (int y = 0; y < n; ++y) lines.push_back("|" + std::string(static_cast<std::size_t>(n), '.') + "|");
    return lines;
}

// The object value the compiled text writes at (x, y), 0 when none.
int ObjectAt(const std::string& text, int x, int y) {
    std::istringstream in(text);
    std::string line;
    // The first line holds the map size and not an object, so it is dropped before the search.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream l(line);
        int kind = 0, v = 0, cx = 0, cy = 0;
        l >> kind >> v >> cx >> cy;
        // A line of zeros closes the object list, and what follows it, such as the tile set, must
        // not be read as an object. A line that does not start with a number also stops the
        // search, because a failed extraction leaves kind at 0.
        if (kind == 0) break;
        if (cx == x && cy == y) return v;
    }
    return 0;
}

TEST(ContentMapsCompiler, BrokenSourcesNameTheirFileAndLine) {
    struct Case {
        const char* name;
        // The edit works on the vector in place, so it may replace, lengthen, insert or append
        // lines.
        std::function<void(std::vector<std::string>&)> breakIt;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"unknown character", [](auto& s) { s[8] = "|.............?....|"; }, 9,
         "unknown map character '?' in column 14"},
        {"ragged row", [](auto& s) { s[9] = "|.................|"; }, 10, "this row has 17 cells; the first row has 18"},
        {"row without its closing bar", [](auto& s) { s[9] = "|.................."; }, 10, "a picture row ends with '|'"},
        {"text after a row", [](auto& s) { s[9] += " x"; }, 10, "only a comment may follow"},
        {"port with no sea beside it", [](auto& s) { s[5] = "|......##ph##......|"; }, 6,
         "the port at (9, 3) needs two free sea cells beside it for its harbour"},
        {"port in open sea", [](auto& s) { s[11] = "|..e...............|"; }, 12,
         "the port at (3, 9) has no land on its north, east, south or west side"},
        {"side outside the sizes",
         [](auto& s) {
             // Elements 3 to 20 are the 18 picture rows. Two sea cells go in after each opening
             // bar, so all rows stay equally long and the width of 20 is at fault, not a ragged
             // row.
             for (int i = 3; i <= 20; ++i) s[static_cast<std::size_t>(i)].insert(1, "..");
         },
         FirstRowLine, "the map is 20 x 18 cells; each side must be 18, 24, 28..36, 42..48, 54..60, 66 or 72..96"},
        {"one row too many", [](auto& s) { s.insert(s.begin() + 21, "|..................|"); }, FirstRowLine,
         "the map is 18 x 19 cells"},
        {"land no piece draws",
         [](auto& s) {
             s[9] = "|...#..............|";
             s[10] = "|..###.............|";
             s[11] = "|...#..............|";
         },
         11, "the land at (4, 8) has land on all four sides and sea on all four diagonals"},
        {"port beyond the tile set's names", [](auto& s) { s[2] = "tileset 8"; s[16] = "|......##p###......|"; },
         17, "tile set 8 has no name for port 3 (the port at (9, 14))"},
        {"unknown line", [](auto& s) { s[1] = "mapp 7"; }, 2, "unknown line 'mapp'"},
        {"map number twice", [](auto& s) { s[2] = "map 8"; }, 3, "the map number is given twice"},
        {"tile set out of range", [](auto& s) { s[2] = "tileset 18"; }, 3, "the tile set must be a number from 1 to 17, not '18'"},
        {"no tile set", [](auto& s) { s[2] = "# none"; }, 28, "the source gives no tile set"},
        {"unknown zone type", [](auto& s) { s[25] = "zone 5 sea size 18 corner 1 1"; }, 26, "unknown zone type 'sea'"},
        {"zone without a corner", [](auto& s) { s[25] = "zone 5 patrol size 18"; }, 26, "a zone line gives its corner"},
        {"home zone beyond 4", [](auto& s) { s[21] = "zone 5 home nation 1 edge west corner 1 1"; }, 22,
         "home zones are zones 1 to 4, not 5"},
        {"edge that is no edge", [](auto& s) { s[21] = "zone 1 home nation 1 edge north corner 1 1"; }, 22,
         "a home zone's edge is west or east, not 'north'"},
        {"nation out of range", [](auto& s) { s[21] = "zone 1 home nation 5 edge west corner 1 1"; }, 22,
         "a nation must be a number from 1 to 4, not '5'"},
        {"patrol zone of port size", [](auto& s) { s[25] = "zone 5 patrol size 6 corner 1 1"; }, 26,
         "a patrol zone's size must be a number from 7 to 77, not '6'"},
        {"key that does not belong", [](auto& s) { s[25] = "zone 5 patrol size 18 corner 1 1 nation 2"; }, 26, "unexpected 'nation' in a patrol zone line"},
        {"value missing", [](auto& s) { s[25] = "zone 5 patrol size 18 corner 1"; }, 26, "'corner' needs 2 values"},
        {"six neighbours", [](auto& s) { s[25] = "zone 5 patrol size 18 corner 1 1 neighbours 1 2 3 4 6 7"; }, 26,
         "a zone has at most five neighbours"},
        {"neighbour that is no zone", [](auto& s) { s[26] = "zone 6 port 9 5 corner 7 4 neighbours 5 9"; }, 27,
         "neighbour 9 is not a zone of this map"},
        {"zone off the map", [](auto& s) { s[25] = "zone 5 patrol size 18 corner 2 1"; }, 26,
         "zone 5 (18 cells from (2, 1)) does not fit on the 18 x 18 map"},
        {"gap in the zone numbers", [](auto& s) { s[27] = "zone 8 port 10 12 corner 7 8"; }, 28,
         "zone 8 leaves a gap: patrol and port zones are numbered 5, 6, 7, ... and zone 7 is missing"},
        {"zone given twice", [](auto& s) { s[24] = "zone 3 home nation 4 edge east corner 13 13"; }, 25,
         "zone 3 is given twice"},
        {"port zone of no port", [](auto& s) { s[27] = "zone 7 port 11 12 corner 7 8"; }, 28, "there is no port at (11, 12)"},
        {"port zone off its port", [](auto& s) { s[27] = "zone 7 port 10 12 corner 1 7"; }, 28,
         "the port at (10, 12) lies outside its zone"},
        {"two zones for one port",
         [](auto& s) {
             // With its corner at (8, 2) a port zone of 6 cells covers columns 8 to 13 and rows 2
             // to 7, so it does contain the port at (9, 5). Zone 8 then takes the other port and
             // keeps the numbering free of gaps, which leaves the doubled port as the fault to
             // find.
             s[27] = "zone 7 port 9 5 corner 8 2";
             s.push_back("zone 8 port 10 12 corner 7 8");
         },
         28, "the port at (9, 5) already has zone 6"},
        {"port order naming sea", [](auto& s) { s.push_back("portorder 9 5 1 1"); }, 29,
         "the port order names (1, 1), which is no port"},
        {"port order leaving a port out", [](auto& s) { s.push_back("portorder 10 12"); }, 29,
         "the port order leaves out the port at (9, 5)"},
        {"port order naming a port twice", [](auto& s) { s.push_back("portorder 9 5 9 5 10 12"); }, 29,
         "names (9, 5) twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> source = BaseSource();
        c.breakIt(source);
        const TCompiledMap m = CompileMap(Text(source), "broken.map");
        EXPECT_FALSE(m.Ok);
        const std::string prefix = "broken.map:" + std::to_string(c.line) + ": ";
        EXPECT_EQ(m.Error.substr(0, prefix.size()), prefix) << m.Error;
        // The message is searched for as a part of the error, so a case may quote just the words
        // that identify its fault.
        EXPECT_NE(m.Error.find(c.message), std::string::npos) << m.Error;
    }
    // These sources lack whole sections: everything, the picture, or the map number. Only the file
    // name at the start of the error is checked, since there is no single line to hold to.
    for (const char* text : {"", "map 7\ntileset 1\n", "tileset 1\n|..|\n"}) {
        const TCompiledMap m = CompileMap(text, "empty.map");
        EXPECT_FALSE(m.Ok);
        EXPECT_EQ(m.Error.substr(0, 10), "empty.map:") << m.Error;
    }
}

// The documented pieces: each value once, a shape for every land cell with sea near it.
TEST(ContentMapsCompiler, LandPieceTableCoversEveryCoastOnce) {
    // Sides and corners are packed into one number, sides times 16 plus corners, so a second piece
    // with the same shape makes the insertion fail.
    std::set<int> shapes;
    for (std::size_t i = 0; i < LandPieces.size(); ++i) {
        const TLandPiece& p = LandPieces[i];
        // Values run without gaps from 13 in table order. Other tests rely on this when they find
        // a piece at index value - 13, so reordering the table would break those lookups.
        EXPECT_EQ(static_cast<std::size_t>(p.Value), 13 + i);
        EXPECT_TRUE(shapes.insert(p.SeaSides * 16 + p.SeaCorners).second) << int(p.Value);
        // A sea corner lies between two land sides.
        const struct {
            Byte corner, side1, side2;
        } between[] = {{CornerNE, SideN, SideE}, {CornerSE, SideS, SideE}, {CornerSW, SideS, SideW}, {CornerNW, SideN, SideW}};
        for (const auto& c : between)
            if (p.SeaCorners & c.corner) {
                // Where a neighbouring side is already sea, the corner is sea as a matter of
                // course and must not be flagged. Flagging it would give one coast two different
                // keys.
                EXPECT_EQ(p.SeaSides & (c.side1 | c.side2), 0) << int(p.Value);
            }
    }
    EXPECT_EQ(LandPieces.front().SeaSides, SideN | SideE | SideS | SideW);  // 13: an islet
    EXPECT_EQ(LandPieces[40 - 13].SeaSides, SideN);                         // 40: a straight north shore
    EXPECT_EQ(LandPieces[40 - 13].SeaCorners, 0);
}

// Every pattern of the eight neighbours gives the piece whose sea sides and corners are the
// pattern's, so pieces drawn by the table join their neighbours.
TEST(ContentMapsCompiler, CoastPieceFollowsTheEightNeighbours) {
    const int dx[8] = {0, 1, 0, -1, 1, 1, -1, -1};  // N E S W NE SE SW NW
    const int dy[8] = {-1, 0, 1, 0, -1, 1, 1, -1};
    // Bit d of the pattern puts land in neighbour d of the cell at (9, 9): bits 0 to 3 are the
    // four sides, bits 4 to 7 the diagonals in the order of dx and dy. The cell lies far enough
    // inside the 18-cell map for the edge to play no part.
    for (int pattern = 0; pattern < 256; ++pattern) {
        SCOPED_TRACE(pattern);
        std::vector<std::string> source = SeaSource(18);
        auto land = [&](int x, int y) { source[static_cast<std::size_t>(1 + y)][static_cast<std::size_t>(x)] = '#'; };
        land(9, 9);
        for (int d = 0; d < 8; ++d)
            if (pattern & (1 << d)) land(9 + dx[d], 9 + dy[d]);
        const bool n = pattern & 1, e = pattern & 2, s = pattern & 4, w = pattern & 8;
        const int sides = (n ? 0 : SideN) | (e ? 0 : SideE) | (s ? 0 : SideS) | (w ? 0 : SideW);
        int corners = 0;
        // A diagonal counts only when both sides next to it are land. Pattern 3, land to the north
        // and east alone, gives sea sides S and W and the single sea corner NE; the other three
        // corners touch a sea side and stay unset.
        if (n && e && !(pattern & 16)) corners |= CornerNE;
        if (s && e && !(pattern & 32)) corners |= CornerSE;
        if (s && w && !(pattern & 64)) corners |= CornerSW;
        if (n && w && !(pattern & 128)) corners |= CornerNW;

        const TCompiledMap m = CompileMap(Text(source), "pattern.map");
        if (sides == 0 && corners == 15) {
            EXPECT_FALSE(m.Ok);
            EXPECT_NE(m.Error.find("pattern.map:11: the land at (9, 9)"), std::string::npos) << m.Error;
            continue;
        }
        ASSERT_TRUE(m.Ok) << m.Error;
        const int v = ObjectAt(m.Text, 9, 9);
        // Only pattern 255, with land all round, comes here. Such a cell has no coast and takes a
        // fill value, which lies outside the piece table.
        if (sides == 0 && corners == 0) {
            EXPECT_EQ(v, 8);  // lowland fill
            continue;
        }
        // The bounds are asserted before the value is used as an index, since a value below 13
        // would wrap to a huge one. The range 13 to 57 holds 45 values, as many as there are
        // shapes: 14 with corners only, 16 with one sea side, 10 with two, 4 with three and 1 with
        // four.
        ASSERT_GE(v, 13);
        ASSERT_LE(v, 57);
        EXPECT_EQ(LandPieces[static_cast<std::size_t>(v - 13)].SeaSides, sides);
        EXPECT_EQ(LandPieces[static_cast<std::size_t>(v - 13)].SeaCorners, corners);
    }
}

TEST(ContentMapsCompiler, LandRunsOffTheMapEdgeWithoutAShore) {
    std::vector<std::string> source = SeaSource(18);
    // Column 1 is land from top to bottom, so its cells have neighbours beyond the west edge, and
    // the end cells also beyond the north or south edge.
    for (int y = 1; y <= 18; ++y) source[static_cast<std::size_t>(1 + y)][1] = '#';
    const TCompiledMap m = CompileMap(Text(source), "edge.map");
    ASSERT_TRUE(m.Ok) << m.Error;
    // Both ends and a middle row must give the same piece, which holds only if cells beyond the
    // map count as land. Were they sea, row 1 would gain a north shore and every row a west one.
    for (int y : {1, 9, 18}) EXPECT_EQ(ObjectAt(m.Text, 1, y), 36) << y;  // sea on the east side only
}

// Puts the base map through the compiler and then the game's own loader, so the tests see how the
// battle reads the text and not just what was written.
class ContentMapsCompiled : public ::testing::Test {
protected:
    // The asserts are fatal, and a fatal failure here keeps the test body from running on a map
    // that was never loaded.
    void SetUp() override {
        const TCompiledMap m = CompileMap(Text(BaseSource()), "base.map");
        ASSERT_TRUE(m.Ok) << m.Error;
        EXPECT_EQ(m.Number, 7);
        // The 7 in the file name has to match both the map number in the source and the number
        // passed to the loader below. GameDir must point at this folder before the load.
        dir_.Put("BAZE/ZEM/F7_OST.TXT", m.Text);
        GameDir = dir_.path();
        ResetMissionState();
        // Zone records start zeroed, so values left by an earlier test cannot pass for loaded
        // ones.
        Zones.fill(TZoneRec{});
        Objectives[1].Type = 1;
        ClearMapGrids();
        ASSERT_TRUE(LoadMapFile(7));
    }
    rtltest::TempDir dir_;
};

TEST_F(ContentMapsCompiled, TheGameLoadsWhatThePictureShows) {
    EXPECT_EQ(MapWidth, 18);
    EXPECT_EQ(MapHeight, 18);
    // X of record 0 comes to 2 for the two ports, whose own records start at index 1. The assert
    // is fatal because the checks after it read those records.
    ASSERT_EQ(Ports[0].X, 2);
    EXPECT_EQ(Ports[1].X, 9);
    EXPECT_EQ(Ports[1].Y, 5);
    EXPECT_EQ(Ports[1].Owner, 1);
    EXPECT_EQ(Ports[1].Kind, 1);
    EXPECT_EQ(Ports[2].X, 10);
    EXPECT_EQ(Ports[2].Y, 12);
    EXPECT_EQ(Ports[2].Owner, 2);
    // Two harbour cells for each of the two ports; all four appear in the cell table below.
    EXPECT_EQ(PortCellCount, 4);
    CurrentScenario.TileSet = 1;
    EXPECT_EQ(GetPortLabel(2), "Major Port Bravo");

    struct Cell {
        Integer x, y;
        Word word;
    };
    // Dividing a word by 100 gives its picture code, and the digits below that are zero here
    // because no cover is laid. For 58200 the code is 582; the map preview draws codes from 555 on
    // as land frame code - 550, here frame 32, which is piece 40 less 8. Codes 41 and 42 are the
    // sector grid symbols, and 1 and 3 the north and south quays.
    const Cell cells[] = {
        {9, 5, 3700},    {10, 12, 3800},  // the ports
        {8, 5, 100},     {10, 6, 100},    // quays with land to the north, beside the first port
        {9, 12, 300},    {11, 12, 300},   // quays with land to the south, either side of the second
        {9, 2, 58200},                    // a straight north shore: piece 40
        {8, 2, 56200},                    // its west end, sea to the north and west: piece 20
        {9, 3, 44400},   {10, 3, 44400},  // hills inland
        {9, 14, 37000},  {10, 14, 37000}, // lowland inland, from a land line
        {16, 3, 4100},   {3, 8, 4200},    // sea keeps the sector grid
        {1, 1, 0},
    };
    for (const Cell& c : cells) EXPECT_EQ(GM[c.x][c.y], c.word) << c.x << "," << c.y;

    // Only the patrol and port zones 5, 6 and 7 are counted; the four home zones are not.
    EXPECT_EQ(ZoneCount, 3);
    // The source gives home zones no size. After loading, zone 1 on the west edge holds 0 in this
    // field and zone 2 on the east edge holds 4.
    EXPECT_EQ(Zones[1].Size, 0);
    EXPECT_EQ(Zones[1].Nation, 1);
    EXPECT_EQ(Zones[2].Size, 4);
    EXPECT_EQ(Zones[2].X0, 13);
    EXPECT_EQ(Zones[4].Y0, 13);
    EXPECT_EQ(Zones[4].Neighbours[1], 5);
    EXPECT_EQ(Zones[5].Size, 18);
    // Neighbours are indexed from 1 in source order: zone 5 lists 6 and 7, so the second is 7.
    EXPECT_EQ(Zones[5].Neighbours[2], 7);
    EXPECT_EQ(Zones[5].Port, 0);
    EXPECT_EQ(Zones[6].Size, 6);
    // The link runs both ways, from zone to port and from port to zone. A patrol zone such as 5
    // has port 0.
    EXPECT_EQ(Zones[6].Port, 1);
    EXPECT_EQ(Zones[7].Port, 2);
    EXPECT_EQ(Ports[1].Zone, 6);
    EXPECT_EQ(Ports[2].Zone, 7);
    EXPECT_EQ(mapcheck::MapTileSet(dir_ / "BAZE/ZEM/F7_OST.TXT"), 1);
}

// A port order numbers the ports as it lists them, names and harbours following.
TEST(ContentMapsCompiler, PortOrderNumbersThePorts) {
    std::vector<std::string> source = BaseSource();
    source.push_back("portorder 10 12 9 5");
    const TCompiledMap m = CompileMap(Text(source), "ordered.map");
    ASSERT_TRUE(m.Ok) << m.Error;
    std::istringstream in(m.Text);
    std::string size, first, second;
    std::getline(in, size);
    std::getline(in, first);
    std::getline(in, second);
    // The name goes by position in the order, so the port at (10, 12) becomes Alfa, while its
    // value 2 stays with it. The carriage return is part of the expected text because getline
    // strips only the newline.
    EXPECT_EQ(first, "1 2 10 12 Alfa\r");
    EXPECT_EQ(second, "1 1 9 5 Bravo\r");
}

TEST_F(ContentMapsCompiled, TheExampleIsFitForBattle) {
    const std::vector<std::string> problems = mapcheck::ValidateMap(7);
    // The problems are joined into one string so that a failure prints them all at once.
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

TEST(ContentMapsGenerate, WritesEveryMapOrNamesEveryFault) {
    rtltest::TempDir src, game;
    std::vector<std::string> second = BaseSource();
    second[1] = "map 8";
    src.Put("a.map", Text(BaseSource()));
    src.Put("b.map", Text(second));
    src.Put("notes.txt", "not a map source");
    // The result is the number of maps written. The text file in the source folder is neither
    // counted nor reported as a fault.
    EXPECT_EQ(GenerateMaps(src.path(), game.path()), 2);
    EXPECT_EQ(game.List("BAZE/ZEM"), (std::vector<std::string>{"F7_OST.TXT", "F8_OST.TXT"}));
    // The written file must equal the compiler's text byte for byte, including its line endings.
    EXPECT_EQ(rtltest::TempDir::Slurp(game / "BAZE/ZEM/F8_OST.TXT"), CompileMap(Text(second), "b.map").Text);

    // The two valid sources stay in the folder, so this run mixes good maps, a broken one and a
    // second claim to map 7.
    std::vector<std::string> broken = BaseSource();
    broken[1] = "map 9";
    broken[5] = "|......##h?##......|";
    src.Put("c.map", Text(broken));
    src.Put("d.map", Text(BaseSource()));  // map 7 again
    // One exception has to carry both faults, which shows that the run goes on past the first bad
    // source. If nothing is thrown, the line after the call records the failure.
    try {
        GenerateMaps(src.path(), game.path());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("c.map:6: unknown map character '?'"), std::string::npos) << what;
        EXPECT_NE(what.find("d.map: map 7 is also made by a.map"), std::string::npos) << what;
    }
}

}  // namespace
