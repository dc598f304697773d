/*
 * Checks the intersection, overlap and union of pixel rectangles, above all near the ends of int,
 * where a place plus a size no longer fits in an int. Each pair is tried in both orders, as the
 * result must not depend on which comes first.
 */
#include "platform/pixels.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmira {
namespace {

constexpr int Max = std::numeric_limits<int>::max();
constexpr int Min = std::numeric_limits<int>::min();

struct Case {
  const char* what;
  PixelRect a;
  PixelRect b;
  PixelRect expected;
};

TEST(PixelRect, IntersectionHoldsThePixelsOfBothUpToTheEndsOfInt) {
  // In the last case the first rectangle ends before Min + Max = -1, so it shares the 9 columns
  // from -10 to -2.
  const Case cases[] = {
      {"overlapping", {0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
      {"touching", {0, 0, 10, 10}, {10, 0, 10, 10}, {}},
      {"reaching past the largest, against a display",
       {Max - 10, 0, 800, 30},
       {0, 0, 1024, 768},
       {}},
      {"both reaching past the largest",
       {Max - 10, Max - 10, 800, 30},
       {Max - 20, Max - 20, 15, 15},
       {Max - 10, Max - 10, 5, 5}},
      {"the largest place and size",
       {Max, Max, Max, Max},
       {Max, Max, Max, Max},
       {Max, Max, Max, Max}},
      {"from the smallest", {Min, Min, Max, Max}, {-10, -10, 20, 20}, {-10, -10, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Intersection(c.a, c.b), c.expected);
    EXPECT_EQ(Intersection(c.b, c.a), c.expected);
    EXPECT_EQ(Overlap(c.a, c.b), !c.expected.Empty());
  }
}

TEST(PixelRect, UnionHoldsBothAndStopsAtTheLargestSize) {
  // An empty rectangle adds nothing, wherever it lies. From Max - 20 to Max + 90 is 110 wide; from
  // Min to Max is wider than an int can say, so the size stops at Max.
  const Case cases[] = {
      {"apart", {0, 0, 10, 10}, {20, 5, 5, 10}, {0, 0, 25, 15}},
      {"one empty", {0, 0, 10, 10}, {100, 100, 0, 5}, {0, 0, 10, 10}},
      {"reaching past the largest",
       {Max - 10, Max - 10, 100, 100},
       {Max - 20, Max - 20, 5, 5},
       {Max - 20, Max - 20, 110, 110}},
      {"from the smallest to the largest",
       {Min, Min, 10, 10},
       {Max - 10, Max - 10, 10, 10},
       {Min, Min, Max, Max}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Union(c.a, c.b), c.expected);
    EXPECT_EQ(Union(c.b, c.a), c.expected);
  }
}

}  // namespace
}  // namespace velmira
