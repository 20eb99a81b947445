// Unit creation: class values, the home corners, putting records on the map, and naming from
// the name lists.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/PathSearch.h"
#include "battle/Terrain.h"
#include "state/UnitClasses.h"
#include "campaign/UnitCreation.h"
#include "rtl/Errors.h"
#include "sys/Headless.h"
#include "tests/game/support/SetUpFixture.h"

namespace {

using setuptest::NameBlock;
using setuptest::NameField;

class UnitCreationTest : public setuptest::SetUpFixture {
protected:
    void SetUp() override {
        SetUpFixture::SetUp();
        PutFullNameLists();
        // 30 x 30 of open sea; nation 1 at the west, 2 at the east, 3 and 4 below them.
        LoadInlineMap({std::string(30, '.')});
        MapHeight = 30;
        SetHomeZone(1, 1, 0, 2, 10);
        SetHomeZone(2, 2, 4, 23, 1);
        SetHomeZone(3, 3, 0, 2, 20);
        SetHomeZone(4, 4, 4, 23, 20);
    }
    Word Player(Integer k) const { return static_cast<Word>(PlayerUnitBase + k); }
    Word Computer(Integer k) const { return static_cast<Word>(EnemyUnitBase + k); }
};

TEST_F(UnitCreationTest, FillsTheRecordFromTheClassAndTheSide) {
    CreateUnit(Computer(1), 63, 4);
    const TUnitRec& bb = Units[Computer(1)];
    EXPECT_EQ(EnemyForceValue, 105);
    EXPECT_EQ(bb.Alive, 1);
    EXPECT_EQ(bb.TIP, 63);
    EXPECT_EQ(bb.Speed, 3);
    EXPECT_EQ(bb.Range, 3);
    EXPECT_EQ(bb.oklop, 10);
    EXPECT_EQ(bb.PALJBA, 4);
    EXPECT_EQ(bb.CornerStyle, 1);
    EXPECT_EQ(bb.BMP, 2);
    EXPECT_EQ(bb.GRUPA, 4);
    EXPECT_EQ(bb.VID, 0);
    EXPECT_FALSE(bb.IME.empty());

    CreateUnit(Player(1), 63, 0);
    EXPECT_EQ(EnemyForceValue, 105) << "a player unit adds nothing";
    EXPECT_EQ(Units[Player(1)].VID, 1);

    CreateUnit(Player(2), 86, 0);
    EXPECT_EQ(Units[Player(2)].X, 0) << "an aircraft stays off the map until it is based";
    EXPECT_EQ(Units[Player(2)].Alive, 1);
}

TEST_F(UnitCreationTest, HomeCornerFromTheWestFacesEast) {
    CreateUnit(Player(1), 43, 0);
    EXPECT_EQ(Units[Player(1)].X, 2);
    EXPECT_EQ(Units[Player(1)].Y, 10);
    EXPECT_EQ(Units[Player(1)].Heading, 0);
    CreateUnit(Player(2), 53, 0);  // (2, 10) is taken: the next row of the pair
    const TUnitRec& bow = Units[Player(2)];
    const TUnitRec& stern = Units[Player(2) + 100];
    EXPECT_EQ(bow.X, 3);
    EXPECT_EQ(bow.Y, 11);
    EXPECT_EQ(stern.X, 2);
    EXPECT_EQ(stern.Y, 11);
    EXPECT_EQ(stern.Heading, 0);
    EXPECT_EQ(stern.TIP, 53);
    EXPECT_EQ(stern.BMP, bow.BMP + 1);
    EXPECT_EQ(GM[2][11], Player(2) + 100);
}

TEST_F(UnitCreationTest, HomeCornerFromTheEastFacesWest) {
    // Edge code 4 scans the pairs from the east; within a pair the west column comes first.
    CreateUnit(Computer(1), 20, 1);
    EXPECT_EQ(Units[Computer(1)].X, 27);
    EXPECT_EQ(Units[Computer(1)].Y, 1);
    EXPECT_EQ(Units[Computer(1)].Heading, 4);
    CreateUnit(Computer(2), 20, 1);
    EXPECT_EQ(Units[Computer(2)].X, 28);
    EXPECT_EQ(Units[Computer(2)].Y, 1);
    CreateUnit(Computer(3), 66, 1);  // row 1 of the pair is full: bow west, stern east on row 2
    EXPECT_EQ(Units[Computer(3)].X, 27);
    EXPECT_EQ(Units[Computer(3)].Y, 2);
    EXPECT_EQ(Units[Computer(3) + 100].X, 28);
    EXPECT_EQ(Units[Computer(3) + 100].Heading, 4);
}

TEST_F(UnitCreationTest, FullBlocksPassToThePartnerThenInwardsThenStop) {
    // 16 x 3 of sea: nation 1's block at column 1, its partner's (nation 3) at column 7, whose
    // block moved four columns inwards starts at 11 and has columns 13..16 left.
    LoadInlineMap({std::string(16, '.'), std::string(16, '.'), std::string(16, '.')});
    Zones.fill(TZoneRec{});
    SetHomeZone(1, 1, 0, 1, 1);
    SetHomeZone(2, 2, 4, 1, 1);
    SetHomeZone(3, 3, 0, 7, 1);
    struct Step {
        Integer unit, x, y;
    } steps[] = {{1, 1, 1}, {2, 2, 1}, {6, 2, 3}, {7, 3, 1}, {18, 6, 3}, {19, 7, 1}, {36, 12, 3}, {37, 13, 1}, {48, 16, 3}};
    Integer k = 0;
    for (const Step& s : steps) {
        while (k < s.unit) CreateUnit(Player(++k), 20, 0);
        EXPECT_EQ(Units[Player(k)].X, s.x) << "unit " << k;
        EXPECT_EQ(Units[Player(k)].Y, s.y) << "unit " << k;
    }
    EXPECT_TRUE(Messages().empty());
    CreateUnit(Player(49), 20, 0);
    EXPECT_EQ(Units[Player(49)].X, 0) << "no free cell: the unit stays off the map";
    EXPECT_EQ(Units[Player(49)].Alive, 1);
    EXPECT_EQ(Messages().size(), 1u);
    ExpectStacksConsistent();
}

TEST_F(UnitCreationTest, BlocksStopAtTheMapEdgeAndSkipLand) {
    LoadInlineMap({"......", "#.....", "......"});
    SetHomeZone(1, 1, 0, 1, 1);  // a block of 6 x 6 on a map of 6 x 3
    SetHomeZone(3, 3, 0, 4, 2);  // partner: its block runs off the east edge, its moved one too
    for (Integer k = 1; k <= 17; ++k) CreateUnit(Player(k), 43, 0);
    EXPECT_TRUE(Messages().empty()) << "17 sea cells on the map";
    EXPECT_EQ(GM[1][2], LandFillWord);
    CreateUnit(Player(18), 43, 0);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Units[Player(18)].X, 0);
    ExpectStacksConsistent();
}

