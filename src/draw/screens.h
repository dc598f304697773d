#pragma once

// The painters of the play, title and help screens. They read the game and change nothing
// but the title sprites' own animation step and the web link's rectangle.

#include <cstdint>
#include <string_view>

#include "platform/pixels.h"

namespace velmira {

class AssetCatalogue;
class DrawSurface;
class FalzoraEngine;
class Random;
struct ScreenState;

inline constexpr Pixel clYellow = PackRgb(255, 255, 0);

class Screens {
 public:
  Screens(DrawSurface& surface, const AssetCatalogue& assets, const FalzoraEngine& game,
          ScreenState& screen, Random& random);
  ~Screens();
  Screens(const Screens&) = delete;
  Screens& operator=(const Screens&) = delete;

  void ClearScreen();
  void DrawWell();
  void DrawInfo();
  void DrawPiece();
  void DrawMessage(std::string_view text, Pixel fontColor, std::uint8_t fontSize);
  void DrawTitle();
  void DrawHelp();

 private:
  DrawSurface& surface_;
  const AssetCatalogue& assets_;
  const FalzoraEngine& game_;
  ScreenState& screen_;
  Random& random_;
};

}  // namespace velmira
