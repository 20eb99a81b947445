/*
 * Tests the byte-level reader and writer, files cut into records of fixed size, and the reading
 * and replacing of whole files. Failures are checked through EXPECT_IO_ERROR, which compares both
 * the code and the text of the error. The RtlAtomicWrite tests start from an existing save file
 * and make the write fail in several ways: a missing folder, a size limit, a folder in the
 * target's place and a read-only folder. After a failure the old content must be intact and the
 * folder listing must show no stray file.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#include "ChildProcess.h"
#include "TempDir.h"
#include "rtl/Errors.h"
#include "rtl/RecordFile.h"
#include "rtl/ShortString.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using rtl::EInOutError;
using rtl::IoCode;

Bytes BytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

IoCode CodeOf(const EInOutError& e) { return e.code; }

// Fails when stmt raises nothing; an exception of another type passes through and fails the test
// by itself. Braces do not shield commas from the preprocessor, so a block given as stmt may have
// commas only inside parentheses.
#define EXPECT_IO_ERROR(stmt, expectedCode, expectedText)            \
    do {                                                             \
        try {                                                        \
            stmt;                                                    \
            ADD_FAILURE() << "no I/O error from " #stmt;             \
        } catch (const EInOutError& e) {                             \
            EXPECT_EQ(CodeOf(e), expectedCode) << #stmt;             \
            EXPECT_STREQ(e.what(), expectedText) << #stmt;           \
        }                                                            \
    } while (0)

TEST(RtlByteRecords, FieldsAreLittleEndianAtTheirOffsets) {
    rtl::ByteWriter w;
    w.U8(0x12);
    w.U16(0x3456);
    w.I16(-2);
    w.U32(0x89ABCDEFu);
    w.I32(-100000);
    w.F32(1.5f);
    w.Str(rtl::ShortString<5>("ab"));
    w.I8(-128);
    w.Zeros(2);
    // By field: 0x12; 0x3456; -2 as FE FF; the 32-bit value lowest byte first; -100000 as 60 79 FE
    // FF; 1.5 as the IEEE single 0x3FC00000; the string as its length 2, two characters and three
    // zeros of padding; -128 as 0x80; two zeros.
    const Bytes expected = {0x12, 0x56, 0x34, 0xFE, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 0x60, 0x79, 0xFE, 0xFF,
                            0x00, 0x00, 0xC0, 0x3F, 0x02, 'a',  'b',  0,    0,    0,    0x80, 0,    0};
    ASSERT_EQ(w.Data(), expected);

    rtl::ByteReader r(expected);
    EXPECT_EQ(r.U8(), 0x12);
    EXPECT_EQ(r.U16(), 0x3456);
    EXPECT_EQ(r.I16(), -2);
    EXPECT_EQ(r.U32(), 0x89ABCDEFu);
    EXPECT_EQ(r.I32(), -100000);
    EXPECT_EQ(r.F32(), 1.5f);
    rtl::ShortString<5> s;
    r.Str(s);
    EXPECT_EQ(s.str(), "ab");
    EXPECT_EQ(r.I8(), -128);
    // 1 + 2 + 2 + 4 + 4 + 4 + 6 + 1 = 24, where the 6 is the full width of ShortString<5>,
    // whatever the length of its text.
    EXPECT_EQ(r.Pos(), 24u);
    EXPECT_EQ(r.Remaining(), 2u);
    // Seek takes a position from the start while Skip counts from the current one: 1, plus the 2
    // bytes read, plus 2 skipped gives 5, the low byte of 0x89ABCDEF.
    r.Seek(1);
    EXPECT_EQ(r.U16(), 0x3456);
    r.Skip(2);
    EXPECT_EQ(r.U8(), 0xEF);
}

TEST(RtlByteRecords, ReadingBeyondTheEndFails) {
    const Bytes three = {1, 2, 3};
    // Gives a new reader with one byte left for each check, so that no failed call affects the
    // next.
    auto atTwo = [&] {
        rtl::ByteReader r(three);
        r.Skip(2);
        return r;
    };
    EXPECT_IO_ERROR(atTwo().U16(), IoCode::ReadBeyondEnd, "Read beyond end of file");
    EXPECT_IO_ERROR(atTwo().U32(), IoCode::ReadBeyondEnd, "Read beyond end of file");
    EXPECT_IO_ERROR(atTwo().F32(), IoCode::ReadBeyondEnd, "Read beyond end of file");
    EXPECT_IO_ERROR(atTwo().Skip(2), IoCode::ReadBeyondEnd, "Read beyond end of file");
    // Seek(4) is one past the end position 3, which is itself allowed, as the last lines of this
    // test show.
    EXPECT_IO_ERROR(atTwo().Seek(4), IoCode::ReadBeyondEnd, "Read beyond end of file");
    EXPECT_IO_ERROR({
        std::uint8_t out[2];
        atTwo().Bytes(out, 2);
    }, IoCode::ReadBeyondEnd, "Read beyond end of file");
    // A ShortString<2> takes 3 bytes in the file, its length and two characters, and one is left.
    EXPECT_IO_ERROR({
        rtl::ShortString<2> s;
        atTwo().Str(s);
    }, IoCode::ReadBeyondEnd, "Read beyond end of file");

    rtl::ByteReader r = atTwo();
    EXPECT_EQ(r.U8(), 3);  // the last byte itself is there
    EXPECT_IO_ERROR(r.U8(), IoCode::ReadBeyondEnd, "Read beyond end of file");
    // The failed read just before does not spoil the reader; it can still be moved and asked.
    r.Seek(3);  // the end itself is a place to be
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST(RtlRecordFile, RecordsAreWholeSlicesOfTheFile) {
    rtltest::TempDir dir;
    // Two records of 4 bytes and a torn third one.
    dir.Put("Baze/SCEN.DAT", std::string("\x01\x00\x00\x00\x02\x01\x00\x00\x03\x00", 10));
    // The backslashes and the other letter case must still lead to Baze/SCEN.DAT. Its 10 bytes
    // divided by 4 give 2 whole records, and the 2 bytes left over are not counted.
    rtl::RecordFile f(dir.path() + "\\BAZE\\scen.dat", 4);
    EXPECT_EQ(f.Count(), 2u);
    EXPECT_EQ(f.Record(0).U32(), 1u);
    rtl::ByteReader second = f.Record(1);
    EXPECT_EQ(second.U32(), 0x102u);
    // The file goes on after this record, but the reader is confined to the record's own 4 bytes.
    EXPECT_IO_ERROR(second.U8(), IoCode::ReadBeyondEnd, "Read beyond end of file");
    EXPECT_IO_ERROR(f.Record(2), IoCode::ReadBeyondEnd, "Read beyond end of file");

    EXPECT_IO_ERROR(rtl::RecordFile(dir / "NONE.DAT", 4), IoCode::FileNotFound, "File not found");
}

TEST(RtlWholeFile, ExistsAndReadsThroughTheResolver) {
    rtltest::TempDir dir;
    dir.Put("Save/Game1.sav", "xyz");
    dir.MakeDir("Save/Folder");
    EXPECT_TRUE(rtl::FileExists(dir.path() + "\\SAVE\\GAME1.SAV"));
    EXPECT_EQ(rtl::ReadWholeFile(dir.path() + "\\save\\game1.SAV"), BytesOf("xyz"));
    EXPECT_FALSE(rtl::FileExists(dir.path() + "\\SAVE\\GAME2.SAV"));
    EXPECT_FALSE(rtl::FileExists(dir.path() + "\\SAVE\\FOLDER"));  // a folder is not a file
    EXPECT_IO_ERROR(rtl::ReadWholeFile(dir / "Save/Game2.sav"), IoCode::FileNotFound, "File not found");
}

class RtlAtomicWrite : public ::testing::Test {
protected:
    // Keeps the full path in old, which the tests use both as a target and to look at the file
    // afterwards.
    void SetUp() override { old = dir.Put("SAVE/game1.sav", "the old game"); }
    // The old file is whole and no temporary file is left beside it.
    void ExpectOldKept() {
        EXPECT_EQ(rtltest::TempDir::Slurp(old), "the old game");
        EXPECT_EQ(dir.List("SAVE"), (std::vector<std::string>{"game1.sav"}));
    }
    rtltest::TempDir dir;
    std::string old;
};

TEST_F(RtlAtomicWrite, ReplacesTheOldFileAndLeavesNoTemporary) {
    rtl::WriteWholeFile(dir.path() + "\\save\\GAME1.SAV", BytesOf("new"));
    EXPECT_EQ(rtltest::TempDir::Slurp(old), "new");
    EXPECT_EQ(dir.List("SAVE"), (std::vector<std::string>{"game1.sav"}));

    // Empty content for a name not there yet must still create the file. The listing proves that
    // it exists, since Slurp gives "" for a missing file too.
    rtl::WriteWholeFile(dir / "SAVE/game2.sav", {});
    EXPECT_EQ(dir.List("SAVE"), (std::vector<std::string>{"game1.sav", "game2.sav"}));
    EXPECT_EQ(rtltest::TempDir::Slurp(dir / "SAVE/game2.sav"), "");
}

TEST_F(RtlAtomicWrite, FolderThatDoesNotExistIsAccessDenied) {
    // A missing folder is reported as denied access, unlike a missing file when reading. The
    // folder must not be created on the way, which the listing of the root checks.
    EXPECT_IO_ERROR(rtl::WriteWholeFile(dir / "NOSAVE/game1.sav", BytesOf("new")), IoCode::AccessDenied,
                    "File access denied");
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"SAVE"}));
    ExpectOldKept();
}

TEST_F(RtlAtomicWrite, WriteFailingPartWayKeepsTheOldFile) {
    // A file-size limit makes the write stop part way through, for root as well.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Lowers the soft limit alone. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    small.rlim_cur = 64;
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignoring it turns that
    // into an ordinary write error, so this must come before the limit is set.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        rtl::WriteWholeFile(old, Bytes(100000, 'x'));
    } catch (const EInOutError& e) {
        threw = e.code == IoCode::AccessDenied || e.code == IoCode::DiskFull;
    }
    // The limit is lifted before the signal handler goes back and before any result is checked,
    // because it holds for every file this process writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    ExpectOldKept();
}

TEST_F(RtlAtomicWrite, RenameOntoAFolderFailsAndLeavesNoTemporary) {
    // The target name is taken by a folder that is not empty, so a file cannot be renamed onto it,
    // even by root.
    dir.MakeDir("SAVE/game2.sav/inside");
    EXPECT_IO_ERROR(rtl::WriteWholeFile(dir / "SAVE/game2.sav", BytesOf("new")), IoCode::AccessDenied,
                    "File access denied");
    EXPECT_EQ(dir.List("SAVE"), (std::vector<std::string>{"game1.sav", "game2.sav"}));
    EXPECT_EQ(dir.List("SAVE/game2.sav"), (std::vector<std::string>{"inside"}));
}

TEST_F(RtlAtomicWrite, ReadOnlyFolderIsAccessDenied) {
    namespace fs = std::filesystem;
    fs::permissions(dir / "SAVE", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The write runs in a child of its own, as nobody when the test runs as root (who writes
    // into read-only folders); it reports the error's code and text.
    const rtltest::Child child = rtltest::RunChild([&](int fd) {
        // Exit code 3 marks a failed change of user, so the parent's check for code 0 does not
        // take it for a result of the write. _exit leaves the child without running the exit
        // handlers inherited from the test program.
        if (!rtltest::RunAsNobody(dir.path())) _exit(3);
        try {
            rtl::WriteWholeFile(old, BytesOf("new"));
            rtltest::Say(fd, "written");
        } catch (const EInOutError& e) {
            rtltest::Say(fd, std::to_string(static_cast<int>(CodeOf(e))) + "|" + e.what());
        }
    });
    // Done before the ASSERT, which may leave the test early. TempDir gives back permissions on
    // its top folder but not on SAVE, and a read-only SAVE would keep its file from being removed.
    fs::permissions(dir / "SAVE", fs::perms::owner_all);
    ASSERT_TRUE(child.Exited(0)) << child.status;
    EXPECT_EQ(child.said, std::to_string(static_cast<int>(IoCode::AccessDenied)) + "|File access denied");
    ExpectOldKept();
}

}  // namespace
