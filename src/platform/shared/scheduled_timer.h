#pragma once

// The game timer (GameTimer) of a desktop loop: the loop ticks it on the main thread when its
// schedule says a tick is due, reading the platform's millisecond clock.

#include <cstdint>

#include "platform/shared/tick_schedule.h"
#include "platform/timer.h"

namespace velmira {

class ScheduledTimer : public GameTimerDevice {
 public:
  using Clock = std::uint64_t (*)();
  explicit ScheduledTimer(Clock now) : now_(now), schedule_(TimerInterval) {}

  void SetEnabled(bool enabled) override {
    if (enabled && !enabled_) schedule_.Restart(now_());
    enabled_ = enabled;
  }
  bool Enabled() const override { return enabled_; }
  std::uint64_t Now() const { return now_(); }
  TickSchedule& Schedule() { return schedule_; }

 private:
  Clock now_;
  bool enabled_ = false;
  TickSchedule schedule_;
};

}  // namespace velmira
