#pragma once

// The rules: the well, the seven shapes, the falling and the next piece, and the eight
// operations on them. Columns, rows and kinds count from 1, so that 0 can mean none.

#include <array>
#include <cstdint>

namespace velmira {

inline constexpr int WellColumns = 10;
inline constexpr int WellRows = 22;   // visible rows; row 22 is the top row on screen
inline constexpr int BoardRows = 27;  // rows 23 to 27 lie above the well and stay empty
inline constexpr int KindCount = 7;

// A 5 x 5 piece box addressed [i][j]: i the box column (left to right), j the box row
// (top to bottom); stored column by column.
struct TPieceGrid {
  std::array<std::uint8_t, 25> cells{};

  std::uint8_t& operator()(int i, int j) { return cells[(i - 1) * 5 + (j - 1)]; }
  std::uint8_t operator()(int i, int j) const { return cells[(i - 1) * 5 + (j - 1)]; }
  bool operator==(const TPieceGrid&) const = default;
};

enum class TGameState : std::uint8_t {
  gsNone = 0,  // before start-up sets the title
  gsFalling = 1,
  gsGameOver = 2,
  gsTitle = 3,
  gsSpawn = 4,
  gsRowClear = 5,
  gsLevelDone = 6,
  gsHelp = 7,
};

const char* GameStateName(TGameState state);

// 10 columns x 27 rows addressed [c][r], row 1 at the bottom; stored column by column.
struct TBoard {
  std::array<std::uint8_t, WellColumns * BoardRows> cells{};

  std::uint8_t& operator()(int c, int r) { return cells[(c - 1) * BoardRows + (r - 1)]; }
  std::uint8_t operator()(int c, int r) const { return cells[(c - 1) * BoardRows + (r - 1)]; }
};

// Indexed by kind 1 to 7; entry 0 is unused.
extern const std::array<TPieceGrid, KindCount + 1> Shapes;
inline constexpr std::array<std::uint8_t, KindCount + 1> RotBoxWidth{0, 5, 4, 5, 5, 5, 5, 5};
inline constexpr std::array<std::uint8_t, KindCount + 1> RotBoxHeight{0, 5, 4, 5, 5, 5, 5, 5};
inline constexpr std::array<std::uint8_t, KindCount + 1> PreviewShiftX{0, 5, 4, 4, 4, 5, 5, 5};
inline constexpr std::array<std::uint8_t, KindCount + 1> PreviewShiftY{0, 4, 4, 5, 5, 4, 4, 4};

class Random;

// What the rules call back when a new piece does not fit.
class GameOverHandler {
 public:
  virtual void GameOver() = 0;

 protected:
  ~GameOverHandler() = default;
};

// The game's variables, shared by the rules and the screens. The rules keep no state of their
// own, so every variable belongs here, where the screens' guard can count them.
struct TGameVariables {
  TBoard Board;
  TPieceGrid CurShape;
  TPieceGrid NextShape;
  std::uint8_t CurKind = 0;
  std::uint8_t NextKind = 0;
  std::int32_t PieceX = 0;
  std::int32_t PieceY = 0;

  std::int32_t RowsCleared = 0;
  std::int32_t HiScore = 0;
  TGameState GameState = TGameState::gsNone;
  std::int32_t FallDelay = 0;
  std::uint8_t Level = 0;
  std::uint8_t FullRow = 0;
  std::int32_t FadeStep = 0;
};

class FalzoraEngine : public TGameVariables {
 public:
  FalzoraEngine(Random& random, GameOverHandler& form) : random_(random), form_(form) {}

  void NewPiece();
  bool PieceFits(std::int32_t X, std::int32_t Y, TPieceGrid Grid) const;
  void RotateLeft();
  void RotateRight();
  bool StepDown();
  std::int32_t DropPiece();
  void LockPiece();
  std::uint8_t FindFullRow() const;

  // A kind drawn uniformly from 1 to 7.
  std::uint8_t RandomKind();

 private:
  Random& random_;
  GameOverHandler& form_;
};

}  // namespace velmira
