/*
 * Translates SDL keys into virtual-key codes and back. Letters and digits are worked out from the
 * keycode, which depends on the keyboard layout, and the rest are looked up by scancode in
 * PlacedKeys. The one table serves both directions, so a new entry changes the codes reported for
 * presses as well as the keys found for a code. Several scancodes may share a code, which is why
 * the way back returns a list.
 */
#include "platform/sdl/key_map.h"

#include <utility>

namespace velmira {

namespace {

// Keys whose code does not depend on the layout.
constexpr std::pair<SDL_Scancode, VirtualKey> PlacedKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_KP_0, VK_Numpad(0)},
    {SDL_SCANCODE_KP_1, VK_Numpad(1)},
    {SDL_SCANCODE_KP_2, VK_Numpad(2)},
    {SDL_SCANCODE_KP_3, VK_Numpad(3)},
    {SDL_SCANCODE_KP_4, VK_Numpad(4)},
    {SDL_SCANCODE_KP_5, VK_Numpad(5)},
    {SDL_SCANCODE_KP_6, VK_Numpad(6)},
    {SDL_SCANCODE_KP_7, VK_Numpad(7)},
    {SDL_SCANCODE_KP_8, VK_Numpad(8)},
    {SDL_SCANCODE_KP_9, VK_Numpad(9)},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_F1, VK_F1},
    {SDL_SCANCODE_F2, VK_F2},
    {SDL_SCANCODE_F3, 114},
    {SDL_SCANCODE_F4, VK_F4},
    {SDL_SCANCODE_F5, 116},
    {SDL_SCANCODE_F6, 117},
    {SDL_SCANCODE_F7, 118},
    {SDL_SCANCODE_F8, 119},
    {SDL_SCANCODE_F9, 120},
    {SDL_SCANCODE_F10, 121},
    {SDL_SCANCODE_F11, 122},
    {SDL_SCANCODE_F12, 123},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
    {SDL_SCANCODE_KP_COMMA, 110},
    {SDL_SCANCODE_KP_EQUALS, 187},
    {SDL_SCANCODE_MODE, VK_MENU},
    {SDL_SCANCODE_MENU, 93},
};

// SDL's letter keycodes are the lowercase characters in one unbroken run, and holding Shift does
// not change them.
bool IsLetter(SDL_Keycode code) {
  return code >= SDLK_a && code <= SDLK_z;
}
bool IsDigit(SDL_Keycode code) {
  return code >= SDLK_0 && code <= SDLK_9;
}

}  // namespace

// Letters and digits are tested before the table, so the layout wins over the place. On a French
// keyboard the key at SDL_SCANCODE_SEMICOLON types m, and it gives 'M' rather than 186.
VirtualKey VirtualKeyOf(const SDL_Keysym& key) {
  // For c this is 65 + 2 = 67, the code of 'C'.
  if (IsLetter(key.sym)) return static_cast<VirtualKey>('A' + (key.sym - SDLK_a));
  if (IsDigit(key.sym)) return static_cast<VirtualKey>('0' + (key.sym - SDLK_0));
  // The first match is taken, so a scancode listed twice would only ever report its first code.
  for (const auto& [scancode, code] : PlacedKeys) {
    if (scancode == key.scancode) return code;
  }
  return UnknownVirtualKey;
}

// Returns an empty list for a code that no key produces. The letter and digit part asks for the
// current layout, so a list kept by the caller goes stale when the user switches layouts.
std::vector<SDL_Scancode> ScancodesOf(VirtualKey key) {
  std::vector<SDL_Scancode> scancodes;
  if (key >= 'A' && key <= 'Z') {
    scancodes.push_back(SDL_GetScancodeFromKey(SDLK_a + (key - 'A')));
  } else if (key >= '0' && key <= '9') {
    scancodes.push_back(SDL_GetScancodeFromKey(SDLK_0 + (key - '0')));
  }
  // Collects all matches instead of stopping at the first: VK_SHIFT gives both Shift keys, and 187
  // gives the equals key and its keypad twin.
  for (const auto& [scancode, code] : PlacedKeys) {
    if (code == key) scancodes.push_back(scancode);
  }
  // SDL answers SDL_SCANCODE_UNKNOWN when the layout has no key for a letter or digit; that is not
  // a key whose state could be read.
  std::erase(scancodes, SDL_SCANCODE_UNKNOWN);
  return scancodes;
}

TShiftState ShiftStateOf(const SDL_Keysym& key) {
  // Needed besides key.mod so that the press of a modifier counts even if the modifier bits do not
  // show it. Each KMOD mask covers the left and the right key.
  const VirtualKey code = VirtualKeyOf(key);
  return TShiftState{
      .Ctrl = (key.mod & KMOD_CTRL) != 0 || code == VK_CONTROL,
      .Alt = (key.mod & KMOD_ALT) != 0 || code == VK_MENU,
      .Shift = (key.mod & KMOD_SHIFT) != 0 || code == VK_SHIFT,
  };
}

}  // namespace velmira
