// The mission set-up: scenario records and the difficulty, the force list, the campaign
// computer's upgrade, the named ships, and the set-up as a whole with its failures.
#include <gtest/gtest.h>

#include <string>

#include "battle/MapFiles.h"
#include "battle/Terrain.h"
#include "state/UnitClasses.h"
#include "campaign/MissionSetUp.h"
#include "rtl/Errors.h"
#include "tests/game/support/SetUpFixture.h"

namespace {

// 81 integers of a force block: the unread one, then the entries given (class 1, count 1,
// class 2, count 2), the rest 0; written over several lines as a person would.
std::string ForceBlock(Integer key, std::vector<std::array<Integer, 4>> entries, const std::string& title = "") {
    // A title goes on the key's own line, so whoever reads the block has to pass over the rest of
    // that line before the unread 0.
    std::string text = std::to_string(key) + (title.empty() ? "" : " " + title) + "\r\n0\r\n";
    // Padding to 20 entries of four numbers gives 80 integers, and the 0 before them makes 81. A
    // list longer than 20 would be cut here without a word.
    entries.resize(20, {0, 0, 0, 0});
    for (const auto& e : entries)
        text += std::to_string(e[0]) + " " + std::to_string(e[1]) + " " + std::to_string(e[2]) + " " +
                std::to_string(e[3]) + "\r\n";
    return text;
}

// The levels go in as major, victory, minor. Class keeps its default, so a test that needs a
// target class sets it by itself.
TObjectiveRec Goal(Byte type, Byte major, Byte victory, Byte minor, Byte turnLimit = 0) {
    TObjectiveRec o;
    o.Type = type;
    o.MajorVictory = major;
    o.Victory = victory;
    o.MinorVictory = minor;
    o.TurnLimit = turnLimit;
    return o;
}

class MissionSetUpTest : public setuptest::SetUpFixture {
protected:
    // Units take their names from lists kept by class, and a class without names ends the set-up
    // with an exception. Full lists therefore have to be in place before a test makes forces.
    void SetUp() override {
        SetUpFixture::SetUp();
        PutFullNameLists();
    }

