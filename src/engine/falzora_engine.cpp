/*
 * Holds the rules that carry a piece from spawn to rest. NewPiece promotes the next piece and
 * starts the fall, StepDown and DropPiece lower it as long as PieceFits allows, and LockPiece
 * writes it into Board and picks the state that follows. They all work on the variables inherited
 * from TGameVariables, so GameState tells the caller which step is due.
 */
#include "engine/falzora_engine.h"

#include "engine/random.h"

namespace velmira {

namespace {

// Five lines of five characters, box row 1 (top) first, X for a block.
constexpr TPieceGrid GridFromPicture(const char* picture) {
  TPieceGrid grid;
  // The picture runs row by row but cells column by column, so the X at character 2 (i = 3, j = 1)
  // lands in cells[10].
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 5; ++i)
      grid.cells[(i - 1) * 5 + (j - 1)] = picture[(j - 1) * 5 + (i - 1)] == 'X' ? 1 : 0;
  return grid;
}

}  // namespace

// The position in this list is the kind number stored in Board and used to index the RotBox and
// PreviewShift tables, so reordering means changing those too.
const std::array<TPieceGrid, KindCount + 1> Shapes{
    TPieceGrid{},
    GridFromPicture("..X.."
                    "..X.."
                    "..X.."
                    "..X.."
                    "....."),
    GridFromPicture("....."
                    ".XX.."
                    ".XX.."
                    "....."
                    "....."),
    GridFromPicture("....."
                    ".XX.."
                    ".X..."
                    ".X..."
                    "....."),
    GridFromPicture("....."
                    ".XX.."
                    "..X.."
                    "..X.."
                    "....."),
    GridFromPicture("....."
                    ".XX.."
                    "..XX."
                    "....."
                    "....."),
    GridFromPicture("....."
                    "..XX."
                    ".XX.."
                    "....."
                    "....."),
    GridFromPicture("....."
                    ".XXX."
                    "..X.."
                    "....."
                    "....."),
};

const char* GameStateName(TGameState state) {
  switch (state) {
    case TGameState::gsNone: return "gsNone";
    case TGameState::gsFalling: return "gsFalling";
    case TGameState::gsGameOver: return "gsGameOver";
    case TGameState::gsTitle: return "gsTitle";
    case TGameState::gsSpawn: return "gsSpawn";
    case TGameState::gsRowClear: return "gsRowClear";
    case TGameState::gsLevelDone: return "gsLevelDone";
    case TGameState::gsHelp: return "gsHelp";
  }
  return "gsUnknown";
}

std::uint8_t FalzoraEngine::RandomKind() { return static_cast<std::uint8_t>(1 + random_(7)); }

// NextKind must already hold a kind from 1 to 7, since it becomes the current piece. At PieceY 23
// box row 2 lies on row 22, the top visible one. GameOver is called last, so a state it sets is
// not overwritten.
void FalzoraEngine::NewPiece() {
  CurKind = NextKind;
  NextKind = RandomKind();
  PieceY = 23;
  PieceX = 3;
  CurShape = Shapes[CurKind];
  NextShape = Shapes[NextKind];
  GameState = TGameState::gsFalling;
  if (!PieceFits(PieceX, PieceY, CurShape)) form_.GameOver();
}

bool FalzoraEngine::PieceFits(std::int32_t X, std::int32_t Y, TPieceGrid Grid) const {
  for (int i = 1; i <= 5; ++i) {
    for (int j = 1; j <= 5; ++j) {
      if (Grid(i, j) == 0) continue;
      // Widened to 64 bits so that extreme coordinates cannot overflow before the bounds test.
      const std::int64_t c = std::int64_t{X} + i - 1;
      const std::int64_t r = std::int64_t{Y} - j + 1;
      // The bounds come first so that Board is only read inside the well. There is no
      // ceiling: a box may reach into the always-empty rows above row 22.
      if (c < 1 || c > WellColumns || r < 1) return false;
      // Board has no cells above row 27, so such blocks count as free.
      if (r > BoardRows) continue;
      if (Board(static_cast<int>(c), static_cast<int>(r)) != 0) return false;
    }
  }
  return true;
}

// A quarter turn counter-clockwise: the block at (3, 1) of kind 1 moves to (1, 3). Kind 2 turns in
// a 4 x 4 box, which maps its square onto itself. The fit is not tested here; that is left to the
// caller.
void FalzoraEngine::RotateLeft() {
  const TPieceGrid old = CurShape;
  const int w = RotBoxWidth[CurKind];
  const int h = RotBoxHeight[CurKind];
  for (int i = 1; i <= w; ++i)
    for (int j = 1; j <= h; ++j) CurShape(i, j) = old(h + 1 - j, i);
}

void FalzoraEngine::RotateRight() {
  // The copy is needed because cells are overwritten while others are still to be read.
  const TPieceGrid old = CurShape;
  const int w = RotBoxWidth[CurKind];
  const int h = RotBoxHeight[CurKind];
  for (int i = 1; i <= w; ++i)
    for (int j = 1; j <= h; ++j) CurShape(i, j) = old(j, w + 1 - i);
}

bool FalzoraEngine::StepDown() {
  if (!PieceFits(PieceX, PieceY - 1, CurShape)) return false;
  --PieceY;
  return true;
}

// Returns the rows fallen, 0 if already resting. The shape needs at least one block, as only a
// block meeting the floor or the stack ends the loop.
std::int32_t FalzoraEngine::DropPiece() {
  std::int32_t n = 0;
  while (PieceFits(PieceX, PieceY - 1, CurShape)) {
    --PieceY;
    ++n;
  }
  return n;
}

void FalzoraEngine::LockPiece() {
  for (int i = 1; i <= 5; ++i) {
    for (int j = 1; j <= 5; ++j) {
      if (CurShape(i, j) == 0) continue;
      const int c = PieceX + i - 1;
      const int r = PieceY - j + 1;
      // Blocks above the well are dropped without a trace.
      if (r <= WellRows && c >= 1 && c <= WellColumns && r >= 1) Board(c, r) = CurKind;
    }
  }
  // Only the lowest full row is recorded: with rows 1 and 2 full, FullRow is 1 and row 2 takes
  // another search.
  FullRow = FindFullRow();
  if (FullRow > 0) {
    FadeStep = 0;
    GameState = TGameState::gsRowClear;
  } else {
    GameState = TGameState::gsSpawn;
  }
}

std::uint8_t FalzoraEngine::FindFullRow() const {
  for (int r = 1; r <= WellRows; ++r) {
    bool full = true;
    for (int c = 1; c <= WellColumns && full; ++c) full = Board(c, r) != 0;
    if (full) return static_cast<std::uint8_t>(r);
  }
  return 0;
}

}  // namespace velmira
