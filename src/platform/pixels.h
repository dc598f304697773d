#pragma once

#include <algorithm>
#include <cstdint>

namespace velmira {

// Pixels are 0x00RRGGBB, one 32-bit word each, rows top to bottom.
using Pixel = std::uint32_t;

constexpr Pixel PackRgb(int r, int g, int b) {
  return (static_cast<Pixel>(r & 0xFF) << 16) | (static_cast<Pixel>(g & 0xFF) << 8) |
         static_cast<Pixel>(b & 0xFF);
}

// A view of someone else's pixel rows; pitch counts pixels, not bytes.
struct PixelView {
  Pixel* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;

  Pixel* Row(int y) const { return pixels + static_cast<long>(y) * pitch; }
};

// A rectangle of pixels: x, y its top-left corner.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

// The pixels both hold; empty when none.
constexpr PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  const int x = std::max(a.x, b.x);
  const int y = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  if (right <= x || bottom <= y) return {};
  return {x, y, right - x, bottom - y};
}

constexpr bool Overlap(const PixelRect& a, const PixelRect& b) {
  return !Intersection(a, b).Empty();
}

// The smallest rectangle holding both; an empty one adds nothing.
constexpr PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x = std::min(a.x, b.x);
  const int y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.width, b.x + b.width) - x,
          std::max(a.y + a.height, b.y + b.height) - y};
}

inline constexpr int SurfaceWidth = 800;
inline constexpr int SurfaceHeight = 600;
inline constexpr int ToolbarHeight = 29;

}  // namespace velmira
