// The timer component.
#include "ui/Timer.h"

#include "sys/Sys.h"
#include "ui/FormDesc.h"

namespace ui {

// Keeps a due tick that FireIfDue compares with the current one. Construction and destruction are
// reported to the control loop. Changing the enabled state or the interval starts a full new wait.
TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    TheControlLoop().TimerCreated(this);
    Restart();
}

TTimer::~TTimer() { TheControlLoop().TimerDestroyed(this); }

void TTimer::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Restart();
}

void TTimer::SetInterval(unsigned ms) {
    if (ms == interval_) return;
    interval_ = ms;
    Restart();
}

void TTimer::Restart() { due_ = sys::TickMs() + interval_; }

bool TTimer::FireIfDue(std::uint64_t now) {
    if (!Armed() || running_ || now < due_) return false;
    running_ = true;
    // Set before the handler runs, so a restart made inside OnTimer is kept. With interval 1000,
    // firing at 5000 gives 6000.
    due_ = now + interval_;
    TheControlLoop().Guard([this] { OnTimer(this); });
    running_ = false;
    return true;
}

const ComponentRegistration<TTimer> TTimer::registration_(
    "TTimer", "TComponent",
    {{"Enabled", [](auto& o, auto& v, auto&) { o.SetEnabled(DescBool(v)); }},
     {"Interval",
      [](auto& o, auto& v, auto&) {
          int ms = DescInt(v);
          // Checked before the cast, which would turn -1 into a huge interval; 0 passes and leaves
          // the timer unarmed.
          if (ms < 0) throw std::invalid_argument("negative interval");
          o.SetInterval(static_cast<unsigned>(ms));
      }},
     {"OnTimer", [](auto& o, auto& v, auto& ctx) { ctx.BindEvent(v, o.OnTimer); }}});

}  // namespace ui
