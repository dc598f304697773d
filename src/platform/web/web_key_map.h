#pragma once

// Browser keys as the game's virtual-key codes. Letters and digits follow what the key types
// in the player's layout, as the codes do on the desktop; every other key goes by its place
// on the keyboard (KeyboardEvent.code).

#include <string_view>

#include "game/virtual_keys.h"

namespace velmira {

// Keys without a code of their own report UnknownWebKey, so that "any key" still sees them.
inline constexpr VirtualKey UnknownWebKey = 0xFF;

// code and key as KeyboardEvent has them.
VirtualKey VirtualKeyOfWebKey(std::string_view code, std::string_view key);

// Modifier bits as the page passes them.
inline constexpr int WebCtrl = 1;
inline constexpr int WebAlt = 2;
inline constexpr int WebShift = 4;
inline constexpr int WebMeta = 8;

// A modifier key counts as held while it is pressed itself.
TShiftState ShiftStateOfWebKey(VirtualKey key, int modifiers);

// Whether the browser's own action for the key is stopped: the game's commands (Ctrl+P must
// pause, not print) and the keys that steer (the arrows and space must not scroll). Browser
// shortcuts with Ctrl, Alt or the system key stay the browser's.
bool IsGameKey(VirtualKey key, int modifiers);

}  // namespace velmira
