#pragma once

// One gamepad or joystick: through SDL's game-controller mapping where the device has one, as
// a plain joystick otherwise.

#include <SDL.h>

#include "platform/shared/held_states.h"

namespace velmira {

class GamePad {
 public:
  GamePad() = default;
  ~GamePad() { Close(); }
  GamePad(const GamePad&) = delete;
  GamePad& operator=(const GamePad&) = delete;

  // Opens the device at this index; false when it cannot be opened.
  bool Open(int deviceIndex);
  void Close();
  bool IsOpen() const { return joystick_ != nullptr; }
  // The device's number for as long as it stays plugged in.
  SDL_JoystickID Id() const { return joystick_ ? SDL_JoystickInstanceID(joystick_) : -1; }
  // False once the device has been unplugged.
  bool Attached() const;
  PadReading Read() const;

 private:
  SDL_GameController* controller_ = nullptr;
  SDL_Joystick* joystick_ = nullptr;  // the controller's own joystick when there is one
};

}  // namespace velmira
