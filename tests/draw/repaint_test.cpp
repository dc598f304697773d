// The screens repaint only what changed since the last presented frame. Whatever the order of
// frames, what they present must be what painting each frame whole gives, and nothing may
// change outside the areas they name.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <vector>

#include "screens_fixture.h"

namespace velmira {
namespace {

using test::SharedAssets;

// A surface in memory that checks the promise of PresentChanged.
class CheckingSurface final : public DrawSurface {
 public:
  bool CanDraw() override { return memory.CanDraw(); }
  bool Initialize(bool fullScreen) override { return memory.Initialize(fullScreen); }
  void Finalize() override { memory.Finalize(); }
  PixelView BackSurface() override { return memory.BackSurface(); }
  void Present() override {
    memory.Present();
    // A whole present counts as one area covering the surface, which keeps it apart from an
    // unchanged frame, whose list is empty.
    named.assign(1, PixelRect{0, 0, SurfaceWidth, SurfaceHeight});
  }
  void PresentChanged(std::span<const PixelRect> areas) override {
    // Puts the last presented pixels back into the named areas of a copy. Whatever still differs
    // from the last frame was changed without being named. Areas are clamped because they may
    // reach past the surface.
    std::vector<Pixel> unnamed = memory.Back();
    const std::vector<Pixel>& before = memory.LastPresented();
    for (const PixelRect& a : areas)
      for (int y = std::max(a.y, 0); y < std::min(a.y + a.height, SurfaceHeight); ++y)
        for (int x = std::max(a.x, 0); x < std::min(a.x + a.width, SurfaceWidth); ++x)
          unnamed[static_cast<std::size_t>(y) * SurfaceWidth + x] =
              before[static_cast<std::size_t>(y) * SurfaceWidth + x];
    // This comparison has to come before memory.Present(), which makes the new frame the last
    // presented one.
    if (unnamed != before) ++outside;
    memory.Present();
    named.assign(areas.begin(), areas.end());
  }

  MemorySurface memory;
  int outside = 0;  // frames that changed where the painter said nothing changed
  std::vector<PixelRect> named;
};

struct IgnoreGameOver : GameOverHandler {
  void GameOver() override {}
};

// One frame as the tick paints it: the routines in order.
using Recipe = std::function<void(Screens&)>;

// The tests pick recipes by position: 0 is a falling piece, 1 the same frame without it, 4 the
// title and 5 the help. New recipes belong at the end, or those indices must change with them.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes{
      [](Screens& s) { s.ClearScreen(), s.DrawWell(), s.DrawInfo(), s.DrawPiece(); },
      [](Screens& s) { s.ClearScreen(), s.DrawWell(), s.DrawInfo(); },
      [](Screens& s) {
        s.ClearScreen(), s.DrawWell(), s.DrawInfo();
        s.DrawMessage("Das Spiel is zu Ede", clYellow, 14);
      },
      [](Screens& s) {
        s.ClearScreen(), s.DrawWell(), s.DrawInfo();
        s.DrawMessage("Das Level ist vollendet", clYellow, 10);
      },
      [](Screens& s) { s.DrawTitle(); },
      [](Screens& s) { s.DrawHelp(); },
      // Orders the tick never uses, which must still come out right.
      [](Screens& s) { s.DrawWell(), s.DrawPiece(); },
      [](Screens& s) { s.ClearScreen(), s.DrawPiece(), s.ClearScreen(), s.DrawInfo(); },
      [](Screens& s) { s.DrawTitle(), s.ClearScreen(), s.DrawWell(); },
      [](Screens& s) { s.ClearScreen(), s.DrawWell(), s.DrawCell(3, 4, PieceColors[2]); },
  };
  return recipes;
}

class Repaint : public ::testing::Test {
 protected:
  Repaint() {
    surface.Initialize(false);
    SetUpTitleSprites(screen.TitleSprites, random);
    screen.WebLink = TWebLink{{}, "www.example.test/velmira", true, false, 160, 5};
    game.Level = 1;
  }

  // What painting this frame whole gives, on a copy of the screen state and the generator.
  std::vector<Pixel> PaintedWhole(const Recipe& recipe, const ScreenState& state,
                                  const Random& generator) {
    // A new surface and a new Screens have no record of earlier frames, so nothing can be skipped
    // as already painted.
    MemorySurface whole;
    whole.Initialize(false);
    // Some recipes clear nothing, such as the well followed by the piece, so what they leave
    // unpainted must start out as the last presented frame.
    const PixelView view = whole.BackSurface();
    std::copy(surface.memory.LastPresented().begin(), surface.memory.LastPresented().end(),
              view.pixels);
    // Painting may move the sprites and draw random numbers; working on copies leaves the real
    // state for the painter under test, which then starts from the same values.
    ScreenState screenCopy = state;
    Random randomCopy = generator;
    Screens fresh(whole, SharedAssets(), game, screenCopy, randomCopy);
    recipe(fresh);
    return whole.Back();
  }

