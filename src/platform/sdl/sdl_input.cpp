#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <utility>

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
  pads_.clear();
  if (padSupport_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::KeyHeld(VirtualKey key) const {
  if (key >= scancodes_.size()) return false;
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  for (SDL_Scancode scancode : scancodes_[key]) {
    if (scancode < count && keys[scancode]) return true;
  }
  return false;
}

void SdlInput::OpenNewPads() {
  std::vector<SDL_JoystickID> refused;
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    if (std::ranges::find(refused_, id) != refused_.end()) {
      refused.push_back(id);
      continue;
    }
    if (std::ranges::any_of(pads_, [id](const auto& pad) { return pad->Id() == id; })) continue;
    auto pad = std::make_unique<GamePad>();
    if (pad->Open(index))
      pads_.push_back(std::move(pad));
    else
      refused.push_back(id);
  }
  // A device comes back with another number, so only those still plugged in are kept.
  refused_ = std::move(refused);
}

void SdlInput::FollowPlugging() {
  // Open pads are read every tick; without one, looking for new devices once a second is
  // soon enough and spares two system calls a tick.
  OpenNewPads();
  if (!pads_.empty() || ++sinceLook_ >= LookForPadsEvery) {
    SDL_JoystickUpdate();
    sinceLook_ = 0;
  }
  // A pad pulled out while held must hold nothing, so it is closed as soon as it is gone.
  std::erase_if(pads_, [](const auto& pad) { return !pad->Attached(); });
}

InputStates SdlInput::Poll() {
  if (padSupport_) FollowPlugging();
  // Read without the focus too, so a pad that comes to rest meanwhile steers once it is back.
  readings_.clear();
  for (const auto& pad : pads_) readings_.push_back({pad->Id(), pad->Read()});
  const InputStates padsHeld = padGate_.States(readings_);
  if (!Focused()) return {};
  return padsHeld;
}

}  // namespace velmira
