#pragma once

// The game timer (GameTimer) on SDL's millisecond clock.

#include <SDL.h>

#include "platform/shared/scheduled_timer.h"

namespace velmira {

class SdlTimer final : public ScheduledTimer {
 public:
  SdlTimer() : ScheduledTimer(SDL_GetTicks64) {}
};

}  // namespace velmira