TEST_F(UnitCreationTest, ReachHighlightIsHiddenAndShownAroundAPlacement) {
    CreateUnit(Player(1), 43, 0);  // at (2, 10), speed 3
    GMARKobj = Player(1);
    ShowUnitRange(GMARKobj, true);
    DecodeCell(3, 10);
    ASSERT_EQ(CellInfo.RangeMark, 1);
    CreateUnit(Player(2), 43, 0);  // lands at (3, 10), in the reach
    ASSERT_EQ(Units[Player(2)].X, 3);
    // Put while the marks were hidden, the unit keeps the bare sea; the reach shown again
    // goes round it.
    EXPECT_EQ(Units[Player(2)].POZADINA, 0);
    DecodeCell(2, 11);
    EXPECT_EQ(CellInfo.RangeMark, 1);
}

TEST_F(UnitCreationTest, NameClassesShareBlocks) {
    struct Case {
        Byte cls, list;
    } cases[] = {{18, 16}, {48, 46}, {51, 50}, {52, 50}, {54, 53}, {58, 56}, {60, 63}, {68, 66}, {71, 70},
                 {72, 70}, {74, 73}, {78, 20}, {81, 80}, {82, 83}, {84, 83}, {87, 86}, {88, 86}, {90, 93},
                 {93, 93}, {96, 93}, {43, 43}, {2, 2}};
    for (const Case& c : cases) EXPECT_EQ(NameClassOf(c.cls), c.list) << int(c.cls);
    CreateUnit(Player(1), 88, 0);
    EXPECT_EQ(Units[Player(1)].IME.str().rfind("N86-", 0), 0u) << Units[Player(1)].IME.str();
    CreateUnit(Player(2), 78, 0);
    EXPECT_EQ(Units[Player(2)].IME.str().rfind("N20-", 0), 0u) << Units[Player(2)].IME.str();
}

