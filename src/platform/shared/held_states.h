#pragma once

// The 36 held states built from what the devices report, apart from any device layer so the
// rules of the merge can be checked on their own.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>

#include "game/virtual_keys.h"
#include "platform/input.h"

namespace velmira {

// A state is held while any key bound to it is down.
InputStates KeyStates(const TKeyAssigns& assigns, const std::function<bool(VirtualKey)>& keyDown);

inline constexpr int PadButtonCount = 32;

inline constexpr int PadOtherAxisCount = 14;

// One reading of a gamepad or joystick. Axes run from -32768 to 32767, negative being left
// and up.
struct PadReading {
  int x = 0;
  int y = 0;
  bool padUp = false;  // the direction pad or hat, which players expect to steer as well
  bool padDown = false;
  bool padLeft = false;
  bool padRight = false;
  std::bitset<PadButtonCount> buttons;  // bit n is button n + 1
  // The axes that steer nothing: a second stick, triggers, a throttle, pedals. A device
  // whose axis rests off-centre must not steer, so they are read all the same.
  std::array<int, PadOtherAxisCount> otherAxes{};
};

// Beyond half the travel from the centre a stick counts as pushed.
inline constexpr int StickDeadZone = 16384;

InputStates PadStates(const PadReading& pad);

}  // namespace velmira
