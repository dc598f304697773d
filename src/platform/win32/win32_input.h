#pragma once

// The held states (DXInput): the keys of the key table by their virtual-key codes, merged with
// joystick 0 through winmm once it has been at rest, and nothing while the window lacks the
// focus.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/shared/held_states.h"
#include "platform/shared/key_input.h"
#include "platform/shared/pad_gate.h"

namespace velmira {

// The joystick's travel on each axis as the driver reports it.
struct JoystickRange {
  unsigned xMin = 0;
  unsigned xMax = 65535;
  unsigned yMin = 0;
  unsigned yMax = 65535;
  // Z, R, U and V, the axes that steer nothing; a missing one is read as centred.
  std::array<unsigned, 4> otherMin{};
  std::array<unsigned, 4> otherMax{};
};

// A winmm reading as the shared merge expects it: axes -32768 to 32767, the point-of-view hat
// (hundredths of a degree clockwise from up, 0xFFFF centred) as the direction pad.
PadReading ToPadReading(const JoystickRange& range, unsigned x, unsigned y, unsigned pov,
                        unsigned buttons, const std::array<unsigned, 4>& others = {});

class Win32Input final : public KeyInput {
 public:
  // A device was plugged in or out (WM_DEVICECHANGE): the joystick is looked for again, as a
  // new device that must rest before it steers, even where one was plugged in while the game
  // read no keys (on the title, paused) and never showed a failed reading.
  void DevicesChanged() {
    look_ = true;
    joystick_.reset();
  }
  // A joystick is read at every tick: its moves come as no message that could wake the loop.
  bool ReadsEveryTick() const override { return joystick_.has_value(); }

 private:
  InputStates Poll() override;
  bool KeyHeld(VirtualKey key) const override;
  std::optional<PadReading> ReadJoystick();

  // Looking for a joystick costs a driver query (under Wine a scan of the devices), so it
  // happens at the start and when the system says the devices changed, not at every tick.
  bool look_ = true;
  std::optional<JoystickRange> joystick_;
  std::int64_t joystickNumber_ = 0;  // a new one each time the joystick is found
  PadGate padGate_;
};

}  // namespace velmira
