/*
 * Builds Screens over a surface held in memory and lets a test read back what they painted. The
 * constructor puts the game in a falling state at level 1; a test then alters `game` and `screen`,
 * calls a draw method of `screens` and inspects the result through At or Painted.
 */
#pragma once

// Screens over an in-memory surface and a game whose variables a test sets directly.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "assets/catalogue.h"
#include "draw/colours.h"
#include "draw/screen_state.h"
#include "draw/screens.h"
#include "engine/falzora_engine.h"
#include "engine/random.h"
#include "platform/memory/memory_platform.h"

namespace velmira::test {

struct IgnoreGameOver : GameOverHandler {
  void GameOver() override {}
};

inline const AssetCatalogue& SharedAssets() {
  static const AssetCatalogue assets;
  return assets;
}

class ScreensFixture : public ::testing::Test {
 public:
  // Left, top, right and bottom pixel of what is not black in an area; all -1 for none.
  using Extent = std::array<int, 4>;

 protected:
  ScreensFixture() {
    surface.Initialize(false);
    game.Level = 1;
    game.GameState = TGameState::gsFalling;
  }

  Pixel At(int x, int y) const { return surface.Back()[y * SurfaceWidth + x]; }
  static Pixel Colour(TRGB c) { return ToPixel(c); }

  Extent Painted(int x1 = 0, int y1 = 0, int x2 = SurfaceWidth, int y2 = SurfaceHeight) const {
    // Starts inverted, so the first painted pixel sets all four sides. x2 and y2 are excluded, but
    // the right and bottom returned are included: a single pixel at (5, 7) gives {5, 7, 5, 7}.
    Extent e{SurfaceWidth, SurfaceHeight, -1, -1};
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x)
        if (At(x, y) != 0)
          e = {std::min(e[0], x), std::min(e[1], y), std::max(e[2], x), std::max(e[3], y)};
    return e[2] < 0 ? Extent{-1, -1, -1, -1} : e;
  }
  bool AllBlackRow(int y, int x1, int x2) const {
    for (int x = x1; x < x2; ++x)
      if (At(x, y) != 0) return false;
    return true;
  }
  bool AllBlack() const { return Painted() == Extent{-1, -1, -1, -1}; }

  // Members are built in this order: `game` takes `random` and `handler`, and `screens` takes
  // nearly all of them, so they must stay above their users.
  MemorySurface surface;
  Random random{1};
  IgnoreGameOver handler;
  FalzoraEngine game{random, handler};
  ScreenState screen;
  Screens screens{surface, SharedAssets(), game, screen, random};
};

}  // namespace velmira::test
