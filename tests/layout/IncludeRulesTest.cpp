// The include rules hold in the project, and the check finds each kind of fault planted in a
// small tree of its own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/layout/IncludeRules.h"
#include "tests/rtl/TempDir.h"

namespace {

// Runs the check on the tree that IRONWAKE_SOURCE_DIR names. Each problem becomes a non-fatal
// failure of its own, so a single run lists them all and still reaches the two counts below.
TEST(IncludeRules, TheProjectKeepsThem) {
    const layout::IncludeReport r = layout::CheckIncludes(IRONWAKE_SOURCE_DIR);
    for (const std::string& p : r.problems) ADD_FAILURE() << p;
    // The check read the tree: every folder's files and their includes.
    EXPECT_GT(r.files, 150);
    // An include is counted only once its target was found on disk. If that lookup stopped
    // working, no folder fault could be reported and the list would look like success; this lower
    // bound would fail instead.
    EXPECT_GT(r.includes, 400);
}

using Files = std::vector<std::pair<std::string, std::string>>;  // path, content

// One tree to plant and the report it must give. A file that others include has to be planted too,
// even if it holds just an empty line, because the check ignores a quoted include whose target
// does not exist.
struct PlantedCase {
    const char* what;
    Files files;
    // The order is that of the sorted report: battle/ comes before "include circle", and Loose.cpp
    // before net/ since capitals sort first. An empty list means that the tree must pass.
    std::vector<std::string> problems;  // each found in one reported problem, in order
};

TEST(IncludeRules, FindsEachPlantedFault) {
    // In the first tree one line yields two problems. Turn.cpp and Turn.h are the single module
    // battle/Turn, which uses campaign/U95_HQ, and that header uses battle/Turn again; the walk
    // starts at the lowest name, so the circle is printed from battle/Turn. In the tree of three
    // headers, campaign/D uses the circle without being part of it and is not named. The last tree
    // must give no problem: its commented-out include, the mutual includes within ui/, the SDL
    // includes under tests/ and build/, and data/ without C++ files all go unreported.
    const PlantedCase cases[] = {
        {"battle includes campaign",
         {{"battle/Turn.cpp", "#include \"battle/Turn.h\"\n#include \"campaign/U95_HQ.h\"\n"},
          {"battle/Turn.h", "#pragma once\n"},
          {"campaign/U95_HQ.h", "#pragma once\n#include \"battle/Turn.h\"\n"}},
         {"battle/Turn.cpp:2: includes campaign/U95_HQ.h: battle/ may not include campaign/",
          "include circle: battle/Turn -> campaign/U95_HQ -> battle/Turn"}},
        {"a layer includes one above it",
         {{"rtl/Paths.cpp", "#include \"sys/Sys.h\"\n"},
          {"sys/Sys.h", "#include \"ui/Forms.h\"\n"},
          {"ui/Forms.h", "#include \"state/GameState.h\"\n"},
          {"state/GameState.h", "  #  include \"battle/Terrain.h\"\n"},
          {"battle/Terrain.h", "\n"}},
         {"rtl/Paths.cpp:1: includes sys/Sys.h: rtl/ may not include sys/",
          "state/GameState.h:1: includes battle/Terrain.h: state/ may not include battle/",
          "sys/Sys.h:1: includes ui/Forms.h: sys/ may not include ui/",
          "ui/Forms.h:1: includes state/GameState.h: ui/ may not include state/"}},
        {"the subsystems and the tools include the program entry",
         {{"app/ProgramEntry.h", "\n"},
          {"battle/U1_GLAVNI.cpp", "#include \"app/ProgramEntry.h\"\n"},
          {"campaign/U00_MENI.cpp", "#include \"app/ProgramEntry.h\"\n"},
          {"tools/Generator.cpp", "#include \"app/ProgramEntry.h\"\n"}},
         {"battle/U1_GLAVNI.cpp:1: includes app/ProgramEntry.h: battle/ may not include app/",
          "campaign/U00_MENI.cpp:1: includes app/ProgramEntry.h: campaign/ may not include app/",
          "tools/Generator.cpp:1: includes app/ProgramEntry.h: tools/ may not include app/"}},
        {"a tools header takes the whole game state",
         {{"state/GameState.h", "#include \"state/Types.h\"\n"},
          {"state/Types.h", "\n"},
          {"tools/MapCompiler.h", "#include \"state/Types.h\"\n#include \"state/GameState.h\"\n"},
          {"tools/MapCompiler.cpp", "#include \"tools/MapCompiler.h\"\n#include \"state/GameState.h\"\n"}},
         {"tools/MapCompiler.h:2: includes state/GameState.h: a tools header takes from state/ only state/Types.h"}},
        {"platform headers outside rtl, sys and ui",
         {{"campaign/U44_JPG.cpp", "#include <jpeglib.h>\n"},
          {"battle/SoundScore.cpp", "#include <SDL2/SDL_audio.h>\n#include <vector>\n"},
          {"state/GameState.cpp", "#include <ft2build.h>\n#include FT_FREETYPE_H\n"},
          {"app/Main.cpp", "#include <SDL.h>\n#include <fontconfig/fontconfig.h>\n"},
          {"ui/Fonts.cpp", "#include <ft2build.h>\n#include FT_FREETYPE_H\n#include <fontconfig/fontconfig.h>\n"},
          {"sys/SdlBackend.cpp", "#include <SDL.h>\n"},
          {"ui/Jpeg.cpp", "#include <jpeglib.h>\n#include <jerror.h>\n"}},
         {"app/Main.cpp:1: includes <SDL.h>", "app/Main.cpp:2: includes <fontconfig/fontconfig.h>",
          "battle/SoundScore.cpp:1: includes <SDL2/SDL_audio.h>", "campaign/U44_JPG.cpp:1: includes <jpeglib.h>",
          "state/GameState.cpp:1: includes <ft2build.h>", "state/GameState.cpp:2: includes FT_FREETYPE_H"}},
        {"two screens include each other",
         {{"campaign/U00_MENI.h", "\n"},
          {"campaign/U00_MENI.cpp", "#include \"campaign/U00_MENI.h\"\n#include \"campaign/U_FKARA.h\"\n"},
          {"campaign/U_FKARA.h", "\n"},
          {"campaign/U_FKARA.cpp", "#include \"campaign/U_FKARA.h\"\n#include \"campaign/U00_MENI.h\"\n"}},
         {"include circle: campaign/U00_MENI -> campaign/U_FKARA -> campaign/U00_MENI"}},
        {"a circle of three headers across folders",
         {{"battle/A.h", "#include \"battle/B.h\"\n"},
          {"battle/B.h", "#include \"battle/C.h\"\n"},
          {"battle/C.h", "#include \"battle/A.h\"\n"},
          {"campaign/D.cpp", "#include \"battle/A.h\"\n"}},
         {"include circle: battle/A -> battle/B -> battle/C -> battle/A"}},
        {"a folder the rules do not place",
         {{"net/Lobby.cpp", "#include \"battle/A.h\"\n"}, {"battle/A.h", "\n"}, {"Loose.cpp", "\n"}},
         {"Loose.cpp: C++ file outside every folder", "net/: a folder of C++ files that the include rules do not place"}},
        {"what the rules allow",
         {{"state/Types.h", "#include <cstdint>\n"},
          {"state/GameState.h", "#include \"state/Types.h\"\n#include \"rtl/CheckedArray.h\"\n#include \"ui/Graphics.h\"\n"},
          {"rtl/CheckedArray.h", "\n"},
          {"ui/Graphics.h", "#include \"ui/Fonts.h\"\n"},
          {"ui/Fonts.h", "#include \"ui/Graphics.h\"\n"},  // ui's own order test checks these
          {"battle/Sprites.h", "#include \"state/GameState.h\"\n"},
          {"battle/Sprites.cpp", "#include \"battle/Sprites.h\"\n// #include \"campaign/U_FKARA.h\"\n"},
          {"campaign/U_FKARA.h", "#include \"battle/Sprites.h\"\n"},
          {"campaign/U_FKARA.cpp", "#include \"campaign/U_FKARA.h\"\n#include \"state/GameState.h\"\n"},
          {"app/FormRegistry.cpp", "#include \"campaign/U_FKARA.h\"\n#include \"battle/Sprites.h\"\n"},
          {"tools/MapCompiler.h", "#include \"state/Types.h\"\n#include \"ui/Graphics.h\"\n"},
          {"tools/MapCompiler.cpp", "#include \"tools/MapCompiler.h\"\n#include \"campaign/U_FKARA.h\"\n"},
          {"bench/ViewsBench.cpp", "#include \"app/FormRegistry.cpp\"\n#include \"Local.h\"\n"},
          {"bench/Local.h", "\n"},
          {"tests/game/X.cpp", "#include <SDL.h>\n#include \"app/FormRegistry.cpp\"\n#include \"support/F.h\"\n"},
          {"build/generated/forms.cpp", "#include <SDL.h>\n"},
          {"data/BAZE/LEVEL.TXT", "1 2 3\n"}},
         {}},
    };
    for (const PlantedCase& c : cases) {
        // The cases fail on the same source lines, so the trace tells which one was running.
        SCOPED_TRACE(c.what);
        // A tree for each case alone: files of another case could turn up as include targets or as
        // faults. All files are planted before the check, which resolves includes by what exists.
        rtltest::TempDir tree;
        for (const auto& [path, content] : c.files) tree.Put(path, content);
        const layout::IncludeReport r = layout::CheckIncludes(tree.path());
        // Fatal, because the loop below indexes the report by the expected count and would read
        // past the end of a shorter one. A mismatch therefore also keeps the later cases from
        // running.
        ASSERT_EQ(r.problems.size(), c.problems.size()) << ::testing::PrintToString(r.problems);
        // Searching backwards from position 0 tests for a prefix, so an expected text may stop
        // early: those of the platform case end after the header name, while the report goes on
        // with the reason.
        for (std::size_t i = 0; i < c.problems.size(); ++i)
            EXPECT_EQ(r.problems[i].rfind(c.problems[i], 0), 0u) << r.problems[i];
    }
}

}  // namespace
