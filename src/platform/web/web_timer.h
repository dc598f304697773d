#pragma once

// The game timer (GameTimer) on absolute deadlines: the page's loop asks it when the next tick
// is due and arms the browser's timer for exactly then.

#include <functional>

#include "platform/shared/tick_schedule.h"
#include "platform/timer.h"
#include "platform/web/browser.h"

namespace velmira {

class WebTimer final : public GameTimerDevice {
 public:
  // changed: called whenever the timer is switched, so the loop can arm or cancel.
  explicit WebTimer(std::function<void()> changed) : changed_(std::move(changed)) {}

  void SetEnabled(bool enabled) override {
    enabled_ = enabled;
    if (enabled) schedule_.Restart(static_cast<std::uint64_t>(velmira_web_now()));
    if (changed_) changed_();
  }
  bool Enabled() const override { return enabled_; }
  TickSchedule& Schedule() { return schedule_; }

 private:
  std::function<void()> changed_;
  bool enabled_ = false;
  TickSchedule schedule_{TimerInterval};
};

}  // namespace velmira
