// Builds each target's seed corpus from the shipped files: fuzz-corpus <game folder> <out>
// copies them into <out>/<target>/ (the folder libFuzzer also adds what it finds to), with the
// seeds a target makes from the game's data (the saves of shipped missions).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/fuzz/SeedFiles.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <game folder> <corpus folder>\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    for (const fuzz::Target& t : fuzz::Targets()) {
        const fs::path dir = fs::path(argv[2]) / t.name;
        fs::create_directories(dir);
        for (const fs::path& f : fuzz::SeedFiles(t, argv[1]))
            fs::copy_file(f, dir / ("seed-" + f.filename().string()), fs::copy_options::overwrite_existing);
        if (t.made == nullptr) continue;
        int k = 0;
        for (const std::vector<std::uint8_t>& seed : t.made(argv[1]))
            std::ofstream(dir / ("seed-made-" + std::to_string(++k)), std::ios::binary)
                .write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
    }
    return 0;
}
