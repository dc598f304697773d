/*
 * Checks that both embedded fonts start as TrueType files and differ in content.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "assets/catalogue.h"
#include "file_headers.h"

namespace velmira {
namespace {

// Fonts store the high byte first, unlike test::U32.
std::uint32_t BigEndian32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

TEST(Font, RegularAndBoldAreTwoTrueTypeFaces) {
  const auto regular = AssetCatalogue::FontRegular();
  const auto bold = AssetCatalogue::FontBold();
  for (const auto font : {regular, bold}) {
    ASSERT_GT(font.size(), 1000u);
    EXPECT_EQ(BigEndian32(font, 0), 0x00010000u);  // TrueType outlines
  }
  // The four-iterator form compares lengths too, so fonts of unequal size simply count as
  // different.
  EXPECT_FALSE(std::equal(regular.begin(), regular.end(), bold.begin(), bold.end()));
}

}  // namespace
}  // namespace velmira
