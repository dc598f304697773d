#include "platform/sdl/sdl_input.h"

#include "game/virtual_keys.h"
#include "platform/sdl/key_map.h"
#include "platform/shared/held_states.h"

namespace velmira {

SdlInput::SdlInput() {
  for (const auto& keys : KeyAssigns) {
    for (std::int32_t key : keys) {
      if (key > 0 && key < static_cast<std::int32_t>(scancodes_.size()))
        scancodes_[key] = ScancodesOf(static_cast<VirtualKey>(key));
    }
  }
  padSupport_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!padSupport_) return;
  // The pad is read once per tick instead of through events: with joystick events on, SDL's
  // event wait wakes every millisecond while a pad is plugged in.
  SDL_JoystickEventState(SDL_IGNORE);
  SDL_GameControllerEventState(SDL_IGNORE);
}

SdlInput::~SdlInput() {
  pad_.Close();
  if (padSupport_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::KeyDown(VirtualKey key) const {
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  for (SDL_Scancode scancode : scancodes_[key]) {
    if (scancode < count && keys[scancode]) return true;
  }
  return false;
}

bool SdlInput::OpenFirstPad() {
  for (int index = 0; !pad_.IsOpen() && index < SDL_NumJoysticks(); ++index) pad_.Open(index);
  return pad_.IsOpen();
}

void SdlInput::FollowPlugging() {
  // An open pad is read every tick; without one, looking for new devices once a second is
  // soon enough and spares two system calls a tick.
  const bool opened = !pad_.IsOpen() && OpenFirstPad();
  if (opened || pad_.IsOpen() || ++sinceLook_ >= LookForPadsEvery) {
    SDL_JoystickUpdate();
    sinceLook_ = 0;
  }
  if (pad_.IsOpen() && !pad_.Attached()) {
    pad_.Close();
    if (OpenFirstPad()) SDL_JoystickUpdate();
  }
}

InputStates SdlInput::Poll() {
  if (padSupport_) FollowPlugging();
  if (!Focused()) return {};
  InputStates held =
      KeyStates(KeyAssigns, [this](VirtualKey key) { return key < 256 && KeyDown(key); });
  if (pad_.IsOpen()) held |= PadStates(pad_.Read());
  return held;
}

}  // namespace velmira