TEST_F(UnitCreationTest, NamesAreNotRepeatedUntilTheListRunsOut) {
    PutNameList(1, {{43, 2}});  // 10 names
    for (bool stillClock : {false, true}) {
        SCOPED_TRACE(stillClock ? "clock standing still" : "clock moving");
        for (Word u = 60001; u <= 60400; ++u) Units[u] = TUnitRec{};
        GM.fill(0);
        sys::headless::SetAutoAdvance(stillClock ? 0 : 1);
        std::set<std::string> names;
        for (Integer k = 1; k <= 10; ++k) {
            CreateUnit(Player(k), 43, 0);
            names.insert(Units[Player(k)].IME.str());
        }
        EXPECT_EQ(names.size(), 10u);
        CreateUnit(Player(11), 43, 0);
        const std::string m = Units[Player(11)].IME.str();
        ASSERT_GE(m.size(), 3u);
        EXPECT_EQ(m.substr(0, 2), "M-");
        EXPECT_LE(m.size(), 5u);
        EXPECT_EQ(m.find_first_not_of("0123456789", 2), std::string::npos) << m;
    }
}

TEST_F(UnitCreationTest, InUseIgnoresBlanksAtTheEndsAndTheCutAt15) {
    // A list of ten 16-character names: each is stored cut to 15 and must still count as used.
    std::string text = "  43\r\n";
    for (int l = 0; l < 2; ++l) {
        text += "  43";
        for (int i = 1; i <= 5; ++i) text += (std::to_string(5 * l + i) + "-SIXTEEN-LETTERS").substr(0, 16);
        text += "\r\n";
    }
    PutFile(setuptest::NameListPath(1), text);
    std::set<std::string> names;
    for (Integer k = 1; k <= 10; ++k) {
        CreateUnit(Player(k), 43, 0);
        EXPECT_EQ(Units[Player(k)].IME.size(), 15u);
        names.insert(Units[Player(k)].IME.str());
    }
    EXPECT_EQ(names.size(), 10u);

    // A unit whose name differs from a list name only by blanks at its end holds that name.
    PutFile(setuptest::NameListPath(2), "  20\r\n  20" + NameField("ALPHA") + NameField("ALPHA") + NameField("ALPHA") +
                                            NameField("ALPHA") + NameField("ALPHA") + "\r\n  20" +
                                            NameField("ALPHA") + NameField("ALPHA") + NameField("ALPHA") +
                                            NameField("ALPHA") + NameField("BRAVO") + "\r\n");
    Units[Computer(1)].Alive = 1;
    Units[Computer(1)].IME = "ALPHA   ";
    CreateUnit(Computer(2), 20, 1);
    EXPECT_EQ(Units[Computer(2)].IME.str(), "BRAVO          ");
}

TEST_F(UnitCreationTest, BlockSizesFollowTheThirdAndFourthLines) {
    struct Case {
        std::string text;
        Integer count;
    } cases[] = {
        {NameBlock(43, 2) + NameBlock(46, 4), 10},
        {NameBlock(43, 3) + NameBlock(46, 4), 15},
        {NameBlock(43, 4) + NameBlock(46, 4), 20},
        {NameBlock(46, 4) + NameBlock(43, 4), 20},  // the last block of the file
    };
    for (const Case& c : cases) {
        PutFile(setuptest::NameListPath(1), c.text);
        TNameBlock block;
        ReadNameBlock(1, 43, block);
        EXPECT_EQ(block.Count, c.count);
        EXPECT_EQ(block.Names[1], NameField("N43-1"));
        EXPECT_EQ(block.Names[10], NameField("N43-10"));
    }
}

TEST_F(UnitCreationTest, BadNameListsAreRefusedWithTheirText) {
    struct Case {
        std::string text;  // "" = no file
        std::string error;
    } cases[] = {
        {"", "File not found"},
        {NameBlock(46, 4), "No names for class 43 in F30_NUSA.TXT"},
        {NameBlock(46, 2) + "ABCD rest\r\n" + NameBlock(43, 2), "'ABCD' is not a valid integer value"},
        {NameBlock(46, 2) + "\r\n" + NameBlock(43, 2), "'' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir_ / setuptest::NameListPath(1));
        if (!c.text.empty()) PutFile(setuptest::NameListPath(1), c.text);
        Units[Player(1)] = TUnitRec{};
        GM.fill(0);
        try {
            CreateUnit(Player(1), 43, 0);
            ADD_FAILURE() << "no error for " << c.error;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
    // A scenario whose nation is none of the four has no name list.
    PlayerNation = 0;
    Units[Player(1)] = TUnitRec{};
    try {
        NameUnit(Player(1));
        ADD_FAILURE() << "named without a list";
    } catch (const rtl::EInOutError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
}

}  // namespace
