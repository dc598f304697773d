// The well, its blocks, the falling piece, the score panel, the preview and the messages.

#include <algorithm>
#include <array>
#include <string>

#include "draw/bevelled_block.h"
#include "draw/screens.h"
#include "engine/falzora_engine.h"
#include "platform/surface.h"

namespace velmira {

namespace {

constexpr TRGB White{255, 255, 255};

// The square of a well cell; no cell reaches into another or into the frame.
constexpr PixelRect CellArea(int column, int row) {
  return {WellCellSize * column + 5, 570 - WellCellSize * row, WellCellSize, WellCellSize};
}

constexpr bool InWell(int column, int row) {
  return column >= 1 && column <= WellColumns && row >= 1 && row <= WellRows;
}

// Each cell a piece's 5 x 5 box fills, its first box cell at (x, y) of the well, whose rows
// count upward; cells outside the well are visited too.
template <typename Visit>
void ForEachPieceCell(const TPieceGrid& grid, int x, int y, Visit visit) {
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j)
      if (grid(i, j) != 0) visit(x + i - 1, y - j + 1);
}

// Kinds outside 0 .. 7 never reach the board; they would draw in black.
TRGB PieceColor(std::uint8_t kind) {
  return kind < PieceColors.size() ? PieceColors[kind] : TRGB{};
}

}  // namespace

void Screens::DrawBlock(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                        TRGB Color) {
  PaintsOther();
  PaintBlockPixels(X1, Y1, X2, Y2, Color);
}

void Screens::PaintBlockPixels(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                               TRGB Color) {
  if (TakeCanvas()) PaintBevelledBlock(canvas_, X1, Y1, X2, Y2, Color);
}

void Screens::DrawWell() {
  if (!PlayStepDeferred(PlayStep::Kind::Well)) PaintWellPixels();
}

void Screens::PaintWellPixels() {
  if (!TakeCanvas()) return;
  Canvas& c = canvas_;
  PaintFrame(c, 20, 280, 29, 281);
  for (int col = 1; col <= WellColumns; ++col)
    for (int row = 1; row <= WellRows; ++row) PaintBoardCellPixels(col, row);
}

void Screens::PaintBoardCellPixels(int column, int row) {
  const std::uint8_t kind = game_.Board(column, row);
  if (kind != 0) return PaintCellPixels(column, row, PieceColor(kind));
  // At 2 x 2 the outline covers the whole dot; the white brush never shows. The four pixels
  // are set at once: the dots are most of a frame's little rectangles.
  canvas_.Pen.Color = ToPixel(DotColor);
  canvas_.Brush.Color = ToPixel(White);
  const PixelView view = surface_.BackSurface();
  const PixelRect cell = CellArea(column, row);
  const int x = cell.x, y = cell.y;
  view.Row(y)[x] = view.Row(y)[x + 1] = canvas_.Pen.Color;
  view.Row(y + 1)[x] = view.Row(y + 1)[x + 1] = canvas_.Pen.Color;
}

void Screens::DrawCell(std::int32_t Column, std::int32_t Row, TRGB Color) {
  PaintsOther();
  PaintCellPixels(Column, Row, Color);
}

void Screens::PaintCellPixels(std::int32_t Column, std::int32_t Row, TRGB Color) {
  if (!InWell(Column, Row)) return;
  if (game_.GameState == TGameState::gsRowClear && Row == game_.FullRow)
    Color = Faded(Color, game_.FadeStep);
  const PixelRect cell = CellArea(Column, Row);
  PaintBlockPixels(cell.x, cell.y, cell.x + cell.width - 1, cell.y + cell.height - 1, Color);
}

void Screens::DrawPiece() {
  if (!PlayStepDeferred(PlayStep::Kind::Piece)) PaintPiecePixels();
}

void Screens::PaintPiecePixels() {
  const TRGB color = PieceColor(game_.CurKind);
  ForEachPieceCell(game_.CurShape, game_.PieceX, game_.PieceY,
                   [&](int col, int row) { PaintCellPixels(col, row, color); });
}

void Screens::DrawPreview(std::int32_t X, std::int32_t Y, std::int32_t CellSize) {
  PaintsOther();
  PaintPreviewPixels(X, Y, CellSize);
}

void Screens::PaintPreviewPixels(std::int32_t X, std::int32_t Y, std::int32_t CellSize) {
  const std::uint8_t kind = game_.NextKind < PieceColors.size() ? game_.NextKind : 0;
  const int h = CellSize / 2;
  const int sx = PreviewShiftX[kind];
  const int sy = PreviewShiftY[kind];
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j)
      if (game_.NextShape(i, j) != 0)
        PaintBlockPixels(X + (i - 1) * CellSize - sx * h, Y + (j - 1) * CellSize - sy * h,
                         X + i * CellSize - sx * h - 1, Y + j * CellSize - sy * h - 1,
                         PieceColor(kind));
}

void Screens::DrawInfo() {
  if (!PlayStepDeferred(PlayStep::Kind::Info)) PaintInfoPixels();
}

void Screens::PaintInfoPixels() {
  if (!TakeCanvas()) return;
  Canvas& c = canvas_;
  c.Brush.Style = TBrushStyle::bsClear;
  c.Font.Color = ToPixel(ScoreTextColor);
  c.Font.Size = 12;
  c.Font.Bold = true;
  c.Font.Underline = false;
  constexpr int PanelLeft = 290;
  constexpr int PanelWidth = 170;
  CentredText(PanelLeft, PanelWidth, 105, "Punkte");
  CentredText(PanelLeft, PanelWidth, 135, std::to_string(game_.RowsCleared));
  CentredText(PanelLeft, PanelWidth, 185, "Groesste Punkte");
  CentredText(PanelLeft, PanelWidth, 215, std::to_string(game_.HiScore));
  CentredText(PanelLeft, PanelWidth, 295, "Naechst");
  CentredText(PanelLeft, PanelWidth, 560, "Level: " + std::to_string(game_.Level));
  PaintPreviewPixels(375, 370, 20);
  PaintPhotoPanelPixels();
}

void Screens::DrawMessage(std::string_view text, Pixel fontColor, std::uint8_t fontSize) {
  if (!PlayStepDeferred(PlayStep::Kind::Message, text, fontColor, fontSize))
    PaintMessagePixels(text, fontColor, fontSize);
}

void Screens::PaintMessagePixels(std::string_view text, Pixel fontColor, std::uint8_t fontSize) {
  if (!TakeCanvas()) return;
  Canvas& c = canvas_;
  // The face stays the one the score panel chose in this frame.
  c.Font.Size = fontSize;
  c.Font.Bold = true;
  c.Font.Underline = false;
  c.Font.Color = fontColor;
  PaintBlockPixels(30, 250, 279, 290, MessageBoxColor);
  c.Brush.Style = TBrushStyle::bsClear;
  constexpr int BoxLeft = 30;
  constexpr int BoxWidth = 249;
  if (text == GameOverText) {
    CentredText(BoxLeft, BoxWidth, 250 + (40 - c.TextHeight(text)) / 2, text);
    return;
  }
  CentredText(BoxLeft, BoxWidth, 254, text);
  CentredText(BoxLeft, BoxWidth, 270, AnyKeyText);
}

}  // namespace velmira
