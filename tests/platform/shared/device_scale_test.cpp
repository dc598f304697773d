#include "platform/shared/device_scale.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/shared/picture_fit.h"

namespace velmira {
namespace {

struct Case {
  int logicalWidth;
  int logicalHeight;
  int stripHeight;
  int scale120;
  int deviceWidth;
  int deviceHeight;
  SurfacePlacement logical;  // where the pointer finds the surface and the strip
};

// The window as it opens (the strip above the surface) at the scales laptops ship with, and
// full screen at 150 %, where the output's logical width is a third of a unit wider.
const Case Cases[] = {
    {800, 629, ToolbarHeight, 120, 800, 629, {0, 29, 1, 800, 600, 29}},
    {800, 629, ToolbarHeight, 150, 1000, 786, {0, 29, 1, 800, 600, 29}},
    {800, 629, ToolbarHeight, 180, 1200, 944, {0, 29, 1, 800, 600, 29}},
    {800, 629, ToolbarHeight, 210, 1400, 1101, {0, 29, 1, 800, 600, 29}},
    {800, 629, ToolbarHeight, 240, 1600, 1258, {0, 29, 1, 800, 600, 29}},
    {1000, 700, ToolbarHeight, 180, 1500, 1050, {55, 32, 1, 890, 668, 32}},
    {1067, 800, 0, 180, 1601, 1200, {0, 0, 1, 1067, 800, 0}},
};

SurfacePlacement DevicePlacement(const Case& c) {
  return PlacementOf(FitPicture(c.deviceWidth, c.deviceHeight, c.stripHeight));
}

TEST(DeviceScale, WindowInDevicePixelsAndPictureInLogicalUnits) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(testing::Message() << c.logicalWidth << " x " << c.logicalHeight << " at "
                                    << c.scale120 << "/120");
    EXPECT_EQ(DevicePixels(c.logicalWidth, c.scale120), c.deviceWidth);
    EXPECT_EQ(DevicePixels(c.logicalHeight, c.scale120), c.deviceHeight);
    EXPECT_EQ(LogicalPlacement(DevicePlacement(c), c.stripHeight, c.scale120), c.logical);
  }
}

// Every logical pointer position answers as the device pixel under its middle does: on the
// same part, within one game pixel, or on a logical unit that covers device pixels of both
// parts (the edge between them).
TEST(DeviceScale, PointerAnswersWhereThePictureShows) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(testing::Message() << c.logicalWidth << " x " << c.logicalHeight << " at "
                                    << c.scale120 << "/120");
    const SurfacePlacement device = DevicePlacement(c);
    const SurfacePlacement logical = LogicalPlacement(device, c.stripHeight, c.scale120);
    // The device pixel under a logical unit's middle, and those at its two ends.
    const auto middle = [&](int at) { return (2 * at + 1) * c.scale120 / (2 * ScaleUnit); };
    const auto first = [&](int at) { return at * c.scale120 / ScaleUnit; };
    const auto last = [&](int at) { return ((at + 1) * c.scale120 - 1) / ScaleUnit; };
    int wrong = 0;
    for (int y = 0; y < c.logicalHeight; ++y) {
      for (int x = 0; x < c.logicalWidth; ++x) {
        const PointerSpot told = LocatePointer(logical, c.stripHeight, x, y);
        const PointerSpot shown = LocatePointer(device, c.stripHeight, middle(x), middle(y));
        if (told.area == shown.area) {
          wrong += std::abs(told.x - shown.x) > 1 || std::abs(told.y - shown.y) > 1;
          continue;
        }
        const PointerSpot a = LocatePointer(device, c.stripHeight, first(x), first(y));
        const PointerSpot b = LocatePointer(device, c.stripHeight, last(x), last(y));
        wrong += !((a.area == told.area || b.area == told.area) && a.area != b.area);
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
}  // namespace velmira
