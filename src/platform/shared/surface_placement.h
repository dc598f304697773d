#pragma once

// Where the 800 x 600 surface lies in the window's pixels.

#include <optional>

namespace velmira {

struct SurfacePlacement {
  int left = 0;
  int top = 0;
  int scale = 1;

  bool operator==(const SurfacePlacement&) const = default;
};

struct SurfacePoint {
  int x = 0;
  int y = 0;
};

// Full screen on a display of this size: centred, enlarged by the largest whole factor that
// fits, so every surface pixel becomes an equal square.
SurfacePlacement CentredPlacement(int displayWidth, int displayHeight);

// The surface pixel under a window pixel; nothing outside the surface.
std::optional<SurfacePoint> ToSurface(const SurfacePlacement& placement, int x, int y);

}  // namespace velmira
