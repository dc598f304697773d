#pragma once

// The cues (DXWaveList) through the system's shared audio stream (WASAPI): every cue a voice of
// the game's own mixer, so any number overlap. The message loop tops the stream up while cues
// sound, a little at a time so a new cue waits behind little. The stream signals no event, so
// nothing of ours wakes while no cue sounds.
//
// Goal: processor in play under Wine at most 1.0 x the floor (through waveOut, Wine's wave
// service thread and audio timer took 2.4 % of a core in play; this stream's timer 0.7 %).

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/shared/cue_mixer.h"
#include "platform/win32/loop_sound.h"
#include "platform/win32/waveout_sound.h"

struct IMMDeviceEnumerator;
struct IAudioClient;
struct IAudioRenderClient;

namespace velmira {

class WasapiSound final : public LoopSound {
 public:
  // clock: the loop's clock in milliseconds.
  explicit WasapiSound(std::uint64_t (*clock)());
  // Over the given outputs instead of the system's; takes a reference of its own.
  WasapiSound(std::uint64_t (*clock)(), IMMDeviceEnumerator* devices);
  ~WasapiSound() override;
  WasapiSound(const WasapiSound&) = delete;
  WasapiSound& operator=(const WasapiSound&) = delete;

  // Whether the system has a default output that takes the cues' format.
  bool Usable() const { return usable_; }

  void Play(std::string_view cueName) override;
  void SetAudible(bool audible) override;
  HANDLE Event() const override { return nullptr; }
  void Serve(std::uint64_t nowMs) override;
  std::optional<std::uint64_t> ServeTime() const override;

 private:
  bool Open();
  bool Reopen();
  void Close();
  void TopUp(std::uint64_t nowMs);

  std::uint64_t (*clock_)();
  bool comStarted_ = false;
  bool usable_ = false;
  bool audible_ = false;
  bool started_ = false;
  IMMDeviceEnumerator* devices_ = nullptr;
  IAudioClient* client_ = nullptr;
  IAudioRenderClient* render_ = nullptr;
  CueMixer mixer_;
  DecodedCues cues_;
  std::uint64_t lastSound_ = 0;
  std::uint64_t nextTopUp_ = 0;
  std::uint64_t reopenAt_ = 0;
  bool toldNoOutput_ = false;
};

}  // namespace velmira
