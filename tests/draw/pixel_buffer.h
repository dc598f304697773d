#pragma once

// A small pixel buffer for canvas and picture tests.

#include <vector>

#include "platform/pixels.h"

namespace velmira::test {

struct PixelBuffer {
  PixelBuffer(int w, int h, Pixel fill = 0) : width(w), height(h), pixels(w * h, fill) {}

  PixelView View() { return PixelView{pixels.data(), width, height, width}; }
  Pixel At(int x, int y) const { return pixels[y * width + x]; }
  int Count(Pixel colour) const {
    int n = 0;
    for (Pixel p : pixels) n += p == colour;
    return n;
  }

  int width;
  int height;
  std::vector<Pixel> pixels;
};

}  // namespace velmira::test
