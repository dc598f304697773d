#pragma once

// Copying pictures onto a pixel view, clipped to it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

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
// Only the parts of the view in clip are drawn when it is not empty; the areas must not
// overlap.
void DrawRotatedPicture(PixelView view, const Picture& picture, const PictureArea& opaque, int cx,
                        int cy, int size, std::uint8_t angle, std::span<const PixelRect> clip = {});
// A picture of few colours, each pixel an index into its palette: drawn the same, from a
// quarter of the memory, so it stays in the processor's caches between frames.
struct IndexedPicture {
  Picture shape;  // the size; no pixels
  std::vector<std::uint8_t> indices;
  std::array<std::uint32_t, 256> palette{};
};

// None when the picture has more than 256 colours.
std::optional<IndexedPicture> Indexed(const Picture& picture);
void DrawRotatedPicture(PixelView view, const IndexedPicture& picture, const PictureArea& opaque,
                        int cx, int cy, int size, std::uint8_t angle,
                        std::span<const PixelRect> clip = {});

// Asks for the opaque area's indices to be brought into the processor's caches: the first
// frame after a pause finds them gone, and a turned picture is read in an order the processor
// does not foresee.
void Prefetch(const IndexedPicture& picture, const PictureArea& opaque);

// Every pixel the turned picture's opaque area can cover lies in this box (before clipping
// to a view).
PixelRect RotatedPictureBox(const Picture& picture, const PictureArea& opaque, int cx, int cy,
                            int size, std::uint8_t angle);

}  // namespace velmira
