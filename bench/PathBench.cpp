// Reach and route on the 96 x 96 test map: a speed-7 aircraft over coast and land, and a
// speed-4 ship in the water beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "bench/BenchSupport.h"
#include "battle/MapFiles.h"
#include "battle/PathSearch.h"
#include "battle/Terrain.h"
#include "state/UnitClasses.h"
#include "sys/Sys.h"

namespace {

// Player slots the other benches leave free.
constexpr Word AircraftSlot = PlayerUnitBase + 87;
constexpr Word ShipSlot = PlayerUnitBase + 88;

// The 96 map, loaded once.
bool EnsureMap() {
    static bool ok = [] {
        sys::Init(sys::Backend::Headless);
        return benchsupport::LoadTestMap(1);
    }();
    return ok;
}

// Puts a unit of class cls on the first free sea cell near the map's coast, scanning from
// (sx, sy) east, with land within reach: a cell whose east neighbour within 4 cells is land.
Word PlaceNearCoast(Word unit, Byte cls, Integer sx, Integer sy) {
    for (Integer y = sy; y <= 86; ++y)
        for (Integer x = sx; x <= 86; ++x) {
            if (GM[x][y] != 0) continue;
            bool land = false;
            for (Integer d = 1; d <= 4 && !land; ++d) {
                DecodeCell(x + d, y);
                land = CellInfo.Land == 1;
            }
            if (!land) continue;
            TUnitRec& u = Units[unit];
            u = TUnitRec{};
            u.TIP = cls;
            u.Speed = UnitClasses[cls].Speed;
            u.Alive = 1;
            u.VID = 1;
            u.X = static_cast<Byte>(x);
            u.Y = static_cast<Byte>(y);
            PushUnit(unit, x, y);
            return unit;
        }
    return 0;
}

// The reachable cell farthest from the unit (the last found at the greatest distance).
void FarthestCell(const TUnitRec& u, Byte& x, Byte& y) {
    Integer best = -1;
    for (Integer dx = -10; dx <= 10; ++dx)
        for (Integer dy = -10; dy <= 10; ++dy) {
            const Integer d = std::max(std::abs(dx), std::abs(dy));
            if (ReachGrid[dx][dy] == 1 && d >= best) {
                best = d;
                x = static_cast<Byte>(u.X + dx);
                y = static_cast<Byte>(u.Y + dy);
            }
        }
}

// state.range(0): 0 the aircraft (class 81, speed 7), 1 the ship (class 40, speed 4).
struct Mover {
    Word Unit = 0;
    explicit Mover(benchmark::State& state) {
        if (!EnsureMap()) {
            state.SkipWithError("map F4_OST.TXT does not load");
            return;
        }
        const bool aircraft = state.range(0) == 0;
        Unit = PlaceNearCoast(aircraft ? AircraftSlot : ShipSlot, aircraft ? 81 : 40, 20, 20);
        if (Unit == 0) state.SkipWithError("no free water near the coast");
    }
    ~Mover() {
        if (Unit != 0) LiftUnit(Unit, Units[Unit].X, Units[Unit].Y);
    }
};

void BM_ComputeReach(benchmark::State& state) {
    Mover m(state);
    if (m.Unit == 0) return;
    for (auto _ : state) {
        ComputeReach(m.Unit, ReachGridMode);
        benchmark::DoNotOptimize(ReachGrid[1][1]);
    }
    int n = 0;
    for (Integer dx = -10; dx <= 10; ++dx)
        for (Integer dy = -10; dy <= 10; ++dy) n += ReachGrid[dx][dy];
    state.counters["cells"] = n;
}
BENCHMARK(BM_ComputeReach)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FindPath(benchmark::State& state) {
    Mover m(state);
    if (m.Unit == 0) return;
    const TUnitRec& u = Units[m.Unit];
    ComputeReach(m.Unit, ReachGridMode);
    Byte x = 0, y = 0;
    FarthestCell(u, x, y);
    for (auto _ : state) {
        FindPath(u.X, u.Y, x, y, u.Speed, Route);
        benchmark::DoNotOptimize(Route[1].X);
    }
    state.counters["steps"] = RouteLength(Route);
}
BENCHMARK(BM_FindPath)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
