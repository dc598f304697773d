#pragma once

// The game timer (GameTimer), ticked by the message loop on the main thread, and the loop's
// clock in milliseconds.

#include <cstdint>

#include "platform/shared/tick_schedule.h"
#include "platform/timer.h"

namespace velmira {

// Milliseconds from the performance counter: GetTickCount moves in 15.6 ms steps.
std::uint64_t NowMs();

class Win32Timer final : public GameTimerDevice {
 public:
  Win32Timer() : schedule_(TimerInterval) {}

  void SetEnabled(bool enabled) override {
    if (enabled && !enabled_) schedule_.Restart(NowMs());
    enabled_ = enabled;
  }
  bool Enabled() const override { return enabled_; }
  TickSchedule& Schedule() { return schedule_; }

 private:
  bool enabled_ = false;
  TickSchedule schedule_;
};

}  // namespace velmira
