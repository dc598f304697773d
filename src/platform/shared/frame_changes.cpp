#include "platform/shared/frame_changes.h"

#include <algorithm>
#include <cstring>
#include <limits>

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

// What joining two areas adds to what they cover apart (their overlap counted once each).
long long AddedByJoining(const PixelRect& a, const PixelRect& b) {
  return AreaOf(Union(a, b)) - AreaOf(a) - AreaOf(b);
}

}  // namespace

void LimitAreas(std::vector<PixelRect>& areas, std::size_t most) {
  most = std::max<std::size_t>(most, 1);
  // Long lists (a play frame's rows) first join neighbours in the order they came, row after
  // row, so the closest pairs below are sought among a few dozen.
  constexpr std::size_t Searched = 64;
  while (areas.size() > std::max(most, Searched)) {
    const std::size_t joins = std::min(areas.size() - std::max(most, Searched), areas.size() / 2);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < areas.size(); ++kept)
      if (kept < joins) {
        areas[kept] = Union(areas[i], areas[i + 1]);
        i += 2;
      } else {
        areas[kept] = areas[i++];
      }
    areas.resize(kept);
  }
  // The pair whose box adds the least joins first: the title's sprites lie scattered, and one
  // box around all of them held ten times their pixels. Goal: the page's title at most 2 x
  // its floor and at ratio 2 at most 1.5 x the page at ratio 1, Wine at 192 dpi 1.5 x 96. Each area
  // keeps its best partner, so a join looks again only at the areas whose partner it took.
  std::size_t count = areas.size();
  if (count <= most) return;
  std::vector<std::size_t> partner(count);
  std::vector<long long> cost(count, std::numeric_limits<long long>::max());
  const auto seek = [&](std::size_t i) {
    cost[i] = std::numeric_limits<long long>::max();
    for (std::size_t j = 0; j < count; ++j)
      if (j != i)
        if (const long long added = AddedByJoining(areas[i], areas[j]); added < cost[i]) {
          cost[i] = added;
          partner[i] = j;
        }
  };
  for (std::size_t i = 0; i < count; ++i)
    for (std::size_t j = i + 1; j < count; ++j) {
      const long long added = AddedByJoining(areas[i], areas[j]);
      if (added < cost[i]) cost[i] = added, partner[i] = j;
      if (added < cost[j]) cost[j] = added, partner[j] = i;
    }
  while (count > most) {
    const auto first = static_cast<std::size_t>(
        std::min_element(cost.begin(), cost.begin() + static_cast<std::ptrdiff_t>(count)) -
        cost.begin());
    const std::size_t second = partner[first];
    const std::size_t kept = std::min(first, second);
    const std::size_t gone = std::max(first, second);
    areas[kept] = Union(areas[first], areas[second]);
    // The last area takes the place of the one that went.
    --count;
    areas[gone] = areas[count];
    cost[gone] = cost[count];
    partner[gone] = partner[count];
    for (std::size_t i = 0; i < count; ++i) {
      if (i == kept || partner[i] == first || partner[i] == second) {
        seek(i);
        continue;
      }
      if (partner[i] == count) partner[i] = gone;
      if (const long long added = AddedByJoining(areas[i], areas[kept]); added < cost[i])
        cost[i] = added, partner[i] = kept;
    }
  }
  areas.resize(count);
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
