/*
 * Checks how differences between two frames become a short list of rectangles. TakeChanges
 * compares a fresh frame with a kept one, returns the changed areas and brings the kept frame up
 * to date; LimitAreas joins rectangles until the list is short enough; DifferingArea gives one box
 * around all differences. Results are compared exactly where the joining is predictable, and
 * otherwise by whether every change is still covered.
 */
#include "platform/shared/frame_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velmira {
namespace {

struct Picture {
  Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
  PixelView View() { return PixelView{pixels.data(), width, height, width}; }
  Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  int width;
  int height;
  std::vector<Pixel> pixels;
};

TEST(TakeChanges, EqualFramesGiveNothing) {
  Picture fresh(8, 6), kept(8, 6);
  EXPECT_TRUE(TakeChanges(fresh.View(), kept.View()).empty());
}

TEST(TakeChanges, RunsOfChangedRowsAsWideAsTheirChanges) {
  Picture fresh(8, 8), kept(8, 8);
  // Rows 1 and 2 form one run spanning columns 2 to 5, hence a box 4 wide and 2 high.
  fresh.At(2, 1) = 1;
  fresh.At(5, 2) = 2;  // joins the row above
  fresh.At(7, 5) = 3;  // after an unchanged row: an area of its own
  const auto areas = TakeChanges(fresh.View(), kept.View());
  EXPECT_EQ(areas, (std::vector<PixelRect>{{2, 1, 4, 2}, {7, 5, 1, 1}}));
  EXPECT_EQ(kept.pixels, fresh.pixels);
  EXPECT_TRUE(TakeChanges(fresh.View(), kept.View()).empty());
}

TEST(TakeChanges, WorksThroughViewsWithAPitch) {
  Picture big(10, 4), kept(6, 4);
  // The view starts at column 2 of a picture 10 wide, so column 7 there is column 5 here. Stepping
  // rows by the view's width instead of the pitch would read the wrong pixels.
  PixelView inner{&big.At(2, 0), 6, 4, 10};
  big.At(1, 2) = 9;  // outside the view
  big.At(7, 3) = 5;  // the view's last column
  EXPECT_EQ(TakeChanges(inner, kept.View()), (std::vector<PixelRect>{{5, 3, 1, 1}}));
  EXPECT_EQ(kept.At(5, 3), 5u);
}

TEST(TakeChanges, ManyRunsAreJoinedIntoAFewAreasCoveringEveryChange) {
  Picture fresh(4, 100), kept(4, 100);
  // Every other row changes, which makes 50 separate runs, more than the 32 areas allowed.
  for (int y = 0; y < 100; y += 2) fresh.At(y % 4, y) = 7;
  const auto areas = TakeChanges(fresh.View(), kept.View());
  EXPECT_LE(areas.size(), 32u);
  for (int y = 0; y < 100; y += 2) {
    const PixelRect change{y % 4, y, 1, 1};
    EXPECT_TRUE(std::any_of(areas.begin(), areas.end(),
                            [&](const PixelRect& a) { return Intersection(a, change) == change; }))
        << "row " << y;
  }
}

// One area must hold the whole rectangle; being covered by two areas together does not count.
bool Covers(const std::vector<PixelRect>& areas, const PixelRect& r) {
  return std::any_of(areas.begin(), areas.end(),
                     [&](const PixelRect& a) { return Intersection(a, r) == r; });
}

long Pixels(const std::vector<PixelRect>& areas) {
  long total = 0;
  for (const PixelRect& a : areas) total += static_cast<long>(a.width) * a.height;
  return total;
}

// Sprites spread over the picture, each where it was and where it is now: a box around all
// of them would hold many times their pixels.
TEST(LimitAreas, ScatteredAreasJoinTheirNearestAndStaySmall) {
  std::vector<PixelRect> areas, sprites;
  for (int k = 0; k < 15; ++k) {
    const PixelRect was{(k * 173) % 740, (k * 97) % 540, 40, 40};
    areas.push_back(was);
    sprites.push_back(Union(was, {was.x + 3, was.y + 5, 40, 40}));
  }
  // The new places follow all the old ones, so a sprite's two areas lie 15 entries apart and
  // joining neighbours in the list would not pair them.
  for (int k = 0; k < 15; ++k) areas.push_back({sprites[k].x + 3, sprites[k].y + 5, 40, 40});
  LimitAreas(areas, 15);
  EXPECT_EQ(areas.size(), 15u);
  for (const PixelRect& r : sprites) EXPECT_TRUE(Covers(areas, r)) << r.x << ", " << r.y;
  // Each pair joins into a box of 43 by 45, and any join across sprites would change the total.
  EXPECT_EQ(Pixels(areas), Pixels(sprites));
}

TEST(LimitAreas, TwoGroupsBecomeTheirTwoBoxes) {
  std::vector<PixelRect> areas{{0, 0, 10, 10},     {700, 500, 10, 10}, {12, 0, 10, 10},
                               {712, 510, 10, 10}, {0, 12, 10, 10},    {700, 522, 10, 10}};
  LimitAreas(areas, 2);
  // Sorted because the order LimitAreas leaves is not part of what is checked.
  std::sort(areas.begin(), areas.end(), [](auto& a, auto& b) { return a.x < b.x; });
  EXPECT_EQ(areas, (std::vector<PixelRect>{{0, 0, 22, 22}, {700, 500, 22, 32}}));
}

// Joining moves areas about in the list; none may be lost on the way, at any count or limit.
TEST(LimitAreas, EveryAreaStaysCoveredWhateverTheCountAndTheLimit) {
  // A fixed seed gives the same rectangles on each run, so a failure can be repeated.
  unsigned seed = 7;
  const auto next = [&](int below) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<unsigned>(below));
  };
  for (const std::size_t count : {2, 9, 45, 63, 64, 65, 130, 600})
    for (const std::size_t most : {1, 8, 32, 128}) {
      std::vector<PixelRect> areas;
      for (std::size_t k = 0; k < count; ++k)
        areas.push_back({next(780), next(580), 1 + next(20), 1 + next(20)});
      const auto given = areas;
      LimitAreas(areas, most);
      // The size must match exactly: 600 into 8 leaves 8, not fewer, and 2 into 8 stays 2.
      ASSERT_EQ(areas.size(), std::min(count, most)) << count << " into " << most;
      for (const PixelRect& r : given) ASSERT_TRUE(Covers(areas, r)) << count << " into " << most;
    }
}

TEST(LimitAreas, AListWithinTheLimitIsKeptAsItIs) {
  std::vector<PixelRect> areas{{5, 5, 1, 1}, {0, 0, 2, 2}};
  const auto given = areas;
  LimitAreas(areas, 2);
  EXPECT_EQ(areas, given);
  LimitAreas(areas, 0);  // at least one area stays
  EXPECT_EQ(areas, (std::vector<PixelRect>{{0, 0, 6, 6}}));
}

TEST(DifferingArea, BoundsEveryDifference) {
  Picture a(8, 8), b(8, 8);
  EXPECT_TRUE(DifferingArea(a.View(), b.View()).Empty());
  a.At(6, 1) = 1;
  a.At(3, 4) = 1;
  // Changes at (6, 1) and (3, 4) span columns 3 to 6 and rows 1 to 4.
  EXPECT_EQ(DifferingArea(a.View(), b.View()), (PixelRect{3, 1, 4, 4}));
}

}  // namespace
}  // namespace velmira
