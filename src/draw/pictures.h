#pragma once

// Copying pictures onto a pixel view, clipped to it.

#include <cstdint>

#include "assets/catalogue.h"
#include "platform/pixels.h"

namespace velmira {

// A rectangle of picture pixels, right and bottom excluded.
struct PictureArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Every pixel of the picture, its top-left corner at (x, y); or only those of one part of it,
// each where the whole copy would put it.
void CopyPicture(PixelView view, const Picture& picture, int x, int y);
void CopyPicture(PixelView view, const Picture& picture, int x, int y, const PictureArea& part);

// The smallest rectangle that holds every pixel of the picture that is drawn (alpha not 0).
PictureArea OpaqueArea(const Picture& picture);

// The picture scaled to size x size, turned clockwise by angle / 256 of a turn about its
// centre, the centre at (cx, cy). Each covered pixel takes the nearest source pixel; pixels
// with alpha 0 are not drawn. Knowing the picture's OpaqueArea spares the visits to its
// transparent margins; the result is the same.
void DrawRotatedPicture(PixelView view, const Picture& picture, int cx, int cy, int size,
                        std::uint8_t angle);
void DrawRotatedPicture(PixelView view, const Picture& picture, const PictureArea& opaque, int cx,
                        int cy, int size, std::uint8_t angle);

}  // namespace velmira
