#pragma once

// Where the window opens when a place was stored for it.

#include <span>

namespace velmira {

struct DesktopRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct DesktopPoint {
  int x = 0;
  int y = 0;
  bool operator==(const DesktopPoint&) const = default;
};

// The outer corner for a window of this size stored at (left, top). The stored place stands
// while part of its title bar lies on a display. A place on no display (a monitor since
// unplugged, a damaged file) moves to the nearest display, as little as it takes to show the
// whole window, or its top-left part where the display is smaller. No displays: unchanged.
DesktopPoint PlaceOnDisplays(int left, int top, int width, int height,
                             std::span<const DesktopRect> displays);

}  // namespace velmira