  void Change(std::mt19937& dice) {
    // Uses the generator's raw output because the library's distributions may differ between
    // platforms, while the sequence of mt19937 is fixed by the standard.
    const auto roll = [&](int n) { return static_cast<int>(dice() % static_cast<unsigned>(n)); };
    switch (roll(12)) {
      case 0:
        game.Board(1 + roll(WellColumns), 1 + roll(WellRows)) = static_cast<std::uint8_t>(roll(8));
        break;
      case 1:
        // With y from 2 to 23 and x from -1 to 8, the five by five box also hangs over the walls,
        // the floor and the top.
        game.PieceY = 2 + roll(22);
        break;
      case 2:
        game.PieceX = roll(10) - 1;
        break;
      case 3:
        // Kind and shape describe the same piece and have to change together, here and for the
        // next piece below.
        game.CurKind = static_cast<std::uint8_t>(1 + roll(7));
        game.CurShape = Shapes[game.CurKind];
        break;
      case 4:
        game.NextKind = static_cast<std::uint8_t>(1 + roll(7));
        game.NextShape = Shapes[game.NextKind];
        break;
      case 5:
        // Values around the ends of a wall, 21 and 22 for level 1 and 219 for level 10, next to a
        // negative count and the largest one.
        game.RowsCleared = std::array{0, 7, 21, 22, 219, -5, INT_MAX}[roll(7)];
        break;
      case 6:
        game.HiScore = std::array{0, 187, INT_MIN, INT_MAX}[roll(4)];
        break;
      case 7:
        game.Level = static_cast<std::uint8_t>(roll(13));
        break;
      case 8:
        game.GameState = static_cast<TGameState>(roll(8));
        // Row 0 matches no row of the well, and the fade step runs to 11, one past the step that
        // is already black.
        game.FullRow = static_cast<std::uint8_t>(roll(23));
        game.FadeStep = roll(12);
        break;
      case 9:
        screen.WebLink.Glow = 150 + roll(100), screen.WebLink.Hover = roll(2) == 0;
        break;
      case 10:
        screen.WebLink.Visible = roll(4) != 0;
        break;
      default:
        break;  // most frames of a game change nothing
    }
  }

  // The order of these members matters: game is built from random and handler, and screens from
  // all the others but handler, so each must be declared after what it uses.
  CheckingSurface surface;
  Random random{5};
  IgnoreGameOver handler;
  FalzoraEngine game{random, handler};
  ScreenState screen;
  Screens screens{surface, SharedAssets(), game, screen, random};
};

TEST_F(Repaint, EveryPresentedFrameIsTheFrameAsPaintedWhole) {
  std::mt19937 dice(2024);
  game.CurKind = 3;
  game.CurShape = Shapes[3];
  game.PieceX = 4;
  game.PieceY = 20;
  int compared = 0;
  std::size_t current = 0;
  for (int frame = 0; frame < 1000; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    if (dice() % 3 == 0) Change(dice);
    // Runs of the same recipe, as a game shows one screen for a while.
    if (dice() % 8 == 0) current = dice() % Recipes().size();
    const Recipe& recipe = Recipes()[current];
    if (current == 4 || current == 5) {
      // As every tick of the title and help screens does.
      TWebLink& link = screen.WebLink;
      link.Glow += link.GlowStep;
      // The glow swings between its limits: 250 + 5 = 255 turns the step to -5, and the next frame
      // is back at 250. This keeps the link changing on frames where nothing else does.
      if (link.Glow > 250 || link.Glow < 150) link.GlowStep = -link.GlowStep;
    }
    const bool drawable = dice() % 40 != 0;
    // About one frame in 40 finds the surface lost. The painter must not take such a frame for
    // presented, or the next one would be repainted from a picture that never appeared.
    surface.memory.lost = !drawable;
    // Starting the surface anew must also make the painter forget what it believed the back
    // surface to hold.
    if (dice() % 50 == 0) surface.Finalize(), surface.Initialize(dice() % 2 == 0);
    const ScreenState stateBefore = screen;
    const Random randomBefore = random;
    // Has to be worked out before the recipe runs, since running and presenting it changes the
    // screen state, the generator and the last presented frame.
    const std::vector<Pixel> expected = PaintedWhole(recipe, stateBefore, randomBefore);
    recipe(screens);
    screens.Present();
    // Nothing can be compared on a lost surface; the proof comes with the next drawable frame.
    if (!drawable) continue;
    ++compared;
    ASSERT_EQ(surface.memory.LastPresented(), expected);
    ASSERT_EQ(surface.outside, 0) << "changed outside the named areas";
  }
  // Guards against a loop that skips its own checks: with one frame in 40 lost, about 975 of the
  // 1000 should be compared.
  EXPECT_GT(compared, 700);
}

