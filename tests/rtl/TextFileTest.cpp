/*
 * Tests reading of text files in the Pascal manner, by numbers, fixed-width strings and lines, and
 * writing them back. Most tests feed text from memory through FromText; those about paths and
 * writing use a TempDir. Reads share one position in the text, so the order of the calls in a test
 * is part of what it checks. Reading at the end gives 0 or an empty string, while bad numbers and
 * files that are missing or not open raise EInOutError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>
#include "TempDir.h"
#include "rtl/Errors.h"
#include "rtl/TextFile.h"

namespace {

using rtl::EInOutError;
using rtl::IoCode;
using rtl::TextFile;

TextFile FromText(const std::string& text) {
    TextFile f;
    f.OpenText(text);
    return f;
}

// Runs `read` and returns the I/O error's code and text; fails the test when none is raised.
template <typename Fn>
std::pair<IoCode, std::string> IoErrorOf(Fn read) {
    try {
        read();
    } catch (const EInOutError& e) {
        return {e.code, e.what()};
    }
    // Reached when nothing was raised. The test is marked as failed but goes on, so the caller
    // still needs a pair to compare.
    ADD_FAILURE() << "no I/O error";
    return {};
}

TEST(RtlTextFile, NumbersCrossBlanksAndLinesAndReadZeroAtTheEnd) {
    TextFile f = FromText("  12\t-7\r\n\r\n   300\n\t+5 0\r\n-2147483648 2147483647 007");
    std::vector<std::int32_t> got;
    // The text holds eight numbers, so the last two of the ten reads fall past the end and give 0.
    for (int i = 0; i < 10; ++i) got.push_back(f.ReadInt());
    EXPECT_EQ(got, (std::vector<std::int32_t>{12, -7, 300, 5, 0, -2147483648, 2147483647, 7, 0, 0}));
    EXPECT_TRUE(f.Eof());
}

TEST(RtlTextFile, NumberAtTheEndAfterTrailingBlanksIsZero) {
    TextFile f = FromText("4\r\n  \t\r\n");
    EXPECT_EQ(f.ReadInt(), 4);
    // Blanks and line ends still follow the 4, so this is not the end yet. The next ReadInt skips
    // them, finds no number and gives 0.
    EXPECT_FALSE(f.Eof());
    EXPECT_EQ(f.ReadInt(), 0);
    EXPECT_TRUE(f.Eof());
}

TEST(RtlTextFile, TextWhereANumberIsDueIsInvalidNumericInput) {
    // The whole run up to the next blank must be a number: "12abc" does not yield 12, and a sign
    // needs its digits right behind it. The last three lie outside the 32-bit range, the first two
    // of them by one.
    const char* tokens[] = {"abc", "12abc", "-", "+", "- 5", "1-2", "1.5", "--3",
                            "2147483648", "-2147483649", "99999999999999999999"};
    for (const char* t : tokens) {
        TextFile f = FromText(std::string("1 ") + t + " 2");
        EXPECT_EQ(f.ReadInt(), 1);
        auto [code, text] = IoErrorOf([&] { f.ReadInt(); });
        EXPECT_EQ(code, IoCode::InvalidNumeric) << t;
        EXPECT_EQ(text, "Invalid numeric input") << t;
    }
}

TEST(RtlTextFile, ByteAndWordKeepTheValueModulo) {
    // The low 8 or 16 bits are kept: 300 - 256 = 44, 70000 - 65536 = 4464, and 4464 mod 256 = 112.
    // For negative numbers -300 + 512 = 212 and -300 + 65536 = 65236.
    struct Case {
        const char* text;
        std::uint8_t byte;
        std::uint16_t word;
    } cases[] = {
        {"0", 0, 0},          {"255", 255, 255},        {"256", 0, 256},
        {"300", 44, 300},     {"-1", 255, 65535},       {"65536", 0, 0},
        {"70000", 112, 4464}, {"-300", 212, 65236},
    };
    for (const Case& c : cases) {
        // A read uses up the number, so the byte and the word each get a file of their own.
        EXPECT_EQ(FromText(c.text).ReadByte(), c.byte) << c.text;
        EXPECT_EQ(FromText(c.text).ReadWord(), c.word) << c.text;
    }
}

TEST(RtlTextFile, ReadLnSkipsPastEachKindOfLineEnd) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
        std::string e = end;
        // The 99s are leftovers that ReadLn must drop along with the line end. The doubled end
        // makes one empty line, also for CR LF, which counts as a single end.
        TextFile f = FromText("1 99 99" + e + "2 99" + e + e + "3 99");
        EXPECT_EQ(f.ReadInt(), 1);
        f.ReadLn();
        EXPECT_EQ(f.ReadInt(), 2);
        f.ReadLn();
        EXPECT_TRUE(f.Eoln());  // the empty line
        f.ReadLn();
        EXPECT_EQ(f.ReadInt(), 3);
        f.ReadLn();
        EXPECT_TRUE(f.Eof());
        f.ReadLn();  // at the end: nothing to skip, no error
        EXPECT_EQ(f.ReadInt(), 0);
    }
}

TEST(RtlTextFile, LinesSplitOnEveryLineEnd) {
    // After gamma a lone CR ends the line, and the CR LF behind it ends an empty one.
    TextFile f = FromText("alpha\r\nbeta\ngamma\r\r\ndelta");
    std::vector<std::string> lines;
    while (!f.Eof()) lines.push_back(f.ReadLine());
    EXPECT_EQ(lines, (std::vector<std::string>{"alpha", "beta", "gamma", "", "delta"}));
    EXPECT_EQ(f.ReadLine(), "");
}

TEST(RtlTextFile, FixedWidthStringsStopBeforeTheLineEnd) {
    // An object line of a map: kind v x y, then a name of at most 10 characters.
    TextFile f = FromText(" 1 40 5 6 Portsmouth-and-more 9\r\n0 0 0 0 Bay\r\n");
    EXPECT_EQ(f.ReadInt(), 1);
    EXPECT_EQ(f.ReadInt(), 40);
    EXPECT_EQ(f.ReadInt(), 5);
    EXPECT_EQ(f.ReadInt(), 6);
    // The blank after the 6 counts as one of the ten characters, so nine letters of the name fit.
    // The next read goes on where this one stopped.
    EXPECT_EQ(f.ReadString(10), " Portsmout");
    EXPECT_EQ(f.ReadString(3), "h-a");
    f.ReadLn();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.ReadInt(), 0);
    EXPECT_EQ(f.ReadString(10), " Bay");
    EXPECT_TRUE(f.Eoln());
    // A string read does not cross the line end; ReadLn is needed to reach the next line.
    EXPECT_EQ(f.ReadString(10), "");  // still at the line end
    f.ReadLn();
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.ReadString(5), "");
}

TEST(RtlTextFile, SeekEofSkipsOnlyBlanks) {
    TextFile f = FromText("5 \r\n \t\r\n");
    // SeekEof stops at the 5 without using it up, so the next ReadInt still gets it.
    EXPECT_FALSE(f.SeekEof());
    EXPECT_EQ(f.ReadInt(), 5);
    EXPECT_FALSE(f.Eof());
    // Unlike Eof, SeekEof moves past blanks and line ends first. Having moved, it leaves Eof true
    // as well.
    EXPECT_TRUE(f.SeekEof());
    EXPECT_TRUE(f.Eof());
}

TEST(RtlTextFile, OpensThroughTheCaseInsensitiveResolver) {
    rtltest::TempDir dir;
    dir.Put("Baze/Zem/f1_ost.txt", "24 24\r\n1 2 3\r\n");
    TextFile f(dir.path() + "\\BAZE\\ZEM\\F1_OST.TXT");
    EXPECT_EQ(f.ReadInt(), 24);
    f.ReadLn();
    EXPECT_EQ(f.ReadInt(), 1);
    f.Close();
    EXPECT_FALSE(f.IsOpen());
}

TEST(RtlTextFile, MissingOrClosedFilesFailWithTheRunTimeTexts) {
    rtltest::TempDir dir;
    TextFile f;
    // The failed Open leaves f closed, which the read further down depends on for its "File not
    // open".
    auto missing = IoErrorOf([&] { f.Open(dir.path() + "\\BAZE\\NONE.TXT"); });
    EXPECT_EQ(missing.first, IoCode::FileNotFound);
    EXPECT_EQ(missing.second, "File not found");
    EXPECT_FALSE(f.IsOpen());

    auto closed = IoErrorOf([&] { f.ReadInt(); });
    EXPECT_EQ(closed.first, IoCode::FileNotOpen);
    EXPECT_EQ(closed.second, "File not open");
}

TEST(RtlTextWriter, WritesCrLfLinesOnlyWhenClosed) {
    rtltest::TempDir dir;
    dir.Put("SAVE/SKOR.TXT", "old");
    {
        // The path in lower case must find the existing SKOR.TXT rather than create a second file,
        // as the listing at the end confirms.
        rtl::TextWriter w(dir.path() + "\\save\\skor.txt");
        w.Write("12 ");
        w.WriteLn("Admiral");
        w.WriteLn();
        // Nothing reaches the disk before Close, so the old text is still whole here.
        EXPECT_EQ(rtltest::TempDir::Slurp(dir / "SAVE/SKOR.TXT"), "old");
        w.Close();
    }
    EXPECT_EQ(rtltest::TempDir::Slurp(dir / "SAVE/SKOR.TXT"), "12 Admiral\r\n\r\n");

    {
        // Leaving the block without Close must throw the text away: the destructor does not save
        // it.
        rtl::TextWriter w(dir / "SAVE/SKOR.TXT");
        w.WriteLn("half written");
    }  // dropped without Close
    EXPECT_EQ(rtltest::TempDir::Slurp(dir / "SAVE/SKOR.TXT"), "12 Admiral\r\n\r\n");
    EXPECT_EQ(dir.List("SAVE"), (std::vector<std::string>{"SKOR.TXT"}));
}

}  // namespace
