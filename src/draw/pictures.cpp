#include "draw/pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "draw/quarter_cosines.h"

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

// A step along one axis of the picture, in 16.16 fixed point.
struct AxisStep {
  std::int64_t step;
  std::int64_t size;  // |step|
  double perSize;     // 1 / size, 0 for no step
};

AxisStep AxisStepOf(std::int32_t step) {
  const std::int64_t size = step < 0 ? -std::int64_t{step} : step;
  return {step, size, size ? 1.0 / static_cast<double>(size) : 0.0};
}

// floor(a / d) for d > 0. The quotient from the reciprocal may be off by one, no more, for
// numbers this small (|a| far below 2^52): the remainder tells which way.
std::int64_t FloorDivide(std::int64_t a, std::int64_t d, double perD) {
  std::int64_t q = static_cast<std::int64_t>(static_cast<double>(a) * perD);
  const std::int64_t r = a - q * d;
  q -= r < 0;
  q += r >= d;
  return q;
}

struct Run {
  std::int64_t first;
  std::int64_t last;  // one past
};

// The k with from <= start + step * k < to. Every row of every sprite asks this twice, so it
// is worked out, not searched for: a search's branches are guessed wrong once a row or more.
Run AxisRun(std::int64_t start, const AxisStep& s, std::int64_t from, std::int64_t to) {
  if (s.size == 0) {
    const bool inside = from <= start && start < to;
    return {0, inside ? std::numeric_limits<std::int64_t>::max() : 0};
  }
  // Whole steps that fit from start back to from, and on to the last position before to.
  const std::int64_t back = FloorDivide(start - from, s.size, s.perSize);
  const std::int64_t on = FloorDivide(to - 1 - start, s.size, s.perSize);
  return s.step > 0 ? Run{-back, on + 1} : Run{-on, back + 1};
}

struct Turn {
  double cosine;
  double sine;
};

// From the table of a quarter turn, by the turn's symmetries: no library call, so every
// platform turns a picture the same way.
const Turn& TurnOf(std::uint8_t angle) {
  static const std::array<Turn, 256> turns = [] {
    std::array<Turn, 256> all{};
    for (int a = 0; a < 256; ++a) {
      const int step = a % 64;
      const double c = QuarterCosines[step];
      const double s = QuarterCosines[64 - step];
      switch (a / 64) {
        case 0:
          all[a] = {c, s};
          break;
        case 1:
          all[a] = {-s, c};
          break;
        case 2:
          all[a] = {-c, -s};
          break;
        default:
          all[a] = {s, -c};
          break;
      }
    }
    return all;
  }();
  return turns[angle];
}

PixelRect OuterBox(int cx, int cy, int size, const Turn& t) {
  const double reach = size / 2.0 * (std::abs(t.cosine) + std::abs(t.sine));
  const int x1 = static_cast<int>(std::floor(cx - reach));
  const int x2 = static_cast<int>(std::ceil(cx + reach));
  const int y1 = static_cast<int>(std::floor(cy - reach));
  const int y2 = static_cast<int>(std::ceil(cy + reach));
  return {x1, y1, x2 - x1, y2 - y1};
}

