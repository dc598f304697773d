#pragma once

// The cue list on the sound device (DXSound, DXWaveList): cues from the catalogue, mixed in
// the device's callback. Without a device the game runs silently.
//
// A device plays silence for as long as it is open, which keeps a thread and the desktop's
// sound server busy: after a while without cues it is closed, and opened again for the next.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shared/cue_mixer.h"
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
  // Closes the device once no cue has sounded for a while; nowMs as SDL_GetTicks64.
  void Rest(std::uint64_t nowMs);
  // When Rest will next have something to do; none while the device is closed.
  std::optional<std::uint64_t> RestTime() const;
  bool DeviceOpen() const { return device_ != 0; }

 private:
  bool Open();
  void Close();
  static void Callback(void* self, Uint8* stream, int length);
  const std::vector<std::int16_t>& Cue(std::string_view cueName);

  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  bool usable_ = false;  // a device could be opened
  bool audible_ = false;
  std::uint64_t quietFrom_ = 0;  // when the last cue started ends
  SDL_AudioSpec spec_{};
  CueMixer mixer_;
  std::map<std::string, std::vector<std::int16_t>, std::less<>> cues_;
};

}  // namespace velmira
