/*
 * Moves the deadline on in whole intervals, so a late call never shifts the beat.
 */
#include "platform/shared/tick_schedule.h"

namespace velmira {

bool TickSchedule::TakePostponed(std::uint64_t nowMs) {
  if (postponed_ == 0 || nowMs < next_) return false;
  next_ += interval_;
  --postponed_;
  return true;
}

void TickSchedule::Take(std::uint64_t nowMs) {
  next_ += interval_;
  // With interval 10, a deadline of 20 and now 45, 30 becomes 50.
  if (next_ <= nowMs) next_ += ((nowMs - next_) / interval_ + 1) * interval_;
}

}  // namespace velmira
