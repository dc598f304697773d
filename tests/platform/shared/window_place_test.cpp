#include "platform/shared/window_place.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace velmira {
namespace {

constexpr int Width = 800;
constexpr int Height = 659;  // 629 inside, about 30 of title bar
constexpr int Max = std::numeric_limits<int>::max();
constexpr int Min = std::numeric_limits<int>::min();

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

// Any number the settings hold may come back as a place; displays may sit far out too.
TEST(PlaceOnDisplays, PlacesAtTheEndsOfIntMoveOnToTheNearestDisplay) {
  const std::vector<DesktopRect> one{{0, 0, 1024, 768}};
  const std::vector<DesktopRect> two{{0, 0, 1920, 1080}, {1920, 200, 1280, 720}};
  const std::vector<DesktopRect> farApart{{Min, Min, 1024, 768}, {0, 0, 1024, 768}};
  const std::vector<DesktopRect> atTheEnd{{Max - 1023, Max - 767, 1024, 768}};
  const std::vector<DesktopRect> nearTheEnd{{Max - 2047, Max - 1535, 1024, 768}};
  struct Case {
    const char* what;
    const std::vector<DesktopRect>& displays;
    DesktopPoint stored;
    DesktopPoint opened;
  };
  const Case cases[] = {
      {"largest", one, {Max, Max}, {224, 109}},
      {"smallest", one, {Min, Min}, {0, 0}},
      {"next to the largest and smallest", one, {Max - 1, Min + 1}, {224, 0}},
      {"the window's width short of the largest", one, {Max - Width, 100}, {224, 100}},
      {"largest left, smallest top, two displays", two, {Max, Min}, {2400, 200}},
      {"largest, a display at the smallest", farApart, {Max, Max}, {224, 109}},
      {"smallest, a display at the smallest", farApart, {Min, Min}, {Min, Min}},
      {"on a display that ends at the largest",
       atTheEnd,
       {Max - 500, Max - 700},
       {Max - 500, Max - 700}},
      {"the largest, beyond a display near it",
       nearTheEnd,
       {Max, Max},
       {Max - 2047 + 224, Max - 1535 + 109}},
      {"before a display that ends at the largest", atTheEnd, {0, Min}, {Max - 1023, Max - 767}},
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
