/*
 * Checks the two pure mappings behind the held input states: KeyStates turns the keys that are
 * down into states through the key table, and PadStates does the same for one pad reading. No
 * device is involved, since keys come from a set and pad readings are filled in by hand.
 */
#include "platform/shared/held_states.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

namespace velmira {
namespace {

InputStates Held(std::initializer_list<int> states) {
  InputStates held;
  for (int state : states) held.set(state);
  return held;
}

// The set stands in for the keyboard: KeyStates asks about a key through the callback, and a key
// is down if the set contains it.
InputStates WithKeysDown(std::set<VirtualKey> down) {
  return KeyStates(KeyAssigns, [&](VirtualKey key) { return down.contains(key); });
}

TEST(KeyStates, FollowTheKeyTable) {
  struct Case {
    std::set<VirtualKey> down;
    InputStates held;
  };
  // Several keys may share a state, and one key may hold two, as Return does; keys outside the
  // table hold nothing.
  const Case cases[] = {
      {{}, {}},
      {{VK_UP}, Held({InputUp})},
      {{VK_Numpad(8)}, Held({InputUp})},
      {{VK_DOWN}, Held({InputDown})},
      {{VK_Numpad(2)}, Held({InputDown})},
      {{VK_LEFT}, Held({InputLeft})},
      {{VK_Numpad(4)}, Held({InputLeft})},
      {{VK_RIGHT}, Held({InputRight})},
      {{VK_Numpad(6)}, Held({InputRight})},
      {{VK_Letter('M')}, Held({InputButton1})},
      {{VK_SPACE}, Held({InputButton1})},
      {{VK_RETURN}, Held({InputButton1, InputButton2})},
      {{VK_Letter('X')}, Held({InputButton2})},
      {{VK_F2}, Held({InputButton9})},
      {{VK_LEFT, VK_SPACE}, Held({InputLeft, InputButton1})},
      {{VK_Letter('A'), VK_F1, VK_Numpad(5)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.down));
    EXPECT_EQ(WithKeysDown(c.down), c.held);
  }
}

PadReading Stick(int x, int y) {
  PadReading pad;
  pad.x = x;
  pad.y = y;
  return pad;
}

TEST(PadStates, StickCountsOnlyBeyondHalfItsTravel) {
  struct Case {
    int x;
    int y;
    InputStates held;
  };
  // Exactly half the travel, 16384 either way, still counts as rest, and 16385 is the first value
  // that steers. Negative y is up.
  const Case cases[] = {
      {0, 0, {}},
      {16384, -16384, {}},
      {16385, 0, Held({InputRight})},
      {-16385, 0, Held({InputLeft})},
      {0, -32768, Held({InputUp})},
      {0, 32767, Held({InputDown})},
      {-32768, 32767, Held({InputLeft, InputDown})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(PadStates(Stick(c.x, c.y)), c.held);
  }
}

TEST(PadStates, ButtonNHoldsButtonStateN) {
  PadReading pad;
  pad.buttons.set(0);   // button 1
  pad.buttons.set(31);  // button 32, the last state
  // Bit 31 must land on the last state, so the button states have to reach exactly to the end of
  // the set.
  EXPECT_EQ(PadStates(pad), Held({InputButton1, InputStateCount - 1}));
}

TEST(PadStates, DirectionPadSteersLikeTheStick) {
  PadReading pad;
  pad.padUp = pad.padRight = true;
  EXPECT_EQ(PadStates(pad), Held({InputUp, InputRight}));
  // A fresh reading drops up and right, which would otherwise still be held beside the new
  // directions.
  pad = PadReading{};
  pad.padDown = pad.padLeft = true;
  EXPECT_EQ(PadStates(pad), Held({InputDown, InputLeft}));
}

}  // namespace
}  // namespace velmira
