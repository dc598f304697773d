#pragma once

// The held states (DXInput): the keyboard by the key table merged with every gamepad plugged
// in that has been at rest since, and nothing while the window lacks the focus.

#include <SDL.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/sdl/game_pad.h"
#include "platform/shared/key_input.h"
#include "platform/shared/pad_gate.h"

namespace velmira {

class SdlInput final : public KeyInput {
 public:
  // Starts SDL's gamepad support; without it only the keyboard counts.
  SdlInput();
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Open pads are read at every tick: their moves come as no event that could wake the loop.
  bool ReadsEveryTick() const override { return !pads_.empty(); }

 private:
  InputStates Poll() override;
  bool KeyHeld(VirtualKey key) const override;
  void FollowPlugging();
  void OpenNewPads();

  static constexpr int LookForPadsEvery = 20;  // updates, a second of ticks
  int sinceLook_ = 0;
  bool padSupport_ = false;
  std::vector<std::unique_ptr<GamePad>> pads_;
  PadGate padGate_;
  std::vector<DeviceReading> readings_;
  std::vector<SDL_JoystickID> refused_;  // devices that could not be opened, not tried again
  std::array<std::vector<SDL_Scancode>, 256> scancodes_;  // by virtual-key code
};

}  // namespace velmira
