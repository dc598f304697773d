#include "platform/web/web_key_map.h"

#include <gtest/gtest.h>

namespace velmira {
namespace {

TEST(WebKeyMap, KeysBecomeTheGamesCodes) {
  struct Case {
    const char* code;
    const char* key;
    VirtualKey expected;
  };
  const Case cases[] = {
      {"ArrowLeft", "ArrowLeft", VK_LEFT},
      {"Numpad8", "8", VK_Numpad(8)},          // the pad keeps its own codes
      {"Numpad4", "ArrowLeft", VK_Numpad(4)},  // also with Num Lock off
      {"Space", " ", VK_SPACE},
      {"NumpadEnter", "Enter", VK_RETURN},
      {"KeyP", "p", 'P'},
      {"KeyY", "z", 'Z'},    // letters follow the layout, as on the desktop
      {"Digit1", "!", '1'},  // a shifted digit is still the digit
      {"KeyQ", "@", 'Q'},    // a letter typing something else goes by its place
      {"F2", "F2", VK_F2},
      {"ControlLeft", "Control", VK_CONTROL},
      {"AltRight", "AltGraph", VK_MENU},
      {"TouchLeft", "", VK_LEFT},  // the page's touch controls
      {"TouchTurn", "", VK_UP},
      {"TouchTurnBack", "", VK_DOWN},
      {"TouchDrop", "", VK_SPACE},
      {"TouchPause", "", 'P'},
      {"TouchExit", "", VK_F4},
      {"Touch", "", UnknownWebKey},
      {"", "Unidentified", UnknownWebKey},
      {"LaunchMail", "LaunchMail", UnknownWebKey},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VirtualKeyOfWebKey(c.code, c.key), c.expected) << c.code << " / " << c.key;
}

TEST(WebKeyMap, OnlyTheGamesKeysAreKeptFromTheBrowser) {
  struct Case {
    VirtualKey key;
    int modifiers;
    bool game;
  };
  const Case cases[] = {
      {'P', WebCtrl, true},  // pause, not print
      {'S', WebCtrl, true},  // sound, not save
      {VK_F1, 0, true},      // help, not the browser's
      {VK_F2, WebShift, true},
      {VK_RETURN, WebAlt, true},  // full screen
      {VK_SPACE, 0, true},        // drop, not scroll
      {VK_DOWN, 0, true},
      {VK_Numpad(6), 0, true},
      {'M', 0, true},
      {'R', WebCtrl, false},  // reload
      {'P', WebCtrl | WebAlt, false},
      {'S', WebMeta, false},
      {VK_LEFT, WebAlt, false},  // back
      {VK_SPACE, WebCtrl, false},
      {'A', 0, false},
      {9, 0, false},    // Tab leaves the page
      {116, 0, false},  // F5
      {VK_F4, WebAlt, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsGameKey(c.key, c.modifiers), c.game) << c.key << " with " << c.modifiers;
}

TEST(WebKeyMap, AModifierKeyHoldsItsOwnModifier) {
  const TShiftState ctrl = ShiftStateOfWebKey(VK_CONTROL, 0);
  EXPECT_TRUE(ctrl.Ctrl);
  EXPECT_FALSE(ctrl.Alt);
  const TShiftState alt = ShiftStateOfWebKey(VK_MENU, 0);
  EXPECT_TRUE(alt.Alt);
  const TShiftState plain = ShiftStateOfWebKey('A', WebShift);
  EXPECT_TRUE(plain.Shift);
  EXPECT_FALSE(plain.Ctrl);
}

}  // namespace
}  // namespace velmira
