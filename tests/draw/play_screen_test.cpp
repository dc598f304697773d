/*
 * Checks the routines that paint a game in progress: blocks and their shades, the well, the
 * falling piece, the preview, the score panel and the message box. Each test sets the engine's
 * fields directly, calls one or more drawing routines and reads the surface back, either pixel by
 * pixel or as the extent of everything that is not black. That extent means something only on a
 * cleared screen, so tests that measure several drawings clear it in between. Extents include
 * their last column and row.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "screens_fixture.h"

namespace velmira {
namespace {

using test::ScreensFixture;
using Extent = ScreensFixture::Extent;

TEST(Shades, ComponentsOfTheGameColoursAndTheRoundingEdges) {
  // The table fits c / 1.2 for dark with halves going down, and c * 1.2 for light, rounded and
  // held at 255: 213 gives 177.5 and 255.6, so 177 and 255.
  const std::tuple<int, int, int> cases[] = {
      // component, dark, light
      {0, 0, 0},  {80, 67, 96},    {120, 100, 144}, {160, 133, 192}, {3, 2, 4},
      {9, 7, 11}, {212, 177, 254}, {213, 177, 255}, {255, 212, 255},
  };
  for (const auto& [c, dark, light] : cases) {
    EXPECT_EQ(DarkComponent(static_cast<std::uint8_t>(c)), dark) << c;
    EXPECT_EQ(LightComponent(static_cast<std::uint8_t>(c)), light) << c;
  }
}

TEST(Shades, FadeTakesTenthsAwayAndStopsAtBlack) {
  EXPECT_EQ(Faded(PieceColors[3], 5), (TRGB{80, 0, 0}));
  EXPECT_EQ(Faded(PieceColors[5], 1), (TRGB{0, 108, 144}));
  EXPECT_EQ(Faded(PieceColors[7], 10), (TRGB{0, 0, 0}));
  // More than ten tenths must stay black instead of wrapping round below zero.
  EXPECT_EQ(Faded(PieceColors[7], 12), (TRGB{0, 0, 0}));
  // It is the part taken away that is rounded to even: 2.5, 7.5 and 12.5 become 2, 8 and 12, which
  // leaves 3, 7 and 13.
  EXPECT_EQ(Faded(TRGB{5, 15, 25}, 5), (TRGB{3, 7, 13})) << "halves round to even";
}

using PlayScreen = ScreensFixture;

TEST_F(PlayScreen, BevelledBlockCornersEdgesAndExtent) {
  // Both corners belong to the block, so it is 25 pixels wide and high: a bevel of two pixels on
  // each side around a face of 21.
  screens.DrawBlock(100, 200, 124, 224, PieceColors[5]);
  const Pixel face = Colour(PieceColors[5]);
  const Pixel dark = PackRgb(0, 100, 133);
  const Pixel light = PackRgb(0, 144, 192);
  const std::tuple<int, int, Pixel> facts[] = {
      // The two top-right corner pixels are dark, the two bottom-left ones light.
      {124, 200, dark},  {123, 201, dark},  {100, 224, light}, {101, 223, light}, {100, 200, light},
      {101, 201, light}, {124, 224, dark},  {123, 223, dark},  {102, 202, face},  {122, 222, face},
      {112, 200, light}, {112, 201, light}, {112, 224, dark},  {112, 223, dark},  {100, 212, light},
      {124, 212, dark},  {122, 201, light}, {102, 223, dark},
  };
  for (const auto& [x, y, colour] : facts) EXPECT_EQ(At(x, y), colour) << x << "," << y;
  EXPECT_EQ(Painted(), (Extent{100, 200, 124, 224}));
}

TEST_F(PlayScreen, WellWallsAndTheirBevelLines) {
  screens.DrawWell();
  const Pixel frame = Colour(FrameColor);
  const Pixel dark = PackRgb(133, 133, 133);
  const Pixel light = PackRgb(192, 192, 192);
  // The three bevel lines are mitred where they meet at the bottom: the dark ones at x 27, 28 and
  // 29 end at y 568, 569 and 570, each a pixel lower than the one before.
  const std::tuple<int, int, Pixel> facts[] = {
      {20, 20, frame},   {26, 300, frame},  {27, 20, dark},    {29, 570, dark},   {28, 569, dark},
      {28, 570, frame},  {27, 568, dark},   {27, 569, frame},  {280, 300, frame}, {281, 20, light},
      {283, 573, light}, {281, 571, light}, {30, 571, light},  {29, 571, frame},  {32, 573, light},
      {31, 573, frame},  {200, 570, frame}, {289, 579, frame}, {284, 300, frame}, {19, 300, 0},
      {290, 300, 0},     {100, 580, 0},     {100, 19, 0},
  };
  for (const auto& [x, y, colour] : facts) EXPECT_EQ(At(x, y), colour) << x << "," << y;
}

TEST_F(PlayScreen, EmptyWellShowsOneTwoByTwoDotPerCell) {
  screens.DrawWell();
  int dotPixels = 0;
  for (int y = 20; y < 570; ++y)
    for (int x = 30; x < 280; ++x) {
      if (At(x, y) == 0) continue;
      ++dotPixels;
      EXPECT_EQ(At(x, y), Colour(DotColor)) << x << "," << y;
      // Dots sit in the top left corner of their cell, at offsets 0 and 1 from the cell's edge.
      EXPECT_LT((x - 30) % 25, 2) << x;
      EXPECT_LT((y - 20) % 25, 2) << y;
    }
  // 10 columns by 22 rows give 220 cells with four dot pixels each.
  EXPECT_EQ(dotPixels, 220 * 4);
}

TEST_F(PlayScreen, CellsCoverTheirSquareAndOnlyInsideTheWell) {
  // Rows count upwards from the floor: cell (c, r) starts at x 25 * c + 5 and y 570 - 25 * r, so
  // row 1 starts at y 545 and row 22 at y 20.
  screens.DrawCell(1, 1, PieceColors[1]);
  EXPECT_EQ(Painted(), (Extent{30, 545, 54, 569}));
  screens.ClearScreen();
  screens.DrawCell(10, 22, PieceColors[1]);
  EXPECT_EQ(Painted(), (Extent{255, 20, 279, 44}));
  screens.ClearScreen();
  // One step beyond each side of the well and one far away; these must be skipped, not clipped or
  // drawn on the walls.
  for (const auto& [c, r] : {std::pair{0, 1}, {11, 1}, {1, 0}, {1, 23}, {-5, 99}})
    screens.DrawCell(c, r, PieceColors[1]);
  EXPECT_TRUE(AllBlack());
}

TEST_F(PlayScreen, PieceThatHasJustEnteredShowsOnlyItsPartInsideTheWell) {
  game.CurKind = 1;
  game.CurShape = Shapes[1];
  game.PieceX = 3;
  // Box row j lies in well row PieceY - j + 1, so the bar's top block falls in row 23, above the
  // well, and is left out.
  game.PieceY = 23;
  screens.DrawPiece();
  // The upright bar in box column 3: rows 22 to 20 of well column 5.
  EXPECT_EQ(Painted(), (Extent{130, 20, 154, 94}));
}

struct FadeCase {
  TGameState state;
  int fullRow;
  int fadeStep;
  TRGB face;  // of the block in the full row
};

class Fade : public ScreensFixture, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(Fade, OnlyTheFullRowDarkensWhileRowsClear) {
  const FadeCase& c = GetParam();
  game.GameState = c.state;
  game.FullRow = static_cast<std::uint8_t>(c.fullRow);
  game.FadeStep = c.fadeStep;
  // Two blocks of the same kind in neighbouring rows, so the only reason for them to differ is
  // that row 3 is the full one.
  game.Board(1, 3) = 3;
  game.Board(2, 4) = 3;
  screens.DrawWell();
  // Column 1, row 3 covers x 30..54, y 495..519.
  EXPECT_EQ(At(40, 505), Colour(c.face));
  // The bevel is shaded from the already faded face, so the whole block darkens together.
  EXPECT_EQ(At(54, 495), Colour(DarkShade(c.face)));
  EXPECT_EQ(At(30, 519), Colour(LightShade(c.face)));
  EXPECT_EQ(At(65, 480), Colour(PieceColors[3])) << "a block of another row keeps its colour";
}

// The last two cases keep the full colour: no row matches a full row of 0, and outside gsRowClear
// the fade step has no effect.
INSTANTIATE_TEST_SUITE_P(Steps, Fade,
                         ::testing::Values(FadeCase{TGameState::gsRowClear, 3, 0, {160, 0, 0}},
                                           FadeCase{TGameState::gsRowClear, 3, 5, {80, 0, 0}},
                                           FadeCase{TGameState::gsRowClear, 3, 10, {0, 0, 0}},
                                           FadeCase{TGameState::gsRowClear, 0, 5, {160, 0, 0}},
                                           FadeCase{TGameState::gsGameOver, 3, 5, {160, 0, 0}}));

struct PreviewCase {
  int kind;
  Extent extent;
};

class Preview : public ScreensFixture, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(Preview, NextPieceIsCentredOnTheGivenPoint) {
  const PreviewCase& c = GetParam();
  game.NextKind = static_cast<std::uint8_t>(c.kind);
  game.NextShape = Shapes[c.kind];
  screens.DrawPreview(375, 370, 20);
  const Extent e = Painted();
  // A negative first entry marks a kind for which only the centring below is checked.
  if (c.extent[0] >= 0) {
    EXPECT_EQ(e, c.extent);
  }
  // The last pixel is included, so the two ends add up to one less than twice the centre: 365 +
  // 384 = 749 for kind 1.
  EXPECT_EQ(e[0] + e[2], 2 * 375 - 1) << "centred across";
  EXPECT_EQ(e[1] + e[3], 2 * 370 - 1) << "centred down";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Preview,
                         ::testing::Values(PreviewCase{1, {365, 330, 384, 409}},
                                           PreviewCase{2, {355, 350, 394, 389}},
                                           PreviewCase{3, {-1}}, PreviewCase{4, {-1}},
                                           PreviewCase{5, {-1}}, PreviewCase{6, {-1}},
                                           PreviewCase{7, {-1}}));

TEST_F(PlayScreen, ScorePanelTextsAreCentredInTheirStrip) {
  game.RowsCleared = 0;
  game.HiScore = 1234;
  game.NextKind = 0;
  screens.DrawInfo();
  // Each text's ink, in the strip x 290..459, lies about the strip's middle.
  for (const int top : {105, 135, 185, 215, 295, 560}) {
    const Extent e = Painted(290, top, 460, top + 16);
    // An empty strip reports -1 and stops here, before its sum could be taken for a position. The
    // sum may be off by 4, which is two pixels of the centre.
    ASSERT_GE(e[0], 290) << top;
    EXPECT_NEAR(e[0] + e[2], 290 + 459, 4) << top;
  }
}

TEST_F(PlayScreen, GameOverMessageIsOneLineCentredInTheBox) {
  screens.DrawInfo();  // the face and the canvas as a frame leaves them
  screens.DrawMessage("Das Spiel is zu Ede", clYellow, 14);
  EXPECT_EQ(At(30, 290), PackRgb(0, 144, 96));
  EXPECT_EQ(At(279, 250), PackRgb(0, 100, 67));
  EXPECT_EQ(At(100, 252), Colour(MessageBoxColor));
  const Extent ink = Painted(32, 252, 278, 289);  // the box's face is not black either
  // If no yellow pixel is found these starting values add up to 998, far from either expected sum,
  // so a missing text fails the centring checks.
  int yellowTop = 999, yellowBottom = -1, yellowLeft = 999, yellowRight = -1;
  for (int y = 250; y <= 290; ++y)
    for (int x = 30; x <= 279; ++x)
      if (At(x, y) == clYellow)
        yellowTop = std::min(yellowTop, y), yellowBottom = std::max(yellowBottom, y),
        yellowLeft = std::min(yellowLeft, x), yellowRight = std::max(yellowRight, x);
  EXPECT_NE(ink[0], -1);
  EXPECT_NEAR(yellowLeft + yellowRight, 30 + 279, 6);
  EXPECT_NEAR(yellowTop + yellowBottom, 250 + 290, 8);
  EXPECT_LT(yellowBottom - yellowTop, 20) << "a single line";
}

TEST_F(PlayScreen, LevelDoneMessageAsksForAnyKeyOnASecondLine) {
  screens.DrawInfo();
  screens.DrawMessage("Das Level ist vollendet", clYellow, 10);
  // Counts the pixel rows from y1 up to but not including y2 that hold some yellow, so a line of
  // text shows as a run of rows.
  const auto yellowRows = [&](int y1, int y2) {
    int rows = 0;
    for (int y = y1; y < y2; ++y) {
      bool any = false;
      for (int x = 30; x <= 279; ++x) any = any || At(x, y) == clYellow;
      rows += any;
    }
    return rows;
  };
  EXPECT_GT(yellowRows(254, 268), 5);
  EXPECT_GT(yellowRows(270, 284), 5);
  EXPECT_EQ(yellowRows(250, 254), 0);
}

TEST_F(PlayScreen, NothingIsDrawnWhenTheSurfaceCannotBeDrawnOn) {
  // Gives the well a block to paint, so that a routine drawing in spite of the lost surface would
  // leave colour behind.
  game.Board(1, 1) = 2;
  surface.lost = true;
  screens.ClearScreen();
  screens.DrawWell();
  screens.DrawInfo();
  screens.DrawMessage("Das Spiel is zu Ede", clYellow, 14);
  screens.DrawBlock(0, 0, 24, 24, FrameColor);
  EXPECT_TRUE(AllBlack());
}

}  // namespace
}  // namespace velmira
