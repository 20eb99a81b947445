/*
 * Tests the validator from both sides: the maps in the game directory must give no problems, and a
 * small map broken in one way at a time must give the expected one. RawMap holds that small map as
 * lines of text; the fixture writes it as map 7 in a temporary directory, points GameDir there and
 * validates it. GameDir and the loaded map are globals, so a test sets GameDir before validating
 * and reads MapWidth or Ports only afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <regex>
#include <string>
#include <vector>

#include "state/GameState.h"
#include "battle/MapFiles.h"
#include "rtl/Paths.h"
#include "rtl/RecordFile.h"
#include "tests/content/MapsValidator.h"
#include "tests/content/ScenarioCheck.h"
#include "tests/rtl/TempDir.h"

namespace {

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// The maps the battle is built and tested on, with their sides.
TEST(ContentMaps, EveryCompiledMapIsFitForBattle) {
    GameDir = IRONWAKE_GAME_DIR;
    const std::string folder = rtl::ResolvePath(GameDir + "/BAZE/ZEM");
    // Stops the test here, because iterating over a missing folder would throw.
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    const std::regex name("F([0-9]+)_OST\\.TXT", std::regex::icase);
    std::vector<Word> numbers;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) numbers.push_back(static_cast<Word>(std::stoi(m[1])));
    }
    // Directory order is unspecified, and the binary search below needs sorted numbers.
    std::sort(numbers.begin(), numbers.end());
    struct TestMap {
        Word number;
        Integer side;
    };
    for (const TestMap& t : {TestMap{1, 18}, TestMap{2, 24}, TestMap{3, 48}, TestMap{4, 96}})
        EXPECT_TRUE(std::binary_search(numbers.begin(), numbers.end(), t.number)) << "map " << t.number;
    // A map the scenario database names needs home zones for its scenarios' nations; any other
    // map for all four.
    std::map<Word, std::set<int>> nations;
    // Map number 0 is passed over. Scenarios that share a map add to one set, so the map must suit
    // all their nations at once.
    for (const TScenarioRec& s : scencheck::ParseRecords(rtl::ReadWholeFile(GameDir + "/BAZE/SCEN/SCENARIO.FLS")))
        if (s.MapNumber) nations[s.MapNumber].insert({s.PlayerNation, s.EnemyNation});
    for (Word n : numbers) {
        SCOPED_TRACE("map " + std::to_string(n));
        // count is asked first because nations[n] alone would insert an empty set, which requires
        // no home zone at all.
        const std::vector<std::string> problems =
            mapcheck::ValidateMap(n, nations.count(n) ? nations[n] : std::set<int>{1, 2, 3, 4});
        EXPECT_TRUE(problems.empty()) << Join(problems);
        for (const TestMap& t : {TestMap{1, 18}, TestMap{2, 24}, TestMap{3, 48}, TestMap{4, 96}})
            if (t.number == n) {
                EXPECT_EQ(MapWidth, t.side);
                EXPECT_EQ(MapHeight, t.side);
            }
    }
}

// Between them the test maps hold ports of both owners and both kinds.
TEST(ContentMaps, TestMapsHoldEveryKindOfPort) {
    GameDir = IRONWAKE_GAME_DIR;
    int kinds[2][2] = {};
    for (Word n = 1; n <= 4; ++n) {
        // An assertion rather than an expectation, so that the ports of a map that failed are not
        // counted.
        ASSERT_TRUE(mapcheck::ValidateMap(n).empty()) << n;
        for (int p = 1; p <= Ports[0].X; ++p) ++kinds[Ports[p].Owner - 1][Ports[p].Kind - 1];
    }
    for (int owner = 0; owner < 2; ++owner)
        for (int kind = 0; kind < 2; ++kind) EXPECT_GT(kinds[owner][kind], 0) << owner + 1 << "/" << kind + 1;
}

// A small map in the file format, fit for battle, that each case below breaks in one way:
// an island in the north with the player's major port, one in the south with the computer's.
struct RawMap {
    std::string size = "18 18";
    // A line is a 1, an object code, x and y, with optional text after them. The cases below
    // address lines by index: 1 is the port at (10, 12), 4 and 5 are two of the four harbour
    // cells, so reordering lines here changes what those cases break.
    std::vector<std::string> objects = {
        "1 1 9 5 Alfa",     "1 2 10 12 Bravo",  "1 101 8 5 harbour", "1 101 10 6 harbour",
        "1 103 9 12",       "1 103 11 12",      "1 60 8 2",          "1 60 11 2",
        "1 60 7 3",         "1 60 12 3",        "1 60 8 4",          "1 60 11 4",
        "1 60 10 5",        "1 60 11 5",        "1 60 8 13",         "1 60 12 13",
        "1 60 7 14",        "1 60 12 14",       "1 60 8 15",         "1 60 11 15",
    };
    std::string tileSet = "1 tile set";
    // Number, side or edge code, corner x and y, five neighbours, nation, port. Zone z stands at
    // index z - 1: 1..4 are home zones, 5 covers the whole map, 6 and 7 are port zones.
    std::vector<std::string> zones = {
        "1 0 1 1 5 0 0 0 0 1 0",  "2 4 13 1 5 0 0 0 0 2 0", "3 0 1 13 5 0 0 0 0 3 0",
        "4 4 13 13 5 0 0 0 0 4 0", "5 18 1 1 6 7 0 0 0 0 0", "6 6 7 4 5 0 0 0 0 0 1",
        "7 6 7 8 5 0 0 0 0 0 2",
    };
    // The first 0 of the 0 0 0 0 line ends the objects, and the tile set has to come right after
    // that line, where MapTileSet reads it.
    std::string Text() const {
        std::string s = size + "\n";
        for (const std::string& o : objects) s += o + "\n";
        s += "0 0 0 0\n" + tileSet + "\n0\n0\n";
        for (const std::string& z : zones) s += z + "\n";
        return s + "0 0 0 0 0 0 0 0 0 0 0\n";
    }
};

class ContentMapsValidator : public ::testing::Test {
protected:
    // A call overwrites the same file, so nothing of an earlier case remains. The 7 in the name
    // must match the number passed to ValidateMap.
    std::vector<std::string> Validate(const RawMap& m) {
        dir_.Put("BAZE/ZEM/F7_OST.TXT", m.Text());
        GameDir = dir_.path();
        return mapcheck::ValidateMap(7);
    }
    rtltest::TempDir dir_;
};

TEST_F(ContentMapsValidator, TheFixtureIsFitForBattle) {
    const std::vector<std::string> problems = Validate(RawMap{});
    EXPECT_TRUE(problems.empty()) << Join(problems);
    EXPECT_EQ(mapcheck::MapTileSet(dir_ / "BAZE/ZEM/F7_OST.TXT"), 1);
}

TEST_F(ContentMapsValidator, EachBrokenRuleIsReported) {
    struct Case {
        const char* name;
        std::function<void(RawMap&)> breakIt;
        const char* expected;
    };
    // Coordinates in the expected texts follow from the zone lines: side 7 from (6, 11) puts the
    // centre at 6 + 3 = 9 and 11 + 3 = 14. A patrol zone of side 18 moved to column 2 would end at
    // 19, and the loader refuses that file before a Checker sees it.
    const Case cases[] = {
        {"refused side", [](RawMap& m) { m.size = "20 20"; }, "the loader refused the file"},
        {"a 26th port",
         [](RawMap& m) {
             // 24 ports on top of the fixture's 2 make 26. The remainder keeps x within 1..18: i =
             // 17 gives 18 and i = 18 gives 1.
             for (int i = 1; i <= 24; ++i) m.objects.push_back("1 4 " + std::to_string(i % 18 + 1) + " 9");
         },
         "loading raised \"Range check error\""},
        {"no tile set", [](RawMap& m) { m.tileSet = "0"; }, "names no tile set"},
        {"port beyond the harbour cells", [](RawMap& m) { m.objects.erase(m.objects.begin() + 4, m.objects.begin() + 6); },
         "port 2 at (10, 12) has no name from tile set 1 (2 harbour cells)"},
        {"port beyond the tile set's names",
         [](RawMap& m) {
             // The third port comes with two more harbour cells, so 6 / 2 = 3 covers it and only
             // the missing name is left to report.
             m.tileSet = "8 tile set";
             for (const char* o : {"1 3 3 9", "1 105 2 9", "1 105 3 10"}) m.objects.push_back(o);
         },
         "port 3 at (3, 9) has no name from tile set 8"},
        {"home block on land", [](RawMap& m) { m.zones[0] = "1 0 5 1 5 0 0 0 0 1 0"; },
         "home zone 1's block has no sea at (7, 3)"},
        {"home block off the map", [](RawMap& m) { m.zones[1] = "2 4 14 1 5 0 0 0 0 2 0"; },
         "home zone 2's 6 x 6 block from (14, 1) is not on the map"},
        {"two home zones of one nation", [](RawMap& m) { m.zones[2] = "3 0 1 13 5 0 0 0 0 1 0"; },
         "nation 3 has no home zone"},
        {"bad edge code", [](RawMap& m) { m.zones[0] = "1 2 1 1 5 0 0 0 0 1 0"; }, "home zone 1 has edge code 2"},
        {"home zone leading nowhere", [](RawMap& m) { m.zones[3] = "4 4 13 13 7 0 0 0 0 4 0"; },
         "home zone 4 has no patrol zone as a neighbour"},
        {"neighbour beyond the zones", [](RawMap& m) { m.zones[4] = "5 18 1 1 6 7 8 0 0 0 0"; },
         "zone 5 names zone 8 as a neighbour"},
        {"neighbour after a gap", [](RawMap& m) { m.zones[4] = "5 18 1 1 6 0 7 0 0 0 0"; },
         "zone 5 lists a neighbour after an empty slot"},
        {"patrol zone off the map", [](RawMap& m) { m.zones[4] = "5 18 2 1 6 7 0 0 0 0 0"; },
         "the loader refused the file"},
        {"land at the patrol centre", [](RawMap& m) { m.zones[4] = "5 7 6 11 6 7 0 0 0 0 0"; },
         "zone 5 has land at its centre (9, 14)"},
        {"no sea near the patrol centre",
         [](RawMap& m) {
             // Side 7 from (3, 3) has its centre at (6, 6), and the 9 x 9 square around it spans
             // columns and rows 2..10. Only the two ends of a row are given: the expected 0
             // depends on the loader filling the cells between them with land.
             for (int y = 2; y <= 10; ++y) {
                 m.objects.push_back("1 60 2 " + std::to_string(y));
                 m.objects.push_back("1 60 10 " + std::to_string(y));
             }
             // Added after the land so that the centre cell stays sea. It still does not count,
             // since the cell above it is land.
             m.objects.push_back("1 5 6 6 sea at the centre");
             m.zones[4] = "5 7 3 3 6 7 0 0 0 0 0";
         },
         "zone 5 has room for ships on only 0 cells near its centre"},
        {"port without a port zone", [](RawMap& m) { m.zones.pop_back(); }, "port 2 at (10, 12) has no port zone"},
        {"port zone off its port", [](RawMap& m) { m.zones[6] = "7 6 1 7 5 0 0 0 0 0 2"; },
         "port zone 7 does not hold its port 2"},
        {"port zone without a port", [](RawMap& m) { m.zones[6] = "7 6 7 8 5 0 0 0 0 0 0"; }, "port zone 7 names no port"},
        {"port zone without room for a group",
         [](RawMap& m) {
             // Zone 7 spans columns 7..12, and members 1 and 2 search row 8 + 1 = 9, so land from
             // end to end leaves neither a cell.
             m.objects.push_back("1 60 7 9");
             m.objects.push_back("1 60 12 9");
         },
         "port zone 7 has no room on row 9 for member 1 of a group"},
        {"port in open sea", [](RawMap& m) { m.objects[1] = "1 2 4 9 Bravo"; m.zones[6] = "7 6 2 7 5 0 0 0 0 0 2"; },
         "port 2 at (4, 9) has 0 free land cells within 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawMap m;
        c.breakIt(m);
        const std::vector<std::string> problems = Validate(m);
        // The text is searched for in the list because one break can raise several problems:
        // dropping zone 7 also leaves zone 5 with a neighbour that is gone.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(c.expected) != std::string::npos;
        });
        EXPECT_TRUE(found) << "wanted: " << c.expected << "\ngot:\n" << Join(problems);
    }
}

}  // namespace