TEST_F(Repaint, AFrameLikeTheLastNamesNoAreaAndAMovedPieceOnlyTheCellsItLeftAndCovers) {
  const auto falling = Recipes()[0];
  game.CurKind = 2;
  game.CurShape = Shapes[2];
  game.PieceX = 4;
  game.PieceY = 18;
  falling(screens);
  screens.Present();
  falling(screens);
  screens.Present();
  EXPECT_TRUE(surface.named.empty()) << "an unchanged frame";
  game.PieceY = 17;
  falling(screens);
  screens.Present();
  std::vector<PixelRect> cells;
  for (const int y : {18, 17})
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 5; ++j) {
        // Box cell (i, j) of a piece at (4, y) lies in column 4 + i - 1 and row y - j + 1. For y
        // 18, i 3 and j 2 that is column 6, row 17, and so the square at (155, 145).
        const PixelRect cell{25 * (4 + i - 1) + 5, 570 - 25 * (y - j + 1), 25, 25};
        // Moving down one row, the piece covers some cells both before and after; these are
        // expected once only, so the painter may not name an area twice.
        if (Shapes[2](i, j) != 0 && std::find(cells.begin(), cells.end(), cell) == cells.end())
          cells.push_back(cell);
      }
  const auto order = [](const PixelRect& a, const PixelRect& b) {
    return std::pair(a.x, a.y) < std::pair(b.x, b.y);
  };
  std::sort(cells.begin(), cells.end(), order);
  // Both lists are sorted because the order in which areas are named is no part of the promise.
  std::vector<PixelRect> named = surface.named;
  std::sort(named.begin(), named.end(), order);
  EXPECT_EQ(named, cells);
  // A board that changed under the piece repaints the well whole.
  game.Board(1, 1) = 3;
  falling(screens);
  screens.Present();
  EXPECT_EQ(surface.named, (std::vector<PixelRect>{WellPart}));
  game.RowsCleared = 1;
  falling(screens);
  screens.Present();
  EXPECT_EQ(surface.named, (std::vector<PixelRect>{PanelPart}));
}

// Only the cells a moving piece leaves and enters are painted again: over blocks, dots, the
// walls and the fading row, each frame must still be the well painted whole.
TEST_F(Repaint, APieceMovingOverAFilledBoardComesOutAsTheWholeWell) {
  std::mt19937 dice(7);
  // About a third of the cells stay empty, so the piece passes over blocks and dots in the same
  // frame.
  for (int col = 1; col <= WellColumns; ++col)
    for (int row = 1; row <= 8; ++row)
      game.Board(col, row) = static_cast<std::uint8_t>(dice() % 3 == 0 ? 0 : 1 + dice() % 7);
  game.CurKind = 1;
  game.CurShape = Shapes[1];
  game.PieceX = 4;
  game.PieceY = 24;
  for (const bool fading : {false, true}) {
    game.GameState = fading ? TGameState::gsRowClear : TGameState::gsFalling;
    game.FullRow = 3;
    game.FadeStep = 4;
    int moved = 0;
    for (int frame = 0; frame < 300; ++frame) {
      SCOPED_TRACE(testing::Message() << "fading " << fading << ", frame " << frame);
      // Positions are set without asking the engine whether the piece fits. It may therefore
      // overlap blocks and walls, which is what makes repainting single cells hard to get right.
      switch (dice() % 5) {
        case 0:
          // Below y 2 the piece starts again at 24, so it keeps entering and leaving through the
          // top of the well.
          game.PieceY = game.PieceY > 2 ? game.PieceY - 1 : 24;
          break;
        case 1:
          game.PieceX = std::max(-1, game.PieceX - 1);
          break;
        case 2:
          game.PieceX = std::min(8, game.PieceX + 1);
          break;
        case 3:
          game.CurKind = static_cast<std::uint8_t>(1 + dice() % 7);
          game.CurShape = Shapes[game.CurKind];
          break;
        default:
          break;
      }
      const std::vector<Pixel> expected = PaintedWhole(Recipes()[0], screen, random);
      Recipes()[0](screens);
      screens.Present();
      ASSERT_EQ(surface.memory.LastPresented(), expected);
      ASSERT_EQ(surface.outside, 0) << "changed outside the named areas";
      // A frame counts as a move when it names something and every named area is exactly one cell;
      // an unchanged frame names nothing and does not count.
      const bool cellsOnly = !surface.named.empty() &&
                             std::all_of(surface.named.begin(), surface.named.end(),
                                         [](auto& a) { return a.width == 25 && a.height == 25; });
      moved += cellsOnly;
    }
    // A painter that repainted the whole well each time would pass every comparison above. This
    // count is what shows that the cell by cell path was really taken.
    EXPECT_GT(moved, 150) << "the moves were painted cell by cell";
  }
}

