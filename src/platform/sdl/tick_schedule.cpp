/*
 * Moves the deadline by whole intervals.
 */
#include "platform/sdl/tick_schedule.h"

namespace velmira {

void TickSchedule::Take(std::uint64_t nowMs) {
  next_ += interval_;
  // Interval 10, next_ 20, now 45: adds 30, giving 50.
  if (next_ <= nowMs) next_ += ((nowMs - next_) / interval_ + 1) * interval_;
}

}  // namespace velmira
