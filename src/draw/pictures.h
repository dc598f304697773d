#pragma once

// Copying pictures onto a pixel view, clipped to it.

#include <cstdint>

#include "assets/catalogue.h"
#include "platform/pixels.h"

namespace velmira {

// Every pixel of the picture, its top-left corner at (x, y).
void CopyPicture(PixelView view, const Picture& picture, int x, int y);

// The picture scaled to size x size, turned clockwise by angle / 256 of a turn about its
// centre, the centre at (cx, cy). Each covered pixel takes the nearest source pixel; pixels
// with alpha 0 are not drawn.
void DrawRotatedPicture(PixelView view, const Picture& picture, int cx, int cy, int size,
                        std::uint8_t angle);

}  // namespace velmira
