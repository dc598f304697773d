#include "platform/shared/window_place.h"

#include <algorithm>
#include <limits>

namespace velmira {

namespace {

// The height of the strip that must be on a display for the window to be moved by hand.
constexpr int TitleBarHeight = 30;

bool Overlap(const DesktopRect& a, const DesktopRect& b) {
  return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width &&
         b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// How far apart two rectangles are, squared; 0 when they touch or overlap.
long long Gap(const DesktopRect& a, const DesktopRect& b) {
  const auto apart = [](long long from, long long to, long long start, long long end) {
    return std::max({0LL, start - to, from - end});
  };
  const long long dx = apart(a.x, a.x + a.width, b.x, b.x + b.width);
  const long long dy = apart(a.y, a.y + a.height, b.y, b.y + b.height);
  return dx * dx + dy * dy;
}

int Within(int value, int low, int size, int extent) {
  return std::max(low, std::min(value, low + size - extent));
}

}  // namespace

DesktopPoint PlaceOnDisplays(int left, int top, int width, int height,
                             std::span<const DesktopRect> displays) {
  const DesktopRect titleBar{left, top, width, TitleBarHeight};
  const DesktopRect window{left, top, width, height};
  const DesktopRect* nearest = nullptr;
  long long nearestGap = std::numeric_limits<long long>::max();
  for (const DesktopRect& display : displays) {
    if (Overlap(titleBar, display)) return {left, top};
    if (display.width <= 0 || display.height <= 0) continue;
    if (const long long gap = Gap(window, display); gap < nearestGap) {
      nearestGap = gap;
      nearest = &display;
    }
  }
  if (!nearest) return {left, top};
  return {Within(left, nearest->x, nearest->width, width),
          Within(top, nearest->y, nearest->height, height)};
}

}  // namespace velmira
