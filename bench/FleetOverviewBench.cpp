// The fleet overview's full paint, in each mode: the order of battle of 89 alive units (every
// box at its capacity and beyond) and the destroyed units of a full loss list.
#include <benchmark/benchmark.h>

#include <string>

#include "app/FormRegistry.h"
#include "bench/BenchSupport.h"
#include "battle/Sprites.h"
#include "campaign/U90_FLOTA.h"
#include "state/UnitClasses.h"
#include "sys/Sys.h"
#include "ui/Application.h"

namespace {

// Gives an empty string on success and the exception's text on failure, so the caller can skip the
// run with a reason instead of letting the exception escape.
std::string SetUpFleet() {
    try {
        sys::Init(sys::Backend::Headless);
        // Set-up runs again for each mode, so forms left from an earlier run go first.
        ui::Application().Reset();
        InitClassTables();
        ResetMissionState();
        GameDir = benchsupport::GameFolder();
        FontScale = 1.0;
        PlayerNation = 3;
        EnemyNation = 2;
        RegisterGameForms();
        ui::Application().CreateForm(F90_FLOTA);
        LoadSprites();
        CreateViewBitmaps();
        static const Byte classes[] = {73, 63, 53, 43, 30, 13, 83, 3, 76, 66, 56, 46, 20, 16, 86, 93};
        for (int k = 0; k < MaxPlayerSlot; ++k) {
            // The count is raised before it is used, so the first unit lands in slot
            // PlayerUnitBase + 1.
            TUnitRec& u = Units[PlayerUnitBase + ++PlayerUnitCount];
            u.TIP = classes[k % 16];
            u.BMP = UnitClasses[u.TIP].PictureRow;
            u.Alive = 1;
        }
        // Entry k takes class k % 16 and a second value that alternates 2, 1, 2: entry 1 is {63,
        // 2}, entry 2 is {53, 1}.
        for (int k = 1; k <= 101; ++k) LossList[k] = TLossEntry{classes[k % 16], static_cast<Byte>(1 + k % 2)};
        // Entry 0 holds the number of entries filled above; change both together.
        LossList[0].Class = 101;
        F90_FLOTA->Show();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

void BM_FleetOverviewPaint(benchmark::State& state) {
    if (const std::string why = SetUpFleet(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    FleetScreenMode = static_cast<Byte>(state.range(0));
    for (auto _ : state) {
        // Invalidate asks for the paint and ProcessMessages carries it out, so both belong in the
        // timed loop.
        F90_FLOTA->Invalidate();
        ui::Application().ProcessMessages();
    }
    ui::Application().Reset();
}
BENCHMARK(BM_FleetOverviewPaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
