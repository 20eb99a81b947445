/*
 * Checks the bounded strings and the arrays with declared index bounds at their edges. The string
 * tests follow text through assignment, storing and loading, where anything beyond the declared
 * length is cut. The index tests take the first and last valid index and their outside neighbours,
 * which must raise ERangeError and leave no silent access.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>
#include "rtl/CheckedArray.h"
#include "rtl/Errors.h"
#include "rtl/ShortString.h"

namespace {

using rtl::ShortString;

TEST(RtlShortString, AssignmentCutsAtTheDeclaredLength) {
    struct Case {
        const char* given;
        const char* kept;
    } cases[] = {{"", ""}, {"abc", "abc"}, {"abcde", "abcde"}, {"abcdefgh", "abcde"}};
    for (const Case& c : cases) {
        ShortString<5> fromChars(c.given);
        ShortString<5> fromString;
        fromString = std::string(c.given);
        ShortString<5> fromLonger;
        fromLonger = ShortString<10>(c.given);
        // The three ways in, from characters, from a std::string and from a longer ShortString,
        // must agree on both text and size.
        for (const auto* s : {&fromChars, &fromString, &fromLonger}) {
            EXPECT_EQ(s->str(), c.kept) << c.given;
            EXPECT_EQ(s->size(), std::string(c.kept).size()) << c.given;
        }
    }
    // Concatenation is cut where it is stored.
    ShortString<5> joined = ShortString<3>("abc") + "defg";
    EXPECT_EQ(joined.str(), "abcde");
}

TEST(RtlShortString, StoredFormIsLengthByteAndAllCharacterBytes) {
    ShortString<5> s = "abcd";
    s = "x";  // the unused bytes are cleared, so a file holds no stale text
    // Filled with 0xEE so that a byte which store leaves unwritten shows up in the comparison. The
    // size is 6: one length byte and five characters.
    std::vector<std::uint8_t> raw(ShortString<5>::StoredSize, 0xEE);
    s.store(raw.data());
    EXPECT_EQ(raw, (std::vector<std::uint8_t>{1, 'x', 0, 0, 0, 0}));

    // A length byte above the declared length is cut to it; the bytes come back as stored.
    const std::uint8_t tooLong[] = {9, 'H', 'M', 'S', ' ', 'Q'};
    ShortString<5> t;
    t.load(tooLong);
    EXPECT_EQ(t.str(), "HMS Q");
    const std::uint8_t shortOne[] = {2, 'a', 'b', 'z', 'z', 'z'};
    t.load(shortOne);
    EXPECT_EQ(t.str(), "ab");
    // The z bytes past the length 2 come back too: load keeps them, whereas the assignment above
    // cleared the unused bytes.
    t.store(raw.data());
    EXPECT_EQ(raw, (std::vector<std::uint8_t>(std::begin(shortOne), std::end(shortOne))));
}

TEST(RtlShortString, CharacterIndexIsCheckedAgainstTheDeclaredLength) {
    ShortString<4> s = "ab";
    EXPECT_EQ(s.at(1), 'a');
    EXPECT_EQ(s.at(2), 'b');
    EXPECT_EQ(s.at(4), '\0');  // inside the declared length, past the text
    for (std::size_t i : {std::size_t{0}, std::size_t{5}}) {
        // Caught by hand instead of with EXPECT_THROW because the message is compared as well.
        try {
            s.at(i);
            ADD_FAILURE() << "index " << i << " accepted";
        } catch (const rtl::ERangeError& e) {
            EXPECT_STREQ(e.what(), "Range check error");
        }
    }
}

TEST(RtlCheckedArray, IndexOutsideTheBoundsIsARangeError) {
    // Both bounds are valid indices, so the count is 60400 - 60001 + 1 = 400.
    rtl::CheckedArray<int, 60001, 60400> units;
    EXPECT_EQ(units.Count, 400u);
    units.fill(0);
    units[60001] = 1;
    units[60400] = 2;
    // The const reference makes the reads below go through the const access, which needs its own
    // range check.
    const auto& view = units;
    EXPECT_EQ(view[60001], 1);
    EXPECT_EQ(view[60400], 2);
    EXPECT_EQ(*units.begin(), 1);
    EXPECT_EQ(*(units.end() - 1), 2);
    for (long i : {60000L, 60401L, 0L, -60001L}) {
        EXPECT_THROW(units[i], rtl::ERangeError) << i;
        EXPECT_THROW(view[i], rtl::ERangeError) << i;
        EXPECT_FALSE(units.InRange(i)) << i;
    }
}

TEST(RtlCheckedGrid, BothIndicesAreCheckedAndXComesFirst) {
    rtl::CheckedGrid<std::uint16_t, 1, 100, 1, 100> grid;
    grid.fill(7);
    // With 7 everywhere else, reading 7 at (3, 2) shows that the indices are not swapped.
    grid[2][3] = 60001;
    EXPECT_EQ(grid.at(2, 3), 60001);
    EXPECT_EQ(grid.at(3, 2), 7);
    EXPECT_EQ(grid[100][100], 7);
    struct Cell {
        // Each index is outside alone, below and above, before both are, so one unchecked index
        // cannot hide behind the other.
        long x, y;
    } outside[] = {{0, 1}, {1, 0}, {101, 1}, {1, 101}, {101, 101}};
    for (const Cell& c : outside) {
        EXPECT_THROW(grid[c.x][c.y], rtl::ERangeError) << c.x << "," << c.y;
        EXPECT_THROW(grid.at(c.x, c.y), rtl::ERangeError) << c.x << "," << c.y;
        EXPECT_FALSE(grid.InRange(c.x, c.y)) << c.x << "," << c.y;
    }
}

}  // namespace
