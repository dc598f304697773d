#pragma once

// Key codes as the game's commands and key table name them (the Windows virtual-key codes).

#include <array>
#include <cstdint>

#include "platform/input.h"

namespace velmira {

using VirtualKey = std::uint16_t;

inline constexpr VirtualKey VK_RETURN = 13;
inline constexpr VirtualKey VK_SHIFT = 16;
inline constexpr VirtualKey VK_CONTROL = 17;
inline constexpr VirtualKey VK_MENU = 18;  // Alt
inline constexpr VirtualKey VK_ESCAPE = 27;
inline constexpr VirtualKey VK_SPACE = 32;
inline constexpr VirtualKey VK_LEFT = 37;
inline constexpr VirtualKey VK_UP = 38;
inline constexpr VirtualKey VK_RIGHT = 39;
inline constexpr VirtualKey VK_DOWN = 40;
inline constexpr VirtualKey VK_NUMPAD0 = 96;
inline constexpr VirtualKey VK_F1 = 112;
inline constexpr VirtualKey VK_F2 = 113;
inline constexpr VirtualKey VK_F4 = 115;
constexpr VirtualKey VK_Letter(char upper) { return static_cast<VirtualKey>(upper); }
constexpr VirtualKey VK_Numpad(int digit) { return static_cast<VirtualKey>(VK_NUMPAD0 + digit); }

struct TShiftState {
  bool Ctrl = false;
  bool Alt = false;
  bool Shift = false;
};

// Up to three keys per held state, 0 for none.
using TKeyAssigns = std::array<std::array<std::int32_t, 3>, InputStateCount>;

constexpr TKeyAssigns MakeKeyAssigns() {
  TKeyAssigns a{};
  a[InputUp] = {VK_UP, VK_Numpad(8), 0};
  a[InputDown] = {VK_DOWN, VK_Numpad(2), 0};
  a[InputLeft] = {VK_LEFT, VK_Numpad(4), 0};
  a[InputRight] = {VK_RIGHT, VK_Numpad(6), 0};
  a[InputButton1] = {VK_Letter('M'), VK_SPACE, VK_RETURN};
  // Bound but never read by the game; F2 works as a command.
  a[InputButton2] = {VK_Letter('X'), VK_RETURN, 0};
  a[InputButton9] = {VK_F2, 0, 0};
  return a;
}

inline constexpr TKeyAssigns KeyAssigns = MakeKeyAssigns();

}  // namespace velmira
