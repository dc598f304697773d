/*
 * Calls the engine's piece and board methods one at a time, without the tick that joins them, and
 * checks cells, state and counters. Columns and rows count from 1, with row 1 at the bottom, and a
 * piece is a 5 by 5 grid whose top left cell lies at PieceX, PieceY. Moving, turning and locking
 * are separate steps: a turn does not test whether the piece fits, and a drop does not lock it.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace velmira::test {
namespace {

class EngineTest : public ::testing::Test, public EngineFixture {};

TEST_F(EngineTest, EachKindEntersOnItsCells) {
  // Indexed by kind, so place 0 stays empty. With the grid at (3, 23), the bar in grid column 3
  // stands in well column 3 + 3 - 1 = 5, on rows 23 down to 20.
  const Cells expected[] = {
      {},
      {{5, 23}, {5, 22}, {5, 21}, {5, 20}},
      {{4, 22}, {5, 22}, {4, 21}, {5, 21}},
      {{4, 22}, {5, 22}, {4, 21}, {4, 20}},
      {{4, 22}, {5, 22}, {5, 21}, {5, 20}},
      {{4, 22}, {5, 22}, {5, 21}, {6, 21}},
      {{5, 22}, {6, 22}, {4, 21}, {5, 21}},
      {{4, 22}, {5, 22}, {6, 22}, {5, 21}},
  };
  for (int kind = 1; kind <= KindCount; ++kind) {
    Enter(kind);
    EXPECT_EQ(game.GameState, TGameState::gsFalling);
    EXPECT_EQ(game.CurKind, kind);
    EXPECT_EQ(game.PieceX, 3);
    EXPECT_EQ(game.PieceY, 23);
    EXPECT_EQ(PieceCells(), expected[kind]) << "kind " << kind;
    // NewPiece has already chosen the kind that follows, so NextShape is compared with the new
    // NextKind and not with `kind`.
    EXPECT_EQ(game.NextShape, Shapes[game.NextKind]);
  }
  EXPECT_EQ(form.calls, 0);
}

TEST_F(EngineTest, HardDropOnEmptyWellFallsToTheFloor) {
  // The bar's lowest block enters on row 20 and falls 19 rows to row 1, so PieceY ends at 23 - 19
  // = 4. The square's lowest blocks enter on row 21 and fall 20, which ends at 3.
  struct Case {
    int kind, rows, finalY;
  } cases[] = {{1, 19, 4}, {2, 20, 3}, {3, 19, 4}, {4, 19, 4}, {5, 20, 3}, {6, 20, 3}, {7, 20, 3}};
  for (const Case& c : cases) {
    Enter(c.kind);
    EXPECT_EQ(game.DropPiece(), c.rows) << "kind " << c.kind;
    EXPECT_EQ(game.PieceY, c.finalY) << "kind " << c.kind;
    // Resting now: nothing more moves, and nothing was locked.
    EXPECT_EQ(game.DropPiece(), 0);
    EXPECT_FALSE(game.StepDown());
    EXPECT_EQ(game.PieceY, c.finalY);
    EXPECT_EQ(game.FindFullRow(), 0);
  }
}

TEST_F(EngineTest, BarLockedWhereItEnteredDropsItsBlockAboveTheWell) {
  Enter(1);
  game.FadeStep = 7;
  game.LockPiece();
  for (int r = 1; r <= BoardRows; ++r) {
    // The bar covers rows 20 to 23, but only those up to 22 are written; the block on row 23 is
    // lost.
    const bool block = r >= 20 && r <= 22;
    EXPECT_EQ(game.Board(5, r), block ? 1 : 0) << "row " << r;
  }
  EXPECT_EQ(game.GameState, TGameState::gsSpawn);
  EXPECT_EQ(game.FullRow, 0);
  EXPECT_EQ(game.FadeStep, 7);  // untouched when no row is full
}

TEST_F(EngineTest, LockThatFillsARowStartsTheFade) {
  // Row 1 lacks only column 5, where the bar comes down, so the lock completes it. FadeStep is
  // later set to 9 to make its reset to 0 visible.
  for (int c = 1; c <= WellColumns; ++c)
    if (c != 5) game.Board(c, 1) = 3;
  Enter(1);
  game.DropPiece();
  game.FadeStep = 9;
  game.LockPiece();
  EXPECT_EQ(game.FullRow, 1);
  EXPECT_EQ(game.FadeStep, 0);
  EXPECT_EQ(game.GameState, TGameState::gsRowClear);
}

TEST_F(EngineTest, WallsAndFloorBoundTheFitsTest) {
  Enter(1);  // upright bar in box column 3
  // The bar's blocks are in grid column 3, so x -1 puts them in column 1 and x 8 in column 10; one
  // step further leaves the well. At y 4 they fill rows 4 to 1, at y 3 they would reach row 0. The
  // grid itself may hang outside as long as its filled cells do not.
  struct Case {
    int x, y;
    bool fits;
  } cases[] = {{-1, 23, true}, {8, 23, true}, {-2, 23, false}, {9, 23, false},
               {3, 4, true},   {3, 3, false}};
  for (const Case& c : cases)
    EXPECT_EQ(game.PieceFits(c.x, c.y, game.CurShape), c.fits) << c.x << "," << c.y;
  // At y 12 the bar covers rows 12 to 9 and hits this block; at y 14 it ends on row 11, just above
  // it.
  game.Board(5, 10) = 2;
  EXPECT_FALSE(game.PieceFits(3, 12, game.CurShape));
  EXPECT_TRUE(game.PieceFits(3, 14, game.CurShape));
}

TEST_F(EngineTest, TurnsMoveTheBarAsSeenOnScreen) {
  Enter(1);
  // Turns go about the grid's middle cell, here (5, 21). The upright bar reaches two cells above
  // it and one below, so a left turn lays the longer end to the left, columns 3 to 6, and a right
  // turn to the right, columns 4 to 7.
  game.RotateLeft();
  EXPECT_EQ(PieceCells(), (Cells{{3, 21}, {4, 21}, {5, 21}, {6, 21}}));
  // The first right turn undoes the left one; the second is the one checked.
  game.RotateRight();
  game.RotateRight();
  EXPECT_EQ(PieceCells(), (Cells{{4, 21}, {5, 21}, {6, 21}, {7, 21}}));
}

TEST_F(EngineTest, TurnsOfTheT) {
  Enter(7);
  const TPieceGrid entering = game.CurShape;
  game.RotateLeft();  // points right
  EXPECT_EQ(PieceCells(), (Cells{{4, 22}, {4, 21}, {4, 20}, {5, 21}}));
  // Put back by hand, so the right turn starts from the entry position and does not rely on
  // undoing the left turn.
  game.CurShape = entering;
  game.RotateRight();  // points left
  EXPECT_EQ(PieceCells(), (Cells{{6, 22}, {6, 21}, {6, 20}, {5, 21}}));
}

TEST_F(EngineTest, TurnAgainstTheWallIsUndoneExactly) {
  Enter(1);
  // The bar now stands in column 1; turned left it covers columns -1 to 2.
  game.PieceX = -1;
  const TPieceGrid before = game.CurShape;
  game.RotateLeft();
  // The turn was carried out although it does not fit, so it is for the caller to turn back. Had
  // it fitted, the undo below would not be the wall case.
  ASSERT_FALSE(game.PieceFits(game.PieceX, game.PieceY, game.CurShape));
  game.RotateRight();
  EXPECT_EQ(game.CurShape, before);
}

TEST_F(EngineTest, TurnsUndoEachOtherForAnyGrid) {
  Random cellsRandom(99);
  for (int kind = 1; kind <= KindCount; ++kind) {
    // The kind matters to a turn, since the square keeps its grid, so the random grids are tried
    // under each kind.
    game.CurKind = static_cast<std::uint8_t>(kind);
    for (int trial = 0; trial < 20; ++trial) {
      TPieceGrid grid;
      for (auto& cell : grid.cells) cell = static_cast<std::uint8_t>(cellsRandom(3));
      game.CurShape = grid;
      game.RotateLeft();
      game.RotateRight();
      EXPECT_EQ(game.CurShape, grid);
      game.RotateRight();
      game.RotateLeft();
      EXPECT_EQ(game.CurShape, grid);
      for (int n = 0; n < 4; ++n) game.RotateLeft();
      EXPECT_EQ(game.CurShape, grid);
    }
  }
}

TEST_F(EngineTest, SquareDoesNotTurn) {
  Enter(2);
  game.RotateLeft();
  EXPECT_EQ(game.CurShape, Shapes[2]);
  game.RotateRight();
  game.RotateRight();
  EXPECT_EQ(game.CurShape, Shapes[2]);
}

TEST_F(EngineTest, FullRowsAreFoundFromTheBottom) {
  EXPECT_EQ(game.FindFullRow(), 0);
  // Filled in this order to show that the lowest full row wins, not the first one filled. Rows
  // count from 1, which leaves 0 to mean that none is full.
  FillRow(7);
  FillRow(3);
  EXPECT_EQ(game.FindFullRow(), 3);
  game.Board(10, 3) = 0;
  EXPECT_EQ(game.FindFullRow(), 7);
  FillRow(22);
  game.Board(1, 7) = 0;
  EXPECT_EQ(game.FindFullRow(), 22);
  for (int r = 1; r <= WellRows; ++r) FillRow(r);
  EXPECT_EQ(game.FindFullRow(), 1);
}

TEST_F(EngineTest, NewPieceThatDoesNotFitCallsGameOverAndWritesNothing) {
  // Every kind enters with a block on (5, 22), so this one cell stops them all.
  game.Board(5, 22) = 4;
  const TBoard before = game.Board;
  for (int kind = 1; kind <= KindCount; ++kind) {
    form.calls = 0;
    Enter(kind);
    EXPECT_EQ(form.calls, 1) << "kind " << kind;
    EXPECT_EQ(game.Board.cells, before.cells);
  }
}

TEST_F(EngineTest, BlocksBesideTheEntryEndNoGame) {
  // On row 22 the seven kinds use only columns 4 to 6, so these neighbours do not matter. Pieces
  // are not locked between the calls of Enter, so the board stays as set.
  for (int c : {1, 2, 3, 7, 8, 9, 10}) game.Board(c, 22) = 1;
  for (int kind = 1; kind <= KindCount; ++kind) Enter(kind);
  EXPECT_EQ(form.calls, 0);
  game.Board(6, 22) = 1;
  Enter(5);  // enters on (6, 21) and (5..4, 22): fits
  Enter(6);  // enters on (6, 22)
  EXPECT_EQ(form.calls, 1);
}

}  // namespace
}  // namespace velmira::test
