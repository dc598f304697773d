#include "platform/shared/key_input.h"

#include "platform/shared/held_states.h"

namespace velmira {

void KeyInput::KeyWentDown(VirtualKey key, bool repeat) {
  // A repeat comes only while the key is held, which the next read sees anyway; noting it
  // would hold the key one read longer after its release.
  if (focused_ && !repeat && key < pressed_.size()) pressed_.set(key);
}

void KeyInput::SetFocused(bool focused) {
  focused_ = focused;
  pressed_.reset();
  if (!focused) states_.reset();
  FocusChanged(focused);
}

InputStates KeyInput::Read(bool takePresses) {
  InputStates held = Poll();
  if (!focused_) return {};
  held |= KeyStates(KeyAssigns,
                    [this](VirtualKey key) { return key < pressed_.size() && pressed_[key]; });
  if (takePresses) pressed_.reset();
  return held;
}

}  // namespace velmira
