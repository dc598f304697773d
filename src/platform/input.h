#pragma once

#include <bitset>

namespace velmira {

// Numbers of the held states: up, down, left, right, then buttons 1 to 32.
enum InputState : int {
  InputUp = 0,
  InputDown = 1,
  InputLeft = 2,
  InputRight = 3,
  InputButton1 = 4,
  InputButton2 = 5,
  InputButton9 = 12,
  InputStateCount = 36,
};

using InputStates = std::bitset<InputStateCount>;

// Keyboard and joystick merged into held states (DXInput); empty while the window lacks focus.
class InputDevice {
 public:
  virtual ~InputDevice() = default;
  // Reads the devices; afterwards States() holds exactly what is held at this moment.
  virtual void Update() = 0;
  // Reads the devices as Update does, for a look ahead: a press that went by since the last
  // Update still counts at the next one.
  virtual void Look() { Update(); }
  virtual InputStates States() const = 0;
};

}  // namespace velmira
