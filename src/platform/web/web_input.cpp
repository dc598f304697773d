#include "platform/web/web_input.h"

#include <cstdint>

#include "platform/shared/held_states.h"
#include "platform/web/browser.h"

namespace velmira {

namespace {

PadReading ReadPad() {
  std::int32_t raw[4] = {};
  PadReading pad;
  if (!velmira_web_pad(raw)) return pad;
  pad.x = raw[0];
  pad.y = raw[1];
  pad.padUp = (raw[2] & 1) != 0;
  pad.padDown = (raw[2] & 2) != 0;
  pad.padLeft = (raw[2] & 4) != 0;
  pad.padRight = (raw[2] & 8) != 0;
  pad.buttons = std::bitset<PadButtonCount>(static_cast<std::uint32_t>(raw[3]));
  return pad;
}

}  // namespace

void WebInput::Update() {
  if (!focused_) {
    states_.reset();
    return;
  }
  states_ =
      KeyStates(KeyAssigns, [this](VirtualKey key) { return Held(key); }) | PadStates(ReadPad());
}

bool WebInput::Held(VirtualKey key) const {
  for (const auto& [code, held] : down_)
    if (held == key) return true;
  return false;
}

void WebInput::KeyDown(std::string_view code, VirtualKey key) {
  if (code.empty()) return;
  down_.insert_or_assign(std::string(code), key);
}

void WebInput::KeyUp(std::string_view code) {
  if (const auto at = down_.find(code); at != down_.end()) down_.erase(at);
}

void WebInput::SetFocused(bool focused) {
  focused_ = focused;
  if (!focused) {
    down_.clear();
    states_.reset();
  }
}

}  // namespace velmira
