#include "platform/shared/loop_core.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "game/main_form.h"
#include "platform/shared/key_input.h"
#include "platform/shared/scheduled_timer.h"

namespace velmira {

namespace {

// How often the toolbar hears that the pointer rests on it, so its hint can appear.
constexpr std::uint64_t ToolbarRestStep = 100;

}  // namespace

bool LoopCore::Ticking() const {
  return running_ && focused_ && timer_.Enabled();
}

void LoopCore::StoreAfterFailure() {
  const bool wasRunning = running_;
  running_ = false;
  if (closing_ || !wasRunning) return;
  closing_ = true;
  try {
    form_.FormCloseQuery();
  } catch (const std::exception& e) {
    std::cerr << "velmira: the settings were not stored: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "velmira: the settings were not stored\n";
  }
}

// Goal: processor in play at most 1.0 x the floor (1.09 x without the postponing).
void LoopCore::PostponeQuietTicks(bool waitWakesForInput) {
  // A pad is read by the ticks themselves, so with one every tick runs on time.
  const bool postpone = waitWakesForInput && Ticking() && !input_.ReadsEveryTick();
  timer_.Schedule().Postpone(postpone ? form_.QuietTicksAhead() : 0);
}

std::optional<std::uint64_t> LoopCore::WaitTime() const {
  if (running_ && !firstFrameShown_) return 0;
  std::optional<std::uint64_t> wait;
  if (Ticking()) wait = timer_.Schedule().TimeLeft(host_.Now());
  if (overToolbar_) wait = std::min(wait.value_or(ToolbarRestStep), ToolbarRestStep);
  return wait;
}

int LoopCore::RunPostponedTicks() {
  int ticks = 0;
  while (Ticking() && timer_.Schedule().TakePostponed(host_.Now())) {
    form_.GameTimerTimer();
    ++ticks;
    CloseWhenAsked();
  }
  return ticks;
}

int LoopCore::Step() {
  if (!running_) return 0;
  if (!firstFrameShown_) {
    // Ticks wait for the focus, but a window without it still shows the game: one tick
    // paints the title at once. Some desktops (Wayland's) focus only a window that has
    // shown something, and a page shows it under its prompt to click.
    firstFrameShown_ = true;
    form_.GameTimerTimer();
    CloseWhenAsked();
    return 1;
  }
  const std::uint64_t now = host_.Now();
  if (overToolbar_) {
    form_.ToolbarIdle(static_cast<int>(now - restSince_));
    restSince_ = now;
  }
  if (!Ticking() || !timer_.Schedule().Due(now)) return 0;
  timer_.Schedule().Take(now);
  form_.GameTimerTimer();
  CloseWhenAsked();
  return 1;
}

void LoopCore::SetFocus(bool focused) {
  if (focused == focused_ || !running_) return;
  focused_ = focused;
  input_.SetFocused(focused);
  host_.SetAudible(focused);
  if (focused)
    form_.AppActivate();
  else
    form_.AppDeactivate();
  CloseWhenAsked();
}

void LoopCore::KeyDown(VirtualKey key, TShiftState shift, bool repeat) {
  if (!running_) return;
  // A key with Alt is a command of the window (Alt+Enter, Alt+F4), never a move; held on,
  // it commands nothing more.
  if (!input_.KeyWentDown(key, shift, repeat)) return;
  form_.FormKeyDown(key, shift);
  // The desktop's own close command, for desktops and browsers that pass it on.
  if (key == VK_F4 && shift.Alt) host_.RequestClose();
  CloseWhenAsked();
}

void LoopCore::LeaveToolbar() {
  if (!overToolbar_) return;
  overToolbar_ = false;
  form_.ToolbarMouseLeave();
}

void LoopCore::PointerMoved(int x, int y) {
  if (!running_) return;
  const PointerSpot spot = host_.Locate(x, y);
  host_.PointerOverToolbar(spot.area == PointerSpot::Area::Toolbar);
  if (spot.area == PointerSpot::Area::Toolbar) {
    if (!overToolbar_) restSince_ = host_.Now();
    overToolbar_ = true;
    host_.PointerOverSurface(false);
    form_.ToolbarMouseMove(spot.x, spot.y);
  } else {
    LeaveToolbar();
    const bool over = spot.area == PointerSpot::Area::Surface;
    // In full screen the pointer is hidden on the margins around the surface too.
    host_.PointerOverSurface(over || host_.FullScreen());
    if (over) form_.DXDrawMouseMove(spot.x, spot.y);
  }
  CloseWhenAsked();
}

void LoopCore::PointerLeft() {
  if (!running_) return;
  LeaveToolbar();
  host_.PointerOverToolbar(false);
  host_.PointerOverSurface(false);
  CloseWhenAsked();
}

void LoopCore::ButtonDown(int x, int y, bool primary) {
  if (!running_) return;
  const PointerSpot spot = host_.Locate(x, y);
  if (spot.area == PointerSpot::Area::Toolbar) {
    if (primary) {
      toolbarPressed_ = true;
      host_.CaptureToolbarPress(true);
      form_.ToolbarMouseDown(spot.x, spot.y);
    }
  } else if (spot.area == PointerSpot::Area::Surface) {
    form_.DXDrawMouseDown(spot.x, spot.y);
  }
  CloseWhenAsked();
}

void LoopCore::ButtonUp(int x, int y, bool primary) {
  if (!running_ || !toolbarPressed_ || !primary) return;
  toolbarPressed_ = false;
  host_.CaptureToolbarPress(false);
  // A release off the strip lets the button go without clicking it.
  const PointerSpot spot = host_.Locate(x, y);
  if (spot.area == PointerSpot::Area::Toolbar)
    form_.ToolbarMouseUp(spot.x, spot.y);
  else
    form_.ToolbarMouseUp(-1, -1);
  CloseWhenAsked();
}

void LoopCore::CloseWhenAsked() {
  if (!running_ || closing_ || !host_.TakeCloseRequest()) return;
  closing_ = true;
  if (form_.FormCloseQuery()) running_ = false;
  closing_ = false;
}

void LoopCore::EndSession() {
  if (!running_) return;
  running_ = false;
  closing_ = true;
  form_.FormCloseQuery();
  closing_ = false;
}

}  // namespace velmira
