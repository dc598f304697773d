#pragma once

// The game timer (GameTimer) on the page's clock: the loop asks its schedule when the next
// tick is due and arms the browser's timer for exactly then.

#include <cstdint>

#include "platform/shared/scheduled_timer.h"
#include "platform/web/browser.h"

namespace velmira {

inline std::uint64_t WebNowMs() {
  return static_cast<std::uint64_t>(velmira_web_now());
}

class WebTimer final : public ScheduledTimer {
 public:
  WebTimer() : ScheduledTimer(WebNowMs) {}
};

}  // namespace velmira
