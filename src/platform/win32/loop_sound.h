#pragma once

// The cues (DXWaveList) as the message loop drives them: the loop sleeps until the device's
// event or the time the player names, then lets it feed the device and rest.

#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/sound.h"

namespace velmira {

// After the output went away, a later cue opens the one that is there then. Opening costs a
// device's set-up, so a cue tries again no sooner than this after a failed try.
inline constexpr std::uint64_t ReopenAfterMs = 2000;

class LoopSound : public SoundPlayer {
 public:
  // Cues are heard only while the game has the focus.
  virtual void SetAudible(bool audible) = 0;
  // Signalled when the device wants serving; null for a device served by time alone.
  virtual HANDLE Event() const = 0;
  // Feeds the device while cues sound and lets it go once none has sounded for a while; nowMs
  // on the loop's clock.
  virtual void Serve(std::uint64_t nowMs) = 0;
  // When Serve will next have something to do; none while the device is closed.
  virtual std::optional<std::uint64_t> ServeTime() const = 0;
};

}  // namespace velmira
