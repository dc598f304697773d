#include "platform/shared/key_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmira {
namespace {

// The keyboard as a device layer reports it: which keys are down at a read.
class FakeKeys final : public KeyInput {
 public:
  bool leftDown = false;

 private:
  bool KeyHeld(VirtualKey key) const override { return key == VK_LEFT && leftDown; }
  InputStates Poll() override { return {}; }
};

// One step of a key's life between reads: 'd' it goes down (a press), 'a' it goes down with
// Alt, 'r' the system repeats it, 'u' it goes up, 'f' the focus goes and comes back, 'l' a
// look ahead, '|' a read, whose result is written down.
std::string Reads(const std::string& steps, bool focused = true) {
  FakeKeys keys;
  keys.SetFocused(focused);
  std::string seen;
  for (char step : steps) {
    switch (step) {
      case 'd':
        keys.leftDown = true;
        keys.KeyWentDown(VK_LEFT, {}, false);
        break;
      case 'a':
        keys.leftDown = true;
        keys.KeyWentDown(VK_LEFT, TShiftState{.Alt = true}, false);
        break;
      case 'r':
        keys.KeyWentDown(VK_LEFT, {}, true);
        break;
      case 'f':
        keys.SetFocused(false);
        keys.SetFocused(true);
        break;
      case 'u':
        keys.leftDown = false;
        break;
      case 'l':
        keys.Look();
        break;
      case '|':
        keys.Update();
        seen += keys.States()[InputLeft] ? 'H' : '.';
        break;
    }
  }
  return seen;
}

TEST(KeyInput, APressBetweenTwoReadsCountsOnceAndLongerHoldsReadAsTheDevice) {
  struct Case {
    const char* steps;
    const char* reads;
  };
  const std::vector<Case> cases = {
      {"du|||", "H.."},     // down and up before the read: held once
      {"dudu||", "H."},     // two taps before one read are still one
      {"d||u||", "HH.."},   // held across reads: as the device says
      {"d|rrru||", "H.."},  // repeats while held add nothing after the release
      {"d|udu||", "HH."},   // a second tap after a read counts at the next
      {"dul|l|", "H."},     // a look ahead leaves the press for the read
      {"|||", "..."},
      {"a||r|u|", "...."},  // down with Alt: the window's for as long as it is down
      {"au|", "."},
      {"a|f|u|", "..."},  // a full-screen switch may take the focus and give it back
      {"a|ud|", ".H"},    // pressed again alone, it steers
      {"dua|u|", "H."},   // a tap before it went down with Alt still counts
  };
  for (const Case& c : cases) EXPECT_EQ(Reads(c.steps), c.reads) << c.steps;
}

TEST(KeyInput, NothingIsHeldWithoutTheFocusNorRemembersPressesFromBeforeItWasLost) {
  EXPECT_EQ(Reads("du|d|", false), "..");

  FakeKeys keys;
  keys.SetFocused(true);
  keys.KeyWentDown(VK_LEFT, {}, false);
  keys.SetFocused(false);
  keys.SetFocused(true);
  keys.Update();
  EXPECT_FALSE(keys.States()[InputLeft]);
}

}  // namespace
}  // namespace velmira
