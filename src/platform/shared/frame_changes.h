#pragma once

// Finding what changed between two frames, so only that goes out to the window.

#include <vector>

#include "platform/pixels.h"

namespace velmira {

// The smallest rectangle holding both.
PixelRect Union(const PixelRect& a, const PixelRect& b);
// The pixels the two have in common; empty when none.
PixelRect Intersection(const PixelRect& a, const PixelRect& b);

// Beyond so many areas one bounding box costs the window less than many small pieces.
void LimitAreas(std::vector<PixelRect>& areas, std::size_t most = 32);

// Copies into `kept` every pixel of `fresh` that differs from it and returns the areas that
// changed: runs of changed rows, each as wide as its changes. Both views are the same size.
std::vector<PixelRect> TakeChanges(PixelView fresh, PixelView kept);

// The area where two views of the same size differ; empty when they are equal.
PixelRect DifferingArea(PixelView a, PixelView b);

}  // namespace velmira
