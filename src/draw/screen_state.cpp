/*
 * Moves the title sprites down the screen and recycles them, all chance coming from the Random
 * passed in, and tests whether a point lies over the web link.
 */
#include "draw/screen_state.h"

#include "engine/random.h"

namespace velmira {

void SetUpTitleSprites(TTitleSprites& sprites, Random& random) {
  for (int k = 1; k <= TitleSpriteCount; ++k) {
    TTitleSprite& s = sprites[k - 1];
    s.X = 50 * k;
    s.Y = static_cast<std::int32_t>(random(600));
    s.Speed = static_cast<std::uint8_t>(random(7) + 1);
    s.Size = static_cast<std::uint8_t>(random(80) + 40);
    s.Picture = static_cast<std::uint8_t>(random(7));
    s.Angle = static_cast<std::uint8_t>(random(256));
  }
}

void StepTitleSprite(TTitleSprite& s, Random& random) {
  s.Y += s.Speed;
  // The cast wraps 255 to 0, so 256 steps make one full turn.
  s.Angle = static_cast<std::uint8_t>(s.Angle + 1);
  // X and Angle are kept, so the sprite returns in its own column.
  if (s.Y > 700) {
    s.Y = -100;
    s.Speed = static_cast<std::uint8_t>(random(7) + 1);
    // Sprites that come back are smaller than those of the start (40 to 89 pixels).
    s.Size = static_cast<std::uint8_t>(random(50) + 40);
    s.Picture = static_cast<std::uint8_t>(random(7));
  }
}

bool OverWebLink(const TWebLink& link, int x, int y) {
  return link.Visible && link.Rect.Left <= x && x <= link.Rect.Right && link.Rect.Top <= y &&
         y <= link.Rect.Bottom;
}

}  // namespace velmira
