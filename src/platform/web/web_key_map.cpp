/*
 * Turns a browser key event into a virtual key, a shift state and the decision whether the
 * browser's own action is stopped. A key is looked up by the character it types, then by its
 * letter or digit place, then in two tables of named places, and falls back to UnknownWebKey. The
 * other two functions take the virtual key found this way together with the page's modifier bits.
 */
#include "platform/web/web_key_map.h"

#include <optional>
#include <utility>

namespace velmira {

namespace {

// Letters and digits are absent because Typed and ByPlace find them first. Several names may share
// a code, as Enter and NumpadEnter do, so the table cannot be read backwards.
constexpr std::pair<std::string_view, VirtualKey> PlacedKeys[] = {
    {"Backspace", 8},
    {"Tab", 9},
    {"Enter", VK_RETURN},
    {"NumpadEnter", VK_RETURN},
    {"ShiftLeft", VK_SHIFT},
    {"ShiftRight", VK_SHIFT},
    {"ControlLeft", VK_CONTROL},
    {"ControlRight", VK_CONTROL},
    {"AltLeft", VK_MENU},
    {"AltRight", VK_MENU},
    {"Pause", 19},
    {"CapsLock", 20},
    {"Escape", VK_ESCAPE},
    {"Space", VK_SPACE},
    {"PageUp", 33},
    {"PageDown", 34},
    {"End", 35},
    {"Home", 36},
    {"ArrowLeft", VK_LEFT},
    {"ArrowUp", VK_UP},
    {"ArrowRight", VK_RIGHT},
    {"ArrowDown", VK_DOWN},
    {"PrintScreen", 44},
    {"Insert", 45},
    {"Delete", 46},
    {"MetaLeft", 91},
    {"MetaRight", 92},
    {"ContextMenu", 93},
    {"Numpad0", VK_Numpad(0)},
    {"Numpad1", VK_Numpad(1)},
    {"Numpad2", VK_Numpad(2)},
    {"Numpad3", VK_Numpad(3)},
    {"Numpad4", VK_Numpad(4)},
    {"Numpad5", VK_Numpad(5)},
    {"Numpad6", VK_Numpad(6)},
    {"Numpad7", VK_Numpad(7)},
    {"Numpad8", VK_Numpad(8)},
    {"Numpad9", VK_Numpad(9)},
    {"NumpadMultiply", 106},
    {"NumpadAdd", 107},
    {"NumpadSubtract", 109},
    {"NumpadDecimal", 110},
    {"NumpadComma", 110},
    {"NumpadDivide", 111},
    {"NumpadEqual", 187},
    {"F1", VK_F1},
    {"F2", VK_F2},
    {"F3", 114},
    {"F4", VK_F4},
    {"F5", 116},
    {"F6", 117},
    {"F7", 118},
    {"F8", 119},
    {"F9", 120},
    {"F10", 121},
    {"F11", 122},
    {"F12", 123},
    {"NumLock", 144},
    {"ScrollLock", 145},
    {"Semicolon", 186},
    {"Equal", 187},
    {"Comma", 188},
    {"Minus", 189},
    {"Period", 190},
    {"Slash", 191},
    {"Backquote", 192},
    {"BracketLeft", 219},
    {"Backslash", 220},
    {"BracketRight", 221},
    {"Quote", 222},
    {"IntlBackslash", 226},
};

// The page's touch controls send codes of their own, so a finger on a button and a key on a
// keyboard are held apart: lifting one never releases the other.
constexpr std::pair<std::string_view, VirtualKey> TouchKeys[] = {
    {"TouchLeft", VK_LEFT},         {"TouchRight", VK_RIGHT},       {"TouchTurn", VK_UP},
    {"TouchTurnBack", VK_DOWN},     {"TouchDrop", VK_SPACE},        {"TouchHelp", VK_F1},
    {"TouchNewGame", VK_F2},        {"TouchPause", VK_Letter('P')}, {"TouchSound", VK_Letter('S')},
    {"TouchFullScreen", VK_RETURN}, {"TouchExit", VK_F4},
};

// Virtual-key codes of letters and digits equal their ASCII capitals and digits: "q" gives 'q' -
// 'a' + 'A' = 81, the code of Q. Named keys such as "Enter" and letters outside ASCII take more
// than one byte and give nothing.
std::optional<VirtualKey> Typed(std::string_view key) {
  if (key.size() != 1) return std::nullopt;
  const char c = key.front();
  if (c >= 'a' && c <= 'z') return static_cast<VirtualKey>(c - 'a' + 'A');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<VirtualKey>(c);
  return std::nullopt;
}

// KeyA .. KeyZ and Digit0 .. Digit9, for keys whose typed character is no letter or digit
// (a shifted digit, a letter with Alt on some systems).
std::optional<VirtualKey> ByPlace(std::string_view code) {
  // The length is tested first, so the index stays inside the text. Digit1 typed as "!" still
  // gives '1', 49.
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<VirtualKey>(code[3]);
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return static_cast<VirtualKey>(code[5]);
  return std::nullopt;
}

bool Bound(VirtualKey key) {
  // A 0 in the assignments is skipped and so matches no key.
  for (const auto& keys : KeyAssigns)
    for (const std::int32_t bound : keys)
      if (bound != 0 && bound == key) return true;
  return false;
}

}  // namespace

// What is typed wins over the place: on a French layout the code "KeyQ" with the key "a" gives A.
// A Cyrillic letter on KeyA is no ASCII character, so the place decides and gives A too.
VirtualKey VirtualKeyOfWebKey(std::string_view code, std::string_view key) {
  // The number pad types digits too, but keeps its own codes.
  if (!code.starts_with("Numpad")) {
    if (const auto typed = Typed(key)) return *typed;
    if (const auto placed = ByPlace(code)) return *placed;
  }
  for (const auto& [name, virtualKey] : PlacedKeys)
    if (name == code) return virtualKey;
  for (const auto& [name, virtualKey] : TouchKeys)
    if (name == code) return virtualKey;
  return UnknownWebKey;
}

TShiftState ShiftStateOfWebKey(VirtualKey key, int modifiers) {
  // The bits add up: modifiers 5 sets Ctrl and Shift. WebMeta has no field here and is dropped.
  return TShiftState{
      .Ctrl = (modifiers & WebCtrl) != 0 || key == VK_CONTROL,
      .Alt = (modifiers & WebAlt) != 0 || key == VK_MENU,
      .Shift = (modifiers & WebShift) != 0 || key == VK_SHIFT,
  };
}

bool IsGameKey(VirtualKey key, int modifiers) {
  const bool ctrl = (modifiers & WebCtrl) != 0;
  const bool alt = (modifiers & WebAlt) != 0;
  const bool meta = (modifiers & WebMeta) != 0;
  // Tested before the modifiers, so these two are stopped in any combination.
  if (key == VK_F1 || key == VK_F2) return true;
  if (ctrl && !alt && !meta) return key == VK_Letter('P') || key == VK_Letter('S');
  if (alt && !ctrl && !meta) return key == VK_RETURN;
  // Past this line at most Shift is held, so a bound key pressed with Shift still counts as the
  // game's.
  if (ctrl || alt || meta) return false;
  return Bound(key);
}

}  // namespace velmira
