#include "draw/pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmira {

namespace {

constexpr Pixel ColourBits = 0x00FFFFFF;
constexpr double FixedOne = 65536.0;  // source positions in 16.16 fixed point

std::int32_t ToFixed(double value) { return static_cast<std::int32_t>(std::lround(value * FixedOne)); }

}  // namespace

void CopyPicture(PixelView view, const Picture& picture, int x, int y) {
  const int x1 = std::max(x, 0);
  const int x2 = std::min(x + picture.width, view.width);
  const int y1 = std::max(y, 0);
  const int y2 = std::min(y + picture.height, view.height);
  if (x1 >= x2) return;
  for (int row = y1; row < y2; ++row) {
    const std::uint32_t* source = &picture.pixels[static_cast<std::size_t>(row - y) * picture.width + (x1 - x)];
    Pixel* target = view.Row(row) + x1;
    for (int i = 0; i < x2 - x1; ++i) target[i] = source[i] & ColourBits;
  }
}

void DrawRotatedPicture(PixelView view, const Picture& picture, int cx, int cy, int size,
                        std::uint8_t angle) {
  if (size <= 0 || picture.width <= 0 || picture.height <= 0) return;
  const double turn = angle * 2.0 * std::numbers::pi / 256.0;
  const double cosine = std::cos(turn);
  const double sine = std::sin(turn);
  const double kx = static_cast<double>(picture.width) / size;
  const double ky = static_cast<double>(picture.height) / size;

  // The turned square lies within this box.
  const double reach = size / 2.0 * (std::abs(cosine) + std::abs(sine));
  const int x1 = std::max(static_cast<int>(std::floor(cx - reach)), 0);
  const int x2 = std::min(static_cast<int>(std::ceil(cx + reach)), view.width);
  const int y1 = std::max(static_cast<int>(std::floor(cy - reach)), 0);
  const int y2 = std::min(static_cast<int>(std::ceil(cy + reach)), view.height);
  if (x1 >= x2 || y1 >= y2) return;

  // Each target pixel centre is turned back onto the picture (inverse mapping): no holes.
  const std::int32_t stepU = ToFixed(kx * cosine);
  const std::int32_t stepV = ToFixed(-ky * sine);
  const auto width = static_cast<std::uint32_t>(picture.width);
  const auto height = static_cast<std::uint32_t>(picture.height);
  const double dx = x1 + 0.5 - cx;
  for (int y = y1; y < y2; ++y) {
    const double dy = y + 0.5 - cy;
    std::int32_t u = ToFixed(picture.width / 2.0 + kx * (cosine * dx + sine * dy));
    std::int32_t v = ToFixed(picture.height / 2.0 + ky * (cosine * dy - sine * dx));
    Pixel* row = view.Row(y);
    for (int x = x1; x < x2; ++x, u += stepU, v += stepV) {
      // A negative position shifts to a negative index and fails the unsigned test.
      const auto su = static_cast<std::uint32_t>(u >> 16);
      const auto sv = static_cast<std::uint32_t>(v >> 16);
      if (su >= width || sv >= height) continue;
      const std::uint32_t pixel = picture.pixels[sv * width + su];
      if ((pixel >> 24) != 0) row[x] = pixel & ColourBits;
    }
  }
}

}  // namespace velmira
