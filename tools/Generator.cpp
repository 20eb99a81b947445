// Content generator: writes the game's pictures, sounds, scenario database and maps into an
// assembled game folder.
// Usage: ironwake-gen <gamefolder> [--maps <map sources folder>]
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "campaign/ScenarioTable.h"
#include "rtl/Paths.h"
#include "tools/MapCompiler.h"
#include "tools/Products.h"
#include "tools/Sounds.h"

namespace gen {

// The game path is appended to the root as it stands, so it must begin with its own separator, as
// "\\BAZE\\SCEN\\SCENARIO.FLS" does. The parent folders are made here because the writers only
// receive a file name; a failure to make them throws, and main reports it under the product's
// name.
std::string GameFolder::Prepare(const std::string& gamePath) const {
    const std::filesystem::path path = rtl::ResolvePath(root_ + gamePath);
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}

void GameFolder::SaveBitmap(const std::string& gamePath, const ui::TBitmap& bitmap) const {
    bitmap.SaveToFile(Prepare(gamePath));
}

void GameFolder::SaveJpeg(const std::string& gamePath, const ui::Surface& pixels, int quality) const {
    ui::SaveJpeg(pixels, Prepare(gamePath), quality);
}

}  // namespace gen

namespace {

// Run in this order; a later product may read what an earlier one wrote.
const gen::Product kProducts[] = {
    {"menu pictures", gen::MakeMenuPictures},
    {"unit pictures", gen::MakeUnitPictures},
    {"marks and flags", gen::MakeMarksAndFlags},
    {"map tiles", gen::MakeMapTiles},
    {"screen pictures", gen::MakeScreenPictures},
    {"mission pictures", gen::MakeMissionPictures},
    {"sounds", [](const gen::GameFolder& out) { GenerateSounds(out.Root()); }},
    // The same table the game's own generator writes (U70_SHEMA).
    {"scenario database",
     [](const gen::GameFolder& out) { SaveScenarioFile(out.Prepare("\\BAZE\\SCEN\\SCENARIO.FLS")); }},
};

}  // namespace

// Returns 2 for a wrong command line, 1 for a missing folder or a failed step, and 0 when
// everything was written.
int main(int argc, char** argv) {
    const bool maps = argc == 4 && std::string(argv[2]) == "--maps";
    if (argc != 2 && !maps) {
        std::fprintf(stderr, "usage: ironwake-gen <gamefolder> [--maps <map sources folder>]\n");
        return 2;
    }
    std::error_code ec;
    // The step of 2 checks argv[1] and, with maps, argv[3], and passes over "--maps" between them.
    for (int i = 1; i < argc; i += 2)
        if (!std::filesystem::is_directory(argv[i], ec)) {
            std::fprintf(stderr, "ironwake-gen: %s is not a folder\n", argv[i]);
            return 1;
        }
    // Game paths bring their own leading separator, so trailing slashes go: "/games/iron/" becomes
    // "/games/iron", while a lone "/" stays.
    std::string root = std::filesystem::absolute(argv[1]).lexically_normal().string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    const gen::GameFolder out(root);
    const auto start = std::chrono::steady_clock::now();
    for (const gen::Product& p : kProducts) {
        try {
            // The first product that throws ends the run; files written before it stay in the
            // folder.
            p.make(out);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ironwake-gen: %s: %s\n", p.name, e.what());
            return 1;
        }
    }
    if (maps) {
        try {
            GenerateMaps(argv[3], root);
        } catch (const std::exception& e) {
            // The list of source errors ends each entry with a newline, so the format adds none.
            std::fprintf(stderr, "ironwake-gen: maps:\n%s", e.what());
            return 1;
        }
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start).count();
    // The count is the length of the product table; maps are not part of it.
    std::printf("ironwake-gen: %zu products in %lld ms\n", std::size(kProducts),
                static_cast<long long>(ms));
    return 0;
}
