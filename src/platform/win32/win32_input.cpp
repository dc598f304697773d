#include "platform/win32/win32_input.h"

#include <algorithm>

#include "game/virtual_keys.h"

// After the game's headers: windows.h defines the VK_ names they declare, as macros.
#include <windows.h>

#include <mmsystem.h>

namespace velmira {

namespace {

int Axis(unsigned value, unsigned low, unsigned high) {
  if (high <= low) return 0;
  const long long travel = static_cast<long long>(high) - low;
  const long long at = std::clamp<long long>(static_cast<long long>(value) - low, 0, travel);
  return static_cast<int>(at * 65535 / travel - 32768);
}

}  // namespace

PadReading ToPadReading(const JoystickRange& range, unsigned x, unsigned y, unsigned pov,
                        unsigned buttons, const std::array<unsigned, 4>& others) {
  PadReading pad;
  pad.x = Axis(x, range.xMin, range.xMax);
  pad.y = Axis(y, range.yMin, range.yMax);
  for (std::size_t a = 0; a < others.size(); ++a)
    pad.otherAxes[a] = Axis(others[a], range.otherMin[a], range.otherMax[a]);
  if (pov <= 36000) {
    // Diagonals hold both of their directions.
    pad.padUp = pov >= 31500 || pov <= 4500;
    pad.padRight = pov >= 4500 && pov <= 13500;
    pad.padDown = pov >= 13500 && pov <= 22500;
    pad.padLeft = pov >= 22500 && pov <= 31500;
  }
  for (int b = 0; b < PadButtonCount; ++b) pad.buttons[b] = (buttons >> b) & 1U;
  return pad;
}

std::optional<PadReading> Win32Input::ReadJoystick() {
  if (!joystick_) {
    if (!look_) return std::nullopt;
    look_ = false;
    JOYCAPSW caps{};
    if (joyGetDevCapsW(JOYSTICKID1, &caps, sizeof caps) != JOYERR_NOERROR) return std::nullopt;
    JoystickRange range{caps.wXmin, caps.wXmax, caps.wYmin, caps.wYmax};
    const unsigned flags[] = {JOYCAPS_HASZ, JOYCAPS_HASR, JOYCAPS_HASU, JOYCAPS_HASV};
    const unsigned low[] = {caps.wZmin, caps.wRmin, caps.wUmin, caps.wVmin};
    const unsigned high[] = {caps.wZmax, caps.wRmax, caps.wUmax, caps.wVmax};
    for (std::size_t a = 0; a < range.otherMin.size(); ++a) {
      if (caps.wCaps & flags[a]) {
        range.otherMin[a] = low[a];
        range.otherMax[a] = high[a];
      }
    }
    joystick_ = range;
    ++joystickNumber_;
  }
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNZ | JOY_RETURNR | JOY_RETURNU | JOY_RETURNV |
                 JOY_RETURNPOV | JOY_RETURNBUTTONS;
  // Any failure, 165 (no joystick) among them, means none: unplugged, or never there.
  if (joyGetPosEx(JOYSTICKID1, &info) != JOYERR_NOERROR) {
    joystick_.reset();
    return std::nullopt;
  }
  return ToPadReading(*joystick_, info.dwXpos, info.dwYpos, info.dwPOV, info.dwButtons,
                      {info.dwZpos, info.dwRpos, info.dwUpos, info.dwVpos});
}

bool Win32Input::KeyHeld(VirtualKey key) const {
  // The key as the messages handled so far left it.
  return key < 256 && (GetKeyState(key) & 0x8000) != 0;
}

InputStates Win32Input::Poll() {
  // Read without the focus too, so the gate follows the joystick it is shown.
  std::optional<DeviceReading> reading;
  if (const auto pad = ReadJoystick()) reading = DeviceReading{joystickNumber_, *pad};
  const InputStates padHeld = reading ? padGate_.States({&*reading, 1}) : padGate_.States({});
  if (!Focused()) return {};
  return padHeld;
}

}  // namespace velmira
