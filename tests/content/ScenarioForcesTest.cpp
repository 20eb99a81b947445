// The force list and the unit-name lists as shipped: their content rules, each rule shown to
// fire on a broken copy, and every scenario set up by the game's own readers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "campaign/MissionSetUp.h"
#include "campaign/UnitCreation.h"
#include "rtl/RecordFile.h"
#include "state/GameState.h"
#include "sys/Headless.h"
#include "tests/content/ContactSheet.h"
#include "tests/content/ScenarioCheck.h"
#include "tests/game/support/BattleFixture.h"

namespace {

// Builds the text shown when a check fails, one problem to a line.
std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// Looks for the words inside a problem, not for the whole line, so the record number and other
// details around them may vary.
bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const std::string& p : problems)
        if (p.find(part) != std::string::npos) return true;
    return false;
}

// Keeps the bytes as they are, carriage returns included; the search texts below that end in \r\n
// depend on it.
std::string Text(const std::string& gamePath) {
    const std::vector<std::uint8_t> b = rtl::ReadWholeFile(contact::GameFile(gamePath));
    return std::string(b.begin(), b.end());
}

std::vector<TScenarioRec> Records() { return scencheck::ParseRecords(rtl::ReadWholeFile(contact::GameFile("\\BAZE\\SCEN\\SCENARIO.FLS"))); }

// The order is the nation number: nation 1 is at index 0 and nation 4 at index 3, as
// CheckNameLists expects.
std::vector<std::string> NameLists() {
    return {Text("\\BAZE\\IME\\F30_NUSA.TXT"), Text("\\BAZE\\IME\\F30_NGER.TXT"), Text("\\BAZE\\IME\\F30_NBRI.TXT"),
            Text("\\BAZE\\IME\\F30_NJAP.TXT")};
}

// The line of the block with this key ("<key> ..." and the data line after it) replaced.
std::string WithBlock(std::string takt, int key, const std::string& data) {
    // The line break before the key and the blank after it keep key 76 from matching inside 176 or
    // 760.
    const std::string head = "\n" + std::to_string(key) + " ";
    std::size_t at = takt.find(head);
    EXPECT_NE(at, std::string::npos) << key;
    // The match starts on a line break, so the search goes on from the next character to find the
    // end of the key's own line; one further is the start of the data line.
    at = takt.find('\n', at + 1) + 1;
    const std::size_t end = takt.find('\n', at);
    // The rest starts at the old line break, so adding the carriage return keeps the \r\n ending.
    // Data with its own \r\n in it becomes two lines.
    return takt.substr(0, at) + data + "\r" + takt.substr(end);
}

// A data line of 81 integers from the entries given.
std::string Data(std::vector<std::array<int, 4>> entries) {
    // Fills up to the 20 groups of a block with zeros. Numbers left out of an entry are zero as
    // well, so {43, 3} is three of class 43 and no second class.
    entries.resize(20, {0, 0, 0, 0});
    // One leading number and 20 groups of four make 81. Data({{43, 3}}) starts "0 43 3 0 0" and
    // goes on with 76 zeros.
    std::string s = "0";
    for (const auto& e : entries)
        for (int v : e) s += " " + std::to_string(v);
    return s;
}

// Prepares what CheckForces needs besides its arguments: the class tables and the directory it
// loads the maps from.
class ContentForces : public ::testing::Test {
protected:
    void SetUp() override {
        sys::Init(sys::Backend::Headless);
        InitClassTables();
        GameDir = IRONWAKE_GAME_DIR;
    }
};

