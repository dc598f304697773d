#pragma once

// Keyboard and gamepad merged into the held states (DXInput). Keys are followed by their place
// on the keyboard, so a key released after the layout or a modifier changed is still released;
// the gamepad is read at each update, which finds one plugged in meanwhile.

#include <map>
#include <string>
#include <string_view>

#include "game/virtual_keys.h"
#include "platform/input.h"

namespace velmira {

class WebInput final : public InputDevice {
 public:
  void Update() override;
  InputStates States() const override { return states_; }

  void KeyDown(std::string_view code, VirtualKey key);
  void KeyUp(std::string_view code);
  // Without the focus the states stay empty, and keys released meanwhile are never heard.
  void SetFocused(bool focused);

 private:
  bool Held(VirtualKey key) const;

  std::map<std::string, VirtualKey, std::less<>> down_;
  bool focused_ = false;
  InputStates states_;
};

}  // namespace velmira
