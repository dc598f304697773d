#include "platform/shared/window_place.h"

#include <algorithm>
#include <limits>

namespace velmira {

namespace {

// The height of the strip that must be on a display for the window to be moved by hand.
constexpr int TitleBarHeight = 30;

// How far apart two rectangles are, squared; 0 when they touch or overlap. In a double: a
// place near the ends of int lies about 2^32 pixels from a display, whose square and sum no
// integer type holds; the nearest of a few displays is told apart all the same.
double Gap(const DesktopRect& a, const DesktopRect& b) {
  const auto apart = [](long long from, long long to, long long start, long long end) {
    return static_cast<double>(std::max({0LL, start - to, from - end}));
  };
  const double dx = apart(a.x, RightOf(a), b.x, RightOf(b));
  const double dy = apart(a.y, BottomOf(a), b.y, BottomOf(b));
  return dx * dx + dy * dy;
}

int Within(int value, int low, int size, int extent) {
  const long long last = static_cast<long long>(low) + size - extent;
  return static_cast<int>(std::max<long long>(low, std::min<long long>(value, last)));
}

}  // namespace

DesktopPoint PlaceOnDisplays(int left, int top, int width, int height,
                             std::span<const DesktopRect> displays) {
  const DesktopRect titleBar{left, top, width, TitleBarHeight};
  const DesktopRect window{left, top, width, height};
  const DesktopRect* nearest = nullptr;
  double nearestGap = std::numeric_limits<double>::infinity();
  for (const DesktopRect& display : displays) {
    if (Overlap(titleBar, display)) return {left, top};
    if (display.width <= 0 || display.height <= 0) continue;
    if (const double gap = Gap(window, display); gap < nearestGap) {
      nearestGap = gap;
      nearest = &display;
    }
  }
  if (!nearest) return {left, top};
  return {Within(left, nearest->x, nearest->width, width),
          Within(top, nearest->y, nearest->height, height)};
}

}  // namespace velmira
