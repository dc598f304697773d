#pragma once

// The cues (DXWaveList) through the system's wave output: every cue a voice of the game's own
// mixer, so any number overlap. The device tells through an event when a buffer has played;
// the message loop waits on it and refills, so no thread of ours runs. Without a device the
// game is silent and says so once.

#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shared/cue_mixer.h"
#include "platform/sound.h"

namespace velmira {

// The samples of a 16-bit mono PCM WAV file at the cues' rate; empty when it is anything else.
std::vector<std::int16_t> DecodeCue(std::span<const std::uint8_t> wav);
inline constexpr int CueRate = 22050;

class WaveOutSound final : public SoundPlayer {
 public:
  WaveOutSound();
  ~WaveOutSound() override;
  WaveOutSound(const WaveOutSound&) = delete;
  WaveOutSound& operator=(const WaveOutSound&) = delete;

  void Play(std::string_view cueName) override;
  // Cues are heard only while the game has the focus.
  void SetAudible(bool audible);
  // Signalled when the device has played a buffer.
  HANDLE Event() const { return event_; }
  // Refills the buffers that have played, while cues sound.
  void Serve();
  // Closes the device once no cue has sounded for a while; nowMs on the loop's clock.
  void Rest(std::uint64_t nowMs);
  // When Rest will next have something to do; none while the device is closed.
  std::optional<std::uint64_t> RestTime() const;
  void SetClock(std::uint64_t (*clock)()) { clock_ = clock; }

 private:
  static constexpr int BufferCount = 4;
  static constexpr int BufferSamples = 512;  // 23 ms: a cue sounds within half a tick

  bool Open();
  void Close();
  void Fill(WAVEHDR& header);
  const std::vector<std::int16_t>& Cue(std::string_view cueName);

  HWAVEOUT device_ = nullptr;
  HANDLE event_ = nullptr;
  bool usable_ = true;
  bool audible_ = false;
  std::array<WAVEHDR, BufferCount> headers_{};
  std::array<std::array<std::int16_t, BufferSamples>, BufferCount> buffers_{};
  std::array<bool, BufferCount> queued_{};
  CueMixer mixer_;
  std::map<std::string, std::vector<std::int16_t>, std::less<>> cues_;
  std::uint64_t lastSound_ = 0;
  std::uint64_t (*clock_)() = nullptr;
};

}  // namespace velmira
