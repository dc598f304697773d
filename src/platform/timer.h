#pragma once

#include <cstdint>

namespace velmira {

// The game timer (GameTimer): ticks every Interval ms while enabled and the program is active.
class GameTimerDevice {
 public:
  virtual ~GameTimerDevice() = default;
  // Switching on restarts the timer's clock: the next tick is one interval later.
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
};

inline constexpr std::uint32_t TimerInterval = 50;

}  // namespace velmira
