#pragma once

// The game's colours and the two shades of every bevelled edge.

#include <array>
#include <cstdint>

#include "platform/pixels.h"

namespace velmira {

struct TRGB {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;

  bool operator==(const TRGB&) const = default;
};

inline constexpr TRGB FrameColor{160, 160, 160};
inline constexpr TRGB MessageBoxColor{0, 120, 80};
inline constexpr std::array<TRGB, 8> PieceColors{{
    {0, 0, 0},
    {0, 160, 0},
    {160, 160, 0},
    {160, 0, 0},
    {160, 0, 160},
    {0, 120, 160},
    {0, 160, 160},
    {120, 120, 120},
}};

inline constexpr TRGB DotColor{68, 68, 68};
inline constexpr TRGB ScoreTextColor{187, 187, 0};

constexpr Pixel ToPixel(TRGB c) {
  return PackRgb(c.R, c.G, c.B);
}

// c / 1.2 to the nearest integer. The factor was always held slightly above 1.2, so an
// exact half goes down.
constexpr std::uint8_t DarkComponent(std::uint8_t c) {
  return static_cast<std::uint8_t>((10 * c + 5) / 12);
}

// c * 1.2 to the nearest integer (never an exact half); above 255 it stays white.
constexpr std::uint8_t LightComponent(std::uint8_t c) {
  const int light = (12 * c + 5) / 10;
  return static_cast<std::uint8_t>(light > 255 ? 255 : light);
}

constexpr TRGB DarkShade(TRGB c) {
  return {DarkComponent(c.R), DarkComponent(c.G), DarkComponent(c.B)};
}
constexpr TRGB LightShade(TRGB c) {
  return {LightComponent(c.R), LightComponent(c.G), LightComponent(c.B)};
}

// A fading row at fadeStep tenths: c - round(c / 10 * fadeStep), never below 0, where a loss
// that lies halfway between two integers goes to the even one (round half to even).
constexpr std::uint8_t FadeComponent(std::uint8_t c, std::int32_t fadeStep) {
  const std::int64_t tenths = static_cast<std::int64_t>(c) * fadeStep;  // ten times the loss
  std::int64_t loss = tenths / 10;
  const std::int64_t rest = tenths % 10;
  if (rest > 5 || (rest == 5 && loss % 2 != 0)) ++loss;
  if (rest < -5 || (rest == -5 && loss % 2 != 0)) --loss;
  const std::int64_t faded = c - loss;
  return static_cast<std::uint8_t>(faded < 0 ? 0 : (faded > 255 ? 255 : faded));
}

constexpr TRGB Faded(TRGB c, std::int32_t fadeStep) {
  return {FadeComponent(c.R, fadeStep), FadeComponent(c.G, fadeStep), FadeComponent(c.B, fadeStep)};
}

}  // namespace velmira
