/*
 * Holds the shipped scenario database to the scencheck rules, to exact values written out in
 * tables and to the bytes of the game's own generator. The tests with broken copies start from
 * good data, change a detail and look for the expected words among the reported problems, so a
 * rule that has stopped working shows up too. ParseRecords gives a vector counted from 0, while
 * the tables count records from 1. GameDir is a global: the map tests set it before loading, and
 * the generator tests point it at a temporary directory and put it back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "state/GameState.h"
#include "state/Records.h"
#include "campaign/U70_SHEMA.h"
#include "rtl/RecordFile.h"
#include "sys/Headless.h"
#include "sys/Sys.h"
#include "tests/content/ContactSheet.h"
#include "tests/content/ScenarioCheck.h"
#include "tests/rtl/TempDir.h"
#include "ui/Application.h"
#include "ui/StdCtrls.h"

namespace {

// Puts each problem on its own line for a failure message; an empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// Reads the file anew on each call, so a test may change its own copy freely.
std::vector<std::uint8_t> ShippedFile() { return rtl::ReadWholeFile(contact::GameFile("\\BAZE\\SCEN\\SCENARIO.FLS")); }

// Passes when at least one problem contains the text; other problems beside it are accepted, since
// one change can break several rules.
bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const std::string& p : problems)
        if (p.find(part) != std::string::npos) return true;
    return false;
}

TEST(ContentScenarioDatabase, TheShippedFileHoldsEveryRecordAsTheGameNeedsIt) {
    const std::vector<std::uint8_t> file = ShippedFile();
    // 12432 bytes are 74 records of 168. The size has its own check because ParseRecords drops a
    // short last record without a word.
    EXPECT_EQ(file.size(), 12432u);
    const std::vector<std::string> problems = scencheck::CheckScenarioFile(file);
    EXPECT_TRUE(problems.empty()) << Join(problems);
    const std::vector<TScenarioRec> recs = scencheck::ParseRecords(file);
    // The code below indexes up to recs[73], so the test must stop here if a record is missing.
    ASSERT_EQ(recs.size(), 74u);
    // Every record of the list by number, key and title (closing blanks kept).
    const struct {
        int rec, index;
        const char* name;
    } keys[] = {{1, 75, "HEAVY CRUISER"}, {13, 105, "GROSSADMIRAL "}, {33, 170, "CAVOUR DEFENSE"},
                {43, 190, "SIR ANDREW CUNNINGHAM"}, {48, 147, "NORMANDY"}, {49, 201, "USN OPERATIONS"},
                {52, 209, "IMPERIAL NAVY"}, {54, 220, "KRIEGSMARINE I "}, {55, 222, "US NAVY I "},
                {56, 224, "IMPERIAL NAVY I "}, {59, 230, "KRIEGSMARINE II "}, {61, 234, "NAGUMO"},
                {72, 142, "FREE HUNT B-29"}, {73, 167, "F. HUNT LANCASTER"}, {74, 152, "FREE HUNT USN 1944"}};
    for (const auto& k : keys) {
        // Record numbers start at 1 and the vector at 0: record 13 is recs[12].
        EXPECT_EQ(recs[k.rec - 1].Index, k.index) << k.rec;
        EXPECT_EQ(recs[k.rec - 1].Name.str(), k.name) << k.rec;
    }
    // Campaign lists: 15, 13, 11 and 9 missions, the second ending with death match 230 and 192.
    const std::size_t lengths[] = {15, 13, 11, 9};
    for (int c = 0; c < 4; ++c) {
        // c from 0 to 3 gives records 49 to 52, the four campaigns.
        const TScenarioRec& s = recs[48 + c];
        // Entries are read from 1 up to the first zero, or to 16 when the list is full. In the
        // second campaign entries 1 to 13 are filled and entry 14 is zero, so len ends at 13.
        std::size_t len = 0;
        while (len < 16 && s.CampaignMissions[static_cast<int>(len) + 1] != 0) ++len;
        EXPECT_EQ(len, lengths[c]) << s.Name.str();
    }
    // With 13 missions in this list, entries 12 and 13 are its last two.
    EXPECT_EQ(recs[49].CampaignMissions[12], 230);
    EXPECT_EQ(recs[49].CampaignMissions[13], 192);
}

// The rows the game gives in full, field by field.
TEST(ContentScenarioDatabase, TellingRowsHoldTheGamesValues) {
    const std::vector<TScenarioRec> recs = scencheck::ParseRecords(ShippedFile());
    ASSERT_EQ(recs.size(), 74u);
    // The table below fills this struct by position, so a field added or moved here means the same
    // change in each row.
    struct Row {
        int rec, index;
        const char* name;
        int player, enemy, map, tileSet, points, guns, kinds, period, restr;
        TObjectiveRec goal;
        int rangeA, rangeB;
        const char* name1;
        int class1;
        const char* name2;
        int class2;
        std::vector<TPlacement> placements;
        int heading;
    };
    // Read the first row as record 1, key 75, player 3 against nation 4 on map 340 with tile set
    // 4, five zeros from points to restr, the objective, class ranges 110 and 0, no named ships,
    // three placements and heading 0.
    const Row rows[] = {
        {1, 75, "HEAVY CRUISER", 3, 4, 340, 4, 0, 0, 0, 0, 0, {3, 5, 7, 9, 56, 1, 0, 0, 0}, 110, 0, "", 0, "", 0,
         {{43, 2, 16}, {20, 1, 15}, {20, 1, 17}}, 0},
        {5, 25, "LAMANSH", 2, 3, 70, 7, 0, 100, 2, 100, 3, {1, 8, 10, 12, 0, 0, 0, 0, 0}, 0, 0, "", 0, "", 0,
         {{16, 27, 15}, {16, 25, 17}, {16, 23, 19}}, 4},
        {6, 90, "AZORES TRANSPORT", 1, 2, 311, 1, 0, 0, 0, 0, 0, {4, 4, 3, 2, 3, 0, 2, 0, 11}, 110, 0, "", 0, "", 0, {}, 6},
        {9, 35, "EMPEROR DEFENSE", 4, 1, 91, 4, 0, 0, 0, 1, 0, {2, 6, 5, 4, 0, 0, 0, 0, 12}, 160, 150, "", 0, "", 0,
         {{53, 14, 22}, {53, 18, 40}, {43, 26, 17}}, 0},
        {10, 83, "PRINCE OF WALES", 4, 3, 361, 8, 150, 0, 0, 0, 0, {3, 8, 10, 13, 66, 1, 0, 0, 0}, 140, 110,
         "PRINCE OF WALES", 166, "REPULSE", 156, {{53, 22, 3}, {40, 21, 1}, {40, 23, 1}}, 2},
        {20, 60, "BISMARCK", 3, 2, 101, 1, 110, 0, 0, 0, 0, {3, 9, 13, 18, 66, 1, 0, 0, 0}, 110, 0, "BIZMARK", 166, "", 0,
         {{40, 2, 3}, {50, 3, 5}, {70, 3, 7}, {40, 2, 9}}, 0},
        {16, 20, "CONQUER OF ITALY", 1, 2, 260, 6, 80, 200, 3, 100, 0, {1, 15, 18, 24, 0, 0, 0, 0, 0}, 110, 0, "", 0, "", 0,
         {{66, 38, 37}, {53, 36, 39}, {53, 40, 39}, {46, 35, 41}, {46, 41, 41}, {76, 38, 40}}, 6},
        {48, 147, "NORMANDY", 1, 1, 73, 7, 1200, 300, 3, 0, 0, {3, 15, 19, 24, 86, 7, 0, 0, 0}, 150, 110, "", 0, "", 0, {}, 0},
        {53, 218, "LUFTWAFFE HUNT", 1, 2, 490, 4, 1200, 0, 0, 0, 0, {5, 24, 34, 50, 0, 0, 0, 0, 0}, 160, 0, "", 0, "", 0, {}, 0},
        {64, 240, "FREE HUNT USN", 1, 2, 470, 4, 2300, 0, 0, 0, 0, {5, 5, 62, 82, 0, 0, 0, 0, 0}, 170, 150, "", 0, "", 0, {}, 0},
        {67, 246, "FREE HUNT GERMANY", 2, 1, 110, 3, 1850, 150, 3, 0, 2, {5, 5, 42, 62, 0, 0, 0, 0, 0}, 170, 0, "", 0, "", 0,
         {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("record " + std::to_string(r.rec));
        const TScenarioRec& s = recs[r.rec - 1];
        EXPECT_EQ(s.RecordNo, r.rec);
        EXPECT_EQ(s.Index, r.index);
        // The rows leave out the campaign records 49 to 52, so two kinds are enough: record 20 is
        // of kind 2 and record 53 of kind 1.
        EXPECT_EQ(s.Kind, r.rec <= 48 ? 2 : 1);
        EXPECT_EQ(s.Name.str(), r.name);
        EXPECT_EQ(s.PlayerNation, r.player);
        EXPECT_EQ(s.EnemyNation, r.enemy);
        EXPECT_EQ(s.MapNumber, r.map);
        EXPECT_EQ(s.TileSet, r.tileSet);
        EXPECT_EQ(s.ProductionPoints, r.points);
        EXPECT_EQ(s.PortGuns, r.guns);
        EXPECT_EQ(s.PortGunKinds, r.kinds);
        EXPECT_EQ(s.PortAttackPeriod, r.period);
        EXPECT_EQ(s.Restriction, r.restr);
        // Both objectives are turned into their stored bytes and compared as such, which covers
        // the whole record without naming its fields.
        std::uint8_t got[ObjectiveRecSize], want[ObjectiveRecSize];
        StoreObjectiveRec(s.Objective1, got);
        StoreObjectiveRec(r.goal, want);
        EXPECT_TRUE(std::equal(got, got + ObjectiveRecSize, want));
        EXPECT_EQ(s.ClassRangeA, r.rangeA);
        EXPECT_EQ(s.ClassRangeB, r.rangeB);
        EXPECT_EQ(s.ShipName1.str(), r.name1);
        EXPECT_EQ(s.ShipClass1, r.class1);
        EXPECT_EQ(s.ShipName2.str(), r.name2);
        EXPECT_EQ(s.ShipClass2, r.class2);
        for (int k = 1; k <= 6; ++k) {
            // Slots count from 1 and the row's list from 0. A slot beyond the list must equal an
            // empty placement: record 1 gives three, so slots 4 to 6 are expected to be blank.
            const TPlacement want = k <= static_cast<int>(r.placements.size()) ? r.placements[k - 1] : TPlacement{};
            EXPECT_EQ(s.Placements[k].Class, want.Class) << k;
            EXPECT_EQ(s.Placements[k].X, want.X) << k;
            EXPECT_EQ(s.Placements[k].Y, want.Y) << k;
        }
        EXPECT_EQ(s.PlacementHeading, r.heading);
    }
}

// Every mission and death match can be set up on its map.
TEST(ContentScenarioDatabase, EveryScenarioFitsItsMap) {
    // The check loads maps from this global directory, so it is set here and not left to whichever
    // test ran before.
    GameDir = IRONWAKE_GAME_DIR;
    const std::vector<std::string> problems = scencheck::CheckScenarioMaps(scencheck::ParseRecords(ShippedFile()));
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// The map rules fire on records changed in one place.
TEST(ContentScenarioDatabase, EachMapRuleFiresOnABrokenRecord) {
    GameDir = IRONWAKE_GAME_DIR;
    const std::vector<TScenarioRec> good = scencheck::ParseRecords(ShippedFile());
    struct Case {
        const char* what;
        int rec;
        std::function<void(TScenarioRec&)> breakIt;
        const char* expected;
    };
    // A case that moves a record to another map sets the tile set with it, so that the tile set
    // rule stays quiet. Record 9 moved to map 340 takes tile set 4, the pair that record 1 uses.
    const Case cases[] = {
        {"tile set", 2, [](TScenarioRec& s) { s.TileSet = 5; }, "its map 2"},
        {"placement on land", 1, [](TScenarioRec& s) { s.Placements[1].X = 10; s.Placements[1].Y = 5; }, "is not on free sea"},
        {"stern off the map", 20, [](TScenarioRec& s) { s.Placements[2] = {50, 1, 5}; }, "no free sea for its stern"},
        {"escort to a computer port", 6, [](TScenarioRec& s) { s.Objective1.Port = 3; }, "no port of the player"},
        {"defence without ports", 9, [](TScenarioRec& s) { s.MapNumber = 340; s.TileSet = 4; }, "a major victory needs 6"},
        {"conquest without targets", 5, [](TScenarioRec& s) { s.MapNumber = 450; s.TileSet = 3; }, "no major port to take"},
        {"nation without a home", 48, [](TScenarioRec& s) { s.EnemyNation = 4; }, "nation 4 has no home zone"},
        {"map that is not there", 2, [](TScenarioRec& s) { s.MapNumber = 41; }, "the loader refused the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The change is made on a copy, so the cases don't affect one another.
        TScenarioRec s = good[c.rec - 1];
        c.breakIt(s);
        // The broken record is checked alone, so the expected message can't come from another
        // record.
        const std::vector<std::string> problems = scencheck::CheckScenarioMaps({s});
        EXPECT_TRUE(Mentions(problems, c.expected)) << Join(problems);
    }
}

// Each rule of the file check fires on a copy broken in one place.
TEST(ContentScenarioDatabase, EachFileRuleFiresOnABrokenCopy) {
    const std::vector<std::uint8_t> good = ShippedFile();
    ASSERT_TRUE(scencheck::CheckScenarioFile(good).empty());
    // Gives the place of a byte from the record number, counted from 1, and the offset inside the
    // record: at(7, 0) is 6 * 168 = 1008.
    auto at = [](int rec, int offset) { return static_cast<std::size_t>((rec - 1) * 168 + offset); };
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> breakIt;
        const char* expected;
    };
    // Several cases rest on values in other records. Key 74 in record 2 makes its computer key 75,
    // which record 1 already has as its own key. Key 25 in the first campaign belongs to record 5,
    // whose player is nation 2. The map check byte has a bit flipped, so it differs from the right
    // value whatever that is.
    const Case cases[] = {
        {"short file", [](auto& f) { f.resize(f.size() - 168); }, "bytes, not 12432"},
        {"record number", [&](auto& f) { f[at(7, 0)] = 8; }, "record 7 holds RecordNo 8"},
        {"shared key", [&](auto& f) { f[at(2, 2)] = 75; }, "shares key 75"},
        {"computer key taken", [&](auto& f) { f[at(2, 2)] = 74; }, "computer key 75"},
        {"stray string byte", [&](auto& f) { f[at(3, 4 + 25)] = 'X'; }, "stray bytes"},
        {"campaign of another nation", [&](auto& f) { f[at(49, 54)] = 25; }, "of nation 2"},
        {"campaign lists a mission twice", [&](auto& f) { f[at(52, 55)] = 95; }, "twice"},
        {"campaign names nothing", [&](auto& f) { f[at(51, 54)] = 11; }, "which no record has"},
        {"objective count", [&](auto& f) { f[at(2, 90)] = 5; }, "objective type 3"},
        {"free hunt major victory", [&](auto& f) { f[at(66, 91)] = 6; }, "FREE HUNT"},
        {"type 2 thresholds", [&](auto& f) { f[at(28, 91)] = 7; }, "other thresholds"},
        {"port gun value", [&](auto& f) { f[at(7, 82)] = 121; }, "port guns 121"},
        {"restriction", [&](auto& f) { f[at(7, 88)] = 1; }, "restriction 1"},
        {"class range", [&](auto& f) { f[at(7, 146)] = 141; }, "class range 141"},
        {"map check", [&](auto& f) { f[at(7, 76)] ^= 1; }, "wrong MapCheck"},
        {"map range", [&](auto& f) { f[at(7, 72)] = 30; f[at(7, 73)] = 0; }, "names map 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> broken = good;
        c.breakIt(broken);
        const std::vector<std::string> problems = scencheck::CheckScenarioFile(broken);
        EXPECT_TRUE(Mentions(problems, c.expected)) << Join(problems);
    }
}

// Gives the generator an empty directory tree to write into, so the shipped file is out of its
// reach.
class ContentScenarioGenerator : public ::testing::Test {
protected:
    void SetUp() override {
        sys::Init(sys::Backend::Headless);
        ui::Application().Reset();
        saved_ = GameDir;
        GameDir = dir_.path();
        // The directories are made beforehand, so the generator finds the place for its file.
        std::filesystem::create_directories(dir_ / "BAZE/SCEN");
    }
    void TearDown() override {
        // The hook holds references to local variables of the test body, which are gone by now, so
        // it must not run again.
        sys::headless::SetIdleHook(nullptr);
        ui::Application().Reset();
        GameDir = saved_;
        // Both tests set this global themselves; it is left true for the tests that follow.
        GFINALE = true;
    }
    std::string Path() const { return dir_ / "BAZE/SCEN/SCENARIO.FLS"; }

    rtltest::TempDir dir_;
    std::string saved_;
};

// The build tool wrote the shipped file; the game's own generator writes the same bytes, after
// its message.
TEST_F(ContentScenarioGenerator, TheGameWritesTheBytesTheBuildShipped) {
    GFINALE = false;
    std::vector<std::string> boxes;
    // Starts as true so that the check below passes only if the hook met the box and found no
    // file.
    bool fileBeforeBox = true;
    // The hook does the user's part while the box waits: it notes the label texts, looks for the
    // file and then presses Return.
    sys::headless::SetIdleHook([&] {
        ui::TForm* box = ui::ActiveForm();
        // The hook can also run while no form is up; there is nothing to read or close then.
        if (!box) return;
        for (int i = 0; i < box->ComponentCount(); ++i)
            if (auto* l = dynamic_cast<ui::TLabel*>(box->Components(i))) boxes.push_back(l->Caption());
        fileBeforeBox = std::filesystem::exists(Path());
        sys::headless::PushKey(sys::VK_RETURN);
    });
    MakeScenarioDatabase();
    // Equality with a list of one text also proves that the message came up once; a second box
    // with a label would add an entry.
    ASSERT_EQ(boxes, std::vector<std::string>{"PRAVI SCENARIO BAZU,GFINALE=FALSE"});
    EXPECT_FALSE(fileBeforeBox);
    EXPECT_EQ(rtl::ReadWholeFile(Path()), ShippedFile());
}

TEST_F(ContentScenarioGenerator, TheFinalBuildNeitherAsksNorWrites) {
    GFINALE = true;
    // Three bytes that no real database could hold stand in the file's place, so any writing by
    // the generator would show.
    rtl::WriteWholeFile(Path(), {1, 2, 3});
    int shown = 0;
    // Return is pressed even though no box is expected: if one came up, it would be counted and
    // closed instead of holding up the test.
    sys::headless::SetIdleHook([&] {
        if (ui::ActiveForm()) ++shown;
        sys::headless::PushKey(sys::VK_RETURN);
    });
    MakeScenarioDatabase();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(rtl::ReadWholeFile(Path()), (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
