/*
 * Converts between logical units and device pixels in whole numbers, with ScaleUnit standing for a
 * scale of 1.
 */
#include "platform/shared/device_scale.h"

namespace velmira {

namespace {

// A device coordinate in logical units, halves rounded up; negative ones too.
int ToLogical(long device, int scale120) {
  // Adds half a unit, then divides rounding down, which the negative branch does by hand as C++
  // truncates towards zero. At scale 2, 3 gives 2 and -3 gives -1.
  const long twice = 2 * device * ScaleUnit + scale120;
  const long whole = 2L * scale120;
  return static_cast<int>(twice >= 0 ? twice / whole : -((-twice + whole - 1) / whole));
}

}  // namespace

int DevicePixels(int logical, int scale120) {
  return static_cast<int>((2L * logical * scale120 + ScaleUnit) / (2 * ScaleUnit));
}

SurfacePlacement LogicalPlacement(const SurfacePlacement& device, int stripHeight, int scale120) {
  if (scale120 <= 0) scale120 = ScaleUnit;
  const long stripTop = device.top - device.ShownStrip(stripHeight);
  // Edges are rounded and sizes taken between them: at scale 1.5, device 2 to 4 becomes 1 to 3, a
  // width of 2 where rounding the width alone gives 1.
  const int left = ToLogical(device.left, scale120);
  const int top = ToLogical(device.top, scale120);
  return SurfacePlacement{
      .left = left,
      .top = top,
      .scale = 1,
      .width = ToLogical(device.left + device.ShownWidth(), scale120) - left,
      .height = ToLogical(device.top + device.ShownHeight(), scale120) - top,
      .stripRows = top - ToLogical(stripTop, scale120)};
}

}  // namespace velmira
