/*
 * Checks where a window opens, how large, and what is kept of it for the next start.
 * PlaceOnDisplays brings a stored corner back onto a display. WindowPlace takes the wanted place
 * and size first; Open then fits them to the displays, and later reports from the system decide
 * what Own and Corner give back. The difficulty is telling a size the player chose from one that
 * maximising, minimising or full screen brought about, as the reports may come in different
 * orders.
 */
#include "platform/shared/window_place.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <vector>

namespace velmira {

// GoogleTest finds this through the namespace of the printed type, so it stands outside the
// unnamed one. A failed comparison then shows the two coordinates.
void PrintTo(const DesktopPoint& point, std::ostream* out) {
  *out << point.x << ", " << point.y;
}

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
    // A reference, so the lists have to be declared before the cases and outlive them.
    const std::vector<DesktopRect>& displays;
    DesktopPoint stored;
    DesktopPoint opened;
  };
  // A place is kept while part of the title bar is on a display, even if most of the window is
  // not. Otherwise the window moves just far enough to fit: 1024 - 800 = 224 and 768 - 659 = 109,
  // or 3200 - 800 = 2400 and 920 - 659 = 261 on the right display. In the last case the window
  // ends at row -241, which is 241 rows above the first display and 441 above the second.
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
  // From Max to a display at Min is a distance of nearly twice Max, which an int cannot hold.
  const std::vector<DesktopRect> farApart{{Min, Min, 1024, 768}, {0, 0, 1024, 768}};
  // The right end, Max - 1023 + 1024, is one past the largest int, so even a display that is
  // wholly in range has an end that is not.
  const std::vector<DesktopRect> atTheEnd{{Max - 1023, Max - 767, 1024, 768}};
  // Ends at Max - 1023 across and Max - 767 down, which leaves room for a place beyond it.
  const std::vector<DesktopRect> nearTheEnd{{Max - 2047, Max - 1535, 1024, 768}};
  struct Case {
    const char* what;
    const std::vector<DesktopRect>& displays;
    DesktopPoint stored;
    DesktopPoint opened;
  };
  // A window at Max - Width ends exactly at Max, the last place where left plus width still fits
  // in an int; from Max - 1 the sum would overflow.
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
  // Lining up the right and bottom edges would give 640 - 800 = -160 and 480 - 659 = -179, with
  // the start of the title bar off the display. The left and top edges take precedence.
  EXPECT_EQ(PlaceOnDisplays(3000, 3000, Width, Height, small), (DesktopPoint{0, 0}));
}

TEST(PlaceOnDisplays, NoDisplayKnownLeavesThePlaceAlone) {
  EXPECT_EQ(PlaceOnDisplays(5000, 5000, Width, Height, {}), (DesktopPoint{5000, 5000}));
}

// What the player and the system do to a window, one step at a time.
struct Step {
  enum Kind { Report, OwnFullScreenBegins, OwnFullScreenEnds, PlayerSizes } kind = Report;
  // Read for a Report step only; the other kinds leave it at zero.
  ClientSize client{};
  WindowShape shape = WindowShape::Normal;
};

Step Plain(int width, int height) {
  return {Step::Report, {width, height}, WindowShape::Normal};
}
Step Maximised(int width, int height) {
  return {Step::Report, {width, height}, WindowShape::Maximised};
}
Step Minimised(int width, int height) {
  return {Step::Report, {width, height}, WindowShape::Minimised};
}
Step Full(int width, int height) {
  return {Step::Report, {width, height}, WindowShape::FullScreen};
}

constexpr ClientSize Picture{800, 629};
// The display, then its work area, which is 30 rows shorter. With a frame of 30 rows a maximised
// client is 1050 - 30 = 1020 high, hence the 1920 x 1020 in the cases.
const std::vector<DesktopDisplay> OneDisplay{{{0, 0, 1920, 1080}, {0, 0, 1920, 1050}}};

