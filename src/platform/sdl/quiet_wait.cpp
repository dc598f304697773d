#include "platform/sdl/quiet_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <wayland-client.h>

#include <algorithm>

namespace velmira {

namespace {

// SDL also keeps the screen saver away and settles display changes when it looks at its
// events, so it looks at least this often; a signal that ends the game is seen as soon.
constexpr std::uint64_t PumpAtLeastEveryMs = 1000;
// On Wayland, while a key is held, SDL looks this often, so its repeats come on time.
constexpr int KeyRepeatLookMs = 10;

}  // namespace

QuietWait::QuietWait(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info)) return;
  if (info.subsystem == SDL_SYSWM_X11) display_ = info.info.x11.display;
  if (info.subsystem == SDL_SYSWM_WAYLAND) wayland_ = info.info.wl.display;
}

bool QuietWait::Sleep(int timeoutMs) {
  if (!display_ && !wayland_) return false;
  const std::uint64_t now = SDL_GetTicks64();
  if (now >= lastPump_ + PumpAtLeastEveryMs) return false;
  const int longest = static_cast<int>(lastPump_ + PumpAtLeastEveryMs - now);
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return false;
  const int wait = timeoutMs < 0 ? longest : std::min(timeoutMs, longest);
  if (wayland_) return SleepOnWayland(wait) && wait == timeoutMs;
  // What already came in is SDL's to read. SDL sends what it asks of the server at once, and
  // Xlib's own flush would read the connection twice more.
  if (XEventsQueued(display_, QueuedAlready) > 0) return false;
  pollfd connection{ConnectionNumber(display_), POLLIN, 0};
  return poll(&connection, 1, wait) == 0 && wait == timeoutMs;
}

bool QuietWait::SleepOnWayland(int waitMs) {
  int keys = 0;
  const Uint8* held = SDL_GetKeyboardState(&keys);
  const bool keyHeld = std::any_of(held, held + keys, [](Uint8 down) { return down != 0; });
  // Fails where events already came in for SDL's queue; the reading is left to SDL.
  if (wl_display_prepare_read(wayland_) != 0) return false;
  wl_display_flush(wayland_);
  pollfd connection{wl_display_get_fd(wayland_), POLLIN, 0};
  // SDL repeats a held key itself, when it looks at its events.
  const int slice = keyHeld ? std::min(waitMs, KeyRepeatLookMs) : waitMs;
  const bool quiet = poll(&connection, 1, slice) == 0;
  wl_display_cancel_read(wayland_);
  return quiet && slice == waitMs;
}

}  // namespace velmira
