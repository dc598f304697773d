#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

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

// Where a rectangle ends, one past its last pixel. Widened, since a window place read from
// the settings may lie anywhere an int reaches.
constexpr long long RightOf(const PixelRect& r) {
  return static_cast<long long>(r.x) + r.width;
}
constexpr long long BottomOf(const PixelRect& r) {
  return static_cast<long long>(r.y) + r.height;
}

// How many pixels a rectangle holds.
constexpr long long AreaOf(const PixelRect& r) {
  return static_cast<long long>(r.width) * r.height;
}

// The same rectangle moved down (or up, for a negative distance).
constexpr PixelRect Shifted(PixelRect r, int down) {
  r.y += down;
  return r;
}

// The part of a view that an area inside it covers.
inline PixelView Inside(PixelView view, const PixelRect& area) {
  return PixelView{view.Row(area.y) + area.x, area.width, area.height, view.pitch};
}

// The pixels both hold; empty when none.
constexpr PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  const int x = std::max(a.x, b.x);
  const int y = std::max(a.y, b.y);
  const long long right = std::min(RightOf(a), RightOf(b));
  const long long bottom = std::min(BottomOf(a), BottomOf(b));
  if (right <= x || bottom <= y) return {};
  // No wider than either rectangle, so the sizes fit.
  return {x, y, static_cast<int>(right - x), static_cast<int>(bottom - y)};
}

constexpr bool Overlap(const PixelRect& a, const PixelRect& b) {
  return !Intersection(a, b).Empty();
}

// The smallest rectangle holding both; an empty one adds nothing. Two rectangles further
// apart than an int reaches give the widest one that starts where they start.
constexpr PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x = std::min(a.x, b.x);
  const int y = std::min(a.y, b.y);
  const auto size = [](long long from, long long to) {
    return static_cast<int>(std::min<long long>(to - from, std::numeric_limits<int>::max()));
  };
  return {x, y, size(x, std::max(RightOf(a), RightOf(b))),
          size(y, std::max(BottomOf(a), BottomOf(b)))};
}

inline constexpr int SurfaceWidth = 800;
inline constexpr int SurfaceHeight = 600;
inline constexpr int ToolbarHeight = 29;

}  // namespace velmira
