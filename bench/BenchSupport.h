#pragma once
// What the benchmarks share: the build folder (the benchmark program is
// build/bench/ironwake_bench), the assembled game folder beside it, build/game/, and free sea
// cells of the loaded map.
#include <filesystem>
#include <string>
#include <system_error>

#include "battle/Terrain.h"
#include "state/GameState.h"

namespace benchsupport {

inline std::string BuildFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return exe.parent_path().parent_path().string();
}

inline std::string GameFolder() { return BuildFolder() + "/game"; }

// Open sea off the map's border, with no unit on it and no port.
inline bool FreeSea(Integer x, Integer y) {
    if (x < 2 || y < 2 || x > MapWidth - 1 || y > MapHeight - 1 || IsUnitWord(GM[x][y])) return false;
    DecodeCell(x, y);
    return CellInfo.Land == 0 && CellInfo.PortSymbol == 0;
}

}  // namespace benchsupport
