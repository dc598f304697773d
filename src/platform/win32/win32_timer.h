#pragma once

// The game timer (GameTimer) on the loop's clock in milliseconds.

#include <cstdint>

#include "platform/shared/scheduled_timer.h"

namespace velmira {

// Milliseconds from the performance counter: GetTickCount moves in 15.6 ms steps.
std::uint64_t NowMs();

class Win32Timer final : public ScheduledTimer {
 public:
  Win32Timer() : ScheduledTimer(NowMs) {}
};

}  // namespace velmira
