#pragma once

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

  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

inline constexpr int SurfaceWidth = 800;
inline constexpr int SurfaceHeight = 600;
inline constexpr int ToolbarHeight = 29;

}  // namespace velmira
