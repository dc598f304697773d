/*
 * Feeds a gate a series of pad readings and checks after each one which inputs count as held. A
 * device's inputs pass only once an earlier reading showed it at rest, and a reading without the
 * device takes that standing away. The gate carries this from call to call, so the rounds of a
 * case run in order on one gate.
 */
#include "platform/shared/pad_gate.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../held.h"

namespace velmira {
namespace {

using test::Held;

// With no set function the pad stays as constructed, which the cases use as the reading of a
// device at rest.
DeviceReading On(std::int64_t device, const std::function<void(PadReading&)>& set = {}) {
  DeviceReading reading{device, {}};
  if (set) set(reading.pad);
  return reading;
}
const auto Left = [](PadReading& pad) { pad.x = -32768; };
const auto FirstButton = [](PadReading& pad) { pad.buttons.set(0); };
const auto PedalDown = [](PadReading& pad) { pad.otherAxes.back() = -32768; };
// Exactly on the edge: the case expects the edge itself to count as rest.
const auto PedalInsideDeadZone = [](PadReading& pad) { pad.otherAxes.back() = -StickDeadZone; };

TEST(PadGate, ADeviceSteersOnlyOnceSeenAtRestSincePluggedIn) {
  struct Round {
    std::vector<DeviceReading> devices;
    InputStates held;
  };
  struct Case {
    const char* name;
    std::vector<Round> rounds;
  };
  const Case cases[] = {
      {"at rest when first read: steers from the next reading",
       {{{On(7)}, {}}, {{On(7, Left)}, Held({InputLeft})}}},
      {"held when first read: nothing until let go",
       {{{On(7, Left)}, {}}, {{On(7)}, {}}, {{On(7, Left)}, Held({InputLeft})}}},
      {"a pedal down counts though it steers nothing; inside the dead zone it rests",
       {{{On(7, PedalDown)}, {}},
        {{On(7, [](PadReading& p) { PedalDown(p), Left(p); })}, {}},
        {{On(7, PedalInsideDeadZone)}, {}},
        {{On(7, Left)}, Held({InputLeft})}}},
      {"a direction or a button down is no rest",
       {{{On(7, [](PadReading& p) { p.padDown = true; })}, {}},
        {{On(7, FirstButton)}, {}},
        {{On(7)}, {}},
        {{On(7, FirstButton)}, Held({InputButton1})}}},
      {"gone from a reading, a device is forgotten: back with its number, it rests anew",
       {{{On(7)}, {}}, {{}, {}}, {{On(7, FirstButton)}, {}}}},
      {"each device rests on its own",
       {{{On(7), On(8, FirstButton)}, {}},
        {{On(7, Left), On(8, FirstButton)}, Held({InputLeft})},
        {{On(8, FirstButton)}, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh gate for each case, since device 7 appears in all of them and its rest would carry
    // over.
    PadGate gate;
    for (std::size_t round = 0; round < c.rounds.size(); ++round) {
      SCOPED_TRACE(testing::Message() << "reading " << round);
      EXPECT_EQ(gate.States(c.rounds[round].devices), c.rounds[round].held);
    }
  }
}

}  // namespace
}  // namespace velmira