TEST(WindowPlace, ThePlayersOwnSizeIsKeptThroughMaximiseAndFullScreen) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    ClientSize stored;
  };
  // Such a full screen keeps reporting the normal shape, so the sizes look like the player's. Only
  // the begin and end calls tell them apart.
  const Step beginFull{Step::OwnFullScreenBegins};
  const Step endFull{Step::OwnFullScreenEnds};
  // When the size is told before the state, Plain(1920, 1020) looks like a resize until Maximised
  // follows with the same size; the kept size must then go back to 1000 x 786. Told twice, the
  // repeat must not push 1000 x 786 out as the size before. A state told first, as Maximised(900,
  // 700), must not count either.
  const Case cases[] = {
      {"resized, then closed", {Plain(1000, 786)}, {1000, 786}},
      {"resized, maximised, closed", {Plain(1000, 786), Maximised(1920, 1020)}, {1000, 786}},
      {"resized, maximised, the maximised size told before the state",
       {Plain(1000, 786), Plain(1920, 1020), Maximised(1920, 1020)},
       {1000, 786}},
      {"the same, told twice",
       {Plain(1000, 786), Plain(1920, 1020), Plain(1920, 1020), Maximised(1920, 1020)},
       {1000, 786}},
      {"resized, maximised, the state told before the size",
       {Plain(900, 700), Maximised(900, 700), Maximised(1920, 1020)},
       {900, 700}},
      {"resized, maximised, restored, resized again",
       {Plain(1000, 786), Maximised(1920, 1020), Plain(1000, 786), Plain(900, 700)},
       {900, 700}},
      {"resized, in full screen, closed", {Plain(1000, 786), Full(1920, 1080)}, {1000, 786}},
      {"resized, in full screen and back",
       {Plain(1000, 786), Full(1920, 1080), Plain(1000, 786)},
       {1000, 786}},
      {"maximised, then full screen, then back maximised",
       {Plain(1000, 786), Maximised(1920, 1020), Full(1920, 1080), Maximised(1920, 1020)},
       {1000, 786}},
      {"a full screen made of a plain window: its sizes are not the player's",
       {Plain(1000, 786), beginFull, Plain(1920, 1080), Plain(1904, 1041), endFull},
       {1000, 786}},
      {"after such a full screen the player's size is followed again",
       {Plain(1000, 786), beginFull, Plain(1920, 1080), endFull, Plain(1000, 786), Plain(640, 503)},
       {640, 503}},
      {"minimised at its own size", {Plain(1000, 786), Minimised(1000, 786)}, {1000, 786}},
      {"minimised, then maximised",
       {Plain(1000, 786), Minimised(1000, 786), Maximised(1920, 1020)},
       {1000, 786}},
      {"maximised at once", {Maximised(1920, 1020)}, Picture},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Picture is the size to fall back on: maximised at once, with no plain size ever reported,
    // the window still keeps 800 x 629.
    WindowPlace place(Picture, SmallestClient(Picture));
    // Nothing was wanted, so the window opens at the Picture size and the steps start from there.
    place.Open({100, 100}, {0, 30}, OneDisplay);
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Report:
          place.Reported(step.client, step.shape);
          break;
        case Step::OwnFullScreenBegins:
          place.FullScreenBegins();
          break;
        case Step::OwnFullScreenEnds:
          place.FullScreenEnds();
          break;
        case Step::PlayerSizes:
          place.PlayerSizes();
          break;
      }
    }
    EXPECT_EQ(place.Own(), c.stored);
  }
}

