#include "platform/shared/key_input.h"

#include "platform/shared/held_states.h"

namespace velmira {

bool KeyInput::KeyWentDown(VirtualKey key, TShiftState shift, bool repeat) {
  if (key >= pressed_.size()) return true;
  if (repeat) return !window_[key];
  // Kept whatever the focus: a switch may take the focus away and give it back while the
  // key is still down.
  window_[key] = shift.Alt;
  // A repeat comes only while the key is held, which the next read sees anyway; noting it
  // would hold the key one read longer after its release.
  if (focused_ && !shift.Alt) pressed_.set(key);
  return true;
}

void KeyInput::SetFocused(bool focused) {
  focused_ = focused;
  pressed_.reset();
  if (!focused) states_.reset();
  FocusChanged(focused);
}

InputStates KeyInput::Read(bool takePresses) {
  const InputStates pads = Poll();
  if (!focused_) return {};
  if (window_.any())
    for (std::size_t key = 0; key < window_.size(); ++key)
      if (window_[key] && !KeyHeld(static_cast<VirtualKey>(key))) window_.reset(key);
  InputStates held = KeyStates(KeyAssigns, [this](VirtualKey key) {
    // A press of the game's before the same key went down for the window still counts.
    return key < pressed_.size() && (pressed_[key] || (!window_[key] && KeyHeld(key)));
  });
  if (takePresses) pressed_.reset();
  return held | pads;
}

}  // namespace velmira
