#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "assets/catalogue.h"

namespace velmira {
namespace {

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string Tag(std::span<const std::uint8_t> b, std::size_t at) {
  return std::string(b.begin() + at, b.begin() + at + 4);
}

struct CueCase {
  const char* name;
  std::uint32_t dataBytes;
};

TEST(Cues, AreMonoPcmWavesWithExactDataSizes) {
  for (const CueCase& cue : {CueCase{"row", 6444}, CueCase{"Drop", 6854},
                             CueCase{"rotate", 2830}, CueCase{"move", 758}}) {
    SCOPED_TRACE(cue.name);
    const auto wav = AssetCatalogue::Cue(cue.name);
    ASSERT_EQ(wav.size(), 44u + cue.dataBytes);
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(Tag(wav, 8), "WAVE");
    EXPECT_EQ(Tag(wav, 12), "fmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1);       // PCM
    EXPECT_EQ(U16(wav, 22), 1);       // mono
    EXPECT_EQ(U32(wav, 24), 22050u);  // samples per second
    EXPECT_EQ(U32(wav, 28), 44100u);  // bytes per second
    EXPECT_EQ(U16(wav, 32), 2);       // block align
    EXPECT_EQ(U16(wav, 34), 16);      // bits per sample
    EXPECT_EQ(Tag(wav, 36), "data");
    EXPECT_EQ(U32(wav, 40), cue.dataBytes);
  }
}

TEST(Cues, StartAndEndSilentWithoutClippingOrOffset) {
  for (const char* name : {"row", "Drop", "rotate", "move"}) {
    SCOPED_TRACE(name);
    const auto wav = AssetCatalogue::Cue(name);
    const std::size_t count = (wav.size() - 44) / 2;
    const auto sample = [&](std::size_t i) { return static_cast<std::int16_t>(U16(wav, 44 + 2 * i)); };
    long sum = 0;
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) {
      sum += sample(i);
      peak = std::max(peak, std::abs(static_cast<int>(sample(i))));
    }
    EXPECT_LT(peak, 20000);  // about -6 dBFS at most, far from clipping
    EXPECT_GT(peak, 3000);   // and audible
    EXPECT_LT(std::abs(sum / static_cast<long>(count)), 2);
    EXPECT_LT(std::abs(sample(0)), 100);
    EXPECT_LT(std::abs(sample(count - 1)), 100);
  }
}

TEST(Cues, LookupIgnoresCase) {
  EXPECT_EQ(AssetCatalogue::Cue("drop").data(), AssetCatalogue::Cue("Drop").data());
  EXPECT_EQ(AssetCatalogue::Cue("ROW").data(), AssetCatalogue::Cue("row").data());
  EXPECT_FALSE(AssetCatalogue::Cue("drop").empty());
  EXPECT_TRUE(AssetCatalogue::Cue("dro").empty());
  EXPECT_TRUE(AssetCatalogue::Cue("").empty());
}

TEST(Font, BothFacesAreTrueType) {
  for (const auto font : {AssetCatalogue::FontRegular(), AssetCatalogue::FontBold()}) {
    ASSERT_GT(font.size(), 1000u);
    EXPECT_EQ(U32(font, 0), 0x00000100u);  // sfnt version 1.0, big-endian on disk
  }
  EXPECT_NE(AssetCatalogue::FontRegular().data(), AssetCatalogue::FontBold().data());
}

}  // namespace
}  // namespace velmira