TEST_F(ContentForces, TheShippedForceListKeepsEveryRule) {
    const std::vector<std::string> problems = scencheck::CheckForces(Records(), Text("\\BAZE\\TAKT.TXT"));
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ContentForces, EachForceRuleFiresOnABrokenCopy) {
    const std::string good = Text("\\BAZE\\TAKT.TXT");
    const std::vector<TScenarioRec> recs = Records();
    // The unchanged list must pass first; otherwise a message found below might have been there
    // before the change.
    ASSERT_TRUE(scencheck::CheckForces(recs, good).empty());
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> breakIt;
        const char* expected;
    };
    // Takes the text by value and returns the changed copy, so the good text serves all the cases.
    auto replace = [](std::string t, const std::string& a, const std::string& b) {
        const std::size_t at = t.find(a);
        EXPECT_NE(at, std::string::npos) << a;
        return t.replace(at, a.size(), b);
    };
    // A record's player block has its key and the computer block the key plus 1, so key 76 is the
    // computer's in record 1. The numbers sit just past a limit: 56 x 1 and 43 x 4 make a group of
    // 5 against 4, and 50 + 40 make 90 units against 89. For key 148 three groups of 2 give 6 of
    // class 86, while the objective of record 48 asks for 7.
    const Case cases[] = {
        {"block missing", [&](const std::string& t) { return replace(t, "\n76 HEAVY CRUISER", "\n0 HEAVY CRUISER"); },
         "record 1 (key 75) has no computer block"},
        {"data over two lines", [&](const std::string& t) { return WithBlock(t, 75, "0 43 1 20 2\r\n" + Data({}).substr(12)); },
         "numbers on its next line, not 81"},
        {"a data line that starts with a key", [&](const std::string& t) { return WithBlock(t, 80, "81" + Data({{43, 3}}).substr(1)); },
         "key 81 begins more than one line"},
        {"placement class missing", [&](const std::string& t) { return WithBlock(t, 20, Data({{66, 1}, {53, 1}, {46, 2}, {76, 1}})); },
         "the player block has 1 of class 53 for 2 fixed placements"},
        {"too few escorted ships", [&](const std::string& t) { return WithBlock(t, 90, Data({{3, 3}, {43, 3}})); },
         "a major victory needs 4"},
        {"objective target missing", [&](const std::string& t) { return WithBlock(t, 148, Data({{86, 2}, {86, 2}, {86, 2}, {53, 1, 43, 2}})); },
         "the computer has 6 of class 86"},
        {"named ship missing", [&](const std::string& t) { return WithBlock(t, 84, Data({{63, 1, 56, 1}, {43, 2, 40, 2}, {66, 0}})); },
         "no ship of class 66 to name"},
        {"group of five", [&](const std::string& t) { return WithBlock(t, 76, Data({{56, 1, 43, 4}})); }, "a computer group of 5 units, at most 4"},
        {"group of four sent to ports", [&](const std::string& t) { return WithBlock(t, 26, Data({{63, 1, 43, 3}, {53, 1, 40, 2}})); },
         "a computer group of 4 units, at most 3"},
        {"no group can take ports", [&](const std::string& t) { return WithBlock(t, 26, Data({{13, 2}, {86, 2}, {3, 1, 43, 2}})); },
         "computer groups can take ports"},
        {"gap in the computer block", [&](const std::string& t) { return WithBlock(t, 76, Data({{56, 1, 43, 2}, {0, 0}, {13, 2}})); },
         "a gap before group 2"},
        {"aircraft without a port", [&](const std::string& t) { return WithBlock(t, 20, Data({{66, 1}, {53, 2}, {46, 2}, {76, 1}, {83, 2}})); },
         "the player has aircraft but no port"},
        {"too many player units", [&](const std::string& t) { return WithBlock(t, 80, Data({{43, 50}, {30, 40}})); },
         "the player has 90 units, at most 89"},
        {"too many computer units with the guns", [&](const std::string& t) {
             // Twenty groups of 4 + 1 are 100 units, which just fit by themselves; the port guns
             // of record 67, whose computer key is 247, take the side over 100.
             std::vector<std::array<int, 4>> g(20, {20, 4, 23, 1});
             return WithBlock(t, 247, Data(g));
         }, "more than 100"},
        {"more ships than the home zones hold", [&](const std::string& t) { return WithBlock(t, 80, Data({{63, 60}, {43, 20}})); },
         "find no cell in the home zones"},
        {"more aircraft than land by the ports", [&](const std::string& t) { return WithBlock(t, 115, Data({{83, 12}, {43, 2}})); },
         "land cells by its ports for 12 aircraft"},
        {"class that is no unit class", [&](const std::string& t) { return WithBlock(t, 80, Data({{44, 3}})); }, "class 44 is no unit class"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All the records are checked against the changed list, as some rules, such as the one for
        // stray or repeated keys, look at the list as a whole.
        const std::vector<std::string> problems = scencheck::CheckForces(recs, c.breakIt(good));
        EXPECT_TRUE(Mentions(problems, c.expected)) << Join(problems);
    }
}

