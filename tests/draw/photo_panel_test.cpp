/*
 * Checks the photograph panel by reading back the pixels that DrawPhotoPanel leaves on the
 * surface. The engine's Level and RowsCleared decide how many rows of the covering wall still hide
 * the picture, so the tests set them directly before drawing. The parameterised cases probe the
 * wall row by row; the other tests pin the frame, its bevel lines and the look of a wall block.
 */
#include <gtest/gtest.h>

#include "screens_fixture.h"

namespace velmira {
namespace {

using test::ScreensFixture;
using test::SharedAssets;

struct WallCase {
  int level;
  int rowsCleared;
  int wallRows;
};

class CoveringWall : public ScreensFixture, public ::testing::WithParamInterface<WallCase> {};

TEST_P(CoveringWall, HidesThePhotographBelowTheRowsLeft) {
  const WallCase& c = GetParam();
  game.Level = static_cast<std::uint8_t>(c.level);
  game.RowsCleared = c.rowsCleared;
  screens.DrawPhotoPanel();
  const Picture& photo = SharedAssets().Photo(c.level - 1);
  const Pixel frame = Colour(FrameColor);
  for (int e = 1; e <= 22; ++e) {
    const int y = 570 - 25 * e + 12;  // the middle of wall row e
    // The middles of wall columns 1 and 12, 470 + 12 and 745 + 12, so a row cut short at either
    // end is noticed.
    for (const int x : {482, 757}) {
      // The photograph's pixel (0, 0) lies at screen (471, 21); the mask drops the alpha byte
      // before the comparison.
      const Pixel photoPixel = photo.At(x - 471, y - 21) & 0xFFFFFF;
      EXPECT_EQ(At(x, y), e <= c.wallRows ? frame : photoPixel) << "row " << e;
    }
  }
  // Row 22 spans y 20 to 44, so a full wall hides both the line above the photograph and its first
  // pixel.
  if (c.wallRows < 22) {
    EXPECT_TRUE(AllBlackRow(20, 471, 770)) << "the line above the photograph";
    EXPECT_EQ(At(471, 21), photo.At(0, 0) & 0xFFFFFF);
  }
}

// In each case wallRows is 22 * level - rowsCleared: level 3 with 50 rows cleared leaves 66 - 50 =
// 16.
INSTANTIATE_TEST_SUITE_P(Counts, CoveringWall,
                         ::testing::Values(WallCase{1, 0, 22}, WallCase{1, 1, 21},
                                           WallCase{1, 5, 17}, WallCase{1, 21, 1},
                                           WallCase{1, 22, 0}, WallCase{3, 50, 16},
                                           WallCase{10, 198, 22}, WallCase{10, 220, 0}));

using PhotoPanel = ScreensFixture;

TEST_F(PhotoPanel, FrameAndBevelLinesSitWhereTheWellsDoNot) {
  game.RowsCleared = 22;
  screens.DrawPhotoPanel();
  const Pixel frame = Colour(FrameColor);
  const Pixel dark = PackRgb(133, 133, 133);
  const Pixel light = PackRgb(192, 192, 192);
  const std::tuple<int, int, Pixel> facts[] = {
      {460, 20, frame},  {467, 300, frame}, {468, 20, dark},   {470, 20, dark},   {470, 570, dark},
      {469, 569, dark},  {469, 570, frame}, {468, 568, dark},  {770, 20, light},  {770, 570, light},
      {772, 573, light}, {471, 571, light}, {470, 571, frame}, {472, 572, light}, {471, 572, frame},
      {473, 573, light}, {472, 573, frame}, {773, 300, frame}, {779, 579, frame}, {780, 300, 0},
      {459, 300, 0},     {600, 19, 0},
  };
  for (const auto& [x, y, colour] : facts) EXPECT_EQ(At(x, y), colour) << x << "," << y;
}

TEST_F(PhotoPanel, WallEqualsTwelveBevelledBlocksPerRowOverTheWholePhotograph) {
  for (int left = 0; left <= 22; ++left) {
    game.RowsCleared = 22 - left;
    screens.DrawPhotoPanel();
    const std::vector<Pixel> panel = surface.Back();
    game.RowsCleared = 22;
    screens.DrawPhotoPanel();
    // The blocks go on after the bare panel, which would otherwise paint over them; columns start
    // at x 470 for i = 1 and x 745 for i = 12.
    for (int i = 1; i <= 12; ++i)
      for (int e = 1; e <= left; ++e)
        screens.DrawBlock(25 * i + 445, 570 - 25 * e, 25 * i + 469, 594 - 25 * e, FrameColor);
    ASSERT_EQ(surface.Back(), panel) << left << " rows left";
  }
}

TEST_F(PhotoPanel, CoveringBlocksAreBevelledFrameColouredBlocks) {
  screens.DrawPhotoPanel();
  // Wall column 1, row 1: x 470..494, y 545..569.
  EXPECT_EQ(At(471, 546), PackRgb(192, 192, 192));
  EXPECT_EQ(At(494, 545), PackRgb(133, 133, 133));
  EXPECT_EQ(At(493, 568), PackRgb(133, 133, 133));
  EXPECT_EQ(At(480, 555), Colour(FrameColor));
}

}  // namespace
}  // namespace velmira
