#include "platform/shared/window_place.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmira {
namespace {

constexpr int Width = 800;
constexpr int Height = 659;  // 629 inside, about 30 of title bar

TEST(PlaceOnDisplays, StoredPlaceStandsOnADisplayAndMovesOnToTheNearestOtherwise) {
  const std::vector<DesktopRect> one{{0, 0, 1024, 768}};
  // Two side by side, the right one lower and smaller.
  const std::vector<DesktopRect> two{{0, 0, 1920, 1080}, {1920, 200, 1280, 720}};
  struct Case {
    const char* what;
    const std::vector<DesktopRect>& displays;
    DesktopPoint stored;
    DesktopPoint opened;
  };
  const Case cases[] = {
      {"inside", one, {100, 50}, {100, 50}},
      {"partly off, title bar still on", one, {900, 700}, {900, 700}},
      {"negative, title bar still on", one, {-20, -10}, {-20, -10}},
      {"far right", one, {5000, 100}, {224, 100}},
      {"far right and above", one, {5000, -4000}, {224, 0}},
      {"far left and below", one, {-5000, 4000}, {0, 109}},
      {"title bar just above the top", one, {100, -30}, {100, 0}},
      {"beyond the right display", two, {4000, 300}, {2400, 261}},
      {"below the right display", two, {2500, 1500}, {2400, 261}},
      {"on the second display", two, {2500, 900}, {2500, 900}},
      {"above the second display, nearer the first", two, {1800, -900}, {1120, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlaceOnDisplays(c.stored.x, c.stored.y, Width, Height, c.displays), c.opened);
  }
}

TEST(PlaceOnDisplays, DisplaySmallerThanTheWindowShowsItsTopLeft) {
  const std::vector<DesktopRect> small{{0, 0, 640, 480}};
  EXPECT_EQ(PlaceOnDisplays(3000, 3000, Width, Height, small), (DesktopPoint{0, 0}));
}

TEST(PlaceOnDisplays, NoDisplayKnownLeavesThePlaceAlone) {
  EXPECT_EQ(PlaceOnDisplays(5000, 5000, Width, Height, {}), (DesktopPoint{5000, 5000}));
}

}  // namespace
}  // namespace velmira
