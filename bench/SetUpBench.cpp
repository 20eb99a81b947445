// The mission set-up of the shipped scenario with the most units: scenario record, map, both
// forces named and deployed, groups, port artillery and coast textures; the sprite sheets are
// loaded once before.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "battle/MapFiles.h"
#include "battle/PortArtillery.h"
#include "battle/Sprites.h"
#include "campaign/MissionSetUp.h"
#include "campaign/UnitCreation.h"
#include "rtl/RecordFile.h"
#include "rtl/TextFile.h"
#include "state/Records.h"
#include "state/UnitClasses.h"
#include "sys/Headless.h"
#include "sys/Sys.h"

namespace {

// Units a force list block gives, 0 when it has none.
Integer ForceSize(Integer key) {
    rtl::TextFile f(GameDir + "/BAZE/TAKT.TXT");
    while (!f.SeekEof()) {
        const Integer first = f.ReadInt();
        f.ReadLn();
        if (first != key) continue;
        f.ReadInt();
        Integer n = 0;
        for (Integer g = 0; g < 20; ++g) {
            const Integer c1 = f.ReadInt(), n1 = f.ReadInt(), c2 = f.ReadInt(), n2 = f.ReadInt();
            (void)c2;
            if (c1 != 0) n += n1 + n2;
        }
        return n;
    }
    return 0;
}

// The mission or death match with the most units of both sides (byMap: on the largest map,
// then with the most units).
Byte LargestScenario(bool byMap, Integer& units) {
    const rtl::RecordFile file(GameDir + "/BAZE/SCEN/SCENARIO.FLS", ScenarioRecSize);
    Byte best = 0;
    units = -1;
    Integer bestSide = -1;
    for (std::size_t k = 0; k < file.Count(); ++k) {
        std::uint8_t raw[ScenarioRecSize];
        file.Record(k).Bytes(raw, ScenarioRecSize);
        TScenarioRec r;
        LoadScenarioRec(raw, r);
        if (r.Kind == 3) continue;
        const Integer n = ForceSize(r.Index) + ForceSize(r.Index + 1);
        Integer side = 0;
        if (byMap) {
            rtl::TextFile map(GameDir + "/BAZE/ZEM/F" + std::to_string(r.MapNumber) + "_OST.TXT");
            side = map.ReadInt();
        }
        if (side > bestSide || (side == bestSide && n > units)) {
            bestSide = side;
            units = n;
            best = static_cast<Byte>(k + 1);
        }
    }
    return best;
}

void BM_SetUpLargestScenario(benchmark::State& state, bool byMap) {
    sys::Init(sys::Backend::Headless);
    sys::headless::SetAutoAdvance(1);
    InitClassTables();
    GameDir = benchsupport::GameFolder();
    MapLoadErrorHook = [](const std::string&) {};
    SetUpMessageHook = [](const std::string&) {};
    LoadSprites();
    Integer units = 0;
    const Byte record = LargestScenario(byMap, units);
    for (auto _ : state) {
        ResetMissionState();
        GameType = 2;
        Difficulty = 2;
        LoadScenarioRecord(record);
        MapNumber = CurrentScenario.MapNumber;
        PlayerNation = CurrentScenario.PlayerNation;
        EnemyNation = CurrentScenario.EnemyNation;
        const bool ok = SetUpMissionForces();
        PlacePortArtillery(CurrentScenario.PortGuns, CurrentScenario.PortGunKinds);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["record"] = record;
    state.counters["units"] = units;
    state.counters["map"] = MapWidth;
    sys::headless::SetAutoAdvance(0);
}
BENCHMARK_CAPTURE(BM_SetUpLargestScenario, MostUnits, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SetUpLargestScenario, LargestMap, true)->Unit(benchmark::kMillisecond);

}  // namespace
