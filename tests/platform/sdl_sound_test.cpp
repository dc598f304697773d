#include "platform/sdl/sdl_sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "assets/catalogue.h"

namespace velmira {
namespace {

// The sample bytes of a WAV file: the body of its "data" chunk.
std::string WavData(std::span<const std::uint8_t> wav) {
  const std::string file(wav.begin(), wav.end());
  const std::size_t at = file.find("data");
  if (at == std::string::npos || at + 8 > file.size()) return {};
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(wav[at + 4 + i]); };
  const std::uint32_t length = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
  return file.substr(at + 8, length);
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SDL's disk driver runs the device's thread as a sound card would and keeps what it was
// given, so the cue must come out of the mixer in the callback sample for sample.
TEST(SdlSound, TheDevicesThreadPlaysACueWholeAndUnchanged) {
  char path[] = "/tmp/velmira-audio-XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const std::string cue = WavData(AssetCatalogue::Cue("row"));
  ASSERT_GT(cue.size(), 1000u);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path, 1);
  bool heard = false;
  {
    SdlSound sound;
    sound.SetAudible(true);
    if (sound.DeviceOpen()) {
      sound.Play("ROW");
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!heard && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string played = FileText(path);
        heard = std::search(played.begin(), played.end(), cue.begin(), cue.end()) != played.end();
      }
    }
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::unlink(path);
  EXPECT_TRUE(heard);
}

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
