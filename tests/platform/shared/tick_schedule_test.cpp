#include "platform/shared/tick_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmira {
namespace {

// The moments at which a loop that wakes at the given times would tick.
std::vector<std::uint64_t> TicksAt(TickSchedule& schedule,
                                   const std::vector<std::uint64_t>& wakes) {
  std::vector<std::uint64_t> ticks;
  for (std::uint64_t now : wakes) {
    if (!schedule.Due(now)) continue;
    schedule.Take(now);
    ticks.push_back(now);
  }
  return ticks;
}

TEST(TickSchedule, FirstTickComesOneIntervalAfterSwitchingOn) {
  TickSchedule schedule(50);
  schedule.Restart(1000);
  EXPECT_FALSE(schedule.Due(1049));
  EXPECT_EQ(schedule.TimeLeft(1010), 40u);
  EXPECT_TRUE(schedule.Due(1050));
  EXPECT_EQ(schedule.TimeLeft(1050), 0u);
}

TEST(TickSchedule, LateTicksKeepTheBeat) {
  TickSchedule schedule(50);
  schedule.Restart(0);
  // Woken 7 ms late every time: the deadlines stay on multiples of 50.
  EXPECT_EQ(TicksAt(schedule, {57, 107, 157}), (std::vector<std::uint64_t>{57, 107, 157}));
  EXPECT_EQ(schedule.TimeLeft(157), 43u);
}

TEST(TickSchedule, MissedDeadlinesAreDroppedNotMadeUp) {
  TickSchedule schedule(50);
  schedule.Restart(0);
  // A stall of a third of a second gives one tick, then the next deadline on the beat.
  EXPECT_EQ(TicksAt(schedule, {330, 331, 340, 349, 350}), (std::vector<std::uint64_t>{330, 350}));
}

TEST(TickSchedule, RestartBeginsANewBeat) {
  TickSchedule schedule(50);
  schedule.Restart(0);
  schedule.Restart(1234);
  EXPECT_FALSE(schedule.Due(1283));
  EXPECT_TRUE(schedule.Due(1284));
}

TEST(TickSchedule, PostponedTicksAreOwedAndKeepTheirBeat) {
  TickSchedule schedule(50);
  schedule.Restart(0);
  schedule.Postpone(3);
  // The loop need not wake before the fourth deadline.
  EXPECT_EQ(schedule.TimeLeft(10), 190u);
  EXPECT_FALSE(schedule.Due(150));

  // Woken at 120 by input: the two passed ticks are taken, the third is not yet owed.
  std::vector<std::uint64_t> taken;
  while (schedule.TakePostponed(120)) taken.push_back(120);
  EXPECT_EQ(taken.size(), 2u);
  EXPECT_FALSE(schedule.Due(120));
  EXPECT_EQ(schedule.TimeLeft(120), 80u);  // the third postponed tick, then the one due at 200

  // Nothing postponed any more: the next deadline is on the old beat.
  schedule.Postpone(0);
  EXPECT_EQ(schedule.TimeLeft(120), 30u);
}

TEST(TickSchedule, ALateWakeRunsThePostponedTicksAndDropsOnlyTheRest) {
  TickSchedule schedule(50);
  schedule.Restart(0);
  schedule.Postpone(2);
  int owed = 0;
  while (schedule.TakePostponed(330)) ++owed;
  EXPECT_EQ(owed, 2);
  EXPECT_EQ(TicksAt(schedule, {330, 349, 350}), (std::vector<std::uint64_t>{330, 350}));

  schedule.Postpone(5);
  schedule.Restart(1000);  // switching the timer on again forgets what was postponed
  EXPECT_FALSE(schedule.TakePostponed(2000));
  EXPECT_TRUE(schedule.Due(1050));
}

}  // namespace
}  // namespace velmira
