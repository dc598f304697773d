#include "platform/web/web_input.h"

#include <cstdint>
#include <optional>

#include "platform/shared/held_states.h"
#include "platform/web/browser.h"

namespace velmira {

namespace {

std::optional<PadReading> ReadPad(int n) {
  std::int32_t raw[4] = {};
  if (!velmira_web_pad(n, raw)) return std::nullopt;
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
  InputStates held;
  padSeen_ = false;
  for (int n = 0; const auto pad = ReadPad(n); ++n) {
    padSeen_ = true;
    held |= PadStates(*pad);
  }
  return held;
}

bool WebInput::KeyHeld(VirtualKey key) const {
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
