/*
 * Opens one SDL device and turns its current state into a PadReading, the same form for mapped
 * controllers and plain joysticks. Open sets the handles, and Read chooses its path by whether
 * controller_ is set. Read takes the values SDL last stored, so they stay old unless events are
 * pumped or the joysticks updated between calls.
 */
#include "platform/sdl/game_pad.h"

#include <algorithm>
#include <iterator>

namespace velmira {

// Lets go of any earlier device first, so after a failure nothing is open.
bool GamePad::Open(int deviceIndex) {
  Close();
  if (SDL_IsGameController(deviceIndex)) {
    controller_ = SDL_GameControllerOpen(deviceIndex);
    if (controller_) joystick_ = SDL_GameControllerGetJoystick(controller_);
  }
  // Also reached when SDL has a mapping but could not open the device through it.
  if (!joystick_) joystick_ = SDL_JoystickOpen(deviceIndex);
  return joystick_ != nullptr;
}

void GamePad::Close() {
  // The joystick of a controller belongs to it and goes with it, so only one of the two handles is
  // closed.
  if (controller_) {
    SDL_GameControllerClose(controller_);
  } else if (joystick_) {
    SDL_JoystickClose(joystick_);
  }
  controller_ = nullptr;
  joystick_ = nullptr;
}

bool GamePad::Attached() const {
  return joystick_ && SDL_JoystickGetAttached(joystick_);
}

PadReading GamePad::Read() const {
  PadReading pad;
  if (controller_) {
    pad.x = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX);
    pad.y = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY);
    pad.padUp = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_UP);
    pad.padDown = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    pad.padLeft = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    pad.padRight = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    const SDL_GameControllerAxis others[] = {SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY,
                                             SDL_CONTROLLER_AXIS_TRIGGERLEFT,
                                             SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
    for (std::size_t a = 0; a < std::size(others); ++a)
      pad.otherAxes[a] = SDL_GameControllerGetAxis(controller_, others[a]);
    // Bounded by both counts, as either SDL's list or the array may be the shorter.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && b < PadButtonCount; ++b)
      pad.buttons[b] =
          SDL_GameControllerGetButton(controller_, static_cast<SDL_GameControllerButton>(b));
    return pad;
  }
  if (!joystick_) return pad;
  // A device with a single axis, a pedal or a throttle, steers with none.
  const int axes = SDL_JoystickNumAxes(joystick_);
  // With four axes, 0 and 1 steer while 2 and 3 become otherAxes 0 and 1. With one axis, it lands
  // in otherAxes 0 and x and y keep their defaults.
  const int steering = axes >= 2 ? 2 : 0;
  if (steering) {
    pad.x = SDL_JoystickGetAxis(joystick_, 0);
    pad.y = SDL_JoystickGetAxis(joystick_, 1);
  }
  for (int a = steering; a < axes && a - steering < PadOtherAxisCount; ++a)
    pad.otherAxes[a - steering] = SDL_JoystickGetAxis(joystick_, a);
  // Only the first hat is read; a diagonal sets two of the flags.
  if (SDL_JoystickNumHats(joystick_) >= 1) {
    const Uint8 hat = SDL_JoystickGetHat(joystick_, 0);
    pad.padUp = (hat & SDL_HAT_UP) != 0;
    pad.padDown = (hat & SDL_HAT_DOWN) != 0;
    pad.padLeft = (hat & SDL_HAT_LEFT) != 0;
    pad.padRight = (hat & SDL_HAT_RIGHT) != 0;
  }
  // SDL gives a negative count on error, and then the loop does not run.
  const int buttons = std::min(SDL_JoystickNumButtons(joystick_), PadButtonCount);
  for (int b = 0; b < buttons; ++b) pad.buttons[b] = SDL_JoystickGetButton(joystick_, b) != 0;
  return pad;
}

}  // namespace velmira
