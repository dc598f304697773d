#pragma once

// Where the 800 x 600 surface lies in the window's pixels.

#include <optional>

#include "platform/pixels.h"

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

// Puts one area of the surface into the window's pixels as the placement shows it, each
// pixel a scale x scale square; what falls outside the window is left out. Both views hold
// 0x00RRGGBB pixels.
void ScaleInto(PixelView surface, const PixelRect& area, PixelView window,
               const SurfacePlacement& placement);

// The surface pixel under a window pixel; nothing outside the surface.
std::optional<SurfacePoint> ToSurface(const SurfacePlacement& placement, int x, int y);

// What a window pixel shows: the toolbar strip above the surface (stripHeight rows, 0 in full
// screen), the surface, or the black around it. x and y are the strip's or the surface's own.
struct PointerSpot {
  enum class Area { Toolbar, Surface, Outside };
  Area area = Area::Outside;
  int x = 0;
  int y = 0;
};
PointerSpot LocatePointer(const SurfacePlacement& placement, int stripHeight, int x, int y);

}  // namespace velmira
