// Every target run over its seeds from the game folder and over its regression cases
// (tests/fuzz/regress/<target>/), in the normal and the sanitizer build alike: a file that
// once crashed a reader or ran away with memory stays refused cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/SeedFiles.h"

namespace {
namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplay, SeedsAndRegressionCasesReadCleanly) {
    const fuzz::Target& t = GetParam();
    std::vector<fs::path> files = fuzz::SeedFiles(t, IRONWAKE_GAME_DIR);
    // Every target but the score table (written by the game, not shipped) has shipped seeds.
    if (std::string(t.name) != "score") {
        EXPECT_FALSE(files.empty()) << "no shipped files for " << t.name;
    }
    const fs::path regress = fs::path(IRONWAKE_SOURCE_DIR) / "tests/fuzz/regress" / t.name;
    if (fs::is_directory(regress))
        for (const auto& e : fs::directory_iterator(regress)) files.push_back(e.path());
    // The empty file, and each file cut in half.
    t.run(nullptr, 0);
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.string());
        const std::vector<std::uint8_t> d = Bytes(f);
        EXPECT_EQ(t.run(d.data(), d.size()), 0);
        EXPECT_EQ(t.run(d.data(), d.size() / 2), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzReplay, ::testing::ValuesIn(fuzz::Targets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
