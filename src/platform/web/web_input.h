#pragma once

// Keyboard and every gamepad that has been at rest since it was connected merged into the held
// states (DXInput). Keys are followed by their
// place on the keyboard, so a key released after the layout or a modifier changed is still
// released; the gamepads are read at each update, which finds one plugged in meanwhile.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/virtual_keys.h"
#include "platform/shared/key_input.h"
#include "platform/shared/pad_gate.h"

namespace velmira {

class WebInput final : public KeyInput {
 public:
  // Follows the key by its place; true when it was down already, a repeat of the browser's.
  bool KeyDown(std::string_view code, VirtualKey key);
  void KeyUp(std::string_view code);
  // Pads seen at the last read are read at every tick: the browser reports them by no event.
  bool ReadsEveryTick() const override { return padSeen_; }

 private:
  InputStates Poll() override;
  bool KeyHeld(VirtualKey key) const override;
  // Keys released while the page had no focus are never heard, so none is taken as held.
  void FocusChanged(bool focused) override;

  std::map<std::string, VirtualKey, std::less<>> down_;
  bool padSeen_ = false;
  PadGate padGate_;
  std::vector<DeviceReading> readings_;
};

}  // namespace velmira
