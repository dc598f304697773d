#include "draw/screens.h"

#include <algorithm>

#include "assets/catalogue.h"
#include "draw/screen_state.h"
#include "engine/falzora_engine.h"
#include "engine/random.h"
#include "platform/surface.h"

namespace velmira {

Screens::Screens(DrawSurface& surface, const AssetCatalogue& assets, const FalzoraEngine& game,
                 ScreenState& screen, Random& random)
    : surface_(surface), assets_(assets), game_(game), screen_(screen), random_(random) {}

Screens::~Screens() = default;

void Screens::ClearScreen() {
  if (!surface_.CanDraw()) return;
  const PixelView view = surface_.BackSurface();
  for (int y = 0; y < view.height; ++y) std::fill_n(view.Row(y), view.width, Pixel{0});
}

void Screens::DrawWell() {}
void Screens::DrawInfo() {}
void Screens::DrawPiece() {}
void Screens::DrawMessage(std::string_view, Pixel, std::uint8_t) {}

void Screens::DrawTitle() {
  ClearScreen();
  for (TTitleSprite& sprite : screen_.TitleSprites) StepTitleSprite(sprite, random_);
}

void Screens::DrawHelp() { ClearScreen(); }

}  // namespace velmira
