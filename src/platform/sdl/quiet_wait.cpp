#include "platform/sdl/quiet_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>

namespace velmira {

namespace {

// SDL also keeps the screen saver away and settles display changes when it looks at its
// events, so it looks at least this often; a signal that ends the game is seen as soon.
constexpr std::uint64_t PumpAtLeastEveryMs = 1000;

}  // namespace

QuietWait::QuietWait(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    display_ = info.info.x11.display;
}

bool QuietWait::Sleep(int timeoutMs) {
  if (!display_) return false;
  const std::uint64_t now = SDL_GetTicks64();
  if (now >= lastPump_ + PumpAtLeastEveryMs) return false;
  const int longest = static_cast<int>(lastPump_ + PumpAtLeastEveryMs - now);
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return false;
  // What already came in is SDL's to read. SDL sends what it asks of the server at once, and
  // Xlib's own flush would read the connection twice more.
  if (XEventsQueued(display_, QueuedAlready) > 0) return false;
  pollfd connection{ConnectionNumber(display_), POLLIN, 0};
  const int wait = timeoutMs < 0 ? longest : std::min(timeoutMs, longest);
  return poll(&connection, 1, wait) == 0 && wait == timeoutMs;
}

}  // namespace velmira
