#include <gtest/gtest.h>

#include <array>

#include "engine/random.h"

namespace velmira {
namespace {

TEST(RandomTest, SameSeedSameDrawsAndEveryValueInRange) {
  Random a(42), b(42);
  std::array<int, 7> counts{};
  for (int i = 0; i < 70000; ++i) {
    const auto x = a(7);
    ASSERT_EQ(x, b(7));
    ASSERT_LT(x, 7u);
    ++counts[x];
  }
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
  EXPECT_EQ(a(1), 0u);
}

TEST(RandomTest, LargeRangesAreNotBiasedTowardSmallValues) {
  // With n just above 2^31 a plain modulo would put two thirds of the draws below 2^31 - n.
  Random r(7);
  const std::uint32_t n = 3'000'000'000u;
  int low = 0;
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) low += r(n) < n / 2;
  EXPECT_NEAR(low, draws / 2, draws / 50);
}

}  // namespace
}  // namespace velmira
