/*
 * Checks the mapping between window pixels and surface pixels in both directions. A placement says
 * where the surface lies and how large it is shown; pointer positions go back through it to
 * surface or strip pixels, and scaled copies go forward through it into the window. The copy is
 * checked against ToSurface, so what is drawn under the pointer and what the pointer hits must
 * agree.
 */
#include "platform/shared/surface_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmira {
namespace {

TEST(CentredPlacement, LargestWholeFactorThatFitsCentred) {
  struct Case {
    int width;
    int height;
    SurfacePlacement placement;
  };
  // The smaller of the two whole factors counts: 2560 x 1440 holds 3 across but 2 down, so 2, with
  // (2560 - 1600) / 2 = 480 to the left. Below 800 x 600 the factor stays 1 and the offsets turn
  // negative, which cuts both sides equally.
  const Case cases[] = {
      {800, 600, {0, 0, 1}},     {1024, 768, {112, 84, 1}},   {1920, 1080, {560, 240, 1}},
      {1600, 1200, {0, 0, 2}},   {2560, 1440, {480, 120, 2}}, {3840, 2160, {720, 180, 3}},
      {640, 480, {-80, -60, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(CentredPlacement(c.width, c.height), c.placement);
  }
}

TEST(ToSurface, MapsWindowPixelsBackToSurfacePixels) {
  const SurfacePlacement doubled{480, 120, 2};
  struct Case {
    int x;
    int y;
    bool inside;
    int surfaceX;
    int surfaceY;
  };
  // At factor 2 the columns 480 and 481 show surface column 0, and 2079 is the last of column 799.
  // Column 479 is one before the edge: -1 / 2 is 0 in integer division, so the sign has to be
  // looked at before dividing.
  const Case cases[] = {
      {480, 120, true, 0, 0},       {481, 121, true, 0, 0},    {482, 123, true, 1, 1},
      {2079, 1319, true, 799, 599}, {479, 120, false, 0, 0},   {480, 119, false, 0, 0},
      {2080, 500, false, 0, 0},     {1000, 1320, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    const auto point = ToSurface(doubled, c.x, c.y);
    ASSERT_EQ(point.has_value(), c.inside);
    // Outside there is no point to read; the zeros in those cases only fill the table.
    if (!point) continue;
    EXPECT_EQ(point->x, c.surfaceX);
    EXPECT_EQ(point->y, c.surfaceY);
  }
}

TEST(ToSurface, WindowModeSurfaceLiesBelowTheToolbar) {
  const SurfacePlacement window{0, 29, 1};
  EXPECT_FALSE(ToSurface(window, 10, 28).has_value());
  const auto point = ToSurface(window, 10, 29);
  ASSERT_TRUE(point.has_value());
  EXPECT_EQ(point->y, 0);
}

// The toolbar and the surface answer the pointer at every size of the picture, the black
// around it does not.
TEST(LocatePointer, StripAndSurfaceAtEverySize) {
  using Area = PointerSpot::Area;
  struct Case {
    PictureFit fit;
    int strip;
    int x, y;
    Area area;
    int spotX, spotY;
  };
  // Surface rows count from below the strip, toolbar rows from its top. At 1000 x 786 the strip
  // takes 36 rows, so row 35 is strip row 28 and row 36 is surface row 0. At 640 x 480 the last
  // column of the picture must reach 799, though 609 * 800 / 610 cut to a whole number would stop
  // at 798.
  const Case cases[] = {
      {FitPicture(800, 629, 29), 29, 10, 28, Area::Toolbar, 10, 28},
      {FitPicture(800, 629, 29), 29, 10, 29, Area::Surface, 10, 0},
      {FitPicture(1600, 1258, 29), 29, 41, 57, Area::Toolbar, 20, 28},
      {FitPicture(1600, 1258, 29), 29, 1599, 1257, Area::Surface, 799, 599},
      {FitPicture(1000, 786, 29), 29, 999, 0, Area::Toolbar, 799, 0},
      {FitPicture(1000, 786, 29), 29, 500, 35, Area::Toolbar, 400, 28},
      {FitPicture(1000, 786, 29), 29, 500, 36, Area::Surface, 400, 0},
      {FitPicture(1200, 786, 29), 29, 99, 10, Area::Outside, 0, 0},  // the black beside
      {FitPicture(1200, 786, 29), 29, 100, 10, Area::Toolbar, 0, 8},
      {FitPicture(1920, 1080, 0), 0, 240, 0, Area::Surface, 0, 0},
      {FitPicture(1920, 1080, 0), 0, 1679, 1079, Area::Surface, 799, 599},
      {FitPicture(1920, 1080, 0), 0, 1680, 500, Area::Outside, 0, 0},
      {FitPicture(640, 480, 29), 29, 15, 0, Area::Toolbar, 0, 0},
      {FitPicture(640, 480, 29), 29, 624, 479, Area::Surface, 799, 599},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fit.picture.width << " x " << c.fit.picture.height
                                    << " at " << c.x << ", " << c.y);
    const PointerSpot spot = LocatePointer(PlacementOf(c.fit), c.strip, c.x, c.y);
    ASSERT_EQ(spot.area, c.area);
    if (c.area == Area::Outside) continue;
    EXPECT_EQ(spot.x, c.spotX);
    EXPECT_EQ(spot.y, c.spotY);
  }
}

// A press on the toolbar let go elsewhere is told where, in strip pixels, beyond the strip too.
TEST(ToStrip, MapsEveryWindowPixelToStripPixels) {
  const SurfacePlacement doubled = PlacementOf(FitPicture(1600, 1258, 29));
  struct Case {
    int x, y, stripX, stripY;
  };
  // Nothing is limited to the strip: 1700 / 2 gives 850, and rows run on through the surface to
  // 628. Halves round down, so -1 becomes -1 and not 0, which would put a pointer left of the
  // picture on the strip's first column.
  const Case cases[] = {{0, 0, 0, 0},     {41, 57, 20, 28},    {1599, 1257, 799, 628},
                        {-2, -2, -1, -1}, {1700, 30, 850, 15}, {-1, 10, -1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    const SurfacePoint point = ToStrip(doubled, 29, c.x, c.y);
    EXPECT_EQ(point.x, c.stripX);
    EXPECT_EQ(point.y, c.stripY);
  }
}

// Every window pixel inside the scaled area shows the surface pixel under it; every other
// one is left alone, also where the window cuts the surface off.
TEST(ScaleInto, EachPixelBecomesASquareOnlyInsideTheArea) {
  constexpr int SurfaceW = 9, SurfaceH = 7;
  std::vector<Pixel> surface(SurfaceW * SurfaceH);
  // Each surface pixel gets a value of its own, from 1 to 63, so a pixel taken from the wrong
  // place shows, and none equals Untouched.
  for (std::size_t i = 0; i < surface.size(); ++i) surface[i] = static_cast<Pixel>(i + 1);
  const PixelView from{surface.data(), SurfaceW, SurfaceH, SurfaceW};
  struct Case {
    SurfacePlacement placement;
    PixelRect area;
    int windowW, windowH;
  };
  // With left at -2 and scale 3, surface column 0 covers window columns -2 to 0 and column 1
  // covers 1 to 3, so a window 2 wide shows one pixel column of each.
  const Case cases[] = {
      {{0, 0, 1}, {0, 0, SurfaceW, SurfaceH}, SurfaceW, SurfaceH},
      {{3, 2, 3}, {2, 1, 4, 3}, 40, 30},
      {{5, 4, 2}, {0, 0, SurfaceW, SurfaceH}, 30, 20},  // right and bottom cut off
      {{-4, -3, 2}, {1, 1, 5, 5}, 12, 10},              // left and top cut off
      {{1, 1, 3}, {7, 5, 4, 4}, 40, 30},                // the area reaches past the surface
      {{-2, 0, 3}, {0, 0, 3, 2}, 2, 6},                 // two cut squares, no whole one
      {{2, 1, 5}, {3, 2, 4, 3}, 30, 20},
  };
  constexpr Pixel Untouched = 0xABCDEF;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.placement.scale << " at " << c.placement.left
                                    << ", " << c.placement.top);
    std::vector<Pixel> window(static_cast<std::size_t>(c.windowW) * c.windowH, Untouched);
    const int pitch = c.windowW;
    ScaleInto(from, c.area, PixelView{window.data(), c.windowW, c.windowH, pitch}, c.placement);
    for (int y = 0; y < c.windowH; ++y)
      for (int x = 0; x < c.windowW; ++x) {
        const auto under = ToSurface(c.placement, x, y);
        // ToSurface knows the full surface, not this one of 9 x 7, so its bounds are checked here
        // as well. They also keep the index into surface valid on the next line.
        const bool shown = under && under->x < SurfaceW && under->y < SurfaceH &&
                           Overlap(c.area, {under->x, under->y, 1, 1});
        const Pixel expected = shown ? surface[under->y * SurfaceW + under->x] : Untouched;
        ASSERT_EQ(window[y * pitch + x], expected) << x << ", " << y;
      }
  }
}

}  // namespace
}  // namespace velmira
