/*
 * Checks how record types turn into bytes and back, mostly by pushing whole byte images through a
 * load and a store and comparing the results. A table built once pairs each type's hand-written
 * size, reserved offsets and string fields with a round-trip function, and the first four tests
 * walk that table. The last three instead set named fields on unit, scenario and score records,
 * store them, load them into a second record, and look at raw bytes at fixed offsets. Random
 * images come from generators with fixed seeds, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>
#include "state/GameState.h"
#include "state/Records.h"
#include "campaign/SavedGames.h"
#include "campaign/U88_SKOR.h"
#include "rtl/RecordFields.h"

// Every stored record type against the reserved bytes and string fields its documented layout
// gives, written down here apart from the field lists: any image whose strings fit and whose
// reserved bytes are 0 loads and stores back byte for byte (so every other byte belongs to a
// field that keeps it), and reserved bytes are ignored when read and written as 0.

namespace {

using Bytes = std::vector<std::uint8_t>;

// The offset is that of the length byte; the characters follow it. A string {6, 15} therefore
// takes 16 bytes, 6 to 21.
struct StringAt {
    std::size_t offset;
    std::size_t capacity;
};

// The record type is hidden behind the function member, so that layouts of different types can sit
// in one vector and be tested by the same loops.
struct Layout {
    const char* name;
    std::size_t size;                  // the documented size
    std::size_t recordSize;            // what the field list counts
    std::vector<std::size_t> reserved;
    std::vector<StringAt> strings;
    std::function<Bytes(const Bytes&)> loadAndStore;
};

// The image must hold at least RecordSize bytes. The result has the length the field list counts,
// not the documented one, so a wrong count also makes the vector comparisons in the tests fail.
template <class Rec>
Bytes LoadAndStore(const Bytes& image) {
    Rec r;
    rtl::LoadRecord(image.data(), r);
    Bytes out(rtl::RecordSize<Rec>);
    rtl::StoreRecord(r, out.data());
    return out;
}

// Rec appears in no parameter, so callers have to name it. The size argument is the hand-written
// one, and the field list's own count is put beside it for the tests to compare.
template <class Rec>
Layout Of(const char* name, std::size_t size, std::vector<std::size_t> reserved, std::vector<StringAt> strings) {
    return {name, size, rtl::RecordSize<Rec>, std::move(reserved), std::move(strings), LoadAndStore<Rec>};
}

// The reserved bytes of a 56-byte saved-game record: all but the bytes its fields use.
std::vector<std::size_t> SaveReserved(std::vector<std::size_t> used) {
    std::vector<std::size_t> out;
    // Offsets come out in ascending order. With {3, 40, 41, 42, 43} in use, 51 of the 56 offsets
    // are returned as reserved.
    for (std::size_t at = 0; at < 56; ++at)
        if (std::find(used.begin(), used.end(), at) == used.end()) out.push_back(at);
    return out;
}

// Adds consecutive offsets to a list. Run(6, 16, ...) adds 6 to 21, which is the length byte and
// the 15 characters of the campaign header's string.
std::vector<std::size_t> Run(std::size_t from, std::size_t count, std::vector<std::size_t> more) {
    for (std::size_t i = 0; i < count; ++i) more.push_back(from + i);
    return more;
}

// The first four entries list their reserved bytes, while the saved-game entries list the bytes in
// use and let SaveReserved invert them. The scenario's list holds the objective's reserved bytes 4
// and 9 twice: 94 and 99 for a base of 90, 105 and 110 for a base of 101.
const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> layouts = {
        Of<TUnitRec>("unit", 56, {26, 27, 39, 44, 45, 49, 55}, {{6, 15}}),
        Of<TObjectiveRec>("objective", 11, {4, 9}, {}),
        Of<TScenarioRec>("scenario", 168, {70, 71, 75, 85, 86, 94, 99, 105, 110, 167},
                         {{4, 25}, {30, 10}, {43, 10}, {112, 15}, {128, 15}}),
        Of<TScoreRec>("score", 52, {45}, {{0, 15}, {18, 25}}),
        Of<TSaveGameHeader>("saved game header", 56,
                            SaveReserved({2, 3, 22, 23, 24, 28, 29, 36, 37, 40, 41, 42, 43, 50, 51, 53, 54}), {}),
        Of<TSaveScoreHeader>("saved score header", 56, SaveReserved({3, 40, 41, 42, 43}), {}),
        Of<TSaveLossChunk>("saved loss chunk", 56,
                           SaveReserved({2, 3, 22, 23, 29, 36, 37, 40, 41, 42, 43, 50, 51, 53, 54}), {}),
        Of<TSaveCampaignHeader>("saved campaign header", 56,
                                SaveReserved(Run(6, 16, {0, 1, 2, 3, 40, 41, 42, 43, 47, 50, 51})), {{6, 15}}),
        Of<TMissionSlot>("saved mission slot", 56, SaveReserved({2, 40, 41, 50, 51}), {}),
        Of<TSavePortPair>("saved port pair", 56, SaveReserved({2, 3, 38, 40, 41, 42, 43, 44, 47, 52}), {}),
        Of<TSaveGhostCell>("saved last-seen cell", 56, SaveReserved({2, 3, 40, 41, 42, 43}), {}),
        Of<TSaveSternRecord>("saved stern record", 56,
                             SaveReserved({0, 1, 2, 3, 4, 25, 38, 40, 41, 42, 43, 50, 51}), {}),
    };
    return layouts;
}

// A random image that a writer could have made: reserved bytes 0, string lengths in range.
Bytes RandomImage(const Layout& l, std::mt19937& gen) {
    Bytes img(l.size);
    // The bytes are filled first and corrected afterwards. The characters behind a string's length
    // stay random, so a round trip has to keep the unused tail of a string as well.
    for (std::uint8_t& b : img) b = static_cast<std::uint8_t>(gen());
    for (std::size_t at : l.reserved) img[at] = 0;
    // The + 1 lets a full string occur. For a capacity of 15, a random byte of 200 becomes 200 %
    // 16 = 8, and 15 stays 15.
    for (const StringAt& s : l.strings) img[s.offset] = static_cast<std::uint8_t>(img[s.offset] % (s.capacity + 1));
    return img;
}

TEST(RecordLayouts, FieldListsCountTheDocumentedSizes) {
    for (const Layout& l : Layouts()) EXPECT_EQ(l.recordSize, l.size) << l.name;
}

TEST(RecordLayouts, EveryByteButTheReservedOnesIsKept) {
    // One generator serves all the layouts in turn, so adding or moving an entry changes the
    // images that later entries get.
    std::mt19937 gen(7);
    for (const Layout& l : Layouts()) {
        Bytes extreme(l.size, 0xFF);  // every field at its largest, every string full
        for (std::size_t at : l.reserved) extreme[at] = 0;
        for (const StringAt& s : l.strings) extreme[s.offset] = static_cast<std::uint8_t>(s.capacity);
        EXPECT_EQ(l.loadAndStore(extreme), extreme) << l.name;
        EXPECT_EQ(l.loadAndStore(Bytes(l.size, 0)), Bytes(l.size, 0)) << l.name;
        for (int k = 0; k < 200; ++k) {
            const Bytes img = RandomImage(l, gen);
            // A fatal check ends the test at the first bad image instead of reporting up to 200 of
            // them.
            ASSERT_EQ(l.loadAndStore(img), img) << l.name << " image " << k;
        }
    }
}

TEST(RecordLayouts, ReservedBytesAreIgnoredAndWrittenAsZero) {
    std::mt19937 gen(11);
    for (const Layout& l : Layouts()) {
        const Bytes img = RandomImage(l, gen);
        Bytes dirty = img;
        // The clean image already has 0 at these offsets, so it doubles as the expected result.
        for (std::size_t at : l.reserved) dirty[at] = 0xA5;
        EXPECT_EQ(l.loadAndStore(dirty), img) << l.name;
    }
}

TEST(RecordLayouts, StringLengthBeyondTheFieldReadsAsTheWholeField) {
    for (const Layout& l : Layouts()) {
        for (const StringAt& s : l.strings) {
            Bytes img(l.size, 0);
            // A length byte of 255 exceeds both capacities in the table, 15 and 25. It must come
            // back as the capacity, with the zero characters unchanged.
            img[s.offset] = 0xFF;
            Bytes expected = img;
            expected[s.offset] = static_cast<std::uint8_t>(s.capacity);
            EXPECT_EQ(l.loadAndStore(img), expected) << l.name << " string at " << s.offset;
        }
    }
}

// Records of a table stored and loaded back: the fields the battle and the menus read.
TEST(RecordLayouts, TableOfUnitsSurvivesStoringAndLoading) {
    struct Case {
        Word number;
        const char* name;
        Byte x, y, tip;
        Word background;
    };
    // The values reach the ends of their ranges: 65535 fills a Word, and "Prince of Wales" has
    // exactly the 15 characters the name can hold.
    const std::vector<Case> cases = {
        {0, "", 0, 0, 0, 0},
        {60001, "Hood", 1, 1, 54, 100},
        {60400, "Prince of Wales", 96, 96, 79, 65535},
        {60289, "U-47", 50, 3, 10, 60288},
    };
    for (const Case& c : cases) {
        TUnitRec u;
        u.UnitNumber = c.number;
        u.IME = c.name;
        u.X = c.x;
        u.Y = c.y;
        u.TIP = c.tip;
        u.POZADINA = c.background;
        u.Alive = 1;
        std::uint8_t image[UnitRecSize];
        StoreUnitRec(u, image);
        TUnitRec back;
        LoadUnitRec(image, back);
        EXPECT_EQ(back.UnitNumber, c.number);
        EXPECT_EQ(back.IME.str(), c.name);
        EXPECT_EQ(back.X, c.x);
        EXPECT_EQ(back.Y, c.y);
        EXPECT_EQ(back.TIP, c.tip);
        EXPECT_EQ(back.POZADINA, c.background);
        EXPECT_EQ(back.Alive, 1);
        // A field stored and loaded at the same wrong offset would still survive the round trip,
        // so one raw byte is checked too.
        EXPECT_EQ(image[38], c.tip) << "TIP at 38";
    }
}

TEST(RecordLayouts, TableOfScenariosSurvivesStoringAndLoading) {
    struct Case {
        Word recordNo;
        Byte kind;
        const char* name;
        Word production;
        Byte objectiveType, turnLimit;
        Byte lastMission;
        Byte heading;
    };
    const std::vector<Case> cases = {
        {1, 1, "DEATH MATCH", 0, 0, 0, 0, 0},
        {74, 3, "THE BATTLE OF THE ATLANTIC", 65535, 6, 255, 58, 7},  // name cut at 25
        {30, 2, "DENMARK STRAIT", 2300, 3, 40, 0, 2},
    };
    for (const Case& c : cases) {
        TScenarioRec s;
        s.RecordNo = c.recordNo;
        s.Kind = c.kind;
        s.Name = c.name;
        s.ProductionPoints = c.production;
        s.Objective1.Type = c.objectiveType;
        s.Objective2.TurnLimit = c.turnLimit;
        s.CampaignMissions[16] = c.lastMission;
        s.Placements[6].Y = 9;
        s.PlacementHeading = c.heading;
        std::uint8_t image[ScenarioRecSize];
        StoreScenarioRec(s, image);
        TScenarioRec back;
        LoadScenarioRec(image, back);
        EXPECT_EQ(back.RecordNo, c.recordNo);
        EXPECT_EQ(back.Kind, c.kind);
        // The 26 characters of "THE BATTLE OF THE ATLANTIC" lose their last one, and the expected
        // text is cut in the same way.
        EXPECT_EQ(back.Name.str(), std::string(c.name).substr(0, 25));
        EXPECT_EQ(back.ProductionPoints, c.production);
        EXPECT_EQ(back.Objective1.Type, c.objectiveType);
        EXPECT_EQ(back.Objective2.TurnLimit, c.turnLimit);
        EXPECT_EQ(back.CampaignMissions[16], c.lastMission);
        EXPECT_EQ(back.Placements[6].Y, 9);
        EXPECT_EQ(back.PlacementHeading, c.heading);
        EXPECT_EQ(image[69], c.lastMission) << "mission slot 16 at 69";
        EXPECT_EQ(image[111], c.turnLimit) << "objective 2's turn limit at 101 + 10";
        EXPECT_EQ(image[165], 9) << "placement 6's row at 165";
        EXPECT_EQ(image[166], c.heading);
    }
}

TEST(RecordLayouts, TableOfScoresSurvivesStoringAndLoading) {
    struct Case {
        const char* player;
        Byte mode;
        Word score;
        Byte rank;
    };
    const std::vector<Case> cases = {
        {"", 0, 0, 0},
        {"Cunningham", 2, 1450, 17},
        {"Somerville abcd", 3, 65535, 1},
    };
    for (const Case& c : cases) {
        TScoreRec r;
        r.PlayerName = c.player;
        r.MissionName = "CAPE MATAPAN";
        r.Mode = c.mode;
        r.Score = c.score;
        r.Rank = c.rank;
        std::uint8_t image[ScoreRecSize];
        StoreScoreRec(r, image);
        TScoreRec back;
        LoadScoreRec(image, back);
        EXPECT_EQ(back.PlayerName.str(), c.player);
        EXPECT_EQ(back.MissionName.str(), "CAPE MATAPAN");
        EXPECT_EQ(back.Mode, c.mode);
        EXPECT_EQ(back.Score, c.score);
        EXPECT_EQ(back.Rank, c.rank);
        // The low byte comes first: 1450 is stored as 170 and 5, since 170 + 5 * 256 = 1450.
        // Putting the value together from bytes keeps the check independent of the host's byte
        // order.
        EXPECT_EQ(image[46] | (image[47] << 8), c.score) << "Score at 46";
        EXPECT_EQ(image[51], c.rank) << "Rank at 51, the last byte";
    }
}

}  // namespace
