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

namespace {

long AreaOf(const PixelRect& r) {
  return static_cast<long>(r.width) * r.height;
}

// What joining two areas adds to what they cover apart (their overlap counted once each).
long AddedByJoining(const PixelRect& a, const PixelRect& b) {
  return AreaOf(Union(a, b)) - AreaOf(a) - AreaOf(b);
}

}  // namespace

void LimitAreas(std::vector<PixelRect>& areas, std::size_t most) {
  most = std::max<std::size_t>(most, 1);
  // Long lists (a play frame's rows) first join neighbours in the order they came, row after
  // row, so the closest pairs below are sought among a few dozen.
  constexpr std::size_t Searched = 64;
  while (areas.size() > std::max(most, Searched)) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < areas.size(); i += 2)
      areas[kept++] = i + 1 < areas.size() ? Union(areas[i], areas[i + 1]) : areas[i];
    areas.resize(kept);
  }
  // The pair whose box adds the least joins first: the title's sprites lie scattered, and one
  // box around all of them held ten times their pixels.
  while (areas.size() > most) {
    std::size_t first = 0, second = 1;
    long least = AddedByJoining(areas[0], areas[1]);
    for (std::size_t i = 0; i < areas.size(); ++i)
      for (std::size_t j = i + 1; j < areas.size(); ++j)
        if (const long added = AddedByJoining(areas[i], areas[j]); added < least) {
          least = added;
          first = i;
          second = j;
        }
    areas[first] = Union(areas[first], areas[second]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(second));
  }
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
