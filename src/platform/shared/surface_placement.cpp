#include "platform/shared/surface_placement.h"

#include <algorithm>

#include "platform/pixels.h"

namespace velmira {

SurfacePlacement CentredPlacement(int displayWidth, int displayHeight) {
  const int scale =
      std::max(1, std::min(displayWidth / SurfaceWidth, displayHeight / SurfaceHeight));
  return SurfacePlacement{.left = (displayWidth - SurfaceWidth * scale) / 2,
                          .top = (displayHeight - SurfaceHeight * scale) / 2,
                          .scale = scale};
}

std::optional<SurfacePoint> ToSurface(const SurfacePlacement& placement, int x, int y) {
  const int dx = x - placement.left;
  const int dy = y - placement.top;
  if (dx < 0 || dy < 0) return std::nullopt;
  const SurfacePoint point{dx / placement.scale, dy / placement.scale};
  if (point.x >= SurfaceWidth || point.y >= SurfaceHeight) return std::nullopt;
  return point;
}

}  // namespace velmira
