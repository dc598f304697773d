#include "platform/shared/surface_placement.h"

#include <gtest/gtest.h>

namespace velmira {
namespace {

TEST(CentredPlacement, LargestWholeFactorThatFitsCentred) {
  struct Case {
    int width;
    int height;
    SurfacePlacement placement;
  };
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
  const Case cases[] = {
      {480, 120, true, 0, 0},       {481, 121, true, 0, 0},    {482, 123, true, 1, 1},
      {2079, 1319, true, 799, 599}, {479, 120, false, 0, 0},   {480, 119, false, 0, 0},
      {2080, 500, false, 0, 0},     {1000, 1320, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    const auto point = ToSurface(doubled, c.x, c.y);
    ASSERT_EQ(point.has_value(), c.inside);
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

}  // namespace
}  // namespace velmira
