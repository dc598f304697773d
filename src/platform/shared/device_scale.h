#pragma once

// A compositor that scales by fractions tells its scale in 120ths; the window is sized in its
// logical units and its picture is made in device pixels, round(logical x scale) of them.

#include "platform/shared/surface_placement.h"

namespace velmira {

// The unit of a fractional scale: 120 is 100 %, 180 is 150 %.
constexpr int ScaleUnit = 120;

// A logical length in device pixels, halves rounded up.
int DevicePixels(int logical, int scale120);

// The surface and the strip of a placement in device pixels, in logical units, where the
// pointer is told: each edge mapped back and rounded, so a pointer answers where the picture
// shows, within a logical unit.
SurfacePlacement LogicalPlacement(const SurfacePlacement& device, int stripHeight, int scale120);

}  // namespace velmira
