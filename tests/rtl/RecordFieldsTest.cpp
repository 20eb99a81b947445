/*
 * Checks that one field list per record type, written as a Fields overload, serves to count the
 * record's size, to store it and to load it back. Sample() and the hand-written kSampleImage are
 * two sides of the same record: storing the one must give the other byte for byte, and loading the
 * image must give the values ExpectSample looks for. Further tests put records one after another
 * in a stream, cut an image short, and use a field list whose offsets stop adding up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>
#include "rtl/CheckedArray.h"
#include "rtl/Errors.h"
#include "rtl/RecordFields.h"
#include "rtl/ShortString.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A small layout with every kind of field: scalars of each width and sign, a string, an array
// of bytes, a sub-record alone and in an array, and reserved runs between them.
struct TPoint {
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::uint16_t Tile = 0;
};

// The image order differs from the struct's: X, a reserved byte, Tile, then Y. The point {10, 11,
// 0x0C0D} is therefore stored as 10, 0, 0x0D, 0x0C, 11.
template <class IO, rtl::RecordOf<TPoint> R>
constexpr void Fields(IO& io, R& p) {
    io.Field(0, p.X);
    io.Reserved(1, 1);
    io.Field(2, p.Tile);
    io.Field(4, p.Y);
}

struct TSample {
    std::uint16_t Number = 0;
    rtl::ShortString<5> Name;
    std::int8_t Drift = 0;
    std::int16_t Depth = 0;
    std::uint32_t Stamp = 0;
    std::int32_t Balance = 0;
    rtl::CheckedArray<std::uint8_t, 1, 3> Codes;
    TPoint Home;
    rtl::CheckedArray<TPoint, 1, 2> Route;
};

// Each offset is the one before plus the size of what stands there. Name takes 6 bytes, a length
// and 5 characters, so Drift follows at 2 + 6 = 8. Route takes two points of 5 bytes, so the
// closing reserved run starts at 28 + 10 = 38.
template <class IO, rtl::RecordOf<TSample> R>
constexpr void Fields(IO& io, R& s) {
    io.Field(0, s.Number);
    io.Field(2, s.Name);
    io.Field(8, s.Drift);
    io.Reserved(9, 1);
    io.Field(10, s.Depth);
    io.Field(12, s.Stamp);
    io.Field(16, s.Balance);
    io.Field(20, s.Codes);
    io.Field(23, s.Home);
    io.Field(28, s.Route);
    io.Reserved(38, 2);
}

// The sizes are worked out at compile time, so a field list edited to another size stops the build
// here.
static_assert(rtl::RecordSize<TPoint> == 5);
static_assert(rtl::RecordSize<TSample> == 40);

TSample Sample() {
    TSample s;
    s.Number = 0x1234;
    s.Name = "abc";
    s.Drift = -2;
    s.Depth = -300;
    s.Stamp = 0xA1B2C3D4u;
    s.Balance = -100000;
    s.Codes[1] = 7;
    s.Codes[2] = 8;
    s.Codes[3] = 9;
    // The braces follow the declaration order X, Y, Tile, so 11 is Y here although Y comes last in
    // the image.
    s.Home = {10, 11, 0x0C0D};
    s.Route[1] = {20, 21, 0x1617};
    s.Route[2] = {30, 31, 0xFFFF};
    return s;
}

const Bytes kSampleImage = {
    0x34, 0x12,                          // 0 Number
    3,    'a',  'b',  'c',  0,    0,     // 2 Name
    0xFE,                                // 8 Drift
    0,                                   // 9 reserved
    0xD4, 0xFE,                          // 10 Depth -300
    0xD4, 0xC3, 0xB2, 0xA1,              // 12 Stamp
    0x60, 0x79, 0xFE, 0xFF,              // 16 Balance -100000
    7,    8,    9,                       // 20 Codes
    10,   0,    0x0D, 0x0C, 11,          // 23 Home
    20,   0,    0x17, 0x16, 21,          // 28 Route[1]
    30,   0,    0xFF, 0xFF, 31,          // 33 Route[2]
    0,    0,                             // 38 reserved
};

void ExpectSample(const TSample& s) {
    EXPECT_EQ(s.Number, 0x1234);
    EXPECT_EQ(s.Name.str(), "abc");
    EXPECT_EQ(s.Drift, -2);
    EXPECT_EQ(s.Depth, -300);
    EXPECT_EQ(s.Stamp, 0xA1B2C3D4u);
    EXPECT_EQ(s.Balance, -100000);
    EXPECT_EQ(s.Codes[3], 9);
    EXPECT_EQ(s.Home.Tile, 0x0C0D);
    EXPECT_EQ(s.Home.Y, 11);
    EXPECT_EQ(s.Route[1].X, 20);
    EXPECT_EQ(s.Route[2].Tile, 0xFFFF);
    EXPECT_EQ(s.Route[2].Y, 31);
}

TEST(RtlRecordFields, WriterPutsEveryFieldAtItsOffsetAndReservedBytesAsZero) {
    // Filled with 0xEE so that a byte the writer skips, reserved ones included, shows up in the
    // comparison.
    Bytes out(40, 0xEE);
    rtl::StoreRecord(Sample(), out.data());
    EXPECT_EQ(out, kSampleImage);
}

TEST(RtlRecordFields, ReaderFillsEveryFieldAndIgnoresReservedBytes) {
    Bytes in = kSampleImage;
    // Offsets 24, 29 and 34 are the reserved bytes inside Home, Route[1] and Route[2], each one
    // past the start of its point.
    for (std::size_t reserved : {9, 24, 29, 34, 38, 39}) in[reserved] = 0xFF;
    TSample s;
    // Longer than the name in the image, so characters left over from before the load would show
    // up when the record is stored again.
    s.Name = "zzzzz";
    rtl::LoadRecord(in.data(), s);
    ExpectSample(s);

    Bytes again(40);
    rtl::StoreRecord(s, again.data());
    EXPECT_EQ(again, kSampleImage);
}

TEST(RtlRecordFields, RecordsFollowOneAnotherInOneStream) {
    // Offsets count from each record's own start, wherever it stands in the stream.
    rtl::ByteWriter w;
    // One byte in front puts the records at 1 and 41, so offsets counted from the start of the
    // stream would not fit. The total is 1 + 40 + 40 = 81.
    w.U8(0x99);
    TSample second = Sample();
    second.Number = 2;
    rtl::WriteRecord(w, Sample());
    rtl::WriteRecord(w, second);
    ASSERT_EQ(w.Size(), 81u);
    EXPECT_TRUE(std::equal(kSampleImage.begin(), kSampleImage.end(), w.Data().begin() + 1));

    rtl::ByteReader r(w.Data());
    EXPECT_EQ(r.U8(), 0x99);
    TSample a, b;
    rtl::ReadRecord(r, a);
    rtl::ReadRecord(r, b);
    ExpectSample(a);
    EXPECT_EQ(b.Number, 2);
    EXPECT_EQ(b.Route[2].Y, 31);
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST(RtlRecordFields, ShortImageIsReadBeyondEndOfFile) {
    // The byte cut off is a reserved one that holds no value, yet the record must still be refused
    // as too short.
    const Bytes shorter(kSampleImage.begin(), kSampleImage.end() - 1);
    rtl::ByteReader r(shorter);
    TSample s;
    try {
        rtl::ReadRecord(r, s);
        ADD_FAILURE() << "a 39-byte image read as a 40-byte record";
    } catch (const rtl::EInOutError& e) {
        EXPECT_EQ(e.code, rtl::IoCode::ReadBeyondEnd);
        EXPECT_STREQ(e.what(), "Read beyond end of file");
    }
}

// A field list whose layout depends on a value: the size count sees the default record, so
// only the runners can catch the offsets going wrong, and they must not write a bad image.
struct TVarying {
    std::uint8_t Kind = 0;
    std::uint8_t Extra = 0;
    std::uint8_t Last = 0;
};

// With Kind 0 the fields stand at 0 and 1, which gives the size 2. With Kind 7, Extra takes offset
// 1 and the next free one is 2, so the offset 1 stated for Last no longer fits.
template <class IO, rtl::RecordOf<TVarying> R>
constexpr void Fields(IO& io, R& v) {
    io.Field(0, v.Kind);
    if (v.Kind == 7) io.Field(1, v.Extra);
    io.Field(1, v.Last);
}

TEST(RtlRecordFields, OffsetThatDoesNotFollowFromTheFieldsIsAFault) {
    static_assert(rtl::RecordSize<TVarying> == 2);
    TVarying v;
    v.Kind = 7;
    rtl::ByteWriter w;
    EXPECT_THROW(rtl::WriteRecord(w, v), std::logic_error);
    // Three bytes are enough for all three fields, so the reader cannot fail for want of data and
    // the error must come from the offset.
    const Bytes in = {7, 1, 2};
    rtl::ByteReader r(in);
    EXPECT_THROW(rtl::ReadRecord(r, v), std::logic_error);
}

}  // namespace
