/*
 * Tests the copying, scaling and turning of pictures on small pixel buffers whose every pixel can
 * be compared. Expected results come from three sources: pictures whose pixels encode their own
 * position, counts and edges worked out by hand, and a second drawing of the same sprite by a
 * simpler route. The last kind ties the variants together: the drawings that are given an opaque
 * area, a list of areas or an indexed picture must match the plain one pixel for pixel. Angles are
 * counted in 256ths of a full turn, clockwise.
 */
#include "draw/pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "draw/quarter_cosines.h"
#include "pixel_buffer.h"

namespace velmira {
namespace {

using test::PixelBuffer;

constexpr std::uint32_t Opaque = 0xFF000000;

// The table the turns are taken from, against the library: a regenerated table that is off
// by more than the library's last bit would turn every sprite wrongly.
TEST(QuarterCosines, AgreeWithTheLibraryToItsLastBit) {
  for (int k = 0; k <= 64; ++k) {
    const double exact = std::cos(k * 2.0 * std::numbers::pi / 256.0);
    EXPECT_NEAR(QuarterCosines[k], exact, 2e-16) << k;
  }
  EXPECT_EQ(QuarterCosines[0], 1.0);
  // Tested for equality because std::cos gives a tiny non-zero value for a quarter turn, which the
  // tolerance above would let through.
  EXPECT_EQ(QuarterCosines[64], 0.0);
}

// Every pixel tells where it came from.
Picture Numbered(int width, int height) {
  // The pixel at (3, 2) becomes 0xFF800302. The bit 0x800000 keeps even (0, 0) different from an
  // empty buffer, and both sides must stay below 256 or the coordinates would run into each other.
  Picture p{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.pixels.push_back(Opaque | (x << 8) | y | 0x800000);
  return p;
}

Picture Solid(int size, std::uint32_t pixel) {
  return Picture{size, size, std::vector<std::uint32_t>(size * size, pixel)};
}

TEST(CopyPicture, CopiesColoursWithoutAlphaAndClipsAtEveryEdge) {
  const Picture picture = Numbered(4, 3);
  PixelBuffer buffer(5, 5);
  // Two columns and one row fall outside, so picture pixels (2, 1) to (3, 2) land on buffer pixels
  // (0, 0) to (1, 1): four in all.
  CopyPicture(buffer.View(), picture, -2, -1);
  EXPECT_EQ(buffer.At(0, 0), picture.At(2, 1) & 0xFFFFFF);
  EXPECT_EQ(buffer.At(1, 1), picture.At(3, 2) & 0xFFFFFF);
  EXPECT_EQ(buffer.At(2, 0), 0u);
  // Only the picture's first two pixels of row 0 fit, at (3, 4) and (4, 4).
  CopyPicture(buffer.View(), picture, 3, 4);
  EXPECT_EQ(buffer.At(4, 4), picture.At(1, 0) & 0xFFFFFF);
  // Both of these lie wholly outside, the second touching the left and the bottom edge exactly, so
  // the count below still has only the 4 + 2 pixels drawn before.
  CopyPicture(buffer.View(), picture, 100, -100);
  CopyPicture(buffer.View(), picture, -4, 5);
  EXPECT_EQ(buffer.Count(0), 25 - 4 - 2);
}

TEST(DrawRotatedPicture, AtFullSizeAndNoTurnItIsAPlainCopy) {
  const Picture picture = Numbered(100, 100);
  PixelBuffer rotated(100, 100);
  PixelBuffer copied(100, 100);
  DrawRotatedPicture(rotated.View(), picture, 50, 50, 100, 0);
  CopyPicture(copied.View(), picture, 0, 0);
  EXPECT_EQ(rotated.pixels, copied.pixels);
}

TEST(DrawRotatedPicture, AQuarterTurnIsClockwise) {
  const Picture picture = Numbered(100, 100);
  PixelBuffer buffer(100, 100);
  DrawRotatedPicture(buffer.View(), picture, 50, 50, 100, 64);
  // The top-left corner goes to the top right, the top-right corner to the bottom right.
  EXPECT_EQ(buffer.At(99, 0), picture.At(0, 0) & 0xFFFFFF);
  EXPECT_EQ(buffer.At(99, 99), picture.At(99, 0) & 0xFFFFFF);
  // A quarter turn sends picture pixel (px, py) to (99 - py, px), so (10, 69) arrives at (30, 10).
  // Unlike the corners, this point would expose a mirrored drawing.
  EXPECT_EQ(buffer.At(30, 10), picture.At(10, 69) & 0xFFFFFF);
}

TEST(DrawRotatedPicture, ScalesToSizeBySizeAboutTheCentre) {
  PixelBuffer buffer(100, 100);
  // Size 50 about (40, 60) covers x 15 to 64 and y 35 to 84, which the four probes check just
  // inside and just outside two opposite corners.
  DrawRotatedPicture(buffer.View(), Solid(100, Opaque | 0x123456), 40, 60, 50, 0);
  EXPECT_EQ(buffer.Count(0x123456), 2500);
  EXPECT_EQ(buffer.At(15, 35), 0x123456u);
  EXPECT_EQ(buffer.At(64, 84), 0x123456u);
  EXPECT_EQ(buffer.At(14, 35), 0u);
  EXPECT_EQ(buffer.At(65, 84), 0u);
}

TEST(DrawRotatedPicture, TurnedSquareHasNoHolesAndNoSmearBeyondItsEdges) {
  for (const std::uint8_t angle : {std::uint8_t{16}, std::uint8_t{32}, std::uint8_t{77}}) {
    PixelBuffer buffer(120, 120);
    DrawRotatedPicture(buffer.View(), Solid(100, Opaque | 0xABCDEF), 60, 60, 60, angle);
    const double turn = angle * 2 * std::numbers::pi / 256;
    int expectedInside = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) {
        // Distances are taken from the middle of the pixel, hence the half added to each
        // coordinate.
        const double dx = x + 0.5 - 60, dy = y + 0.5 - 60;
        // Turns the offset back into the sprite's own axes, where the turned square is again the
        // plain one with |u| and |v| below 30, half the size drawn.
        const double u = std::cos(turn) * dx + std::sin(turn) * dy;
        const double v = std::cos(turn) * dy - std::sin(turn) * dx;
        const double edge = std::max(std::abs(u), std::abs(v));
        const bool drawn = buffer.At(x, y) != 0;
        // Pixels whose middle lies within 0.1 of the edge may go either way by rounding; only the
        // total count, within 4, holds them to account.
        if (edge < 29.9) {
          EXPECT_TRUE(drawn) << "hole at " << x << "," << y;
        }
        if (edge > 30.1) {
          EXPECT_FALSE(drawn) << "smear at " << x << "," << y;
        }
        expectedInside += edge < 30;
      }
    EXPECT_NEAR(buffer.Count(0xABCDEF), expectedInside, 4);
  }
}

TEST(DrawRotatedPicture, TransparentPixelsLeaveTheGroundAlone) {
  // White with zero alpha: a drawing that ignored alpha would show it against the grey ground.
  Picture picture = Solid(100, 0x00FFFFFF);
  picture.pixels[50 * 100 + 50] = Opaque | 0x010203;
  PixelBuffer buffer(100, 100, 0x777777);
  DrawRotatedPicture(buffer.View(), picture, 50, 50, 100, 0);
  EXPECT_EQ(buffer.Count(0x777777), 9999);
  EXPECT_EQ(buffer.At(50, 50), 0x010203u);
}

TEST(DrawRotatedPicture, ASpriteAboveTheScreenDrawsNothing) {
  const Picture picture = Solid(100, Opaque | 0xFFFFFF);
  PixelBuffer buffer(800, 600);
  // Even the corner of a turned sprite of size 89 reaches only about 63 pixels from its centre, so
  // at y -100 no angle brings it onto the screen.
  for (int angle = 0; angle < 256; ++angle)
    for (const int size : {40, 89}) {
      DrawRotatedPicture(buffer.View(), picture, 750, -100, size, static_cast<std::uint8_t>(angle));
      DrawRotatedPicture(buffer.View(), picture, 50, -100, size, static_cast<std::uint8_t>(angle));
    }
  DrawRotatedPicture(buffer.View(), picture, -100000, 100000, 255, 3);
  EXPECT_EQ(buffer.Count(0), 800 * 600);
}

TEST(DrawRotatedPicture, PartlyOutsideDrawsOnlyItsVisiblePart) {
  PixelBuffer buffer(100, 100);
  // The sprite spans x -20 to 19 and y 79 to 118, which leaves 20 columns and 21 rows inside the
  // buffer.
  DrawRotatedPicture(buffer.View(), Solid(100, Opaque | 0x00FF00), 0, 99, 40, 0);
  EXPECT_EQ(buffer.Count(0x00FF00), 20 * 21);
}

TEST(DrawRotatedPicture, KnowingTheOpaqueAreaChangesNothingDrawn) {
  Picture picture = Solid(100, 0x00FFFFFF);
  // The opaque block is crossed by transparent diagonals, so the area is only a bound and the
  // drawing must still test the pixels within it. Its right and bottom, 70 and 40, are one past
  // the last opaque pixel.
  for (int y = 10; y < 40; ++y)
    for (int x = 30; x < 70; ++x)
      picture.pixels[y * 100 + x] = (x + y) % 7 == 0 ? 0 : Opaque | (x * 2 << 8) | y * 3;
  const PictureArea area = OpaqueArea(picture);
  EXPECT_EQ((std::array{area.left, area.top, area.right, area.bottom}),
            (std::array{30, 10, 70, 40}));
  for (int angle = 0; angle < 256; angle += 5)
    for (const int size : {17, 40, 89, 119}) {
      PixelBuffer plain(160, 160, 0x555555);
      PixelBuffer spared(160, 160, 0x555555);
      DrawRotatedPicture(plain.View(), picture, 80, 75, size, static_cast<std::uint8_t>(angle));
      DrawRotatedPicture(spared.View(), picture, area, 80, 75, size,
                         static_cast<std::uint8_t>(angle));
      ASSERT_EQ(plain.pixels, spared.pixels) << angle << " " << size;
    }
}

// The title screen repaints a sprite inside the areas that changed, cutting its rows anywhere,
// and draws the pieces from their indexed form: both must put exactly what the whole plain
// drawing puts there, and nothing anywhere else.
TEST(DrawRotatedPicture, DrawnInsideAreasItIsTheWholeDrawingCutToThem) {
  Picture picture{60, 40, {}};
  // Pixels in the same 4 by 4 square share a colour, which gives at most 15 * 10 = 150 colours;
  // the test needs Indexed to succeed on this picture.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      picture.pixels.push_back((x + 2 * y) % 7 == 0 ? 0 : Opaque | (x / 4) << 12 | (y / 4) << 4);
  const PictureArea area = OpaqueArea(picture);
  const std::optional<IndexedPicture> indexed = Indexed(picture);
  ASSERT_TRUE(indexed);
  // Chosen for awkward cuts: a start left of the buffer, a strip one pixel wide, a strip one pixel
  // high, an end beyond the right edge, and two areas that overlap in column 32.
  const std::vector<PixelRect> areas{
      {-5, 0, 37, 50}, {32, 0, 1, 120}, {33, 50, 60, 1}, {40, 70, 200, 30}, {0, 101, 33, 19}};
  constexpr Pixel Ground = 0x555555;
  for (int angle = 0; angle < 256; angle += 7)
    for (const int size : {23, 50, 77})
      for (const int cx : {60, 8}) {
        SCOPED_TRACE(testing::Message() << angle << " " << size << " " << cx);
        const auto turn = static_cast<std::uint8_t>(angle);
        PixelBuffer whole(120, 120, Ground), plain(120, 120, Ground), fromIndexed(120, 120, Ground);
        DrawRotatedPicture(whole.View(), picture, cx, 58, size, turn);
        DrawRotatedPicture(plain.View(), picture, area, cx, 58, size, turn, areas);
        DrawRotatedPicture(fromIndexed.View(), *indexed, area, cx, 58, size, turn, areas);
        // Starts as bare ground and takes the whole drawing only inside the areas, so a pixel
        // drawn outside them fails the comparison just as a missing one does.
        PixelBuffer expected(120, 120, Ground);
        for (const PixelRect& a : areas)
          for (int y = std::max(a.y, 0); y < std::min(a.y + a.height, 120); ++y)
            for (int x = std::max(a.x, 0); x < std::min(a.x + a.width, 120); ++x)
              expected.pixels[y * 120 + x] = whole.At(x, y);
        ASSERT_EQ(plain.pixels, expected.pixels);
        ASSERT_EQ(fromIndexed.pixels, expected.pixels);
      }
}

}  // namespace
}  // namespace velmira
