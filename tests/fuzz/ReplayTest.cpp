// Every target run over its seeds from the game folder and over its regression cases
// (tests/fuzz/regress/<target>/: text inputs as they are, binary ones as <name>.hex), in the
// normal and the sanitizer build alike: a file that once crashed a reader or ran away with
// memory stays refused cleanly.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "tests/fuzz/SeedFiles.h"

namespace fuzz {
// A target prints as its name in the replay test's name and messages.
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }
}  // namespace fuzz

namespace {
namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::uint8_t> raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (p.extension() != ".hex") return raw;
    // A binary reproducer kept as text: hex digits in pairs, white space between them ignored.
    std::vector<std::uint8_t> bytes;
    int high = -1;
    for (std::uint8_t c : raw) {
        const int v = std::isdigit(c) ? c - '0' : std::isxdigit(c) ? std::tolower(c) - 'a' + 10 : -1;
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return bytes;
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplay, SeedsAndRegressionCasesReadCleanly) {
    const fuzz::Target& t = GetParam();
    std::vector<fs::path> files = fuzz::SeedFiles(t, IRONWAKE_GAME_DIR);
    // Every target but the score table and the saved game (written by the game, not shipped)
    // has shipped seeds.
    if (std::string(t.name) != "score" && t.made == nullptr) {
        EXPECT_FALSE(files.empty()) << "no shipped files for " << t.name;
    }
    const fs::path regress = fs::path(IRONWAKE_SOURCE_DIR) / "tests/fuzz/regress" / t.name;
    if (fs::is_directory(regress))
        for (const auto& e : fs::directory_iterator(regress)) files.push_back(e.path());
    struct Input {
        std::string name;
        std::vector<std::uint8_t> bytes;
        bool written = false;  // written by the game itself: it must be accepted whole
    };
    std::vector<Input> inputs;
    for (const fs::path& f : files) inputs.push_back({f.string(), Bytes(f)});
    if (t.made != nullptr) {
        int k = 0;
        for (std::vector<std::uint8_t>& seed : t.made(IRONWAKE_GAME_DIR))
            inputs.push_back({"made seed " + std::to_string(++k), std::move(seed), true});
        EXPECT_GE(k, 4) << "too few seeds made for " << t.name;
    }
    // The empty file, and each file cut in half.
    t.run(nullptr, 0);
    for (const Input& in : inputs) {
        SCOPED_TRACE(in.name);
        const int whole = t.run(in.bytes.data(), in.bytes.size());
        if (in.written) {
            EXPECT_EQ(whole, 1) << "the game's own file was refused";
        }
        EXPECT_EQ(t.run(in.bytes.data(), in.bytes.size() / 2), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzReplay, ::testing::ValuesIn(fuzz::Targets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
