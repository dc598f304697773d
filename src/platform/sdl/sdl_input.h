#pragma once

// The held states (DXInput): the keyboard by the key table merged with the first gamepad,
// and nothing while the window lacks the focus.

#include <SDL.h>

#include <array>
#include <vector>

#include "platform/sdl/game_pad.h"
#include "platform/shared/key_input.h"

namespace velmira {

class SdlInput final : public KeyInput {
 public:
  // Starts SDL's gamepad support; without it only the keyboard counts.
  SdlInput();
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // An open pad is read at every tick: its moves come as no event that could wake the loop.
  bool ReadsEveryTick() const override { return pad_.IsOpen(); }

 private:
  InputStates Poll() override;
  bool KeyDown(VirtualKey key) const;
  void FollowPlugging();
  bool OpenFirstPad();

  static constexpr int LookForPadsEvery = 20;  // updates, a second of ticks
  int sinceLook_ = 0;
  bool padSupport_ = false;
  GamePad pad_;
  std::array<std::vector<SDL_Scancode>, 256> scancodes_;  // by virtual-key code
};

}  // namespace velmira
