// The memo's line wrapping: a line of ordinary text, and a damaged one of 32,000 control
// characters (which take no room) followed by 300 letters.
#include <benchmark/benchmark.h>

#include <string>

#include "ui/Look.h"
#include "ui/Memo.h"

namespace {

ui::TCanvas& Measure() {
    ui::TFont font;
    font.Name = "Arial";
    font.SetHeight(-13);
    return ui::look::MeasureCanvas(font);
}

void BM_MemoWrapText(benchmark::State& state) {
    std::string line;
    while (line.size() < 2000) line += "The convoy sailed at dawn under a grey sky, escorts on both flanks. ";
    ui::TCanvas& m = Measure();
    for (auto _ : state) benchmark::DoNotOptimize(ui::WrapMemoLine(m, line, 400));
}
BENCHMARK(BM_MemoWrapText)->Unit(benchmark::kMicrosecond);

void BM_MemoWrapControlCharacters(benchmark::State& state) {
    std::string line;
    for (int i = 0; i < 32000; ++i) line += static_cast<char>(1 + i % 8);
    line += std::string(300, 'w');
    ui::TCanvas& m = Measure();
    for (auto _ : state) benchmark::DoNotOptimize(ui::WrapMemoLine(m, line, 400));
}
BENCHMARK(BM_MemoWrapControlCharacters)->Unit(benchmark::kMillisecond);

}  // namespace
