#pragma once

// Where the well's cells lie on the surface, shared by the painters and the repaint of a
// moved piece.

#include "engine/falzora_engine.h"
#include "platform/pixels.h"

namespace velmira {

// The square of a well cell, 25 pixels a side; no cell reaches into another or into the frame.
constexpr PixelRect CellArea(int column, int row) {
  return {25 * column + 5, 570 - 25 * row, 25, 25};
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

}  // namespace velmira
