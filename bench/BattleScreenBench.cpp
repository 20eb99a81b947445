// The battle screen on the 96 x 96 test map with 80 ships of each side: a full paint of the
// form, the time from a right click on a lit cell to the first step of the move on the screen,
// and the processor time the open screen uses while the player does nothing.
//
// The idle figure needs the real window: run the benchmark under a display, e.g.
//   xvfb-run -a -s "-screen 0 1024x768x24" bench/ironwake_bench --benchmark_filter=Idle
// Without one it reports that it was skipped.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "app/ProgramEntry.h"
#include "bench/BenchSupport.h"
#include "battle/MapFiles.h"
#include "battle/MapViews.h"
#include "battle/PathSearch.h"
#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/TurnCycle.h"
#include "battle/U1_GLAVNI.h"
#include "state/UnitClasses.h"
#include "sys/Probe.h"
#include "sys/Sys.h"
#include "tests/game/support/TestUnits.h"
#include "ui/Application.h"

namespace {

using Clock = std::chrono::steady_clock;

using benchsupport::FreeSea;
using benchsupport::PlaceSeen;

// The battle screen shown over the 96 map on the given backend, a battle under way (turn 1,
// so the activation sets nothing up), ships of both sides on every third free sea cell.
// Empty when it could be set up, else the reason.
std::string SetUpScreen(sys::Backend backend) {
    // The window system may take a moment to let the previous benchmark's window go.
    for (int attempt = 1;; ++attempt) {
        try {
            sys::Init(backend);
            break;
        } catch (const std::exception& e) {
            if (attempt == 3) return std::string("no display for the real window: ") + e.what();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    }
    try {
        ui::Application().Reset();
        if (!benchsupport::LoadTestMap(0)) return "map F4_OST.TXT does not load from " + GameDir;
        GFINALE = true;
        benchsupport::MakeBattleScreen();
        static const Byte own[] = {43, 46, 20, 53, 13, 30, 3, 63, 73};
        static const Byte theirs[] = {43, 20, 46, 30, 13, 26, 48, 23, 40};
        Integer placed = 0;
        for (Integer y = 4; y <= 93 && placed < 160; y += 3)
            for (Integer x = 4 + (y / 3) % 3; x <= 93 && placed < 160; x += 3) {
                if (!FreeSea(x, y) || !FreeSea(x - 1, y)) continue;
                ++placed;
                const bool player = placed % 2 == 1;
                const Word u = player ? static_cast<Word>(PlayerUnitBase + ++PlayerUnitCount)
                                      : static_cast<Word>(EnemyUnitBase + ++EnemyUnitCount);
                const Byte cls = player ? own[placed % 9] : theirs[placed % 9];
                PlaceSeen(u, cls, x, y);
            }
        if (PlayerUnitCount < 40) return "only " + std::to_string(PlayerUnitCount) + " own ships found room";
        ViewX = ViewY = 40;
        Form1->Show();
        LayoutMinimap();
        ui::Application().ProcessMessages();
        return "";
    } catch (const std::exception& e) {
        return std::string(e.what()) + " (game folder " + GameDir + ")";
    }
}

// A player unit in the middle of the view, with its card on the panel and its reachable cells
// lit.
Word SelectOwnUnitInView() {
    for (Integer i = 1; i <= PlayerUnitCount; ++i) {
        const Word u = static_cast<Word>(PlayerUnitBase + i);
        const TUnitRec& r = Units[u];
        if (r.X < 8 || r.X > 88 || r.Y < 8 || r.Y > 88 || IsTwoCellClass(r.TIP) || r.Speed < 3) continue;
        ViewX = r.X - 7;
        ViewY = r.Y - 7;
        RedrawMapView();
        GMARKobj = u;
        SelectUnitAt(r.X, r.Y);
        return u;
    }
    return 0;
}

// Ships of both sides inside the tactical view.
double ShipsInView() {
    int n = 0;
    for (Word u = PlayerUnitBase + 1; u <= EnemyUnitBase + EnemyUnitCount; ++u)
        if (Units[u].Alive == 1 && Units[u].X > ViewX && Units[u].X <= ViewX + 14 && Units[u].Y > ViewY &&
            Units[u].Y <= ViewY + 14)
            ++n;
    return n;
}

// The whole paint of the battle screen as its OnPaint runs it: the small map, the unit strip,
// the unit card, the picture strip read from its file, the tactical view, the labels.
void BM_FormPaint(benchmark::State& state) {
    if (const std::string e = SetUpScreen(sys::Backend::Headless); !e.empty()) return state.SkipWithError(e.c_str());
    if (SelectOwnUnitInView() == 0) return state.SkipWithError("no own unit in the view");
    for (auto _ : state) Form1->FormPaint(Form1);
    state.counters["ships_in_view"] = ShipsInView();
    state.SetLabel("budget 5 ms");
    ui::Application().Reset();
}
BENCHMARK(BM_FormPaint)->Unit(benchmark::kMillisecond);

// The same paint as the screen gets it: the whole form invalidated, its controls painted over
// the OnPaint, the screen composed and presented.
void BM_RepaintWholeScreen(benchmark::State& state) {
    if (const std::string e = SetUpScreen(sys::Backend::Headless); !e.empty()) return state.SkipWithError(e.c_str());
    if (SelectOwnUnitInView() == 0) return state.SkipWithError("no own unit in the view");
    for (auto _ : state) Form1->Repaint();
    ui::Application().Reset();
}
BENCHMARK(BM_RepaintWholeScreen)->Unit(benchmark::kMillisecond);

// From a right click on a lit cell three cells from the selected unit, posted as the window
// system delivers the mouse, to the first present that shows the unit off its cell: the move
// order, the waypoint, the route, the sound, the card and the first step drawn and presented.
// Argument 0: the headless screen; 1: the real window (skipped without a display). The pauses
// between steps only present (each pause presents first), so every iteration is short.
void BM_RightClickToFirstStep(benchmark::State& state) {
    const bool real = state.range(0) == 1;
    if (const std::string e = SetUpScreen(real ? sys::Backend::Sdl : sys::Backend::Headless); !e.empty()) {
        sys::Init(sys::Backend::Headless);
        return state.SkipWithError(e.c_str());
    }
    const auto units = Units;
    const auto gm = GM;
    const auto gpm = GpM;
    static Word mover;
    static Byte fromX, fromY;
    static Clock::time_point stepShown;
    mover = 0;
    DelayHook = [](Integer) {
        ui::Delay(0);
        if (mover != 0 && stepShown == Clock::time_point{} && (Units[mover].X != fromX || Units[mover].Y != fromY))
            stepShown = Clock::now();
    };
    std::int64_t misses = 0;
    for (auto _ : state) {
        Units = units;
        GM = gm;
        GpM = gpm;
        GroupMode = 0;
        CommandMode = 1;
        const Word u = SelectOwnUnitInView();
        if (u == 0) return state.SkipWithError("no own unit in the view");
        Units[u].PALJBA = 0;  // no shots: the move never waits for fire
        fromX = Units[u].X;
        fromY = Units[u].Y;
        Integer tx = 0, ty = 0;
        for (Integer d = 3; d >= 1 && tx == 0; --d)
            for (auto [dx, dy] : {std::pair{d, 0}, {-d, 0}, {0, d}, {0, -d}}) {
                DecodeCell(fromX + dx, fromY + dy);
                if (CellInfo.RangeMark == 1 && !IsUnitWord(GM[fromX + dx][fromY + dy])) {
                    tx = fromX + dx;
                    ty = fromY + dy;
                    break;
                }
            }
        if (tx == 0) return state.SkipWithError("no lit cell beside the selected unit");
        ui::Application().ProcessMessages();  // the selection on the screen
        const ui::TPoint p = Form1->EKR->ClientToScreen({(tx - ViewX - 1) * 42 + 21, (ty - ViewY - 1) * 42 + 21});
        sys::PostWindowMouse(sys::EventType::MouseDown, p.X, p.Y, sys::mbRight);
        sys::PostWindowMouse(sys::EventType::MouseUp, p.X, p.Y, sys::mbRight);
        stepShown = {};
        mover = u;
        const Clock::time_point start = Clock::now();
        ui::Application().ProcessMessages();
        mover = 0;
        if (stepShown == Clock::time_point{}) {
            ++misses;
            state.SetIterationTime(1.0);  // a step never shown counts as far over budget
        } else {
            state.SetIterationTime(std::chrono::duration<double>(stepShown - start).count());
        }
    }
    state.counters["steps_not_shown"] = static_cast<double>(misses);
    state.SetLabel(real ? "real window, budget 16 ms" : "headless, budget 16 ms");
    DelayHook = nullptr;
    ui::Application().Reset();
    sys::Init(sys::Backend::Headless);
}
BENCHMARK(BM_RightClickToFirstStep)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

double ProcessCpuSeconds() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);  // every thread of the process, the window system's included
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The real window's message loop with the battle screen open and nobody at the controls, for
// three seconds: the processor time the whole process used, as a share of one core. Argument 0:
// no unit selected (no timer runs); 1: a unit selected (its blink ticks every 300 ms).
void BM_IdleBattleScreen(benchmark::State& state) {
    if (const std::string e = SetUpScreen(sys::Backend::Sdl); !e.empty()) {
        sys::Init(sys::Backend::Headless);
        return state.SkipWithError(e.c_str());
    }
    if (state.range(0) == 1) {
        if (SelectOwnUnitInView() == 0) return state.SkipWithError("no own unit in the view");
    } else {
        DeselectUnit();
        GMARKobj = 0;
        UpdateBlinkTimer();
    }
    ui::Application().ProcessMessages();
    double share = 0, presents = 0;
    for (auto _ : state) {
        std::atomic<bool> over{false};
        // Another thread ends the wait: the loop itself must block, not poll a clock.
        std::thread waker([&] {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            over = true;
            sys::Wake();
        });
        const std::uint64_t presents0 = sys::PresentCount();
        const double cpu0 = ProcessCpuSeconds();
        const Clock::time_point t0 = Clock::now();
        while (!over && !ui::QuitRequested()) ui::Application().HandleMessage();
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        const double cpu = ProcessCpuSeconds() - cpu0;
        waker.join();
        share = 100.0 * cpu / wall;
        presents = static_cast<double>(sys::PresentCount() - presents0) / wall;
        state.SetIterationTime(wall);
    }
    state.counters["cpu_percent_of_a_core"] = share;
    state.counters["presents_per_second"] = presents;
    state.SetLabel(state.range(0) == 1 ? "a unit selected, budget 1 %" : "no unit selected, budget 1 %");
    ui::Application().Reset();
    sys::Init(sys::Backend::Headless);
}
BENCHMARK(BM_IdleBattleScreen)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
