/*
 * Checks the samples CueMixer produces when cues overlap, end, clip or are stopped, by mixing
 * short blocks and comparing them whole.
 */
#include "platform/shared/cue_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmira {
namespace {

std::vector<std::int16_t> Mixed(CueMixer& mixer, std::size_t count) {
  // Filled with a value other than silence, so a mixer that added to the buffer or left its tail
  // untouched would show.
  std::vector<std::int16_t> out(count, 99);
  mixer.Mix(out);
  return out;
}

TEST(CueMixer, SilenceWithoutVoices) {
  CueMixer mixer;
  EXPECT_EQ(Mixed(mixer, 3), (std::vector<std::int16_t>{0, 0, 0}));
}

TEST(CueMixer, ACueStartedAgainOverlapsItself) {
  const std::vector<std::int16_t> cue{100, 200, 300};
  CueMixer mixer;
  mixer.Start(cue);
  EXPECT_EQ(Mixed(mixer, 2), (std::vector<std::int16_t>{100, 200}));
  mixer.Start(cue);
  // The first voice has only 300 left, which meets the second's 100 to give 400; then 200, 300 and
  // silence follow.
  EXPECT_EQ(Mixed(mixer, 4), (std::vector<std::int16_t>{300 + 100, 200, 300, 0}));
  EXPECT_EQ(mixer.Voices(), 0u);
}

TEST(CueMixer, ManyVoicesHaveNoLimitAndClipInsteadOfWrapping) {
  const std::vector<std::int16_t> loud{30000, -30000};
  CueMixer mixer;
  for (int i = 0; i < 100; ++i) mixer.Start(loud);
  EXPECT_EQ(mixer.Voices(), 100u);
  EXPECT_EQ(Mixed(mixer, 2), (std::vector<std::int16_t>{32767, -32768}));
}

TEST(CueMixer, StopAllSilencesEveryVoice) {
  const std::vector<std::int16_t> cue{1, 2, 3, 4};
  CueMixer mixer;
  mixer.Start(cue);
  mixer.Start(cue);
  mixer.StopAll();
  EXPECT_EQ(Mixed(mixer, 2), (std::vector<std::int16_t>{0, 0}));
}

}  // namespace
}  // namespace velmira