// A small display at the left, a large one to its right: the stored size is the one of the
// display the window opens on, not of the one the hidden window was made on.
TEST(WindowPlace, TheStoredSizeFitsTheDisplayOfTheStoredPlace) {
  const std::vector<DesktopDisplay> two{{{0, 0, 1280, 1024}, {0, 0, 1280, 984}},
                                        {{1280, 0, 2560, 1440}, {1280, 0, 2560, 1400}}};
  // What the frame adds to the client in all, across and down. The largest client is the work area
  // less this: 2560 - 16 = 2544 by 1400 - 39 = 1361 on the large display, 1264 by 945 on the small
  // one.
  const ClientSize frame{16, 39};
  struct Case {
    const char* what;
    std::optional<DesktopPoint> stored;
    ClientSize size;
    std::optional<DesktopPoint> corner;
    ClientSize client;
  };
  // The size is limited by the work area but the place by the whole display. Beyond the large one,
  // the window with its frame is 2016 x 1239, so it goes to 3840 - 2016 = 1824 and 1440 - 1239 =
  // 201; the work area would have given 161. A size of 10 x 10 is raised to the smallest client,
  // 320 x 251.
  const Case cases[] = {
      {"large, on the large display",
       DesktopPoint{1400, 20},
       {2000, 1200},
       DesktopPoint{1400, 20},
       {2000, 1200}},
      {"larger than the large display",
       DesktopPoint{1400, 20},
       {3000, 2000},
       DesktopPoint{1400, 20},
       {2544, 1361}},
      {"large, on the small display",
       DesktopPoint{10, 10},
       {2000, 1200},
       DesktopPoint{10, 10},
       {1264, 945}},
      {"large, beyond the large display",
       DesktopPoint{9000, 300},
       {2000, 1200},
       DesktopPoint{1824, 201},
       {2000, 1200}},
      {"no place stored: the display the window was made on",
       std::nullopt,
       {2000, 1200},
       std::nullopt,
       {1264, 945}},
      {"smaller than the smallest",
       DesktopPoint{1400, 20},
       {10, 10},
       DesktopPoint{1400, 20},
       {320, 251}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowPlace place(Picture, SmallestClient(Picture));
    if (c.stored) {
      place.WantLeft(c.stored->x);
      place.WantTop(c.stored->y);
    }
    place.WantClientSize(c.size.width, c.size.height);
    // The first argument is where the hidden window was made, here on the small display. It picks
    // the display when no place is stored, and the opening then names no corner, so the window can
    // stay where the system put it.
    const WindowPlace::Opening opening = place.Open({240, 197}, frame, two);
    EXPECT_EQ(opening.corner, c.corner);
    EXPECT_EQ(opening.client, c.client);
    // The fitted size becomes the kept one, not the larger size that was wanted.
    EXPECT_EQ(place.Own(), c.client);
  }
}

// Whatever the settings hold, the sizes and places that come out are sums no int overflowed
// on the way to (the sanitizers' build says so).
TEST(WindowPlace, StoredValuesAtTheEndsOfIntOpenAWindowOnTheDisplay) {
  struct Case {
    const char* what;
    DesktopPoint stored;
    ClientSize size;
    std::vector<DesktopDisplay> displays;
    ClientSize client;
  };
  // With no display to measure by, the window with its frame is limited to 1 << 14 each way, so
  // the frame's 30 rows come off the height. An empty work area leaves no room at all, and the
  // smallest client is used instead of a size of zero or less.
  const Case cases[] = {
      {"largest size", {100, 100}, {Max, Max}, OneDisplay, {1920, 1020}},
      {"largest size, no display known", {100, 100}, {Max, Max}, {}, {1 << 14, (1 << 14) - 30}},
      {"smallest size", {100, 100}, {Min, Min}, OneDisplay, {320, 251}},
      {"largest place and size", {Max, Max}, {Max, Max}, OneDisplay, {1920, 1020}},
      {"smallest place, largest size", {Min, Min}, {Max, Max}, OneDisplay, {1920, 1020}},
      {"largest place, no display known",
       {Max, Max},
       {Max - 1, Max - 1},
       {},
       {1 << 14, (1 << 14) - 30}},
      {"a work area at the end of int",
       {Max - 100, Max - 100},
       {Max, Max},
       {{{Max - 1023, Max - 767, 1024, 768}, {Max - 1023, Max - 767, 1024, 768}}},
       {1024, 738}},
      {"an empty work area", {0, 0}, {Max, 900}, {{{0, 0, 1024, 768}, {0, 0, 0, 0}}}, {320, 251}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowPlace place(Picture, SmallestClient(Picture));
    place.WantLeft(c.stored.x);
    place.WantTop(c.stored.y);
    place.WantClientSize(c.size.width, c.size.height);
    const WindowPlace::Opening opening = place.Open({0, 0}, {0, 30}, c.displays);
    EXPECT_EQ(opening.client, c.client);
  }
}

// What is stored is where the system says the window is; where it tells none (Wayland), the
// place stored before, or none at all, so that the next start under a system that places
// windows is placed there and not in the corner.
TEST(WindowPlace, TheCornerKeptIsTheSystemsOrWhereItTellsNoneTheWantedOne) {
  struct Case {
    const char* what;
    // Two values, not one point, because each is set by its own call and one may be missing.
    std::optional<int> left, top;  // from the settings
    std::optional<DesktopPoint> reported;
    std::optional<DesktopPoint> opened, kept;
  };
  const Case cases[] = {
      {"stored, moved by the player", 150, 100, DesktopPoint{300, 200}, DesktopPoint{150, 100},
       DesktopPoint{300, 200}},
      {"stored, a system that tells none", 150, 100, std::nullopt, DesktopPoint{150, 100},
       DesktopPoint{150, 100}},
      {"nothing stored, the system's place", {}, {}, DesktopPoint{40, 30}, std::nullopt,
       DesktopPoint{40, 30}},
      {"nothing stored, a system that tells none", {}, {}, std::nullopt, std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowPlace place(Picture, SmallestClient(Picture));
    if (c.left) place.WantLeft(*c.left);
    if (c.top) place.WantTop(*c.top);
    const WindowPlace::Opening opening = place.Open({40, 30}, {0, 30}, OneDisplay);
    EXPECT_EQ(opening.corner, c.opened);
    // Once the window is open, a reported corner replaces the wanted one: 300, 200 is kept
    // although 150, 100 was asked for.
    EXPECT_EQ(place.Corner(c.reported), c.kept);
  }
  // Without Open the reported corner is merely where the hidden window was made, so the wanted
  // left of 150 stands against the reported 40. No top was wanted, so 30 comes from the report.
  WindowPlace hidden(Picture, SmallestClient(Picture));
  hidden.WantLeft(150);
  EXPECT_EQ(hidden.Corner(DesktopPoint{40, 30}), (DesktopPoint{150, 30})) << "before it shows";
}

// A frame drawn thicker than the system measures it takes a few pixels of the size asked for:
// given back twice at the most; the player's own resizing stands.
TEST(WindowPlace, AFrameThatTakesAFewPixelsIsGivenThemBack) {
  WindowPlace place(Picture, SmallestClient(Picture));
  place.WantClientSize(1000, 786);
  place.Open({0, 0}, {0, 30}, OneDisplay);
  // A size that matches leaves nothing to give back and does not use up one of the two tries.
  EXPECT_EQ(place.Shortfall({1000, 786}), std::nullopt);
  // The difference to the size asked for: 1000 - 996 = 4 and 786 - 770 = 16.
  EXPECT_EQ(place.Shortfall({996, 770}), (ClientSize{4, 16}));
  EXPECT_EQ(place.Shortfall({998, 780}), (ClientSize{2, 6}));
  EXPECT_EQ(place.Shortfall({999, 785}), std::nullopt) << "twice at the most";
  // A full screen and back sizes the window anew, so the count of tries starts again.
  place.FullScreenBegins();
  place.FullScreenEnds();
  EXPECT_EQ(place.Shortfall({1000, 770}), (ClientSize{0, 16})) << "asked again after full screen";
  // 300 columns short is more than a frame would take, so the size is left as it is.
  EXPECT_EQ(place.Shortfall({700, 500}), std::nullopt) << "far off: the player's";
  place.PlayerSizes();
  // Since the full screen one shortfall has been given back, so a second would still be allowed;
  // it is the player's sizing that ends it.
  EXPECT_EQ(place.Shortfall({1000, 770}), std::nullopt) << "the player sizes it";
}

}  // namespace
}  // namespace velmira
