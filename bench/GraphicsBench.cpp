// Graphics: composing the tactical view from an image list, copying it out, and text.
#include <benchmark/benchmark.h>

#include "ui/Graphics.h"

namespace {

// A masked list of 42 x 42 ship pictures: a hull on a magenta background.
ui::TImageList ShipList() {
    ui::TImageList list(42, 42, true);
    for (int i = 0; i < 16; ++i) {
        ui::TBitmap b(42, 42);
        ui::TCanvas& c = b.Canvas();
        c.Brush.Color = ui::clFuchsia;
        c.FillRect({0, 0, 42, 42});
        c.Brush.Color = ui::RGBColor(90 + i * 8, 90, 100);
        c.Pen.Color = ui::clBlack;
        c.Ellipse(4 + i % 4, 8, 38 - i % 4, 34);
        list.Add(b);
    }
    return list;
}

// The worst case for a mask: every other pixel see-through, 21 runs on each row.
ui::TImageList SpeckledList() {
    ui::TImageList list(42, 42, true);
    ui::TBitmap b(42, 42);
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 42; ++x) b.Pixels().Row(y)[x] = (x + y) % 2 ? 0x336699 : 0xFF00FF;
    b.Pixels().Row(41)[0] = 0xFF00FF;
    list.Add(b);
    return list;
}

ui::TImageList SeaList() {
    ui::TImageList list(42, 42, false);
    ui::TBitmap b(42, 42);
    b.Canvas().Brush.Color = ui::clNavy;
    b.Canvas().FillRect({0, 0, 42, 42});
    list.Add(b);
    return list;
}

// 14 x 14 cells of 42 pixels into the 588 x 588 view bitmap from one masked list.
void ComposeView(benchmark::State& state, const ui::TImageList& list, const ui::TImageList* under) {
    ui::TBitmap view(588, 588);
    for (auto _ : state) {
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 14; ++x) {
                if (under) under->Draw(view.Canvas(), x * 42, y * 42, 0);
                list.Draw(view.Canvas(), x * 42, y * 42, (x + y) % list.Count());
            }
        benchmark::DoNotOptimize(view.Pixels().Data());
    }
}
void BM_ComposeViewShips(benchmark::State& state) { ComposeView(state, ShipList(), nullptr); }
void BM_ComposeViewSpeckled(benchmark::State& state) { ComposeView(state, SpeckledList(), nullptr); }
// Sea tile (opaque) then a ship (masked) in every cell: 392 draws.
void BM_ComposeViewSeaAndShips(benchmark::State& state) {
    const ui::TImageList sea = SeaList();
    ComposeView(state, ShipList(), &sea);
}
BENCHMARK(BM_ComposeViewShips)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeViewSpeckled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeViewSeaAndShips)->Unit(benchmark::kMicrosecond);

// The view bitmap onto the 800 x 600 screen, as the map paint box does.
void BM_CopyRectView(benchmark::State& state) {
    ui::TBitmap view(588, 588);
    ui::Surface screen(800, 600);
    ui::TCanvas c(&screen);
    for (auto _ : state) {
        c.CopyRect(ui::Bounds(6, 6, 588, 588), view.Canvas(), {0, 0, 588, 588});
        benchmark::DoNotOptimize(screen.Data());
    }
}
BENCHMARK(BM_CopyRectView)->Unit(benchmark::kMicrosecond);

// One label's text at 8 points on a solid background.
void BM_TextOut(benchmark::State& state) {
    ui::Surface screen(800, 600);
    ui::TCanvas c(&screen);
    c.Font.SetSize(8);
    c.Brush.Color = ui::clBtnFace;
    c.TextOut(0, 0, "warm-up");
    for (auto _ : state) {
        c.TextOut(100, 200, "Destroyer Ajax: speed 30, armour 4/5");
        benchmark::DoNotOptimize(screen.Data());
    }
}
BENCHMARK(BM_TextOut)->Unit(benchmark::kMicrosecond);

}  // namespace
