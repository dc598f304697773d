#include "draw/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace velmira {

namespace {

constexpr Pixel ColourBits = 0x00FFFFFF;
constexpr double FixedOne = 65536.0;  // source positions in 16.16 fixed point

std::int32_t ToFixed(double value) {
  return static_cast<std::int32_t>(std::lround(value * FixedOne));
}

// Where along a row of n target pixels the turned-back position falls on the picture. The
// positions move linearly, so that run is one interval: a quick estimate, then made exact.
struct Run {
  int first;
  int last;  // one past
};

Run RunOnPicture(std::int32_t u, std::int32_t v, std::int32_t stepU, std::int32_t stepV,
                 const PictureArea& area, int n) {
  const std::int64_t left = std::int64_t{area.left} << 16;
  const std::int64_t right = std::int64_t{area.right} << 16;
  const std::int64_t top = std::int64_t{area.top} << 16;
  const std::int64_t bottom = std::int64_t{area.bottom} << 16;
  const auto inside = [&](int k) {
    const std::int64_t pu = u + std::int64_t{stepU} * k;
    const std::int64_t pv = v + std::int64_t{stepV} * k;
    return pu >= left && pu < right && pv >= top && pv < bottom;
  };
  double low = 0;
  double high = n;
  const auto narrow = [&](double start, double step, double from, double to) {
    if (step == 0) return;
    const double a = (from - start) / step;
    const double b = (to - start) / step;
    low = std::max(low, std::min(a, b));
    high = std::min(high, std::max(a, b));
  };
  narrow(u, stepU, static_cast<double>(left), static_cast<double>(right));
  narrow(v, stepV, static_cast<double>(top), static_cast<double>(bottom));
  Run run{std::clamp(static_cast<int>(std::ceil(low)), 0, n),
          std::clamp(static_cast<int>(std::ceil(high)), 0, n)};
  run.last = std::max(run.last, run.first);
  while (run.first < run.last && !inside(run.first)) ++run.first;
  while (run.first > 0 && inside(run.first - 1)) --run.first;
  while (run.last > run.first && !inside(run.last - 1)) --run.last;
  while (run.last < n && inside(run.last)) ++run.last;
  return run;
}

}  // namespace

void CopyPicture(PixelView view, const Picture& picture, int x, int y) {
  CopyPicture(view, picture, x, y, PictureArea{0, 0, picture.width, picture.height});
}

void CopyPicture(PixelView view, const Picture& picture, int x, int y, const PictureArea& part) {
  const int x1 = std::max({x + part.left, x, 0});
  const int x2 = std::min({x + part.right, x + picture.width, view.width});
  const int y1 = std::max({y + part.top, y, 0});
  const int y2 = std::min({y + part.bottom, y + picture.height, view.height});
  if (x1 >= x2) return;
  for (int row = y1; row < y2; ++row) {
    const std::uint32_t* source =
        &picture.pixels[static_cast<std::size_t>(row - y) * picture.width + (x1 - x)];
    Pixel* target = view.Row(row) + x1;
    for (int i = 0; i < x2 - x1; ++i) target[i] = source[i] & ColourBits;
  }
}

PictureArea OpaqueArea(const Picture& picture) {
  PictureArea area{picture.width, picture.height, 0, 0};
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if ((picture.At(x, y) >> 24) != 0)
        area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x + 1),
                std::max(area.bottom, y + 1)};
  return area.right == 0 ? PictureArea{} : area;
}

void DrawRotatedPicture(PixelView view, const Picture& picture, int cx, int cy, int size,
                        std::uint8_t angle) {
  DrawRotatedPicture(view, picture, PictureArea{0, 0, picture.width, picture.height}, cx, cy, size,
                     angle);
}

void DrawRotatedPicture(PixelView view, const Picture& picture, const PictureArea& opaque, int cx,
                        int cy, int size, std::uint8_t angle) {
  const PictureArea area{std::max(opaque.left, 0), std::max(opaque.top, 0),
                         std::min(opaque.right, picture.width),
                         std::min(opaque.bottom, picture.height)};
  if (size <= 0 || area.left >= area.right || area.top >= area.bottom) return;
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
  const std::int32_t width = picture.width;
  const double dx = x1 + 0.5 - cx;
  for (int y = y1; y < y2; ++y) {
    const double dy = y + 0.5 - cy;
    std::int32_t u = ToFixed(picture.width / 2.0 + kx * (cosine * dx + sine * dy));
    std::int32_t v = ToFixed(picture.height / 2.0 + ky * (cosine * dy - sine * dx));
    // Only the run of this row that falls on the picture is visited.
    const Run run = RunOnPicture(u, v, stepU, stepV, area, x2 - x1);
    u += run.first * stepU;
    v += run.first * stepV;
    Pixel* row = view.Row(y);
    for (int x = x1 + run.first; x < x1 + run.last; ++x, u += stepU, v += stepV) {
      const std::uint32_t pixel = picture.pixels[(v >> 16) * width + (u >> 16)];
      if ((pixel >> 24) != 0) row[x] = pixel & ColourBits;
    }
  }
}

}  // namespace velmira