PixelRect OpaqueBox(const Picture& picture, const PictureArea& opaque, int cx, int cy, int size,
                    const Turn& t, const PixelRect& outer) {
  if (size <= 0 || opaque.left >= opaque.right || opaque.top >= opaque.bottom) return {};
  // The corners of the opaque area, carried to the screen: the inverse of the drawing's map.
  const double sx = static_cast<double>(size) / picture.width;
  const double sy = static_cast<double>(size) / picture.height;
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (const int u : {opaque.left, opaque.right})
    for (const int v : {opaque.top, opaque.bottom}) {
      const double a = (u - picture.width / 2.0) * sx;
      const double b = (v - picture.height / 2.0) * sy;
      const double x = cx + t.cosine * a - t.sine * b - 0.5;
      const double y = cy + t.sine * a + t.cosine * b - 0.5;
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

// The drawing of either kind of picture, which fetch(offset) reads pixel by pixel.
template <typename Fetch>
void DrawRotated(PixelView view, const Picture& picture, Fetch fetch, const PictureArea& opaque,
                 int cx, int cy, int size, std::uint8_t angle, std::span<const PixelRect> clip) {
  const PictureArea area{std::max(opaque.left, 0), std::max(opaque.top, 0),
                         std::min(opaque.right, picture.width),
                         std::min(opaque.bottom, picture.height)};
  if (size <= 0 || area.left >= area.right || area.top >= area.bottom) return;
  const Turn& turn = TurnOf(angle);
  const double cosine = turn.cosine;
  const double sine = turn.sine;
  const double kx = static_cast<double>(picture.width) / size;
  const double ky = static_cast<double>(picture.height) / size;

  // The turned square lies within this box.
  const PixelRect box = OuterBox(cx, cy, size, turn);
  const int x1 = std::max(box.x, 0);
  const int x2 = std::min(box.x + box.width, view.width);
  const int y1 = std::max(box.y, 0);
  const int y2 = std::min(box.y + box.height, view.height);
  if (x1 >= x2 || y1 >= y2) return;
  // Outside the box of the opaque area every visit would be in vain.
  const PixelRect reach = OpaqueBox(picture, area, cx, cy, size, turn, box);
  const int left = std::max(x1, reach.x);
  const int right = std::min(x2, reach.x + reach.width);
  const int top = std::max(y1, reach.y);
  const int bottom = std::min(y2, reach.y + reach.height);
  if (left >= right || top >= bottom) return;

  // Each target pixel centre is turned back onto the picture (inverse mapping): no holes.
  // Positions step from the box's left edge whatever part is drawn, so a part is exactly
  // what the whole would have put there.
  const std::int32_t stepU = ToFixed(kx * cosine);
  const std::int32_t stepV = ToFixed(-ky * sine);
  const AxisStep alongU = AxisStepOf(stepU);
  const AxisStep alongV = AxisStepOf(stepV);
  const std::int64_t areaLeft = std::int64_t{area.left} << 16;
  const std::int64_t areaRight = std::int64_t{area.right} << 16;
  const std::int64_t areaTop = std::int64_t{area.top} << 16;
  const std::int64_t areaBottom = std::int64_t{area.bottom} << 16;
  const std::int32_t width = picture.width;
  const double dx = x1 + 0.5 - cx;
  const auto drawRows = [&](int top, int bottom, int left, int right) {
    for (int y = top; y < bottom; ++y) {
      const double dy = y + 0.5 - cy;
      std::int32_t u = ToFixed(picture.width / 2.0 + kx * (cosine * dx + sine * dy));
      std::int32_t v = ToFixed(picture.height / 2.0 + ky * (cosine * dy - sine * dx));
      u += (left - x1) * stepU;
      v += (left - x1) * stepV;
      // Only the run of this row's part that falls on the picture is visited. Goal: the title
      // at most 2.5 x the floor's processor time on the Linux desktop, 2 x under Wine and in the
      // page (visiting every pixel of the box cost 28 % of it).
      const Run onU = AxisRun(u, alongU, areaLeft, areaRight);
      const Run onV = AxisRun(v, alongV, areaTop, areaBottom);
      const std::int64_t n = right - left;
      const int first = static_cast<int>(std::clamp(std::max(onU.first, onV.first), {}, n));
      const int last = static_cast<int>(std::clamp(std::min(onU.last, onV.last), {first}, n));
      u += first * stepU;
      v += first * stepV;
      // Locals, so that writing a pixel cannot be taken for changing them.
      const std::int32_t du = stepU, dv = stepV, pitch = width;
      Pixel* row = view.Row(y);
      for (int x = left + first; x < left + last; ++x, u += du, v += dv) {
        const std::uint32_t pixel = fetch((v >> 16) * pitch + (u >> 16));
        if ((pixel >> 24) != 0) row[x] = pixel & ColourBits;
      }
    }
  };
  if (clip.empty()) return drawRows(top, bottom, left, right);
  for (const PixelRect& part : clip) {
    const int partLeft = std::max(part.x, left);
    const int partRight = std::min(part.x + part.width, right);
    if (partLeft < partRight)
      drawRows(std::max(part.y, top), std::min(part.y + part.height, bottom), partLeft, partRight);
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

PixelRect RotatedPictureBox(const Picture& picture, const PictureArea& opaque, int cx, int cy,
                            int size, std::uint8_t angle) {
  const Turn& turn = TurnOf(angle);
  return OpaqueBox(picture, opaque, cx, cy, size, turn, OuterBox(cx, cy, size, turn));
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

void Prefetch(const IndexedPicture& picture, const PictureArea& opaque) {
  const int width = picture.shape.width;
  const int top = std::max(opaque.top, 0);
  const int bottom = std::min(opaque.bottom, picture.shape.height);
  const int left = std::max(opaque.left, 0);
  const int right = std::min(opaque.right, width);
  if (top >= bottom || left >= right) return;
  // From the area's first index to its last, a cache line at a time, the last line too.
  constexpr std::size_t Line = 64;
  const std::size_t first = static_cast<std::size_t>(top) * width + left;
  const std::size_t last = static_cast<std::size_t>(bottom - 1) * width + right - 1;
  const std::uint8_t* indices = picture.indices.data();
  for (std::size_t at = first; at < last; at += Line) __builtin_prefetch(indices + at);
  __builtin_prefetch(indices + last);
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
