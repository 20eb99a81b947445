// Loading and cutting every sprite sheet of the game folder, and composing single cells.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "battle/CellDrawing.h"
#include "state/GameState.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "state/UnitClasses.h"
#include "sys/Sys.h"

namespace {

// The game folder the build assembles next to the bench's own folder: <build>/game.
void BM_LoadSprites(benchmark::State& state) {
    sys::Init(sys::Backend::Headless);
    GameDir = benchsupport::GameFolder();
    try {
        LoadSprites();
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("sheets of ") + GameDir + ": " + e.what()).c_str());
        return;
    }
    for (auto _ : state) {
        LoadSprites();
        LoadCoastTextures(1);
    }
}
BENCHMARK(BM_LoadSprites)->Unit(benchmark::kMillisecond);

// One cell of each kind the tactical view shows: sea, coast, land, a port with a range mark
// and corner pieces, and a ship with badge, bar and selection mark.
void BM_ComposeCells(benchmark::State& state) {
    sys::Init(sys::Backend::Headless);
    GameDir = benchsupport::GameFolder();
    InitClassTables();
    ResetMissionState();
    try {
        LoadSprites();
        LoadCoastTextures(1);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    BuildSeaTileList();
    CreateViewBitmaps();
    GpM[3][3] = 1577;
    TUnitRec& u = Units[60001];
    u.TIP = 43;
    u.BMP = UnitClasses[43].PictureRow;
    u.oklop = 5;
    u.VID = 1;
    u.Marked = 1;
    u.X = u.Y = 4;
    u.Heading = 3;
    GM[4][4] = 60001;
    u.POZADINA = 1520;
    for (auto _ : state) {
        DrawCell(0, 1, 1);
        DrawCell(1510, 2, 2);
        DrawCell(37030, 2, 3);
        DrawCell(3862, 3, 3);
        DrawUnit(60001);
        benchmark::DoNotOptimize(CellBitmap.Pixels().Data());
    }
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_ComposeCells);

}  // namespace
