#pragma once

// The cues (DXWaveList) through the system's wave output: every cue a voice of the game's own
// mixer, so any number overlap. The device tells through an event when a buffer has played;
// the message loop waits on it and refills, so no thread of ours runs. Without a device the
// game is silent and says so once, and a later cue tries again.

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
#include "platform/win32/loop_sound.h"

namespace velmira {

// The samples of a 16-bit mono PCM WAV file at the cues' rate; empty when it is anything else.
std::vector<std::int16_t> DecodeCue(std::span<const std::uint8_t> wav);
inline constexpr int CueRate = 22050;

// The cues' samples by name, decoded on first use.
class DecodedCues {
 public:
  // Empty for a cue that is missing or cannot be decoded, which is said once.
  const std::vector<std::int16_t>& Get(std::string_view cueName);

 private:
  std::map<std::string, std::vector<std::int16_t>, std::less<>> cues_;
};

class WaveOutSound final : public LoopSound {
 public:
  WaveOutSound();
  ~WaveOutSound() override;
  WaveOutSound(const WaveOutSound&) = delete;
  WaveOutSound& operator=(const WaveOutSound&) = delete;

  void Play(std::string_view cueName) override;
  void SetAudible(bool audible) override;
  // Signalled when the device has played a buffer.
  HANDLE Event() const override { return event_; }
  // Refills the buffers that have played, while cues sound; closes the device once no cue
  // has sounded for a while.
  void Serve(std::uint64_t nowMs) override;
  std::optional<std::uint64_t> ServeTime() const override;
  void SetClock(std::uint64_t (*clock)()) { clock_ = clock; }

 private:
  static constexpr int BufferCount = 4;
  static constexpr int BufferSamples = 512;  // 23 ms: a cue sounds within half a tick

  bool Open();
  bool Reopen();
  void Close();
  void CloseWhenWritesFail();
  void Fill(WAVEHDR& header);
  void Refill();

  HWAVEOUT device_ = nullptr;
  HANDLE event_ = nullptr;
  bool usable_ = true;
  bool audible_ = false;
  std::array<WAVEHDR, BufferCount> headers_{};
  std::array<std::array<std::int16_t, BufferSamples>, BufferCount> buffers_{};
  std::array<bool, BufferCount> queued_{};
  CueMixer mixer_;
  DecodedCues cues_;
  std::uint64_t lastSound_ = 0;
  std::uint64_t (*clock_)() = nullptr;
  std::uint64_t reopenAt_ = 0;
  bool toldNoDevice_ = false;
  bool writeFailed_ = false;
};

}  // namespace velmira
