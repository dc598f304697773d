// The photograph of the level behind its wall of grey blocks.

#include <algorithm>

#include "assets/catalogue.h"
#include "draw/pictures.h"
#include "draw/screens.h"
#include "engine/falzora_engine.h"
#include "platform/surface.h"

namespace velmira {

namespace {

constexpr int WallColumns = 12;
constexpr int WallRows = 22;

}  // namespace

void Screens::DrawPhotoPanel() {
  if (!surface_.CanDraw()) return;
  if (game_.Level >= 1 && game_.Level <= PhotoCount)
    CopyPicture(surface_.BackSurface(), assets_.Photo(game_.Level - 1), 471, 21);

  if (!TakeCanvas()) return;
  Canvas& c = canvas_;
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = c.Pen.Color = ToPixel(FrameColor);
  c.Rectangle(460, 20, 470, 580);
  c.Rectangle(770, 20, 780, 580);
  c.Rectangle(460, 570, 780, 580);
  c.Pen.Color = ToPixel(DarkShade(FrameColor));
  for (int i = 0; i < 3; ++i) {
    c.MoveTo(470 - i, 20);
    c.LineTo(470 - i, 571 - i);
  }
  c.Pen.Color = ToPixel(LightShade(FrameColor));
  for (int i = 0; i < 3; ++i) {
    c.MoveTo(770 + i, 20);
    c.LineTo(770 + i, 571 + i);
    c.LineTo(470 + i, 571 + i);
  }

  // Counted in bytes, as the game always did; the wall has no more than its 22 rows.
  const auto count = static_cast<std::uint8_t>((game_.Level & 0xFF) * WallRows - (game_.RowsCleared & 0xFF));
  const int rows = std::min<int>(count, WallRows);
  for (int i = 1; i <= WallColumns; ++i)
    for (int e = 1; e <= rows; ++e)
      DrawBlock(25 * i + 445, 570 - 25 * e, 25 * i + 469, 594 - 25 * e, FrameColor);
}

}  // namespace velmira
