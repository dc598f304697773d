#include "platform/shared/frame_changes.h"

#include <algorithm>
#include <cstring>

namespace velmira {

namespace {

struct RowSpan {
  int first = 0;
  int last = -1;  // inclusive; below first when the rows are equal
};

RowSpan DifferingSpan(const Pixel* a, const Pixel* b, int width) {
  if (std::memcmp(a, b, static_cast<std::size_t>(width) * sizeof(Pixel)) == 0) return {};
  int first = 0;
  while (a[first] == b[first]) ++first;
  int last = width - 1;
  while (a[last] == b[last]) --last;
  return {first, last};
}

}  // namespace

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  const int x = std::max(a.x, b.x);
  const int y = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  if (right <= x || bottom <= y) return {};
  return {x, y, right - x, bottom - y};
}

void LimitAreas(std::vector<PixelRect>& areas, std::size_t most) {
  if (areas.size() <= most) return;
  PixelRect all;
  for (const PixelRect& area : areas) all = Union(all, area);
  areas.assign(1, all);
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x = std::min(a.x, b.x);
  const int y = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {x, y, right - x, bottom - y};
}

std::vector<PixelRect> TakeChanges(PixelView fresh, PixelView kept) {
  std::vector<PixelRect> areas;
  bool open = false;  // the last area still grows with the next changed row
  for (int y = 0; y < fresh.height; ++y) {
    const RowSpan span = DifferingSpan(fresh.Row(y), kept.Row(y), fresh.width);
    if (span.last < span.first) {
      open = false;
      continue;
    }
    std::copy(fresh.Row(y) + span.first, fresh.Row(y) + span.last + 1, kept.Row(y) + span.first);
    const PixelRect row{span.first, y, span.last - span.first + 1, 1};
    if (open) {
      areas.back() = Union(areas.back(), row);
    } else {
      areas.push_back(row);
      open = true;
    }
  }
  LimitAreas(areas);
  return areas;
}

PixelRect DifferingArea(PixelView a, PixelView b) {
  PixelRect area;
  for (int y = 0; y < a.height; ++y) {
    const RowSpan span = DifferingSpan(a.Row(y), b.Row(y), a.width);
    if (span.last >= span.first) area = Union(area, {span.first, y, span.last - span.first + 1, 1});
  }
  return area;
}

}  // namespace velmira
