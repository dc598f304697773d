/*
 * Takes the scale from the first usable Xft.dpi line divided by 96, else from the GDK_SCALE text,
 * else 1. Each candidate passes through Number, which accepts the whole trimmed text or nothing,
 * and Sane, which checks the range, so a bad value lets the search go on.
 */
#include "platform/shared/desktop_scale.h"

#include <optional>

namespace velmira {

namespace {

// Beyond these a setting is a mistake rather than a display.
constexpr double SmallestScale = 0.5;
constexpr double LargestScale = 8;

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Digits with an optional fraction, read the same in every locale.
std::optional<double> Number(std::string_view text) {
  text = Trimmed(text);
  double value = 0;
  double place = 0;  // the fraction's next digit's worth, 0 before the point
  bool digits = false;
  for (const char c : text) {
    // After a point place is no longer 0, so a second one falls to the last branch and "1.2.3"
    // gives nothing.
    if (c == '.' && place == 0) {
      place = 0.1;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (place == 0) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * place;
        place /= 10;
      }
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return value;
}

std::optional<double> Sane(std::optional<double> scale) {
  // Both limits are allowed: 48 dpi gives 0.5 and 768 gives 8.
  if (!scale || !(*scale >= SmallestScale && *scale <= LargestScale)) return std::nullopt;
  return scale;
}

}  // namespace

double DesktopScale(std::string_view resources, std::string_view gdkScale) {
  while (!resources.empty()) {
    const auto end = resources.find('\n');
    const std::string_view line = resources.substr(0, end);
    resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
    const auto dpi = Number(line.substr(colon + 1));
    // 144 gives 1.5; 1000 gives more than 10, so the next line is tried.
    if (const auto scale = Sane(dpi ? std::optional(*dpi / 96) : std::nullopt)) return *scale;
  }
  if (const auto scale = Sane(Number(gdkScale))) return *scale;
  return 1;
}

}  // namespace velmira