TEST_F(Repaint, APieceNoLongerDrawnIsGoneFromTheNextFrame) {
  game.CurKind = 5;
  game.CurShape = Shapes[5];
  game.PieceX = 4;
  game.PieceY = 10;
  Recipes()[0](screens);
  screens.Present();
  Recipes()[1](screens);  // the same game, one routine fewer
  screens.Present();
  // Comparing after the present is fine here, because this recipe begins by clearing the screen
  // and so does not depend on the frame it starts from.
  EXPECT_EQ(surface.memory.LastPresented(), PaintedWhole(Recipes()[1], screen, random));
}

TEST_F(Repaint, TitleFramesNameOnlyWhereSpritesAndTheLinkMoved) {
  screens.DrawTitle();
  screens.Present();
  ASSERT_EQ(surface.named.size(), 1u) << "the first title frame is painted whole";
  screens.DrawTitle();
  screens.Present();
  long named = 0;
  // Overlapping areas are counted twice, so the sum can only overstate the surface repainted and
  // the upper limit below stays strict.
  for (const PixelRect& area : surface.named) named += static_cast<long>(area.width) * area.height;
  // Zero would mean that the sprites had stopped, in which case the limit below would prove
  // nothing.
  EXPECT_GT(named, 0);
  EXPECT_LT(named, SurfaceWidth * SurfaceHeight / 3);
}

// The parts are what lets a play frame be repainted piece by piece: no routine may reach
// across from one into the other, whatever the numbers it shows.
TEST(PlayParts, WellRoutinesStayInTheWellAndTheScoreInThePanel) {
  struct Case {
    std::int32_t rows, best;
    std::uint8_t level;
  };
  // The extreme counts give the longest numbers, the likeliest to run out of the panel, and the
  // levels include 0 and 255.
  const Case cases[] = {{0, 0, 1},
                        {INT_MAX, INT_MIN, 10},
                        {-2147483647, 2147483647, 255},
                        {219, 187, 11},
                        {22, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " " << c.best << " " << int{c.level});
    MemorySurface surface;
    surface.Initialize(false);
    Random random(3);
    IgnoreGameOver handler;
    FalzoraEngine game(random, handler);
    ScreenState screen;
    Screens screens(surface, SharedAssets(), game, screen, random);
    // The remainder takes all values from 0 to 7, so empty cells and every kind of block occur
    // right up to the walls.
    for (int col = 1; col <= WellColumns; ++col)
      for (int row = 1; row <= WellRows; ++row)
        game.Board(col, row) = static_cast<std::uint8_t>((col + row) % 8);
    game.RowsCleared = c.rows, game.HiScore = c.best, game.Level = c.level;
    game.CurKind = game.NextKind = 1;
    game.CurShape = game.NextShape = Shapes[1];
    // The piece's box reaches over the left wall and above the top of the well, where a routine
    // that did not clip would leave the part.
    game.PieceX = -1, game.PieceY = 23;
    game.GameState = TGameState::gsRowClear, game.FullRow = 5, game.FadeStep = 3;
    // Anything not black beyond the part counts as a breach, which works only because each group
    // of routines starts from a cleared screen. The back surface is read directly, so no present
    // is needed.
    const auto outside = [&](const PixelRect& part) {
      for (int y = 0; y < SurfaceHeight; ++y)
        for (int x = 0; x < SurfaceWidth; ++x)
          if (surface.Back()[static_cast<std::size_t>(y) * SurfaceWidth + x] != 0 &&
              (x < part.x || y < part.y || x >= part.x + part.width || y >= part.y + part.height))
            return true;
      return false;
    };
    screens.ClearScreen();
    screens.DrawWell();
    screens.DrawPiece();
    screens.DrawMessage("Das Spiel is zu Ede", clYellow, 14);
    EXPECT_FALSE(outside(WellPart));
    // Painted over the first message without clearing, since everything drawn so far must lie in
    // the well anyway.
    screens.DrawMessage("Das Level ist vollendet", clYellow, 10);
    EXPECT_FALSE(outside(WellPart));
    // Removes the well, which would otherwise count as lying outside the panel.
    screens.ClearScreen();
    screens.DrawInfo();
    EXPECT_FALSE(outside(PanelPart));
  }
}

}  // namespace
}  // namespace velmira
