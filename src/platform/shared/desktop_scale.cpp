#include "platform/shared/desktop_scale.h"

#include <charconv>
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

std::optional<double> Number(std::string_view text) {
  text = Trimmed(text);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> Sane(std::optional<double> scale) {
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
    if (const auto scale = Sane(dpi ? std::optional(*dpi / 96) : std::nullopt)) return *scale;
  }
  if (const auto scale = Sane(Number(gdkScale))) return *scale;
  return 1;
}

}  // namespace velmira
