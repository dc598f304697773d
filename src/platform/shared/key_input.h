#pragma once

// The held states of a platform's keyboard and pad (DXInput), read once per tick. A key that
// went down and up again between two reads would show at neither, so every press is noted as
// it arrives and counts as held at the next read, once; a key still down then is held anyway,
// so longer holds read exactly as the devices report them.

#include <bitset>

#include "game/virtual_keys.h"
#include "platform/input.h"

namespace velmira {

class KeyInput : public InputDevice {
 public:
  void Update() final { states_ = Read(true); }
  void Look() final { states_ = Read(false); }
  InputStates States() const final { return states_; }

  // A key went down; repeat: the system repeats a key that is still held. A key that goes
  // down with Alt is the window's (Alt+Enter, Alt+F4) until it is released, even after Alt:
  // neither its press nor its hold steers, since the Enter of a full-screen switch is still
  // down at the ticks after it. False when the key is the window's and this is a repeat of
  // it, which is nobody's news.
  bool KeyWentDown(VirtualKey key, TShiftState shift, bool repeat);
  // Without the focus nothing is held, and presses from before it was lost are forgotten.
  void SetFocused(bool focused);
  bool Focused() const { return focused_; }
  // Whether something is read that wakes no event wait (a pad), so every tick must run.
  virtual bool ReadsEveryTick() const { return false; }

 protected:
  // Whether the keyboard reports the key as down now; asked only while focused.
  virtual bool KeyHeld(VirtualKey key) const = 0;
  // What the other devices (the pads) report as held now; called at every read, focused or
  // not, so a device layer can follow plugging.
  virtual InputStates Poll() = 0;
  virtual void FocusChanged(bool /*focused*/) {}

 private:
  InputStates Read(bool takePresses);

  bool focused_ = false;
  std::bitset<256> pressed_;
  std::bitset<256> window_;  // keys that went down with Alt and have not been seen up since
  InputStates states_;
};

}  // namespace velmira
