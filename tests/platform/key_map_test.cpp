/*
 * Checks how SDL keys become the virtual key codes and modifier flags that the game's commands and
 * key table work with. The first test goes from scancode to code by a fixed list; the second
 * starts from the key table, asks for the scancodes of each code and sends them back through the
 * first mapping, so the two directions must agree. The last covers the modifiers. Each test builds
 * its own key values, and no events are needed.
 */
#include "platform/sdl/key_map.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmira {
namespace {

SDL_Keysym Key(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
  return SDL_Keysym{scancode, SDL_GetKeyFromScancode(scancode), mod, 0};
}

TEST(VirtualKeyOf, GivesTheCodesTheCommandsAndTheKeyTableUse) {
  struct Case {
    SDL_Scancode scancode;
    VirtualKey code;
  };
  // Keys that differ only in place share a code: both Enter keys give VK_RETURN, and a left or
  // right modifier gives the code without a side. A key with no counterpart gives
  // UnknownVirtualKey.
  const Case cases[] = {
      {SDL_SCANCODE_P, 'P'},
      {SDL_SCANCODE_S, 'S'},
      {SDL_SCANCODE_M, 'M'},
      {SDL_SCANCODE_X, 'X'},
      {SDL_SCANCODE_7, '7'},
      {SDL_SCANCODE_F1, VK_F1},
      {SDL_SCANCODE_F2, VK_F2},
      {SDL_SCANCODE_F4, VK_F4},
      {SDL_SCANCODE_RETURN, VK_RETURN},
      {SDL_SCANCODE_KP_ENTER, VK_RETURN},
      {SDL_SCANCODE_SPACE, VK_SPACE},
      {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
      {SDL_SCANCODE_LEFT, VK_LEFT},
      {SDL_SCANCODE_UP, VK_UP},
      {SDL_SCANCODE_RIGHT, VK_RIGHT},
      {SDL_SCANCODE_DOWN, VK_DOWN},
      {SDL_SCANCODE_KP_8, VK_Numpad(8)},
      {SDL_SCANCODE_KP_2, VK_Numpad(2)},
      {SDL_SCANCODE_KP_4, VK_Numpad(4)},
      {SDL_SCANCODE_KP_6, VK_Numpad(6)},
      {SDL_SCANCODE_LCTRL, VK_CONTROL},
      {SDL_SCANCODE_RALT, VK_MENU},
      {SDL_SCANCODE_LSHIFT, VK_SHIFT},
      {SDL_SCANCODE_VOLUMEUP, UnknownVirtualKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    EXPECT_EQ(VirtualKeyOf(Key(c.scancode)), c.code);
  }
}

TEST(ScancodesOf, FindsEveryKeyBoundInTheKeyTable) {
  for (const auto& keys : KeyAssigns) {
    for (std::int32_t code : keys) {
      // Zero marks an unused place in the table, not a key.
      if (code == 0) continue;
      SCOPED_TRACE(code);
      const auto scancodes = ScancodesOf(static_cast<VirtualKey>(code));
      // With an empty list the loop below would check nothing and pass.
      ASSERT_FALSE(scancodes.empty());
      for (SDL_Scancode scancode : scancodes) EXPECT_EQ(VirtualKeyOf(Key(scancode)), code);
    }
  }
  // The round trip cannot notice a scancode left out of a list, so the second Enter key is looked
  // for by name.
  const auto enter = ScancodesOf(VK_RETURN);
  EXPECT_NE(std::find(enter.begin(), enter.end(), SDL_SCANCODE_KP_ENTER), enter.end());
}

TEST(ShiftStateOf, AModifierPressedAloneCarriesItself) {
  struct Case {
    SDL_Keysym key;
    bool ctrl;
    bool alt;
    bool shift;
  };
  // The rows built without a modifier mask cover a modifier's own press: left Alt arrives with
  // KMOD_NONE and must still report alt, while Space with the same mask reports nothing.
  const Case cases[] = {
      {Key(SDL_SCANCODE_P, KMOD_LCTRL), true, false, false},
      {Key(SDL_SCANCODE_RETURN, KMOD_RALT), false, true, false},
      {Key(SDL_SCANCODE_F2, KMOD_LSHIFT | KMOD_LCTRL), true, false, true},
      {Key(SDL_SCANCODE_LALT), false, true, false},
      {Key(SDL_SCANCODE_RCTRL), true, false, false},
      {Key(SDL_SCANCODE_LSHIFT), false, false, true},
      {Key(SDL_SCANCODE_SPACE), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.key.scancode));
    const TShiftState shift = ShiftStateOf(c.key);
    EXPECT_EQ(shift.Ctrl, c.ctrl);
    EXPECT_EQ(shift.Alt, c.alt);
    EXPECT_EQ(shift.Shift, c.shift);
  }
}

}  // namespace
}  // namespace velmira
