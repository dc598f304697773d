#pragma once

// Finding what changed between two frames, so only that goes out to the window.

#include <vector>

#include "platform/pixels.h"

namespace velmira {

// Beyond so many areas each piece costs the window more than the few pixels it saves: the
// areas are joined, nearest first, until there are at most `most`.
void LimitAreas(std::vector<PixelRect>& areas, std::size_t most = 32);

// Copies into `kept` every pixel of `fresh` that differs from it and returns the areas that
// changed: runs of changed rows, each as wide as its changes. Both views are the same size.
std::vector<PixelRect> TakeChanges(PixelView fresh, PixelView kept);

// The area where two views of the same size differ; empty when they are equal.
PixelRect DifferingArea(PixelView a, PixelView b);

}  // namespace velmira
