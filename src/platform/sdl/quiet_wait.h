#pragma once

// Waiting for the next tick on X11 or Wayland without SDL's event pump while nothing can have
// arrived.
// SDL's own wait looks at the X connection a dozen times around every sleep; on a machine
// where each system call is dear that costs as much as a frame. This looks once, sleeps on
// the connection, and leaves everything that did arrive to SDL.

#include <SDL.h>

#include <cstdint>

struct _XDisplay;
struct wl_display;

namespace velmira {

// Goal: processor in play at most 1.0 x the floor (1.48 x with SDL's own wait); on Wayland,
// play at most 1.5 x X11's.
class QuietWait {
 public:
  // Finds the window's X or Wayland connection; without one it is never usable.
  explicit QuietWait(SDL_Window* window);

  bool Usable() const { return display_ != nullptr || wayland_ != nullptr; }
  // Sleeps up to timeoutMs (forever when negative) unless SDL or the X connection holds an
  // event, or SDL has not looked at its events for a while; true when the time passed with
  // nothing to look at, false when SDL should look now.
  bool Sleep(int timeoutMs);
  // SDL has just looked at its events.
  void Pumped() { lastPump_ = SDL_GetTicks64(); }

 private:
  bool SleepOnWayland(int waitMs);

  _XDisplay* display_ = nullptr;
  wl_display* wayland_ = nullptr;
  std::uint64_t lastPump_ = 0;
};

}  // namespace velmira
