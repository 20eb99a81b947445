#pragma once
// The timer component.
#include <cstdint>
#include "ui/Controls.h"

namespace ui {

// Fires OnTimer from the message loop (also inside modal loops) once its interval has
// elapsed. After a long busy wait it fires once, not once per missed interval; a timer whose
// handler is running does not fire again until the handler returns.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    const char* ClassName() const override { return "TTimer"; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned ms);
    TNotifyEvent OnTimer;

    // ---- Used by the message loop ----
    std::uint64_t Due() const { return due_; }
    bool Running() const { return running_; }
    bool Armed() const { return enabled_ && interval_ > 0 && OnTimer != nullptr; }
    // Runs OnTimer when due at tick now; the next due time is one interval after now.
    bool FireIfDue(std::uint64_t now);

private:
    void Restart();
    bool enabled_ = true;
    unsigned interval_ = 1000;
    std::uint64_t due_ = 0;
    bool running_ = false;

private:
    static const ComponentRegistration<TTimer> registration_;  // its type and properties
};

}  // namespace ui
