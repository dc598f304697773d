#include "platform/shared/picture_scaler.h"

#include <algorithm>

#include "platform/shared/surface_placement.h"

namespace velmira {

namespace {

// Where two picture pixels meet under a target pixel, the first one's share out of 1 << 8:
// red and blue then mix in one 32-bit word. Where more meet, each share is out of 1 << 15, fine
// enough that hundreds of small shares rounded still give the average, and any one fits 16 bits.
constexpr int WeightBits = 8;
constexpr int WeightTotal = 1 << WeightBits;
constexpr int ManyBits = 15;
constexpr int ManyTotal = 1 << ManyBits;

// The target pixels [first, end) over picture pixels [from, to) when `size` pixels show as
// `shown`.
int FirstShown(int from, int size, int shown) {
  return static_cast<int>(static_cast<long>(from) * shown / size);
}
int EndShown(int to, int size, int shown) {
  return static_cast<int>((static_cast<long>(to) * shown + size - 1) / size);
}

}  // namespace

void PictureScaler::Taps::Build(int from, int to) {
  first.assign(static_cast<std::size_t>(to), 0);
  offset.assign(static_cast<std::size_t>(to) + 1, 0);
  weights.clear();
  // Measured in 1 / (from * to) of a picture pixel, picture pixel i spans [i * to, (i + 1) *
  // to) and target pixel d spans [d * from, (d + 1) * from).
  for (int d = 0; d < to; ++d) {
    const long start = static_cast<long>(d) * from;
    const long end = start + from;
    const int i0 = static_cast<int>(start / to);
    const int i1 = static_cast<int>((end - 1) / to);
    first[static_cast<std::size_t>(d)] = i0;
    offset[static_cast<std::size_t>(d)] = static_cast<int>(weights.size());
    // Each share is where its picture pixel's part ends, rounded, less where the part before
    // it ended, rounded: never below zero, and together exactly the whole.
    const int bits = i1 - i0 < 2 ? WeightBits : ManyBits;
    long before = 0;
    for (int i = i0; i <= i1; ++i) {
      const long upTo = std::min(static_cast<long>(i + 1) * to, end) - start;
      const long rounded = ((upTo << bits) + from / 2) / from;
      weights.push_back(static_cast<std::uint16_t>(rounded - before));
      before = rounded;
    }
  }
  offset[static_cast<std::size_t>(to)] = static_cast<int>(weights.size());
}

void PictureScaler::Place(int pictureWidth, int pictureHeight, const PixelRect& shown) {
  if (pictureWidth == width_ && pictureHeight == height_ && shown == shown_) return;
  width_ = pictureWidth;
  height_ = pictureHeight;
  shown_ = shown;
  factor_ = 0;
  if (width_ <= 0 || height_ <= 0 || shown.Empty()) return;
  const int factor = shown.width / width_;
  if (factor >= 1 && shown.width == factor * width_ && shown.height == factor * height_) {
    factor_ = factor;
    return;
  }
  columns_.Build(width_, shown.width);
  rows_.Build(height_, shown.height);
}

PixelRect PictureScaler::Target(const PixelRect& area) const {
  const PixelRect inside = Intersection(area, {0, 0, width_, height_});
  if (inside.Empty() || shown_.Empty()) return {};
  const int left = FirstShown(inside.x, width_, shown_.width);
  const int top = FirstShown(inside.y, height_, shown_.height);
  return {shown_.x + left, shown_.y + top,
          EndShown(inside.x + inside.width, width_, shown_.width) - left,
          EndShown(inside.y + inside.height, height_, shown_.height) - top};
}

void PictureScaler::Scale(PixelView picture, const PixelRect& area, PixelView target) {
  if (shown_.Empty()) return;
  if (factor_ > 0)
    return ScaleInto(picture, area, target, SurfacePlacement{shown_.x, shown_.y, factor_});
  const PixelRect into = Intersection(Target(area), {0, 0, target.width, target.height});
  if (!into.Empty()) ScaleArea(picture, into, target);
}

namespace {

// Two pixels mixed, the first weighing `first` of WeightTotal: red and blue move together in
// one word, green in another, rounded as the weighted sum of each channel is.
Pixel Mix(Pixel a, Pixel b, std::uint32_t first) {
  const std::uint32_t second = WeightTotal - first;
  constexpr std::uint32_t Half = WeightTotal / 2;
  const std::uint32_t redBlue =
      (((a & 0xFF00FFu) * first + (b & 0xFF00FFu) * second + (Half << 16 | Half)) >> WeightBits) &
      0xFF00FFu;
  const std::uint32_t green =
      (((a & 0xFF00u) * first + (b & 0xFF00u) * second + (Half << 8)) >> WeightBits) & 0xFF00u;
  return redBlue | green;
}

// Three pixels or more, each with its share out of ManyTotal; at(k) gives the k-th.
template <typename At>
Pixel Average(At at, const std::uint16_t* weight, int count) {
  std::uint32_t r = ManyTotal / 2, g = ManyTotal / 2, b = ManyTotal / 2;
  for (int k = 0; k < count; ++k) {
    const Pixel p = at(k);
    r += weight[k] * ((p >> 16) & 0xFF);
    g += weight[k] * ((p >> 8) & 0xFF);
    b += weight[k] * (p & 0xFF);
  }
  return PackRgb(static_cast<int>(r >> ManyBits), static_cast<int>(g >> ManyBits),
                 static_cast<int>(b >> ManyBits));
}

}  // namespace

// Across each picture row first, then down; between whole factors most target pixels lie
// under one picture pixel in each direction and are copies, the rest mix two.
// Goal: the page at 1920 x 1080 and ratio 2 costs at most 1.5 x the page at 800 x 629.
void PictureScaler::ScaleArea(PixelView picture, const PixelRect& into, PixelView target) {
  int mostRows = 1;
  for (std::size_t d = 0; d + 1 < rows_.offset.size(); ++d)
    mostRows = std::max(mostRows, rows_.offset[d + 1] - rows_.offset[d]);
  const int slots = mostRows + 1;
  const auto width = static_cast<std::size_t>(into.width);
  across_.resize(static_cast<std::size_t>(slots) * width);
  acrossRow_.assign(static_cast<std::size_t>(slots), -1);
  const auto columnFrom = static_cast<std::size_t>(into.x - shown_.x);

  // A picture row filtered across once, kept while the target rows under it need it.
  const auto across = [&](int row) -> const Pixel* {
    const auto slot = static_cast<std::size_t>(row % slots);
    Pixel* out = across_.data() + slot * width;
    if (acrossRow_[slot] == row) return out;
    acrossRow_[slot] = row;
    const Pixel* in = picture.Row(row);
    for (std::size_t x = 0; x < width; ++x) {
      const std::size_t d = columnFrom + x;
      const Pixel* from = in + columns_.first[d];
      const std::uint16_t* weight = columns_.weights.data() + columns_.offset[d];
      switch (columns_.offset[d + 1] - columns_.offset[d]) {
        case 1:
          out[x] = from[0];
          break;
        case 2:
          out[x] = Mix(from[0], from[1], weight[0]);
          break;
        default:
          out[x] = Average([from](int k) { return from[k]; }, weight,
                           columns_.offset[d + 1] - columns_.offset[d]);
      }
    }
    return out;
  };

  std::vector<const Pixel*> rows;
  for (int y = into.y; y < into.y + into.height; ++y) {
    const auto d = static_cast<std::size_t>(y - shown_.y);
    const int firstRow = rows_.first[d];
    const std::uint16_t* weight = rows_.weights.data() + rows_.offset[d];
    const int count = rows_.offset[d + 1] - rows_.offset[d];
    rows.resize(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) rows[static_cast<std::size_t>(k)] = across(firstRow + k);
    Pixel* out = target.Row(y) + into.x;
    if (count == 1) {
      std::copy(rows[0], rows[0] + width, out);
    } else if (count == 2) {
      for (std::size_t x = 0; x < width; ++x) out[x] = Mix(rows[0][x], rows[1][x], weight[0]);
    } else {
      for (std::size_t x = 0; x < width; ++x)
        out[x] =
            Average([&](int k) { return rows[static_cast<std::size_t>(k)][x]; }, weight, count);
    }
  }
}

}  // namespace velmira
