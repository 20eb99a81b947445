#pragma once
// The readers of files a player can edit or damage, each driven as the game drives it. Every
// target writes its input over the one file in a scratch copy of the game folder and runs the
// game's reader on it. The game's own exceptions (rtl::Exception) are the intended way to
// refuse a file; anything else escaping, a crash or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

struct Target {
    const char* name;
    // Reads one input; 1 when a target that tells refusal from acceptance accepted it, else 0.
    int (*run)(const std::uint8_t* data, std::size_t size);
    // Shipped files of the game folder (relative, '*' as in a shell) that make its seed corpus.
    std::vector<std::string> seeds;
    // Seeds the build makes from the game folder's data (files the game writes, not ships).
    std::vector<std::vector<std::uint8_t>> (*made)(const std::string& gameDir) = nullptr;
};

const std::vector<Target>& Targets();
const Target* FindTarget(const std::string& name);

}  // namespace fuzz
