#pragma once

// SDL keys as the game's virtual-key codes. Letters and digits follow the keyboard layout,
// as the codes do; every other key goes by its place on the keyboard.

#include <SDL.h>

#include <vector>

#include "game/virtual_keys.h"

namespace velmira {

// The code a key press reports to the key commands; keys without a code of their own report
// UnknownVirtualKey, so that "any key" still sees them.
VirtualKey VirtualKeyOf(const SDL_Keysym& key);
inline constexpr VirtualKey UnknownVirtualKey = 0xFF;

// The physical keys that produce a code, for reading the held states.
std::vector<SDL_Scancode> ScancodesOf(VirtualKey key);

// The modifiers held with a key; a modifier key counts as held while it is pressed itself.
TShiftState ShiftStateOf(const SDL_Keysym& key);

}  // namespace velmira
