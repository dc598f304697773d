#pragma once

// The game timer (GameTimer), ticked by the message loop on the main thread.

#include <SDL.h>

#include "platform/shared/tick_schedule.h"
#include "platform/timer.h"

namespace velmira {

class SdlTimer final : public GameTimerDevice {
 public:
  SdlTimer() : schedule_(TimerInterval) {}

  void SetEnabled(bool enabled) override {
    if (enabled && !enabled_) schedule_.Restart(SDL_GetTicks64());
    enabled_ = enabled;
  }
  bool Enabled() const override { return enabled_; }

  TickSchedule& Schedule() { return schedule_; }

 private:
  bool enabled_ = false;
  TickSchedule schedule_;
};

}  // namespace velmira