TEST_F(ContentForces, TheNameListsParseAndNameEveryForce) {
    const std::vector<std::string> problems = scencheck::CheckNameLists(Records(), Text("\\BAZE\\TAKT.TXT"), NameLists());
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ContentForces, EachNameRuleFiresOnABrokenCopy) {
    const std::vector<TScenarioRec> recs = Records();
    const std::string takt = Text("\\BAZE\\TAKT.TXT");
    // Guards the cases below in the same way: the shipped lists must give no problem before one of
    // them is changed.
    ASSERT_TRUE(scencheck::CheckNameLists(recs, takt, NameLists()).empty());
    struct Case {
        const char* what;
        int nation;
        std::function<void(std::string&)> breakIt;
        const char* expected;
    };
    // ASSERT_NE leaves a function by a plain return, so this lambda returns nothing and changes
    // the text in place, unlike the one for the force list.
    auto replace = [](std::string& t, const std::string& a, const std::string& b) {
        const std::size_t at = t.find(a);
        ASSERT_NE(at, std::string::npos) << a;
        t.replace(at, a.size(), b);
    };
    // The replacements keep the length of the text, so the columns stay where they are.
    // "CossackCossackCo" fills all 16 characters up to the next name, one more than the 15
    // allowed.
    const Case cases[] = {
        {"a block left out", 1, [&](std::string& t) { replace(t, "  93\r\n", "  94\r\n"); }, "has no block for class 93"},
        {"a name twice", 2, [&](std::string& t) { replace(t, "Georg Thiele   ", "Max Schultz    "); }, "is in the block twice"},
        {"a name too long", 3, [&](std::string& t) { replace(t, "Cossack         Afridi", "CossackCossackCoAfridi"); }, "too long"},
        {"too few names for a force", 1, [&](std::string& t) {
             // The destroyers' block cut to two name lines: ten names for a force of eleven.
             const std::size_t head = t.find("  43\r\n");
             ASSERT_NE(head, std::string::npos);
             // The header is six characters long with its line end, so this is the start of the
             // first name line; the loop then steps over two lines.
             std::size_t at = head + 6;
             for (int k = 0; k < 2; ++k) at = t.find('\n', at) + 1;
             // The inner search finds the end of the third name line and the outer one the end of
             // the fourth, so these two lines go, line ends included.
             t.erase(at, t.find('\n', t.find('\n', at) + 1) + 1 - at);
             t += "  43\r\n";
         }, "units of name class 43 for name list 1 with 10 names"},
        {"the file ends after a header", 4, [&](std::string& t) { t += "  99\r\n"; }, "the file ends before"},
        {"a line that is no header", 4, [&](std::string& t) { replace(t, "   2\r\n", "Maru\r\n"); }, "is no block header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lists are read again for each case, because breakIt changes them in place.
        std::vector<std::string> lists = NameLists();
        c.breakIt(lists[c.nation - 1]);
        const std::vector<std::string> problems = scencheck::CheckNameLists(recs, takt, lists);
        EXPECT_TRUE(Mentions(problems, c.expected)) << Join(problems);
    }
}

// Every mission and death match set up as the introduction does it, with the game's own
// readers of the database, the map, the force list and the name lists.
class ContentScenarioSetUp : public battletest::BattleFixture {};

TEST_F(ContentScenarioSetUp, EveryScenarioSetsUpWithEveryUnitPlacedAndNamed) {
    std::vector<std::string> messages;
    // The hook is a plain function pointer, so its lambda can't capture the list. It reaches it
    // through this static pointer, which has to be set before the first message.
    static std::vector<std::string>* sink = nullptr;
    sink = &messages;
    void (*saved)(const std::string&) = SetUpMessageHook;
    SetUpMessageHook = [](const std::string& text) { sink->push_back(text); };
    sys::headless::SetTime(36000000);
    sys::headless::SetAutoAdvance(1);
    const std::string takt = Text("\\BAZE\\TAKT.TXT");
    for (const TScenarioRec& rec : Records()) {
        // Kind 3 is neither a mission nor a death match, so there are no forces to set up for it.
        if (rec.Kind == 3) continue;
        SCOPED_TRACE("record " + std::to_string(rec.RecordNo) + " " + rec.Name.str());
        // The set-up works on globals. They are cleared for each record, the zones separately, so
        // that nothing from the scenario before can make this one pass.
        ResetMissionState();
        Zones.fill(TZoneRec{});
        GameType = rec.Kind;
        Difficulty = 2;
        ASSERT_TRUE(LoadScenarioRecord(static_cast<Byte>(rec.RecordNo)));
        // The map and the two nations are copied from the record just loaded, and this has to
        // happen before SetUpMissionForces.
        MapNumber = CurrentScenario.MapNumber;
        PlayerNation = CurrentScenario.PlayerNation;
        EnemyNation = CurrentScenario.EnemyNation;
        // Drops earlier messages, so those checked below come from this scenario's set-up.
        messages.clear();
        ASSERT_TRUE(SetUpMissionForces());
        EXPECT_TRUE(messages.empty()) << Join(messages);
        int want[2] = {};
        for (int side = 0; side < 2; ++side) {
            // Side 0 uses the record's key and side 1 the key plus 1. Each group adds its two
            // counts, so 56 x 1 and 43 x 4 give 5, and a group whose first class is 0 is passed
            // over. A block that isn't found has no values and gives 0.
            const scencheck::ForceBlock b = scencheck::FindForceBlock(takt, rec.Index + side);
            for (std::size_t k = 0; k + 3 < b.Values.size(); k += 4)
                if (b.Values[k]) want[side] += b.Values[k + 1] + b.Values[k + 3];
        }
        EXPECT_EQ(PlayerUnitCount, want[0]);
        EXPECT_EQ(EnemyUnitCount, want[1]);
        // Each side's units stand in a row in Units, from its base plus 1 to its base plus its
        // count.
        for (auto [base, count] : {std::pair{PlayerUnitBase, PlayerUnitCount}, std::pair{EnemyUnitBase, EnemyUnitCount}})
            for (Word u = base + 1; u <= base + count; ++u) {
                const TUnitRec& unit = Units[u];
                // Map cells count from 1, so an X of 0 means that the unit got no place.
                EXPECT_NE(unit.X, 0) << "unit " << u << " of class " << int(unit.TIP) << " is not on the map";
                // A name that begins with "M-" counts here as a unit left without a name of its
                // own.
                EXPECT_NE(unit.IME.str().substr(0, 2), "M-") << "unit " << u << " of class " << int(unit.TIP);
            }
    }
    sys::headless::SetAutoAdvance(0);
    // The hook writes to a list that ends with this test, so the earlier one is put back.
    SetUpMessageHook = saved;
}

}  // namespace
