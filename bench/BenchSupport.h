#pragma once
// What the benchmarks share: the build folder (the benchmark program is
// build/bench/ironwake_bench), the assembled game folder beside it, build/game/, the 96 x 96
// test map, free sea cells of the loaded map, units placed on it and the battle screen over it.
#include <filesystem>
#include <string>
#include <system_error>

#include "app/ProgramEntry.h"
#include "battle/MapFiles.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "state/GameState.h"
#include "state/UnitClasses.h"
#include "tests/game/support/TestUnits.h"
#include "ui/Application.h"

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

// A fresh mission on the 96 x 96 test map (F4_OST.TXT of the game folder) with the class tables
// and range masks built and the first objective of type objective; false when the map does not
// load.
inline bool LoadTestMap(Byte objective) {
    InitClassTables();
    BuildRangeMasks();
    ResetMissionState();
    GameDir = GameFolder();
    MapLoadErrorHook = [](const std::string&) {};
    Objectives[1].Type = objective;
    MapWidth = MapHeight = 96;
    ClearMapGrids();
    return LoadMapFile(4);
}

// A unit made as the unit creation makes it, seen by the other side.
inline void PlaceSeen(Word unit, Byte cls, Integer x, Integer y) {
    battletest::MakeTestUnit(unit, cls, x, y);
    Units[unit].VID = 1;
    if (IsTwoCellClass(cls)) Units[unit + 100].VID = 1;
}

// The battle screen made (not shown yet) for a battle under way (turn 1, so its activation
// sets nothing up), with the sprite sheets, the first coast textures, the sea tiles and the
// view bitmaps loaded.
inline void MakeBattleScreen() {
    RegisterGameForms();
    ui::Application().CreateForm(Form1);
    GVREME = 1;
    LoadSprites();
    LoadCoastTextures(1);
    BuildSeaTileList();
    CreateViewBitmaps();
}

}  // namespace benchsupport
