#pragma once
// What the benchmarks share: the build folder (the benchmark program is
// build/bench/ironwake_bench) and the assembled game folder beside it, build/game/.
#include <filesystem>
#include <string>
#include <system_error>

namespace benchsupport {

inline std::string BuildFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return exe.parent_path().parent_path().string();
}

inline std::string GameFolder() { return BuildFolder() + "/game"; }

}  // namespace benchsupport
