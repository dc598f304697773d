#pragma once

// Finding what changed between two frames, so only that goes out to the window.

#include <vector>

#include "platform/pixels.h"

namespace velmira {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

// The smallest rectangle holding both.
PixelRect Union(const PixelRect& a, const PixelRect& b);

// Copies into `kept` every pixel of `fresh` that differs from it and returns the areas that
// changed: runs of changed rows, each as wide as its changes. Both views are the same size.
std::vector<PixelRect> TakeChanges(PixelView fresh, PixelView kept);

// The area where two views of the same size differ; empty when they are equal.
PixelRect DifferingArea(PixelView a, PixelView b);

}  // namespace velmira
