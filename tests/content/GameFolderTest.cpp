// The committed text content of the assembled game folder: the empty save folder and the
// help page that HELP opens.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "rtl/Paths.h"

namespace fs = std::filesystem;

namespace {

const std::string kGame = IRONWAKE_GAME_DIR;

// The load dialog lists *.sav: the folder exists and its marker file is not a saved game.
TEST(ContentGameFolder, SaveFolderHoldsNoSavedGame) {
    const fs::path save = rtl::ResolvePath(kGame + "\\SAVE");
    ASSERT_TRUE(fs::is_directory(save));
    for (const auto& e : fs::directory_iterator(save)) {
        std::string ext = e.path().extension().string();
        for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_NE(ext, ".sav") << e.path();
    }
}

TEST(ContentGameFolder, HelpPageCoversPlay) {
    std::ifstream in(rtl::ResolvePath(kGame + "\\help\\help.htm"));
    ASSERT_TRUE(in) << "help page missing";
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    for (const char* topic : {"NEW MISSION", "NEW CAMPAIGN", "DEATH MATCH", "LOAD GAME",
                              "Left button", "Right button", "radar", "REPAIR", "port",
                              "Production points", "SAVE GAME"}) {
        EXPECT_NE(page.find(topic), std::string::npos) << topic;
    }
}

}  // namespace
