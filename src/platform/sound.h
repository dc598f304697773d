#pragma once

#include <string_view>

namespace velmira {

// The cue list (DXWaveList) on the sound device: a cue starts at once and overlaps any playing.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Name lookup ignores case ("drop" plays "Drop"); without a device the request is ignored.
  virtual void Play(std::string_view cueName) = 0;
};

}  // namespace velmira
