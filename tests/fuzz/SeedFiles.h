#pragma once
// The shipped files of a game folder that seed a target: its patterns matched under the folder.
#include <filesystem>
#include <fnmatch.h>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

inline std::vector<std::filesystem::path> SeedFiles(const Target& t, const std::filesystem::path& gameDir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(gameDir)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = std::filesystem::relative(e.path(), gameDir).string();
        for (const std::string& p : t.seeds)
            if (fnmatch(p.c_str(), rel.c_str(), FNM_PATHNAME) == 0) {
                files.push_back(e.path());
                break;
            }
    }
    return files;
}

}  // namespace fuzz
