#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include "TempDir.h"
#include "rtl/Paths.h"

namespace {

namespace fs = std::filesystem;

// The game folder as a player might have it: names in mixed case, one folder name with
// three spellings, and a long root so nothing may be cut at any length.
class RtlPaths : public ::testing::Test {
protected:
    void SetUp() override {
        root = tmp / std::string(120, 'R') + "/" + std::string(120, 'r') + "/Game Folder";
        fs::create_directories(root);
        for (const char* f : {"Baze/Zem/f1_ost.txt", "Baze/RANK/1RANK.TXT", "dup/ABC", "dup/abc", "dup/Abc"})
            tmp.Put(root.substr(tmp.path().size() + 1) + "/" + f, "x");
        fs::create_directories(root + "/SAVE");
    }
    rtltest::TempDir tmp;
    std::string root;
};

TEST_F(RtlPaths, ComponentsMatchTheSpellingOnDisk) {
    struct Case {
        const char* given;
        const char* resolved;
    } cases[] = {
        {"\\BAZE\\ZEM\\F1_OST.TXT", "/Baze/Zem/f1_ost.txt"},
        {"\\baze\\\\rank\\1rank.txt", "/Baze/RANK/1RANK.TXT"},  // repeated separators collapse
        {"/Baze/Zem/f1_ost.txt", "/Baze/Zem/f1_ost.txt"},
        {"\\baze/zem\\F1_ost.TXT", "/Baze/Zem/f1_ost.txt"},
        {"\\dup\\abc", "/dup/abc"},  // as spelled wins over other spellings
        {"\\dup\\aBC", "/dup/ABC"},  // several match: the lexicographically first
        {"\\save\\", "/SAVE/"},
        // Not there yet: the rest stays as given.
        {"\\save\\Game1.SAV", "/SAVE/Game1.SAV"},
        {"\\save\\New\\Game1.SAV", "/SAVE/New/Game1.SAV"},
        {"\\BAZE\\ZEM\\F1_OST.TXT\\MORE", "/Baze/Zem/f1_ost.txt/MORE"},
    };
    for (const Case& c : cases) EXPECT_EQ(rtl::ResolvePath(root + c.given), root + c.resolved) << c.given;
}

TEST_F(RtlPaths, RelativePathsResolveFromTheCurrentDirectory) {
    std::string before = rtl::CurrentDirectory();
    ASSERT_EQ(chdir(root.c_str()), 0);
    std::string cwd = rtl::CurrentDirectory();
    std::string rel = rtl::ResolvePath("baze\\ZEM\\F1_OST.TXT");
    std::string missing = rtl::ResolvePath("SAVE\\\\x.sav");
    ASSERT_EQ(chdir(before.c_str()), 0);

    EXPECT_EQ(cwd, fs::canonical(root).string());
    EXPECT_GT(cwd.size(), 256u);  // longer than any first guess at a buffer
    EXPECT_EQ(rel, "Baze/Zem/f1_ost.txt");
    EXPECT_EQ(missing, "SAVE/x.sav");
    EXPECT_EQ(rtl::CurrentDirectory(), before);
}

TEST(RtlLowerFileName, OnlyTheNameAfterTheLastSeparator) {
    struct Case {
        const char* given;
        const char* lowered;
    } cases[] = {
        {"/Home/Player/SAVE/MyGame.SAV", "/Home/Player/SAVE/mygame.sav"},
        {"C:\\Games\\SAVE\\A1.B", "C:\\Games\\SAVE\\a1.b"},
        {"/Games\\SAVE/X.Y", "/Games\\SAVE/x.y"},
        {"NAME", "name"},
        {"Dir/", "Dir/"},
    };
    for (const Case& c : cases) EXPECT_EQ(rtl::LowerFileName(c.given), c.lowered) << c.given;
}

}  // namespace
