#pragma once

// What the title and help screens keep between frames: the sinking sprites, the turn of the
// help pictures and the web link.

#include <array>
#include <cstdint>
#include <string>

namespace velmira {

class Random;

struct TTitleSprite {
  std::uint8_t Picture = 0;  // KorvanImageList item 0 .. 6
  std::int32_t X = 0;        // centre
  std::int32_t Y = 0;
  std::uint8_t Speed = 0;  // pixels per tick
  std::uint8_t Size = 0;
  std::uint8_t Angle = 0;  // 1/256 of a turn
  bool operator==(const TTitleSprite&) const = default;
};

inline constexpr int TitleSpriteCount = 15;
using TTitleSprites = std::array<TTitleSprite, TitleSpriteCount>;  // sprite k is [k - 1]

struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  bool operator==(const TRect&) const = default;
};

struct TWebLink {
  TRect Rect;
  std::string Text;
  bool Visible = false;
  bool Hover = false;
  std::int32_t Glow = 0;
  std::int32_t GlowStep = 0;
};

struct ScreenState {
  TTitleSprites TitleSprites{};
  std::uint8_t HelpAngle = 0;
  TWebLink WebLink;
};

// Start values of the sprites, with the draws in their fixed order.
void SetUpTitleSprites(TTitleSprites& sprites, Random& random);
// One step of a sprite on a title frame: sink, turn, and start again above the screen.
void StepTitleSprite(TTitleSprite& sprite, Random& random);
// True when (x, y) is over the visible link, all four edges included.
bool OverWebLink(const TWebLink& link, int x, int y);

}  // namespace velmira
