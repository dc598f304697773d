#pragma once

#include <algorithm>
#include <set>
#include <utility>

#include "engine/falzora_engine.h"
#include "engine/random.h"

namespace velmira::test {

using Cells = std::set<std::pair<int, int>>;  // (column, row)

struct GameOverCounter : GameOverHandler {
  void GameOver() override { ++calls; }
  int calls = 0;
};

struct EngineFixture {
  Random random{1};
  GameOverCounter form;
  FalzoraEngine game{random, form};

  // Brings in a piece of the given kind, as the tick would after `next KIND`.
  void Enter(int kind) {
    game.NextKind = static_cast<std::uint8_t>(kind);
    game.NewPiece();
  }

  Cells PieceCells() const {
    Cells cells;
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 5; ++j)
        if (game.CurShape(i, j)) cells.emplace(game.PieceX + i - 1, game.PieceY - j + 1);
    return cells;
  }

  void FillRow(int r, int kind = 1) {
    for (int c = 1; c <= WellColumns; ++c) game.Board(c, r) = static_cast<std::uint8_t>(kind);
  }
};

}  // namespace velmira::test
