#include "draw/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace velmira {

namespace {

constexpr Pixel ColourBits = 0x00FFFFFF;
constexpr double FixedOne = 65536.0;  // source positions in 16.16 fixed point

// Rounded half away from zero, as std::lround does, without a library call per row.
std::int32_t ToFixed(double value) {
  const double scaled = value * FixedOne;
  auto whole = static_cast<std::int64_t>(scaled);  // towards zero
  const double rest = scaled - static_cast<double>(whole);
  if (rest >= 0.5) ++whole;
  if (rest <= -0.5) --whole;
  return static_cast<std::int32_t>(whole);
}

// Where along a row of n target pixels the turned-back position falls on the picture. The
// positions move linearly, so that run is one interval: a quick estimate, then made exact.
struct Run {
  int first;
  int last;  // one past
};

struct Steps {
  std::int32_t u;
  std::int32_t v;
  double perU;  // 1 / u, 0 for no step
  double perV;
};

Run RunOnPicture(std::int32_t u, std::int32_t v, const Steps& steps, const PictureArea& area,
                 int n) {
  const std::int32_t stepU = steps.u;
  const std::int32_t stepV = steps.v;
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
  // Only an estimate: the steps below make it exact, so a reciprocal does for a division.
  const auto narrow = [&](double start, double perStep, double from, double to) {
    if (perStep == 0) return;
    const double a = (from - start) * perStep;
    const double b = (to - start) * perStep;
    low = std::max(low, std::min(a, b));
    high = std::min(high, std::max(a, b));
  };
  narrow(u, steps.perU, static_cast<double>(left), static_cast<double>(right));
  narrow(v, steps.perV, static_cast<double>(top), static_cast<double>(bottom));
  Run run{std::clamp(static_cast<int>(std::ceil(low)), 0, n),
          std::clamp(static_cast<int>(std::ceil(high)), 0, n)};
  run.last = std::max(run.last, run.first);
  while (run.first < run.last && !inside(run.first)) ++run.first;
  while (run.first > 0 && inside(run.first - 1)) --run.first;
  while (run.last > run.first && !inside(run.last - 1)) --run.last;
  while (run.last < n && inside(run.last)) ++run.last;
  return run;
}

// The drawing of either kind of picture, which fetch(offset) reads pixel by pixel.
template <typename Fetch>
void DrawRotated(PixelView view, const Picture& picture, Fetch fetch, const PictureArea& opaque,
                 int cx, int cy, int size, std::uint8_t angle, std::span<const PixelRect> clip) {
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
  const PixelRect box = RotatedPictureBox(cx, cy, size, angle);
  const int x1 = std::max(box.x, 0);
  const int x2 = std::min(box.x + box.width, view.width);
  const int y1 = std::max(box.y, 0);
  const int y2 = std::min(box.y + box.height, view.height);
  if (x1 >= x2 || y1 >= y2) return;

  // Each target pixel centre is turned back onto the picture (inverse mapping): no holes.
  // Positions step from the box's left edge whatever part is drawn, so a part is exactly
  // what the whole would have put there.
  const std::int32_t stepU = ToFixed(kx * cosine);
  const std::int32_t stepV = ToFixed(-ky * sine);
  const Steps steps{stepU, stepV, stepU ? 1.0 / stepU : 0.0, stepV ? 1.0 / stepV : 0.0};
  const std::int32_t width = picture.width;
  const double dx = x1 + 0.5 - cx;
  // Outside the box of the opaque area every visit would be in vain.
  const PixelRect reach = RotatedPictureBox(picture, area, cx, cy, size, angle);
  const auto drawRows = [&](int top, int bottom, int left, int right) {
    left = std::max(left, reach.x);
    right = std::min(right, reach.x + reach.width);
    if (left >= right) return;
    top = std::max(top, reach.y);
    bottom = std::min(bottom, reach.y + reach.height);
    for (int y = std::max(top, y1); y < std::min(bottom, y2); ++y) {
      const double dy = y + 0.5 - cy;
      std::int32_t u = ToFixed(picture.width / 2.0 + kx * (cosine * dx + sine * dy));
      std::int32_t v = ToFixed(picture.height / 2.0 + ky * (cosine * dy - sine * dx));
      // Only the run of this row's part that falls on the picture is visited.
      u += (left - x1) * stepU;
      v += (left - x1) * stepV;
      const Run run = RunOnPicture(u, v, steps, area, right - left);
      const int first = left + run.first;
      const int last = left + run.last;
      u += run.first * stepU;
      v += run.first * stepV;
      // Locals, so that writing a pixel cannot be taken for changing them.
      const std::int32_t du = stepU, dv = stepV, pitch = width;
      Pixel* row = view.Row(y);
      for (int x = first; x < last; ++x, u += du, v += dv) {
        const std::uint32_t pixel = fetch((v >> 16) * pitch + (u >> 16));
        if ((pixel >> 24) != 0) row[x] = pixel & ColourBits;
      }
    }
  };
  if (clip.empty()) return drawRows(y1, y2, x1, x2);
  for (const PixelRect& part : clip) {
    const int left = std::max(part.x, x1);
    const int right = std::min(part.x + part.width, x2);
    if (left < right) drawRows(part.y, part.y + part.height, left, right);
  }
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

PixelRect RotatedPictureBox(int cx, int cy, int size, std::uint8_t angle) {
  const double turn = angle * 2.0 * std::numbers::pi / 256.0;
  const double reach = size / 2.0 * (std::abs(std::cos(turn)) + std::abs(std::sin(turn)));
  const int x1 = static_cast<int>(std::floor(cx - reach));
  const int x2 = static_cast<int>(std::ceil(cx + reach));
  const int y1 = static_cast<int>(std::floor(cy - reach));
  const int y2 = static_cast<int>(std::ceil(cy + reach));
  return {x1, y1, x2 - x1, y2 - y1};
}

PixelRect RotatedPictureBox(const Picture& picture, const PictureArea& opaque, int cx, int cy,
                            int size, std::uint8_t angle) {
  const PixelRect outer = RotatedPictureBox(cx, cy, size, angle);
  if (size <= 0 || opaque.left >= opaque.right || opaque.top >= opaque.bottom) return {};
  // The corners of the opaque area, carried to the screen: the inverse of the drawing's map.
  const double turn = angle * 2.0 * std::numbers::pi / 256.0;
  const double cosine = std::cos(turn);
  const double sine = std::sin(turn);
  const double sx = static_cast<double>(size) / picture.width;
  const double sy = static_cast<double>(size) / picture.height;
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (const int u : {opaque.left, opaque.right})
    for (const int v : {opaque.top, opaque.bottom}) {
      const double a = (u - picture.width / 2.0) * sx;
      const double b = (v - picture.height / 2.0) * sy;
      const double x = cx + cosine * a - sine * b - 0.5;
      const double y = cy + sine * a + cosine * b - 0.5;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  // Two pixels to spare for the fixed-point steps and the nearest-pixel choice.
  const int x1 = std::max(static_cast<int>(std::floor(left)) - 2, outer.x);
  const int y1 = std::max(static_cast<int>(std::floor(top)) - 2, outer.y);
  const int x2 = std::min(static_cast<int>(std::ceil(right)) + 3, outer.x + outer.width);
  const int y2 = std::min(static_cast<int>(std::ceil(bottom)) + 3, outer.y + outer.height);
  if (x1 >= x2 || y1 >= y2) return {};
  return {x1, y1, x2 - x1, y2 - y1};
}

void DrawRotatedPicture(PixelView view, const Picture& picture, const PictureArea& opaque, int cx,
                        int cy, int size, std::uint8_t angle, std::span<const PixelRect> clip) {
  const std::uint32_t* pixels = picture.pixels.data();
  DrawRotated(
      view, picture, [pixels](std::int32_t at) { return pixels[at]; }, opaque, cx, cy, size, angle,
      clip);
}

void DrawRotatedPicture(PixelView view, const IndexedPicture& picture, const PictureArea& opaque,
                        int cx, int cy, int size, std::uint8_t angle,
                        std::span<const PixelRect> clip) {
  const std::uint8_t* indices = picture.indices.data();
  const std::uint32_t* palette = picture.palette.data();
  DrawRotated(
      view, picture.shape, [=](std::int32_t at) { return palette[indices[at]]; }, opaque, cx, cy,
      size, angle, clip);
}

std::optional<IndexedPicture> Indexed(const Picture& picture) {
  IndexedPicture indexed;
  indexed.shape = Picture{picture.width, picture.height, {}};
  std::size_t colours = 0;
  indexed.indices.reserve(picture.pixels.size());
  for (const std::uint32_t pixel : picture.pixels) {
    const auto known = std::find(indexed.palette.begin(), indexed.palette.begin() + colours, pixel);
    if (known == indexed.palette.begin() + colours) {
      if (colours == indexed.palette.size()) return std::nullopt;
      indexed.palette[colours++] = pixel;
    }
    indexed.indices.push_back(static_cast<std::uint8_t>(known - indexed.palette.begin()));
  }
  return indexed;
}

}  // namespace velmira
