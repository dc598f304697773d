/*
 * Checks the built-in sound cues as raw WAV bytes: first the header fields at their fixed offsets,
 * then the samples behind the 44-byte header, then the lookup by name. The sample test relies on
 * the layout the header test establishes, 16-bit mono with data from byte 44.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "assets/catalogue.h"
#include "file_headers.h"

namespace velmira {
namespace {

using test::Tag;
using test::U16;
using test::U32;

struct CueCase {
  const char* name;
  std::uint32_t dataBytes;
};

TEST(Cues, AreMonoPcmWavesWithExactDataSizes) {
  for (const CueCase& cue : {CueCase{"row", 6444}, CueCase{"Drop", 6854}, CueCase{"rotate", 2830},
                             CueCase{"move", 758}}) {
    SCOPED_TRACE(cue.name);
    const auto wav = AssetCatalogue::Cue(cue.name);
    // An ASSERT, so that a cue of the wrong size ends the test before the header is read by
    // offset.
    ASSERT_EQ(wav.size(), 44u + cue.dataBytes);
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    // The RIFF size leaves out its own tag and size field: "move" has 44 + 758 = 802 bytes and
    // states 794.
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
    const auto sample = [&](std::size_t i) {
      // The cast restores the sign, so the bytes FF FF count as -1 and not 65535.
      return static_cast<std::int16_t>(U16(wav, 44 + 2 * i));
    };
    long sum = 0;
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) {
      sum += sample(i);
      peak = std::max(peak, std::abs(static_cast<int>(sample(i))));
    }
    EXPECT_LT(peak, 20000);  // about -6 dBFS at most, far from clipping
    EXPECT_GT(peak, 3000);   // and audible
    // The division drops the fraction, so the mean may lie anywhere strictly between -2 and 2.
    // Without the cast to long, a negative sum would be converted to a huge unsigned number.
    EXPECT_LT(std::abs(sum / static_cast<long>(count)), 2);
    EXPECT_LT(std::abs(sample(0)), 100);
    EXPECT_LT(std::abs(sample(count - 1)), 100);
  }
}

TEST(Cues, LookupIgnoresCase) {
  // Comparing data() compares addresses: both spellings must lead to the same stored bytes, not
  // merely to equal ones.
  EXPECT_EQ(AssetCatalogue::Cue("drop").data(), AssetCatalogue::Cue("Drop").data());
  EXPECT_EQ(AssetCatalogue::Cue("ROW").data(), AssetCatalogue::Cue("row").data());
  EXPECT_FALSE(AssetCatalogue::Cue("drop").empty());
  // A mere beginning of a name must not match, and an unknown name gives an empty result.
  EXPECT_TRUE(AssetCatalogue::Cue("dro").empty());
  EXPECT_TRUE(AssetCatalogue::Cue("").empty());
}

}  // namespace
}  // namespace velmira
