#pragma once

// The cue list on the sound device (DXSound, DXWaveList): cues from the catalogue, mixed in
// the device's callback. Without a device the game runs silently.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/cue_mixer.h"
#include "platform/sound.h"

namespace velmira {

class SdlSound final : public SoundPlayer {
 public:
  // Opens the default output device; says on stderr when there is none.
  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void Play(std::string_view cueName) override;
  // Cues are heard only while the window has the focus; in the background the device rests.
  void SetAudible(bool audible);
  bool HasDevice() const { return device_ != 0; }

 private:
  bool Open();
  static void Callback(void* self, Uint8* stream, int length);
  const std::vector<std::int16_t>& Cue(std::string_view cueName);

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  CueMixer mixer_;
  std::map<std::string, std::vector<std::int16_t>, std::less<>> cues_;
};

}  // namespace velmira
