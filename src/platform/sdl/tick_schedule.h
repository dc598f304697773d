#pragma once

#include <cstdint>

namespace velmira {

// When the game's ticks fall due: on a fixed beat counted from the moment the timer was
// switched on. A late tick does not shift the beat, and the deadlines it missed are dropped
// rather than made up in a burst, since every tick stands for exactly one interval of play.
class TickSchedule {
 public:
  explicit TickSchedule(std::uint64_t intervalMs) : interval_(intervalMs) {}

  // The first tick is one interval after now.
  void Restart(std::uint64_t nowMs) { next_ = nowMs + interval_; }
  bool Due(std::uint64_t nowMs) const { return nowMs >= next_; }
  // Takes the tick that is due; the next deadline is the first one on the beat after now.
  void Take(std::uint64_t nowMs);
  // Milliseconds until the next deadline, 0 when it has passed.
  std::uint64_t TimeLeft(std::uint64_t nowMs) const { return Due(nowMs) ? 0 : next_ - nowMs; }

 private:
  std::uint64_t interval_;
  std::uint64_t next_ = 0;
};

}  // namespace velmira
