#pragma once

// Where the 800 x 600 surface and the toolbar strip above it lie in the window's pixels.

#include <optional>

#include "platform/pixels.h"
#include "platform/shared/picture_fit.h"

namespace velmira {

// The surface's top-left corner in the window, and its size there: scale times its own, or
// width x height where those are set. The strip's rows lie just above it, as wide.
struct SurfacePlacement {
  int left = 0;
  int top = 0;
  int scale = 1;
  int width = 0;
  int height = 0;
  int stripRows = 0;  // the strip's window rows; 0 for scale times its own

  int ShownWidth() const { return width > 0 ? width : SurfaceWidth * scale; }
  int ShownHeight() const { return height > 0 ? height : SurfaceHeight * scale; }
  int ShownStrip(int stripHeight) const { return stripRows > 0 ? stripRows : stripHeight * scale; }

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

// Where a pointer at a window pixel is: on the strip of stripHeight rows (0 when none), on the
// surface, or on neither; x and y are then the strip's or the surface's own pixels.
struct PointerSpot {
  enum class Area { Toolbar, Surface, Outside } area = Area::Outside;
  int x = 0;
  int y = 0;
};
PointerSpot LocatePointer(const SurfacePlacement& placement, int stripHeight, int x, int y);
// The strip pixel a window pixel maps to, also beyond the strip: where a button press that
// began on the strip is let go.
SurfacePoint ToStrip(const SurfacePlacement& placement, int stripHeight, int x, int y);

// The placement of a fitted picture's surface and strip.
SurfacePlacement PlacementOf(const PictureFit& fit);

}  // namespace velmira
