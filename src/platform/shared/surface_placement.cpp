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

void ScaleInto(PixelView surface, const PixelRect& area, PixelView window,
               const SurfacePlacement& placement) {
  const int scale = placement.scale;
  const PixelRect inside = Intersection(area, {0, 0, surface.width, surface.height});
  const PixelRect target =
      Intersection({placement.left + inside.x * scale, placement.top + inside.y * scale,
                    inside.width * scale, inside.height * scale},
                   {0, 0, window.width, window.height});
  if (inside.Empty() || target.Empty()) return;
  const int right = target.x + target.width;
  int madeFrom = -1;  // the surface row the last window row was made from
  for (int y = target.y; y < target.y + target.height; ++y) {
    const int from = (y - placement.top) / scale;
    Pixel* out = window.Row(y) + target.x;
    // The rows a surface row becomes are alike: made once, copied for the others.
    if (from == madeFrom) {
      std::copy_n(window.Row(y - 1) + target.x, target.width, out);
      continue;
    }
    madeFrom = from;
    const Pixel* in = surface.Row(from);
    for (int x = target.x; x < right;) {
      const int column = (x - placement.left) / scale;
      const int end = std::min(right, placement.left + (column + 1) * scale);
      std::fill(window.Row(y) + x, window.Row(y) + end, in[column]);
      x = end;
    }
  }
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
