#include "platform/sdl/message_loop.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <limits>

#include "game/main_form.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/quiet_wait.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_timer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_surface.h"

namespace velmira {

namespace {

// How often the toolbar hears that the pointer rests on it, so its hint can appear.
constexpr std::uint64_t ToolbarRestStep = 100;

}  // namespace

void MessageLoop::Run() {
  try {
    Loop();
  } catch (...) {
    // Whatever broke the loop, the best score and the settings are stored as at a close,
    // unless the close handling itself is what failed.
    if (!closing_) {
      closing_ = true;
      try {
        form_.FormCloseQuery();
      } catch (const std::exception& e) {
        std::cerr << "velmira: the settings were not stored: " << e.what() << '\n';
      } catch (...) {
        std::cerr << "velmira: the settings were not stored\n";
      }
    }
    throw;
  }
}

void MessageLoop::Loop() {
  SDL_StopTextInput();  // no input-method window for a game that reads keys only
  QuietWait quiet(sdl_.window.Handle());
  while (running_) {
    PostponeQuietTicks(quiet.Usable());
    const int wait = WaitTime(SDL_GetTicks64());
    const bool slept = quiet.Sleep(wait);
    // Postponed ticks come before whatever woke the loop: they fell due before it arrived.
    RunPostponedTicks(SDL_GetTicks64());
    if (!running_) break;
    if (!slept) {
      SDL_Event event;
      const bool got = quiet.Usable() ? SDL_PollEvent(&event) : SDL_WaitEventTimeout(&event, wait);
      quiet.Pumped();
      if (got) {
        Dispatch(event);
        while (running_ && SDL_PollEvent(&event)) Dispatch(event);
      }
    }
    if (!running_) break;
    const std::uint64_t now = SDL_GetTicks64();
    RestOnToolbar(now);
    TickWhenDue(now);
    sdl_.sound.Rest(SDL_GetTicks64());
  }
}

int MessageLoop::WaitTime(std::uint64_t now) const {
  std::uint64_t wait = std::numeric_limits<std::uint64_t>::max();
  if (sdl_.timer.Enabled() && focused_) wait = sdl_.timer.Schedule().TimeLeft(now);
  if (overToolbar_) wait = std::min(wait, ToolbarRestStep);
  if (const auto rest = sdl_.sound.RestTime()) wait = std::min(wait, *rest > now ? *rest - now : 0);
  if (wait == std::numeric_limits<std::uint64_t>::max()) return -1;
  return static_cast<int>(std::min<std::uint64_t>(wait, std::numeric_limits<int>::max()));
}

// Goal: processor in play at most 1.0 x the floor (1.09 x without the postponing).
void MessageLoop::PostponeQuietTicks(bool canSleepThrough) {
  // Only a wait that wakes for every kind of input may sleep through ticks: a pad is read
  // by the ticks themselves, and SDL's own wait cannot be trusted to wake for the X events.
  const bool ticking = sdl_.timer.Enabled() && focused_;
  const bool postpone = canSleepThrough && ticking && !sdl_.input.ReadsEveryTick();
  sdl_.timer.Schedule().Postpone(postpone ? form_.QuietTicksAhead() : 0);
}

void MessageLoop::RunPostponedTicks(std::uint64_t now) {
  while (running_ && sdl_.timer.Enabled() && focused_ && sdl_.timer.Schedule().TakePostponed(now)) {
    form_.GameTimerTimer();
    CloseWhenAsked();
  }
}

void MessageLoop::TickWhenDue(std::uint64_t now) {
  if (!sdl_.timer.Enabled() || !focused_ || !sdl_.timer.Schedule().Due(now)) return;
  sdl_.timer.Schedule().Take(now);
  form_.GameTimerTimer();
  CloseWhenAsked();
}

void MessageLoop::RestOnToolbar(std::uint64_t now) {
  if (!overToolbar_) return;
  form_.ToolbarIdle(static_cast<int>(now - restSince_));
  restSince_ = now;
}

void MessageLoop::Dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      sdl_.window.RequestClose();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID == sdl_.window.Id()) OnWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      OnKeyDown(event.key);
      break;
    case SDL_MOUSEMOTION:
      OnPointerMoved(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      OnButtonDown(event.button);
      break;
    case SDL_MOUSEBUTTONUP:
      OnButtonUp(event.button);
      break;
    default:
      break;
  }
  CloseWhenAsked();
}

void MessageLoop::OnWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetFocus(false);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      sdl_.surface.Exposed();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      sdl_.surface.Resized();
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MOVED:
      sdl_.window.Moved();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      sdl_.window.RequestClose();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      LeaveToolbar();
      break;
    default:
      break;
  }
}

void MessageLoop::SetFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  sdl_.input.SetFocused(focused);
  sdl_.sound.SetAudible(focused);
  if (focused)
    form_.AppActivate();
  else
    form_.AppDeactivate();
}

void MessageLoop::OnKeyDown(const SDL_KeyboardEvent& event) {
  const VirtualKey key = VirtualKeyOf(event.keysym);
  const TShiftState shift = ShiftStateOf(event.keysym);
  form_.FormKeyDown(key, shift);
  // The desktop's own close command, for desktops that do not give it.
  if (key == VK_F4 && shift.Alt) sdl_.window.RequestClose();
}

bool MessageLoop::OverStrip(int y) const {
  return y < sdl_.surface.StripHeight();
}

void MessageLoop::LeaveToolbar() {
  if (!overToolbar_) return;
  overToolbar_ = false;
  form_.ToolbarMouseLeave();
}

void MessageLoop::OnPointerMoved(int x, int y) {
  if (OverStrip(y)) {
    if (!overToolbar_) restSince_ = SDL_GetTicks64();
    overToolbar_ = true;
    sdl_.window.PointerOverSurface(false);
    form_.ToolbarMouseMove(x, y);
    return;
  }
  LeaveToolbar();
  const auto point = ToSurface(sdl_.surface.Placement(), x, y);
  // In full screen the pointer is hidden on the margins around the surface too.
  sdl_.window.PointerOverSurface(point.has_value() || sdl_.window.FullScreen());
  if (point) form_.DXDrawMouseMove(point->x, point->y);
}

void MessageLoop::OnButtonDown(const SDL_MouseButtonEvent& event) {
  if (OverStrip(event.y)) {
    if (event.button != SDL_BUTTON_LEFT) return;
    toolbarPressed_ = true;
    form_.ToolbarMouseDown(event.x, event.y);
    return;
  }
  if (const auto point = ToSurface(sdl_.surface.Placement(), event.x, event.y))
    form_.DXDrawMouseDown(point->x, point->y);
}

void MessageLoop::OnButtonUp(const SDL_MouseButtonEvent& event) {
  if (!toolbarPressed_ || event.button != SDL_BUTTON_LEFT) return;
  toolbarPressed_ = false;
  form_.ToolbarMouseUp(event.x, event.y);
}

void MessageLoop::CloseWhenAsked() {
  if (!running_ || !sdl_.window.TakeCloseRequest()) return;
  closing_ = true;
  if (form_.FormCloseQuery()) running_ = false;
  closing_ = false;
}

}  // namespace velmira
