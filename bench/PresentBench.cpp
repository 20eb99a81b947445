// Composing and presenting the screen: a maximised form with a centred one over it.
#include <benchmark/benchmark.h>

#include "sys/Sys.h"
#include "ui/Application.h"

namespace {

// Adds nothing to TForm; it supplies the class name that the form texts below give on their object
// line.
class TBenchForm : public ui::TForm {};

std::unique_ptr<ui::TForm> MakeForm(const char* text) {
    auto f = std::make_unique<TBenchForm>();
    f->BuildFromText("TBenchForm", text);
    return f;
}

void BM_ComposeAndPresentTwoForms(benchmark::State& state) {
    sys::Init(sys::Backend::Headless);
    auto menu = MakeForm(R"(
object BenchForm: TBenchForm
  BorderStyle = bsNone
  WindowState = wsMaximized
  Color = clSilver
end
)");
    auto message = MakeForm(R"(
object BenchForm: TBenchForm
  BorderStyle = bsNone
  Position = poScreenCenter
  ClientWidth = 346
  ClientHeight = 240
  Color = clNavy
end
)");
    // The order matters: the centred form is shown second so that it lies over the maximised one.
    menu->Show();
    message->Show();
    // Handles the messages that showing the forms left waiting, which keeps that work out of the
    // timed loop.
    ui::Application().ProcessMessages();
    for (auto _ : state) {
        ui::PresentScreen();
        benchmark::DoNotOptimize(sys::ScreenPixels()[0]);
    }
    state.SetItemsProcessed(state.iterations());
    // The forms are destroyed while the application is still as they knew it, the top one first;
    // the reset follows.
    message.reset();
    menu.reset();
    ui::Application().Reset();
}
BENCHMARK(BM_ComposeAndPresentTwoForms)->Unit(benchmark::kMicrosecond);

}  // namespace
