#include "platform/shared/frame_changes.h"

#include <gtest/gtest.h>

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
  PixelView inner{&big.At(2, 0), 6, 4, 10};
  big.At(1, 2) = 9;  // outside the view
  big.At(7, 3) = 5;  // the view's last column
  EXPECT_EQ(TakeChanges(inner, kept.View()), (std::vector<PixelRect>{{5, 3, 1, 1}}));
  EXPECT_EQ(kept.At(5, 3), 5u);
}

TEST(TakeChanges, ScatteredChangesBecomeOneBox) {
  Picture fresh(4, 100), kept(4, 100);
  for (int y = 0; y < 100; y += 2) fresh.At(y % 4, y) = 7;
  const auto areas = TakeChanges(fresh.View(), kept.View());
  EXPECT_EQ(areas, (std::vector<PixelRect>{{0, 0, 3, 99}}));
}

TEST(DifferingArea, BoundsEveryDifference) {
  Picture a(8, 8), b(8, 8);
  EXPECT_TRUE(DifferingArea(a.View(), b.View()).Empty());
  a.At(6, 1) = 1;
  a.At(3, 4) = 1;
  EXPECT_EQ(DifferingArea(a.View(), b.View()), (PixelRect{3, 1, 4, 4}));
}

}  // namespace
}  // namespace velmira
