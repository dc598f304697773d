#include "platform/sdl/sdl_sound.h"

#include <gtest/gtest.h>

namespace velmira {
namespace {

// SDL's dummy sound driver stands in for a sound card.
TEST(SdlSound, DeviceRestsAfterAQuietWhileAndOpensAgainForTheNextCue) {
  SdlSound sound;
  sound.SetAudible(true);
  ASSERT_TRUE(sound.DeviceOpen()) << "the dummy driver opens";
  sound.Rest(SDL_GetTicks64());
  EXPECT_TRUE(sound.DeviceOpen()) << "not quiet for long yet";
  ASSERT_TRUE(sound.RestTime().has_value());
  sound.Rest(*sound.RestTime());
  EXPECT_FALSE(sound.DeviceOpen());
  EXPECT_FALSE(sound.RestTime().has_value()) << "nothing to wake up for while closed";

  sound.Play("drop");
  EXPECT_TRUE(sound.DeviceOpen());
  const std::uint64_t restAt = *sound.RestTime();
  sound.Rest(restAt - 1);
  EXPECT_TRUE(sound.DeviceOpen()) << "the quiet while counts from the end of the cue";
  sound.Play("move");
  EXPECT_GE(*sound.RestTime(), restAt) << "a later cue puts the rest off";
  sound.Rest(*sound.RestTime());
  EXPECT_FALSE(sound.DeviceOpen());
}

TEST(SdlSound, CuesNoOneHearsDoNotKeepTheDeviceOpen) {
  SdlSound sound;
  sound.SetAudible(true);
  sound.Play("row");
  const std::uint64_t whileSounding = *sound.RestTime();
  sound.SetAudible(false);
  EXPECT_LT(*sound.RestTime(), whileSounding) << "the cue was cut short";
}

}  // namespace
}  // namespace velmira