    // An 18 x 18 sea map (number 7) with a port of each side and the four home zones.
    void PutSeaMap() {
        // Row and column indexes count from 0, map cells from 1: the P at index 11 of rows[3] is
        // cell (12, 4), and the E at index 4 of rows[14] is cell (5, 15).
        std::vector<std::string> rows(18, std::string(18, '.'));
        rows[3] = "..........#P......";
        rows[14] = "....E#............";
        PutMap(7, rows,
               {"1 0 1 1 5 0 0 0 0 1 0", "2 4 13 1 5 0 0 0 0 2 0", "3 0 1 13 5 0 0 0 0 3 0",
                "4 4 13 13 5 0 0 0 0 4 0", "5 18 1 1 0 0 0 0 0 1 0"});
    }
    // The index doubles as the key of the player's force block, and the computer's block has the
    // next number: scenario 75 uses blocks 75 and 76.
    TScenarioRec Scenario(Byte index, Word map) {
        TScenarioRec s;
        s.Index = index;
        s.Kind = 2;
        s.Name = "TEST";
        s.MapNumber = map;
        s.TileSet = 1;
        s.PlayerNation = 1;
        s.EnemyNation = 2;
        s.Objective1 = Goal(5, 10, 20, 30);
        return s;
    }
    // A side's units fill the slots from base + 1 upwards in the order they were made, so the
    // result also shows the order of the force list.
    std::vector<Byte> ClassesOf(Word base, Byte count) {
        std::vector<Byte> v;
        for (Word u = base + 1; u <= base + count; ++u) v.push_back(Units[u].TIP);
        return v;
    }
};

// For types 1, 3 and 5, difficulty 1 adds 2 to each level, while difficulty 3 takes 1 from the
// major level and 2 from the others: 24, 34, 50 become 23, 32, 48. For types 2 and 4 the turn
// limit moves instead, by +3 or -2, so 11 becomes 14 or 9. A limit of 0 stays 0, and a limit of 1
// is not lowered. Types 0 and 6 are left as they are.
TEST_F(MissionSetUpTest, ObjectiveFitsTheDifficulty) {
    struct Case {
        TObjectiveRec goal;
        Byte difficulty;
        TObjectiveRec expected;
    } cases[] = {
        {Goal(1, 8, 10, 12), 1, Goal(1, 10, 12, 14)},
        {Goal(1, 8, 10, 12), 2, Goal(1, 8, 10, 12)},
        {Goal(1, 8, 10, 12), 3, Goal(1, 7, 8, 10)},
        {Goal(3, 5, 7, 9), 1, Goal(3, 7, 9, 11)},
        {Goal(5, 24, 34, 50), 3, Goal(5, 23, 32, 48)},
        {Goal(4, 4, 3, 2, 11), 1, Goal(4, 4, 3, 2, 14)},
        {Goal(4, 4, 3, 2, 11), 3, Goal(4, 4, 3, 2, 9)},
        {Goal(2, 6, 5, 4, 12), 1, Goal(2, 6, 5, 4, 15)},
        {Goal(2, 6, 5, 4, 0), 3, Goal(2, 6, 5, 4, 0)},
        {Goal(0, 8, 10, 12, 5), 1, Goal(0, 8, 10, 12, 5)},
        {Goal(6, 8, 10, 12, 5), 3, Goal(6, 8, 10, 12, 5)},
        // Near the ends of a byte the values stop instead of wrapping round.
        {Goal(1, 0, 1, 254), 3, Goal(1, 0, 0, 252)},
        {Goal(1, 254, 255, 1), 1, Goal(1, 255, 255, 3)},
        {Goal(2, 6, 5, 4, 1), 3, Goal(2, 6, 5, 4, 1)},
    };
    for (const Case& c : cases) {
        // The adjustment works in place, so it gets a copy and the case keeps its starting values
        // for the trace.
        TObjectiveRec g = c.goal;
        AdjustObjectiveToDifficulty(g, c.difficulty);
        SCOPED_TRACE(::testing::Message() << "type " << int(c.goal.Type) << " difficulty " << int(c.difficulty));
        EXPECT_EQ(g.MajorVictory, c.expected.MajorVictory);
        EXPECT_EQ(g.Victory, c.expected.Victory);
        EXPECT_EQ(g.MinorVictory, c.expected.MinorVictory);
        EXPECT_EQ(g.TurnLimit, c.expected.TurnLimit);
    }
}

TEST_F(MissionSetUpTest, LoadsARecordAfreshEachTime) {
    TScenarioRec a = Scenario(75, 340);
    a.Objective1 = Goal(3, 5, 7, 9);
    a.Objective2 = Goal(1, 8, 10, 12);
    a.ShipName1 = "BIZMARK";
    a.ShipClass1 = 166;
    a.Placements[2] = {20, 1, 15};
    a.PlacementHeading = 4;
    a.PortGuns = 150;
    TScenarioRec b = Scenario(80, 311);
    b.Kind = 3;
    b.CampaignMissions[1] = 90;
    PutScenarios({a, b});
    // Both values differ from those in the record, whose Kind is 2, so a load that copied these
    // fields would show.
    CurrentScenario.RecordNo = 77;
    CurrentScenario.Kind = 9;
    Difficulty = 1;
    // The second load must start again from the file's values. The major level 5 becomes 7 at
    // difficulty 1; adjusting the already adjusted objective would give 9.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(LoadScenarioRecord(1));
    EXPECT_EQ(CurrentScenario.Index, 75);
    EXPECT_EQ(CurrentScenario.MapNumber, 340);
    EXPECT_EQ(CurrentScenario.ShipName1.str(), "BIZMARK");
    EXPECT_EQ(CurrentScenario.ShipClass1, 166);
    EXPECT_EQ(CurrentScenario.Placements[2].X, 1);
    EXPECT_EQ(CurrentScenario.PlacementHeading, 4);
    EXPECT_EQ(CurrentScenario.PortGuns, 150);
    EXPECT_EQ(CurrentScenario.RecordNo, 77) << "not copied";
    EXPECT_EQ(CurrentScenario.Kind, 9) << "not copied";
    EXPECT_EQ(Objectives[1].MajorVictory, 7) << "adjusted once";
    EXPECT_EQ(Objectives[1].MinorVictory, 11);
    EXPECT_EQ(Objectives[2].MajorVictory, 8) << "objective 2 is never adjusted";

    // The result is a position counted from 1, which leaves 0 free to mean that no record has the
    // key.
    EXPECT_EQ(FindScenarioRecord(80), 2);
    EXPECT_EQ(FindScenarioRecord(81), 0);

    // An unknown key: told, refused, nothing changed.
    EXPECT_FALSE(LoadScenarioRecord(static_cast<Byte>(FindScenarioRecord(81))));
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(CurrentScenario.Index, 75);
    try {
        // A position past the end raises an exception, unlike position 0, which gives a message
        // and false. Either way the scenario loaded before must survive whole.
        LoadScenarioRecord(3);
        ADD_FAILURE() << "record 3 of 2";
    } catch (const rtl::EInOutError& e) {
        EXPECT_STREQ(e.what(), "Read beyond end of file");
    }
    EXPECT_EQ(CurrentScenario.Index, 75);
}

TEST_F(MissionSetUpTest, ForceBlocksMakeTheirGroups) {
    PutFile("BAZE/TAKT.TXT", ForceBlock(75, {{43, 2, 0, 0}, {53, 1, 20, 2}}, "HEAVY CRUISER player") +
                                 ForceBlock(76, {{20, 1, 0, 0}, {0, 0, 43, 2}, {63, 1, 0, 0}, {66, 0, 0, 0}}) +
                                 "77 another block whose key is not sought\r\n");
    // Each entry makes one group from its two class and count pairs. Entry 2 gives one unit of 53
    // and two of 20, so the third unit is the first of group 2.
    CreateForcesFromTakt(75, 0);
    EXPECT_EQ(PlayerUnitCount, 5);
    EXPECT_EQ(ClassesOf(PlayerUnitBase, 5), (std::vector<Byte>{43, 43, 53, 20, 20}));
    EXPECT_EQ(Units[PlayerUnitBase + 3].GRUPA, 2);
    // Side 1 reads the block of key + 1, here 76. A first class of 0 makes the whole entry absent,
    // so the two units of 43 behind it are not made either.
    CreateForcesFromTakt(75, 1);
    // The absent entry 2 yields nothing; the entry of 66 with no count is present but empty.
    EXPECT_EQ(EnemyUnitCount, 2);
    EXPECT_EQ(ClassesOf(EnemyUnitBase, 2), (std::vector<Byte>{20, 63}));
    // The group number is the entry's place in the block: the gap at entry 2 does not move the
    // unit of class 63 down to group 2.
    EXPECT_EQ(Units[EnemyUnitBase + 2].GRUPA, 3);
    EXPECT_EQ(GroupCount, 3);
    EXPECT_EQ(EnemyForceValue, 30 + 105);

    // A key that no block has: no units, no groups.
    CreateForcesFromTakt(90, 1);
    // The call before left 2 units and 3 groups, so these zeros show that the counts are cleared
    // even when no block is found.
    EXPECT_EQ(EnemyUnitCount, 0);
    EXPECT_EQ(GroupCount, 0);
}

// The whole block has to be checked before the first unit is made: in several cases a good entry
// of class 43 comes ahead of the bad one. The block cut to 20 characters ends inside its second
// entry, and 50 + 40 units are one more than the player's 89 slots.
TEST_F(MissionSetUpTest, BadForceListsAreRefusedBeforeAUnitIsMade) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    } cases[] = {
        {"text where a line's number is due", "12 0 0\r\nCONVOY\r\n" + ForceBlock(75, {{43, 1, 0, 0}}), "Invalid numeric input"},
        {"a block cut short", ForceBlock(75, {{43, 1, 0, 0}}).substr(0, 20), "Read beyond end of file"},
        {"more units than the player's slots", ForceBlock(75, {{43, 50, 20, 40}}), "Range check error"},
        {"a class no unit has", ForceBlock(75, {{43, 1, 0, 0}, {44, 1, 0, 0}}), "Range check error"},
        {"port artillery", ForceBlock(75, {{43, 1, 100, 1}}), "Range check error"},
        {"a class beyond the table", ForceBlock(75, {{200, 1, 0, 0}}), "Range check error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutFile("BAZE/TAKT.TXT", c.text);
        PlayerUnitCount = 0;
        try {
            CreateForcesFromTakt(75, 0);
            ADD_FAILURE() << "accepted";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
        // The first slot is where a unit made too early would appear.
        EXPECT_EQ(Units[PlayerUnitBase + 1].Alive, 0);
        EXPECT_EQ(PlayerUnitCount, 0);
    }
    // 89 player units fit, and 100 computer units.
    PutFile("BAZE/TAKT.TXT", ForceBlock(75, {{43, 50, 20, 39}}) + ForceBlock(76, {{43, 50, 20, 50}}));
    CreateForcesFromTakt(75, 0);
    EXPECT_EQ(PlayerUnitCount, 89);
    CreateForcesFromTakt(75, 1);
    EXPECT_EQ(EnemyUnitCount, 100);
}

// The budget must be above a threshold, not equal to it: 30 leaves class 20 alone and 31 makes it
// 30. Above 5000 nothing is upgraded. One call goes up a single step, so 80 becomes 83 even at 91,
// where 83 itself would become 86.
TEST_F(MissionSetUpTest, UpgradeTableEdges) {
    struct Case {
        Word budget;
        Byte cls, becomes;
    } cases[] = {{30, 20, 20}, {31, 20, 30}, {50, 43, 43}, {51, 43, 46}, {70, 80, 80}, {71, 80, 83},
                 {71, 83, 83}, {90, 80, 83}, {90, 83, 83}, {91, 80, 83}, {91, 83, 86}, {5000, 83, 86},
                 {5000, 63, 66}, {5001, 80, 80}, {5001, 83, 83}};
    for (const Case& c : cases) {
        UpgradeBudget = c.budget;
        EXPECT_EQ(UpgradeEnemyClass(c.cls), c.becomes) << c.budget << " " << int(c.cls);
        // An upgrade costs the difference between the two prices, and a class that stays the same
        // costs nothing.
        const Integer paid = UnitClasses[c.becomes].Price - UnitClasses[c.cls].Price;
        EXPECT_EQ(UpgradeBudget, c.budget - paid);
    }
    Objectives[1].Type = 3;
    Objectives[1].Class = 86;
    // 95 is above the 90 that 83 needs to become 86, so it is the objective alone that holds the
    // class back.
    UpgradeBudget = 95;
    EXPECT_EQ(UpgradeEnemyClass(83), 83) << "the objective's target class is never made";
    EXPECT_EQ(UpgradeBudget, 95);
}

TEST_F(MissionSetUpTest, OnlyTheCampaignComputerBeforeTurnOneIsUpgraded) {
    PutFile("BAZE/TAKT.TXT", ForceBlock(75, {{80, 3, 20, 1}}) + ForceBlock(76, {{80, 3, 20, 1}, {83, 1, 0, 0}}));
    // The price difference is paid once for an entry, not for each ship: three units of 80 become
    // 83 for 10 points. The 85 left are too few to turn 83 into 86. The class 20 in the same entry
    // stays although 85 would be enough for it, as an entry's second class is not upgraded.
    CampaignState.CarriedPoints = 95;
    struct Case {
        Byte gameType, side;
        Word turn;
        std::vector<Byte> classes;
    } cases[] = {
        {3, 1, 0, {83, 83, 83, 20, 83}},  // 95 - 10 = 85: the 83 of the next entry stays
        {3, 0, 0, {80, 80, 80, 20}},
        {2, 1, 0, {80, 80, 80, 20, 83}},
        {3, 1, 4, {80, 80, 80, 20, 83}},
    };
    for (const Case& c : cases) {
        GameType = c.gameType;
        GVREME = c.turn;
        // Every slot of both sides is emptied, so that units of the previous case cannot pass for
        // units of this one.
        for (Word u = 60001; u <= 60400; ++u) Units[u] = TUnitRec{};
        CreateForcesFromTakt(75, c.side);
        const Word base = c.side == 0 ? PlayerUnitBase : EnemyUnitBase;
        const Byte count = c.side == 0 ? PlayerUnitCount : EnemyUnitCount;
        EXPECT_EQ(ClassesOf(base, count), c.classes) << int(c.gameType) << " " << int(c.side) << " " << c.turn;
    }
    GameType = 3;
    GVREME = 0;
    CreateForcesFromTakt(75, 1);
    // The budget starts from the carried points at each call. Had it gone on from the 85 left by
    // the first case, it would now be 75.
    EXPECT_EQ(UpgradeBudget, 85);
}

TEST_F(MissionSetUpTest, NamedShipsGoToTheFirstUnitOfTheirClass) {
    PutFile("BAZE/TAKT.TXT", ForceBlock(75, {{56, 2, 0, 0}}) + ForceBlock(76, {{20, 1, 66, 2}}));
    CreateForcesFromTakt(75, 0);
    CreateForcesFromTakt(75, 1);
    const std::string before = Units[EnemyUnitBase + 3].IME.str();
    // A class above 100 means a computer ship of that class less 100, so 166 looks for class 66
    // among the computer's units, while 56 looks among the player's.
    CurrentScenario.ShipClass1 = 166;
    CurrentScenario.ShipName1 = "BIZMARK";
    CurrentScenario.ShipClass2 = 56;
    CurrentScenario.ShipName2 = "PRINZ EUGEN OF THE SEA";
    NameScenarioShips();
    EXPECT_EQ(Units[EnemyUnitBase + 2].IME.str(), "BIZMARK");
    EXPECT_EQ(Units[EnemyUnitBase + 3].IME.str(), before);
    // A unit's name holds 15 characters, and the longer one is cut after the blank that follows
    // OF.
    EXPECT_EQ(Units[PlayerUnitBase + 1].IME.str(), "PRINZ EUGEN OF ");
    CurrentScenario.ShipClass1 = 163;  // the computer has no battleship of class 63
    CurrentScenario.ShipName1 = "NOBODY";
    CurrentScenario.ShipClass2 = 0;
    NameScenarioShips();
    for (Word u = 60001; u <= 60400; ++u) EXPECT_NE(Units[u].IME.str(), "NOBODY");
}

TEST_F(MissionSetUpTest, SetsUpTheMapAndBothForces) {
    PutSeaMap();
    PutFile("BAZE/TAKT.TXT", ForceBlock(75, {{43, 2, 80, 1}}) + ForceBlock(76, {{53, 1, 20, 1}, {86, 1, 0, 0}}));
    CurrentScenario = Scenario(75, 7);
    MapNumber = 7;
    // A result left over from an earlier mission, which the set-up must clear.
    MissionResult = 3;
    ASSERT_TRUE(SetUpMissionForces());
    EXPECT_EQ(MissionResult, 0);
    EXPECT_EQ(MapWidth, 18);
    EXPECT_EQ(PlayerUnitCount, 3);
    EXPECT_EQ(EnemyUnitCount, 3);
    // The group table holds the computer's groups once both forces are made. Its first entry has
    // one ship of 53 and one of 20.
    EXPECT_EQ(Groups[1].ShipCount, 2);
    EXPECT_EQ(Groups[1].Zone, 2) << "the computer's home zone";
    // Aircraft based at their side's port, ships at their home corners.
    EXPECT_EQ(Units[PlayerUnitBase + 3].ZONA, 1);
    EXPECT_EQ(Units[EnemyUnitBase + 3].ZONA, 2);
    EXPECT_EQ(Units[PlayerUnitBase + 1].X, 1);
    EXPECT_EQ(Units[EnemyUnitBase + 1].X, 17) << "cruiser's bow on the west cell of the east pair";
    ExpectStacksConsistent();
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(MapErrors().empty());
}

TEST_F(MissionSetUpTest, AFailedSetUpLeavesNothingBehind) {
    PutSeaMap();
    CurrentScenario = Scenario(75, 7);
    // Shared by all three failures, which run one after another on the same state: slots, map
    // words, counts and ports must be empty each time, whether the set-up returned false or threw.
    auto expectNothingLeft = [] {
        for (Word u = 60001; u <= 60400; ++u) EXPECT_EQ(Units[u].Alive, 0) << u;
        for (Integer x = 1; x <= 100; ++x)
            for (Integer y = 1; y <= 100; ++y) EXPECT_FALSE(IsUnitWord(GM[x][y]));
        EXPECT_EQ(PlayerUnitCount, 0);
        EXPECT_EQ(EnemyUnitCount, 0);
        EXPECT_EQ(GroupCount, 0);
        EXPECT_EQ(EnemyForceValue, 0);
        EXPECT_EQ(Ports[0].X, 0);
    };
    {
        SCOPED_TRACE("a broken map");
        PutFile("BAZE/TAKT.TXT", ForceBlock(75, {{43, 2, 0, 0}}) + ForceBlock(76, {{20, 2, 0, 0}}));
        PutFile("BAZE/ZEM/F8_OST.TXT", "18 18\r\n1 8 3 x3 LAND\r\n");
        // The scenario record still names map 7; the set-up goes by this global and so meets the
        // broken file. A map that cannot be read gives false and a map error, not an exception.
        MapNumber = 8;
        EXPECT_FALSE(SetUpMissionForces());
        ASSERT_EQ(MapErrors().size(), 1u);
        EXPECT_EQ(MapErrors()[0], "FATAL ERROR LOADING FILE");
        expectNothingLeft();
    }
    {
        SCOPED_TRACE("a name list without the computer's class");
        MapNumber = 7;
        // The computer's nation now has names for class 43 but none for 20, so the failure comes
        // from the second class of an entry whose first class is in order.
        PutNameList(2, {{43, 4}});
        PutFile("BAZE/TAKT.TXT", ForceBlock(75, {{43, 2, 0, 0}}) + ForceBlock(76, {{43, 2, 20, 1}}));
        try {
            SetUpMissionForces();
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& e) {
            EXPECT_STREQ(e.what(), "No names for class 20 in F30_NGER.TXT");
        }
        expectNothingLeft();
    }
    {
        SCOPED_TRACE("no force list");
        std::filesystem::remove(dir_ / "BAZE/TAKT.TXT");
        // The short name list is still in place, but the missing force file is met first, which is
        // why the input error is expected here.
        EXPECT_THROW(SetUpMissionForces(), rtl::EInOutError);
        expectNothingLeft();
    }
}

}  // namespace
