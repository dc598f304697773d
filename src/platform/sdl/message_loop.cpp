/*
 * Drives the game from SDL's event queue. Each turn of Loop works out how long nothing is due,
 * sleeps or waits that long, hands waiting events to core_, window or surface, and then steps the
 * game and tends the sound. The loop ends when core_ stops running, which is checked between
 * events too, so events queued behind a closing one are left alone.
 */
#include "platform/sdl/message_loop.h"

#include <algorithm>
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

MessageLoop::MessageLoop(TMainForm& form, const SdlPlatform& platform)
    : PlatformHost(platform), core_(form, platform.timer, platform.input, *this) {}

void MessageLoop::Run() {
  core_.Guard([this] { Loop(); });
}

void MessageLoop::Loop() {
  SDL_StopTextInput();  // no input-method window for a game that reads keys only
  QuietWait quiet(pieces_.window.Handle());
  while (core_.Running()) {
    // Paired with RunPostponedTicks below, which comes right after the sleep and before events are
    // dispatched.
    core_.PostponeQuietTicks(quiet.Usable());
    const int wait = WaitTime();
    const bool slept = quiet.Sleep(wait);
    core_.RunPostponedTicks();
    if (!slept && core_.Running()) {
      SDL_Event event;
      // If QuietWait is usable the waiting is already done and a poll is enough; otherwise SDL
      // does the waiting here.
      const bool got = quiet.Usable() ? SDL_PollEvent(&event) : SDL_WaitEventTimeout(&event, wait);
      quiet.Pumped();
      if (got) {
        Dispatch(event);
        while (core_.Running() && SDL_PollEvent(&event)) Dispatch(event);
      }
    }
    pieces_.surface.TakeScaleChange();
    core_.Step();
    pieces_.sound.Rest(SDL_GetTicks64());
  }
}

// Milliseconds until the core or the sound is next due, or -1 for no limit. At time 1000, a core
// wait of 40 and a sound rest at 1016 give 16.
int MessageLoop::WaitTime() const {
  std::uint64_t wait = core_.WaitTime().value_or(std::numeric_limits<std::uint64_t>::max());
  const std::uint64_t now = SDL_GetTicks64();
  // A rest time already past gives 0; subtracting it unsigned would wrap to a huge wait.
  if (const auto rest = pieces_.sound.RestTime())
    wait = std::min(wait, *rest > now ? *rest - now : 0);
  if (wait == std::numeric_limits<std::uint64_t>::max()) return -1;
  // A longer wait is cut to what an int holds, and the next turn works out the remainder.
  return static_cast<int>(std::min<std::uint64_t>(wait, std::numeric_limits<int>::max()));
}

void MessageLoop::Dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      pieces_.window.RequestClose();
      core_.CloseWhenAsked();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID == pieces_.window.Id()) OnWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      core_.KeyDown(VirtualKeyOf(event.key.keysym), ShiftStateOf(event.key.keysym),
                    event.key.repeat != 0);
      break;
    case SDL_MOUSEMOTION:
      core_.PointerMoved(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Each button is passed on, with a flag telling whether it was the left one.
      core_.ButtonDown(event.button.x, event.button.y, event.button.button == SDL_BUTTON_LEFT);
      break;
    case SDL_MOUSEBUTTONUP:
      core_.ButtonUp(event.button.x, event.button.y, event.button.button == SDL_BUTTON_LEFT);
      break;
    default:
      break;
  }
}

void MessageLoop::OnWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      core_.SetFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      core_.SetFocus(false);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      pieces_.surface.Exposed();
      break;
    // SDL sends this for changes made by the program as well as by the user.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      pieces_.window.Resized();
      pieces_.surface.Resized();
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      pieces_.window.Resized();
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MOVED:
      pieces_.window.Moved();
      break;
    // For the last window SDL normally queues SDL_QUIT as well, so one click can ask to close by
    // both ways.
    case SDL_WINDOWEVENT_CLOSE:
      pieces_.window.RequestClose();
      core_.CloseWhenAsked();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      core_.PointerLeft();
      break;
    default:
      break;
  }
}

}  // namespace velmira
