// The map views of the battle screen over the 96 x 96 test map with the real sprite sheets:
// a full tactical view, the strategic view and the whole small map.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <string>

#include "bench/BenchSupport.h"
#include "battle/MapFiles.h"
#include "battle/MapViews.h"
#include "app/ProgramEntry.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "state/UnitClasses.h"
#include "sys/Sys.h"
#include "ui/Application.h"

namespace {

// The game folder the build assembles next to the bench's own folder: <build>/game.
// A battle on the 96 map: both sides' ships spread over it, the view in the middle.
// Empty when it could not be set up.
std::string SetUpBattle() {
    // A static initialiser runs once, so the benches share one battle and one form. A failure is
    // kept as well: later calls return the same text without trying again.
    static std::string error = [] {
        try {
            sys::Init(sys::Backend::Headless);
            InitClassTables();
            ResetMissionState();
            ResetCampaignState();
            GameDir = benchsupport::GameFolder();
            MapLoadErrorHook = [](const std::string&) {};
            Objectives[1].Type = 1;
            // The grids are cleared before the map is read into them and before units are stacked
            // on it.
            ClearMapGrids();
            if (!LoadMapFile(4)) return std::string("map F4_OST.TXT does not load from ") + GameDir;
            LoadSprites();
            LoadCoastTextures(1);
            BuildSeaTileList();
            CreateViewBitmaps();
            RegisterGameForms();
            ui::Application().CreateForm(Form1);
            Form1->Show();
            const Byte classes[] = {73, 63, 53, 43, 13, 3, 80, 46};
            int n = 0;
            // Tries a lattice of cells four columns and three rows apart, from 3 up to two short
            // of the far edges. On the 96 map that is x = 3 to 91 and y = 3 to 93.
            for (Integer y = 3; y <= MapHeight - 2; y += 3) {
                for (Integer x = 3; x <= MapWidth - 2; x += 4) {
                    // The cell and its western neighbour must both hold 0, so land and occupied
                    // cells are passed over.
                    if (GM[x][y] != 0 || GM[x - 1][y] != 0) continue;
                    const bool player = n % 2 == 0;
                    // n stays as it is on this path, so the turn does not pass to the other side.
                    // After 80 units each, n is 160, the player is due again and the remaining
                    // cells are skipped.
                    if ((player ? PlayerUnitCount : EnemyUnitCount) >= 80) continue;
                    const Word u = player ? static_cast<Word>(PlayerUnitBase + ++PlayerUnitCount)
                                          : static_cast<Word>(EnemyUnitBase + ++EnemyUnitCount);
                    // Even n belongs to the player, so the sides draw from different halves of the
                    // list: the player gets 73, 53, 13 and 80, the computer 63, 43, 3 and 46.
                    const Byte cls = classes[n % 8];
                    TUnitRec& r = Units[u];
                    r.TIP = cls;
                    r.BMP = UnitClasses[cls].PictureRow;
                    r.oklop = UnitClasses[cls].Armor;
                    r.Alive = r.VID = 1;
                    r.X = static_cast<Byte>(x);
                    r.Y = static_cast<Byte>(y);
                    PushUnit(u, x, y);
                    ++n;
                }
            }
            ViewX = ViewY = 40;
            LayoutMinimap();
            return std::string();
        } catch (const std::exception& e) {
            return std::string(e.what()) + " (game folder " + GameDir + ")";
        }
    }();
    return error;
}

// The view is switched through the button's caption alone: it reads TAC while the strategic view
// is on and STR while the tactical one is.
void ShowStrategic(bool on) { Form1->sbtSTR->SetCaption(on ? "TAC" : "STR"); }

void BM_RedrawMapView(benchmark::State& state) {
    if (const std::string e = SetUpBattle(); !e.empty()) return state.SkipWithError(e.c_str());
    ShowStrategic(false);
    ViewX = ViewY = 40;
    for (auto _ : state) RedrawMapView();
}
BENCHMARK(BM_RedrawMapView)->Unit(benchmark::kMicrosecond);

void BM_ScrollView(benchmark::State& state) {
    if (const std::string e = SetUpBattle(); !e.empty()) return state.SkipWithError(e.c_str());
    ShowStrategic(false);
    ViewX = ViewY = 40;
    // Draws a full view first, so that the first scroll starts from a complete picture of this
    // position.
    RedrawMapView();
    for (auto _ : state) ScrollView(ViewX, ViewY, 14, 0);
}
BENCHMARK(BM_ScrollView)->Unit(benchmark::kMicrosecond);

void BM_RedrawOverview(benchmark::State& state) {
    if (const std::string e = SetUpBattle(); !e.empty()) return state.SkipWithError(e.c_str());
    ShowStrategic(true);
    ViewX = ViewY = 30;
    for (auto _ : state) RedrawOverview();
    // The form is shared with the other benches, so the tactical caption is put back.
    ShowStrategic(false);
}
BENCHMARK(BM_RedrawOverview)->Unit(benchmark::kMicrosecond);

void BM_RedrawMinimap(benchmark::State& state) {
    if (const std::string e = SetUpBattle(); !e.empty()) return state.SkipWithError(e.c_str());
    ShowStrategic(false);
    for (auto _ : state) RedrawMinimap();
}
BENCHMARK(BM_RedrawMinimap)->Unit(benchmark::kMicrosecond);

}  // namespace
