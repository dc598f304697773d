/*
 * Remembers between calls which listed devices have been at rest, and merges PadStates of those
 * only.
 */
#include "platform/shared/pad_gate.h"

#include <algorithm>
#include <cstdlib>

namespace velmira {

bool AtRest(const PadReading& pad) {
  // Inclusive, matching the strict comparisons in PadStates: 16384 is centred, 16385 is pushed.
  const auto centred = [](int axis) { return std::abs(axis) <= StickDeadZone; };
  return centred(pad.x) && centred(pad.y) &&
         std::all_of(pad.otherAxes.begin(), pad.otherAxes.end(), centred) && !pad.padUp &&
         !pad.padDown && !pad.padLeft && !pad.padRight && pad.buttons.none();
}

InputStates PadGate::States(std::span<const DeviceReading> devices) {
  std::erase_if(rested_, [devices](std::int64_t device) {
    return std::none_of(devices.begin(), devices.end(),
                        [device](const auto& d) { return d.device == device; });
  });
  InputStates held;
  for (const DeviceReading& reading : devices) {
    const bool rested = std::find(rested_.begin(), rested_.end(), reading.device) != rested_.end();
    // The reading that admits a device adds no states, which loses nothing: at rest, PadStates
    // would set none.
    if (!rested && AtRest(reading.pad)) rested_.push_back(reading.device);
    if (rested) held |= PadStates(reading.pad);
  }
  return held;
}

}  // namespace velmira
