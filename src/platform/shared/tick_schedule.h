#pragma once

#include <cstdint>

namespace velmira {

// When the game's ticks fall due: on a fixed beat counted from the moment the timer was
// switched on. A late tick does not shift the beat, and the deadlines it missed are dropped
// rather than made up in a burst, since every tick stands for exactly one interval of play.
//
// Ticks the game knows to be quiet (nothing to see or hear unless input arrives) may be
// postponed: the loop sleeps through their deadlines and runs them, each on its own beat,
// when it next wakes. Those are owed, not missed, and are never dropped.
class TickSchedule {
 public:
  explicit TickSchedule(std::uint64_t intervalMs) : interval_(intervalMs) {}

  // The first tick is one interval after now.
  void Restart(std::uint64_t nowMs) {
    next_ = nowMs + interval_;
    postponed_ = 0;
  }
  // The next `count` deadlines need not wake the loop.
  void Postpone(std::uint32_t count) { postponed_ = count; }
  // Takes a postponed tick whose deadline has passed; false when there is none.
  bool TakePostponed(std::uint64_t nowMs);
  // Whether the first tick that was not postponed is due.
  bool Due(std::uint64_t nowMs) const { return postponed_ == 0 && nowMs >= next_; }
  // Takes the tick that is due; the next deadline is the first one on the beat after now.
  void Take(std::uint64_t nowMs);
  // Milliseconds until the first deadline that was not postponed, 0 when it has passed.
  std::uint64_t TimeLeft(std::uint64_t nowMs) const {
    const std::uint64_t wake = next_ + postponed_ * interval_;
    return nowMs >= wake ? 0 : wake - nowMs;
  }

 private:
  std::uint64_t interval_;
  std::uint64_t next_ = 0;
  std::uint64_t postponed_ = 0;
};

}  // namespace velmira
