#pragma once

#include <SDL.h>

namespace velmira::test {

// A pad made by SDL itself, moved by the test; its moves reach SDL's joystick state as a
// device's would, at the next SDL_JoystickUpdate.
class VirtualPad {
 public:
  VirtualPad(SDL_JoystickType type, int axes, int buttons, int hats) {
    const int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
    joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  }
  // A game controller with every axis and button of SDL's standard layout.
  static VirtualPad Controller() {
    return VirtualPad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                      SDL_CONTROLLER_BUTTON_MAX, 0);
  }
  VirtualPad(VirtualPad&& other) noexcept : joystick_(other.joystick_) {
    other.joystick_ = nullptr;
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  VirtualPad& operator=(VirtualPad&&) = delete;
  ~VirtualPad() { Unplug(); }

  bool Ready() const { return joystick_ != nullptr; }
  void Axis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
  void Button(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down); }
  void Hat(Uint8 value) { SDL_JoystickSetVirtualHat(joystick_, 0, value); }
  void Unplug() {
    if (!joystick_) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace velmira::test
