/*
 * Checks that InitProgramSettings fills the global settings on its first call and leaves them
 * alone on the second, with StartUpCounter at 0 marking a fresh start. Each test runs in a
 * temporary folder that is made the current one, because GameDir is taken from there. Scribble
 * puts other values into the globals first, so what they hold afterwards shows whether the call
 * wrote them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>
#include <unistd.h>
#include "app/StartUp.h"
#include "state/UnitClasses.h"

namespace fs = std::filesystem;

namespace {

// Runs the test inside a fresh game folder whose path is well over 40 characters.
class StartUpSettings : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "ironwake-startup-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        root_ = buf.data();
        // The canonical path is used because the temporary folder may lie behind a symbolic link,
        // and GameDir is compared with this string exactly.
        gameDir_ = fs::canonical(root_).string() + "/a game folder name that runs past forty";
        fs::create_directories(gameDir_);
        ASSERT_GT(gameDir_.size(), 41u);
        fs::current_path(gameDir_);
        StartUpCounter = 0;  // as at program start
    }
    void TearDown() override {
        std::error_code ec;
        // The old folder is made current again before the tree is deleted. The error_code forms
        // keep a failed clean-up from throwing.
        fs::current_path(oldDir_, ec);
        fs::remove_all(root_, ec);
        // Leave the state as a normal start would.
        GameType = 0;
        StartUpCounter = 0;
        InitProgramSettings();
    }

    static void Scribble() {
        GameDir = "/elsewhere";
        SplashShown = GraphicsLoaded = true;
        FogOfWar = GFINALE = QuickHelpOn = false;
        VersionText = "old";
        VersionSuffix = "x";
        BuildNumber = 9;
        UnitClasses.fill(TClassRec{});
        Difficulty = 3;
        ProductionPoints = 500;
        MapWidth = MapHeight = 40;
        CommandMode = 2;
        GVREME = 12;
        // A live unit left behind, to show that the first call clears the units too.
        Units[60001].Alive = 1;
    }

    fs::path oldDir_;
    std::string root_;
    std::string gameDir_;
};

TEST_F(StartUpSettings, FirstCallMakesTheSettingsFromTheWholeFolder) {
    Scribble();
    InitProgramSettings();

    EXPECT_EQ(GameDir, gameDir_) << "the folder is never cut";
    EXPECT_FALSE(SplashShown);
    EXPECT_FALSE(GraphicsLoaded);
    EXPECT_TRUE(FogOfWar);
    EXPECT_TRUE(GFINALE);
    EXPECT_TRUE(QuickHelpOn);
    EXPECT_EQ(VersionText.str(), "Ver 1.93");
    EXPECT_EQ(VersionSuffix.str(), ".0.");
    EXPECT_EQ(BuildNumber, 3);
    EXPECT_EQ(AboutVersionText(), "Ver 1.93.0.3");

    int classes = 0;
    for (const TClassRec& c : UnitClasses) classes += c.Name.empty() ? 0 : 1;
    EXPECT_EQ(classes, 47);

    EXPECT_EQ(Difficulty, 2);
    EXPECT_EQ(ProductionPoints, 0);
    EXPECT_EQ(MapWidth, 96);
    EXPECT_EQ(MapHeight, 96);
    EXPECT_EQ(CommandMode, 0);
    EXPECT_EQ(GVREME, 0);
    EXPECT_EQ(Units[60001].Alive, 0);

    // The final build never writes the scenario database.
    EXPECT_TRUE(fs::is_empty(gameDir_));
}

TEST_F(StartUpSettings, SecondCallDoesNothing) {
    InitProgramSettings();
    Scribble();
    // If the second call did run its work, GameDir would become this folder instead of staying at
    // /elsewhere.
    fs::current_path(root_);
    InitProgramSettings();

    EXPECT_EQ(GameDir, "/elsewhere");
    EXPECT_TRUE(SplashShown);
    EXPECT_FALSE(GFINALE);
    EXPECT_EQ(VersionText.str(), "old");
    EXPECT_TRUE(UnitClasses[54].Name.empty());
    EXPECT_EQ(Difficulty, 3);
    EXPECT_EQ(MapWidth, 40);
    EXPECT_EQ(GVREME, 12);
}

}  // namespace
