// The player's actions and the turn cycle on the 96 x 96 test map: reach and route of a unit of
// speed 10 among 150 units, one unit's ten-step move, and the turn cycle with 89 player and 100
// computer units. The busy waits are skipped and the computer's phase is left out; the cycle
// runs on the headless battle screen, so its drawing counts.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "app/ProgramEntry.h"
#include "battle/MapFiles.h"
#include "battle/MapViews.h"
#include "battle/PathSearch.h"
#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/TurnCycle.h"
#include "battle/U1_GLAVNI.h"
#include "battle/UnitMoves.h"
#include "state/UnitClasses.h"
#include "sys/Sys.h"
#include "tests/game/support/TestUnits.h"
#include "ui/Application.h"

namespace {

using benchsupport::FreeSea;
// Computer ships are placed seen this turn, so the fog hides them all.
using benchsupport::PlaceSeen;

// Fills player slots 1..players and computer slots 1..computers on free sea cells spread over
// the map (every third cell of every third row), player aircraft with a move to fly back.
void SetUpBattle(Integer players, Integer computers, bool screen) {
    sys::Init(sys::Backend::Headless);
    ui::Application().Reset();
    benchsupport::LoadTestMap(0);
    GFINALE = true;
    if (screen) {
        benchsupport::MakeBattleScreen();
        Form1->Show();
        LayoutMinimap();
        ui::Application().ProcessMessages();
    }
    static const Byte own[] = {43, 46, 20, 53, 13, 30, 3, 93, 80};
    static const Byte theirs[] = {43, 20, 46, 30, 13, 26, 48, 23, 40};
    Integer placed = 0;
    for (Integer y = 3; y <= 94 && placed < players + computers; y += 3)
        for (Integer x = 3 + (y / 3) % 3; x <= 94 && placed < players + computers; x += 3) {
            if (!FreeSea(x, y) || !FreeSea(x - 1, y)) continue;  // a two-cell ship's stern goes west
            ++placed;
            if (placed <= players) {
                const Word u = static_cast<Word>(PlayerUnitBase + placed);
                PlaceSeen(u, own[placed % 9], x, y);
                Units[u].Acted = 1;
                if (Units[u].TIP == 80) {
                    Units[u].X3 = static_cast<Byte>(x - 1);  // began its move one cell west
                    Units[u].Y3 = static_cast<Byte>(y);
                }
                PlayerUnitCount = static_cast<Byte>(placed);
            } else {
                const Integer n = placed - players;
                PlaceSeen(static_cast<Word>(EnemyUnitBase + n), theirs[n % 9], x, y);
                EnemyUnitCount = static_cast<Byte>(n);
            }
        }
}

// The cell (x, y) with open sea ten cells east of it, and the rest for a speed-10 unit.
void OpenRun(Integer& x, Integer& y) {
    for (y = 5; y <= 90; ++y)
        for (x = 5; x <= 80; ++x) {
            bool open = true;
            for (Integer d = 0; d <= 10 && open; ++d) open = FreeSea(x + d, y) && FreeSea(x + d, y + 1);
            if (open) return;
        }
}

void BM_ReachAndRouteSpeed10(benchmark::State& state) {
    SetUpBattle(75, 75, false);
    Integer x = 0, y = 0;
    OpenRun(x, y);
    const Word u = PlayerUnitBase + 76;
    PlaceSeen(u, 80, x, y);
    Units[u].Speed = 10;
    const bool route = state.range(0) == 1;
    for (auto _ : state) {
        ComputeReach(u, ReachGridMode);
        if (route) FindPath(static_cast<Byte>(x), static_cast<Byte>(y), static_cast<Byte>(x + 10),
                            static_cast<Byte>(y), 10, Route);
        benchmark::DoNotOptimize(Route);
    }
    state.counters["steps"] = RouteLength(Route);
    state.SetLabel(route ? "ComputeReach + FindPath" : "ComputeReach");
}
BENCHMARK(BM_ReachAndRouteSpeed10)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FindPathSpeed10(benchmark::State& state) {
    SetUpBattle(75, 75, false);
    Integer x = 0, y = 0;
    OpenRun(x, y);
    const Word u = PlayerUnitBase + 76;
    PlaceSeen(u, 80, x, y);
    Units[u].Speed = 10;
    ComputeReach(u, ReachGridMode);
    for (auto _ : state) {
        FindPath(static_cast<Byte>(x), static_cast<Byte>(y), static_cast<Byte>(x + 10), static_cast<Byte>(y), 10,
                 Route);
        benchmark::DoNotOptimize(Route);
    }
    state.counters["steps"] = RouteLength(Route);
}
BENCHMARK(BM_FindPathSpeed10)->Unit(benchmark::kMicrosecond);

// One unit's whole action along a ten-step route: waypoint, route, steps, scan, capture and
// objective tests (no screen: nothing is drawn).
void BM_ExecuteUnitMoveTenSteps(benchmark::State& state) {
    SetUpBattle(75, 75, state.range(0) == 1);
    DelayHook = [](Integer) {};
    Integer x = 0, y = 0;
    OpenRun(x, y);
    const Word u = PlayerUnitBase + 76;
    PlaceSeen(u, 80, x, y);
    Units[u].Speed = 10;
    PlayerUnitCount = 76;
    Units[PlayerUnitBase + 1].Acted = 0;  // one unit still to act: the turn goes on after the move
    const auto units = Units;
    const auto gm = GM;
    Integer steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Units = units;
        GM = gm;
        Units[u].X2 = static_cast<Byte>(x + 10);
        Units[u].Y2 = static_cast<Byte>(y);
        state.ResumeTiming();
        ExecuteUnitMove(u);
        steps = Units[u].X - x;
    }
    state.counters["steps"] = steps;
    state.SetLabel(state.range(0) == 1 ? "on the battle screen" : "no screen");
    DelayHook = nullptr;
}
BENCHMARK(BM_ExecuteUnitMoveTenSteps)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The turn cycle with 89 player and 100 computer units on the battle screen: banners, the
// clearing scans, refills, the aircraft's return, the fog of war, the end-of-turn test and the
// next turn's start.
void BM_EndPlayerPhase(benchmark::State& state) {
    SetUpBattle(89, 100, true);
    DelayHook = [](Integer) {};
    ComputerPhase = [] {};
    const auto units = Units;
    const auto gm = GM;
    const auto gpm = GpM;
    for (auto _ : state) {
        state.PauseTiming();
        Units = units;
        GM = gm;
        GpM = gpm;
        GhostList.fill(TGhostEntry{});
        GVREME = 1;
        state.ResumeTiming();
        EndPlayerPhase();
    }
    state.counters["players"] = PlayerUnitCount;
    state.counters["computers"] = EnemyUnitCount;
    state.counters["ghosts"] = GhostList[0].X;
    DelayHook = nullptr;
    ComputerPhase = nullptr;
    ui::Application().Reset();
}
BENCHMARK(BM_EndPlayerPhase)->Unit(benchmark::kMillisecond);

}  // namespace
