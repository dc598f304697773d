#pragma once

// Which devices may steer. A gamepad or joystick counts only once it has been seen at rest
// since it was plugged in: every axis inside the dead zone, no button and no direction down.
// A pedal or throttle resting at the end of its travel, or a button latched down, would
// otherwise turn, move or drop every piece; a pad plugged in during play is at rest and
// steers from its first reading on.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/input.h"
#include "platform/shared/held_states.h"

namespace velmira {

// Whether the device shows no input at all.
bool AtRest(const PadReading& pad);

// One device's reading, with the number that tells it apart while it stays plugged in.
struct DeviceReading {
  std::int64_t device = 0;
  PadReading pad;
};

class PadGate {
 public:
  // The held states of every device plugged in now, merged. A device missing from these is
  // forgotten, so one plugged in again, whatever its number, must come to rest anew.
  InputStates States(std::span<const DeviceReading> devices);

 private:
  std::vector<std::int64_t> rested_;
};

}  // namespace velmira
