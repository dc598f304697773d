/*
 * Prepares the piece pictures once at construction and holds helpers for painting: attaching the
 * canvas, blacking out the back surface, centring text and drawing a turned piece. TakeCanvas must
 * succeed before CentredText, which writes through the attached canvas.
 */
#include "draw/screens.h"

#include <algorithm>

#include "assets/catalogue.h"
#include "platform/surface.h"

namespace velmira {

Screens::Screens(DrawSurface& surface, const AssetCatalogue& assets, const FalzoraEngine& game,
                 ScreenState& screen, Random& random)
    : surface_(surface),
      assets_(assets),
      game_(game),
      screen_(screen),
      random_(random),
      canvas_(fonts_) {
  for (int i = 0; i < static_cast<int>(pieceAreas_.size()); ++i) {
    pieceAreas_[i] = OpaqueArea(assets.Korvan(i));
    indexedPieces_[i] = Indexed(assets.Korvan(i));
  }
  wallRow_ = MakeWallRow();
}

Screens::~Screens() = default;

bool Screens::TakeCanvas() {
  if (!surface_.CanDraw()) return false;
  canvas_.Attach(surface_.BackSurface());
  return true;
}

void Screens::FillBlack() {
  if (!surface_.CanDraw()) return;
  const PixelView view = surface_.BackSurface();
  for (int y = 0; y < view.height; ++y) std::fill_n(view.Row(y), view.width, Pixel{0});
}

void Screens::ClearScreen() {
  // When deferred, the old frame's pixels must stay, since Present repaints only what differs from
  // them.
  if (PlayStepDeferred(PlayStep::Kind::Clear)) return;
  FillBlack();
}

// With left 290 and width 170, a text 50 wide starts at 290 + 60 = 350; one wider than width
// overhangs both sides.
void Screens::CentredText(int left, int width, int y, std::string_view text) {
  canvas_.TextOut(left + (width - canvas_.TextWidth(text)) / 2, y, text);
}

void Screens::DrawPiecePicture(int picture, int cx, int cy, int size, std::uint8_t angle,
                               std::span<const PixelRect> clip) {
  // Empty for a picture of more than 256 colours, which is then drawn from its full pixels.
  if (const auto& indexed = indexedPieces_[picture])
    DrawRotatedPicture(surface_.BackSurface(), *indexed, pieceAreas_[picture], cx, cy, size, angle,
                       clip);
  else
    DrawRotatedPicture(surface_.BackSurface(), assets_.Korvan(picture), pieceAreas_[picture], cx,
                       cy, size, angle, clip);
}

}  // namespace velmira
