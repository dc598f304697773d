/*
 * Converts between surface pixels and window pixels in both directions. A placement comes from
 * CentredPlacement or PlacementOf; ScaleInto draws with its corner and whole scale, while the
 * pointer functions divide by its shown sizes to go back. LocatePointer tries the surface first
 * and the strip above it second.
 */
#include "platform/shared/surface_placement.h"

#include <algorithm>

#include "platform/pixels.h"

namespace velmira {

SurfacePlacement CentredPlacement(int displayWidth, int displayHeight) {
  // A display smaller than the surface gives a factor of 0, raised to 1 here; the margins then
  // turn negative and ScaleInto clips the overhang. 2560 x 1440 gives min(3, 2) = 2, left 480 and
  // top 120.
  const int scale =
      std::max(1, std::min(displayWidth / SurfaceWidth, displayHeight / SurfaceHeight));
  return SurfacePlacement{.left = (displayWidth - SurfaceWidth * scale) / 2,
                          .top = (displayHeight - SurfaceHeight * scale) / 2,
                          .scale = scale};
}

namespace {

// Each of the pixels written scale times over: a fixed count the compiler unrolls.
template <int Scale>
void Widen(const Pixel* in, int count, Pixel* out) {
  for (int i = 0; i < count; ++i, out += Scale)
    for (int k = 0; k < Scale; ++k) out[k] = in[i];
}

void Widen(const Pixel* in, int count, Pixel* out, int scale) {
  // Turns the run-time scale into a fixed loop count for 2 to 4; larger scales fill square by
  // square.
  switch (scale) {
    case 1:
      return static_cast<void>(std::copy_n(in, count, out));
    case 2:
      return Widen<2>(in, count, out);
    case 3:
      return Widen<3>(in, count, out);
    case 4:
      return Widen<4>(in, count, out);
    default:
      for (int i = 0; i < count; ++i) std::fill_n(out + i * scale, scale, in[i]);
  }
}

// The picture pixel under the middle of a window pixel, of `shown` showing `size`.
int Under(long at, int shown, int size) {
  // Doubling keeps the half pixel of the middle in integers: with 800 shown as 1200, window pixels
  // 1 and 2 both give 1.
  return static_cast<int>((2 * at + 1) * size / (2L * shown));
}

}  // namespace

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
  // The surface columns whose squares the window shows whole; a cut one at either edge is
  // filled on its own.
  const int firstWhole = (target.x - placement.left + scale - 1) / scale;
  // With scale 3, left 0 and a target from 4 to 11, only column 2 is whole; column 1 fills 4 to 5
  // and column 3 fills 9 to 10.
  const int endWhole = (right - placement.left) / scale;
  int madeFrom = -1;  // the surface row the last window row was made from
  for (int y = target.y; y < target.y + target.height; ++y) {
    const int from = (y - placement.top) / scale;
    Pixel* row = window.Row(y);
    // The rows a surface row becomes are alike: made once, copied for the others.
    if (from == madeFrom) {
      // Rows run downwards, so the row above is already complete across the target's width.
      std::copy_n(window.Row(y - 1) + target.x, target.width, row + target.x);
      continue;
    }
    madeFrom = from;
    const Pixel* in = surface.Row(from);
    const int wholeLeft = placement.left + firstWhole * scale;
    // A target inside one square has endWhole below firstWhole; without the max, the last fill
    // would start left of the target. The lead fill then covers it all.
    const int wholeRight = std::max(wholeLeft, placement.left + endWhole * scale);
    const int leadEnd = std::min(wholeLeft, right);
    if (target.x < leadEnd)
      std::fill(row + target.x, row + leadEnd, in[(target.x - placement.left) / scale]);
    if (endWhole > firstWhole)
      Widen(in + firstWhole, endWhole - firstWhole, row + wholeLeft, scale);
    if (wholeRight < right)
      std::fill(row + wholeRight, row + right, in[(right - 1 - placement.left) / scale]);
  }
}

std::optional<SurfacePoint> ToSurface(const SurfacePlacement& placement, int x, int y) {
  const long dx = x - placement.left;
  const long dy = y - placement.top;
  // Tested before dividing, because division rounds towards zero and would put a pixel just left
  // of the surface in column 0.
  if (dx < 0 || dy < 0) return std::nullopt;
  const SurfacePoint point{Under(dx, placement.ShownWidth(), SurfaceWidth),
                           Under(dy, placement.ShownHeight(), SurfaceHeight)};
  if (point.x >= SurfaceWidth || point.y >= SurfaceHeight) return std::nullopt;
  return point;
}

PointerSpot LocatePointer(const SurfacePlacement& placement, int stripHeight, int x, int y) {
  if (const auto point = ToSurface(placement, x, y))
    return {PointerSpot::Area::Surface, point->x, point->y};
  const int rows = placement.ShownStrip(stripHeight);
  const long dx = x - placement.left;
  const long dy = y - (placement.top - rows);
  // ToStrip does not clip, so the bounds are checked here first.
  if (stripHeight <= 0 || rows <= 0 || dx < 0 || dx >= placement.ShownWidth() || dy < 0 ||
      dy >= rows)
    return {};
  const SurfacePoint point = ToStrip(placement, stripHeight, x, y);
  return {PointerSpot::Area::Toolbar, point.x, point.y};
}

SurfacePoint ToStrip(const SurfacePlacement& placement, int stripHeight, int x, int y) {
  // At least one row, so the division below never has a zero divisor.
  const int rows = std::max(1, placement.ShownStrip(stripHeight));
  const long dx = x - placement.left;
  const long dy = y - (placement.top - rows);
  // Floor division, so a pixel left of or above the strip maps outside it too.
  const auto under = [](long at, int shown, int size) {
    const long twice = (2 * at + 1) * size;
    const long whole = 2L * shown;
    // At twice the size, dx = -1 gives -800 over 3200, which becomes -1 and not 0.
    return static_cast<int>(twice >= 0 ? twice / whole : -((-twice + whole - 1) / whole));
  };
  return {under(dx, placement.ShownWidth(), SurfaceWidth), under(dy, rows, stripHeight)};
}

SurfacePlacement PlacementOf(const PictureFit& fit) {
  const PixelRect surface = fit.Surface();
  // Width and height stay 0 here, so the shown size follows from the factor; the other filters
  // give their sizes outright.
  if (fit.filter == PictureFilter::Nearest)
    return {.left = surface.x, .top = surface.y, .scale = fit.factor};
  return {.left = surface.x,
          .top = surface.y,
          .scale = 1,
          .width = surface.width,
          .height = surface.height,
          .stripRows = fit.stripHeight};
}

}  // namespace velmira
