// Saving and loading a game with every slot of both sides in use: 89 player and 100 computer
// units on the largest test map, a third of them two-cell ships, with last-seen markers.
#include <benchmark/benchmark.h>

#include <string>

#include "battle/MapFiles.h"
#include "bench/BenchSupport.h"
#include "battle/Terrain.h"
#include "campaign/SavedGames.h"
#include "campaign/UnitCreation.h"
#include "rtl/RecordFile.h"
#include "state/UnitClasses.h"
#include "sys/Headless.h"
#include "sys/Sys.h"
#include "tests/game/support/TestUnits.h"

namespace {

// Builds the same battle for both benches. The resets come first because the settings, units and
// markers after them would otherwise be wiped.
void FullBattle() {
    sys::Init(sys::Backend::Headless);
    InitClassTables();
    GameDir = benchsupport::GameFolder();
    // Empty hooks keep messages from map loading and set-up out of the run.
    MapLoadErrorHook = [](const std::string&) {};
    SetUpMessageHook = [](const std::string&) {};
    ResetMissionState();
    ResetCampaignState();
    GameType = 2;
    Difficulty = 2;
    PlayerNation = 1;
    EnemyNation = 2;
    ScenarioNumber = 1;
    MapNumber = 4;  // the 96 test map
    MapWidth = MapHeight = 96;
    ClearMapGrids();
    LoadMapFile(MapNumber);
    // Lays units out in rows of 30, three cells apart, which leaves room for a second cell: i = 0
    // stands at (3, 3), i = 29 at (90, 3) and i = 30 at (3, 6).
    auto place = [](Word n, Byte cls, Integer i) {
        battletest::MakeTestUnit(n, cls, 3 + (i % 30) * 3, 3 + (i / 30) * 3);
        Units[n].IME = "Unit " + std::to_string(n);
    };
    for (Word k = 1; k <= 89; ++k) place(PlayerUnitBase + k, k % 3 == 0 ? 53 : 43, k - 1);
    // Goes on at i = 89, right after the player's last unit at 88, so the two sides share no cell.
    for (Word k = 1; k <= 100; ++k) place(EnemyUnitBase + k, k % 3 == 0 ? 53 : 13, 88 + k);
    PlayerUnitCount = 89;
    EnemyUnitCount = 100;
    // Entry 0 holds the number of markers; the markers themselves run along row 40 from x = 5 to x
    // = 62.
    GhostList[0].X = 20;
    for (Integer g = 1; g <= 20; ++g) GhostList[g] = {static_cast<Byte>(2 + 3 * g), 40, 1};
}

void BM_SaveFullGame(benchmark::State& state) {
    FullBattle();
    const std::string path = benchsupport::BuildFolder() + "/bench-save.sav";
    for (auto _ : state) WriteSaveGameFile(path);
    // The file size is read after the loop, so it is not timed.
    state.counters["records"] = static_cast<double>(rtl::ReadWholeFile(path).size() / SaveRecSize);
}
BENCHMARK(BM_SaveFullGame)->Unit(benchmark::kMillisecond);

void BM_LoadFullGame(benchmark::State& state) {
    FullBattle();
    const std::string path = benchsupport::BuildFolder() + "/bench-load.sav";
    // Written once before the loop, so that just the reading is timed.
    WriteSaveGameFile(path);
    for (auto _ : state) ReadSaveGameFile(path);
    // Taken after the last load, so it reports what the file gave back: 189 for a full load.
    state.counters["units"] = PlayerUnitCount + EnemyUnitCount;
}
BENCHMARK(BM_LoadFullGame)->Unit(benchmark::kMillisecond);

}  // namespace
