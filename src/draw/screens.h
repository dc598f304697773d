#pragma once

// The painters of the play, title and help screens. They read the game and change nothing
// but the title sprites' own animation step and the web link's rectangle.

#include <array>
#include <cstdint>
#include <string_view>

#include "draw/canvas.h"
#include "draw/colours.h"
#include "draw/font_cache.h"
#include "draw/pictures.h"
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

  // The play screen.
  void ClearScreen();
  void DrawWell();
  void DrawBlock(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, TRGB Color);
  void DrawCell(std::int32_t Column, std::int32_t Row, TRGB Color);
  void DrawPiece();
  void DrawPreview(std::int32_t X, std::int32_t Y, std::int32_t CellSize);
  void DrawInfo();
  void DrawMessage(std::string_view text, Pixel fontColor, std::uint8_t fontSize);
  void DrawPhotoPanel();

  // The title and help screens.
  void DrawTitle();
  void DrawHelp();
  void DrawWebLink(std::int32_t X, std::int32_t Y);

  // Glyph images made so far; a repeated frame adds none.
  int GlyphsRasterised() const { return fonts_.Rasterised(); }

 private:
  // Points the canvas at the back surface; false when the surface cannot be drawn on. The
  // view is fetched anew by every routine, as the surface may have been made again.
  bool TakeCanvas();
  void FillBlack();
  void CentredText(int left, int width, int y, std::string_view text);
  void DrawPiecePicture(int picture, int cx, int cy, int size, std::uint8_t angle);
  Picture MakeWallRow();

  DrawSurface& surface_;
  const AssetCatalogue& assets_;
  const FalzoraEngine& game_;
  ScreenState& screen_;
  Random& random_;
  FontCache fonts_;
  Canvas canvas_;
  std::array<PictureArea, 7> pieceAreas_;  // where each piece picture is not transparent
  Picture wallRow_;                        // one row of the photo panel's covering wall
};

}  // namespace velmira
