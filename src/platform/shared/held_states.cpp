/*
 * Turns key bindings and pad readings into the same state bits, so an OR merges the two.
 */
#include "platform/shared/held_states.h"

namespace velmira {

InputStates KeyStates(const TKeyAssigns& assigns, const std::function<bool(VirtualKey)>& keyDown) {
  InputStates states;
  for (int state = 0; state < InputStateCount; ++state) {
    for (std::int32_t key : assigns[state]) {
      // Entries outside 1 to 65535 bind nothing and are never passed to keyDown.
      if (key > 0 && key <= 0xFFFF && keyDown(static_cast<VirtualKey>(key))) {
        states.set(state);
        break;
      }
    }
  }
  return states;
}

InputStates PadStates(const PadReading& pad) {
  InputStates states;
  // A stick up with the pad down sets both states.
  states[InputUp] = pad.y < -StickDeadZone || pad.padUp;
  states[InputDown] = pad.y > StickDeadZone || pad.padDown;
  states[InputLeft] = pad.x < -StickDeadZone || pad.padLeft;
  states[InputRight] = pad.x > StickDeadZone || pad.padRight;
  for (int n = 0; n < PadButtonCount; ++n) states[InputButton1 + n] = pad.buttons[n];
  return states;
}

}  // namespace velmira
