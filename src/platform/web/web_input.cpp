#include "platform/web/web_input.h"

#include <cstdint>
#include <optional>

#include "platform/shared/held_states.h"
#include "platform/web/browser.h"

namespace velmira {

namespace {

std::optional<PadReading> ReadPad() {
  std::int32_t raw[4] = {};
  if (!velmira_web_pad(raw)) return std::nullopt;
  PadReading pad;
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

InputStates WebInput::Poll() {
  if (!Focused()) return {};
  InputStates held = KeyStates(KeyAssigns, [this](VirtualKey key) { return Held(key); });
  const auto pad = ReadPad();
  padSeen_ = pad.has_value();
  if (pad) held |= PadStates(*pad);
  return held;
}

bool WebInput::Held(VirtualKey key) const {
  for (const auto& [code, held] : down_)
    if (held == key) return true;
  return false;
}

bool WebInput::KeyDown(std::string_view code, VirtualKey key) {
  if (code.empty()) return false;
  const bool repeat = down_.contains(code);
  down_.insert_or_assign(std::string(code), key);
  return repeat;
}

void WebInput::KeyUp(std::string_view code) {
  if (const auto at = down_.find(code); at != down_.end()) down_.erase(at);
}

void WebInput::FocusChanged(bool focused) {
  if (!focused) down_.clear();
}

}  // namespace velmira
