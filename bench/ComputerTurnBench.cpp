// The computer's whole phase on the 96 x 96 test map with 100 computer units (70 ships in 18
// groups, 20 aircraft, 10 port guns) and 89 player units, without pauses or drawing: the busy
// waits are skipped and no battle screen exists.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "battle/ComputerGroups.h"
#include "battle/ComputerTurn.h"
#include "battle/ComputerZones.h"
#include "battle/MapFiles.h"
#include "battle/PortArtillery.h"
#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "state/UnitClasses.h"
#include "sys/Headless.h"
#include "sys/Sys.h"
#include "tests/game/support/TestUnits.h"

namespace {

// The next free sea cell from (x, y) on, row by row, with no unit in its 3 x 3 block and a
// free sea cell west of it.
bool NextFreeCell(Integer& x, Integer& y) {
    for (; y <= MapHeight - 1; ++y, x = 2)
        for (; x <= MapWidth - 1; x += 2) {
            bool ok = true;
            for (Integer dx = -1; dx <= 1 && ok; ++dx)
                for (Integer dy = -1; dy <= 1 && ok; ++dy) {
                    ok = !IsUnitWord(GM[x + dx][y + dy]);
                    DecodeCell(x + dx, y + dy);
                    if (dy == 0 && dx <= 0) ok = ok && CellInfo.Land == 0 && CellInfo.PortSymbol == 0;
                }
            if (ok) return true;
        }
    return false;
}

// The battle as it stands before the computer's phase: the map, both sides, the groups in
// their patrols.
void SetUpBattle() {
    sys::Init(sys::Backend::Headless);
    sys::headless::SetAutoAdvance(0);
    benchsupport::LoadTestMap(1);
    PlayerNation = 1;
    EnemyNation = 2;
    GFINALE = false;
    BuildZoneSectors();

    static const Byte ships[] = {43, 20, 53, 46, 30, 63, 13, 26, 73, 48};
    Integer x = 2, y = 2;
    GroupCount = 18;
    for (Integer n = 1; n <= 90; ++n) {
        if (!NextFreeCell(x, y)) break;
        const bool plane = n > 70;
        const Byte cls = plane ? (n % 2 ? 83 : 86) : ships[n % 10];
        battletest::MakeTestUnit(static_cast<Word>(EnemyUnitBase + n), cls, x, y, 0,
                                 plane ? 0 : static_cast<Byte>((n - 1) / 4 + 1));
        EnemyUnitCount = static_cast<Byte>(n);
        x += 2;
    }
    static const Byte own[] = {43, 46, 20, 53, 13, 30, 3, 93, 83};
    for (Integer n = 1; n <= 89; ++n) {
        if (!NextFreeCell(x, y)) break;
        battletest::MakeTestUnit(static_cast<Word>(PlayerUnitBase + n), own[n % 9], x, y);
        PlayerUnitCount = static_cast<Byte>(n);
        x += 2;
    }
    PlacePortArtillery(300, 3);  // the rest of the computer's 100 slots
    InitComputerGroups();
    // The groups have left home and hold sectors of the patrol zones.
    for (Integer g = 1; g <= GroupCount; ++g) {
        Groups[g].Zone = static_cast<Byte>(5 + g % 6);
        AssignSector(static_cast<Byte>(g));
        StartPatrol(static_cast<Byte>(g));
    }
}

void BM_ComputerTurn96(benchmark::State& state) {
    SetUpBattle();
    DelayHook = [](Integer) {};  // no pauses
    // Every iteration starts from the same battle, so the phase always has the same work.
    const auto units = Units;
    const auto gm = GM;
    const auto gpm = GpM;
    const auto groups = Groups;
    const auto zones = Zones;
    for (auto _ : state) {
        state.PauseTiming();
        Units = units;
        GM = gm;
        GpM = gpm;
        Groups = groups;
        Zones = zones;
        GVREME = 5;
        state.ResumeTiming();
        ComputerTurn();
    }
    Integer moved = 0;
    for (Integer n = 1; n <= EnemyUnitCount; ++n) moved += Units[EnemyUnitBase + n].Acted;
    state.counters["acted"] = moved;
    state.counters["units"] = EnemyUnitCount;
    DelayHook = nullptr;
    ResetMissionState();
}
BENCHMARK(BM_ComputerTurn96)->Unit(benchmark::kMillisecond);

}  // namespace
