// The photograph of the level behind its wall of grey blocks.

#include <algorithm>

#include "assets/catalogue.h"
#include "draw/bevelled_block.h"
#include "draw/pictures.h"
#include "draw/screens.h"
#include "engine/falzora_engine.h"
#include "platform/surface.h"

namespace velmira {

namespace {

constexpr int WallColumns = 12;
constexpr int WallRows = 22;
constexpr int Pitch = 25;
constexpr int WallLeft = 470;

}  // namespace

// Every row of the wall looks the same; it is drawn once and copied.
Picture Screens::MakeWallRow() {
  Picture row{WallColumns * Pitch, Pitch, {}};
  std::vector<Pixel> pixels(static_cast<std::size_t>(row.width) * row.height, 0);
  Canvas canvas(fonts_);
  canvas.Attach(PixelView{pixels.data(), row.width, row.height, row.width});
  for (int i = 0; i < WallColumns; ++i)
    PaintBevelledBlock(canvas, Pitch * i, 0, Pitch * i + Pitch - 1, Pitch - 1, FrameColor);
  for (const Pixel p : pixels) row.pixels.push_back(0xFF000000 | p);
  return row;
}

void Screens::DrawPhotoPanel() {
  PaintsOther();
  PaintPhotoPanelPixels();
}

void Screens::PaintPhotoPanelPixels() {
  if (!surface_.CanDraw()) return;
  // The count of wall rows is an unsigned byte, Level × 22 − RowsCleared taken modulo 256 from
  // the low bytes of both; the wall has no more than its 22 rows.
  const auto count =
      static_cast<std::uint8_t>((game_.Level & 0xFF) * WallRows - (game_.RowsCleared & 0xFF));
  const int rows = std::min<int>(count, WallRows);
  // The wall hides whole rows of the photograph; those are not copied.
  if (game_.Level >= 1 && game_.Level <= PhotoCount) {
    const Picture& photo = assets_.Photo(game_.Level - 1);
    const int visibleRows = 570 - Pitch * rows - 21;
    CopyPicture(surface_.BackSurface(), photo, 471, 21,
                PictureArea{0, 0, photo.width, visibleRows});
  }

  if (!TakeCanvas()) return;
  Canvas& c = canvas_;
  // Its bevel lines are not where the well's are: the dark ones start on the column next to
  // the photograph, the light ones on the right bar's inner edge.
  PaintFrame(c, 460, 770, 470, 770);

  // Wall row e covers y 570 - 25e to 594 - 25e, its twelve blocks x 470 to 769.
  for (int e = 1; e <= rows; ++e)
    CopyPicture(surface_.BackSurface(), wallRow_, WallLeft, 570 - Pitch * e);
  // The canvas as the last block would leave it.
  c.Brush = TBrush{ToPixel(FrameColor), TBrushStyle::bsSolid};
  c.Pen.Color = ToPixel(LightShade(FrameColor));
}

}  // namespace velmira
